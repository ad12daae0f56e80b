#pragma once
// The notification record (NotificationSettings) of /program/checkkakaosms.php, written back
// whole to /program/smskakaosettingedit.php: 27 event switches and the takeout channel TOK in
// the switch record, three wordings with their positions in the wording record. Plain
// functions both ways; the tab keeps the record nowhere but in its controls.
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "foundation/lib_winhttp.h"

namespace notify {
extern const QString kLoadPath;  // /program/checkkakaosms.php
extern const QString kSavePath;  // /program/smskakaosettingedit.php
extern const QString kTok;       // "TOK"

// The 28 keys of the switch record in its order, TOK between TC_7 and WC_1.
const QStringList& RecordKeys();

struct NotificationSettings {
    // Every key of RecordKeys(): ticked ("Y"); for TOK, "카카오톡" (else "문자").
    QMap<QString, bool> on;
    // Wording 0 reservation, 1 takeout, 2 delivery, with CR LF line breaks; unset when the reply
    // lacks it (the box keeps its text).
    std::array<std::optional<QString>, 3> texts;
    std::array<bool, 3> top = {true, true, true};  // "내용 상단"; else "내용 하단"
};

// A reply counts only with "성공".
bool ReadSucceeded(const QString& reply);
// A value counts only when it is exactly "Y" (or "T" for a position); a missing piece takes
// the ticked switch, "카카오톡" and "내용 상단".
NotificationSettings ReadNotificationSettings(const QString& reply);

// " PC_1[Y]PC_1  PC_2[N]PC_2 ... DC_5[Y]DC_5 ": all 28 pieces, a missing key as "N".
QString SwitchRecord(const QMap<QString, bool>& on);
// " text[..]text  position[T]position  text2[..]text2 ... position3[B]position3 ", each CR LF
// of a wording written "!줄바꿈!".
QString WordingRecord(const std::array<QString, 3>& texts, const std::array<bool, 3>& top);
// The three wordings by their boxes' names ("예약 문구", "포장 문구", "배달 문구").
QList<QPair<QString, QString>> WordingTexts(const std::array<QString, 3>& texts);
// Why the wordings may not be saved (empty when they may): one holds a tag of the wording record
// ("]text2", "position["), which would cut it when read back.
QString WordingRefusal(const std::array<QString, 3>& texts);
// Both records URLEncodeUTF8-encoded whole.
RequestBody SaveBody(const QString& switchRecord, const QString& wordingRecord);
}  // namespace notify
