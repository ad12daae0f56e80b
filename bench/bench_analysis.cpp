// The analysis screens with a large shop (Google Benchmark, not run by CTest):
// - a visit-cycle reply of n members (each in its age band, its sex's total, its spending band
//   and the visitor or non-visitor list, a third in a cycle list) into cells and lists;
// - a stored list of n members into the result grid, painted and scrolled to its last row;
// - a multi reply of n members into the result grid, every row ticked;
// - a theme reply of n members (records not closed, with a memo) into the theme result grid,
//   every row ticked, and that grid exported to an Excel 97-2003 workbook;
// - on n rows: one pick toggled, select-all, and the send body of every row.
// Each is run for 20,000 and 40,000 members; the second must take at most 2.2 times as long.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>

#include "analysis/cycle_figures.h"
#include "analysis/frm_cycle_result.h"
#include "analysis/frm_multi_result.h"
#include "analysis/frm_theme_result.h"
#include "analysis/targeted_send.h"
#include "foundation/app_globals.h"
#include "platform/spread_grid.h"
#include "qt_bench_main.h"

namespace {
QString Record(int i) {
    return QStringLiteral("num[%1]num name[회원%2]name level[실버]level phone[010-%3-%4]phone sex[%5]sex age[%6]age "
                          "birthdays[%7]birthdays ")
        .arg(100000 + i)
        .arg(i)
        .arg(1000 + i % 9000)
        .arg(i % 10000, 4, 10, QLatin1Char('0'))
        .arg(i % 2 ? QStringLiteral("여") : QStringLiteral("남"))
        .arg(10 + i % 60)
        .arg(QStringLiteral("%1.%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
}

QString List(int n) {
    QString s;
    s.reserve(n * 120);
    for (int i = 0; i < n; ++i) s += Record(i);
    return s;
}

QString CycleReply(int members) {
    QMap<QString, QString> lists;
    QMap<QString, int> counts;
    for (int i = 0; i < members; ++i) {
        const QString rec = Record(i);
        const int sex = i % 2 + 1;
        const int band = i % 6;
        lists[QStringLiteral("aget%1sext%2").arg((band + 1) * 10).arg(sex)] += rec;
        counts[QStringLiteral("aget%1sex%2").arg((band + 1) * 10).arg(sex)] += 1;
        lists[QStringLiteral("agettotalsext%1").arg(sex)] += rec;
        const int money = i % 10 + 1;
        lists[QStringLiteral("money%1TEXT").arg(money)] += rec;
        counts[QStringLiteral("money%1countsex%2").arg(money).arg(sex)] += 1;
        const bool visitor = i % 4 != 0;
        lists[visitor ? QStringLiteral("visitmemberTEXTsex1") : QStringLiteral("visitmemberTEXTsex2")] += rec;
        counts[QStringLiteral("visitmembercountsex%1").arg((visitor ? 0 : 2) + sex)] += 1;
        if (i % 3 == 0) {
            const int k = i / 3 % 4 + 1;
            lists[QStringLiteral("visitcycle%1Text").arg(k)] += rec;
            counts[QStringLiteral("visitcycle%1countsex%2").arg(k).arg(sex)] += 1;
        }
    }
    QString out = QStringLiteral("있어 ");
    for (const QString& t : cycle::CountTags()) out += t + '[' + QString::number(counts.value(t)) + ']' + t + ' ';
    for (const QString& t : cycle::ListTags()) out += t + '[' + lists.value(t) + ']' + t + ' ';
    return out;
}

void BM_CycleReply(benchmark::State& state) {
    const QString reply = CycleReply(int(state.range(0)));
    for (auto _ : state) {
        const cycle::CycleCells c = cycle::ApplyCycleReply(reply, cycle::CycleCells());
        benchmark::DoNotOptimize(c.lists.size());
    }
    state.counters["reply_MB"] = reply.toUtf8().size() / 1e6;
    state.counters["records"] = reply.count(QStringLiteral("num["));
}
BENCHMARK(BM_CycleReply)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

struct Screen {
    QWidget host;
    frm주기분석_결과* result;
    Screen() {
        host.resize(1022, 654);
        result = new frm주기분석_결과(&host);
        host.show();
        QCoreApplication::processEvents();
    }
};

void BM_ListIntoGrid(benchmark::State& state) {
    const int n = int(state.range(0));
    Screen s;
    s.result->m_RstText = List(n);
    SpreadGrid& g = *s.result->SPR0;
    for (auto _ : state) {
        s.result->Load_분석결과();
        QCoreApplication::processEvents();
        g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        if (g.MaxRows() != n || g.Text(1, n) != QString::number(100000 + n - 1)) state.SkipWithError("grid not filled");
    }
}
BENCHMARK(BM_ListIntoGrid)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A reply from its arrival to a filled, painted grid of result screen S with every row ticked.
template <class S>
void ReplyIntoGrid(benchmark::State& state, const QString& reply, int lastCol) {
    const int n = int(state.range(0));
    QWidget host;
    host.resize(1022, 654);
    auto* screen = new S(&host);
    host.show();
    QCoreApplication::processEvents();
    SpreadGrid& g = *screen->SPR0;
    for (auto _ : state) {
        screen->ShowReply(reply);
        QCoreApplication::processEvents();
        g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        if (g.MaxRows() != n || g.Text(2, n) != QStringLiteral("1") || g.Text(lastCol, n).isEmpty())
            state.SkipWithError("grid not filled");
    }
    state.counters["reply_MB"] = reply.toUtf8().size() / 1e6;
}

// A multi reply (records closed by their mark).
void BM_MultiReplyIntoGrid(benchmark::State& state) {
    const int n = int(state.range(0));
    QString reply = QStringLiteral("있어");
    reply.reserve(n * 140);
    for (int i = 0; i < n; ++i) reply += QStringLiteral("<menubrrs>") + Record(i) + QStringLiteral("</menubrrs>");
    ReplyIntoGrid<frm멀티분석_결과>(state, reply, 8);
}
BENCHMARK(BM_MultiReplyIntoGrid)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(5);

QString ThemeReply(int n) {
    QString reply = QStringLiteral("있어");
    reply.reserve(n * 160);
    for (int i = 0; i < n; ++i)
        reply += QStringLiteral("<menubrrs>") + Record(i) + QStringLiteral("memo[창가 자리 %1]memo ").arg(i % 50);
    return reply;
}

// A theme reply (records not closed, with a memo).
void BM_ThemeReplyIntoGrid(benchmark::State& state) {
    ReplyIntoGrid<frm테마분석_결과>(state, ThemeReply(int(state.range(0))), 9);
}
BENCHMARK(BM_ThemeReplyIntoGrid)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The filled theme grid into "테마분석_결과.xls", as the corner's double click writes it.
void BM_ExportThemeList(benchmark::State& state) {
    const int n = int(state.range(0));
    QWidget host;
    auto* screen = new frm테마분석_결과(&host);
    screen->ShowReply(ThemeReply(n));
    const QString path = ProgramPath(QStringLiteral("bench_테마분석_결과.xls"));
    for (auto _ : state)
        if (!screen->SPR0->ExportToExcel(path, QStringLiteral("Sheet1"))) state.SkipWithError("export failed");
    state.counters["file_MB"] = QFileInfo(path).size() / 1e6;
    QFile::remove(path);
}
BENCHMARK(BM_ExportThemeList)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The three picking and sending steps on a filled grid.
void BM_PicksAndBody(benchmark::State& state) {
    const int n = int(state.range(0));
    const int step = int(state.range(1));
    Screen s;
    s.result->m_RstText = List(n);
    s.result->Load_분석결과();
    QCoreApplication::processEvents();
    bool on = false;
    for (auto _ : state) {
        if (step == 0) {
            s.result->SPR_Click(2, n / 2);
        } else if (step == 1) {
            s.result->Chk전체선택->setChecked(on);
            s.result->Chk전체선택_Click(on);
            on = !on;
        } else {
            const targeted_send::Recipients to = targeted_send::CollectRecipients(*s.result->SPR0);
            const RequestBody body = targeted_send::SendRequestBody(QStringLiteral("안녕하세요\r\n이번 주 쿠폰입니다"), to.text,
                                                                    s.result->lblInfo->text(), QStringLiteral("x"),
                                                                    QString(), targeted_send::CouponTextRule::EveryLf);
            state.counters["body_MB"] = body.text().toUtf8().size() / 1e6;
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PicksAndBody)
    ->ArgNames({"rows", "toggle0_all1_body2"})
    ->Args({20000, 0})
    ->Args({40000, 0})
    ->Args({20000, 1})
    ->Args({40000, 1})
    ->Args({20000, 2})
    ->Args({40000, 2})
    ->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
