// The counter's commands where a new user trips them: a cancellation after another member came
// up, a tablet request in the middle of a booking, answers that never arrive, a pick before the
// completion, coupon purchases that used points, failed searches, empty or absurd amounts, and
// what the previous member leaves behind. Keys and clicks against the loopback sample shop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "common/scoped_timeouts.h"
#include "common/test_env.h"
#include "counter/counter_rules.h"
#include "counter/ui/frm_counter.h"
#include "counter_screen_fixture.h"
#include "foundation/app_globals.h"
#include "foundation/lib_winhttp.h"
#include "members/ui/frm_register_method.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_main_mdi.h"

namespace {

class CounterGuards : public CounterRoadFixture {
protected:
    const QString kNoAnswer = QStringLiteral("서버의 응답을 받지 못했습니다.");
    int Coupons(const char* number) {
        return svc.shop().with([&](ShopData& d) {
            int n = 0;
            for (const ShopMemberCoupon& c : d.memberByNumber(QString::fromUtf8(number))->coupons) n += c.used ? 0 : 1;
            return n;
        });
    }
    long Visits(const char* number) {
        return svc.shop().with([&](ShopData& d) { return d.memberByNumber(QString::fromUtf8(number))->visits; });
    }
    // 김민수 (12,500 points, a 웰컴쿠폰) with 10,000 won, his coupon and 500 points to use: the
    // keypad writes the points box also once the coupon is chosen.
    void CouponAndPointsOnTheCard() {
        Search(QStringLiteral("01012345678"));
        Click(18);
        Type(s->txt입력[0], QStringLiteral("10000"));
        s->txt입력[4]->setFocus();
        Click(20);
        s->Select쿠폰(1);
        for (int k : {5, 0, 0}) QTest::mouseClick(s->PAD[k], Qt::LeftButton);
    }
    int Kind(int row) { return journaltest::FileRows().value(row)["종류"].toInt(); }
    // Every day log of today, of every kind.
    QString AllLogs() {
        QString all;
        for (const QString& suffix : {QString(), QStringLiteral("_WinHttp"), QStringLiteral("_WinHttp_1"),
                                      QStringLiteral("_WinHttp_2"), QStringLiteral("_WinHttp_4")})
            all += testenv::ReadDayLog(suffix);
        return all;
    }
};

TEST_F(CounterGuards, CancellationActsOnThePickedRowsMemberOnly) {
    Open();
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QString());  // 김민수 earns 600
    ASSERT_EQ(s->SPR[2]->MaxRows(), 1);
    // The completion's reload forgot any pick: nothing to cancel yet.
    EXPECT_FALSE(s->CMD(15)->isEnabled());
    const long kim = ShopPoints("3001"), lee = ShopPoints("3002");

    // Pick the row, then another member comes up: the pick is gone with the card.
    ClickCell(s->SPR[2], 5, 1);
    EXPECT_TRUE(s->CMD(15)->isEnabled());
    Search(QStringLiteral("01098765432"));
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3002"));
    EXPECT_EQ(s->m_PickedJournalRow, 0);
    EXPECT_FALSE(s->CMD(15)->isEnabled());
    EXPECT_EQ(s->CMD(15)->Caption(), QStringLiteral("취 소"));
    Click(15);
    EXPECT_EQ(svc.count(kLedger) + svc.count(kLedgerState), 0);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(ShopPoints("3002"), lee);
    EXPECT_EQ(Kind(0), 0);

    // Picked again, it cancels 김민수's accumulation, named by the row, whoever m_CheckNum names.
    ClickCell(s->SPR[2], 5, 1);
    s->m_CheckNum = QStringLiteral("3002");
    Click(15);
    EXPECT_EQ(svc.lastRequest(kLedger).field("numt"), "3001");
    EXPECT_EQ(svc.lastRequest(kLedgerState).field("numt"), "3001");
    EXPECT_EQ(ShopPoints("3001"), kim - 600);
    EXPECT_EQ(ShopPoints("3002"), lee);
    EXPECT_EQ(Kind(0), 3);
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    EXPECT_EQ(s->lbl이름->text(), QStringLiteral("김민수"));
    EXPECT_FALSE(s->CMD(15)->isEnabled());  // the reload forgot the pick
}

