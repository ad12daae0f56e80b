// The counter's second half as staff meet it: one purchase from the search to the day list,
// the cancellations, the confirmation code, the tablet poll, the member dialogs, the
// registration hand-off and the withdrawal, with real widgets against the sample shop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <memory>

#include "counter_screen_fixture.h"
#include "common/roads.h"
#include "common/test_env.h"
#include "counter/counter_requests.h"
#include "counter/counter_journal.h"
#include "counter/counter_rules.h"
#include "counter/ui/frm_counter.h"
#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "foundation/ui/member_dialog_frame.h"
#include "foundation/member_record.h"
#include "members/ui/frm_register_method.h"
#include "messaging/ui/frm_member_sms.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_main_mdi.h"

namespace {
class CounterRoad : public CounterRoadFixture {};
}  // namespace

TEST_F(CounterRoad, OnePurchaseFromSearchToDayListAndAgain) {
    Open();
    Search(QStringLiteral("01012345678"));  // 김민수, 12,500 points
    ASSERT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    Click(18);  // no confirmation
    Type(s->txt입력[0], QStringLiteral("10000"));
    Retype(s->txt입력[2], QStringLiteral("6000"));
    EXPECT_EQ(s->txt입력[1]->text(), QStringLiteral("4000"));
    Type(s->txt입력[4], QStringLiteral("500"));
    const qint32 saved = gMvk_SavePoint;
    ASSERT_GT(saved, 0);
    Click(12);

    const testsvc::Request b = svc.lastRequest(kCashNo);
    EXPECT_EQ(b.fieldNames(), (QStringList{"ID", "PassWord", "numt", "paytype", "couponNum", "PointNum", "textType", "Typenum",
                                           "totalPrice", "confirm"}));
    EXPECT_EQ(b.field("ID"), "demo");
    EXPECT_EQ(b.field("PassWord"), "demo1234");
    EXPECT_EQ(b.field("numt"), "3001");
    EXPECT_EQ(b.field("paytype"), QStringLiteral("카드"));
    EXPECT_EQ(b.field("couponNum"), "");
    EXPECT_EQ(b.field("PointNum"), "500");
    EXPECT_EQ(b.field("textType"), QStringLiteral("매장"));
    EXPECT_EQ(b.field("Typenum"), "");
    EXPECT_EQ(b.field("totalPrice"), "10000");
    EXPECT_EQ(b.field("confirm"), "");
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();

    const auto rows = journaltest::FileRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["종류"].toInt(), 0);
    EXPECT_EQ(rows[0]["포인트"].toInt(), saved);
    EXPECT_EQ(rows[1]["종류"].toInt(), 1);
    EXPECT_EQ(rows[1]["포인트"].toInt(), 0);
    for (const auto& r : rows) {
        EXPECT_EQ(r["numt"].toString(), "3001");
        EXPECT_EQ(r["휴대번호"].toString(), "01012345678");
        EXPECT_EQ(r["총금액"].toInt(), 10000);
        EXPECT_EQ(r["현금"].toInt(), 4000);
        EXPECT_EQ(r["카드"].toInt(), 6000);
        EXPECT_EQ(r["캐쉬백"].toInt(), 500);
        EXPECT_EQ(r["rDate"].toString(), QDate::currentDate().toString("yyyy-MM-dd"));
        EXPECT_EQ(r["rDateTime"].toString(), rows[0]["rDateTime"].toString());
    }

    // Inputs emptied, the member reloaded from the server, the day list refreshed.
    EXPECT_TRUE(s->txt입력[0]->text().isEmpty());
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    EXPECT_EQ(s->lbl총포인트->text(), QLocale(QLocale::English).toString(qlonglong(ShopPoints("3001"))));
    EXPECT_TRUE(s->lbl메시지->text().isEmpty());
    ASSERT_EQ(s->SPR[2]->MaxRows(), 2);
    EXPECT_EQ(s->SPR[2]->Text(3, 1), QLocale(QLocale::English).toString(saved) + QStringLiteral(" P\r\n적립"));
    EXPECT_EQ(s->SPR[2]->Text(3, 2), QStringLiteral("500 P\r\n사용"));
    EXPECT_EQ(s->SPR[2]->Text(4, 1), "01012345678");
    EXPECT_EQ(s->SPR[2]->CellForeColor(3, 2), QColor(0, 0, 255));
    EXPECT_TRUE(
        testenv::ReadDayLog().contains(QStringLiteral("계산완료-적립/사용 성공 ... MVK_적립_사용(3001, 카드, , 500, , 10000)")));

    // The road walks again.
    const long before = ShopPoints("3001");
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("5000"), QString());
    EXPECT_EQ(svc.count(kCashNo), 2);
    EXPECT_EQ(journaltest::FileRows().size(), 3);
    EXPECT_EQ(s->SPR[2]->MaxRows(), 3);
    EXPECT_EQ(ShopPoints("3001"), before + 300);
}

TEST_F(CounterRoad, RefusedBookingShowsItsReasonAndWritesNothing) {
    Open();
    Search(QStringLiteral("01055551234"));  // 800 points: below the minimum
    Click(18);
    Type(s->txt입력[0], QStringLiteral("10000"));
    s->txt입력[4]->setReadOnly(false);
    s->txt입력[4]->setText(QStringLiteral("500"));
    Click(12);
    EXPECT_EQ(svc.count(kCashNo), 1);
    EXPECT_TRUE(boxes.shown.contains(QStringLiteral("최소포인트 부족\r\n사용 최소포인트 이상을 입력해주세요!")));
    EXPECT_TRUE(journaltest::FileRows().isEmpty());
    EXPECT_EQ(s->txt입력[0]->text(), QStringLiteral("10000"));  // inputs stay
}

