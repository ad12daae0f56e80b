#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "common/failing_folder.h"
#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "platform/utility_library.h"
#include "startup/frm_login.h"
#include "startup/startup.h"

namespace {
frmLogin* shownLogin() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = dynamic_cast<frmLogin*>(w); l && l->isVisible()) return l;
    return nullptr;
}
}  // namespace

TEST(CommandLine, NoForceUpgradeTokenRules) {
    const struct {
        const char* text;
        bool set;
    } cases[] = {
        {"", false},
        {"-noforceupgrade", true},
        {"-NoForceUpgrade", true},
        {"x  -NOFORCEUPGRADE y", true},  // consecutive blanks give empty tokens, nothing more
        {"--noforceupgrade", false},
        {"-noforceupgradex", false},
        {"-noforceupgrade/a", false},
        {"x-noforceupgrade", false},
        {"-noforce upgrade", false},
        {"\"-noforceupgrade\"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StartUp::HasNoForceUpgradeToken(QString::fromUtf8(c.text)), c.set) << c.text;
    // The test program's own arguments do not hold the switch.
    gNoForceUpgrade = false;
    EXPECT_TRUE(StartUp::Main_Command_Argument_취득());
    EXPECT_FALSE(gNoForceUpgrade);
}

TEST(StartValues, MetricsAndVersion) {
    EXPECT_EQ(StartUp::TwipsPerPixel(96), 15);
    EXPECT_EQ(StartUp::TwipsPerPixel(120), 12);
    EXPECT_EQ(StartUp::TwipsPerPixel(144), 10);
    EXPECT_EQ(StartUp::BuildAppVersion(1, 0, 1), QStringLiteral("1.0.0.1 #11"));
    EXPECT_EQ(StartUp::BuildAppVersion(2, 13, 407), QStringLiteral("2.13.0.407 #11"));
}

TEST(Start, FixesStartValuesLogsVersionPrunesAndShowsLogin) {
    SetLogClock([] { return QDateTime(QDate(2022, 9, 5), QTime(8, 0, 0, 5)); });
    for (int i = 0; i < 25; ++i)
        QFile(ProgramPath(QDate(2022, 1, 1).addDays(i).toString(QStringLiteral("yyMMdd")) + QStringLiteral("_WinHttp.log")))
            .open(QIODevice::WriteOnly);
    ASSERT_FALSE(FolderExists(ProgramPath(QStringLiteral("menu_img"))));

    ASSERT_TRUE(StartUp::Main());

    frmLogin* login = shownLogin();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->m_ReLogin);
    EXPECT_TRUE(login->m_FirstActivated);

    EXPECT_EQ(gTwipsPerPixelX, 15);  // the offscreen screen has 96 dpi
    EXPECT_EQ(gTwipsPerPixelY, 15);
    EXPECT_EQ(gMdiClientWidth, 15330);
    EXPECT_EQ(gMdiClientHeight, 9810);
    EXPECT_EQ(gSep1, QStringLiteral("◈"));
    EXPECT_EQ(gSep2, QStringLiteral("◈"));
    EXPECT_EQ(gUtility().FileName(), ProgramPath(QStringLiteral("Plaxon.cfg")));
    EXPECT_EQ(gSkinPath, ProgramPath(QStringLiteral("skin")));
    EXPECT_EQ(gMenuImagePath, ProgramPath(QStringLiteral("menu_img")));
    EXPECT_TRUE(FolderExists(gMenuImagePath));
    EXPECT_EQ(gInIDE, !IsCompiled());
    EXPECT_EQ(gPatchDevChannel, !IsCompiled());
    EXPECT_EQ(gAppVersion, StartUp::BuildAppVersion(QENTA_VERSION_MAJOR, QENTA_VERSION_MINOR, QENTA_VERSION_TWEAK));

    EXPECT_EQ(testenv::ReadDayLog(), QStringLiteral("[08:00:00.005]") + QString(40, QLatin1Char('=')) +
                                         QStringLiteral("\r\n[08:00:00.005]Version: ") + gAppVersion + QStringLiteral("\r\n"));
    const QStringList left = QDir(ProgramFolder()).entryList({QStringLiteral("??????_WinHttp.log")}, QDir::Files);
    EXPECT_EQ(left.size(), 21);
    EXPECT_FALSE(left.contains(QStringLiteral("220104_WinHttp.log")));
    EXPECT_TRUE(left.contains(QStringLiteral("220105_WinHttp.log")));
    login->close();
    SetLogClock(nullptr);
}

TEST(Start, ExistingMenuImageFolderIsLeftAsItIs) {
    ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("menu_img"))));
    QFile keep(ProgramPath(QStringLiteral("menu_img/12.png")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("png");
    keep.close();
    ASSERT_TRUE(StartUp::Main());
    EXPECT_TRUE(QFile::exists(ProgramPath(QStringLiteral("menu_img/12.png"))));
    EXPECT_EQ(gMenuImagePath, ProgramPath(QStringLiteral("menu_img")));
    if (frmLogin* l = shownLogin()) l->close();
}

TEST(Start, VersionLineForTheProjectVersion) {
    // The project is at 1.0.0.1 unless CMakeLists.txt moves on.
    if (QENTA_VERSION_MAJOR == 1 && QENTA_VERSION_MINOR == 0 && QENTA_VERSION_TWEAK == 1) {
        ASSERT_TRUE(StartUp::Main());
        EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("]Version: 1.0.0.1 #11\r\n")));
        if (frmLogin* l = shownLogin()) l->close();
    }
}