TEST_F(CounterGuards, TabletRequestWaitsWhileTheCompletionWaitsForItsReply) {
    Open();
    Search(QStringLiteral("01012345678"));
    Click(18);
    Type(s->txt입력[0], QStringLiteral("10000"));
    Type(s->txt입력[4], QStringLiteral("500"));
    TabletRequest("71", "01098765432");
    bool ticked = false;
    WhileWaitingFor(kCashNo, [&] {
        s->Loop_Timer_Timer();  // the 5 s tick, fired while the booking's reply is held back
        ticked = true;
    });
    Click(12);
    ASSERT_TRUE(ticked);
    EXPECT_EQ(svc.count(kPoll), 0);
    EXPECT_EQ(svc.count(kPollAck), 0);
    EXPECT_EQ(svc.shop().with([](ShopData& d) { return int(d.tabletRequests.size()); }), 1);
    // Booked, journalled and logged for the member the booking went out for.
    EXPECT_EQ(svc.lastRequest(kCashNo).field("numt"), "3001");
    const auto rows = journaltest::FileRows();
    ASSERT_EQ(rows.size(), 2);
    for (const auto& r : rows) {
        EXPECT_EQ(r["numt"].toString(), "3001");
        EXPECT_EQ(r["휴대번호"].toString(), "01012345678");
        EXPECT_EQ(r["총금액"].toInt(), 10000);
        EXPECT_EQ(r["캐쉬백"].toInt(), 500);
    }
    EXPECT_TRUE(
        testenv::ReadDayLog().contains(QStringLiteral("계산완료-적립/사용 성공 ... MVK_적립_사용(3001, 현금, , 500, , 10000)")));
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
    // The next tick takes the request.
    s->Loop_Timer_Timer();
    EXPECT_EQ(svc.count(kPollAck), 1);
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3002"));
}

TEST_F(CounterGuards, TabletRequestWaitsDuringACancellationAndADialog) {
    Open();
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QString());
    ClickCell(s->SPR[2], 5, 1);
    TabletRequest("72", "01098765432");
    WhileWaitingFor(kLedger, [&] { s->Loop_Timer_Timer(); });  // between the cancellation's two requests
    Click(15);
    EXPECT_EQ(svc.count(kPoll), 0);
    EXPECT_EQ(svc.lastRequest(kLedgerState).field("numt"), "3001");
    EXPECT_EQ(Kind(0), 3);
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    // A member dialog is open: the tick leaves it alone too.
    WhenModal([&](ScreenBase& d) {
        s->Loop_Timer_Timer();
        d.Unload();
    });
    Click(1);
    EXPECT_EQ(svc.count(kPoll), 0);
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
}

