/*
 * Posts one message body synchronously and reports how the exchange ended, with a log entry before
 * and after. A dialog builds the body first, for a member SMS with the code from SmsCode, and
 * SendSms then makes a single attempt on a fresh request object. The time-out is shared by both
 * dialogs' sends.
 */
#include "messaging/sms_sender.h"

#include "foundation/lib_winhttp.h"
#include "platform/codepage.h"
#include "platform/http_request.h"
#include "platform/utility_library.h"

namespace {
int gTimeoutMs = 0;
const QString kProc = QStringLiteral("Send_문자");
}  // namespace

void SetSmsSenderTimeout(int ms) { gTimeoutMs = ms; }
int SmsSenderTimeout() { return gTimeoutMs; }

QString SmsCode() {
    AddMaskedField(QStringLiteral("sendTEXT2"));
    return QentaSetting(QStringLiteral("Messaging"), QStringLiteral("SmsCode"));
}

HttpReply SendSms(const QString& path, const RequestBody& body) {
    // Registered before the body is logged, since the log text is masked by field name.
    AddMaskedField(QStringLiteral("sendTEXT2"));
    const QString url = ServiceUrl(path);
    LogRequestBefore(kProc, url, body.text());
    const QByteArray bytes = ToCodePage949(body.text());
    HttpReply reply;
    {
        HttpRequest req;
        if (const int ms = WinHttpTimeoutFor(url, gTimeoutMs); ms > 0) req.setTimeouts(ms, ms, ms, ms);
        req.open("POST", url, false);
        req.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
        req.setRequestHeader("User-Agent", "Firefox 3.6.4");
        req.setRequestHeader("Content-Length", QByteArray::number(bytes.size()));
        reply.transportFailed = !req.send(bytes);
        reply.reached = req.reachedServer();
        reply.failure = req.failure();
        // After a failed send the text stays empty, and that is what gets logged.
        if (!reply.transportFailed) {
            reply.text = req.responseText();
            reply.status = req.status();
        }
    }
    LogRequestAfter(kProc, reply.text);
    return reply;
}
