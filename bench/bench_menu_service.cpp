// The menu screen against the loopback sample shop: the bulk download of every dish's picture
// (500 and 1,000 dishes, 60 KB a picture), and a modify with its reload of 1,000 dishes and the
// page shown again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <atomic>

#include "foundation/app_globals.h"
#include "foundation/ui/gui_hooks.h"
#include "foundation/ui/screen_base.h"
#include "menu/ui/frm_menu_settings.h"
#include "menu/ui/lib_menu_add.h"
#include "foundation/menu_pictures.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

namespace {
// A PNG of about 60 KB (noise does not compress).
QByteArray Picture60K() {
    // 142 x 142 pixels at three bytes each are 60,492 bytes, and noise keeps the PNG near that.
    // The fixed seed gives the same picture in each run.
    QImage img(142, 142, QImage::Format_RGB32);
    QRandomGenerator rng(7);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, rng.generate() | 0xFF000000u);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// A shop of n dishes in one category, each with a picture on the service.
void FillShop(ShopData& d, int n) {
    const QByteArray picture = Picture60K();
    ShopMenuCategory c;
    c.number = "1";
    c.name = QStringLiteral("전체메뉴");
    d.menuCategories = {c};
    // A copy, taken before the list is cleared; the sample shop must hold at least one item. Tags
    // not set below keep this item's values.
    const ShopMenuItem model = d.menuItems.first();
    d.menuItems.clear();
    d.menuPictures.clear();
    for (int i = 0; i < n; ++i) {
        ShopMenuItem it = model;
        it.tags["num"] = QString::number(1000 + i);
        it.tags["title"] = QStringLiteral("메뉴 %1").arg(i);
        it.tags["category"] = c.name;
        d.menuItems.append(it);
        // Keyed by file name, such as 1000.png. The picture is encoded once and serves every dish.
        d.menuPictures.insert(it.number() + QStringLiteral(".png"), picture);
    }
}

// Order matters here: sign in, take over the shop's store number, fill the shop, and only then
// build and show the screen, so that its loads meet the n dishes. The service is declared first
// and so is destroyed last, after the host window.
struct Setup {
    testsvc::TestService svc;
    QWidget host;
    frm메뉴설정* screen = nullptr;
    explicit Setup(int n) {
        testsvc::SignInToShop(svc);
        gStoreNumber = svc.shop().data().storeNumber;
        FillShop(svc.shop().data(), n);
        host.resize(1022, 654);
        screen = new frm메뉴설정(&host);
        host.show();
        screen->m_FirstActivated = true;
        screen->ShowScreen();
        QCoreApplication::processEvents();
    }
};

void BM_BulkPictureDownload(benchmark::State& state) {
    const int n = int(state.range(0));
    Setup s(n);
    for (auto _ : state) {
        // The folder is emptied in each round, or files from the round before would satisfy the
        // check below without a download. It is removed as a whole, so it has to be made again.
        QDir(gMenuImagePath).removeRecursively();
        QDir().mkpath(gMenuImagePath);
        s.screen->서버이미지_불러오기();
        // Looks for the last dish's file: 1499.png for 500 dishes.
        if (!QFile::exists(MenuImageFile(QString::number(1000 + n - 1) + QStringLiteral(".png"))))
            state.SkipWithError("pictures not downloaded");
    }
    state.counters["dishes"] = n;
}
BENCHMARK(BM_BulkPictureDownload)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ModifyWithReload(benchmark::State& state) {
    Setup s(1000);
    // The service's own time (building the list of 1,000 dishes) is not the client's.
    std::atomic<qint64> serverNs{0};
    for (const char* path : {"/Admin/menuaddedit.php", "/Admin/menuloading1.php"}) {
        // Passes the request on to the sample shop's own handler and adds the time it took. The
        // total is atomic, so the handler may run on another thread than the loop that reads it.
        s.svc.setHandler(QString::fromLatin1(path), [&](const testsvc::Request& r) {
            QElapsedTimer t;
            t.start();
            testsvc::Reply reply = s.svc.shop().handle(r);
            serverNs += t.nsecsElapsed();
            return reply;
        });
    }
    double worstMs = 0, clientMs = 0;
    int price = 1000;
    for (auto _ : state) {
        s.screen->sspMenu_Click(0);
        // The dish is chosen first, so the new price belongs to it. The price rises each round,
        // 1001, 1002 and so on, so each save carries a real change.
        s.screen->가격->setText(QString::number(++price));
        // Reset after the click, so only requests made during the save are subtracted.
        serverNs = 0;
        QElapsedTimer t;
        t.start();
        s.screen->Save_메뉴수정();
        QCoreApplication::processEvents();
        // If the save takes 180 ms and the handlers used 60 of them, 120 ms count as the client's.
        // The benchmark's own time still includes the service's share.
        const double client = (t.nsecsElapsed() - serverNs) / 1e6;
        worstMs = std::max(worstMs, client);
        clientMs += client;
        // A finished save leaves the reloaded table at 1,000 items and the number field empty.
        if (gMenuTable.size() != 1000 || !s.screen->AN->text().isEmpty()) state.SkipWithError("not saved");
    }
    state.counters["client_ms"] = clientMs / double(state.iterations());
    state.counters["worst_client_ms"] = worstMs;
}
BENCHMARK(BM_ModifyWithReload)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

int main(int argc, char** argv) {
    InstallGuiHooks();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;  // day logs and the picture cache go here
    qputenv("QENTA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    // BM_BulkPictureDownload deletes this folder with its contents, so it must stay inside the
    // temporary home.
    gMenuImagePath = home.path() + QStringLiteral("/menu_img");
    QDir().mkpath(gMenuImagePath);
    SetMsgBoxHook([](const MsgBoxCall&) { return true; });  // the modify's question
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
