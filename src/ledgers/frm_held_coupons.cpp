#include "ledgers/frm_held_coupons.h"
