#pragma once
// Registration in the shop: modal dialog. The opener sets m_FirstActivated and the text of
// txt번호 (the number to register).
#include <QLineEdit>

#include "foundation/screen_base.h"

class frmMvk회원등록_매장 : public ScreenBase {
public:
    frmMvk회원등록_매장();
    QLineEdit* txt번호 = nullptr;
};
