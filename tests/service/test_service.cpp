#include "service/test_service.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QUrl>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <random>
#include <thread>

#include "foundation/app_globals.h"
#include "platform/utility_library.h"
#include "service/sample_shop.h"

namespace testsvc {

// The first field of that name wins when a name is repeated. A missing field and an empty one read
// alike, and a multipart request has no fields at all because serve() does not split its body.
QString Request::field(const QString& name) const {
    for (const auto& f : fields)
        if (f.first == name) return f.second;
    return {};
}

// Names come in body order with repeats kept, so a test can check order and duplicates.
QStringList Request::fieldNames() const {
    QStringList names;
    for (const auto& f : fields) names.append(f.first);
    return names;
}

Reply Reply::text(const QString& utf8Body, int status) {
    Reply r;
    r.status = status;
    r.body = utf8Body.toUtf8();
    return r;
}

namespace {
// cpp-httplib parses multipart and form bodies itself, keeping only the parts and refusing a
// form over 8 KB; the tests need the bytes as sent, so the content type is hidden from it under
// this name until the handler runs.
const char* kHiddenContentType = "X-Qenta-Content-Type";
// The largest body taken, as a shop's PHP service takes it (post_max_size = 8M).
constexpr size_t kPostMaxSize = 8u * 1024 * 1024;
// The server library adds these entries to the request headers itself. serve() leaves them out so
// that a logged request shows just what the client sent.
const char* kServerOnlyHeaders[] = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};

// Cuts a form body into pairs in the order sent. Only the first "=" of a piece separates, a piece
// without one gets an empty value, and empty pieces vanish: "a=1&b&&c=x=y" gives (a, 1), (b,
// empty) and (c, x=y).
QList<QPair<QString, QString>> splitFields(const QByteArray& body, bool decode) {
    QList<QPair<QString, QString>> out;
    if (body.isEmpty()) return out;
    for (const QByteArray& piece : body.split('&')) {
        if (piece.isEmpty()) continue;
        const qsizetype eq = piece.indexOf('=');
        QByteArray name = eq >= 0 ? piece.left(eq) : piece;
        QByteArray value = eq >= 0 ? piece.mid(eq + 1) : QByteArray();
        // The blanks must be put in before the percent escapes are undone, or an escaped plus
        // would be lost: "a%2Bb+c" becomes "a+b c".
        if (decode) {
            // As the service's form reader sees them: "+" is a blank, then percent escapes.
            name.replace('+', ' ');
            value.replace('+', ' ');
            out.append({QUrl::fromPercentEncoding(name), QUrl::fromPercentEncoding(value)});
        } else {
            out.append({QString::fromUtf8(name), QString::fromUtf8(value)});
        }
    }
    return out;
}

// The server's socket of the connection from the client port given, -1 when none.
int findConnection(int serverPort, int remotePort) {
    // The handler is not given its socket, so the open descriptors are searched for the one with
    // this pair of ports. A client socket in the same process has the two ports the other way
    // round and does not match. The search starts after the three standard streams and ends at
    // 4095.
    for (int fd = 3; fd < 4096; ++fd) {
        sockaddr_in local{}, peer{};
        socklen_t ll = sizeof local, pl = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ll) != 0 || local.sin_family != AF_INET) continue;
        // A listening socket has no peer, so this call fails on it and it is passed over.
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &pl) != 0) continue;
        if (ntohs(local.sin_port) == serverPort && ntohs(peer.sin_port) == remotePort) return fd;
    }
    return -1;
}

// A self-signed certificate for 127.0.0.1 (cert.pem, key.pem) in dir; false when openssl fails.
bool makeLoopbackCertificate(const QString& dir) {
    // The key is written without a passphrase so that the server can load it unattended. The
    // address is also given as a subject alternative name, since that is what clients compare an
    // IP address with.
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                   "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", dir + QStringLiteral("/key.pem"), "-out",
                   dir + QStringLiteral("/cert.pem")});
    // A program that cannot be started, runs longer than a minute, crashes or returns an error
    // code counts as a failure alike.
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

