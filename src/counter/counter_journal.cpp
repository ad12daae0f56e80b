#include "counter/counter_journal.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <cstring>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/app_globals.h"
#include "foundation/lib_jet.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/notice.h"
#include "platform/file_lock.h"
#include "platform/own_file.h"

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
// Two physical lines each (LogWriteLines), the statement's values escaped.
QString rsOpenError(const QString& proc, const QString& source) {
    return QStringLiteral("E)") + kOwner + QStringLiteral("->") + proc + QStringLiteral(" RS OPEN Error: \r\n") +
           LogEscaped(source);
}
QString execError(const QString& proc, const QString& sql) {
    return QStringLiteral("E)") + kOwner + QStringLiteral("->") + proc + QStringLiteral(" SQL EXEC Error: \r\n") + LogEscaped(sql);
}

const QString kSetKindSql = QStringLiteral("UPDATE 적립사용 SET 종류 = ? WHERE ID = ?");

std::function<void(JournalStep)>& stepHook() {
    static std::function<void(JournalStep)> h;
    return h;
}
void step(JournalStep s) {
    if (stepHook()) stepHook()(s);
}
std::function<bool(JournalNoteLine)>& noteLineRefusal() {
    static std::function<bool(JournalNoteLine)> r;
    return r;
}
bool refused(JournalNoteLine line) { return noteLineRefusal() && noteLineRefusal()(line); }
std::function<void()>& folderSyncHook() {
    static std::function<void()> h;
    return h;
}

// ---- the booking notes this program holds -----------------------------------------------------
// The note of the booking on its way (its descriptor, held locked, and its path).
int& noteFd() {
    static int fd = -1;
    return fd;
}
QString& ownNotePath() {
    static QString path;
    return path;
}
// Whether that note took the answer's rows.
bool& noteHoldsRows() {
    static bool v = false;
    return v;
}
// Notes of answered bookings whose rows only this run holds (neither the journal nor the file
// beside it took them), by file name: held locked until those rows are written or kept beside,
// so that a program killed meanwhile leaves them to the next start.
QMap<QString, int>& heldNotes() {
    static QMap<QString, int> notes;
    return notes;
}
// Set while notes of ended programs wait for a start or a day list that can tell their rows.
bool& notesLeft() {
    static bool v = false;
    return v;
}

// Written whole and on the disk.
bool writeAll(int fd, const QByteArray& bytes) { return WriteAllToFd(fd, bytes) && ::fsync(fd) == 0; }

// The files beside the journal (rows kept, cancellations outstanding) are read, changed and
// written again by every client on the folder: each such change holds this lock between
// processes (flock on mvkMaster.lock) and never waits in the event loop or writes a day-log
// line while it holds it. A plain read needs none (a file is only ever replaced whole). The
// lock is waited for as long as the journal's own lock, in the event loop; one that cannot be
// had (a hung peer on a network folder, a folder that takes no locks) is no lock: its holder
// changes no file, and what it would have written stays with this run (as where nothing in the
// folder can be written). Nested on this thread, the outer one's is shared.
class BesideLock {
public:
    // budgetMs 0: tried once, never waited for (inside a write transaction of the journal).
    explicit BesideLock(int budgetMs = JetBusyTimeoutMs()) {
        if (depth() > 0) {
            ++depth();
            m_nested = m_held = true;
            return;
        }
        const QString path = ProgramPath(QStringLiteral("mvkMaster.lock"));
        m_fd = OpenOwnLockFile(path, 0644);
        // Where the lock file cannot be made, nothing else in the folder can be written either.
        if (m_fd < 0) return;
        // The wait runs in the event loop: something run meanwhile may take and let go of the
        // lock itself, under a descriptor of its own.
        const FileLockResult r = LockFileWithin(m_fd, budgetMs, [](int ms) { WaitMs(ms); });
        if (r.end == FileLockEnd::Held) {
            depth() = 1;
            m_held = true;
            return;
        }
        ::close(m_fd);
        m_fd = -1;
        QString why;
        if (r.end != FileLockEnd::TimedOut)
            why = QStringLiteral(" 잠금 실패: (%1) %2").arg(r.error).arg(QString::fromLocal8Bit(::strerror(r.error)));
        else if (budgetMs > 0)
            why = QStringLiteral(" 잠금 실패: 다른 프로그램이 %1ms 넘게 잡고 있음").arg(r.waitedMs);
        else
            why = QStringLiteral(" 잠금 실패: 다른 프로그램이 잡고 있음(일지를 쓰는 중이라 기다리지 않음)");
        LogWrite(QStringLiteral("E)") + kOwner + QStringLiteral("->") + path + why + QStringLiteral(", 옆 파일을 바꾸지 않음"));
    }
    ~BesideLock() {
        if (m_nested) {
            --depth();
        } else if (m_fd >= 0) {
            depth() = 0;
            ::close(m_fd);
        }
    }
    BesideLock(const BesideLock&) = delete;
    BesideLock& operator=(const BesideLock&) = delete;
    // False when the files beside must not be changed now.
    bool held() const { return m_held; }

private:
    static int& depth() {
        static int d = 0;
        return d;
    }
    int m_fd = -1;
    bool m_held = false;
    bool m_nested = false;
};

// Syncs the folder that holds path, so that a name made, renamed or removed in it lasts.
bool syncFolderOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (folderSyncHook()) folderSyncHook()();
    return ok;
}

// This process's part of a temporary name beside the journal: the host and a random part, as
// several computers (or containers) may share the folder with the same process IDs.
// Made afresh in a forked child.
QByteArray ownTag() {
    static pid_t madeIn = -1;
    static QByteArray tag;
    if (madeIn != ::getpid()) {
        madeIn = ::getpid();
        char host[256] = {};
        if (::gethostname(host, sizeof host - 1) != 0) host[0] = 0;
        QByteArray h;
        for (const char* c = host; *c; ++c) h += (QChar::fromLatin1(*c).isLetterOrNumber() || *c == '-') ? *c : '_';
        tag = h.left(64) + '.' + QByteArray::number(madeIn) + '.' +
              QByteArray::number(QRandomGenerator::securelySeeded().generate64(), 36);
    }
    return tag;
}

