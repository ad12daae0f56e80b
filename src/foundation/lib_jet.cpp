#include "foundation/lib_jet.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/notice.h"
#include "foundation/run_memory.h"
#include "platform/own_file.h"

namespace {
// Statement numbers written into the failure lines.
constexpr int kStepLookUp = 10;
constexpr int kStepOpenDb = 20;
constexpr int kStepOpenRs = 30;
constexpr int kStepExec = 40;

std::function<void(int)>& waitHook() {
    static std::function<void(int)> h;
    return h;
}


thread_local int tWriteDepth = 0;

// Lets window events run while waiting, as the engine's retries always did; inside a write the
// thread sleeps, since every other client waits on it.
void waitMs(int ms) {
    if (waitHook()) {
        waitHook()(ms);
        return;
    }
    if (tWriteDepth > 0)
        QThread::msleep(static_cast<unsigned long>(qMax(0, ms)));
    else
        WaitMs(ms);
}

std::function<void(JetLockEvent)>& lockHook() {
    static std::function<void(JetLockEvent)> h;
    return h;
}
void tellLock(JetLockEvent e) {
    if (lockHook()) lockHook()(e);
}

thread_local JetLockWait* tCurrentLockWait = nullptr;

// In nanoseconds: a clock of whole milliseconds would end a wait up to one short of its budget.
qint64 steadyNs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}

// A locked file is waited out here, in a wait like any other (the screens paint, input is
// dropped), not inside the engine's call, where clicks would queue and act afterwards. The wait
// is the caller's (one booking, one day list) or, without one, this call's own. False once the
// lock outlasted it: the call then counts a failure and makes its ordinary retries, one try of
// the engine each. Inside a write the engine has waited already.
bool waitOutLock(JetLockWait& own, const JetError& err) {
    if (err.number != jeterr::kLockedBusy || tWriteDepth > 0) return false;
    JetLockWait* w = JetLockWait::current();
    return (w ? *w : own).waitOut();
}
int nextWait(int count) { return JetRetryWaitMs(count, QRandomGenerator::global()->generateDouble()); }

QString retryLine(const QString& proc, int step, const QString& what, int count, int wait, const JetError& e) {
    return QStringLiteral("e)%1[%2]%3:%4/%5 Tries/Waits\r\n(%6) %7")
        .arg(proc)
        .arg(step)
        .arg(LogEscaped(what))
        .arg(count - 1)
        .arg(wait)
        .arg(e.number)
        .arg(LogEscaped(e.description));
}

QString doneLine(const QString& proc, int step, const QString& what, int count) {
    return QStringLiteral("e)%1[%2]%3:%4 Tries DONE.").arg(proc).arg(step).arg(what).arg(count - 1);
}

QString atOnceLine(const QString& proc, int step, const QString& what, const JetError& e) {
    return QStringLiteral("e)%1[%2]%3: (%4) %5").arg(proc).arg(step).arg(what).arg(e.number).arg(e.description);
}

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// A link at a side name of the database (the engine's "-journal", "-wal", "-shm") is never one of
// its files: the engine refuses to open such a journal, so every later open of the file fails,
// reads too, and a link would take what it writes elsewhere. A FIFO, a socket or a device there
// is none either: the engine opens its side files by name without a flag against waiting, and a
// FIFO would hold its first read for good. Removed before the open.
void removeLinksAtSideNames(const QString& path) {
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        const QString name = path + QLatin1String(side);
        const QByteArray native = QFile::encodeName(name);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0) continue;
        const FileKind kind = FileKindOfMode(st.st_mode);
        if (kind != FileKind::Link && !IsSpecialFile(kind)) continue;
        const bool removed = ::unlink(native.constData()) == 0;
        const QString why = removed ? QString() : QStringLiteral(" (") + errnoText(errno) + QLatin1Char(')');
        const QString head = QStringLiteral("e)JetOpenDB ") + name + QStringLiteral(": ");
        if (kind == FileKind::Link)
            LogWrite(head + (removed ? QStringLiteral("데이터베이스의 파일이 아닌 링크라 지움")
                                     : QStringLiteral("데이터베이스의 파일이 아닌 링크를 지우지 못함") + why));
        else
            LogWrite(head + QStringLiteral("일반 파일이 아님(") + FileKindWords(kind) +
                     (removed ? QStringLiteral(") - 지움") : QStringLiteral(") - 지우지 못함") + why));
    }
}

// A database holds members' phones: its user's alone, whatever mode it came with (a build or a
// copy that kept the umask's 0644). Another user's is left as it is.
void keepPrivate(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077))
        ::fchmod(fd, st.st_mode & 0700);
    ::close(fd);
}

// Whether the run has told that a database belongs to another user of the computer.
struct OthersDatabaseTold {
    bool told = false;
};

