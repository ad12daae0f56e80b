/*
 * Sends form POSTs and picture uploads through HttpRequest and reports each outcome as an
 * HttpReply. A caller typically fills a RequestBody, whose default constructor puts the login
 * fields first, and hands it to one of the logged posts; these add the server base, write a line
 * before and after, and go through exchange(). That function applies the shared time-outs and
 * limits, decides whether a second attempt is allowed and writes its own result lines. The upload
 * prepares its own request and shares only the limits. Masking for the logs splits bodies at "&",
 * so it relies on values having been escaped when they were added.
 */
#include "foundation/lib_winhttp.h"

#include <QElapsedTimer>
#include <QHash>
#include <QUrl>

#include "foundation/app_globals.h"
#include "foundation/lib_encode.h"
#include "foundation/lib_log.h"
#include "platform/codepage.h"
#include "platform/http_request.h"

namespace {
const QString kSuffix = QStringLiteral("_WinHttp");
// These limits are read when an exchange is set up, so a change through the setters applies to
// later exchanges, not to one already sending.
int gNormalMs = 10000;
int gOnceMs = 60000;
int gUploadMs = 30000;
int gCeilingMs = HttpRequest::kDefaultExchangeCeilingMs;
qint64 gReplyLimit = HttpRequest::kDefaultMaxReplyBytes;

// Built on first call rather than at program start, so it is ready even if another file's static
// initialisation asks for it.
QHash<QString, int>& pathTimeouts() {
    static QHash<QString, int> byPath;
    return byPath;
}

QStringList& maskedFields() {
    static QStringList names{QStringLiteral("PassWord")};
    return names;
}

QString procLabel(const QString& proc) {
    // "Save_적립_취소(1)" already carries its brackets.
    return proc.endsWith(QLatin1Char(')')) ? proc : proc + QStringLiteral("()");
}

// Common path of the four GetWinHttp routines. once picks the longer time-out, the single attempt
// and the log name. The loop leaves by returning: on any HTTP reply, on a failure that must not be
// repeated, or after the second failure.
HttpReply exchange(const QString& url, const QString& body, bool wait, bool once) {
    const QString name = once ? QStringLiteral("GetWinHttpOnce") : QStringLiteral("GetWinHttp");
    HttpReply result;
    // A request for a shop that has signed out (a run that outlived a logout) never goes out.
    if (body.startsWith(QStringLiteral("ID=&"))) {
        // "ID=&" is what RequestBody produces while gLoginID is empty. A body made with
        // WithoutLogin() starts with "&" instead, so it passes this check. The result keeps status
        // 0 and reached false, so callers see a failure that did not touch the server.
        result.transportFailed = true;
        LogWrite(name + QStringLiteral(" ... <보내지 않음>: 로그인 없음 ") + url, kSuffix);
        return result;
    }
    const int ms = WinHttpTimeoutFor(url, once ? gOnceMs : gNormalMs);
    const QByteArray bytes = body.toUtf8();
    HttpRequest req;
    const int attempts = once ? 1 : 2;
    // The first attempt's peer answered in TLS (it refused the handshake or its certificate failed).
    HttpRequest::Failure tlsAnswer = HttpRequest::Failure::None;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        QElapsedTimer t;
        t.start();
        // Both attempts share one request object, so limits, target and headers are set again on
        // each pass. The exchange ceiling is also given per attempt, not once for the pair.
        req.setTimeouts(ms, ms, ms, ms);
        req.setExchangeCeilingMs(gCeilingMs);
        req.setMaxReplyBytes(gReplyLimit);
        req.open("POST", url, wait);
        req.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
        req.setRequestHeader("User-Agent", "Firefox 3.6.4");
        const bool sent = req.send(bytes);
        const QString elapsed = QString::number(t.elapsed());
        result.failure = req.failure();
        result.reached = req.reachedServer();
        // A reply with any status counts as an answer and ends the loop, so a 500 is not retried.
        // It leaves transportFailed false, and ok() then turns false through the status alone.
        if (sent) {
            result.text = req.responseText();
            result.status = req.status();
            result.transportFailed = false;
            if (result.status == 200) {
                LogWrite(name + QStringLiteral(" ... 성공: ") + elapsed + QStringLiteral("ms 걸림."), kSuffix);
            } else {
                LogWriteLines(name + QStringLiteral(" ... <실패> (") + QString::number(result.status) + QStringLiteral("): ") +
                                  elapsed + QStringLiteral("ms 걸림. (") + LogEscaped(req.statusText()) +
                                  QStringLiteral(")\r\n") + LogEscaped(url + QLatin1Char('?') + MaskBody(body)),
                              kSuffix);
            }
            return result;
        }
        // A transport failure: what a broken exchange read is not a reply.
        result.transportFailed = true;
        // The status is kept even if the exchange broke after the headers. Because transportFailed
        // is set, ok() stays false even when this holds 200.
        result.status = req.status();
        result.text.clear();
        const bool answeredTls = result.failure == HttpRequest::Failure::TlsRefused ||
                                 result.failure == HttpRequest::Failure::TlsCertificateRejected;
        // Only a normal request whose first attempt did not reach the server gets here. Example:
        // the first attempt ends in TlsRefused and the second times out unreached; the result then
        // reports TlsRefused, not the time-out.
        if (attempt > 1) {
            // A second attempt that did not reach the peer (a close, a time-out) says nothing
            // against its TLS: a sign-in must not take it for a host without TLS.
            if (tlsAnswer != HttpRequest::Failure::None && !answeredTls && !result.reached) result.failure = tlsAnswer;
            return result;  // the second failure writes nothing more
        }
        if (answeredTls) tlsAnswer = result.failure;
        LogError(QStringLiteral("lib_misc"), name, req.errorString(), req.errorNumber(), req.reachedServer() ? 7 : 6, kSuffix);
        // The single-attempt routine writes a placeholder instead of its parameters; the normal
        // one writes the body with its masked fields hidden.
        LogWrite(name + QStringLiteral(" ... <실패2>: ") + elapsed + QStringLiteral("ms 걸림. ") + url +
                     (once ? QStringLiteral("?<params>") : QLatin1Char('?') + MaskBody(body)),
                 kSuffix);
        // Once the body may have reached the server it is never sent again: a purchase or a
        // gift must not be booked twice.
        if (once || req.reachedServer()) return result;
        LogWrite(name + QStringLiteral(" ... 재시도"), kSuffix);
    }
    return result;
}
}  // namespace

