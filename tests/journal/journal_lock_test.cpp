// The journal shared with other writers: another connection's lock of each kind waited out for
// one wait per booking, in the event loop; the day list after a write that waited in vain does
// not wait again; two client processes keeping rows beside one journal; a cancellation that
// meets its kept row while another client writes it; a program killed while it writes the rows
// of an answered booking.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <functional>
#include <future>
#include <memory>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "common/failing_folder.h"
#include "common/journal_fixture.h"
#include "common/test_env.h"
#include "counter/counter_journal.h"
#include "foundation/lib_jet.h"
#include "foundation/lib_log.h"
#include "foundation/notice.h"
#include "foundation/wait_scope.h"
#include "platform/file_lock.h"

namespace {
const QDate kDay(2024, 5, 1);

using journaltest::Purchase;

// SharedUntilAWriterWaits: a reader that ends its read once a writer waits for it (a writer's
// pending lock lets no new reader in), as a day list of another client does.
enum class LockKind { Shared, SharedUntilAWriterWaits, Reserved, Exclusive };

// Another writer on a connection and thread of its own, holding a lock of that kind on the
// journal until released.
class OtherWriter {
public:
    explicit OtherWriter(LockKind kind) {
        m_thread = std::thread([this, kind] { run(kind); });
        m_held = m_locked.get_future().get();
    }
    ~OtherWriter() { release(); }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;
    bool held() const { return m_held; }
    // Returns once the lock is gone.
    void release() {
        if (!m_thread.joinable()) return;
        m_stop = true;
        m_release.set_value();
        m_thread.join();
    }

private:
    void run(LockKind kind) {
        const QString name = QStringLiteral("other-writer");
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            c.setDatabaseName(journaltest::JournalPath());
            bool ok = c.open();
            QSqlQuery q(c);
            switch (kind) {
            case LockKind::Shared:
            case LockKind::SharedUntilAWriterWaits:
                // A read transaction keeps its shared lock until it ends.
                ok = ok && q.exec(QStringLiteral("BEGIN")) && q.exec(QStringLiteral("SELECT count(*) FROM 적립사용")) && q.next();
                break;
            case LockKind::Reserved: ok = ok && q.exec(QStringLiteral("BEGIN IMMEDIATE")); break;
            case LockKind::Exclusive: ok = ok && q.exec(QStringLiteral("BEGIN EXCLUSIVE")); break;
            }
            m_locked.set_value(ok);
            if (ok && kind == LockKind::SharedUntilAWriterWaits) {
                untilAWriterWaits(name + QStringLiteral("-probe"));
                q.finish();
                q.exec(QStringLiteral("ROLLBACK"));
            }
            m_release.get_future().wait();
            q.finish();
            q.exec(QStringLiteral("ROLLBACK"));
            c.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // Returns once a new reader is kept out: a writer waits for the readers to end.
    void untilAWriterWaits(const QString& probe) {
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), probe);
            c.setDatabaseName(journaltest::JournalPath());
            c.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            bool read = c.open();
            while (read && !m_stop) {
                QSqlQuery q(c);
                read = q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next();
                q.finish();
                if (read) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            c.close();
        }
        QSqlDatabase::removeDatabase(probe);
    }
    std::promise<bool> m_locked;
    std::promise<void> m_release;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    bool m_held = false;
};

int Listed(const QVector<JournalDayRow>& day, const QString& numt = QStringLiteral("1001")) {
    int n = 0;
    for (const JournalDayRow& r : day) n += r.cells[7] == numt;
    return n;
}

