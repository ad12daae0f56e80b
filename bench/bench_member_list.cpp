// The member list with a large shop: from the arrival of a search reply of 20,000 members to a
// filled grid that has been painted and scrolled to its last row.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include "members/ui/frm_member_list.h"
#include "foundation/member_search.h"
#include "platform/ui/spread_grid.h"
#include "qt_bench_main.h"

namespace {
// Numbers run from 100000 in record order, so the last of n members is 100000 + n - 1, which the
// fill's check relies on. Record 0 has the phone 010-1000-0000. %2 stands twice in the pattern, so
// one arg fills both the name and the memo.
QString SearchReply(int members) {
    QString reply;
    reply.reserve(members * 130);
    for (int i = 0; i < members; ++i) {
        reply += QStringLiteral("<menubrrs>num[%1]num name[회원%2]name phone[010-%3-%4]phone birthday[1990-01-01]birthday "
                                "sex[M]sex memo[메모 %2!줄바꿈!둘째 줄]memo</menubrrs>")
                     .arg(100000 + i)
                     .arg(i)
                     .arg(1000 + i % 9000)
                     .arg(i % 10000, 4, 10, QLatin1Char('0'));
    }
    return reply;
}

void BM_MemberListFill(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString reply = SearchReply(n);
    QWidget host;
    host.resize(1022, 654);
    auto* screen = new frm회원관리(&host);
    host.show();
    QCoreApplication::processEvents();
    SpreadGrid& grid = *screen->SPR0;
    double worstMs = 0;
    for (auto _ : state) {
        // Emptying and painting happen before the clock starts, so worst_ms leaves them out, while
        // the benchmark's own time per iteration includes them.
        grid.SetMaxRows(0);
        grid.SetReDraw(false);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        ShowMemberRows(grid, ReadMemberListRows(reply), false);
        grid.SetReDraw(true);
        grid.SetActiveCell(2, 1);
        QCoreApplication::processEvents();
        // Events have run since the fill, so the scroll bar's maximum is read after pending work;
        // the next call paints the last rows within the measured time.
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
        // With 20,000 members, row 20000 must show 119999.
        if (grid.MaxRows() != n || grid.Text(1, n) != QString::number(100000 + n - 1)) state.SkipWithError("grid not filled");
    }
    state.counters["rows"] = n;
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_MemberListFill)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
