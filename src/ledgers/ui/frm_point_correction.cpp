/*
 * Takes a new point figure for one ledger entry and sends it after a question. The opener fills in
 * the member, the entry and the current points before showing the dialog; Save_포인트 reads the box,
 * asks and posts, and its true result makes RunCommand unload the dialog. The current points serve
 * the display and the question and are not part of the request.
 */
#include "ledgers/ui/frm_point_correction.h"

#include <QLineEdit>

#include "foundation/ui/typed_boxes.h"
#include "foundation/typed_input.h"
#include "ledgers/point_ledger.h"

namespace {
const QString kName = QStringLiteral("frmMvk포인트수정");
}

frmMvk포인트수정::frmMvk포인트수정() : MemberDialogFrame("frmMvk포인트수정") {
    AddCaptionRow(40, 85, 310, 47, QStringLiteral("현재 포인트"));
    lbl현재포인트 = AddLabel(QString(), 145, 95, 196, 32, 15.75, QColor(0x40, 0x40, 0x40));
    lbl현재포인트->setObjectName(QStringLiteral("lbl현재포인트"));
    AddCaptionRow(40, 140, 310, 47, QStringLiteral("수정 포인트"));
    txt수정포인트 = AddTextBox(145, 146, 196, 35, 15.75, Qt::AlignCenter);
    txt수정포인트->setObjectName(QStringLiteral("txt수정포인트"));
    AllowDigitsOnly(txt수정포인트);
    AddFrameCmd(0, QStringLiteral("포인트 수정"), 40, 205, 310, 48, 15.75);
    Form_Load();
    txt수정포인트->clear();
}

void frmMvk포인트수정::OnFirstActivate() {
    // The label waits for the activation because the opener sets m_현재포인트 only after the
    // constructor has run.
    lbl현재포인트->setText(m_현재포인트);
    txt수정포인트->setFocus();
}

void frmMvk포인트수정::RunCommand(int i) {
    if (i == 0 && Save_포인트()) Unload();
}

bool frmMvk포인트수정::Save_포인트() {
    bool closes = false;
    Trap(kName, QStringLiteral("Save_포인트"), [&] {
        const TypedNumber points = point_ledger::CorrectionPoints(txt수정포인트->text());
        if (!points.ok()) {
            ShowMessage(points.refusal, this);
            return;
        }
        // The question and the body use the same parsed value, so what is confirmed is what is
        // sent. A "no" leaves the dialog open with its text.
        if (!AskYesNo(point_ledger::CorrectionQuestion(m_현재포인트, *points.value), this)) return;
        const RequestBody body = point_ledger::CorrectionBody(m_MemberID, *points.value, m_PointID);
        // Without an answer the dialog closes too: the ledger reads the entry again behind it.
        const ChangeOutcome outcome = PostChange(QStringLiteral("Save_포인트"), QString::fromUtf8(point_ledger::kCorrectionPath),
                                                 body, ChangeLog::Joined, QStringLiteral("성공"),
                                                 {.whereToLook = QStringLiteral(
                                                      "수정되었는지 목록의 포인트를 확인한 뒤 다시 시도해주세요.")});
        // Any other outcome keeps the dialog open for another try.
        closes = outcome == ChangeOutcome::Done || outcome == ChangeOutcome::Unknown;
    });
    HideWait();
    return closes;
}
