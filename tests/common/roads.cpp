#include "common/roads.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "common/test_env.h"
#include "foundation/lib_winhttp.h"
#include "platform/click_label.h"
#include "platform/cmd_panel.h"
#include "platform/spread_grid.h"
#include "service/sample_shop.h"
#include "startup/frm_main_mdi.h"
#include "startup/login_rules.h"

namespace roads {
namespace {

// Everything a user could press while the answer is held back; the count of what was tried.
int Interfere(const QPointer<ScreenBase>& s) {
    int n = 0;
    const auto click = [&n](QWidget* w) {
        if (!w || !w->isVisible()) return;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        ++n;
    };
    if (s) {
        QList<QPointer<QWidget>> faces;
        for (CmdPanel* p : s->findChildren<CmdPanel*>()) faces << p;
        QList<QPointer<SpreadGrid>> grids;
        for (SpreadGrid* g : s->findChildren<SpreadGrid*>()) grids << g;
        for (const QPointer<QWidget>& p : faces) click(p);
        for (const QPointer<SpreadGrid>& g : grids) {
            if (!g || !g->isVisible() || g->MaxRows() < 1) continue;
            const QPoint at = g->CellRect(1, 1).center();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
            if (g) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
            n += 2;
        }
        if (s) click(s->lblTerminate());
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_1}) {
            if (!s) break;
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : s.data(), k);
            ++n;
        }
        if (s && s->isVisible()) {
            testenv::CloseAsTheUserDoes(s);
            ++n;
        }
    }
    if (frmMainMDI* m = MainWindowIfExists(); m && m->isVisible()) {
        for (int i = 0; i < 13; ++i) click(m->TopCMD(i));
        click(m->lbl문자내역());
        click(m->lbl로그아웃());
        click(m->lblTerminate());
    }
    return n;
}

QString Shown(const ScopedMsgBoxAnswers& boxes) { return boxes.shown.join(QStringLiteral(" | ")); }
}  // namespace

void WalkWaitRoad(testsvc::TestService& svc, const WaitCase& c, WaitFigures& figures) {
    SCOPED_TRACE(c.name.toStdString());
    const QPointer<ScreenBase> s = c.open();
    ASSERT_TRUE(s) << "the screen did not open";
    const testsvc::Handler answer = c.answer ? c.answer : [&svc](const testsvc::Request& r) { return svc.shop().handle(r); };
    bool held = false;
    int before = 0, during = 0, tried = 0;
    testsvc::HoldFirstReply(svc, c.path, [&] {
        held = true;
        before = int(svc.requests().size());
        tried = Interfere(s);
        during = int(svc.requests().size());
    }, answer);
    c.press(*s);
    QCoreApplication::processEvents();
    testenv::DeleteLaterNow();
    if (!held) ++figures.notHeld;
    EXPECT_TRUE(held) << "the command sent nothing to " << c.path.toStdString();
    figures.interferences += tried;
    if (held && tried == 0) ++figures.untouched;
    EXPECT_TRUE(!held || tried > 0) << "nothing was clicked inside the wait";
    figures.extraRequests += during - before;
    EXPECT_EQ(during, before) << "requests went out during the wait";
    if (c.after) c.after(s.data());
    ++figures.cases;
}