// Replaces path by bytes whole or leaves it as it was: false when any byte did not reach the
// file (a full disk, a read-only folder). The temporary file is this process's own.
bool replaceFile(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".new." + ownTag();
    // Made exclusively and never through a link: the tag shows in this program's note names, so
    // whoever shares the folder could plant a link at the name. A name taken already is none of
    // this write's (every replace holds the lock beside and removes its temporary file).
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.constData(), flags, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.constData()) == 0) fd = ::open(temp.constData(), flags, 0600);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.constData(), target.constData()) == 0;
    if (!ok) ::unlink(temp.constData());
    // The rename is in the folder's own data: synced too, or a power loss may undo it (a
    // folder some file systems cannot sync is no failed replace).
    if (ok) syncFolderOf(path);
    return ok;
}

// The owner of the file beside the journal that the last save of kept rows left alone, since it
// belongs to another user of the folder who keeps it to themselves (empty: none).
QString& othersKeptFile() {
    static QString owner;
    return owner;
}

// A file beside the journal that belongs to another user and that this user cannot read: its
// rows are not ours to drop, so it is neither replaced nor removed. The owner, or empty.
QString notOursToChange(const QString& path) {
    uid_t owner = 0;
    if (!OwnedByAnotherUser(path, &owner)) return QString();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return QString();
    }
    return errno == EACCES || errno == EPERM ? UserLabel(owner) : QString();
}

// Cancellations outstanding that this run could not put into their file (its lock could not
// be had, or the file not written): read with those of the file, and put into it by the next
// change that can.
QMap<qint64, int>& outstandingForTheRun() {
    static QMap<qint64, int> m;
    return m;
}

// Under BesideLock: the file holds m, or this run does.
void saveOutstanding(const BesideLock& lock, const QMap<qint64, int>& m) {
    bool saved = false;
    if (!lock.held() || !notOursToChange(JournalOutstandingPath()).isEmpty()) {
        // kept for the run
    } else if (m.isEmpty()) {
        saved = !QFile::exists(JournalOutstandingPath()) || QFile::remove(JournalOutstandingPath());
    } else {
        QByteArray bytes;
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            bytes += QByteArray::number(it.key()) + '\t' + QByteArray::number(it.value()) + '\n';
        saved = replaceFile(JournalOutstandingPath(), bytes);
    }
    outstandingForTheRun() = saved ? QMap<qint64, int>() : m;
}

// Changes the outstanding cancellations as they are now.
void changeOutstanding(const std::function<void(QMap<qint64, int>&)>& change) {
    const BesideLock lock;
    QMap<qint64, int> m = JournalOutstandingKinds();
    const QMap<qint64, int> before = m;
    change(m);
    if (m != before || (lock.held() && !outstandingForTheRun().isEmpty())) saveOutstanding(lock, m);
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
    // The ID a catch-up gave it in a transaction not known to be committed: the row is written
    // when the journal holds that ID with this row's content.
    qint64 tryId = 0;
    // Kept by an earlier version, which wrote no try ID: told written by an equal row no other
    // kept row claims.
    bool legacy = false;
    // The booking note (its file name) that named this row's key before the row was kept: while
    // that note lies in the folder the row is not forgotten, so the note's key finds it.
    QString note;
    // Its place among the rows of that note's answer, for a booking of this run (never saved).
    int notePlace = -1;
};
constexpr int kWrittenKeptDays = 7;

// Set once the file beside the journal could not be written (or its lock not had): this run's
// list, laid over the file's until a save goes through.
std::optional<QVector<KeptRow>>& keptForTheRun() {
    static std::optional<QVector<KeptRow>> v;
    return v;
}

// Rows of that note that only this run holds.
bool heldForTheRun(const QString& note) {
    return keptForTheRun() && std::any_of(keptForTheRun()->cbegin(), keptForTheRun()->cend(),
                                          [&](const KeptRow& k) { return k.writtenId == 0 && k.note == note; });
}

// The held notes whose rows are written or kept beside the journal by now go (synced).
void releaseHeldNotes() {
    for (auto it = heldNotes().begin(); it != heldNotes().end();) {
        if (heldForTheRun(it.key())) {
            ++it;
            continue;
        }
        const QString path = ProgramPath(it.key());
        if (::unlink(QFile::encodeName(path).constData()) == 0) syncFolderOf(path);
        ::close(it.value());
        it = heldNotes().erase(it);
    }
}

bool hasKey(const QVector<KeptRow>& kept, qint64 key) {
    return std::any_of(kept.cbegin(), kept.cend(), [&](const KeptRow& k) { return k.key == key; });
}

// Adds a row under a kept key no other row of the list has (several clients add to one list);
// the key.
qint64 appendKept(QVector<KeptRow>& kept, const JournalRow& row, const QString& note = QString()) {
    static std::atomic<int> seq{0};
    qint64 key = -(QDateTime::currentMSecsSinceEpoch() * 1000 + (seq++ % 1000));
    while (hasKey(kept, key)) --key;
    KeptRow k{key, row};
    k.note = note;
    kept << k;
    return key;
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
    if (k.tryId > 0) o.insert("try", QString::number(k.tryId));
    if (!k.note.isEmpty()) o.insert("note", k.note);
    if (!k.legacy) o.insert("v", 2);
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
    k.tryId = qMax(0LL, o.value("try").toString().toLongLong());
    k.note = o.value("note").toString();
    k.legacy = !o.contains("v");
    return k;
}

QVector<KeptRow> keptInFile() {
    QVector<KeptRow> out;
    // A FIFO or a device at the name holds no rows (and is never waited on).
    const FileRead f = ReadWholeFile(JournalUnwrittenPath());
    if (!f.ok()) return out;
    for (const QJsonValue& v : QJsonDocument::fromJson(f.bytes).array())
        if (const std::optional<KeptRow> k = fromJson(v.toObject())) out << *k;
    return out;
}

// Every kept row, those written meanwhile too; read under BesideLock where it is changed. What
// this run holds of its own is laid over the file's rows (which other clients go on changing): a
// kept row only moves on, to a try, to written, to cancelled.
QVector<KeptRow> keptRows(QVector<KeptRow> out) {
    if (!keptForTheRun()) return out;
    for (const KeptRow& mine : *keptForTheRun()) {
        const auto f = std::find_if(out.begin(), out.end(), [&](const KeptRow& k) { return k.key == mine.key; });
        if (f == out.end()) {
            out << mine;
            continue;
        }
        if (f->writtenId == 0 && mine.writtenId != 0) {
            f->writtenId = mine.writtenId;
            f->writtenOn = mine.writtenOn;
        }
        if (f->tryId == 0) f->tryId = mine.tryId;
        f->row.kind = qMax(f->row.kind, mine.row.kind);
    }
    return out;
}
QVector<KeptRow> keptRows() { return keptRows(keptInFile()); }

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

