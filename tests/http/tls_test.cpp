// TLS: a server whose certificate the system does not trust is refused before any request
// leaves, so the exchange counts as never having reached the server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QProcess>
#include <QSslConfiguration>
#include <memory>
#include <atomic>
#include <thread>

#include "common/test_env.h"
#include "foundation/lib_winhttp.h"

namespace {
// A self-signed certificate for 127.0.0.1 and a TLS server answering "성공" on its own thread.
struct TlsServer {
    QString cert = testenv::Root() + QStringLiteral("/cert.pem");
    QString key = testenv::Root() + QStringLiteral("/key.pem");
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    std::atomic<int> seen{0};
    int port = 0;

    bool start() {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                       "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) return false;
        server = std::make_unique<httplib::SSLServer>(cert.toLocal8Bit().constData(), key.toLocal8Bit().constData());
        if (!server->is_valid()) return false;
        server->Post(".*", [this](const httplib::Request&, httplib::Response& res) {
            ++seen;
            res.set_content("성공", "text/plain; charset=UTF-8");
        });
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        return port > 0;
    }
    ~TlsServer() {
        if (server) server->stop();
        if (thread.joinable()) thread.join();
    }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/program/logins.php").arg(port); }
};

TEST(Tls, UntrustedCertificateIsRefusedAndTheRequestNeverSent) {
    TlsServer tls;
    ASSERT_TRUE(tls.start());
    const HttpReply r = GetWinHttpEx(tls.url(), RequestBody().text());
    EXPECT_TRUE(r.transportFailed);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_EQ(tls.seen.load(), 0);
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_EQ(log.count(QStringLiteral("]e)lib_misc->GetWinHttp[Erl:=6, Eno:=-2147012721]")), 1) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("]GetWinHttp ... 재시도")), 1);
}

TEST(Tls, TrustedCertificateGivesTheReply) {
    TlsServer tls;
    ASSERT_TRUE(tls.start());
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.addCaCertificates(tls.cert);
    QSslConfiguration::setDefaultConfiguration(conf);
    const HttpReply r = GetWinHttpEx(tls.url(), RequestBody().text());
    EXPECT_TRUE(r.ok()) << testenv::ReadDayLog(QStringLiteral("_WinHttp")).toStdString();
    EXPECT_EQ(r.text, QStringLiteral("성공"));
    EXPECT_EQ(tls.seen.load(), 1);
}
}  // namespace
