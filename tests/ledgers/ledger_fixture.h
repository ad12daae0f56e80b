#pragma once
// The member-ledger dialogs against the loopback service: the sample shop answers unless a
// test scripts a path; message boxes are answered and recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTcpServer>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "common/roads.h"
#include "common/scoped_timeouts.h"
#include "common/test_env.h"
#include "common/when_modal.h"
#include "foundation/app_globals.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/screen_base.h"
#include "messaging/sms_sender.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_main_mdi.h"

namespace ledgertest {

using testenv::WhenModal;

// The records of a ledger-like list reply.
inline QString Records(const QList<QList<QPair<QString, QString>>>& records, bool closing = true) {
    QString out;
    for (const auto& rec : records) {
        out += QStringLiteral("<menubrrs>");
        for (const auto& [tag, value] : rec) out += SampleShop::Tag(tag, value);
        if (closing) out += QStringLiteral("</menubrrs>");
    }
    return out;
}

// The failure text of the dialogs' saves and sends, and the message of a list never read.
inline const QString kRetry = QStringLiteral("실패! 잠시후 다시 시도해주세요.");
inline const QString kNoServer = QStringLiteral("서버에 연결할 수 없습니다!");

// The connection closed after the request, without an answer.
inline testsvc::Reply Dropped() {
    testsvc::Reply r;
    r.drop = true;
    return r;
}

// The text every change without an answer begins with.
inline const QString kNoAnswer = QStringLiteral("서버의 응답을 받지 못했습니다.\r\n");

// How a change's exchange goes wrong, for the tables of the dialogs' failures.
enum class Spoil {
    NeverReached,  // nothing listens: the request never left
    Refused,       // the shop answers "실패"
    ErrorPage,     // status 500 with the success word in it
    Dropped,       // the connection closes after the request, without an answer
    BookedLate,    // the shop books it, its answer comes after the client's time-out
};
inline const char* SpoilName(Spoil s) {
    switch (s) {
    case Spoil::NeverReached: return "never reached";
    case Spoil::Refused: return "refused";
    case Spoil::ErrorPage: return "500";
    case Spoil::Dropped: return "dropped";
    case Spoil::BookedLate: return "booked late";
    }
    return "";
}
// True when the outcome of a change so spoiled is unknown to the client.
inline bool Unknown(Spoil s) { return s == Spoil::ErrorPage || s == Spoil::Dropped || s == Spoil::BookedLate; }
inline QList<Spoil> AllSpoils() {
    return {Spoil::NeverReached, Spoil::Refused, Spoil::ErrorPage, Spoil::Dropped, Spoil::BookedLate};
}

class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override { testsvc::SignInToShop(svc); }
    void TearDown() override { SetMsgBoxHook(nullptr); }

    // What an opener does: member number into pht, the flag, the show; then the first
    // activation runs.
    template <class D>
    void Open(D& dlg, const QString& member = QStringLiteral("3001")) {
        if (dlg.pht) dlg.pht->setText(member);
        Show(dlg);
    }
    static void Show(ScreenBase& dlg) {
        dlg.m_FirstActivated = true;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        ASSERT_TRUE(testenv::WaitFor([&] { return !dlg.m_FirstActivated; }));
        QCoreApplication::processEvents();
    }
    static void Press(ScreenBase& dlg, int i) { QTest::mouseClick(dlg.CMD(i), Qt::LeftButton); }
    // The next exchange with `path` goes wrong as `spoil` says; a late answer comes after 2 s,
    // past the 400 ms time-out of that path alone (the dialog's other reads keep theirs).
    // Restore() after.
    void SpoilNext(const QString& path, Spoil spoil) {
        switch (spoil) {
        case Spoil::NeverReached: {
            QTcpServer closed;
            closed.listen(QHostAddress::LocalHost);
            gServerBaseUrl = QStringLiteral("http://127.0.0.1:") + QString::number(closed.serverPort());
            break;
        }
        case Spoil::Refused: svc.setReply(path, QStringLiteral("실패")); break;
        case Spoil::ErrorPage: svc.setReply(path, QStringLiteral("성공"), 500); break;
        case Spoil::Dropped: svc.setReply(path, Dropped()); break;
        case Spoil::BookedLate:
            timeouts.path(path, 400);
            svc.setFaultDelayMs(2000);
            svc.setFault(path, testsvc::Fault::DelayPastTimeout);
            break;
        }
    }
    void Restore() {
        gServerBaseUrl = svc.baseUrl();
        svc.clearReplies();
        svc.clearFaults();
        timeouts.clearPaths();
    }
    static void ClickCell(SpreadGrid& g, int col, int row) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(col, row).center());
    }
    QStringList Fields(const QString& path) const { return svc.lastRequest(path).fieldNames(); }
    QString Field(const QString& path, const char* name) const { return svc.lastRequest(path).field(QString::fromLatin1(name)); }
    long Points(const char* member) {
        return svc.shop().with([&](ShopData& d) { return d.memberByNumber(QString::fromUtf8(member))->points; });
    }

    testsvc::TestService svc;
    ScopedMsgBoxAnswers boxes;
    testenv::ScopedTimeouts timeouts;
};

