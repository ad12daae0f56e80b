#pragma once
// frm이벤트공지: the shop's event and notice board.
#include "foundation/screen_base.h"

class frm이벤트공지 : public ScreenBase {
public:
    explicit frm이벤트공지(QWidget* parent = nullptr);

protected:
    void OnFirstActivate() override;
};
