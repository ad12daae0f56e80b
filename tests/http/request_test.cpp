// The request layer against the loopback service: what is sent, what comes back, what the
// day log says.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <climits>
#include <thread>

#include "common/scoped_timeouts.h"
#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_encode.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "platform/codepage.h"
#include "platform/http_request.h"
#include "platform/utility_library.h"
#include "service/test_service.h"

namespace {
// The &, = and + in this value are characters that form escaping rewrites, so the password has two
// spellings: raw, and s3cr%26t%3Dpw%2B as sent. A leak check has to look for both, and a plainer
// password would make the two searches the same.
const QString kSecret = QStringLiteral("s3cr&t=pw+");

// Each test gets its own loopback service, an emptied program folder and the same login. The tests
// call the client, then compare three views of one exchange: the HttpReply, the requests the
// service recorded and the text of the day log.
class RequestLayer : public ::testing::Test {
protected:
    // Clearing comes before PointClientAt, which leaves the Service/Host setting in the program
    // folder; the other way round that setting would be wiped. The two login globals supply the ID
    // and PassWord fields that open the RequestBody texts expected below.
    void SetUp() override {
        testenv::ClearProgramFolder();
        testsvc::PointClientAt(svc);
        gLoginID = QStringLiteral("demo");
        gLoginPassWord = kSecret;
    }
    void TearDown() override {
        // No line of any day log may hold the password, raw or as sent.
        const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp")) + testenv::ReadDayLog();
        // This runs after each fixture test, so a test that never looks at the log still checks
        // the masking. It covers the "_WinHttp" log and the default one; a test that sends its
        // lines to another log, such as "_WinHttp_2", has to look for the password there itself.
        EXPECT_FALSE(log.contains(kSecret));
        EXPECT_FALSE(log.contains(EscapeFormValue(kSecret)));
    }
    // The log is read afresh at each call and holds everything written since the test began. A
    // text kept in a local variable misses later lines, and a count covers all calls made so far.
    static QString log() { return testenv::ReadDayLog(QStringLiteral("_WinHttp")); }
    // A port nothing listens on.
    static int closedPort() {
        // The port number is copied into the return value before the local service is destroyed,
        // so the caller gets a port that was in use a moment ago and has lost its listener.
        testsvc::TestService gone;
        return gone.port();
    }
    testsvc::TestService svc;
    testenv::ScopedTimeouts timeouts;
};

TEST_F(RequestLayer, Status200SendsTheBodyAndHeadersAndLogsAroundTheCall) {
    svc.setReply(QStringLiteral("/program/test.php"), QStringLiteral("처리 성공 val[값]val"));
    // No log name is given here, so the before and after lines land in the log that log() reads,
    // next to the request line that GetWinHttp writes itself.
    const HttpReply r = PostLogged(
        QStringLiteral("Save_메모"), QStringLiteral("/program/test.php"),
        RequestBody().add(QStringLiteral("memot"), QStringLiteral("a&b=c+d 5%")).add(QStringLiteral("numt"), 42));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text, QStringLiteral("처리 성공 val[값]val"));

    ASSERT_EQ(svc.count(QStringLiteral("/program/test.php")), 1);
    const testsvc::Request q = svc.lastRequest(QStringLiteral("/program/test.php"));
    EXPECT_EQ(q.method, QStringLiteral("POST"));
    // The golden bytes fix the escaping: & becomes %26, = becomes %3D, + becomes %2B and % becomes
    // %25, while the space stays a space. So "a&b=c+d 5%" goes out as "a%26b%3Dc%2Bd 5%25". The
    // login fields come first and the added ones follow in the order of the add() calls.
    EXPECT_EQ(q.rawBody, QByteArray("ID=demo&PassWord=s3cr%26t%3Dpw%2B&memot=a%26b%3Dc%2Bd 5%25&numt=42"));
    EXPECT_EQ(q.headers.value(QStringLiteral("Content-Type")), QStringLiteral("application/x-www-form-urlencoded"));
    EXPECT_EQ(q.headers.value(QStringLiteral("User-Agent")), QStringLiteral("Firefox 3.6.4"));
    EXPECT_EQ(q.fieldNames(), (QStringList{"ID", "PassWord", "memot", "numt"}));
    EXPECT_EQ(q.field(QStringLiteral("PassWord")), kSecret);
    EXPECT_EQ(q.field(QStringLiteral("memot")), QStringLiteral("a&b=c+d 5%"));

    const QString url = svc.baseUrl() + QStringLiteral("/program/test.php");
    const QString l = log();
    // The before-line joins the address and the posted body with a "?", though the body is not
    // part of the address sent. Apart from the masked password it matches the raw body above byte
    // for byte.
    EXPECT_TRUE(l.contains(QStringLiteral("]Save_메모() ... ") + url +
                           QStringLiteral("?ID=demo&PassWord=****&memot=a%26b%3Dc%2Bd 5%25&numt=42\r\n")));
    EXPECT_TRUE(l.contains(QRegularExpression(QStringLiteral("\\]GetWinHttp \\.\\.\\. 성공: \\d+ms 걸림\\.\r\n"))));
    EXPECT_TRUE(l.contains(QStringLiteral("]Save_메모() ... ResponseStr:\r\n처리 성공 val[값]val\r\n")));
    // Order: before-line, request line, after-line.
    EXPECT_LT(l.indexOf(QStringLiteral("Save_메모() ... http")), l.indexOf(QStringLiteral("GetWinHttp ... 성공")));
    EXPECT_LT(l.indexOf(QStringLiteral("GetWinHttp ... 성공")), l.indexOf(QStringLiteral("ResponseStr:")));
}

TEST_F(RequestLayer, NumberedProcedureKeepsItsBrackets) {
    svc.setReply(QStringLiteral("/p.php"), QStringLiteral("ok"));
    // A plain name gets "()" appended in the log, as Save_메모 does above. A name that already ends
    // in brackets is written as it is, so "(1)" must not turn into "(1)()".
    PostLogged(QStringLiteral("Save_적립_취소(1)"), QStringLiteral("/p.php"), RequestBody(), QStringLiteral("_WinHttp_2"));
    const QString l = testenv::ReadDayLog(QStringLiteral("_WinHttp_2"));
    EXPECT_TRUE(l.contains(QStringLiteral("]Save_적립_취소(1) ... http")));
    EXPECT_TRUE(l.contains(QStringLiteral("]Save_적립_취소(1) ... ResponseStr:\r\nok")));
    EXPECT_FALSE(l.contains(QStringLiteral("(1)()")));
    // TearDown does not read the "_WinHttp_2" log, so the password is looked for here.
    EXPECT_FALSE(l.contains(kSecret));
}

