#include "platform/http_request.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <climits>

#include "platform/codepage.h"
#include "platform/tls_probe.h"

// The exchange is written on Qt's sockets rather than QNetworkAccessManager: the manager sends a
// POST a second time on its own when the connection drops before the reply, and a request
// that may have reached the server must never be sent twice.

namespace {
RequestWait gRequestWait = nullptr;
}  // namespace

void SetRequestWait(RequestWait wait) { gRequestWait = wait; }

// ---- the reply parser ----------------------------------------------------------------------

namespace {
// A reply head (status line and headers) or a chunk's framing longer than this is no reply.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
}  // namespace

HttpReplyParser::HttpReplyParser(const QByteArray& method, qint64 maxBodyBytes)
    : m_method(method), m_maxBody(qMax<qint64>(0, maxBodyBytes)) {}

QByteArray HttpReplyParser::header(const QByteArray& name) const {
    for (const auto& h : m_headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

// True when `more` body bytes would pass the bound (compared without adding: no wrap).
bool HttpReplyParser::overBound(qint64 more) const { return more > m_maxBody - m_bodySize; }

void HttpReplyParser::takeBody(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    m_bodySize += bytes.size();
    if (!m_sink)
        m_body += bytes;
    else if (!m_sink(bytes))
        m_sinkFailed = true;
}

bool HttpReplyParser::feed(const QByteArray& bytes) {
    if (m_complete || m_malformed || m_tooLarge || m_sinkFailed) return m_complete;
    m_buffer += bytes;
    const auto refuse = [this] {
        // What arrived is let go at once: the bound is on memory, not only on the result.
        m_tooLarge = true;
        m_buffer = QByteArray();
        m_body = QByteArray();
        return false;
    };
    while (!m_headDone) {
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0) return m_buffer.size() > kMaxHeadBytes ? refuse() : false;
        if (end > kMaxHeadBytes) return refuse();
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        m_buffer.remove(0, end + 4);
        const QByteArray statusLine = lines.value(0).trimmed();
        const QList<QByteArray> parts = statusLine.split(' ');
        const int code = parts.value(1).toInt();
        m_headers.clear();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0) m_headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        if (code >= 100 && code < 200) continue;  // interim reply
        m_status = code;
        m_statusText = QString::fromLatin1(parts.size() > 2 ? statusLine.mid(parts[0].size() + parts[1].size() + 2) : QByteArray());
        m_headDone = true;
        m_chunked = header("Transfer-Encoding").toLower().contains("chunked");
        bool ok = false;
        const qint64 len = header("Content-Length").toLongLong(&ok);
        m_contentLength = ok && len >= 0 ? len : -1;
        if (m_method == "HEAD" || code == 204 || code == 304) return m_complete = true;
        m_untilClose = !m_chunked && m_contentLength < 0;
        // An announced length beyond the bound is refused before its body comes.
        if (!m_chunked && overBound(m_contentLength)) return refuse();
    }
    if (m_chunked) {
        for (;;) {
            const qsizetype eol = m_buffer.indexOf("\r\n");
            if (eol < 0) return m_buffer.size() > kMaxHeadBytes ? refuse() : false;
            bool ok = false;
            const qint64 size = m_buffer.left(eol).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                // Not a chunk size: nothing after it can be read as the body.
                m_malformed = true;
                return false;
            }
            if (size == 0) {
                // The last chunk; trailer lines end with an empty line.
                const QByteArray rest = m_buffer.mid(eol + 2);
                if (!rest.startsWith("\r\n") && !rest.contains("\r\n\r\n")) return rest.size() > kMaxHeadBytes ? refuse() : false;
                m_buffer.clear();
                return m_complete = true;
            }
            if (overBound(size)) return refuse();
            // Compared without adding to size: a size near the 64-bit limit must not wrap.
            if (size > m_buffer.size() - eol - 4) return false;
            takeBody(m_buffer.mid(eol + 2, size));
            m_buffer.remove(0, eol + 2 + size + 2);
            if (m_sinkFailed) return false;
        }
    }
    if (m_contentLength >= 0 && m_buffer.size() >= m_contentLength - m_bodySize) {
        takeBody(m_buffer.left(m_contentLength - m_bodySize));
        m_buffer.clear();
        return m_complete = !m_sinkFailed;
    }
    if (overBound(m_buffer.size())) return refuse();
    takeBody(m_buffer);
    m_buffer.clear();
    return false;
}