// Writes size bytes on the connection; false once the client has gone.
bool sendAll(int fd, const char* bytes, qsizetype size) {
    // send() may take fewer bytes than offered, so the loop goes on from where it stopped. With
    // size 0 nothing is sent and the result is true.
    for (qsizetype at = 0; at < size;) {
        const ssize_t n = ::send(fd, bytes + at, size_t(size - at), MSG_NOSIGNAL);
        if (n <= 0) return false;
        at += n;
    }
    return true;
}

// Writes bytes of our own on the connection (nothing when empty), then closes it.
void sendRawAndClose(int serverPort, int remotePort, const QByteArray& bytes) {
    // The socket is shut down and not closed, because the descriptor still belongs to the server
    // library. Closing it here could free its number for another connection while the library
    // still uses it.
    const int fd = findConnection(serverPort, remotePort);
    if (fd < 0) return;
    sendAll(fd, bytes.constData(), bytes.size());
    ::shutdown(fd, SHUT_RDWR);
}

// Closes the server side of the connection from the client port given, without an answer.
void dropConnection(int serverPort, int remotePort) { sendRawAndClose(serverPort, remotePort, {}); }

// Builds the head for replies written past the server library. The length is passed apart from the
// body so that a head can promise more than is sent. The reply's extra headers are not included,
// and the reason phrase is "OK" for every status.
QByteArray replyHead(const Reply& r, qsizetype length) {
    QByteArray h = "HTTP/1.1 " + QByteArray::number(r.status) + " OK\r\nContent-Type: " + r.contentType +
                   "\r\nContent-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
    return h;
}

// The start value is fixed, so each call gives the same 96 bytes. The top byte of x is taken
// because the low bits of such a generator repeat after short periods.
QByteArray garbageBytes() {
    QByteArray g;
    quint32 x = 0x9E3779B9u;
    for (int i = 0; i < 96; ++i) {
        x = x * 1664525u + 1013904223u;
        g += char(x >> 24);
    }
    g.replace('\n', 'x');  // no line ends: never the end of a reply head
    return g;
}

// A positive times is the number of requests still to be hit, 0 means spent or disarmed, and a
// negative one never runs out; takeFault() keeps this count.
struct ArmedFault {
    Fault fault = Fault::None;
    int times = 0;
};
}  // namespace

// Shared by the redirect replies and the tests, so both agree on the address: "/order" becomes
// "/moved/order".
QString RedirectTarget(const QString& path) { return QStringLiteral("/moved") + path; }

// A fault added to the enum without a case here is shown as "?".
const char* FaultName(Fault f) {
    switch (f) {
    case Fault::None: return "none";
    case Fault::DropBeforeReply: return "drop before reply";
    case Fault::DropMidReply: return "drop mid reply";
    case Fault::DelayPastTimeout: return "delay past time-out";
    case Fault::Status500: return "status 500";
    case Fault::Garbage: return "garbage bytes";
    case Fault::EmptyBody: return "empty body";
    case Fault::DoubleLength: return "double length";
    case Fault::NoWord: return "200 without a word";
    case Fault::WarningPage: return "warning page";
    case Fault::Status413: return "status 413";
    case Fault::Redirect307: return "redirect 307";
    case Fault::Redirect301: return "redirect 301";
    case Fault::Redirect302: return "redirect 302";
    case Fault::Redirect303: return "redirect 303";
    case Fault::Redirect308: return "redirect 308";
    case Fault::FatalPage: return "fatal error page";
    case Fault::FatalPageUnbooked: return "fatal error page, nothing booked";
    case Fault::Page: return "a page";
    }
    return "?";
}

// Gives 0 for a fault that is not a redirect; serve() asks only for the five that are.
int RedirectStatus(Fault f) {
    switch (f) {
    case Fault::Redirect301: return 301;
    case Fault::Redirect302: return 302;
    case Fault::Redirect303: return 303;
    case Fault::Redirect307: return 307;
    case Fault::Redirect308: return 308;
    default: return 0;
    }
}

