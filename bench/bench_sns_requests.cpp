// The SNS request tab under long-running events: from the arrival of a "전체" reply of 5,000
// (and 10,000) requests to a filled and painted request grid.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include "foundation/app_globals.h"
#include "platform/ui/spread_grid.h"
#include "policy/ui/frm_point_coupon.h"
#include "policy/ui/policy_lists.h"
#include "policy/sns_rules.h"
#include "qt_bench_main.h"

namespace {
QString RequestReply(int requests) {
    static const char* states[] = {"S", "Y", "F", "N"};
    QString reply;
    reply.reserve(requests * 190);
    for (int i = 0; i < requests; ++i) {
        reply += QStringLiteral("<menubrr> num[%1]num Event[매장 사진 후기 %2]Event name[회원%3]name YN[%4]YN "
                                "regdate[2024-05-%5 12:30:00]regdate gifts[1000]gifts </menubrr>")
                     .arg(100000 + i)
                     .arg(i % 7)
                     .arg(i)
                     .arg(QString::fromLatin1(states[i % 4]))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    }
    return reply;
}

void BM_RequestGridFill(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString reply = RequestReply(n);
    QWidget host;
    host.resize(1022, 654);
    auto* screen = new frm포인트쿠폰(&host);
    host.show();
    screen->CMD(1)->click();  // the request tab (its load finds no service and keeps no rows)
    QCoreApplication::processEvents();
    SpreadGrid& grid = *screen->SPR[1];
    double worstMs = 0;
    for (auto _ : state) {
        grid.SetReDraw(false);
        grid.SetMaxRows(0);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        policy_lists::ShowListRows(grid, sns_policy::RequestListRows(reply));
        grid.SetReDraw(true);
        QCoreApplication::processEvents();
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
        if (grid.MaxRows() != n || grid.Text(1, n) != QString::number(100000 + n - 1)) state.SkipWithError("grid not filled");
    }
    state.counters["requests"] = n;
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_RequestGridFill)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    gServerBaseUrl = QStringLiteral("http://127.0.0.1:9");  // nothing answers: the bench times the screen alone
    SetMsgBoxHook([](const MsgBoxCall&) { return true; });
    return RunQtBenchmarks(argc, argv);
}
