// The counter and its day journal when the journal does not do what it should: a booking it
// could not take, a program killed while a booking waits, a list another client made stale,
// rows with amounts no cancellation may send, and rates the points cannot be worked out with.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <limits>
#include <optional>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "counter_screen_fixture.h"
#include "common/failing_folder.h"
#include "common/test_env.h"
#include "counter/counter_cancel.h"
#include "counter/counter_journal.h"
#include "counter/counter_rules.h"
#include "foundation/lib_jet.h"
#include "foundation/lib_misc.h"
#include "foundation/member_record.h"

namespace {
class CounterJournalRoad : public CounterRoadFixture {
protected:
    void TearDown() override {
        SetJetBusyTimeoutMs(-1);
        SetJetLockHook(nullptr);
        CounterRoadFixture::TearDown();
    }
    int BoxesSaying(const QString& text) const { return int(boxes.shown.count(text)); }
};

// Another writer holding the journal (BEGIN EXCLUSIVE) on a connection of its own until it ends:
// the journal can be neither read nor written meanwhile.
class JournalHeldHere {
public:
    JournalHeldHere() {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        c.setDatabaseName(journaltest::JournalPath());
        m_held = c.open() && QSqlQuery(c).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~JournalHeldHere() {
        {
            QSqlDatabase c = QSqlDatabase::database(kName, false);
            QSqlQuery(c).exec(QStringLiteral("ROLLBACK"));
            c.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }
    JournalHeldHere(const JournalHeldHere&) = delete;
    JournalHeldHere& operator=(const JournalHeldHere&) = delete;
    bool held() const { return m_held; }

private:
    static inline const QString kName = QStringLiteral("other");
    bool m_held = false;
};

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

QStringList BookingNotes() { return QDir(ProgramFolder()).entryList({QStringLiteral("mvkMaster.booking.*")}, QDir::Files); }

// The note a program that ended while it wrote the rows of 김민수's booking left: 10,000 won, 600
// points earned, 500 used, today at 10:00, answered; extra: its lines after the answer.
void WriteLeftNote(const QByteArray& extra = QByteArray()) {
    const QString at = Today() + QStringLiteral(" 10:00:00");
    const QString rows = QStringLiteral("{\"answered\":true,\"rows\":[{\"kind\":0,\"numt\":\"3001\",\"phone\":\"01012345678\","
                                        "\"total\":10000,\"cash\":10000,\"point\":600,\"cashback\":500,\"rDate\":\"%1\","
                                        "\"rDateTime\":\"%2\"},{\"kind\":1,\"numt\":\"3001\",\"phone\":\"01012345678\","
                                        "\"total\":10000,\"cash\":10000,\"point\":0,\"cashback\":500,\"rDate\":\"%1\","
                                        "\"rDateTime\":\"%2\"}]%3}")
                             .arg(Today(), at, extra.isEmpty() ? QString() : QStringLiteral(",\"v\":2"));
    QFile note(ProgramPath(QStringLiteral("mvkMaster.booking.999999")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write(QStringLiteral("{\"numt\":\"3001\",\"phone\":\"010-1234-5678\",\"amount\":\"10000\",\"points\":\"500\","
                              "\"at\":\"%1\"}\n")
                   .arg(at)
                   .toUtf8() +
               rows.toUtf8() + extra);
}
const QString kWriting = QStringLiteral(
    "프로그램이 계산 완료의 응답을 받은 뒤, 계산 일지(mvkMaster.mdb)에 기록하던 중에 끝났습니다.");
}  // namespace

TEST_F(CounterJournalRoad, BookingTheLockedJournalCannotTakeIsListedToldOnceAndWrittenLater) {
    SetJetBusyTimeoutMs(20);
    Open();
    const long before = ShopPoints("3001");
    {
        // Another writer holds the journal for longer than the engine waits.
        const JournalHeldHere other;
        ASSERT_TRUE(other.held());
        int waits = 0;
        SetJetLockHook([&](JetLockEvent e) { waits += e == JetLockEvent::Began; });
        CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QStringLiteral("500"));
        SetJetLockHook(nullptr);
        EXPECT_EQ(waits, 1) << "one wait for the booking, none again for the day list after it";
        // The list shows the kept rows and says that the journal could not be read.
        EXPECT_FALSE(s->lbl일지알림->isHidden());
        EXPECT_EQ(s->lbl일지알림->text(), QString::fromUtf8(kJournalUnreadNotice));
    }
    EXPECT_EQ(ShopPoints("3001"), before + 600 - 500);  // the service booked it
    EXPECT_EQ(BoxesSaying(JournalKeepingMessage(JournalKeeping::KeptBeside)), 1);
    EXPECT_TRUE(journaltest::FileRows().isEmpty());
    // Both rows are in the day list, to be cancelled like any other.
    ASSERT_EQ(s->SPR[2]->MaxRows(), 2);
    EXPECT_LT(s->SPR[2]->Text(1, 2).toLongLong(), 0);
    EXPECT_EQ(s->SPR[2]->Text(3, 2), QStringLiteral("500 P\r\n사용"));
    ClickCell(s->SPR[2], 5, 2);
    Click(15);
    EXPECT_EQ(svc.lastRequest(kRefund).field("PointText"), "500");
    // The reload after the cancellation was the next chance: written, with the cancellation.
    const auto rows = journaltest::FileRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["종류"].toInt(), kJournalSaved);
    EXPECT_EQ(rows[1]["종류"].toInt(), kJournalUsedCancelled);
    EXPECT_EQ(JournalUnwrittenCount(), 0);
    EXPECT_EQ(s->SPR[2]->MaxRows(), 2);
    EXPECT_GT(s->SPR[2]->Text(1, 2).toLongLong(), 0);
    EXPECT_EQ(s->SPR[2]->Text(6, 2), "4");
    EXPECT_TRUE(s->lbl일지알림->isHidden()) << "read again";
    EXPECT_EQ(BoxesSaying(JournalKeepingMessage(JournalKeeping::KeptBeside)), 1);
    EXPECT_TRUE(BookingNotes().isEmpty());
}

// Whoever shares the folder plants a link at the journal's side name, where the engine would
// put its rollback journal: the link is removed before the journal opens (the day log names it),
// so the sale the service booked is journalled and the day list shows it with the day's earlier
// rows, with nothing kept beside and no box; the link's target is never touched.
TEST_F(CounterJournalRoad, ALinkAtTheJournalsSideNameNeitherLosesTheSaleNorEmptiesTheList) {
    Open();
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QStringLiteral("500"));
    ASSERT_EQ(s->SPR[2]->MaxRows(), 2);
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("target"));
    {
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("the user's own file");
    }
    const QString side = journaltest::JournalPath() + QStringLiteral("-journal");
    ASSERT_TRUE(QFile::link(target, side));
    boxes.shown.clear();
    const long before = ShopPoints("3001");
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("20000"), QStringLiteral("500"));
    EXPECT_EQ(ShopPoints("3001"), before + 1200 - 500);
    EXPECT_EQ(journaltest::FileRows().size(), 4);
    EXPECT_EQ(s->SPR[2]->MaxRows(), 4);
    for (int row = 1; row <= 4; ++row) EXPECT_GT(s->SPR[2]->Text(1, row).toLongLong(), 0) << "no kept row";
    EXPECT_TRUE(s->lbl일지알림->isHidden());
    EXPECT_EQ(JournalUnwrittenCount(), 0);
    EXPECT_EQ(BoxesSaying(JournalKeepingMessage(JournalKeeping::KeptBeside)), 0);
    EXPECT_FALSE(QFileInfo(side).isSymLink());
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("the user's own file"));
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("e)JetOpenDB ") + side +
                                               QStringLiteral(": 데이터베이스의 파일이 아닌 링크라 지움")));
}

