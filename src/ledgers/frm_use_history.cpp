#include "ledgers/frm_use_history.h"
