#pragma once
// 포인트 증정: points given to one member. The counter and the member list open it modally
// after setting m_FirstActivated and pht (the member number), and reload the member afterwards.
#include "foundation/ui/member_dialog_frame.h"

class QLineEdit;

class frmMvk포인트증정 : public MemberDialogFrame {
public:
    frmMvk포인트증정();

    QLineEdit* txt포인트 = nullptr;

    // Checks and asks, then sends the gift; true when the dialog closes: the gift is done, or
    // its answer never came.
    bool Save_포인트();

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
};
