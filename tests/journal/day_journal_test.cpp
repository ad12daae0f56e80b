// The day journal: rows of a completed purchase in the SQLite file, the rows of one day as the
// day grid shows them, and the change of a row's kind by a cancellation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "common/test_env.h"
#include "counter/counter_journal.h"
#include "foundation/lib_jet.h"
#include "foundation/lib_log.h"
#include "foundation/notice.h"
#include "common/failing_folder.h"
#include "common/journal_fixture.h"

namespace {
struct DayJournalTest : ::testing::Test {
    ScopedMsgBoxAnswers boxes;
    const QStringList& messages = boxes.shown;
    void SetUp() override {
        testenv::ClearProgramFolder();
        SetJetWaitHook([](int) {});
        // The locks these tests take last until released: no engine wait in front of the retries.
        SetJetBusyTimeoutMs(0);
        ASSERT_TRUE(journaltest::InstallFreshJournal());
    }
    void TearDown() override {
        SetJetWaitHook(nullptr);
        SetJetBusyTimeoutMs(-1);
    }
    static JournalPurchase Purchase(qint32 save, qint32 use, const QString& coupon = QString()) {
        JournalPurchase p;
        p.numt = QStringLiteral("1001");
        p.phoneCaption = QStringLiteral("010-1234-5678");
        p.amount = QStringLiteral("10,000");
        p.cash = QStringLiteral("4000");
        p.card = QStringLiteral("6000");
        p.cashReceipt = QString();
        p.pointsBox = use > 0 ? QString::number(use) : QString();
        p.savePoint = save;
        p.usePoint = use;
        if (!coupon.isEmpty()) {
            p.couponNum = QStringLiteral("77");
            p.couponName = coupon;
            p.couponDiscount = QStringLiteral("2,000");
        }
        p.moment = QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7));
        return p;
    }
};
}  // namespace

TEST_F(DayJournalTest, RowsOfAPurchaseByWhatHappened) {
    struct Case {
        qint32 save, use;
        bool coupon;
        QList<int> kinds;
    };
    const Case cases[] = {
        {150, 0, false, {0}}, {0, 500, false, {1}}, {150, 500, false, {0, 1}}, {150, 500, true, {2, 2}}, {150, 0, true, {2}},
        {0, 500, true, {2}},  {0, 0, true, {}},     {0, 0, false, {}},         {-300, 0, true, {}},      {-300, 0, false, {}},
    };
    for (const Case& c : cases) {
        const auto rows = JournalRowsOf(Purchase(c.save, c.use, c.coupon ? QStringLiteral("생일쿠폰") : QString()));
        QList<int> kinds;
        for (const auto& r : rows) kinds << r.kind;
        EXPECT_EQ(kinds, c.kinds) << c.save << "/" << c.use << "/" << c.coupon;
    }
}

TEST_F(DayJournalTest, PurchaseWithBothWritesTwoRowsOfOneMoment) {
    ASSERT_TRUE(JournalWriteRows(JournalRowsOf(Purchase(150, 500))));
    const auto rows = journaltest::FileRows();
    ASSERT_EQ(rows.size(), 2);
    for (const auto& r : rows) {
        EXPECT_EQ(r["numt"].toString(), "1001");
        EXPECT_EQ(r["휴대번호"].toString(), "01012345678");
        EXPECT_EQ(r["총금액"].toInt(), 10000);
        EXPECT_EQ(r["현금"].toInt(), 4000);
        EXPECT_EQ(r["카드"].toInt(), 6000);
        EXPECT_EQ(r["현금영수증"].toInt(), 0);
        EXPECT_EQ(r["캐쉬백"].toInt(), 500);
        EXPECT_EQ(r["CopNumT"].toInt(), 0);
        EXPECT_EQ(r["CopName"].toString(), "");
        EXPECT_EQ(r["rDate"].toString(), "2024-05-01");
        EXPECT_EQ(r["rDateTime"].toString(), "2024-05-01 09:05:07");
    }
    EXPECT_EQ(rows[0]["종류"].toInt(), 0);
    EXPECT_EQ(rows[0]["포인트"].toInt(), 150);
    EXPECT_EQ(rows[1]["종류"].toInt(), 1);
    EXPECT_EQ(rows[1]["포인트"].toInt(), 0);
}

