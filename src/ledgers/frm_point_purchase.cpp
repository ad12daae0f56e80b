/*
 * Sets up pht, the hidden member number, before calling Form_Load.
 */
#include "ledgers/frm_point_purchase.h"

frmMvk포인트구매::frmMvk포인트구매() : MemberDialogFrame("frmMvk포인트구매") {
    pht = AddHiddenLabel("pht", 20, 625);
    Form_Load();
}
