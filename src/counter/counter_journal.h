#pragma once
// The counter's local day journal (table 적립사용 of mvkMaster.mdb in the program folder): the
// rows one completed purchase writes, the rows of one day as the day grid shows them, and the
// change of a row's kind when it is cancelled. The journal only mirrors what this computer
// did; the server stays the record.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

inline constexpr const char* kJournalOwner = "frm적립사용";

// Kinds of a journal row.
enum JournalKind : int {
    kJournalSaved = 0,          // accumulation, no coupon
    kJournalUsed = 1,           // use of points, no coupon
    kJournalCoupon = 2,         // either row of a purchase with a coupon
    kJournalSavedCancelled = 3,
    kJournalUsedCancelled = 4,
    kJournalCouponCancelled = 5,
};

// ProgramFolder() + "/mvkMaster.mdb".
QString JournalPath();

// What the counter holds after a completed purchase, as its controls and the last points
// calculation hold it.
struct JournalPurchase {
    QString numt;          // m_CheckNum
    QString phoneCaption;  // lbl전화, with or without "-"
    QString amount, cash, card, cashReceipt, pointsBox;  // txt입력(0..4)
    qint32 savePoint = 0;  // gMvk_SavePoint
    qint32 usePoint = 0;   // gMvk_UsePoint
    QString couponNum, couponName, couponDiscount;  // gMvk_CouponNum, gMvk_CouponName, gMvk_CouponDiscount
    QDateTime moment;      // one moment for every row of the purchase
};

// One row to add, column by column.
struct JournalRow {
    int kind = 0;
    QString numt, phone;
    qint32 total = 0, cash = 0, card = 0, cashReceipt = 0, point = 0, cashback = 0, copNum = 0;
    QString copName;
    qint32 copCashback = 0;
    QString rDate, rDateTime;
};

// The rows a purchase writes: an accumulation row when points were accumulated, a use row
// when points were used (kind 2 for both when a coupon was used), none otherwise.
QVector<JournalRow> JournalRowsOf(const JournalPurchase& p);

// Adds the rows (MDB_적립_사용). False when the file or the table did not open or a row was
// refused; rows stored before a refused one stay. Failure lines go to the day log.
bool JournalWriteRows(const QVector<JournalRow>& rows);

// One journal row as the day grid shows it: cells[c] is the text of grid column c (1..19).
struct JournalDayRow {
    QStringList cells;  // 20 texts, index 0 unused
    int kind = 0;
    QColor colour;
};

// The description of column 3 ("1,500 P" CR LF "적립" ...).
QString JournalDescription(int kind, qint32 point, qint32 cashback, const QString& copName);
// The text colour of a row of that kind.
QColor JournalRowColour(int kind);

// Rows of one day (Load_MDB_적립_사용). Cancellations the server made whose journal update did
// not go through are written first and, while still outstanding, shown with their cancelled
// kind. False when the file or the query did not open.
bool JournalLoadDay(const QDate& day, QVector<JournalDayRow>& rows);

// Sets the kind of the row with that ID ("UPDATE 적립사용 SET 종류 = k WHERE ID = id"); proc names
// the cancellation in the failure lines. A failed update is kept as outstanding (see above) so
// the entry can never be cancelled on the server a second time.
bool JournalSetKind(qint64 id, int kind, const QString& proc);

// Cancellations the server made that the journal does not show yet (ID -> cancelled kind).
QMap<qint64, int> JournalOutstandingKinds();
// The file that keeps them, beside the journal.
QString JournalOutstandingPath();
