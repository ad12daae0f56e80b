#include <gtest/gtest.h>

#include <QStringList>

#include "startup/version_rules.h"

namespace {
struct Case {
    const char* a;
    const char* b;
    int expected;
};

TEST(VersionCompare, Table) {
    const Case cases[] = {
        {"1.0.0.10", "1.0.0.9", 1},  // parts compare by value
        {"1.0.0.9", "1.0.0.10", -1},
        {"1.2.3.15", "1.2.3.15", 0},
        {"1.2", "1.2.0", -1},  // fewer parts: older than the same version continued
        {"1.0", "1.0.0.0", -1},
        {"1.2.0", "1.2", 1},
        {"2.0.0.0", "1.9999.9999.9999", 1},
        {"1.0.0.10000", "1.0.0.9999", -1},  // five digits compare by text
        {"01.0.0.1", "1.0.0.1", 0},         // leading zeros do not matter
        {"", "", 0},
        {"", "0", 0},                // an empty part reads as 0
        {"1.x.0.1", "1.0.0.1", 0},   // a part that is no number reads as 0
        {" 1.0.0.2", "1.0.0.2", 0},  // blanks around a part are ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected) << c.a << " vs " << c.b;
}

TEST(VersionCompare, AppVersionHasFourPartsWithZeroThird) {
    const QStringList parts = GetAppVersion().split(QLatin1Char('.'));
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[2], QStringLiteral("0"));
    EXPECT_EQ(GetAppVersion(),
              QStringLiteral("%1.%2.0.%3").arg(QENTA_VERSION_MAJOR).arg(QENTA_VERSION_MINOR).arg(QENTA_VERSION_TWEAK));
}

TEST(VersionCompare, GroupedFormat) {
    EXPECT_EQ(FormatGrouped(0, true), QString());
    EXPECT_EQ(FormatGrouped(0, false), QStringLiteral("0"));
    EXPECT_EQ(FormatGrouped(999, true), QStringLiteral("999"));
    EXPECT_EQ(FormatGrouped(1234567, false), QStringLiteral("1,234,567"));
    EXPECT_EQ(FormatGrouped(-1000, false), QStringLiteral("-1,000"));
}
}  // namespace
