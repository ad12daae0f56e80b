#pragma once
// Registration by SMS join code: modal dialog. The opener sets m_FirstActivated and the
// captions of PhoneT, PerCashT, percardt, percashcardt (default rates) and pastsavingt.
#include <QLabel>

#include "foundation/screen_base.h"

class frmMvk회원등록_문자 : public ScreenBase {
public:
    frmMvk회원등록_문자();
    QLabel* PhoneT = nullptr;
    QLabel* PerCashT = nullptr;
    QLabel* percardt = nullptr;
    QLabel* percashcardt = nullptr;
    QLabel* pastsavingt = nullptr;
};
