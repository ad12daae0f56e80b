#pragma once
// frm즉시문자: an SMS to any number, with the stored message templates.
#include <QStringList>

#include "ledgers/member_dialog_frame.h"

class QLineEdit;

class frm즉시문자 : public MemberDialogFrame {
public:
    explicit frm즉시문자(QWidget* opener = nullptr);

    QLineEdit* txt보낼번호 = nullptr;
    // The four templates of Plaxon.cfg [즉시문자] 문자1 .. 문자4, and the shop's order link.
    QStringList m_Templates;
    QString m_OrderLink;

    bool Load_설정();

protected:
    void OnFirstActivate() override;
};
