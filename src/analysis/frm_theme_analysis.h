#pragma once
// frm테마분석: the theme analysis launcher.
#include "foundation/screen_base.h"

class frm테마분석 : public ScreenBase {
public:
    explicit frm테마분석(QWidget* parent = nullptr);

protected:
    void RunCommand(int i) override;
};