TEST_F(CounterGuards, DroppedConnectionDuringEachCancellationNeverInvitesASecondRefund) {
    Open();
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QStringLiteral("500"));
    ASSERT_EQ(s->SPR[2]->MaxRows(), 2);  // 1 accumulation, 2 use
    struct Case {
        int row;
        QString path;
        const char* says;
        int kind;
    };
    for (const Case& c : {Case{1, kLedgerState, "적립 취소가", 0}, Case{2, kRefund, "사용 취소가", 1}}) {
        DropAfterBooking(c.path);
        boxes.shown.clear();
        ClickCell(s->SPR[2], 5, c.row);
        Click(15);
        EXPECT_EQ(svc.count(c.path), 1) << c.says;                                  // never sent a second time
        ASSERT_EQ(boxes.shown.size(), 2) << boxes.shown.join(" | ").toStdString();  // the question, then one message
        EXPECT_TRUE(boxes.shown[1].startsWith(kNoAnswer)) << c.says;
        EXPECT_TRUE(boxes.shown[1].contains(QString::fromUtf8(c.says)));
        EXPECT_EQ(Kind(c.row - 1), c.kind) << c.says;  // not recorded: whether it went through is unknown
    }
    // The ledger read that gets no answer changed nothing: it says so, it is not "no entry".
    svc.setReply(kLedger, [] {
        testsvc::Reply r;
        r.drop = true;
        return r;
    }());
    ClickCell(s->SPR[2], 5, 1);
    Click(15);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("서버에 연결할 수 없습니다!"));
    EXPECT_EQ(svc.count(kLedgerState), 1);

    // The coupon's reissue.
    svc.clearReplies();
    Search(QStringLiteral("01012345678"));
    Click(18);
    Type(s->txt입력[0], QStringLiteral("10000"));
    Click(20);
    s->Select쿠폰(1);
    Click(12);
    ASSERT_EQ(s->SPR[2]->MaxRows(), 3);
    DropAfterBooking(kReissue);
    boxes.shown.clear();
    ClickCell(s->SPR[2], 5, 3);
    Click(15);
    EXPECT_EQ(svc.count(kReissue), 1);
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(boxes.shown[1].startsWith(kNoAnswer));
    EXPECT_TRUE(boxes.shown[1].contains(QStringLiteral("쿠폰 취소가")));
    EXPECT_EQ(svc.count(kLedgerState), 1);  // its accumulation is left alone too
    EXPECT_EQ(Kind(2), 2);
    for (const QString& b : boxes.shown) EXPECT_FALSE(b.contains(QStringLiteral("실패")));
}

TEST_F(CounterGuards, CodeResendWithoutAnAnswerSaysSo) {
    Open();
    Search(QStringLiteral("01012345678"));
    Click(11);
    testsvc::Reply dropped;
    dropped.drop = true;
    svc.setReply(QStringLiteral("/program/SendComfirmNumberRefresh.php"), dropped);
    Click(11);
    EXPECT_EQ(boxes.shown.value(2), QStringLiteral("이미 전송내역이 있습니다.\r\n재전송하시겠습니까?"));
    // The code message may have gone out: no "try again" as if nothing had happened.
    EXPECT_TRUE(boxes.shown.value(3).startsWith(kNoAnswer));
    EXPECT_TRUE(boxes.shown.value(3).contains(QStringLiteral("인증번호가 왔는지")));
    EXPECT_EQ(boxes.shown.size(), 4);
    EXPECT_EQ(svc.count(QStringLiteral("/program/SendComfirmNumberRefresh.php")), 1);
}

// A member's data holding "있음" is no earlier code: the code went out, and no resend is asked.
TEST_F(CounterGuards, CodeAnswerWhoseDataHoldsTheResendWordAsksNoResend) {
    Open();
    Search(QStringLiteral("01012345678"));
    Click(16);  // SMS code mode
    svc.setReply(QStringLiteral("/program/SendComfirmNumber.php"), QStringLiteral("전송 성공 memo[주차권 있음]memo"));
    Click(11);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("인증번호를 전송하시겠습니까?")});
    EXPECT_EQ(svc.count(QStringLiteral("/program/SendComfirmNumber.php")), 1);
    EXPECT_EQ(svc.count(QStringLiteral("/program/SendComfirmNumberRefresh.php")), 0);
    EXPECT_EQ(QApplication::focusWidget(), s->txt입력[5]);
}