void SetWinHttpTimeouts(int normalMs, int onceMs, int uploadMs) {
    gNormalMs = normalMs;
    gOnceMs = onceMs;
    gUploadMs = uploadMs;
}
void SetWinHttpReplyLimit(qint64 bytes) { gReplyLimit = bytes; }
void SetWinHttpExchangeCeiling(int ms) { gCeilingMs = ms; }
int WinHttpExchangeCeilingMs() { return gCeilingMs; }
int WinHttpTimeoutMs() { return gNormalMs; }
int WinHttpOnceTimeoutMs() { return gOnceMs; }
int WinHttpUploadTimeoutMs() { return gUploadMs; }

void SetWinHttpPathTimeout(const QString& path, int ms) {
    // Zero and negative values both remove the entry, so a stored time-out is always positive and
    // 0 from WinHttpPathTimeoutMs can mean "none set".
    if (ms > 0)
        pathTimeouts().insert(path, ms);
    else
        pathTimeouts().remove(path);
}
int WinHttpPathTimeoutMs(const QString& path) { return pathTimeouts().value(path, 0); }
int WinHttpTimeoutFor(const QString& url, int fallbackMs) {
    if (pathTimeouts().isEmpty()) return fallbackMs;
    // Only the path part is looked up; host and query play no role. A URL ending in
    // "/program/X.php?a=1" matches the key "/program/X.php".
    return pathTimeouts().value(QUrl(url).path(), fallbackMs);
}

HttpReply GetWinHttpEx(const QString& url, const QString& body, bool wait) { return exchange(url, body, wait, false); }
QString GetWinHttp(const QString& url, const QString& body, bool wait) { return exchange(url, body, wait, false).text; }
HttpReply GetWinHttpOnceEx(const QString& url, const QString& body, bool wait) { return exchange(url, body, wait, true); }
QString GetWinHttpOnce(const QString& url, const QString& body, bool wait) { return exchange(url, body, wait, true).text; }

void AddMaskedField(const QString& name) {
    if (!name.isEmpty() && !maskedFields().contains(name)) maskedFields().append(name);
}

// "ID=a&PassWord=b&num=3" becomes "ID=a&PassWord=****&num=3". Names are compared whole and
// case-sensitively. An "&" inside a secret would end its piece early and leave the rest readable,
// which is why values must be escaped before they are joined.
QString MaskBody(const QString& body) {
    QStringList pieces = body.split(QLatin1Char('&'));
    for (QString& p : pieces) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        // Pieces without "=" or with an empty name stay as they are, including the empty first
        // piece of a body that starts with "&".
        if (eq > 0 && maskedFields().contains(p.left(eq))) p = p.left(eq + 1) + QStringLiteral("****");
    }
    return pieces.join(QLatin1Char('&'));
}

