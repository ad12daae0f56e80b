/*
 * Exercises the counter's calculation and text rules by calling them directly with the texts that
 * the entry boxes and the service reply would hold, so no window or network takes part. Most tests
 * walk a table of inputs and expected results. The points preview tests build their inputs with
 * the small helpers below, pass them to 마일리지_계산, and check two outputs: the returned line with its
 * colour and flags, and the CounterTransaction it fills for the later booking. That transaction
 * outlives a single call, so many tests seed it with an old value first to show whether a
 * calculation replaces it or leaves it alone. The remaining tests cover coupon values, the payment
 * split, keypad entry, reply parsing and the last checks before completion.
 */
#include <gtest/gtest.h>

#include "counter/counter_rules.h"

namespace {

// One row of the main preview table. The whole preview line is compared, thousands separators
// included, while the numbers are checked separately on the transaction.
struct PreviewCase {
    const char* name;
    PointsPreviewInputs in;
    QString line;
    // save holds only the points earned by rate. A coupon's saving is left out of it and shows up
    // in after, the balance following the purchase.
    qint32 save, use, after;
    QString couponNum;
};

// Rates are percentages passed as text in the order cash, card, cash receipt. An empty storeIfUsed
// or payType stands for a shop that sent no such setting.
ShopPointRules Rules(const char* cash, const char* card, const char* cashCard, const char* storeIfUsed = "",
                     const char* payType = "") {
    ShopPointRules r;
    r.perCash = QString::fromUtf8(cash);
    r.perCard = QString::fromUtf8(card);
    r.perCashCard = QString::fromUtf8(cashCard);
    r.storeIfUsed = QString::fromUtf8(storeIfUsed);
    r.payType = QString::fromUtf8(payType);
    return r;
}

// The first four texts are the purchase amount and its three parts. For a calculation to go
// through, cash, card and receipt must add up to the amount; points are not one of the parts.
PointsPreviewInputs In(const char* amount, const char* cash, const char* card, const char* receipt, const char* points,
                       const char* total, ShopPointRules rules, QVector<CounterCouponCells> coupons = {}) {
    PointsPreviewInputs in;
    in.amount = QString::fromUtf8(amount);
    in.cash = QString::fromUtf8(cash);
    in.card = QString::fromUtf8(card);
    in.cashReceipt = QString::fromUtf8(receipt);
    in.points = QString::fromUtf8(points);
    in.totalPoints = QString::fromUtf8(total);
    in.rules = rules;
    in.coupons = coupons;
    return in;
}

// The initializer follows the field order of CounterCouponCells: number, name, discount, saving,
// use. The name is built from the number, and a use of "1" marks the coupon as ticked, "0" as not
// ticked.
CounterCouponCells Coupon(const char* num, const char* discount, const char* saving, const char* use) {
    return {QString::fromUtf8(num), QStringLiteral("쿠폰") + QString::fromUtf8(num), QString::fromUtf8(discount),
            QString::fromUtf8(saving), QString::fromUtf8(use)};
}

}  // namespace

