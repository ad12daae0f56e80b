#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "common/failing_folder.h"
#include "common/other_user.h"
#include "common/planted_files.h"
#include "common/test_env.h"
#include "counter/counter_journal.h"
#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "platform/secret_store.h"
#include "platform/utility_library.h"
#include "platform/ui/click_label.h"
#include "service/test_service.h"
#include "startup/ui/frm_login.h"
#include "startup/ui/frm_main_mdi.h"
#include "startup/login_rules.h"
#include "startup/ui/program_end.h"
#include "startup/ui/startup.h"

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

// Every skin file a FIFO or a unix socket (a FIFO's open waits for a writer, and the start never
// showed the sign-in): the start goes on without those pictures, the sign-in shows, and the day
// log names each one the start read and what it held.
TEST(Start, SkinFilesThatAreNoFilesLeaveTheirPicturesOutAndTheSignInShows) {
    const QDir built(QStringLiteral(QENTA_BINARY_DIR "/skin"));
    const QStringList names = built.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    ASSERT_TRUE(names.contains(QStringLiteral("0001.gif")));  // the sign-in's own
    ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("skin"))));
    QStringList fifos;
    for (int i = 0; i < names.size(); ++i) {
        const planted::Kind kind = i % 2 == 0 ? planted::Kind::Fifo : planted::Kind::Socket;
        const QString path = ProgramPath(QStringLiteral("skin/") + names[i]);
        ASSERT_TRUE(planted::Plant(kind, path));
        if (kind == planted::Kind::Fifo) fifos << path;
    }
    frmLogin* login = nullptr;
    {
        planted::Watchdog watchdog(fifos);
        ASSERT_TRUE(StartUp::Main());
        login = shownLogin();
    }
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->m_FirstActivated);
    const QString log = testenv::ReadDayLog();
    const QString skin = ProgramPath(QStringLiteral("skin/0001.gif"));
    const planted::Kind loginKind = planted::Kind::Fifo;
    ASSERT_EQ(names.indexOf(QStringLiteral("0001.gif")) % 2, 0);
    EXPECT_EQ(log.count(QStringLiteral("e)OpenFile ") + skin + QStringLiteral(": 일반 파일이 아님(") +
                        planted::WordsOf(loginKind) + QStringLiteral(") - 없는 파일로 봄")),
              1)
        << log.toStdString();
    // Each planted name stays as it was: a read changes nothing.
    for (const QString& name : names)
        EXPECT_NE(planted::KindAt(ProgramPath(QStringLiteral("skin/") + name)), 'f') << name.toStdString();
    login->close();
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

