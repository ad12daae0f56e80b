#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/screen_base.h"
#include "platform/code_signature.h"
#include "service/test_service.h"
#include "startup/frm_data_load.h"
#include "startup/upgrade_check.h"
#include "upgrade_fixture.h"

using upgradetest::IniValue;
using upgradetest::PatchDb;

namespace {
const QString kPath = QStringLiteral("/cc/MorvekKiosk_Last.EXE");
const QString kPublisher = QStringLiteral("Morvek Co");

struct PaintedTexts : QObject {
    QStringList texts;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            const QString t = static_cast<QLabel*>(o)->text();
            if (texts.isEmpty() || texts.last() != t) texts << t;
        }
        return false;
    }
};

struct Launch {
    QString program;
    QStringList args;
    QString workDir;
};

class PatchDownload : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_TEST_DB();
        db = std::make_unique<PatchDb>();
        ASSERT_TRUE(db->ok());
        gStoreName = QStringLiteral("테스트 가게");
        gNoForceUpgrade = false;
        gPatchType = QStringLiteral("A");
        gPatchServerVersion = QStringLiteral("9.0.0.1");
        gPatchFileName = QStringLiteral("MorvekKiosk_Last.EXE");
        SetQentaSetting(QStringLiteral("PatchDownload"), QStringLiteral("Host"), svc.host());
        SetQentaSetting(QStringLiteral("PatchDownload"), QStringLiteral("Publisher"), kPublisher);
        SetQentaSetting(QStringLiteral("PatchDownload"), QStringLiteral("TrustedRoots"), signer.caFile());
        PatchLaunchHooks().startInstaller = [this](const QString& p, const QStringList& a, const QString& w) {
            launches << Launch{p, a, w};
            return true;
        };
        PatchLaunchHooks().endProgram = [this] { ++ended; };
        installer = signer.Sign(upgradetest::BuildPe(4096), kPublisher);
        ASSERT_GT(installer.size(), 4096);
    }
    void TearDown() override {
        ResetPatchLaunchHooks();
        gNoForceUpgrade = false;
    }

    // Serves the file to every client, or only to the fallback when the tool must get nothing.
    void serve(const QByteArray& bytes, bool toolGetsNothing = false) {
        svc.setHandler(kPath, [bytes, toolGetsNothing](const testsvc::Request& r) {
            const bool tool = r.headers.value(QStringLiteral("User-Agent")).startsWith(QStringLiteral("Wget")) ||
                              r.headers.value(QStringLiteral("user-agent")).startsWith(QStringLiteral("Wget"));
            testsvc::Reply reply;
            if (tool && toolGetsNothing) {
                reply.status = 404;
                reply.body = "not here";
                return reply;
            }
            reply.body = bytes;
            reply.contentType = "application/octet-stream";
            return reply;
        });
    }

    // Runs the window's download; returns every text its detail line was painted with.
    QStringList runWindow() {
        frmDataLoad w;
        w.m_FirstActivated = true;
        w.m_DataLoadUpdateType = 0;
        PaintedTexts painted;
        w.pMsgDetail->installEventFilter(&painted);
        w.exec();
        EXPECT_FALSE(w.m_FirstActivated);
        return painted.texts;
    }

    QString file() const { return ProgramPath(QStringLiteral("MorvekKiosk_Last.EXE")); }
    QString patchIni() const { return ProgramPath(QStringLiteral("Patch.ini")); }

    void expectNothingRecorded() {
        EXPECT_TRUE(launches.isEmpty());
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(QFile::exists(patchIni()));
        EXPECT_FALSE(QFile::exists(ProgramPath(QStringLiteral("ForceUpgrade.ini"))));
        EXPECT_TRUE(db->History().isEmpty());
    }
    void expectFailureRecorded(const QString& method, const ScopedMsgBoxAnswers& boxes) {
        EXPECT_TRUE(launches.isEmpty());
        EXPECT_EQ(ended, 0);
        EXPECT_EQ(IniValue(patchIni(), "Patch", "Version"), QStringLiteral("9.0.0.1"));
        EXPECT_EQ(IniValue(patchIni(), "Patch", "Result"), QStringLiteral("Failure"));
        EXPECT_FALSE(QFile::exists(ProgramPath(QStringLiteral("ForceUpgrade.ini"))));
        const auto rows = db->History();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].downProg, method);
        EXPECT_EQ(rows[0].downOk, QStringLiteral("F"));
        ASSERT_EQ(boxes.calls.size(), 1);
        EXPECT_EQ(boxes.calls[0].text, QStringLiteral("프로그램 다운로드에 실패했습니다!"));
        EXPECT_EQ(boxes.calls[0].title, QStringLiteral("프로그램 패치"));
    }

    testsvc::TestService svc;
    upgradetest::TestSigner signer;
    std::unique_ptr<PatchDb> db;
    QByteArray installer;
    QList<Launch> launches;
    int ended = 0;
};

