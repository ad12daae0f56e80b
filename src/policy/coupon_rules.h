#pragma once
// The shop's coupon definitions: the record, the four requests of the coupon tab, how the list
// and one coupon are read, how the editor pane is sent, and the key filter of its amount boxes.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// One coupon definition as the service keeps it; every field is text on the wire.
struct CouponRecord {
    QString num;
    QString couponname;
    QString couponname2;  // kept by the service; the editor neither shows nor sends it
    QString editcheck;    // "X" when an SNS event gives this coupon
    QString discountYN, discount, discountText;
    QString savingYN, saving;
    QString giftYN, giftText;
    QString timeText;  // "0" same day, "7", "15", "30" days, "D" the range time1 .. time2
    QString time1, time2;
    QString USE;  // "Y" in progress, else stopped
};

namespace coupon_policy {

inline constexpr const char* kListPath = "/vbPHP/couponload.php";
inline constexpr const char* kOnePath = "/vbPHP/couponload3.php";
inline constexpr const char* kInsertPath = "/program/CouponOrder.php";
inline constexpr const char* kUpdatePath = "/program/CouponOrderEdit.php";

// The items of the period list and the code each one saves.
QStringList PeriodItems();            // "당일", "7일", "15일", "30일", "날짜선택"
QString PeriodCodeOfItem(int index);  // "0", "7", "15", "30", "D"; empty outside
// The list's index of a stored code; -1 for a code the list does not hold.
int PeriodItemOfCode(const QString& code);

// The list reply: one record per "<menubrrs>" mark, each read from empty values.
QVector<CouponRecord> ReadCouponList(const QString& reply);
// Grid columns 1 to 8 of one record: number, name, state, discount, accumulation, product,
// period, "→".
QStringList CouponListCells(const CouponRecord& r);
// The grid rows of a list reply: the cells of every record in reply order.
QVector<QStringList> CouponListRows(const QString& reply);
// The period cell: two lines "yy.MM.dd ~" CR LF "yy.MM.dd" for "D", "당일" for "0",
// the code and "일간" otherwise.
QString PeriodCell(const QString& timeText, const QString& time1, const QString& time2);
// A date as the service writes it (yyyy-MM-dd, also with "." or "/" or a time after it);
// invalid when it cannot be read.
QDate ReadServiceDate(const QString& text);
// The form the pickers send and read back.
QString WriteServiceDate(const QDate& d);

// The editor pane as values.
struct CouponPane {
    bool inUse = true;  // "진행중"
    QString name;       // as the box holds it (line breaks CR LF)
    bool discountOn = false;
    bool discountRate = false;  // "% 할인" (else "가격 할인")
    QString discountAmount;
    QString discountMemo;
    bool savingOn = false;
    bool savingRate = false;  // "% 적립"
    QString savingAmount;
    bool giftOn = false;
    QString giftName;
    QString period = QStringLiteral("0");  // a period code; another stored code is kept as it came
    QDate from, to;                        // the two pickers
};

// Every "원" and "%" removed.
QString WithoutUnits(const QString& amount);
// The one-coupon reply onto the pane, in the order the pane fills: a missing tag leaves its
// value (and editCheck) as it was.
void ApplyOneCoupon(const QString& reply, CouponPane& pane, QString& editCheck);

// The refusal of a save, or an empty text when it may be asked: an empty name; for a change
// of a coupon an SNS event gives, stopping it; a text holding a mark of the coupon record; an
// amount that is no number of its kind (an empty one goes out as "0").
QString SaveRefusal(const CouponPane& pane, bool change, const QString& editCheck);
// The pane's stored texts (what the box is called, its text).
QList<QPair<QString, QString>> CouponTexts(const CouponPane& pane);
// The tags of a coupon record as the service gives it back (list and one coupon).
QStringList CouponRecordTags();
// The refusal of an amount box's text, or empty when it may go out as typed: in the money kind
// a whole number (thousands commas allowed), in the rate kind also one with a decimal point;
// at most 2,147,483,647 before the point; an empty box only where emptyAllowed.
QString AmountRefusal(const QString& what, const QString& amount, bool rateKind, bool emptyAllowed);
// The record a save sends: empty amounts as "0", each amount with its unit.
CouponRecord SaveRecord(const CouponPane& pane);
// Bodies of the new coupon and of the change (numt first); the name's line feeds as blanks.
QString InsertBody(const CouponRecord& r);
QString UpdateBody(const QString& numt, const CouponRecord& r);

// The amount boxes' key filter: true when the typed text may reach the box. Keys that type no
// character (and editing commands such as paste) always pass; Enter, Tab and Backspace pass;
// digits pass; in the rate kind one "." passes while the box holds none.
bool AmountKeyPasses(const QString& typed, bool rateKind, const QString& boxText);

}  // namespace coupon_policy
