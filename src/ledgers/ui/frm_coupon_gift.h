#pragma once
// 쿠폰 증정: one of the shop's coupons given to one member. The counter and the member list
// open it modally after setting m_FirstActivated and pht (the member number), and reload the
// member afterwards.
#include "foundation/ui/member_dialog_frame.h"

class QComboBox;
class QListWidget;

class frmMvk쿠폰증정 : public MemberDialogFrame {
public:
    frmMvk쿠폰증정();

    QComboBox* cob쿠폰 = nullptr;  // the coupon names
    QListWidget* List1 = nullptr;  // their numbers, entry by entry (hidden)

    // The shop's coupons into the two lists; closes the dialog when the shop has none.
    bool Load_쿠폰();
    // Checks and asks, then sends the chosen coupon; true when the dialog closes: the gift is
    // done, or its answer never came.
    bool Save_쿠폰();

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;

private:
    bool m_listRead = false;  // the shop's list was read (a failed read leaves nothing to give)
};
