// A test meets the folders and the run's memory as the one test of a process does, whatever
// ran before it in the same process (a program run whole, repeated, or in a debugger). The
// first of the pair leaves behind what a test may leave; the second finds none of it. CTest's
// StandAloneTests runs this program whole, twice over.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>

#include <unistd.h>

#include "common/test_env.h"
#include "foundation/lib_log.h"
#include "foundation/notice.h"
#include "platform/program_folder.h"

namespace {
void MakeFile(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x\r\n");
}

// Folders where the day log should be (and the user's own beside it): no line reaches it, and the
// run says so once. The folders are left behind, for the test world to remove.
int BoxesOfAnUnwritableDayLog() {
    ScopedMsgBoxAnswers answered;
    const QString path = DayLogPath();
    if (!QDir().mkpath(path) ||
        !QDir().mkpath(path.chopped(4) + QLatin1Char('.') + DayLogUserTag(::geteuid()) + QStringLiteral(".log")))
        return -1;
    LogWrite(QStringLiteral("one"));
    LogWrite(QStringLiteral("two"));
    return int(answered.shown.size());
}

// The names in a folder, as one line a failure prints readably.
std::string Entries(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)
        .join(QLatin1Char(' '))
        .toStdString();
}
}  // namespace

TEST(TestWorld, ATestLeavesFilesFoldersAndTheRunsMemoryBehind) {
    SetLogClock([] { return QDateTime(QDate(2022, 9, 5), QTime(9, 0)); });
    EXPECT_EQ(BoxesOfAnUnwritableDayLog(), 1);
    const QString locked = ProgramPath(QStringLiteral("menu_img/locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    MakeFile(locked + QStringLiteral("/1.png"));
    MakeFile(ProgramPath(QStringLiteral(".hidden")));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString scratch = testenv::Root() + QStringLiteral("/read-only-program");
    ASSERT_TRUE(QDir().mkpath(scratch));
    MakeFile(scratch + QStringLiteral("/Qenta.ini"));
    QFile::setPermissions(scratch, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    MakeFile(QDir::tempPath() + QStringLiteral("/qt_temp-left"));
}

TEST(TestWorld, TheNextFindsNoneOfIt) {
    EXPECT_EQ(Entries(testenv::ProgramFolder()), "");
    EXPECT_EQ(Entries(testenv::Root()), "config home program runtime tmp");
    EXPECT_EQ(Entries(QDir::tempPath()), "");
    EXPECT_NE(LogNow().date(), QDate(2022, 9, 5)) << "the clock an earlier test fixed";
    // The once-a-run notice of a day log that takes no lines is this test's to give.
    EXPECT_EQ(BoxesOfAnUnwritableDayLog(), 1);
}
