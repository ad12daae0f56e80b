#pragma once
// 쿠폰 증정: modal member dialog; the opener sets m_FirstActivated and pht (member number).
#include "ledgers/member_dialog_frame.h"

class frmMvk쿠폰증정 : public MemberDialogFrame {
public:
    frmMvk쿠폰증정();
};