TEST_F(CounterGuards, PickThenCompleteBooksWhatTheScreenShows) {
    Open();
    CashPurchase(QStringLiteral("01098765432"), QStringLiteral("5000"), QString());  // a row of 이영희
    Search(QStringLiteral("01012345678"));
    Click(18);
    Type(s->txt입력[0], QStringLiteral("10000"));
    Type(s->txt입력[4], QStringLiteral("300"));
    ClickCell(s->SPR[2], 5, 1);  // 이영희 comes up; the input line stays
    ASSERT_EQ(s->m_CheckNum, QStringLiteral("3002"));
    EXPECT_EQ(s->txt입력[0]->text(), QStringLiteral("10000"));
    EXPECT_EQ(s->txt입력[4]->text(), QStringLiteral("300"));
    const long lee = ShopPoints("3002");
    // The preview is worked out for her: 골드, 8 % of 10,000.
    EXPECT_EQ(s->lbl메시지->text(), QStringLiteral("적립: 800p, 사용: 300p, 저장: ") +
                                        QLocale(QLocale::English).toString(qlonglong(lee + 800 - 300)) + QStringLiteral("p"));
    Click(12);
    const testsvc::Request b = svc.lastRequest(kCashNo);
    EXPECT_EQ(b.field("numt"), "3002");
    EXPECT_EQ(b.field("PointNum"), "300");
    EXPECT_EQ(b.field("totalPrice"), "10000");
    EXPECT_EQ(ShopPoints("3002"), lee + 800 - 300);
    const auto rows = journaltest::FileRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1]["포인트"].toInt(), 800);
    EXPECT_EQ(rows[2]["캐쉬백"].toInt(), 300);
}

TEST_F(CounterGuards, CouponPurchaseThatUsedPointsGivesThemBackOnceWhenCancelled) {
    Open();
    const long before = ShopPoints("3001");
    const int coupons = Coupons("3001");
    CouponAndPointsOnTheCard();
    ASSERT_EQ(gMvk_UsePoint, 500);
    ASSERT_FALSE(gMvk_CouponNum.isEmpty());
    const qint32 earned = gMvk_SavePoint;
    ASSERT_GT(earned, 0);
    Click(12);
    ASSERT_EQ(s->SPR[2]->MaxRows(), 2);  // two coupon rows of one purchase
    EXPECT_EQ(ShopPoints("3001"), before + earned - 500);

    ClickCell(s->SPR[2], 5, 2);  // the use row
    EXPECT_EQ(s->CMD(15)->Caption(), QStringLiteral("쿠폰 취소"));
    Click(15);
    EXPECT_EQ(svc.count(kReissue), 1);
    ASSERT_EQ(svc.count(kRefund), 1);
    EXPECT_EQ(svc.lastRequest(kRefund).field("phone"), "01012345678");
    EXPECT_EQ(svc.lastRequest(kRefund).field("PointText"), "500");
    EXPECT_EQ(svc.count(kLedgerState), 0);  // this row accumulated nothing
    EXPECT_EQ(Kind(1), 5);
    EXPECT_EQ(ShopPoints("3001"), before + earned);

    ClickCell(s->SPR[2], 5, 1);  // the accumulation row of the same purchase
    Click(15);
    EXPECT_EQ(svc.count(kReissue), 1);  // the coupon once ...
    EXPECT_EQ(svc.count(kRefund), 1);   // ... and the used points once
    EXPECT_EQ(svc.count(kLedgerState), 1);
    EXPECT_EQ(Kind(0), 5);
    EXPECT_EQ(ShopPoints("3001"), before);
    EXPECT_EQ(Coupons("3001"), coupons);
    EXPECT_EQ(boxes.shown.size(), 2) << boxes.shown.join(" | ").toStdString();  // the two questions
}

TEST_F(CounterGuards, CouponCancelWhoseRefundFailsIsRecordedAndSaysWhatIsLeft) {
    Open();
    CouponAndPointsOnTheCard();
    Click(12);
    ASSERT_EQ(s->SPR[2]->MaxRows(), 2);
    DropAfterBooking(kRefund);
    ClickCell(s->SPR[2], 5, 2);
    Click(15);
    EXPECT_EQ(svc.count(kReissue), 1);
    EXPECT_EQ(svc.count(kRefund), 1);
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(boxes.shown[1].startsWith(kNoAnswer));
    EXPECT_TRUE(boxes.shown[1].contains(QStringLiteral("포인트 증정")));
    // The coupon is back: the row is cancelled, and the sibling gives back nothing again.
    EXPECT_EQ(Kind(1), 5);
    ClickCell(s->SPR[2], 5, 1);
    Click(15);
    EXPECT_EQ(svc.count(kReissue), 1);
    EXPECT_EQ(svc.count(kRefund), 1);
}

