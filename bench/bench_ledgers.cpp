// A regular's ledgers. The use history: from the arrival of a MemberUseload reply of 5,000 and
// of 10,000 records to a filled grid that has been painted and scrolled to its last row. The
// point ledger: the whole load of a Memberpointload reply of as many entries from the loopback
// service (exchange with its log lines, reading, grid, sort by entry number, first row
// current), and the same exchange alone; their difference is the part after the reply arrived.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QScrollBar>

#include <QLabel>
#include <QRandomGenerator>

#include "foundation/lib_winhttp.h"
#include "ledgers/ui/frm_point_ledger.h"
#include "ledgers/ui/frm_use_history.h"
#include "foundation/member_point_entry.h"
#include "platform/ui/spread_grid.h"
#include "qt_bench_main.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

namespace {
QString HistoryReply(int records) {
    QString reply = QStringLiteral("조회완료");
    reply.reserve(records * 110);
    for (int i = 0; i < records; ++i)
        reply += QStringLiteral("<menubrrs>Check[%1]Check Point[%2]Point history[구매 적립 %3]history "
                                "regdate[2024-03-%4 12:00:00]regdate</menubrrs>")
                     .arg(i % 3 ? QStringLiteral("적립") : QStringLiteral("사용"))
                     .arg(100 + i * 7)
                     .arg(i)
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    return reply;
}

// Times fill on an emptied grid of a shown dialog, each round; check tells a full grid.
template <class Fill, class Check>
void TimeFills(benchmark::State& state, SpreadGrid& grid, Fill fill, Check check) {
    double worstMs = 0;
    for (auto _ : state) {
        grid.SetMaxRows(0);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        fill();
        QCoreApplication::processEvents();
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
        if (!check()) state.SkipWithError("grid not filled");
    }
    state.counters["rows"] = double(state.range(0));
    state.counters["worst_ms"] = worstMs;
}

void BM_UseHistoryFill(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString reply = HistoryReply(n);
    frmMvk사용내역 dlg;
    dlg.show();
    QCoreApplication::processEvents();
    SpreadGrid& grid = *dlg.SPR0;
    TimeFills(
        state, grid,
        [&] {
            dlg.ShowHistory(reply, QStringLiteral("포인트"));
            grid.SetActiveCell(2, 1);
            QCoreApplication::processEvents();
            grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        },
        [&] { return grid.MaxRows() == n && grid.Text(4, n) == QStringLiteral("구매 적립 %1").arg(n - 1); });
}
BENCHMARK(BM_UseHistoryFill)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Entry numbers in no order, so the sort has work to do.
QString LedgerReply(int entries) {
    QString reply;
    reply.reserve(entries * 170);
    QRandomGenerator rng(15);
    const QString states[] = {QStringLiteral("미사용"), QStringLiteral("사용"), QStringLiteral("적립취소")};
    for (int i = 0; i < entries; ++i)
        reply += QStringLiteral("<menubrrs>") +
                 SampleShop::Tag(QStringLiteral("num"), QString::number(rng.bounded(1, 10 * entries))) +
                 SampleShop::Tag(QStringLiteral("event2"), QStringLiteral("구매 적립 %1").arg(i)) +
                 SampleShop::Tag(QStringLiteral("couponname"), QString()) + SampleShop::Tag(QStringLiteral("YNs"), states[i % 3]) +
                 SampleShop::Tag(QStringLiteral("point"), QString::number(100 + i % 900)) +
                 SampleShop::Tag(QStringLiteral("time1"), QStringLiteral("2024-01-01")) +
                 SampleShop::Tag(QStringLiteral("time2"), QStringLiteral("2025-12-31")) + QStringLiteral("</menubrrs>");
    return reply;
}

void BM_PointLedgerLoad(benchmark::State& state) {
    const int n = int(state.range(0));
    testsvc::TestService svc;
    testsvc::SignInToShop(svc);
    svc.setReply(QString::fromUtf8(kMemberPointLoadPath), LedgerReply(n));
    frmMvk보유포인트 dlg;
    dlg.pht->setText(QStringLiteral("3001"));
    dlg.show();
    QCoreApplication::processEvents();
    SpreadGrid& grid = *dlg.SPR0;
    TimeFills(
        state, grid, [&] { dlg.Load_보유포인트(); },
        [&] { return grid.MaxRows() == n && grid.Text(1, 1).toLong() >= grid.Text(1, n).toLong(); });
}
BENCHMARK(BM_PointLedgerLoad)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PointLedgerExchange(benchmark::State& state) {
    const int n = int(state.range(0));
    testsvc::TestService svc;
    testsvc::SignInToShop(svc);
    svc.setReply(QString::fromUtf8(kMemberPointLoadPath), LedgerReply(n));
    for (auto _ : state) {
        const HttpReply r = PostLogged(QStringLiteral("Load_보유포인트"), QString::fromUtf8(kMemberPointLoadPath),
                                       RequestBody().add(QStringLiteral("numt"), QStringLiteral("3001")));
        if (!r.ok()) state.SkipWithError("no reply");
    }
}
BENCHMARK(BM_PointLedgerExchange)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