// The booking's word negated in any form, beside "실패", a status or a name that says no, or a
// word the vocabulary lacks, says nothing sure: nothing is journalled, the box shows the
// answer, the card is read again and the boxes are empty.
TEST_F(CounterRoad, TheBookingsWordNegatedOrBesideAFailureJournalsNothing) {
    Open();
    for (const char* answer : {"미완료", "완료 실패", "결제 미완료", "완료 - 알림톡 실패", "완료되지 않았습니다", "완료 안 됨",
                               "완료 불가", "완료 못함", "0건 완료", "완료 ❌", "result[0]result 완료",
                               "error[잔액부족]error 완료", "완료했으나 문자 발송 실패", "취소 완료"}) {
        SCOPED_TRACE(answer);
        Search(QStringLiteral("01012345678"));
        Click(18);
        Type(s->txt입력[0], QStringLiteral("10000"));
        svc.setReply(kCashNo, QString::fromUtf8(answer));
        boxes.shown.clear();
        const int sent = svc.count(kCashNo);
        Click(12);
        EXPECT_EQ(svc.count(kCashNo), sent + 1);
        EXPECT_TRUE(journaltest::FileRows().isEmpty());
        EXPECT_EQ(s->SPR[2]->MaxRows(), 0);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(
            boxes.shown[0].startsWith(QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: ") +
                                      QString::fromUtf8(answer) + QStringLiteral("\r\n")))
            << boxes.shown[0].toStdString();
        EXPECT_TRUE(s->txt입력[0]->text().isEmpty());
        EXPECT_FALSE(testenv::ReadDayLog().contains(QStringLiteral("계산완료-적립/사용 성공")));
    }
    svc.clearReplies();
}

// The sample shop's own answer, its message with its amounts, units and line-break markers, is
// a booking: one purchase, one journal row, one row in the day list.
TEST_F(CounterRoad, TheShopsOwnAnswerWithItsMessageBooksOneRow) {
    Open();
    Search(QStringLiteral("01012345678"));
    Click(18);
    Type(s->txt입력[0], QStringLiteral("10000"));
    svc.setReply(kCashNo, QStringLiteral("완료msgText[적립 1500p!줄바꿈!잔여 33600p]msgText"));
    Click(12);
    svc.clearReplies();
    EXPECT_EQ(svc.count(kCashNo), 1);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
    EXPECT_EQ(journaltest::FileRows().size(), 1);
    EXPECT_EQ(s->SPR[2]->MaxRows(), 1);
    EXPECT_TRUE(s->txt입력[0]->text().isEmpty());
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("계산완료-적립/사용 성공 ... ")));
}

TEST_F(CounterRoad, UnreachableServiceDuringCompletionBooksNothingTwice) {
    Open();
    Search(QStringLiteral("01012345678"));
    Click(18);
    Type(s->txt입력[0], QStringLiteral("10000"));
    // The connection drops after the booking arrived: its fate is unknown to the counter.
    testsvc::Reply drop;
    drop.drop = true;
    svc.setReply(kCashNo, drop);
    Click(12);
    EXPECT_EQ(svc.count(kCashNo), 1);  // never sent a second time
    EXPECT_TRUE(journaltest::FileRows().isEmpty());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].startsWith(QStringLiteral("서버의 응답을 받지 못했습니다.")));
    // The card is read again (the shop booked it) and the boxes are empty: pressing again is
    // no remedy on offer.
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    EXPECT_EQ(s->lbl총포인트->text(), QLocale(QLocale::English).toString(qlonglong(ShopPoints("3001"))));
    EXPECT_TRUE(s->txt입력[0]->text().isEmpty());
    EXPECT_EQ(s->SPR[2]->MaxRows(), 0);
    Click(12);
    EXPECT_EQ(boxes.shown.value(1), QStringLiteral("[구매금액]을 입력해주세요!"));
    EXPECT_EQ(svc.count(kCashNo), 1);
    // No service at all: nothing can have been booked, so the form stays for another try.
    Type(s->txt입력[0], QStringLiteral("10000"));
    gServerBaseUrl = QStringLiteral("http://127.0.0.1:9");
    Click(12);
    EXPECT_TRUE(journaltest::FileRows().isEmpty());
    EXPECT_EQ(boxes.shown.size(), 3);
    EXPECT_EQ(boxes.shown.value(2), QStringLiteral("실패! 잠시후 다시 시도해주세요."));
    EXPECT_EQ(s->txt입력[0]->text(), QStringLiteral("10000"));
}

TEST_F(CounterRoad, CompletionRefusalsWithoutARequest) {
    Open();
    Click(12);  // no member: nothing, but the mode is stored
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(QSettings(QSettings::UserScope, QStringLiteral("Zorvel")).value("MVK_Confirm/Type").toString(), "0");
    Search(QStringLiteral("01012345678"));
    Type(s->txt입력[0], QStringLiteral("10000"));
    Retype(s->txt입력[1], QStringLiteral("9000"));
    Click(12);
    EXPECT_EQ(boxes.shown.value(0), QStringLiteral("[구매금액]이 [현금]+[카드]+[현금영수증]의 합계와 다릅니다!"));
    EXPECT_EQ(svc.count(kCashNo), 0);
}