const char* TreatmentName(Treatment t) {
    switch (t) {
    case Treatment::AtOnce: return "at once";
    case Treatment::LateInTime: return "late, in time";
    case Treatment::LatePastTimeout: return "late, past the time-out";
    case Treatment::DropUnhandled: return "dropped, not handled";
    case Treatment::DropAfterBooking: return "dropped after booking";
    case Treatment::Status500: return "status 500";
    case Treatment::Refused: return "refused";
    case Treatment::NoWord: return "200 without a word";
    case Treatment::EmptyAfterBooking: return "empty 200 after booking";
    case Treatment::WarningPage: return "warning page after booking";
    case Treatment::Status413: return "status 413";
    case Treatment::Redirect: return "redirect after booking";
    case Treatment::FatalPage: return "fatal error page after booking";
    case Treatment::FatalPageUnbooked: return "fatal error page, nothing booked";
    }
    return "?";
}

// State shared by the test's thread and the server's threads. mu guards the request log, handlers,
// faults and chaos data; stopMu guards only stopping. The two are never held together, and no
// delay is waited out under mu, so tests can read logs and change settings while a reply is held
// back.
struct TestService::Impl {
    bool tls = false;
    std::unique_ptr<QTemporaryDir> certDir;  // Tls only
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    // Above 0 only once the server is bound; -1 after a failed start.
    int port = 0;
    mutable std::mutex mu;
    // Holds each request that reaches serve(), including those then dropped or refused.
    QList<Request> received;
    QMap<QString, Handler> handlers;
    QMap<QString, ArmedFault> faults;
    int faultDelayMs = 15000;
    QByteArray faultPage;
    std::unique_ptr<SampleShop> shop;
    std::mutex stopMu;
    std::condition_variable stopCv;
    bool stopping = false;
    // Chaos mode (under mu).
    bool chaosOn = false;
    ChaosSettings chaos;
    std::mt19937 chaosRng;
    // Neither this list nor the counts are emptied by setChaos() or clearChaos(), so they run on
    // over several chaos runs. A test can note the length and pass it to exchanges() later.
    QList<Exchange> chaosRecord;
    int chaosCounts[kTreatments] = {};

    // The treatment of the next request and, for a late one, its delay; for a redirect its status.
    Treatment drawTreatment(int& delayMs, int& redirectStatus) {
        // The whole draw is made under the lock, so requests served at once cannot mix their
        // random numbers. With one seed the draws repeat, but which request gets which depends on
        // the order of arrival.
        std::lock_guard<std::mutex> lock(mu);
        delayMs = 0;
        redirectStatus = 0;
        if (!chaosOn) return Treatment::AtOnce;
        Treatment t = Treatment::AtOnce;
        // A percentage of 0 spoils nothing and 100 spoils every request. The second draw gives 1
        // to kTreatments - 1, which takes AtOnce to be 0 and the other values to follow without
        // gaps.
        if (int(chaosRng() % 100) < chaos.spoiledPercent) t = Treatment(1 + chaosRng() % (kTreatments - 1));
        // The floor of 50 keeps the modulus in the next line above zero: 50 * 2 / 5 is 20.
        const int timeout = qMax(50, chaos.clientTimeoutMs);
        // Stays below three fifths of the time-out: for 1000 ms the delay is 200 to 599 ms.
        if (t == Treatment::LateInTime) delayMs = timeout / 5 + int(chaosRng() % unsigned(timeout * 2 / 5));
        // Starts 300 ms beyond the time-out, so the client has surely given up: for 1000 ms the
        // delay is 1300 to 2199 ms.
        if (t == Treatment::LatePastTimeout) delayMs = timeout + 300 + int(chaosRng() % 900u);
        if (t == Treatment::Redirect) redirectStatus = std::array{301, 302, 303, 307, 308}[chaosRng() % 5];
        // AtOnce is counted as well, but requests served with chaos off are not, as they returned
        // above.
        ++chaosCounts[int(t)];
        return t;
    }
    void record(Exchange x) {
        std::lock_guard<std::mutex> lock(mu);
        // Chaos may have been turned off since the treatment was drawn; such an exchange is not
        // kept.
        if (chaosOn) chaosRecord.append(std::move(x));
    }
    // Hands out a copy of the callback so that serve() calls it after mu is released. A callback
    // that itself asks this service for something would otherwise block for good. The result is
    // empty when chaos is off or no callback was set.
    std::function<qint64()> chaosTag() {
        std::lock_guard<std::mutex> lock(mu);
        return chaosOn ? chaos.tag : std::function<qint64()>();
    }

