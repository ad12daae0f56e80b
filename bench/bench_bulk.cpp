// Batch registration and the referral list with a large shop, against the loopback service:
// - an import of 20,000 (40,000) file rows decided against as many member phones and shown;
// - the associate search over a reply of 20,000 (40,000) records, a quarter of them associates;
// - select-all and one tick click on a grid of 20,000 rows;
// - a registration run over 1,000 targets answered at once without a marker, alone in the grid
//   and at the end of a 20,000-row grid;
// - a referral list of 5,000 rows.
// Times are wall-clock milliseconds of one whole operation (worst of the iterations).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "bulk/batch_rules.h"
#include "bulk/ui/frm_batch_register.h"
#include "bulk/ui/frm_referral_detail.h"
#include "foundation/lib_winhttp.h"
#include "platform/mdb_reader.h"
#include "platform/ui/spread_grid.h"
#include "service/test_service.h"

#include "qt_bench_main.h"

namespace {
using Cell = std::optional<QString>;

// Builds an 11-digit number: 010, a one-digit prefix, then i padded to seven digits, so Phone(7,
// 12) is 01070000012. The prefix keeps two sets apart: numbers with 7 appear in MemberList,
// numbers with 6 do not.
QString Phone(int prefix, int i) { return QStringLiteral("010%1%2").arg(prefix).arg(i, 7, 10, QLatin1Char('0')); }

class Source : public AccessDatabase {
public:
    explicit Source(QVector<QVector<Cell>> rows) : m_rows(std::move(rows)) {}
    QStringList tables() const override { return {QStringLiteral("morvek")}; }
    std::optional<AccessTable> readTable(const QString&) const override {
        AccessTable t;
        t.columns = QStringList{"id", "phone", "points", "memo"};
        t.rows = m_rows;
        return t;
    }

private:
    QVector<QVector<Cell>> m_rows;
};

// The service's member reply holding Phone(7, 0) up to Phone(7, phones - 1), one closed record
// each. With 0 phones only the leading word remains, which gives a dialog without known members.
QString MemberList(int phones) {
    QString list = QStringLiteral("있어 ");
    list.reserve(phones * 48);
    for (int i = 0; i < phones; ++i)
        list += QStringLiteral("<menubrrs>phone[") + Phone(7, i) + QStringLiteral("]phone</menubrrs>");
    return list;
}

// Half the rows are members, a tenth have no phone; the rest are listed.
QVector<QVector<Cell>> FileRows(int n) {
    QVector<QVector<Cell>> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Out of ten rows, 1, 3, 5 and 7 get a number that MemberList also holds, row 9 gets an
        // empty cell, and the even rows get a number no member has. The checks on n / 2 listed
        // rows and n * 4 / 10 members rest on this split.
        const Cell phone = i % 10 == 9 ? Cell() : Cell(i % 2 ? Phone(7, i) : Phone(6, i));
        rows.push_back({QString::number(i), phone, QString::number(i % 7 * 100), QStringLiteral("메모 %1").arg(i)});
    }
    return rows;
}

// The signed-in service and the chosen file that the benchmarks share. The file picker's lambda
// keeps this object's address, so the object must stay in place for as long as a dialog may ask
// for a file.
struct World {
    testsvc::TestService svc;
    QString file;
    World() {
        testsvc::SignInToShop(svc);
        file = qEnvironmentVariable("QENTA_HOME") + QStringLiteral("/source.mdb");
        QFile f(file);
        // Opening for writing is enough to create an empty file; its content does not matter,
        // because BM_ImportCommand replaces the opener that would read it.
        f.open(QIODevice::WriteOnly);
        frm회원_일괄등록::SetFilePicker([this](QWidget*) { return file; });
    }
    // A dialog after its first activation, the service listing `phones` members.
    std::unique_ptr<frm회원_일괄등록> Dialog(int phones) {
        // The reply has to be in place before the dialog is shown, since its first activation may
        // already ask for the members.
        svc.setReply(QStringLiteral("/program/SearchMember1Move.php"), MemberList(phones));
        auto d = std::make_unique<frm회원_일괄등록>();
        // Raised before show() so that the loop below cannot end before the activation has run: it
        // turns events until the flag is lowered and no work is in progress.
        d->m_FirstActivated = true;
        d->show();
        while (d->m_FirstActivated || d->CurrentWork() != frm회원_일괄등록::Work::None) QCoreApplication::processEvents();
        return d;
    }
};

// Built on first use rather than at program start, so a benchmark picked alone still finds a
// signed-in service. Replies set by one benchmark stay for the next ones until they are replaced
// or cleared.
World& W() {
    static World w;
    return w;
}

// Only for benchmarks whose first argument is the row count; BM_Run passes something else there
// and writes its own counters.
void Report(benchmark::State& state, double worstMs) {
    state.counters["rows"] = double(state.range(0));
    state.counters["worst_ms"] = worstMs;
}

