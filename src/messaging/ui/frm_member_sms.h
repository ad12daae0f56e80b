#pragma once
// 문자 전송: an SMS, or an LMS when the text is long, to one member. The counter and the
// member list open it modally after setting m_FirstActivated, m_CalleeNO (the phone shown as
// the recipient) and the hidden labels phonet (the phone the message goes to) and numt (the
// member number).
#include <QLabel>
#include <QString>

#include <optional>

#include "foundation/ui/member_dialog_frame.h"
#include "messaging/sms_rules.h"

class QPlainTextEdit;

class frmMvk문자전송 : public MemberDialogFrame {
public:
    frmMvk문자전송();

    QString m_CalleeNO;
    QLabel* phonet = nullptr;
    QLabel* numt = nullptr;
    QLabel* lbl받는번호 = nullptr;
    QLabel* lblSMS_Kind = nullptr;
    QLabel* lblByteSize = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QLabel* Label4 = nullptr;  // the last accepted text (hidden)

    // The size counter, at every change of the text.
    void Text1_Change();
    // Checks the recipient and the text, then sends the text as it stands; true when the
    // service reported success.
    bool Send_문자();

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;

private:
    std::optional<sms::SendKey> m_unanswered;  // the send whose answer never came
    bool m_refusing = false;                   // the limit's box stands
};
