#pragma once
// frm포인트쿠폰: the point and coupon policy screen (coupons, referral rewards, events).
#include "foundation/screen_base.h"

class QComboBox;

class frm포인트쿠폰 : public ScreenBase {
public:
    explicit frm포인트쿠폰(QWidget* parent = nullptr);

    QComboBox* cob쿠폰 = nullptr;
    QComboBox* cob추천인_쿠폰 = nullptr;
    QComboBox* cob피추천인_쿠폰 = nullptr;
    QComboBox* cobE쿠폰 = nullptr;

    // Reloads the coupon table and fills the four coupon pick lists from it.
    void Fill_쿠폰목록();

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
};