// The balance after is the old balance less the points used, plus the points earned, plus any
// coupon saving. With pay type 1 the points used and the coupon discount come off the base before
// the rate applies: 10,000 less 1,000 points at 10% earns 900, and 5,000 - 1,000 + 900 leaves
// 4,900. With a 10% coupon on 12,345 the discount is 1,234, the base 11,111 and the earning 1,111.
TEST(PointsPreview, TableOfCases) {
    // One rate applies to the whole amount, not one for each part: 15,000 split as 5,000 cash and
    // 10,000 card earns 5% of 15,000, which is 750. Exact halves go to the even number, so 0.5
    // gives 0 while 1.5 and 2.5 both give 2; ordinary rounding up would break these rows.
    const PreviewCase cases[] = {
        {"worked example: card rate on the whole split",
         In("15000", "5000", "10000", "", "", "2,300", Rules("3", "5", "4")),
         QStringLiteral("적립: 750p, 사용: 0p, 저장: 3,050p"),
         750,
         0,
         3050,
         {}},
        {"all fields empty",
         In("", "", "", "", "", "1,234", Rules("3", "5", "4")),
         QStringLiteral("적립: 0p, 사용: 0p, 저장: 1,234p"),
         0,
         0,
         1234,
         {}},
        {"half to even 0.5 -> 0",
         In("1", "", "1", "", "", "", Rules("0", "50", "0")),
         QStringLiteral("적립: 0p, 사용: 0p, 저장: 0p"),
         0,
         0,
         0,
         {}},
        {"half to even 1.5 -> 2",
         In("3", "", "3", "", "", "", Rules("0", "50", "0")),
         QStringLiteral("적립: 2p, 사용: 0p, 저장: 2p"),
         2,
         0,
         2,
         {}},
        {"half to even 2.5 -> 2",
         In("5", "", "5", "", "", "", Rules("0", "50", "0")),
         QStringLiteral("적립: 2p, 사용: 0p, 저장: 2p"),
         2,
         0,
         2,
         {}},
        {"cash receipt rate beats cash",
         In("10000", "5000", "", "5000", "", "", Rules("1", "5", "2")),
         QStringLiteral("적립: 200p, 사용: 0p, 저장: 200p"),
         200,
         0,
         200,
         {}},
        {"cash rate alone",
         In("10000", "10000", "", "", "", "", Rules("1", "5", "2")),
         QStringLiteral("적립: 100p, 사용: 0p, 저장: 100p"),
         100,
         0,
         100,
         {}},
        {"fraction rate 2.5",
         In("1000", "1000", "", "", "", "", Rules("2.5", "0", "0")),
         QStringLiteral("적립: 25p, 사용: 0p, 저장: 25p"),
         25,
         0,
         25,
         {}},
        {"store-if-used N with points: no accumulation",
         In("10000", "10000", "", "", "500", "2,000", Rules("10", "0", "0", "N")),
         QStringLiteral("적립: 0p, 사용: 500p, 저장: 1,500p"),
         0,
         500,
         1500,
         {}},
        {"store-if-used N with a 100원 saving coupon",
         In("10000", "10000", "", "", "", "1,000", Rules("10", "0", "0", "N"), {Coupon("7", "", "100원", "1")}),
         QStringLiteral("쿠폰적립: 100p, 적립: 0p, 사용: 0p, 저장: 1,100p"), 0, 0, 1100, QStringLiteral("7")},
        {"pay type 1 base less points",
         In("10000", "10000", "", "", "1,000", "5,000", Rules("10", "0", "0", "Y", "1")),
         QStringLiteral("적립: 900p, 사용: 1,000p, 저장: 4,900p"),
         900,
         1000,
         4900,
         {}},
        {"other pay type keeps the base",
         In("10000", "10000", "", "", "1,000", "5,000", Rules("10", "0", "0", "Y", "0")),
         QStringLiteral("적립: 1,000p, 사용: 1,000p, 저장: 5,000p"),
         1000,
         1000,
         5000,
         {}},
        {"percent coupon discount counts in the base with pay type 1",
         In("12345", "12345", "", "", "", "", Rules("10", "0", "0", "", "1"), {Coupon("3", "10%", "", "1")}),
         QStringLiteral("쿠폰사용, 적립: 1,111p, 사용: 0p, 저장: 1,111p"), 1111, 0, 1111, QStringLiteral("3")},
        {"won coupon discount 2,000원 with pay type 1",
         In("10000", "10000", "", "", "", "", Rules("10", "0", "0", "", "1"), {Coupon("4", "2,000원", "", "1")}),
         QStringLiteral("쿠폰사용, 적립: 800p, 사용: 0p, 저장: 800p"), 800, 0, 800, QStringLiteral("4")},
        {"first ticked coupon only",
         In("10000", "10000", "", "", "", "", Rules("0", "0", "0"),
            {Coupon("1", "", "50원", "0"), Coupon("2", "", "30원", "1"), Coupon("3", "", "70원", "1")}),
         QStringLiteral("쿠폰적립: 30p, 적립: 0p, 사용: 0p, 저장: 30p"), 0, 0, 30, QStringLiteral("2")},
        {"points beyond the purchase with pay type 1 go negative",
         In("1000", "1000", "", "", "3000", "10,000", Rules("10", "0", "0", "", "1")),
         QStringLiteral("적립: -200p, 사용: 3,000p, 저장: 6,800p"),
         -200,
         3000,
         6800,
         {}},
        {"percent saving coupon", In("20000", "", "20000", "", "", "", Rules("0", "0", "0"), {Coupon("9", "", "5%", "1")}),
         QStringLiteral("쿠폰적립: 1,000p, 적립: 0p, 사용: 0p, 저장: 1,000p"), 0, 0, 1000, QStringLiteral("9")},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        CounterTransaction tx;
        // A leftover coupon number has to be replaced even when no coupon is ticked. Otherwise the
        // next purchase would be booked with the coupon of the one before.
        tx.couponNum = QStringLiteral("old");
        const PointsPreviewResult r = 마일리지_계산(c.in, tx);
        EXPECT_FALSE(r.mismatch);
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.colour, kPreviewResultColour);
        EXPECT_EQ(tx.savePoint, c.save);
        EXPECT_EQ(tx.usePoint, c.use);
        EXPECT_EQ(tx.afterPoint, c.after);
        EXPECT_EQ(tx.couponNum, c.couponNum);
    }
}

