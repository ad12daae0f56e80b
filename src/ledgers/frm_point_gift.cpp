/*
 * Takes a number of points from the user and sends it as a gift to the member whose number is in
 * pht. Command 0 runs Save_포인트 and unloads the dialog only when that returns true, so after a No
 * or an unsuccessful sending the typed points remain for another try.
 */
#include "ledgers/frm_point_gift.h"

#include <QCoreApplication>
#include <QLineEdit>

#include "ledgers/ledger_gifts.h"
#include "foundation/service_wait.h"

namespace {
const QString kName = QStringLiteral("frmMvk포인트증정");
}

frmMvk포인트증정::frmMvk포인트증정() : MemberDialogFrame("frmMvk포인트증정") {
    AddCaptionRow(40, 90, 310, 47, QStringLiteral("포 인 트"));
    txt포인트 = AddTextBox(150, 96, 191, 35, 15.75, Qt::AlignRight | Qt::AlignVCenter);
    txt포인트->setObjectName(QStringLiteral("txt포인트"));
    AcceptTypedDigitsOnly(txt포인트);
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
    bool sent = false;
    Trap(kName, QStringLiteral("Save_포인트"), [&] {
        if (ledger_gifts::PointsRefused(txt포인트->text())) {
            ShowMessage(QStringLiteral("지급할 포인트를 제대로 입력해주세요!"), this);
            return;
        }
        if (!AskYesNo(QStringLiteral("포인트를 전송하시겠습니까?"), this)) return;
        const RequestBody body = ledger_gifts::PointGiftBody(pht->text(), txt포인트->text());
        sent = PostAndReport(QStringLiteral("Save_포인트"), QString::fromUtf8(ledger_gifts::kPointGiftPath), body, QStringLiteral("전송완료"));
    });
    // Stands after the trap so that the early returns for a refusal or a No pass through it too.
    HideWait();
    return sent;
}
