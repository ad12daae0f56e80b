// The routines of lib_misc that work on the screens' controls: a control read as its text, the
// keystrokes of send-keys, a drop-down's rows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "common/test_env.h"
#include "foundation/ui/lib_controls.h"

// Hands small Qt widgets to the routines under test and reads back the value, focus, geometry or
// log entry they leave. Each test builds its own widgets, but within the keystroke test the order
// counts: each send starts from the focus the one before it left.
TEST(Conversions, ControlsStandForTheirText) {
    QLineEdit e;
    e.setText(QStringLiteral("1,500"));
    EXPECT_EQ(ToLongValue(&e), 1500);
    e.setText(QStringLiteral("Y"));
    EXPECT_TRUE(IsTrueValue(&e));
    EXPECT_EQ(ToLongValue(static_cast<QWidget*>(nullptr)), 0);
}

TEST(Input, SendKeysTabMovesFocusAndTextReachesTheFocusedControl) {
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* a = new QLineEdit;
    auto* b = new QLineEdit;
    lay->addWidget(a);
    lay->addWidget(b);
    w.show();
    w.activateWindow();
    a->setFocus();
    // The Tab moves on from whichever control has focus, so the test stops here if the first field
    // never gets it.
    ASSERT_TRUE(testenv::WaitFor([&] { return a->hasFocus(); }));
    SendKeysWsh(QStringLiteral("{TAB}"), false);
    EXPECT_TRUE(a->hasFocus());  // queued until events run
    EXPECT_TRUE(testenv::WaitFor([&] { return b->hasFocus(); }));
    // With true the keys have been handled on return, so no wait follows: "ab" goes into b, Tab
    // wraps from the last field to a, and "c" lands there.
    SendKeysWsh(QStringLiteral("ab{TAB}c"), true);
    EXPECT_EQ(b->text(), QStringLiteral("ab"));
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(a->text(), QStringLiteral("c"));
}

TEST(Screen, ComboDisplayNo2ShowsRowsPlusTwoAndKeepsPlace) {
    QWidget w;
    auto* c = new QComboBox(&w);
    for (int i = 0; i < 40; ++i) c->addItem(QString::number(i));
    c->setGeometry(10, 20, 150, 24);
    // 12 rows asked for give 12 + 2 = 14 visible, well under the 40 held.
    ComboDisplayNo2(&w, c, 12);
    EXPECT_EQ(c->maxVisibleItems(), 14);
    EXPECT_EQ(c->geometry().topLeft(), QPoint(10, 20));
    EXPECT_EQ(c->width(), 150);
    ComboDisplayNo2(&w, nullptr, 3);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("e)lib_combo_list->ComboDisplayNo2[")));
}
