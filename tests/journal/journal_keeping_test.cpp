// A booking the service took is never lost from the day list without a word: whatever keeps
// the journal from taking its rows (a read-only folder or file, another writer's lock, a full
// disk, a missing file), the rows are listed, the clerk is told, and the next chance writes
// them. Each case runs in a forked child, which alone sees the fault.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "common/failing_folder.h"
#include "common/journal_fixture.h"
#include "common/test_env.h"
#include "counter/counter_journal.h"
#include "foundation/lib_jet.h"
#include "foundation/lib_log.h"
#include "foundation/notice.h"
#include "platform/file_lock.h"

namespace {
const QDate kDay(2024, 5, 1);

using journaltest::Purchase;

// Another writer that holds the file locked until released.
class Locker {
public:
    Locker() {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        c.setDatabaseName(journaltest::JournalPath());
        c.open();
        QSqlQuery(c).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    void release() {
        if (m_released) return;
        m_released = true;
        {
            QSqlDatabase c = QSqlDatabase::database(QStringLiteral("locker"), false);
            QSqlQuery(c).exec(QStringLiteral("ROLLBACK"));
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    }
    ~Locker() { release(); }

private:
    bool m_released = false;
};

int Listed(const QVector<JournalDayRow>& day) {
    int n = 0;
    for (const JournalDayRow& r : day) n += r.cells[7] == QStringLiteral("1001");
    return n;
}

// What a child saw: the keeping, the clerk's message, whether the rows went into the file beside
// the journal and how many were listed while the fault lasted, then rows in the file, rows
// listed and rows still waiting after the fault went.
struct Seen {
    int keeping = -1;
    QString message;
    bool besideDuring = false;
    int listedDuring = -1, fileAfter = -1, listedAfter = -1, waitingAfter = -1;
    bool faultMade = false;
};

Seen Parse(const QByteArray& bytes) {
    Seen s;
    const QStringList parts = QString::fromUtf8(bytes).split(QLatin1Char('\x1f'));
    if (parts.size() != 8) return s;
    s.faultMade = parts[0] == QStringLiteral("1");
    s.keeping = parts[1].toInt();
    s.message = parts[2];
    s.besideDuring = parts[3] == QStringLiteral("1");
    s.listedDuring = parts[4].toInt();
    s.fileAfter = parts[5].toInt();
    s.listedAfter = parts[6].toInt();
    s.waitingAfter = parts[7].toInt();
    return s;
}

// A fault: made (false when this machine cannot make it), and lifted.
struct Fault {
    std::function<bool()> make;
    std::function<void()> lift;
};

Seen BookUnder(const std::function<Fault()>& faultOf) {
    return Parse(failing::InChild([&] {
        ScopedMsgBoxAnswers boxes;
        const Fault fault = faultOf();
        const bool made = fault.make();
        const JournalKeeping how = JournalBookRows(JournalRowsOf(Purchase()));
        const bool beside = QFile::exists(JournalUnwrittenPath());
        QVector<JournalDayRow> day;
        JournalLoadDay(kDay, day);
        const int during = Listed(day);
        fault.lift();
        JournalLoadDay(kDay, day);  // the next chance
        int inFile = 0;
        for (const QVariantMap& r : journaltest::FileRows()) inFile += r.value(QStringLiteral("numt")) == QStringLiteral("1001");
        const QStringList parts{made ? QStringLiteral("1") : QStringLiteral("0"),
                                QString::number(int(how)),
                                JournalKeepingMessage(how),
                                beside ? QStringLiteral("1") : QStringLiteral("0"),
                                QString::number(during),
                                QString::number(inFile),
                                QString::number(Listed(day)),
                                QString::number(JournalUnwrittenCount())};
        return parts.join(QLatin1Char('\x1f')).toUtf8();
    }));
}

struct JournalKeepingTest : ::testing::Test {
    void SetUp() override {
        testenv::ClearProgramFolder();
        SetJetWaitHook([](int) {});
        ASSERT_TRUE(journaltest::InstallFreshJournal());
    }
    void TearDown() override {
        SetJetWaitHook(nullptr);
        SetJetLockHook(nullptr);
        SetJetBusyTimeoutMs(-1);
    }
};
}  // namespace

TEST_F(JournalKeepingTest, NoBookingGoesMissingWithoutAWord) {
    const QString folder = ProgramFolder();
    struct Case {
        const char* name;
        std::function<Fault()> fault;
        JournalKeeping keeping;
        QString logSays = QString();  // a line of the day log that tells the fault
    };
    const QString besideLock = folder + QStringLiteral("/mvkMaster.lock 잠금 실패: ");
    const Case cases[] = {
        {"nothing in the way",
         [] {
             return Fault{[] { return true; }, [] {}};
         },
         JournalKeeping::Written},
        {"locked by another writer past the busy time-out",
         [] {
             SetJetBusyTimeoutMs(20);
             auto lock = std::make_shared<Locker>();
             return Fault{[] { return true; }, [lock] { lock->release(); }};
         },
         JournalKeeping::KeptBeside},
        {"read-only journal file",
         [] {
             auto ro = std::make_shared<failing::ReadOnly>(journaltest::JournalPath());
             return Fault{[ro] { return ro->ok(); }, [ro] { ro->lift(); }};
         },
         JournalKeeping::KeptBeside},
        {"read-only program folder",
         [folder] {
             auto ro = std::make_shared<failing::ReadOnly>(folder);
             return Fault{[ro, folder] { return ro->ok() && failing::FolderRefusesWrites(folder); }, [ro] { ro->lift(); }};
         },
         JournalKeeping::KeptForTheRun},
        {"full disk",
         [] {
             auto full = std::make_shared<failing::FullDisk>();
             return Fault{[] { return true; }, [full] { full->lift(); }};
         },
         JournalKeeping::KeptForTheRun},
        {"journal file missing",
         [] {
             QFile::rename(journaltest::JournalPath(), journaltest::JournalPath() + QStringLiteral(".away"));
             return Fault{[] { return !QFile::exists(journaltest::JournalPath()); },
                          [] { QFile::rename(journaltest::JournalPath() + QStringLiteral(".away"), journaltest::JournalPath()); }};
         },
         JournalKeeping::KeptBeside},
        // Then the file beside it is not changed at all, not even unlocked.
        {"locked by another writer, and the lock beside it held by another program past the wait",
         [] {
             SetJetBusyTimeoutMs(20);
             auto lock = std::make_shared<Locker>();
             auto beside = std::make_shared<journaltest::BesideLockHeldElsewhere>();
             return Fault{[beside] { return beside->held(); },
                          [lock, beside] {
                              beside->release();
                              lock->release();
                          }};
         },
         JournalKeeping::KeptForTheRunUnlocked, besideLock + QStringLiteral("다른 프로그램이 ")},
        {"locked by another writer, and the folder refusing the lock beside it (ENOLCK)",
         [] {
             SetJetBusyTimeoutMs(20);
             auto lock = std::make_shared<Locker>();
             SetFlockCall([](int, int) {
                 errno = ENOLCK;
                 return -1;
             });
             return Fault{[] { return true; },
                          [lock] {
                              SetFlockCall(nullptr);
                              lock->release();
                          }};
         },
         JournalKeeping::KeptForTheRunUnlocked, besideLock + QStringLiteral("(%1) ").arg(ENOLCK)},
    };
    QStringList unmade;  // a machine without mount rights for root cannot make a read-only folder
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(journaltest::InstallFreshJournal());
        QFile::remove(JournalUnwrittenPath());
        const qsizetype logFrom = testenv::ReadDayLog().size();
        const Seen s = BookUnder(c.fault);
        if (!s.faultMade) {
            unmade << QString::fromUtf8(c.name);
            continue;
        }
        EXPECT_EQ(s.keeping, int(c.keeping));
        EXPECT_EQ(s.message.isEmpty(), c.keeping == JournalKeeping::Written) << s.message.toStdString();
        EXPECT_EQ(s.besideDuring, c.keeping == JournalKeeping::KeptBeside);
        if (!c.logSays.isEmpty()) {
            EXPECT_TRUE(testenv::ReadDayLog().mid(logFrom).contains(c.logSays)) << c.logSays.toStdString();
        }
        EXPECT_EQ(s.listedDuring, 2) << "both rows of the purchase are in the day list";
        EXPECT_EQ(s.fileAfter, 2) << "the next chance writes them";
        EXPECT_EQ(s.listedAfter, 2) << "and lists them once";
        EXPECT_EQ(s.waitingAfter, 0);
    }
    if (!unmade.isEmpty()) GTEST_SKIP() << "faults this machine cannot make: " << unmade.join(QStringLiteral(", ")).toStdString();
}

// A lock another writer holds only for a moment is waited out: the rows go straight in, with
// no failure line and nothing kept beside the journal. The other writer holds its lock until the
// booking has begun to wait for it.
TEST_F(JournalKeepingTest, ShortLockIsWaitedOutWithoutARetry) {
    std::promise<void> locked, waiting, released;
    std::thread other([&] {
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            c.setDatabaseName(journaltest::JournalPath());
            c.open();
            QSqlQuery q(c);
            q.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            locked.set_value();
            waiting.get_future().wait();  // the other writer's commit ends while the booking waits
            q.exec(QStringLiteral("ROLLBACK"));
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        released.set_value();
    });
    locked.get_future().wait();
    int began = 0;
    SetJetLockHook([&](JetLockEvent e) {
        if (e != JetLockEvent::Began || began++ > 0) return;
        waiting.set_value();
        released.get_future().wait();
    });
    // The lock is waited out in a wait of the event loop: the screens paint and timers run
    // meanwhile (input is dropped there), the program does not freeze inside the engine.
    bool ranDuringTheLock = false;
    QTimer::singleShot(0, [&] { ranDuringTheLock = true; });
    const JournalKeeping how = JournalBookRows(JournalRowsOf(Purchase()));
    SetJetLockHook(nullptr);
    other.join();
    EXPECT_EQ(began, 1);
    EXPECT_TRUE(ranDuringTheLock);
    EXPECT_EQ(how, JournalKeeping::Written);
    EXPECT_EQ(journaltest::FileRows().size(), 2);
    EXPECT_FALSE(testenv::ReadDayLog().contains(QStringLiteral("Tries/Waits")));
    EXPECT_FALSE(QFile::exists(JournalUnwrittenPath()));
}

// A catch-up that ended before it could mark its rows written in the file beside: after its
// commit the IDs it noted hold the rows, and the next chance writes them no second time; before
// its commit they hold nothing, and the rows are written. An earlier version's file (no IDs
// noted) is told by equal rows, each claimed once.
TEST_F(JournalKeepingTest, KeptRowsAlreadyInTheJournalAreNotWrittenTwice) {
    struct Case {
        const char* name;
        QStringList dropped;  // fields taken out of each kept row, as the end left the file
        bool committed;
    };
    const Case cases[] = {
        {"ended after the commit", {"id", "written"}, true},
        {"ended before the commit", {"id", "written"}, false},
        {"an earlier version's file", {"id", "written", "try", "v"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(journaltest::InstallFreshJournal());
        QFile::remove(JournalUnwrittenPath());
        const QString once = QString::fromUtf8(failing::InChild([] {
            SetJetBusyTimeoutMs(20);
            ScopedMsgBoxAnswers boxes;
            {
                Locker lock;
                JournalBookRows(JournalRowsOf(Purchase()));
            }
            return QByteArray::number(JournalUnwrittenCount());
        }));
        ASSERT_EQ(once, QStringLiteral("2"));
        QVector<JournalDayRow> day;
        ASSERT_TRUE(JournalLoadDay(kDay, day));
        EXPECT_EQ(journaltest::FileRows().size(), 2);
        // The file as the end left it.
        QFile kept(JournalUnwrittenPath());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        QJsonArray rows = QJsonDocument::fromJson(kept.readAll()).array();
        kept.close();
        ASSERT_EQ(rows.size(), 2);
        for (QJsonValueRef v : rows) {
            QJsonObject o = v.toObject();
            EXPECT_TRUE(o.contains("try"));
            for (const QString& f : c.dropped) o.remove(f);
            v = o;
        }
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
        kept.write(QJsonDocument(rows).toJson());
        kept.close();
        if (!c.committed) {
            ASSERT_TRUE(journaltest::ExecRaw(QStringLiteral("DELETE FROM 적립사용")));
        }
        EXPECT_EQ(JournalUnwrittenCount(), 2);
        const qsizetype logged = testenv::ReadDayLog().size();
        ASSERT_TRUE(JournalLoadDay(kDay, day));
        EXPECT_EQ(journaltest::FileRows().size(), 2) << "each row once";
        EXPECT_EQ(Listed(day), 2);
        EXPECT_EQ(JournalUnwrittenCount(), 0);
        EXPECT_TRUE(testenv::ReadDayLog().mid(logged).contains(
            c.committed ? QStringLiteral("2행은 이미 기록되어 있음, 남은 것 0행") : QStringLiteral("2행 기록, 남은 것 0행")));
    }
}

// A kept row is cancelled like a written one: its new kind goes into the journal with it, and
// the journal as it is now is what a cancellation reads.
TEST_F(JournalKeepingTest, KeptRowIsReadAndCancelledByItsKey) {
    const QString key = QString::fromUtf8(failing::InChild([] {
        SetJetBusyTimeoutMs(20);
        ScopedMsgBoxAnswers boxes;
        Locker lock;
        JournalBookRows(JournalRowsOf(Purchase()));
        QVector<JournalDayRow> day;
        JournalLoadDay(kDay, day);
        return day.value(0).cells.value(1).toUtf8();
    }));
    const qint64 id = key.toLongLong();
    ASSERT_LT(id, 0);
    const std::optional<JournalDayRow> now = JournalRowNow(id);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->kind, kJournalSaved);
    EXPECT_EQ(now->cells[12], QStringLiteral("150"));
    EXPECT_TRUE(JournalSetKind(id, kJournalSavedCancelled, QStringLiteral("Save_적립_취소")));
    EXPECT_EQ(JournalRowNow(id)->kind, kJournalSavedCancelled);
    QVector<JournalDayRow> day;
    ASSERT_TRUE(JournalLoadDay(kDay, day));
    ASSERT_EQ(journaltest::FileRows().size(), 2);
    EXPECT_EQ(journaltest::FileRows()[0][QStringLiteral("종류")].toInt(), kJournalSavedCancelled);
    const qint64 written = journaltest::FileRows()[0][QStringLiteral("ID")].toLongLong();
    EXPECT_EQ(JournalRowNow(written)->kind, kJournalSavedCancelled);
    // A list still showing the kept key reads the written row.
    ASSERT_TRUE(JournalRowNow(id));
    EXPECT_EQ(JournalRowNow(id)->cells[1], QString::number(written));
}
