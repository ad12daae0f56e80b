#pragma once
// "회원등록 방법 선택": the modal choice for a number the counter found no member for. Its
// three buttons hand back 1 (SMS join code), 2 (in the shop) or 3 (phone number only), its
// close label 0; the choice goes to the opener's m_Cust_Reg_Kind through m_RegKindTarget.
//
//   frm회원등록_방법선택 dlg;
//   dlg.m_RegKindTarget = &m_Cust_Reg_Kind;
//   dlg.m_FirstActivated = true;
//   dlg.m_PhoneNum = searched;
//   dlg.ShowModal();          // m_Cust_Reg_Kind now holds 0..3
#include <QString>

#include "foundation/ui/screen_base.h"

class QShowEvent;
class QHideEvent;

class frm회원등록_방법선택 : public ScreenBase {
public:
    frm회원등록_방법선택();

    QString m_PhoneNum;
    // The opener's m_Cust_Reg_Kind; written when the dialog closes.
    long* m_RegKindTarget = nullptr;
    // What this opening chose: 0..3, or -1 while nothing was chosen.
    long Choice() const { return m_choice; }

    // The number as the title shows it: unchanged when it holds "-" or has fewer than 8
    // characters, else 3-4-4 (the last group cut at four characters).
    static QString TitleNumber(const QString& phone);

    QLabel* lblTitle = nullptr;

    // The choice by index of CMD: 0 -> 1, 1 -> 2, 2 -> 3 (the button's click).
    void CMD_Click(int index);

protected:
    void lblTerminate_Click() override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Form_Load();
    bool Func_ReadSkin();
    void Choose(long kind);

    bool m_loaded = false;
    long m_choice = -1;
};
