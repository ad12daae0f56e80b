#pragma once
// 문자 전송: an SMS, or an LMS when the text is long, to one member. The counter and the
// member list open it modally after setting m_FirstActivated, m_CalleeNO (the phone shown as
// the recipient) and the hidden labels phonet (the phone the message goes to) and numt (the
// member number).
#include <QLabel>
#include <QString>

#include "ledgers/member_dialog_frame.h"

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

    // The byte length of a text as it is sent (a line break counts 2).
    static int LenMbcs(const QString& text);
    // The size counter, at every change of the text.
    void Text1_Change();
    // Sends the text as it stands; true when the service reported success.
    bool Send_문자();

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
};
