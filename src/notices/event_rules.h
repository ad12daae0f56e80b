#pragma once
// The event board's rules: the list reply, the state words, the one-entry reply, the bodies of
// the add, change and delete, and which picture a save uploads under which name.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "foundation/change_outcome.h"
#include "foundation/lib_winhttp.h"

namespace event_board {

inline constexpr const char* kListPath = "/program/EventLoading.php";
inline constexpr const char* kOnePath = "/program/EventStateLoading.php";
inline constexpr const char* kAddPath = "/program/EventADD.php";
inline constexpr const char* kEditPath = "/program/EventEdit.php";
inline constexpr const char* kUploadPath = "/eventimag/index.php";

inline constexpr const char* kAddCaption = "등 록";
// The tag of a new entry's number in the add's answer.
inline constexpr const char* kNewEntryTag = "codes";

// The save's and the delete's signs: "성공"; an add's answer carries the new entry's number.
CallSigns SaveSigns();
inline constexpr const char* kEditCaption = "수 정";

// One record of the list reply.
struct EventListRow {
    QString num, type, titles, regdate, YN;
};

// The list: empty unless the reply holds "성공". Record i runs from the i-th "num[" to the
// next one (the last to the end of the reply); each record starts empty.
QVector<EventListRow> ReadEventList(const QString& reply);
// "Y" 진행, "N" 종료, "H" 숨김; any other code as received.
QString StateWord(const QString& code);
// The cells of columns 1 to 6 (the last is the "→" that opens the entry).
QStringList EventListCells(const EventListRow& row);
// The type filter: the first chosen of 전체, 이벤트, 공지 ("all", "이벤트", "공지"); empty when none.
QString TypesValue(bool all, bool events, bool notices);

// The editor as a save or delete reads it.
struct EventEditor {
    QString typeLabel;                                     // lbl종류, sent as check1
    QString modeCaption = QString::fromUtf8(kAddCaption);  // CMD(5): "등 록" adds, anything else changes
    QString title, contents;                               // line breaks CR LF
    QDate from, to;
    bool noEnd = false;       // chk무기한
    QString state;            // "Y", "N", "H", or empty when no state option is on
    QString imageText;        // txt이미지: a picked file's name or the stored picture's address
    bool top = true;          // opt위치1
    bool pickEnabled = true;  // CMD(3): a picked file may stand in txt이미지
    QString eventNum;         // m_EventNum

    bool addMode() const { return modeCaption == QString::fromUtf8(kAddCaption); }
};

struct PictureFields {
    QString imageYN, imagePosition, imageText;  // imageText already encoded
};
PictureFields PictureFieldsOf(const EventEditor& e);

// Why a save may not go out (empty when it may), in the order the user meets them; a title or
// contents holding a mark of the board's records is refused.
QString SaveRefusal(const EventEditor& e);
// The save's question: type + "를 " + caption + "하시겠습니까??".
QString SaveQuestion(const EventEditor& e);

RequestBody AddBody(const EventEditor& e);
RequestBody EditBody(const EventEditor& e);
RequestBody DeleteBody(const EventEditor& e);
RequestBody LoadBody(const QString& nums);
RequestBody ListBody(const QString& types);

// The server's name of an entry's picture, "event" + number + "_1.png"; empty unless the
// number is digits only, so nothing outside the picture folder can be named.
QString UploadFileName(const QString& number);

// What a stored save must still upload: whether a picture is due and the name it goes under
// (empty when the entry has no valid number, the upload is then not made).
struct UploadPlan {
    bool due = false;
    QString fileName;
};
UploadPlan UploadPlanOf(const EventEditor& e, const QString& saveReply);

// One entry as its load reply gives it; a missing tag stays empty (its control keeps its value).
struct LoadedEvent {
    std::optional<QString> type, titles, contents, reglimit, YN, imageYNs, imageurl, imagePosition;
    std::optional<QDate> from, to;
};
LoadedEvent ReadLoadedEvent(const QString& reply);
// The date that follows the first tag + "[" up to the first blank; nothing when that text is
// not a date (yyyy-MM-dd).
std::optional<QDate> LoadedDate(const QString& reply, const QString& tag);

}  // namespace event_board
