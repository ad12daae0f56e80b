#include "members/frm_register_shop.h"
#include "ledgers/ledger_dialog_shell.h"

frmMvk회원등록_매장::frmMvk회원등록_매장() : ScreenBase(QStringLiteral("frmMvk회원등록_매장")) {
    SetUpDialogShell(*this, QStringLiteral("매장 가입"));
    txt번호 = AddTextBox(20, 80, 410, 30, 12);
}
