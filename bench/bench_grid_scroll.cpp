// A page-by-page scroll from the first row to the last of the member list and of the counter's
// hit list, each filled with 20,000 members with long memos and each page painted at once: the
// grid as it fits its figures beside the same grid with fitting off, two screens side by side.
// Each iteration is one pair of full scrolls right after a fresh fill (nothing fitted yet), the
// two grids' pages painted in turns and timed in the thread's CPU time, so that other work on a
// busy machine weighs on both alike. Counters: fitted_ms and plain_ms a scroll, ratio (fitted
// over plain, all pairs), the worst pair's ratio, and the cells drawn smaller.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <functional>

#include "common/journal_fixture.h"
#include "counter/ui/frm_counter.h"
#include "foundation/member_record.h"
#include "foundation/member_search.h"
#include "members/ui/frm_member_list.h"
#include "platform/ui/spread_grid.h"
#include "qt_bench_main.h"

namespace {
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

QVector<MemberListRow> Members(int n) {
    QString reply;
    reply.reserve(n * 320);
    for (int i = 0; i < n; ++i) {
        reply += QStringLiteral("<menubrrs>num[%1]num name[회원%2]name phone[010-%3-%4]phone birthday[19%5-0%6-1%7]birthday "
                                "sex[M]sex memo[단골 손님, 토요일 오후마다 아메리카노 두 잔과 치즈 케이크를 주문하심!줄바꿈!"
                                "생일 쿠폰은 다음 방문 때 사용, 주차 등록 필요, 적립 문의 많음 (%2번째 회원)!줄바꿈!"
                                "추천인 김민수, 블로그 후기 작성 약속]memo</menubrrs>")
                     .arg(100000 + i)
                     .arg(i)
                     .arg(1000 + i % 9000)
                     .arg(i % 10000, 4, 10, QLatin1Char('0'))
                     .arg(50 + i % 50)
                     .arg(1 + i % 9)
                     .arg(i % 10);
    }
    return ReadMemberListRows(reply);
}

struct ScrollMs {
    double fitted = 0, plain = 0;
};

// One scroll of two grids filled alike, `fitted` fitting its figures and `plain` not, from the
// top to the last page a page at a time: each page is painted at once in both, in turns (the
// first one first on every other page), and the thread CPU time of each grid's pages is added up.
ScrollMs ScrollSideBySide(SpreadGrid& fitted, SpreadGrid& plain) {
    ScrollMs ms;
    SpreadGrid* grids[2] = {&fitted, &plain};
    double* sums[2] = {&ms.fitted, &ms.plain};
    for (SpreadGrid* g : grids) g->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    for (int page = 0;; ++page) {
        bool more = false;
        for (int k = 0; k < 2; ++k) {
            const int i = (k + page) % 2;
            QScrollBar* bar = grids[i]->verticalScrollBar();
            const double start = ThreadCpuMs();
            if (page > 0) bar->setValue(bar->value() + bar->pageStep());
            grids[i]->viewport()->repaint();
            *sums[i] += ThreadCpuMs() - start;
            more = more || bar->value() < bar->maximum();
        }
        if (!more) break;
    }
    QCoreApplication::processEvents();
    return ms;
}

// A fresh fill as a search makes it: no rows, redraw off while `write` puts the rows in, the first
// row active.
void Refill(SpreadGrid& grid, const std::function<void(SpreadGrid&)>& write) {
    grid.SetMaxRows(0);
    grid.SetReDraw(false);
    write(grid);
    grid.SetReDraw(true);
    grid.SetActiveCell(2, 1);
}

// Full scrolls of `fitted` beside `plain` (fitting off), both filled afresh before each, so each
// scroll is the first look at every row.
void ScrollPairs(benchmark::State& state, SpreadGrid& fitted, SpreadGrid& plain, const std::function<void(SpreadGrid&)>& write) {
    plain.SetFitFigures(false);
    double fittedMs = 0, plainMs = 0, worst = 0;
    int pairs = 0;
    for (auto _ : state) {
        Refill(fitted, write);
        Refill(plain, write);
        const ScrollMs ms = ScrollSideBySide(fitted, plain);
        fittedMs += ms.fitted;
        plainMs += ms.plain;
        worst = std::max(worst, ms.fitted / ms.plain);
        ++pairs;
    }
    // the cells drawn smaller than the grid's font, so that the scroll is seen to fit some
    int smaller = 0;
    for (int c = 1; c <= fitted.MaxCols(); ++c)
        for (int r = 1; r <= fitted.MaxRows(); ++r) smaller += fitted.CellFont(c, r).pointSizeF() < fitted.font().pointSizeF();
    state.counters["pages"] = double(fitted.MaxRows()) / std::max(1, fitted.verticalScrollBar()->pageStep());
    state.counters["smaller_cells"] = smaller;
    state.counters["fitted_ms"] = fittedMs / pairs;
    state.counters["plain_ms"] = plainMs / pairs;
    state.counters["ratio"] = fittedMs / plainMs;
    state.counters["worst_pair"] = worst;
}

// Two screens of one kind side by side, each in a host of the work area's size.
template <class Screen>
struct TwoScreens {
    QWidget hosts[2];
    Screen* screens[2] = {};
    TwoScreens() {
        for (int i = 0; i < 2; ++i) {
            hosts[i].resize(1022, 654);
            screens[i] = new Screen(&hosts[i]);
            hosts[i].show();
        }
    }
};

void BM_MemberListScroll(benchmark::State& state) {
    const QVector<MemberListRow> rows = Members(int(state.range(0)));
    TwoScreens<frm회원관리> two;
    QCoreApplication::processEvents();
    ScrollPairs(state, *two.screens[0]->SPR0, *two.screens[1]->SPR0, [&](SpreadGrid& g) { ShowMemberRows(g, rows, false); });
}

void BM_CounterHitListScroll(benchmark::State& state) {
    const QVector<MemberListRow> rows = Members(int(state.range(0)));
    // The screen lists the day's journal as it opens.
    if (!journaltest::InstallFreshJournal()) state.SkipWithError("no journal to copy");
    TwoScreens<frm적립사용> two;
    for (frm적립사용* s : two.screens) s->fr검색리스트->show();
    QCoreApplication::processEvents();
    // The hit list as a search with many hits fills it: its columns, sorted by birthday.
    QVector<QStringList> hits;
    hits.reserve(rows.size());
    for (const MemberListRow& m : rows)
        hits.append({m.num, m.name, m.phone, m.birthday, m.sex, MemoForDisplay(m.memo), QStringLiteral("←")});
    ScrollPairs(state, *two.screens[0]->SPR[0], *two.screens[1]->SPR[0], [&](SpreadGrid& g) {
        g.SetMaxRows(int(hits.size()));
        g.SetRowTexts(1, {1, 2, 3, 4, 5, 6, 7}, hits);
        g.SortRows(4, true);
    });
}

BENCHMARK(BM_MemberListScroll)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_CounterHitListScroll)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(6);
}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
