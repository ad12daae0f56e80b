/*
 * Needs only Form_Load here; the opener fills the public members.
 */
#include "ledgers/frm_point_correction.h"

frmMvk포인트수정::frmMvk포인트수정() : MemberDialogFrame("frmMvk포인트수정") { Form_Load(); }