// The parts come to 9,000 against an amount of 10,000, so the calculation stops before it writes
// to the transaction. The coupon number and the saved points seeded here must come out unchanged.
TEST(PointsPreview, MismatchKeepsThePreviousValues) {
    CounterTransaction tx;
    tx.couponNum = QStringLiteral("5");
    tx.usePointText = QStringLiteral("300");
    tx.savePoint = 42;
    const PointsPreviewResult r = 마일리지_계산(In("10000", "5000", "4000", "", "300", "", Rules("1", "1", "1")), tx);
    EXPECT_TRUE(r.mismatch);
    EXPECT_EQ(r.line, QString::fromUtf8(kAmountMismatchLine));
    EXPECT_EQ(r.colour, kPreviewMismatchColour);
    EXPECT_EQ(tx.couponNum, QStringLiteral("5"));
    EXPECT_EQ(tx.savePoint, 42);
}

// The booking reads the coupon and confirmation texts from the transaction rather than from the
// boxes, so the preview must carry them over. All rates are 0 here, which keeps earned points out
// of the picture.
TEST(PointsPreview, KeepsTheCouponAndConfirmationForTheBooking) {
    CounterTransaction tx;
    PointsPreviewInputs in = In("12345", "12345", "", "", "", "", Rules("0", "0", "0"),
                                {CounterCouponCells{QStringLiteral("77"), QStringLiteral("생일쿠폰"), QStringLiteral("10%"),
                                                    QStringLiteral(""), QStringLiteral("1")}});
    in.confirm = QStringLiteral("12345");
    마일리지_계산(in, tx);
    EXPECT_EQ(tx.couponNum, QStringLiteral("77"));
    EXPECT_EQ(tx.couponName, QStringLiteral("생일쿠폰"));
    EXPECT_EQ(tx.couponDiscountText, QStringLiteral("10%"));
    // The discount is stored as plain digits without a thousands separator.
    EXPECT_EQ(tx.couponDiscount, QStringLiteral("1234"));  // 1,234.5 to the even 1,234
    EXPECT_EQ(tx.couponSaving, QString());
    EXPECT_EQ(tx.confirmText, QStringLiteral("12345"));
    // The empty points box is stored as "0", not as an empty text.
    EXPECT_EQ(tx.usePointText, QStringLiteral("0"));
}

// Points beyond 32 bits are a failed calculation: "?" in red and the completion refused. The
// points after the purchase beyond 32 bits (a balance near the edge) are only the preview's
// figure: "?" in blue, and the points it books are known.
TEST(PointsPreview, BeyondThirtyTwoBitsIsAFailure) {
    CounterTransaction tx;
    // 2,000,000,000 at 200% is 4,000,000,000, above the 32-bit limit of 2,147,483,647. The balance
    // after depends on that figure, so both show "?", while the used points are still known and
    // show 0.
    PointsPreviewResult r = 마일리지_계산(In("2000000000", "2000000000", "", "", "", "", Rules("200", "0", "0")), tx);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.line, QStringLiteral("적립: ?p, 사용: 0p, 저장: ?p"));
    EXPECT_EQ(r.colour, kPreviewMismatchColour);
    EXPECT_TRUE(tx.failed);
    // Clears the failed flag set by the first half, so the check below sees only what the second
    // calculation does.
    tx = {};
    tx.afterPoint = 7;
    // At 100% the earning is 2,000,000,000 and still fits; only adding the equal balance,
    // 4,000,000,000 in total, goes past the limit. The result reports the failure but the
    // transaction stays bookable, so the two failed flags may differ and must not be merged.
    r = 마일리지_계산(In("2000000000", "2000000000", "", "", "", "2,000,000,000", Rules("100", "0", "0")), tx);
    EXPECT_TRUE(r.failed) << "logged";
    EXPECT_EQ(r.line, QStringLiteral("적립: 2,000,000,000p, 사용: 0p, 저장: ?p"));
    EXPECT_EQ(r.colour, kPreviewResultColour);
    EXPECT_FALSE(tx.failed);
    EXPECT_EQ(tx.savePoint, 2000000000);
    EXPECT_EQ(tx.afterPoint, 7) << "the figure not worked out keeps its old value";
}

