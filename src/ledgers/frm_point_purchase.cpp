#include "ledgers/frm_point_purchase.h"
