#pragma once
// What the menu screen's saves send: the editor's content as values, and the bodies of
// /Admin/menuadd.php, /Admin/menuaddedit.php and /Admin/menuadddelete.php.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "foundation/lib_winhttp.h"

struct MenuEditorValues {
    QString number;           // AN (modify, delete)
    bool perPortion = false;  // 인분단품(0)
    QString title, price, category;
    QStringList groups;  // five internal option-group texts
    bool discount = false, saving = false, hallCheck = false, taxFree = false;
    int badge = 0;  // list position, -1 when none
    QString minCount;
    bool maxUse = false;
    QString maxCount;
    QString info1, info2;  // info2 with CR LF line breaks
    bool takeout = true, reservation = true, waiting = true, delivery = true, qr = true;
    bool soldOut = false;
    bool soldTakeout = false, soldReservation = false, soldWaiting = false, soldDelivery = false, soldQR = false;
    QDate date1, date2;
    int hour1 = 0, minute1 = 0, hour2 = 0, minute2 = 0;  // list positions (minutes in steps of ten)
    QString printers[3];
};

// Why the editor's numbers may not go out (empty when they may): the price, and the maximum
// when it is in use, as typed or refused (letters, a sign, beyond 2,147,483,647, empty).
QString MenuNumbersRefusal(const MenuEditorValues& v);
// Why the editor's texts may not be stored (empty when they may): the name or an info text
// holds a mark the menu list is cut by, and would come back cut.
QString MenuTextRefusal(const MenuEditorValues& v);
// The dish's stored texts (what the box is called, its text): the name, the two infos and the
// five option groups as one.
QList<QPair<QString, QString>> MenuTexts(const MenuEditorValues& v);

// "yyyy-MM-dd HH:MM:00" of a sold-out window's start or end.
QString SoldOutWindowText(const QDate& date, int hour, int minuteStep);
// The register body (modify: with "&number=" third). Raises 9 for an option group without its
// three leading parts or with a name lacking its price, 13 for numbers MenuNumbersRefusal
// refuses.
RequestBody MenuSaveBody(const MenuEditorValues& v, bool modify);
RequestBody MenuDeleteBody(const QString& number);
// What a register whose answer did not come says after "서버의 응답을 받지 못했습니다.": where to
// look for the dish. A register adds a row, so it never asks for one again.
QString MenuAddWhereToLook(const QString& category);
// A printer name may not hold ";" (it would split the three on the way back).
bool PrintersAcceptable(const QString printers[3]);
