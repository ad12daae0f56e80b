#pragma once
// frm회원_기본설정: the shop settings, tab "기본설정".
#include "foundation/screen_base.h"

class frm회원_기본설정 : public ScreenBase {
public:
    explicit frm회원_기본설정(QWidget* parent = nullptr);

    // The settings and the notification settings; true when done.
    bool Load_설정();
    bool Load_알림톡설정();
    int m_Loads = 0;

protected:
    void OnFirstActivate() override;
};