// The dialogs as the user meets them over the signed-in main window, for the roads: each walk
// makes its own dialog, which the fixture keeps until the test ends.
class LedgerRoadTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        frmMainMDI& m = MainWindow();
        m.SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);  // signed in: the bar opens screens
        m.Loop_Timer()->stop();                                    // no balance refresh in the middle of a walk
        m.show();
        svc.clearRequests();
    }
    void TearDown() override {
        m_made.clear();
        DestroyMainWindow();
        LedgerTest::TearDown();
    }
    // A new dialog for member with its opener's hand-over done; not shown yet.
    template <class D>
    D* Make(const QString& member = QStringLiteral("3001"), const std::function<void(D&)>& handOver = {}) {
        auto d = std::make_unique<D>();
        D* raw = d.get();
        if (raw->pht) raw->pht->setText(member);
        if (handOver) handOver(*raw);
        m_made.push_back(std::move(d));
        return raw;
    }
    // The same, shown: its opening reads have run.
    template <class D>
    D* Opened(const QString& member = QStringLiteral("3001"), const std::function<void(D&)>& handOver = {}) {
        D* d = Make<D>(member, handOver);
        Show(*d);
        return d;
    }
    // The roads over a table of cases, with their figures checked and printed for the record.
    void WalkWaitRoads(const char* area, const QList<roads::WaitCase>& cases) {
        roads::WaitFigures f;
        for (const roads::WaitCase& c : cases) roads::WalkWaitRoad(svc, c, f);
        EXPECT_EQ(f.cases, int(cases.size()));
        EXPECT_EQ(f.extraRequests, 0);
        EXPECT_EQ(f.notHeld, 0);
        EXPECT_GE(f.interferences, f.cases * 20);
        std::printf("wait road, %s: %d cases, %d interferences, %d extra requests\n", area, f.cases, f.interferences,
                    f.extraRequests);
    }
    void WalkOutcomeRoads(const char* area, const QList<roads::OutcomeCase>& cases) {
        roads::WalkOutcomeRoads(svc, std::vector(cases.cbegin(), cases.cend()), area);
    }
    // A member of the shop's own, holding one point entry in `state`; its number.
    QString MemberWithOneEntry(const QString& state, long points = 1500) {
        return svc.shop().with([&](ShopData& d) {
            ShopMember m;
            m.number = d.newNumber();
            m.name = QStringLiteral("길잡이");
            m.phone = QStringLiteral("0109") + m.number + QStringLiteral("0000");
            m.points = state == QStringLiteral("적립취소") ? 0 : points;
            m.ledger.push_back({d.newNumber(), QStringLiteral("2024-03-05 13:05:00"), QStringLiteral("적립"), points, 30000,
                                QStringLiteral("단체 주문"), state});
            d.members.push_back(m);
            return m.number;
        });
    }
    QString EntryOf(const QString& member) {
        return svc.shop().with([&](ShopData& d) { return d.memberByNumber(member)->ledger.value(0).number; });
    }

private:
    std::vector<std::unique_ptr<ScreenBase>> m_made;
};

}  // namespace ledgertest