// An amount box or the sum of the parts beyond 32 bits: the red refusal the completion gives,
// at once, and the values of the last calculation untouched.
TEST(PointsPreview, AmountsBeyondThirtyTwoBitsShowTheRefusal) {
    // The completion's message contains line breaks, but the preview has a single line, so each
    // break is expected as a space.
    const QString refusal = QString::fromUtf8(kAmountTooLarge).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    struct Case {
        const char *amount, *cash, *card, *points;
        bool failed;  // the sum itself failed: logged and refused
    };
    // The first three rows each have a box that does not fit by itself, the points box included.
    // In the last row every box fits, yet 2,000,000,000 cash plus 2,000,000,000 card does not, and
    // that is the only row that also sets failed.
    const Case cases[] = {
        {"99999999999", "99999999999", "", "", false},
        {"2,147,483,648", "2,147,483,648", "", "", false},
        {"10000", "10000", "", "3000000000", false},
        {"2000000000", "2000000000", "2000000000", "", true},
    };
    for (const Case& c : cases) {
        // The std::string in the middle makes this a string concatenation; two plain character
        // pointers cannot be added.
        SCOPED_TRACE(c.amount + std::string(" ") + c.card + " " + c.points);
        CounterTransaction tx;
        tx.couponNum = QStringLiteral("5");
        const PointsPreviewResult r = 마일리지_계산(In(c.amount, c.cash, c.card, "", c.points, "", Rules("3", "3", "3")), tx);
        EXPECT_EQ(r.line, refusal);
        EXPECT_EQ(r.colour, kPreviewMismatchColour);
        EXPECT_TRUE(r.tooLarge);
        EXPECT_EQ(r.failed, c.failed);
        EXPECT_EQ(tx.couponNum, QStringLiteral("5"));
    }
}

