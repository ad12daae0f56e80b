#pragma once
// 보유 포인트: modal member dialog; the opener sets m_FirstActivated and pht (member number).
#include "ledgers/member_dialog_frame.h"

class frmMvk보유포인트 : public MemberDialogFrame {
public:
    frmMvk보유포인트();
};