// A cancellation while another program holds the journal: the row cannot be read before the
// request, so nothing is sent and the clerk is told that the journal is in use, not that the
// row changed; the same cancellation goes through once the journal is free.
TEST_F(CounterJournalRoad, CancellationWhileTheJournalIsInUseSaysSoAndSendsNothing) {
    Open();
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QStringLiteral("500"));
    ASSERT_EQ(s->SPR[2]->MaxRows(), 2);
    SetJetBusyTimeoutMs(20);
    {
        const JournalHeldHere other;
        ASSERT_TRUE(other.held());
        ClickCell(s->SPR[2], 5, 2);
        Click(15);
        EXPECT_EQ(boxes.shown.value(0), QStringLiteral("포인트 사용을 취소하시겠습니까?"));
        EXPECT_EQ(boxes.shown.last(), QString::fromUtf8(kCancelJournalUnread));
        EXPECT_FALSE(boxes.shown.contains(QString::fromUtf8(kCancelRowChanged)));
        EXPECT_EQ(svc.count(kRefund), 0);
    }
    SetJetBusyTimeoutMs(-1);
    Click(15);
    EXPECT_EQ(svc.count(kRefund), 1);
    EXPECT_EQ(journaltest::FileRows()[1]["종류"].toInt(), kJournalUsedCancelled);
}

