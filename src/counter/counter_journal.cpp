#include "counter/counter_journal.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "foundation/app_globals.h"
#include "foundation/lib_jet.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"

namespace {
const QString kOwner = QString::fromUtf8(kJournalOwner);
const QString kTable = QStringLiteral("적립사용");

// The columns of the day grid from 8 on, in grid order.
const char* const kListColumns[] = {"총금액",  "현금",    "카드",      "현금영수증", "포인트",    "캐쉬백",
                                    "CopNumT", "CopName", "Cop캐쉬백", "rDate",      "rDateTime", "mDateTime"};

QString dbOpenError(const QString& proc) {
    return QStringLiteral("E)") + kOwner + QStringLiteral("->") + proc + QStringLiteral(" DB OPEN Error: '") + JournalPath() +
           QLatin1Char('\'');
}
QString rsOpenError(const QString& proc, const QString& source) {
    return QStringLiteral("E)") + kOwner + QStringLiteral("->") + proc + QStringLiteral(" RS OPEN Error: \r\n") + source;
}
QString execError(const QString& proc, const QString& sql) {
    return QStringLiteral("E)") + kOwner + QStringLiteral("->") + proc + QStringLiteral(" SQL EXEC Error: \r\n") + sql;
}

const QString kSetKindSql = QStringLiteral("UPDATE 적립사용 SET 종류 = ? WHERE ID = ?");

// The files beside the journal (rows kept, cancellations outstanding) are read, changed and
// written again by every client on the folder: each such change holds this lock between
// processes (flock on mvkMaster.lock) and never waits in the event loop while it holds it. A
// plain read needs none (a file is only ever replaced whole). In a folder where the lock file
// cannot be made nothing else can be written either.
class BesideLock {
public:
    BesideLock() {
        if (depth()++ > 0) return;
        const QByteArray path = QFile::encodeName(ProgramPath(QStringLiteral("mvkMaster.lock")));
        fd() = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd() < 0) fd() = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd() < 0) return;
        while (::flock(fd(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~BesideLock() {
        if (--depth() > 0) return;
        if (fd() >= 0) ::close(fd());
        fd() = -1;
    }
    BesideLock(const BesideLock&) = delete;
    BesideLock& operator=(const BesideLock&) = delete;

private:
    static int& depth() {
        static int d = 0;
        return d;
    }
    static int& fd() {
        static int f = -1;
        return f;
    }
};

// Replaces path by bytes whole or leaves it as it was: false when any byte did not reach the
// file (a full disk, a read-only folder). The temporary file is this process's own.
bool replaceFile(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".new." + QByteArray::number(::getpid());
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    for (qsizetype at = 0; ok && at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) at += n;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.constData(), target.constData()) == 0;
    if (!ok) ::unlink(temp.constData());
    return ok;
}

// Under BesideLock.
void saveOutstanding(const QMap<qint64, int>& m) {
    if (m.isEmpty()) {
        QFile::remove(JournalOutstandingPath());
        return;
    }
    QByteArray bytes;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        bytes += QByteArray::number(it.key()) + '\t' + QByteArray::number(it.value()) + '\n';
    replaceFile(JournalOutstandingPath(), bytes);
}

// Changes the outstanding cancellations as they are in the file now.
void changeOutstanding(const std::function<void(QMap<qint64, int>&)>& change) {
    const BesideLock lock;
    QMap<qint64, int> m = JournalOutstandingKinds();
    const QMap<qint64, int> before = m;
    change(m);
    if (m != before) saveOutstanding(m);
}

// Writes what is outstanding into the open journal; what goes through is forgotten.
void applyOutstanding(JetDatabase* db) {
    const QMap<qint64, int> m = JournalOutstandingKinds();
    QMap<qint64, int> applied;
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        long n = 0;
        if (JetExec(db, kSetKindSql, dbFailOnError, n, {it.value(), it.key()})) applied.insert(it.key(), it.value());
    }
    if (applied.isEmpty()) return;
    changeOutstanding([&](QMap<qint64, int>& now) {
        for (auto it = applied.cbegin(); it != applied.cend(); ++it)
            if (now.value(it.key(), -1) == it.value()) now.remove(it.key());
    });
}

// Set when a write gave up on another writer's lock: the day list that follows it reads without
// waiting again.
bool& gaveUpAtLastWrite() {
    static bool v = false;
    return v;
}

// ---- rows a booking could not write -----------------------------------------------------------
// A row the journal did not take, under a negative key the day list and a cancellation use
// until it is written.
struct KeptRow {
    qint64 key = 0;
    JournalRow row;
    // Once written (by any client): its ID in the journal, so a list still showing the kept key
    // reads and cancels the written row; forgotten a week after.
    qint64 writtenId = 0;
    QDate writtenOn;
};
constexpr int kWrittenKeptDays = 7;

// Set once the file beside the journal could not be written either: then this run's list is
// the whole truth until a save goes through.
std::optional<QVector<KeptRow>>& keptForTheRun() {
    static std::optional<QVector<KeptRow>> v;
    return v;
}

// Adds a row under a kept key no other row of the list has (several clients add to one list).
void appendKept(QVector<KeptRow>& kept, const JournalRow& row) {
    static std::atomic<int> seq{0};
    qint64 key = -(QDateTime::currentMSecsSinceEpoch() * 1000 + (seq++ % 1000));
    while (std::any_of(kept.cbegin(), kept.cend(), [&](const KeptRow& k) { return k.key == key; })) --key;
    kept << KeptRow{key, row};
}

// The fields of a kept row in its file.
struct WholeField {
    const char* name;
    qint32 JournalRow::*field;
};
struct TextField {
    const char* name;
    QString JournalRow::*field;
};
const WholeField kWholeFields[] = {{"kind", &JournalRow::kind},
                                   {"total", &JournalRow::total},
                                   {"cash", &JournalRow::cash},
                                   {"card", &JournalRow::card},
                                   {"cashReceipt", &JournalRow::cashReceipt},
                                   {"point", &JournalRow::point},
                                   {"cashback", &JournalRow::cashback},
                                   {"copNum", &JournalRow::copNum},
                                   {"copCashback", &JournalRow::copCashback}};
const TextField kTextFields[] = {{"numt", &JournalRow::numt},
                                 {"phone", &JournalRow::phone},
                                 {"copName", &JournalRow::copName},
                                 {"rDate", &JournalRow::rDate},
                                 {"rDateTime", &JournalRow::rDateTime}};

QJsonObject rowJson(const JournalRow& r) {
    QJsonObject o;
    for (const WholeField& f : kWholeFields) o.insert(QLatin1String(f.name), r.*f.field);
    for (const TextField& f : kTextFields) o.insert(QLatin1String(f.name), r.*f.field);
    return o;
}

std::optional<JournalRow> rowFromJson(const QJsonObject& o) {
    JournalRow r;
    for (const WholeField& f : kWholeFields)
        r.*f.field = o.value(QLatin1String(f.name)).toInt(f.field == &JournalRow::kind ? -1 : 0);
    for (const TextField& f : kTextFields) r.*f.field = o.value(QLatin1String(f.name)).toString();
    if (r.kind < kJournalSaved || r.kind > kJournalCouponCancelled) return std::nullopt;
    return r;
}

QJsonObject toJson(const KeptRow& k) {
    QJsonObject o = rowJson(k.row);
    o.insert("key", QString::number(k.key));
    if (k.writtenId > 0) {
        o.insert("id", QString::number(k.writtenId));
        o.insert("written", k.writtenOn.toString(Qt::ISODate));
    }
    return o;
}

// Files of earlier versions hold no "id": every row there still waits.
std::optional<KeptRow> fromJson(const QJsonObject& o) {
    KeptRow k;
    bool ok = false;
    k.key = o.value("key").toString().toLongLong(&ok);
    if (!ok || k.key >= 0) return std::nullopt;
    const std::optional<JournalRow> r = rowFromJson(o);
    if (!r) return std::nullopt;
    k.row = *r;
    k.writtenId = qMax(0LL, o.value("id").toString().toLongLong());
    k.writtenOn = QDate::fromString(o.value("written").toString(), Qt::ISODate);
    return k;
}

// Every kept row, those written meanwhile too; read under BesideLock where it is changed.
QVector<KeptRow> keptRows() {
    if (keptForTheRun()) return *keptForTheRun();
    QVector<KeptRow> out;
    QFile f(JournalUnwrittenPath());
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array())
        if (const std::optional<KeptRow> k = fromJson(v.toObject())) out << *k;
    return out;
}

