// The amount booked with a registration (계산금액 of the in-store registration and of the join
// invitation): whatever brings a text into the box (keys, a paste, an input method), the amount
// goes out as typed or is refused with a message, never sent as another number.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTreeWidget>

#include "members/ui/frm_register_shop.h"
#include "members/ui/frm_register_sms.h"
#include "register_fixture.h"

namespace {
// Enters texts into the amount box of two registration dialogs and compares what the box keeps
// with the totalPrice the test service receives. One table of cases runs against both dialogs
// through the open and box functions of a Dialog entry, with a new dialog for each case. The box
// starts at 3000, the text goes in by the way the case names, and the send button follows. An
// amount over 2147483647 has to end in kTooLarge with no request added and the dialog still open.
const QString kTooLarge = QStringLiteral("계산금액이 너무 큽니다!\r\n2,147,483,647 이하로 입력해주세요.");

struct RegisterAmount : RegisterTest {
    enum Way { Keys, Paste, InputMethod, Emptied };
    // Everything is selected first, so the entered text replaces the 3000 instead of joining it.
    // With Emptied, Backspace removes the selection and the box is expected to fall back to 0.
    static void Enter(QLineEdit* box, Way way, const QString& text) {
        box->setFocus();
        box->selectAll();
        switch (way) {
        case Keys: testenv::PutText(box, text, testenv::TextWay::Keys); break;
        case Paste: testenv::PutText(box, text, testenv::TextWay::PasteFromMenu); break;
        case InputMethod: testenv::PutText(box, text, testenv::TextWay::InputMethod); break;
        case Emptied: QTest::keyClick(box, Qt::Key_Backspace); break;
        }
    }
};

TEST_F(RegisterAmount, TheAmountGoesOutAsTypedOrIsRefused) {
    const struct {
        Way way;
        const char* text;
        const char* kept;  // the box held "3000" before
        const char* sent;  // totalPrice, nullptr: nothing sent
        bool refused;      // refused with the message kTooLarge
    } cases[] = {
        {Keys, "5000", "5000", "5000", false},
        {Keys, "0", "0", "0", false},
        {Emptied, "", "0", "0", false},
        {Paste, "-500", "3000", "3000", false},
        {Paste, "45OO", "3000", "3000", false},
        {InputMethod, "가나", "3000", "3000", false},
        {Keys, "2147483647", "2147483647", "2147483647", false},
        {Keys, "2147483648", "2147483648", nullptr, true},
        {Paste, "99999999999", "99999999999", nullptr, true},
    };
    struct Dialog {
        const char* name;
        QString path;
        // The number passed in runs on over both dialogs, 1 to 9 and then 10 to 18, and is padded
        // into the phone: 1 gives 01093000001, 10 gives 01094000010. No phone repeats, so no case
        // meets what an earlier one left in the shared shop.
        std::function<std::unique_ptr<ScreenBase>(RegisterAmount&, int)> open;
        std::function<QLineEdit*(ScreenBase&)> box;
        int send;
    };
    const Dialog dialogs[] = {
        {"매장 등록", QStringLiteral("/program/MemberAddNoSecNoConfirm.php"),
         [](RegisterAmount& t, int i) -> std::unique_ptr<ScreenBase> {
             auto d = std::make_unique<frmMvk회원등록_매장>();
             d->txt번호->setText(QStringLiteral("0109300%1").arg(i, 4, 10, QLatin1Char('0')));
             t.Open(*d);
             testenv::WaitFor([&] { return d->L1->topLevelItemCount() > 0; });
             // Registering without a code enables the create button at once, with no code to send
             // and type first.
             Click(*d, 4);
             d->txt고객명->setText(QStringLiteral("홍길동"));
             d->txt생년월일->setText(QStringLiteral("19901231"));
             d->txt비밀번호->setText(QStringLiteral("7777"));
             return d;
         },
         [](ScreenBase& d) { return static_cast<frmMvk회원등록_매장&>(d).Text5; }, 2},
        {"가입 문자", QStringLiteral("/program/RecommendPhoneShop.php"),
         [](RegisterAmount& t, int i) -> std::unique_ptr<ScreenBase> {
             auto d = std::make_unique<frmMvk회원등록_문자>();
             d->PhoneT->setText(QStringLiteral("0109400%1").arg(i, 4, 10, QLatin1Char('0')));
             t.Open(*d);
             return d;
         },
         [](ScreenBase& d) { return static_cast<frmMvk회원등록_문자&>(d).Text5; }, 0},
    };
    int n = 0;
    for (const Dialog& dialog : dialogs) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(dialog.name) + ": " + c.text);
            const std::unique_ptr<ScreenBase> d = dialog.open(*this, ++n);
            QLineEdit* box = dialog.box(*d);
            box->setText(QStringLiteral("3000"));
            Enter(box, c.way, QString::fromUtf8(c.text));
            EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
            const int before = svc.count(dialog.path);
            ScopedMsgBoxAnswers boxes(true);
            Click(*d, dialog.send);
            if (c.refused) {
                EXPECT_EQ(boxes.shown.value(0), kTooLarge);
                EXPECT_EQ(svc.count(dialog.path), before);
                EXPECT_TRUE(d->isVisible());
            } else {
                // ASSERT stops here when nothing arrived, because Field reads the last request and
                // would compare an earlier case's amount.
                ASSERT_EQ(svc.count(dialog.path), before + 1);
                EXPECT_EQ(Field(dialog.path, QStringLiteral("totalPrice")), QString::fromUtf8(c.sent));
            }
        }
    }
}

}  // namespace