// The program dies while the booking waits for its answer (a child holds it, the test service
// of that child holds the reply, the child is killed). The next start shows it for the clerk.
TEST_F(CounterJournalRoad, KilledWhileTheBookingWaitsIsShownAtTheNextStart) {
    if (qEnvironmentVariableIsSet("QENTA_BOOKING_CHILD")) {
        // The child: books and is killed while the reply is held.
        Open();
        WhileWaitingFor(kCashNo, [] {
            std::fputs("\nbooking-held\n", stdout);
            std::fflush(stdout);
            for (;;) ::pause();
        });
        CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QStringLiteral("500"));
        ADD_FAILURE() << "the booking was answered";
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QENTA_BOOKING_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("QENTA_HOME"), ProgramFolder());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CounterJournalRoad.KilledWhileTheBookingWaitsIsShownAtTheNextStart")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    const bool held = testenv::WaitFor(
        [&] {
            out += child.readAll();
            return out.contains("\nbooking-held\n") || child.state() == QProcess::NotRunning;
        },
        120000);
    ASSERT_TRUE(held && out.contains("\nbooking-held\n")) << out.toStdString();
    EXPECT_EQ(BookingNotes().size(), 1);
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30000));

    // The next start.
    Open();
    ASSERT_TRUE(testenv::WaitFor([&] { return !boxes.shown.isEmpty(); }, 10000));
    const QString shown = boxes.shown.first();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("프로그램이 계산 완료의 응답을 기다리던 중에 끝났습니다.\r\n"
                                                "서버에 적립/사용이 처리되었는지 회원의 포인트를 확인해주세요.")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("회원: 010-1234-5678 (3001)"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("금액: 10000")));
    EXPECT_TRUE(shown.contains(QStringLiteral("사용 포인트: 500")));
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("->계산완료 중에 종료된 거래")));
    EXPECT_TRUE(BookingNotes().isEmpty());
    // Said once: the start after that says nothing.
    const int shownBefore = boxes.shown.size();
    host.reset();
    Open();
    // The start has finished telling once its first activation started the tablet poll.
    ASSERT_TRUE(testenv::WaitFor([&] { return s && s->Loop_Timer && s->Loop_Timer->isActive(); }, 10000));
    EXPECT_EQ(boxes.shown.size(), shownBefore);
}

// The program ended after the service answered that it booked, while it wrote the rows (as a
// note with its answered line tells): the next start says so, and the rows the journal lacks are
// in the day list, to be checked and cancelled like any other.
TEST_F(CounterJournalRoad, KilledWhileWritingTheAnsweredBookingListsItsRowsAtTheNextStart) {
    WriteLeftNote();
    Open();
    ASSERT_TRUE(testenv::WaitFor([&] { return !boxes.shown.isEmpty(); }, 10000));
    EXPECT_TRUE(boxes.shown.first().startsWith(kWriting + QStringLiteral("\r\n서버에는 적립/사용이 처리되었습니다.")))
        << boxes.shown.first().toStdString();
    ASSERT_TRUE(testenv::WaitFor([&] { return s->SPR[2]->MaxRows() == 2; }, 10000));
    EXPECT_EQ(s->SPR[2]->Text(3, 1), QStringLiteral("600 P\r\n적립"));
    EXPECT_EQ(s->SPR[2]->Text(3, 2), QStringLiteral("500 P\r\n사용"));
    EXPECT_EQ(journaltest::FileRows().size(), 2);  // the list was the next chance
    EXPECT_TRUE(BookingNotes().isEmpty());
}