TEST(SingleInstance, LockLivesInTheFolderOfTheUsersKeyNotInTheRuntimeFolder) {
    EXPECT_EQ(StartUp::InstanceLockPath(), qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Qenta/qenta.lock"));
    EXPECT_EQ(QFileInfo(StartUp::InstanceLockPath()).absolutePath(), QFileInfo(SecretKeyPath()).absolutePath());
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

// A second user of a shared program folder (a second login on the shop's computer), where the
// first user's day logs and journal are theirs alone (0600): the second user starts, signs in
// with clicks against the loopback service and books against the journal, as a child of its own
// running as that user. The first user's files are kept as they were; the second user's lines,
// the sign-in's request lines too, go to day logs of their own beside them (their first line says
// why, and the start prunes them as it prunes the others); the clerk is not told that the
// program folder cannot be written, only, once, that the journal belongs to another user.
TEST(SecondUser, LogsItsSessionBesideTheFirstUsersLogsAndIsToldOnlyWhatItCannotDo) {
    constexpr const char* kMarker = "QENTA_SECOND_USER_CHILD";
    if (qEnvironmentVariableIsSet(kMarker)) {
        testsvc::TestService svc;
        testsvc::PointClientAt(svc);
        SetFirstLoginScheme(QStringLiteral("http://"));
        SetEndProgramHook([] {});
        ScopedMsgBoxAnswers boxes;
        const bool started = StartUp::Main();
        frmLogin* login = nullptr;
        testenv::WaitFor([&] { return (login = shownLogin()) != nullptr && !login->m_FirstActivated; });
        if (login) {
            login->ID->setText(QStringLiteral("demo"));
            login->PW->setText(QStringLiteral("demo1234"));
            QTest::mouseClick(login->lblLogin, Qt::LeftButton);
        }
        const bool signedIn = testenv::WaitFor([] { return MainWindowIfExists() && MainWindow().IsSignedIn(); }, 30000);
        JournalPurchase p;
        p.numt = QStringLiteral("1001");
        p.phoneCaption = QStringLiteral("010-1234-5678");
        p.amount = p.cash = QStringLiteral("10000");
        p.savePoint = 150;
        p.moment = QDateTime::currentDateTime();
        const JournalKeeping first = JournalBookRows(JournalRowsOf(p));
        const JournalKeeping second = JournalBookRows(JournalRowsOf(p));
        QString report = QStringLiteral("\nresult:started=%1 signedIn=%2 kept=%3,%4")
                             .arg(int(started))
                             .arg(int(signedIn))
                             .arg(int(first == JournalKeeping::KeptForTheRun))
                             .arg(int(second == JournalKeeping::KeptForTheRun));
        report += QStringLiteral("\nkeeping:") + JournalKeepingMessage(first).replace(QStringLiteral("\r\n"), QStringLiteral("|"));
        for (const QString& t : boxes.shown)
            report += QStringLiteral("\nbox:") + QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("|"));
        if (!signedIn) {
            // What the session logged, to tell why.
            for (const QString& name : QDir(ProgramFolder()).entryList({QStringLiteral("*.log")}, QDir::Files)) {
                QFile f(ProgramPath(name));
                if (f.open(QIODevice::ReadOnly))
                    report += QStringLiteral("\n--- ") + name + QStringLiteral("\n") + QString::fromUtf8(f.read(4000));
            }
        }
        std::puts(report.toUtf8().constData());
        std::fflush(stdout);
        SetEndProgramHook(nullptr);
        DestroyMainWindow();
        if (frmLogin* l = shownLogin()) l->close();
        return;
    }
    const otheruser::SharedFolder shared;
    if (shared.unavailable()) GTEST_SKIP() << shared.unavailable();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const QByteArray firstsLog = "[08:00:00.000]the first user's line\r\n";
    const QByteArray firstsRequests = "[08:00:01.000]Login() ... the first user's request\r\n";
    ASSERT_TRUE(shared.plantFirstUsers(today + QStringLiteral(".log"), firstsLog));
    ASSERT_TRUE(shared.plantFirstUsers(today + QStringLiteral("_WinHttp.log"), firstsRequests));
    QFile journal(QStringLiteral(QENTA_BINARY_DIR "/journal/mvkMaster.mdb"));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QByteArray journalBytes = journal.readAll();
    ASSERT_TRUE(shared.plantFirstUsers(QStringLiteral("mvkMaster.mdb"), journalBytes));
    // The rows the first user's program kept beside its journal, and the lock every program of
    // the folder takes to change them (0644, holding nothing).
    const QByteArray firstsKept = "[{\"key\":\"-1\",\"v\":2}]";
    ASSERT_TRUE(shared.plantFirstUsers(QStringLiteral("mvkMaster.unwritten"), firstsKept));
    ASSERT_TRUE(shared.plantFirstUsers(QStringLiteral("mvkMaster.lock"), QByteArray(), 0644));
    // The second user's own logs of earlier days: the start keeps the newest 21 of them.
    const QString own = QLatin1Char('.') + DayLogUserTag(otheruser::kSecond) + QStringLiteral(".log");
    for (int i = 0; i < 25; ++i) {
        const QString name = QDate(2022, 1, 1).addDays(i).toString(QStringLiteral("yyMMdd")) + own;
        ASSERT_TRUE(shared.plantFirstUsers(name, "old\r\n"));
        ASSERT_TRUE(otheruser::SharedFolder::own(shared.programPath(name), otheruser::kSecond, 0600));
    }

    const QString out = shared.runAsSecondUser(QStringLiteral(
                                                   "SecondUser.LogsItsSessionBesideTheFirstUsersLogsAndIsToldOnlyWhatItCannotDo"),
                                               kMarker);
    ASSERT_TRUE(out.contains(QStringLiteral("result:started=1 signedIn=1 kept=1,1"))) << out.toStdString();
    const auto read = [&](const QString& name) {
        QFile f(shared.programPath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    // The first user's files as they were.
    EXPECT_EQ(read(today + QStringLiteral(".log")), firstsLog);
    EXPECT_EQ(read(today + QStringLiteral("_WinHttp.log")), firstsRequests);
    EXPECT_EQ(read(QStringLiteral("mvkMaster.mdb")), journalBytes);
    EXPECT_EQ(read(QStringLiteral("mvkMaster.unwritten")), firstsKept);
    // The booking's box says why its rows are kept for the run, not that the folder takes no writes.
    EXPECT_TRUE(out.contains(QStringLiteral("keeping:적립/사용은 서버에 처리되었지만 계산 일지(mvkMaster.mdb)에 기록하지 "
                                            "못했습니다.|일지 옆 파일(mvkMaster.unwritten)이 이 컴퓨터의 다른 사용자(") +
                             UserLabel(otheruser::kFirst) + QStringLiteral(")의 파일이라 거래는 프로그램이 실행되는 동안만")))
        << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("폴더의 쓰기 권한")));
    // The second user's session in logs of its own, each saying why in its first line.
    const QString dayLog = QString::fromUtf8(read(today + own));
    const QString requests = QString::fromUtf8(read(today + QStringLiteral("_WinHttp") + own));
    const auto firstLine = [](const QString& theirs) {
        return QStringLiteral("]이 사용자(") + UserLabel(otheruser::kSecond) + QStringLiteral(")의 하루 로그: ") + theirs +
               QStringLiteral("은(는) 이 컴퓨터의 다른 사용자(") + UserLabel(otheruser::kFirst) +
               QStringLiteral(")의 파일이라 이 이름으로 기록함\r\n");
    };
    EXPECT_TRUE(dayLog.section(QStringLiteral("\r\n"), 0, 0).append(QStringLiteral("\r\n")).endsWith(firstLine(today + ".log")))
        << dayLog.toStdString();
    EXPECT_TRUE(dayLog.contains(QStringLiteral("]Version: "))) << dayLog.toStdString();
    EXPECT_TRUE(dayLog.contains(QStringLiteral("[frmLogin→Form_Activate] Enter")));
    EXPECT_TRUE(dayLog.contains(QStringLiteral("다른 사용자(") + UserLabel(otheruser::kFirst) + QStringLiteral(")의 파일이라")));
    EXPECT_TRUE(
        requests.section(QStringLiteral("\r\n"), 0, 0).append(QStringLiteral("\r\n")).endsWith(firstLine(today + "_WinHttp.log")))
        << requests.toStdString();
    EXPECT_TRUE(requests.contains(QStringLiteral("/program/logins.php"))) << requests.toStdString();
    EXPECT_TRUE(requests.contains(QStringLiteral("PassWord=****")));
    EXPECT_FALSE(requests.contains(QStringLiteral("demo1234")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(shared.programPath(today + own)).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, otheruser::kSecond);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QDir(shared.programFolder()).entryList({QStringLiteral("??????") + own}, QDir::Files).size(), 21);
    // Told what it cannot do, once; nothing of a folder that cannot be written.
    EXPECT_FALSE(out.contains(QStringLiteral("프로그램 폴더에 쓸 수 없습니다"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("하루 로그를 기록할 수 없습니다"))) << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("box:데이터베이스 '") + shared.programPath(QStringLiteral("mvkMaster.mdb")) +
                        QStringLiteral("'은(는) 이 컴퓨터의 다른 사용자(") + UserLabel(otheruser::kFirst) +
                        QStringLiteral(")의 파일이라 이 사용자(") + UserLabel(otheruser::kSecond) +
                        QStringLiteral(")로는 읽거나 기록할 수 없습니다.")),
              1)
        << out.toStdString();
}

