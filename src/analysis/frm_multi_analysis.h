#pragma once
// frm멀티분석: the multi-criteria analysis.
#include "foundation/screen_base.h"

class frm멀티분석 : public ScreenBase {
public:
    explicit frm멀티분석(QWidget* parent = nullptr);
};