// Runs body(i) in n child processes let go at the same moment; what each child wrote.
QList<QByteArray> InChildrenTogether(int n, const std::function<QByteArray(int)>& body) {
    int go[2];
    if (::pipe(go) != 0) return {};
    QList<QPair<pid_t, int>> children;
    for (int i = 0; i < n; ++i) {
        int out[2];
        if (::pipe(out) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            ::close(out[0]);
            char c = 0;
            while (::read(go[0], &c, 1) < 0 && errno == EINTR) {
            }
            const QByteArray bytes = body(i);
            for (qsizetype at = 0; at < bytes.size();) {
                const ssize_t w = ::write(out[1], bytes.constData() + at, size_t(bytes.size() - at));
                if (w <= 0) break;
                at += w;
            }
            ::_exit(0);
        }
        ::close(out[1]);
        children << qMakePair(pid, out[0]);
    }
    ::close(go[0]);
    ::close(go[1]);  // every child starts now
    QList<QByteArray> got;
    for (const auto& [pid, fd] : children) {
        QByteArray bytes;
        char buf[4096];
        for (ssize_t r; (r = ::read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, r);
        ::close(fd);
        int status = 0;
        ::waitpid(pid, &status, 0);
        got << bytes;
    }
    return got;
}

// Where a program (a forked child) that noted the booking and was answered is killed: while it
// writes the rows (another writer holds the journal), right after the write went through, or
// right after it kept the rows beside the journal, which another writer held past the wait.
enum class KilledAt { DuringTheWrite, AfterTheWrite, AfterKeeping };
void KilledWhileWritingTheBooking(KilledAt at) {
    failing::InChild([&] {
        JournalNoteBooking(Purchase(), QStringLiteral("call"));
        if (at == KilledAt::AfterTheWrite) {
            JournalBookRows(JournalRowsOf(Purchase()));
        } else {
            if (at == KilledAt::DuringTheWrite) SetJetLockHook([](JetLockEvent) { ::raise(SIGKILL); });
            SetJetBusyTimeoutMs(20);
            OtherWriter lock(LockKind::Exclusive);
            JournalBookRows(JournalRowsOf(Purchase()));
        }
        ::raise(SIGKILL);
        return QByteArray();
    });
}

struct JournalLockTest : ::testing::Test {
    ScopedMsgBoxAnswers boxes;
    int began = 0, gaveUp = 0, retriesAfterGivingUp = 0, retriesInsideAWrite = 0;
    int waitsInsideAWrite = 0;      // event-loop waits begun while a write of the journal was open
    std::function<void()> onBegan;  // what happens when a wait for a lock begins
    void SetUp() override {
        testenv::ClearProgramFolder();
        // Retries are counted, not timed here.
        SetJetWaitHook([this](int) {
            retriesAfterGivingUp += gaveUp > 0;
            retriesInsideAWrite += JetInsideWrite();
        });
        SetWaitGuard({[this](bool) { waitsInsideAWrite += JetInsideWrite(); }, nullptr, nullptr});
        SetJetLockHook([this](JetLockEvent e) {
            if (e == JetLockEvent::GaveUp) {
                ++gaveUp;
                return;
            }
            ++began;
            if (onBegan) std::exchange(onBegan, nullptr)();
        });
        ASSERT_TRUE(journaltest::InstallFreshJournal());
    }
    void TearDown() override {
        EXPECT_EQ(waitsInsideAWrite, 0) << "no event-loop wait inside a write of the journal";
        SetWaitGuard({});
        SetJetLockHook(nullptr);
        SetJetWaitHook(nullptr);
        SetJetBusyTimeoutMs(-1);
        // Hooks a test set on its own stack, gone when it ended early.
        SetFlockCall(nullptr);
        SetJournalFolderSyncHook(nullptr);
    }
    // Books the purchase while the journal is locked, so that its rows are kept beside it; the
    // kept key of its accumulation row.
    qint64 KeptBooking() {
        SetJetBusyTimeoutMs(20);
        {
            OtherWriter lock(LockKind::Exclusive);
            EXPECT_EQ(JournalBookRows(JournalRowsOf(Purchase())), JournalKeeping::KeptBeside);
            QVector<JournalDayRow> day;
            JournalLoadDay(kDay, day);
            for (const JournalDayRow& r : day)
                if (r.kind == kJournalSaved) {
                    SetJetBusyTimeoutMs(-1);
                    return r.cells[1].toLongLong();
                }
        }
        SetJetBusyTimeoutMs(-1);
        return 0;
    }
};
}  // namespace

