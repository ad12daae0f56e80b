// The counter's road for a number without a member: the method choice, each of its three
// ways against the sample shop, the new member found by the next search, then edited.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "common/journal_fixture.h"
#include "counter/ui/frm_counter.h"
#include "members/ui/frm_member_edit.h"
#include "members/ui/frm_member_list.h"
#include "platform/ui/spread_grid.h"
#include "members/ui/frm_register_method.h"
#include "members/ui/frm_register_shop.h"
#include "members/ui/frm_register_sms.h"
#include "register_fixture.h"

namespace {

// Acts once on the first shown dialog of type D whose opening work is done and ready() holds.
template <class D>
void WhenShown(
    std::function<void(D&)> act, std::function<bool(D&)> ready = [](D&) { return true; }) {
    // The timer polls every 20 ms from whichever event loop is running, including the one a
    // blocking dialog starts. A handler therefore has to be armed before the key or click that
    // opens its dialog.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act, ready] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = dynamic_cast<D*>(w);
            // A set m_FirstActivated means the opening work is still pending, so the dialog is
            // left for a later tick. ready() comes last and is asked only about a visible, opened
            // dialog.
            if (!d || !d->isVisible() || d->m_FirstActivated || !ready(*d)) continue;
            // Stopped before act(), because act() may open a message box or another dialog whose
            // event loop would let the timer fire again and act twice. deleteLater() is needed as
            // this lambda runs inside the timer's own signal.
            timer->stop();
            timer->deleteLater();
            act(*d);
            return;
        }
    });
    timer->start();
}

// Holds the counter screen in a host window that owns it, so s is valid only until TearDown. boxes
// answers the message boxes and keeps their texts in shown for the whole test.
struct CounterRegistration : RegisterTest {
    std::unique_ptr<QWidget> host;
    frm적립사용* s = nullptr;
    ScopedMsgBoxAnswers boxes{true};

    void SetUp() override {
        RegisterTest::SetUp();
        ASSERT_TRUE(journaltest::InstallFreshJournal());
        host = std::make_unique<QWidget>();
        host->resize(1022, 654);
        host->show();
        s = new frm적립사용(host.get());
        // Set before ShowScreen so that the opening work counts as still to be done.
        s->m_FirstActivated = true;
        s->ShowScreen();
    }
    // boxes is declared after host and would be destroyed first; resetting host here closes the
    // screen while boxes still exists.
    void TearDown() override { host.reset(); }
    void Search(const QString& text) {
        QApplication::setActiveWindow(host.get());  // back from the dialogs
        s->txt검색어->setFocus();
        s->txt검색어->setText(text);
        QTest::keyClick(s->txt검색어, Qt::Key_Return);
    }
    // Only arms the click, which happens later inside Search. Button 0 leads to the join code, 1
    // to registration in the shop, 2 to the phone number only.
    void Choose(int button) {
        WhenShown<frm회원등록_방법선택>([button](frm회원등록_방법선택& d) { d.CMD(button)->click(); });
    }
    // The next search without a hit registers the number in the shop, without a code.
    void InTheShop(const QString& name, const QString& birthday) {
        // Both handlers are armed up front and each waits for its own dialog type, so the second
        // stays idle until the choice has opened the shop dialog and its list L1 has rows.
        Choose(1);
        WhenShown<frmMvk회원등록_매장>(
            [name, birthday](frmMvk회원등록_매장& d) {
                d.txt고객명->setText(name);
                d.txt생년월일->setText(birthday);
                d.txt비밀번호->setText(QStringLiteral("4455"));
                d.CMD(4)->click();  // without a code
                d.CMD(2)->click();
            },
            [](frmMvk회원등록_매장& d) { return d.L1->topLevelItemCount() > 0; });
    }
};
}  // namespace

TEST_F(CounterRegistration, InTheShopThenFoundAndEdited) {
    InTheShop(QStringLiteral("남궁민"), QStringLiteral("19880808"));
    Search(QStringLiteral("01086423333"));
    EXPECT_TRUE(boxes.shown.contains(QStringLiteral("등록 완료!")));
    EXPECT_EQ(svc.count(QStringLiteral("/program/MemberAddNoSecNoConfirm.php")), 1);
    // The new member comes up at once, with nothing of the one before.
    ASSERT_FALSE(s->m_CheckNum.isEmpty());
    EXPECT_EQ(s->lbl이름->text(), QStringLiteral("남궁민"));
    EXPECT_EQ(svc.lastRequest(QStringLiteral("/program/SearchMember1.php")).field("textz"), "01086423333");

    // No handler is armed now: the number has a member, so the search must find it without
    // offering the choice again.
    Search(QStringLiteral("01086423333"));
    ASSERT_FALSE(s->m_CheckNum.isEmpty());
    EXPECT_EQ(s->lbl이름->text(), QStringLiteral("남궁민"));

    WhenShown<frmMvk회원수정>([](frmMvk회원수정& d) {
        d.txt고객명->setText(QStringLiteral("남궁민수"));
        d.CMD(0)->click();
    });
    // The click returns after the edit dialog has closed, so the label read below shows whether
    // the screen took over the new name.
    s->CMD(0)->click();
    EXPECT_TRUE(boxes.shown.contains(QStringLiteral("수정 완료!")));
    EXPECT_EQ(s->lbl이름->text(), QStringLiteral("남궁민수"));
}

