#pragma once
// frm메뉴설정: the shop's menu catalogue.
#include "foundation/screen_base.h"

class QLineEdit;

class frm메뉴설정 : public ScreenBase {
public:
    explicit frm메뉴설정(QWidget* parent = nullptr);

    QLineEdit* 상품명 = nullptr;

    // Reads the menus; true when done.
    bool Read_메뉴();
    // Shows the first category page.
    void ShowMenuTitle();
    int m_Loads = 0;

protected:
    void OnFirstActivate() override;
};
