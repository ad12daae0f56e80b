// The rules of the 기본설정 tab without widgets: the function record reader, the link button's
// value, the savers' bodies, the point-policy rules and the referral tail.
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "shopsettings/point_policy.h"
#include "shopsettings/referral_switch.h"
#include "foundation/shop_function_settings.h"

namespace {
// The savers take no credentials as arguments; the expected bodies show that they read these
// globals. A test that checks a whole body therefore needs this fixture, while the plain readers
// run under TEST.
struct LoggedIn : ::testing::Test {
    void SetUp() override {
        gLoginID = QStringLiteral("demo");
        gLoginPassWord = QStringLiteral("pw");
    }
};
// Must match the two values set in SetUp, since the full-body checks below compare against this
// prefix.
const QString kLogin = QStringLiteral("ID=demo&PassWord=pw");
}  // namespace

// zzimYN decides whether a reply counts as a record. Without it, present is false and even the
// PointGiftYN[Y] standing in the text is left unread.
TEST(FunctionRecord, IsReadOnlyWithZzimAndEachMissingTagStaysUnread) {
    const ShopFunctionSettings none = ReadShopFunctionSettings(QStringLiteral("PointGiftYN[Y]PointGiftYN takeoutYN[Y]takeoutYN"));
    EXPECT_FALSE(none.present);
    EXPECT_FALSE(none.PointGiftYN.has_value());

    // The value of zzimYN does not matter for presence, so a lower-case "y" is enough. The mapLink
    // value holds ?, = and & unescaped and still comes back whole, because a value ends at its
    // closing tag.
    const ShopFunctionSettings s = ReadShopFunctionSettings(
        QStringLiteral("zzimYN[y]zzimYN PointGiftType[1]PointGiftType WaitYN[Y]WaitYN DeliveryYN[N]DeliveryYN "
                       "mapLink[http://m.example/a?b=1&c=2]mapLink tabletsavingpopupYN[Y]tabletsavingpopupYN"));
    EXPECT_TRUE(s.present);
    EXPECT_FALSE(s.PointGiftYN.has_value());
    EXPECT_EQ(s.PointGiftType, QStringLiteral("1"));
    EXPECT_EQ(s.mapLink, QStringLiteral("http://m.example/a?b=1&c=2"));
    EXPECT_FALSE(s.maplinkb.has_value());
    EXPECT_EQ(s.tabletsavingpopupYN, QStringLiteral("Y"));
    // Switch rows: only "Y" is on; "y" and a missing takeoutYN are off.
    const bool expected[5] = {false, false, false, true, false};
    // Row 3 is on through WaitYN[Y]. Row 2 is off because zzimYN holds "y", and row 4 because
    // DeliveryYN holds "N".
    for (int row = 0; row <= 4; ++row) EXPECT_EQ(shop_functions::RowState(s, row), expected[row]) << row;
    EXPECT_FALSE(IsYes(std::nullopt));
    EXPECT_FALSE(IsYes(QStringLiteral("y")));
    EXPECT_TRUE(IsYes(QStringLiteral("Y")));
}

// The link button's three values travel as one field that is itself a small tagged record. Writer
// and reader must agree on its tags, so the text built here is read back below.
TEST(FunctionRecord, LinkButtonValueBothWaysAndPartly) {
    const QString on = MapLinkButtonValue(QStringLiteral("예약"), QStringLiteral("https://x.example/r"), true);
    EXPECT_EQ(on, QStringLiteral(" buttonnamed[예약]buttonnamed buttonlinked[https://x.example/r]buttonlinked "
                                 "buttonlinkedYN[Y]buttonlinkedYN"));
    // With no name and no link the shown flag is still written, as N.
    EXPECT_TRUE(MapLinkButtonValue(QString(), QString(), false).endsWith(QStringLiteral(" buttonlinkedYN[N]buttonlinkedYN")));
    const MapLinkButton b = ReadMapLinkButton(on);
    EXPECT_EQ(b.name, QStringLiteral("예약"));
    EXPECT_EQ(b.link, QStringLiteral("https://x.example/r"));
    EXPECT_EQ(b.shown, QStringLiteral("Y"));
    // A tag that is absent gives nullopt, not an empty string, and does not stop the others from
    // being read.
    const MapLinkButton part = ReadMapLinkButton(QStringLiteral(" buttonlinkedYN[N]buttonlinkedYN"));
    EXPECT_FALSE(part.name.has_value());
    EXPECT_EQ(part.shown, QStringLiteral("N"));
}

