#include "ledgers/frm_point_ledger.h"