// Two clients on one program folder: the other one cancelled the accumulation after this one
// read its list. The cancellation reads the row from the journal, not from the stale grid.
TEST_F(CounterJournalRoad, StaleListNeverCancelsWhatAnotherClientCancelled) {
    Open();
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QStringLiteral("500"));
    ASSERT_EQ(s->SPR[2]->MaxRows(), 2);
    const qint64 id = journaltest::FileRows()[0]["ID"].toLongLong();
    ASSERT_TRUE(journaltest::ExecRaw(QStringLiteral("UPDATE 적립사용 SET 종류 = 3 WHERE ID = %1").arg(id)));
    ClickCell(s->SPR[2], 5, 1);
    ASSERT_EQ(s->CMD(15)->Caption(), QStringLiteral("적립 취소"));  // the stale list
    Click(15);
    EXPECT_EQ(boxes.shown.value(0), QStringLiteral("포인트 적립을 취소하시겠습니까?"));
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("이미 취소된 것입니다!"));
    EXPECT_EQ(svc.count(kLedger), 0);
    EXPECT_EQ(svc.count(kLedgerState), 0);
    EXPECT_EQ(s->SPR[2]->Text(6, 1), "3");  // the list is read again
    // A row the other client's journal no longer holds as listed is refused the same way.
    ClickCell(s->SPR[2], 5, 2);
    ASSERT_TRUE(journaltest::ExecRaw(QStringLiteral("UPDATE 적립사용 SET numt = '9999' WHERE ID = %1").arg(id + 1)));
    Click(15);
    EXPECT_EQ(boxes.shown.last(), QString::fromUtf8(kCancelRowChanged));
    EXPECT_EQ(svc.count(kRefund), 0);
}

// Rows whose amounts no cancellation may send: refused with what the row holds, shown as the
// journal holds them.
TEST_F(CounterJournalRoad, RowsWithoutAPositiveAmountAreShownAsTheyAreAndNeverSent) {
    const QString at = Today() + QStringLiteral(" 10:00:00");
    ASSERT_TRUE(journaltest::ExecRaw(
        QStringLiteral("INSERT INTO 적립사용 (종류, numt, 휴대번호, 총금액, 현금, 포인트, 캐쉬백, rDate, rDateTime) VALUES "
                       "(1, '3001', '01012345678', 10000, 10000, 0, -500, '%1', '%2'),"
                       "(0, '3001', '01012345678', 10000, 10000, 99999999999999, 0, '%1', '%2'),"
                       "(1, '3001', '01012345678', 10000, 10000, 0, 0, '%1', '%2')")
            .arg(Today(), at)));
    Open();
    ASSERT_EQ(s->SPR[2]->MaxRows(), 3);
    EXPECT_EQ(s->SPR[2]->Text(3, 1), QStringLiteral("-500 P\r\n사용"));
    EXPECT_EQ(s->SPR[2]->Text(3, 2), QStringLiteral("99,999,999,999,999 P\r\n적립"));
    struct Case {
        int row;
        const char* cell;
    };
    for (const Case c : {Case{1, "-500"}, Case{2, "99999999999999"}, Case{3, "0"}}) {
        SCOPED_TRACE(c.cell);
        ClickCell(s->SPR[2], 5, c.row);
        Click(15);
        EXPECT_EQ(boxes.shown.last(), QString::fromUtf8(kCancelAmountRefused).arg(QString::fromUtf8(c.cell)));
    }
    EXPECT_EQ(svc.count(kRefund), 0);
    EXPECT_EQ(svc.count(kLedger), 0);
    for (const auto& r : journaltest::FileRows()) EXPECT_LT(r["종류"].toInt(), 3);
}

// Rates the points cannot be worked out with: nothing is booked that would have no row.
TEST_F(CounterJournalRoad, RatesThePointsCannotBeWorkedOutWithBookNothing) {
    svc.shop().with([](ShopData& d) {
        d.rateCash = d.rateCard = d.rateCashCard = 1e20;
        for (ShopGrade& g : d.grades) g.rateCash = g.rateCard = g.rateCashCard = 1e20;
        return 0;
    });
    Open();
    CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QString());
    EXPECT_EQ(boxes.shown.last(), QString::fromUtf8(kPointsNotComputed));
    EXPECT_EQ(svc.count(kCashNo), 0);
    EXPECT_TRUE(journaltest::FileRows().isEmpty());
    EXPECT_EQ(gMvk_SavePoint, 0);
}

