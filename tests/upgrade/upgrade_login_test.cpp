// The upgrade check as the sign-in meets it: a real login against the loopback shop and a
// patch server on the test MariaDB.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "platform/ui/click_label.h"
#include "service/test_service.h"
#include "startup/ui/frm_data_load.h"
#include "startup/ui/frm_login.h"
#include "startup/ui/frm_main_mdi.h"
#include "startup/login_rules.h"
#include "startup/ui/program_end.h"
#include "startup/ui/upgrade_check.h"
#include "upgrade_fixture.h"

namespace {
// Drives a real sign-in form with typed credentials and checks what the upgrade step did on the
// way. The fixture points the client at its own loopback service and test patch database, and
// replaces two launch hooks: one records the installer's arguments or, with realStart set, passes
// the start to the system; the other counts in ended. A test prepares the patch row, the settings
// and realStart first, then calls signIn, and then waits for the main window or for ended before
// it reads the results.
class SignInUpgrade : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_TEST_DB();
        db = std::make_unique<upgradetest::PatchDb>();
        ASSERT_TRUE(db->ok());
        testsvc::PointClientAt(svc);
        SetFirstLoginScheme(QStringLiteral("http://"));
        SetEndProgramHook([] {});
        frmLogin::ResetFailedAttempts();
        WriteSavedLoginRecord(QString());
        // With realStart set the call returns before the append, so started stays empty and the
        // caller gets the system's own result and error text. Otherwise the start counts as
        // successful without running anything.
        PatchLaunchHooks().startInstaller = [this](const QString& p, const QStringList& a, const QString& w, QString* error) {
            if (realStart) return StartDetachedProgram(p, a, w, error);
            started << a;
            return true;
        };
        PatchLaunchHooks().endProgram = [this] { ++ended; };
    }
    void TearDown() override {
        // The launch hooks capture this, so they must be reset before the fixture is destroyed;
        // left in place they would point at a dead object in the next test.
        ResetPatchLaunchHooks();
        SetEndProgramHook(nullptr);
        DestroyMainWindow();
    }
    void signIn() {
        login = std::make_unique<frmLogin>();
        // Set before show() so that the wait below ends when the form itself has cleared the flag;
        // the credentials are typed only after that first activation.
        login->m_FirstActivated = true;
        login->show();
        testenv::WaitFor([&] { return !login->m_FirstActivated; });
        login->ID->setText(QStringLiteral("demo"));
        login->PW->setText(QStringLiteral("demo1234"));
        QTest::mouseClick(login->lblLogin, Qt::LeftButton);
    }
    testsvc::TestService svc;
    std::unique_ptr<upgradetest::PatchDb> db;
    std::unique_ptr<frmLogin> login;
    // Serves a signed installer of the given publisher and publishes it as 99.0.0.1.
    void publishInstaller(upgradetest::TestSigner& signer) {
        // The size stored with the patch row further down is that of the signed bytes, the same
        // ones the service hands out, not the 2048 given to BuildPe.
        const QByteArray installer = signer.Sign(upgradetest::BuildPe(2048), QStringLiteral("Morvek Co"));
        testsvc::Reply file;
        file.body = installer;
        file.contentType = "application/octet-stream";
        svc.setReply(QStringLiteral("/cc/MorvekKiosk_Last.EXE"), file);
        SetQentaSetting(QStringLiteral("PatchDownload"), QStringLiteral("Host"), svc.host());
        SetQentaSetting(QStringLiteral("PatchDownload"), QStringLiteral("Publisher"), QStringLiteral("Morvek Co"));
        SetQentaSetting(QStringLiteral("PatchDownload"), QStringLiteral("TrustedRoots"), signer.caFile());
        db->AddPatch(QStringLiteral("99.0.0.1"), installer.size());
    }
    QList<QStringList> started;
    int ended = 0;
    bool realStart = false;  // the hook hands the start to the system
};

TEST_F(SignInUpgrade, UnreachablePatchServerLetsTheSignInGoOn) {
    // The newer version is on offer, so an empty started list shows that the lost connection, not
    // a missing patch, kept the installer from running.
    db->AddPatch(QStringLiteral("99.0.0.1"), 100);
    SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Port"), QStringLiteral("1"));
    ScopedMsgBoxAnswers boxes;
    signIn();
    ASSERT_TRUE(testenv::WaitFor([] { return MainWindowIfExists() && MainWindow().isVisible(); }, 15000));
    EXPECT_TRUE(MainWindow().IsSignedIn());
    EXPECT_EQ(boxes.shown.count(QStringLiteral("서버에 연결할 수 없습니다!")), 1);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(ended, 0);
}

TEST_F(SignInUpgrade, NewerSignedVersionIsInstalledFromTheSignIn) {
    upgradetest::FastClock clock;
    upgradetest::TestSigner signer;
    publishInstaller(signer);
    ScopedMsgBoxAnswers boxes;
    signIn();
    // Waits on the counter instead of the main window, as this path finishes in the endProgram
    // hook. The hook merely counts, so the test process lives on to check the results.
    ASSERT_TRUE(testenv::WaitFor([&] { return ended > 0; }, 15000));
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], QStringList{QStringLiteral("/a")});
    EXPECT_EQ(gLoginID, QStringLiteral("demo"));  // the check ran after the login state was filled
    const auto rows = db->History();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].branch, gStoreName);
    EXPECT_EQ(rows[0].downOk, QStringLiteral("T"));
    EXPECT_TRUE(boxes.calls.isEmpty());
}
// A signed installer the system cannot start (a PE file here): the clerk is told, the failure
// is recorded, and the sign-in goes on to the main window.
TEST_F(SignInUpgrade, InstallerThatDoesNotStartLetsTheSignInGoOn) {
    if (upgradetest::SystemRunsPeFiles()) GTEST_SKIP() << "this system runs PE files";
    upgradetest::FastClock clock;
    upgradetest::TestSigner signer;
    publishInstaller(signer);
    // Must be set before signIn, because the hook reads it at the moment the installer is started.
    realStart = true;
    ScopedMsgBoxAnswers boxes;
    signIn();
    ASSERT_TRUE(testenv::WaitFor([] { return MainWindowIfExists() && MainWindow().isVisible(); }, 60000));
    EXPECT_TRUE(MainWindow().IsSignedIn());
    EXPECT_EQ(ended, 0);
    // Compares the whole list, so a second message box fails the test as surely as a missing one.
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("프로그램 다운로드에 실패했습니다!")});
    EXPECT_EQ(upgradetest::IniValue(ProgramPath(QStringLiteral("Patch.ini")), "Patch", "Result"), QStringLiteral("Failure"));
    EXPECT_FALSE(QFile::exists(ProgramPath(QStringLiteral("ForceUpgrade.ini"))));
    const auto rows = db->History();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].downOk, QStringLiteral("F"));
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({QStringLiteral("qenta-patch-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}
}  // namespace