TEST_F(DayJournalTest, CouponRowsCarryTheCouponAndDescribeIt) {
    ASSERT_TRUE(JournalWriteRows(JournalRowsOf(Purchase(1500, 500, QStringLiteral("생일쿠폰")))));
    const auto file = journaltest::FileRows();
    ASSERT_EQ(file.size(), 2);
    EXPECT_EQ(file[0]["CopNumT"].toInt(), 77);
    EXPECT_EQ(file[0]["Cop캐쉬백"].toInt(), 2000);
    QVector<JournalDayRow> day;
    ASSERT_TRUE(JournalLoadDay(QDate(2024, 5, 1), day));
    ASSERT_EQ(day.size(), 2);
    EXPECT_EQ(day[0].cells[3], QStringLiteral("생일쿠폰\r\n1,500 P 적립"));
    EXPECT_EQ(day[1].cells[3], QStringLiteral("생일쿠폰"));  // the use row has no points of its own
    EXPECT_EQ(day[0].colour, QColor(0, 145, 0));
    EXPECT_EQ(day[0].cells[2], "09:05");
    EXPECT_EQ(day[0].cells[5], QStringLiteral("→"));
    EXPECT_EQ(day[0].cells[6], "2");
    EXPECT_EQ(day[0].cells[7], "1001");
    EXPECT_EQ(day[0].cells[15], QStringLiteral("생일쿠폰"));
    EXPECT_EQ(day[0].cells[18], "2024-05-01 09:05:07");
    EXPECT_FALSE(day[0].cells[19].isEmpty());  // mDateTime given by the table
}

TEST_F(DayJournalTest, DescriptionsAndColoursByKind) {
    struct Case {
        int kind;
        qint32 point, cashback;
        const char* name;
        const char* text;
        QColor colour;
    };
    const QColor cancelled(206, 146, 146);
    const Case cases[] = {
        {0, 1500, 0, "", "1,500 P\r\n적립", QColor(0, 0, 0)},
        {1, 0, 2500, "", "2,500 P\r\n사용", QColor(0, 0, 255)},
        {2, 0, 500, "쿠폰A", "쿠폰A", QColor(0, 145, 0)},
        {3, 1500, 0, "", "[취소] 1,500 P\r\n적립", cancelled},
        {4, 0, 2500, "", "[취소] 2,500 P\r\n사용", cancelled},
        {5, 0, 0, "쿠폰A", "[취소] 쿠폰A", cancelled},
        {5, 300, 0, "쿠폰A", "[취소] 쿠폰A\r\n300 P 적립", cancelled},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JournalDescription(c.kind, c.point, c.cashback, QString::fromUtf8(c.name)), QString::fromUtf8(c.text));
        EXPECT_EQ(JournalRowColour(c.kind), c.colour);
    }
}

