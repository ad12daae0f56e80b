/*
 * Offers three ways to register a number and hands the choice back through m_RegKindTarget. The
 * buttons and the close label all end in Pick, which writes the kind and then unloads the dialog.
 */
#include "members/frm_register_method.h"
#include "ledgers/ledger_dialog_shell.h"

#include <QLabel>

frm회원등록_방법선택::frm회원등록_방법선택() : ScreenBase(QStringLiteral("frm회원등록_방법선택")) {
    m_title = SetUpDialogShell(*this, QStringLiteral("회원등록 방법 선택"), 260);
    AddCmd(0, QStringLiteral("문자 가입"), 25, 80, 125, 60, 5);
    AddCmd(1, QStringLiteral("매장 가입"), 162, 80, 125, 60, 5);
    AddCmd(2, QStringLiteral("번호만 등록"), 299, 80, 125, 60, 5);
}

QString frm회원등록_방법선택::TitleNumber(const QString& phone) {
    if (phone.contains(QLatin1Char('-')) || phone.size() < 8) return phone;
    // "01012345678" becomes "010-1234-5678"; anything past the seventh character lands in the last
    // group.
    return phone.left(3) + QLatin1Char('-') + phone.mid(3, 4) + QLatin1Char('-') + phone.mid(7);
}

void frm회원등록_방법선택::OnFirstActivate() {
    m_title->setText(QStringLiteral("회원등록 방법 선택 ") + TitleNumber(m_PhoneNum));
}

void frm회원등록_방법선택::Pick(long kind) {
    // With no target set the choice is dropped, but the dialog still closes.
    if (m_RegKindTarget) *m_RegKindTarget = kind;
    Unload();
}

// Buttons count from 0 and kinds from 1, because 0 means closed without a choice.
void frm회원등록_방법선택::RunCommand(int i) { Pick(i + 1); }

void frm회원등록_방법선택::lblTerminate_Click() { Pick(0); }
