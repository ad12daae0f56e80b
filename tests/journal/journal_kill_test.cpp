// The journal survives a kill: a helper process (a fork of this test) writes rows through the
// program's journal code in a loop and reports each row once its write has returned; it is
// ended with SIGKILL at a random moment, 200 times. After every kill the file passes SQLite's
// integrity check and holds every row reported as committed, and at most the row being written
// when the kill came besides. A booking whose rows the journal refused is killed at each moment
// of their way beside it, and so is the next start that takes its note: each row is kept once.
// A booking whose rows only its run holds keeps its note until they are written, so a kill loses
// none of them; a kill after every row was committed tells the clerk of no missing row; a
// cancellation of a kept row a killed catch-up wrote stays when the next catch-up is killed.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/failing_folder.h"
#include "common/journal_fixture.h"
#include "common/test_env.h"
#include "counter/counter_journal.h"
#include "foundation/lib_jet.h"
#include "foundation/lib_log.h"
#include "foundation/notice.h"

namespace {
struct FileState {
    QString integrity;
    QSet<qint64> numbers;
};

FileState Inspect() {
    FileState st;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        c.setDatabaseName(journaltest::JournalPath());
        if (c.open()) {
            QSqlQuery q(c);
            if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next()) st.integrity = q.value(0).toString();
            if (q.exec(QStringLiteral("SELECT numt FROM 적립사용")))
                while (q.next()) st.numbers.insert(q.value(0).toLongLong());
            c.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return st;
}

void Say(int fd, const QByteArray& line) {
    const QByteArray l = line + '\n';
    for (qsizetype at = 0; at < l.size();) {
        const ssize_t n = ::write(fd, l.constData() + at, size_t(l.size() - at));
        if (n <= 0) _exit(3);
        at += n;
    }
}

// The helper: one purchase row at a time, numbered from first, until it is killed.
[[noreturn]] void WriteRowsUntilKilled(int fd, qint64 first) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
    for (qint64 n = first; n < first + 100000; ++n) {
        JournalRow r;
        r.kind = kJournalSaved;
        r.numt = QString::number(n);
        r.phone = QStringLiteral("01012345678");
        r.total = r.cash = 10000;
        r.point = 500;
        // Every third row short, the others long enough to span several pages, so a write
        // touches many pages that a kill can fall between.
        r.copName = QString(int(n % 3) * 5000, QLatin1Char(char('a' + n % 26)));
        r.rDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        r.rDateTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        Say(fd, JournalWriteRows({r}) ? QByteArray::number(n) : "failed " + QByteArray::number(n));
    }
    _exit(0);
}
}  // namespace

TEST(JournalKill, TwoHundredKillsLoseNoCommittedRowAndNeverDamageTheFile) {
    ASSERT_TRUE(journaltest::InstallFreshJournal());
    SetJetWaitHook([](int) {});
    ASSERT_EQ(Inspect().integrity, QStringLiteral("ok"));  // also loads the SQLite driver before any fork
    {
        // The program's own connection: rollback journal, every commit synced.
        JetDbPtr db;
        ASSERT_TRUE(JetOpenDB(db, journaltest::JournalPath()));
        QSqlQuery q(db->connection());
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("delete"));
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA synchronous")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);  // FULL
        q.finish();
        db->Close();
    }
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    constexpr int kKills = 200;
    QSet<qint64> committed;
    qint64 next = 1;
    int corrupt = 0, lost = 0, unreported = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteRowsUntilKilled(fds[1], next);
        }
        close(fds[1]);
        // A random moment: after 0 to 3 reported rows (a write takes from a few to some tens of
        // milliseconds, by the disk's load), then 0 to 20 ms more in microseconds, so every step
        // of a write gets hit: opening, reading, the insert, the commit's journal and its sync.
        QByteArray out;
        char buf[4096];
        const int rowsFirst = int(rng.bounded(4));
        for (int waited = 0; out.count('\n') < rowsFirst && waited < 1000; ++waited) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 10) > 0) {
                const ssize_t n = read(fds[0], buf, sizeof buf);
                if (n <= 0) break;
                out.append(buf, n);
            }
        }
        usleep(rng.bounded(20000));
        ::kill(pid, SIGKILL);  // our own helper
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill;
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, n);
        close(fds[0]);

        qint64 last = next - 1;
        for (const QByteArray& line : out.split('\n')) {
            ASSERT_FALSE(line.startsWith("failed")) << line.toStdString();
            bool ok = false;
            const qint64 n = line.toLongLong(&ok);
            if (!ok) continue;
            committed.insert(n);
            last = qMax(last, n);
        }
        const FileState st = Inspect();
        if (st.integrity != QStringLiteral("ok")) ++corrupt;
        for (qint64 n : committed)
            if (!st.numbers.contains(n)) ++lost;
        // Besides what was reported, only the row being written may be there.
        for (qint64 n : st.numbers) {
            if (committed.contains(n)) continue;
            EXPECT_EQ(n, last + 1) << "kill " << kill;
            ++unreported;
            committed.insert(n);
            last = n;
        }
        next = last + 1;
        ASSERT_EQ(corrupt, 0) << "kill " << kill << ": " << st.integrity.toStdString();
        ASSERT_EQ(lost, 0) << "kill " << kill;
    }
    SetJetWaitHook(nullptr);
    std::printf("kills %d, corrupt files %d, lost committed rows %d, rows committed %lld "
                "(%d of them killed between commit and report)\n",
                kKills, corrupt, lost, static_cast<long long>(next - 1), unreported);
}