const QString kNotePrefix = QStringLiteral("mvkMaster.booking.");
const QString kNoteTempPrefix = QStringLiteral("mvkMaster.booking-new.");

// The number of this program's latest booking note: each booking's note has a name of its own,
// since a note may outlive its booking (heldNotes).
int& noteSeq() {
    static int n = 0;
    return n;
}
QString noteName() { return kNotePrefix + QString::fromLatin1(ownTag()) + QLatin1Char('.') + QString::number(noteSeq()); }

// A booking note of that name lies in the program folder.
bool noteInFolder(const QString& name) {
    return name.startsWith(kNotePrefix) && !name.contains(QLatin1Char('/')) && QFile::exists(ProgramPath(name));
}

// True when the list is in the file (or there is nothing to keep and no file is left); else
// this run keeps it. Under BesideLock: without its lock the file is not touched.
bool saveKept(const BesideLock& lock, QVector<KeptRow> rows) {
    const QDate forgetBefore = QDate::currentDate().addDays(-kWrittenKeptDays);
    rows.removeIf([&](const KeptRow& k) { return k.writtenId > 0 && !(k.writtenOn >= forgetBefore) && !noteInFolder(k.note); });
    bool saved = false;
    othersKeptFile() = lock.held() ? notOursToChange(JournalUnwrittenPath()) : QString();
    if (!lock.held() || !othersKeptFile().isEmpty()) {
        // kept for the run
    } else if (rows.isEmpty()) {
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
    releaseHeldNotes();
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
    LogWriteLines(execError(proc, JetStatementText(kInsertSql, params)));
    return false;
}

// The content a written row is told by: the same member, moment and amounts.
const QString kEqualRowWhere = QStringLiteral(
    "rDate = ? AND numt = ? AND rDateTime = ? AND 포인트 = ? AND 캐쉬백 = ? AND 총금액 = ?");
QVariantList equalRowParams(const JournalRow& r) { return {r.rDate, r.numt, r.rDateTime, r.point, r.cashback, r.total}; }

// What the journal says of a row looked up: whether it could be read at all (not locked by
// another program, not missing), and the kind of the row found.
struct Looked {
    bool read = false;
    std::optional<int> kind;
};

// The journal's row with that ID when it holds this row's content; no kind when it holds
// another row or none (a transaction that never committed).
Looked kindAt(JetDatabase* db, qint64 id, const JournalRow& r) {
    JetRsPtr rs;
    QVariantList params = equalRowParams(r);
    params.prepend(id);
    Looked at;
    at.read = db &&
              JetOpenRST(db, rs, QStringLiteral("SELECT 종류 FROM 적립사용 WHERE ID = ? AND ") + kEqualRowWhere, dbOpenDynaset, 0,
                         0, params) &&
              rs;
    if (at.read && !rs->EOF_()) at.kind = int(rs->Field(QStringLiteral("종류")).toLongLong());
    return at;
}

// The first row of this content (looked up by the indexed date) whose ID is not claimed yet,
// for what an earlier version kept or noted: two equal rows need two written. 0 when none, or
// when the journal could not be read (then unread is set).
qint64 unclaimedEqualRow(JetDatabase* db, const JournalRow& r, const QSet<qint64>& claimed, bool& unread) {
    JetRsPtr rs;
    unread = !db ||
             !JetOpenRST(db, rs, QStringLiteral("SELECT ID FROM 적립사용 WHERE ") + kEqualRowWhere + QStringLiteral(" ORDER BY ID"),
                         dbOpenDynaset, 0, 0, equalRowParams(r)) ||
             !rs;
    if (unread) return 0;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const qint64 id = rs->Field(QStringLiteral("ID")).toLongLong();
        if (!claimed.contains(id)) return id;
    }
    return 0;
}

// The journal has its table: a look-up in the schema, not a read of the table.
bool hasTable(JetDatabase* db) {
    JetRsPtr rs;
    return JetOpenRST(db, rs, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"), dbOpenDynaset,
                      0, 0, {kTable}) &&
           rs && !rs->EOF_();
}

// A line of each held note naming the IDs its rows (by kept key) got in a transaction about to
// commit, so that the next start after a kill finds them written; false when a note did not take
// it.
bool noteTriesInHeldNotes(const QMap<qint64, KeptRow>& inserted) {
    QMap<QString, QJsonObject> lines;
    for (const KeptRow& k : inserted)
        if (heldNotes().contains(k.note)) lines[k.note].insert(QString::number(k.key), QString::number(k.writtenId));
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        if (!writeAll(heldNotes().value(it.key()),
                      '\n' + QJsonDocument(QJsonObject{{"tries", it.value()}}).toJson(QJsonDocument::Compact)))
            return false;
    return true;
}

// A line of the held note of a kept row naming the kind a cancellation gave it, so that the next
// start keeps the row as cancelled. It names the row's key for its place again: the line that
// named it first may not have reached the note (a full disk), and a kind under a key the note
// names for no row is no row's.
void noteKindInHeldNote(const KeptRow& k) {
    if (!heldNotes().contains(k.note)) return;
    const QString key = QString::number(k.key);
    QJsonObject line{{"kinds", QJsonObject{{key, k.row.kind}}}};
    if (k.notePlace >= 0) line.insert("keys", QJsonObject{{QString::number(k.notePlace), key}});
    writeAll(heldNotes().value(k.note), '\n' + QJsonDocument(line).toJson(QJsonDocument::Compact));
}

