#include "messaging/frm_sms_history.h"

#include "foundation/dialog_setup.h"

frmMvk문자내역::frmMvk문자내역(QWidget* opener) : ScreenBase(QStringLiteral("frmMvk문자내역"), opener) {
    SetUpDialog(*this, opener, 850, 750, 0, QStringLiteral("0416.gif"));
}

// The history list itself comes with the messaging screens; the window counts its loads.
bool frmMvk문자내역::Load_문자내역() {
    ++m_Loads;
    return true;
}

void frmMvk문자내역::OnFirstActivate() {
    WithWait([&] { return Load_문자내역(); });
}
