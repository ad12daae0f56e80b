#pragma once
// 사용 내역: one member's point history or coupon history, one at a time, read afresh at every
// button press. The counter and the member list open it modally after setting m_FirstActivated
// and pht (the member number).
#include "foundation/ui/member_dialog_frame.h"

class SpreadGrid;

class frmMvk사용내역 : public MemberDialogFrame {
public:
    frmMvk사용내역();

    SpreadGrid* SPR0 = nullptr;
    // The kind on display: "포인트" or "쿠폰"; the dialog sets it before every load.
    QString m_CheckString;

    bool Load_사용내역();
    // The reply's records into the grid, column 3 by the done mark and the kind.
    void ShowHistory(const QString& reply, const QString& kind);

protected:
    void SetUpGrids() override;
    void OnFirstActivate() override;
    void RunCommand(int i) override;
};