// Rates and the member's points as the shared conversions read them, whatever the service
// sends: a text that is no number counts as 0, a negative rate counts (negative points), a rate
// above 100 counts; only points beyond 32 bits fail the calculation and refuse the booking.
TEST(PointsPreview, RatesAndBalancesCountAsTheConversionsReadThem) {
    struct Case {
        const char* rate;
        const char* balance;
        const char* line;  // on a cash purchase of 10,000 with 500 points used
        qint32 save;
        bool refused;
    };
    // Each row earns 10,000 times the rate and ends at balance - 500 + earned, so 2.5 gives 250
    // and 2,000 - 500 + 250 = 1,750. A rate written with a percent sign is no number and counts as
    // 0, while surrounding spaces and exponents are accepted. The two balances at the 32-bit edges
    // earn and use 500 each, so the end figure still fits and must not be reported as a failure.
    const Case cases[] = {
        {"abc", "2,000", "적립: 0p, 사용: 500p, 저장: 1,500p", 0, false},
        {"5%", "2,000", "적립: 0p, 사용: 500p, 저장: 1,500p", 0, false},
        {"inf", "2,000", "적립: 0p, 사용: 500p, 저장: 1,500p", 0, false},
        {"-inf", "2,000", "적립: 0p, 사용: 500p, 저장: 1,500p", 0, false},
        {"nan", "2,000", "적립: 0p, 사용: 500p, 저장: 1,500p", 0, false},
        {"", "2,000", "적립: 0p, 사용: 500p, 저장: 1,500p", 0, false},
        {"-5", "2,000", "적립: -500p, 사용: 500p, 저장: 1,000p", -500, false},
        {"2.5", "2,000", "적립: 250p, 사용: 500p, 저장: 1,750p", 250, false},
        {"150", "2,000", "적립: 15,000p, 사용: 500p, 저장: 16,500p", 15000, false},
        {" 5 ", "2,000", "적립: 500p, 사용: 500p, 저장: 2,000p", 500, false},
        {"1e1", "2,000", "적립: 1,000p, 사용: 500p, 저장: 2,500p", 1000, false},
        {"1e20", "2,000", "적립: ?p, 사용: 500p, 저장: ?p", 0, true},
        {"99999999999999999999", "2,000", "적립: ?p, 사용: 500p, 저장: ?p", 0, true},
        {"5", "abc", "적립: 500p, 사용: 500p, 저장: 0p", 500, false},
        {"5", "", "적립: 500p, 사용: 500p, 저장: 0p", 500, false},
        {"5", "-2,147,483,649", "적립: 500p, 사용: 500p, 저장: 0p", 500, false},  // no 32-bit number: 0
        {"5", "2,147,483,647", "적립: 500p, 사용: 500p, 저장: 2,147,483,647p", 500, false},
        {"5", "-2,147,483,648", "적립: 500p, 사용: 500p, 저장: -2,147,483,648p", 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("rate '") + c.rate + "', balance '" + c.balance + "'");
        CounterTransaction tx;
        tx.savePoint = 42;  // an earlier calculation is never booked in place of this one
        // Everything is paid in cash, so the tested rate goes in as the cash rate and the 3 and 4
        // for the other two must have no influence.
        const PointsPreviewResult r = 마일리지_계산(In("10000", "10000", "", "", "500", c.balance, Rules(c.rate, "3", "4")), tx);
        EXPECT_EQ(r.line, QString::fromUtf8(c.line));
        EXPECT_EQ(r.colour, c.refused ? kPreviewMismatchColour : kPreviewResultColour);
        EXPECT_EQ(r.failed, c.refused);
        EXPECT_EQ(tx.failed, c.refused);
        // In the refused rows this is 0 and not the 42 seeded above, so a stale earning cannot
        // slip into a booking.
        EXPECT_EQ(tx.savePoint, c.save);
        // A failed calculation also drops the 500 used points to 0, although the preview line
        // still shows them.
        EXPECT_EQ(tx.usePoint, c.refused ? 0 : 500);
    }
    // The card rate when the card pays, the cash-receipt rate when that does; the others stay
    // out of it.
    CounterTransaction tx;
    // The rates that should not be used are set to 1e20, which would overflow if they were
    // applied. A result of 500 proves that only the card rate was read; the next call swaps the
    // values and must fail.
    PointsPreviewResult r = 마일리지_계산(In("10000", "", "10000", "", "", "", Rules("1e20", "5", "1e20")), tx);
    EXPECT_EQ(r.line, QStringLiteral("적립: 500p, 사용: 0p, 저장: 500p"));
    EXPECT_FALSE(tx.failed);
    r = 마일리지_계산(In("10000", "", "10000", "", "", "", Rules("5", "1e20", "5")), tx);
    EXPECT_EQ(r.line, QStringLiteral("적립: ?p, 사용: 0p, 저장: ?p"));
    EXPECT_TRUE(tx.failed);
    // The transaction comes in with failed set by the call before, so this also shows that a good
    // calculation clears the flag. The ticked coupon has no saving, hence the 쿠폰사용 prefix without
    // a figure instead of 쿠폰적립.
    r = 마일리지_계산(In("", "", "", "", "", "", Rules("1e20", "1e20", "1e20", "N"), {Coupon("7", "", "", "1")}), tx);
    EXPECT_EQ(r.line, QStringLiteral("쿠폰사용, 적립: 0p, 사용: 0p, 저장: 0p")) << "a coupon use that earns nothing";
    EXPECT_FALSE(tx.failed);
}

// The unit at the end decides the form. A 원 value is returned as written without its unit, comma
// kept; a % value is worked out on the amount, half to even, so 10% of 12,355 is 1,235.5 and gives
// 1236. A zero value, a bare number or an empty text gives an empty result, meaning no coupon
// value.
TEST(CouponValue, Forms) {
    EXPECT_EQ(CouponValue(QStringLiteral("2,000원"), QStringLiteral("9000")), QStringLiteral("2,000"));
    EXPECT_EQ(CouponValue(QStringLiteral("10%"), QStringLiteral("12345")), QStringLiteral("1234"));
    EXPECT_EQ(CouponValue(QStringLiteral("10%"), QStringLiteral("12,355")), QStringLiteral("1236"));  // keypad-formatted amount
    EXPECT_EQ(CouponValue(QStringLiteral("0원"), QStringLiteral("1000")), QString());
    EXPECT_EQ(CouponValue(QStringLiteral("500"), QStringLiteral("1000")), QString());
    EXPECT_EQ(CouponValue(QString(), QStringLiteral("1000")), QString());
}