// The shop's rates and the member's points as the service may send them, spelt any way: a text
// that is no number counts as 0 and the purchase books, with the rows the row table gives (a
// negative rate earns negative points: no accumulation row); a rate whose points go beyond 32
// bits refuses the completion, which sends nothing.
TEST_F(CounterJournalRoad, RatesAndBalancesCountAsNumbersOrZeroAndBook) {
    const QVector<ShopGrade> grades = svc.shop().with([](ShopData& d) { return d.grades; });
    struct Case {
        const char* tag;  // pcash, pcard or the card's pointnumbers
        const char* text;
        int earned;
    };
    constexpr int kRefused = std::numeric_limits<int>::min();
    const Case cases[] = {
        {"pcash", "abc", 0},         {"pcash", "5%", 0},           {"pcash", "inf", 0},
        {"pcash", "nan", 0},         {"pcash", "-5", -500},        {"pcash", "", 0},
        {"pcard", "abc", 0},         {"pcard", "5%", 0},           {"pcard", "inf", 0},
        {"pcard", "nan", 0},         {"pcard", "-5", -500},        {"pcard", "", 0},
        {"pcash", "150", 15000},     {"pointnumbers", "abc", 600}, {"pcash", "1e20", kRefused},
        {"pcard", "1e20", kRefused},
    };
    for (const Case& c : cases) {
        const QString tag = QString::fromUtf8(c.tag), text = QString::fromUtf8(c.text);
        SCOPED_TRACE(std::string(c.tag) + " = '" + c.text + "'");
        const bool balance = tag == QStringLiteral("pointnumbers"), byCard = tag == QStringLiteral("pcard");
        svc.shop().with([&](ShopData& d) {
            d.grades = grades;
            d.settings.remove(QStringLiteral("demoRate.pcash"));
            d.settings.remove(QStringLiteral("demoRate.pcard"));
            if (!balance) d.settings.insert(QStringLiteral("demoRate.") + tag, text);
            return 0;
        });
        svc.clearReplies();
        if (balance) {
            svc.setHandler(QString::fromUtf8(kMemberDetailPath), [this, text](const testsvc::Request& r) {
                testsvc::Reply reply = svc.shop().handle(r);
                static const QRegularExpression points(QStringLiteral("pointnumbers\\[[^\\]]*\\]pointnumbers"));
                reply.body =
                    QString::fromUtf8(reply.body).replace(points, SampleShop::Tag(QStringLiteral("pointnumbers"), text)).toUtf8();
                return reply;
            });
        }
        const long before = ShopPoints("3001");
        const int rowsBefore = int(journaltest::FileRows().size());
        boxes.shown.clear();
        Open();
        const int sentBefore = svc.count(kCashNo);
        Search(QStringLiteral("01012345678"));
        Click(18);
        Type(s->txt입력[0], QStringLiteral("10000"));
        if (byCard) Retype(s->txt입력[2], QStringLiteral("10000"));
        // The points box is locked while the card shows fewer points than the shop's minimum.
        const int used = balance ? 0 : 500;
        if (used) Type(s->txt입력[4], QStringLiteral("500"));
        const QString preview = s->lbl메시지->text();
        Click(12);
        const auto rows = journaltest::FileRows();
        const int sent = svc.count(kCashNo) - sentBefore;
        if (c.earned == kRefused) {
            EXPECT_EQ(preview, QStringLiteral("적립: ?p, 사용: 500p, 저장: ?p"));
            EXPECT_EQ(boxes.shown.value(0), QString::fromUtf8(kPointsNotComputed));
            EXPECT_EQ(boxes.shown.size(), 1);
            EXPECT_EQ(sent, 0);
            EXPECT_EQ(rows.size(), rowsBefore);
            EXPECT_EQ(ShopPoints("3001"), before);
            continue;
        }
        const long held = balance ? 0 : before;
        EXPECT_EQ(preview, QStringLiteral("적립: ") + FormatThousands(c.earned) + QStringLiteral("p, 사용: ") +
                               FormatThousands(used) + QStringLiteral("p, 저장: ") + FormatThousands(held + c.earned - used) +
                               QStringLiteral("p"));
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.value(0).toStdString();
        EXPECT_EQ(sent, 1);
        // The row table: an accumulation row for points earned, a use row for points used.
        QVector<int> kinds;
        for (qsizetype i = rowsBefore; i < rows.size(); ++i) kinds << rows[i]["종류"].toInt();
        QVector<int> expected;
        if (c.earned > 0) expected << kJournalSaved;
        if (used > 0) expected << kJournalUsed;
        EXPECT_EQ(kinds, expected);
        if (c.earned > 0 && !kinds.isEmpty()) {
            EXPECT_EQ(rows[rowsBefore]["포인트"].toInt(), c.earned);
        }
        if (used > 0 && !kinds.isEmpty()) {
            EXPECT_EQ(rows.last()["캐쉬백"].toInt(), used);
        }
    }
}

