#include "foundation/change_outcome.h"

ChangeOutcome OutcomeOf(const HttpReply& reply, const QString& successWord) {
    if (reply.transportFailed) return reply.reachedServer() ? ChangeOutcome::Unknown : ChangeOutcome::NotReached;
    // An error page is no answer of the endpoint, whatever words it holds; the change may
    // still have been made before it.
    if (reply.status != 200) return ChangeOutcome::Unknown;
    return reply.text.contains(successWord) ? ChangeOutcome::Done : ChangeOutcome::Refused;
}

ChangeOutcome OutcomeWithoutSuccessWord(const HttpReply& reply) {
    const ChangeOutcome o = OutcomeOf(reply, QString());
    if (o == ChangeOutcome::Done && reply.text.contains(QStringLiteral("실패"))) return ChangeOutcome::Refused;
    return o;
}

QString NoAnswerText(const QString& whereToLook) {
    return QStringLiteral("서버의 응답을 받지 못했습니다.\r\n") + whereToLook;
}
