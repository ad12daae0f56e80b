/*
 * Builds the request bodies for the confirmation code, the poll acknowledgement and the phone-only
 * registration, and reads the replies to the code and the poll. A row's nums from
 * ReadSavingAlarmRow is what PollAckBody sends back as numt. Nothing here sends a request or keeps
 * state between calls.
 */
#include "counter/counter_requests.h"

#include "counter/counter_rules.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"

RequestBody ConfirmSendBody(const QString& numt) {
    RequestBody b;
    b.add(QStringLiteral("checks"), QStringLiteral("포인트사용인증")).add(QStringLiteral("numt"), numt);
    return b;
}

RequestBody ConfirmResendBody(const QString& phoneCaption) {
    RequestBody b;
    b.add(QStringLiteral("checks"), QStringLiteral("포인트사용인증")).add(QStringLiteral("phonet"), PhoneDigits(phoneCaption));
    return b;
}

CallSigns ConfirmSendSigns() {
    // The position in this list is what ReadChange reports as marker: entry 0 is the one
    // CodeSentBefore tests for, so reordering the entries would change when the resend is offered.
    return {.word = QStringLiteral("성공"), .order = {{QStringLiteral("있음")}, {QStringLiteral("성공"), ChangeOutcome::Done}}};
}

bool CodeSentBefore(const HttpReply& first) { return ReadChange(first, ConfirmSendSigns()).marker == 0; }

SavingAlarmRow ReadSavingAlarmRow(const QString& record) {
    SavingAlarmRow r;
    r.nums = GetTagValue(record, QStringLiteral("nums"));
    r.type = GetTagValue(record, QStringLiteral("type"));
    r.phone = GetTagValue(record, QStringLiteral("phone"));
    return r;
}

std::optional<qint32> PollBalance(const QString& reply) {
    return FittingLongValue(GetTagValue(reply, QStringLiteral("smsPoint")));
}

QString PollPacingLine(qint32 count, const QString& url, const QString& maskedBody, const QString& reply) {
    // 60 is a multiple of 6, so this early exit never drops a full line: tick 7 gives nothing, 66
    // the short head, 120 the full line.
    if (count % 6 != 0) return QString();
    const QString head = QStringLiteral("적립/사용:Loop_Timer(1) ... (") + FormatThousands(count) + QLatin1Char(')');
    if (count % 60 != 0) return head;
    return head + QLatin1Char(' ') + url + QLatin1Char('?') + maskedBody + QStringLiteral(" → ") + ReplyForLog(reply);
}

RequestBody PollAckBody(const QString& nums) {
    RequestBody b;
    b.add(QStringLiteral("numt"), nums);
    return b;
}

RequestBody PhoneOnlyRegisterBody(const QString& searched) {
    RequestBody b;
    // Only the phone varies; SavingText is "0" and memotext empty for any search.
    b.add(QStringLiteral("phonet"), PhoneDigits(searched))
        .add(QStringLiteral("SavingText"), QStringLiteral("0"))
        .add(QStringLiteral("memotext"), QString());
    return b;
}
