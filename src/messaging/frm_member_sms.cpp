/*
 * Builds the member message window; the recipient label stays empty until first activation,
 * because m_CalleeNO is set after construction.
 */
#include "messaging/frm_member_sms.h"

frmMvk문자전송::frmMvk문자전송() : MemberDialogFrame("frmMvk문자전송") {
    lbl받는번호 = AddLabel(QString(), 135, 63, 226, 31, 12, QColor(0x40, 0x40, 0x40), Qt::AlignLeft | Qt::AlignVCenter);
    phonet = AddHiddenLabel("phonet");
    numt = AddHiddenLabel("numt");
    Form_Load();
}

void frmMvk문자전송::OnFirstActivate() { lbl받는번호->setText(m_CalleeNO); }