namespace {
using journaltest::Purchase;

// A program (a forked child) killed by SIGKILL when it reaches that moment; false when it ran
// to its end without reaching it.
bool KilledAt(JournalStep at, const std::function<void()>& run) {
    return failing::InChild([&] {
               SetJournalStepHook([at](JournalStep s) {
                   if (s == at) ::raise(SIGKILL);
               });
               run();
               return QByteArray("ran to its end");
           })
        .isEmpty();
}

// A start, what it returns; held: while another program holds the journal past the wait.
QString Starting(bool held, const std::function<QString()>& start) {
    std::optional<journaltest::JournalHeldElsewhere> other;
    if (held) {
        other.emplace();
        EXPECT_TRUE(other->held());
        SetJetBusyTimeoutMs(50);
    }
    const QString told = start();
    SetJetBusyTimeoutMs(-1);
    return told;
}
}  // namespace

// The service booked, the journal took the accumulation row and refused the use row (or both),
// and the program was killed at one moment of their way: into the journal, beside it, and the
// note saying so; some of them with a line of the note refused, as a full disk refuses it (the
// keys of the rows about to be kept, or the IDs the rows got). The next start (killed too, while
// it takes the note, in the last cases) and the one after keep each row once. Each case also
// runs with those starts meeting the journal held by another program past the wait: they keep
// what the note tells for certain and leave the rest to the first day list that can read the
// journal, which takes the note, lists its rows and gives its text. Either way the journal ends
// with the two rows, none twice, none left, and the booking is told once.
TEST(JournalKill, AKillAtEachMomentOfKeepingABookingKeepsEachRowOnce) {
    using S = JournalStep;
    using L = JournalNoteLine;
    struct Case {
        const char* name;
        bool bothRefused;
        S killed;
        std::optional<S> startKilled;  // the next start killed while taking the note
        std::optional<L> lineRefused;  // by the booking's note, and by the starts'
    };
    const Case cases[] = {
        {"rows noted", false, S::RowsNoted, {}, {}},
        {"IDs noted, before the commit", false, S::IdsNoted, {}, {}},
        {"committed", false, S::Committed, {}, {}},
        {"keys noted, before keeping", false, S::KeysNoted, {}, {}},
        {"kept, not yet noted", false, S::RowsKept, {}, {}},
        {"kept and noted", false, S::KeptNoted, {}, {}},
        {"both refused: keys noted", true, S::KeysNoted, {}, {}},
        {"both refused: kept, not yet noted", true, S::RowsKept, {}, {}},
        {"the start killed after naming the keys", false, S::IdsNoted, S::TakenKeysNoted, {}},
        {"the start killed after keeping", false, S::IdsNoted, S::TakenRowsKept, {}},
        {"the start killed keeping under the noted keys", false, S::KeysNoted, S::TakenRowsKept, {}},
        {"both refused: the start killed after keeping", true, S::RowsKept, S::TakenRowsKept, {}},
        {"keys refused: before keeping", false, S::KeysNoted, {}, L::Keys},
        {"keys refused: kept, not yet noted", false, S::RowsKept, {}, L::Keys},
        {"keys refused: kept and noted", false, S::KeptNoted, {}, L::Keys},
        {"keys refused, both refused: kept", true, S::RowsKept, {}, L::Keys},
        {"keys refused: the start killed after keeping", false, S::IdsNoted, S::TakenRowsKept, L::Keys},
        {"keys refused: the start killed after keeping what was kept", false, S::RowsKept, S::TakenRowsKept, L::Keys},
        {"IDs refused: at the commit", false, S::IdsNoted, {}, L::Ids},
        {"IDs refused: kept, not yet noted", false, S::RowsKept, {}, L::Ids},
        {"IDs refused: the start killed after keeping", false, S::KeysNoted, S::TakenRowsKept, L::Ids},
    };
    const QString refuse = QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 적립사용 %1 BEGIN SELECT RAISE(ABORT, "
                                          "'refused'); END");
    const QString answered = QStringLiteral("응답을 받은 뒤");
    const QDate day(2024, 5, 1);
    ScopedMsgBoxAnswers boxes;
    // What this test sets is set back however it ends, so the tests after it meet none of it.
    struct Restored {
        ~Restored() {
            SetJetWaitHook(nullptr);
            SetJournalNoteLineRefusal(nullptr);
            SetJetBusyTimeoutMs(-1);
        }
    } restored;
    SetJetWaitHook([](int) {});  // what is tried here is each row once, not the retries' waits
    for (const bool held : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (held ? ", the starts meeting a held journal" : ""));
            testenv::ClearProgramFolder();
            ASSERT_TRUE(journaltest::InstallFreshJournal());
            ASSERT_TRUE(journaltest::ExecRaw(refuse.arg(c.bothRefused ? QString() : QStringLiteral("WHEN NEW.포인트 = 0"))));
            const auto refusing = [&c] {
                SetJournalNoteLineRefusal([refused = c.lineRefused](L line) { return refused == line; });
            };
            EXPECT_TRUE(KilledAt(c.killed, [&] {
                refusing();
                JournalNoteBooking(Purchase(), QStringLiteral("call"));
                JournalBookRows(JournalRowsOf(Purchase()));
                JournalBookingAnswered();
            }));
            ASSERT_TRUE(journaltest::ExecRaw(QStringLiteral("DROP TRIGGER refuse")));
            refusing();
            QString told = Starting(held, [&] {
                if (c.startKilled) {
                    EXPECT_TRUE(KilledAt(*c.startKilled, [] { JournalTakeInterruptedBookings(); }));
                }
                return JournalTakeInterruptedBookings();
            });
            QVector<JournalDayRow> listed;
            if (held) {
                // What only the journal tells (a commit noted, not known to have gone through) was
                // left; the day list, reading the journal now, takes it, and the list is whole.
                QString taken;
                const bool left = JournalBookingsLeft();
                ASSERT_TRUE(JournalLoadDay(day, listed, &taken));
                EXPECT_FALSE(JournalBookingsLeft());
                EXPECT_EQ(listed.size(), 2);
                EXPECT_LE(journaltest::FileRows().size(), 2);
                if (!left) EXPECT_TRUE(taken.isEmpty());
                told += taken;
                told += JournalTakeInterruptedBookings();
            }
            SetJournalNoteLineRefusal(nullptr);
            EXPECT_EQ(told.count(answered), 1) << told.toStdString();
            ASSERT_TRUE(JournalLoadDay(day, listed));
            EXPECT_EQ(listed.size(), 2);
            const QList<QVariantMap> rows = journaltest::FileRows();
            ASSERT_EQ(rows.size(), 2) << "each row once";
            EXPECT_EQ(rows[0].value(QStringLiteral("포인트")).toInt() + rows[1].value(QStringLiteral("포인트")).toInt(), 150);
            EXPECT_EQ(JournalUnwrittenCount(), 0);
            EXPECT_TRUE(JournalTakeInterruptedBookings().isEmpty()) << "told once";
        }
    }
    SetJetWaitHook(nullptr);
    testenv::ClearProgramFolder();
}