TEST_F(CounterGuards, LogLinesShowNoCodeOrBarcode) {
    svc.shop().with([](ShopData& d) {
        d.memberByNumber("3001")->extra["smsCode"] = "97531";
        return 0;
    });
    Open();
    // A barcode scanned into the search line, checked, then the purchase booked with it.
    const QString barcode = QStringLiteral("8800000030010001");
    Search(barcode);
    ASSERT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    ASSERT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증 되었습니다."));
    Type(s->txt입력[0], QStringLiteral("10000"));
    Click(12);
    ASSERT_EQ(svc.count(QStringLiteral("/program/SavingUSECouponBarcode.php")), 1);
    // The SMS code, checked at five characters, then booked.
    Click(16);
    Type(s->txt입력[0], QStringLiteral("2000"));
    Type(s->txt입력[5], QStringLiteral("97531"));
    ASSERT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증 되었습니다."));
    Click(12);
    ASSERT_EQ(svc.count(QStringLiteral("/program/SavingUSECouponCash.php")), 1);
    // A check the service answers with an error: the request layer writes the body.
    svc.setReply(QStringLiteral("/program/SavingUSECouponCashCheck.php"), QString(), 500);
    Type(s->txt입력[5], QStringLiteral("97531"));

    const QString host = svc.baseUrl();
    struct Line {
        const char* suffix;
        QString text;
    };
    const Line lines[] = {
        {"_WinHttp", QStringLiteral("Load_회원검색() ... ") + host +
                         QStringLiteral("/program/SearchMember1.php?ID=demo&PassWord=****&textz=****")},
        {"_WinHttp_2",
         QStringLiteral("MVK_인증확인() ... ") + host +
             QStringLiteral("/program/SavingUSECouponBarcodeCheck.php?ID=demo&PassWord=****&numt=3001&confirm=****")},
        {"_WinHttp_2", QStringLiteral("MVK_적립_사용() ... ") + host +
                           QStringLiteral("/program/"
                                          "SavingUSECouponBarcode.php?ID=demo&PassWord=****&numt=3001&paytype=현금&couponNum=&"
                                          "PointNum=&textType=매장&Typenum=&totalPrice=10000&confirm=****")},
        {"", QStringLiteral("계산완료-적립/사용 성공 ... MVK_적립_사용(3001, 현금, , , ****, 10000)")},
        {"_WinHttp_2", QStringLiteral("MVK_인증확인() ... ") + host +
                           QStringLiteral("/program/SavingUSECouponCashCheck.php?ID=demo&PassWord=****&numt=3001&confirm=****")},
        {"", QStringLiteral("계산완료-적립/사용 성공 ... MVK_적립_사용(3001, 현금, , , ****, 2000)")},
        {"_WinHttp", QStringLiteral("<실패> (500)")},
        {"_WinHttp", QStringLiteral("/program/SavingUSECouponCashCheck.php?ID=demo&PassWord=****&numt=3001&confirm=****")},
    };
    for (const Line& l : lines)
        EXPECT_TRUE(testenv::ReadDayLog(QString::fromUtf8(l.suffix)).contains(l.text)) << l.suffix << " " << l.text.toStdString();
    const QString all = AllLogs();
    EXPECT_FALSE(all.contains(barcode));
    EXPECT_FALSE(all.contains(QStringLiteral("97531")));
    EXPECT_FALSE(all.contains(QStringLiteral("demo1234")));
}

