/*
 * Creates pht at a negative position, then finishes with Form_Load.
 */
#include "ledgers/frm_held_coupons.h"

frmMvk보유쿠폰::frmMvk보유쿠폰() : MemberDialogFrame("frmMvk보유쿠폰") {
    pht = AddHiddenLabel("pht", -200, -200);
    Form_Load();
}
