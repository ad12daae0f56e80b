#pragma once
// 보유 쿠폰: the coupons one member holds, read once when the dialog opens. The counter and
// the member list open it modally after setting m_FirstActivated and pht (the member number).
#include "foundation/ui/member_dialog_frame.h"

class SpreadGrid;

class frmMvk보유쿠폰 : public MemberDialogFrame {
public:
    frmMvk보유쿠폰();

    SpreadGrid* SPR0 = nullptr;

    bool Load_보유쿠폰();

protected:
    void SetUpGrids() override;
    void OnFirstActivate() override;
};