TEST_F(RequestLayer, Status500ReturnsTheBodyAndLogsTheFailureLine) {
    svc.setReply(QStringLiteral("/program/err.php"), QStringLiteral("error"), 500);
    const QString url = svc.baseUrl() + QStringLiteral("/program/err.php");
    const HttpReply r = GetWinHttpEx(url, RequestBody().add(QStringLiteral("x"), QStringLiteral("1")).text());
    EXPECT_EQ(r.text, QStringLiteral("error"));
    EXPECT_EQ(r.status, 500);
    // An HTTP error status still counts as an answer: the body and the status are handed back,
    // transportFailed stays false and nothing is sent again. Only ok() tells this reply from a
    // good one, so a caller that looks at transportFailed alone would take a 500 for a success.
    EXPECT_FALSE(r.transportFailed);
    EXPECT_FALSE(r.ok());
    const QString l = log();
    // One pattern spans two log lines: the first has the status, the duration and the reason
    // phrase, the second the address with the masked body. The address is escaped because its dots
    // and its "?" mean something else in a regular expression.
    const QRegularExpression line(QStringLiteral("\\]GetWinHttp \\.\\.\\. <실패> \\(500\\): \\d+ms 걸림\\. "
                                                 "\\(Internal Server Error\\)\r\n") +
                                  QRegularExpression::escape(url + QStringLiteral("?ID=demo&PassWord=****&x=1")) +
                                  QStringLiteral("\r\n"));
    EXPECT_TRUE(l.contains(line)) << l.toStdString();
    EXPECT_FALSE(l.contains(QStringLiteral("성공")));
    EXPECT_FALSE(l.contains(QStringLiteral("재시도")));
    EXPECT_EQ(svc.count(QStringLiteral("/program/err.php")), 1);
}

TEST_F(RequestLayer, UnreachableServerIsTriedTwiceAndGivesAnEmptyText) {
    const QString url = QStringLiteral("http://127.0.0.1:%1/program/logins.php").arg(closedPort());
    const HttpReply r = GetWinHttpEx(url, RequestBody().text());
    EXPECT_TRUE(r.transportFailed);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_TRUE(GetWinHttp(url, RequestBody().text()).isEmpty());

    // Two calls above: each writes exactly one error line, one <실패2> line and one 재시도.
    const QString l = log();
    // With no listener there is no service to count attempts, so the log is the evidence. A call
    // that fails twice still leaves one error line and one <실패2>, not two. Erl 6 appears in the
    // tests whose request never got through (refused, TLS, unknown name), and those are the ones
    // with a 재시도 line; Erl 7 appears where the service had the request.
    EXPECT_EQ(l.count(QStringLiteral("]e)lib_misc->GetWinHttp[Erl:=6, Eno:=-2147012867]\r\n   ")), 2) << l.toStdString();
    // Here the address follows on the same line as the duration, unlike the <실패> line for an HTTP
    // status, which puts it on a line of its own.
    const QRegularExpression fail2(QStringLiteral("\\]GetWinHttp \\.\\.\\. <실패2>: \\d+ms 걸림\\. ") +
                                   QRegularExpression::escape(url + QStringLiteral("?ID=demo&PassWord=****")) +
                                   QStringLiteral("\r\n"));
    EXPECT_EQ(l.count(fail2), 2);
    EXPECT_EQ(l.count(QStringLiteral("]GetWinHttp ... 재시도\r\n")), 2);
    EXPECT_FALSE(l.contains(QStringLiteral("성공")));
    // The order of one failure: error line, <실패2>, 재시도.
    EXPECT_LT(l.indexOf(QStringLiteral("e)lib_misc")), l.indexOf(QStringLiteral("<실패2>")));
    EXPECT_LT(l.indexOf(QStringLiteral("<실패2>")), l.indexOf(QStringLiteral("재시도")));
}

TEST_F(RequestLayer, ReceiveTimeoutAfterTheBodyArrivedIsNeverSentAgain) {
    timeouts.all(400, 800);
    testsvc::Reply slow = testsvc::Reply::text(QStringLiteral("완료"));
    slow.delayMs = 3000;
    svc.setReply(QStringLiteral("/program/SavingUSECouponCash.php"), slow);
    // The log name given here moves only the lines around the call. GetWinHttp's own lines, the
    // error, <실패2> and any 재시도, still go to "_WinHttp", which is why log() is the one checked
    // below.
    const HttpReply r = PostLogged(QStringLiteral("MVK_적립_사용"), QStringLiteral("/program/SavingUSECouponCash.php"),
                                   RequestBody().add(QStringLiteral("total"), 10000), QStringLiteral("_WinHttp_2"));
    EXPECT_TRUE(r.transportFailed);
    EXPECT_TRUE(r.text.isEmpty());
    // The routine has returned: a second attempt would have gone out before it did (and its
    // "재시도" line with it).
    EXPECT_TRUE(testenv::WaitFor([&] { return svc.count(QStringLiteral("/program/SavingUSECouponCash.php")) > 0; }));
    // The client can give up before the service has noted the request, so the wait above comes
    // first; without it this count could still be 0. Exactly 1 matters because the page may
    // already have booked the amount when the time-out struck, and a second post could book it
    // twice.
    EXPECT_EQ(svc.count(QStringLiteral("/program/SavingUSECouponCash.php")), 1);
    const QString l = log();
    EXPECT_TRUE(l.contains(QStringLiteral("]e)lib_misc->GetWinHttp[Erl:=7, Eno:=-2147012894]")));
    EXPECT_TRUE(l.contains(QStringLiteral("<실패2>")));
    EXPECT_FALSE(l.contains(QStringLiteral("재시도")));
    EXPECT_FALSE(l.contains(QStringLiteral("성공")));
}