// A line a write of the journal logs while it holds the journal (a row the journal refuses) is
// in the day log at once, each in its place: a program killed before the commit has written it.
TEST(JournalKill, ALineOfAWriteIsInTheDayLogWhenTheProgramIsKilledBeforeTheCommit) {
    ASSERT_TRUE(journaltest::InstallFreshJournal());
    ASSERT_TRUE(journaltest::ExecRaw(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON 적립사용 WHEN NEW.포인트 = 0 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    ScopedMsgBoxAnswers boxes;
    SetJetWaitHook([](int) {});
    EXPECT_TRUE(KilledAt(JournalStep::IdsNoted, [] {
        LogWrite(QStringLiteral("before the write"));
        JournalBookRows(JournalRowsOf(Purchase()));
    }));
    SetJetWaitHook(nullptr);
    EXPECT_TRUE(journaltest::FileRows().isEmpty()) << "killed before the commit";
    const QString log = testenv::ReadDayLog();
    const qsizetype before = log.indexOf(QStringLiteral("]before the write\r\n"));
    const qsizetype refused = log.indexOf(
        QStringLiteral("E)frm적립사용->MDB_적립_사용 SQL EXEC Error: \r\nINSERT INTO 적립사용"));
    EXPECT_GE(before, 0) << log.toStdString();
    EXPECT_GT(refused, before) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("SQL EXEC Error")), 1) << log.toStdString();
    EXPECT_TRUE(boxes.shown.isEmpty());
    testenv::ClearProgramFolder();
}

