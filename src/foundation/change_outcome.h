#pragma once
// How a request that changes the shop's data ended, told from its exchange:
// - done: a 200 answer with the endpoint's success word; for an endpoint whose word is not known,
//   a 200 answer with a plain text: not "실패", not empty and no error page (IsErrorPage);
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

// An error page of any family, told by what the families share and not by a list of pages:
// - an HTML document (an element such as "<html", "<title", "<br", "<b>", a doctype, a script's
//   "<?php"): the service answers in its tagged text;
// - a text that speaks of an error, in English (error, exception, traceback, fatal, warning,
//   notice, deprecated, uncaught, panic, whoops, as whole words in any case, also inside an
//   identifier: "NoMethodError", "mysqli_sql_exception"; "on line" and a number; "stack trace")
//   or in Korean ("오류", "에러", "예외", "경고", "치명적", with or without a particle);
// - a script's failed connection or database message ("SQLSTATE", "mysqli", "Access denied for
//   user", "Connection refused", "in your SQL syntax", "Duplicate entry", "Undefined index", a
//   web server's "Bad Gateway").
// Where the endpoint names no word such a page is no verdict; where it names one, the word
// decides (a page holding the word after a deprecation notice is done). Reads never ask this:
// a member's memo saying "Warning: ... on line 3" is data there. One pass, linear in the text.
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
