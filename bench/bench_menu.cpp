// The menu catalogue of a large shop: reading a menu list of 1,000 (and 2,000) items, about
// 1.5 KB each with a third carrying option groups; a category click on the menu screen over
// that table; a menu click that shows an item with five groups and a cached 400 x 267 picture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "foundation/app_globals.h"
#include "foundation/ui/gui_hooks.h"
#include "foundation/ui/screen_base.h"
#include "menu/ui/frm_menu_settings.h"
#include "menu/ui/lib_menu_add.h"
#include "foundation/menu_pictures.h"

namespace {
// Wraps a value as tag[value]tag with a trailing space: T("menumin", "1") gives "menumin[1]menumin
// ".
QString T(const char* tag, const QString& v) { return QString::fromLatin1(tag) + '[' + v + ']' + QString::fromLatin1(tag) + ' '; }

// One option group: a head with its name and minimum count, then six choices priced in steps of
// 500. For k = 2 the third choice is "선택 2-3" at 1500.
QString Group(int k) {
    QString w = QStringLiteral("<yn>Y</yn><nooption>Y</nooption><field>옵션 그룹 %1</field><mincount>1</mincount>").arg(k);
    for (int o = 1; o <= 6; ++o)
        w += QStringLiteral("<subtitle>선택 %1-%2</subtitle><subprice>%3</subprice>").arg(k).arg(o).arg(o * 500);
    return w;
}

// Builds the reply that both the reading benchmark and the screen benchmarks use. Item i has
// number 1000 + i and falls into category i % 60, so the Screen fixture's category names must
// follow the same pattern.
QString MenuReply(int items) {
    QString out;
    out.reserve(items * 1600);
    const QString text = QStringLiteral("신선한 재료로 매일 아침 준비합니다.!줄바꿈!").repeated(6);
    for (int i = 0; i < items; ++i) {
        // Items 0, 3, 6 and so on carry groups, which makes 334 of 1,000. They fill add1 and add2
        // only; the other add fields hold the 없어 entry.
        const bool groups = i % 3 == 0;
        out += QStringLiteral("<menubrr>");
        out += T("num", QString::number(1000 + i)) + T("title", QStringLiteral("메뉴 %1").arg(i)) +
               T("price", QString::number(3000 + i % 20 * 500)) + T("category", QStringLiteral("분류%1").arg(i % 60)) +
               T("type", QStringLiteral("단품")) + T("menumin", "1") + T("discountt", "N") + T("saving", "Y") + T("round", "2");
        // The temporary behind qPrintable lives until the end of the whole statement, so the tag
        // pointer is still valid inside T.
        for (int g = 1; g <= 5; ++g)
            out += T(qPrintable(QStringLiteral("add%1").arg(g)),
                     groups && g <= 2 ? Group(g) : QStringLiteral("<menuadd%1>없어</menuadd%1>").arg(g));
        out += T("maxYN", "N") + T("maxCount", "999999999999999999") + T("soldoutYN", "Y") +
               T("SOregdate1", "2024-03-05 13:30:00") + T("SOregdate2", "2024-03-06 18:00:00") +
               T("infotext1", QStringLiteral("구성 %1").arg(i)) + T("infotext2", text) + T("soldoutTO", "N") +
               T("soldoutZZim", "N") + T("soldoutWait", "N") + T("soldoutDelivery", "N") + T("SOregdate1num", "13") +
               T("SOregdate1num2", "3") + T("SOregdate2num", "18") + T("SOregdate2num2", "0") +
               T("printtext", QStringLiteral("주방;바;")) + T("hallcheck", "N") + T("TOMenuYN", "Y") + T("ZZimMenuYN", "Y") +
               T("WaitMenuYN", "Y") + T("DeliveryMenuYN", "Y") + T("taxcheck", "N") + T("poscategorynumber", "12") +
               T("positemnumber", QString::number(50000 + i)) + T("QRMenuYN", "Y") + T("soldoutQR", "N");
        out += QStringLiteral("</menubrr>");
    }
    return out;
}

void BM_ReadMenuTable(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString reply = MenuReply(n);
    for (auto _ : state) {
        const MenuTable t = ReadMenuTable(reply);
        // Count and last number together show that the list was read to its end: for 2,000 items
        // the last must be 2999.
        if (t.size() != n || t.last()[mcNum] != QString::number(1000 + n - 1)) state.SkipWithError("table not read");
        benchmark::DoNotOptimize(t);
    }
    state.counters["items"] = n;
    // Size in UTF-8, where a Hangul syllable takes three bytes, not the length of the QString.
    state.counters["reply_MB"] = reply.toUtf8().size() / 1e6;
}
BENCHMARK(BM_ReadMenuTable)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// The menu screen over a table of 1,000 items in 60 categories.
struct Screen {
    QWidget host;
    frm메뉴설정* screen = nullptr;
    Screen() {
        // The global tables are filled before the widget is built and shown, so whatever it reads
        // from them is already there. Constructing a Screen replaces both tables, so a benchmark's
        // own changes to them must come afterwards.
        gMenuTable = ReadMenuTable(MenuReply(1000));
        gCategoryTable.clear();
        // The names match those in MenuReply, so 1,000 items spread over the 60 categories at 16
        // or 17 each.
        for (int c = 0; c < 60; ++c)
            gCategoryTable.append({QString::number(c), QStringLiteral("분류%1").arg(c), "0", "0", "Y", "O"});
        host.resize(1022, 654);
        screen = new frm메뉴설정(&host);
        host.show();
        screen->ShowMenuTitle(0);
        QCoreApplication::processEvents();
    }
};

void BM_CategoryClick(benchmark::State& state) {
    Screen s;
    double worstMs = 0;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Cycles through title positions 0 to 9, so consecutive rounds click different categories;
        // 50 iterations visit each position five times.
        s.screen->ssrMenuTitle_Click(i++ % 10);
        QCoreApplication::processEvents();
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
    }
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_CategoryClick)->Unit(benchmark::kMillisecond)->Iterations(50);

