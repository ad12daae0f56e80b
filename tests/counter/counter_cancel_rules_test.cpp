// The rules behind the counter's cancellations, confirmation code and tablet poll: what is
// sent and how replies and tables are read, without a window.
#include <gtest/gtest.h>

#include <string>

#include "counter/counter_cancel.h"
#include "counter/counter_requests.h"
#include "foundation/app_globals.h"
#include "foundation/lib_winhttp.h"

namespace {
// The shop's login is a pair of globals that the request bodies begin with; fixed values here let
// the tests compare whole bodies.
struct CounterCancelRules : ::testing::Test {
    void SetUp() override {
        gLoginID = QStringLiteral("shop1");
        gLoginPassWord = QStringLiteral("pw1");
    }
};
// One row of the day list with only the cells these rules need filled in; the rest of the 20 stay
// empty. The arguments don't follow the cell order: the time comes before the coupon but lands in
// cell 18, after the coupon's 14 and 15.
QStringList DayRow(const char* id, const char* kind, const char* numt, const char* at, const char* copNum, const char* copName) {
    QStringList cells(20, QString());
    cells[1] = QString::fromUtf8(id);
    cells[6] = QString::fromUtf8(kind);
    cells[7] = QString::fromUtf8(numt);
    cells[14] = QString::fromUtf8(copNum);
    cells[15] = QString::fromUtf8(copName);
    cells[18] = QString::fromUtf8(at);
    return cells;
}
}  // namespace

TEST_F(CounterCancelRules, BodiesInTheirOrderWithThePhoneAsDigits) {
    // Each body is compared as one string, so a field renamed, moved or left out fails the test.
    // The hyphens go from the phone number.
    EXPECT_EQ(CouponReissueBody(QStringLiteral("010-1234-5678"), QStringLiteral("201")).text(),
              QStringLiteral("ID=shop1&PassWord=pw1&phone=01012345678&couponnum=201"));
    // Only the phone is reduced to digits: the points keep their thousands comma and go out as
    // "1,500".
    EXPECT_EQ(PointRefundBody(QStringLiteral("010-1234-5678"), QStringLiteral("1,500")).text(),
              QStringLiteral("ID=shop1&PassWord=pw1&phone=01012345678&PointText=1,500"));
    EXPECT_EQ(PointLedgerBody(QStringLiteral("3001")).text(),
              QStringLiteral("ID=shop1&PassWord=pw1&numt=3001&checkstring=포인트"));
    // Two numbers travel here and must not change places: the first argument becomes numt, the
    // second numt2.
    EXPECT_EQ(LedgerCancelBody(QStringLiteral("3001"), QStringLiteral("7001")).text(),
              QStringLiteral("ID=shop1&PassWord=pw1&numt=3001&checks=포인트&YNt=X&numt2=7001"));
    EXPECT_EQ(ConfirmSendBody(QStringLiteral("3001")).text(),
              QStringLiteral("ID=shop1&PassWord=pw1&checks=포인트사용인증&numt=3001"));
    // The resend carries the same checks word as the first send but names the member by phonet
    // instead of numt.
    EXPECT_EQ(ConfirmResendBody(QStringLiteral("010-1234-5678")).text(),
              QStringLiteral("ID=shop1&PassWord=pw1&checks=포인트사용인증&phonet=01012345678"));
    // Without a phone the field is still sent, with nothing after the equals sign.
    EXPECT_EQ(ConfirmResendBody(QString()).text(), QStringLiteral("ID=shop1&PassWord=pw1&checks=포인트사용인증&phonet="));
    EXPECT_EQ(PollAckBody(QStringLiteral("51")).text(), QStringLiteral("ID=shop1&PassWord=pw1&numt=51"));
    EXPECT_EQ(PhoneOnlyRegisterBody(QStringLiteral("010-5555-0000")).text(),
              QStringLiteral("ID=shop1&PassWord=pw1&phonet=01055550000&SavingText=0&memotext="));
}

