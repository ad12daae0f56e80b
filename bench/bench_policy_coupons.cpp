// The coupon tab with a shop that kept its coupons for years: from the arrival of a list reply
// of 1,000 (and 2,000) coupons to a filled and painted coupon grid, and to the coupon table
// and the four coupon pick lists refilled from such a reply.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include "foundation/app_globals.h"
#include "foundation/ui/lib_controls.h"
#include "foundation/lib_misc.h"
#include "foundation/lookup_tables.h"
#include "platform/ui/spread_grid.h"
#include "policy/coupon_rules.h"
#include "policy/ui/frm_point_coupon.h"
#include "policy/ui/policy_lists.h"
#include "qt_bench_main.h"

namespace {
// Record i is fixed by its index alone, so runs compare like with like. Every third coupon carries
// a date range, the others a period of 30 with both dates empty; every fifth has USE N. For i = 3:
// num 10003, discount 500 + 3 * 100 = 800원, USE Y, timeText D with both dates.
QString CouponReply(int coupons) {
    QString reply;
    reply.reserve(coupons * 330);
    for (int i = 0; i < coupons; ++i) {
        const bool range = i % 3 == 0;
        reply += QStringLiteral("<menubrrs> num[%1]num couponname[쿠폰 %2]couponname couponname2[부제 %2]couponname2 "
                                "USE[%3]USE discountYN[Y]discountYN discount[%4원]discount savingYN[N]savingYN "
                                "saving[5%]saving giftYN[Y]giftYN giftText[음료 1잔]giftText timeText[%5]timeText "
                                "time1[%6]time1 time2[%7]time2 </menubrrs>")
                     .arg(10000 + i)
                     .arg(i)
                     .arg(i % 5 ? QStringLiteral("Y") : QStringLiteral("N"))
                     .arg(500 + i % 20 * 100)
                     .arg(range ? QStringLiteral("D") : QStringLiteral("30"))
                     .arg(range ? QStringLiteral("2024-01-01") : QString())
                     .arg(range ? QStringLiteral("2030-12-31") : QString());
    }
    return reply;
}

struct Screen {
    Screen() {
        host.resize(1022, 654);
        screen = new frm포인트쿠폰(&host);
        host.show();
        screen->CMD(3)->click();  // the coupon tab (its load finds no service and keeps no rows)
        // Handles the events of the show and the tab click here, so that they do not fall into the
        // first timed fill.
        QCoreApplication::processEvents();
    }
    QWidget host;
    frm포인트쿠폰* screen = nullptr;
};

void BM_CouponGridFill(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString reply = CouponReply(n);
    Screen s;
    SpreadGrid& grid = *s.screen->SPR[2];
    double worstMs = 0;
    for (auto _ : state) {
        // Each pass starts from an empty grid. The reset and its events come before the timer
        // starts, so worst_ms leaves them out, while the benchmark's own time per iteration
        // includes them.
        grid.SetReDraw(false);
        grid.SetMaxRows(0);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        grid.SetReDraw(false);
        policy_lists::ShowListRows(grid, coupon_policy::CouponListRows(reply));
        grid.SetReDraw(true);
        // The repaint that is due once redraw is on again runs in this call, so the timer has to
        // be read after it.
        QCoreApplication::processEvents();
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
        // Rows count from 1, so row n holds the last coupon: with n = 1000 its number is 10999.
        if (grid.MaxRows() != n || grid.Text(1, n) != QString::number(10000 + n - 1)) state.SkipWithError("grid not filled");
    }
    state.counters["coupons"] = n;
    state.counters["worst_ms"] = worstMs;
}
// The fixed count makes worst_ms the slowest of ten fills for each size.
BENCHMARK(BM_CouponGridFill)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CouponPickListRefill(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString reply = CouponReply(n);
    Screen s;
    frm포인트쿠폰& w = *s.screen;
    double worstMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Parsing is part of the measured time, and the lists below are filled from this global
        // table, so it must be replaced first.
        gCouponTable = ParseCouponTable(reply);
        for (QComboBox* list : {w.cob쿠폰, w.cob추천인_쿠폰, w.cob피추천인_쿠폰, w.cobE쿠폰}) {
            policy_lists::FillCouponPickList(*list, gCouponTable);
            ComboDisplayNo2(&w, list, 20);
        }
        QCoreApplication::processEvents();
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
        // The count must equal n after every pass: a refill that appended would show 2n on the
        // second. Only the last of the four lists is checked.
        if (w.cobE쿠폰->count() != n) state.SkipWithError("lists not filled");
    }
    state.counters["coupons"] = n;
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_CouponPickListRefill)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

int main(int argc, char** argv) {
    // Both settings precede the run because the screens are built and clicked inside it.
    gServerBaseUrl = QStringLiteral("http://127.0.0.1:9");  // nothing answers: the bench times the screen alone
    SetMsgBoxHook([](const MsgBoxCall&) { return true; });
    return RunQtBenchmarks(argc, argv);
}