// Arguments are cash, card and receipt. A card or receipt part names the payment even when cash is
// larger or equal, and "0" counts the same as an empty box.
TEST(CounterPayType, ByTheParts) {
    EXPECT_EQ(CounterPayType("4000", "6000", ""), QStringLiteral("카드"));
    EXPECT_EQ(CounterPayType("5000", "", "5000"), QStringLiteral("현금영수증"));
    EXPECT_EQ(CounterPayType("10000", "0", "0"), QStringLiteral("현금"));
    EXPECT_EQ(CounterPayType("", "", ""), QStringLiteral("현금"));
}

// The part just typed wins, and the others give way until the sum fits the amount.
TEST(SplitPayment, Rule) {
    struct C {
        // changed is an index into v, where 0 is the amount, 1 cash, 2 card and 3 the cash
        // receipt.
        int changed;
        qint32 v[6];
        qint32 cash, card, receipt;
    };
    // In the second row a receipt of 5,000 brings the parts to 15,000 against 10,000. The excess
    // of 5,000 takes the 3,000 card first and then 2,000 of the cash, leaving 5,000 cash and 5,000
    // receipt. A changed part larger than the amount is itself cut down, so 12,000 becomes 10,000,
    // and any part becomes 0 when the amount is 0.
    const C cases[] = {
        {2, {10000, 10000, 3000, 0, 0, 0}, 7000, 3000, 0}, {3, {10000, 7000, 3000, 5000, 0, 0}, 5000, 0, 5000},
        {1, {10000, 12000, 0, 0, 0, 0}, 10000, 0, 0},      {1, {0, 5000, 0, 0, 0, 0}, 0, 0, 0},
        {1, {10000, 4000, 0, 0, 0, 0}, 4000, 0, 0},  // short sum left alone
        {2, {10000, 0, 10000, 3000, 0, 0}, 0, 10000, 0},
    };
    for (const C& c : cases) {
        const PaymentParts p = SplitPayment(c.changed, c.v);
        EXPECT_EQ(p.cash, c.cash);
        EXPECT_EQ(p.card, c.card);
        EXPECT_EQ(p.cashReceipt, c.receipt);
    }
}

// Entry is locked only while the balance is below the required points; an equal balance unlocks
// it. Empty texts count as 0, so no requirement never locks, but a requirement with an empty
// balance does.
TEST(PointsLock, Table) {
    struct C {
        const char* need;
        const char* total;
        bool locked;
    };
    const C cases[] = {
        {"1000", "1,500", false}, {"1000", "800", true}, {"1000", "1,000", false},
        {"", "", false},          {"", "0", false},      {"500", "", true},
    };
    for (const C& c : cases)
        EXPECT_EQ(PointsEntryLocked(QString::fromUtf8(c.need), QString::fromUtf8(c.total)), c.locked) << c.need << " / " << c.total;
}

// Amount fields are regrouped after each key and lose leading zeros, while fields 0 and 6 keep the
// digits exactly as typed. Key 10 enters two zeros, which is why 10, 1, 2 in field 6 gives "0012"
// but key 10 alone in field 1 gives "0". A number past the 32-bit limit falls back to "0", and
// backspace on an empty field leaves it empty.
TEST(Keypad, SequencesToFieldTexts) {
    struct Step {
        int key;
    };  // 13 = backspace
    struct C {
        int field;
        bool fresh;
        std::vector<int> keys;
        const char* text;
    };
    const C cases[] = {
        {0, true, {0, 1, 0}, "010"},
        {1, true, {11}, "0"},
        {1, true, {11, 5}, "5"},
        {1, true, {2, 4, 6, 8, 1}, "24,681"},
        {1, true, {2, 4, 6, 8, 1, 13}, "2,468"},
        {1, true, {1, 13, 13}, ""},
        {1, false, {10}, "0"},
        {6, true, {10, 1, 2}, "0012"},
        {2, true, {1, 0, 0, 0, 13}, "100"},
        {1, true, {2, 1, 4, 7, 4, 8, 3, 6, 4, 7, 0}, "0"},  // beyond 2,147,483,647
    };
    for (const C& c : cases) {
        QString text;
        bool fresh = c.fresh;
        for (int k : c.keys) {
            if (k == 13)
                text = KeypadBackspaceText(c.field, text);
            else {
                text = KeypadDigitText(k, c.field, text, fresh);
                // Only the first digit can meet a fresh field; if the flag stayed set, later
                // digits would not be treated as a continuation of the entry.
                fresh = false;
            }
        }
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << "field " << c.field;
    }
    // The flag tells whether field 6 is part of the cycle: from 5 the keypad goes on to 6 with it
    // and back to 0 without it.
    EXPECT_EQ(KeypadNextField(6, true), 0);
    EXPECT_EQ(KeypadNextField(0, true), 1);
    EXPECT_EQ(KeypadNextField(5, false), 0);
    EXPECT_EQ(KeypadNextField(5, true), 6);
}

