// The referral and first-signup tabs' rules without widgets.
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "policy/referral_rules.h"

using namespace referral_policy;

namespace {
// Checks how tagged replies become pane fields and how pane fields become form bodies, with no
// window or network involved. One direction feeds text of the form tag[value]tag to an Apply
// function, and the other passes a filled pane to a body or text function. The fixture sets the
// global login before each test because the save bodies start with ID and PassWord taken from it.
// In the arrays of two, index 0 is the referring member and index 1 the referred one.
class ReferralRules : public ::testing::Test {
protected:
    void SetUp() override {
        gLoginID = QStringLiteral("demo");
        gLoginPassWord = QStringLiteral("pw");
    }
};
}  // namespace

TEST_F(ReferralRules, LoadUnitsAmountsCouponsAndPeriod) {
    // The unit comes from the cash amount alone: "5%" sets rate although the card amount is
    // "300원", and an empty cash amount gives false although the card says "2%". Both boxes get the
    // number without its unit.
    const struct {
        const char* cash;
        const char* card;
        bool rate;
        const char* cashBox;
        const char* cardBox;
    } units[] = {{"1000원", "500원", false, "1000", "500"}, {"5%", "300원", true, "5", "300"}, {"", "2%", false, "", "2"}};
    for (const auto& u : units) {
        ReferralPane p;
        const ReferralCoupons c = ApplyReferralReply(QStringLiteral("SaveText2[") + QString::fromUtf8(u.cash) +
                                                         QStringLiteral("]SaveText2 SaveText2s[") + QString::fromUtf8(u.card) +
                                                         QStringLiteral("]SaveText2s"),
                                                     p);
        EXPECT_EQ(p.member[1].rate, u.rate) << u.cash;
        EXPECT_EQ(p.member[1].cash, QString::fromUtf8(u.cashBox)) << u.cash;
        EXPECT_EQ(p.member[1].card, QString::fromUtf8(u.cardBox)) << u.cash;
        EXPECT_EQ(p.member[0].cash, "");  // the referring member's amounts are not touched
        EXPECT_FALSE(c.has[0] || c.has[1]);
    }
    // An empty value and exactly "0" mean once. The value is compared as text, so "00" counts as a
    // period in days.
    const struct {
        const char* time1;
        bool once;
    } periods[] = {{"0", true}, {"", true}, {"7", false}, {"00", false}};
    for (const auto& t : periods) {
        ReferralPane p;
        // Starting from the opposite value proves that the reply sets once both ways instead of
        // leaving it as it was.
        p.once = !t.once;
        ApplyReferralReply(QStringLiteral("time1[") + QString::fromUtf8(t.time1) + QStringLiteral("]time1"), p);
        EXPECT_EQ(p.once, t.once) << t.time1;
        EXPECT_EQ(p.days, QString::fromUtf8(t.time1));
    }
    ReferralPane p;
    p.eventName = QStringLiteral("그대로");
    const ReferralCoupons c = ApplyReferralReply(
        QStringLiteral("YNS[Y]YNS CouponNum1[]CouponNum1 CouponNum2[999]CouponNum2 CouponYN2[Y]CouponYN2 "
                       "benefitText[a!줄바꿈!b]benefitText benefitText2[c]benefitText2"),
        p);
    EXPECT_TRUE(p.running);
    EXPECT_EQ(p.eventName, "그대로");  // no tag, no change
    // CouponNum1 is present but empty and still sets has[0], so a caller can tell an empty number
    // from a missing tag.
    EXPECT_TRUE(c.has[0] && c.has[1]);
    EXPECT_EQ(c.number[0], "");
    EXPECT_EQ(c.number[1], "999");
    EXPECT_TRUE(p.member[1].couponOn);
    EXPECT_EQ(p.notice[0], "a\nb");
    EXPECT_EQ(p.notice[1], "c");
}

