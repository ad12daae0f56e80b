#include "members/frm_member_edit.h"
#include "ledgers/ledger_dialog_shell.h"

frmMvk회원수정::frmMvk회원수정() : ScreenBase(QStringLiteral("frmMvk회원수정")) {
    SetUpDialogShell(*this, QStringLiteral("회원 정보 수정"));
    lbl전화 = AddLabel(QString(), 20, 80, 410, 40, 12);
    pht = AddLabel(QString(), 0, 0, 10, 10);
    pht->hide();
}