// The decision and the grid: from the table's rows to a painted grid.
void BM_ImportDecideAndShow(benchmark::State& state) {
    const int n = int(state.range(0));
    const Source source(FileRows(n));
    const QString list = MemberList(n);
    auto dlg = W().Dialog(0);
    SpreadGrid& grid = *dlg->SPR0;
    double worst = 0;
    for (auto _ : state) {
        // Emptying the grid and letting it repaint happens before the timer starts, so each
        // iteration times a fill from nothing.
        grid.SetMaxRows(0);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        // Reading the member list into its lookup is part of the measured time, as is the decision
        // that uses it.
        const batch::MemberPhones phones(list);
        const batch::ImportResult r = batch::DecideImport(*source.readTable(QStringLiteral("morvek")), phones);
        grid.SetReDraw(false);
        ShowImportRows(grid, r.rows);
        grid.SetReDraw(true);
        // Runs the pending paint inside the timed part; without it the figure would stop at a
        // filled but unpainted grid.
        QCoreApplication::processEvents();
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
        // For 20,000 rows this expects 10,000 listed and 8,000 already members; the 2,000 rows
        // without a phone count in neither.
        if (r.rows.size() != n / 2 || r.alreadyMembers != n * 4 / 10) state.SkipWithError("wrong decision");
    }
    Report(state, worst);
}
BENCHMARK(BM_ImportDecideAndShow)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole command, its fixed 200 ms pause at the end included.
void BM_ImportCommand(benchmark::State& state) {
    const int n = int(state.range(0));
    const QVector<QVector<Cell>> rows = FileRows(n);
    // The opener ignores the path and hands out a new Source over the same rows. It holds a
    // reference to the local vector, so it must be taken out again before this function returns.
    SetAccessOpener([&rows](const QString&, QString*) { return std::make_unique<Source>(rows); });
    auto dlg = W().Dialog(n);
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        dlg->MDB_불러오기();
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
        if (dlg->SPR0->MaxRows() != n / 2) state.SkipWithError("grid not filled");
    }
    // Removes the opener while `rows` still exists; left in place, it would refer to a destroyed
    // vector at the next import.
    SetAccessOpener(nullptr);
    Report(state, worst);
}
BENCHMARK(BM_ImportCommand)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

QString AssociateReply(int n) {
    QString reply;
    reply.reserve(n * 140);
    for (int i = 0; i < n; ++i) {
        // 7919 shares no factor with 20,000 or 40,000, so k takes each value below n once and no
        // phone repeats. With n = 20,000, i = 1 gives 7919 (010-5000-7919), i = 2 gives 15838
        // (010-5001-5838) and i = 3 wraps to 3757. The largest product, about 317 million, still
        // fits an int.
        const int k = (i * 7919) % n;  // out of phone order
        reply += QStringLiteral("<menubrrs>num[%1]num name[%2]name phone[010-%3-%4]phone birthday[]birthday sex[임시]sex "
                                "memo[메모 %1]memo</menubrrs>")
                     .arg(100000 + i)
                     .arg(i % 4 == 0 ? QStringLiteral("준회원") : QStringLiteral("회원%1").arg(i))
                     .arg(5000 + k / 10000)
                     .arg(k % 10000, 4, 10, QLatin1Char('0'));
    }
    return reply;
}

