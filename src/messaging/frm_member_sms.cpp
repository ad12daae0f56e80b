#include "messaging/frm_member_sms.h"

frmMvk문자전송::frmMvk문자전송() : ScreenBase(QStringLiteral("frmMvk문자전송")) {
    setWindowTitle(QStringLiteral("문자 전송"));
    resize(450, 300);
    SetBackColor(QColor(238, 240, 244));
    AddLabel(QStringLiteral("문자 전송"), 20, 10, 380, 36, 14);
    lblCallee = AddLabel(QString(), 20, 80, 410, 40, 12);
    phonet = AddLabel(QString(), 0, 0, 10, 10);
    phonet->setObjectName(QStringLiteral("phonet"));
    phonet->hide();
    numt = AddLabel(QString(), 0, 0, 10, 10);
    numt->setObjectName(QStringLiteral("numt"));
    numt->hide();
    AddTerminateLabel(410, 5, 35, 30);
}

void frmMvk문자전송::OnFirstActivate() { lblCallee->setText(QStringLiteral("받는 사람 ") + m_CalleeNO); }
