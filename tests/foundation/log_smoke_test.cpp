/*
 * Pins the log clock, writes an entry line and an error, and compares the whole day log as one
 * text, so stamps, layout and line breaks are checked together.
 */
#include <gtest/gtest.h>

#include "common/test_env.h"
#include "foundation/lib_log.h"

TEST(DayLog, EntryAndErrorLinesLandInTodaysFile) {
    SetLogClock([] { return QDateTime(QDate(2022, 9, 5), QTime(9, 5, 7, 42)); });
    LogEnter(QStringLiteral("frm관리자용앱_승인"), QStringLiteral("Form_Load"));
    // The error number comes before the line: 5 lands in Eno, 3 in Erl.
    LogError(QStringLiteral("lib_misc"), QStringLiteral("X"), QStringLiteral("boom"), 5, 3);
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(DayLogPath().endsWith(QStringLiteral("/220905.log")));
    EXPECT_EQ(log, QStringLiteral("[09:05:07.042]  [frm관리자용앱_승인→Form_Load] Enter\r\n"
                                  "[09:05:07.042]e)lib_misc->X[Erl:=3, Eno:=5]\r\n   boom\r\n"));
    SetLogClock(nullptr);
}
