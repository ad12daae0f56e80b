// The analysis screens with a large shop (Google Benchmark, not run by CTest):
// - a visit-cycle reply of n members (each in its age band, its sex's total, its spending band
//   and the visitor or non-visitor list, a third in a cycle list) into cells and lists;
// - a stored list of n members into the result grid, painted and scrolled to its last row;
// - a multi reply of n members into the result grid, every row ticked;
// - a theme reply of n members (records not closed, with a memo) into the theme result grid,
//   every row ticked, and that grid exported to an Excel 97-2003 workbook;
// - on n rows: one pick toggled, select-all, and the send body of every row;
// - on the filled theme grid: a scroll to the last row, a sort by the name column, every row
//   ticked (each under 50 ms at 40,000 rows).
// Each is run for 20,000 and 40,000 members; the second must take at most 2.2 times as long.
// The theme fill must take at most 4 times the reading of its reply alone (BM_ThemeReplyReadOnly),
// and its peak resident memory above the empty screen at most 5 times the reply's bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <malloc.h>

#include "analysis/cycle_figures.h"
#include "analysis/ui/frm_cycle_result.h"
#include "analysis/ui/frm_multi_result.h"
#include "analysis/analysis_rows.h"
#include "analysis/ui/frm_theme_result.h"
#include "analysis/ui/targeted_send.h"
#include "foundation/app_globals.h"
#include "platform/ui/spread_grid.h"
#include "qt_bench_main.h"

namespace {
// The process's resident set and its high-water mark in bytes, from /proc/self/status.
qint64 StatusBytes(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Starts a peak measurement: what earlier cases freed goes back to the system, and the
// high-water mark is set to the resident set of now (Linux's clear_refs "5").
qint64 StartPeak() {
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
    return StatusBytes("VmRSS:");
}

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
// peak_MB: the peak resident memory above the empty screen, the reply (held as UTF-16) included.
template <class S>
void ReplyIntoGrid(benchmark::State& state, QString (*makeReply)(int), int lastCol) {
    const int n = int(state.range(0));
    QWidget host;
    host.resize(1022, 654);
    auto* screen = new S(&host);
    host.show();
    QCoreApplication::processEvents();
    SpreadGrid& g = *screen->SPR0;
    const qint64 empty = StartPeak();
    const QString reply = makeReply(n);
    for (auto _ : state) {
        screen->ShowReply(reply);
        QCoreApplication::processEvents();
        g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        if (g.MaxRows() != n || g.Text(2, n) != QStringLiteral("1") || g.Text(lastCol, n).isEmpty())
            state.SkipWithError("grid not filled");
    }
    const double peak = double(StatusBytes("VmHWM:") - empty), bytes = double(reply.toUtf8().size());
    state.counters["reply_MB"] = bytes / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_per_reply_byte"] = peak / bytes;
}

// A multi reply (records closed by their mark).
QString MultiReply(int n) {
    QString reply = QStringLiteral("있어");
    reply.reserve(n * 140);
    for (int i = 0; i < n; ++i) reply += QStringLiteral("<menubrrs>") + Record(i) + QStringLiteral("</menubrrs>");
    return reply;
}

void BM_MultiReplyIntoGrid(benchmark::State& state) { ReplyIntoGrid<frm멀티분석_결과>(state, MultiReply, 8); }
BENCHMARK(BM_MultiReplyIntoGrid)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(5);

QString ThemeReply(int n) {
    QString reply = QStringLiteral("있어");
    reply.reserve(n * 160);
    for (int i = 0; i < n; ++i)
        reply += QStringLiteral("<menubrrs>") + Record(i) + QStringLiteral("memo[창가 자리 %1]memo ").arg(i % 50);
    return reply;
}

// The same theme reply read by the reply grammar alone, as the theme screen reads it.
void BM_ThemeReplyReadOnly(benchmark::State& state) {
    const QString reply = ThemeReply(int(state.range(0)));
    for (auto _ : state) {
        const QVector<AnalysisMemberView> rows = AnalysisRecordViews(reply, false);
        if (rows.size() != state.range(0)) state.SkipWithError("reply not read");
    }
    state.counters["reply_MB"] = reply.toUtf8().size() / 1e6;
}
BENCHMARK(BM_ThemeReplyReadOnly)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A theme reply (records not closed, with a memo).
void BM_ThemeReplyIntoGrid(benchmark::State& state) { ReplyIntoGrid<frm테마분석_결과>(state, ThemeReply, 9); }
BENCHMARK(BM_ThemeReplyIntoGrid)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(5);

// What a user does on the filled theme grid, each to the next paint: a scroll to the last row
// (and back to the first), a sort by the name column (ascending and descending in turn), every
// row ticked and unticked in turn by the select-all box.
void BM_ThemeGridActions(benchmark::State& state) {
    const int n = int(state.range(0));
    const int action = int(state.range(1));
    QWidget host;
    host.resize(1022, 654);
    auto* screen = new frm테마분석_결과(&host);
    host.show();
    screen->ShowReply(ThemeReply(n));
    QCoreApplication::processEvents();
    SpreadGrid& g = *screen->SPR0;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        if (action == 0) {
            g.verticalScrollBar()->setValue(flip ? g.verticalScrollBar()->maximum() : 0);
        } else if (action == 1) {
            g.SortRows(3, !flip);
        } else {
            screen->Chk전체선택->setChecked(!flip);
            screen->Chk전체선택_Click(!flip);
        }
        QCoreApplication::processEvents();
    }
    if (g.MaxRows() != n) state.SkipWithError("grid not filled");
}
BENCHMARK(BM_ThemeGridActions)
    ->ArgNames({"rows", "scroll0_sort1_tick2"})
    ->ArgsProduct({{20000, 40000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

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
                                                                    s.result->lblInfo->text(), QStringLiteral("x"), QString(),
                                                                    targeted_send::CouponTextRule::EveryLf);
            state.counters["body_MB"] = body.text().toUtf8().size() / 1e6;
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PicksAndBody)
    ->ArgNames({"rows", "toggle0_all1_body2"})
    ->ArgsProduct({{20000, 40000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
