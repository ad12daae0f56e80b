/*
 * Adds the hidden pht label, then finishes the dialog with Form_Load.
 */
#include "ledgers/frm_coupon_gift.h"

frmMvk쿠폰증정::frmMvk쿠폰증정() : MemberDialogFrame("frmMvk쿠폰증정") {
    pht = AddHiddenLabel("pht", 624, 160);
    Form_Load();
}