TEST_F(CounterRoad, AccumulationAndUseAreCancelledOnTheServerThenInTheJournal) {
    Open();
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QStringLiteral("500"));  // 600 earned
    ASSERT_EQ(s->SPR[2]->MaxRows(), 2);
    const long afterPurchase = ShopPoints("3001");
    s->m_CheckNum.clear();
    Search(QStringLiteral("01098765432"));  // another member on the card

    // The accumulation: picked, asked, found in the ledger, marked cancelled.
    ClickCell(s->SPR[2], 5, 1);
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    EXPECT_EQ(s->CMD(15)->Caption(), QStringLiteral("적립 취소"));
    EXPECT_TRUE(s->CMD(15)->isEnabled());
    Click(15);
    EXPECT_EQ(boxes.shown.value(0), QStringLiteral("포인트 적립을 취소하시겠습니까?"));
    const testsvc::Request ledger = svc.lastRequest(kLedger);
    EXPECT_EQ(ledger.fieldNames(), (QStringList{"ID", "PassWord", "numt", "checkstring"}));
    EXPECT_EQ(ledger.field("numt"), "3001");
    EXPECT_EQ(ledger.field("checkstring"), QStringLiteral("포인트"));
    const testsvc::Request state = svc.lastRequest(kLedgerState);
    EXPECT_EQ(state.fieldNames(), (QStringList{"ID", "PassWord", "numt", "checks", "YNt", "numt2"}));
    EXPECT_EQ(state.field("YNt"), "X");
    EXPECT_FALSE(state.field("numt2").isEmpty());
    EXPECT_EQ(ShopPoints("3001"), afterPurchase - 600);
    EXPECT_EQ(journaltest::FileRows()[0]["종류"].toInt(), 3);
    EXPECT_EQ(s->SPR[2]->Text(3, 1), QStringLiteral("[취소] 600 P\r\n적립"));
    EXPECT_EQ(s->SPR[2]->ActiveRow(), 1);
    EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp_2")).contains(QStringLiteral("Save_적립_취소(2) ... ResponseStr:")));

    // Once cancelled, never again: the reload forgot the pick, a new pick offers nothing.
    EXPECT_FALSE(s->CMD(15)->isEnabled());
    ClickCell(s->SPR[2], 5, 1);
    EXPECT_EQ(s->CMD(15)->Caption(), QStringLiteral("취 소"));
    EXPECT_FALSE(s->CMD(15)->isEnabled());
    s->CMD(15)->setEnabled(true);
    Click(15);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("이미 취소된 것입니다!"));
    EXPECT_EQ(svc.count(kLedgerState), 1);

    // The use: the points go back by phone, exactly as the grid shows them.
    ClickCell(s->SPR[2], 5, 2);
    EXPECT_EQ(s->CMD(15)->Caption(), QStringLiteral("사용 취소"));
    Click(15);
    const testsvc::Request refund = svc.lastRequest(kRefund);
    EXPECT_EQ(refund.fieldNames(), (QStringList{"ID", "PassWord", "phone", "PointText"}));
    EXPECT_EQ(refund.field("phone"), "01012345678");
    EXPECT_EQ(refund.field("PointText"), "500");
    EXPECT_EQ(ShopPoints("3001"), afterPurchase - 600 + 500);
    EXPECT_EQ(journaltest::FileRows()[1]["종류"].toInt(), 4);
    EXPECT_EQ(s->lbl총포인트->text(), QLocale(QLocale::English).toString(qlonglong(ShopPoints("3001"))));

    // Declining changes nothing.
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("1000"), QString());
    ClickCell(s->SPR[2], 5, 3);
    boxes.answers = {false};
    const int requestsBefore = svc.requests().size();
    Click(15);
    EXPECT_EQ(svc.requests().size(), requestsBefore);
    EXPECT_EQ(journaltest::FileRows()[2]["종류"].toInt(), 0);
}

TEST_F(CounterRoad, CouponUseIsIssuedAgainAndItsAccumulationCancelled) {
    Open();
    Search(QStringLiteral("01012345678"));
    Click(18);
    Type(s->txt입력[0], QStringLiteral("10000"));
    Click(20);
    s->Select쿠폰(1);  // 웰컴쿠폰
    ASSERT_FALSE(gMvk_CouponNum.isEmpty());
    const QString couponName = gMvk_CouponName;
    Click(12);
    ASSERT_EQ(journaltest::FileRows().size(), 1);
    EXPECT_EQ(journaltest::FileRows()[0]["종류"].toInt(), 2);
    EXPECT_EQ(journaltest::FileRows()[0]["CopName"].toString(), couponName);
    const int coupons = svc.shop().with([](ShopData& d) { return int(d.memberByNumber("3001")->coupons.size()); });

    ClickCell(s->SPR[2], 5, 1);
    EXPECT_EQ(s->CMD(15)->Caption(), QStringLiteral("쿠폰 취소"));
    Click(15);
    EXPECT_EQ(boxes.shown.value(0), QStringLiteral("쿠폰 사용을 취소하시겠습니까?"));
    EXPECT_EQ(boxes.shown.size(), 1);  // the accumulation is cancelled without asking
    const testsvc::Request reissue = svc.lastRequest(kReissue);
    EXPECT_EQ(reissue.fieldNames(), (QStringList{"ID", "PassWord", "phone", "couponnum"}));
    EXPECT_EQ(reissue.field("phone"), "01012345678");
    EXPECT_EQ(reissue.field("couponnum"), "201");
    EXPECT_EQ(svc.count(kLedgerState), 1);
    EXPECT_EQ(svc.shop().with([](ShopData& d) { return int(d.memberByNumber("3001")->coupons.size()); }), coupons + 1);
    EXPECT_EQ(journaltest::FileRows()[0]["종류"].toInt(), 5);
    EXPECT_TRUE(s->SPR[2]->Text(3, 1).startsWith(QStringLiteral("[취소] ") + couponName));
}

