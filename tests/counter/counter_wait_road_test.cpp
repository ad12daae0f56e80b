// The counter in the main window while one of its requests waits: every other command face,
// the grids, the close control, the command bar, the logout and the keys are tried inside the
// held reply, and nothing of it may act. And the tablet poll, whose own wait drops no input:
// the clerk's click runs meanwhile, the poll's stale answer is dropped and the next tick asks
// again; a tick inside a command's wait asks nothing.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "common/roads.h"
#include "common/test_env.h"
#include "common/when_modal.h"
#include "counter/counter_requests.h"
#include "counter/ui/frm_counter.h"
#include "counter_screen_fixture.h"
#include "foundation/ui/service_wait.h"
#include "members/ui/frm_register_method.h"
#include "foundation/member_record.h"
#include "platform/ui/spread_grid.h"
#include "startup/ui/frm_main_mdi.h"

namespace {

const QString kDetail = QString::fromLatin1(kMemberDetailPath);
const QString kRules = QStringLiteral("/program/SearchMember1Detail5.php");
const QString kCash = QStringLiteral("/program/SavingUSECouponCash.php");
const QString kBarcode = QStringLiteral("/program/SavingUSECouponBarcode.php");
const QString kCodeCheck = QStringLiteral("/program/SavingUSECouponCashCheck.php");
const QString kBarcodeCheck = QStringLiteral("/program/SavingUSECouponBarcodeCheck.php");
const QString kCodeSend = QString::fromLatin1(kConfirmSendPath);
const QString kCodeResend = QString::fromLatin1(kConfirmResendPath);
const QString kPhoneOnly = QString::fromLatin1(kPhoneOnlyRegisterPath);
const QString kKimsBarcode = QStringLiteral("8800000030010001");

class CounterWaitRoad : public CounterRoadFixture {
protected:
    void SetUp() override {
        CounterRoadFixture::SetUp();
        main = std::make_unique<roads::SignedInMainWindow>();
    }
    void TearDown() override {
        main.reset();
        CounterRoadFixture::TearDown();
    }
    // The counter as the command bar brings it up, without a member and with empty boxes.
    frm적립사용* Counter() {
        MainWindow().TopCMD_Click(0);
        s = dynamic_cast<frm적립사용*>(MainWindow().LoadedScreen(0));
        if (!s) return nullptr;
        s->Loop_Timer->stop();  // the poll is walked on its own below
        s->Clear_입력();
        s->Clear_회원정보();
        Click(18);  // no confirmation unless a case asks for one
        return s;
    }
    // 김민수 on the card.
    frm적립사용* WithKim() {
        if (!Counter()) return nullptr;
        Search(QStringLiteral("01012345678"));
        return s;
    }
    // The day list after a purchase of 김민수, its last row of `kind` picked.
    frm적립사용* AfterPurchase(const QString& points, bool coupon, int kind) {
        if (!Counter()) return nullptr;
        picked = PurchaseAndPick(points, coupon, kind);
        return picked > 0 ? s.data() : nullptr;
    }
    int picked = 0;  // the day list's row AfterPurchase picked
    std::unique_ptr<roads::SignedInMainWindow> main;

