/*
 * Places the hidden pht label off the visible area before Form_Load.
 */
#include "ledgers/frm_point_ledger.h"

frmMvk보유포인트::frmMvk보유포인트() : MemberDialogFrame("frmMvk보유포인트") {
    pht = AddHiddenLabel("pht", -200, -200);
    Form_Load();
}
