// The sample shop answers the sign-in and its look-ups in the reply grammar.
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

namespace {
// gtest builds a new fixture for each test, so rates, balances or scripted replies set on svc in
// one test are gone in the next.
class SampleShopTest : public ::testing::Test {
protected:
    void SetUp() override { testsvc::SignInToShop(svc); }
    // Keeps only the reply's text; a test that needs the status calls PostLogged itself.
    QString post(const QString& path) { return PostLogged(QStringLiteral("t"), path, RequestBody()).text; }
    testsvc::TestService svc;
};

TEST_F(SampleShopTest, LoginGivesTheShopAndItsRates) {
    const QString r = post(QStringLiteral("/program/logins.php"));
    EXPECT_TRUE(HasMarker(r, QStringLiteral("성공")));
    // Three different values, so a tag read from the wrong place shows up. They are set after the
    // first sign-in, and a second one has to fetch them.
    svc.shop().with([](ShopData& d) {
        d.rateCash = 5;
        d.rateCard = 3;
        d.rateCashCard = 4.5;
    });
    const ShopData& d = svc.shop().data();
    EXPECT_EQ(GetTagValue(r, QStringLiteral("번호")), d.storeNumber);
    EXPECT_EQ(GetTagValue(r, QStringLiteral("storename")), d.storeName);
    EXPECT_EQ(GetTagValue(r, QStringLiteral("QRC")), d.qrCode);
    const QString rates = post(QStringLiteral("/program/logins.php"));
    // "cashcard[" also contains "card[", so reading 3 and not 4.5 for card depends on the card tag
    // coming before cashcard in the reply.
    EXPECT_EQ(GetTagValue(rates, QStringLiteral("cash")), QStringLiteral("5"));
    EXPECT_EQ(GetTagValue(rates, QStringLiteral("card")), QStringLiteral("3"));  // first "card[" wins
    EXPECT_EQ(GetTagValue(rates, QStringLiteral("cashcard")), QStringLiteral("4.5"));

    // The password reaches the request through this global: post() passes no credentials, yet the
    // next reply changes.
    gLoginPassWord = QStringLiteral("wrong");
    const QString bad = post(QStringLiteral("/program/logins.php"));
    EXPECT_FALSE(HasMarker(bad, QStringLiteral("성공")));
    // Every other endpoint refuses a wrong login too.
    EXPECT_FALSE(post(QStringLiteral("/program/alramsavingLoading.php")).contains(QStringLiteral("smsPoint[")));
}

TEST_F(SampleShopTest, GradesCouponsAndBalance) {
    const QVector<QStringList> grades = ReadTaggedRecords(post(QStringLiteral("/program/MemberLevelLoading.php")),
                                                          QStringLiteral("menubrrs"), {"levelname"});
    // Other areas may add to the demo data: compare with the shop's own.
    const ShopData& d = svc.shop().data();
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(grades.size(), d.grades.size());
    for (qsizetype i = 0; i < grades.size(); ++i) EXPECT_EQ(grades[i][0], d.grades[i].name);

    // The order of the names here sets the order of each record's fields, and the list compared
    // below must follow it.
    const QVector<QStringList> coupons = ReadTaggedRecords(post(QStringLiteral("/vbPHP/couponload.php")),
                                                           QStringLiteral("menubrrs"), {"num", "couponname", "USE", "timeText"});
    ASSERT_EQ(coupons.size(), d.coupons.size());
    for (qsizetype i = 0; i < coupons.size(); ++i)
        EXPECT_EQ(coupons[i], (QStringList{d.coupons[i].number, d.coupons[i].name, d.coupons[i].use, d.coupons[i].timeText}));

    EXPECT_EQ(GetTagValue(post(QStringLiteral("/program/alramsavingLoading.php")), QStringLiteral("smsPoint")),
              QString::number(d.smsBalance));
    // Changed between two requests with no new sign-in, so the second reply must take the balance
    // from the shop's current data.
    svc.shop().with([](ShopData& d) { d.smsBalance = 450; });
    EXPECT_EQ(GetTagValue(post(QStringLiteral("/program/alramsavingLoading.php")), QStringLiteral("smsPoint")),
              QStringLiteral("450"));
}

TEST_F(SampleShopTest, ScriptedRepliesTakePrecedenceAndUnknownPathsAre404) {
    svc.setReply(QStringLiteral("/program/logins.php"), QStringLiteral("실패"));
    EXPECT_EQ(post(QStringLiteral("/program/logins.php")), QStringLiteral("실패"));
    // From here the shop answers the same path itself again.
    svc.clearReplies();
    EXPECT_TRUE(HasMarker(post(QStringLiteral("/program/logins.php")), QStringLiteral("성공")));
    const HttpReply r = PostLogged(QStringLiteral("t"), QStringLiteral("/program/nothing.php"), RequestBody());
    EXPECT_EQ(r.status, 404);
    // Two are the posts above, one scripted and one answered by the shop: scripted replies count
    // too, and the sign-in in SetUp adds none.
    EXPECT_EQ(svc.count(QStringLiteral("/program/logins.php")), 2);
}
}  // namespace
