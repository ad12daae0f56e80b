#pragma once
// The rules of the messaging dialogs as plain functions: the size counter of a message, the
// request bodies, the instant SMS keypad and templates, the SMS history's pages and rows.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "foundation/sms_history.h"

class RequestBody;

namespace sms {

inline constexpr const char* kMemberSmsPath = "/program/sendSMS.php";
inline constexpr const char* kInstantSmsPath = "/program/sendSMS2.php";
inline constexpr const char* kHistoryPath = "/vbPHP/smsload.php";
inline constexpr int kSmsBytes = 90;    // an SMS holds at most this many bytes
inline constexpr int kLmsLimit = 5000;  // the largest LMS size accepted
inline constexpr int kPageRows = 30;
inline constexpr int kMostPages = 10000;  // the history's page list never grows beyond this
inline constexpr int kShortestPhone = 9;  // digits of the shortest phone number (02-123-4567)

// A text box's line breaks ("\n") as they count and travel: CR LF.
QString WithCrLf(const QString& boxText);
// Bytes of the text in code page 949 (a line break counts 2).
int LenMbcs(const QString& boxText);
// The LMS size: the length of the text's URLEncodeBytes form (a line break counts 8).
int LmsSize(const QString& boxText);

// What the size counter shows for a text: "SMS" and the byte length below 91 bytes, else "LMS"
// and the LMS size; `accepted` false above the LMS limit (the figures are then not shown).
struct Size {
    QString kind;
    int figure = 0;
    bool accepted = true;
};
Size Measure(const QString& boxText);
inline QString LimitMessage() { return QStringLiteral("5000 Byte 이상은 작성하실 수 없습니다."); }

// The message as sendTEXT carries it: line breaks as "!줄!", then URLEncodeUTF8.
QString MessageField(const QString& boxText);
// mnum, bytec (the byte length, also for an LMS), sendphonetext (without "-"), sendTEXT, sendTEXT2.
RequestBody MemberSmsBody(const QString& member, const QString& phone, const QString& boxText, const QString& code);
// sendphonetext (without "-"), sendTEXT.
RequestBody InstantSmsBody(const QString& phone, const QString& boxText);

// One send as the service would take it: the number's digits and the text. A dialog keeps the
// send whose answer never came and does not make the same again (it may have gone out);
// another text or number is another send.
struct SendKey {
    QString digits, text;
    bool operator==(const SendKey&) const = default;
};
SendKey KeyOf(const QString& number, const QString& text);
// Why a send cannot go out, in this order: the recipient number (named by `what`, "보낼 번호")
// empty, or, its "-" left out, anything but digits or fewer digits than a phone number has; an
// empty text (blanks and line breaks only count as empty); a text holding a mark the shop's SMS
// history is read by; the same send as the one whose answer never came. Empty when it can.
QString SendRefusal(const QString& what, const QString& number, const QString& text, const std::optional<SendKey>& unanswered);
// Where to look after a send without an answer.
inline QString WhereToLookAfterASend() {
    return QStringLiteral("문자가 전송되었는지 \"문자내역\"을 확인한 뒤 다시 시도해주세요.");
}

// The instant SMS keypad: key 0-9 appends the digit, 10 is "010" (the number becomes 010), 11
// is "←" (drops the last character); then the number is laid out 3-4-rest.
QString PressKey(const QString& number, int key);
QString LayOutNumber(const QString& number);

// A template as Plaxon.cfg keeps it (one line, "!줄바꿈!" for each line break) and back.
QString TemplateToStored(const QString& boxText);
QString TemplateFromStored(const QString& stored);
// What "▶" puts into the message: the template, an empty line, "주문링크" and the link.
QString MessageWithLink(const QString& templateText, const QString& link);

// The SMS history: the number of pages for the reply's total (ceil(total / 30), at least 1, at
// most kMostPages whatever the total); nothing when the total is missing or not a number.
std::optional<int> PageCount(const QString& reply);
struct HistoryRow {
    QString num, Phone, regdate, MSG;  // MSG with "↘" for each CR LF
};
QVector<HistoryRow> ReadHistory(const QString& reply);
// day, day2 ("all" or yyyy-MM-dd), page (1 for a new search).
RequestBody HistoryBody(const QString& day, const QString& day2, int page);

}  // namespace sms
