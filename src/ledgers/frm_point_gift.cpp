#include "ledgers/frm_point_gift.h"

frmMvk포인트증정::frmMvk포인트증정() : MemberDialogFrame("frmMvk포인트증정") {
    pht = AddHiddenLabel("pht", 624, 160);
    Form_Load();
}