    // A redirect to where a client that follows it would post the same body again.
    static Reply redirectOf(const QString& path, int status) {
        Reply r = Reply::text(QStringLiteral("Moved"), status);
        r.headers.append({QByteArrayLiteral("Location"), RedirectTarget(path).toUtf8()});
        return r;
    }

    // The fault armed for path, counted off; delayMs is what a delay fault waits.
    Fault takeFault(const QString& path, int& delayMs) {
        std::lock_guard<std::mutex> lock(mu);
        delayMs = faultDelayMs;
        auto it = faults.find(path);
        // A spent fault stays in the map with 0 and acts as if it were absent.
        if (it == faults.end() || it->times == 0) return Fault::None;
        // Negative counts are left alone, which is what makes them last until they are replaced or
        // cleared.
        if (it->times > 0) --it->times;
        return it->fault;
    }

    // Writes the bytes a piece at a time, ms apart, until they are out, the client has closed or
    // the service stops; then closes the connection.
    void trickle(int remotePort, const QByteArray& bytes, int ms, int piece) {
        const int fd = findConnection(port, remotePort);
        if (fd < 0) return;
        // A piece of 0 or less would keep the loop from moving on.
        piece = qMax(1, piece);
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            if (!sendAll(fd, bytes.constData() + at, qMin<qsizetype>(piece, bytes.size() - at))) break;
            // Waits on the condition and does not sleep, so the destructor can end a long trickle
            // at once. Ten bytes in pieces of 4 go out as 4, 4 and 2, with a wait after each, the
            // last included.
            std::unique_lock<std::mutex> lock(stopMu);
            if (stopCv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; })) break;
        }
        ::shutdown(fd, SHUT_RDWR);
    }

    // Turns one request into one answer. The treatment is applied before the fault, so where both
    // change the same thing the fault has the last word. Paths that write or shut the socket
    // themselves return early with status 500; the connection is already down by then, so the
    // client does not see it.
    void serve(const httplib::Request& hreq, httplib::Response& hres) {
        Request r;
        r.method = QString::fromStdString(hreq.method);
        r.path = QString::fromStdString(hreq.path);
        for (const auto& [k, v] : hreq.headers) {
            bool serverOnly = false;
            for (const char* s : kServerOnlyHeaders) serverOnly = serverOnly || k == s;
            if (serverOnly) continue;
            // Puts the content type back under its real name, so the logged request looks as it
            // was sent.
            const QString name = k == kHiddenContentType ? QStringLiteral("Content-Type") : QString::fromStdString(k);
            r.headers.insert(name, QString::fromStdString(v));
        }
        r.rawBody = QByteArray(hreq.body.data(), static_cast<qsizetype>(hreq.body.size()));
        // A multipart body is kept only as raw bytes. Any other body is split as a form, once as
        // sent and once decoded.
        if (!r.headers.value(QStringLiteral("Content-Type")).startsWith(QStringLiteral("multipart/"))) {
            r.rawFields = splitFields(r.rawBody, false);
            r.fields = splitFields(r.rawBody, true);
        }
        Handler h;
        {
            std::lock_guard<std::mutex> lock(mu);
            received.append(r);
            // The handler is copied under the lock and run after it is released. It may take long
            // or call setReply() on this service, and either would block if mu were still held.
            h = handlers.value(r.path);
        }
        Exchange x;
        if (const auto tag = chaosTag()) x.tag = tag();
        int chaosDelay = 0, redirectStatus = 0;
        x.treatment = drawTreatment(chaosDelay, redirectStatus);
        x.request = r;
        // Recorded without a reply, and before takeFault(), so a request dropped here does not use
        // up an armed fault.
        if (x.treatment == Treatment::DropUnhandled) {
            record(x);
            dropConnection(port, hreq.remote_port);
            hres.status = 500;
            return;
        }
        int faultDelay = 0;
        const Fault fault = takeFault(r.path, faultDelay);
        // A 413 comes before the handler: the request is not taken.
        // So does a script that fails before it books.
        x.handled = x.treatment != Treatment::Refused && x.treatment != Treatment::Status413 &&
                    x.treatment != Treatment::FatalPageUnbooked && fault != Fault::Status413 && fault != Fault::FatalPageUnbooked;
        const bool fatal = x.treatment == Treatment::FatalPageUnbooked || fault == Fault::FatalPageUnbooked;
        // The order settles clashes among unhandled requests: the fatal page goes first, then the
        // refusal, then 413. A refused request that also meets a 413 fault is thus answered with
        // the refusal.
        Reply reply = x.handled                           ? h ? h(r) : shop->handle(r)
                                                : fatal ? Reply::text(QString::fromLatin1(kFatalPage))
                      : x.treatment == Treatment::Refused ? Reply::text(QStringLiteral("실패"))
                                                          : Reply::text(QStringLiteral("Request Entity Too Large"), 413);
        // This is the answer before it is spoiled, not what the client receives. Comparing the two
        // sides shows a booking whose confirmation was lost.
        x.reply = reply;
        x.reply.body.truncate(4096);  // enough to read a verdict; long runs keep thousands
        // Recorded before any delay or write, so the exchange is already in the list when the
        // client gets its answer or gives up.
        record(x);
        switch (x.treatment) {
        case Treatment::LateInTime:
        // Added to a delay the handler asked for, whereas the delay fault further down replaces
        // it.
        case Treatment::LatePastTimeout: reply.delayMs += chaosDelay; break;
        case Treatment::DropAfterBooking: reply.drop = true; break;
        case Treatment::Status500: reply.status = 500; break;
        case Treatment::NoWord: reply = Reply::text(QString::fromLatin1(kNoWordBody)); break;
        case Treatment::EmptyAfterBooking: reply.body.clear(); break;
        case Treatment::WarningPage: reply = Reply::text(QString::fromLatin1(kWarningPage)); break;
        case Treatment::Redirect: reply = redirectOf(r.path, redirectStatus); break;
        case Treatment::FatalPage: reply = Reply::text(QString::fromLatin1(kFatalPage)); break;
        default: break;
        }
        switch (fault) {
        case Fault::None: break;
        case Fault::DropBeforeReply: reply.drop = true; break;
        case Fault::DropMidReply:
            // The head promises the full length but only half the body follows: for 10 bytes the
            // client gets 5 and then the end of the connection.
            sendRawAndClose(port, hreq.remote_port, replyHead(reply, reply.body.size()) + reply.body.left(reply.body.size() / 2));
            hres.status = 500;
            return;
        case Fault::DelayPastTimeout: reply.delayMs = faultDelay; break;
        case Fault::Status500: reply.status = 500; break;
        case Fault::Garbage:
            sendRawAndClose(port, hreq.remote_port, garbageBytes());
            hres.status = 500;
            return;
        case Fault::EmptyBody: reply.body.clear(); break;
        // The length header is worked out from the doubled body, so the reply is well formed:
        // "abc" arrives as "abcabc" with length 6.
        case Fault::DoubleLength: reply.body += reply.body; break;
        case Fault::NoWord: reply = Reply::text(QString::fromLatin1(kNoWordBody)); break;
        case Fault::WarningPage: reply = Reply::text(QString::fromLatin1(kWarningPage)); break;
        case Fault::Status413: break;  // answered above, unhandled
        case Fault::Redirect301:
        case Fault::Redirect302:
        case Fault::Redirect303:
        case Fault::Redirect307:
        case Fault::Redirect308: reply = redirectOf(r.path, RedirectStatus(fault)); break;
        case Fault::FatalPage: reply = Reply::text(QString::fromLatin1(kFatalPage)); break;
        case Fault::FatalPageUnbooked: break;  // answered above, unhandled
        case Fault::Page: {
            // The page is read when it is sent, under the lock, because a test may change it after
            // arming the fault.
            std::lock_guard<std::mutex> lock(mu);
            reply = Reply::text(QString::fromUtf8(faultPage));
            break;
        }
        }
        // The wait comes before the drop, so a reply with both keeps the client waiting and then
        // cuts it off. Stopping the service ends the wait early.
        if (reply.delayMs > 0) {
            std::unique_lock<std::mutex> lock(stopMu);
            stopCv.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping; });
        }
        if (reply.drop) {
            dropConnection(port, hreq.remote_port);
            hres.status = 500;
            return;
        }
        // For an endless reply trickleMs is the pause between pieces instead, so it is left to the
        // branch below.
        if (reply.trickleMs > 0 && !reply.endless) {
            trickle(hreq.remote_port, replyHead(reply, reply.body.size()) + reply.body, reply.trickleMs, reply.tricklePiece);
            hres.status = 500;
            return;
        }
        hres.status = reply.status;
        for (const auto& [name, value] : reply.headers) hres.set_header(name.toStdString(), value.toStdString());
        if (reply.endless) {
            std::string piece(reply.body.constData(), static_cast<size_t>(reply.body.size()));
            // An empty piece would never move the offset on, so a filler is sent instead.
            if (piece.empty()) piece.assign(64 * 1024, 'x');
            const int pace = reply.trickleMs;
            // No length is given, so the client cannot tell when the body ends. The piece is
            // captured by value because the provider runs after serve() has returned.
            hres.set_content_provider(reply.contentType.toStdString(), [piece, pace, this](size_t offset, httplib::DataSink& sink) {
                {
                    // The lock is let go before the write below. A write to a slow client may
                    // block, and holding stopMu then would hold up the destructor and other
                    // waiting replies.
                    std::unique_lock<std::mutex> lock(stopMu);
                    if (pace > 0) stopCv.wait_for(lock, std::chrono::milliseconds(pace), [this] { return stopping; });
                    if (stopping || qint64(offset) >= kEndlessBytes) return false;
                }
                return sink.write(piece.data(), piece.size());
            });
            return;
        }
        if (reply.chunked) {
            const std::string body(reply.body.constData(), static_cast<size_t>(reply.body.size()));
            // Sends the body in chunks of at most 7 bytes, so that the client has to join them: 20
            // bytes go out as 7, 7 and 6, and the next call ends the reply.
            hres.set_chunked_content_provider(reply.contentType.toStdString(), [body](size_t offset, httplib::DataSink& sink) {
                if (offset < body.size())
                    sink.write(body.data() + offset, qMin<size_t>(7, body.size() - offset));
                else
                    sink.done();
                return true;
            });
            return;
        }
        hres.set_content(std::string(reply.body.constData(), static_cast<size_t>(reply.body.size())),
                         reply.contentType.toStdString());
    }
};