// Two real copies of the program with the same user runtime folder and program folder.
TEST(SingleInstance, SecondCopyIsRefusedAndACrashedFirstLeavesNothingStuck) {
    const QString exe = QStringLiteral(QENTA_BINARY_DIR "/qenta");
    ASSERT_TRUE(QFile::exists(exe)) << "build the qenta target";
    QTemporaryDir world;
    for (const char* d : {"program", "runtime", "config", "home"}) QDir(world.path()).mkpath(QString::fromUtf8(d));
    QFile::setPermissions(world.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QENTA_HOME"), world.path() + QStringLiteral("/program"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), world.path() + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), world.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("HOME"), world.path() + QStringLiteral("/home"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QENTA_NO_MODAL"), QStringLiteral("1"));
    const QString logPath = world.path() + QStringLiteral("/program/") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
                            QStringLiteral(".log");
    auto log = [&] {
        QFile f(logPath);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(testenv::WaitFor([&] { return log().contains(QStringLiteral("Version: ")); }, 15000)) << log().toStdString();

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(exe, {QStringLiteral("-noforceupgrade")});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(QString::fromLocal8Bit(second.readAllStandardError()).contains(QStringLiteral("이미 실행중이어서 종료합니다!")));
    EXPECT_TRUE(log().contains(QStringLiteral("]이미 실행중이어서 종료합니다!\r\n")));
    EXPECT_EQ(log().count(QStringLiteral("Version: ")), 1);  // the refused copy got no further
    EXPECT_EQ(first.state(), QProcess::Running);

    // The first copy dies without any clean-up; the next start is not refused.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(5000));
    QProcess third;
    third.setProcessEnvironment(env);
    third.start(exe, {});
    ASSERT_TRUE(third.waitForStarted());
    EXPECT_TRUE(testenv::WaitFor([&] { return log().count(QStringLiteral("Version: ")) == 2; }, 15000));
    EXPECT_EQ(log().count(QStringLiteral("이미 실행중이어서")), 1);
    EXPECT_EQ(third.state(), QProcess::Running);
    third.kill();
    third.waitForFinished(5000);
}

TEST(SingleInstance, LockLivesInTheUsersRuntimeFolder) {
    EXPECT_EQ(StartUp::InstanceLockPath(), qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/qenta.lock"));
    EXPECT_TRUE(StartUp::AcquireSingleInstance());
    EXPECT_TRUE(StartUp::AcquireSingleInstance());  // the running copy itself is never refused
}

// A program folder nothing can be written into (a read-only bind mount for root, the write bits
// taken away for anyone else; in a child of its own, which starts the program's start-up with
// real message boxes and its event loop): one message in words, then the sign-in, and the
// program does not end by itself when that message is closed.
TEST(ReadOnlyProgramFolder, SaysSoOnceInWordsAndGoesOnToTheSignIn) {
    if (qEnvironmentVariableIsSet("QENTA_READONLY_CHILD")) {
        failing::ReadOnly readOnly(ProgramFolder());
        if (!readOnly.ok() || !failing::FolderRefusesWrites(ProgramFolder())) {
            std::puts("\nresult:no-fault");
            return;
        }
        QStringList seen;
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        closer.start();
        const bool started = StartUp::Main();
        bool login = false;
        QTimer::singleShot(0, [&] {
            login = shownLogin() != nullptr;
            QCoreApplication::exit(7);
        });
        const int rc = QCoreApplication::exec();
        QString report =
            QStringLiteral("\nresult:started=%1 rc=%2 login=%3 boxes=%4").arg(int(started)).arg(rc).arg(int(login)).arg(seen.size());
        for (const QString& t : seen)
            report += QStringLiteral("\nbox:") + QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("|"));
        std::puts(report.toUtf8().constData());
        if (frmLogin* l = shownLogin()) l->close();
        return;
    }
    const QString folder = testenv::Root() + QStringLiteral("/read-only-program");
    ASSERT_TRUE(QDir().mkpath(folder));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QENTA_READONLY_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("QENTA_HOME"), folder);
    env.remove(QStringLiteral("QENTA_NO_MODAL"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ReadOnlyProgramFolder.SaysSoOnceInWordsAndGoesOnToTheSignIn")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    if (out.contains(QStringLiteral("result:no-fault"))) GTEST_SKIP() << "this machine cannot make a read-only folder";
    EXPECT_TRUE(out.contains(QStringLiteral("result:started=1 rc=7 login=1 boxes=1"))) << out.toStdString();
    // A read-only mount (root) or a folder without write rights (another user): each says its own cause.
    const QString rest = QStringLiteral("|") + folder +
                         QStringLiteral("||하루 로그와 계산 일지(mvkMaster.mdb)를 기록할 수 없습니다.");
    EXPECT_TRUE(out.contains(QStringLiteral("box:프로그램 폴더가 읽기 전용이라 쓸 수 없습니다.") + rest) ||
                out.contains(QStringLiteral("box:프로그램 폴더에 쓸 수 없습니다(쓰기 권한이 없습니다).") + rest))
        << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("MsgDebug2")));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}
