#include "menu/frm_menu_settings.h"

#include <QLineEdit>

frm메뉴설정::frm메뉴설정(QWidget* parent) : ScreenBase(QStringLiteral("frm메뉴설정"), parent) {
    resize(1022, 654);
    상품명 = AddTextBox(20, 60, 300, 32, 12);
    상품명->setObjectName(QStringLiteral("상품명"));
    SkinTrap([&] { ReadSkinCommon(); });
}

// The catalogue's grids and pages come with the menu screens; the screen counts its loads.
bool frm메뉴설정::Read_메뉴() {
    ++m_Loads;
    return true;
}

void frm메뉴설정::ShowMenuTitle() {}

void frm메뉴설정::OnFirstActivate() {
    WithWait([&] { return Read_메뉴(); });
    ShowMenuTitle();
    상품명->setFocus();
}
