#pragma once
// frm테마분석: the theme launcher. Eleven buttons open the theme result screen on their segment,
// the twelfth batch registration.
#include "foundation/ui/screen_base.h"

class QFrame;

class frm테마분석 : public ScreenBase {
public:
    explicit frm테마분석(QWidget* parent = nullptr);

    QFrame* Picture1 = nullptr;

    bool Func_ReadSkin();

protected:
    void RunCommand(int i) override;
};