// Values sit between a name with an opening bracket and a closing bracket with the same name.
// PointUSE is also the beginning of PointUSEYN, so a reader that matched the name without its
// bracket could mix up the two settings.
TEST(CounterCoupons, ReadsRowsAndRules) {
    const QString reply = QStringLiteral(
        "PointUSEYN[N]PointUSEYN PointUSE[1]PointUSE pointnumbers[2300]pointnumbers pcash[2.5]pcash "
        "pcard[5]pcard scashcard[3]scashcard minscore[1000]minscore"
        "<couponbrr>num[11]num couponname[생일]couponname discountYN[Y]discountYN discount[10%]discount "
        "savingYN[N]savingYN saving[100원]saving giftYN[N]giftYN timeText[D]timeText time1[2024-01-01]time1 "
        "time2[2024-01-31]time2</couponbrr>"
        "<couponbrr>num[12]num couponname[방문]couponname discountYN[y]discountYN discount[500원]discount "
        "savingYN[Y]savingYN saving[100원]saving giftYN[Y]giftYN giftText[음료]giftText timeText[0]timeText</couponbrr>"
        "<couponbrr>num[13]num couponname[재방문]couponname timeText[30]timeText</couponbrr>"
        "<couponbrr>num[14]num</couponbrr>");
    // A coupon's discount, saving and gift count only when their YN field is a capital Y: the
    // first row sends a saving of 100원 with N and the second a discount with a small y, and both
    // must come out empty. For the period, D gives the two dates, 0 gives 당일, and other texts are
    // put before 일간, even a missing one.
    const QVector<CounterCouponRow> rows = ReadCounterCoupons(reply);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].num, QStringLiteral("11"));
    EXPECT_EQ(rows[0].discount, QStringLiteral("10%"));
    EXPECT_EQ(rows[0].saving, QString());
    EXPECT_EQ(rows[0].period, QStringLiteral("2024-01-01 ~ 2024-01-31"));
    EXPECT_EQ(rows[1].discount, QString());
    EXPECT_EQ(rows[1].saving, QStringLiteral("100원"));
    EXPECT_EQ(rows[1].gift, QStringLiteral("음료"));
    EXPECT_EQ(rows[1].period, QStringLiteral("당일"));
    EXPECT_EQ(rows[2].period, QStringLiteral("30일간"));
    EXPECT_EQ(rows[3].name, QString());  // no carry-over from the row before
    EXPECT_EQ(rows[3].period, QStringLiteral("일간"));

    ShopPointRules rules;
    // A value already present is overwritten when the reply carries the field. The empty reply
    // further down shows the opposite case, where the old value stays.
    rules.perCard = QStringLiteral("kept");
    ReadShopPointRules(reply, rules);
    EXPECT_EQ(rules.storeIfUsed, QStringLiteral("N"));
    EXPECT_EQ(rules.payType, QStringLiteral("1"));
    EXPECT_EQ(rules.storedPoint, QStringLiteral("2300"));
    EXPECT_EQ(rules.perCash, QStringLiteral("2.5"));
    EXPECT_EQ(rules.perCard, QStringLiteral("5"));
    EXPECT_EQ(rules.perCashCard, QStringLiteral("3"));
    EXPECT_EQ(rules.needPoint, QStringLiteral("1000"));

    ShopPointRules untouched;
    untouched.perCash = QStringLiteral("7");
    ReadShopPointRules(QString(), untouched);
    EXPECT_EQ(untouched.perCash, QStringLiteral("7"));
    EXPECT_TRUE(ReadCounterCoupons(QStringLiteral("pcash[1]pcash")).isEmpty());
}

