#pragma once
// How a request that changes the shop's data ended, told from its exchange, by one rule for
// every call (ReadChange). An answer is read word by word (outcome_words.*) against two closed
// vocabularies (outcome_vocabulary.h), and the verdict is:
// - done: a 200 answer that is a yes and nothing else: outside the tagged values every word is
//   of the vocabulary of yes (ReadsAsYes) or one of the call's own signs (its named word, its
//   own verbs, its markers after the first), and one of them is a sign of yes; where the call
//   names its word ("성공", "완료"), the word stands among the service's words too. The word is
//   one more sign, never a verdict by itself: negated ("완료되지 않았습니다", "비성공", "0건
//   완료"), beside a tag that tells nothing ("result[0]result 성공") or beside any word the
//   vocabulary lacks, it is none;
// - refused: a 200 answer in the service's voice that says no and nothing else: "실패" or
//   another refusal of the call (where it names nothing, the service's markers of refusal too)
//   outside the tagged values, and every other word of the vocabulary a refusal may hold (the
//   shop's nouns and particles, courtesy, words of no: "실패! 잠시후 다시 시도해주세요.", "취소
//   실패", "잔액이 부족합니다 실패"); a done form however spelt or spaced ("적립은 됐지만",
//   "됬어요"), a mark such as "O" or any word of neither vocabulary beside the no makes it
//   unknown; and any 4xx status (not taken): the form stays for a correction;
// - not reached: nothing of it can have been taken (name, connection, TLS): try again;
// - unknown: it may have been taken and the answer tells nothing (a receive time-out, a
//   connection dropped after sending, a 3xx status (a page may book and then redirect; the
//   redirect is never followed), a 5xx status, an empty 200, a 200 in another voice (a page, a
//   database's or a script's message, even one holding "실패" or the word), a 200 that says yes
//   and no, a 200 that is no whole yes or no, a tag that tells nothing, or, where the call names
//   its word, one with neither the word nor a no): nothing is offered that would send it again,
//   and the box shows what came (UnknownText).
// Where a screen tests its call's markers in an order (the first found decides), an answer
// holding two of them takes the first one's outcome, and the marker that decided is handed back;
// a marker tested before the call's yes keeps its outcome beside a sign of yes ("있음 성공" asks
// for a resend), never beside a word of neither vocabulary.
// Every answer is judged composed (NFC), without zero-width characters and byte-order marks.
#include <QList>
#include <QString>
#include <QStringList>

#include "foundation/lib_winhttp.h"

enum class ChangeOutcome { Done, Refused, NotReached, Unknown };

// The service's refusal word.
inline const QString kRefusalWord = QStringLiteral("실패");

// "실패! 잠시후 다시 시도해주세요.": a refusal or a change that never reached the service, on a
// screen without a text of its own.
QString RetryLaterText();

// One of a call's own markers, where its screen tests them in an order.
struct CallMarker {
    QString word;
    // Done: its yes; Refused: a no, or a verdict of the service's the screen tells itself ("있음":
    // a code went out before) and that, like a no, stands only with no sign of yes beside it.
    ChangeOutcome outcome = ChangeOutcome::Refused;
};

// What one call adds to the rule.
struct CallSigns {
    QString word;             // the call's word ("성공", "완료"); empty where none is known
    QStringList verbs;        // the verb its button names, a sign in its done forms for this call alone ("삭제", "취소")
    QStringList refusals;     // its refusals besides "실패", in no order ("이미가입")
    QList<CallMarker> order;  // its markers as the screen tests them, the word among them; the first found decides
    QStringList data;         // the tags its screen reads as data, whatever they hold ("first", "codes")
    QStringList messages;     // the tags its screen reads as the service's words ("msgText")
};

// How a change ended, and which of the call's ordered markers decided (-1: none; where the call
// names only its word, the word is marker 0).
struct ChangeReading {
    ChangeOutcome outcome = ChangeOutcome::Unknown;
    qsizetype marker = -1;
};
ChangeReading ReadChange(const HttpReply& reply, const CallSigns& call);
// ReadChange of a 200 answer: the markers of an answer whose exchange was told already.
ChangeReading ReadAnswer(const QString& answer, const CallSigns& call);
ChangeOutcome OutcomeOf(const HttpReply& reply, const CallSigns& call);
// A call with its word (empty: none known) and its refusals besides "실패".
ChangeOutcome OutcomeOf(const HttpReply& reply, const QString& successWord, const QStringList& refusals = {});
// A call whose word is not known: done only on a yes; refused on "실패", on one of refusals or of
// ServiceRefusalMarkers() with nothing beside it but words a refusal may hold.
ChangeOutcome OutcomeWithoutSuccessWord(const HttpReply& reply, const QStringList& refusals = {});

// Whether a check's answer (a code check, the sign-in) holds its word anywhere, also inside a
// longer text, and never denies it: "성공하지 못했습니다", "비성공", "불성공", "성공 X", "성공 ❌",
// "성공이 아닙니다", "0건 성공", "성공한 건 없음", "성공 여부: N", "인증 성공 건수: 0" are none,
// and so is the word beside "실패" among the service's words, beside a word that says no by
// itself anywhere ("인증 성공, 회원 없음", "성공 but error", "성공 / 쿠폰모잘람") or beside a tag that
// tells nothing (a status or a name that says no: "result[0]result 성공", "msg[N]msg"); the tags
// the check shows (check.data) are data.
bool AffirmsWord(const QString& text, const CallSigns& check);
bool AffirmsWord(const QString& text, const QString& word);

