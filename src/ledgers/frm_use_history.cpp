/*
 * Prepares the hidden member number label, and Form_Load does the rest.
 */
#include "ledgers/frm_use_history.h"

frmMvk사용내역::frmMvk사용내역() : MemberDialogFrame("frmMvk사용내역") {
    pht = AddHiddenLabel("pht", -200, -200);
    Form_Load();
}