// Only a text of exactly 12 characters is reformatted, purely by position: four, two and two
// characters for the date, then the tenth in brackets. The letters show that nothing is checked
// for being a digit, and that the ninth and the last two are dropped. Texts of 8 or 13 characters
// come back unchanged.
TEST(CounterCard, BirthdayForm) {
    EXPECT_EQ(CounterBirthday(QStringLiteral("19850312-1-X")), QStringLiteral("1985-03-12 (1)"));
    EXPECT_EQ(CounterBirthday(QStringLiteral("abcdefghijkl")), QStringLiteral("abcd-ef-gh (j)"));
    EXPECT_EQ(CounterBirthday(QStringLiteral("19850312")), QStringLiteral("19850312"));
    EXPECT_EQ(CounterBirthday(QStringLiteral("1985031201234")), QStringLiteral("1985031201234"));
}

// A member barcode is exactly 16 characters and made of digits; one character less, one more, or
// letters at the ends rule it out.
TEST(CounterSearch, MemberBarcode) {
    EXPECT_TRUE(LooksLikeMemberBarcode(QStringLiteral("1234567890123456")));
    EXPECT_FALSE(LooksLikeMemberBarcode(QStringLiteral("123456789012345")));
    EXPECT_FALSE(LooksLikeMemberBarcode(QStringLiteral("A23456789012345B")));
    EXPECT_FALSE(LooksLikeMemberBarcode(QStringLiteral("1234567890123456X")));
}

TEST(CounterCompletion, AmountBoxesKeepDigitsAndTheKeypadsCommas) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Commas stay because the keypad puts them there itself. A minus sign is dropped rather than
    // refused, so "-500" becomes 500, and full-width digits do not count as digits.
    for (const Case& c : {Case{"abc12x", "12"}, Case{"12,000원", "12,000"}, Case{" 1 000 ", "1000"}, Case{"-500", "500"},
                          Case{"３００", ""}, Case{"", ""}})
        EXPECT_EQ(AmountBoxText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
}

// An empty refusal means the completion may go ahead.
TEST(CounterCompletion, RefusalsBeforeAnythingIsSent) {
    const QString tooLarge = QString::fromUtf8(kAmountTooLarge);
    const QString mismatch = QString::fromUtf8(kAmountMismatch);
    const QString nothing = QString::fromUtf8(kNothingToBook);
    struct Case {
        const char *amount, *cash, *card, *receipt, *points;
        qint32 usePoint;
        const char* coupon;
        QString refusal;
    };
    // Size is judged before the split: with 2147483647 against parts of 4,000,000,000 the answer
    // is too large, not a mismatch. It is the value that counts and not the length of the text, so
    // an amount padded with leading zeros to 18 digits still passes as 10,000.
    const Case cases[] = {
        {"10000", "10000", "", "", "", 0, "", QString()},
        {"10,000", "4,000", "6000", "0", "", 0, "", QString()},
        {"", "", "", "", "", 0, "", nothing},  // nothing typed, or a second press
        {"0", "0", "0", "0", "", 0, "", nothing},
        {"", "", "", "", "500", 500, "", QString()},  // points alone are a use
        {"", "", "", "", "", 0, "9003", QString()},   // a coupon alone is a use
        {"99999999999", "99999999999", "", "", "", 0, "", tooLarge},
        {"2147483647", "2147483647", "", "", "", 0, "", QString()},
        {"2147483648", "2147483648", "", "", "", 0, "", tooLarge},
        {"10000", "10000", "", "", "99999999999", 0, "", tooLarge},
        {"2147483647", "2000000000", "2000000000", "", "", 0, "", tooLarge},  // the sum does not fit
        {"10000", "9000", "", "", "", 0, "", mismatch},
        {"000000000000010000", "10000", "", "", "", 0, "", QString()},
    };
    for (const Case& c : cases) {
        // The boxes are passed by position as amount, cash, card, receipt and points, so this
        // order must match the one CompletionRefusal reads.
        const QString boxes[5] = {QString::fromUtf8(c.amount), QString::fromUtf8(c.cash), QString::fromUtf8(c.card),
                                  QString::fromUtf8(c.receipt), QString::fromUtf8(c.points)};
        EXPECT_EQ(CompletionRefusal(boxes, c.usePoint, QString::fromUtf8(c.coupon)), c.refusal) << c.amount << " " << c.points;
    }
}
