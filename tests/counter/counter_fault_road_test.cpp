// The counter's road against a faulty service: bring a member up (search, card, coupons and
// rules), complete a purchase that accumulates and uses points, cancel the use, cancel the
// accumulation (ledger read, entry marked). Each fault of the service's fault mode is put on
// each step's endpoint in turn. For every case: no request goes out twice, the screen names the
// failure (never a success), the journal holds exactly the bookings the service confirmed, and
// a road without faults succeeds right after.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSet>
#include <QTimer>
#include <cstdio>

#include "counter/counter_rules.h"
#include "counter/ui/frm_counter.h"
#include "counter_screen_fixture.h"
#include "common/scoped_timeouts.h"
#include "foundation/lib_winhttp.h"
#include "foundation/member_record.h"
#include "platform/ui/spread_grid.h"

namespace {

using testsvc::Fault;

// The user's actions of one road.
enum Action { kBringUp, kComplete, kCancelUse, kCancelSaving };

struct Step {
    const char* name;
    QString path;
    Action action;
    // What the screen says when the exchange failed (no answer, status 500, a redirect: a failed
    // read, an unknown booking) ...
    QString failed;
    // ... when the service answered with an empty body, "OK" or an error page: no verdict of a
    // booking (unknown), nothing there for a read. Null: the empty answer is the service's own
    // "no member", so the registration choice comes up instead of a message ...
    QString empty;
    // ... and when it did not take the request (413).
    QString refused;
};

const QString kCannotConnect = QStringLiteral("서버에 연결할 수 없습니다!");
const QString kNoAnswer = QStringLiteral("서버의 응답을 받지 못했습니다.");
const QString kNoCard = QStringLiteral("회원 정보를 받지 못했습니다!");

const Step kSteps[] = {
    {"search", QStringLiteral("/program/SearchMember1.php"), kBringUp, kCannotConnect, QString(), kCannotConnect},
    {"card", QString::fromLatin1(kMemberDetailPath), kBringUp, kCannotConnect, kNoCard, kCannotConnect},
    {"coupons and rules", QString::fromLatin1(kCouponRulesPath), kBringUp, kCannotConnect, kNoCard, kCannotConnect},
    {"complete", kCashNo, kComplete, kNoAnswer, kNoAnswer, QStringLiteral("알 수 없는 오류!")},
    {"cancel use", kRefund, kCancelUse, kNoAnswer, kNoAnswer, QStringLiteral("실패! 잠시후 다시 시도해주세요.")},
    {"cancel accumulation: ledger", kLedger, kCancelSaving, kCannotConnect, QStringLiteral("적립 항목이 없습니다!(1)"),
     kCannotConnect},
    {"cancel accumulation: mark", kLedgerState, kCancelSaving, kNoAnswer, kNoAnswer, QStringLiteral("적립 취소 실패!")},
};

// The requests that book something at the service.
const QStringList kBookings{kCashNo, kRefund, kLedgerState};

struct Tally {
    int cases = 0, doubleSends = 0, lostRows = 0, extraRows = 0;
};

class CounterFaultRoad : public CounterRoadFixture, public ::testing::WithParamInterface<Fault> {
protected:
    void SetUp() override {
        CounterRoadFixture::SetUp();
        // Short time-outs so a held-back answer runs past them; the held answer waits longer.
        timeouts.all(4000, 4000);
        svc.setFaultDelayMs(6500);
        Open();
        s->Loop_Timer->stop();  // the tablet poll is no part of this road
    }
    void TearDown() override { CounterRoadFixture::TearDown(); }

    testenv::ScopedTimeouts timeouts;

    // The journal as the road expects it: numt and kind of every row, in order.
    QList<QPair<QString, int>> model;

    // Runs one action; true when the screen shows it done. Counts what went out twice.
    bool Do(Action a, Tally& t, QStringList& said) {
        const int requestsBefore = svc.requests().size();
        const int boxesBefore = boxes.shown.size();
        bool done = false;
        switch (a) {
        case kBringUp: done = BringUp(); break;
        case kComplete: done = Complete(); break;
        case kCancelUse: done = Cancel(1); break;
        case kCancelSaving: done = Cancel(0); break;
        }
        // A resend is the same request again straight after itself; a booking goes out once per
        // action at all. (The card and coupons are read again by design after a pick or a cancel.)
        const QList<testsvc::Request> all = svc.requests();
        QSet<QPair<QString, QByteArray>> booked;
        for (int i = requestsBefore; i < all.size(); ++i) {
            const QPair<QString, QByteArray> key{all[i].path, all[i].rawBody};
            const bool again = i > requestsBefore && all[i - 1].path == key.first && all[i - 1].rawBody == key.second;
            const bool rebooked = kBookings.contains(key.first) && booked.contains(key);
            if (again || rebooked) {
                ++t.doubleSends;
                ADD_FAILURE() << "sent twice: " << key.first.toStdString();
            }
            if (kBookings.contains(key.first)) booked.insert(key);
        }
        said.clear();
        for (int i = boxesBefore; i < boxes.shown.size(); ++i)
            if (!boxes.shown[i].endsWith(QStringLiteral("하시겠습니까?"))) said << boxes.shown[i];
        return done;
    }

