#pragma once
// 포인트 수정: corrects the points of one entry of a member's point ledger. The point ledger
// opens it modally for its current entry after setting m_FirstActivated, m_MemberID,
// m_PointID and m_현재포인트.
#include <QString>

#include "ledgers/member_dialog_frame.h"

class frmMvk포인트수정 : public MemberDialogFrame {
public:
    frmMvk포인트수정();

    QString m_MemberID;
    QString m_PointID;
    QString m_현재포인트;
};