QVector<KeptRow> waitingRows() {
    QVector<KeptRow> out;
    for (const KeptRow& k : keptRows())
        if (k.writtenId == 0) out << k;
    return out;
}

std::optional<KeptRow> keptRow(qint64 key) {
    for (const KeptRow& k : keptRows())
        if (k.key == key) return k;
    return std::nullopt;
}

// True when the list is in the file (or there is nothing to keep and no file is left). Under
// BesideLock.
bool saveKept(QVector<KeptRow> rows) {
    const QDate forgetBefore = QDate::currentDate().addDays(-kWrittenKeptDays);
    rows.removeIf([&](const KeptRow& k) { return k.writtenId > 0 && !(k.writtenOn >= forgetBefore); });
    bool saved = false;
    if (rows.isEmpty()) {
        saved = !QFile::exists(JournalUnwrittenPath()) || QFile::remove(JournalUnwrittenPath());
    } else {
        QJsonArray a;
        for (const KeptRow& k : rows) a.append(toJson(k));
        saved = replaceFile(JournalUnwrittenPath(), QJsonDocument(a).toJson(QJsonDocument::Compact));
    }
    if (saved)
        keptForTheRun().reset();
    else
        keptForTheRun() = rows;
    return saved;
}

const QString kInsertSql = QStringLiteral(
    "INSERT INTO 적립사용 (종류, numt, 휴대번호, 총금액, 현금, 카드, 현금영수증, 포인트, 캐쉬백, CopNumT, CopName, Cop캐쉬백, "
    "rDate, rDateTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Adds one row; id gets its key.
bool insertRow(JetDatabase* db, const JournalRow& r, const QString& proc, qint64* id = nullptr) {
    const QVariantList params{r.kind,  r.numt,     r.phone,  r.total,   r.cash,        r.card,  r.cashReceipt,
                              r.point, r.cashback, r.copNum, r.copName, r.copCashback, r.rDate, r.rDateTime};
    long n = 0;
    if (JetExec(db, kInsertSql, dbFailOnError, n, params, id)) return true;
    LogWrite(execError(proc, JetStatementText(kInsertSql, params)));
    return false;
}

// The ID of a kept row another run (or a client on the same folder) wrote already: the same
// member, moment and amounts (looked up by the indexed date); 0 when there is none.
qint64 idInJournal(JetDatabase* db, const JournalRow& r) {
    static const QString sql = QStringLiteral("SELECT ID FROM 적립사용 WHERE rDate = ? AND numt = ? AND rDateTime = ? AND "
                                              "포인트 = ? AND 캐쉬백 = ? AND 총금액 = ? ORDER BY ID");
    JetRsPtr rs;
    if (!JetOpenRST(db, rs, sql, dbOpenDynaset, 0, 0, {r.rDate, r.numt, r.rDateTime, r.point, r.cashback, r.total}) || !rs ||
        rs->EOF_())
        return 0;
    return rs->Field(QStringLiteral("ID")).toLongLong();
}

// Writes the kept rows into the open journal in one transaction (another client catching up
// at the same moment finds them written); each written one is marked with its ID, and a
// cancellation that reached its kept copy meanwhile is carried over to the written row.
void applyKept(JetDatabase* db, const QString& proc) {
    const QVector<KeptRow> waiting = waitingRows();
    if (waiting.isEmpty()) return;
    long n = 0;
    if (!JetExec(db, QStringLiteral("BEGIN IMMEDIATE"), dbFailOnError, n)) return;
    QMap<qint64, KeptRow> written;  // by kept key, as written
    for (KeptRow k : waiting) {
        k.writtenId = idInJournal(db, k.row);
        if (k.writtenId == 0 && !insertRow(db, k.row, proc, &k.writtenId)) continue;
        written.insert(k.key, k);
    }
    if (!JetExec(db, QStringLiteral("COMMIT"), dbFailOnError, n)) {
        JetExec(db, QStringLiteral("ROLLBACK"), dbFailOnError, n);
        return;
    }
    if (written.isEmpty()) return;
    int left = 0;
    {
        const BesideLock lock;
        QVector<KeptRow> kept = keptRows();
        QMap<qint64, int> kinds = JournalOutstandingKinds();
        const QMap<qint64, int> kindsBefore = kinds;
        for (KeptRow& k : kept) {
            const auto w = written.constFind(k.key);
            if (k.writtenId == 0 && w != written.cend()) {
                k.writtenId = w->writtenId;
                k.writtenOn = QDate::currentDate();
                if (k.row.kind != w->row.kind) kinds.insert(k.writtenId, k.row.kind);
            }
            left += k.writtenId == 0;
        }
        saveKept(kept);
        if (kinds != kindsBefore) saveOutstanding(kinds);
    }
    LogWrite(QStringLiteral("%1 ... 일지에 쓰지 못했던 %2행 기록, 남은 것 %3행").arg(proc).arg(written.size()).arg(left));
}

JournalDayRow dayRowOf(qint64 id, const JournalRow& r, const QString& mDateTime) {
    JournalDayRow row;
    row.cells = QStringList(20, QString());
    row.kind = r.kind;
    const QDateTime moment = QDateTime::fromString(r.rDateTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    row.cells[1] = QString::number(id);
    row.cells[2] = moment.isValid() ? moment.toString(QStringLiteral("HH:mm")) : r.rDateTime.mid(11, 5);
    row.cells[4] = r.phone;
    row.cells[5] = QStringLiteral("→");
    row.cells[6] = QString::number(r.kind);
    row.cells[7] = r.numt;
    const qint32 nums[] = {r.total, r.cash, r.card, r.cashReceipt, r.point, r.cashback, r.copNum};
    for (int i = 0; i < 7; ++i) row.cells[8 + i] = QString::number(nums[i]);
    row.cells[15] = r.copName;
    row.cells[16] = QString::number(r.copCashback);
    row.cells[17] = r.rDate;
    row.cells[18] = r.rDateTime;
    row.cells[19] = mDateTime;
    row.cells[3] = JournalDescription(row.kind, row.cells[12], row.cells[13], row.cells[15]);
    row.colour = JournalRowColour(row.kind);
    return row;
}

JournalDayRow dayRowFromRecord(const JetRecordset& rs, const QMap<qint64, int>& outstanding) {
    JournalDayRow row;
    row.cells = QStringList(20, QString());
    const qint64 id = rs.Field(QStringLiteral("ID")).toLongLong();
    row.kind = ToLongValue(rs.Field(QStringLiteral("종류")));
    if (outstanding.contains(id)) row.kind = outstanding.value(id);
    const QString at = rs.Field(QStringLiteral("rDateTime")).toString();
    const QDateTime moment = QDateTime::fromString(at, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    row.cells[1] = QString::number(id);
    row.cells[2] = moment.isValid() ? moment.toString(QStringLiteral("HH:mm")) : at.mid(11, 5);
    row.cells[4] = rs.Field(QStringLiteral("휴대번호")).toString();
    row.cells[5] = QStringLiteral("→");
    row.cells[6] = QString::number(row.kind);
    row.cells[7] = rs.Field(QStringLiteral("numt")).toString();
    for (int i = 0; i < 12; ++i) row.cells[8 + i] = rs.Field(QString::fromUtf8(kListColumns[i])).toString();
    row.cells[3] = JournalDescription(row.kind, row.cells[12], row.cells[13], row.cells[15]);
    row.colour = JournalRowColour(row.kind);
    return row;
}

// "-500", "99999999999999": a whole number as the journal holds it, grouped; anything else as
// it stands.
QString amountCell(const QString& cell) {
    bool ok = false;
    const qint64 v = cell.trimmed().toLongLong(&ok);
    return ok ? FormatThousands(v) : cell;
}
}  // namespace

QString JournalPath() { return ProgramPath(QStringLiteral("mvkMaster.mdb")); }
QString JournalOutstandingPath() { return ProgramPath(QStringLiteral("mvkMaster.pending")); }
QString JournalUnwrittenPath() { return ProgramPath(QStringLiteral("mvkMaster.unwritten")); }
int JournalUnwrittenCount() { return waitingRows().size(); }

QMap<qint64, int> JournalOutstandingKinds() {
    QMap<qint64, int> m;
    QFile f(JournalOutstandingPath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return m;
    while (!f.atEnd()) {
        const QList<QByteArray> parts = f.readLine().trimmed().split('\t');
        if (parts.size() != 2) continue;
        bool ok1 = false, ok2 = false;
        const qint64 id = parts[0].toLongLong(&ok1);
        const int kind = parts[1].toInt(&ok2);
        if (ok1 && ok2 && kind >= kJournalSavedCancelled && kind <= kJournalCouponCancelled) m.insert(id, kind);
    }
    return m;
}

QVector<JournalRow> JournalRowsOf(const JournalPurchase& p) {
    JournalRow base;
    base.numt = p.numt;
    base.phone = QString(p.phoneCaption).remove(QLatin1Char('-'));
    base.total = ToLongValue(p.amount);
    base.cash = ToLongValue(p.cash);
    base.card = ToLongValue(p.card);
    base.cashReceipt = ToLongValue(p.cashReceipt);
    base.cashback = ToLongValue(p.pointsBox);
    base.copNum = ToLongValue(p.couponNum);
    base.copName = p.couponName;
    base.copCashback = ToLongValue(p.couponDiscount);
    base.rDate = p.moment.toString(QStringLiteral("yyyy-MM-dd"));
    base.rDateTime = p.moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const bool coupon = !p.couponNum.isEmpty();
    QVector<JournalRow> rows;
    if (p.savePoint > 0) {
        JournalRow r = base;
        r.kind = coupon ? kJournalCoupon : kJournalSaved;
        r.point = p.savePoint;
        rows << r;
    }
    if (p.usePoint > 0) {
        JournalRow r = base;
        r.kind = coupon ? kJournalCoupon : kJournalUsed;
        r.point = 0;
        rows << r;
    }
    return rows;
}

namespace {
// Writes rows from the first; the number stored (those before a refused one stay).
int writeRows(const QVector<JournalRow>& rows, bool flushKept) {
    static const QString proc = QStringLiteral("MDB_적립_사용");
    JetDbPtr db;
    if (!JetOpenDB(db, JournalPath(), false, false, QString())) {
        LogWrite(dbOpenError(proc));
        return 0;
    }
    if (flushKept) applyKept(db.get(), proc);
    int stored = 0;
    for (const JournalRow& r : rows) {
        if (!insertRow(db.get(), r, proc)) break;
        ++stored;
    }
    db->Close();
    return stored;
}

void noteAnswered(const QVector<JournalRow>& rows);
}  // namespace

bool JournalWriteRows(const QVector<JournalRow>& rows) {
    JetLockWait wait;
    return writeRows(rows, false) == rows.size();
}

JournalKeeping JournalBookRows(const QVector<JournalRow>& rows) {
    noteAnswered(rows);
    int stored = 0;
    {
        // One wait for another writer, however many statements the booking runs.
        JetLockWait wait;
        stored = writeRows(rows, true);
        gaveUpAtLastWrite() = wait.gaveUp();
    }
    if (stored == rows.size()) return JournalKeeping::Written;
    bool beside = false;
    {
        const BesideLock lock;
        QVector<KeptRow> kept = keptRows();
        for (int i = stored; i < rows.size(); ++i) appendKept(kept, rows[i]);
        beside = saveKept(kept);
    }
    const QString locked = gaveUpAtLastWrite() ? QStringLiteral(" (다른 프로그램이 잠가 %1ms 기다림)").arg(JetBusyTimeoutMs())
                                               : QString();
    LogWrite(QStringLiteral("E)") + kOwner + QStringLiteral("->MDB_적립_사용 ") + QString::number(rows.size() - stored) +
             (beside ? QStringLiteral("행 일지에 쓰지 못함") + locked + QStringLiteral(", 보관: '") + JournalUnwrittenPath() +
                           QLatin1Char('\'')
                     : QStringLiteral("행 일지에 쓰지 못함") + locked + QStringLiteral(", 프로그램 종료까지만 보관")));
    return beside ? JournalKeeping::KeptBeside : JournalKeeping::KeptForTheRun;
}

QString JournalKeepingMessage(JournalKeeping how) {
    const QString head = QStringLiteral("적립/사용은 서버에 처리되었지만 계산 일지(mvkMaster.mdb)에 기록하지 못했습니다.\r\n");
    switch (how) {
    case JournalKeeping::Written: return QString();
    case JournalKeeping::KeptBeside:
        return head + QStringLiteral("거래는 목록에 보이며, 일지에 쓸 수 있게 되면 자동으로 기록됩니다.");
    case JournalKeeping::KeptForTheRun:
        return head + QStringLiteral("프로그램 폴더에 쓸 수 없어 거래는 프로그램을 끝낼 때까지만 목록에 보입니다.\r\n"
                                     "폴더의 쓰기 권한과 디스크 공간을 확인해주세요.");
    }
    return QString();
}

// ---- the booking on its way -------------------------------------------------------------------
// One note per program (several may share the folder), held locked while its booking waits: a
// note nobody holds belongs to a program that ended before the booking was recorded. Its first
// line is the booking as sent; a second line, added once the service answered that it booked,
// holds the rows about to be written.
namespace {
int& noteFd() {
    static int fd = -1;
    return fd;
}
const QString kNotePrefix = QStringLiteral("mvkMaster.booking.");

bool writeAll(int fd, const QByteArray& bytes) {
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
    }
    return ::fsync(fd) == 0;
}

void noteAnswered(const QVector<JournalRow>& rows) {
    if (noteFd() < 0) return;
    QJsonArray a;
    for (const JournalRow& r : rows) a.append(rowJson(r));
    const QJsonObject o{{"answered", true}, {"rows", a}};
    writeAll(noteFd(), '\n' + QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// What a note left by a program that ended tells.
struct LeftNote {
    QJsonObject booking;
    bool answered = false;
    QVector<JournalRow> rows;
};

LeftNote readNote(const QByteArray& bytes) {
    LeftNote n;
    const QList<QByteArray> lines = bytes.split('\n');
    n.booking = QJsonDocument::fromJson(lines.value(0)).object();
    // A second line, even one cut short by the end, was begun after the answer came.
    n.answered = lines.size() > 1;
    for (const QJsonValue& v : QJsonDocument::fromJson(lines.value(1)).object().value("rows").toArray())
        if (const std::optional<JournalRow> r = rowFromJson(v.toObject())) n.rows << *r;
    return n;
}

QString noteDetails(const QJsonObject& o) {
    const QString crlf = QStringLiteral("\r\n");
    QString details = crlf + QStringLiteral("일시: ") + o.value("at").toString() + crlf + QStringLiteral("회원: ") +
                      o.value("phone").toString() + QStringLiteral(" (") + o.value("numt").toString() + QLatin1Char(')') + crlf +
                      QStringLiteral("금액: ") + o.value("amount").toString();
    if (!o.value("points").toString().isEmpty()) details += crlf + QStringLiteral("사용 포인트: ") + o.value("points").toString();
    if (!o.value("coupon").toString().isEmpty()) details += crlf + QStringLiteral("쿠폰: ") + o.value("coupon").toString();
    return details + crlf;
}

// The rows of an answered booking whose program ended while writing them: those the journal
// does not hold are kept beside it, to be listed and written like any row it did not take.
void keepRowsToCheck(const QVector<JournalRow>& rows) {
    if (rows.isEmpty()) return;
    QVector<JournalRow> missing = rows;
    {
        JetLockWait wait;
        JetDbPtr db;
        if (QFileInfo(JournalPath()).isFile() && JetOpenDB(db, JournalPath(), false, false, QString())) {
            missing.removeIf([&](const JournalRow& r) { return idInJournal(db.get(), r) > 0; });
            db->Close();
        }
    }
    if (missing.isEmpty()) return;
    const BesideLock lock;
    QVector<KeptRow> kept = keptRows();
    for (const JournalRow& r : missing) appendKept(kept, r);
    saveKept(kept);
}
}  // namespace

QString JournalBookingPath() { return ProgramPath(kNotePrefix + QString::number(::getpid())); }

bool JournalNoteBooking(const JournalPurchase& p, const QString& call) {
    JournalBookingAnswered();
    const QJsonObject o{{"numt", p.numt},
                        {"phone", p.phoneCaption},
                        {"amount", p.amount},
                        {"points", p.pointsBox},
                        {"coupon", p.couponName},
                        {"at", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                        {"call", call}};
    const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Compact);
    const int fd = ::open(QFile::encodeName(JournalBookingPath()).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::flock(fd, LOCK_EX | LOCK_NB);
    const bool ok = writeAll(fd, bytes);
    noteFd() = fd;
    if (!ok) JournalBookingAnswered();
    return ok;
}

void JournalBookingAnswered() {
    if (noteFd() < 0) return;
    ::unlink(QFile::encodeName(JournalBookingPath()).constData());
    ::close(noteFd());
    noteFd() = -1;
}

QString JournalTakeInterruptedBookings() {
    const QString crlf = QStringLiteral("\r\n");
    QString waiting, writing;
    QDir dir(ProgramFolder());
    for (const QString& name : dir.entryList({kNotePrefix + QLatin1Char('*')}, QDir::Files)) {
        const QString path = dir.filePath(name);
        if (path == JournalBookingPath() && noteFd() >= 0) continue;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        // Held: another program on this folder is waiting for that booking's answer now.
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        QFile f;
        QByteArray bytes;
        if (f.open(fd, QIODevice::ReadOnly)) bytes = f.read(64 * 1024);
        f.close();
        ::close(fd);
        const LeftNote note = readNote(bytes);
        if (note.answered) {
            keepRowsToCheck(note.rows);
            writing += noteDetails(note.booking);
        } else {
            waiting += noteDetails(note.booking);
        }
        QFile::remove(path);
    }
    QString text;
    if (!waiting.isEmpty())
        text += QStringLiteral("프로그램이 계산 완료의 응답을 기다리던 중에 끝났습니다.") + crlf +
                QStringLiteral("서버에 적립/사용이 처리되었는지 회원의 포인트를 확인해주세요.") + crlf + waiting;
    if (!writing.isEmpty())
        text += (text.isEmpty() ? QString() : crlf) +
                QStringLiteral("프로그램이 계산 완료의 응답을 받은 뒤, 계산 일지(mvkMaster.mdb)에 기록하던 중에 끝났습니다.") +
                crlf +
                QStringLiteral("서버에는 적립/사용이 처리되었습니다. 일지에 빠졌을 수 있는 거래는 목록에 넣었으니 목록에서 "
                               "확인해주세요.") +
                crlf + writing;
    return text;
}

QString JournalDescription(int kind, qint32 point, qint32 cashback, const QString& copName) {
    return JournalDescription(kind, QString::number(point), QString::number(cashback), copName);
}

QString JournalDescription(int kind, const QString& pointCell, const QString& cashbackCell, const QString& copName) {
    const QString crlf = QStringLiteral("\r\n");
    const QString point = amountCell(pointCell), cashback = amountCell(cashbackCell);
    bool whole = false;
    const bool saved = pointCell.trimmed().toLongLong(&whole) > 0 && whole;
    const QString pointsSaved = saved ? crlf + point + QStringLiteral(" P 적립") : QString();
    switch (kind) {
    case kJournalSaved: return point + QStringLiteral(" P") + crlf + QStringLiteral("적립");
    case kJournalUsed: return cashback + QStringLiteral(" P") + crlf + QStringLiteral("사용");
    case kJournalCoupon: return copName + pointsSaved;
    case kJournalSavedCancelled: return QStringLiteral("[취소] ") + point + QStringLiteral(" P") + crlf + QStringLiteral("적립");
    case kJournalUsedCancelled:
        return QStringLiteral("[취소] ") + cashback + QStringLiteral(" P") + crlf + QStringLiteral("사용");
    case kJournalCouponCancelled: return QStringLiteral("[취소] ") + copName + pointsSaved;
    default: return QString();
    }
}

QColor JournalRowColour(int kind) {
    switch (kind) {
    case kJournalSaved: return QColor(0, 0, 0);
    case kJournalUsed: return QColor(0, 0, 255);
    case kJournalCoupon: return QColor(0, 145, 0);
    case kJournalSavedCancelled:
    case kJournalUsedCancelled:
    case kJournalCouponCancelled: return QColor(206, 146, 146);
    default: return QColor(0, 0, 0);
    }
}

bool JournalLoadDay(const QDate& day, QVector<JournalDayRow>& rows) {
    static const QString proc = QStringLiteral("Load_MDB_적립_사용");
    rows.clear();
    const QString dayText = day.toString(QStringLiteral("yyyy-MM-dd"));
    // Rows the journal did not take are listed after its own, whatever became of the file.
    const auto addKept = [&] {
        for (const KeptRow& k : waitingRows())
            if (k.row.rDate == dayText) rows << dayRowOf(k.key, k.row, QString());
    };
    // Right after a write that waited the lock out in vain, the list does not wait again.
    JetLockWait wait(std::exchange(gaveUpAtLastWrite(), false) ? 0 : JetBusyTimeoutMs());
    JetDbPtr db;
    if (!JetOpenDB(db, JournalPath(), false, false, QString())) {
        LogWrite(dbOpenError(proc));
        addKept();
        return false;
    }
    applyOutstanding(db.get());
    applyKept(db.get(), proc);
    const QMap<qint64, int> outstanding = JournalOutstandingKinds();
    // The day is bound, never written into the statement.
    const QString sql = QStringLiteral("SELECT * FROM 적립사용 WHERE rDate = ? ORDER BY rDate Desc, ID");
    JetRsPtr rs;
    if (!JetOpenRST(db.get(), rs, sql, dbOpenDynaset, 0, 0, {dayText}) || !rs) {
        LogWrite(rsOpenError(proc, QStringLiteral("SELECT * FROM 적립사용 WHERE rDate = #") + dayText +
                                       QStringLiteral("# ORDER BY rDate Desc")));
        db->Close();
        addKept();
        return false;
    }
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) rows << dayRowFromRecord(*rs, outstanding);
    rs->Close();
    db->Close();
    addKept();
    return true;
}

std::optional<JournalDayRow> JournalRowNow(qint64 id) {
    if (id < 0) {
        const std::optional<KeptRow> k = keptRow(id);
        if (!k) return std::nullopt;
        if (k->writtenId == 0) return dayRowOf(k->key, k->row, QString());
        id = k->writtenId;  // written meanwhile: the row as the journal holds it
    }
    JetLockWait wait;
    JetDbPtr db;
    if (!JetOpenDB(db, JournalPath(), false, false, QString())) {
        LogWrite(dbOpenError(QStringLiteral("JournalRowNow")));
        return std::nullopt;
    }
    JetRsPtr rs;
    std::optional<JournalDayRow> row;
    if (JetOpenRST(db.get(), rs, QStringLiteral("SELECT * FROM 적립사용 WHERE ID = ?"), dbOpenDynaset, 0, 0, {id}) && rs &&
        !rs->EOF_())
        row = dayRowFromRecord(*rs, JournalOutstandingKinds());
    if (rs) rs->Close();
    db->Close();
    return row;
}

bool JournalSetKind(qint64 id, int kind, const QString& proc) {
    if (id < 0) {
        const BesideLock lock;
        QVector<KeptRow> kept = keptRows();
        const auto k = std::find_if(kept.begin(), kept.end(), [&](const KeptRow& r) { return r.key == id; });
        if (k == kept.end()) {
            LogWrite(execError(proc, QStringLiteral("kept row %1 not found").arg(id)));
            return false;
        }
        if (k->writtenId == 0) {
            // A row not in the journal yet: it is written with its new kind.
            k->row.kind = kind;
            saveKept(kept);
            return true;
        }
        // Written by now (maybe by another client): the mark goes to the written row.
        id = k->writtenId;
    }
    const QVariantList params{kind, id};
    bool ok = false;
    {
        JetLockWait wait;
        JetDbPtr db;
        if (!JetOpenDB(db, JournalPath(), false, false, QString())) {
            LogWrite(dbOpenError(proc));
        } else {
            long n = 0;
            ok = JetExec(db.get(), kSetKindSql, dbFailOnError, n, params);
            if (!ok) LogWrite(execError(proc, JetStatementText(kSetKindSql, params)));
            db->Close();
        }
        gaveUpAtLastWrite() = wait.gaveUp();
    }
    // The server has cancelled: a change the journal did not take is remembered, so the entry
    // reads as cancelled until the journal takes it.
    if (ok && !JournalOutstandingKinds().contains(id)) return true;
    changeOutstanding([&](QMap<qint64, int>& m) {
        if (ok)
            m.remove(id);
        else
            m.insert(id, kind);
    });
    return ok;
}