TestService::TestService() : TestService(0) {}

TestService::TestService(int port) : TestService(Transport::Http, port) {}

// Sets up the shop, the certificate if needed, the routes and the port, and only then starts the
// thread. A failure does not throw; it leaves port() at 0 or below with no thread running, so a
// test should check the port.
TestService::TestService(Transport transport, int port) : d(std::make_unique<Impl>()) {
    std::signal(SIGPIPE, SIG_IGN);  // a client that gave up must not end the process
    d->shop = std::make_unique<SampleShop>();
    d->tls = transport != Transport::Http;
    if (d->tls) {
        d->certDir = std::make_unique<QTemporaryDir>();
        const QString dir = d->certDir->path();
        if (!makeLoopbackCertificate(dir)) {
            // No server exists at this point, which is why the destructor checks for one.
            d->port = -1;
            return;
        }
        const QByteArray cert = QFile::encodeName(dir + QStringLiteral("/cert.pem"));
        const QByteArray key = QFile::encodeName(dir + QStringLiteral("/key.pem"));
        if (transport == Transport::OldTls) {
            // TLS 1.0 and nothing newer, at the security level that still allows it.
            d->server = std::make_unique<httplib::SSLServer>([cert, key](SSL_CTX& ctx) {
                return SSL_CTX_use_certificate_chain_file(&ctx, cert.constData()) == 1 &&
                       SSL_CTX_use_PrivateKey_file(&ctx, key.constData(), SSL_FILETYPE_PEM) == 1 &&
                       SSL_CTX_set_min_proto_version(&ctx, TLS1_VERSION) == 1 &&
                       SSL_CTX_set_max_proto_version(&ctx, TLS1_VERSION) == 1 &&
                       SSL_CTX_set_cipher_list(&ctx, "DEFAULT@SECLEVEL=0") == 1;
            });
        } else {
            d->server = std::make_unique<httplib::SSLServer>(cert.constData(), key.constData());
        }
    } else {
        d->server = std::make_unique<httplib::Server>();
    }
    // Runs before the library reads the body, which is the last moment to hide the content type.
    // Matching only the start of the value also catches one with a charset after it. Returning
    // Unhandled lets the request go on to the routes.
    d->server->set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        if (req.is_multipart_form_data() ||
            req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
            // The library passes the request as const, but its headers must change for the later
            // body reading to see it.
            auto& headers = const_cast<httplib::Request&>(req).headers;
            auto it = headers.find("Content-Type");
            if (it != headers.end()) {
                // Copied first, since erasing the entry would destroy the text.
                const std::string v = it->second;
                headers.erase(it);
                headers.emplace(kHiddenContentType, v);
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { d->serve(req, res); };
    d->server->Post(".*", handler);
    d->server->Get(".*", handler);
    // One request per connection, so shutting the socket found by its client port cannot cut off a
    // later request.
    d->server->set_keep_alive_max_count(1);
    // A larger body is turned away by the library with 413. It never reaches serve() and is
    // missing from requests().
    d->server->set_payload_max_length(kPostMaxSize);
    // A port above 0 is taken as asked or the start fails; otherwise the system picks a free one.
    if (port > 0)
        d->port = d->server->bind_to_port("127.0.0.1", port) ? port : -1;
    else
        d->port = d->server->bind_to_any_port("127.0.0.1");
    if (d->port <= 0) return;
    d->thread = std::thread([this] { d->server->listen_after_bind(); });
    // Waits up to about a second for the server to run, so a test can connect as soon as the
    // constructor returns.
    for (int i = 0; i < 500 && !d->server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// The flag is set under stopMu, or a reply that had just checked it could begin its wait after the
// notice and miss it. Waking the waits must come before the join, which lasts until the running
// replies are finished; a delay fault could hold it for its full time.
TestService::~TestService() {
    {
        std::lock_guard<std::mutex> lock(d->stopMu);
        d->stopping = true;
    }
    d->stopCv.notify_all();
    if (d->server) d->server->stop();
    if (d->thread.joinable()) d->thread.join();
}

int TestService::port() const { return d->port; }
QString TestService::host() const { return QStringLiteral("127.0.0.1:%1").arg(d->port); }
QString TestService::baseUrl() const { return (d->tls ? QStringLiteral("https://") : QStringLiteral("http://")) + host(); }
// The file lies in a temporary directory that is removed with the service. Empty for plain HTTP.
QString TestService::certificateFile() const { return d->certDir ? d->certDir->path() + QStringLiteral("/cert.pem") : QString(); }

void TestService::setReply(const QString& path, const Reply& reply) {
    // The reply is copied into the handler, so later changes to the caller's object have no
    // effect.
    setHandler(path, [reply](const Request&) { return reply; });
}
void TestService::setReply(const QString& path, const QString& utf8Body, int status) {
    setReply(path, Reply::text(utf8Body, status));
}
void TestService::setHandler(const QString& path, Handler handler) {
    // Replaces the handler of that path. A request already being served keeps the copy it took.
    std::lock_guard<std::mutex> lock(d->mu);
    d->handlers.insert(path, std::move(handler));
}
void TestService::clearReplies() {
    // Afterwards these paths are answered by the sample shop again.
    std::lock_guard<std::mutex> lock(d->mu);
    d->handlers.clear();
}

void TestService::setFault(const QString& path, Fault fault, int times) {
    std::lock_guard<std::mutex> lock(d->mu);
    // Arming a path again replaces its fault and its count. With times 2 the next two requests are
    // hit and the third is answered normally; a negative count lasts until clearFaults().
    d->faults.insert(path, ArmedFault{fault, fault == Fault::None ? 0 : times});
}
void TestService::clearFaults() {
    std::lock_guard<std::mutex> lock(d->mu);
    d->faults.clear();
}
void TestService::setFaultDelayMs(int ms) {
    std::lock_guard<std::mutex> lock(d->mu);
    // Read when a fault is taken, so it also applies to faults armed earlier.
    d->faultDelayMs = ms;
}
void TestService::setFaultPage(const QByteArray& page) {
    std::lock_guard<std::mutex> lock(d->mu);
    d->faultPage = page;
}

void TestService::setChaos(const ChaosSettings& settings) {
    std::lock_guard<std::mutex> lock(d->mu);
    d->chaos = settings;
    // Seeding anew on each call makes the run start from the same draws for the same seed.
    d->chaosRng.seed(settings.seed);
    d->chaosOn = true;
}
void TestService::clearChaos() {
    std::lock_guard<std::mutex> lock(d->mu);
    // The record and counts stay, so a test can turn chaos off first and evaluate afterwards.
    d->chaosOn = false;
}
QList<Exchange> TestService::exchanges(qsizetype from) const {
    std::lock_guard<std::mutex> lock(d->mu);
    return d->chaosRecord.mid(from);
}
int TestService::treated(Treatment t) const {
    std::lock_guard<std::mutex> lock(d->mu);
    return d->chaosCounts[int(t)];
}

// Valid even when the server failed to start, because the shop is made before any early return.
SampleShop& TestService::shop() { return *d->shop; }

QList<Request> TestService::requests() const {
    std::lock_guard<std::mutex> lock(d->mu);
    // Returns a copy, which does not change as more requests come in.
    return d->received;
}
QList<Request> TestService::requests(const QString& path) const {
    std::lock_guard<std::mutex> lock(d->mu);
    QList<Request> out;
    for (const auto& r : d->received)
        if (r.path == path) out.append(r);
    return out;
}
Request TestService::lastRequest(const QString& path) const {
    const QList<Request> list = requests(path);
    // An empty Request stands for none; count() tells the two apart.
    return list.isEmpty() ? Request{} : list.last();
}
// requests() takes mu, which is not recursive, so this must not be called with the lock held.
int TestService::count(const QString& path) const { return static_cast<int>(requests(path).size()); }
void TestService::clearRequests() {
    std::lock_guard<std::mutex> lock(d->mu);
    d->received.clear();
}

void PointClientAt(const TestService& svc) {
    gServerBaseUrl = svc.baseUrl();
    WriteServiceHost(ProgramPath(QStringLiteral("Qenta.ini")), svc.host());
}

// Adds to the default configuration of the whole process, so it stays in force for later tests and
// reaches only connections set up from the default afterwards.
void TrustCertificateOf(const TestService& svc) {
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.addCaCertificates(svc.certificateFile());
    QSslConfiguration::setDefaultConfiguration(conf);
}

void SignInToShop(TestService& svc) {
    PointClientAt(svc);
    gLoginID = svc.shop().data().loginId;
    gLoginPassWord = svc.shop().data().password;
}

void WriteServiceHost(const QString& iniPath, const QString& host) {
    UtilityLibrary ini;
    ini.SetFileName(iniPath);
    ini.WriteKey(QStringLiteral("Service"), QStringLiteral("Host"), host);
}

void HoldFirstReply(TestService& svc, const QString& path, std::function<void()> atGui, Handler answer) {
    HoldNthReply(svc, path, 1, std::move(atGui), std::move(answer));
}

// Runs atGui on the application's thread while the nth request to path is waiting for its answer,
// so a test can act in the middle of a call. Earlier and later requests are answered without a
// wait.
void HoldNthReply(TestService& svc, const QString& path, int n, std::function<void()> atGui, Handler answer) {
    // The handler is copied for each request, so the count is shared between the copies. It is
    // atomic because requests may be served at the same time.
    auto seen = std::make_shared<std::atomic<int>>(0);
    svc.setHandler(path, [seen, n, atGui, answer](const Request& r) {
        if (++*seen == n && atGui) {
            // Shared with the queued call, which may still run after the wait below has given up
            // and this scope has gone.
            auto done = std::make_shared<std::atomic<bool>>(false);
            // Queued, since this code is on a server thread. The application's event loop must be
            // running for atGui to be called; otherwise the wait ends after 1600 steps of 5 ms,
            // about 8 seconds, and the answer goes out anyway.
            QMetaObject::invokeMethod(
                qApp,
                [atGui, done] {
                    atGui();
                    *done = true;
                },
                Qt::QueuedConnection);
            // Well inside the client's receive time-out, whatever the machine's load.
            for (int i = 0; i < 1600 && !*done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Called after atGui, so the answer can reflect what it changed.
        return answer(r);
    });
}

}  // namespace testsvc
