#include "ledgers/frm_coupon_gift.h"