TEST_F(CounterGuards, FailedSearchIsNotNoMember) {
    Open();
    Search(QStringLiteral("01012345678"));
    ASSERT_EQ(s->lbl이름->text(), QStringLiteral("김민수"));
    Type(s->txt입력[0], QStringLiteral("10000"));
    bool registrationOffered = false;
    WhenModal([&](ScreenBase& d) {
        registrationOffered = true;
        d.Unload();
    });
    testsvc::Reply dropped;
    dropped.drop = true;
    testsvc::Reply slow = testsvc::Reply::text(QString());
    slow.delayMs = 20000;  // far beyond the shortened time-out below
    struct Case {
        const char* what;
        testsvc::Reply reply;
    };
    testenv::ScopedTimeouts timeouts;
    for (const Case& c : {Case{"dropped", dropped}, Case{"refused login", testsvc::Reply::text(QStringLiteral("실패"))},
                          Case{"status 500", testsvc::Reply::text(QString(), 500)}, Case{"time-out", slow}}) {
        if (QByteArray(c.what) == "time-out") timeouts.path(kSearch, 300);
        svc.setReply(kSearch, c.reply);
        boxes.shown.clear();
        Search(QStringLiteral("01033334444"));  // long enough to be offered a registration
        ASSERT_EQ(boxes.shown.size(), 1) << c.what;
        EXPECT_EQ(boxes.shown[0], QStringLiteral("서버에 연결할 수 없습니다!")) << c.what;
        EXPECT_FALSE(registrationOffered) << c.what;
        // The member and the inputs last shown stay.
        EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001")) << c.what;
        EXPECT_EQ(s->lbl이름->text(), QStringLiteral("김민수")) << c.what;
        EXPECT_EQ(s->txt입력[0]->text(), QStringLiteral("10000")) << c.what;
    }
    timeouts.clearPaths();
    // A search the service answers without anyone is still "no member".
    svc.clearReplies();
    Search(QStringLiteral("01033334444"));
    EXPECT_TRUE(testenv::WaitFor([&] { return registrationOffered; }));
}

TEST_F(CounterGuards, CompletionBooksOnlyARealPurchase) {
    Open();
    Search(QStringLiteral("01012345678"));
    Click(18);
    const long visits = Visits("3001");
    // Nothing typed.
    Click(12);
    EXPECT_EQ(boxes.shown.value(0), QStringLiteral("[구매금액]을 입력해주세요!"));
    // Letters never stand in an amount box; a paste keeps its digits.
    Type(s->txt입력[0], QStringLiteral("abc12x"));
    EXPECT_EQ(s->txt입력[0]->text(), QStringLiteral("12"));
    s->txt입력[0]->clear();
    QApplication::clipboard()->setText(QStringLiteral("12,000원"));
    s->txt입력[0]->setFocus();
    QTest::keyClick(s->txt입력[0], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s->txt입력[0]->text(), QStringLiteral("12,000"));
    Type(s->txt입력[4], QStringLiteral("5x0"));
    EXPECT_EQ(s->txt입력[4]->text(), QStringLiteral("50"));
    s->txt입력[4]->clear();
    // Beyond the 32-bit range.
    Retype(s->txt입력[0], QStringLiteral("99999999999"));
    Click(12);
    EXPECT_EQ(boxes.shown.value(1), QStringLiteral("금액이 너무 큽니다!\r\n2,147,483,647 이하로 입력해주세요."));
    EXPECT_EQ(svc.count(kCashNo), 0);
    EXPECT_EQ(Visits("3001"), visits);

    // A real purchase; a second press while its reply is held back never reaches the button,
    // and one after the card reloaded has nothing to book.
    Retype(s->txt입력[0], QStringLiteral("10000"));
    WhileWaitingFor(kCashNo, [&] { Click(12); });
    Click(12);
    EXPECT_EQ(svc.count(kCashNo), 1);
    EXPECT_FALSE(testenv::ReadDayLog().contains(QStringLiteral("CMD_Click Start CMD(12 ecmd계산완료).Enabled := False")));
    EXPECT_EQ(Visits("3001"), visits + 1);
    Click(12);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("[구매금액]을 입력해주세요!"));
    EXPECT_EQ(svc.count(kCashNo), 1);
    EXPECT_EQ(Visits("3001"), visits + 1);
    EXPECT_EQ(journaltest::FileRows().size(), 1);
}

