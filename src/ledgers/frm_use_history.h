#pragma once
// 사용 내역: modal member dialog; the opener sets m_FirstActivated and pht (member number).
#include "ledgers/member_dialog_frame.h"

class frmMvk사용내역 : public MemberDialogFrame {
public:
    frmMvk사용내역();
};
