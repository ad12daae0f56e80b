// A dish's picture as the menu screen shows it (LoadPictureGDIPlus at the box's 200 x 134): the
// issue's text-chunk picture (a 6.6 MB PNG whose 900 compressed text chunks inflate to 6.75 GB),
// beside Qt's own reader over the same shape at 60 chunks (all of it inflated: the 900 would take
// some 30 GB), and a FIFO at the picture's name. Counters: ms (the worst iteration) and peak_MB
// (the resident peak one read adds, where the kernel lets it be reset).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <functional>

#include <sys/stat.h>

#include "common/peak_memory.h"
#include "common/png_parts.h"
#include "foundation/lib_error.h"
#include "foundation/lib_picture.h"

namespace {
QString Written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

void Measured(benchmark::State& state, const std::function<void()>& read) {
    double worstMs = 0, peakMb = 0;
    for (auto _ : state) {
        const bool reset = testenv::ResetPeakMemory();
        const qint64 before = testenv::StatusKb("VmRSS:");
        QElapsedTimer t;
        t.start();
        read();
        worstMs = qMax(worstMs, t.nsecsElapsed() / 1e6);
        if (reset) peakMb = qMax(peakMb, (testenv::StatusKb("VmHWM:") - before) / 1024.0);
    }
    state.counters["ms"] = worstMs;
    state.counters["peak_MB"] = peakMb;
}

void ShownInTheDishBox(const QString& path) {
    int w = 200, h = 134;
    try {
        benchmark::DoNotOptimize(LoadPictureGDIPlus(path, w, h));
    } catch (const RaisedError&) {
        // no picture: the box stays empty
    }
}

void BM_TextChunkPicture(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray bytes = pngparts::TextChunkBomb(int(state.range(0)), 7'500'000);
    const QString path = Written(dir, QStringLiteral("101.png"), bytes);
    state.counters["file_MB"] = bytes.size() / 1e6;
    Measured(state, [&] { ShownInTheDishBox(path); });
}
BENCHMARK(BM_TextChunkPicture)->Arg(900)->Iterations(5)->Unit(benchmark::kMillisecond);

// Qt's reader over the file, every chunk read: what a picture cost before the chunk walk.
void BM_TextChunkPictureQtReader(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = Written(dir, QStringLiteral("101.png"), pngparts::TextChunkBomb(int(state.range(0)), 7'500'000));
    Measured(state, [&] {
        QImageReader reader(path);
        reader.setScaledSize(QSize(200, 134));
        benchmark::DoNotOptimize(reader.read());
    });
}
BENCHMARK(BM_TextChunkPictureQtReader)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlainPicture(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = Written(dir, QStringLiteral("101.png"), pngparts::PlainPicture());
    Measured(state, [&] { ShownInTheDishBox(path); });
}
BENCHMARK(BM_PlainPicture)->Iterations(20)->Unit(benchmark::kMillisecond);

// A FIFO at the picture's name (before, the open waited for a writer for good).
void BM_FifoPicture(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("101.png"));
    ::mkfifo(QFile::encodeName(path).constData(), 0600);
    Measured(state, [&] { ShownInTheDishBox(path); });
}
BENCHMARK(BM_FifoPicture)->Iterations(20)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("QENTA_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
