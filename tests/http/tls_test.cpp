// TLS: a server whose certificate the system does not trust is refused before any request
// leaves, so the exchange counts as never having reached the server.
#include <gtest/gtest.h>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/lib_winhttp.h"
#include "service/test_service.h"

namespace {
const QString kPath = QStringLiteral("/program/logins.php");

struct TlsServer {
    testsvc::TestService svc{testsvc::TestService::Transport::Tls};
    TlsServer() {
        svc.setReply(kPath, QStringLiteral("성공"));
        gLoginID = QStringLiteral("demo");  // a body without an ID never goes out
    }
    QString url() const { return svc.baseUrl() + kPath; }
};

TEST(Tls, UntrustedCertificateIsRefusedAndTheRequestNeverSent) {
    TlsServer tls;
    ASSERT_GT(tls.svc.port(), 0);
    const HttpReply r = GetWinHttpEx(tls.url(), RequestBody().text());
    EXPECT_TRUE(r.transportFailed);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_EQ(r.failure, HttpRequest::Failure::TlsCertificateRejected);
    EXPECT_FALSE(r.reachedServer());
    EXPECT_EQ(tls.svc.count(kPath), 0);
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_EQ(log.count(QStringLiteral("]e)lib_misc->GetWinHttp[Erl:=6, Eno:=-2147012721]")), 1) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("]GetWinHttp ... 재시도")), 1);
}

TEST(Tls, TrustedCertificateGivesTheReply) {
    TlsServer tls;
    ASSERT_GT(tls.svc.port(), 0);
    testsvc::TrustCertificateOf(tls.svc);
    const HttpReply r = GetWinHttpEx(tls.url(), RequestBody().text());
    EXPECT_TRUE(r.ok()) << testenv::ReadDayLog(QStringLiteral("_WinHttp")).toStdString();
    EXPECT_EQ(r.text, QStringLiteral("성공"));
    EXPECT_EQ(tls.svc.count(kPath), 1);
}

// A plain HTTP server at an https address: the handshake fails without any certificate to
// judge, and nothing of the request reached the server.
TEST(Tls, PlainServerAtAnHttpsAddressIsAHandshakeFailure) {
    testsvc::TestService plain;
    const HttpReply r = GetWinHttpEx(QStringLiteral("https://") + plain.host() + kPath, RequestBody().text());
    EXPECT_TRUE(r.transportFailed);
    EXPECT_NE(r.failure, HttpRequest::Failure::TlsCertificateRejected);
    EXPECT_FALSE(r.reachedServer());
    EXPECT_EQ(plain.count(kPath), 0);
}
}  // namespace