// The service's markers of refusal besides "실패" ("이미가입", "문자열틀림", "최소포인트부족",
// "쿠폰모잘람", "포인트모잘람", "limit확인", "중복이야", "초과초과초과", "있음있음있음").
const QStringList& ServiceRefusalMarkers();

// Whether an answer is a yes in the service's voice: a yes and nothing else. Outside the tagged
// values every word, number and mark belongs to one closed vocabulary of yes, and one of them
// is a sign:
// - words of assent, a sign ("OK", "Y", "1", "true", "success"), also after a noun ("구매 OK");
// - in Korean, words made of the shop's nouns ("포인트가", "잔여포인트", "고객님께"), the verbs
//   of doing ("처리", "충전", "등록", "선물" ...) and the words of success ("성공", "완료", "정상"),
//   with an ending that suits them; a word of success or a done form is a sign ("처리완료",
//   "정상처리", "충전되었습니다", "등록 되었습니다", "포인트를 보냈습니다"); courtesy
//   ("감사합니다", "수고하셨습니다"); a member's name with 님 that holds no word of either
//   vocabulary ("김민수님께"; "취소님" is none); the service's line break "!줄바꿈!";
// - data with its unit or label: a count, amount or balance above 0 ("1건", "5,000점",
//   "잔여포인트: 33,600P", "OK|33600", "회원번호 3001"), a 0 only as a message's balance or
//   what accrued with a unit of points or money ("적립 0p", "잔여 0점"; "총 0건" is none), a
//   file's name (what a picture upload answers, a sign);
// - blanks, line breaks and punctuation between them.
// Anything else makes it no yes, whatever else it says: a word the vocabulary lacks (it holds
// none that undoes, holds back or says no: "취소", "환불", "임시", "보류", "예약", "가처리",
// "무효", "미완료", "실패"), a number of 0 or below, a bare number other than 1 (a code), a mark
// ("❌", a lone "X"), an undecoded character (U+FFFD). There is no list of noes.
// Tags are read by their names: a value is the service's data and never a sign either way
// ("memo[결제실패 고객]memo"), and an answer of data alone is no yes; a status field ("result",
// "status", "success", "result_code", "success_yn", "is_success", "okflag"; "결과") says yes
// with one bare yes and tells nothing with anything else; a count of what the call does
// ("send_count", "발송건수") is a sign with a positive count and tells nothing with 0, a count of
// anything else ("pending_cnt") tells nothing; a message field ("msg", "message",
// "msgText") is the service speaking, read as its words; a name that says no ("error",
// "failReason", "cancel" where the call's verb is not 취소), a Korean name the call does not
// show ("주소[...]주소", "거부[Y]거부") and a bare status ("Y", "N", "0", "1", "-1", "true",
// "fail") under a name that is none of these tells nothing. It is no yes in another voice
// (InAnotherVoice). Reads never ask this. Linear in the text.
bool ReadsAsYes(const QString& text);

// Whether an answer, outside its values of data (its message fields are read), speaks in
// another voice than the service's: an HTML element, doctype or "<?php"; a quote mark (a quoted
// SQL name or value, JSON), a code brace or "=" (a script's "result=fail", a database's key
// "(num)=(3001)"); a label of a database's or a script's message ("오류:  ", "상세정보:  ",
// "실패한 자료: ", "알림:  ", "DETAIL:  ", "Warning: "; the service's "등록 실패: 중복" and
// "알림: 저장되었습니다" are none); two Latin words in a row (an English sentence); a Latin word of
// a database, a lock, a transaction or a script ("SQLSTATE", "deadlock", "null", "Exception"); a
// letter of any script but Hangul and Latin. Linear in the text.
bool InAnotherVoice(const QString& text);

// Whether the service's words hold word: the text outside the tagged values and inside its
// message fields ("msg[...]msg"); a value of data ("memo[이미 있음]memo") holds none of them.
bool ServiceSays(const QString& text, const QString& word);

// Whether a text holds an HTML element, a doctype or a script's "<?php" anywhere.
bool IsHtmlPage(const QString& text);

// "서버의 응답을 받지 못했습니다." and, on the next line, where to look before trying again
// ("문자 내역을 확인한 뒤 다시 시도해주세요.").
QString NoAnswerText(const QString& whereToLook);

// Whether an answer came back: a 200 with something to see, more than blanks, control and
// format characters (a redirect's or an error status's page is no answer, whatever it holds).
bool AnswerCame(const HttpReply& reply);
// How many characters of an answer an unknown outcome shows.
inline constexpr qsizetype kAnswerShown = 200;
// An answer's first kAnswerShown characters on one line: line breaks, tabs and control
// characters are blanks, a run of blanks is one.
QString AnswerOnOneLine(const QString& text);
// What an unknown outcome says: NoAnswerText when no answer came; otherwise that the service
// answered without saying whether the change was made, the answer on one line (plain text) and
// where to look.
QString UnknownText(const HttpReply& reply, const QString& whereToLook);

// What a screen says for each outcome of one change.
struct ChangeTexts {
    QString done;         // shown once done; empty: nothing (the screen shows it otherwise)
    QString whereToLook;  // the unknown outcome's second line (NoAnswerText)
    QString refused = RetryLaterText();
    QString notReached = RetryLaterText();
    bool errorIcon = false;  // the boxes with the error icon (a screen whose failures show it)
};
