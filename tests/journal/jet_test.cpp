// The local database routines against real files: a missing file, a file that is no database,
// a database another connection holds locked, and the ordinary cases.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "common/test_env.h"
#include "foundation/lib_jet.h"
#include "foundation/notice.h"
#include "common/journal_fixture.h"

namespace {
// Each test starts from a cleared program folder and a newly installed journal, so counts of log
// lines and row IDs start from nothing.
struct JetTest : ::testing::Test {
    ScopedMsgBoxAnswers boxes;
    // Bound to a member of boxes, so it has to be declared after it.
    const QStringList& messages = boxes.shown;
    QList<int> waits;
    void SetUp() override {
        testenv::ClearProgramFolder();
        // The hook notes the length of each wait and returns at once, so the retries are counted
        // without the test sleeping. It holds this, so TearDown has to take it out before the
        // fixture goes.
        SetJetWaitHook([this](int ms) { waits << ms; });
        // The locks these tests take last until released: no engine wait in front of the retries.
        SetJetBusyTimeoutMs(0);
        // A fatal failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(journaltest::InstallFreshJournal());
    }
    void TearDown() override {
        SetJetWaitHook(nullptr);
        // Only one test sets this hook, but it holds references to that test's local counters, so
        // it is cleared for all of them.
        SetJetLockHook(nullptr);
        SetJetBusyTimeoutMs(-1);
    }
    static int Occurrences(const QString& text, const QString& what) { return text.count(what); }
};

// Holds the journal locked from another connection for its lifetime.
struct Locker {
    // Qt keeps connections by name, and adding a second one under the same name replaces the
    // first, so only one Locker may live at a time.
    QString name = QStringLiteral("locker");
    explicit Locker(const QString& path) {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        c.setDatabaseName(path);
        // EXPECT and not ASSERT: the fatal form returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(c.open());
        QSqlQuery q(c);
        // The lock is taken at once, without any write, and belongs to the connection, so it
        // outlasts this query object.
        EXPECT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }
    ~Locker() {
        {
            // The handle and the query live in a block of their own because Qt wants no copy of a
            // connection in use when removeDatabase is called.
            QSqlDatabase c = QSqlDatabase::database(name);
            QSqlQuery q(c);
            q.exec(QStringLiteral("ROLLBACK"));
            c.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};
}  // namespace

TEST_F(JetTest, MissingFileShowsOneMessageAndOneLineWithoutRetry) {
    const QString path = ProgramPath(QStringLiteral("nothere.mdb"));
    JetDbPtr db;
    EXPECT_FALSE(JetOpenDB(db, path, false, false, QString()));
    EXPECT_FALSE(db);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("데이터베이스 '") + path +
                               QStringLiteral("'에 접근할 수 없습니다.파일이 없거나, 네트웍이 끊긴 상태입니다."));
    const QString log = testenv::ReadDayLog();
    // The missing file's line begins with "e))", so this count does not mix with the "e)" lines of
    // the other failures.
    EXPECT_EQ(Occurrences(log, QStringLiteral("e))JetOpenDB[")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("/]") + path + QStringLiteral(" 파일을 열 수 없어 Open Function 종료......")));
    EXPECT_TRUE(waits.isEmpty());
}

TEST_F(JetTest, FolderIsNotADatabaseFile) {
    JetDbPtr db;
    // The path exists, so a check for existence alone would let it through. It is answered with a
    // box, as a missing file is.
    EXPECT_FALSE(JetOpenDB(db, ProgramFolder(), false, false, QString()));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(JetTest, FileThatIsNoDatabaseGivesOneLineNoMessageNoRetry) {
    const QString path = ProgramPath(QStringLiteral("text.mdb"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 40 lines of 69 bytes make 2760, well past SQLite's 100-byte header, so the file is turned
    // down for its content and not for being too short.
    f.write(QByteArray("This is a plain text file, long enough to hold a page header or two.\n").repeated(40));
    // Closed before the open, so the buffered bytes are really in the file.
    f.close();
    JetDbPtr db;
    EXPECT_FALSE(JetOpenDB(db, path, false, false, QString()));
    EXPECT_TRUE(messages.isEmpty());
    // Waiting cannot turn this file into a database, so the first failure is final.
    EXPECT_TRUE(waits.isEmpty());
    const QString log = testenv::ReadDayLog();
    EXPECT_EQ(Occurrences(log, QStringLiteral("e)JetOpenDB[")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("]") + path + QStringLiteral(": (3343) ")));
}

TEST_F(JetTest, LockedDatabaseOpenRetriesTwiceThenGivesUp) {
    // The lock is there before the open. SQLite itself opens a file without reading it, so a
    // failure here means JetOpenDB also touches the content.
    Locker lock(journaltest::JournalPath());
    JetDbPtr db;
    EXPECT_FALSE(JetOpenDB(db, journaltest::JournalPath(), false, false, QString()));
    ASSERT_EQ(waits.size(), 2);
    // The ranges are those of JetRetryWaitMs for counts 1 and 2: 3 to 22 ms, then four times that,
    // 12 to 88 ms.
    EXPECT_GE(waits[0], 3);
    EXPECT_LE(waits[0], 22);
    EXPECT_GE(waits[1], 12);
    EXPECT_LE(waits[1], 88);
    const QString log = testenv::ReadDayLog();
    const QString path = journaltest::JournalPath();
    // The number before the slash counts the retries already made and the one after it is the wait
    // that follows, so two waits give ":0/", ":1/" and then ":2 Tries DONE.".
    EXPECT_TRUE(log.contains(path + QStringLiteral(":0/%1 Tries/Waits\r\n(3008) ").arg(waits[0])));
    EXPECT_TRUE(log.contains(path + QStringLiteral(":1/%1 Tries/Waits\r\n(3008) ").arg(waits[1])));
    EXPECT_TRUE(log.contains(path + QStringLiteral(":2 Tries DONE.")));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(JetTest, LockedDatabaseRecordsetAndExecRetryThreeTimes) {
    JetDbPtr db;
    // Opened before the lock is taken, so that the statements are what fails and not the open.
    ASSERT_TRUE(JetOpenDB(db, journaltest::JournalPath(), false, false, QString()));
    Locker lock(journaltest::JournalPath());
    JetRsPtr rs;
    EXPECT_FALSE(JetOpenRST(db.get(), rs, QStringLiteral("SELECT * FROM 적립사용 WHERE ID = ?"), dbOpenDynaset, 0, 0, {7}));
    EXPECT_EQ(waits.size(), 3);
    long n = -1;
    EXPECT_FALSE(JetExec(db.get(), QStringLiteral("UPDATE 적립사용 SET 종류 = 3 WHERE ID = ?"), dbFailOnError, n, {7}));
    // The list is never cleared: three waits of the recordset and three of the update.
    EXPECT_EQ(waits.size(), 6);
    const QString log = testenv::ReadDayLog();
    // The log shows the statement with its value filled in, "ID = 7", though it is run with a
    // placeholder.
    EXPECT_TRUE(log.contains(QStringLiteral("e)JetOpenRST[30]SELECT * FROM 적립사용 WHERE ID = 7:3 Tries DONE.")));
    EXPECT_TRUE(log.contains(QStringLiteral("e)JetExec[40]UPDATE 적립사용 SET 종류 = 3 WHERE ID = 7:0/")));
    EXPECT_TRUE(log.contains(QStringLiteral("e)JetExec[40]UPDATE 적립사용 SET 종류 = 3 WHERE ID = 7:3 Tries DONE.")));
}

TEST_F(JetTest, TableThatExistsIsOneLineAndNoRetry) {
    JetDbPtr db;
    ASSERT_TRUE(JetOpenDB(db, journaltest::JournalPath(), false, false, QString()));
    long n = 0;
    // The fresh journal already has this table. That is an error no wait can cure, so unlike a
    // lock it gets one line without a count of tries.
    const QString sql = QStringLiteral("CREATE TABLE 적립사용 (ID INTEGER)");
    EXPECT_FALSE(JetExec(db.get(), sql, dbFailOnError, n));
    EXPECT_TRUE(waits.isEmpty());
    const QString log = testenv::ReadDayLog();
    EXPECT_EQ(Occurrences(log, QStringLiteral("e)JetExec[")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("e)JetExec[40]") + sql + QStringLiteral(": (3010) ")));
}

TEST_F(JetTest, EmptyQueryIsTrueWithNoRows) {
    JetDbPtr db;
    ASSERT_TRUE(JetOpenDB(db, journaltest::JournalPath(), false, false, QString()));
    JetRsPtr rs;
    EXPECT_TRUE(JetOpenRST(db.get(), rs, QStringLiteral("SELECT * FROM 적립사용 WHERE rDate = ?"), dbOpenDynaset, 0, 0,
                           {QStringLiteral("2024-01-01")}));
    // No rows still gives a recordset, so a caller tells an empty result from a failure by the
    // return value.
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_TRUE(rs->EOF_());
    EXPECT_TRUE(testenv::ReadDayLog().isEmpty());
}

TEST_F(JetTest, ValuesAreBoundNeverSpliced) {
    // The quote would end a text literal if the value were put into the statement. Bound, it is
    // plain text, and the same value must find its row again below.
    const QString hostile = QStringLiteral("x'; DROP TABLE 적립사용; --");
    JetDbPtr db;
    ASSERT_TRUE(JetOpenDB(db, journaltest::JournalPath(), false, false, QString()));
    long n = 0;
    qint64 id = 0;
    ASSERT_TRUE(JetExec(db.get(), QStringLiteral("INSERT INTO 적립사용 (numt, 종류) VALUES (?, ?)"), dbFailOnError, n,
                        {hostile, 1}, &id));
    // The first row of an empty table, its ID handed back through the last argument.
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(JetExec(db.get(), QStringLiteral("UPDATE 적립사용 SET 종류 = 4 WHERE numt = ?"), dbFailOnError, n, {hostile}));
    EXPECT_EQ(n, 1);
    JetRsPtr back;
    ASSERT_TRUE(JetOpenRST(db.get(), back, QStringLiteral("SELECT * FROM 적립사용 WHERE numt = ?"), dbOpenDynaset, 0, 0, {hostile}));
    ASSERT_EQ(back->RecordCount(), 1);
    EXPECT_EQ(back->Field(QStringLiteral("numt")).toString(), hostile);
    EXPECT_EQ(back->Field(QStringLiteral("종류")).toInt(), 4);
    // The insert did not name this column; the table fills it.
    EXPECT_FALSE(back->Field(QStringLiteral("mDateTime")).toString().isEmpty());
}

// One wait for a lock covers every call made under it: the first call waits it out in the event
// loop, the calls after it meet the lock without waiting again; each call then makes its own
// retries with their lines, one try each; without one, each call waits.
TEST_F(JetTest, OneLockWaitCoversTheCallsUnderIt) {
    int began = 0, gaveUp = 0;
    // Any event other than Began is counted as giving up.
    SetJetLockHook([&](JetLockEvent e) { (e == JetLockEvent::Began ? began : gaveUp)++; });
    JetDbPtr db;
    ASSERT_TRUE(JetOpenDB(db, journaltest::JournalPath(), false, false, QString()));
    Locker lock(journaltest::JournalPath());
    const QString sql = QStringLiteral("UPDATE 적립사용 SET 종류 = 3 WHERE ID = ?");
    long n = 0;
    QElapsedTimer t;
    {
        // Covers the calls up to the end of this block, and its 120 ms hold although SetUp set the
        // busy time-out to 0.
        JetLockWait wait(120);
        t.start();
        EXPECT_FALSE(JetExec(db.get(), sql, dbFailOnError, n, {7}));
        EXPECT_GE(t.elapsed(), 120);
        EXPECT_TRUE(wait.gaveUp());
        // The wait is already spent, so this call and the next go straight to their retries.
        EXPECT_FALSE(JetExec(db.get(), sql, dbFailOnError, n, {8}));
        JetRsPtr rs;
        EXPECT_FALSE(JetOpenRST(db.get(), rs, QStringLiteral("SELECT * FROM 적립사용 WHERE ID = ?"), dbOpenDynaset, 0, 0, {7}));
    }
    // Three calls met the lock, but only the first began a wait.
    EXPECT_EQ(began, 1);
    EXPECT_EQ(gaveUp, 1);
    // Three retries of each call follow the spent wait (the waits of this test are counted, not
    // made), each with its line, and the give-up line counts them.
    EXPECT_EQ(waits.size(), 9);
    const QString log = testenv::ReadDayLog();
    EXPECT_EQ(log.count(QStringLiteral(" Tries/Waits\r\n(3008) ")), 9);
    // Each of the three calls logs each of its three retries once, which makes the nine lines
    // above.
    for (const char* tried : {":0/", ":1/", ":2/"}) EXPECT_EQ(log.count(QString::fromLatin1(tried)), 3) << tried;
    EXPECT_EQ(log.count(QStringLiteral(":3 Tries DONE.")), 3);
    EXPECT_FALSE(log.contains(QStringLiteral(":0 Tries DONE.")));
    // Outside the block the busy time-out counts again, and each of the two calls begins a wait of
    // its own: 1 + 2 = 3.
    SetJetBusyTimeoutMs(40);
    EXPECT_FALSE(JetExec(db.get(), sql, dbFailOnError, n, {7}));
    EXPECT_FALSE(JetExec(db.get(), sql, dbFailOnError, n, {8}));
    EXPECT_EQ(began, 3);
}

TEST(JetWait, GrowsWithTheSquareOfTheCountAndIsCut) {
    struct Case {
        int count;
        double r;
        int wait;
    };
    // The values fit the square of the count times a factor that r moves from 3 to 22: 2 * 2 * 3 =
    // 12 and 3 * 3 * 22 = 198. A count of 5 would give 25 * 22 = 550 and is cut to 500.
    for (const Case& c :
         {Case{1, 0.0, 3}, Case{1, 0.999, 22}, Case{2, 0.0, 12}, Case{2, 0.999, 88}, Case{3, 0.999, 198}, Case{5, 0.999, 500}}) {
        EXPECT_EQ(JetRetryWaitMs(c.count, c.r), c.wait) << c.count << " " << c.r;
    }
}
