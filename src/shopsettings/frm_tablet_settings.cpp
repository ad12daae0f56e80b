/*
 * Builds the tab's window with the shared tab buttons and hands their presses to the tab switcher;
 * indexes above the last tab do nothing.
 */
#include "shopsettings/frm_tablet_settings.h"

#include "shopsettings/settings_tabs.h"

frm회원_적립태블릿::frm회원_적립태블릿(QWidget* parent) : ScreenBase(QStringLiteral("frm회원_적립태블릿"), parent) {
    resize(1022, 654);
    settings_tabs::AddTabButtons(*this, settings_tabs::k적립태블릿);
    SkinTrap([&] { ReadSkinCommon(); });
}

void frm회원_적립태블릿::RunCommand(int i) {
    if (i <= settings_tabs::kLastTab) settings_tabs::SwitchTab(settings_tabs::k적립태블릿, i);
}
