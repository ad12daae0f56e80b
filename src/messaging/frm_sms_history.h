#pragma once
// frmMvk문자내역: the shop's SMS history.
#include "ledgers/member_dialog_frame.h"

class frmMvk문자내역 : public MemberDialogFrame {
public:
    explicit frmMvk문자내역(QWidget* opener = nullptr);

    // Loads the first page of the whole history; true when done.
    bool Load_문자내역();
    int m_Loads = 0;

protected:
    void OnFirstActivate() override;
};