// Another writer holds the journal with each kind of lock while a booking writes: held for less
// than the wait (let go once the booking has begun to wait), the rows go in; held past it, the
// booking gives up after the wait with the retries of the call that met the lock and their
// lines (the open: two; the transaction's start or its commit: three), keeps its rows beside
// the journal, and the next chance writes them. One wait per booking, whatever it runs. A reader
// is met by the commit, inside the write: the engine waits it out (the reader ends its read once
// the commit waits), never the event loop; one that reads on past the engine's waits of the
// commit's four tries has the rows kept likewise.
TEST_F(JournalLockTest, EachKindOfLockIsWaitedOutForOneWaitPerBooking) {
    constexpr int kWaitMs = 300;
    struct Case {
        const char* name;
        LockKind kind;
        bool letGoDuringTheWait;
        JournalKeeping keeping;
        int retries;          // after the wait
        const char* givenUp;  // the call's last line
        bool inTheWrite;      // the lock is met inside the write transaction
    };
    const QString openDone = QStringLiteral("e)JetOpenDB[20]") + journaltest::JournalPath() + QStringLiteral(":2 Tries DONE.");
    const Case cases[] = {
        {"shared, shorter", LockKind::SharedUntilAWriterWaits, true, JournalKeeping::Written, 0, "", true},
        {"shared, longer", LockKind::Shared, false, JournalKeeping::KeptBeside, 3, "e)JetExec[40]COMMIT:3 Tries DONE.", true},
        {"reserved, shorter", LockKind::Reserved, true, JournalKeeping::Written, 0, "", false},
        {"reserved, longer", LockKind::Reserved, false, JournalKeeping::KeptBeside, 3,
         "e)JetExec[40]BEGIN IMMEDIATE:3 Tries DONE.", false},
        {"exclusive, shorter", LockKind::Exclusive, true, JournalKeeping::Written, 0, "", false},
        {"exclusive, longer", LockKind::Exclusive, false, JournalKeeping::KeptBeside, 2, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(journaltest::InstallFreshJournal());
        QFile::remove(JournalUnwrittenPath());
        // A reader that ends its read as soon as the commit waits: the journal's own wait, so that
        // a slow machine still sees it end within the engine's waits.
        SetJetBusyTimeoutMs(c.inTheWrite && c.letGoDuringTheWait ? -1 : kWaitMs);
        began = gaveUp = retriesAfterGivingUp = retriesInsideAWrite = 0;
        const qsizetype logFrom = testenv::ReadDayLog().size();
        OtherWriter other(c.kind);
        ASSERT_TRUE(other.held());
        if (c.letGoDuringTheWait && !c.inTheWrite) onBegan = [&] { other.release(); };
        QElapsedTimer t;
        t.start();
        const JournalKeeping how = JournalBookRows(JournalRowsOf(Purchase()));
        const qint64 tookMs = t.elapsed();
        other.release();
        onBegan = nullptr;
        EXPECT_EQ(how, c.keeping);
        EXPECT_EQ(began, c.inTheWrite ? 0 : 1) << "one wait, and none inside the write";
        EXPECT_EQ(waitsInsideAWrite, 0);
        if (c.letGoDuringTheWait) {
            EXPECT_EQ(gaveUp, 0);
            EXPECT_EQ(journaltest::FileRows().size(), 2);
            EXPECT_EQ(JournalUnwrittenCount(), 0);
        } else {
            EXPECT_EQ(gaveUp, c.inTheWrite ? 0 : 1);
            if (!c.inTheWrite) EXPECT_GE(tookMs, kWaitMs) << "gave up only after the wait";
            EXPECT_EQ(c.inTheWrite ? retriesInsideAWrite : retriesAfterGivingUp, c.retries);
            const QString log = testenv::ReadDayLog().mid(logFrom);
            EXPECT_EQ(log.count(QStringLiteral(" Tries/Waits\r\n(3008) ")), c.retries) << log.toStdString();
            EXPECT_TRUE(log.contains(c.givenUp ? QString::fromUtf8(c.givenUp) : openDone)) << log.toStdString();
            EXPECT_FALSE(log.contains(QStringLiteral(":0 Tries DONE.")));
            EXPECT_TRUE(journaltest::FileRows().isEmpty());
            EXPECT_EQ(JournalUnwrittenCount(), 2);
            QVector<JournalDayRow> day;
            ASSERT_TRUE(JournalLoadDay(kDay, day));
            EXPECT_EQ(journaltest::FileRows().size(), 2) << "the next chance writes them";
            EXPECT_EQ(Listed(day), 2);
        }
    }
}

// A journal another writer holds for good: the booking waits once, the day list that follows
// the failed write does not wait again; a later day list waits as any does. Each makes the
// open's two retries after its wait.
TEST_F(JournalLockTest, TheDayListAfterAWriteThatWaitedInVainDoesNotWaitAgain) {
    SetJetBusyTimeoutMs(200);
    OtherWriter other(LockKind::Exclusive);
    ASSERT_TRUE(other.held());
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(JournalBookRows(JournalRowsOf(Purchase())), JournalKeeping::KeptBeside);
    EXPECT_GE(t.elapsed(), 200);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(gaveUp, 1);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("행 일지에 쓰지 못함 (다른 프로그램이 잠가 200ms 기다림), 보관")));
    QVector<JournalDayRow> day;
    EXPECT_FALSE(JournalLoadDay(kDay, day));
    EXPECT_EQ(began, 1) << "no second wait";
    EXPECT_EQ(retriesAfterGivingUp, 4) << "but the retries";
    EXPECT_EQ(Listed(day), 2) << "the kept rows are listed";
    // A cancellation of a kept row writes nothing into the journal and so waits for nothing.
    EXPECT_TRUE(JournalSetKind(day[0].cells[1].toLongLong(), kJournalSavedCancelled, QStringLiteral("Save_적립_취소")));
    EXPECT_FALSE(JournalLoadDay(kDay, day));
    EXPECT_EQ(began, 2) << "a day list on its own waits";
    EXPECT_EQ(gaveUp, 3);
    EXPECT_EQ(retriesAfterGivingUp, 6);
    EXPECT_EQ(testenv::ReadDayLog().count(QStringLiteral(":2 Tries DONE.")), 3);
}

