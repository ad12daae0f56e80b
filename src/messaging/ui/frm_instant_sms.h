#pragma once
// 즉시 문자: an SMS to any number, keyed on the keypad or typed, written by hand or taken from
// one of four stored templates with the shop's order link. The main window opens it (button 11)
// after setting m_FirstActivated.
#include <QList>
#include <optional>

#include "foundation/ui/member_dialog_frame.h"
#include "messaging/sms_rules.h"

class QLineEdit;
class QPlainTextEdit;

class frm즉시문자 : public MemberDialogFrame {
public:
    explicit frm즉시문자(QWidget* opener = nullptr);

    QLabel* lblTitle = nullptr;
    QLineEdit* txt주문코드 = nullptr;
    QList<QPlainTextEdit*> txt문자n;  // the templates txt문자1 .. txt문자4
    QLineEdit* txt보낼번호 = nullptr;
    QPlainTextEdit* txt문자 = nullptr;
    QList<CmdPanel*> CMD2;  // the keypad: 0-9, "010" (10), "←" (11)

    // The shop's link code from the login endpoint into txt주문코드; without an answer it says
    // so and leaves the box as it was.
    bool Load_설정();
    // Checks the number and the message, sends, shows the verdict.
    bool Send_문자();
    // The keypad's dispatcher.
    void CMD2_Click(int i);

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
    bool OnEnterKey(QWidget* focus) override;

private:
    void LoadTemplates();
    void SaveTemplates();

    std::optional<sms::SendKey> m_unanswered;  // the send whose answer never came
};
