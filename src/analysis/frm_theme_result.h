#pragma once
// frm테마분석_결과: the members of one theme. Opened by the theme launcher with the start theme.
#include "foundation/screen_base.h"

class frm테마분석_결과 : public ScreenBase {
public:
    explicit frm테마분석_결과(QWidget* parent = nullptr);

    qint16 m_StartFunc = -1;  // the theme to apply at the next first activation, -1 none
};