// A sale with a saving coupon (이영희's 생일적립, 500 points of its own): the shop books the
// coupon's points apart from the rate's, so the cancellation finds the rate's entry and cancels
// it, also when both are 500 points; the coupon's entry stays, and the coupon comes back.
TEST_F(CounterRoad, ASaleWithASavingCouponIsCancelledByItsRatePoints) {
    const struct {
        const char* amount;
        qint32 ratePoints;  // 골드: 8% of cash
    } sales[] = {{"10000", 800}, {"6250", 500}};
    for (const auto& sale : sales) {
        SCOPED_TRACE(sale.amount);
        ASSERT_TRUE(journaltest::InstallFreshJournal());
        boxes.shown.clear();
        Open();
        Search(QStringLiteral("01098765432"));
        Click(18);
        Type(s->txt입력[0], QString::fromLatin1(sale.amount));
        Click(20);
        for (int row = 1; row <= s->SPR[1]->MaxRows() && gMvk_CouponName != QStringLiteral("생일적립"); ++row) s->Select쿠폰(row);
        ASSERT_EQ(gMvk_CouponName, QStringLiteral("생일적립"));  // the one given back the sale before, the second time
        ASSERT_EQ(gMvk_SavePoint, sale.ratePoints);
        const long before = ShopPoints("3002");
        Click(12);
        ASSERT_EQ(ShopPoints("3002"), before + sale.ratePoints + 500);
        const auto entries = [this] { return svc.shop().with([](ShopData& d) { return d.memberByNumber("3002")->ledger; }); };
        const QVector<ShopPointEntry> booked = entries();
        ASSERT_GE(booked.size(), 2);
        const ShopPointEntry coupon = booked[booked.size() - 2], rate = booked.last();
        EXPECT_EQ(coupon.points, 500);
        EXPECT_EQ(coupon.memo, QStringLiteral("생일적립"));
        EXPECT_EQ(rate.points, sale.ratePoints);
        ASSERT_EQ(journaltest::FileRows().size(), 1);
        EXPECT_EQ(journaltest::FileRows()[0]["포인트"].toInt(), sale.ratePoints);

        ClickCell(s->SPR[2], 5, 1);
        ASSERT_EQ(s->CMD(15)->Caption(), QStringLiteral("쿠폰 취소"));
        Click(15);
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("쿠폰 사용을 취소하시겠습니까?")});
        EXPECT_EQ(svc.lastRequest(kReissue).field("couponnum"), "203");
        EXPECT_EQ(svc.lastRequest(kLedgerState).field("numt2"), rate.number);
        EXPECT_EQ(svc.lastRequest(kLedgerState).field("YNt"), "X");
        EXPECT_EQ(ShopPoints("3002"), before + 500);
        const QVector<ShopPointEntry> after = entries();
        EXPECT_EQ(after[after.size() - 2].state, QString());  // the coupon's points stay
        EXPECT_EQ(journaltest::FileRows()[0]["종류"].toInt(), kJournalCouponCancelled);
        EXPECT_TRUE(s->SPR[2]->Text(3, 1).startsWith(QStringLiteral("[취소] 생일적립")));
        host.reset();
    }
}

// A free item: the coupon is used at 0 won with no points either way. The service books the
// use and the journal gets no row (nothing accumulated, nothing used), so the day list has
// nothing to cancel. A row of that kind an earlier run wrote (kind 2, 0 points) is still
// listed and cancelled like any coupon row: the coupon is issued again.
TEST_F(CounterRoad, CouponUsedAtZeroWonWritesNoRowAndAnEarlierRowStaysCancellable) {
    const auto unused = [this] {
        return svc.shop().with([](ShopData& d) {
            int n = 0;
            for (const ShopMemberCoupon& c : d.memberByNumber("3002")->coupons) n += c.used ? 0 : 1;
            return n;
        });
    };
    const int held = unused();
    Open();
    Search(QStringLiteral("01098765432"));  // 이영희, holding 생일적립 (500 points)
    Click(18);
    Click(20);
    s->Select쿠폰(1);
    ASSERT_EQ(gMvk_CouponName, QStringLiteral("생일적립"));
    EXPECT_EQ(s->lbl메시지->text(), QStringLiteral("쿠폰적립: 500p, 적립: 0p, 사용: 0p, 저장: 58,800p"));
    Click(12);
    ASSERT_EQ(svc.count(kCashNo), 1);
    EXPECT_EQ(svc.lastRequest(kCashNo).field("totalPrice"), "0");
    EXPECT_EQ(svc.lastRequest(kCashNo).field("couponNum"), "9003");
    EXPECT_EQ(unused(), held - 1);
    EXPECT_TRUE(journaltest::FileRows().isEmpty());
    EXPECT_EQ(s->SPR[2]->MaxRows(), 0);
    EXPECT_TRUE(boxes.shown.isEmpty());

    const QString at = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(journaltest::ExecRaw(
        QStringLiteral("INSERT INTO 적립사용 (종류, numt, 휴대번호, 총금액, 포인트, 캐쉬백, CopNumT, CopName, Cop캐쉬백, rDate, "
                       "rDateTime) VALUES (2, '3002', '01098765432', 0, 0, 0, 9003, '생일적립', 0, '%1', '%2')")
            .arg(at.left(10), at)));
    Click(14);
    ASSERT_EQ(s->SPR[2]->MaxRows(), 1);
    EXPECT_EQ(s->SPR[2]->Text(3, 1), QStringLiteral("생일적립"));
    ClickCell(s->SPR[2], 5, 1);
    EXPECT_EQ(s->CMD(15)->Caption(), QStringLiteral("쿠폰 취소"));
    Click(15);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("쿠폰 사용을 취소하시겠습니까?")});
    ASSERT_EQ(svc.count(kReissue), 1);
    EXPECT_EQ(svc.lastRequest(kReissue).field("phone"), "01098765432");
    EXPECT_EQ(svc.lastRequest(kReissue).field("couponnum"), "203");
    EXPECT_EQ(svc.count(kLedger), 0);
    EXPECT_EQ(svc.count(kRefund), 0);
    EXPECT_EQ(unused(), held);
    EXPECT_EQ(journaltest::FileRows()[0]["종류"].toInt(), kJournalCouponCancelled);
    EXPECT_EQ(s->SPR[2]->Text(3, 1), QStringLiteral("[취소] 생일적립"));
    EXPECT_FALSE(s->CMD(15)->isEnabled());
}

TEST_F(CounterRoad, CouponOfOnePurchaseWithTwoRowsIsIssuedAgainOnce) {
    // A coupon purchase that accumulated and used points leaves two rows of kind 2.
    const QString at = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    for (int point : {0, 0}) {
        ASSERT_TRUE(journaltest::ExecRaw(
            QStringLiteral(
                "INSERT INTO 적립사용 (종류, numt, 휴대번호, 총금액, 현금, 포인트, 캐쉬백, CopNumT, CopName, rDate, rDateTime) "
                "VALUES (2, '3001', '01012345678', 10000, 10000, %1, 300, 9001, '웰컴쿠폰', '%2', '%3')")
                .arg(point)
                .arg(day, at)));
    }
    Open();
    ClickCell(s->SPR[2], 5, 1);
    Click(15);
    EXPECT_EQ(svc.count(kReissue), 1);
    ClickCell(s->SPR[2], 5, 2);
    EXPECT_TRUE(s->CMD(15)->isEnabled());
    Click(15);
    EXPECT_EQ(svc.count(kReissue), 1);  // not a second coupon for one use
    EXPECT_EQ(journaltest::FileRows()[0]["종류"].toInt(), 5);
    EXPECT_EQ(journaltest::FileRows()[1]["종류"].toInt(), 5);
}

