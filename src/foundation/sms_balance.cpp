/*
 * Requests the shop's message balance, counts the requests of the run and turns a balance into
 * counter texts and a colour. ReadSmsBalance does the exchange and the logging, and MVK_남은문자 wraps
 * it for callers that want a plain number. SmsCountersFor sends nothing and works on whatever
 * balance it is handed.
 */
#include "foundation/sms_balance.h"

#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/run_memory.h"

namespace {
// The balance reads of the run.
struct BalanceReads {
    qint64 calls = 0;
};
}  // namespace

qint64 SmsBalanceCallCount() { return RunKept<BalanceReads>().calls; }

std::optional<qint32> ReadSmsBalance() {
    const qint64 calls = ++RunKept<BalanceReads>().calls;
    const bool full = calls % 10 == 0;
    try {
        const QString url = ServiceUrl(QStringLiteral("/program/alramsavingLoading.php"));
        const RequestBody body;
        const HttpReply reply = GetWinHttpEx(url, body.text(), true);
        QString line = QStringLiteral("MVK_남은문자() ... (") + FormatThousands(calls) + QLatin1Char(')');
        if (full)
            line += QLatin1Char(' ') + url + QLatin1Char('?') + body.masked() + QStringLiteral(" → ") + ReplyForLog(reply.text);
        LogWrite(line, QStringLiteral("_WinHttp_1"));
        // Counted and logged before this check, so a failed exchange also uses up a number and
        // leaves a line.
        if (!reply.ok()) return std::nullopt;
        QString value;
        if (!GetTagValue(reply.text, QStringLiteral("smsPoint"), value)) return 0;
        // A balance beyond 32 bits is no reading: the counters keep what they show.
        return FittingLongValue(value);
    } catch (const std::exception& e) {
        LogError(QStringLiteral("lib_MVK"), QStringLiteral("MVK_남은문자"), QString::fromUtf8(e.what()));
        return 0;
    }
}

qint32 MVK_남은문자() { return ReadSmsBalance().value_or(0); }

SmsCounters SmsCountersFor(qint32 balance) {
    SmsCounters c;
    const qint32 per[3] = {15, 20, 45};
    for (int i = 0; i < 3; ++i) c.text[i] = FormatThousands(balance / per[i]);  // C++ division cuts toward zero
    // 22,499 points give 499 messages and red; 22,500 give 500 and black.
    c.colour = balance / 45 < 500 ? QColor(255, 0, 0) : QColor(0, 0, 0);
    return c;
}
