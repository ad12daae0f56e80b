#include "shopsettings/frm_shop_settings.h"

frm회원_기본설정::frm회원_기본설정(QWidget* parent) : ScreenBase(QStringLiteral("frm회원_기본설정"), parent) {
    resize(1022, 654);
    SkinTrap([&] { ReadSkinCommon(); });
}

// The settings tabs bring their own fields; the screen counts its loads meanwhile.
bool frm회원_기본설정::Load_설정() {
    ++m_Loads;
    return true;
}

bool frm회원_기본설정::Load_알림톡설정() { return true; }

void frm회원_기본설정::OnFirstActivate() {
    Load_설정();
    Load_알림톡설정();
}