// Each saver returns a path and a body, so the whole request can be checked without sending it.
// GiftSave sends the type even when the gift is off, with 0 for all members and 1 for chosen ones.
// In a link, & becomes %26 and = becomes %3D; left as they are, "&b=2" would read as a further
// field.
TEST_F(LoggedIn, FunctionSaversBodies) {
    struct Case {
        shop_functions::Save save;
        const char* path;
        const char* tail;
    } cases[] = {
        {shop_functions::GiftSave(true, true), "/Admin/functioneditpoint.php", "&PointGiftYN=Y&PointGiftType=0"},
        {shop_functions::GiftSave(false, true), "/Admin/functioneditpoint.php", "&PointGiftYN=N&PointGiftType=0"},
        {shop_functions::GiftSave(true, false), "/Admin/functioneditpoint.php", "&PointGiftYN=Y&PointGiftType=1"},
        {shop_functions::MinPointSave(1500), "/Admin/functioneditminpoint.php", "&minpoint=1500"},
        // The largest number a box takes goes out whole.
        {shop_functions::MinPointSave(2147483647), "/Admin/functioneditminpoint.php", "&minpoint=2147483647"},
        {shop_functions::MapLinkSave(QStringLiteral("http://m.example/?a=1&b=2")), "/Admin/functioneditmaplink.php",
         "&link=http://m.example/?a%3D1%26b%3D2"},
        {shop_functions::MapLinkButtonSave(QStringLiteral("소식"), QStringLiteral("l"), false), "/Admin/functioneditmaplinkb.php",
         "&maplinkb= buttonnamed[소식]buttonnamed buttonlinked[l]buttonlinked buttonlinkedYN[N]buttonlinkedYN"},
        {shop_functions::OnOffSave(1, true), "/Admin/functionedit.php", "&CheckT1=TO&CheckT2=ON"},
        {shop_functions::OnOffSave(2, false), "/Admin/functionedit.php", "&CheckT1=zzim&CheckT2=OFF"},
        {shop_functions::OnOffSave(3, true), "/Admin/functionedit.php", "&CheckT1=Wait&CheckT2=ON"},
        {shop_functions::OnOffSave(4, false), "/Admin/functionedit.php", "&CheckT1=delivery&CheckT2=OFF"},
    };
    // The tails hold Korean text and so are decoded as UTF-8; the paths are plain ASCII.
    for (const Case& c : cases) {
        EXPECT_EQ(c.save.path, QString::fromLatin1(c.path));
        EXPECT_EQ(c.save.body.text(), kLogin + QString::fromUtf8(c.tail)) << c.tail;
    }
    // Only rows 1 to 4 are shown with a key for functionedit.php. Row 6, the referral switch, is
    // saved through its own request, so an empty key here means there is nothing to send this way.
    EXPECT_TRUE(shop_functions::OnOffKey(0).isEmpty());
    EXPECT_TRUE(shop_functions::OnOffKey(6).isEmpty());
}

// The rule number is the tab's button number less 4: button 4 gives rule 0 (PointReg) and button
// 17 gives rule 13 (PointReg2). Renumbering the buttons would send a value under the wrong key.
TEST_F(LoggedIn, PointPolicyKeyAndValuePerButton) {
    // The texts go out just as the row holds them: "30일" keeps its unit and "1,000" its comma,
    // unlike the minimum point, which is sent as a number.
    point_policy::Rows rows;
    rows.regDays = QStringLiteral("365");
    rows.buyDays = QStringLiteral("30일");
    rows.useIndex = 1;
    rows.limit = QStringLiteral("1,000");
    rows.accumulateOnUse = true;
    // -1 is Qt's index for a combo box without a choice, and it is sent as such.
    rows.buyTypeIndex = -1;
    const struct {
        int n;
        const char* key;
        const char* value;
    } cases[] = {{0, "PointReg", "365"},     {13, "PointReg2", "30일"}, {1, "PointUSE", "1"},
                 {2, "PointLimit", "1,000"}, {3, "PointUSEYN", "Y"},    {4, "PointBuyType", "-1"}};
    for (const auto& c : cases) {
        const point_policy::Rule r = point_policy::RuleFor(c.n, rows);
        EXPECT_EQ(r.key, QString::fromLatin1(c.key)) << c.n;
        EXPECT_EQ(r.value, QString::fromUtf8(c.value)) << c.n;
    }
    rows.accumulateOnUse = false;
    EXPECT_EQ(point_policy::RuleFor(3, rows).value, QStringLiteral("N"));
    // A number without a rule gives an empty key instead of falling back to another rule.
    EXPECT_TRUE(point_policy::RuleFor(5, rows).key.isEmpty());
    // The key travels in checks1 and the value in checks2, so one address serves all the rules.
    EXPECT_EQ(point_policy::SaveBody(point_policy::RuleFor(13, rows)).text(),
              kLogin + QStringLiteral("&checks1=PointReg2&checks2=30일"));
}

