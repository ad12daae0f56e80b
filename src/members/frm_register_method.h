#pragma once
// "회원등록 방법 선택": modal dialog for a number that found no member. Its three buttons pick
// the registration method (1 by SMS join code, 2 in the shop, 3 phone number only) and its
// close label picks none (0); the pick is written to the opener's m_Cust_Reg_Kind.
#include <QString>

#include "foundation/screen_base.h"

class frm회원등록_방법선택 : public ScreenBase {
public:
    frm회원등록_방법선택();
    QString m_PhoneNum;
    long* m_RegKindTarget = nullptr;

    // The title's number: 3-4-4 digits with "-" when it has none and 8 or more characters.
    static QString TitleNumber(const QString& phone);

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
    void lblTerminate_Click() override;

private:
    void Pick(long kind);
    QLabel* m_title = nullptr;
};
