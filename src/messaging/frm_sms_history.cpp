#include "messaging/frm_sms_history.h"


frmMvk문자내역::frmMvk문자내역(QWidget* opener) : MemberDialogFrame("frmMvk문자내역", opener) { Form_Load(); }

// The history list itself comes with the messaging screens; the window counts its loads.
bool frmMvk문자내역::Load_문자내역() {
    ++m_Loads;
    return true;
}

void frmMvk문자내역::OnFirstActivate() {
    WithWait([&] { return Load_문자내역(); });
}
