#pragma once
// frm고객의소리: the list of member feedback.
#include "foundation/screen_base.h"

class frm고객의소리 : public ScreenBase {
public:
    explicit frm고객의소리(QWidget* opener = nullptr);

    // Loads the feedback list; true when done.
    bool Load_고객의소리();
    int m_Loads = 0;

protected:
    void OnFirstActivate() override;
};