// The resend is offered when the service says a code went out, "있음" first whatever else it
// says; a value of data holding the word, or an answer that is no 200, says nothing of it.
TEST_F(CounterCancelRules, CodeSentBeforeOnlyWhenTheServiceSaysSo) {
    // Text inside msg[...]msg counts as the service speaking, while name, memo and record hold
    // data. So "msg[이미 전송내역이 있음]msg" is true and "전송 성공 memo[주차권 있음]memo" is false, though both
    // contain the word.
    const struct {
        const char* text;
        int status;
        bool sentBefore;
    } answers[] = {
        {"전송내역 있음", 200, true},
        {"있음 전송 성공", 200, true},
        {"msg[이미 전송내역이 있음]msg", 200, true},
        {"있음 numt[3001]numt", 200, true},
        {"전송 성공", 200, false},
        {"전송 성공 memo[주차권 있음]memo", 200, false},
        {"name[있음]name", 200, false},
        {"record[memo[있음]memo]record 성공", 200, false},
        {"전송내역 있음", 500, false},
        {"전송내역 있음", 302, false},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(std::string(a.text) + " " + std::to_string(a.status));
        HttpReply r;
        r.status = a.status;
        r.text = QString::fromUtf8(a.text);
        EXPECT_EQ(CodeSentBefore(r), a.sentBefore);
    }
    // The service was reached but its answer was lost, which gives no ground for saying that a
    // code went out.
    HttpReply dropped;
    dropped.transportFailed = true;
    dropped.reached = true;
    EXPECT_FALSE(CodeSentBefore(dropped));
}

TEST_F(CounterCancelRules, CouponToIssueAgainIsTheFirstOfExactlyThatName) {
    // The name is in column 0 and the number in column 2. "생일" stands twice, with 203 and 205, and
    // the earlier row wins.
    const QVector<QStringList> table = {{"웰컴", "", "201", ""}, {"생일", "", "203", ""}, {"생일", "", "205", ""}};
    EXPECT_EQ(CouponNumberForName(table, QStringLiteral("생일")).value_or("none"), "203");
    // A trailing blank makes it another name; nothing is trimmed before comparing.
    EXPECT_FALSE(CouponNumberForName(table, QStringLiteral("생일 ")).has_value());
    EXPECT_FALSE(CouponNumberForName(table, QStringLiteral("없는쿠폰")).has_value());
    EXPECT_FALSE(CouponNumberForName({}, QStringLiteral("웰컴")).has_value());
}

TEST_F(CounterCancelRules, LedgerEntryIsTheLastUnusedOneWithThosePoints) {
    const QString reply = QStringLiteral("<menubrrs>num[1]num point[150]point YNs[미사용]YNs</menubrrs>"
                                         "<menubrrs>num[2]num point[150]point YNs[사용]YNs</menubrrs>"
                                         "<menubrrs>num[3]num point[150]point YNs[미사용]YNs</menubrrs>"
                                         "<menubrrs>num[4]num point[150]point</menubrrs>"  // no state: never chosen
                                         "<menubrrs>num[5]num point[1,500]point YNs[미사용]YNs</menubrrs>");
    const auto entries = ReadMemberPointEntries(reply);
    // An assertion that stops the test, since entries[3] below would be out of range in a shorter
    // list.
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[3].YNs, "");
    // Entries 1 to 4 all have 150 points. 2 is used and 4 has no state, which leaves 1 and 3, and
    // the later one is taken.
    EXPECT_EQ(LedgerEntryToCancel(entries, 150), "3");
    // The entry's "1,500" matches the plain number 1500, so the comma is dropped when points are
    // compared.
    EXPECT_EQ(LedgerEntryToCancel(entries, 1500), "5");
    // No entry has 151 points, and the result is an empty number, not the nearest entry.
    EXPECT_EQ(LedgerEntryToCancel(entries, 151), "");
    EXPECT_TRUE(ReadMemberPointEntries(QString()).isEmpty());
    EXPECT_TRUE(ReadMemberPointEntries(QStringLiteral("실패")).isEmpty());
}

