#pragma once
// How a request that changes the shop's data ended, told from its exchange:
// - done: a 200 answer with the endpoint's success word; for an endpoint whose word is not known,
//   a 200 answer that reads as a yes in the service's own voice (ReadsAsYes), without "실패";
// - refused: a 200 answer with "실패" or another refusal of the endpoint, and any 4xx status
//   (not taken): the form stays for a correction;
// - not reached: nothing of it can have been taken (name, connection, TLS): try again;
// - unknown: it may have been taken and the answer tells nothing (a receive time-out, a
//   connection dropped after sending, a 3xx status (a page may book and then redirect; the
//   redirect is never followed), a 5xx status, an empty 200, a 200 in another voice or saying no
//   where the endpoint names no word, a 200 with neither the word nor a refusal where it names
//   one): nothing is offered that would send it again.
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
// A 200 answer is done only when it reads as a yes (ReadsAsYes) and holds no "실패" (nor one of
// refusals, which are refused).
ChangeOutcome OutcomeWithoutSuccessWord(const HttpReply& reply, const QStringList& refusals = {});

// Whether an answer reads as a yes in the service's voice: a bare word ("OK", "1", "Y", "true",
// "성공", "등록되었습니다"), a booking line or its tagged values ("pointnumbers[33600]pointnumbers").
// Only what stands outside the tagged values is judged: a value is the service's data and never
// a sign either way ("주소[서울 구로구 오류동 12]주소", "ErrorCount[0]ErrorCount"). It is no yes
// - in another voice: an HTML element, doctype or "<?php"; a quote mark (a quoted SQL name or
//   value, JSON) or a code brace; two Latin words in a row (an English sentence: a web server's,
//   a framework's, a script's or a database's message, never the service's answer to a change);
// - or saying no: a Latin word of failure, error or refusal, or of a database, a lock or a
//   transaction ("fail", "false", "Error", "invalid", "denied", "NG", "deadlock"), also inside an
//   identifier; a bare Latin answer that is no word of assent ("ERR", "N"); a whole answer that
//   is a number of 0 or below; a Korean word of negation or trouble ("않", "없", "못", "잘못",
//   "불가", "안 되", and "오류", "장애", "점검", "문제", "거부", "에러", "예외", "경고", "치명적",
//   "중복", "초과", "부족" as words: "오류가", "연결오류", "점검중", but not "오류동" or "경고문");
// - or saying nothing: no tagged value, Korean word, word of assent, number or file name.
// A number (with its unit) and a file's name ("event_notice_17.png") are data. Reads never ask
// this. Linear in the text.
bool ReadsAsYes(const QString& text);

// Whether a text holds an HTML element, a doctype or a script's "<?php" anywhere.
bool IsHtmlPage(const QString& text);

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
