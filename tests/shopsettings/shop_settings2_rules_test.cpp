// Rules of the app buttons, the admin-app list, the business-type picker, the logo upload and
// the tablet record, without widgets.
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "foundation/lib_winhttp.h"
#include "service/test_service.h"
#include "shopsettings/admin_app.h"
#include "shopsettings/app_buttons.h"
#include "shopsettings/shop_logo.h"
#include "shopsettings/tablet_settings.h"

namespace {
// The body builders take the shop's login from these globals, so the fixed values give each
// expected body its "ID=demo&PassWord=pw" start. Nothing puts the old values back afterwards; a
// test outside this fixture that depends on them sets its own, as ShopLogo and TabletRecord do.
struct LoggedIn2 : ::testing::Test {
    void SetUp() override {
        gLoginID = QStringLiteral("demo");
        gLoginPassWord = QStringLiteral("pw");
    }
};
// One text per order box, in box order. The texts go through Latin-1, so keep them to plain
// digits.
QStringList Orders(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out << QString::fromLatin1(t);
    return out;
}
}  // namespace

TEST(AppButtons, OrderCheckAndTextSort) {
    EXPECT_TRUE(app_buttons::OrdersComplete(Orders({"0", "1", "2", "3", "4", "5", "6", "7", "8"})));
    EXPECT_FALSE(app_buttons::OrdersComplete(Orders({"0", "1", "2", "3", "4", "5", "6", "3", "8"})));  // no 7
    // A digit standing inside another box's text counts: "78" holds the missing 7.
    EXPECT_TRUE(app_buttons::OrdersComplete(Orders({"0", "1", "2", "3", "4", "5", "6", "78", "3"})));
    // The 1 has no box of its own here; it is found inside "10".
    EXPECT_TRUE(app_buttons::OrdersComplete(Orders({"10", "2", "3", "4", "5", "6", "7", "8", "0"})));

    // Orders as decimal texts, sorted as texts: "10" before "2", "05" read as 5.
    EXPECT_EQ(app_buttons::SaveOrder(Orders({"0", "10", "2", "3", "4", "05", "6", "7", "8"})),
              (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The result lists box indexes in the order their buttons are saved, not the typed numbers.
    // Here box 8 holds "0", so 8 comes first.
    EXPECT_EQ(app_buttons::SaveOrder(Orders({"8", "7", "6", "5", "4", "3", "2", "1", "0"})),
              (QVector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
    // As texts the boxes sort "0", "1", "10", "2", "3" and so on. "1" stands in box 3, "10" in box
    // 2 and "2" in box 1, which gives 0, 3, 2, 1.
    EXPECT_EQ(app_buttons::SaveOrder(Orders({"0", "2", "10", "1", "3", "4", "5", "6", "7"})),
              (QVector<int>{0, 3, 2, 1, 4, 5, 6, 7, 8}));
}

TEST_F(LoggedIn2, ButtonListAndTheReader) {
    // The last value is the order. It has no tag in the list built from these records; a button's
    // place in the list stands for it.
    const QVector<AppButtonRecord> two = {{"포장", "포장 주문", "#EE8D00", "#FFF", "0"}, {"예약", "", "", "", "1"}};
    // Empty fields keep their tag pairs, so an entry has the same four tags whatever is filled in.
    // Each entry brings a space before and after it, hence two spaces between neighbours and one
    // at either end.
    EXPECT_EQ(app_buttons::ButtonList(two),
              QStringLiteral(" buttonlist[funtion[포장]funtion name[포장 주문]name color1[#EE8D00]color1 color2[#FFF]color2 "
                             "]buttonlist  buttonlist[funtion[예약]funtion name[]name color1[]color1 color2[]color2 "
                             "]buttonlist "));
    EXPECT_TRUE(app_buttons::SaveBody(two).text().startsWith(QStringLiteral("ID=demo&PassWord=pw&buttonlist= buttonlist[")));

    // One button without a name: the next button's name stays its own.
    const QVector<AppButtonRecord> read = app_buttons::ReadAppButtons(QStringLiteral(
        "funtion[포장]funtion color1[a]color1 color2[b]color2 funtion[예약]funtion name[예약하기]name color1[c]color1 "
        "color2[d]color2 funtion[없는키]funtion name[x]name"));
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0].funtion, QStringLiteral("포장"));
    EXPECT_TRUE(read[0].name.isEmpty());
    EXPECT_EQ(read[0].color2, QStringLiteral("b"));
    EXPECT_EQ(read[1].name, QStringLiteral("예약하기"));
    // The order is the record's position in the reply, counted from 0; the reply has no tag for
    // it.
    EXPECT_EQ(read[1].order, QStringLiteral("1"));
    // A record with a key no row knows is still read and counted, and RowOfKey answers -1 for it.
    // A caller has to test for that before using the row as an index.
    EXPECT_EQ(app_buttons::RowOfKey(read[2].funtion), -1);
    EXPECT_EQ(app_buttons::RowOfKey(QStringLiteral("영업코드 만들기")), 8);
    EXPECT_EQ(app_buttons::RowKey(0), QStringLiteral("포인트 만들기"));
    EXPECT_TRUE(app_buttons::ReadAppButtons(QString()).isEmpty());
    // Records 1 to 9 only: a tenth, even of a known key, is read as no button.
    QString ten;
    // n % 9 gives the tenth record the key of row 0. It is therefore dropped for its position and
    // not for an unknown key, and "n0" below shows that "n9" did not overwrite the first name.
    for (int n = 0; n < 10; ++n)
        ten += QStringLiteral("funtion[%1]funtion name[n%2]name ").arg(app_buttons::RowKey(n % 9)).arg(n);
    const QVector<AppButtonRecord> nine = app_buttons::ReadAppButtons(ten);
    ASSERT_EQ(nine.size(), 9);
    EXPECT_EQ(nine[0].name, QStringLiteral("n0"));
    EXPECT_EQ(nine[8].order, QStringLiteral("8"));
}

TEST_F(LoggedIn2, AdminAppListAndApproval) {
    // The second entry lacks its memo, the third its YN: nothing moves to another row.
    const QVector<AdminAppUserRow> rows = admin_app::ReadAdminAppUsers(QStringLiteral(
        "num[1]num ph[0101]ph memo[김 점장]memo YN[Y]YN num[2]num ph[0102]ph YN[y]YN num[3]num ph[0103]ph memo[셋]memo"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].memo, QStringLiteral("김 점장"));
    EXPECT_TRUE(rows[1].memo.isEmpty());
    EXPECT_EQ(rows[2].memo, QStringLiteral("셋"));
    EXPECT_TRUE(rows[2].YN.isEmpty());
    // Approval needs exactly "Y". The lower-case "y" of the second row and the missing YN of the
    // third both read as 거부.
    const char* approvals[3] = {"승인", "거부", "거부"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(admin_app::ApprovalText(rows[i].YN), QString::fromUtf8(approvals[i]));
    EXPECT_TRUE(admin_app::ReadAdminAppUsers(QStringLiteral("실패")).isEmpty());

    EXPECT_EQ(admin_app::LoadBody().text(), QStringLiteral("ID=demo&PassWord=pw&types="));
    // The name is sent as percent-encoded UTF-8, byte by byte: 김 becomes %EA%B9%80 and the space
    // %20. The flag and the number go as they are.
    EXPECT_EQ(admin_app::ApprovalBody(QStringLiteral("김 점장"), true, QStringLiteral("71")).text(),
              QStringLiteral("ID=demo&PassWord=pw&memot=%EA%B9%80%20%EC%A0%90%EC%9E%A5&YNt=Y&numt=71"));
    // The pair "\r\n" turns into the one marker "!줄!" before encoding, so the name stays on one
    // line. Plain letters are encoded as well: "a" becomes %61. The tablet record uses a different
    // marker, "!줄바꿈!".
    EXPECT_EQ(admin_app::ApprovalBody(QStringLiteral("a\r\nb"), false, QStringLiteral("7")).text(),
              QStringLiteral("ID=demo&PassWord=pw&memot=%61%21%EC%A4%84%21%62&YNt=N&numt=7"));
}

TEST(BusinessTypePicker, Toggles) {
    using shop_logo::ToggleBusinessType;
    // Picking a type a second time removes it: 한식, then "한식 치킨", then "치킨", with no space left
    // where the first word stood.
    QString s;
    for (const char* c : {"한식", "치킨", "한식"}) s = ToggleBusinessType(s, QString::fromUtf8(c));
    EXPECT_EQ(s, QStringLiteral("치킨"));
    // A new type goes to the end, after one space, so the text keeps the order of picking.
    s = ToggleBusinessType(ToggleBusinessType(QString(), QStringLiteral("분식")), QStringLiteral("중식"));
    EXPECT_EQ(s, QStringLiteral("분식 중식"));
    // Taking out the middle word must leave a single space between its neighbours, since the space
    // is what separates the types.
    EXPECT_EQ(ToggleBusinessType(QStringLiteral("분식 중식 죽"), QStringLiteral("중식")), QStringLiteral("분식 죽"));
    EXPECT_EQ(ToggleBusinessType(s, QString()), s);  // a blank panel
}

TEST(ShopLogo, UploadNameAndBodyWithoutPngLineOrLogin) {
    EXPECT_EQ(shop_logo::UploadName(QStringLiteral("25")), QStringLiteral("logo25_1.png"));
    // A shop number that is empty or holds anything but digits gives an empty name, which callers
    // must take as "do not upload". "25a" shows that leading digits are not enough.
    for (const char* bad : {"", "2/5", "../1", "25a"})
        EXPECT_TRUE(shop_logo::UploadName(QString::fromLatin1(bad)).isEmpty()) << bad;

    // A recognisable password is set so that the checks on the raw body below have something to
    // find if login fields ever get into the upload.
    gLoginPassWord = QStringLiteral("secret");
    testsvc::TestService svc;
    svc.setReply(QStringLiteral("/logoimag/index.php"), QStringLiteral("ok"));
    // The length is given because the data holds a zero byte after "abc"; without it the array
    // would end there. 8 signature bytes, "abc", the zero and "def" make 15.
    const QByteArray bytes("\x89PNG\r\n\x1a\nabc\0def", 15);
    const HttpReply r = UploadImage(svc.baseUrl() + QStringLiteral("/logoimag/index.php"), QStringLiteral("logo25_1.png"), bytes,
                                    UploadPartHead::Plain);
    ASSERT_TRUE(r.ok());
    const testsvc::Request q = svc.lastRequest(QStringLiteral("/logoimag/index.php"));
    // This is the delimiter line exactly as it stands in the body. The closing one is the same
    // text with two more dashes after it.
    const QByteArray boundary = QByteArray(29, '-') + "265001916915724";
    const QByteArray head = boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"logo25_1.png\"\r\n"
                                       "Content-Type: image/png\r\n\r\n";
    const QByteArray tail = "\r\n" + boundary + "--\r\n";
    EXPECT_EQ(q.rawBody, head + bytes + tail);
    // The length has to count the whole body in bytes, zero byte included, or the receiver would
    // cut the picture short or wait for more.
    EXPECT_EQ(q.headers.value(QStringLiteral("Content-Length")), QString::number(head.size() + bytes.size() + tail.size()));
    EXPECT_FALSE(q.rawBody.contains("PassWord"));
    EXPECT_FALSE(q.rawBody.contains("secret"));
    // The menu pictures keep their "PNG" line.
    EXPECT_TRUE(BuildUploadBody(QStringLiteral("1.png"), bytes).contains("Content-Type: image/png\r\nPNG\r\n\r\n"));
}

TEST(TabletRecord, BothWays) {
    TabletInput in;
    in.qr = true;
    in.shopName = QStringLiteral("큐엔타 본점");
    // savingDefault and searchDefault become the Y or N of the two toption tags. The texts are
    // written in either case: searchText is in the record below although its default is on.
    in.savingDefault = false;
    in.savingText = QStringLiteral("첫 줄\r\n둘째 줄");
    in.searchDefault = true;
    // Just the pair "\r\n" is replaced by "!줄바꿈!". A lone "\n" passes through unchanged, both here
    // and when the record is read back.
    in.searchText = QStringLiteral("lone\nfeed");
    in.masking = true;
    const QString record = tablet_settings::Record(in);
    EXPECT_EQ(record, QStringLiteral(" qrsetting[Y]qrsetting  savingstorename[큐엔타 본점]savingstorename  "
                                     "savingtoption[N]savingtoption  savingoptiontext[첫 줄!줄바꿈!둘째 줄]savingoptiontext  "
                                     "searchtoption[Y]searchtoption  searchtoptiontext[lone\nfeed]searchtoptiontext "));
    gLoginID = QStringLiteral("demo");
    gLoginPassWord = QStringLiteral("pw");
    const QString body = tablet_settings::SaveBody(in).text();
    // %20%71%72 is the record's leading space followed by "qr": the record is encoded byte by
    // byte, spaces and letters included.
    EXPECT_TRUE(body.startsWith(QStringLiteral("ID=demo&PassWord=pw&savingtabletSetting=%20%71%72")));
    // The field says "no masking", so it is the opposite of the input: masking on sends N and
    // masking off sends Y. The two flags before it were left at their defaults and go as N.
    EXPECT_TRUE(body.endsWith(QStringLiteral("&SavingHideMain=N&SavingShowQRimg=N&SavingNoMasking=N")));  // masking on
    in.masking = false;
    EXPECT_TRUE(tablet_settings::SaveBody(in).text().endsWith(QStringLiteral("&SavingNoMasking=Y")));
    EXPECT_EQ(tablet_settings::PopupSaveBody(true).text(), QStringLiteral("ID=demo&PassWord=pw&tabletsavingpopupYN=Y"));

    // Read back, with the registered name before and after the record.
    const QString tagged = QStringLiteral("savingtabletSetting[") + record + QStringLiteral("]savingtabletSetting");
    // "storename[" is also the end of the record's own tag "savingstorename[". With the record
    // first, a plain search would find 큐엔타 본점 there instead of 등록명, so both orders are tried.
    for (const QString& reply :
         {QStringLiteral("성공 storename[등록명]storename ") + tagged + QStringLiteral(" SavingNoMasking[Y]SavingNoMasking"),
          QStringLiteral("성공 ") + tagged + QStringLiteral(" storename[등록명]storename SavingNoMasking[Y]SavingNoMasking")}) {
        const TabletSettings t = ReadTabletSettings(reply);
        EXPECT_TRUE(t.success);
        EXPECT_EQ(t.qrsetting, QStringLiteral("Y"));
        EXPECT_EQ(t.savingoptiontext, QStringLiteral("첫 줄\r\n둘째 줄"));
        EXPECT_EQ(t.searchtoptiontext, QStringLiteral("lone\nfeed"));
        EXPECT_EQ(t.storename, QStringLiteral("등록명"));
        EXPECT_EQ(t.ShopName(), QStringLiteral("큐엔타 본점"));
        EXPECT_EQ(t.SavingNoMasking, QStringLiteral("Y"));
        // A flag the reply lacks stays without a value, which callers can tell apart from an
        // explicit "N".
        EXPECT_FALSE(t.SavingHideMain.has_value());
    }
    // An empty record name falls back to the registered one, also when the record comes first.
    const TabletSettings empty = ReadTabletSettings(QStringLiteral(
        "성공 savingtabletSetting[ savingstorename[]savingstorename ]savingtabletSetting storename[등록명]storename"));
    EXPECT_EQ(empty.ShopName(), QStringLiteral("등록명"));
    // Without a record its fields have no value at all, while the registered name still serves as
    // the shop name.
    const TabletSettings noRecord = ReadTabletSettings(QStringLiteral("성공 storename[등록명]storename"));
    EXPECT_EQ(noRecord.ShopName(), QStringLiteral("등록명"));
    EXPECT_FALSE(noRecord.savingoptiontext.has_value());
    EXPECT_FALSE(ReadTabletSettings(QStringLiteral("실패 storename[x]storename")).success);
}