    // Closes the member dialog the command opens once its own opening work is done (the
    // dialogs' own requests are walked with the dialogs; 포인트 구매 reads the card itself first).
    static void CloseTheDialog() {
        testenv::WhenModal([](ScreenBase& d) { d.Unload(); });
    }
    static void Press(ScreenBase& screen, int cmd) { QTest::mouseClick(screen.CMD(cmd), Qt::LeftButton); }
    // The shop's bookings for 김민수.
    long KimVisits() {
        return svc.shop().with([](ShopData& d) { return d.memberByNumber(QStringLiteral("3001"))->visits; });
    }
};

TEST_F(CounterWaitRoad, NoInputActsWhileACounterRequestWaits) {
    const auto pressed = [](int cmd) { return [cmd](ScreenBase& sc) { Press(sc, cmd); }; };
    const auto kimOnTheCard = [this](ScreenBase*) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
        EXPECT_EQ(s->lbl이름->text(), QStringLiteral("김민수"));
    };
    const auto searchFor = [this](const QString& text) { return [this, text](ScreenBase&) { Search(text); }; };
    const auto booked = [this](long visits) {
        return [this, visits](ScreenBase*) {
            EXPECT_EQ(KimVisits(), visits);
            ASSERT_TRUE(s);
            EXPECT_TRUE(s->txt입력[0]->text().isEmpty());
            EXPECT_FALSE(s->SPR[2]->MaxRows() == 0);
        };
    };
    const auto cancelled = [this](int kind) {
        return [this, kind](ScreenBase*) { EXPECT_EQ(journaltest::FileRows().value(picked - 1)["종류"].toInt(), kind); };
    };
    // A member dialog opened and closed: the counter's reading of the member afterwards.
    const auto afterTheDialog = [&](const char* name, const QString& path, int cmd) {
        return roads::WaitCase{QString::fromUtf8(name), path,
                               [this] {
                                   WithKim();
                                   CloseTheDialog();
                                   return s.data();
                               },
                               pressed(cmd), kimOnTheCard};
    };
    const long visits = KimVisits();
    const std::vector<roads::WaitCase> cases = {
        {"조 회", kSearch,
         [this] {
             Counter();
             s->txt검색어->setText(QStringLiteral("01012345678"));
             return s.data();
         },
         pressed(10), kimOnTheCard},
        {"Enter in 입력", kSearch, [this] { return Counter(); }, searchFor(QStringLiteral("01012345678")), kimOnTheCard},
        {"조 회: the card", kDetail, [this] { return Counter(); }, searchFor(QStringLiteral("01012345678")), kimOnTheCard},
        {"조 회: coupons and rules", kRules, [this] { return Counter(); }, searchFor(QStringLiteral("01012345678")),
         [this](ScreenBase*) { EXPECT_EQ(s->lbl입력[0]->text(), QStringLiteral("6%")); }},
        {"조 회 of a barcode: its check", kBarcodeCheck, [this] { return Counter(); }, searchFor(kKimsBarcode),
         [this](ScreenBase*) { EXPECT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증 되었습니다.")); }},
        {"pick in the hit list", kDetail,
         [this] {
             Counter();
             Search(QStringLiteral("이"));  // 이영희 and every other 이: the hit list
             return s.data();
         },
         [this](ScreenBase&) { ClickCell(s->SPR[0], 7, 1); },
         [this](ScreenBase*) { EXPECT_EQ(s->m_CheckNum, s->SPR[0]->Text(1, 1)); }},
        {"계산 완료 without confirmation", kCashNo,
         [this] {
             WithKim();
             Click(18);
             Type(s->txt입력[0], QStringLiteral("10000"));
             return s.data();
         },
         pressed(12), booked(visits + 1)},
        {"인증번호 typed: its check", kCodeCheck,
         [this] {
             WithKim();
             Click(16);
             return s.data();
         },
         [this](ScreenBase&) { Type(s->txt입력[5], QStringLiteral("12345")); },
         [this](ScreenBase*) { EXPECT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증 되었습니다.")); }},
        {"계산 완료 with the SMS code", kCash,
         [this] {
             WithKim();
             Click(16);
             Type(s->txt입력[5], QStringLiteral("12345"));
             Type(s->txt입력[0], QStringLiteral("10000"));
             return s.data();
         },
         pressed(12), booked(visits + 2)},
        {"Enter after a barcode: its check", kBarcodeCheck,
         [this] {
             WithKim();
             Click(17);
             s->txt입력[5]->setText(kKimsBarcode);
             return s.data();
         },
         [this](ScreenBase&) {
             s->txt입력[5]->setFocus();
             QTest::keyClick(s->txt입력[5], Qt::Key_Return);
         },
         [this](ScreenBase*) { EXPECT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증 되었습니다.")); }},
        {"계산 완료 with the barcode", kBarcode,
         [this] {
             Counter();
             Search(kKimsBarcode);
             Type(s->txt입력[0], QStringLiteral("10000"));
             return s.data();
         },
         pressed(12), booked(visits + 3)},
        {"인증번호 전송", kCodeSend, [this] { return WithKim(); }, pressed(11),
         [this](ScreenBase*) { EXPECT_EQ(svc.count(kCodeSend), 1); }},
        {"인증번호 전송 again: the resend", kCodeResend, [this] { return WithKim(); }, pressed(11),
         [this](ScreenBase*) { EXPECT_EQ(svc.count(kCodeResend), 1); }},
        {"적립 취소: the ledger read", kLedger, [this] { return AfterPurchase(QString(), false, 0); }, pressed(15), cancelled(3)},
        {"적립 취소: the entry marked", kLedgerState, [this] { return AfterPurchase(QString(), false, 0); }, pressed(15),
         cancelled(3)},
        {"사용 취소", kRefund, [this] { return AfterPurchase(QStringLiteral("500"), false, 1); }, pressed(15), cancelled(4)},
        {"쿠폰 취소: the coupon again", kReissue, [this] { return AfterPurchase(QString(), true, 2); }, pressed(15), cancelled(5)},
        {"쿠폰 취소: the used points back", kRefund, [this] { return AfterPurchase(QStringLiteral("500"), true, 2); },
         pressed(15), cancelled(5)},
        afterTheDialog("정보 수정: the card afterwards", kDetail, 0),
        afterTheDialog("포인트 증정: the card afterwards", kDetail, 1),
        afterTheDialog("쿠폰 증정: the coupons afterwards", kRules, 3),
        {"등록: number only", kPhoneOnly, [this] { return Counter(); },
         [this](ScreenBase&) {
             WhenModal([](ScreenBase& d) { Press(d, 2); });  // 휴대폰 번호만
             Search(QStringLiteral("01090001234"));
         },
         [this](ScreenBase*) { EXPECT_EQ(s->lbl전화->text().remove('-'), QStringLiteral("01090001234")); }},
        {"tablet request: its acknowledgement", kPollAck,
         [this] {
             Counter();
             TabletRequest("81", "01098765432");
             return s.data();
         },
         [this](ScreenBase&) { s->Loop_Timer_Timer(); }, [this](ScreenBase*) { EXPECT_EQ(s->m_CheckNum, QStringLiteral("3002")); }},
    };
    const roads::WaitFigures figures = roads::WalkWaitRoads(svc, cases, "counter");
    EXPECT_GT(figures.interferences, 30 * figures.cases);
}

// The tablet poll waits in the background: a slow service never freezes the counter.
TEST_F(CounterWaitRoad, APollWhoseAnswerIsHeldLetsTheClerkWorkAndAsksAgain) {
    Counter();
    TabletRequest("82", "01098765432");  // 이영희 at the tablet
    bool acted = false;
    testsvc::HoldFirstReply(
        svc, kPoll,
        [&] {
            // The clerk looks up 김민수 while the poll's answer is on its way.
            EXPECT_FALSE(InputBlocked());
            s->txt검색어->setText(QStringLiteral("01012345678"));
            Click(10);
            acted = s->m_CheckNum == QStringLiteral("3001");
        },
        [this](const testsvc::Request& r) { return svc.shop().handle(r); });
    s->Loop_Timer_Timer();
    EXPECT_TRUE(acted);
    // The answer came after the clerk's command: it is dropped, nothing acknowledged.
    EXPECT_EQ(svc.count(kSearch), 1);
    EXPECT_EQ(svc.count(kPollAck), 0);
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    EXPECT_EQ(svc.shop().with([](ShopData& d) { return int(d.tabletRequests.size()); }), 1);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
    // The next tick asks again and takes the request.
    s->Loop_Timer_Timer();
    EXPECT_EQ(svc.count(kPoll), 2);
    EXPECT_EQ(svc.count(kPollAck), 1);
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3002"));
}

// A tick of either timer (the tablet poll, the main window's balance refresh) that falls
// into a command's wait asks nothing; the request waits for a later tick.
TEST_F(CounterWaitRoad, ATickInsideACommandsWaitAsksNothing) {
    struct Case {
        const char* command;
        QString path;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"조 회", kSearch, [this] { Search(QStringLiteral("01012345678")); }},
        {"계산 완료", kCashNo,
         [this] {
             Click(18);
             Type(s->txt입력[0], QStringLiteral("10000"));
             Click(12);
         }},
        {"적립 취소", kLedgerState,
         [this] {
             ClickCell(s->SPR[2], 5, 1);
             Click(15);
         }},
    };
    Counter();
    TabletRequest("83", "01098765432");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const int polls = svc.count(kPoll);
        int ticks = 0;
        testsvc::HoldFirstReply(
            svc, c.path,
            [&] {
                s->Loop_Timer_Timer();
                MainWindow().Loop_Timer_Timer();
                ticks = 2;
            },
            [this](const testsvc::Request& r) { return svc.shop().handle(r); });
        c.press();
        EXPECT_EQ(ticks, 2);
        EXPECT_EQ(svc.count(kPoll), polls);  // both timers read this path
        EXPECT_EQ(svc.count(kPollAck), 0);
        EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    }
    s->Loop_Timer_Timer();
    EXPECT_EQ(svc.count(kPollAck), 1);
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3002"));
}

}  // namespace
