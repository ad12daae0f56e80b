#pragma once
// The journal the build ships, copied fresh into this test's program folder, and a direct
// look into the SQLite file beside the program's own access.
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <functional>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "counter/counter_journal.h"
#include "foundation/app_globals.h"

namespace journaltest {
// A purchase of member 1001 on 2024-05-01 at 09:05 and that many seconds: 150 points earned and
// 500 used, so it journals two rows.
inline JournalPurchase Purchase(const QString& numt = QStringLiteral("1001"), int second = 7) {
    JournalPurchase p;
    p.numt = numt;
    p.phoneCaption = QStringLiteral("010-1234-5678");
    p.amount = p.cash = QStringLiteral("10000");
    p.pointsBox = QStringLiteral("500");
    p.savePoint = 150;
    p.usePoint = 500;
    p.moment = QDateTime(QDate(2024, 5, 1), QTime(9, 5, 0).addSecs(second));
    return p;
}
inline QString JournalPath() { return ProgramPath(QStringLiteral("mvkMaster.mdb")); }
inline bool InstallFreshJournal() {
    QFile::remove(JournalPath());
    QFile::remove(ProgramPath(QStringLiteral("mvkMaster.pending")));
    const bool ok = QFile::copy(QStringLiteral(QENTA_BINARY_DIR "/journal/mvkMaster.mdb"), JournalPath());
    QFile::setPermissions(JournalPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ok;
}
// Runs one statement on the file through a connection of its own.
inline bool ExecRaw(const QString& sql) {
    bool ok = false;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        c.setDatabaseName(JournalPath());
        c.open();
        QSqlQuery q(c);
        ok = q.exec(sql);
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return ok;
}
// Every row of the journal table by ID.
inline QList<QVariantMap> FileRows() {
    QList<QVariantMap> out;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        c.setDatabaseName(JournalPath());
        c.open();
        QSqlQuery q(c);
        q.exec(QStringLiteral("SELECT * FROM 적립사용 ORDER BY ID"));
        while (q.next()) {
            QVariantMap m;
            for (int i = 0; i < q.record().count(); ++i) m[q.record().fieldName(i)] = q.value(i);
            out << m;
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return out;
}
// Another program holding something of the program folder until released: a forked process
// of its own, which takes it (take() true once held) and is ended with this one at the latest.
class HeldElsewhere {
public:
    explicit HeldElsewhere(const std::function<bool()>& take) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(m_go) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ready[0]);
            ::close(m_go[1]);
            const char c = take() ? '1' : '0';
            if (::write(ready[1], &c, 1) != 1) ::_exit(2);
            char end = 0;
            while (::read(m_go[0], &end, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(m_go[0]);
        char c = 0;
        m_held = m_pid > 0 && ::read(ready[0], &c, 1) == 1 && c == '1';
        ::close(ready[0]);
    }
    bool held() const { return m_held; }
    void release() {
        if (m_pid <= 0) return;
        ::close(m_go[1]);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    ~HeldElsewhere() { release(); }
    HeldElsewhere(const HeldElsewhere&) = delete;
    HeldElsewhere& operator=(const HeldElsewhere&) = delete;

private:
    pid_t m_pid = -1;
    int m_go[2] = {-1, -1};
    bool m_held = false;
};

// The lock beside the journal (mvkMaster.lock) held by another program.
class BesideLockHeldElsewhere : public HeldElsewhere {
public:
    BesideLockHeldElsewhere()
        : HeldElsewhere([] {
              const int fd = ::open(QFile::encodeName(ProgramPath(QStringLiteral("mvkMaster.lock"))).constData(),
                                    O_RDWR | O_CREAT | O_CLOEXEC, 0644);
              return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
          }) {}
};

// The journal held by another program as a long write or a backup holds it (BEGIN EXCLUSIVE):
// it can be neither read nor written meanwhile.
class JournalHeldElsewhere : public HeldElsewhere {
public:
    JournalHeldElsewhere()
        : HeldElsewhere([] {
              QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
              c.setDatabaseName(JournalPath());
              return c.open() && QSqlQuery(c).exec(QStringLiteral("BEGIN EXCLUSIVE"));
          }) {}
};
}  // namespace journaltest
