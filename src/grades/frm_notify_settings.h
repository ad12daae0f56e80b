#pragma once
// frm회원_알림톡설정: the notification-settings tab of the member settings (the tab row only;
// its switches and wordings come with the grade settings' work).
#include "foundation/screen_base.h"

class frm회원_알림톡설정 : public ScreenBase {
public:
    explicit frm회원_알림톡설정(QWidget* parent = nullptr);

protected:
    void RunCommand(int i) override;
};