// From the reply to the sorted grid, with the progress text and its event runs.
void BM_AssociateList(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString reply = AssociateReply(n);
    auto dlg = W().Dialog(0);
    SpreadGrid& grid = *dlg->SPR0;
    double worst = 0;
    for (auto _ : state) {
        grid.SetMaxRows(0);
        QElapsedTimer t;
        t.start();
        grid.SetReDraw(false);
        // The callback updates the label and runs events while the list is being built, as its
        // cost belongs to the measured time.
        const QVector<MemberListRow> rows = batch::ListAssociates(reply, [&](int listed, int records) {
            dlg->lbl전송대상->setText(batch::AssociateProgressText(listed, records));
            QCoreApplication::processEvents();
        });
        ShowAssociateRows(grid, rows);
        grid.SetReDraw(true);
        QCoreApplication::processEvents();
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
        if (grid.MaxRows() != n / 4) state.SkipWithError("grid not filled");
    }
    Report(state, worst);
}
BENCHMARK(BM_AssociateList)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole associate search over the loopback service: request and its day-log lines too.
void BM_AssociateSearch(benchmark::State& state) {
    const int n = int(state.range(0));
    // This path differs from the one Dialog() sets, so opening the dialog with no members leaves
    // the associate reply in place.
    W().svc.setReply(QStringLiteral("/program/SearchMember1.php"), AssociateReply(n));
    auto dlg = W().Dialog(0);
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        dlg->준회원_검색();
        QCoreApplication::processEvents();
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
        if (dlg->SPR0->MaxRows() != n / 4) state.SkipWithError("grid not filled");
    }
    Report(state, worst);
}
BENCHMARK(BM_AssociateSearch)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Select-all, then one tick click, on 20,000 rows.
void BM_Ticks(benchmark::State& state) {
    const int n = int(state.range(0));
    QVector<batch::ImportRow> rows(n);
    for (int i = 0; i < n; ++i) rows[i] = {Phone(6, i), QStringLiteral("0"), QString()};
    auto dlg = W().Dialog(0);
    ShowImportRows(*dlg->SPR0, rows);
    double worstAll = 0, worstClick = 0;
    for (auto _ : state) {
        // click() flips the box, so it must be off beforehand for the click to tick the rows;
        // resetting it stays outside the timer.
        dlg->Chk전체선택->setChecked(false);
        QElapsedTimer t;
        t.start();
        dlg->Chk전체선택->click();
        QCoreApplication::processEvents();
        worstAll = std::max(worstAll, t.nsecsElapsed() / 1e6);
        t.restart();
        // All rows are ticked at this point, so a click on the middle one unticks it, and the
        // counter must then read 19,999 of 20,000.
        dlg->SPR_Click(batch::colTick, n / 2);
        QCoreApplication::processEvents();
        worstClick = std::max(worstClick, t.nsecsElapsed() / 1e6);
        if (dlg->lbl전송대상->text() != batch::TickCounterText(n - 1, n)) state.SkipWithError("counter");
    }
    state.counters["rows"] = n;
    state.counters["select_all_worst_ms"] = worstAll;
    state.counters["click_worst_ms"] = worstClick;
}
BENCHMARK(BM_Ticks)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1,000 targets answered at once without a marker; range(0) rows before them in the grid.
void BM_Run(benchmark::State& state) {
    const int before = int(state.range(0));
    const int targets = 1000;
    W().svc.setReply(QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php"), QStringLiteral("처리안됨"));
    // The targets come last: with 20,000 rows before them they are grid rows 20,001 to 21,000, so
    // the run has to get past the unticked rows first.
    QVector<batch::ImportRow> rows(before + targets);
    for (int i = 0; i < rows.size(); ++i) rows[i] = {Phone(6, i), QStringLiteral("100"), QStringLiteral("메모")};
    auto dlg = W().Dialog(0);
    ShowImportRows(*dlg->SPR0, rows);
    double worst = 0;
    for (auto _ : state) {
        // The ticks are written anew for each iteration, outside the timer, so that each run
        // starts from the same 1,000 targets whatever the previous one left.
        for (int r = 1; r <= rows.size(); ++r)
            dlg->SPR0->SetText(batch::colTick, r, r > before ? QStringLiteral("1") : QStringLiteral("0"));
        // The service adds up requests, so without this the second iteration would count the first
        // one's too and miss the exact match below.
        W().svc.clearRequests();
        QElapsedTimer t;
        t.start();
        dlg->준회원_등록();
        QCoreApplication::processEvents();
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
        if (W().svc.count(QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php")) != targets)
            state.SkipWithError("not all sent");
    }
    state.counters["targets"] = targets;
    state.counters["rows_before"] = before;
    state.counters["worst_ms"] = worst;
    // The service is shared, so its replies are dropped here; benchmarks that follow set the ones
    // they need.
    W().svc.clearReplies();
}
BENCHMARK(BM_Run)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

// A referral list of 5,000 rows, request included.
void BM_Referrals(benchmark::State& state) {
    const int n = int(state.range(0));
    // The header totals are plain fractions of n: for 5,000 rows they are 5000, 2500 and 1666.
    // They are not derived from the records that follow.
    QString reply = QStringLiteral("있어 count5[%1]count5 count1[%2]count1 count2[%3]count2 ").arg(n).arg(n / 2).arg(n / 3);
    reply.reserve(n * 260);
    for (int i = 0; i < n; ++i)
        reply += QStringLiteral("<menubrrs>num[%1]num name[회원%1]name level[일반]level phone[010-2201-%2]phone sex[M]sex "
                                "age[33]age birthdays[1991-02-03]birthdays regdates[2024-01-02]regdates state[정상]state "
                                "count3[%3]count3 count4[%4]count4</menubrrs>")
                     .arg(i)
                     .arg(i % 10000, 4, 10, QLatin1Char('0'))
                     .arg(i % 40)
                     .arg(i * 1300);
    W().svc.setReply(QStringLiteral("/vbPHP/MemberAnalyzeLoadingRecommend.php"), reply);
    QWidget host;
    host.resize(1022, 654);
    // The host owns the screen as its parent and destroys it at the end of the function, so it is
    // not deleted here.
    auto* screen = new frm추천인원_상세보기(&host);
    screen->m_NumT = QStringLiteral("1");
    host.show();
    QCoreApplication::processEvents();
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        screen->Load_추천인원();
        QCoreApplication::processEvents();
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
        if (screen->SPR0->MaxRows() != n) state.SkipWithError("grid not filled");
    }
    Report(state, worst);
}
BENCHMARK(BM_Referrals)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
