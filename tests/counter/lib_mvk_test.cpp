// The accumulation/use booking and the code check against the loopback service.
#include <gtest/gtest.h>

#include "common/test_env.h"
#include "counter/lib_mvk.h"
#include "foundation/app_globals.h"
#include "service/test_service.h"

namespace {

// Each test gets a fixture object of its own, so replies set and requests recorded on svc in one
// test do not carry over into the next.
class Mvk : public ::testing::Test {
protected:
    // The MVK calls take no service argument, so the service and the sign-in must be in place
    // before a test body runs.
    void SetUp() override { testsvc::SignInToShop(svc); }
    testsvc::TestService svc;
};

TEST_F(Mvk, EndpointFollowsTheConfirmationLength) {
    // The lengths sit on both sides of each switch: 0 characters goes to CashNo, 1 and 9 go to
    // Cash, 10 and 16 go to Barcode. Moving the limit between 9 and 10 breaks one of the two
    // middle rows.
    const struct {
        const char* confirm;
        const char* path;
    } cases[] = {
        {"", "/program/SavingUSECouponCashNo.php"},
        {"1", "/program/SavingUSECouponCash.php"},
        {"123456789", "/program/SavingUSECouponCash.php"},
        {"1234567890", "/program/SavingUSECouponBarcode.php"},
        {"8800000030010001", "/program/SavingUSECouponBarcode.php"},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        svc.setReply(path, QStringLiteral("완료"));
        // Cash and Barcode each come up twice in the table; without clearing, their second round
        // would count 2 requests instead of 1.
        svc.clearRequests();
        MVK_적립_사용(QStringLiteral("3001"), QStringLiteral("현금"), QString(), QString(), QString::fromLatin1(c.confirm), 10000);
        EXPECT_EQ(svc.count(path), 1) << c.confirm;
        // The total over all paths is 1 as well, so a booking sends no code check of its own and
        // tries no second endpoint.
        EXPECT_EQ(svc.requests().size(), 1) << c.confirm;
        EXPECT_EQ(svc.lastRequest(path).field(QStringLiteral("confirm")), QString::fromLatin1(c.confirm));
    }
}

TEST_F(Mvk, BodyCarriesEveryFieldInOrder) {
    svc.setReply(QStringLiteral("/program/SavingUSECouponCashNo.php"), QStringLiteral("완료"));
    MVK_적립_사용(QStringLiteral("3001"), QStringLiteral("카드"), QString(), QString(), QString(), 15000);
    const testsvc::Request r = svc.lastRequest(QStringLiteral("/program/SavingUSECouponCashNo.php"));
    // List equality is sensitive to order, so a missing, extra or swapped field fails here.
    // couponNum and PointNum are listed although both were passed empty.
    EXPECT_EQ(r.fieldNames(), (QStringList{"ID", "PassWord", "numt", "paytype", "couponNum", "PointNum", "textType", "Typenum",
                                           "totalPrice", "confirm"}));
    EXPECT_EQ(r.field(QStringLiteral("paytype")), QStringLiteral("카드"));
    // No argument carries this value; the call puts it in by itself.
    EXPECT_EQ(r.field(QStringLiteral("textType")), QStringLiteral("매장"));
    EXPECT_EQ(r.field(QStringLiteral("totalPrice")), QStringLiteral("15000"));
    // An empty confirmation still goes out as a key with nothing after it, and it closes the body.
    EXPECT_TRUE(QString::fromUtf8(r.rawBody).endsWith(QStringLiteral("&confirm=")));
    EXPECT_TRUE(QString::fromUtf8(r.rawBody).contains(QStringLiteral("&Typenum=&totalPrice=15000")));
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp_2"));
    EXPECT_TRUE(log.contains(QStringLiteral("MVK_적립_사용() ... ")));
    EXPECT_TRUE(log.contains(QStringLiteral("MVK_적립_사용() ... ResponseStr:")));
    EXPECT_FALSE(log.contains(QStringLiteral("demo1234")));
}

TEST_F(Mvk, ResultTexts) {
    // The rows also fix which marker wins when a reply holds two: 완료 comes before 포인트모잘람, and
    // 문자열틀림 before 포인트모잘람. On success the text is 완료, a line break, then the msgText content with
    // each !줄바꿈! turned into a line break; without msgText the trailing break stays.
    const struct {
        const char* reply;
        const char* text;
    } cases[] = {
        {"완료 msgText[적립 500p!줄바꿈!잔여 1,000p]msgText", "완료\r\n적립 500p\r\n잔여 1,000p"},
        {"완료", "완료\r\n"},
        {"완료 포인트모잘람", "완료\r\n"},
        {"문자열틀림 포인트모잘람", "인증번호/바코드 오류\r\n인증번호 또는 바코드를 확인해주세요!"},
        {"최소포인트부족", "최소포인트 부족\r\n사용 최소포인트 이상을 입력해주세요!"},
        {"쿠폰모잘람", "쿠폰 부족함\r\n사용된 쿠폰이 부족합니다."},
        {"포인트모잘람", "포인트 부족함\r\n사용된 포인트가 부족합니다."},
        {"", "알 수 없는 오류!"},
        {"실패", "알 수 없는 오류!"},
        // The word decides as the booking is judged: denied, beside a no or inside a value it is none.
        {"완료되지 않았습니다", "알 수 없는 오류!"},
        {"완료 실패", "알 수 없는 오류!"},
        {"memo[완료]memo 포인트모잘람", "포인트 부족함\r\n사용된 포인트가 부족합니다."},
    };
    for (const auto& c : cases) {
        // The confirmation passed below has 5 characters, so the booking goes to this path; a
        // reply set on another one would not be met.
        svc.setReply(QStringLiteral("/program/SavingUSECouponCash.php"), QString::fromUtf8(c.reply));
        EXPECT_EQ(MVK_적립_사용(QStringLiteral("3001"), QStringLiteral("현금"), QStringLiteral("9001"), QStringLiteral("500"),
                                QStringLiteral("12345"), 10000),
                  QString::fromUtf8(c.text))
            << c.reply;
    }
}

TEST_F(Mvk, NoReplyIsNoSuccess) {
    testsvc::Reply dropped;
    dropped.drop = true;
    // An empty confirmation leads to the first path and kind 0 of the check to the second, so both
    // calls below run into a dropped reply.
    svc.setReply(QStringLiteral("/program/SavingUSECouponCashNo.php"), dropped);
    svc.setReply(QStringLiteral("/program/SavingUSECouponCashCheck.php"), dropped);
    // A missing answer gives the same text as one that cannot be read, so the caller cannot tell
    // the two apart by it.
    EXPECT_EQ(MVK_적립_사용(QStringLiteral("3001"), QStringLiteral("현금"), {}, {}, {}, 1), QStringLiteral("알 수 없는 오류!"));
    EXPECT_FALSE(MVK_인증확인(0, QStringLiteral("3001"), QStringLiteral("12345")));
    // the body may have reached the server: it is never sent twice
    EXPECT_EQ(svc.count(QStringLiteral("/program/SavingUSECouponCashNo.php")), 1);
}

TEST_F(Mvk, CodeCheck) {
    // The word stands inside a longer sentence, so the check must find it there and not compare
    // the whole reply.
    svc.setReply(QStringLiteral("/program/SavingUSECouponCashCheck.php"), QStringLiteral("인증 성공입니다"));
    svc.setReply(QStringLiteral("/program/SavingUSECouponBarcodeCheck.php"), QStringLiteral("실패"));
    // The first argument picks the endpoint: 0 asks CashCheck, 1 asks BarcodeCheck. The two
    // replies differ, so a mix-up would turn both results around.
    EXPECT_TRUE(MVK_인증확인(0, QStringLiteral("3001"), QStringLiteral("12345")));
    EXPECT_FALSE(MVK_인증확인(1, QStringLiteral("3001"), QStringLiteral("8800000030010001")));
    const testsvc::Request r = svc.lastRequest(QStringLiteral("/program/SavingUSECouponBarcodeCheck.php"));
    EXPECT_EQ(r.fieldNames(), (QStringList{"ID", "PassWord", "numt", "confirm"}));
    // This replaces the success set above on the same path, so the false that follows comes from
    // the empty body alone.
    svc.setReply(QStringLiteral("/program/SavingUSECouponCashCheck.php"), QString());
    EXPECT_FALSE(MVK_인증확인(0, QStringLiteral("3001"), QStringLiteral("12345")));
    EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp_2")).contains(QStringLiteral("MVK_인증확인() ... ResponseStr:")));
}

// No reply is set in this test, so the answers come from the sample shop's own data.
TEST_F(Mvk, SampleShopBooksAndRefuses) {
    // 김민수 (3001) holds 12,500 points and coupon 9001; the demo SMS code is 12345
    EXPECT_EQ(MVK_적립_사용(QStringLiteral("3001"), QStringLiteral("현금"), {}, QStringLiteral("20000"), QStringLiteral("12345"),
                            10000),
              QStringLiteral("포인트 부족함\r\n사용된 포인트가 부족합니다."));
    EXPECT_EQ(MVK_적립_사용(QStringLiteral("3001"), QStringLiteral("현금"), QStringLiteral("9999"), {}, QStringLiteral("12345"),
                            10000),
              QStringLiteral("쿠폰 부족함\r\n사용된 쿠폰이 부족합니다."));
    // The member and the points are in order here; the wrong code alone causes the refusal.
    EXPECT_EQ(MVK_적립_사용(QStringLiteral("3001"), QStringLiteral("현금"), {}, QStringLiteral("100"), QStringLiteral("54321"),
                            10000),
              QStringLiteral("인증번호/바코드 오류\r\n인증번호 또는 바코드를 확인해주세요!"));
    EXPECT_EQ(MVK_적립_사용(QStringLiteral("3003"), QStringLiteral("현금"), {}, QStringLiteral("100"), QStringLiteral("12345"),
                            10000),
              QStringLiteral("최소포인트 부족\r\n사용 최소포인트 이상을 입력해주세요!"));
    // The booking that succeeds comes after the refusals, so those are judged against holdings
    // that no booking has changed yet.
    const QString ok = MVK_적립_사용(QStringLiteral("3001"), QStringLiteral("현금"), QStringLiteral("9001"),
                                     QStringLiteral("500"), QStringLiteral("12345"), 10000);
    // The comparison stops after the 600 earned points; the rest of the message is left open.
    EXPECT_TRUE(ok.startsWith(QStringLiteral("완료\r\n적립 600p"))) << ok.toStdString();
    EXPECT_TRUE(MVK_인증확인(1, QStringLiteral("3001"), QStringLiteral("8800000030010001")));
}

// A plain TEST without the fixture: the text is built from the arguments alone and needs no
// service or sign-in.
TEST(MvkCall, LogTextMasksTheConfirmation) {
    // The 16 digits become four stars, so the mask does not give away the length. The empty coupon
    // leaves its place between the commas, which keeps the positions readable.
    EXPECT_EQ(MvkSavingUseCallText(QStringLiteral("3001"), QStringLiteral("카드"), QString(), QStringLiteral("500"),
                                   QStringLiteral("8800000030010001"), 10000),
              QStringLiteral("MVK_적립_사용(3001, 카드, , 500, ****, 10000)"));
    // An empty confirmation stays empty and gets no stars, so the log still shows whether a code
    // was given.
    EXPECT_EQ(MvkSavingUseCallText(QStringLiteral("3001"), QStringLiteral("현금"), QStringLiteral("9001"), QString(), QString(), 0),
              QStringLiteral("MVK_적립_사용(3001, 현금, 9001, , , 0)"));
}

}  // namespace
