#pragma once
// The request layer: every read and change is one form POST to gServerBaseUrl + path.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QPair>

#include "platform/http_request.h"

// What one exchange gave. ok() is false when the exchange itself failed (no reply, a transport
// failure, or a status other than 200): screens then show their own failure text.
struct HttpReply {
    QString text;    // the reply body as text (decoded by the reply's charset)
    int status = 0;  // HTTP status, 0 when no reply arrived
    bool transportFailed = false;
    bool reached = false;  // some of the request was written: it may have reached the server
    // Of the last attempt, or the first's where its peer answered in TLS (TlsRefused,
    // TlsCertificateRejected) and the second did not reach it.
    HttpRequest::Failure failure = HttpRequest::Failure::None;
    bool ok() const { return !transportFailed && status == 200; }
    // What a read may take: the body of a 200 and nothing else. A redirect's or an error
    // status's page is no answer, whatever it holds.
    QString page() const { return ok() ? text : QString(); }
    // A failed exchange whose body may have been taken in: its outcome is unknown.
    bool reachedServer() const { return reached; }
};

// Posts body to url (10 s per phase; the whole exchange 60 s, 10 s more for each 64 KB of the
// reply that has arrived, 300 s at most). A second attempt is made only when the first never
// reached the server. Lines go to the "_WinHttp" day log.
HttpReply GetWinHttpEx(const QString& url, const QString& body, bool wait = true);
QString GetWinHttp(const QString& url, const QString& body, bool wait = true);
// 60 s per phase (300 s in all), never a second attempt.
HttpReply GetWinHttpOnceEx(const QString& url, const QString& body, bool wait = true);
QString GetWinHttpOnce(const QString& url, const QString& body, bool wait = true);

// Milliseconds per phase of the two routines (10000 and 60000), and the send and receive limit
// of the picture upload (30000). Tests shorten them.
void SetWinHttpTimeouts(int normalMs, int onceMs, int uploadMs = 30000);
int WinHttpTimeoutMs();
int WinHttpOnceTimeoutMs();
// The ceiling of every exchange of the two routines and the upload
// (HttpRequest::kDefaultExchangeCeilingMs, 300 s). Tests shorten it.
void SetWinHttpExchangeCeiling(int ms);
int WinHttpExchangeCeilingMs();
// The bound on a reply's body (HttpRequest::kDefaultMaxReplyBytes); beyond it the exchange
// fails as one whose answer did not come. Tests lower it.
void SetWinHttpReplyLimit(qint64 bytes);
int WinHttpUploadTimeoutMs();
// Tests: a time-out of its own for every exchange with one path ("/program/X.php"), whichever
// routine sends it (0 takes it back), so a late answer can be made for the one request under
// test while the screen's other reads keep their time-outs.
void SetWinHttpPathTimeout(const QString& path, int ms);
int WinHttpPathTimeoutMs(const QString& path);  // 0 when none is set
// The time-out for an exchange with url: the path's own when a test set one, else fallbackMs.
int WinHttpTimeoutFor(const QString& url, int fallbackMs);

// The body with the value of PassWord written as "****" (for day logs).
QString MaskBody(const QString& body);
// Another field whose value day logs must never show (a secret moved to a setting).
void AddMaskedField(const QString& name);
// "%", "&", "+" and "=" in a value written as %25 %26 %2B %3D.
QString EscapeFormValue(const QString& value);

// Builds "ID=" id "&PassWord=" pw then "&name=value" pairs in the order added, each value
// escaped with EscapeFormValue. No screen builds a body by hand.
class RequestBody {
public:
    RequestBody();                      // with the login fields read from the login state now
    static RequestBody WithoutLogin();  // e.g. the menu-picture existence check
    // A value as typed (escaped).
    RequestBody& add(const QString& name, const QString& value);
    RequestBody& add(const QString& name, qint64 value);
    // A value that is already URLEncodeUTF8 output: written unchanged.
    RequestBody& addEncoded(const QString& name, const QString& encodedValue);
    QString text() const;
    QString masked() const { return MaskBody(text()); }

private:
    explicit RequestBody(bool withLogin);
    QString m_text;
};

// Value treatments owner screens prescribe.
QString PhoneDigits(const QString& phone);                            // every "-" removed
QString ToLineBreakMarker(const QString& text, bool loneLf = false);  // CR LF (or LF) -> "!줄바꿈!"
QString FromLineBreakMarker(const QString& text);                     // "!줄바꿈!" -> CR LF
QString ToMessageText(const QString& text);                           // CR LF -> "!줄!", then URLEncodeUTF8
QString FromMessageMarker(const QString& text);                       // "!줄!" -> CR LF
QString LfToBlank(const QString& text);                               // LF -> " "

// gServerBaseUrl + path.
QString ServiceUrl(const QString& path);

// The caller's lines around one exchange, for procedures that call GetWinHttp themselves:
// before, proc + "() ... " + url + "?" + masked body; after, proc + "() ... ResponseStr:" CR LF +
// the reply (its first part when long).
// A reply longer than kLoggedReplyChars is logged as its first part, then "... (n bytes)" (its
// UTF-8 length): a service must not fill the disk through the day log. Secrets are masked first.
QString RequestBeforeLine(const QString& proc, const QString& url, const QString& body);
QString RequestAfterLine(const QString& proc, const QString& reply);
inline constexpr qsizetype kLoggedReplyChars = 4096;
QString ReplyForLog(const QString& reply);
void LogRequestBefore(const QString& proc, const QString& url, const QString& body,
                      const QString& suffix = QStringLiteral("_WinHttp"));
void LogRequestAfter(const QString& proc, const QString& reply, const QString& suffix = QStringLiteral("_WinHttp"));

// One exchange with the caller's lines: before, proc + "() ... " + url + "?" + masked body;
// after, proc + "() ... ResponseStr:" CR LF + reply; both under the suffix. proc may carry a
// number, e.g. "Save_적립_취소(1)" -> "Save_적립_취소(1) ... ".
HttpReply PostLogged(const QString& proc, const QString& path, const RequestBody& body,
                     const QString& suffix = QStringLiteral("_WinHttp"));
// The same for a body a screen's rules already wrote out as text.
HttpReply PostLogged(const QString& proc, const QString& path, const QString& bodyText,
                     const QString& suffix = QStringLiteral("_WinHttp"));
// The same over GetWinHttpOnce.
HttpReply PostLoggedOnce(const QString& proc, const QString& path, const RequestBody& body,
                         const QString& suffix = QStringLiteral("_WinHttp"));

// The head of the upload's one part: the menu pictures' carries a line "PNG" after its
// Content-Type, the shop logo's does not.
enum class UploadPartHead { WithPngLine, Plain };
// Multipart picture upload of one PNG part named "file"; returns the reply text.
HttpReply UploadImage(const QString& url, const QString& fileName, const QByteArray& fileBytes,
                      UploadPartHead head = UploadPartHead::WithPngLine);
// The exact body bytes UploadImage sends (for tests).
QByteArray BuildUploadBody(const QString& fileName, const QByteArray& fileBytes, UploadPartHead head = UploadPartHead::WithPngLine);