TEST_F(CounterRegistration, InTheShopLeavesNothingOfThePreviousMember) {
    Search(QStringLiteral("01098765432"));  // 이영희: two coupons, her code checked
    s->txt입력[5]->setFocus();
    QTest::keyClicks(s->txt입력[5], QStringLiteral("12345"));
    // These two asserts make sure there is something to leave behind; without them the checks
    // after the registration could pass on an empty screen.
    ASSERT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증 되었습니다."));
    ASSERT_EQ(s->SPR[1]->MaxRows(), 2);
    InTheShop(QStringLiteral("선우진"), QStringLiteral("19950505"));
    Search(QStringLiteral("01086428888"));
    ASSERT_TRUE(boxes.shown.contains(QStringLiteral("등록 완료!")));
    EXPECT_EQ(s->lbl이름->text(), QStringLiteral("선우진"));
    EXPECT_EQ(s->SPR[1]->MaxRows(), 0);
    EXPECT_EQ(s->cob쿠폰->count(), 1);
    EXPECT_NE(s->lbl인증메시지->text(), QStringLiteral("인증 되었습니다."));
    EXPECT_TRUE(s->lbl메시지->text().isEmpty());
}

TEST_F(CounterRegistration, ByJoinCodeSendsTheInvitation) {
    Choose(0);
    QString rate;
    // Capturing rate by reference works because the handler runs inside Search, while this test's
    // locals are alive.
    WhenShown<frmMvk회원등록_문자>([&](frmMvk회원등록_문자& d) {
        rate = d.PerCashT->text();
        d.Text5->setFocus();
        QTest::keyClicks(d.Text5, QStringLiteral("20000"));
        d.CMD(0)->click();
    });
    // Set before Search, since the dialog shows the rate when it opens.
    gMvkPointRateCash = 5;
    Search(QStringLiteral("010-8642-4444"));
    EXPECT_EQ(rate, "5");
    EXPECT_TRUE(boxes.shown.contains(QStringLiteral("보내기 성공")));
    EXPECT_EQ(Field(QStringLiteral("/program/RecommendPhoneShop.php"), "phonet"), "01086424444");
    // 20000 at 5 percent gives 1000 points, kept under the number without the dashes it was typed
    // with.
    EXPECT_EQ(svc.shop().data().earlierSavings.value("01086424444").value(0).points, 1000);
    EXPECT_TRUE(s->m_CheckNum.isEmpty());
}

TEST_F(CounterRegistration, PhoneNumberOnlyFindsTheNewAssociate) {
    Choose(2);
    Search(QStringLiteral("01086425555"));
    EXPECT_EQ(svc.count(QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php")), 1);
    ASSERT_FALSE(s->m_CheckNum.isEmpty());
    EXPECT_EQ(s->lbl이름->text(), QStringLiteral("임시"));
}

TEST_F(CounterRegistration, ClosingTheChoiceDoesNothing) {
    s->m_Cust_Reg_Kind = 2;  // left from an earlier opening
    WhenShown<frm회원등록_방법선택>([](frm회원등록_방법선택& d) { d.close(); });
    Search(QStringLiteral("01086426666"));
    // The leftover 2 must not pass for a choice, so closing the dialog has to end in 0.
    EXPECT_EQ(s->m_Cust_Reg_Kind, 0);
    EXPECT_EQ(svc.count(QStringLiteral("/program/CheckPhone.php")), 0);
}

// From the member list the dialog opens without a number: no check, the number is typed.
TEST_F(CounterRegistration, FromTheMemberList) {
    auto* list = new frm회원관리(host.get());
    list->m_FirstActivated = true;
    list->ShowScreen();
    // Lets the list finish its queued opening work before its button is clicked.
    QCoreApplication::processEvents();
    bool emptyNumber = false;
    WhenShown<frmMvk회원등록_매장>(
        [&](frmMvk회원등록_매장& d) {
            // Read before the typing below, which would fill the box.
            emptyNumber = d.txt번호->text().isEmpty() && d.txt번호->hasFocus();
            QTest::keyClicks(d.txt번호, QStringLiteral("01086427777"));
            d.txt고객명->setText(QStringLiteral("표지수"));
            d.txt생년월일->setText(QStringLiteral("19991111"));
            d.CMD(4)->click();
            d.CMD(2)->click();
        },
        [](frmMvk회원등록_매장& d) { return d.L1->topLevelItemCount() > 0; });
    list->CMD(frm회원관리::eCmd회원등록)->click();
    EXPECT_TRUE(emptyNumber);
    EXPECT_EQ(svc.count(QStringLiteral("/program/CheckPhone.php")), 0);
    EXPECT_TRUE(boxes.shown.contains(QStringLiteral("등록 완료!")));
    ASSERT_NE(Member(QStringLiteral("01086427777")), nullptr);
    EXPECT_EQ(Member(QStringLiteral("01086427777"))->name, QStringLiteral("표지수"));
}
