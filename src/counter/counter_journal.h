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
#include <functional>
#include <optional>

inline constexpr const char* kJournalOwner = "frm적립사용";

// Kinds of a journal row.
enum JournalKind : int {
    kJournalSaved = 0,   // accumulation, no coupon
    kJournalUsed = 1,    // use of points, no coupon
    kJournalCoupon = 2,  // either row of a purchase with a coupon
    kJournalSavedCancelled = 3,
    kJournalUsedCancelled = 4,
    kJournalCouponCancelled = 5,
};

// ProgramFolder() + "/mvkMaster.mdb".
QString JournalPath();

// What the counter holds after a completed purchase, as its controls and the last points
// calculation hold it.
struct JournalPurchase {
    QString numt;                                        // m_CheckNum
    QString phoneCaption;                                // lbl전화, with or without "-"
    QString amount, cash, card, cashReceipt, pointsBox;  // txt입력(0..4)
    qint32 savePoint = 0;                                // gMvk_SavePoint
    qint32 usePoint = 0;                                 // gMvk_UsePoint
    QString couponNum, couponName, couponDiscount;       // gMvk_CouponNum, gMvk_CouponName, gMvk_CouponDiscount
    QDateTime moment;                                    // one moment for every row of the purchase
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
// when points were used (kind 2 for both when a coupon was used), none when neither happened,
// also when a coupon was used.
QVector<JournalRow> JournalRowsOf(const JournalPurchase& p);

// Adds the rows (MDB_적립_사용). False when the file or the table did not open or a row was
// refused; rows stored before a refused one stay. Failure lines go to the day log.
bool JournalWriteRows(const QVector<JournalRow>& rows);

// Where the rows of a booking the service took ended up.
enum class JournalKeeping {
    Written,                // in the journal
    KeptBeside,             // in mvkMaster.unwritten beside it, written at the next chance
    KeptForTheRun,          // nothing in the folder could be written: kept until the program ends
    KeptForTheRunUnlocked,  // the lock beside the journal could not be had: likewise
    // As those two, but the booking's note holds them too: a program that ends before they are
    // written lists them again at its next start.
    KeptInTheNote,
    KeptInTheNoteUnlocked,
};
// The rows of a booking the service took: written into the journal, or, where the journal does
// not take them (read-only, locked, a full disk, missing), kept beside it, shown in the day
// list and written at the next day list or booking. Never lost without a word. Another
// writer's lock is waited out once for the whole booking (JetBusyTimeoutMs()); the day list
// right after a booking that waited in vain does not wait again. The cost is that of the rows
// written and of the look-ups by key or date, whatever the journal's size.
JournalKeeping JournalBookRows(const QVector<JournalRow>& rows);
// What the clerk is told when the rows could not be written (empty for Written).
QString JournalKeepingMessage(JournalKeeping how);
// The file of rows not written yet, beside the journal.
QString JournalUnwrittenPath();
// Rows still waiting to be written (all days).
int JournalUnwrittenCount();

// A booking on its way to the service: noted in mvkMaster.booking.<process>.<n> before the request
// goes out and cleared once its answer came and its rows are written or kept beside the journal,
// so a program that ends in between says so at its next start; a note whose rows this run alone
// holds (kept for the run) stays, held, until they are written or kept beside. False when the
// note could not be written.
bool JournalNoteBooking(const JournalPurchase& p, const QString& call);
void JournalBookingAnswered();
// This program's note.
QString JournalBookingPath();
// The text for the clerk about bookings whose program ended before they were recorded (empty
// when there is none): before the answer came, or after it, while the rows were being written,
// when a row the answer gave is not in the journal; the rows the journal lacks are kept beside
// it, to be listed and checked. A booking whose rows are all in the journal is only named in the
// day log. The notes it takes are removed. A note another running program holds is left alone,
// and so is one whose rows cannot be told now (the journal does not read, or the lock beside it
// is not had): the next day list that reads the journal takes it, and what it tells for certain
// meanwhile is kept and listed.
QString JournalTakeInterruptedBookings();
// True while such notes wait to be told: the day list says rows may be missing.
bool JournalBookingsLeft();

// Tests: the moments of a booking's rows on their way into the journal or beside it, and of
// taking the note of a program that ended, so that a program can be ended at each.
enum class JournalStep {
    RowsNoted,       // the answer's rows are in the booking's note
    IdsNoted,        // the IDs they got, before the commit
    Committed,       // the journal holds them
    KeysNoted,       // the kept keys of rows the journal did not take, before they are kept
    RowsKept,        // those rows are beside the journal
    KeptNoted,       // the note says so
    TakenKeysNoted,  // taking a note: the keys of its rows to keep named in it
    TakenRowsKept,   // taking a note: those rows kept, the note not yet removed
    CaughtUp,        // a catch-up of kept rows committed, before they are marked written
};
void SetJournalStepHook(std::function<void(JournalStep)> hook);
// Tests: a line of a booking's note refused as a full disk refuses it (true: not written).
enum class JournalNoteLine {
    Ids,   // the IDs the answer's rows got, before the commit
    Keys,  // the kept keys of rows about to be kept beside the journal
};
void SetJournalNoteLineRefusal(std::function<bool(JournalNoteLine)> refused);
// Tests: told after each sync of the program folder, which makes a name made, replaced or
// removed beside the journal last.
void SetJournalFolderSyncHook(std::function<void()> hook);

// One journal row as the day grid shows it: cells[c] is the text of grid column c (1..19).
struct JournalDayRow {
    QStringList cells;  // 20 texts, index 0 unused
    int kind = 0;
    QColor colour;
};

// The description of column 3 ("1,500 P" CR LF "적립" ...).
QString JournalDescription(int kind, qint32 point, qint32 cashback, const QString& copName);
// The same from the cells as the journal holds them: a number the program does not compute
// with is shown as it stands, never as another number.
QString JournalDescription(int kind, const QString& point, const QString& cashback, const QString& copName);
// The text colour of a row of that kind.
QColor JournalRowColour(int kind);

// What the day list says while the journal could not be read (JournalLoadDay false).
inline constexpr const char* kJournalUnreadNotice =
    "계산 일지(mvkMaster.mdb)를 읽지 못했습니다(다른 프로그램이 사용 중이거나 열 수 없음). 목록에 빠진 거래가 있을 수 "
    "있습니다.";

// Rows of one day (Load_MDB_적립_사용). Cancellations the server made whose journal update did
// not go through are written first and, while still outstanding, shown with their cancelled
// kind; notes of ended programs a start left are taken (interrupted, when given, gets their text,
// as JournalTakeInterruptedBookings gives it). False when the file or the query did not open, or
// such a note is still left.
bool JournalLoadDay(const QDate& day, QVector<JournalDayRow>& rows, QString* interrupted = nullptr);

// The row with that ID as the journal holds it now (a row kept beside it by its negative key),
// with an outstanding cancellation applied; nothing when it is not there or cannot be read
// (then unread, when given, is set: the journal is in use by another program or will not open).
std::optional<JournalDayRow> JournalRowNow(qint64 id, bool* unread = nullptr);

// Sets the kind of the row with that ID ("UPDATE 적립사용 SET 종류 = k WHERE ID = id"); proc names
// the cancellation in the failure lines. A failed update is kept as outstanding (see above) so
// the entry can never be cancelled on the server a second time. A kept key reaches its row
// wherever it stands now: in the file beside, or in the journal once any client wrote it.
bool JournalSetKind(qint64 id, int kind, const QString& proc);

// Cancellations the server made that the journal does not show yet (ID -> cancelled kind).
QMap<qint64, int> JournalOutstandingKinds();
// The file that keeps them, beside the journal.
QString JournalOutstandingPath();