TEST_F(ReferralRules, SaveCorrectsTheDaysAndWritesTheFieldsInOrder) {
    // Empty, zero and negative days become "1", while "00" and "1,5" pass through unchanged.
    const struct {
        const char* in;
        const char* out;
    } days[] = {{"", "1"}, {"0", "1"}, {"-2", "1"}, {"00", "00"}, {"7", "7"}, {"1,5", "1,5"}};
    for (const auto& d : days) EXPECT_EQ(CorrectedDays(QString::fromUtf8(d.in)), QString::fromUtf8(d.out)) << d.in;

    ReferralPane p;
    p.running = true;
    p.eventName = QStringLiteral("친구 추천");
    // The values stand for reward on, percent unit, cash, card and coupon on, in that order.
    p.member[0] = {true, false, QStringLiteral("1000"), QStringLiteral("500"), false};
    p.member[1] = {false, true, QStringLiteral("5"), QString(), true};
    p.once = true;
    p.days = QStringLiteral("1");
    p.notice[0] = QStringLiteral("a\r\nb");
    p.notice[1] = QStringLiteral("c\nd");
    // The unit is added even to an empty amount, so the second card amount goes out as "%25", an
    // escaped percent sign. In the notices only LF turns into the marker and a CR before it stays.
    // Since once is set, time1 is "0" although days holds "1".
    EXPECT_EQ(ReferralSaveBody(p, QStringLiteral("201"), QString()),
              QStringLiteral("ID=demo&PassWord=pw&eventName=친구 추천&SaveYN1=Y&SaveText1=1000원&SaveText1s=500원"
                             "&CouponYN1=N&CouponNum1=201&SaveYN2=N&SaveText2=5%25&SaveText2s=%25&CouponYN2=Y"
                             "&benefitText=a\r!줄바꿈!b&benefitText2=c!줄바꿈!d&CouponNum2=&time1=0&YNs=Y"));
    p.once = false;
    p.days = QStringLiteral("7");
    p.running = false;
    const QString body = ReferralSaveBody(p, QString(), QString());
    EXPECT_TRUE(body.endsWith(QStringLiteral("&time1=7&YNs=N")));
}

TEST_F(ReferralRules, FirstSignupTextBothWays) {
    FirstSignupPane p;
    p.running = false;
    p.pointOn = true;
    p.couponOn = false;
    p.points = QStringLiteral("1000");
    const QString written = FirstSignupText(p, QStringLiteral("202"));
    // Each piece carries a blank on both sides, which gives two blanks between neighbours and one
    // at either end.
    EXPECT_EQ(written, QStringLiteral(" YN[N]YN  YNPOINT[Y]YNPOINT  YNCoupon[N]YNCoupon  YNPOINTTEXT[1000]YNPOINTTEXT  "
                                      "YNCOUPONTEXT[202]YNCOUPONTEXT "));
    FirstSignupPane back;
    // The pane starts as running so that the N in the text has to be applied to pass.
    back.running = true;
    QString coupon;
    EXPECT_TRUE(ApplyFirstSignupReply(QStringLiteral("성공 FirstSignupText[") + written + QStringLiteral("]FirstSignupText"),
                                      back, coupon));
    EXPECT_FALSE(back.running);
    EXPECT_TRUE(back.pointOn);
    EXPECT_FALSE(back.couponOn);
    EXPECT_EQ(back.points, "1000");
    EXPECT_EQ(coupon, "202");
    // Empty points and no coupon (a shop without coupons) are written all the same.
    p.points.clear();
    EXPECT_EQ(FirstSignupSaveBody(p, QString()),
              QStringLiteral("ID=demo&PassWord=pw&FirstSignupText= YN[N]YN  YNPOINT[Y]YNPOINT  YNCoupon[N]YNCoupon  "
                             "YNPOINTTEXT[]YNPOINTTEXT  YNCOUPONTEXT[]YNCOUPONTEXT "));
    // No text, or a piece missing: what the pane shows stays.
    FirstSignupPane kept;
    kept.points = QStringLiteral("300");
    QString none = QStringLiteral("x");
    EXPECT_FALSE(ApplyFirstSignupReply(QString(), kept, none));
    // This text has YN but none of the other pieces, so the call returns false and leaves both the
    // pane and the coupon alone.
    EXPECT_FALSE(ApplyFirstSignupReply(QStringLiteral("FirstSignupText[ YN[Y]YN ]FirstSignupText"), kept, none));
    EXPECT_TRUE(kept.running);
    EXPECT_EQ(kept.points, "300");
    EXPECT_EQ(none, "x");
}