// The tests that expect the tool's road keep the real clock (the loop ends as soon as the file
// is complete), or let the fast clock start once the tool has got that far.
TEST_F(PatchDownload, NewerVersionFromSignInDownloadsChecksAndStartsWithForceSwitch) {
    serve(installer);
    db->AddPatch(QStringLiteral("9.0.0.1"), installer.size());
    {
        QFile old(file());  // left by an earlier attempt
        old.open(QIODevice::WriteOnly);
        old.write("stale installer");
    }
    QWidget login;
    login.show();
    ScopedMsgBoxAnswers boxes;
    EXPECT_TRUE(MVK_자동_업그레이드(&login));
    EXPECT_FALSE(login.isVisible());

    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].program, file());
    EXPECT_EQ(launches[0].args, QStringList{QStringLiteral("/a")});
    EXPECT_EQ(launches[0].workDir, ProgramFolder());
    EXPECT_EQ(ended, 1);
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), installer);
    EXPECT_EQ(svc.count(kPath), 1);
    EXPECT_TRUE(svc.lastRequest(kPath).headers.value(QStringLiteral("User-Agent")).startsWith("Wget") ||
                svc.lastRequest(kPath).headers.value(QStringLiteral("user-agent")).startsWith("Wget"));

    EXPECT_EQ(IniValue(patchIni(), "Patch", "Version"), QStringLiteral("9.0.0.1"));
    EXPECT_EQ(IniValue(patchIni(), "Patch", "Result"), QStringLiteral("Success"));
    EXPECT_EQ(IniValue(ProgramPath(QStringLiteral("ForceUpgrade.ini")), "Upgrade", "ForceUpgrade"), QStringLiteral("True"));
    const auto rows = db->History();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].version, QStringLiteral("9.0.0.1"));
    EXPECT_EQ(rows[0].downProg, QStringLiteral("W"));
    EXPECT_EQ(rows[0].downOk, QStringLiteral("T"));
    EXPECT_TRUE(testenv::ReadDayLog().contains(file() + QStringLiteral(" 실행 !!!")));
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(PatchDownload, NoForceUpgradeDropsTheSwitch) {
    upgradetest::FastClock clock;
    gNoForceUpgrade = true;
    serve(installer);
    gPatchSize = installer.size();
    runWindow();
    ASSERT_EQ(launches.size(), 1);
    EXPECT_TRUE(launches[0].args.isEmpty());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(testenv::ReadDayLog().contains(file() + QStringLiteral(" 테스트용 실행 !!!")));
}

TEST_F(PatchDownload, HistoryServerUnreachableStillStartsTheVerifiedInstaller) {
    upgradetest::FastClock clock;
    serve(installer);
    gPatchSize = installer.size();
    SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Port"), QStringLiteral("1"));
    ScopedMsgBoxAnswers boxes;
    runWindow();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("서버에 연결할 수 없습니다!"));
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(IniValue(patchIni(), "Patch", "Result"), QStringLiteral("Success"));
    EXPECT_TRUE(db->History().isEmpty());
}

TEST_F(PatchDownload, FallbackTakesOverWhenTheToolGetsNothingAndOnlyOurToolIsEnded) {
    upgradetest::FastClock clock;
    // Another program's "wget" must survive the download.
    QTemporaryDir dir;
    const QString foreign = dir.filePath(QStringLiteral("wget"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), foreign));
    QProcess other;
    other.start(foreign, {QStringLiteral("30")});
    ASSERT_TRUE(other.waitForStarted());

    serve(installer, true);
    gPatchSize = installer.size();
    const QStringList painted = runWindow();
    QStringList percents;
    for (const QString& t : painted)
        if (t.endsWith(QStringLiteral("% ... XmlHttp 다운로드"))) percents << t.section(QLatin1Char('%'), 0, 0);
    EXPECT_EQ(percents, (QStringList{"10", "50", "65", "100"}));
    EXPECT_TRUE(painted.contains(QStringLiteral("0/%1 ... 다운로드").arg(FormatGrouped(installer.size(), false))));
    EXPECT_EQ(svc.count(kPath), 2);  // the tool's try, then the fallback's
    ASSERT_EQ(launches.size(), 1);
    const auto rows = db->History();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].downProg, QStringLiteral("X"));
    EXPECT_EQ(rows[0].downOk, QStringLiteral("T"));
    EXPECT_EQ(other.state(), QProcess::Running);
    other.kill();
    other.waitForFinished();
}

struct SizeCase {
    const char* name;
    int publishedDelta;  // published size = file size + delta; INT_MIN for a published 0
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class PatchDownloadSize : public PatchDownload, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PatchDownloadSize, FileOtherThanPublishedIsLeftQuietly) {
    upgradetest::FastClock clock;
    serve(installer);
    gPatchSize = GetParam().publishedDelta == INT_MIN ? 0 : installer.size() + GetParam().publishedDelta;
    ScopedMsgBoxAnswers boxes;
    runWindow();
    expectNothingRecorded();
    EXPECT_TRUE(boxes.calls.isEmpty());
}
INSTANTIATE_TEST_SUITE_P(Sizes, PatchDownloadSize,
                         ::testing::Values(SizeCase{"FileLargerThanPublished", -100}, SizeCase{"PublishedZero", INT_MIN}),
                         [](const ::testing::TestParamInfo<SizeCase>& i) { return std::string(i.param.name); });