// Notes beside the journal the IDs kept rows got in a transaction not committed yet; true when
// each is noted where its kept copy lives (the file, or this run for a row only it holds, and
// then its held note). It runs inside that transaction, which every other client's write waits
// on: the lock beside is tried once, never waited for, and a lock another program holds now
// leaves the rows waiting.
bool noteTries(const QMap<qint64, KeptRow>& inserted) {
    const BesideLock lock(0);
    const QVector<KeptRow> inFile = keptInFile();
    const bool inFileToo = std::any_of(inFile.cbegin(), inFile.cend(), [&](const KeptRow& k) { return inserted.contains(k.key); });
    if (!lock.held() && inFileToo) return false;
    if (!noteTriesInHeldNotes(inserted)) return false;
    QVector<KeptRow> kept = keptRows(inFile);
    for (KeptRow& k : kept)
        if (const auto w = inserted.constFind(k.key); w != inserted.cend()) k.tryId = w->writtenId;
    return saveKept(lock, kept) || !inFileToo;
}

// Writes the kept rows into the open journal in one transaction, each once and only once: the
// rows still waiting are read once the transaction holds the journal (another client catching
// up at the same moment has committed or given up by then), and the IDs they get are noted
// beside them before the commit, so a catch-up killed after it is told by those IDs. A
// cancellation that reached a kept copy meanwhile is carried over to the written row.
void applyKept(JetDatabase* db, const QString& proc) {
    if (waitingRows().isEmpty()) return;
    QMap<qint64, KeptRow> found, inserted;  // by kept key; row.kind as the journal holds it
    {
        JetWriteTransaction tx(db);
        if (!tx.open()) return;
        const QVector<KeptRow> all = keptRows();
        QSet<qint64> claimed;
        for (const KeptRow& k : all) claimed << k.writtenId << k.tryId;
        for (KeptRow k : all) {
            if (k.writtenId != 0) continue;
            // A row whose try could not be looked up now may be written already: left waiting.
            Looked at{true, std::nullopt};
            if (k.tryId > 0) at = kindAt(db, k.tryId, k.row);
            if (!at.read) continue;
            std::optional<int> kind = at.kind;
            qint64 id = kind ? k.tryId : 0;
            if (!id && k.legacy) {
                bool unread = false;
                id = unclaimedEqualRow(db, k.row, claimed, unread);
                if (unread) continue;
                if (id) kind = kindAt(db, id, k.row).kind;
            }
            if (id && kind) {
                claimed << id;
                k.writtenId = id;
                k.row.kind = *kind;
                found.insert(k.key, k);
                continue;
            }
            if (!insertRow(db, k.row, proc, &k.writtenId)) continue;
            inserted.insert(k.key, k);
        }
        // Without the IDs beside them, a program ended after the commit would leave rows that
        // read as waiting: nothing is committed then.
        if (!tx.end(inserted.isEmpty() || noteTries(inserted))) return;
    }
    if (!inserted.isEmpty()) step(JournalStep::CaughtUp);
    QMap<qint64, KeptRow> written = found;
    written.insert(inserted);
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
        // The cancellation first: once the kept copy reads as written, the written row is all
        // that tells of it, and a program ended between the two would leave that row uncancelled.
        if (kinds != kindsBefore) saveOutstanding(lock, kinds);
        saveKept(lock, kept);
    }
    QString line = QStringLiteral("%1 ... 일지에 쓰지 못했던 행: ").arg(proc);
    if (!inserted.isEmpty()) line += QStringLiteral("%1행 기록, ").arg(inserted.size());
    if (!found.isEmpty()) line += QStringLiteral("%1행은 이미 기록되어 있음, ").arg(found.size());
    LogWrite(line + QStringLiteral("남은 것 %1행").arg(left));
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

void SetJournalStepHook(std::function<void(JournalStep)> hook) { stepHook() = std::move(hook); }
void SetJournalNoteLineRefusal(std::function<bool(JournalNoteLine)> refused) { noteLineRefusal() = std::move(refused); }
void SetJournalFolderSyncHook(std::function<void()> hook) { folderSyncHook() = std::move(hook); }

QString JournalPath() { return ProgramPath(QStringLiteral("mvkMaster.mdb")); }
QString JournalOutstandingPath() { return ProgramPath(QStringLiteral("mvkMaster.pending")); }
QString JournalUnwrittenPath() { return ProgramPath(QStringLiteral("mvkMaster.unwritten")); }
int JournalUnwrittenCount() { return waitingRows().size(); }