    // 김민수 (3001) on the card with his coupons and the shop's rules.
    bool BringUp() {
        // A registration choice that comes up is closed, and noted.
        m_offeredRegistration = false;
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            if (auto* d = dynamic_cast<ScreenBase*>(QApplication::activeModalWidget())) {
                m_offeredRegistration = true;
                QTest::mouseClick(d->lblTerminate(), Qt::LeftButton);
            }
        });
        watcher.start();
        Search(QStringLiteral("01012345678"));
        watcher.stop();
        if (s->SPR[0]->MaxRows() > 1 && s->m_CheckNum.isEmpty()) ClickCell(s->SPR[0], 7, 1);  // the same member twice
        return s->m_CheckNum == QStringLiteral("3001") && s->lbl이름->text() == QStringLiteral("김민수") &&
               s->lbl입력[0]->text() == QStringLiteral("6%");
    }
    // 10,000 won in cash, 500 points used, no confirmation: two rows, accumulation and use.
    bool Complete() {
        const int before = journaltest::FileRows().size();
        Click(18);
        Type(s->txt입력[0], QStringLiteral("10000"));
        Type(s->txt입력[4], QStringLiteral("500"));
        Click(12);
        const bool done = journaltest::FileRows().size() == before + 2 && s->txt입력[0]->text().isEmpty();
        if (done) model << qMakePair(QStringLiteral("3001"), 0) << qMakePair(QStringLiteral("3001"), 1);
        return done;
    }
    // Cancels the last row of that kind (0 accumulation, 1 use) of the day list.
    bool Cancel(int kind) {
        int row = 0;
        for (int r = 1; r <= s->SPR[2]->MaxRows(); ++r)
            if (s->SPR[2]->Text(6, r) == QString::number(kind)) row = r;
        if (row == 0) return false;
        const int modelRow = row - 1;
        ClickCell(s->SPR[2], 5, row);
        Click(15);
        const int cancelled = kind == 0 ? 3 : 4;
        const bool done = journaltest::FileRows().value(modelRow)["종류"].toInt() == cancelled;
        if (done) model[modelRow].second = cancelled;
        return done;
    }

    // Rows of the file against the model.
    void CompareJournal(Tally& t, const char* where) {
        const auto rows = journaltest::FileRows();
        for (int i = 0; i < qMax(rows.size(), model.size()); ++i) {
            if (i >= rows.size()) {
                ++t.lostRows;
                ADD_FAILURE() << where << ": journal lacks row " << i;
            } else if (i >= model.size()) {
                ++t.extraRows;
                ADD_FAILURE() << where << ": journal has an unconfirmed row " << i;
            } else if (rows[i]["numt"].toString() != model[i].first || rows[i]["종류"].toInt() != model[i].second) {
                ++t.extraRows;
                ADD_FAILURE() << where << ": row " << i << " is kind " << rows[i]["종류"].toInt() << ", expected "
                              << model[i].second;
            }
        }
    }

    bool m_offeredRegistration = false;
};

TEST_P(CounterFaultRoad, EveryStepOfTheRoadWithThisFault) {
    const Fault fault = GetParam();
    Tally t;
    const Action road[] = {kBringUp, kComplete, kCancelUse, kCancelSaving};
    for (const Step& step : kSteps) {
        SCOPED_TRACE(std::string(testsvc::FaultName(fault)) + " at " + step.name);
        ++t.cases;
        // The road with the fault on this step's endpoint.
        for (Action a : road) {
            if (a == step.action) svc.setFault(step.path, fault);
            QStringList said;
            const bool done = Do(a, t, said);
            svc.clearFaults();
            if (a != step.action) {
                ASSERT_TRUE(done) << "before the fault: " << said.join(" | ").toStdString();
                continue;
            }
            if (fault == Fault::DoubleLength) {
                // A valid reply, only longer: the step goes through.
                EXPECT_TRUE(done) << said.join(" | ").toStdString();
                EXPECT_TRUE(said.isEmpty()) << said.join(" | ").toStdString();
                continue;
            }
            EXPECT_FALSE(done);
            const bool noVerdict = fault == Fault::EmptyBody || fault == Fault::NoWord || fault == Fault::WarningPage ||
                                   fault == Fault::FatalPage;
            const bool notTaken = fault == Fault::Status413;
            QString expected = noVerdict ? step.empty : notTaken ? step.refused : step.failed;
            // A 200 with a text that tells nothing is shown in the unknown box.
            if (expected == kNoAnswer && noVerdict && fault != Fault::EmptyBody)
                expected = QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.");
            if (expected.isNull()) {
                EXPECT_TRUE(m_offeredRegistration);
                EXPECT_TRUE(said.isEmpty()) << said.join(" | ").toStdString();
            } else {
                ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
                EXPECT_TRUE(said[0].startsWith(expected)) << said[0].toStdString();
            }
            break;  // what follows needs what failed
        }
        CompareJournal(t, "after the faulty road");
        // The program runs on, and the next road without faults succeeds.
        for (Action a : road) {
            QStringList said;
            EXPECT_TRUE(Do(a, t, said)) << "road after the fault, action " << int(a);
            EXPECT_TRUE(said.isEmpty()) << said.join(" | ").toStdString();
        }
        CompareJournal(t, "after the road without faults");
        s->Clear_입력();
        s->Clear_회원정보();
    }
    EXPECT_EQ(t.doubleSends, 0);
    std::printf("fault road [%s]: cases %d, double sends %d, lost journal rows %d, extra journal rows %d\n",
                testsvc::FaultName(fault), t.cases, t.doubleSends, t.lostRows, t.extraRows);
}

INSTANTIATE_TEST_SUITE_P(Faults, CounterFaultRoad,
                         ::testing::Values(Fault::DropBeforeReply, Fault::DropMidReply, Fault::DelayPastTimeout, Fault::Status500,
                                           Fault::Garbage, Fault::EmptyBody, Fault::DoubleLength, Fault::NoWord, Fault::WarningPage,
                                           Fault::FatalPage, Fault::Status413, Fault::Redirect303, Fault::Redirect307),
                         [](const auto& info) {
                             std::string n = testsvc::FaultName(info.param);
                             for (char& c : n)
                                 if (c == ' ' || c == '-') c = '_';
                             return n;
                         });

}  // namespace