TEST_F(CounterRoad, CouponMissingFromTheShopTableSendsNothing) {
    Open();
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QString());
    ASSERT_TRUE(journaltest::ExecRaw(QStringLiteral("UPDATE 적립사용 SET 종류 = 2, CopName = '없는쿠폰'")));
    s->CMD_Click(14);
    ClickCell(s->SPR[2], 5, 1);
    Click(15);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("재발급할 같은 이름의 쿠폰이 없습니다!"));
    EXPECT_EQ(svc.count(kReissue), 0);
    EXPECT_EQ(journaltest::FileRows()[0]["종류"].toInt(), 2);
}

TEST_F(CounterRoad, JournalThatRefusesTheCancelNeverLetsItBeRefundedTwice) {
    Open();
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QStringLiteral("500"));
    ASSERT_TRUE(journaltest::ExecRaw(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 적립사용 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    ClickCell(s->SPR[2], 5, 2);
    Click(15);
    EXPECT_EQ(svc.count(kRefund), 1);
    EXPECT_EQ(journaltest::FileRows()[1]["종류"].toInt(), 1);  // the file did not take it ...
    EXPECT_EQ(s->SPR[2]->Text(6, 2), "4");                     // ... the list shows it cancelled
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("E)frm적립사용->Save_사용_취소 SQL EXEC Error: ")));
    ClickCell(s->SPR[2], 5, 2);
    EXPECT_FALSE(s->CMD(15)->isEnabled());
    s->CMD(15)->setEnabled(true);
    Click(15);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("이미 취소된 것입니다!"));
    EXPECT_EQ(svc.count(kRefund), 1);
    // Once the journal takes changes again, the next list writes it.
    ASSERT_TRUE(journaltest::ExecRaw(QStringLiteral("DROP TRIGGER refuse")));
    s->CMD_Click(14);
    EXPECT_EQ(journaltest::FileRows()[1]["종류"].toInt(), 4);
}

TEST_F(CounterRoad, CancelRefusalsAndAServerThatSaysNo) {
    Open();
    Click(15);
    // CMD(15) is disabled until a journal pick; the command itself refuses without a pick,
    // also with a member on the card.
    EXPECT_TRUE(boxes.shown.isEmpty());
    s->CMD(15)->setEnabled(true);
    Click(15);
    EXPECT_EQ(boxes.shown.value(0), QStringLiteral("취소할 것을 선택하지 않았습니다!"));
    Search(QStringLiteral("01012345678"));
    s->CMD(15)->setEnabled(true);
    Click(15);
    EXPECT_EQ(boxes.shown.value(1), QStringLiteral("취소할 것을 선택하지 않았습니다!"));
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QStringLiteral("500"));
    svc.setReply(kRefund, QStringLiteral("실패"));
    ClickCell(s->SPR[2], 5, 2);
    Click(15);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("실패! 잠시후 다시 시도해주세요."));
    EXPECT_EQ(journaltest::FileRows()[1]["종류"].toInt(), 1);
    svc.setReply(kLedger, QString());
    ClickCell(s->SPR[2], 5, 1);
    Click(15);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("적립 항목이 없습니다!(1)"));
    svc.setReply(kLedger, QStringLiteral("<menubrrs>num[1]num point[600]point YNs[사용]YNs</menubrrs>"));
    Click(15);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("원래의 적립 항목을 찾을 수 없습니다!(2)"));
    EXPECT_EQ(svc.count(kLedgerState), 0);
}

TEST_F(CounterRoad, ConfirmationCodeIsSentAndResent) {
    Open();
    Search(QStringLiteral("01012345678"));
    Click(16);  // SMS code mode
    Type(s->txt입력[0], QStringLiteral("10000"));
    Type(s->txt입력[4], QStringLiteral("500"));
    Click(11);
    EXPECT_EQ(boxes.shown.value(0), QStringLiteral("인증번호를 전송하시겠습니까?"));
    const testsvc::Request send = svc.lastRequest(QStringLiteral("/program/SendComfirmNumber.php"));
    EXPECT_EQ(send.fieldNames(), (QStringList{"ID", "PassWord", "checks", "numt"}));
    EXPECT_EQ(send.field("checks"), QStringLiteral("포인트사용인증"));
    EXPECT_EQ(send.field("numt"), "3001");
    EXPECT_EQ(QApplication::focusWidget(), s->txt입력[5]);
    EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("인증번호_전송(1) ... ResponseStr:")));
    // A second send within minutes asks for the resend, which names the member by phone.
    Click(11);
    EXPECT_EQ(boxes.shown.value(2), QStringLiteral("이미 전송내역이 있습니다.\r\n재전송하시겠습니까?"));
    const testsvc::Request resend = svc.lastRequest(QStringLiteral("/program/SendComfirmNumberRefresh.php"));
    EXPECT_EQ(resend.fieldNames(), (QStringList{"ID", "PassWord", "checks", "phonet"}));
    EXPECT_EQ(resend.field("phonet"), "01012345678");
    // The code completes the purchase on the code path.
    Type(s->txt입력[5], QStringLiteral("12345"));
    Click(12);
    EXPECT_EQ(svc.lastRequest(QStringLiteral("/program/SavingUSECouponCash.php")).field("confirm"), "12345");
    EXPECT_EQ(journaltest::FileRows().size(), 2);
    // No: nothing sent. A failed send says so.
    Search(QStringLiteral("01012345678"));
    boxes.answers = {false};
    const int sends = svc.count(QStringLiteral("/program/SendComfirmNumber.php"));
    Click(11);
    EXPECT_EQ(svc.count(QStringLiteral("/program/SendComfirmNumber.php")), sends);
    svc.setReply(QStringLiteral("/program/SendComfirmNumber.php"), QStringLiteral("실패"));
    Click(11);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("실패! 다시 시도해주세요."));
}

