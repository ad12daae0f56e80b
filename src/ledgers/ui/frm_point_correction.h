#pragma once
// 포인트 수정: corrects the points of one entry of a member's point ledger. The point ledger
// opens it modally for its current entry after setting m_FirstActivated, m_MemberID,
// m_PointID and m_현재포인트.
#include <QString>

#include "foundation/ui/member_dialog_frame.h"

class QLineEdit;

class frmMvk포인트수정 : public MemberDialogFrame {
public:
    frmMvk포인트수정();

    QString m_MemberID;    // sent as numt
    QString m_PointID;     // the entry, sent as numt2
    QString m_현재포인트;  // shown only, as the opener formatted it

    QLabel* lbl현재포인트 = nullptr;
    QLineEdit* txt수정포인트 = nullptr;

    // Checks the box's points, asks with them, then sends them; true when the dialog closes:
    // the service reported success, or the answer never came (the ledger then shows what it
    // holds).
    bool Save_포인트();

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
};