bool HttpReplyParser::closed() {
    if (m_complete) return true;
    if (m_malformed || m_tooLarge || m_sinkFailed) return false;
    return m_headDone && m_untilClose;
}

namespace {
// Probing: a TLS handshake failed without telling whether the peer speaks TLS; a second
// connection asks it (tls_probe.h).
enum class Phase { Resolving, Connecting, Probing, Sending, Receiving, Done };

struct Exchange {
    // in
    QUrl url;
    QByteArray method;
    QByteArray payload;
    QList<QPair<QByteArray, QByteArray>> headers;
    int resolveMs = 0, connectMs = 0, sendMs = 0, receiveMs = 0;
    std::function<int(qint64 arrived)> boundMs;  // the whole exchange's bound, 0: none
    // How the peer answered an earlier exchange's handshake in TLS (TlsRefused,
    // TlsCertificateRejected; None: it did not): what a failed handshake leaves open is known.
    HttpRequest::Failure peerTlsAnswer = HttpRequest::Failure::None;
    // out
    HttpReplyParser reply;
    HttpRequest::Failure failure = HttpRequest::Failure::None;
    QString errorString;
    qint64 written = 0;  // request bytes handed to the connection
    qint64 headSize = 0;
    qint64 maxReplyBytes = 0;

    void run();
};

void Exchange::run() {
    const bool tls = url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
    const QString host = url.host();
    const quint16 port = static_cast<quint16>(url.port(tls ? 443 : 80));

    QEventLoop loop;
    QTimer timer, whole;
    timer.setSingleShot(true);
    whole.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; a time-out ends no sooner than it was set for.
    timer.setTimerType(Qt::PreciseTimer);
    whole.setTimerType(Qt::PreciseTimer);
    QElapsedTimer clock;
    qint64 arrived = 0;  // reply bytes read
    int bound = 0;       // the whole exchange's bound now
    Phase phase = Phase::Resolving;
    auto finish = [&](HttpRequest::Failure f, const QString& why) {
        if (phase == Phase::Done) return;
        if (f != HttpRequest::Failure::None) {
            failure = f;
            errorString = why;
        }
        phase = Phase::Done;
        timer.stop();
        whole.stop();
        loop.quit();
    };
    auto arm = [&](Phase p, int ms) {
        phase = p;
        if (ms > 0)
            timer.start(ms);
        else
            timer.stop();
    };

    QSslSocket socket;
    QList<QHostAddress> addresses;
    qsizetype nextAddress = 0;
    QHostAddress current;
    int lookupId = -1;
    // TLS: the connection is made and the handshake runs; the peer has spoken TLS in it (an
    // alert came, or ours answered its records). A peer that has spoken TLS is never taken for
    // one without it: what it refused, the request is not sent in the clear.
    bool handshaking = false, spokeTls = false;
    QTcpSocket probe;
    QByteArray probed;
    QAbstractSocket::SocketError probedFor = QAbstractSocket::UnknownSocketError;
    QString probedWhy;

    auto connectNext = [&] {
        const QHostAddress a = addresses.value(nextAddress++);
        current = a;
        handshaking = spokeTls = false;
        if (tls) {
            socket.setPeerVerifyMode(QSslSocket::VerifyPeer);
            socket.connectToHostEncrypted(a.toString(), port, host);
        } else {
            socket.connectToHost(a, port);
        }
    };
    auto startSending = [&] {
        arm(Phase::Sending, sendMs);
        QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty()) target = "/";
        if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        QByteArray head = method + ' ' + target + " HTTP/1.1\r\n";
        const bool defaultPort = url.port() < 0 || url.port() == (tls ? 443 : 80);
        head += "Host: " + QUrl::toAce(host) + (defaultPort ? QByteArray() : ':' + QByteArray::number(port)) + "\r\n";
        // The caller's headers never hold a length (send() leaves it out): the real one follows them.
        for (const auto& h : headers) head += h.first + ": " + h.second + "\r\n";
        if (method != "GET" && method != "HEAD") head += "Content-Length: " + QByteArray::number(payload.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        headSize = head.size();
        socket.write(head + payload);
    };

    // A connection that failed before anything was written, once the failure is known not to be
    // a TLS peer's refusal: nothing reached the server (see send()).
    const auto failConnecting = [&](QAbstractSocket::SocketError e, const QString& why) {
        if (e == QAbstractSocket::SslHandshakeFailedError) {
            finish(HttpRequest::Failure::TlsFailed, why);
            return;
        }
        if (nextAddress < addresses.size() && e != QAbstractSocket::RemoteHostClosedError) {
            socket.abort();
            QTimer::singleShot(0, &loop, connectNext);
            return;
        }
        finish(e == QAbstractSocket::ConnectionRefusedError ? HttpRequest::Failure::ConnectionRefused
                                                            : HttpRequest::Failure::ConnectionDropped,
               why);
    };
    // The probe's verdict: a TLS record in answer to its hello is a TLS peer's; plain text, a
    // close or silence is not.
    const auto probeDone = [&] {
        if (phase != Phase::Probing) return;
        if (StartsWithTlsRecord(probed))
            finish(HttpRequest::Failure::TlsRefused, probedWhy + QStringLiteral(" (the server answers in TLS)"));
        else {
            // The next address, if any, gets a connection phase of its own.
            arm(Phase::Connecting, connectMs);
            failConnecting(probedFor, probedWhy);
        }
    };
    const auto startProbe = [&](QAbstractSocket::SocketError e, const QString& why) {
        probedFor = e;
        probedWhy = why;
        probed.clear();
        arm(Phase::Probing, connectMs);
        probe.connectToHost(current, port);
    };
    QObject::connect(&probe, &QAbstractSocket::connected, [&] { probe.write(TlsClientHello(host)); });
    QObject::connect(&probe, &QIODevice::readyRead, [&] {
        probed += probe.readAll();
        if (probed.size() >= 3) probeDone();
    });
    QObject::connect(&probe, &QAbstractSocket::errorOccurred, [&] { probeDone(); });

    // A phase's time-out and the whole exchange's bound end it alike: a reply that trickles
    // in, one byte within each receive time-out, is given up as a reply that never came. The
    // bound grows with what arrives, so a reply that keeps coming at a useful rate is let finish,
    // but never past the ceiling.
    const auto timedOut = [&] {
        switch (phase) {
        case Phase::Resolving:
            if (lookupId >= 0) QHostInfo::abortHostLookup(lookupId);
            finish(HttpRequest::Failure::ConnectTimeout, QStringLiteral("The server name could not be resolved in time"));
            break;
        case Phase::Connecting:
            // Bytes of the peer's during the handshake were TLS: OpenSSL fails at once on others.
            if (handshaking && (spokeTls || BytesReceivedOn(socket.socketDescriptor()) > 0))
                finish(HttpRequest::Failure::TlsRefused,
                       QStringLiteral("The server began the secure connection but did not finish it in time"));
            else
                finish(HttpRequest::Failure::ConnectTimeout, QStringLiteral("The connection could not be made in time"));
            break;
        case Phase::Probing: probeDone(); break;
        case Phase::Sending: finish(HttpRequest::Failure::SendTimeout, QStringLiteral("The operation timed out")); break;
        case Phase::Receiving: finish(HttpRequest::Failure::ReceiveTimeout, QStringLiteral("The operation timed out")); break;
        case Phase::Done: break;
        }
    };
    QObject::connect(&timer, &QTimer::timeout, timedOut);
    QObject::connect(&whole, &QTimer::timeout, timedOut);
    const auto tooLarge = [&] {
        finish(HttpRequest::Failure::ReplyTooLarge, QStringLiteral("The reply is larger than %1 bytes").arg(maxReplyBytes));
    };
    QObject::connect(&socket, &QAbstractSocket::connected, [&] {
        if (tls)
            handshaking = true;
        else
            startSending();
    });
    const auto spoke = [&] {
        if (phase == Phase::Connecting && handshaking) spokeTls = true;
    };
    QObject::connect(&socket, &QSslSocket::alertReceived, spoke);
    // OpenSSL answers a record it could read (a version or cipher it refuses) with an alert, and
    // sends none for bytes that are no TLS at all.
    QObject::connect(&socket, &QSslSocket::alertSent, spoke);
    QObject::connect(&socket, &QSslSocket::encrypted, [&] { startSending(); });
    QObject::connect(&socket, &QAbstractSocket::bytesWritten, [&](qint64 n) {
        written += n;
        if (phase == Phase::Sending) {
            if (socket.bytesToWrite() == 0)
                arm(Phase::Receiving, receiveMs);
            else
                arm(Phase::Sending, sendMs);
        }
    });
    QObject::connect(&socket, &QIODevice::readyRead, [&] {
        if (phase == Phase::Done || phase == Phase::Probing) return;
        if (phase != Phase::Receiving) phase = Phase::Receiving;
        const QByteArray bytes = socket.readAll();
        arrived += bytes.size();
        if (const int grown = boundMs(arrived); bound > 0 && grown > bound) {
            bound = grown;
            whole.start(int(qMax<qint64>(0, bound - clock.elapsed())));
        }
        if (reply.feed(bytes))
            finish(HttpRequest::Failure::None, {});
        else if (reply.tooLarge())
            tooLarge();
        else if (reply.sinkFailed())
            finish(HttpRequest::Failure::Other, QStringLiteral("The reply could not be written"));
        else
            arm(Phase::Receiving, receiveMs);
    });
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, [&](QAbstractSocket::SocketError e) {
        if (phase == Phase::Done || phase == Phase::Probing) return;
        if (phase == Phase::Connecting) {
            // A certificate that fails verification, and a TLS peer that refused the handshake,
            // are told apart from a peer that does not speak TLS: only the last may be tried
            // again without TLS.
            if (e == QAbstractSocket::SslHandshakeFailedError && !socket.sslHandshakeErrors().isEmpty()) {
                finish(HttpRequest::Failure::TlsCertificateRejected, socket.errorString());
                return;
            }
            if (handshaking && spokeTls) {
                finish(HttpRequest::Failure::TlsRefused, socket.errorString());
                return;
            }
            if (handshaking && peerTlsAnswer != HttpRequest::Failure::None) {
                finish(peerTlsAnswer, socket.errorString());
                return;
            }
            // Neither alert nor certificate: plain text on the TLS port, a close, or a TLS peer
            // that closed after its first record. Qt does not tell which; the peer is asked.
            if (handshaking) {
                startProbe(e, socket.errorString());
                return;
            }
            failConnecting(e, socket.errorString());
            return;
        }
        if (e == QAbstractSocket::RemoteHostClosedError) {
            reply.feed(socket.readAll());
            if (reply.closed())
                finish(HttpRequest::Failure::None, {});
            else if (reply.tooLarge())
                tooLarge();
            else
                finish(HttpRequest::Failure::ConnectionDropped, socket.errorString());
            return;
        }
        finish(written > 0 ? HttpRequest::Failure::ConnectionDropped : HttpRequest::Failure::Other, socket.errorString());
    });
    QObject::connect(&socket, &QAbstractSocket::disconnected, [&] {
        if (phase == Phase::Done || phase == Phase::Connecting || phase == Phase::Probing) return;
        reply.feed(socket.readAll());
        if (reply.closed())
            finish(HttpRequest::Failure::None, {});
        else if (reply.tooLarge())
            tooLarge();
        else
            finish(HttpRequest::Failure::ConnectionDropped,
                   QStringLiteral("The connection with the server was terminated abnormally"));
    });

