#include "foundation/change_outcome.h"

#include <QRegularExpression>
#include <optional>

#include "foundation/screen_base.h"

namespace {
bool HoldsRefusal(const QString& text, const QStringList& refusals) {
    if (text.contains(kRefusalWord)) return true;
    for (const QString& r : refusals)
        if (!r.isEmpty() && text.contains(r)) return true;
    return false;
}

// Everything but a 200 answer, judged alike for every endpoint; nullopt for a 200.
std::optional<ChangeOutcome> OutcomeOfExchange(const HttpReply& reply) {
    if (reply.transportFailed) return reply.reachedServer() ? ChangeOutcome::Unknown : ChangeOutcome::NotReached;
    if (reply.status == 200) return std::nullopt;
    // Not taken.
    if (reply.status >= 400 && reply.status < 500) return ChangeOutcome::Refused;
    // A redirect (a page that booked and then sent the browser on: it is never followed), a 5xx,
    // or a status that is no answer: the change may have been made before it.
    return ChangeOutcome::Unknown;
}
}  // namespace

QString RetryLaterText() { return QStringLiteral("실패! 잠시후 다시 시도해주세요."); }

bool IsErrorPage(const QString& text) {
    // PHP's own messages: the kind at the start of a line (or right after a tag: "<br />",
    // "<b>", xdebug's "</span> "), and after it, on the same line or lines later (an uncaught
    // exception's stack trace), where: "in <file> on line <n>" or "in <file>.php:<n>" with its
    // "Stack trace:". A member's memo or a list's "<b>" holds neither the kind in that place
    // nor a file's line.
    static const QRegularExpression kind(
        QStringLiteral(
            "(?:^|[\\n>])[ \\t]*(?:PHP )?(?:Warning|Notice|Deprecated|Strict Standards|(?:Catchable |Recoverable )?Fatal "
            "error|Parse error|User (?:Warning|Notice|Deprecated|Error))(?:</b>)?:\\s"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression where(QStringLiteral(
                                              "\\bin (?:<b>)?[^\\n<>]*[/\\\\.][^\\n<>]*?(?:</b>)?\\s+on line\\s+(?:<[bi]>)?\\d+|"
                                              "\\.php:\\d+\\s*(?:<br />)?\\s*Stack trace:"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A web server's or a framework's error page, sent with a 200.
    static const QRegularExpression serverPage(
        QStringLiteral(
            "<title>\\s*(?:HTTP Status\\s+|Error\\s+)?[45]\\d\\d\\b|"
            "<title>[^<]*(?:Internal Server Error|Server Error|Bad Gateway|Service Unavailable|Gateway Time-?out|Detailed Error)|"
            "<h1>\\s*(?:Internal Server Error|Service Unavailable|Bad Gateway|Gateway Time-?out)\\s*</h1>|"
            "A PHP Error was encountered|A Database Error Occurred|Whoops, looks like something went wrong|class=.xdebug-error"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch k = kind.match(text);
    if (k.hasMatch() && where.match(text, k.capturedStart()).hasMatch()) return true;
    return serverPage.match(text).hasMatch();
}

ChangeOutcome OutcomeOf(const HttpReply& reply, const QString& successWord, const QStringList& refusals) {
    if (successWord.isEmpty()) return OutcomeWithoutSuccessWord(reply, refusals);
    if (const auto o = OutcomeOfExchange(reply)) return *o;
    if (reply.text.contains(successWord)) return ChangeOutcome::Done;
    if (HoldsRefusal(reply.text, refusals)) return ChangeOutcome::Refused;
    // An empty answer, an error page, a text without the word or a refusal: no verdict.
    return ChangeOutcome::Unknown;
}

ChangeOutcome OutcomeWithoutSuccessWord(const HttpReply& reply, const QStringList& refusals) {
    if (const auto o = OutcomeOfExchange(reply)) return *o;
    if (HoldsRefusal(reply.text, refusals)) return ChangeOutcome::Refused;
    if (reply.text.trimmed().isEmpty() || IsErrorPage(reply.text)) return ChangeOutcome::Unknown;
    return ChangeOutcome::Done;
}

QString NoAnswerText(const QString& whereToLook) { return QStringLiteral("서버의 응답을 받지 못했습니다.\r\n") + whereToLook; }

ChangeOutcome TellOutcome(QWidget* parent, ChangeOutcome outcome, const ChangeTexts& texts) {
    // Each box below of the kind the screen's texts ask for.
    const auto ShowMessage = [&texts](const QString& text, QWidget* p) {
        ShowMsgBox(texts.errorIcon ? MsgBoxKind::OkError : MsgBoxKind::Ok, text, p);
    };
    switch (outcome) {
    case ChangeOutcome::Done:
        if (!texts.done.isEmpty()) ShowMessage(texts.done, parent);
        break;
    case ChangeOutcome::Refused: ShowMessage(texts.refused, parent); break;
    case ChangeOutcome::NotReached: ShowMessage(texts.notReached, parent); break;
    case ChangeOutcome::Unknown: ShowMessage(NoAnswerText(texts.whereToLook), parent); break;
    }
    return outcome;
}
