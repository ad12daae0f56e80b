// The referral and first-signup tabs of frm포인트쿠폰.
#include "policy/frm_point_coupon.h"

bool frm포인트쿠폰::Load_매장추천설정() { return true; }
bool frm포인트쿠폰::Save_매장추천설정() { return true; }
bool frm포인트쿠폰::Load_첫가입이벤트설정() { return true; }
bool frm포인트쿠폰::Update_첫가입이벤트설정() { return true; }