// After a member's read failed the card is empty, not a member's: 인증번호 전송 is off and says
// why, the confirmation box takes no code and nothing is checked, in every mode, until a read
// succeeds; then both work for the member read. With no member chosen at all they stay as
// they are (the send and the check go with an empty member number).
TEST_F(CounterRoad, NoCodeIsSentOrCheckedForAMemberWhoseReadFailed) {
    const QString kDetail = QString::fromLatin1(kMemberDetailPath), kRules = QString::fromLatin1(kCouponRulesPath);
    const QString kSend = QString::fromLatin1(kConfirmSendPath), kResend = QString::fromLatin1(kConfirmResendPath);
    const QString kCodeCheck = QStringLiteral("/program/SavingUSECouponCashCheck.php");
    const QString kBarcodeCheck = QStringLiteral("/program/SavingUSECouponBarcodeCheck.php");
    const QString line = QString::fromUtf8(kCodeNeedsMemberLine), why = QString::fromUtf8(kCodeNeedsMember);
    testsvc::Reply dropped;
    dropped.drop = true;
    const struct {
        const char* name;
        QString path;
        testsvc::Reply reply;
        QString searched;
    } cases[] = {
        {"the card's read dropped", kDetail, dropped, QStringLiteral("01012345678")},
        {"the card's read answered 500", kDetail, testsvc::Reply::text(QStringLiteral("name[김민수]name"), 500),
         QStringLiteral("01012345678")},
        {"the card's read answered nothing", kDetail, testsvc::Reply::text(QString()), QStringLiteral("01012345678")},
        {"the coupons and rules read dropped", kRules, dropped, QStringLiteral("01012345678")},
        {"a member barcode whose card's read dropped", kDetail, dropped, QStringLiteral("8800000030010001")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Click(16);  // SMS code mode
        svc.setReply(c.path, c.reply);
        Search(c.searched);
        svc.clearReplies();
        EXPECT_TRUE(s->m_CheckNum.isEmpty());
        EXPECT_EQ(s->lbl이름->text(), QString());
        EXPECT_FALSE(s->CMD(11)->isEnabled());
        EXPECT_EQ(s->lbl인증메시지->text(), line);
        // 인증번호 전송 pressed: it says why, and nothing goes out.
        boxes.shown.clear();
        Click(11);
        EXPECT_EQ(boxes.shown, QStringList{why});
        // A code typed or put in from the keypad: nothing lands, nothing is checked.
        Type(s->txt입력[5], QStringLiteral("12345"));
        for (const int k : {1, 2, 3, 4, 5}) QTest::mouseClick(s->PAD[k], Qt::LeftButton);
        EXPECT_EQ(s->txt입력[5]->text(), QString());
        // In the barcode mode too, and Enter in the box checks nothing.
        Click(17);
        EXPECT_EQ(s->lbl인증메시지->text(), line);
        s->txt입력[5]->setFocus();
        QTest::keyClicks(s->txt입력[5], QStringLiteral("8800000030010001"));
        QTest::keyClick(s->txt입력[5], Qt::Key_Return);
        Click(16);
        EXPECT_EQ(s->lbl인증메시지->text(), line);
        EXPECT_EQ(svc.count(kSend) + svc.count(kResend) + svc.count(kCodeCheck) + svc.count(kBarcodeCheck), 0);

        // The member read: both work again, for him.
        Search(QStringLiteral("01012345678"));
        ASSERT_EQ(s->m_CheckNum, QStringLiteral("3001"));
        EXPECT_TRUE(s->CMD(11)->isEnabled());
        EXPECT_NE(s->lbl인증메시지->text(), line);
        EXPECT_FALSE(s->txt입력[5]->isReadOnly());
        boxes.shown.clear();
        Click(11);
        ASSERT_EQ(svc.count(kSend), 1);
        EXPECT_EQ(svc.lastRequest(kSend).field(QStringLiteral("numt")), QStringLiteral("3001"));
        Type(s->txt입력[5], QStringLiteral("12345"));
        ASSERT_EQ(svc.count(kCodeCheck), 1);
        EXPECT_EQ(svc.lastRequest(kCodeCheck).field(QStringLiteral("numt")), QStringLiteral("3001"));
        EXPECT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증 되었습니다."));
        svc.clearRequests();
    }
    // No member chosen, no read failed: the send and the check go as they always did.
    Open();
    Click(16);
    EXPECT_TRUE(s->CMD(11)->isEnabled());
    Click(11);
    ASSERT_EQ(svc.count(kSend), 1);
    EXPECT_EQ(svc.lastRequest(kSend).field(QStringLiteral("numt")), QString());
    Type(s->txt입력[5], QStringLiteral("12345"));
    ASSERT_EQ(svc.count(kCodeCheck), 1);
    EXPECT_EQ(svc.lastRequest(kCodeCheck).field(QStringLiteral("numt")), QString());
}

// The code stays off through a second read that fails and a search that finds nobody (no read
// has succeeded since), and comes back with a read of another member, for that member.
TEST_F(CounterRoad, TheCodeStaysOffUntilAReadOfAnyMemberSucceeds) {
    const QString kDetail = QString::fromLatin1(kMemberDetailPath), kSend = QString::fromLatin1(kConfirmSendPath);
    const QString line = QString::fromUtf8(kCodeNeedsMemberLine);
    testsvc::Reply dropped;
    dropped.drop = true;
    Open();
    Click(16);
    svc.setReply(kDetail, dropped);
    Search(QStringLiteral("01012345678"));
    EXPECT_FALSE(s->CMD(11)->isEnabled());
    // A second read that fails, of another member.
    Search(QStringLiteral("01098765432"));
    EXPECT_TRUE(s->m_CheckNum.isEmpty());
    EXPECT_FALSE(s->CMD(11)->isEnabled());
    EXPECT_TRUE(s->txt입력[5]->isReadOnly());
    EXPECT_EQ(s->lbl인증메시지->text(), line);
    svc.clearReplies();
    // A search that finds nobody reads no member.
    Search(QStringLiteral("0100000"));
    EXPECT_TRUE(s->m_CheckNum.isEmpty());
    EXPECT_FALSE(s->CMD(11)->isEnabled());
    EXPECT_EQ(s->lbl인증메시지->text(), line);
    EXPECT_EQ(svc.count(kSend), 0);
    // 이영희 read: the code is hers.
    Search(QStringLiteral("01098765432"));
    ASSERT_EQ(s->m_CheckNum, QStringLiteral("3002"));
    EXPECT_TRUE(s->CMD(11)->isEnabled());
    EXPECT_FALSE(s->txt입력[5]->isReadOnly());
    EXPECT_NE(s->lbl인증메시지->text(), line);
    Click(11);
    ASSERT_EQ(svc.count(kSend), 1);
    EXPECT_EQ(svc.lastRequest(kSend).field(QStringLiteral("numt")), QStringLiteral("3002"));
}

TEST_F(CounterRoad, TabletRequestBringsUpItsMember) {
    Open();
    svc.shop().with([](ShopData& d) {
        d.smsBalance = 22500;
        d.tabletRequests.push_back({QStringLiteral("61"), QStringLiteral("문의"), QStringLiteral("01055551234")});
        d.tabletRequests.push_back({QStringLiteral("62"), QStringLiteral("적립"), QStringLiteral("01098765432")});
        d.tabletRequests.push_back({QStringLiteral("63"), QStringLiteral("적립"), QStringLiteral("01012345678")});
        return 0;
    });
    EXPECT_TRUE(s->IsLoopTimerOn());
    s->Loop_Timer_Timer();
    const testsvc::Request ack = svc.lastRequest(QStringLiteral("/program/alramsavingState.php"));
    EXPECT_EQ(ack.fieldNames(), (QStringList{"ID", "PassWord", "numt"}));
    EXPECT_EQ(ack.field("numt"), "62");
    EXPECT_EQ(svc.count(QStringLiteral("/program/alramsavingState.php")), 1);  // one request per tick
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3002"));
    EXPECT_EQ(s->lbl이름->text(), QStringLiteral("이영희"));
    EXPECT_TRUE(s->IsLoopTimerOn());
    EXPECT_FALSE(s->LoopTimerDoing);
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp_1"));
    EXPECT_TRUE(log.contains(QStringLiteral("적립/사용:TotalCheck ... nums[61]nums")));
    EXPECT_TRUE(log.contains(QStringLiteral("적립/사용:Loop_Timer(2) ... ")));
    EXPECT_FALSE(log.contains(QStringLiteral("PassWord=demo1234")));
    // The next tick takes the next request.
    s->Loop_Timer_Timer();
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
}

TEST_F(CounterRoad, PollTickWhileATickRunsOnlyLogs) {
    Open();
    bool nestedRan = false;
    // A tick that comes due while the first one waits for its answer.
    testsvc::HoldFirstReply(
        svc, QStringLiteral("/program/alramsavingLoading.php"),
        [&] {
            EXPECT_TRUE(s->LoopTimerDoing);
            s->Loop_Timer_Timer();
            nestedRan = true;
        },
        [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("smsPoint[100]smsPoint")); });
    s->Loop_Timer_Timer();
    EXPECT_TRUE(nestedRan);
    EXPECT_EQ(svc.count(QStringLiteral("/program/alramsavingLoading.php")), 1);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("Loop_Timer_Timer() ... LoopTimerDoing ... Exit")));
    EXPECT_FALSE(s->LoopTimerDoing);
    // A busy flag left set keeps every tick out.
    s->LoopTimerDoing = true;
    s->Loop_Timer_Timer();
    EXPECT_EQ(svc.count(QStringLiteral("/program/alramsavingLoading.php")), 1);
    EXPECT_TRUE(s->LoopTimerDoing);
}