// A database another user of a shared program folder keeps to themselves cannot be written here
// (nor read, where it is theirs alone): said once a run, in those words, since the failures that
// follow would only tell of a file that cannot be opened.
void tellIfAnothersDatabase(const QString& path, bool readOnly) {
    uid_t owner = 0;
    if (RunKept<OthersDatabaseTold>().told || !OwnedByAnotherUser(path, &owner)) return;
    const QByteArray native = QFile::encodeName(path);
    const bool canRead = ::faccessat(AT_FDCWD, native.constData(), R_OK, AT_EACCESS) == 0;
    const bool canWrite = ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) == 0;
    if (canRead && (canWrite || readOnly)) return;
    RunKept<OthersDatabaseTold>().told = true;
    const QString what = canRead ? QStringLiteral("기록할 수 없습니다") : QStringLiteral("읽거나 기록할 수 없습니다");
    LogWrite(QStringLiteral("e)JetOpenDB ") + path + QStringLiteral(": 다른 사용자(") + UserLabel(owner) +
             QStringLiteral(")의 파일이라 ") + what);
    const QString crlf = QStringLiteral("\r\n");
    TellNotice(MsgBoxKind::OkWarning, QStringLiteral("데이터베이스 '") + path + QStringLiteral("'은(는) 이 컴퓨터의 다른 사용자(") +
                                          UserLabel(owner) + QStringLiteral(")의 파일이라 이 사용자(") + UserLabel(::geteuid()) +
                                          QStringLiteral(")로는 ") + what + QStringLiteral(".") + crlf +
                                          QStringLiteral("사용자마다 프로그램 폴더를 따로 두거나, 그 사용자에게 문의해주세요.") +
                                          crlf + crlf + QStringLiteral("이 메시지는 한 번만 나옵니다."));
}
}  // namespace

void SetJetWaitHook(std::function<void(int)> hook) { waitHook() = std::move(hook); }
void SetJetLockHook(std::function<void(JetLockEvent)> hook) { lockHook() = std::move(hook); }

JetLockWait::JetLockWait(int ms) : m_budgetMs(qMax(0, ms)), m_outer(tCurrentLockWait) { tCurrentLockWait = this; }
JetLockWait::JetLockWait(Own, int ms) : m_budgetMs(qMax(0, ms)), m_registered(false), m_outer(nullptr) {}
JetLockWait::~JetLockWait() {
    if (m_registered) tCurrentLockWait = m_outer;
}
JetLockWait* JetLockWait::current() { return tCurrentLockWait; }

bool JetLockWait::waitOut() {
    if (m_gaveUp) return false;
    const qint64 now = steadyNs();
    if (m_startedAt < 0) m_startedAt = now;
    const qint64 left = m_budgetMs - (now - m_startedAt) / 1'000'000;
    if (left <= 0) {
        m_gaveUp = true;
        tellLock(JetLockEvent::GaveUp);
        return false;
    }
    if (!m_began) {
        m_began = true;
        tellLock(JetLockEvent::Began);
    }
    WaitMs(int(qMin<qint64>(left, kJetEngineBusySliceMs)));
    return true;
}

int JetRetryWaitMs(int failureCount, double r) {
    const long long w = static_cast<long long>(r * 20 + 3) * failureCount * failureCount;
    return static_cast<int>(std::min<long long>(w, 500));
}

QString JetStatementText(const QString& sql, const QVariantList& params) {
    QString out;
    int next = 0;
    for (const QChar ch : sql) {
        if (ch != QLatin1Char('?') || next >= params.size()) {
            out += ch;
            continue;
        }
        const QVariant& v = params[next++];
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double: out += v.toString(); break;
        case QMetaType::QDate:
            out += QLatin1Char('#') + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('#');
            break;
        default:
            out += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
            break;
        }
    }
    return out;
}

bool JetOpenDB(JetDbPtr& db, const QString& path, bool exclusive, bool readOnly, const QString& connect) {
    static const QString proc = QStringLiteral("JetOpenDB");
    int count = 0;
    JetLockWait lock(JetLockWait::Own{}, JetBusyTimeoutMs());
    // Never through a link at its name: the file is one of the program's own, and what it holds
    // would be written wherever the link points.
    if (struct stat st{}; ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        LogWrite(QStringLiteral("e))JetOpenDB[%1/]").arg(kStepLookUp) + path +
                 QStringLiteral(" 파일이 링크라 열지 않고 Open Function 종료......"));
        return false;
    }
    removeLinksAtSideNames(path);
    tellIfAnothersDatabase(path, readOnly);
    for (;;) {
        // A plain file only: folders are not databases, and a FIFO, a socket or a device is
        // missing (the engine would wait for good on a FIFO's first read).
        if (!RegularFileAt(path)) {
            TellNotice(MsgBoxKind::Ok, QStringLiteral("데이터베이스 '") + path + QStringLiteral("'에 접근할 수 없습니다.") +
                                           QStringLiteral("파일이 없거나, 네트웍이 끊긴 상태입니다."));
            LogWrite(QStringLiteral("e))JetOpenDB[%1/]").arg(kStepLookUp) + path +
                     QStringLiteral(" 파일을 열 수 없어 Open Function 종료......"));
            return false;
        }
        JetError err;
        JetDatabase* opened = JetDatabase::open(path, exclusive, readOnly, connect, err);
        if (opened) {
            db.reset(opened);
            if (!readOnly) keepPrivate(path);
            return true;
        }
        if (waitOutLock(lock, err)) continue;
        ++count;
        switch (err.number) {
        case jeterr::kInvalidArgument:
        case 3004:
        case jeterr::kFileNotFound:
        case jeterr::kDamaged:
        case jeterr::kUnrecognised: LogWrite(atOnceLine(proc, kStepOpenDb, path, err)); return false;
        default: break;
        }
        if (count >= 3) {
            LogWrite(doneLine(proc, kStepOpenDb, path, count));
            return false;
        }
        const int w = nextWait(count);
        LogWriteLines(retryLine(proc, kStepOpenDb, path, count, w, err));
        waitMs(w);
    }
}

