#include "ledgers/frm_point_gift.h"