TEST_F(PatchDownload, FileThatNeverReachesThePublishedSizeFailsAfterItsTime) {
    upgradetest::FastClock clock;
    serve(installer);
    gPatchSize = installer.size() + 100;
    ScopedMsgBoxAnswers boxes;
    runWindow();
    expectFailureRecorded(QStringLiteral("W"), boxes);
}

struct SignatureCase {
    const char* name;
    int kind;  // 0 another publisher, 1 unsigned, 2 changed after signing, 3 untrusted root
};
void PrintTo(const SignatureCase& c, std::ostream* os) { *os << c.name; }

class PatchDownloadSignature : public PatchDownload, public ::testing::WithParamInterface<SignatureCase> {};

TEST_P(PatchDownloadSignature, FailingFileIsNeverStarted) {
    QByteArray bytes;
    switch (GetParam().kind) {
    case 0: bytes = signer.Sign(upgradetest::BuildPe(4096), QStringLiteral("Morvek Co Imitation")); break;
    case 1: bytes = upgradetest::BuildPe(4096); break;
    case 2:
        bytes = installer;
        bytes[0x300] = char(bytes[0x300] ^ 0x55);
        break;
    default:
        bytes = installer;
        SetQentaSetting(QStringLiteral("PatchDownload"), QStringLiteral("TrustedRoots"), SystemTrustedRoots());
        break;
    }
    serve(bytes);
    gPatchSize = bytes.size();
    ScopedMsgBoxAnswers boxes;
    runWindow();
    expectFailureRecorded(QStringLiteral("W"), boxes);
    EXPECT_FALSE(QFile::exists(file()));
}
INSTANTIATE_TEST_SUITE_P(Signatures, PatchDownloadSignature,
                         ::testing::Values(SignatureCase{"AnotherPublisher", 0}, SignatureCase{"Unsigned", 1},
                                           SignatureCase{"ChangedAfterSigning", 2}, SignatureCase{"UntrustedRoot", 3}),
                         [](const ::testing::TestParamInfo<SignatureCase>& i) { return std::string(i.param.name); });

TEST_F(PatchDownload, CloseButtonYesEndsTheProgramWithNothingRecorded) {
    gPatchSize = installer.size();
    ScopedMsgBoxAnswers boxes(true);
    frmDataLoad w;
    w.m_FirstActivated = true;
    // The close button pressed while the download waits for the installer.
    bool pressed = false;
    testsvc::HoldFirstReply(
        svc, kPath,
        [&] {
            QTest::mouseClick(w.cmdEnd, Qt::LeftButton);
            pressed = true;
        },
        [body = installer](const testsvc::Request&) {
            testsvc::Reply r;
            r.body = body;
            return r;
        });
    w.exec();
    EXPECT_TRUE(pressed);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("프로그램을 종료하시겠습니까?"));
    EXPECT_EQ(boxes.calls[0].title, QStringLiteral("종료"));
    EXPECT_EQ(boxes.calls[0].kind, MsgBoxKind::YesNo);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_FALSE(QFile::exists(patchIni()));
    EXPECT_TRUE(db->History().isEmpty());
}

TEST(PatchDownloadWindow, LayoutAndProgressRefusals) {
    frmDataLoad w;
    EXPECT_EQ(w.size(), QSize(370, 136));
    EXPECT_EQ(w.cmdEnd->geometry(), QRect(282, 20, 65, 29));
    EXPECT_EQ(w.pBar->geometry(), QRect(27, 80, 237, 13));
    EXPECT_TRUE(w.pMsgTitle->text().isEmpty());
    w.ShowProgress(5, 10);
    EXPECT_EQ(w.pBar->value(), 5);
    w.ShowProgress(11, 10);  // above the maximum: ignored
    EXPECT_EQ(w.pBar->value(), 5);
    w.ShowProgress(0, 0);  // no maximum: ignored
    EXPECT_EQ(w.pBar->value(), 5);
    EXPECT_EQ(w.pBar->maximum(), 10);
}

TEST(PatchDownloadWindow, CloseButtonNoKeepsTheWindowAndTypeOneOnlyCloses) {
    int ended = 0;
    PatchLaunchHooks().endProgram = [&ended] { ++ended; };
    {
        ScopedMsgBoxAnswers boxes(false);
        frmDataLoad w;
        w.show();
        QTest::mouseClick(w.cmdEnd, Qt::LeftButton);
        EXPECT_EQ(boxes.calls.size(), 1);
        EXPECT_TRUE(w.isVisible());
    }
    {
        ScopedMsgBoxAnswers boxes(true);
        frmDataLoad w;
        w.m_DataLoadUpdateType = 1;
        w.show();
        QTest::mouseClick(w.cmdEnd, Qt::LeftButton);
        EXPECT_TRUE(boxes.calls.isEmpty());
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(ended, 0);
    ResetPatchLaunchHooks();
}
}  // namespace