QMap<qint64, int> JournalOutstandingKinds() {
    QMap<qint64, int> m = outstandingForTheRun();
    const FileRead f = ReadWholeFile(JournalOutstandingPath());
    if (!f.ok()) return m;
    for (const QByteArray& line : f.bytes.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split('\t');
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
bool noteAnswered(const QVector<JournalRow>& rows);
bool noteWritten(const QVector<qint64>& ids);
bool noteKeys(int fd, const QMap<int, qint64>& keys);
void noteKept();

// Writes rows from the first in one transaction; the number stored (those before a refused one
// stay). The IDs they got go into the booking's note before the commit; a note that does not
// take them commits nothing, since a program ended after that commit would leave a note that
// reads as rows never written.
int writeRows(const QVector<JournalRow>& rows, bool flushKept) {
    static const QString proc = QStringLiteral("MDB_적립_사용");
    JetDbPtr db;
    if (!JetOpenDB(db, JournalPath(), false, false, QString())) {
        LogWrite(dbOpenError(proc));
        return 0;
    }
    if (!hasTable(db.get())) {
        LogWriteLines(rsOpenError(proc, kTable));
        db->Close();
        return 0;
    }
    if (flushKept) applyKept(db.get(), proc);
    int stored = 0;
    bool noted = true;
    // The booking's one wait was spent on the catch-up: its rows are kept without another try.
    const JetLockWait* wait = JetLockWait::current();
    if (!rows.isEmpty() && !(wait && wait->gaveUp())) {
        JetWriteTransaction tx(db.get());
        if (tx.open()) {
            QVector<qint64> ids;
            for (const JournalRow& r : rows) {
                qint64 id = 0;
                if (!insertRow(db.get(), r, proc, &id)) break;
                ids << id;
            }
            noted = noteWritten(ids);
            step(JournalStep::IdsNoted);
            if (tx.end(noted)) stored = int(ids.size());
        }
    }
    db->Close();
    if (!noted)
        LogWrite(QStringLiteral("E)") + kOwner + QStringLiteral("->") + proc + QStringLiteral(" '") + ownNotePath() +
                 QStringLiteral("'에 행의 ID를 쓰지 못해 일지에 쓰지 않음"));
    if (stored > 0) step(JournalStep::Committed);
    return stored;
}
}  // namespace

bool JournalWriteRows(const QVector<JournalRow>& rows) {
    JetLockWait wait;
    return writeRows(rows, false) == rows.size();
}

JournalKeeping JournalBookRows(const QVector<JournalRow>& rows) {
    noteHoldsRows() = noteAnswered(rows);
    step(JournalStep::RowsNoted);
    int stored = 0;
    {
        // One wait for another writer, however many statements the booking runs.
        JetLockWait wait;
        stored = writeRows(rows, true);
        gaveUpAtLastWrite() = wait.gaveUp();
    }
    if (stored == rows.size()) return JournalKeeping::Written;
    bool beside = false, lockHeld = false;
    {
        const BesideLock lock;
        lockHeld = lock.held();
        QVector<KeptRow> kept = keptRows();
        const QString note = noteFd() >= 0 ? QFileInfo(ownNotePath()).fileName() : QString();
        QMap<int, qint64> keys;
        for (int i = stored; i < rows.size(); ++i) {
            keys.insert(i, appendKept(kept, rows[i], note));
            kept.last().notePlace = i;
        }
        // Named in the note before they are kept: a program ended between the two is told by
        // the keys which rows are kept already.
        noteKeys(noteFd(), keys);
        step(JournalStep::KeysNoted);
        beside = saveKept(lock, kept);
        step(JournalStep::RowsKept);
    }
    // Those rows are in the file beside now: a program ended from here on keeps no copy of them.
    if (beside) noteKept();
    step(JournalStep::KeptNoted);
    const QString locked = gaveUpAtLastWrite() ? QStringLiteral(" (다른 프로그램이 잠가 %1ms 기다림)").arg(JetBusyTimeoutMs())
                                               : QString();
    // Only a note that took the answer's rows brings them back after the program ends.
    const bool noted = noteHoldsRows();
    const QString kept = beside  ? QStringLiteral(", 보관: '") + JournalUnwrittenPath() + QLatin1Char('\'')
                         : noted ? QStringLiteral(", 프로그램 종료까지 보관, 거래 메모 '") + ownNotePath() +
                                       QStringLiteral("'에 남겨 다음 시작 때 다시 넣음")
                                 : QStringLiteral(", 프로그램 종료까지만 보관");
    LogWrite(QStringLiteral("E)") + kOwner + QStringLiteral("->MDB_적립_사용 ") + QString::number(rows.size() - stored) +
             QStringLiteral("행 일지에 쓰지 못함") + locked + kept);
    if (beside) return JournalKeeping::KeptBeside;
    if (noted) return lockHeld ? JournalKeeping::KeptInTheNote : JournalKeeping::KeptInTheNoteUnlocked;
    return lockHeld ? JournalKeeping::KeptForTheRun : JournalKeeping::KeptForTheRunUnlocked;
}

QString JournalKeepingMessage(JournalKeeping how) {
    const QString head = QStringLiteral("적립/사용은 서버에 처리되었지만 계산 일지(mvkMaster.mdb)에 기록하지 못했습니다.\r\n");
    QString unwritableFolder = QStringLiteral("프로그램 폴더에 쓸 수 없어 ");
    const QString noLock = QStringLiteral("일지 옆 파일의 잠금(mvkMaster.lock)을 얻지 못해(다른 프로그램이 놓지 않거나 폴더가 "
                                          "잠금을 받지 않음) ");
    // Nothing on the disk holds the rows: a program ended before they are written loses them.
    const QString forTheRunOnly = QStringLiteral("거래는 프로그램이 실행되는 동안만 목록에 보이며, 일지에 기록되기 전에 "
                                                 "프로그램이 끝나면 목록에서 사라집니다.\r\n일지에 기록될 때까지 프로그램을 "
                                                 "끝내지 마세요.");
    const QString backAtTheNextStart = QStringLiteral("거래는 일지에 쓸 수 있게 될 때까지 목록에 보이며, 그 전에 프로그램이 "
                                                      "끝나면 다음에 시작할 때 다시 목록에 넣습니다.");
    QString checkTheFolder = QStringLiteral("\r\n폴더의 쓰기 권한과 디스크 공간을 확인해주세요.");
    // The folder takes writes: the file is another user's, and no check of the folder helps.
    if (!othersKeptFile().isEmpty()) {
        unwritableFolder = QStringLiteral("일지 옆 파일(mvkMaster.unwritten)이 이 컴퓨터의 다른 사용자(") + othersKeptFile() +
                           QStringLiteral(")의 파일이라 ");
        checkTheFolder.clear();
    }
    switch (how) {
    case JournalKeeping::Written: return QString();
    case JournalKeeping::KeptBeside:
        return head + QStringLiteral("거래는 목록에 보이며, 일지에 쓸 수 있게 되면 자동으로 기록됩니다.");
    case JournalKeeping::KeptForTheRun: return head + unwritableFolder + forTheRunOnly + checkTheFolder;
    case JournalKeeping::KeptForTheRunUnlocked: return head + noLock + forTheRunOnly;
    case JournalKeeping::KeptInTheNote: return head + unwritableFolder + backAtTheNextStart + checkTheFolder;
    case JournalKeeping::KeptInTheNoteUnlocked: return head + noLock + backAtTheNextStart;
    }
    return QString();
}

// ---- the booking on its way -------------------------------------------------------------------
// One note per program (several may share the folder), held locked while its booking waits: a
// note nobody holds belongs to a program that ended before the booking was recorded. Its first
// line is the booking as sent; a second line, added once the service answered that it booked,
// holds the rows about to be written.
namespace {
bool noteAnswered(const QVector<JournalRow>& rows) {
    if (noteFd() < 0) return false;
    QJsonArray a;
    for (const JournalRow& r : rows) a.append(rowJson(r));
    const QJsonObject o{{"answered", true}, {"rows", a}, {"v", 2}};
    return writeAll(noteFd(), '\n' + QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A third line: the IDs the rows got in a transaction about to commit. False when the note
// there is did not take it.
bool noteWritten(const QVector<qint64>& ids) {
    if (noteFd() < 0) return true;
    if (refused(JournalNoteLine::Ids)) return false;
    QJsonArray a;
    for (const qint64 id : ids) a.append(QString::number(id));
    return writeAll(noteFd(), '\n' + QJsonDocument(QJsonObject{{"ids", a}}).toJson(QJsonDocument::Compact));
}

// A line naming the kept keys of rows (by their place in the answer's line) before they are
// kept; false when it could not be written.
bool noteKeys(int fd, const QMap<int, qint64>& keys) {
    if (fd < 0 || keys.isEmpty() || refused(JournalNoteLine::Keys)) return false;
    QJsonObject o;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) o.insert(QString::number(it.key()), QString::number(it.value()));
    return writeAll(fd, '\n' + QJsonDocument(QJsonObject{{"keys", o}}).toJson(QJsonDocument::Compact));
}

// A last line: the rows not written are kept beside the journal.
void noteKept() {
    if (noteFd() >= 0) writeAll(noteFd(), QByteArrayLiteral("\n{\"kept\":true}"));
}

// What a note left by a program that ended tells.
struct LeftNote {
    QJsonObject booking;
    bool answered = false;
    bool answerWhole = false;  // the answer's line was read whole: its rows are all there are
    QVector<JournalRow> rows;
    bool legacy = false;         // an earlier version's: no IDs noted, told by equal rows
    QVector<qint64> ids;         // IDs the rows got, when the transaction was about to commit
    QMap<int, qint64> keys;      // kept keys named for rows (by place) before they were kept
    QMap<qint64, qint64> tries;  // kept key -> the ID a catch-up of the note's own run gave it
    QMap<qint64, int> kinds;     // kept key -> the kind a cancellation in that run gave it
    bool kept = false;           // the rows not written were kept beside the journal
};

LeftNote readNote(const QByteArray& bytes) {
    LeftNote n;
    const QList<QByteArray> lines = bytes.split('\n');
    n.booking = QJsonDocument::fromJson(lines.value(0)).object();
    // A second line, even one cut short by the end, was begun after the answer came.
    n.answered = lines.size() > 1;
    const QJsonObject answer = QJsonDocument::fromJson(lines.value(1)).object();
    n.answerWhole = answer.value("rows").isArray();
    for (const QJsonValue& v : answer.value("rows").toArray())
        if (const std::optional<JournalRow> r = rowFromJson(v.toObject())) n.rows << *r;
    n.legacy = !answer.contains("v");
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QJsonObject o = QJsonDocument::fromJson(lines[i]).object();
        for (const QJsonValue& v : o.value("ids").toArray()) n.ids << v.toString().toLongLong();
        const QJsonObject keys = o.value("keys").toObject();
        for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
            bool placed = false;
            const int at = it.key().toInt(&placed);
            const qint64 key = it.value().toString().toLongLong();
            if (placed && at >= 0 && key < 0) n.keys.insert(at, key);
        }
        const QJsonObject tries = o.value("tries").toObject();
        for (auto it = tries.constBegin(); it != tries.constEnd(); ++it) {
            const qint64 key = it.key().toLongLong(), id = it.value().toString().toLongLong();
            if (key < 0 && id > 0) n.tries.insert(key, id);
        }
        const QJsonObject kinds = o.value("kinds").toObject();
        for (auto it = kinds.constBegin(); it != kinds.constEnd(); ++it) {
            const qint64 key = it.key().toLongLong();
            const int kind = it.value().toInt(-1);
            if (key < 0 && kind >= kJournalSavedCancelled && kind <= kJournalCouponCancelled) n.kinds.insert(key, kind);
        }
        n.kept = n.kept || o.value("kept").toBool();
    }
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

// The same row, whatever cancellation befell the kept copy since (kind 0 to 3, 1 to 4, 2 to 5).
bool sameRow(JournalRow a, JournalRow b) {
    a.kind %= 3;
    b.kind %= 3;
    return rowJson(a) == rowJson(b);
}

// The rows of an answered booking whose program ended while writing them: those the journal
// does not hold are kept beside it, to be listed and written like any row it did not take,
// each once however often this runs (a program may end here too). A row the note names a kept
// key for was on its way beside the journal, not into it, and so was one with no ID noted (the
// IDs are noted before the commit): it is kept unless the file beside holds it already, under
// that key or under this note's name (the line naming the key may not have reached the note).
// Any other row is in the journal when the ID noted for it holds its content (the commit went
// through); an earlier version's note is told by equal rows, each claimed once (claimed gathers
// them). A row kept for its program's run only may have been written by a catch-up of that run
// under the ID its try noted (one whose key never reached the note: under a try of a key the
// note names for no row, holding its content). The keys of rows kept here are named in the note
// (fd) first. A note that says its unwritten rows were kept beside the journal needs nothing
// more. Left when the note is to be left for a later start: the lock beside the journal could
// not be had (nothing is kept), or the journal, which alone tells whether a noted commit went
// through, could not be read (the rows told for certain are kept meanwhile).
enum class NoteFate {
    Left,     // for a later start
    Written,  // every row of the answer is in the journal: nothing is missing
    Listed,   // rows the journal lacks are listed as kept rows, to be checked
};
NoteFate keepRowsToCheck(const LeftNote& note, int fd, const QString& name, QSet<qint64>& claimed) {
    if (note.rows.isEmpty()) return note.answerWhole ? NoteFate::Written : NoteFate::Listed;
    if (note.kept) return NoteFate::Listed;
    QVector<int> missing;
    bool untold = false;
    // The tries under keys the note names for no row: of rows whose keys line did not reach it (a
    // full disk). Such a row is told by its content among them.
    QVector<qint64> keylessTries;
    const QList<qint64> named = note.keys.values();
    for (auto it = note.tries.cbegin(); it != note.tries.cend(); ++it)
        if (!named.contains(it.key())) keylessTries << it.value();
    {
        // The caller's wait where there is one (a day list right after a wait in vain waits no
        // more, nor one per note): one wait for all it reads.
        std::optional<JetLockWait> own;
        if (!JetLockWait::current()) own.emplace();
        JetLockWait& wait = own ? *own : *JetLockWait::current();
        JetDbPtr db;
        const bool open = QFileInfo(JournalPath()).isFile() && JetOpenDB(db, JournalPath(), false, false, QString());
        for (int i = 0; i < note.rows.size(); ++i) {
            const JournalRow& r = note.rows[i];
            const bool beside = note.keys.contains(i) || (!note.legacy && i >= note.ids.size());
            const bool keyless = beside && !note.keys.contains(i) && !keylessTries.isEmpty();
            const qint64 noted = beside ? note.tries.value(note.keys.value(i)) : note.legacy ? 0 : note.ids[i];
            if (beside && noted == 0 && !keyless) {
                missing << i;
                continue;
            }
            qint64 id = 0;
            bool unread = !open;
            const bool byEqualRow = note.legacy && !beside;
            if (open && byEqualRow) id = unclaimedEqualRow(db.get(), r, claimed, unread);
            if (open && keyless) {
                for (const qint64 t : keylessTries) {
                    if (claimed.contains(t)) continue;
                    const Looked at = kindAt(db.get(), t, r);
                    unread = !at.read;
                    if (at.kind) id = t;
                    if (unread || id) break;
                }
            } else if (open && !byEqualRow) {
                const Looked at = kindAt(db.get(), noted, r);
                unread = !at.read;
                if (at.kind) id = noted;
            }
            if (unread)
                untold = true;
            else if (id && !claimed.contains(id))
                claimed << id;
            else
                missing << i;
        }
        if (open) db->Close();
        // The day list right after a start that waited in vain does not wait again.
        if (wait.gaveUp()) gaveUpAtLastWrite() = true;
    }
    if (missing.isEmpty()) return untold ? NoteFate::Left : NoteFate::Written;
    const BesideLock lock;
    if (!lock.held()) return NoteFate::Left;
    QVector<KeptRow> kept = keptRows();
    const qsizetype before = kept.size();
    QSet<qint64> keptFromIt;  // kept rows told as this note's, each once
    QVector<int> notYetKept;
    for (const int i : missing) {
        const qint64 key = note.keys.value(i);
        if (key != 0 && hasKey(kept, key))
            keptFromIt << key;
        else
            notYetKept << i;
    }
    QMap<int, qint64> fresh;
    for (const int i : notYetKept) {
        const auto it = std::find_if(kept.cbegin(), kept.cend(), [&](const KeptRow& k) {
            return k.note == name && !keptFromIt.contains(k.key) && sameRow(k.row, note.rows[i]);
        });
        if (it != kept.cend()) {
            keptFromIt << it->key;
            continue;
        }
        const qint64 key = note.keys.value(i);
        if (key == 0) {
            fresh.insert(i, appendKept(kept, note.rows[i], name));
        } else {
            KeptRow k{key, note.rows[i]};
            k.row.kind = note.kinds.value(key, k.row.kind);  // cancelled in its program's run
            k.note = name;
            kept << k;
        }
    }
    noteKeys(fd, fresh);
    step(JournalStep::TakenKeysNoted);
    if (kept.size() != before) saveKept(lock, kept);
    step(JournalStep::TakenRowsKept);
    return untold ? NoteFate::Left : NoteFate::Listed;
}

// The temporary files a program that ended left beside the journal: a replace cut short (its
// change never took place; every replace holds BesideLock while its file exists) or a booking
// note not yet in place (locked by its program right after it is made: one not locked is an
// ended program's, or one whose maker, finding it gone, makes it again). The names removed.
QStringList removeLeftTemporaries() {
    QStringList removed;
    const BesideLock lock;
    if (!lock.held()) return removed;  // a temporary file then may be a writer's at work
    QDir dir(ProgramFolder());
    for (const QString& name : dir.entryList({QStringLiteral("mvkMaster.*.new.*")}, QDir::Files | QDir::Hidden))
        if (QFile::remove(dir.filePath(name))) removed << name;
    for (const QString& name : dir.entryList({kNoteTempPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = OpenFileToRead(dir.filePath(name));
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.constData()) == 0) removed << name;
        ::close(fd);
    }
    return removed;
}
}  // namespace

QString JournalBookingPath() { return ownNotePath().isEmpty() ? ProgramPath(noteName()) : ownNotePath(); }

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
    // A name no other program shares, made whole and locked before it is in place: a note in
    // place is either held by its program or left by one that ended. It is the booking's own
    // file, made without the lock beside the journal (another program may hold that for long);
    // a start removing what ended programs left may take this one in the moment before it is
    // locked, and it is made again.
    ++noteSeq();
    const QString path = ProgramPath(noteName());
    const QByteArray temp = QFile::encodeName(ProgramPath(kNoteTempPrefix + QString::fromLatin1(ownTag())));
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The name is this program's own: one taken already (a link or a file put there by
        // whoever read the tag in a note's name) is removed, never written through.
        const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
        int fd = ::open(temp.constData(), flags, 0600);
        if (fd < 0 && errno == EEXIST && ::unlink(temp.constData()) == 0) fd = ::open(temp.constData(), flags, 0600);
        if (fd < 0) return false;
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const int err = errno;
        struct stat st {};
        if (!locked || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            ::unlink(temp.constData());
            if (locked || err == EWOULDBLOCK) continue;
            return false;  // a folder that takes no locks: no note can be held
        }
        if (!writeAll(fd, bytes) || ::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
            ::unlink(temp.constData());
            ::close(fd);
            return false;
        }
        syncFolderOf(path);
        noteFd() = fd;
        ownNotePath() = path;
        noteHoldsRows() = false;
        return true;
    }
    return false;
}

