#include "counter/counter_journal.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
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

// Replaces path by bytes whole or leaves it as it was: false when any byte did not reach the
// file (a full disk, a read-only folder).
bool replaceFile(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".new";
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

// Writes what is outstanding into the open journal; what goes through is forgotten.
void applyOutstanding(JetDatabase* db) {
    QMap<qint64, int> m = JournalOutstandingKinds();
    if (m.isEmpty()) return;
    for (auto it = m.begin(); it != m.end();) {
        long n = 0;
        if (JetExec(db, kSetKindSql, dbFailOnError, n, {it.value(), it.key()}))
            it = m.erase(it);
        else
            ++it;
    }
    saveOutstanding(m);
}

// ---- rows a booking could not write -----------------------------------------------------------
// A row the journal did not take, under a negative key the day list and a cancellation use
// until it is written.
struct KeptRow {
    qint64 key = 0;
    JournalRow row;
};

// Set once the file beside the journal could not be written either: then this run's list is
// the whole truth until a save goes through.
std::optional<QVector<KeptRow>>& keptForTheRun() {
    static std::optional<QVector<KeptRow>> v;
    return v;
}

qint64 newKeptKey() {
    static std::atomic<int> seq{0};
    return -(QDateTime::currentMSecsSinceEpoch() * 1000 + (seq++ % 1000));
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

QJsonObject toJson(const KeptRow& k) {
    QJsonObject o{{"key", QString::number(k.key)}};
    for (const WholeField& f : kWholeFields) o.insert(QLatin1String(f.name), k.row.*f.field);
    for (const TextField& f : kTextFields) o.insert(QLatin1String(f.name), k.row.*f.field);
    return o;
}

std::optional<KeptRow> fromJson(const QJsonObject& o) {
    KeptRow k;
    bool ok = false;
    k.key = o.value("key").toString().toLongLong(&ok);
    if (!ok || k.key >= 0) return std::nullopt;
    for (const WholeField& f : kWholeFields)
        k.row.*f.field = o.value(QLatin1String(f.name)).toInt(f.field == &JournalRow::kind ? -1 : 0);
    for (const TextField& f : kTextFields) k.row.*f.field = o.value(QLatin1String(f.name)).toString();
    if (k.row.kind < kJournalSaved || k.row.kind > kJournalCouponCancelled) return std::nullopt;
    return k;
}

QVector<KeptRow> keptRows() {
    if (keptForTheRun()) return *keptForTheRun();
    QVector<KeptRow> out;
    QFile f(JournalUnwrittenPath());
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array())
        if (const std::optional<KeptRow> k = fromJson(v.toObject())) out << *k;
    return out;
}

// True when the list is in the file (or there is nothing to keep and no file is left).
bool saveKept(const QVector<KeptRow>& rows) {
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

void setField(JetRecordset& rs, const JournalRow& r) {
    rs.SetField(QStringLiteral("종류"), r.kind);
    rs.SetField(QStringLiteral("numt"), r.numt);
    rs.SetField(QStringLiteral("휴대번호"), r.phone);
    rs.SetField(QStringLiteral("총금액"), r.total);
    rs.SetField(QStringLiteral("현금"), r.cash);
    rs.SetField(QStringLiteral("카드"), r.card);
    rs.SetField(QStringLiteral("현금영수증"), r.cashReceipt);
    rs.SetField(QStringLiteral("포인트"), r.point);
    rs.SetField(QStringLiteral("캐쉬백"), r.cashback);
    rs.SetField(QStringLiteral("CopNumT"), r.copNum);
    rs.SetField(QStringLiteral("CopName"), r.copName);
    rs.SetField(QStringLiteral("Cop캐쉬백"), r.copCashback);
    rs.SetField(QStringLiteral("rDate"), r.rDate);
    rs.SetField(QStringLiteral("rDateTime"), r.rDateTime);
}

bool addRow(JetRecordset& rs, const JournalRow& r, const QString& proc) {
    rs.AddNew();
    setField(rs, r);
    JetError err;
    if (rs.Update(err)) return true;
    LogError(kOwner, proc, err.description, err.number);
    return false;
}

// A kept row another run (or a client on the same folder) wrote already, but could not drop
// from the file: the same member, moment and amounts.
bool alreadyInJournal(JetDatabase* db, const JournalRow& r) {
    static const QString sql = QStringLiteral(
        "SELECT ID FROM 적립사용 WHERE numt = ? AND rDateTime = ? AND 포인트 = ? AND 캐쉬백 = ? AND 총금액 = ?");
    JetRsPtr rs;
    return JetOpenRST(db, rs, sql, dbOpenDynaset, 0, 0, {r.numt, r.rDateTime, r.point, r.cashback, r.total}) && rs &&
           rs->RecordCount() > 0;
}

// Writes the kept rows into the open journal; what goes through is forgotten.
void applyKept(JetDatabase* db, const QString& proc) {
    const QVector<KeptRow> kept = keptRows();
    if (kept.isEmpty()) return;
    JetRsPtr rs;
    if (!JetOpenRST(db, rs, kTable, dbOpenTable, 0, 0) || !rs) return;
    QVector<KeptRow> left;
    for (const KeptRow& k : kept) {
        if (!alreadyInJournal(db, k.row) && !addRow(*rs, k.row, proc)) left << k;
    }
    rs->Close();
    if (left.size() != kept.size()) {
        saveKept(left);
        LogWrite(QStringLiteral("%1 ... 일지에 쓰지 못했던 %2행 기록, 남은 것 %3행")
                     .arg(proc)
                     .arg(kept.size() - left.size())
                     .arg(left.size()));
    }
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
int JournalUnwrittenCount() { return keptRows().size(); }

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
    // A coupon used with no points either way (a free item) still has its row: the day list
    // shows the use and its cancellation issues the coupon again.
    if (coupon && rows.isEmpty()) {
        JournalRow r = base;
        r.kind = kJournalCoupon;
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
    JetRsPtr rs;
    if (!JetOpenRST(db.get(), rs, kTable, dbOpenTable, 0, 0) || !rs) {
        LogWrite(rsOpenError(proc, kTable));
        db->Close();
        return 0;
    }
    int stored = 0;
    for (const JournalRow& r : rows) {
        if (!addRow(*rs, r, proc)) break;
        ++stored;
    }
    rs->Close();
    db->Close();
    return stored;
}
}  // namespace

bool JournalWriteRows(const QVector<JournalRow>& rows) { return writeRows(rows, false) == rows.size(); }

JournalKeeping JournalBookRows(const QVector<JournalRow>& rows) {
    const int stored = writeRows(rows, true);
    if (stored == rows.size()) return JournalKeeping::Written;
    QVector<KeptRow> kept = keptRows();
    for (int i = stored; i < rows.size(); ++i) kept << KeptRow{newKeptKey(), rows[i]};
    const bool beside = saveKept(kept);
    LogWrite(QStringLiteral("E)") + kOwner + QStringLiteral("->MDB_적립_사용 ") + QString::number(rows.size() - stored) +
             (beside ? QStringLiteral("행 일지에 쓰지 못함, 보관: '") + JournalUnwrittenPath() + QLatin1Char('\'')
                     : QStringLiteral("행 일지에 쓰지 못함, 프로그램 종료까지만 보관")));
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
// note nobody holds belongs to a program that ended before the answer was recorded.
namespace {
int& noteFd() {
    static int fd = -1;
    return fd;
}
const QString kNotePrefix = QStringLiteral("mvkMaster.booking.");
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
    bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (ok) ok = ::fsync(fd) == 0;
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
    QString details;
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
        QFile::remove(path);
        const QJsonObject o = QJsonDocument::fromJson(bytes).object();
        details += crlf + QStringLiteral("일시: ") + o.value("at").toString() + crlf + QStringLiteral("회원: ") +
                   o.value("phone").toString() + QStringLiteral(" (") + o.value("numt").toString() + QLatin1Char(')') + crlf +
                   QStringLiteral("금액: ") + o.value("amount").toString();
        if (!o.value("points").toString().isEmpty())
            details += crlf + QStringLiteral("사용 포인트: ") + o.value("points").toString();
        if (!o.value("coupon").toString().isEmpty()) details += crlf + QStringLiteral("쿠폰: ") + o.value("coupon").toString();
        details += crlf;
    }
    if (details.isEmpty()) return QString();
    return QStringLiteral("프로그램이 계산 완료의 응답을 기다리던 중에 끝났습니다.") + crlf +
           QStringLiteral("서버에 적립/사용이 처리되었는지 회원의 포인트를 확인해주세요.") + crlf + details;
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
        for (const KeptRow& k : keptRows())
            if (k.row.rDate == dayText) rows << dayRowOf(k.key, k.row, QString());
    };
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
        for (const KeptRow& k : keptRows())
            if (k.key == id) return dayRowOf(k.key, k.row, QString());
        return std::nullopt;
    }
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
        // A row not in the journal yet: it is written with its new kind.
        QVector<KeptRow> kept = keptRows();
        for (KeptRow& k : kept) {
            if (k.key != id) continue;
            k.row.kind = kind;
            saveKept(kept);
            return true;
        }
        LogWrite(execError(proc, QStringLiteral("kept row %1 not found").arg(id)));
        return false;
    }
    const QVariantList params{kind, id};
    bool ok = false;
    JetDbPtr db;
    if (!JetOpenDB(db, JournalPath(), false, false, QString())) {
        LogWrite(dbOpenError(proc));
    } else {
        long n = 0;
        ok = JetExec(db.get(), kSetKindSql, dbFailOnError, n, params);
        if (!ok) LogWrite(execError(proc, JetStatementText(kSetKindSql, params)));
        db->Close();
    }
    if (!ok) {
        // The server has cancelled: remember it so the entry reads as cancelled until the
        // journal takes the change.
        QMap<qint64, int> m = JournalOutstandingKinds();
        m.insert(id, kind);
        saveOutstanding(m);
    } else {
        QMap<qint64, int> m = JournalOutstandingKinds();
        if (m.remove(id)) saveOutstanding(m);
    }
    return ok;
}
