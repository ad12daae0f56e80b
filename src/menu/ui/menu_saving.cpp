/*
 * Turns the menu editor's values into request bodies and checks them beforehand; nothing is sent
 * from here. MenuNumbersRefusal and MenuTextRefusal return a message, empty when the values may go
 * out. MenuSaveBody applies the number rules again and raises on a refusal, but it repeats neither
 * the text check nor PrintersAcceptable, so a caller has to run those first.
 */
#include "menu/ui/menu_saving.h"

#include "foundation/lib_encode.h"
#include "foundation/lib_error.h"
#include "foundation/lib_misc.h"
#include "foundation/typed_input.h"
#include "menu/ui/lib_menu_add.h"

namespace {
QString YN(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
QString Two(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// The check and the body share these rules, so a number that passes MenuNumbersRefusal is not
// refused later by MenuSaveBody.
const NumberRule kPrice{QStringLiteral("가격"), 0, 2147483647, false, 0, true};
const NumberRule kMaxCount{QStringLiteral("최대수량"), 0, 2147483647, false, 0, false};
const NumberRule kMinCount{QStringLiteral("최소갯수"), 0, 2147483647, false, 0, false};

// The value is read only after ok() holds. A refusal leaves through error 13, carrying the text
// the rule gave.
qint64 Typed(const QString& text, const NumberRule& rule) {
    const TypedNumber n = ReadTypedNumber(text, rule);
    if (!n.ok()) Raise(13, QStringLiteral("MenuSaveBody"), n.refusal);
    return *n.value;
}
}  // namespace

// The first refusal wins, in the order price, minimum, maximum, so the user gets one message at a
// time.
QString MenuNumbersRefusal(const MenuEditorValues& v) {
    const TypedNumber price = ReadTypedNumber(v.price, kPrice);
    if (!price.ok()) return price.refusal;
    // The minimum counts only for a dish sold by the portion; otherwise its box is off.
    if (v.perPortion) {
        const TypedNumber minimum = ReadTypedNumber(v.minCount, kMinCount);
        if (!minimum.ok()) return minimum.refusal;
    }
    if (v.maxUse) return ReadTypedNumber(v.maxCount, kMaxCount).refusal;
    return QString();
}

QList<QPair<QString, QString>> MenuTexts(const MenuEditorValues& v) {
    return {{QStringLiteral("상품명"), v.title},
            {QStringLiteral("메뉴구성"), v.info1},
            {QStringLiteral("메뉴설명"), v.info2},
            {QStringLiteral("옵션메뉴"), v.groups.join(QString())}};
}

// Takes the first three entries by position, leaving out the option groups. Reordering MenuTexts,
// or inserting an entry ahead of the groups, changes what is checked here.
QString MenuTextRefusal(const MenuEditorValues& v) { return RecordMarkRefusalOf(MenuTexts(v).mid(0, 3), MenuListMarks()); }

// minuteStep is a list position, not minutes: hour 9 with step 3 ends in "09:30:00".
QString SoldOutWindowText(const QDate& date, int hour, int minuteStep) {
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + Two(hour) + QLatin1Char(':') + Two(minuteStep * 10) +
           QStringLiteral(":00");
}

RequestBody MenuSaveBody(const MenuEditorValues& v, bool modify) {
    // The groups first: a malformed one stops the save before anything is built.
    QStringList wires;
    // value(g) yields an empty text when the list is shorter than five, so no index runs out of
    // range. The group number passed on counts from 1.
    for (int g = 0; g < 5; ++g) wires << MvkEncodeAA(OptionGroupToWire(v.groups.value(g), g + 1));
    RequestBody b;
    if (modify) b.add(QStringLiteral("number"), v.number);
    b.add(QStringLiteral("type"), v.perPortion ? QStringLiteral("인분") : QStringLiteral("단품"))
        .add(QStringLiteral("title"), MvkEncodeAA(v.title))
        .add(QStringLiteral("price"), Typed(v.price, kPrice))
        .add(QStringLiteral("categoryt"), MvkEncodeAA(v.category));
    for (int g = 0; g < 5; ++g) b.add(QStringLiteral("add%1").arg(g + 1), wires[g]);
    QStringList printers;
    // Empty names are kept so that each printer holds its place: "A", "" and "B" are joined below
    // as "A;;B".
    for (const QString& p : v.printers) printers << TrimBlanks(p);
    // For a dish not sold by the portion the minimum is converted without the typed-number check,
    // matching MenuNumbersRefusal, which skips it too. With the maximum off, a fixed run of nines
    // goes out and the box's text is ignored. Each sold-out time is sent twice, as full text and
    // as raw list positions: step 3 gives minute 30 in SORegdate1 but 3 in MinuteText1num.
    b.add(QStringLiteral("menudis"), YN(v.discount))
        .add(QStringLiteral("menusaving"), YN(v.saving))
        .add(QStringLiteral("hallcheck"), YN(v.hallCheck))
        .add(QStringLiteral("round"), v.badge)
        .add(QStringLiteral("mincount"), v.perPortion ? Typed(v.minCount, kMinCount) : qint64(ToLongValue(v.minCount)))
        .add(QStringLiteral("maxYN"), YN(v.maxUse))
        .add(QStringLiteral("maxCount"),
             v.maxUse ? QString::number(Typed(v.maxCount, kMaxCount)) : QStringLiteral("999999999999999999"))
        .add(QStringLiteral("MenuinfoText1t"), MvkEncodeAA(v.info1))
        .add(QStringLiteral("MenuinfoText2t"), MvkEncodeAA(v.info2))
        .add(QStringLiteral("taxcheck"), YN(v.taxFree))
        .add(QStringLiteral("TOMenuYN"), YN(v.takeout))
        .add(QStringLiteral("ZZimMenuYN"), YN(v.reservation))
        .add(QStringLiteral("WaitMenuYN"), YN(v.waiting))
        .add(QStringLiteral("DeliveryMenuYN"), YN(v.delivery))
        .add(QStringLiteral("QRMenuYN"), YN(v.qr))
        .add(QStringLiteral("SOYN"), YN(v.soldOut))
        .add(QStringLiteral("SOCheckboxt1"), YN(v.soldTakeout))
        .add(QStringLiteral("SOCheckboxt2"), YN(v.soldReservation))
        .add(QStringLiteral("SOCheckboxt3"), YN(v.soldWaiting))
        .add(QStringLiteral("SOCheckboxt4"), YN(v.soldDelivery))
        .add(QStringLiteral("SOCheckboxt5"), YN(v.soldQR))
        .add(QStringLiteral("SORegdate1"), SoldOutWindowText(v.date1, v.hour1, v.minute1))
        .add(QStringLiteral("HourText1num"), v.hour1)
        .add(QStringLiteral("MinuteText1num"), v.minute1)
        .add(QStringLiteral("SORegdate2"), SoldOutWindowText(v.date2, v.hour2, v.minute2))
        .add(QStringLiteral("HourText2num"), v.hour2)
        .add(QStringLiteral("MinuteText2num"), v.minute2)
        .add(QStringLiteral("printtext"), printers.join(QLatin1Char(';')));
    return b;
}

RequestBody MenuDeleteBody(const QString& number) {
    RequestBody b;
    b.add(QStringLiteral("number"), number);
    return b;
}

// The parameter is really a pointer, so the caller must pass an array of at least three names.
// Empty names are accepted.
bool PrintersAcceptable(const QString printers[3]) {
    for (int i = 0; i < 3; ++i)
        if (printers[i].contains(QLatin1Char(';'))) return false;
    return true;
}

QString MenuAddWhereToLook(const QString& category) {
    return QStringLiteral("메뉴가 등록되었는지 '") + category +
           QStringLiteral("' 분류의 메뉴 목록을 확인해주세요.\r\n목록에 있으면 등록된 것이니 다시 등록하지 마세요.");
}