// Two client processes on one folder keep rows beside a journal they cannot write, at the same
// time: every row is kept, neither is told that the folder cannot be written; then both run
// their day list at the same moment, and each row is written once.
TEST_F(JournalLockTest, TwoClientsKeepingRowsBesideOneJournalLoseNone) {
    constexpr int kBookings = 40;
    const QString away = journaltest::JournalPath() + QStringLiteral(".away");
    ASSERT_TRUE(QFile::rename(journaltest::JournalPath(), away));
    const QList<QByteArray> seen = InChildrenTogether(2, [&](int client) {
        // What is tried here is each row kept, not the wait: the other client's file replace
        // holds the lock through its syncs, which a busy disk may stretch past the budget.
        SetJetBusyTimeoutMs(60000);
        int kept = 0, forTheRun = 0, written = 0;
        for (int n = 0; n < kBookings; ++n) {
            switch (JournalBookRows(JournalRowsOf(Purchase(QString::number(3000 + client), n)))) {
            case JournalKeeping::Written: ++written; break;
            case JournalKeeping::KeptBeside: ++kept; break;
            case JournalKeeping::KeptForTheRun:
            case JournalKeeping::KeptForTheRunUnlocked:
            case JournalKeeping::KeptInTheNote:
            case JournalKeeping::KeptInTheNoteUnlocked: ++forTheRun; break;
            }
        }
        return QStringLiteral("%1 %2 %3").arg(kept).arg(forTheRun).arg(written).toUtf8();
    });
    ASSERT_EQ(seen.size(), 2);
    for (const QByteArray& s : seen) EXPECT_EQ(s, QByteArray("40 0 0")) << "kept beside, told falsely, written";
    EXPECT_EQ(JournalUnwrittenCount(), 2 * kBookings * 2);
    QVector<JournalDayRow> day;
    EXPECT_FALSE(JournalLoadDay(kDay, day));
    EXPECT_EQ(Listed(day, QStringLiteral("3000")), kBookings * 2);
    EXPECT_EQ(Listed(day, QStringLiteral("3001")), kBookings * 2);

    ASSERT_TRUE(QFile::rename(away, journaltest::JournalPath()));
    const QList<QByteArray> lists = InChildrenTogether(2, [](int) {
        // What is tried here is each row written once, not the wait: the other client's
        // catch-up may take long on a busy machine.
        SetJetBusyTimeoutMs(60000);
        QVector<JournalDayRow> rows;
        return QByteArray(JournalLoadDay(kDay, rows) ? "listed" : "not listed");
    });
    for (const QByteArray& s : lists) EXPECT_EQ(s, QByteArray("listed"));
    EXPECT_EQ(journaltest::FileRows().size(), 2 * kBookings * 2) << "each row once";
    EXPECT_EQ(JournalUnwrittenCount(), 0);
    ASSERT_TRUE(JournalLoadDay(kDay, day));
    EXPECT_EQ(day.size(), 2 * kBookings * 2);
}

// A kept row shown under its kept key is cancelled by this client while another client's day
// list writes it into the journal: the mark reaches the row wherever it stands now, before the
// other client's write or after it, and the row reads as cancelled (so it is never cancelled at
// the service a second time).
TEST_F(JournalLockTest, ACancellationReachesAKeptRowAnotherClientWritesMeanwhile) {
    const auto cancelledInFile = [] {
        for (const QVariantMap& r : journaltest::FileRows())
            if (r.value(QStringLiteral("포인트")).toInt() == 150) return r.value(QStringLiteral("종류")).toInt();
        return -1;
    };
    {
        SCOPED_TRACE("written by the other client after this one read it, before the mark");
        const qint64 key = KeptBooking();
        ASSERT_LT(key, 0);
        ASSERT_TRUE(JournalRowNow(key));  // the cancellation reads the row before it sends
        QVector<JournalDayRow> other;
        ASSERT_TRUE(JournalLoadDay(kDay, other));  // the other client's list writes it
        ASSERT_EQ(journaltest::FileRows().size(), 2);
        EXPECT_TRUE(JournalSetKind(key, kJournalSavedCancelled, QStringLiteral("Save_적립_취소")));
        EXPECT_EQ(cancelledInFile(), kJournalSavedCancelled);
        EXPECT_EQ(JournalRowNow(key)->kind, kJournalSavedCancelled);
        QVector<JournalDayRow> day;
        ASSERT_TRUE(JournalLoadDay(kDay, day));
        ASSERT_EQ(day.size(), 2);
        EXPECT_EQ(day[0].kind, kJournalSavedCancelled);
        EXPECT_GT(day[0].cells[1].toLongLong(), 0);
    }
    ASSERT_TRUE(journaltest::InstallFreshJournal());
    QFile::remove(JournalUnwrittenPath());
    {
        SCOPED_TRACE("marked while the other client is writing it");
        const qint64 key = KeptBooking();
        ASSERT_LT(key, 0);
        // The other client's list has read the kept rows and waits for a writer's lock to write
        // them; this client's mark comes in that moment.
        SetJetBusyTimeoutMs(5000);
        OtherWriter writer(LockKind::Reserved);
        ASSERT_TRUE(writer.held());
        bool marked = false;
        onBegan = [&] {
            marked = JournalSetKind(key, kJournalSavedCancelled, QStringLiteral("Save_적립_취소"));
            writer.release();
        };
        QVector<JournalDayRow> other;
        ASSERT_TRUE(JournalLoadDay(kDay, other));
        EXPECT_TRUE(marked);
        ASSERT_EQ(journaltest::FileRows().size(), 2);
        ASSERT_EQ(other.size(), 2);
        EXPECT_EQ(other[0].kind, kJournalSavedCancelled) << "shown cancelled at once";
        EXPECT_EQ(JournalRowNow(key)->kind, kJournalSavedCancelled);
        QVector<JournalDayRow> day;
        ASSERT_TRUE(JournalLoadDay(kDay, day));
        EXPECT_EQ(cancelledInFile(), kJournalSavedCancelled) << "and written at the next chance";
        EXPECT_TRUE(JournalOutstandingKinds().isEmpty());
    }
}

