#pragma once
// The request object every exchange with the service goes through: one HTTP/1.1 POST (or GET)
// on Qt's TCP/TLS sockets, awaited in a local event loop so timers and window events keep
// running meanwhile. Time-outs are kept per phase (name resolution, connection, sending,
// receiving), the whole exchange has a bound that grows as the reply arrives up to a fixed
// ceiling, and the reply's size has a bound. The object tells whether the request may have reached the server, which
// decides whether a caller may send it again. A redirect is never followed: its status is the
// reply.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QEventLoop;

class HttpRequest {
public:
    enum class Failure {
        None,
        NameNotResolved,         // never reached the server
        ConnectionRefused,       // never reached the server
        ConnectTimeout,          // resolution or connection not made in time
        TlsFailed,               // handshake failed: the peer never answered in TLS (plain text, a close, silence)
        TlsRefused,              // the peer answered in TLS but no connection was agreed (its version or
                                 // ciphers, an alert, a close or a stall after its first TLS bytes)
        TlsCertificateRejected,  // the server's certificate or name failed verification
        SendTimeout,             // body may have reached the server
        ReceiveTimeout,          // body reached the server, reply did not come in time
        ConnectionDropped,       // connection closed under the exchange
        ReplyTooLarge,           // body reached the server, the reply passed the size bound
        Other,
    };

    // The whole exchange is given this many receive time-outs, and one more for each
    // kBoundGrowthBytes of reply that has arrived: a reply that trickles in ends at the bound,
    // one that keeps arriving at a useful rate (a list of some MB over a slow line) finishes.
    static constexpr int kExchangeBoundFactor = 6;
    static constexpr qint64 kBoundGrowthBytes = 64 * 1024;
    // However the reply comes, the exchange ends by its ceiling: the largest list (12 MB) over a
    // slow line (125 KB/s) takes about 100 s, while a reply paced just within the receive
    // time-out would otherwise hold the client for hours.
    static constexpr int kDefaultExchangeCeilingMs = 300000;
    // Bytes a reply's body may hold: the largest list a shop can have is a few MB.
    static constexpr qint64 kDefaultMaxReplyBytes = 64 * 1024 * 1024;

    HttpRequest();
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Milliseconds for each phase; 0 means no limit of our own. The whole exchange, from the
    // name's resolution to the reply's last byte, is given exchangeBoundMs().
    void setTimeouts(int resolveMs, int connectMs, int sendMs, int receiveMs);
    // The whole exchange's last moment in milliseconds (kDefaultExchangeCeilingMs unless set;
    // 0: none of its own).
    void setExchangeCeilingMs(int ms) { m_ceilingMs = ms; }
    int exchangeCeilingMs() const { return m_ceilingMs; }
    // The whole exchange's bound once `arrived` bytes of the reply are in: receiveMs times
    // kExchangeBoundFactor plus one for each kBoundGrowthBytes, never past the ceiling (the
    // ceiling alone without a receive time-out); 0: no bound.
    int exchangeBoundMs(qint64 arrived = 0) const;
    // The reply body's bound in bytes (a download sets its own); beyond it the exchange fails
    // with ReplyTooLarge.
    void setMaxReplyBytes(qint64 bytes) { m_maxReplyBytes = bytes; }
    // Starts a new exchange: clears the headers and results of the last one. Either way the
    // send waits in a nested loop that drops input (`async` is kept for the callers' sake).
    void open(const QByteArray& method, const QString& url, bool async = true);
    void setRequestHeader(const QByteArray& name, const QByteArray& value);
    // Sends and waits for the reply or a failure. Returns false on a transport failure.
    bool send(const QByteArray& body = QByteArray());

    int status() const { return m_status; }
    QString statusText() const { return m_statusText; }
    QByteArray responseBody() const { return m_body; }
    // The reply body decoded by its charset: UTF-8 unless the reply names EUC-KR / CP949.
    QString responseText() const;
    QByteArray responseHeader(const QByteArray& name) const;
    // The reply body goes to sink as it arrives instead of being held (a download written to its
    // file, never whole in memory), under the same bound; a sink that gives false ends the
    // exchange (Other). Kept for later exchanges until set empty.
    using BodySink = std::function<bool(const QByteArray& bytes)>;
    void setBodySink(BodySink sink) { m_sink = std::move(sink); }

