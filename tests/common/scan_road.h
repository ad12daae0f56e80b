#pragma once
// The scan road: a barcode scanner's card begins while a command waits for the service and goes
// on after the wait has ended, into whatever box the command's end put the focus in (a search
// line, a phone box, a name box). Nothing of it may land or act: once the command is over, the
// rest of the card and its Enter change no box and no focus, send nothing, and the run is told
// once, on the window the clerk looks at; a key typed after a pause then lands. Keys are timed by
// the test's clock (testenv::KeyTimes), at a wired scanner's pace and a wireless one's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <cstdio>

#include "common/roads.h"
#include "common/test_env.h"
#include "foundation/key_bursts.h"
#include "foundation/ui/service_wait.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

namespace scanroad {

// Each shown window's boxes (their texts) and the focus.
inline QStringList Shown() {
    QStringList out;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        for (const QLineEdit* e : top->findChildren<QLineEdit*>())
            if (!e->objectName().startsWith(QStringLiteral("qt_"))) out << e->objectName() + QLatin1Char('=') + e->text();
        for (const QPlainTextEdit* e : top->findChildren<QPlainTextEdit*>())
            out << e->objectName() + QLatin1Char('=') + e->toPlainText();
    }
    const QWidget* focus = QApplication::focusWidget();
    out << QStringLiteral("focus ") +
               (focus ? focus->metaObject()->className() + QLatin1Char(' ') + focus->objectName() : QString());
    return out;
}

// The notice of a dropped run on any shown window.
inline QString NoticeShown() {
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            if (const QString n = DroppedKeysNoticeOn(top); !n.isEmpty()) return n;
    return {};
}

struct Figures {
    int tries = 0, clean = 0;
};

// One case at stepMs a key: the card's first three keys inside the wait of c.path, the rest and
// its Enter after the command is over.
inline void WalkScanRoad(testsvc::TestService& svc, const roads::WaitCase& c, int stepMs, Figures& figures) {
    SCOPED_TRACE((c.name + QStringLiteral(", %1 ms a key").arg(stepMs)).toStdString());
    const int failures = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    testenv::KeyTimes times;
    const QString card = QStringLiteral("8800000030020001\n");
    const QPointer<ScreenBase> s = c.open();
    ASSERT_TRUE(s) << "the screen did not open";
    const testsvc::Handler answer = c.answer
                                        ? c.answer
                                        : testsvc::Handler([&svc](const testsvc::Request& r) { return svc.shop().handle(r); });
    bool held = false;
    testsvc::HoldFirstReply(
        svc, c.path,
        [&] {
            held = true;
            times.at(times.now() + 1000);
            testenv::TypeKeysAt(times, card.left(3), stepMs);
        },
        answer);
    c.press(*s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(held) << "the command sent nothing to " << c.path.toStdString();
    const QStringList before = Shown();
    const int requests = int(svc.requests().size());
    times.at(times.now() + stepMs);
    testenv::TypeKeysAt(times, card.mid(3), stepMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(), before) << "the rest of the card changed what the command left";
    EXPECT_EQ(int(svc.requests().size()), requests) << "the card's Enter sent something";
    times.at(times.now() + 1000);
    EXPECT_TRUE(testenv::WaitFor([] { return NoticeShown() == QString::fromUtf8(kScanDroppedNotice); }))
        << "told: \"" << NoticeShown().toStdString() << "\"";
    // The clerk's key after the pause lands in the box that has the focus.
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()); box && !box->isReadOnly() && box->isEnabled()) {
        const QString was = box->text();
        testenv::TypeKeysAt(times, QStringLiteral("7"), 0);
        EXPECT_NE(box->text(), was) << box->objectName().toStdString();
    }
    if (c.after) c.after(s.data());
    ++figures.tries;
    if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == failures) ++figures.clean;
}

// Every case at a wired scanner's pace (1 ms a key) and a wireless one's (40 ms).
template <class Cases>
Figures WalkScanRoads(testsvc::TestService& svc, const Cases& cases, const char* road) {
    Figures figures;
    for (const roads::WaitCase& c : cases)
        for (const int step : {1, 40}) WalkScanRoad(svc, c, step, figures);
    std::printf("scan road, %s: %d tries, %d clean\n", road, figures.tries, figures.clean);
    return figures;
}

}  // namespace scanroad