    auto startConnecting = [&](const QList<QHostAddress>& found) {
        addresses = found;
        // IPv4 first: the service is reached over IPv4 as a rule.
        std::stable_sort(addresses.begin(), addresses.end(), [](const QHostAddress& a, const QHostAddress& b) {
            return a.protocol() == QAbstractSocket::IPv4Protocol && b.protocol() != QAbstractSocket::IPv4Protocol;
        });
        arm(Phase::Connecting, connectMs);
        connectNext();
    };

    if (!url.isValid() || host.isEmpty() || (url.scheme() != QStringLiteral("http") && !tls)) {
        failure = HttpRequest::Failure::NameNotResolved;
        errorString = QStringLiteral("The URL is invalid");
        return;
    }
    clock.start();
    bound = boundMs(0);
    if (bound > 0) whole.start(bound);
    QHostAddress literal;
    if (literal.setAddress(host)) {
        startConnecting({literal});
    } else {
        arm(Phase::Resolving, resolveMs > 0 ? resolveMs : 0);
        lookupId = QHostInfo::lookupHost(host, &loop, [&](const QHostInfo& info) {
            lookupId = -1;
            if (phase != Phase::Resolving) return;
            if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
                finish(HttpRequest::Failure::NameNotResolved, QStringLiteral("The server name or address could not be resolved"));
                return;
            }
            startConnecting(info.addresses());
        });
    }
    if (phase != Phase::Done) {
        // Input that comes meanwhile is dropped, also for a synchronous send: left queued, a
        // click would act once the answer is in.
        if (gRequestWait)
            gRequestWait(loop);
        else
            loop.exec();
    }
    if (lookupId >= 0) QHostInfo::abortHostLookup(lookupId);
    QObject::disconnect(&socket, nullptr, nullptr, nullptr);
    QObject::disconnect(&probe, nullptr, nullptr, nullptr);
    socket.abort();
    probe.abort();
}
}  // namespace