// The purchase days are read from the tag PointRegs2 but saved under the key PointReg2, so the two
// names must not be merged. The reader turns the !줄바꿈! marker into CR LF and keeps PointUSEYN as
// sent, leaving the yes/no decision to its user.
TEST(PointPolicy, ReaderAndListSelections) {
    const ShopPointPolicy p = ReadShopPointPolicy(
        QStringLiteral("PointReg[3!줄바꿈!65]PointReg PointRegs2[30]PointRegs2 PointUSE[1]PointUSE PointUSEYN[y]PointUSEYN"));
    EXPECT_EQ(p.PointReg, QStringLiteral("3\r\n65"));
    EXPECT_EQ(p.PointRegs2, QStringLiteral("30"));
    EXPECT_EQ(p.PointUSEYN, QStringLiteral("y"));
    EXPECT_FALSE(p.PointLimit.has_value());
    EXPECT_FALSE(p.PointBuyType.has_value());

    const struct {
        std::optional<QString> value;
        std::optional<int> index;
    } cases[] = {{QStringLiteral("0"), 0},   {QStringLiteral("2"), 2},    {QStringLiteral("-1"), -1},
                 {QStringLiteral("3"), {}},  {QStringLiteral("abc"), {}}, {QStringLiteral(""), {}},
                 {QStringLiteral(" 1 "), 1}, {QStringLiteral("-2"), {}},  {std::nullopt, {}}};
    // With a list of 3 entries the accepted numbers are -1 to 2, where -1 means no choice. 3 and
    // -2 are out of range, and text, an empty value or a missing one give no index either. Spaces
    // around a number are ignored, so " 1 " selects entry 1.
    for (const auto& c : cases) EXPECT_EQ(PolicyListIndex(c.value, 3), c.index) << c.value.value_or("(none)").toStdString();
}

TEST_F(LoggedIn, ReferralTailKeepsTheValuesAndTheirOrder) {
    const QString full = QStringLiteral(
        "YNS[Y]YNS eventName[가을 A&B]eventName SaveYN1[Y]SaveYN1 SaveText1[1000원]SaveText1 SaveText1s[5%]SaveText1s "
        "CouponYN1[N]CouponYN1 CouponNum1[201]CouponNum1 SaveYN2[Y]SaveYN2 SaveText2[3%]SaveText2 "
        "SaveText2s[300원]SaveText2s CouponYN2[Y]CouponYN2 CouponNum2[202]CouponNum2 time1[7]time1 "
        "benefitText[감사!줄바꿈!합니다]benefitText benefitText2[환영]benefitText2");
    // The tail follows its own order, not the record's: time1 moves up behind eventName, and
    // benefitText comes before SaveYN2. Values are escaped (5% becomes 5%25), while the !줄바꿈!
    // marker stays as it is, so a line break survives the trip back. YNS is left out because
    // SaveBody adds the new state itself.
    const QString tail = referral_switch::Tail(full);
    EXPECT_EQ(tail, QStringLiteral("&eventName=가을 A%26B&time1=7&SaveYN1=Y&SaveText1=1000원&SaveText1s=5%25&CouponYN1=N"
                                   "&CouponNum1=201&benefitText=감사!줄바꿈!합니다&SaveYN2=Y&SaveText2=3%25"
                                   "&SaveText2s=300원&CouponYN2=Y&CouponNum2=202&benefitText2=환영"));
    EXPECT_EQ(referral_switch::Running(full), true);

    // A tag missing from the record drops its field from the tail altogether; no empty
    // benefitText2 is sent.
    QString noBenefit2 = full;
    noBenefit2.remove(QStringLiteral(" benefitText2[환영]benefitText2"));
    EXPECT_TRUE(referral_switch::Tail(noBenefit2).endsWith(QStringLiteral("&CouponNum2=202")));

    EXPECT_TRUE(referral_switch::Tail(QString()).isEmpty());
    // No record means the state is unknown, which is different from off. Any value other than "Y",
    // such as the "y" below, is off.
    EXPECT_FALSE(referral_switch::Running(QString()).has_value());
    EXPECT_EQ(referral_switch::Running(QStringLiteral("YNS[y]YNS")), false);
    // The new state goes last, and under the name YNs, not the YNS of the record.
    EXPECT_EQ(referral_switch::SaveBody(QStringLiteral("&eventName=x"), QStringLiteral("N")),
              kLogin + QStringLiteral("&eventName=x&YNs=N"));
}
