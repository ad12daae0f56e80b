#pragma once
// frm주기분석: the visit-cycle, age and spending analysis.
#include "foundation/screen_base.h"

class frm주기분석 : public ScreenBase {
public:
    explicit frm주기분석(QWidget* parent = nullptr);

protected:
    void OnFirstActivate() override;
};
