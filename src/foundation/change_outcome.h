#pragma once
// How a request that changes the shop's data ended, told from its exchange:
// - done: a 200 answer with the endpoint's success word; for an endpoint whose word is not known,
//   a 200 answer that carries a positive sign in the service's own voice (ReadsAsYes): a yes is
//   a sign of its own, never the absence of a no;
// - refused: a 200 answer in the service's voice with "실패" or another refusal of the endpoint
//   (where it names no word, the service's markers of refusal too), and any 4xx status (not
//   taken): the form stays for a correction;
// - not reached: nothing of it can have been taken (name, connection, TLS): try again;
// - unknown: it may have been taken and the answer tells nothing (a receive time-out, a
//   connection dropped after sending, a 3xx status (a page may book and then redirect; the
//   redirect is never followed), a 5xx status, an empty 200, a 200 in another voice (a page, a
//   database's or a script's message, even one holding "실패"), a 200 without a yes where the
//   endpoint names no word, a 200 with neither the word nor a refusal where it names one):
//   nothing is offered that would send it again.
#include <QString>
#include <QStringList>

#include "foundation/lib_winhttp.h"

enum class ChangeOutcome { Done, Refused, NotReached, Unknown };

// The service's refusal word.
inline const QString kRefusalWord = QStringLiteral("실패");

// "실패! 잠시후 다시 시도해주세요.": a refusal or a change that never reached the service, on a
// screen without a text of its own.
QString RetryLaterText();

// successWord: the endpoint's word ("성공", "완료"); empty for an endpoint whose word is not
// known (OutcomeWithoutSuccessWord). refusals: the endpoint's refusals besides "실패"
// ("이미가입", "있음"). The word decides done even beside a page; a refusal in another voice
// (InAnotherVoice) is unknown.
ChangeOutcome OutcomeOf(const HttpReply& reply, const QString& successWord, const QStringList& refusals = {});
// A 200 answer in another voice is unknown; in the service's voice it is refused on "실패", on
// one of refusals or of ServiceRefusalMarkers(), and done only when it reads as a yes.
ChangeOutcome OutcomeWithoutSuccessWord(const HttpReply& reply, const QStringList& refusals = {});

// The service's markers of refusal besides "실패" ("이미가입", "문자열틀림", "최소포인트부족",
// "쿠폰모잘람", "포인트모잘람", "limit확인", "중복이야", "초과초과초과", "있음있음있음").
const QStringList& ServiceRefusalMarkers();

// Whether an answer is a yes in the service's voice. A yes is a positive sign of its own:
// - a bare word of assent ("OK", "1", "Y", "true", "success"), a booking line ("OK|33600",
//   "1|성공"), a file's name (what a picture upload answers), its tagged fields
//   ("pointnumbers[33600]pointnumbers");
// - in Korean a word of success as a word of its own ("성공", "완료", "정상": "처리완료",
//   "정상처리", not "정상적인" nor "비정상") or a verb of doing in its done form ("처리되었습니다",
//   "충전되었습니다", "등록됨", "등록 되었습니다"); every Korean sentence carries one, so a request
//   ("...해 주세요", "문의"), a state or a limit ("종료되었습니다", "넘었습니다") beside a sign is
//   no yes, nor is a success made a condition ("완료 후 이용 가능합니다").
// Nothing outside the values may take it away: a Latin word of failure or refusal ("fail",
// "false", "Error", "invalid", "NG"), also inside an identifier or a long word
// ("DBconnectionfailed"); a bare Latin answer that is no word of assent ("ERR", "N"); a whole
// answer of 0 or below; a Korean word of negation, trouble, "already", a retry, a login, an
// input, access, load, a state, a limit, a request or a need, wherever it stands in a word
// ("않", "없", "오류처리", "연결오류", "이미", "만료", "한도", "세요", "문의").
// Tags: a value is the service's data and never a sign either way ("주소[서울 구로구 오류동
// 12]주소", "ErrorCount[0]ErrorCount"), but a tag whose name says no ("error[...]error", "err...",
// "fail..."), or a status field ("result", "success", "status") whose value is no bare yes
// ("result[0]", "result[-1]", "result[N]", "result[fail]", "success[false]"), takes the yes away,
// and a message field ("msg", "message", "errmsg", "msgText") is the service speaking: its text is
// read as the service's words. An answer of tags alone is a yes on a field of data, a status of
// yes or a message saying yes, with no tag saying no and every other message a yes or empty.
// It is no yes in another voice (InAnotherVoice). A number (with its unit) is data. Reads never
// ask this. Linear in the text.
bool ReadsAsYes(const QString& text);

// Whether an answer, outside its values of data (its message fields are read), speaks in
// another voice than the service's: an HTML element, doctype or "<?php"; a quote mark (a quoted
// SQL name or value, JSON), a code brace or "=" (a script's "result=fail", a database's key
// "(num)=(3001)"); a label of a database's or a script's message ("오류:  ", "상세정보:  ",
// "실패한 자료: ", "DETAIL:  ", "Warning: "; the service's "등록 실패: 중복" is none); two Latin
// words in a row (an English sentence); a Latin word of a database, a lock, a transaction or a
// script ("SQLSTATE", "deadlock", "null", "Exception"); a letter of any script but Hangul and
// Latin. Linear in the text.
bool InAnotherVoice(const QString& text);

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
