// A phone photo as the shop logo: from the chosen 4000 x 3000 JPEG to the written thumbnail
// (logo_s.png, 192 x 192) and the bytes of its upload body.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "foundation/app_globals.h"
#include "foundation/lib_winhttp.h"
#include "shopsettings/shop_logo.h"

#include "qt_bench_main.h"

namespace {
// A photo-like picture: gradients and shapes, so the JPEG is not trivially small.
QString PhonePhoto(const QString& folder) {
    QImage img(4000, 3000, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 4000, 3000);
    g.setColorAt(0, QColor(20, 80, 160));
    g.setColorAt(0.5, QColor(230, 180, 60));
    g.setColorAt(1, QColor(40, 140, 70));
    p.fillRect(img.rect(), g);
    for (int i = 0; i < 400; ++i) {
        p.setBrush(QColor((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
        p.drawEllipse((i * 131) % 4000, (i * 197) % 3000, 40 + i % 300, 30 + i % 200);
    }
    p.end();
    const QString path = folder + QStringLiteral("/photo.jpg");
    img.save(path, "JPG", 90);
    return path;
}

void BM_LogoFromPhoneJpeg(benchmark::State& state) {
    QTemporaryDir dir;
    gMenuImagePath = dir.path();
    const QString photo = PhonePhoto(dir.path());
    double worstMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const QImage picture = shop_logo::LogoPicture(photo);
        const QByteArray bytes = shop_logo::WriteThumbnail(shop_logo::Thumbnail(picture));
        const QByteArray body = BuildUploadBody(shop_logo::UploadName(QStringLiteral("25")), bytes, UploadPartHead::Plain);
        benchmark::DoNotOptimize(body.data());
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
        if (body.size() <= bytes.size()) state.SkipWithError("no upload body");
    }
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_LogoFromPhoneJpeg)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