// Whatever brings a text into the amount or points box (keys, a paste, an input method), the
// box never holds a number other than the one that would be booked: a text whose digits alone
// would be another amount is refused whole, and what the box takes goes out as it stands or is
// refused by the completion.
TEST_F(CounterGuards, AmountBoxesTakeNothingThatWouldGoOutAsAnotherNumber) {
    Open();
    Search(QStringLiteral("01012345678"));
    Click(18);
    enum Way { Keys, Paste, InputMethod };
    const struct {
        Way way;
        const char* text;
        const char* kept;     // what the box holds afterwards (it held "7")
        const char* refusal;  // what the completion says, nullptr when it books
    } cases[] = {
        {Paste, "-500", "7", nullptr},
        {Paste, "45OO", "7", nullptr},
        {Paste, "３００", "7", nullptr},
        {InputMethod, "가나", "7", nullptr},
        {InputMethod, "12", "712", nullptr},
        {Keys, "x-1", "71", nullptr},
        {Paste, "000", "7000", nullptr},
        {Keys, "2147483641", "72147483641", "금액이 너무 큽니다!\r\n2,147,483,647 이하로 입력해주세요."},
    };
    for (QLineEdit* box : {s->txt입력[0], s->txt입력[4]}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + (box == s->txt입력[0] ? " in 구매 금액" : " in 사용할 포인트"));
            box->setText(QStringLiteral("7"));
            box->setFocus();
            box->end(false);
            const QString text = QString::fromUtf8(c.text);
            testenv::PutText(box, text,
                             c.way == Keys    ? testenv::TextWay::Keys
                             : c.way == Paste ? testenv::TextWay::Paste
                                              : testenv::TextWay::InputMethod);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
            if (!c.refusal) continue;
            // The preview says it already, in red, not a purchase of nothing.
            EXPECT_EQ(s->lbl메시지->text(), QString::fromUtf8(c.refusal).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
            EXPECT_TRUE(s->lbl메시지->styleSheet().contains(kPreviewMismatchColour.name()));
            boxes.shown.clear();
            Click(12);
            EXPECT_EQ(boxes.shown.value(0), QString::fromUtf8(c.refusal));
        }
        box->clear();
    }
    EXPECT_EQ(svc.count(kCashNo), 0);
}

TEST_F(CounterGuards, NothingOfThePreviousMemberStaysAfterATabletSwitch) {
    Open();
    Search(QStringLiteral("01098765432"));  // 이영희, two coupons, code checked
    Type(s->txt입력[5], QStringLiteral("12345"));
    ASSERT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증 되었습니다."));
    Type(s->txt입력[0], QStringLiteral("10000"));
    ASSERT_FALSE(s->lbl메시지->text().isEmpty());
    ASSERT_EQ(s->SPR[1]->MaxRows(), 2);
    TabletRequest("73", "01055551234");  // 박지훈, no coupons
    s->Loop_Timer_Timer();
    ASSERT_EQ(s->m_CheckNum, QStringLiteral("3003"));
    EXPECT_EQ(s->SPR[1]->MaxRows(), 0);
    EXPECT_EQ(s->cob쿠폰->count(), 1);
    EXPECT_TRUE(s->lbl메시지->text().isEmpty());
    EXPECT_EQ(s->lbl인증메시지->text(), QStringLiteral("포인트/쿠폰 입력→인증번호전송→인증번호 입력"));
}

TEST_F(CounterGuards, NumberOnlyRegistrationBringsUpTheNewMemberAlone) {
    Open();
    Search(QStringLiteral("01098765432"));
    Type(s->txt입력[0], QStringLiteral("10000"));
    WhenModal([&](ScreenBase& d) { QTest::mouseClick(dynamic_cast<frm회원등록_방법선택&>(d).CMD(2), Qt::LeftButton); });
    Search(QStringLiteral("01033334444"));
    ASSERT_FALSE(s->m_CheckNum.isEmpty());
    EXPECT_NE(s->m_CheckNum, QStringLiteral("3002"));
    EXPECT_EQ(s->lbl전화->text().remove('-'), QStringLiteral("01033334444"));
    EXPECT_EQ(s->SPR[1]->MaxRows(), 0);
    EXPECT_TRUE(s->lbl메시지->text().isEmpty());
    EXPECT_TRUE(s->txt입력[0]->text().isEmpty());
}