void WalkOutcomeRoad(testsvc::TestService& svc, const OutcomeCase& c, OutcomeFigures& figures) {
    constexpr int kTimeoutMs = 700;
    SetWinHttpTimeouts(kTimeoutMs, kTimeoutMs, kTimeoutMs);
    struct Restore {
        ~Restore() { SetWinHttpTimeouts(10000, 60000, 30000); }
    } restore;
    const auto again = c.pressAgain ? c.pressAgain : c.press;
    const auto showsSuccess = [&](const ScopedMsgBoxAnswers& boxes) {
        for (const QString& shown : boxes.shown)
            for (const QString& word : c.successTexts)
                if (shown.contains(word)) return true;
        return false;
    };

    // Booked, answered after the time-out.
    {
        SCOPED_TRACE((c.name + QStringLiteral(": late answer")).toStdString());
        ++figures.cases;
        svc.clearReplies();
        svc.setFaultDelayMs(kTimeoutMs + 900);
        svc.setFault(c.path, testsvc::Fault::DelayPastTimeout, -1);
        const int before = c.bookings(svc);
        ScopedMsgBoxAnswers boxes(true);
        const QPointer<ScreenBase> s = c.open();
        ASSERT_TRUE(s);
        c.press(*s);
        const bool said = Shown(boxes).contains(kNoAnswer);
        if (!said) ++figures.unknownNotSaid;
        EXPECT_TRUE(said) << "shown: " << Shown(boxes).toStdString();
        if (s && s->isVisible()) again(*s);
        testenv::DeleteLaterNow();
        const int booked = c.bookings(svc) - before;
        if (booked > 1) ++figures.doubleBookings;
        EXPECT_LE(booked, 1) << "booked " << booked << " times";
        svc.clearFaults();
    }
    // Refused, and a 500 page that holds the success word.
    for (const testsvc::Reply& spoiled :
         {testsvc::Reply::text(QStringLiteral("실패")), testsvc::Reply::text(QStringLiteral("성공 완료 전송완료 구매완료"), 500)}) {
        SCOPED_TRACE((c.name + QStringLiteral(": status %1 \"%2\"").arg(spoiled.status).arg(QString::fromUtf8(spoiled.body)))
                         .toStdString());
        ++figures.cases;
        svc.clearReplies();
        svc.setReply(c.path, spoiled);
        ScopedMsgBoxAnswers boxes(true);
        const QPointer<ScreenBase> s = c.open();
        ASSERT_TRUE(s);
        c.press(*s);
        testenv::DeleteLaterNow();
        const bool saidFailure = std::any_of(boxes.shown.cbegin(), boxes.shown.cend(), [&](const QString& shown) {
            return shown.contains(kNoAnswer) || std::any_of(c.failureTexts.cbegin(), c.failureTexts.cend(),
                                                            [&](const QString& word) { return shown.contains(word); });
        });
        const bool success = showsSuccess(boxes) || (!c.failureTexts.isEmpty() && !saidFailure);
        if (success) ++figures.refusalsShownAsSuccess;
        EXPECT_FALSE(success) << "shown: " << Shown(boxes).toStdString();
        svc.clearReplies();
    }
}

void ExpectNothingActed(const WaitFigures& f, int cases, const char* what) {
    std::printf("%s wait road: %d cases, %d interferences, %d extra requests\n", what, f.cases, f.interferences,
                f.extraRequests);
    EXPECT_EQ(f.cases, cases) << "cases walked to the end";
    EXPECT_EQ(f.extraRequests, 0);
    EXPECT_EQ(f.notHeld, 0);
    EXPECT_EQ(f.untouched, 0) << "waits inside which nothing was clicked";
}

void ExpectOutcomesSaid(const OutcomeFigures& f, int cases, const char* what) {
    std::printf("%s outcome road: %d cases, %d double bookings, %d refusals shown as success, %d unknown not said\n", what,
                f.cases, f.doubleBookings, f.refusalsShownAsSuccess, f.unknownNotSaid);
    EXPECT_EQ(f.cases, 3 * cases);
    EXPECT_EQ(f.doubleBookings, 0);
    EXPECT_EQ(f.refusalsShownAsSuccess, 0);
    EXPECT_EQ(f.unknownNotSaid, 0);
}

WaitFigures WalkWaitRoads(testsvc::TestService& svc, const std::vector<WaitCase>& cases, const char* road) {
    WaitFigures figures;
    for (const WaitCase& c : cases) WalkWaitRoad(svc, c, figures);
    ExpectNothingActed(figures, int(cases.size()), road);
    return figures;
}

OutcomeFigures WalkOutcomeRoads(testsvc::TestService& svc, const std::vector<OutcomeCase>& cases, const char* road,
                                const std::function<void(const OutcomeCase&)>& afterEach) {
    OutcomeFigures figures;
    for (const OutcomeCase& c : cases) {
        WalkOutcomeRoad(svc, c, figures);
        if (afterEach) afterEach(c);
    }
    ExpectOutcomesSaid(figures, int(cases.size()), road);
    return figures;
}

SignedInMainWindow::SignedInMainWindow() {
    SetEndProgramHook([] { ADD_FAILURE() << "the program was ended"; });
    frmMainMDI& m = MainWindow();
    m.show();
    m.SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);
}

SignedInMainWindow::~SignedInMainWindow() {
    SetEndProgramHook(nullptr);
    DestroyMainWindow();
}

}  // namespace roads
