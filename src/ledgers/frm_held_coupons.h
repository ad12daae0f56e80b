#pragma once
// 보유 쿠폰: modal member dialog; the opener sets m_FirstActivated and pht (member number).
#include "ledgers/member_dialog_frame.h"

class frmMvk보유쿠폰 : public MemberDialogFrame {
public:
    frmMvk보유쿠폰();
};