TEST_F(CounterGuards, NobodySignedInMeansNoPoll) {
    Open();
    ASSERT_TRUE(s->IsLoopTimerOn());
    TabletRequest("74", "01098765432");
    gLoginID.clear();
    gLoginPassWord.clear();
    s->Loop_Timer_Timer();
    EXPECT_FALSE(s->IsLoopTimerOn());
    EXPECT_TRUE(svc.requests().isEmpty());
    EXPECT_TRUE(s->m_CheckNum.isEmpty());
    // A screen opened while nobody is signed in starts no poll.
    auto* other = new frm적립사용(host.get());
    other->m_FirstActivated = true;
    other->ShowScreen();
    EXPECT_FALSE(other->IsLoopTimerOn());
}

TEST_F(CounterGuards, UnansweredPollKeepsTheBalanceShown) {
    frmMainMDI& m = MainWindow();
    m.SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);  // signed in: the bar opens screens
    m.TopCMD_Click(0);
    s = dynamic_cast<frm적립사용*>(m.LoadedScreen(0));
    ASSERT_TRUE(s);
    svc.shop().with([](ShopData& d) {
        d.smsBalance = 22500;
        return 0;
    });
    s->Loop_Timer_Timer();
    ASSERT_EQ(m.lbl남은문자(0)->text(), QStringLiteral("1,500"));
    testsvc::Reply dropped;
    dropped.drop = true;
    svc.setReply(kPoll, dropped);
    s->Loop_Timer_Timer();
    EXPECT_EQ(svc.count(kPoll), 2);
    EXPECT_EQ(m.lbl남은문자(0)->text(), QStringLiteral("1,500"));
    EXPECT_EQ(m.lbl남은문자(2)->text(), QStringLiteral("500"));
    EXPECT_TRUE(s->IsLoopTimerOn());
    DestroyMainWindow();
}

// A logout while the tablet poll waits closes the counter under it: the poll ends there, with
// no acknowledgement and no search going out for a shop that has signed out.
TEST_F(CounterGuards, ALogoutWhileThePollWaitsEndsThePoll) {
    frmMainMDI& m = MainWindow();
    m.SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);
    m.TopCMD_Click(0);
    s = dynamic_cast<frm적립사용*>(m.LoadedScreen(0));
    ASSERT_TRUE(s);
    TabletRequest("75", "01098765432");
    svc.clearRequests();
    WhileWaitingFor(kPoll, [&] { m.lbl로그아웃_Click(); });  // the fixture answers "예"
    s->Loop_Timer_Timer();
    testenv::DeleteLaterNow();
    EXPECT_FALSE(m.IsSignedIn());
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(svc.count(kPoll), 1);
    EXPECT_EQ(svc.count(kPollAck), 0);
    EXPECT_EQ(svc.count(kSearch), 0);
    DestroyMainWindow();
}

// A logout while a completion waits for its reply: the counter leaves the client area at once
// but lives until the command has ended, so the booking the service confirmed still reaches
// the journal.
TEST_F(CounterGuards, ALogoutWhileACompletionWaitsKeepsTheScreenUntilTheCommandEnds) {
    frmMainMDI& m = MainWindow();
    m.show();
    m.SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);
    m.TopCMD_Click(0);
    s = dynamic_cast<frm적립사용*>(m.LoadedScreen(0));
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->isVisible());
    bool loggedOut = false;
    WhileWaitingFor(kCashNo, [&] {
        m.lbl로그아웃_Click();
        loggedOut = !m.IsSignedIn();
        EXPECT_FALSE(s.isNull());
        EXPECT_TRUE(m.LoadedScreens().isEmpty());
        if (s) {
            EXPECT_FALSE(s->isVisible());
        }
    });
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QString());
    EXPECT_TRUE(loggedOut);
    EXPECT_EQ(svc.count(kCashNo), 1);
    const auto rows = journaltest::FileRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["numt"].toString(), QStringLiteral("3001"));
    testenv::DeleteLaterNow();
    EXPECT_TRUE(s.isNull());
    DestroyMainWindow();
}

}  // namespace
