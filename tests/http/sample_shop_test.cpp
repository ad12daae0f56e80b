// The sample shop answers the sign-in and its look-ups in the reply grammar.
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

namespace {
class SampleShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsvc::PointClientAt(svc);
        gLoginID = svc.shop().data().loginId;
        gLoginPassWord = svc.shop().data().password;
    }
    QString post(const QString& path) { return PostLogged(QStringLiteral("t"), path, RequestBody()).text; }
    testsvc::TestService svc;
};

TEST_F(SampleShopTest, LoginGivesTheShopAndItsRates) {
    const QString r = post(QStringLiteral("/program/logins.php"));
    EXPECT_TRUE(HasMarker(r, QStringLiteral("성공")));
    EXPECT_EQ(GetTagValue(r, QStringLiteral("번호")), QStringLiteral("1001"));
    EXPECT_EQ(GetTagValue(r, QStringLiteral("storename")), QStringLiteral("큐엔타 샘플매장"));
    EXPECT_EQ(GetTagValue(r, QStringLiteral("QRC")), QStringLiteral("qrc1001"));
    EXPECT_EQ(GetTagValue(r, QStringLiteral("cash")), QStringLiteral("5"));
    EXPECT_EQ(GetTagValue(r, QStringLiteral("card")), QStringLiteral("3"));  // first "card[" wins
    EXPECT_EQ(GetTagValue(r, QStringLiteral("cashcard")), QStringLiteral("4"));

    gLoginPassWord = QStringLiteral("wrong");
    const QString bad = post(QStringLiteral("/program/logins.php"));
    EXPECT_FALSE(HasMarker(bad, QStringLiteral("성공")));
    // Every other endpoint refuses a wrong login too.
    EXPECT_FALSE(post(QStringLiteral("/program/alramsavingLoading.php")).contains(QStringLiteral("smsPoint[")));
}

TEST_F(SampleShopTest, GradesCouponsAndBalance) {
    const QVector<QStringList> grades =
        ReadTaggedRecords(post(QStringLiteral("/program/MemberLevelLoading.php")), QStringLiteral("menubrrs"), {"levelname"});
    ASSERT_EQ(grades.size(), 3);
    EXPECT_EQ(grades[0][0], QStringLiteral("일반"));
    EXPECT_EQ(grades[2][0], QStringLiteral("골드"));

    const QVector<QStringList> coupons = ReadTaggedRecords(post(QStringLiteral("/vbPHP/couponload.php")),
                                                           QStringLiteral("menubrrs"), {"num", "couponname", "USE", "timeText"});
    ASSERT_GE(coupons.size(), 4);  // other areas add coupons after the four demo ones
    EXPECT_EQ(coupons[0], (QStringList{"201", "웰컴쿠폰", "Y", "30"}));
    EXPECT_EQ(coupons[3][2], QStringLiteral("N"));

    EXPECT_EQ(GetTagValue(post(QStringLiteral("/program/alramsavingLoading.php")), QStringLiteral("smsPoint")),
              QStringLiteral("12000"));
    svc.shop().with([](ShopData& d) { d.smsBalance = 450; });
    EXPECT_EQ(GetTagValue(post(QStringLiteral("/program/alramsavingLoading.php")), QStringLiteral("smsPoint")),
              QStringLiteral("450"));
}

TEST_F(SampleShopTest, ScriptedRepliesTakePrecedenceAndUnknownPathsAre404) {
    svc.setReply(QStringLiteral("/program/logins.php"), QStringLiteral("실패"));
    EXPECT_EQ(post(QStringLiteral("/program/logins.php")), QStringLiteral("실패"));
    svc.clearReplies();
    EXPECT_TRUE(HasMarker(post(QStringLiteral("/program/logins.php")), QStringLiteral("성공")));
    const HttpReply r = PostLogged(QStringLiteral("t"), QStringLiteral("/program/nothing.php"), RequestBody());
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(svc.count(QStringLiteral("/program/logins.php")), 2);
}
}  // namespace