bool JetOpenRST(JetDatabase* db, JetRsPtr& rs, const QString& source, long type, long options, long lockEdits,
                const QVariantList& params) {
    static const QString proc = QStringLiteral("JetOpenRST");
    Q_UNUSED(options);
    Q_UNUSED(lockEdits);
    int count = 0;
    JetLockWait lock(JetLockWait::Own{}, JetBusyTimeoutMs());
    for (;;) {
        JetError err;
        JetRecordset* opened = nullptr;
        if (!db)
            err = {jeterr::kInvalidArgument, QStringLiteral("Invalid argument.")};
        else
            opened = JetRecordset::open(*db, source, type, params, err);
        if (opened) {
            rs.reset(opened);
            // Every row is read at open, so the count is exact and positioning cannot fail.
            rs->MoveLast();
            rs->MoveFirst();
            return true;
        }
        if (waitOutLock(lock, err)) continue;
        ++count;
        const QString what = JetStatementText(source, params);
        if (err.number == jeterr::kInvalidArgument) {
            LogWrite(atOnceLine(proc, kStepOpenRs, what, err));
            return false;
        }
        if (count >= 4) {
            LogWrite(doneLine(proc, kStepOpenRs, what, count));
            return false;
        }
        const int w = nextWait(count);
        LogWriteLines(retryLine(proc, kStepOpenRs, what, count, w, err));
        waitMs(w);
    }
}

bool JetExec(JetDatabase* db, const QString& sql, long options, long& recordsAffected, const QVariantList& params, qint64* lastId) {
    static const QString proc = QStringLiteral("JetExec");
    // A single SQLite statement already fails as a whole, which is what fail-on-error asks.
    Q_UNUSED(options);
    int count = 0;
    JetLockWait lock(JetLockWait::Own{}, JetBusyTimeoutMs());
    for (;;) {
        JetError err;
        long affected = 0;
        bool ok = false;
        if (!db)
            err = {jeterr::kInvalidArgument, QStringLiteral("Invalid argument.")};
        else
            ok = JetEngineExec(*db, sql, params, affected, err, lastId);
        if (ok) {
            recordsAffected = affected;
            return true;
        }
        if (waitOutLock(lock, err)) continue;
        ++count;
        const QString what = JetStatementText(sql, params);
        switch (err.number) {
        case jeterr::kInvalidArgument:
        case jeterr::kTableExists:
        case jeterr::kValueRefused:  // a value a column refuses stays refused
        case 3319:
        case 3355: LogWrite(atOnceLine(proc, kStepExec, what, err)); return false;
        default: break;
        }
        if (count >= 4) {
            LogWrite(doneLine(proc, kStepExec, what, count));
            return false;
        }
        const int w = nextWait(count);
        LogWriteLines(retryLine(proc, kStepExec, what, count, w, err));
        waitMs(w);
    }
}

bool JetInsideWrite() { return tWriteDepth > 0; }
int JetWriteBusyTimeoutMs() { return qMax(1, JetBusyTimeoutMs() / 4); }

JetWriteTransaction::JetWriteTransaction(JetDatabase* db) : m_db(db) {
    long n = 0;
    m_open = JetExec(db, QStringLiteral("BEGIN IMMEDIATE"), dbFailOnError, n);
    if (!m_open) return;
    m_notices.emplace();
    ++tWriteDepth;
    m_db->setBusyTimeoutMs(JetWriteBusyTimeoutMs());
}

bool JetWriteTransaction::end(bool commit) {
    if (!m_open) return false;
    long n = 0;
    const bool committed = commit && JetExec(m_db, QStringLiteral("COMMIT"), dbFailOnError, n);
    if (!committed) JetExec(m_db, QStringLiteral("ROLLBACK"), dbFailOnError, n);
    m_db->setBusyTimeoutMs(-1);
    --tWriteDepth;
    m_open = false;
    m_notices.reset();
    return committed;
}
