#pragma once
// How a request that changes the shop's data ended, told from its exchange:
// - done: a 200 answer with the endpoint's success word; for an endpoint whose word is not known,
//   a 200 answer with a text that does not hold "실패";
// - refused: a 200 answer with "실패" or another refusal of the endpoint, and any 4xx status
//   (not taken): the form stays for a correction;
// - not reached: nothing of it can have been taken (name, connection, TLS): try again;
// - unknown: it may have been taken and the answer tells nothing (a receive time-out, a
//   connection dropped after sending, a 3xx status (a page may book and then redirect; the
//   redirect is never followed), a 5xx status, an empty 200, an error page where the endpoint
//   names no word, a 200 with neither the word nor a refusal): nothing is offered that would
//   send it again.
#include <QString>
#include <QStringList>

#include "foundation/lib_winhttp.h"

class QWidget;

enum class ChangeOutcome { Done, Refused, NotReached, Unknown };

// The service's refusal word.
inline const QString kRefusalWord = QStringLiteral("실패");

// "실패! 잠시후 다시 시도해주세요.": a refusal or a change that never reached the service, on a
// screen without a text of its own.
QString RetryLaterText();

// successWord: the endpoint's word ("성공", "완료"); empty for an endpoint whose word is not
// known (OutcomeWithoutSuccessWord). refusals: the endpoint's refusals besides "실패"
// ("이미가입", "있음").
ChangeOutcome OutcomeOf(const HttpReply& reply, const QString& successWord, const QStringList& refusals = {});
// A 200 answer is done unless it is empty, says "실패" (or one of refusals) or is an error page.
ChangeOutcome OutcomeWithoutSuccessWord(const HttpReply& reply, const QStringList& refusals = {});

// An error page of the service's PHP or its web server: a warning, notice, deprecation, fatal
// or parse error, an uncaught exception with its stack trace ("... in /x.php on line 12", in
// HTML or plain text, on one line or many), or an HTML error page inside a 200 ("<title>500
// Internal Server Error</title>", a framework's "A PHP Error was encountered"). Where the
// endpoint names no word such a page is no verdict; where it names one, the word decides (a
// page holding the word after a deprecation notice is done).
bool IsErrorPage(const QString& text);

// "서버의 응답을 받지 못했습니다." and, on the next line, where to look before trying again
// ("문자 내역을 확인한 뒤 다시 시도해주세요.").
QString NoAnswerText(const QString& whereToLook);

// What a screen says for each outcome of one change.
struct ChangeTexts {
    QString done;         // shown once done; empty: nothing (the screen shows it otherwise)
    QString whereToLook;  // the unknown outcome's second line (NoAnswerText)
    QString refused = RetryLaterText();
    QString notReached = RetryLaterText();
    bool errorIcon = false;  // the boxes with the error icon (a screen whose failures show it)
};

// Says the outcome on parent with the screen's texts and gives it back.
ChangeOutcome TellOutcome(QWidget* parent, ChangeOutcome outcome, const ChangeTexts& texts);