TEST_F(CounterRoad, MemberDialogsOpenWithTheMemberAndReloadAfter) {
    Open();
    Search(QStringLiteral("01012345678"));
    struct Case {
        int cmd;
        const char* screen;
        bool reloads;
    };
    for (const Case& c : {Case{1, "frmMvk포인트증정", true}, Case{2, "frmMvk포인트구매", true}, Case{3, "frmMvk쿠폰증정", true},
                          Case{4, "frmMvk보유쿠폰", false}, Case{5, "frmMvk보유포인트", false}, Case{8, "frmMvk사용내역", false}}) {
        QString seen, pht;
        bool shadow = false;
        WhenModal([&](ScreenBase& d) {
            seen = d.ScreenName();
            shadow = s->picShadow()->isVisible();
            if (auto* l = dynamic_cast<MemberDialogFrame*>(&d); l && l->pht) pht = l->pht->text();
            d.Unload();
        });
        svc.clearRequests();
        Click(c.cmd);
        EXPECT_EQ(seen, QString::fromUtf8(c.screen));
        EXPECT_EQ(pht, QStringLiteral("3001"));
        EXPECT_TRUE(shadow);
        EXPECT_FALSE(s->picShadow()->isVisible());
        // The purchase reads the member itself when it opens, then the counter reloads.
        const int own = c.cmd == 2 ? 1 : 0;
        EXPECT_EQ(svc.count(QStringLiteral("/program/SearchMember1Detail.php")), (c.reloads ? 1 : 0) + own) << c.screen;
        EXPECT_TRUE(s->CMD(c.cmd)->isEnabled());
    }
    QString callee, phonet, numt;
    WhenModal([&](ScreenBase& d) {
        auto& sms = dynamic_cast<frmMvk문자전송&>(d);
        callee = sms.m_CalleeNO;
        phonet = sms.phonet->text();
        numt = sms.numt->text();
        d.Unload();
    });
    Click(7);
    EXPECT_EQ(callee, s->lbl전화->text());
    EXPECT_EQ(phonet, s->lbl전화->text());
    EXPECT_EQ(numt, QStringLiteral("3001"));
}