void JournalBookingAnswered() {
    if (noteFd() < 0) return;
    const QString name = QFileInfo(ownNotePath()).fileName();
    if (noteHoldsRows() && heldForTheRun(name)) {
        // Its rows live in this run only: the note keeps them for the next start until they are
        // written or kept beside the journal.
        heldNotes().insert(name, noteFd());
    } else {
        // Only this program's own note, which it holds locked: no other shares its name. Its
        // removal is synced, or a power loss may bring back a finished booking's note.
        if (::unlink(QFile::encodeName(ownNotePath()).constData()) == 0) syncFolderOf(ownNotePath());
        ::close(noteFd());
    }
    noteFd() = -1;
    ownNotePath().clear();
}

namespace {
// Takes the notes of programs that ended: the text for the clerk (see
// JournalTakeInterruptedBookings).
QString takeNotes() {
    const QString crlf = QStringLiteral("\r\n");
    QString waiting, writing;
    QStringList left, written;
    QSet<qint64> claimed;
    QDir dir(ProgramFolder());
    // A FIFO or a socket at a note's name is listed too (QDir::System), to be told and passed by.
    for (const QString& name : dir.entryList({kNotePrefix + QLatin1Char('*')}, QDir::Files | QDir::System)) {
        const QString path = dir.filePath(name);
        if (path == ownNotePath() || heldNotes().contains(name)) continue;
        // Writable where it can be, so the keys of rows kept from it are named in it first. A link
        // at a note's name is no note: its target is never read nor written.
        // Nor is a FIFO, a socket or a device: never opened, or its read would wait for good.
        if (!RegularFileAt(path)) continue;
        const int open = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | open);
        if (fd < 0 && errno != ELOOP) fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | open);
        if (fd < 0) continue;
        // Held: its program is waiting for that booking's answer now, or another program is
        // taking the note this moment. Taken already (no longer linked): told by that one.
        struct stat st {};
        // A second name of a file elsewhere is no note either: what is noted would go there.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
            ::close(fd);
            continue;
        }
        QFile f;
        QByteArray bytes;
        if (f.open(fd, QIODevice::ReadOnly)) bytes = f.read(64 * 1024);
        f.close();
        const LeftNote note = readNote(bytes);
        if (note.answered) {
            const NoteFate fate = keepRowsToCheck(note, fd, name, claimed);
            if (fate == NoteFate::Left) {
                ::close(fd);  // told once its rows can be told
                left << name;
                continue;
            }
            // Rows all in the journal: nothing to check, nothing to tell the clerk.
            if (fate == NoteFate::Written)
                written << name + noteDetails(note.booking).replace(crlf, QStringLiteral(" "));
            else
                writing += noteDetails(note.booking);
        } else {
            waiting += noteDetails(note.booking);
        }
        // Removed while held, so no other program tells it a second time; synced, so it stays
        // removed.
        if (::unlink(QFile::encodeName(path).constData()) == 0) syncFolderOf(path);
        ::close(fd);
    }
    notesLeft() = !left.isEmpty();
    if (!left.isEmpty())
        LogWrite(QStringLiteral("E)") + kOwner +
                 QStringLiteral("->계산완료 중에 종료된 거래: 일지를 읽지 못했거나 옆 파일의 잠금을 얻지 못해 일지를 읽을 수 ") +
                 QStringLiteral("있을 때 확인함: ") + left.join(QStringLiteral(", ")));
    if (!written.isEmpty())
        LogWrite(QStringLiteral("E)") + kOwner + QStringLiteral("->계산완료 중에 종료된 거래: 행은 모두 일지에 기록되어 있음: ") +
                 written.join(QStringLiteral(", ")));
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
}  // namespace