// Killed after the service answered that it booked, while the rows were being written: the next
// start says what is known and keeps the rows the journal lacks, so they reach the day list
// (once, also when the rows had been kept before the end). Killed once the write had gone
// through, nothing is missing: the day log names the booking, the clerk is told nothing.
TEST_F(JournalLockTest, KilledWhileWritingAnAnsweredBookingKeepsItsRowsToCheck) {
    const QString answered = QStringLiteral(
        "프로그램이 계산 완료의 응답을 받은 뒤, 계산 일지(mvkMaster.mdb)에 기록하던 중에 끝났습니다.\r\n"
        "서버에는 적립/사용이 처리되었습니다.");
    struct Case {
        const char* name;
        KilledAt at;
        int waiting;  // kept rows waiting after the next start
        bool told;
    };
    const Case cases[] = {{"killed during the write", KilledAt::DuringTheWrite, 2, true},
                          {"killed after the write", KilledAt::AfterTheWrite, 0, false},
                          {"killed after keeping the rows", KilledAt::AfterKeeping, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(journaltest::InstallFreshJournal());
        QFile::remove(JournalUnwrittenPath());
        KilledWhileWritingTheBooking(c.at);
        const qsizetype logFrom = testenv::ReadDayLog().size();
        const QString told = JournalTakeInterruptedBookings();
        if (c.told) {
            EXPECT_TRUE(told.startsWith(answered)) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("회원: 010-1234-5678 (1001)"))) << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("응답을 기다리던 중에")));
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
            const QString log = testenv::ReadDayLog().mid(logFrom);
            EXPECT_TRUE(log.contains(QStringLiteral("행은 모두 일지에 기록되어 있음: mvkMaster.booking."))) << log.toStdString();
            EXPECT_TRUE(log.contains(QStringLiteral("회원: 010-1234-5678 (1001)"))) << log.toStdString();
        }
        EXPECT_EQ(JournalUnwrittenCount(), c.waiting) << "each row kept once";
        QVector<JournalDayRow> day;
        ASSERT_TRUE(JournalLoadDay(kDay, day));
        EXPECT_EQ(Listed(day), 2);
        EXPECT_EQ(journaltest::FileRows().size(), 2);
        EXPECT_TRUE(JournalTakeInterruptedBookings().isEmpty()) << "told once";
    }
}

// A shop upgrading keeps what an earlier version kept: its file of kept rows (no journal IDs in
// it) is listed and written, and its booking note (one line) tells of a booking whose answer
// never came.
TEST_F(JournalLockTest, KeptFilesOfTheEarlierVersionAreRead) {
    QFile kept(JournalUnwrittenPath());
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write(R"([{"card":0,"cash":10000,"cashReceipt":0,"cashback":0,"copCashback":0,"copName":"","copNum":0,)"
               R"("key":"-1714547107000000","kind":0,"numt":"1001","phone":"01012345678","point":150,)"
               R"("rDate":"2024-05-01","rDateTime":"2024-05-01 09:05:07","total":10000}])");
    kept.close();
    QFile note(ProgramPath(QStringLiteral("mvkMaster.booking.999999")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write(R"({"numt":"1001","phone":"010-1234-5678","amount":"10000","points":"","coupon":"",)"
               R"("at":"2024-05-01 09:05:00","call":"x"})");
    note.close();
    EXPECT_EQ(JournalUnwrittenCount(), 1);
    const QString told = JournalTakeInterruptedBookings();
    EXPECT_TRUE(told.startsWith(QStringLiteral("프로그램이 계산 완료의 응답을 기다리던 중에 끝났습니다.\r\n")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("회원: 010-1234-5678 (1001)")));
    EXPECT_EQ(JournalUnwrittenCount(), 1) << "a booking without an answer keeps no rows";
    QVector<JournalDayRow> day;
    ASSERT_TRUE(JournalLoadDay(kDay, day));
    ASSERT_EQ(Listed(day), 1);
    EXPECT_EQ(day[0].cells[3], QStringLiteral("150 P\r\n적립"));
    EXPECT_EQ(journaltest::FileRows().size(), 1);
    EXPECT_EQ(JournalUnwrittenCount(), 0);
}

// Two bookings of the same member, amount and second, both kept while the journal is locked
// (two clients on one folder): their rows are equal, and each is written once and only once,
// two written for two kept; each kept key reaches its own row. Likewise two programs killed
// while writing equal rows: the one whose write went through is told by the IDs it noted, the
// other's rows are kept and written.
TEST_F(JournalLockTest, TwoEqualKeptRowsBecomeTwoRows) {
    SetJetBusyTimeoutMs(20);
    QVector<JournalDayRow> kept;
    {
        OtherWriter lock(LockKind::Exclusive);
        ASSERT_TRUE(lock.held());
        for (int client = 0; client < 2; ++client)
            EXPECT_EQ(JournalBookRows(JournalRowsOf(Purchase())), JournalKeeping::KeptBeside);
        EXPECT_FALSE(JournalLoadDay(kDay, kept));  // the list under their kept keys
    }
    SetJetBusyTimeoutMs(-1);
    EXPECT_EQ(JournalUnwrittenCount(), 4);
    ASSERT_EQ(kept.size(), 4);
    QVector<JournalDayRow> day;
    EXPECT_TRUE(JournalLoadDay(kDay, day));
    EXPECT_EQ(day.size(), 4);
    EXPECT_EQ(journaltest::FileRows().size(), 4) << "two kept, two written";
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("일지에 쓰지 못했던 행: 4행 기록, 남은 것 0행")));
    QSet<qint64> reached;
    for (const JournalDayRow& r : kept) {
        if (r.kind != kJournalSaved) continue;
        const qint64 key = r.cells[1].toLongLong();
        ASSERT_LT(key, 0);
        EXPECT_TRUE(JournalSetKind(key, kJournalSavedCancelled, QStringLiteral("Save_적립_취소")));
    }
    for (const QVariantMap& r : journaltest::FileRows())
        if (r.value(QStringLiteral("포인트")).toInt() == 150) reached << r.value(QStringLiteral("종류")).toLongLong();
    EXPECT_EQ(reached, QSet<qint64>{kJournalSavedCancelled}) << "both accumulation rows cancelled";

    ASSERT_TRUE(journaltest::InstallFreshJournal());
    QFile::remove(JournalUnwrittenPath());
    for (const KilledAt at : {KilledAt::AfterTheWrite, KilledAt::DuringTheWrite}) KilledWhileWritingTheBooking(at);
    ASSERT_EQ(journaltest::FileRows().size(), 2);
    EXPECT_FALSE(JournalTakeInterruptedBookings().isEmpty());
    EXPECT_EQ(JournalUnwrittenCount(), 2) << "the rows of the write that never went through";
    ASSERT_TRUE(JournalLoadDay(kDay, day));
    EXPECT_EQ(journaltest::FileRows().size(), 4);
}