// A booking cut between noting the IDs of its rows and its commit, whose next start met the
// journal held by another program: the start cannot tell whether the commit went through, and
// the day list says that rows may be missing while the journal stays held. The first day list
// that reads it takes the note: the rows are listed (and written), the notice goes, and the clerk
// is told of the booking, once.
TEST_F(CounterJournalRoad, ANoteLeftForWantOfTheJournalIsTakenByTheFirstDayListThatReadsIt) {
    WriteLeftNote(QByteArrayLiteral("\n{\"ids\":[\"1\",\"2\"]}"));
    SetJetBusyTimeoutMs(20);
    {
        const JournalHeldHere other;
        ASSERT_TRUE(other.held());
        Open();
        // The start has finished telling once its first activation started the tablet poll.
        ASSERT_TRUE(testenv::WaitFor([&] { return s && s->Loop_Timer && s->Loop_Timer->isActive(); }, 10000));
        EXPECT_TRUE(boxes.shown.filter(kWriting).isEmpty()) << "nothing told for certain yet";
        EXPECT_FALSE(s->lbl일지알림->isHidden());
        EXPECT_EQ(BookingNotes().size(), 1);
        Click(14);
        EXPECT_FALSE(s->lbl일지알림->isHidden()) << "still held";
        EXPECT_TRUE(boxes.shown.filter(kWriting).isEmpty());
    }
    Click(14);
    EXPECT_TRUE(s->lbl일지알림->isHidden());
    ASSERT_EQ(boxes.shown.filter(kWriting).size(), 1);
    EXPECT_TRUE(boxes.shown.filter(kWriting).first().contains(QStringLiteral("회원: 010-1234-5678 (3001)")));
    ASSERT_EQ(s->SPR[2]->MaxRows(), 2);
    EXPECT_EQ(s->SPR[2]->Text(3, 1), QStringLiteral("600 P\r\n적립"));
    EXPECT_EQ(s->SPR[2]->Text(3, 2), QStringLiteral("500 P\r\n사용"));
    EXPECT_EQ(journaltest::FileRows().size(), 2);
    EXPECT_TRUE(BookingNotes().isEmpty());
    Click(14);
    EXPECT_EQ(boxes.shown.filter(kWriting).size(), 1) << "told once";
    EXPECT_EQ(s->SPR[2]->MaxRows(), 2);
}