// Works in one pass, so the "%" of an inserted escape is not escaped again: "a&b%" gives
// "a%26b%25". Other characters, Korean text and blanks among them, stay as typed and become UTF-8
// bytes in exchange().
QString EscapeFormValue(const QString& value) {
    QString s;
    s.reserve(value.size() + 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '%': s += QStringLiteral("%25"); break;
        case '&': s += QStringLiteral("%26"); break;
        case '+': s += QStringLiteral("%2B"); break;
        case '=': s += QStringLiteral("%3D"); break;
        default: s += c;
        }
    }
    return s;
}

RequestBody::RequestBody() : RequestBody(true) {}
// The login values are copied in at this moment; a body built before a sign-in or sign-out keeps
// the old ones. Without login the text starts empty, so the first added pair begins with "&".
RequestBody::RequestBody(bool withLogin) {
    if (withLogin)
        m_text = QStringLiteral("ID=") + EscapeFormValue(gLoginID) + QStringLiteral("&PassWord=") + EscapeFormValue(gLoginPassWord);
}
RequestBody RequestBody::WithoutLogin() { return RequestBody(false); }

RequestBody& RequestBody::add(const QString& name, const QString& value) {
    // Only the value is escaped. The name goes in unchanged, so it must not hold "&" or "=".
    m_text += QLatin1Char('&') + name + QLatin1Char('=') + EscapeFormValue(value);
    return *this;
}
RequestBody& RequestBody::add(const QString& name, qint64 value) { return add(name, QString::number(value)); }
// Using add() for such a value would escape its percent signs a second time, turning "%EA" into
// "%25EA".
RequestBody& RequestBody::addEncoded(const QString& name, const QString& encodedValue) {
    m_text += QLatin1Char('&') + name + QLatin1Char('=') + encodedValue;
    return *this;
}
QString RequestBody::text() const { return m_text; }

QString PhoneDigits(const QString& phone) {
    QString s = phone;
    s.remove(QLatin1Char('-'));
    return s;
}

namespace {
QString replaced(QString s, const QString& from, const QString& to) { return s.replace(from, to); }
}  // namespace

QString ToLineBreakMarker(const QString& text, bool loneLf) {
    // CR LF has to go first. If single LFs were replaced before it, each CR LF would leave a stray
    // CR in front of the marker.
    const QString s = replaced(text, QStringLiteral("\r\n"), QStringLiteral("!줄바꿈!"));
    return loneLf ? replaced(s, QStringLiteral("\n"), QStringLiteral("!줄바꿈!")) : s;
}
QString FromLineBreakMarker(const QString& text) { return replaced(text, QStringLiteral("!줄바꿈!"), QStringLiteral("\r\n")); }
QString ToMessageText(const QString& text) {
    // The marker goes in before the encoding and is encoded with the text, so the result belongs
    // in addEncoded(), not add().
    return URLEncodeUTF8(replaced(text, QStringLiteral("\r\n"), QStringLiteral("!줄!")));
}
QString FromMessageMarker(const QString& text) { return replaced(text, QStringLiteral("!줄!"), QStringLiteral("\r\n")); }
QString LfToBlank(const QString& text) { return replaced(text, QStringLiteral("\n"), QStringLiteral(" ")); }

QString ServiceUrl(const QString& path) { return gServerBaseUrl + path; }

QString RequestBeforeLine(const QString& proc, const QString& url, const QString& body) {
    return procLabel(proc) + QStringLiteral(" ... ") + url + QLatin1Char('?') + MaskBody(body);
}
QString ReplyForLog(const QString& reply) {
    if (reply.size() <= kLoggedReplyChars) return LogEscaped(reply);
    // Escaped and masked before the cut, so a secret that straddles it cannot show its first part.
    const QString masked = MaskSecrets(LogEscaped(reply));
    // Masking and escaping can change the length, so the cut is bounded by the masked text and not
    // by the reply's size.
    qsizetype cut = qMin(kLoggedReplyChars, masked.size());
    // Steps back one unit rather than leave half of a surrogate pair at the end of the logged
    // part.
    if (cut > 0 && masked[cut - 1].isHighSurrogate()) --cut;
    qint64 bytes = 0;
    // Counts the UTF-8 size of the original reply, not of the masked text, without making a
    // converted copy. "a가" counts 1 + 3 = 4; a character outside the basic plane is two surrogates
    // of 2 each.
    for (qsizetype i = 0; i < reply.size(); ++i) {
        const char16_t c = reply[i].unicode();
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isSurrogate(c) ? 2 : 3;  // a pair makes 4
    }
    return masked.left(cut) + QStringLiteral("... (") + QString::number(bytes) + QStringLiteral(" bytes)");
}