namespace {
// The waits a test sets are set back however it ends, so the tests after it meet none of them.
struct WaitsRestored {
    ~WaitsRestored() {
        SetJetWaitHook(nullptr);
        SetJetBusyTimeoutMs(-1);
    }
};

int NotesInTheFolder() {
    return int(QDir(ProgramFolder()).entryList({QStringLiteral("mvkMaster.booking*")}, QDir::Files | QDir::Hidden).size());
}
}  // namespace

// A booking whose rows only its run holds (the journal held by another writer past the wait, and
// the lock beside it kept by a stopped program) keeps its note, held, until its rows are written:
// a program killed right after the booking, or after cancelling one of its rows, or as a
// catch-up of its run commits the rows, or after that catch-up, loses no row, writes none twice
// and keeps the cancellation, also where the note's line naming the rows' kept keys did not reach
// it. The next start tells the clerk only where the journal lacks a row.
TEST(JournalKill, ABookingKeptForTheRunKeepsItsNoteUntilItsRowsAreWritten) {
    enum class Killed { AfterTheBooking, AfterCancellingARow, AtTheCommitOfACatchUp, AfterTheCatchUp };
    struct Case {
        const char* name;
        Killed killed;
        int rowsWritten;  // by the killed program
        int notesLeft;    // by it
        bool told;
        bool keysRefused = false;  // the note's line naming the rows' kept keys, as a full disk refuses it
    };
    const Case cases[] = {
        {"after the booking", Killed::AfterTheBooking, 0, 1, true},
        {"after cancelling a row", Killed::AfterCancellingARow, 0, 1, true},
        {"at the commit of a catch-up", Killed::AtTheCommitOfACatchUp, 2, 1, false},
        {"after the catch-up", Killed::AfterTheCatchUp, 2, 0, false},
        {"keys refused: after the booking", Killed::AfterTheBooking, 0, 1, true, true},
        {"keys refused: after cancelling a row", Killed::AfterCancellingARow, 0, 1, true, true},
        {"keys refused: at the commit of a catch-up", Killed::AtTheCommitOfACatchUp, 2, 1, false, true},
    };
    const QString answered = QStringLiteral("응답을 받은 뒤");
    const QDate day(2024, 5, 1);
    ScopedMsgBoxAnswers boxes;
    struct Restored {
        ~Restored() { SetJetWaitHook(nullptr); }
    } restored;
    SetJetWaitHook([](int) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::ClearProgramFolder();
        ASSERT_TRUE(journaltest::InstallFreshJournal());
        const QByteArray out = failing::InChild([&] {
            SetJetBusyTimeoutMs(20);
            // The others' holds, under a connection and a descriptor that are not the program's.
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            holder.setDatabaseName(journaltest::JournalPath());
            const int lock = ::open(QFile::encodeName(ProgramPath(QStringLiteral("mvkMaster.lock"))).constData(),
                                    O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (!holder.open() || !QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")) || ::flock(lock, LOCK_EX) != 0)
                return QByteArray("not held");
            if (c.keysRefused) SetJournalNoteLineRefusal([](JournalNoteLine line) { return line == JournalNoteLine::Keys; });
            JournalNoteBooking(Purchase(), QStringLiteral("call"));
            const JournalKeeping how = JournalBookRows(JournalRowsOf(Purchase()));
            JournalBookingAnswered();
            SetJournalNoteLineRefusal(nullptr);
            if (how != JournalKeeping::KeptInTheNoteUnlocked) return QByteArray("kept otherwise");
            if (c.killed == Killed::AfterTheBooking) ::raise(SIGKILL);
            if (c.killed == Killed::AfterCancellingARow) {
                // The service undid the accumulation; the journal still cannot be written.
                QVector<JournalDayRow> listed;
                JournalLoadDay(day, listed);
                for (const JournalDayRow& r : listed)
                    if (r.kind == kJournalSaved)
                        JournalSetKind(r.cells[1].toLongLong(), kJournalSavedCancelled, QStringLiteral("Save_적립_취소"));
                ::raise(SIGKILL);
            }
            QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
            if (c.killed == Killed::AtTheCommitOfACatchUp)
                SetJournalStepHook([](JournalStep s) {
                    if (s == JournalStep::CaughtUp) ::raise(SIGKILL);
                });
            QVector<JournalDayRow> listed;
            JournalLoadDay(day, listed);  // the next chance: the journal takes the rows
            if (c.killed == Killed::AfterTheCatchUp) ::raise(SIGKILL);
            return QByteArray("ran to its end");
        });
        ASSERT_TRUE(out.isEmpty()) << out.toStdString();
        EXPECT_EQ(journaltest::FileRows().size(), c.rowsWritten);
        EXPECT_EQ(NotesInTheFolder(), c.notesLeft);
        const QString told = JournalTakeInterruptedBookings();
        EXPECT_EQ(told.count(answered), c.told ? 1 : 0) << told.toStdString();
        QVector<JournalDayRow> listed;
        ASSERT_TRUE(JournalLoadDay(day, listed));
        EXPECT_EQ(listed.size(), 2);
        const QList<QVariantMap> rows = journaltest::FileRows();
        ASSERT_EQ(rows.size(), 2) << "each row once";
        EXPECT_EQ(rows[0].value(QStringLiteral("종류")).toInt(),
                  c.killed == Killed::AfterCancellingARow ? kJournalSavedCancelled : kJournalSaved);
        EXPECT_EQ(JournalUnwrittenCount(), 0);
        EXPECT_EQ(NotesInTheFolder(), 0);
        EXPECT_TRUE(JournalTakeInterruptedBookings().isEmpty()) << "told once";
    }
    testenv::ClearProgramFolder();
}

// A catch-up wrote kept rows (their tries noted beside them) and was killed before it marked them
// written; the journal then could not be read, so the day list showed the kept copies, and one
// was cancelled there (the service undid it). The next catch-up finds the rows by their tries and
// carries the cancellation over to the written row: killed at each change it makes beside the
// journal, the written row ends cancelled, so it can never be cancelled on the service again.
TEST(JournalKill, ACancellationOfAKeptRowACatchUpWroteStaysWhenTheNextCatchUpIsKilled) {
    const QDate day(2024, 5, 1);
    ScopedMsgBoxAnswers boxes;
    const WaitsRestored restored;
    SetJetWaitHook([](int) {});
    for (const int killedAt : {1, 2, 0}) {  // the folder sync the next catch-up is killed at; 0: none
        SCOPED_TRACE(killedAt);
        testenv::ClearProgramFolder();
        ASSERT_TRUE(journaltest::InstallFreshJournal());
        ASSERT_TRUE(journaltest::ExecRaw(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 적립사용 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        const QByteArray kept = failing::InChild([] {
            return QByteArray(JournalBookRows(JournalRowsOf(Purchase())) == JournalKeeping::KeptBeside ? "kept" : "not kept");
        });
        ASSERT_EQ(kept, "kept");
        ASSERT_TRUE(journaltest::ExecRaw(QStringLiteral("DROP TRIGGER refuse")));
        EXPECT_TRUE(KilledAt(JournalStep::CaughtUp, [&] {
            QVector<JournalDayRow> listed;
            JournalLoadDay(day, listed);
        }));
        ASSERT_EQ(journaltest::FileRows().size(), 2) << "written by the killed catch-up";
        const QByteArray cancelled = failing::InChild([&] {
            const journaltest::JournalHeldElsewhere other;
            SetJetBusyTimeoutMs(20);
            QVector<JournalDayRow> listed;
            JournalLoadDay(day, listed);
            for (const JournalDayRow& r : listed)
                if (r.kind == kJournalSaved && r.cells[1].toLongLong() < 0 &&
                    JournalSetKind(r.cells[1].toLongLong(), kJournalSavedCancelled, QStringLiteral("Save_적립_취소")))
                    return QByteArray("cancelled");
            return QByteArray("not cancelled");
        });
        ASSERT_EQ(cancelled, "cancelled");
        const QByteArray caughtUp = failing::InChild([&] {
            int syncs = 0;
            SetJournalFolderSyncHook([&] {
                if (++syncs == killedAt) ::raise(SIGKILL);
            });
            QVector<JournalDayRow> listed;
            JournalLoadDay(day, listed);
            return QByteArray("ran to its end");
        });
        EXPECT_EQ(caughtUp.isEmpty(), killedAt != 0);
        QVector<JournalDayRow> listed;
        ASSERT_TRUE(JournalLoadDay(day, listed));
        ASSERT_EQ(listed.size(), 2);
        EXPECT_EQ(listed[0].kind, kJournalSavedCancelled);
        const QList<QVariantMap> rows = journaltest::FileRows();
        ASSERT_EQ(rows.size(), 2) << "each row once";
        EXPECT_EQ(rows[0].value(QStringLiteral("종류")).toInt(), kJournalSavedCancelled);
        EXPECT_EQ(rows[1].value(QStringLiteral("종류")).toInt(), kJournalUsed);
        EXPECT_EQ(JournalUnwrittenCount(), 0);
        EXPECT_TRUE(JournalOutstandingKinds().isEmpty());
    }
    testenv::ClearProgramFolder();
}

// A program killed once every row of its booking was committed, before its note went: the next
// start finds them all in the journal and tells the clerk nothing (the day log names the
// booking); so does the day list that takes the note a start left while the journal was held.
TEST(JournalKill, AKillAfterTheCommitOfEveryRowTellsOfNoMissingRow) {
    const QDate day(2024, 5, 1);
    ScopedMsgBoxAnswers boxes;
    const WaitsRestored restored;
    SetJetWaitHook([](int) {});
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "the start meeting a held journal" : "the start reading the journal");
        testenv::ClearProgramFolder();
        ASSERT_TRUE(journaltest::InstallFreshJournal());
        EXPECT_TRUE(KilledAt(JournalStep::Committed, [] {
            JournalNoteBooking(Purchase(), QStringLiteral("call"));
            JournalBookRows(JournalRowsOf(Purchase()));
        }));
        ASSERT_EQ(journaltest::FileRows().size(), 2);
        ASSERT_EQ(NotesInTheFolder(), 1);
        const QString told = Starting(held, [&] {
            const QString text = JournalTakeInterruptedBookings();
            EXPECT_EQ(JournalBookingsLeft(), held);
            return text;
        });
        QString taken;
        QVector<JournalDayRow> listed;
        ASSERT_TRUE(JournalLoadDay(day, listed, &taken));
        EXPECT_EQ(listed.size(), 2);
        EXPECT_TRUE(told.isEmpty()) << told.toStdString();
        EXPECT_TRUE(taken.isEmpty()) << taken.toStdString();
        EXPECT_FALSE(JournalBookingsLeft());
        EXPECT_EQ(NotesInTheFolder(), 0);
        EXPECT_EQ(journaltest::FileRows().size(), 2);
        EXPECT_EQ(JournalUnwrittenCount(), 0);
        EXPECT_TRUE(
            testenv::ReadDayLog().contains(QStringLiteral("->계산완료 중에 종료된 거래: 행은 모두 일지에 기록되어 있음: ")));
        EXPECT_TRUE(boxes.shown.isEmpty());
    }
    testenv::ClearProgramFolder();
}
