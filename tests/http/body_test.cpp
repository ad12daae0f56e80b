// Request bodies and their logged form.
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "foundation/lib_encode.h"
#include "common/test_env.h"
#include "foundation/lib_winhttp.h"
#include "service/test_service.h"

namespace {
// The login fields come first, read from the globals, then the added fields in call order.
// Escaping &, =, + and % keeps a value inside its own field: "p%w=1&" becomes "p%25w%3D1%26". The
// blank before "5%" stays a blank.
TEST(RequestBody, LoginFieldsThenFieldsInOrderEveryValueEscaped) {
    gLoginID = QStringLiteral("a+b");
    gLoginPassWord = QStringLiteral("p%w=1&");
    const QString body = RequestBody()
                             .add(QStringLiteral("memot"), QStringLiteral("a&b=c+d 5%"))
                             .add(QStringLiteral("YNt"), QStringLiteral("Y"))
                             .add(QStringLiteral("numt"), qint64(-7))
                             .text();
    EXPECT_EQ(body, QStringLiteral("ID=a%2Bb&PassWord=p%25w%3D1%26&memot=a%26b%3Dc%2Bd 5%25&YNt=Y&numt=-7"));
    // Masking runs on the escaped body. The password's own & is already %26 there, so the next
    // bare & marks the true end of the value.
    EXPECT_EQ(MaskBody(body), QStringLiteral("ID=a%2Bb&PassWord=****&memot=a%26b%3Dc%2Bd 5%25&YNt=Y&numt=-7"));
}

// The globals outlive a test, so both are cleared here first. The two fields stay in the body with
// empty values, and an empty password is masked with the same four stars.
TEST(RequestBody, AfterLogoutTheLoginFieldsAreEmpty) {
    gLoginID.clear();
    gLoginPassWord.clear();
    EXPECT_EQ(RequestBody().add(QStringLiteral("x"), QStringLiteral("1")).text(), QStringLiteral("ID=&PassWord=&x=1"));
    EXPECT_EQ(RequestBody().masked(), QStringLiteral("ID=&PassWord=****"));
}

TEST(RequestBody, WithoutLoginAndEncodedValues) {
    // An added field brings its own leading &, so a body without login fields starts with one.
    EXPECT_EQ(RequestBody::WithoutLogin().add(QStringLiteral("menunum"), 12).text(), QStringLiteral("&menunum=12"));
    gLoginID = QStringLiteral("id");
    gLoginPassWord = QStringLiteral("pw");
    const QString enc = URLEncodeUTF8(QStringLiteral("1+1=2 & 가"));
    // addEncoded takes the value as it stands. Passing it through add would escape the % signs
    // again and turn %31 into %2531.
    EXPECT_EQ(RequestBody().addEncoded(QStringLiteral("msg"), enc).text(), QStringLiteral("ID=id&PassWord=pw&msg=") + enc);
    // A value that went through a treatment is escaped too.
    EXPECT_EQ(RequestBody::WithoutLogin().add(QStringLiteral("m"), MvkEncodeAA(QStringLiteral("a=b"))).text(),
              QStringLiteral("&m=a%3Db"));
}

// The field name must match as a whole: NewPassWord and PassWordt keep their values.
TEST(RequestBody, MaskBodyCases) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"ID=x&PassWord=secret&a=1", "ID=x&PassWord=****&a=1"},
        {"ID=x&PassWord=", "ID=x&PassWord=****"},
        {"&menunum=12", "&menunum=12"},
        {"ID=x&NewPassWord=a&PassWordt=b", "ID=x&NewPassWord=a&PassWordt=b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MaskBody(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // The added name stays registered after this test, since nothing here takes it back.
    AddMaskedField(QStringLiteral("SecretKey"));
    EXPECT_EQ(MaskBody(QStringLiteral("ID=x&PassWord=p&SecretKey=k1")), QStringLiteral("ID=x&PassWord=****&SecretKey=****"));
}

TEST(RequestBody, LineBreakTreatments) {
    EXPECT_EQ(PhoneDigits(QStringLiteral("010-1234-5678")), QStringLiteral("01012345678"));
    // By default only CR LF becomes the marker and a bare LF stays; the flag in the next check
    // converts both, with one marker for a CR LF pair.
    EXPECT_EQ(ToLineBreakMarker(QStringLiteral("a\r\nb\nc")), QStringLiteral("a!줄바꿈!b\nc"));
    EXPECT_EQ(ToLineBreakMarker(QStringLiteral("a\r\nb\nc"), true), QStringLiteral("a!줄바꿈!b!줄바꿈!c"));
    EXPECT_EQ(FromLineBreakMarker(QStringLiteral("a!줄바꿈!b")), QStringLiteral("a\r\nb"));
    // This call both sets the shorter marker and percent-encodes the result, so its output must
    // not be escaped a second time.
    EXPECT_EQ(ToMessageText(QStringLiteral("A\r\nB")), URLEncodeUTF8(QStringLiteral("A!줄!B")));
    EXPECT_EQ(FromMessageMarker(QStringLiteral("A!줄!B")), QStringLiteral("A\r\nB"));
    EXPECT_EQ(LfToBlank(QStringLiteral("쿠폰\n이름")), QStringLiteral("쿠폰 이름"));
}

TEST(RequestBody, UploadBodyWritesTheFileNameInTheAnsiCodePage) {
    const QByteArray body = BuildUploadBody(QStringLiteral("메뉴.png"), QByteArray("X"));
    // "메뉴" in CP949: B8 DE B4 BA.
    EXPECT_TRUE(body.contains(QByteArray("filename=\"\xB8\xDE\xB4\xBA.png\"\r\n")));
    // The blank line ends the part's headers, the file bytes follow untouched, and the trailing
    // "--" marks the closing boundary.
    EXPECT_TRUE(body.endsWith(QByteArray("\r\n\r\nX\r\n-----------------------------265001916915724--\r\n")));
}

TEST(RequestBody, CallerLines) {
    EXPECT_EQ(RequestBeforeLine(QStringLiteral("Load_쿠폰"), QStringLiteral("http://h/vbPHP/couponload.php"),
                                QStringLiteral("ID=a&PassWord=b")),
              QStringLiteral("Load_쿠폰() ... http://h/vbPHP/couponload.php?ID=a&PassWord=****"));
    EXPECT_EQ(RequestAfterLine(QStringLiteral("Load_쿠폰"), QStringLiteral("r")),
              QStringLiteral("Load_쿠폰() ... ResponseStr:\r\nr"));
}
}  // namespace

namespace {
// The service is running and reachable, so its empty request list shows that the call was stopped
// locally by the empty ID. The caller sees a transport failure that never reached the server, and
// the log gives the reason.
TEST(RequestBody, ABodyWithoutAnIdNeverGoesOut) {
    testsvc::TestService svc;
    gLoginID.clear();
    const HttpReply r = GetWinHttpEx(svc.baseUrl() + QStringLiteral("/program/x.php"),
                                     RequestBody().add(QStringLiteral("a"), 1).text());
    EXPECT_TRUE(r.transportFailed);
    EXPECT_FALSE(r.reachedServer());
    EXPECT_TRUE(svc.requests().isEmpty());
    EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("<보내지 않음>: 로그인 없음")));
}
}  // namespace
