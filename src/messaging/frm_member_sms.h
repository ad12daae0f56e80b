#pragma once
// SMS or LMS to one member: modal dialog. The opener sets m_FirstActivated, m_CalleeNO (the
// number shown as the recipient) and the hidden labels phonet (number the message goes to)
// and numt (member number).
#include <QLabel>
#include <QString>

#include "ledgers/member_dialog_frame.h"

class frmMvk문자전송 : public MemberDialogFrame {
public:
    frmMvk문자전송();

    QString m_CalleeNO;
    QLabel* phonet = nullptr;
    QLabel* numt = nullptr;
    QLabel* lbl받는번호 = nullptr;

protected:
    void OnFirstActivate() override;
};
