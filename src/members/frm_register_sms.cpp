#include "members/frm_register_sms.h"
#include "ledgers/ledger_dialog_shell.h"

frmMvk회원등록_문자::frmMvk회원등록_문자() : ScreenBase(QStringLiteral("frmMvk회원등록_문자")) {
    SetUpDialogShell(*this, QStringLiteral("문자 가입"));
    PhoneT = AddLabel(QString(), 20, 70, 410, 30, 12);
    PerCashT = AddLabel(QString(), 20, 110, 130, 30);
    percardt = AddLabel(QString(), 160, 110, 130, 30);
    percashcardt = AddLabel(QString(), 300, 110, 130, 30);
    pastsavingt = AddLabel(QString(), 20, 150, 410, 30);
}