// Cells as the file holds them, also numbers the program does not compute with: shown as they
// stand, never as another number.
TEST_F(DayJournalTest, DescriptionsShowTheCellsAsTheyStand) {
    struct Case {
        int kind;
        const char* point;
        const char* cashback;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {0, "99999999999999", "0", "", "99,999,999,999,999 P\r\n적립"},
        {1, "0", "-500", "", "-500 P\r\n사용"},
        {4, "0", "-500", "", "[취소] -500 P\r\n사용"},
        {2, "99999999999999", "0", "쿠폰A", "쿠폰A\r\n99,999,999,999,999 P 적립"},
        {2, "-300", "0", "쿠폰A", "쿠폰A"},
        {0, "12abc", "0", "", "12abc P\r\n적립"},
        {0, "", "0", "", " P\r\n적립"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JournalDescription(c.kind, QString::fromUtf8(c.point), QString::fromUtf8(c.cashback), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.text))
            << c.point << " " << c.cashback;
}

TEST_F(DayJournalTest, OnlyTheChosenDayIsListedAndAnEmptyDayIsTrue) {
    JournalPurchase other = Purchase(100, 0);
    other.moment = QDateTime(QDate(2024, 5, 2), QTime(10, 0));
    ASSERT_TRUE(JournalWriteRows(JournalRowsOf(Purchase(150, 0))));
    ASSERT_TRUE(JournalWriteRows(JournalRowsOf(other)));
    QVector<JournalDayRow> day;
    ASSERT_TRUE(JournalLoadDay(QDate(2024, 5, 2), day));
    ASSERT_EQ(day.size(), 1);
    EXPECT_EQ(day[0].cells[12], "100");
    ASSERT_TRUE(JournalLoadDay(QDate(2024, 5, 3), day));
    EXPECT_TRUE(day.isEmpty());
}

TEST_F(DayJournalTest, MissingJournalFailsWithItsLines) {
    QFile::remove(journaltest::JournalPath());
    EXPECT_FALSE(JournalWriteRows(JournalRowsOf(Purchase(150, 0))));
    QVector<JournalDayRow> day;
    EXPECT_FALSE(JournalLoadDay(QDate(2024, 5, 1), day));
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("E)frm적립사용->MDB_적립_사용 DB OPEN Error: '") + journaltest::JournalPath() + "'"));
    EXPECT_TRUE(log.contains(QStringLiteral("E)frm적립사용->Load_MDB_적립_사용 DB OPEN Error: '")));
    EXPECT_EQ(messages.size(), 2);
    EXPECT_FALSE(QFile::exists(journaltest::JournalPath()));  // never created by the program
}

// A link at a side name of the journal (the engine's "-journal", "-wal", "-shm"), to a file of
// the user's elsewhere or to nothing, is no file of the journal: it is removed before the journal
// opens, the day log says so, and the day's rows are read and a booking's rows written as ever.
// Its target is never touched. A link at the journal's own name is never opened: the booking's
// rows are kept beside it and the target is left as it was.
TEST_F(DayJournalTest, ALinkAtASideNameIsRemovedBeforeTheJournalOpens) {
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("target"));
    const auto targetBytes = [&] {
        QFile t(target);
        return t.open(QIODevice::ReadOnly) ? t.readAll() : QByteArray("<missing>");
    };
    ASSERT_TRUE(JournalWriteRows(JournalRowsOf(Purchase(150, 0))));
    int rows = 1;
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        for (const bool targetExists : {true, false}) {
            SCOPED_TRACE(std::string(side) + (targetExists ? " -> a file" : " -> nothing"));
            QFile::remove(target);
            if (targetExists) {
                QFile t(target);
                ASSERT_TRUE(t.open(QIODevice::WriteOnly));
                t.write("the user's own file");
            }
            const QString name = journaltest::JournalPath() + QLatin1String(side);
            const QString removed = QStringLiteral("e)JetOpenDB ") + name +
                                    QStringLiteral(": 데이터베이스의 파일이 아닌 링크라 지움");
            const qsizetype told = testenv::ReadDayLog().count(removed);
            ASSERT_TRUE(QFile::link(target, name));
            QVector<JournalDayRow> day;
            ASSERT_TRUE(JournalLoadDay(QDate(2024, 5, 1), day));
            EXPECT_EQ(day.size(), rows) << "the day's earlier rows";
            ASSERT_TRUE(QFile::link(target, name));
            EXPECT_EQ(JournalBookRows(JournalRowsOf(Purchase(150, 0))), JournalKeeping::Written);
            EXPECT_EQ(journaltest::FileRows().size(), ++rows);
            EXPECT_FALSE(QFileInfo(name).isSymLink());
            EXPECT_EQ(targetBytes(), targetExists ? QByteArray("the user's own file") : QByteArray("<missing>"));
            EXPECT_EQ(testenv::ReadDayLog().count(removed), told + 2) << "once for each link";
        }
    }
    EXPECT_TRUE(messages.isEmpty());

    // At the journal's own name: never opened, nothing written through it.
    const QByteArray journal = [] {
        QFile f(journaltest::JournalPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_TRUE(QFile::rename(journaltest::JournalPath(), target));
    ASSERT_TRUE(QFile::link(target, journaltest::JournalPath()));
    EXPECT_EQ(JournalBookRows(JournalRowsOf(Purchase(150, 0))), JournalKeeping::KeptBeside);
    EXPECT_EQ(targetBytes(), journal);
    EXPECT_TRUE(QFileInfo(journaltest::JournalPath()).isSymLink());
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("e))JetOpenDB[10/]") + journaltest::JournalPath() +
                                               QStringLiteral(" 파일이 링크라 열지 않고")));
    EXPECT_EQ(JournalUnwrittenCount(), 1);
}

