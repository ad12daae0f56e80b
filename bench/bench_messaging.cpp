// The member SMS's size counter runs at every change of the text: a paste of 100,000
// characters (ASCII, Hangul) through the clipboard into the empty box, measured and refused
// with the message, the box still empty and the counter at "0 Byte"; and the two measures alone
// on a text of 1,000 characters, the longest the box accepts.
#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include "foundation/ui/screen_base.h"
#include "messaging/ui/frm_member_sms.h"
#include "messaging/sms_rules.h"
#include "qt_bench_main.h"

namespace {
QString Paste(int n, bool hangul) { return QString(n, hangul ? QChar(0xD55C) : QLatin1Char('a')); }

void BM_MemberSmsPasteRefused(benchmark::State& state) {
    const QString paste = Paste(100000, state.range(0) != 0);
    ScopedMsgBoxAnswers boxes;
    frmMvk문자전송 dlg;
    dlg.show();
    QCoreApplication::processEvents();
    double worstMs = 0;
    for (auto _ : state) {
        dlg.Text1->clear();
        boxes.shown.clear();
        QGuiApplication::clipboard()->setText(paste);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        dlg.Text1->paste();
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
        if (boxes.shown.size() != 1 || !dlg.Text1->toPlainText().isEmpty() || dlg.lblByteSize->text() != QStringLiteral("0 Byte"))
            state.SkipWithError("paste not refused");
    }
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_MemberSmsPasteRefused)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Measure(benchmark::State& state) {
    const QString paste = Paste(1000, state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(sms::Measure(paste));
}
BENCHMARK(BM_Measure)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