// The item is prepared once, outside the loop: the table row, then the picture file, then the
// category click that brings up its page. Only the item click and the events after it are timed.
void BM_MenuClick(benchmark::State& state) {
    Screen s;
    // Item 1000 carries five groups and a cached picture.
    gMenuTable[0][mcAdd1] = gMenuTable[0][mcAdd3] = gMenuTable[0][mcAdd4] = gMenuTable[0][mcAdd5] = gMenuTable[0][mcAdd2];
    // The file is named after the item number and must exist before the click; the folder was made
    // in main, since save does not create it.
    DrawMenuPicture(7).save(MenuImageFile(QStringLiteral("1000.png")), "PNG");
    s.screen->ssrMenuTitle_Click(0);
    double worstMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        s.screen->sspMenu_Click(0);
        QCoreApplication::processEvents();
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
        // An empty picture box counts as a failure too, so a round that skipped the picture cannot
        // pass as a fast one.
        if (s.screen->AN->text() != QStringLiteral("1000") || s.screen->img이미지->pixmap().isNull())
            state.SkipWithError("item not shown");
    }
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_MenuClick)->Unit(benchmark::kMillisecond)->Iterations(50);
}  // namespace

int main(int argc, char** argv) {
    InstallGuiHooks();
    // Qt picks its platform plugin when QApplication is constructed, so this has to come before
    // it. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;  // day logs and the picture cache go here
    qputenv("QENTA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    gMenuImagePath = home.path() + QStringLiteral("/menu_img");
    QDir().mkpath(gMenuImagePath);
    WriteNoImage(gMenuImagePath);
    // No service behind the screen: its category load fails at once and its box is answered.
    gServerBaseUrl = QStringLiteral("http://127.0.0.1:1");
    // Answers message boxes at once; a box waiting for a user would stall the run.
    SetMsgBoxHook([](const MsgBoxCall&) { return true; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