namespace {
HttpObserver& Observer() {
    static HttpObserver o;
    return o;
}
}  // namespace

void SetHttpObserver(HttpObserver observer) { Observer() = std::move(observer); }

HttpRequest::HttpRequest() = default;
HttpRequest::~HttpRequest() = default;

void HttpRequest::setTimeouts(int resolveMs, int connectMs, int sendMs, int receiveMs) {
    m_resolveMs = resolveMs;
    m_connectMs = connectMs;
    m_sendMs = sendMs;
    m_receiveMs = receiveMs;
}

int HttpRequest::exchangeBoundMs(qint64 arrived) const {
    qint64 bound = qMax(0, m_ceilingMs);  // 0: none
    if (m_receiveMs > 0) {
        const qint64 windows = kExchangeBoundFactor + qMax<qint64>(0, arrived) / kBoundGrowthBytes;
        const qint64 grown = qint64(m_receiveMs) * windows;
        bound = bound > 0 ? qMin(bound, grown) : grown;
    }
    return int(qMin<qint64>(bound, INT_MAX));
}

void HttpRequest::open(const QByteArray& method, const QString& url, bool async) {
    m_method = method;
    m_url = url;
    Q_UNUSED(async);
    m_headers.clear();
}

void HttpRequest::setRequestHeader(const QByteArray& name, const QByteArray& value) {
    for (auto& h : m_headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    m_headers.append({name, value});
}

bool HttpRequest::send(const QByteArray& body) {
    // Copied: an observer may be replaced while this exchange waits.
    const HttpObserver observer = Observer();
    if (!observer) return sendNow(body);
    static quint64 serial = 0;
    HttpExchangeNote note;
    note.serial = ++serial;
    note.method = m_method;
    note.url = m_url;
    note.body = body;
    observer(note);
    const bool sent = sendNow(body);
    note.ended = true;
    note.status = m_status;
    note.failure = m_failure;
    note.reply = m_body;
    observer(note);
    return sent;
}

bool HttpRequest::sendNow(const QByteArray& body) {
    m_status = 0;
    m_statusText.clear();
    m_body.clear();
    m_replyHeaders.clear();
    m_failure = Failure::None;
    m_reachedServer = false;
    m_errorString.clear();

    // A redirect is not followed: a POST sent again where a 3xx points could book twice, and
    // could carry the password to another host. The 3xx status is the reply.
    Exchange x;
    x.url = QUrl(m_url);
    x.method = m_method;
    x.reply = HttpReplyParser(m_method, m_maxReplyBytes);
    x.reply.setBodySink(m_sink);
    x.maxReplyBytes = m_maxReplyBytes;
    x.payload = body;
    for (const auto& h : m_headers)
        if (h.first.compare("Content-Length", Qt::CaseInsensitive) != 0 && h.first.compare("Host", Qt::CaseInsensitive) != 0)
            x.headers.append(h);  // the real length is always written
    x.resolveMs = m_resolveMs;
    x.connectMs = m_connectMs;
    x.sendMs = m_sendMs;
    x.receiveMs = m_receiveMs;
    x.boundMs = [this](qint64 arrived) { return exchangeBoundMs(arrived); };
    const QString peer = x.url.host().toLower() + QLatin1Char(':') + QString::number(x.url.port(443));
    if (m_tlsAnswerPeer == peer) x.peerTlsAnswer = m_tlsAnswer;
    x.run();
    if (x.failure == Failure::TlsRefused || x.failure == Failure::TlsCertificateRejected) {
        m_tlsAnswerPeer = peer;
        m_tlsAnswer = x.failure;
    }

    m_reachedServer = x.written > 0;
    m_status = x.reply.status();
    m_statusText = x.reply.statusText();
    m_replyHeaders = x.reply.headers();
    m_body = x.reply.body();
    m_failure = x.failure;
    m_errorString = x.errorString;
    if (m_failure != Failure::None) {
        // A broken exchange's status and bytes are no reply.
        if (m_failure == Failure::ConnectionDropped || m_failure == Failure::ReceiveTimeout || m_failure == Failure::ReplyTooLarge)
            m_status = x.reply.headDone() ? x.reply.status() : 0;
        return false;
    }
    return true;
}

QByteArray HttpRequest::responseHeader(const QByteArray& name) const {
    for (const auto& h : m_replyHeaders)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

QString HttpRequest::responseText() const { return DecodeReplyText(m_body, responseHeader("Content-Type")); }

int HttpRequest::errorNumber() const {
    unsigned code = 0;
    switch (m_failure) {
    case Failure::None: return 0;
    case Failure::NameNotResolved: code = 12007; break;
    case Failure::ConnectionRefused: code = 12029; break;
    case Failure::ConnectTimeout:
    case Failure::SendTimeout:
    case Failure::ReceiveTimeout: code = 12002; break;
    case Failure::TlsFailed:
    case Failure::TlsRefused:
    case Failure::TlsCertificateRejected: code = 12175; break;
    case Failure::ConnectionDropped: code = 12030; break;
    case Failure::ReplyTooLarge: code = 12152; break;  // the server's reply could not be taken
    case Failure::Other: code = 12004; break;
    }
    return static_cast<int>(0x80070000u | code);
}

QString DecodeReplyText(const QByteArray& bytes, const QByteArray& contentType) {
    const QByteArray ct = contentType.toLower();
    const qsizetype at = ct.indexOf("charset=");
    if (at >= 0) {
        QByteArray cs = ct.mid(at + 8);
        const qsizetype end = cs.indexOf(';');
        if (end >= 0) cs.truncate(end);
        cs = cs.trimmed();
        if (cs.startsWith('"') && cs.endsWith('"') && cs.size() >= 2) cs = cs.mid(1, cs.size() - 2);
        if (cs == "euc-kr" || cs == "cp949" || cs == "ks_c_5601-1987" || cs == "x-windows-949" || cs == "uhc" || cs == "windows-949")
            return FromCodePage949(bytes);
    }
    return QString::fromUtf8(bytes);
}
