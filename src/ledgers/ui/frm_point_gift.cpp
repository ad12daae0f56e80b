/*
 * Sends a typed number of points to the member in pht. The command runs Save_포인트, which checks the
 * box, asks and posts; the dialog unloads when that returns true and otherwise stays open with the
 * entry kept.
 */
#include "ledgers/ui/frm_point_gift.h"

#include <QCoreApplication>
#include <QLineEdit>

#include "foundation/ui/service_wait.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/typed_input.h"
#include "ledgers/ledger_gifts.h"

namespace {
const QString kName = QStringLiteral("frmMvk포인트증정");
}

frmMvk포인트증정::frmMvk포인트증정() : MemberDialogFrame("frmMvk포인트증정") {
    AddCaptionRow(40, 90, 310, 47, QStringLiteral("포 인 트"));
    txt포인트 = AddTextBox(150, 96, 191, 35, 15.75, Qt::AlignRight | Qt::AlignVCenter);
    txt포인트->setObjectName(QStringLiteral("txt포인트"));
    AllowDigitsOnly(txt포인트);
    AddFrameCmd(0, QStringLiteral("포인트 증정"), 40, 160, 310, 68, 20.25);
    pht = AddHiddenLabel("pht", 624, 160);
    Form_Load();
}

void frmMvk포인트증정::OnFirstActivate() {
    DoEvents();
    txt포인트->setFocus();
}

void frmMvk포인트증정::RunCommand(int i) {
    if (i == 0 && Save_포인트()) Unload();
}

bool frmMvk포인트증정::Save_포인트() {
    bool closes = false;
    Trap(kName, QStringLiteral("Save_포인트"), [&] {
        // The rule works on the box's text, and an empty refusal means the points may go.
        const QString refusal = ledger_gifts::GiftPointsRefusal(txt포인트->text());
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        if (!AskYesNo(QStringLiteral("포인트를 전송하시겠습니까?"), this)) return;
        // The body is given the box's text, not a parsed number, so the check above has to come
        // first.
        const RequestBody body = ledger_gifts::PointGiftBody(pht->text(), txt포인트->text());
        closes = PostNewRecord(QStringLiteral("Save_포인트"), QString::fromUtf8(ledger_gifts::kPointGiftPath), body,
                               {.done = QStringLiteral("전송완료"),
                                .whereToLook = QStringLiteral(
                                    "포인트 증정이 처리되었는지 회원의 포인트를 확인한 뒤 다시 시도해주세요.")});
    });
    // Runs after a refusal or a "no" as well, where closes is still false.
    HideWait();
    return closes;
}