TEST_F(CounterRoad, NumberWithoutMemberRegistersByNumberAndLoadsIt) {
    Open();
    QString title;
    WhenModal([&](ScreenBase& d) {
        auto& m = dynamic_cast<frm회원등록_방법선택&>(d);
        title = m.m_PhoneNum;
        QTest::mouseClick(m.CMD(2), Qt::LeftButton);  // phone number only
    });
    Search(QStringLiteral("01033334444"));
    EXPECT_EQ(title, QStringLiteral("01033334444"));
    EXPECT_EQ(s->m_Cust_Reg_Kind, 3);
    const testsvc::Request join = svc.lastRequest(QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php"));
    EXPECT_EQ(join.fieldNames(), (QStringList{"ID", "PassWord", "phonet", "SavingText", "memotext"}));
    EXPECT_EQ(join.field("phonet"), "01033334444");
    EXPECT_EQ(join.field("SavingText"), "0");
    EXPECT_FALSE(s->m_CheckNum.isEmpty());  // the new member, found by the search that follows
    EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp_4")).contains(QStringLiteral("휴대폰_가입() ... ")));
    // Closing the choice does nothing more; a short text does not even ask.
    WhenModal([&](ScreenBase& d) { QTest::mouseClick(d.lblTerminate(), Qt::LeftButton); });
    Search(QStringLiteral("01077770000"));
    EXPECT_EQ(s->m_Cust_Reg_Kind, 0);
    EXPECT_EQ(svc.count(QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php")), 1);
    Search(QStringLiteral("010777"));
    EXPECT_EQ(s->m_Cust_Reg_Kind, 0);
}

TEST_F(CounterRoad, WithdrawalClosesTheScreenOnlyWhenConfirmed) {
    Open();
    Search(QStringLiteral("01055551234"));
    boxes.answers = {false};
    s->CMD_Click(9);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isVisible());
    svc.shop().with([](ShopData& d) {
        d.memberByNumber("3003")->extra["pending"] = "1,1,0,0,0";
        return 0;
    });
    boxes.answers = {true, false};  // pending orders, then No
    s->CMD_Click(9);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(svc.count(QStringLiteral("/program/memberoutShopAdmin.php")), 0);
    boxes.answers = {true, true};
    s->CMD_Click(9);
    EXPECT_EQ(svc.lastRequest(QStringLiteral("/program/memberoutShopAdmin.php")).field("mnum"), "3003");
    EXPECT_TRUE(s->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.isNull());
}


TEST_F(CounterRoad, PollWritesTheMainWindowsBalanceCounters) {
    frmMainMDI& m = MainWindow();
    m.SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);  // signed in: the bar opens screens
    m.TopCMD_Click(0);
    s = dynamic_cast<frm적립사용*>(m.LoadedScreen(0));
    ASSERT_TRUE(s);
    struct Case {
        long balance;
        const char* c0;
        const char* c1;
        const char* c2;
        QColor colour;
    };
    for (const Case& c : {Case{7499, "499", "374", "166", Qt::red}, Case{22500, "1,500", "1,125", "500", Qt::black}}) {
        svc.shop().with([&](ShopData& d) {
            d.smsBalance = c.balance;
            return 0;
        });
        s->Loop_Timer_Timer();
        EXPECT_EQ(m.lbl남은문자(0)->text(), QString::fromUtf8(c.c0));
        EXPECT_EQ(m.lbl남은문자(1)->text(), QString::fromUtf8(c.c1));
        EXPECT_EQ(m.lbl남은문자(2)->text(), QString::fromUtf8(c.c2));
        EXPECT_EQ(m.lbl남은문자(2)->palette().color(QPalette::WindowText), c.colour);
    }
    DestroyMainWindow();
}

TEST_F(CounterRoad, MemberDialogsSitOverTheMainWindow) {
    frmMainMDI& m = MainWindow();
    m.SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);  // signed in: the bar opens screens
    m.move(128, 128);
    m.TopCMD_Click(0);
    s = dynamic_cast<frm적립사용*>(m.LoadedScreen(0));
    ASSERT_TRUE(s);
    Search(QStringLiteral("01012345678"));
    for (int cmd : {1, 2, 3, 4, 5, 7, 8}) {
        QRect place;
        WhenModal([&](ScreenBase& d) {
            place = d.frameGeometry();
            d.Unload();
        });
        Click(cmd);
        ASSERT_TRUE(place.isValid()) << cmd;
        EXPECT_EQ(place.center().x(), m.frameGeometry().center().x()) << cmd;
        EXPECT_TRUE(m.frameGeometry().contains(place)) << cmd;
    }
    DestroyMainWindow();
}

TEST_F(CounterRoad, ARedirectOrAnErrorStatusIsAFailedReadWhateverItsPageHolds) {
    // The counter opened afresh, the poll's own timer off, then the user's act.
    const auto counter = [this](std::function<void()> act) {
        return [this, act] {
            Open();
            s->Loop_Timer->stop();
            act();
            return s.data();
        };
    };
    const auto close = [this](ScreenBase*) { host.reset(); };
    const std::vector<roads::ReadCase> cases = {
        // The poll says nothing of a failed answer; a tablet's request in its page must bring
        // up no member and acknowledge nothing.
        {QStringLiteral("tablet poll"),
         QString::fromUtf8(kPollPath),
         QStringLiteral("이영희"),
         counter([this] {
             TabletRequest("62", "01098765432");
             s->Loop_Timer_Timer();
         }),
         {},
         [this](ScreenBase*) { return svc.count(QString::fromUtf8(kPollAckPath)) > 0; },
         close},
        // The search is answered; only the card's own read is spoiled.
        {QStringLiteral("member card"),
         QString::fromLatin1(kMemberDetailPath),
         roads::kNoMark,
         counter([this] { Search(QStringLiteral("01012345678")); }),
         {QStringLiteral("서버에 연결할 수 없습니다!")},
         [this](ScreenBase*) { return s->lbl이름->text() == QStringLiteral("김민수"); },
         close},
    };
    roads::WalkReadRoads(svc, cases, "counter");
}
