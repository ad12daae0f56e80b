#pragma once
// frm회원_등급설정: the member grades tab.
#include "foundation/screen_base.h"

class frm회원_등급설정 : public ScreenBase {
public:
    explicit frm회원_등급설정(QWidget* parent = nullptr);

    // Loads the grades; refills gMemberLevelNames from the same reply.
    bool Load_등급();
    // After the add-grade dialog has closed: the shared grade names are read again.
    void AfterGradeAdded();

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
};