    Failure failure() const { return m_failure; }
    // True when the request may have reached the server (so it must not be sent again).
    bool reachedServer() const { return m_reachedServer; }
    QString errorString() const { return m_errorString; }
    // The error number as the platform's request object reports it (0x8007xxxx, negative).
    int errorNumber() const;

private:
    bool sendNow(const QByteArray& body);

    int m_resolveMs = 0, m_connectMs = 60000, m_sendMs = 30000, m_receiveMs = 30000;
    int m_ceilingMs = kDefaultExchangeCeilingMs;
    qint64 m_maxReplyBytes = kDefaultMaxReplyBytes;
    BodySink m_sink;
    // The host:port whose peer last answered this object's handshake in TLS, and how (TlsRefused,
    // TlsCertificateRejected): a later handshake there that fails without a word is told so
    // again, with no probe connection to ask what is known.
    QString m_tlsAnswerPeer;
    Failure m_tlsAnswer = Failure::None;
    QByteArray m_method = "POST";
    QString m_url;
    QList<QPair<QByteArray, QByteArray>> m_headers;

    int m_status = 0;
    QString m_statusText;
    QByteArray m_body;
    QList<QPair<QByteArray, QByteArray>> m_replyHeaders;
    Failure m_failure = Failure::None;
    bool m_reachedServer = false;
    QString m_errorString;
};

// The reader of one HTTP/1.1 reply as its bytes arrive: status line, headers (interim 1xx
// replies skipped), then a body by Content-Length, in chunks, or up to the connection's close.
// It holds no socket, so tests and the fuzz target feed it from a buffer.
class HttpReplyParser {
public:
    explicit HttpReplyParser(const QByteArray& method = "POST", qint64 maxBodyBytes = HttpRequest::kDefaultMaxReplyBytes);
    // The body's bytes go to sink as they come (body() stays empty); a false from it ends the
    // reading (sinkFailed).
    void setBodySink(HttpRequest::BodySink sink) { m_sink = std::move(sink); }
    // Takes the next bytes; true once the whole reply is in (later bytes are ignored).
    bool feed(const QByteArray& bytes);
    // The peer closed the connection: true when what arrived is a whole reply.
    bool closed();

    bool headDone() const { return m_headDone; }
    bool complete() const { return m_complete; }
    // A chunk size that is not one: the reply can never be whole.
    bool malformed() const { return m_malformed; }
    // The body (announced or arrived) or the head passed the size bound: nothing more is kept.
    bool tooLarge() const { return m_tooLarge; }
    bool sinkFailed() const { return m_sinkFailed; }
    // Body bytes taken, held or handed to the sink.
    qint64 bodySize() const { return m_bodySize; }
    int status() const { return m_status; }
    QString statusText() const { return m_statusText; }
    const QList<QPair<QByteArray, QByteArray>>& headers() const { return m_headers; }
    QByteArray header(const QByteArray& name) const;
    QByteArray body() const { return m_body; }

private:
    bool overBound(qint64 more) const;
    void takeBody(const QByteArray& bytes);

    QByteArray m_method;
    HttpRequest::BodySink m_sink;
    qint64 m_bodySize = 0;
    qint64 m_maxBody;
    QByteArray m_buffer;
    int m_status = 0;
    QString m_statusText;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    bool m_headDone = false, m_chunked = false, m_untilClose = false, m_complete = false, m_malformed = false, m_tooLarge = false,
         m_sinkFailed = false;
    qint64 m_contentLength = -1;
};

// TLS always verifies the server's certificate against the system's roots and its name.

// Tests watch every exchange of the program: the observer is called when a request is about to
// be sent and again, with the same serial, when its exchange has ended.
struct HttpExchangeNote {
    quint64 serial = 0;
    bool ended = false;
    QByteArray method;
    QString url;
    QByteArray body;
    // Once ended:
    int status = 0;
    HttpRequest::Failure failure = HttpRequest::Failure::None;
    QByteArray reply;
};
using HttpObserver = std::function<void(const HttpExchangeNote&)>;
void SetHttpObserver(HttpObserver observer);

// Runs the event loop of a request's wait. The layer above puts its wait rules around it (input
// dropped, deletes put off); without one the loop just runs.
using RequestWait = void (*)(QEventLoop& loop);
void SetRequestWait(RequestWait wait);

// Reply bytes to text by a Content-Type header's charset (UTF-8 unless EUC-KR / CP949 named).
QString DecodeReplyText(const QByteArray& bytes, const QByteArray& contentType);
