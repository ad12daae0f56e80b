#pragma once
// 포인트 구매: modal member dialog; the opener sets m_FirstActivated and pht (member number).
#include "ledgers/member_dialog_frame.h"

class frmMvk포인트구매 : public MemberDialogFrame {
public:
    frmMvk포인트구매();
};
