/*
 * Checks how a balance becomes three comma-grouped counts and a warning colour, first as plain
 * values, then on the labels.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "foundation/ui/balance_labels.h"
#include "foundation/sms_balance.h"

TEST(SmsBalance, CountersAndColour) {
    struct Case {
        qint32 balance;
        const char* a;
        const char* b;
        const char* c;
        bool red;
    };
    // The counts are the balance over 15, 20 and 45, cut toward zero: 22499 / 45 = 499.98 gives
    // 499, -100 / 15 gives -6. Red begins one below 22500.
    const Case cases[] = {
        {22500, "1,500", "1,125", "500", false},
        {22499, "1,499", "1,124", "499", true},
        {44, "2", "2", "0", true},
        {0, "0", "0", "0", true},
        {-100, "-6", "-5", "-2", true},
        {4500000, "300,000", "225,000", "100,000", false},
    };
    for (const Case& k : cases) {
        const SmsCounters s = SmsCountersFor(k.balance);
        EXPECT_EQ(s.text[0], QString::fromUtf8(k.a)) << k.balance;
        EXPECT_EQ(s.text[1], QString::fromUtf8(k.b)) << k.balance;
        EXPECT_EQ(s.text[2], QString::fromUtf8(k.c)) << k.balance;
        EXPECT_EQ(s.colour, k.red ? QColor(255, 0, 0) : QColor(0, 0, 0)) << k.balance;
    }
    QLabel l0, l1, l2;
    // A red balance, so a label left at its default colour fails.
    ShowSmsBalance(&l0, &l1, &l2, 22499);
    EXPECT_EQ(l2.text(), QStringLiteral("499"));
    EXPECT_EQ(l1.palette().color(QPalette::WindowText), QColor(255, 0, 0));
}
