// The coupon tab's rules without widgets: list cells, the one-coupon fill, save checks and
// bodies, the amount boxes' key filter.
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "policy/coupon_rules.h"

using namespace coupon_policy;

namespace {
// Each test starts from the same login. InsertBody and UpdateBody are given no login as an
// argument, yet their text opens with ID=demo&PassWord=pw, so the expected bodies in SaveBodies
// hold only while these two globals are set as here.
class CouponRules : public ::testing::Test {
protected:
    void SetUp() override {
        gLoginID = QStringLiteral("demo");
        gLoginPassWord = QStringLiteral("pw");
    }
};
}  // namespace

// The code picks the form of the cell. "D" joins two dates with a tilde and a line break, each cut
// to a two-digit year: 2030/05/31 00:00:00 gives 30.05.31, whatever its separators and with its
// time dropped. "0" has a word of its own, and other codes stand as a number of days, so 60 needs
// no entry in a fixed list.
TEST_F(CouponRules, PeriodCellByCode) {
    const struct {
        const char* code;
        const char* t1;
        const char* t2;
        const char* cell;
    } cases[] = {
        {"D", "2024-03-01", "2030-05-31", "24.03.01 ~\r\n30.05.31"},
        {"D", "2024.03.01", "2030/05/31 00:00:00", "24.03.01 ~\r\n30.05.31"},
        {"D", "언제", "", "언제 ~\r\n"},  // what cannot be read as a date stands as it came
        {"0", "", "", "당일"},
        {"7", "", "", "7일간"},
        {"60", "", "", "60일간"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PeriodCell(QString::fromUtf8(c.code), QString::fromUtf8(c.t1), QString::fromUtf8(c.t2)), QString::fromUtf8(c.cell))
            << c.code << " " << c.t1;
}

// Each menubrrs block becomes one row, and a benefit's text reaches its cell only when its YN flag
// is Y. The first record carries a saving of 500원 with savingYN N, so its fifth cell stays empty.
TEST_F(CouponRules, ListRowsStartEmptyAndShowOnlyTheBenefitsThatApply) {
    const QString reply = QStringLiteral(
        "<menubrrs>num[1]num couponname[가]couponname USE[Y]USE discountYN[Y]discountYN discount[10%]discount "
        "savingYN[N]savingYN saving[500원]saving giftYN[Y]giftYN giftText[쿠키]giftText timeText[0]timeText</menubrrs>"
        "<menubrrs>num[2]num USE[y]USE timeText[D]timeText time1[2024-01-02]time1 time2[2024-02-03]time2</menubrrs>"
        "<menubrrs></menubrrs>");
    const QVector<CouponRecord> rows = ReadCouponList(reply);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(CouponListCells(rows[0]), (QStringList{"1", "가", "진행중", "10%", "", "쿠키", "당일", "→"}));
    // Nothing of the record before: no name, no gift; lower-case "y" is not "Y".
    EXPECT_EQ(CouponListCells(rows[1]), (QStringList{"2", "", "진행중지", "", "", "", "24.01.02 ~\r\n24.02.03", "→"}));
    // An empty block still counts as a record. Its missing USE reads as stopped, and its missing
    // period code takes the days form with no number before it.
    EXPECT_EQ(CouponListCells(rows[2]), (QStringList{"", "", "진행중지", "", "", "", "일간", "→"}));
    // A reply without a record, be it empty or an error word, gives an empty list.
    EXPECT_TRUE(ReadCouponList(QString()).isEmpty());
    EXPECT_TRUE(ReadCouponList(QStringLiteral("실패")).isEmpty());
}

// The percent sign alone decides the kind, and the box then gets the amount without its unit
// signs. So "2.5%원" is a rate of 2.5, while "1,000원" is money and keeps its comma.
TEST_F(CouponRules, OneCouponFillsKindBeforeAmount) {
    const struct {
        const char* discount;
        bool rate;
        const char* box;
    } cases[] = {{"5%", true, "5"}, {"1,000원", false, "1,000"}, {"300", false, "300"}, {"2.5%원", true, "2.5"}};
    for (const auto& c : cases) {
        CouponPane pane;
        QString edit = QStringLiteral("before");
        ApplyOneCoupon(QStringLiteral("discountYN[N]discountYN discount[") + QString::fromUtf8(c.discount) +
                           QStringLiteral("]discount"),
                       pane, edit);
        EXPECT_EQ(pane.discountRate, c.rate) << c.discount;
        EXPECT_EQ(pane.discountAmount, QString::fromUtf8(c.box)) << c.discount;
        EXPECT_FALSE(pane.discountOn);
        EXPECT_EQ(edit, "before");  // a missing tag leaves what was there
    }
}

TEST_F(CouponRules, OneCouponPeriodStateAndMissingTags) {
    CouponPane cleared;
    // A date that none of the replies below holds, so a picker left alone can be told from one
    // that was filled.
    cleared.from = cleared.to = QDate(2025, 6, 1);
    QString edit;
    CouponPane p = cleared;
    ApplyOneCoupon(QStringLiteral("couponname[봄]couponname editcheck[X]editcheck timeText[D]timeText "
                                  "time1[2024-03-01]time1 time2[2030-05-31]time2 USE[N]USE discounText[안내]discounText"),
                   p, edit);
    EXPECT_EQ(p.name, "봄");
    EXPECT_EQ(edit, "X");
    EXPECT_EQ(p.period, "D");
    EXPECT_EQ(p.from, QDate(2024, 3, 1));
    EXPECT_EQ(p.to, QDate(2030, 5, 31));
    EXPECT_FALSE(p.inUse);
    EXPECT_EQ(p.discountMemo, "안내");
    // A code the period list does not hold is kept; an unreadable date leaves the picker.
    p = cleared;
    ApplyOneCoupon(QStringLiteral("timeText[60]timeText USE[Y]USE"), p, edit);
    EXPECT_EQ(p.period, "60");
    EXPECT_TRUE(p.inUse);
    p = cleared;
    ApplyOneCoupon(QStringLiteral("timeText[D]timeText time1[언제]time1"), p, edit);
    EXPECT_EQ(p.from, QDate(2025, 6, 1));
    // Nothing at all (a refused request): the pane as the clearing left it.
    p = cleared;
    ApplyOneCoupon(QString(), p, edit);
    // Only the dates of the cleared pane were set above, so period "0" and in use are what a new
    // CouponPane starts with.
    EXPECT_EQ(p.period, "0");
    EXPECT_TRUE(p.inUse);
    EXPECT_TRUE(p.name.isEmpty());
}

// An empty string means the save may go on; otherwise the result is the message to show.
TEST_F(CouponRules, SaveRefusals) {
    CouponPane p;
    EXPECT_EQ(SaveRefusal(p, false, QString()), "쿠폰명은 필수 입력 입니다!");
    p.name = QStringLiteral(" ");  // blanks count as a name
    EXPECT_EQ(SaveRefusal(p, false, QString()), "");
    const QString sns = QStringLiteral(
        "해당 쿠폰을 지급하는 SNS 이벤트가 있습니다.\n수정하시려면 해당 이벤트에서 쿠폰을 제거하세요.");
    // The refusal needs all three together: a change of a stored coupon, the edit mark "X", and
    // the coupon being taken out of use. Each other row breaks one of them and passes.
    const struct {
        bool change;
        const char* edit;
        bool inUse;
        bool refused;
    } cases[] = {{true, "X", true, false}, {true, "X", false, true}, {true, "O", false, false}, {false, "X", false, false}};
    for (const auto& c : cases) {
        p.inUse = c.inUse;
        EXPECT_EQ(SaveRefusal(p, c.change, QString::fromUtf8(c.edit)), c.refused ? sns : QString())
            << c.change << c.edit << c.inUse;
    }
}

// Values are joined into one form body, so a percent sign goes as %25 and an ampersand as %26, or
// they would be read as part of the form itself. Korean text and spaces stay as they are. In a
// name, the line feed turns into a space and the carriage return stays.
TEST_F(CouponRules, SaveBodies) {
    CouponPane p;
    p.name = QStringLiteral("첫줄\r\n둘째줄");
    p.discountOn = true;
    p.discountRate = true;
    p.savingAmount = QString();
    p.giftName = QStringLiteral("쿠키 & 우유");
    // A benefit that is off still sends its text beside its N flag: the empty saving goes as 0원
    // and the gift keeps its name. Period "0" leaves both dates empty.
    EXPECT_EQ(InsertBody(SaveRecord(p)),
              QStringLiteral("ID=demo&PassWord=pw&couponname=첫줄\r 둘째줄&discountYN=Y&discount=0%25&discountText="
                             "&savingYN=N&saving=0원&giftYN=N&giftText=쿠키 %26 우유&timeText=0&time1=&time2=&USE=Y"));
    p.period = QStringLiteral("D");
    p.from = QDate(2024, 3, 1);
    p.to = QDate(2030, 5, 31);
    p.inUse = false;
    p.discountAmount = QStringLiteral("1,000");
    p.discountRate = false;
    p.savingOn = true;
    p.savingRate = true;
    p.savingAmount = QStringLiteral("2.5");
    p.giftOn = true;
    // The unit follows the kind: 1,000 as money gets 원, 2.5 as a rate gets the escaped percent
    // sign. Period "D" is what brings the dates in.
    EXPECT_EQ(UpdateBody(QStringLiteral("207"), SaveRecord(p)),
              QStringLiteral("ID=demo&PassWord=pw&numt=207&couponname=첫줄\r 둘째줄&discountYN=Y&discount=1,000원"
                             "&discountText=&savingYN=Y&saving=2.5%25&giftYN=Y&giftText=쿠키 %26 우유&timeText=D"
                             "&time1=2024-03-01&time2=2030-05-31&USE=N"));
    // A stored period the list does not offer goes back as it came, without dates.
    p.period = QStringLiteral("60");
    // The pane still holds both dates from the step before; the period code, not the dates,
    // decides that none are sent.
    const CouponRecord r = SaveRecord(p);
    EXPECT_EQ(r.timeText, "60");
    EXPECT_TRUE(r.time1.isEmpty());
}

// The filter judges one key against what the box already holds. A point passes only for a rate
// without one yet, so "." is refused after "1.5". Control characters and keys that type no text
// pass, so that editing keys still work. A full-width digit, or two characters at once, does not.
TEST_F(CouponRules, AmountKeyFilterPerKind) {
    const struct {
        const char* typed;
        const char* box;
        bool money;
        bool rate;
    } cases[] = {
        {"7", "", true, true},   {"0", "12", true, true},  {".", "", false, true},   {".", "1.5", false, false},
        {"a", "", false, false}, {"-", "", false, false},  {"1", "1.", true, true},  {",", "1", false, false},
        {"\r", "", true, true},  {"\t", "", true, true},   {"\b", "", true, true},   {"\x16", "", true, true},
        {"", "", true, true},    {"１", "", false, false}, {"12", "", false, false},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed), box = QString::fromUtf8(c.box);
        EXPECT_EQ(AmountKeyPasses(typed, false, box), c.money) << "money '" << c.typed << "' in '" << c.box << "'";
        EXPECT_EQ(AmountKeyPasses(typed, true, box), c.rate) << "rate '" << c.typed << "' in '" << c.box << "'";
    }
}

