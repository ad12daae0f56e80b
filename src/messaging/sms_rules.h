#pragma once
// The rules of the messaging dialogs as plain functions: the size counter of a message, the
// request bodies, the instant SMS keypad and templates, the SMS history's pages and rows.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class RequestBody;

namespace sms {

inline constexpr const char* kMemberSmsPath = "/program/sendSMS.php";
inline constexpr const char* kInstantSmsPath = "/program/sendSMS2.php";
inline constexpr const char* kHistoryPath = "/vbPHP/smsload.php";
inline constexpr int kSmsBytes = 90;      // an SMS holds at most this many bytes
inline constexpr int kLmsLimit = 5000;    // the largest LMS size accepted
inline constexpr int kPageRows = 30;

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

// The instant SMS keypad: key 0-9 appends the digit, 10 is "010" (the number becomes 010), 11
// is "←" (drops the last character); then the number is laid out 3-4-rest.
QString PressKey(const QString& number, int key);
QString LayOutNumber(const QString& number);
// Leading and trailing blanks cut (line breaks stay).
QString TrimBlanks(const QString& text);

// A template as Plaxon.cfg keeps it (one line, "!줄바꿈!" for each line break) and back.
QString TemplateToStored(const QString& boxText);
QString TemplateFromStored(const QString& stored);
// What "▶" puts into the message: the template, an empty line, "주문링크" and the link.
QString MessageWithLink(const QString& templateText, const QString& link);

// The SMS history: the number of pages for the reply's total (ceil(total / 30), at least 1);
// nothing when the total is missing or not a number.
std::optional<int> PageCount(const QString& reply);
struct HistoryRow {
    QString num, Phone, regdate, MSG;  // MSG with "↘" for each CR LF
};
QVector<HistoryRow> ReadHistory(const QString& reply);
// day, day2 ("all" or yyyy-MM-dd), page (1 for a new search).
RequestBody HistoryBody(const QString& day, const QString& day2, int page);

}  // namespace sms