QString JournalTakeInterruptedBookings() {
    const QStringList temporaries = removeLeftTemporaries();
    if (!temporaries.isEmpty())
        LogWrite(QStringLiteral("E)") + kOwner +
                 QStringLiteral("->끝난 프로그램이 쓰던 중에 남긴 임시 파일을 지움(그 변경은 적용되지 ") +
                 QStringLiteral("않았고, 기록하지 못한 거래는 아래 알림으로 목록에 다시 넣음): ") +
                 temporaries.join(QStringLiteral(", ")));
    return takeNotes();
}

bool JournalBookingsLeft() { return notesLeft(); }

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

bool JournalLoadDay(const QDate& day, QVector<JournalDayRow>& rows, QString* interrupted) {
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
    const bool table = hasTable(db.get());
    // Notes a start left for want of the journal are taken as soon as it reads.
    if (table && notesLeft()) {
        const QString told = takeNotes();
        if (interrupted) *interrupted += told;
    }
    if (table) {
        applyOutstanding(db.get());
        applyKept(db.get(), proc);
    }
    const QMap<qint64, int> outstanding = JournalOutstandingKinds();
    // The day is bound, never written into the statement.
    const QString sql = QStringLiteral("SELECT * FROM 적립사용 WHERE rDate = ? ORDER BY rDate Desc, ID");
    JetRsPtr rs;
    if (!table || !JetOpenRST(db.get(), rs, sql, dbOpenDynaset, 0, 0, {dayText}) || !rs) {
        LogWriteLines(rsOpenError(proc, QStringLiteral("SELECT * FROM 적립사용 WHERE rDate = #") + dayText +
                                            QStringLiteral("# ORDER BY rDate Desc")));
        db->Close();
        addKept();
        return false;
    }
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) rows << dayRowFromRecord(*rs, outstanding);
    rs->Close();
    db->Close();
    addKept();
    // A note still left may hold rows of the list.
    return !notesLeft();
}

