// The event board and the feedback list of a shop with years of entries (Google Benchmark, not
// run by CTest): from the arrival of the list reply to a filled and painted grid, for 2,000 and
// 4,000 events and for 5,000 and 10,000 feedback entries (read, fill and sort). The larger of
// each pair may take at most 2.2 (events) and 2.3 (feedback) times as long.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include "foundation/app_globals.h"
#include "notices/feedback_rules.h"
#include "notices/ui/frm_event_notice.h"
#include "notices/ui/frm_feedback.h"
#include "platform/ui/spread_grid.h"
#include "qt_bench_main.h"

namespace {
QString EventReply(int n) {
    static const char* states[] = {"Y", "N", "H"};
    QString reply = QStringLiteral("성공");
    reply.reserve(n * 130);
    for (int i = 0; i < n; ++i)
        reply += QStringLiteral(" num[%1]num type[%2]type titles[이벤트 제목 %3]titles "
                                "regdate[2024-%4-01 ~ 2024-%4-28]regdate YN[%5]YN")
                     .arg(10000 + i)
                     .arg(i % 3 ? QStringLiteral("이벤트") : QStringLiteral("공지"))
                     .arg(i)
                     .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                     .arg(QString::fromLatin1(states[i % 3]));
    return reply;
}

// Entries in ascending order of their numbers, as the service keeps them; a third answered.
QString FeedbackReply(int n) {
    QString reply = QStringLiteral("<totalrow>%1</totalrow>").arg(n);
    reply.reserve(n * 170);
    for (int i = 0; i < n; ++i)
        reply += QStringLiteral("<menubrr>num[%1]numtype[문의합니다]typetitle[매장 문의 %2]title"
                                "regdate[2024-05-%3 12:30:00]regdate%4</menubrr>")
                     .arg(1 + i)
                     .arg(i)
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(i % 3 == 0 ? QStringLiteral("comment[감사합니다]comment") : QString());
    return reply;
}

// Times one fill per iteration, the grid emptied and painted between; reports the worst.
template <class Fill>
void TimeFills(benchmark::State& state, SpreadGrid& grid, Fill fill, int n) {
    double worstMs = 0;
    for (auto _ : state) {
        grid.SetReDraw(false);
        grid.SetMaxRows(0);
        grid.SetReDraw(true);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        grid.SetReDraw(false);
        fill();
        grid.SetReDraw(true);
        QCoreApplication::processEvents();
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
        if (grid.MaxRows() != n) state.SkipWithError("grid not filled");
    }
    state.counters["entries"] = n;
    state.counters["worst_ms"] = worstMs;
}

void BM_EventList(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString reply = EventReply(n);
    QWidget host;
    host.resize(1022, 654);
    auto* board = new frm이벤트공지(&host);
    host.show();
    QCoreApplication::processEvents();
    TimeFills(
        state, *board->SPR0, [&] { ShowEventRows(*board->SPR0, event_board::ReadEventList(reply)); }, n);
    if (board->SPR0->Text(1, n) != QString::number(10000 + n - 1)) state.SkipWithError("rows out of order");
}
BENCHMARK(BM_EventList)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FeedbackList(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString reply = FeedbackReply(n);
    frm고객의소리 list;
    list.show();
    QCoreApplication::processEvents();
    SpreadGrid& grid = *list.SPR0;
    TimeFills(
        state, grid,
        [&] {
            ShowFeedbackRows(grid, feedback::ReadFeedbackList(reply));
            grid.SetActiveCell(2, 1);
        },
        n);
    if (grid.Text(1, 1) != QString::number(n) || grid.Text(2, n) != QStringLiteral("답변"))
        state.SkipWithError("rows not sorted");
}
BENCHMARK(BM_FeedbackList)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    gServerBaseUrl = QStringLiteral("http://127.0.0.1:9");  // nothing answers: the screens' own loads find no rows
    SetMsgBoxHook([](const MsgBoxCall&) { return true; });
    return RunQtBenchmarks(argc, argv);
}