// The journal holds members' phones: a journal found open to others (copied with the umask's
// 0644) is its user's alone once the program has opened it, as the build's own are.
TEST_F(DayJournalTest, TheJournalIsItsUsersAlone) {
    struct stat st {};
    for (const char* built : {QENTA_BINARY_DIR "/journal/mvkMaster.mdb", QENTA_BINARY_DIR "/mvkMaster.mdb"}) {
        ASSERT_EQ(::stat(built, &st), 0) << built;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << built;
    }
    ASSERT_EQ(::chmod(QFile::encodeName(journaltest::JournalPath()).constData(), 0644), 0);
    QVector<JournalDayRow> day;
    ASSERT_TRUE(JournalLoadDay(QDate(2024, 5, 1), day));
    ASSERT_EQ(::stat(QFile::encodeName(journaltest::JournalPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Another user's journal is not ours to change (only root can open one it may not read).
    if (::geteuid() != 0) return;
    ASSERT_EQ(::chmod(QFile::encodeName(journaltest::JournalPath()).constData(), 0644), 0);
    ASSERT_EQ(::chown(QFile::encodeName(journaltest::JournalPath()).constData(), 65534, 65534), 0);
    ASSERT_TRUE(JournalLoadDay(QDate(2024, 5, 1), day));
    ASSERT_EQ(::stat(QFile::encodeName(journaltest::JournalPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// A journal without its table: the booking and the day list each say so with the table's line,
// found by a look-up in the schema; no statement on the missing table is tried or retried. The
// booking's rows are kept beside it.
TEST_F(DayJournalTest, JournalWithoutItsTableSaysSoWithTheTablesLine) {
    ASSERT_TRUE(journaltest::ExecRaw(QStringLiteral("DROP TABLE 적립사용")));
    EXPECT_FALSE(JournalWriteRows(JournalRowsOf(Purchase(150, 0))));
    EXPECT_EQ(JournalBookRows(JournalRowsOf(Purchase(150, 500))), JournalKeeping::KeptBeside);
    QVector<JournalDayRow> day;
    EXPECT_FALSE(JournalLoadDay(QDate(2024, 5, 1), day));
    EXPECT_EQ(day.size(), 2) << "the kept rows";
    const QString log = testenv::ReadDayLog();
    EXPECT_EQ(log.count(QStringLiteral("E)frm적립사용->MDB_적립_사용 RS OPEN Error: \r\n적립사용")), 2) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("E)frm적립사용->Load_MDB_적립_사용 RS OPEN Error: \r\nSELECT * FROM 적립사용 WHERE "
                                            "rDate = #2024-05-01# ORDER BY rDate Desc")));
    EXPECT_FALSE(log.contains(QStringLiteral("SQL EXEC Error")));
    EXPECT_FALSE(log.contains(QStringLiteral("JetExec[")));
    EXPECT_FALSE(log.contains(QStringLiteral("Tries")));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DayJournalTest, KindChangeThatFailsStaysOutstandingUntilTheJournalTakesIt) {
    ASSERT_TRUE(JournalWriteRows(JournalRowsOf(Purchase(150, 0))));
    const qint64 id = journaltest::FileRows()[0]["ID"].toLongLong();
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        c.setDatabaseName(journaltest::JournalPath());
        ASSERT_TRUE(c.open());
        QSqlQuery q(c);
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        EXPECT_FALSE(JournalSetKind(id, 3, QStringLiteral("Save_적립_취소")));
        q.exec(QStringLiteral("ROLLBACK"));
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("E)frm적립사용->Save_적립_취소 DB OPEN Error: '")));
    EXPECT_EQ(journaltest::FileRows()[0]["종류"].toInt(), 0);
    EXPECT_EQ(JournalOutstandingKinds().value(id), 3);
    // The next listing writes it and shows the row as cancelled.
    QVector<JournalDayRow> day;
    ASSERT_TRUE(JournalLoadDay(QDate(2024, 5, 1), day));
    ASSERT_EQ(day.size(), 1);
    EXPECT_EQ(day[0].cells[6], "3");
    EXPECT_EQ(journaltest::FileRows()[0]["종류"].toInt(), 3);
    EXPECT_TRUE(JournalOutstandingKinds().isEmpty());
    EXPECT_FALSE(QFile::exists(JournalOutstandingPath()));
}

TEST_F(DayJournalTest, OutstandingCancellationIsShownWhileTheJournalRefusesIt) {
    ASSERT_TRUE(JournalWriteRows(JournalRowsOf(Purchase(0, 700))));
    const qint64 id = journaltest::FileRows()[0]["ID"].toLongLong();
    // A journal that refuses the change.
    EXPECT_TRUE(journaltest::ExecRaw(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 적립사용 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    EXPECT_FALSE(JournalSetKind(id, 4, QStringLiteral("Save_사용_취소")));
    EXPECT_TRUE(testenv::ReadDayLog().contains(
        QStringLiteral("E)frm적립사용->Save_사용_취소 SQL EXEC Error: \r\nUPDATE 적립사용 SET 종류 = 4 WHERE ID = %1").arg(id)));
    QVector<JournalDayRow> day;
    ASSERT_TRUE(JournalLoadDay(QDate(2024, 5, 1), day));
    ASSERT_EQ(day.size(), 1);
    EXPECT_EQ(day[0].kind, 4);
    EXPECT_EQ(day[0].cells[6], "4");
    EXPECT_EQ(day[0].cells[3], QStringLiteral("[취소] 700 P\r\n사용"));
    EXPECT_EQ(journaltest::FileRows()[0]["종류"].toInt(), 1);
    EXPECT_TRUE(journaltest::ExecRaw(QStringLiteral("DROP TRIGGER refuse")));
    ASSERT_TRUE(JournalLoadDay(QDate(2024, 5, 1), day));
    EXPECT_EQ(journaltest::FileRows()[0]["종류"].toInt(), 4);
    EXPECT_TRUE(JournalOutstandingKinds().isEmpty());
}

// A row the journal refuses is logged, and a day log that cannot be written raises its box: both
// only once the transaction has ended, so no other client on the folder waits for the journal
// while the clerk reads the box. The row before the refused one stays.
TEST_F(DayJournalTest, TheLinesOfATransactionComeAfterItEnds) {
    ASSERT_TRUE(journaltest::ExecRaw(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON 적립사용 WHEN NEW.포인트 = 0 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // Folders stand where today's day log, and the user's own beside it, would be written.
    const failing::UnwritableDayLog unwritable;
    ASSERT_TRUE(unwritable.ok());
    QList<bool> journalFree;
    SetMsgBoxHook([&](const MsgBoxCall&) {
        bool free = false;
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other client"));
            c.setDatabaseName(journaltest::JournalPath());
            c.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            QSqlQuery q(c);
            free = c.open() && q.exec(QStringLiteral("BEGIN IMMEDIATE")) && q.exec(QStringLiteral("ROLLBACK"));
            q.finish();
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other client"));
        journalFree << free;
        return true;
    });
    EXPECT_FALSE(JournalWriteRows(JournalRowsOf(Purchase(150, 500))));
    SetMsgBoxHook(nullptr);
    EXPECT_EQ(journalFree, QList<bool>{true}) << "one box, with the journal free";
    EXPECT_EQ(journaltest::FileRows().size(), 1);
}
