#pragma once
// frm고객의소리_답변: one member's feedback with the shop's reply, modal above the feedback
// list. The first activation reads the entry; "답변 작성" stores the reply.
#include <QString>

#include "foundation/ui/screen_base.h"
#include "foundation/typed_input.h"

class QLabel;
class QPlainTextEdit;

class frm고객의소리_답변 : public ScreenBase {
public:
    // opener: the window the dialog is modal over; it is placed on the main window.
    explicit frm고객의소리_답변(QWidget* opener = nullptr);

    QString m_MemberID;    // the feedback's record number
    QString m_Title;       // its title as the list shows it
    ReadBackTexts m_read;  // the stored reply as the service sent it
    QString m_heldReply;   // the reply the entry held at the opening

    QLabel* lblTitle = nullptr;
    QLabel* lbl접수일시 = nullptr;
    QLabel* lbl익명여부 = nullptr;
    QLabel* lbl고객정보 = nullptr;
    QLabel* lbl전화번호 = nullptr;
    QPlainTextEdit* txt내용 = nullptr;
    QPlainTextEdit* txt답변 = nullptr;

    // Reads the entry into the labels and boxes; true when it ran through.
    bool Load_고객의소리();
    // Checks, asks and stores the reply. True when the dialog is done with (stored, declined,
    // warned about an empty reply, or a store without an answer: the list tells, and the typed
    // reply comes back at the next opening of the entry unless it was stored); false keeps it
    // open with the typed reply (a store that failed, an unexpected failure).
    bool Update_답변();

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
    bool OnEnterKey(QWidget* focus) override;

private:
    bool Func_ReadSkin();
};
