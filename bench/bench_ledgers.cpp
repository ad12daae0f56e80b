// A regular's use history: from the arrival of a MemberUseload reply of 5,000 and of 10,000
// records to a filled grid that has been painted and scrolled to its last row.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QScrollBar>

#include "ledgers/frm_use_history.h"
#include "platform/spread_grid.h"
#include "qt_bench_main.h"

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

void BM_UseHistoryFill(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString reply = HistoryReply(n);
    frmMvk사용내역 dlg;
    dlg.show();
    QCoreApplication::processEvents();
    SpreadGrid& grid = *dlg.SPR0;
    double worstMs = 0;
    for (auto _ : state) {
        grid.SetMaxRows(0);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        dlg.ShowHistory(reply, QStringLiteral("포인트"));
        grid.SetActiveCell(2, 1);
        QCoreApplication::processEvents();
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
        if (grid.MaxRows() != n || grid.Text(4, n) != QStringLiteral("구매 적립 %1").arg(n - 1))
            state.SkipWithError("grid not filled");
    }
    state.counters["rows"] = n;
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_UseHistoryFill)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