// A full disk: the box saying that the program folder takes no writes comes once the booking is
// recorded, never before its request (the command's first day-log line meets the full disk): the
// booking had gone out when it showed, after the box telling where its rows are. The next day
// list after the disk has room writes them.
TEST_F(CounterJournalRoad, OnAFullDiskTheFolderBoxComesAfterTheBooking) {
    Open();
    const long before = ShopPoints("3001");
    Search(QStringLiteral("01012345678"));
    Click(18);
    Type(s->txt입력[0], QStringLiteral("10000"));
    Type(s->txt입력[4], QStringLiteral("500"));
    const QString full = QStringLiteral("디스크에 빈 공간이 없어 프로그램 폴더에 쓸 수 없습니다.");
    int sentWhenShown = -1;
    const MsgBoxHook answer = CurrentMsgBoxHook();
    SetMsgBoxHook([&](const MsgBoxCall& c) {
        if (c.text.startsWith(full) && sentWhenShown < 0) sentWhenShown = svc.count(kCashNo);
        return answer(c);
    });
    {
        const failing::FullDisk disk;
        Click(12);
    }
    SetMsgBoxHook(answer);
    EXPECT_EQ(sentWhenShown, 1) << "the booking went out before the box";
    EXPECT_EQ(svc.count(kCashNo), 1);
    EXPECT_EQ(ShopPoints("3001"), before + 600 - 500);
    const QStringList said = boxes.shown.filter(full);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].endsWith(QStringLiteral("(61) 디스크 공간이 부족함"))) << said[0].toStdString();
    const qsizetype keptAt = boxes.shown.indexOf(JournalKeepingMessage(JournalKeeping::KeptForTheRun));
    EXPECT_GE(keptAt, 0) << boxes.shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_GT(boxes.shown.indexOf(said[0]), keptAt) << "told once the booking is recorded";
    EXPECT_EQ(s->SPR[2]->MaxRows(), 2) << "the rows kept for the run are listed";
    EXPECT_TRUE(journaltest::FileRows().isEmpty());
    Click(14);
    EXPECT_EQ(journaltest::FileRows().size(), 2);
    EXPECT_EQ(boxes.shown.filter(full).size(), 1);
}

namespace {
// The lock beside the journal (mvkMaster.lock) held by another holder: a descriptor of its own.
class BesideLockHeldHere {
public:
    BesideLockHeldHere()
        : m_fd(::open(QFile::encodeName(ProgramPath(QStringLiteral("mvkMaster.lock"))).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                      0644)) {}
    ~BesideLockHeldHere() {
        if (m_fd >= 0) ::close(m_fd);
    }
    BesideLockHeldHere(const BesideLockHeldHere&) = delete;
    BesideLockHeldHere& operator=(const BesideLockHeldHere&) = delete;
    bool held() const { return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }

private:
    int m_fd;
};
}  // namespace

// A booking whose rows neither the journal (held by another writer) nor the file beside it (its
// lock held elsewhere) takes: the box promises the next start only where the booking's note holds
// the rows. On a full disk the note takes nothing, and the box says to keep the program open
// until they are written. Either way the next day list with the way clear writes them.
TEST_F(CounterJournalRoad, TheBoxForRowsKeptForTheRunPromisesTheNextStartOnlyWhereTheNoteHoldsThem) {
    struct Case {
        const char* name;
        bool fullDisk;
        JournalKeeping keeping;
        bool noted;
    };
    const Case cases[] = {
        {"the note holds the rows", false, JournalKeeping::KeptInTheNoteUnlocked, true},
        {"a full disk: no note holds them", true, JournalKeeping::KeptForTheRunUnlocked, false},
    };
    const QString nextStart = QStringLiteral("그 전에 프로그램이 끝나면 다음에 시작할 때 다시 목록에 넣습니다.");
    const QString keepOpen = QStringLiteral("일지에 기록될 때까지 프로그램을 끝내지 마세요.");
    SetJetBusyTimeoutMs(20);
    Open();
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        {
            const BesideLockHeldHere beside;
            ASSERT_TRUE(beside.held());
            const JournalHeldHere other;
            ASSERT_TRUE(other.held());
            std::optional<failing::FullDisk> disk;
            if (c.fullDisk) disk.emplace();
            CashPurchase(QStringLiteral("01012345678"), QStringLiteral("10000"), QStringLiteral("500"));
            disk.reset();
            EXPECT_EQ(BookingNotes().size(), c.noted ? 1 : 0);
        }
        const QString box = JournalKeepingMessage(c.keeping);
        EXPECT_EQ(BoxesSaying(box), 1) << boxes.shown.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(box.contains(nextStart), c.noted) << box.toStdString();
        EXPECT_EQ(box.contains(keepOpen), !c.noted) << box.toStdString();
        // The journal unread: the list holds the kept rows alone.
        EXPECT_EQ(s->SPR[2]->MaxRows(), 2) << "the rows kept for the run are listed";
        Click(14);
        written += 2;
        EXPECT_EQ(journaltest::FileRows().size(), written);
        EXPECT_EQ(s->SPR[2]->MaxRows(), written);
        EXPECT_TRUE(BookingNotes().isEmpty());
    }
}
