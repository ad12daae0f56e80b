/*
 * Feeds hand-written shop replies to the parsers for grade names, coupon descriptions and coupon
 * rows, and compares the results with exact expected values. A reply is a run of records, each
 * holding fields written as tag[value]tag. The coupon table puts a description in the last column
 * of each row, so the rules checked for a single record also show up there. No window or service
 * is needed, as the parsers work on plain strings.
 */
#include <gtest/gtest.h>

#include "foundation/lookup_tables.h"

namespace {
QString rec(const QString& s) { return QStringLiteral("<menubrrs>") + s + QStringLiteral("</menubrrs>"); }
}  // namespace

TEST(LookupTables, GradeNamesInReplyOrder) {
    // The status word stands before the first record and must not turn up as a name.
    const QString reply = QStringLiteral("성공") + rec(QStringLiteral("levelname[브론즈]levelname")) +
                          rec(QStringLiteral("levelname[실버]levelname")) + rec(QStringLiteral("levelname[골드]levelname"));
    EXPECT_EQ(ParseMemberLevelNames(reply),
              (QStringList{QStringLiteral("브론즈"), QStringLiteral("실버"), QStringLiteral("골드")}));
    // A record without the tag starts empty, never with the name before it.
    const QString gap = rec(QStringLiteral("levelname[A]levelname")) + rec(QStringLiteral("num[2]num"));
    EXPECT_EQ(ParseMemberLevelNames(gap), (QStringList{QStringLiteral("A"), QString()}));
    // Text without a record gives an empty list, the same as a null string.
    EXPECT_TRUE(ParseMemberLevelNames(QStringLiteral("실패")).isEmpty());
    EXPECT_TRUE(ParseMemberLevelNames(QString()).isEmpty());
}

TEST(LookupTables, CouponDescriptions) {
    struct Case {
        const char* record;
        const char* description;
    };
    // USE must be exactly Y: a small y or an empty value gives an empty description, whatever else
    // the record holds.
    const Case cases[] = {
        {"num[1]numcouponname[적립쿠폰]couponnameUSE[Y]USEdiscountYN[N]discountYNsavingYN[Y]savingYNsaving[500]saving"
         "giftYN[N]giftYNtimeText[0]timeText",
         "쿠폰: 적립쿠폰\r\n적립:500\r\n기한 : 당일\n"},
        {"couponname[기간]couponnameUSE[Y]USEdiscountYN[Y]discountYNdiscount[10%]discounttimeText[D]timeText"
         "time1[2022-09-01]time1time2[2022-09-30]time2",
         "쿠폰: 기간\r\n할인:10%\r\n기한 : 2022-09-01 ~ 2022-09-30\n"},
        {"couponname[선물]couponnameUSE[Y]USEgiftYN[Y]giftYNgiftText[음료]giftTexttimeText[3]timeText",
         "쿠폰: 선물\r\n상품:음료\r\n기한 : 3일간\n"},
        // Missing flags count as passed when the value is there; missing dates drop the term.
        {"couponname[무표시]couponnameUSE[Y]USEsaving[7]saving", "쿠폰: 무표시\r\n적립:7"},
        {"couponname[값없음]couponnameUSE[Y]USEdiscountYN[Y]discountYNtimeText[D]timeTexttime1[2022-01-01]time1", "쿠폰: 값없음"},
        {"couponname[미사용]couponnameUSE[y]USEsavingYN[Y]savingYNsaving[1]saving", ""},
        {"couponname[빈값]couponnameUSE[]USE", ""},
    };
    // The record is printed on failure, which tells the rows of the table apart.
    for (const Case& c : cases)
        EXPECT_EQ(CouponDescription(QString::fromUtf8(c.record)), QString::fromUtf8(c.description)) << c.record;
}

TEST(LookupTables, CouponRowsForEveryRecord) {
    // USE[N] empties only the description: the coupon still gets its row, with name, second name
    // and number in that order.
    const QString reply = rec(QStringLiteral("num[11]numcouponname[A]couponnamecouponname2[A2]couponname2USE[N]USE")) +
                          rec(QStringLiteral("num[12]numcouponname[B]couponnameUSE[Y]USEtimeText[0]timeText"));
    const auto table = ParseCouponTable(reply);
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table[0], (QStringList{QStringLiteral("A"), QStringLiteral("A2"), QStringLiteral("11"), QString()}));
    EXPECT_EQ(table[1],
              (QStringList{QStringLiteral("B"), QString(), QStringLiteral("12"), QStringLiteral("쿠폰: B\r\n기한 : 당일\n")}));
    EXPECT_TRUE(ParseCouponTable(QStringLiteral("실패")).isEmpty());
}