TEST_F(CounterCancelRules, CouponOfOnePurchaseIsIssuedAgainOnce) {
    const QVector<QStringList> rows = {
        DayRow("10", "5", "3001", "2024-05-01 09:00:00", "77", "생일"),  // accumulation row, cancelled
        DayRow("11", "2", "3001", "2024-05-01 09:00:00", "77", "생일"),  // use row of the same purchase
        DayRow("12", "2", "3001", "2024-05-01 10:00:00", "77", "생일"),  // a later purchase
        DayRow("13", "2", "3002", "2024-05-01 09:00:00", "77", "생일"),  // another member
    };
    // Row 1 shares member, time and coupon with row 0, whose kind 5 marks it cancelled, so the
    // coupon has already been given back once. Rows 2 and 3 each differ from it in one of these,
    // the time or the member.
    EXPECT_TRUE(CouponReissuedWithSibling(rows, 1));
    EXPECT_FALSE(CouponReissuedWithSibling(rows, 2));
    EXPECT_FALSE(CouponReissuedWithSibling(rows, 3));
    // An index past the four rows answers false instead of reading outside the table.
    EXPECT_FALSE(CouponReissuedWithSibling(rows, 9));
}

TEST_F(CounterCancelRules, PollReadsBalanceRequestsAndPacesItsLines) {
    EXPECT_EQ(PollBalance(QStringLiteral("smsPoint[22,500]smsPoint")), 22500);
    EXPECT_EQ(PollBalance(QString()), 0);
    // A number too large gives no value at all, which callers can tell from the 0 of an empty
    // reply.
    EXPECT_EQ(PollBalance(QStringLiteral("smsPoint[99999999999]smsPoint")), std::nullopt);
    const SavingAlarmRow r = ReadSavingAlarmRow(QStringLiteral("nums[9]nums type[적립]type"));
    EXPECT_EQ(r.nums, "9");
    EXPECT_EQ(r.type, QStringLiteral("적립"));
    // A tag the row lacks reads as an empty string; it doesn't spoil the fields that are there.
    EXPECT_EQ(r.phone, "");
    // Count 5 writes nothing, 6 writes the count alone, and 60 and 1020 add the three texts. From
    // a thousand on the count is shown with a comma.
    EXPECT_EQ(PollPacingLine(5, "u", "b", "r"), "");
    EXPECT_EQ(PollPacingLine(6, "u", "b", "r"), QStringLiteral("적립/사용:Loop_Timer(1) ... (6)"));
    EXPECT_EQ(PollPacingLine(60, "u", "b", "r"), QStringLiteral("적립/사용:Loop_Timer(1) ... (60) u?b → r"));
    EXPECT_EQ(PollPacingLine(1020, "u", "b", "r"), QStringLiteral("적립/사용:Loop_Timer(1) ... (1,020) u?b → r"));
}

// What a cancellation may send or look for: the cell as it stands when it is a positive whole
// number within 32 bits, nothing otherwise.
TEST(CancelAmountRule, OnlyPositiveWholeNumbersWithin32Bits) {
    struct Case {
        const char* cell;
        std::optional<qint32> amount;
    };
    // The limit is tested on both sides: 2147483647 passes and 2147483648 gives nothing. Leading
    // zeros are accepted, so "0500" is 500, but a sign, a blank, a comma, a decimal point or an
    // exponent is refused. That is stricter than the poll's balance, which reads "22,500" as
    // 22500.
    const Case cases[] = {
        {"500", 500},
        {"1", 1},
        {"2147483647", 2147483647},
        {"0500", 500},
        {"-500", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999", std::nullopt},
        {"1,500", std::nullopt},
        {" 500", std::nullopt},
        {"5e2", std::nullopt},
        {"+500", std::nullopt},
        {"500.0", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CancelAmount(QString::fromUtf8(c.cell)), c.amount) << c.cell;
}
