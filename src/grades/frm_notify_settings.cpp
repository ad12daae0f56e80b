/*
 * Builds a settings tab with the shared tab row and hands button numbers up to kLastTab to
 * SwitchTab, ignoring higher ones.
 */
#include "grades/frm_notify_settings.h"

#include "shopsettings/settings_tabs.h"

frm회원_알림톡설정::frm회원_알림톡설정(QWidget* parent) : ScreenBase(QStringLiteral("frm회원_알림톡설정"), parent) {
    resize(1022, 654);
    settings_tabs::AddTabButtons(*this, settings_tabs::k알림톡설정);
    SkinTrap([&] { ReadSkinCommon(); });
}

void frm회원_알림톡설정::RunCommand(int i) {
    if (i <= settings_tabs::kLastTab) settings_tabs::SwitchTab(settings_tabs::k알림톡설정, i);
}
