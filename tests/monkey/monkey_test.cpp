// The seeded monkey over the whole program against a service that fails at random
// (monkey_driver.h): a few fixed seeds run briefly in the suite; scripts/monkey runs a long one
// (QENTA_MONKEY_SECONDS, QENTA_MONKEY_SEED). After the run, signing in through the sign-in window
// and a purchase at the counter must still work.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRandomGenerator>
#include <QSettings>
#include <QTest>
#include <iostream>

#include "common/journal_fixture.h"
#include "common/test_env.h"
#include "common/when_modal.h"
#include "counter/ui/frm_counter.h"
#include "foundation/app_globals.h"
#include "monkey/monkey_driver.h"
#include "platform/ui/click_label.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_login.h"
#include "startup/ui/frm_main_mdi.h"
#include "startup/login_rules.h"
#include "startup/ui/program_end.h"

namespace {

// An unset, non-numeric, zero or negative variable gives the fallback, so a variable can raise or
// lower a setting but never set it to 0.
int EnvNumber(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

// Builds the run's report. QString::arg fills the lowest number still open, not the next place in
// the text, so the arguments follow the numbers: %22 stands in the second line of the report but
// is filled last, by the data-changing paths. A new figure needs the next free number and an arg
// at the matching place in the chain.
std::string FiguresText(const monkey::Figures& f, const testsvc::TestService& svc, unsigned seed, int seconds, int failures) {
    QStringList faults;
    int injected = 0;
    // Counting from 1 leaves treatment 0 out of both the list of faults and the injected sum.
    for (int t = 1; t < testsvc::kTreatments; ++t) {
        const int n = svc.treated(testsvc::Treatment(t));
        injected += n;
        faults << QStringLiteral("%1 %2").arg(QString::fromLatin1(testsvc::TreatmentName(testsvc::Treatment(t)))).arg(n);
    }
    QStringList changes;
    for (auto it = f.changesByPath.cbegin(); it != f.changesByPath.cend(); ++it)
        changes << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    QStringList kinds;
    for (auto it = f.kinds.cbegin(); it != f.kinds.cend(); ++it) kinds << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return QStringLiteral("monkey seed %1, %2 s: %3 actions (%4; %5 inside waits, %6 inside dialogs; %7 ticks held back in "
                          "DoEvents), %8 message boxes (Yes %9, No %10; %11 said the answer did not come), %12 file dialogs, "
                          "%13 sign-in requests, %14 program starts, %15 tablet requests\n"
                          "  requests: %16 sent (%17 data-changing: %22), %18 received; faults injected: %19 (%20)\n"
                          "  invariant failures: %21\n")
        .arg(seed)
        .arg(seconds)
        .arg(f.actions)
        .arg(kinds.join(QStringLiteral(", ")))
        .arg(f.duringWaits)
        .arg(f.insideDialogs)
        .arg(f.heldBack)
        .arg(f.boxes)
        .arg(f.yes)
        .arg(f.no)
        .arg(f.noAnswerSaid)
        .arg(f.fileAnswers)
        .arg(f.signIns)
        .arg(f.restarts)
        .arg(f.tabletRequests)
        .arg(f.requests)
        .arg(f.dataChanging)
        .arg(svc.exchanges().size())
        .arg(injected)
        .arg(faults.join(QStringLiteral(", ")))
        .arg(failures)
        .arg(changes.join(QStringLiteral(", ")))
        .toStdString();
}

class MonkeyFixture : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, so TearDown has to cope
    // with a program that is only half started.
    void SetUp() override {
        ASSERT_TRUE(journaltest::InstallFreshJournal());
        testsvc::PointClientAt(svc);
        QSettings(QSettings::UserScope, QStringLiteral("Zorvel")).clear();
        WriteSavedLoginRecord(QString());
        // The count of failed attempts belongs to the class, not to a window, so it would carry
        // over from the test before.
        frmLogin::ResetFailedAttempts();
        // With an empty hook a program end during the run leaves the test process alive to check
        // what comes after it.
        SetEndProgramHook([] {});
        // A copy taken before the run touches the shop; StillBooksAtTheCounter takes the grades
        // and settings back from it.
        startData = svc.shop().with([](ShopData& d) { return d; });
        ScopedMsgBoxAnswers boxes(true);
        frmLogin w;
        // The flag is raised by hand and the wait below ends once the window has cleared it, so
        // the keys go in only after its first activation.
        w.m_FirstActivated = true;
        w.show();
        ASSERT_TRUE(testenv::WaitFor([&] { return !w.m_FirstActivated; }));
        QTest::keyClicks(w.ID, QStringLiteral("demo"));
        QTest::keyClicks(w.PW, QStringLiteral("demo1234"));
        QTest::mouseClick(w.lblLogin, Qt::LeftButton);
        // MainWindowIfExists stands first so that the check stops there when the sign-in made no
        // main window.
        ASSERT_TRUE(MainWindowIfExists() && MainWindow().IsSignedIn() && MainWindow().isVisible());
    }
    // The window is destroyed and its deferred deletes are carried out here, while svc, a member
    // of the fixture, still exists to answer it.
    void TearDown() override {
        SetEndProgramHook(nullptr);
        DestroyMainWindow();
        testenv::DeleteLaterNow();
    }

    // Runs the monkey, compares the shop's bookings with the journal, prints the figures, reports
    // the violations and then uses the same program for a sign-in and a purchase.
    void RunMonkey(unsigned seed, int seconds) {
        monkey::Options o;
        o.seed = seed;
        o.seconds = seconds;
        o.trace = qEnvironmentVariableIntValue("QENTA_MONKEY_TRACE") > 0;
        o.spoiledPercent = EnvNumber("QENTA_MONKEY_SPOILED", o.spoiledPercent);
        // Declared outside the block because the monkey is gone at its end: the violations are
        // reported and the closing checks run without it.
        QStringList failures;
        {
            monkey::Monkey m(svc, o);
            m.Run();
            testenv::DeleteLaterNow();
            // What the shop booked, taken from the exchanges and the answers the client got, is
            // set against the purchases in the journal file.
            const auto journal = monkey::JournalMismatches(monkey::ShopBookings(svc.exchanges(), m.ClientAnswers()),
                                                           monkey::JournalPurchases(journaltest::FileRows()));
            // Added before Violations is read, so that journal mismatches count in the printed
            // total and fail the test like those found during the run.
            for (const QString& v : journal) m.violation(QStringLiteral("after the run: ") + v);
            failures = m.Violations();
            std::cout << FiguresText(m.Counts(), svc, seed, seconds, int(failures.size()));
            for (const QString& n : m.Noticed()) std::cout << "  noticed: " << n.toStdString() << '\n';
            std::cout << std::flush;
        }
        // These failures do not end the test, so the sign-in is still tried after a run with
        // violations. They do count for HasFailure below, which then leaves out the purchase at
        // the counter.
        for (const QString& f : failures) ADD_FAILURE() << f.toStdString();
        SCOPED_TRACE(QStringLiteral("after the run of seed %1").arg(seed).toStdString());
        StillSignsIn();
        if (HasFailure()) return;
        StillBooksAtTheCounter();
    }

    // Through the sign-in window, as after a logout (or at a start when the run ended the program).
    void StillSignsIn() {
        ScopedMsgBoxAnswers boxes(true);
        // Both boxes are selected first so that typing replaces whatever they already hold, such
        // as an ID filled in from before.
        const auto fillIn = [](frmLogin& l) {
            l.ID->selectAll();
            QTest::keyClicks(l.ID, QStringLiteral("demo"));
            l.PW->selectAll();
            QTest::keyClicks(l.PW, QStringLiteral("demo1234"));
            QTest::mouseClick(l.lblLogin, Qt::LeftButton);
        };
        frmMainMDI* main = MainWindowIfExists();
        if (main && main->isVisible()) {
            // The same label signs out and in: this click ends the session when there is one, and
            // the later click opens the sign-in window.
            if (main->IsSignedIn()) QTest::mouseClick(main->lbl로그아웃(), Qt::LeftButton);
            ASSERT_FALSE(main->IsSignedIn()) << "the logout did not sign out";
            bool shown = false;
            // Set up before the click, because the modal window it opens has to be filled in while
            // the click is still being handled. A screen of another kind is unloaded so that the
            // click can return.
            testenv::WhenModal([&](ScreenBase& w) {
                shown = true;
                if (auto* l = dynamic_cast<frmLogin*>(&w))
                    fillIn(*l);
                else
                    w.Unload();
            });
            QTest::mouseClick(main->lbl로그아웃(), Qt::LeftButton);
            EXPECT_TRUE(shown) << "the login switch opened no sign-in window";
        } else {
            // The run left the main window hidden or gone, so what remains of it is removed and
            // the program is entered as in SetUp.
            DestroyMainWindow();
            frmLogin w;
            w.m_FirstActivated = true;
            w.show();
            ASSERT_TRUE(testenv::WaitFor([&] { return !w.m_FirstActivated; }));
            fillIn(w);
        }
        ASSERT_TRUE(MainWindowIfExists() && MainWindow().isVisible() && MainWindow().IsSignedIn())
            << boxes.shown.join(" | ").toStdString();
        EXPECT_EQ(gLoginID, QStringLiteral("demo"));
    }

    // A member of the shop's own (whatever the run did to the others) buys at the counter: the
    // shop books it once and the journal and the day list hold it.
    void StillBooksAtTheCounter() {
        ScopedMsgBoxAnswers boxes(true);
        const QString phone = QStringLiteral("01099990001");
        // The run may have changed grades and settings, and the purchase below depends on them, so
        // they go back to their values from before the run. The new member is added beside those
        // already there.
        svc.shop().with([&](ShopData& d) {
            d.grades = startData.grades;
            d.settings = startData.settings;
            d.tabletRequests.clear();  // no member of the run's tablet comes up in the middle
            ShopMember m;
            m.number = QStringLiteral("3999");
            m.name = QStringLiteral("마지막손님");
            m.phone = phone;
            m.grade = QStringLiteral("일반");
            m.points = 20000;
            d.members.push_back(m);
            return 0;
        });
        frmMainMDI& main = MainWindow();
        QApplication::setActiveWindow(&main);
        QTest::mouseClick(main.TopCMD(0), Qt::LeftButton);
        auto* c = dynamic_cast<frm적립사용*>(main.LoadedScreen(0));
        ASSERT_TRUE(c && c->isVisible());
        c->txt검색어->setFocus();
        c->txt검색어->selectAll();
        QTest::keyClicks(c->txt검색어, phone);
        QTest::keyClick(c->txt검색어, Qt::Key_Return);
        ASSERT_EQ(c->m_CheckNum, QStringLiteral("3999")) << boxes.shown.join(" | ").toStdString();
        QTest::mouseClick(c->CMD(18), Qt::LeftButton);
        c->txt입력[0]->setFocus();
        QTest::keyClicks(c->txt입력[0], QStringLiteral("10000"));
        // The run left rows and requests behind, so both are counted before the purchase and only
        // the difference is checked: one row and one request more.
        const int rowsBefore = int(journaltest::FileRows().size());
        const int sent = svc.count(QStringLiteral("/program/SavingUSECouponCashNo.php"));
        QTest::mouseClick(c->CMD(12), Qt::LeftButton);
        EXPECT_EQ(svc.count(QStringLiteral("/program/SavingUSECouponCashNo.php")), sent + 1)
            << boxes.shown.join(" | ").toStdString();
        const long points = svc.shop().with([](ShopData& d) { return d.memberByNumber(QStringLiteral("3999"))->points; });
        // The member started with 20000 points; any gain proves the booking without tying the test
        // to a grade's rate.
        EXPECT_GT(points, 20000) << "the shop booked nothing";
        const auto rows = journaltest::FileRows();
        ASSERT_EQ(int(rows.size()), rowsBefore + 1) << "the journal did not take the purchase";
        EXPECT_EQ(rows.last().value(QStringLiteral("numt")).toString(), QStringLiteral("3999"));
        EXPECT_EQ(rows.last().value(QStringLiteral("총금액")).toInt(), 10000);
        // The run's journal check reads the file as the counter wrote it.
        EXPECT_TRUE(monkey::JournalPurchases(rows).contains(monkey::PurchaseKey{QStringLiteral("3999"), 10000, 0}));
        bool listed = false;
        // Rows count from 1, as row 0 is the header; column 4 is compared with the member's phone
        // number.
        for (int r = 1; r <= c->SPR[2]->MaxRows(); ++r) listed = listed || c->SPR[2]->Text(4, r) == phone;
        EXPECT_TRUE(listed) << "the day list does not show the purchase";
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
    }

    // GoogleTest makes a new fixture object for each test, so each seed starts with its own
    // service and shop.
    testsvc::TestService svc;
    ShopData startData;
};

// The fixed seeds of the suite's short run; a seed that once found a fault stays here (505: a
// gift and a member SMS booked twice after an answer that never came; 58213: a coupon used at
// 0 won that the journal had no row of).
class MonkeyRun : public MonkeyFixture, public ::testing::WithParamInterface<unsigned> {};

// At the default of 25 seconds the six seeds below take about 150 seconds of monkey time together.
TEST_P(MonkeyRun, Seed) { RunMonkey(GetParam(), EnvNumber("QENTA_MONKEY_SECONDS", 25)); }

// The name generator puts the seed itself in the test name, as in Fixed/MonkeyRun.Seed/505, so a
// failing seed can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Fixed, MonkeyRun, ::testing::Values(11u, 23u, 37u, 41u, 505u, 58213u),
                         [](const ::testing::TestParamInfo<unsigned>& info) { return std::to_string(info.param); });

// scripts/monkey [seconds] [seed].
class MonkeyLong : public MonkeyFixture {};

// GoogleTest passes over a DISABLED_ test unless it is told to run disabled tests too, which keeps
// the long run out of the suite.
TEST_F(MonkeyLong, DISABLED_Run) {
    // Without a given seed one from 1 to 999999 is drawn. The report prints it, so the run can be
    // started again with the same seed.
    const unsigned seed = unsigned(EnvNumber("QENTA_MONKEY_SEED", int(QRandomGenerator::global()->bounded(1, 1000000))));
    RunMonkey(seed, EnvNumber("QENTA_MONKEY_SECONDS", 600));
}

}  // namespace