// The whole amount is judged here, more strictly than key by key: the filter lets a point into an
// empty rate box, yet ".5" is refused, as a point needs digits on both sides. Money may hold
// commas but no point, a rate the reverse. Both kinds stop at the largest 32-bit signed number,
// 2147483647, and an empty amount passes only where the caller allows it.
TEST_F(CouponRules, AmountsAreNumbersOfTheirKindOrRefused) {
    const struct {
        const char* amount;
        bool rate;
        bool emptyAllowed;
        bool taken;
    } cases[] = {
        {"1,000", false, false, true},  // a stored thousands separator stays
        {"1.5", false, false, false},
        {"7.5", true, false, true},
        {"100", true, false, true},
        {"7.", true, false, false},
        {".5", true, false, false},
        {"7.5.2", true, false, false},
        {"1,000", true, false, false},
        {"-7.5", true, false, false},
        {"2147483647", false, false, true},
        {"2147483648", false, false, false},
        {"2147483648.5", true, false, false},
        {"", false, true, true},
        {"", true, false, false},
        {"7%", true, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountRefusal(QStringLiteral("할인"), QString::fromUtf8(c.amount), c.rate, c.emptyAllowed).isEmpty(), c.taken)
            << c.amount << (c.rate ? " rate" : " money");
}
