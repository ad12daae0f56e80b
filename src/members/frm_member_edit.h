#pragma once
// Member edit: modal dialog. The opener sets m_FirstActivated, pht (member number; its loads
// and saves use it) and lbl전화 (the member's phone number shown).
#include <QLabel>

#include "foundation/screen_base.h"

class frmMvk회원수정 : public ScreenBase {
public:
    frmMvk회원수정();
    QLabel* pht = nullptr;
    QLabel* lbl전화 = nullptr;
};
