// TLS: a server whose certificate the system does not trust is refused before any request
// leaves, so the exchange counts as never having reached the server; a failed handshake is told
// by what the peer sent.
#include <gtest/gtest.h>

#include "common/scoped_timeouts.h"
#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/lib_winhttp.h"
#include "platform/tls_probe.h"
#include "service/raw_peer.h"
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
    gLoginID = QStringLiteral("demo");  // a body without an ID never goes out
    const HttpReply r = GetWinHttpEx(QStringLiteral("https://") + plain.host() + kPath, RequestBody().text());
    EXPECT_TRUE(r.transportFailed);
    EXPECT_EQ(r.failure, HttpRequest::Failure::TlsFailed);
    EXPECT_FALSE(r.reachedServer());
    EXPECT_EQ(plain.count(kPath), 0);
}
}  // namespace

namespace {
// A handshake record announcing 80 bytes, of which three come.
const QByteArray kPartialRecord("\x16\x03\x01\x00\x50\x02\x00\x00", 8);

// A server hello of TLS 1.0, as a server older than TLS 1.3's version negotiation answers any
// client: the client refuses it with an alert of its own.
QByteArray ServerHelloTls10() {
    QByteArray body("\x03\x01", 2);
    body += QByteArray(32, '\x2a');             // random
    body += QByteArray("\x00\xc0\x13\x00", 4);  // no session, ECDHE-RSA-AES128-SHA, no compression
    const QByteArray handshake = QByteArray("\x02\x00\x00", 3) + char(body.size()) + body;
    return QByteArray("\x16\x03\x01\x00", 4) + char(handshake.size()) + handshake;
}
}  // namespace

// What a failed handshake met decides whether the request may go out without TLS: a peer that
// answered in TLS (an old version, a record cut short by a close or a stall) is a TLS host that
// refused; one that answered in plain text, closed at once or never answered is not. Nothing of
// the request reaches any of them: every connection carries only a TLS client's records.
TEST(Tls, AFailedHandshakeIsToldByWhatThePeerSent) {
    const testenv::ScopedTimeouts timeouts(3000, 3000);
    testsvc::TestService old(testsvc::TestService::Transport::OldTls);
    ASSERT_GT(old.port(), 0);
    testsvc::TestService plain;
    testsvc::RawPeer hello({ServerHelloTls10(), true}), cutClose({kPartialRecord, false}), cutStall({kPartialRecord, true}),
        closes({{}, false}), silent({{}, true});
    using F = HttpRequest::Failure;
    const struct {
        const char* peer;
        QString host;
        const testsvc::RawPeer* raw;
        F failure;
        // The connections the peer met over both attempts (0: not counted): a probe asks only
        // where the handshake left open whether the peer spoke TLS, never again on the retry
        // once it has.
        int connections;
    } cases[] = {
        {"TLS 1.0 only", old.host(), nullptr, F::TlsRefused, 0},
        {"a TLS 1.0 hello whatever was offered", hello.host(), &hello, F::TlsRefused, 2},
        {"a record cut short, then a close", cutClose.host(), &cutClose, F::TlsRefused, 3},
        {"a record cut short, then nothing", cutStall.host(), &cutStall, F::TlsRefused, 2},
        {"plain HTTP", plain.host(), nullptr, F::TlsFailed, 0},
        {"a close before any byte", closes.host(), &closes, F::ConnectionDropped, 4},
        {"no answer", silent.host(), &silent, F::ConnectTimeout, 0},
    };
    gLoginID = QStringLiteral("demo");
    gLoginPassWord = QStringLiteral("Secret-7");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.peer);
        const HttpReply r = GetWinHttpEx(QStringLiteral("https://") + c.host + kPath, RequestBody().text());
        EXPECT_TRUE(r.transportFailed);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_FALSE(r.reachedServer());
        if (!c.raw) continue;
        const QList<QByteArray> connections = c.raw->received();
        EXPECT_FALSE(connections.isEmpty());
        if (c.connections) EXPECT_EQ(connections.size(), c.connections);
        for (const QByteArray& bytes : connections) EXPECT_TRUE(StartsWithTlsRecord(bytes)) << bytes.left(16).toHex().data();
        EXPECT_FALSE(c.raw->receivedAll().contains("Secret-7"));
    }
    EXPECT_EQ(old.count(kPath), 0);
    EXPECT_EQ(plain.count(kPath), 0);
}

// The probe's hello is a TLS record that any server answers, naming the server where it has a
// name; a record is told from plain text by its first three bytes.
TEST(Tls, TheProbesHelloIsTlsAndARecordIsToldByItsHead) {
    const QByteArray named = TlsClientHello(QStringLiteral("shop.example"));
    EXPECT_TRUE(StartsWithTlsRecord(named));
    EXPECT_TRUE(named.contains("shop.example"));
    EXPECT_TRUE(StartsWithTlsRecord(TlsClientHello(QStringLiteral("127.0.0.1"))));
    EXPECT_FALSE(TlsClientHello(QStringLiteral("127.0.0.1")).contains("127.0.0.1"));
    const struct {
        QByteArray bytes;
        bool record;
    } heads[] = {
        {QByteArray("\x15\x03\x01\x00\x02\x02\x46", 7), true},  // an alert: protocol version
        {QByteArray("\x16\x03\x03", 3), true},
        {QByteArray("\x14\x03\x00", 3), true},
        {QByteArray("\x17\x03\x04", 3), true},
        {QByteArray("HTTP/1.1 400 Bad Request\r\n"), false},
        {QByteArray("SSH-2.0-OpenSSH_9.2\r\n"), false},
        {QByteArray("\x16\x03", 2), false},
        {QByteArray("\x16\x02\x00", 3), false},
        {QByteArray("\x16\x03\x05", 3), false},
        {QByteArray("\x18\x03\x03", 3), false},
        {QByteArray(), false},
    };
    for (const auto& h : heads) EXPECT_EQ(StartsWithTlsRecord(h.bytes), h.record) << h.bytes.toHex().data();
}
