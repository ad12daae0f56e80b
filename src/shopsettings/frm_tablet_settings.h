#pragma once
// frm회원_적립태블릿: the accumulation-tablet tab of the member settings.
#include "foundation/screen_base.h"

class frm회원_적립태블릿 : public ScreenBase {
public:
    explicit frm회원_적립태블릿(QWidget* parent = nullptr);

protected:
    void RunCommand(int i) override;
};