std::optional<JournalDayRow> JournalRowNow(qint64 id, bool* unread) {
    if (unread) *unread = false;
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
        if (unread) *unread = true;
        return std::nullopt;
    }
    JetRsPtr rs;
    std::optional<JournalDayRow> row;
    const bool read = JetOpenRST(db.get(), rs, QStringLiteral("SELECT * FROM 적립사용 WHERE ID = ?"), dbOpenDynaset, 0, 0, {id}) &&
                      rs;
    if (read && !rs->EOF_()) row = dayRowFromRecord(*rs, JournalOutstandingKinds());
    if (unread) *unread = !read;
    if (rs) rs->Close();
    db->Close();
    return row;
}

bool JournalSetKind(qint64 id, int kind, const QString& proc) {
    if (id < 0) {
        // No day-log line under the lock between programs: a line can raise a box.
        enum { Marked, NotFound, Written } found = NotFound;
        {
            const BesideLock lock;
            QVector<KeptRow> kept = keptRows();
            const auto k = std::find_if(kept.begin(), kept.end(), [&](const KeptRow& r) { return r.key == id; });
            if (k != kept.end() && k->writtenId == 0) {
                // A row not in the journal yet: it is written with its new kind. One only this run
                // holds is kept by its held note for the next start: the note takes the kind first.
                k->row.kind = kind;
                noteKindInHeldNote(*k);
                saveKept(lock, kept);
                found = Marked;
            } else if (k != kept.end()) {
                // Written by now (maybe by another client): the mark goes to the written row.
                id = k->writtenId;
                found = Written;
            }
        }
        if (found == Marked) return true;
        if (found == NotFound) {
            LogWriteLines(execError(proc, QStringLiteral("kept row %1 not found").arg(id)));
            return false;
        }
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
            if (!ok) LogWriteLines(execError(proc, JetStatementText(kSetKindSql, params)));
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