namespace {
// Whether this test program can start copies that find the home the system records for the user
// in a folder of the test's: only root can give a start a mount namespace of its own.
bool CanPlaceTheRecordedHome() {
    return ::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty();
}

// The world of real copies of the program started by a test: program, runtime, settings and
// home folders of its own, and a temporary folder; without a runtime folder when asked, as where
// the login made none. Where asked (root alone), each copy starts in a mount namespace of its own
// whose /etc/passwd records the user's home as the world's recorded/: a start whose environment
// names no folder of the user's own takes its lock there, never in the computer's real home.
struct ProgramWorld {
    explicit ProgramWorld(bool withRuntime, bool placeRecordedHome = false) {
        for (const char* d : {"program", "runtime", "config", "home", "tmp", "recorded"})
            QDir(dir.path()).mkpath(QString::fromUtf8(d));
        QFile::setPermissions(path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("QENTA_HOME"), path("program"));
        if (withRuntime)
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        else
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("HOME"), path("home"));
        env.insert(QStringLiteral("TMPDIR"), path("tmp"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QENTA_NO_MODAL"), QStringLiteral("1"));
        if (placeRecordedHome) writePasswd();
    }
    QString path(const char* sub) const { return dir.path() + QLatin1Char('/') + QString::fromUtf8(sub); }
    QString log() const {
        QFile f(path("program") + QLatin1Char('/') + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
                QStringLiteral(".log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Starts a copy with the world's environment (or the one given).
    void launch(QProcess& p, const QProcessEnvironment& with) const {
        p.setProcessEnvironment(with);
        const QString exe = QStringLiteral(QENTA_BINARY_DIR "/qenta");
        if (passwd.isEmpty()) {
            p.start(exe, {});
            return;
        }
        p.start(QStandardPaths::findExecutable(QStringLiteral("unshare")),
                {QStringLiteral("--mount"), QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("mount --bind \"$0\" /etc/passwd && exec \"$1\""), passwd, exe});
    }
    void launch(QProcess& p) const { launch(p, env); }
    // Starts a copy; false when it did not start or (asked to) did not reach its version line.
    bool start(QProcess& p, int versions) const {
        launch(p);
        return p.waitForStarted() && testenv::WaitFor([&] { return log().count(QStringLiteral("]Version: ")) == versions; }, 15000);
    }
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString passwd;  // the copies' /etc/passwd, where the recorded home is placed

private:
    // The system's users with this user's home at recorded/.
    void writePasswd() {
        QFile system(QStringLiteral("/etc/passwd"));
        if (!system.open(QIODevice::ReadOnly)) return;
        QByteArray out;
        const QByteArray uid = QByteArray::number(::geteuid());
        for (QByteArray line : system.readAll().split('\n')) {
            QList<QByteArray> fields = line.split(':');
            if (fields.size() == 7 && fields[2] == uid) {
                fields[5] = QFile::encodeName(path("recorded"));
                line = fields.join(':');
            }
            if (!line.isEmpty()) out += line + '\n';
        }
        QFile f(path("passwd"));
        if (f.open(QIODevice::WriteOnly) && f.write(out) == out.size()) passwd = f.fileName();
    }
};

void stop(QProcess& p) {
    p.kill();
    p.waitForFinished(5000);
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
}  // namespace

// Where the login made no runtime folder, the lock lives in the folder of the user's key, the
// user's alone (0700): a second copy is still refused, and nothing goes into the shared
// temporary folder.
TEST(SingleInstance, WithoutARuntimeFolderTheLockIsTheUsersOwnAndASecondCopyIsStillRefused) {
    ProgramWorld world(false);
    QProcess first;
    ASSERT_TRUE(world.start(first, 1)) << world.log().toStdString();
    const QString folder = world.path("config") + QStringLiteral("/Qenta");
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat(QFile::encodeName(folder + QStringLiteral("/qenta.lock")).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    QProcess second;
    world.launch(second);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_TRUE(QString::fromLocal8Bit(second.readAllStandardError()).contains(QStringLiteral("이미 실행중이어서 종료합니다!")));
    EXPECT_EQ(world.log().count(QStringLiteral("]Version: ")), 1);
    EXPECT_FALSE(world.log().contains(QStringLiteral("실행 잠금 없이 시작함")));
    EXPECT_FALSE(QFileInfo::exists(world.path("tmp") + QStringLiteral("/qenta-") + QString::number(::getuid())));
    stop(first);
}

// What another user plants where the lock once fell back to ($TMPDIR/qenta-<uid>: a link to a
// folder of theirs, or a folder of theirs holding a lock), or at the folder of the user's key (a
// link, another user's folder): nothing of it stops the start, and it receives no file. A key
// folder that cannot be the user's own gives way to the folder of the home the system records
// for the user (a folder of the test's, root alone can place it); where that cannot be had
// either, the start goes on without the lock, with one day-log line.
TEST(SingleInstance, APlantedFallbackNeitherReceivesAFileNorStopsTheStart) {
    enum class At { TemporaryFolder, KeyFolder, KeyAndRecordedFolder };
    const struct {
        const char* what;
        At at;
        bool link;  // a link to a folder elsewhere, else another user's folder (root only)
    } cases[] = {
        {"a link at the temporary folder's name", At::TemporaryFolder, true},
        {"another user's folder holding a lock there", At::TemporaryFolder, false},
        {"a link at the key's folder", At::KeyFolder, true},
        {"another user's key folder", At::KeyFolder, false},
        {"a link at the key's folder and at the recorded home's", At::KeyAndRecordedFolder, true},
        {"another user's key folder and recorded home's", At::KeyAndRecordedFolder, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.link && ::geteuid() != 0) continue;  // only root can make another user's folder
        // Past the key's folder the start looks in the recorded home: the test's own, or none.
        if (c.at != At::TemporaryFolder && !CanPlaceTheRecordedHome()) continue;
        ProgramWorld world(false, c.at != At::TemporaryFolder);
        ASSERT_TRUE(c.at == At::TemporaryFolder || !world.passwd.isEmpty());
        QStringList planted;
        if (c.at == At::TemporaryFolder)
            planted << world.path("tmp") + QStringLiteral("/qenta-") + QString::number(::getuid());
        else
            planted << world.path("config") + QStringLiteral("/Qenta");
        const QString recorded = world.path("recorded") + QStringLiteral("/.config/Qenta");
        if (c.at == At::KeyAndRecordedFolder) planted << recorded;
        QList<QTemporaryDir*> elsewhere;
        QList<int> held;
        QStringList insides;
        for (const QString& at : planted) {
            if (c.link) {
                elsewhere << new QTemporaryDir;
                ASSERT_TRUE(QDir().mkpath(QFileInfo(at).absolutePath()));
                ASSERT_TRUE(QFile::link(elsewhere.last()->path(), at));
                insides << elsewhere.last()->path();
            } else {
                ASSERT_TRUE(QDir().mkpath(at));
                const int fd = ::open(QFile::encodeName(at + QStringLiteral("/qenta.lock")).constData(),
                                      O_RDWR | O_CREAT | O_CLOEXEC, 0600);
                ASSERT_GE(fd, 0);
                ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
                ASSERT_EQ(::chown(QFile::encodeName(at).constData(), 65534, 65534), 0);
                held << fd;
                insides << at;
            }
        }
        QList<QStringList> before;
        for (const QString& inside : insides) before << entries(inside);
        QProcess first;
        ASSERT_TRUE(world.start(first, 1)) << world.log().toStdString();
        EXPECT_FALSE(world.log().contains(QStringLiteral("이미 실행중이어서")));
        for (int i = 0; i < insides.size(); ++i) EXPECT_EQ(entries(insides[i]), before[i]);
        EXPECT_EQ(world.log().count(QStringLiteral("실행 잠금 없이 시작함")), c.at == At::KeyAndRecordedFolder ? 1 : 0)
            << world.log().toStdString();
        if (c.at == At::KeyAndRecordedFolder)
            EXPECT_TRUE(
                world.log().contains(QStringLiteral("e)StartUp->AcquireSingleInstance 실행 잠금 없이 시작함: ") + planted[0]));
        if (c.at == At::KeyFolder) {
            EXPECT_TRUE(world.log().contains(QStringLiteral("e)StartUp->AcquireSingleInstance ") + planted[0]))
                << world.log().toStdString();
            EXPECT_TRUE(world.log().contains(QStringLiteral(" 대신 ") + recorded + QStringLiteral("에 실행 잠금을 둠")));
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(recorded + QStringLiteral("/qenta.lock")).constData(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_uid, ::geteuid());
        }
        stop(first);
        for (const int fd : held) ::close(fd);
        qDeleteAll(elsewhere);
    }
}

// Starts of one user whose environments name a settings folder that cannot be the user's own (a
// HOME of "/", as init leaves it; the HOME of the user who ran su -p or sudo; a desktop's
// XDG_CONFIG_HOME of another user's) beside a start at the home the system records: each pair
// meets at one lock, so the second is refused, and each alone starts. Root alone can place the
// recorded home in a folder of the test's.
TEST(SingleInstance, StartsWhoseEnvironmentNamesNoFolderOfTheUsersOwnMeetAtTheRecordedHome) {
    if (!CanPlaceTheRecordedHome()) GTEST_SKIP() << "only root can place the recorded home";
    const struct {
        const char* what;
        const char* home;    // HOME: "/", under the world, or nullptr for none
        const char* config;  // XDG_CONFIG_HOME under the world, or nullptr for none
    } cases[] = {
        {"HOME=/", "/", nullptr},
        {"HOME unset", nullptr, nullptr},
        {"another user's HOME (su -p, sudo)", "theirs", nullptr},
        {"another user's XDG_CONFIG_HOME (su from a desktop)", "recorded", "theirs/.config"},
        {"another user's HOME whose settings folder holds no key folder yet", "bare", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramWorld world(false, true);
        ASSERT_FALSE(world.passwd.isEmpty());
        // Another user's home, whose settings folder and key folder are theirs.
        const QString theirs = world.path("theirs");
        ASSERT_TRUE(QDir().mkpath(theirs + QStringLiteral("/.config/Qenta")));
        for (const QString& f : {theirs, theirs + QStringLiteral("/.config"), theirs + QStringLiteral("/.config/Qenta")})
            ASSERT_EQ(::chown(QFile::encodeName(f).constData(), 65534, 65534), 0);
        // And one whose settings folder holds none: no folder of the start's is made in it.
        const QString bare = world.path("bare");
        ASSERT_TRUE(QDir().mkpath(bare + QStringLiteral("/.config")));
        for (const QString& f : {bare, bare + QStringLiteral("/.config")})
            ASSERT_EQ(::chown(QFile::encodeName(f).constData(), 65534, 65534), 0);
        QProcessEnvironment recordedStart = world.env;
        recordedStart.remove(QStringLiteral("XDG_CONFIG_HOME"));
        recordedStart.insert(QStringLiteral("HOME"), world.path("recorded"));
        QProcessEnvironment other = world.env;
        other.remove(QStringLiteral("XDG_CONFIG_HOME"));
        other.remove(QStringLiteral("HOME"));
        if (c.home) other.insert(QStringLiteral("HOME"), *c.home == '/' ? QStringLiteral("/") : world.path(c.home));
        if (c.config) other.insert(QStringLiteral("XDG_CONFIG_HOME"), world.path(c.config));
        const auto versions = [&] { return world.log().count(QStringLiteral("]Version: ")); };

        for (int order = 0; order < 2; ++order) {
            SCOPED_TRACE(order == 0 ? "the recorded home's start first" : "the other start first");
            QProcess first, second;
            const int before = versions();
            world.launch(first, order == 0 ? recordedStart : other);
            ASSERT_TRUE(first.waitForStarted());
            ASSERT_TRUE(testenv::WaitFor([&] { return versions() == before + 1; }, 15000)) << world.log().toStdString();
            world.launch(second, order == 0 ? other : recordedStart);
            ASSERT_TRUE(second.waitForFinished(15000));
            EXPECT_TRUE(
                QString::fromLocal8Bit(second.readAllStandardError()).contains(QStringLiteral("이미 실행중이어서 종료합니다!")));
            EXPECT_EQ(versions(), before + 1);
            EXPECT_EQ(first.state(), QProcess::Running);
            stop(first);
        }
        // Alone, it starts, with its lock in the recorded home; nothing goes into the other
        // user's folders, and nothing into the root folder.
        QProcess alone;
        const int before = versions();
        world.launch(alone, other);
        ASSERT_TRUE(alone.waitForStarted());
        EXPECT_TRUE(testenv::WaitFor([&] { return versions() == before + 1; }, 15000));
        EXPECT_EQ(alone.state(), QProcess::Running);
        stop(alone);
        EXPECT_FALSE(world.log().contains(QStringLiteral("실행 잠금 없이 시작함"))) << world.log().toStdString();
        EXPECT_TRUE(QFileInfo(world.path("recorded") + QStringLiteral("/.config/Qenta/qenta.lock")).isFile());
        EXPECT_TRUE(entries(theirs + QStringLiteral("/.config/Qenta")).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(bare + QStringLiteral("/.config/Qenta")));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/.config/Qenta")));
    }
}

// Two starts side by side for one user, in environments that differ as a desktop's, su's, an
// autostart's or a remote shell's do (with a runtime folder and without; the settings folder
// named by XDG_CONFIG_HOME, by HOME, through a link, with a trailing "/."; another program
// folder): every pair names the same real folder of the user's settings, so the second is
// refused, and each alone starts.
TEST(SingleInstance, OneLockForTheUserWhateverTheEnvironmentOfEachStart) {
    struct Start {
        bool runtime;
        const char* config;  // XDG_CONFIG_HOME under the world, "" for none, or as it is when not starting with "@"
        const char* home;    // HOME under the world
        const char* program;
    };
    const struct {
        const char* what;
        Start first, second;
    } cases[] = {
        {"a runtime folder, then none", {true, "config", "home", "program"}, {false, "config", "home", "program"}},
        {"none, then a runtime folder", {false, "config", "home", "program"}, {true, "config", "home", "program"}},
        {"HOME alone, then XDG_CONFIG_HOME naming HOME/.config",
         {true, "", "home", "program"},
         {false, "home/.config", "elsewhere", "program"}},
        {"HOME through a link to the home", {true, "", "home", "program"}, {false, "", "home-link", "program"}},
        {"a settings folder named with a trailing /.", {true, "config", "home", "program"}, {false, "config/.", "home", "program"}},
        {"a relative XDG_CONFIG_HOME counts for nothing", {true, "", "home", "program"}, {false, "@config", "home", "program"}},
        {"another program folder", {true, "config", "home", "program"}, {false, "config", "home", "program2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir world;
        for (const char* d : {"program", "program2", "runtime", "config", "home/.config", "elsewhere", "tmp"})
            QDir(world.path()).mkpath(QString::fromUtf8(d));
        ASSERT_TRUE(QFile::link(world.path() + QStringLiteral("/home"), world.path() + QStringLiteral("/home-link")));
        QFile::setPermissions(world.path() + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const auto under = [&](const char* sub) { return world.path() + QLatin1Char('/') + QString::fromUtf8(sub); };
        const auto envOf = [&](const Start& s) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QENTA_HOME"), under(s.program));
            if (s.runtime)
                env.insert(QStringLiteral("XDG_RUNTIME_DIR"), under("runtime"));
            else
                env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            if (!*s.config)
                env.remove(QStringLiteral("XDG_CONFIG_HOME"));
            else
                env.insert(QStringLiteral("XDG_CONFIG_HOME"), *s.config == '@' ? QString::fromUtf8(s.config + 1) : under(s.config));
            env.insert(QStringLiteral("HOME"), under(s.home));
            env.insert(QStringLiteral("TMPDIR"), under("tmp"));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("QENTA_NO_MODAL"), QStringLiteral("1"));
            return env;
        };
        const auto versions = [&](const Start& s) {
            QFile f(under(s.program) + QLatin1Char('/') + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
                    QStringLiteral(".log"));
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).count(QStringLiteral("]Version: ")) : 0;
        };
        const QString exe = QStringLiteral(QENTA_BINARY_DIR "/qenta");
        const auto startAlone = [&](QProcess& p, const Start& s) {
            const int before = versions(s);
            p.setProcessEnvironment(envOf(s));
            p.setWorkingDirectory(s.config[0] == '@' ? under("home") : world.path());
            p.start(exe, {});
            return p.waitForStarted() && testenv::WaitFor([&] { return versions(s) == before + 1; }, 15000);
        };

        QProcess first;
        ASSERT_TRUE(startAlone(first, c.first));
        QProcess second;
        second.setProcessEnvironment(envOf(c.second));
        second.setWorkingDirectory(c.second.config[0] == '@' ? under("elsewhere") : world.path());
        second.start(exe, {});
        ASSERT_TRUE(second.waitForFinished(15000));
        EXPECT_TRUE(QString::fromLocal8Bit(second.readAllStandardError()).contains(QStringLiteral("이미 실행중이어서 종료합니다!")));
        EXPECT_EQ(first.state(), QProcess::Running);
        stop(first);

        // The second's start alone, once the first has ended.
        QProcess alone;
        EXPECT_TRUE(startAlone(alone, c.second));
        EXPECT_EQ(alone.state(), QProcess::Running);
        stop(alone);
        // Nothing of the lock in the runtime folder.
        EXPECT_TRUE(entries(under("runtime")).isEmpty());
    }
}