QString RequestAfterLine(const QString& proc, const QString& reply) {
    return procLabel(proc) + QStringLiteral(" ... ResponseStr:\r\n") + ReplyForLog(reply);
}
void LogRequestBefore(const QString& proc, const QString& url, const QString& body, const QString& suffix) {
    LogWrite(RequestBeforeLine(proc, url, body), suffix);
}
void LogRequestAfter(const QString& proc, const QString& reply, const QString& suffix) {
    LogWriteLines(RequestAfterLine(proc, reply), suffix);
}

// The first line is written before sending, so a request that hangs or fails still leaves its
// trace. The second is written after a failure too, with an empty reply text.
static HttpReply postLogged(const QString& proc, const QString& path, const QString& text, const QString& suffix, bool once) {
    const QString url = ServiceUrl(path);
    LogRequestBefore(proc, url, text, suffix);
    HttpReply r = once ? GetWinHttpOnceEx(url, text) : GetWinHttpEx(url, text);
    LogRequestAfter(proc, r.text, suffix);
    return r;
}

HttpReply PostLogged(const QString& proc, const QString& path, const RequestBody& body, const QString& suffix) {
    return postLogged(proc, path, body.text(), suffix, false);
}
HttpReply PostLogged(const QString& proc, const QString& path, const QString& bodyText, const QString& suffix) {
    return postLogged(proc, path, bodyText, suffix, false);
}
HttpReply PostLoggedOnce(const QString& proc, const QString& path, const RequestBody& body, const QString& suffix) {
    return postLogged(proc, path, body.text(), suffix, true);
}

namespace {
// Shared by the body's delimiter lines and the boundary declared in the Content-Type header; the
// two must agree or the server cannot find the part.
const QByteArray kBoundaryDigits = QByteArrayLiteral("265001916915724");
}

QByteArray BuildUploadBody(const QString& fileName, const QByteArray& fileBytes, UploadPartHead head) {
    // A delimiter line is "--" followed by the declared boundary. UploadImage declares 27 dashes
    // plus the digits, so 29 dashes are needed here.
    const QByteArray line = QByteArray(29, '-') + kBoundaryDigits;
    const QByteArray crlf = QByteArrayLiteral("\r\n");
    QByteArray b;
    b.reserve(fileBytes.size() + 256);
    b += line + crlf;
    b += QByteArrayLiteral("Content-Disposition: form-data; name=\"file\"; filename=\"") + ToCodePage949(fileName) + '"' + crlf;
    b += QByteArrayLiteral("Content-Type: image/png") + crlf;
    if (head == UploadPartHead::WithPngLine) b += QByteArrayLiteral("PNG") + crlf;
    // This blank line ends the part's head; everything after it is file content. The optional
    // "PNG" line therefore has to come before it.
    b += crlf;
    b += fileBytes;
    // The CR LF in front belongs to the delimiter, not to the picture, and the trailing "--" marks
    // the end of the last part.
    b += crlf + line + QByteArrayLiteral("--") + crlf;
    return b;
}

// Makes one attempt only and writes no log lines itself; callers learn the outcome from the
// returned reply.
HttpReply UploadImage(const QString& url, const QString& fileName, const QByteArray& fileBytes, UploadPartHead head) {
    const QByteArray body = BuildUploadBody(fileName, fileBytes, head);
    HttpRequest req;
    // The platform's default limits: none on resolution, 60 s connect, 30 s send and receive.
    const int uploadMs = WinHttpTimeoutFor(url, gUploadMs);
    // A time-out set for the path replaces only the send and receive limits; resolution and
    // connect keep their fixed values.
    req.setTimeouts(0, 60000, uploadMs, uploadMs);
    req.setExchangeCeilingMs(gCeilingMs);
    req.setMaxReplyBytes(gReplyLimit);
    req.open("POST", url, true);
    req.setRequestHeader("User-Agent", "Mozilla/5.0 (Windows NT 5.1; rv:16.0) Gecko/20100101 Firefox/16.0");
    req.setRequestHeader("Content-Type", "multipart/form-data; boundary=" + QByteArray(27, '-') + kBoundaryDigits);
    req.setRequestHeader("Content-Length", QByteArray::number(body.size()));
    HttpReply r;
    const bool sent = req.send(body);
    r.reached = req.reachedServer();
    r.failure = req.failure();
    if (sent) {
        r.text = req.responseText();
        r.status = req.status();
    } else {
        // The text stays empty here, so a partly read answer is not handed on.
        r.transportFailed = true;
        r.status = req.status();
    }
    return r;
}