// The booking notes of programs that share a process ID (two containers on one volume, two
// computers on one network folder): a note held by another program under this program's old
// name (the process ID alone) is never written over, removed or told while it is held; each
// program's own note has a name of its own; once its program is gone, it is told once.
TEST_F(JournalLockTest, TwoProgramsWithOneProcessIdKeepTheirNotes) {
    const QString samePid = ProgramPath(QStringLiteral("mvkMaster.booking.") + QString::number(::getpid()));
    const QByteArray theirs = R"({"numt":"2002","phone":"010-2222-3333","amount":"7000","points":"","coupon":"",)"
                              R"("at":"2024-05-01 09:00:00","call":"x"})";
    int go[2], ready[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(go[1]);
        ::close(ready[0]);
        // The other program: its note, written and held locked while its booking waits; and a
        // second booking of its own through the program's code.
        const int fd = ::open(QFile::encodeName(samePid).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 &&
                        ::write(fd, theirs.constData(), size_t(theirs.size())) == theirs.size() &&
                        JournalNoteBooking(Purchase(QStringLiteral("3003")), QStringLiteral("call"));
        const char c = ok ? '1' : '0';
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        char wait = 0;
        while (::read(go[0], &wait, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);  // ends before either answer came
    }
    ::close(ready[1]);
    ::close(go[0]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    const QStringList before = QDir(ProgramFolder()).entryList({QStringLiteral("mvkMaster.booking.*")}, QDir::Files);
    ASSERT_EQ(before.size(), 2);

    ASSERT_TRUE(JournalNoteBooking(Purchase(), QStringLiteral("call")));
    EXPECT_NE(JournalBookingPath(), samePid);
    EXPECT_FALSE(before.contains(QFileInfo(JournalBookingPath()).fileName()));
    EXPECT_TRUE(JournalTakeInterruptedBookings().isEmpty()) << "both held by the other program";
    JournalBookingAnswered();
    EXPECT_FALSE(QFile::exists(JournalBookingPath()));
    QFile held(samePid);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    EXPECT_EQ(held.readAll(), theirs) << "neither written over nor removed";
    held.close();
    EXPECT_EQ(QDir(ProgramFolder()).entryList({QStringLiteral("mvkMaster.booking.*")}, QDir::Files), before);

    ::close(go[1]);  // the other program ends
    int status = 0;
    ::waitpid(other, &status, 0);
    const QString told = JournalTakeInterruptedBookings();
    EXPECT_TRUE(told.contains(QStringLiteral("회원: 010-2222-3333 (2002)"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("(3003)"))) << told.toStdString();
    EXPECT_TRUE(QDir(ProgramFolder()).entryList({QStringLiteral("mvkMaster.booking*")}, QDir::Files).isEmpty());
    EXPECT_TRUE(JournalTakeInterruptedBookings().isEmpty()) << "told once";
}

// A program that ended while it replaced a file beside the journal, or while it put its note in
// place, leaves a temporary file: the next start removes it and says so in the day log.
TEST_F(JournalLockTest, TemporaryFilesLeftByAnEndedProgramAreRemovedAtTheNextStart) {
    const QStringList left = {QStringLiteral("mvkMaster.unwritten.new.4242"), QStringLiteral("mvkMaster.pending.new.host.7.x1"),
                              QStringLiteral("mvkMaster.booking-new.host.7.x2")};
    for (const QString& name : left) {
        QFile f(ProgramPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[");
    }
    EXPECT_TRUE(JournalTakeInterruptedBookings().isEmpty());
    for (const QString& name : left) EXPECT_FALSE(QFile::exists(ProgramPath(name))) << name.toStdString();
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("끝난 프로그램이 쓰던 중에 남긴 임시 파일을 지움"))) << log.toStdString();
    for (const QString& name : left) EXPECT_TRUE(log.contains(name));
}

// Whoever shares the folder sees this program's tag in its notes' names, and so the temporary
// name of its next replace of a file beside the journal, and a killed program's note by its
// name: a link planted at either is never written through. The kept rows go into a file of
// their own; a note's link is no note, its target neither read nor changed.
TEST_F(JournalLockTest, ALinkAtATemporaryNameOrANotesNameNeverChangesItsTarget) {
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("target"));
    const auto plant = [&](const QString& name, const QByteArray& bytes) {
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        t.write(bytes);
        t.close();
        QFile::remove(name);
        ASSERT_TRUE(QFile::link(target, name));
    };
    const auto targetBytes = [&] {
        QFile t(target);
        return t.open(QIODevice::ReadOnly) ? t.readAll() : QByteArray("<missing>");
    };
    {
        SCOPED_TRACE("the temporary name of the kept rows' file");
        const QString note = QFileInfo(JournalBookingPath()).fileName();
        const QString tag = note.mid(QStringLiteral("mvkMaster.booking.").size()).section(QLatin1Char('.'), 0, -2);
        ASSERT_FALSE(tag.isEmpty());
        const QString temp = JournalUnwrittenPath() + QStringLiteral(".new.") + tag;
        plant(temp, "the user's own file");
        EXPECT_NE(KeptBooking(), 0);
        EXPECT_EQ(targetBytes(), QByteArray("the user's own file"));
        EXPECT_EQ(JournalUnwrittenCount(), 2);
        EXPECT_FALSE(QFileInfo(temp).isSymLink());
    }
    {
        SCOPED_TRACE("a killed program's note");
        KilledWhileWritingTheBooking(KilledAt::DuringTheWrite);
        const QStringList notes = QDir(ProgramFolder()).entryList({QStringLiteral("mvkMaster.booking.*")}, QDir::Files);
        ASSERT_EQ(notes.size(), 1);
        const QString name = ProgramPath(notes[0]);
        QFile left(name);
        ASSERT_TRUE(left.open(QIODevice::ReadOnly));
        const QByteArray bytes = left.readAll();
        left.close();
        plant(name, bytes);
        JournalTakeInterruptedBookings();
        EXPECT_EQ(targetBytes(), bytes) << "the rows' keys are never noted through the link";
    }
}

// The lock beside the journal is waited for as the journal's own is: in the event loop (timers
// run meanwhile), for the journal's wait, while another program holds it; a lock the folder
// refuses is told at once as the failure it is. Either way nothing beside the journal changes:
// a cancellation the journal refused is kept for the run, not in its file. The booking's note
// is the booking's own file: it is made at once, without that lock.
TEST_F(JournalLockTest, TheLockBesideTheJournalIsWaitedForBoundedAndARefusalIsAFailure) {
    const QString failed = ProgramPath(QStringLiteral("mvkMaster.lock")) + QStringLiteral(" 잠금 실패: ");
    const auto notes = [] {
        return QDir(ProgramFolder()).entryList({QStringLiteral("mvkMaster.booking*")}, QDir::Files | QDir::Hidden).size();
    };
    ASSERT_TRUE(JournalWriteRows(JournalRowsOf(Purchase())));
    const QList<QVariantMap> rows = journaltest::FileRows();
    ASSERT_EQ(rows.size(), 2);
    ASSERT_TRUE(journaltest::ExecRaw(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 적립사용 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const auto cancel = [&](int row) {
        return JournalSetKind(rows[row].value(QStringLiteral("ID")).toLongLong(), kJournalSavedCancelled,
                              QStringLiteral("Save_적립_취소"));
    };
    // Timers of this test that found no wait to run in go with it.
    bool ranDuringTheNote = false, ranDuringTheWait = false, ranDuringTheCall = false;
    const QObject timers;
    SetJetBusyTimeoutMs(150);
    {
        journaltest::BesideLockHeldElsewhere other;
        ASSERT_TRUE(other.held());
        QTimer::singleShot(0, &timers, [&] { ranDuringTheNote = true; });
        EXPECT_TRUE(JournalNoteBooking(Purchase(), QStringLiteral("call")));
        EXPECT_FALSE(ranDuringTheNote) << "not waited for";
        EXPECT_EQ(notes(), 1);
        JournalBookingAnswered();
        EXPECT_EQ(notes(), 0);
        QTimer::singleShot(0, &timers, [&] { ranDuringTheWait = true; });
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(cancel(0));
        EXPECT_GE(t.elapsed(), 150);
        EXPECT_TRUE(ranDuringTheWait);
        EXPECT_TRUE(testenv::ReadDayLog().contains(failed + QStringLiteral("다른 프로그램이 ")));
        EXPECT_FALSE(QFile::exists(JournalOutstandingPath()));
        EXPECT_EQ(JournalOutstandingKinds().size(), 1) << "kept for the run";
    }
    int calls = 0;
    SetFlockCall([&](int, int) {
        ++calls;
        errno = ENOLCK;
        return -1;
    });
    QTimer::singleShot(0, &timers, [&] { ranDuringTheCall = true; });
    EXPECT_FALSE(cancel(1));
    SetFlockCall(nullptr);
    EXPECT_EQ(calls, 1) << "a refusal is not waited out";
    EXPECT_FALSE(ranDuringTheCall);
    EXPECT_TRUE(testenv::ReadDayLog().contains(failed + QStringLiteral("(%1) ").arg(ENOLCK)));
    EXPECT_FALSE(QFile::exists(JournalOutstandingPath()));
    EXPECT_EQ(JournalOutstandingKinds().size(), 2);
    EXPECT_FALSE(cancel(1));
    EXPECT_TRUE(QFile::exists(JournalOutstandingPath())) << "once the lock can be had";
    EXPECT_EQ(JournalOutstandingKinds().size(), 2);
}

// The catch-up of kept rows notes their IDs beside the journal inside its write transaction,
// which every other client's write waits on: the lock beside is tried there once and never
// waited for. Held by another program, the catch-up writes nothing and the rows wait for the
// next chance, which writes them.
TEST_F(JournalLockTest, NoWaitForTheLockBesideInsideAWriteOfTheJournal) {
    ASSERT_LT(KeptBooking(), 0);
    ASSERT_EQ(JournalUnwrittenCount(), 2);
    // Whether the program holds the journal's write lock: another writer cannot begin now.
    const auto journalHeld = [] {
        bool held = false;
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
            c.setDatabaseName(journaltest::JournalPath());
            c.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            c.open();
            QSqlQuery q(c);
            held = !q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            q.exec(QStringLiteral("ROLLBACK"));
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("probe"));
        return held;
    };
    int triesInside = 0, triesOutside = 0;
    SetFlockCall([&](int fd, int op) {
        ++(journalHeld() ? triesInside : triesOutside);
        return ::flock(fd, op);
    });
    SetJetBusyTimeoutMs(150);
    const qsizetype logFrom = testenv::ReadDayLog().size();
    {
        journaltest::BesideLockHeldElsewhere other;
        ASSERT_TRUE(other.held());
        QVector<JournalDayRow> day;
        EXPECT_TRUE(JournalLoadDay(kDay, day));
        EXPECT_EQ(Listed(day), 2);
    }
    SetFlockCall(nullptr);
    EXPECT_EQ(triesInside, 1) << "tried once inside the write";
    EXPECT_TRUE(journaltest::FileRows().isEmpty()) << "nothing committed without the IDs noted";
    EXPECT_EQ(JournalUnwrittenCount(), 2);
    EXPECT_TRUE(testenv::ReadDayLog().mid(logFrom).contains(QStringLiteral("잡고 있음(일지를 쓰는 중이라 기다리지 않음)")));
    QVector<JournalDayRow> day;
    ASSERT_TRUE(JournalLoadDay(kDay, day));
    EXPECT_EQ(journaltest::FileRows().size(), 2) << "the next chance writes them";
    EXPECT_EQ(JournalUnwrittenCount(), 0);
    EXPECT_EQ(Listed(day), 2);
}

// Every name made, replaced or removed beside the journal lasts past a power loss: the folder
// is synced after it. A file beside replaced, the booking's note put in place, removed once the
// booking is answered, and removed by the start that takes it when its program ended.
TEST_F(JournalLockTest, EachNameMadeOrRemovedBesideTheJournalIsSynced) {
    const auto notes = [] {
        return QDir(ProgramFolder()).entryList({QStringLiteral("mvkMaster.booking*")}, QDir::Files | QDir::Hidden).size();
    };
    int syncs = 0;
    qsizetype notesAtSync = -1;
    bool keptAtSync = false;
    SetJournalFolderSyncHook([&] {
        ++syncs;
        notesAtSync = notes();
        keptAtSync = QFile::exists(JournalUnwrittenPath());
    });
    ASSERT_TRUE(JournalNoteBooking(Purchase(), QStringLiteral("call")));
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(notesAtSync, 1) << "the note in place";
    JournalBookingAnswered();
    EXPECT_EQ(syncs, 2);
    EXPECT_EQ(notesAtSync, 0) << "the note removed";
    ASSERT_LT(KeptBooking(), 0);
    EXPECT_GT(syncs, 2);
    EXPECT_TRUE(keptAtSync) << "the rows kept beside";
    KilledWhileWritingTheBooking(KilledAt::AfterTheWrite);
    ASSERT_EQ(notes(), 1);
    const int before = syncs;
    EXPECT_TRUE(JournalTakeInterruptedBookings().isEmpty()) << "its rows are all in the journal";
    EXPECT_GT(syncs, before);
    EXPECT_EQ(notesAtSync, 0) << "the ended program's note removed";
    SetJournalFolderSyncHook(nullptr);
}