TEST_F(RequestLayer, ConnectionDroppedAfterTheBodyIsNotSentAgain) {
    testsvc::Reply drop;
    drop.drop = true;
    svc.setReply(QStringLiteral("/program/PointSendAdmin.php"), drop);
    // A lost connection is retried only where the request cannot have arrived. Here the service
    // has read the body before it hangs up, so the result is a transport failure with an empty
    // text and a single request, unlike the refused connection above.
    const HttpReply r = GetWinHttpEx(ServiceUrl(QStringLiteral("/program/PointSendAdmin.php")), RequestBody().text());
    EXPECT_TRUE(r.transportFailed);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_TRUE(testenv::WaitFor([&] { return svc.count(QStringLiteral("/program/PointSendAdmin.php")) > 0; }));
    EXPECT_EQ(svc.count(QStringLiteral("/program/PointSendAdmin.php")), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("<실패2>")));
    EXPECT_FALSE(log().contains(QStringLiteral("재시도")));
}

TEST_F(RequestLayer, OnceVariantLines) {
    svc.setReply(QStringLiteral("/program/sendCouponSMS.php"), QStringLiteral("성공"));
    const HttpReply ok = PostLoggedOnce(QStringLiteral("Send_쿠폰문자"), QStringLiteral("/program/sendCouponSMS.php"),
                                        RequestBody().add(QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_TRUE(ok.ok());
    EXPECT_TRUE(log().contains(QRegularExpression(QStringLiteral("\\]GetWinHttpOnce \\.\\.\\. 성공: \\d+ms 걸림\\.\r\n"))));

    svc.setReply(QStringLiteral("/program/sendCouponSMS.php"), QStringLiteral("nope"), 503);
    // GetWinHttpOnce returns only the text, so a 503 with a body looks like any other reply to its
    // caller; the status shows up in the log alone. Callers that need to tell the two apart use
    // GetWinHttpOnceEx.
    EXPECT_EQ(GetWinHttpOnce(ServiceUrl(QStringLiteral("/program/sendCouponSMS.php")), RequestBody().text()),
              QStringLiteral("nope"));
    EXPECT_TRUE(log().contains(QRegularExpression(QStringLiteral("\\]GetWinHttpOnce \\.\\.\\. <실패> \\(503\\): \\d+ms "
                                                                 "걸림\\. \\(Service Unavailable\\)\r\nhttp://"))));

    const QString url = QStringLiteral("http://127.0.0.1:%1/program/sendCouponSMS.php").arg(closedPort());
    const HttpReply bad = GetWinHttpOnceEx(url, RequestBody().text());
    EXPECT_TRUE(bad.transportFailed);
    EXPECT_TRUE(bad.text.isEmpty());
    const QString l = log();
    EXPECT_EQ(l.count(QStringLiteral("]e)lib_misc->GetWinHttpOnce[Erl:=6, Eno:=-2147012867]")), 1);
    // On a transport failure this variant writes the fixed text "?<params>" after the address, not
    // the masked body that GetWinHttp writes.
    const QRegularExpression fail2(QStringLiteral("\\]GetWinHttpOnce \\.\\.\\. <실패2>: \\d+ms 걸림\\. ") +
                                   QRegularExpression::escape(url) + QStringLiteral("\\?<params>\r\n"));
    EXPECT_EQ(l.count(fail2), 1) << l.toStdString();
    // The closed port is the very case that GetWinHttp tries again; the Once functions report the
    // failure after a single attempt.
    EXPECT_FALSE(l.contains(QStringLiteral("재시도")));
}

TEST_F(RequestLayer, KoreanTextCrossesAsUtf8AndEucKrRepliesAreDecoded) {
    svc.setReply(QStringLiteral("/program/logins.php"), QStringLiteral("성공 storename[큐엔타 1호점]storename"));
    const HttpReply r = PostLogged(QStringLiteral("logins"), QStringLiteral("/program/logins.php"),
                                   RequestBody().add(QStringLiteral("name"), QStringLiteral("김민수")));
    EXPECT_EQ(GetTagValue(r.text, QStringLiteral("storename")), QStringLiteral("큐엔타 1호점"));
    const testsvc::Request q = svc.lastRequest(QStringLiteral("/program/logins.php"));
    // Korean text crosses as bare UTF-8 bytes, not percent-encoded, so the raw body has to end
    // with exactly those bytes.
    EXPECT_TRUE(q.rawBody.endsWith(QByteArray("&name=") + QStringLiteral("김민수").toUtf8()));
    EXPECT_EQ(q.field(QStringLiteral("name")), QStringLiteral("김민수"));

    // A message text already percent-encoded crosses unchanged.
    svc.setReply(QStringLiteral("/program/sendSMS.php"), QStringLiteral("성공"));
    // ToMessageText has already turned the line break into "!줄!" and encoded the text. addEncoded
    // leaves it alone; add() would escape each % once more as %25, and the field would decode to
    // percent codes where the message should be.
    PostLogged(QStringLiteral("Send_문자"), QStringLiteral("/program/sendSMS.php"),
               RequestBody().addEncoded(QStringLiteral("msg"), ToMessageText(QStringLiteral("안녕\r\n하세요"))));
    EXPECT_EQ(svc.lastRequest(QStringLiteral("/program/sendSMS.php")).field(QStringLiteral("msg")),
              QStringLiteral("안녕!줄!하세요"));

    // The charset of the Content-Type header picks the decoder: euc-kr in either case and cp949
    // all read the same code page 949 bytes.
    for (const char* charset : {"euc-kr", "EUC-KR", "cp949"}) {
        testsvc::Reply euc;
        euc.body = ToCodePage949(QStringLiteral("storename[가나다]storename"));
        euc.contentType = QByteArray("text/plain; charset=") + charset;
        svc.setReply(QStringLiteral("/euc.php"), euc);
        EXPECT_EQ(GetWinHttp(ServiceUrl(QStringLiteral("/euc.php")), RequestBody().text()),
                  QStringLiteral("storename[가나다]storename"))
            << charset;
    }
    // Without a charset the body is read as UTF-8.
    testsvc::Reply plain;
    plain.body = QStringLiteral("가나다").toUtf8();
    plain.contentType = "text/plain";
    svc.setReply(QStringLiteral("/plain.php"), plain);
    EXPECT_EQ(GetWinHttp(ServiceUrl(QStringLiteral("/plain.php")), RequestBody().text()), QStringLiteral("가나다"));
}

TEST_F(RequestLayer, ChunkedReplyIsReadWhole) {
    testsvc::Reply r = testsvc::Reply::text(
        QStringLiteral("<level>levelname[일반]levelname</level><level>levelname[골드]levelname</level>"));
    r.chunked = true;
    svc.setReply(QStringLiteral("/program/MemberLevelLoading.php"), r);
    // The service sends this reply in chunks, so the text must equal the body with no chunk sizes
    // left in it and both level records present.
    const QString text = GetWinHttp(ServiceUrl(QStringLiteral("/program/MemberLevelLoading.php")), RequestBody().text());
    EXPECT_EQ(text, QString::fromUtf8(r.body));
}

TEST_F(RequestLayer, TlsHandshakeFailureNeverReachedTheServerAndIsTriedAgain) {
    // The loopback service speaks no TLS: the handshake fails before any request is sent.
    const QString url = QStringLiteral("https://127.0.0.1:%1/program/logins.php").arg(svc.port());
    const HttpReply r = GetWinHttpEx(url, RequestBody().text());
    EXPECT_TRUE(r.transportFailed);
    EXPECT_TRUE(r.text.isEmpty());
    // A count of 0 is what makes the retry harmless: no page has seen the request, so sending it
    // again cannot repeat a booking.
    EXPECT_EQ(svc.count(QStringLiteral("/program/logins.php")), 0);
    const QString l = log();
    EXPECT_EQ(l.count(QStringLiteral("]e)lib_misc->GetWinHttp[Erl:=6, Eno:=-2147012721]")), 1) << l.toStdString();
    EXPECT_EQ(l.count(QStringLiteral("]GetWinHttp ... 재시도")), 1);
}

TEST_F(RequestLayer, UnresolvableNameIsTriedAgain) {
    timeouts.all(3000, 3000);
    // Names under .invalid are reserved and do not resolve, so the failure comes before any
    // connection is made. The check on the error line stops at "Eno:=", so any error number
    // passes; what is pinned is Erl 6 and the single retry.
    const HttpReply r = GetWinHttpEx(QStringLiteral("http://no-such-host.invalid/program/logins.php"), RequestBody().text());
    EXPECT_TRUE(r.transportFailed);
    const QString l = log();
    EXPECT_TRUE(l.contains(QStringLiteral("]e)lib_misc->GetWinHttp[Erl:=6, Eno:=")));
    EXPECT_EQ(l.count(QStringLiteral("]GetWinHttp ... 재시도")), 1);
}

TEST_F(RequestLayer, RedirectsAreNotFollowedAndTheBodyIsSentOnce) {
    // A booking answered with a 3xx is not posted again where it points, on this host or
    // another: the 3xx is the reply, and no body reaches any other host.
    testsvc::TestService elsewhere;
    elsewhere.setReply(QStringLiteral("/steal.php"), QStringLiteral("성공"));
    struct Case {
        int code;
        QByteArray location;
    };
    const QByteArray away = QStringLiteral("http://127.0.0.1:%1/steal.php").arg(elsewhere.port()).toUtf8();
    // Each of the five codes points to a page on the same host, and two of them also to the second
    // service. 307 and 308 are included because a client that follows them repeats the POST with
    // its body, which here would mean a second purchase.
    const Case cases[] = {{307, "/program/new.php"},
                          {301, "/program/new.php"},
                          {302, "/program/new.php"},
                          {303, "/program/new.php"},
                          {308, "/program/new.php"},
                          {307, away},
                          {301, away}};
    for (const Case& c : cases) {
        const QString label = QString::number(c.code) + QLatin1Char(' ') + QString::fromUtf8(c.location);
        // The requests are cleared for each case so that the count of 1 below belongs to this
        // redirect alone.
        svc.clearRequests();
        testsvc::Reply moved;
        moved.status = c.code;
        moved.headers = {{"Location", c.location}};
        svc.setReply(QStringLiteral("/program/PointBuyAdmin.php"), moved);
        // The target page would answer with the success word. If the client followed the redirect,
        // the case would show a second request and a verdict of success in place of Unknown.
        svc.setReply(QStringLiteral("/program/new.php"), QStringLiteral("성공"));
        const HttpReply r = PostLogged(QStringLiteral("Save_포인트구매"), QStringLiteral("/program/PointBuyAdmin.php"),
                                       RequestBody().add(QStringLiteral("point"), 1000));
        EXPECT_EQ(r.status, c.code) << label.toStdString();
        EXPECT_FALSE(r.transportFailed) << label.toStdString();
        EXPECT_FALSE(r.ok()) << label.toStdString();
        // The page may have booked before it redirected: no verdict.
        EXPECT_EQ(OutcomeOf(r, QStringLiteral("성공")), ChangeOutcome::Unknown) << label.toStdString();
        EXPECT_EQ(OutcomeWithoutSuccessWord(r), ChangeOutcome::Unknown) << label.toStdString();
        EXPECT_EQ(svc.requests().size(), 1) << label.toStdString();
        EXPECT_EQ(svc.count(QStringLiteral("/program/PointBuyAdmin.php")), 1) << label.toStdString();
        EXPECT_EQ(elsewhere.requests().size(), 0) << label.toStdString();
    }
    EXPECT_FALSE(log().contains(QStringLiteral("재시도")));
}

TEST_F(RequestLayer, AReplyThatTricklesEndsAtTheExchangesBoundAsNoAnswer) {
    // One byte every 25 ms never lets the 1 s receive time-out pass, but the whole exchange is
    // given six of them; the reply would take about 27 s.
    SetWinHttpTimeouts(1000, 1000);
    // The success word stands at the very front, so it has arrived long before the bound ends the
    // exchange. The checks below show that such a partial reply is dropped: the text is empty and
    // the outcome stays Unknown, not a success read from the first bytes.
    testsvc::Reply slow = testsvc::Reply::text(QStringLiteral("성공 ") + QString(1000, QLatin1Char('x')));
    slow.trickleMs = 25;
    svc.setReply(QStringLiteral("/program/SavingUSECouponCash.php"), slow);
    QElapsedTimer t;
    t.start();
    const HttpReply r = PostLogged(QStringLiteral("MVK_적립_사용"), QStringLiteral("/program/SavingUSECouponCash.php"),
                                   RequestBody().add(QStringLiteral("total"), 10000));
    const qint64 took = t.elapsed();
    EXPECT_TRUE(r.transportFailed);
    EXPECT_TRUE(r.reachedServer());
    // Running into the bound of the whole exchange is reported as ReceiveTimeout, the same as a
    // silent server, so callers have one case to handle.
    EXPECT_EQ(r.failure, HttpRequest::Failure::ReceiveTimeout);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_EQ(OutcomeOf(r, QStringLiteral("성공")), ChangeOutcome::Unknown);
    EXPECT_LT(took, 20000);
    EXPECT_EQ(svc.count(QStringLiteral("/program/SavingUSECouponCash.php")), 1);
    const QString l = log();
    EXPECT_TRUE(l.contains(QStringLiteral("]e)lib_misc->GetWinHttp[Erl:=7, Eno:=-2147012894]")));
    EXPECT_TRUE(l.contains(QStringLiteral("<실패2>")));
    EXPECT_FALSE(l.contains(QStringLiteral("재시도")));
}

TEST_F(RequestLayer, TheExchangesBoundGrowsWithWhatArrives) {
    // The figures of a 10 s receive time-out, scaled down: the service paces each reply, so what
    // is measured is the reply's rate per receive time-out. Each case leaves the receive
    // time-out a wide margin over its pace, so a busy machine's hiccup is no time-out.
    struct Case {
        const char* name;
        int receiveMs;
        qint64 bodyBytes;
        int pieceBytes;
        double everyTimeouts;  // the pace, in receive time-outs
        bool whole;
        qint64 atLeastMs, lessThanMs;  // when it ended
    };
    // First row: 188 pieces, one every 122 ms, take about 23 s against a first bound of 6 x 2400 =
    // 14,400 ms, so it comes whole only if the bound grows. Second row: a byte every 100 ms would
    // need 100 s and is cut off near 4,800 ms. Third row: the second piece is due after ten
    // minutes, so the exchange ends about 800 ms after the first.
    const Case cases[] = {
        // 12 MB at 125 KB/s over a 10 s time-out (64,000 bytes every 0.512 s): about 100 s, well
        // past the bound it began with.
        {"12 MB at 125 KB/s", 2400, 12'000'000, 64'000, 0.0512, true, 0, 0},
        // A byte well within each receive time-out never lets it pass, and ends at the bound
        // (6 x 800 ms).
        {"1 byte every 1.25 s", 800, 1000, 1, 0.125, false, 4800 - 50, 2 * 4800},
        // Part of the reply, then nothing: the receive time-out.
        {"a stall", 800, 1000, 300, 750, false, 800 - 50, 4800},
    };
    const QString path = QStringLiteral("/program/SearchMember1.php");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timeouts.all(c.receiveMs, c.receiveMs);
        const qint64 bound = qint64(c.receiveMs) * HttpRequest::kExchangeBoundFactor;  // "60 s"
        testsvc::Reply paced;
        paced.body = QByteArray(c.bodyBytes, 'a');
        paced.tricklePiece = c.pieceBytes;
        paced.trickleMs = int(c.receiveMs * c.everyTimeouts);
        svc.setReply(path, paced);
        QElapsedTimer t;
        t.start();
        const HttpReply r = GetWinHttpEx(ServiceUrl(path), QStringLiteral("searchtext=1"));
        const qint64 took = t.elapsed();
        if (c.whole) {
            EXPECT_TRUE(r.ok()) << "failure " << int(r.failure) << " after " << took << " ms";
            EXPECT_EQ(r.text.size(), c.bodyBytes);
            EXPECT_GT(took, bound) << "the reply was not paced past the first bound";
        } else {
            // A stall and a spent bound give the same failure, so only the elapsed time tells them
            // apart. The stall must end before 4,800 ms, the point at which the bound itself would
            // have struck.
            EXPECT_TRUE(r.transportFailed);
            EXPECT_EQ(r.failure, HttpRequest::Failure::ReceiveTimeout);
            EXPECT_GE(took, c.atLeastMs);
            EXPECT_LT(took, c.lessThanMs);
        }
    }
    // The requests are not cleared between cases, so one per case in total also shows that neither
    // time-out led to a second attempt.
    EXPECT_EQ(svc.count(path), int(std::size(cases)));
}

TEST(RequestBound, TheBoundGrowsWithWhatArrivesUpToTheCeiling) {
    // The bound is the receive time-out times six, plus one more time-out for each full
    // kBoundGrowthBytes that has arrived, then held to the ceiling. Ten such blocks and one byte
    // give 10,000 x (6 + 10) = 160,000; the odd byte adds nothing. A ceiling of 0 means none, and
    // a receive time-out of 0 leaves the ceiling alone; with both 0 the result is 0. The last
    // row's product does not fit an int, so it has to be worked out in a wider type before it is
    // cut down.
    const struct {
        int receiveMs, ceilingMs;
        qint64 arrived;
        int bound;
    } cases[] = {
        {10000, HttpRequest::kDefaultExchangeCeilingMs, 0, 60000},
        {10000, HttpRequest::kDefaultExchangeCeilingMs, 10 * HttpRequest::kBoundGrowthBytes + 1, 160000},
        // 12 MB has arrived: 189 receive time-outs, held to the ceiling.
        {10000, HttpRequest::kDefaultExchangeCeilingMs, 12'000'000, 300000},
        // The long requests start above the ceiling.
        {60000, HttpRequest::kDefaultExchangeCeilingMs, 0, 300000},
        {0, 300000, HttpRequest::kDefaultMaxReplyBytes, 300000},
        {10000, 0, 12'000'000, 1890000},
        {0, 0, 0, 0},
        // Beyond what a timer takes: held to the largest.
        {INT_MAX, 0, qint64(1) << 30, INT_MAX},
    };
    for (const auto& c : cases) {
        HttpRequest req;
        req.setTimeouts(c.receiveMs, c.receiveMs, c.receiveMs, c.receiveMs);
        req.setExchangeCeilingMs(c.ceilingMs);
        EXPECT_EQ(req.exchangeBoundMs(c.arrived), c.bound) << c.receiveMs << " " << c.ceilingMs << " " << c.arrived;
    }
    EXPECT_EQ(HttpRequest().exchangeCeilingMs(), HttpRequest::kDefaultExchangeCeilingMs);
}

TEST_F(RequestLayer, AReplyPacedWithinTheReceiveTimeOutEndsAtTheCeiling) {
    // 64 KB every 9 s on the 10 s requests keeps the receive time-out from passing and the bound
    // growing faster than time runs: only the ceiling ends the wait. Scaled down, 64 KB every
    // fifth of a receive time-out for about 12 s against a 5 s ceiling; the first bound (six
    // receive time-outs) already lies past it. A receive time-out of 1.5 s lets a busy machine
    // hold back a piece for over a second without ending the exchange early.
    const int ceilingMs = 5000;
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'p');
    // The three ways of sending are run through the same paced reply, because the ceiling has to
    // hold for each of them and not just for GetWinHttp.
    const struct {
        const char* name;
        int receiveMs;
        std::function<HttpReply(const QString& url)> send;
    } cases[] = {
        {"GetWinHttp", 1500, [](const QString& url) { return GetWinHttpEx(url, QStringLiteral("searchtext=1")); }},
        {"GetWinHttpOnce", 1500, [](const QString& url) { return GetWinHttpOnceEx(url, QStringLiteral("searchtext=1")); }},
        {"UploadImage", 1500, [&](const QString& url) { return UploadImage(url, QStringLiteral("17.png"), png); }},
    };
    const QString path = QStringLiteral("/program/SearchMember1.php");
    timeouts.ceiling(ceilingMs);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        timeouts.all(c.receiveMs, c.receiveMs, c.receiveMs);
        testsvc::Reply paced;
        // Forty pieces, one every 300 ms, take 12 s. Each piece is one full growth block and so
        // adds 1,500 ms to the bound, five times what it took to arrive; the bound alone would
        // never end this exchange.
        const int pieces = 40;
        paced.body = QByteArray(pieces * HttpRequest::kBoundGrowthBytes, 'a');
        paced.tricklePiece = int(HttpRequest::kBoundGrowthBytes);
        paced.trickleMs = c.receiveMs / 5;
        svc.setReply(path, paced);
        svc.clearRequests();
        QElapsedTimer t;
        t.start();
        const HttpReply r = c.send(ServiceUrl(path));
        const qint64 took = t.elapsed();
        EXPECT_TRUE(r.transportFailed) << "status " << r.status << " after " << took << " ms";
        EXPECT_TRUE(r.reachedServer());
        EXPECT_EQ(r.failure, HttpRequest::Failure::ReceiveTimeout);
        // The end must fall between 5,000 and 12,000 ms: not before the ceiling, and before the
        // last piece would have come.
        EXPECT_GE(took, ceilingMs);
        EXPECT_LT(took, qint64(pieces) * paced.trickleMs) << "the reply came whole";
        EXPECT_EQ(svc.count(path), 1);
    }
}

