#include "messaging/frm_member_sms.h"
#include "ledgers/ledger_dialog_shell.h"

frmMvk문자전송::frmMvk문자전송() : ScreenBase(QStringLiteral("frmMvk문자전송")) {
    SetUpDialogShell(*this, QStringLiteral("문자 전송"));
    lblCallee = AddLabel(QString(), 20, 80, 410, 40, 12);
    phonet = AddLabel(QString(), 0, 0, 10, 10);
    phonet->setObjectName(QStringLiteral("phonet"));
    phonet->hide();
    numt = AddLabel(QString(), 0, 0, 10, 10);
    numt->setObjectName(QStringLiteral("numt"));
    numt->hide();
}

void frmMvk문자전송::OnFirstActivate() { lblCallee->setText(QStringLiteral("받는 사람 ") + m_CalleeNO); }