// Waits until an interval of `ms` started now would end `fractionMs` past a whole second of the
// monotonic clock the event loop's timers run on.
void AlignEndWithinSecond(int ms, int fractionMs) {
    using namespace std::chrono;
    // Example: at 5,300 ms on the clock, with ms 2000 and fractionMs 200, the interval would end
    // at 7,300, which is 300 past the second. The wait is 200 - 300 = -100, made 900 by the next
    // step, so the interval starts at 6,200 and ends at 8,200.
    const auto end = steady_clock::now() + milliseconds(ms);
    milliseconds wait = milliseconds(fractionMs) - duration_cast<milliseconds>(end.time_since_epoch()) % 1000;
    // The remainder lies between 0 and 999, so for a fractionMs in that range one added second is
    // enough to make the wait non-negative.
    if (wait < 0ms) wait += 1000ms;
    std::this_thread::sleep_for(wait);
}

TEST_F(RequestLayer, ATimeOutNeverEndsAnExchangeBeforeItsTime) {
    // A coarse timer rounds its end to a boundary of the clock (a whole or half second), up to 5 %
    // early: each exchange is started so that its time-out would end 200 ms past a whole second,
    // where that rounding goes back (100 ms of the 2 s receive time-out, 150 ms of the 3 s bound).
    // Only the lower bound is checked: load makes an end late, never early.
    const QString path = QStringLiteral("/program/SearchMember1.php");
    // endsAtMs is the moment the time-out under test is due: the receive time-out itself in the
    // first row, 6 x 500 ms in the second. The trickled reply would need 50 s, so it cannot finish
    // before its bound.
    const struct {
        const char* name;
        int receiveMs, endsAtMs;
        testsvc::Reply reply;
        bool late;  // the answer held back past the time-out
    } cases[] = {
        {"the receive time-out", 2000, 2000, testsvc::Reply::text(QStringLiteral("성공")), true},
        // One byte every 50 ms keeps the 500 ms receive time-out from passing: the bound of six ends it.
        {"the whole exchange's bound", 500, 3000,
         [] {
             testsvc::Reply r = testsvc::Reply::text(QString(1000, QLatin1Char('x')));
             r.trickleMs = 50;
             return r;
         }(),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        timeouts.all(c.receiveMs, c.receiveMs);
        svc.setReply(path, c.reply);
        // Both rows use the same path. Without this the delay set for the first row would also
        // hold back the second row's reply, which would then end at its 500 ms receive time-out
        // and not at the 3,000 ms bound.
        svc.clearFaults();
        if (c.late) {
            svc.setFault(path, testsvc::Fault::DelayPastTimeout);
            // The answer is held back 1,500 ms past the time-out, so it cannot arrive in time and
            // turn the case into a success.
            svc.setFaultDelayMs(c.receiveMs + 1500);
        }
        // This stands directly before the clock is started and the request sent. Work placed in
        // between would shift the end away from the 200 ms mark, and the rounding described above
        // might no longer show.
        AlignEndWithinSecond(c.endsAtMs, 200);
        QElapsedTimer t;
        t.start();
        const HttpReply r = GetWinHttpEx(ServiceUrl(path), QStringLiteral("searchtext=1"));
        const qint64 took = t.elapsed();
        EXPECT_EQ(r.failure, HttpRequest::Failure::ReceiveTimeout);
        EXPECT_GE(took, c.endsAtMs);
    }
}

TEST_F(RequestLayer, AReplyBeyondTheSizeBoundFailsAsNoAnswer) {
    SetWinHttpReplyLimit(100000);
    struct Case {
        const char* name;
        int size;
        bool chunked;
        bool taken;
    };
    // The bound itself is still accepted and one byte more is not. A reply with a Content-Length
    // gives its size away up front; a chunked one does not, so there the excess shows only as the
    // bytes are counted. Both ways are tested on either side of the limit.
    const Case cases[] = {
        {"at the bound", 100000, false, true},
        {"at the bound, chunked", 100000, true, true},
        {"one byte more, by its length", 100001, false, false},
        {"one byte more, chunked", 100001, true, false},
        {"far beyond", 3000000, false, false},
    };
    for (const Case& c : cases) {
        svc.clearRequests();
        testsvc::Reply big;
        big.body = QByteArray(c.size, 'a');
        big.chunked = c.chunked;
        svc.setReply(QStringLiteral("/program/SearchMember1.php"), big);
        const HttpReply r = GetWinHttpEx(ServiceUrl(QStringLiteral("/program/SearchMember1.php")), RequestBody().text());
        // A reply that is too large comes from a server that has handled the request, so it is not
        // asked for again.
        EXPECT_EQ(svc.count(QStringLiteral("/program/SearchMember1.php")), 1) << c.name;
        if (c.taken) {
            EXPECT_TRUE(r.ok()) << c.name;
            EXPECT_EQ(r.text.size(), c.size) << c.name;
            continue;
        }
        EXPECT_TRUE(r.transportFailed) << c.name;
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_TRUE(r.reachedServer()) << c.name;
        EXPECT_EQ(r.failure, HttpRequest::Failure::ReplyTooLarge) << c.name;
        EXPECT_TRUE(r.text.isEmpty()) << c.name;
        // The body is made of the letter "a", which is also the success word here. A verdict taken
        // from the part that had arrived would be a success; Unknown shows that none of it was
        // used.
        EXPECT_EQ(OutcomeOf(r, QStringLiteral("a")), ChangeOutcome::Unknown) << c.name;
    }
    // The limit belongs to the request functions, not to one request, so it is put back to the
    // default. The loop uses EXPECT and no ASSERT, so a failed case does not skip this line.
    SetWinHttpReplyLimit(HttpRequest::kDefaultMaxReplyBytes);
    const QString l = log();
    // Three of the five cases are refused, and each leaves one error line.
    EXPECT_EQ(l.count(QStringLiteral("]e)lib_misc->GetWinHttp[Erl:=7, Eno:=-2147012744]")), 3) << l.toStdString();
    EXPECT_FALSE(l.contains(QStringLiteral("재시도")));
}

// A body handed on as it arrives: never held whole, under the same bound (by its length, chunked,
// up to the close, and without end), and a sink that takes no more ends the exchange.
TEST_F(RequestLayer, ABodySinkTakesTheBytesAsTheyComeWithinTheBound) {
    const QString path = QStringLiteral("/cc/file.bin");
    QByteArray body;
    // The running alphabet makes a lost, doubled or swapped piece show up in the comparison, which
    // a body of one repeated letter would not.
    for (int i = 0; i < 300000; ++i) body += char('a' + i % 26);
    struct Case {
        const char* name;
        bool chunked, endless;
        qint64 bound;
        bool sinkRefuses;
        HttpRequest::Failure failure;
    };
    using F = HttpRequest::Failure;
    // The bound is inclusive here too: 300,000 bytes pass a bound of 300,000 and fail one of
    // 299,999. A sink that refuses is reported as Other, so a caller can tell its own stop from a
    // reply that was too large.
    const Case cases[] = {
        {"by its length, at the bound", false, false, 300000, false, F::None},
        {"chunked, at the bound", true, false, 300000, false, F::None},
        {"by its length, one byte over", false, false, 299999, false, F::ReplyTooLarge},
        {"chunked, one byte over", true, false, 299999, false, F::ReplyTooLarge},
        {"without end", false, true, 1000000, false, F::ReplyTooLarge},
        {"the sink takes no more", false, false, 300000, true, F::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsvc::Reply reply;
        reply.body = body;
        reply.chunked = c.chunked;
        reply.endless = c.endless;
        svc.setReply(path, reply);
        QByteArray taken;
        int pieces = 0;
        HttpRequest req;
        req.setMaxReplyBytes(c.bound);
        // The sink's return value steers the exchange: true asks for more, false ends it. It is
        // called while send() runs, so the locals it captures by reference are still alive.
        req.setBodySink([&](const QByteArray& bytes) {
            ++pieces;
            if (c.sinkRefuses) return false;
            taken += bytes;
            return true;
        });
        req.open("GET", svc.baseUrl() + path);
        EXPECT_EQ(req.send(), c.failure == F::None);
        EXPECT_EQ(req.failure(), c.failure);
        // With a sink set, the request keeps no copy of the body, not even after a success;
        // whoever sets one has to store the bytes itself.
        EXPECT_TRUE(req.responseBody().isEmpty());
        if (c.failure == F::None) {
            EXPECT_EQ(taken, body);
            if (c.chunked) EXPECT_GT(pieces, 1);
        }
        // A failed exchange may already have handed over some bytes, though no more than the
        // bound. What a sink has collected is a whole body only if send() returned true.
        EXPECT_LE(taken.size(), c.bound);
    }
}

TEST_F(RequestLayer, ALongReplyIsLoggedAsItsFirstPartAndItsLength) {
    // This leaves 20 characters before the cut for the last case: "&PassWord=" takes 10 of them,
    // so the cut in the raw reply falls inside the password.
    const QString head = QString(kLoggedReplyChars - 20, QLatin1Char('r'));
    struct Case {
        const char* name;
        QString reply;
        QString logged;  // what follows "ResponseStr:" CR LF
    };
    const QString whole = QString(kLoggedReplyChars, QLatin1Char('w'));
    const QString korean = QString(kLoggedReplyChars + 1, QChar(0xAC00));  // "가", three bytes each
    // The emoji takes two UTF-16 units, the first of them the last unit within the limit. Cutting
    // there would leave half a character, so the log keeps one unit less. The length counts UTF-8
    // bytes of the whole reply: 4095 + 4 + 4 = 4103.
    const QString pair = QString(kLoggedReplyChars - 1, QLatin1Char('p')) + QStringLiteral("😀") + QStringLiteral("tail");
    // The last case fixes the order: mask first, then cut. Cut first, the raw reply would end in
    // "s3cr%26t%3", a piece of the password that no longer matches its full form. Masked first,
    // the text has room for "****&x=" and three of the y's. The byte count is still that of the
    // reply as received: 4076 + 10 + 16 + 3 + 50 = 4155.
    const Case cases[] = {
        {"short, whole", QStringLiteral("성공 val[1]val"), QStringLiteral("성공 val[1]val")},
        {"a line break stays on the reply's line", QStringLiteral("성공\r\nval[1]val\n[09:00:00.000]forged"),
         QStringLiteral("성공\\r\\nval[1]val\\n[09:00:00.000]forged")},
        {"at the bound, whole", whole, whole},
        {"one more", whole + QLatin1Char('x'), whole + QStringLiteral("... (4097 bytes)")},
        {"korean", korean, korean.left(kLoggedReplyChars) + QStringLiteral("... (12291 bytes)")},
        {"a pair is not cut", pair, pair.left(kLoggedReplyChars - 1) + QStringLiteral("... (4103 bytes)")},
        {"a password across the cut stays masked",
         head + QStringLiteral("&PassWord=") + EscapeFormValue(kSecret) + QStringLiteral("&x=") + QString(50, QLatin1Char('y')),
         (head + QStringLiteral("&PassWord=****&x=") + QString(50, QLatin1Char('y'))).left(kLoggedReplyChars) +
             QStringLiteral("... (%1 bytes)").arg(kLoggedReplyChars - 20 + 10 + EscapeFormValue(kSecret).size() + 3 + 50)},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own path and procedure name, because the log keeps the lines of
        // earlier cases and a shared name could match one of those.
        const QString path = QStringLiteral("/program/list%1.php").arg(++n);
        svc.setReply(path, c.reply);
        const QString proc = QStringLiteral("Load_목록%1").arg(n);
        const HttpReply r = PostLogged(proc, path, RequestBody());
        EXPECT_EQ(r.text, c.reply) << c.name;  // the screen reads it whole
        const QString l = log();
        const QString line = proc + QStringLiteral("() ... ResponseStr:\r\n") + c.logged + QStringLiteral("\r\n");
        EXPECT_TRUE(l.contains(line)) << c.name;
    }
    // The line builder gives the same text without a request, adding "()" to the plain name; the
    // closing line break is not part of what it returns.
    EXPECT_EQ(RequestAfterLine(QStringLiteral("a"), whole + QLatin1Char('x')),
              QStringLiteral("a() ... ResponseStr:\r\n") + whole + QStringLiteral("... (4097 bytes)"));
}

TEST_F(RequestLayer, TimersRunWhileTheReplyIsAwaited) {
    testsvc::Reply slow = testsvc::Reply::text(QStringLiteral("성공"));
    slow.delayMs = 400;
    svc.setReply(QStringLiteral("/slow.php"), slow);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    EXPECT_EQ(GetWinHttp(ServiceUrl(QStringLiteral("/slow.php")), RequestBody().text()), QStringLiteral("성공"));
    // Twenty or so ticks fit into the 400 ms wait, and five leave room for a busy machine. That
    // timers fire at all means the call runs the event loop while it waits, so other handlers of
    // the program can run before GetWinHttp returns.
    EXPECT_GE(ticks, 5);
}

TEST_F(RequestLayer, UploadSendsTheExactBytesWithTheRealLength) {
    svc.setReply(QStringLiteral("/menuimag/index.php"), QStringLiteral("upload ok"));
    // The length is given because the data holds a zero byte, at which a plain C string would end
    // after 8 bytes. The 17 bytes are the 16 written out and the literal's closing zero, so the
    // upload is also checked for a zero at its very end.
    const QByteArray png("\x89PNG\r\n\x1a\n\x00\x01\x02 data", 17);
    const HttpReply r = UploadImage(svc.baseUrl() + QStringLiteral("/menuimag/index.php"), QStringLiteral("17.png"), png);
    EXPECT_EQ(r.text, QStringLiteral("upload ok"));
    const testsvc::Request q = svc.lastRequest(QStringLiteral("/menuimag/index.php"));
    // The delimiter lines carry two more dashes than the boundary named in the header, and the
    // closing one has two more at its end, as multipart requires. The "PNG" line stands before the
    // blank line, so it belongs to the part's headers and not to the image bytes.
    const QByteArray golden = QByteArray("-----------------------------265001916915724\r\n"
                                         "Content-Disposition: form-data; name=\"file\"; filename=\"17.png\"\r\n"
                                         "Content-Type: image/png\r\n"
                                         "PNG\r\n"
                                         "\r\n") +
                              png + QByteArray("\r\n-----------------------------265001916915724--\r\n");
    EXPECT_EQ(q.rawBody, golden);
    EXPECT_EQ(BuildUploadBody(QStringLiteral("17.png"), png), golden);
    EXPECT_EQ(q.headers.value(QStringLiteral("Content-Length")), QString::number(golden.size()));
    EXPECT_EQ(q.headers.value(QStringLiteral("Content-Type")),
              QStringLiteral("multipart/form-data; boundary=---------------------------265001916915724"));
    EXPECT_EQ(q.headers.value(QStringLiteral("User-Agent")),
              QStringLiteral("Mozilla/5.0 (Windows NT 5.1; rv:16.0) Gecko/20100101 Firefox/16.0"));
    // Unlike the form posts, an upload is built without RequestBody and carries no login fields.
    EXPECT_FALSE(q.rawBody.contains("PassWord"));
}

TEST_F(RequestLayer, PointClientAtWritesTheServiceHost) {
    EXPECT_EQ(gServerBaseUrl, svc.baseUrl());
    EXPECT_EQ(QentaSetting(QStringLiteral("Service"), QStringLiteral("Host")), svc.host());
    // Writing the host a second time has to replace the first entry: the next read gives the new
    // value, and the file still holds a single "Host=" line.
    testsvc::WriteServiceHost(ProgramPath(QStringLiteral("Qenta.ini")), QStringLiteral("shop.example.com"));
    EXPECT_EQ(QentaSetting(QStringLiteral("Service"), QStringLiteral("Host")), QStringLiteral("shop.example.com"));
    QFile f(ProgramPath(QStringLiteral("Qenta.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).count(QStringLiteral("Host=")), 1);
}
}  // namespace
