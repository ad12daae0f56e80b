#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "platform/code_signature.h"
#include "service/test_service.h"
#include "startup/ui/frm_data_load.h"
#include "startup/ui/upgrade_check.h"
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
        PatchLaunchHooks().startInstaller = [this](const QString& p, const QStringList& a, const QString& w, QString*) {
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

    // Serves the file to every client, or only to the fallback when the tool must get nothing;
    // endless: the file again and again, without end.
    void serve(const QByteArray& bytes, bool toolGetsNothing = false, bool endless = false) {
        svc.setHandler(kPath, [bytes, toolGetsNothing, endless](const testsvc::Request& r) {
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
            reply.endless = endless;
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

    // The program's ticks follow the real clock until the download has put its first bytes in
    // the file, then run fast (never more than 500 between two readings).
    static auto fastOnceBegun() {
        const auto begun = [] {
            for (const QFileInfo& d : QDir(QDir::tempPath()).entryInfoList({QStringLiteral("qenta-patch-*")}, QDir::Dirs))
                if (QFileInfo(d.filePath() + QStringLiteral("/MorvekKiosk_Last.EXE")).size() >= 10) return true;
            return false;
        };
        auto real = std::make_shared<QElapsedTimer>();
        real->start();
        SetTickSource([real, begun, last = qint64(0), ticks = quint64(1000000)]() mutable {
            const qint64 now = real->elapsed();
            const quint64 passed = quint64(now - last);
            last = now;
            ticks += begun() ? qMin<quint64>(500, passed * 100) : passed;
            return ticks;
        });
        return qScopeGuard([] { SetTickSource(nullptr); });
    }

    // One sign-in's upgrade check, as the login runs it.
    void signInCheck() {
        QWidget login;
        login.show();
        EXPECT_TRUE(MVK_자동_업그레이드(&login));
    }

    QString file() const { return ProgramPath(QStringLiteral("MorvekKiosk_Last.EXE")); }
    QString patchIni() const { return ProgramPath(QStringLiteral("Patch.ini")); }

    // The installer that starts is the copy checked, in a folder of the user's alone.
    void expectCheckedCopyStarted() {
        ASSERT_EQ(launches.size(), 1);
        const QFileInfo started(launches[0].program);
        EXPECT_TRUE(started.absolutePath().startsWith(QDir::tempPath() + QStringLiteral("/qenta-patch-")));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(started.absolutePath()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, ::getuid());
        QFile f(started.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), installer);
        EXPECT_EQ(launches[0].workDir, ProgramFolder());
        EXPECT_FALSE(QFileInfo::exists(file()));
    }
    // A download that did not pass leaves no file anywhere.
    void expectNoDownloadLeft() {
        EXPECT_FALSE(QFileInfo::exists(file()));
        EXPECT_TRUE(QDir(QDir::tempPath()).entryList({QStringLiteral("qenta-patch-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }
    void expectToldOnly(const ScopedMsgBoxAnswers& boxes, qsizetype told = 1) {
        expectNothingRecorded();
        expectNoDownloadLeft();
        ASSERT_EQ(boxes.calls.size(), told);
        for (const MsgBoxCall& c : boxes.calls) {
            EXPECT_EQ(c.text, QStringLiteral("프로그램 다운로드에 실패했습니다!"));
            EXPECT_EQ(c.title, QStringLiteral("프로그램 패치"));
        }
    }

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
        expectNoDownloadLeft();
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

    expectCheckedCopyStarted();
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].args, QStringList{QStringLiteral("/a")});
    EXPECT_EQ(ended, 1);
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
    EXPECT_TRUE(testenv::ReadDayLog().contains(launches[0].program + QStringLiteral(" 실행 !!!")));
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
    EXPECT_TRUE(testenv::ReadDayLog().contains(launches[0].program + QStringLiteral(" 테스트용 실행 !!!")));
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

// The tool ends with nothing: the fallback takes over then, not 15 s later.
TEST_F(PatchDownload, FallbackTakesOverWhenTheToolGetsNothingAndOnlyOurToolIsEnded) {
    upgradetest::ToolStandsClock clock;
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
    EXPECT_LT(clock.passed(), 15000u);
    ASSERT_EQ(launches.size(), 1);
    const auto rows = db->History();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].downProg, QStringLiteral("X"));
    EXPECT_EQ(rows[0].downOk, QStringLiteral("T"));
    EXPECT_EQ(other.state(), QProcess::Running);
    other.kill();
    other.waitForFinished();
}

enum class Body { Short, Longer, Endless };
struct OtherSizeCase {
    const char* name;
    Body body;
    bool publishedZero;  // the row publishes 0 bytes (complete at the first look: no fallback then)
    bool fallback;       // the tool gets nothing, the fallback the body
};
void PrintTo(const OtherSizeCase& c, std::ostream* os) { *os << c.name; }

class PatchDownloadOtherSize : public PatchDownload, public ::testing::WithParamInterface<OtherSizeCase> {};

// A download that ended with another size than published (shorter, longer, the installer with
// more behind it, bytes behind a published 0) is judged as soon as it has ended: nothing is kept
// of it and nothing recorded, the clerk is told, and the next sign-in downloads again.
TEST_P(PatchDownloadOtherSize, IsToldNotRecordedAndDownloadedAgain) {
    upgradetest::ToolStandsClock clock;
    const OtherSizeCase& c = GetParam();
    QByteArray body = installer;
    if (c.body == Body::Short) body = installer.left(installer.size() / 2);
    if (c.body == Body::Longer) body = installer + QByteArray(100, 'x');
    serve(body, c.fallback, c.body == Body::Endless);
    db->AddPatch(QStringLiteral("9.0.0.1"), c.publishedZero ? 0 : installer.size());
    ScopedMsgBoxAnswers boxes;
    signInCheck();
    EXPECT_LT(clock.passed(), 15000u);  // ended at once, not at its 300 s
    EXPECT_EQ(svc.count(kPath), c.fallback ? 2 : 1);
    expectToldOnly(boxes);

    // The next sign-in: the host has the installer now.
    serve(installer, c.fallback);
    signInCheck();
    EXPECT_EQ(svc.count(kPath), c.fallback ? 4 : 2);
    if (c.publishedZero) {
        expectToldOnly(boxes, 2);  // still more than the row's 0
        return;
    }
    EXPECT_EQ(boxes.calls.size(), 1);
    expectCheckedCopyStarted();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(IniValue(patchIni(), "Patch", "Result"), QStringLiteral("Success"));
    EXPECT_EQ(IniValue(ProgramPath(QStringLiteral("ForceUpgrade.ini")), "Upgrade", "ForceUpgrade"), QStringLiteral("True"));
    const auto rows = db->History();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].downProg, c.fallback ? QStringLiteral("X") : QStringLiteral("W"));
    EXPECT_EQ(rows[0].downOk, QStringLiteral("T"));
}
INSTANTIATE_TEST_SUITE_P(Bodies, PatchDownloadOtherSize,
                         ::testing::Values(OtherSizeCase{"ToolShortBody", Body::Short, false, false},
                                           OtherSizeCase{"ToolLongerBody", Body::Longer, false, false},
                                           OtherSizeCase{"ToolEndlessBody", Body::Endless, false, false},
                                           OtherSizeCase{"ToolBytesBehindPublishedZero", Body::Longer, true, false},
                                           OtherSizeCase{"FallbackShortBody", Body::Short, false, true},
                                           OtherSizeCase{"FallbackLongerBody", Body::Longer, false, true},
                                           OtherSizeCase{"FallbackEndlessBody", Body::Endless, false, true}),
                         [](const ::testing::TestParamInfo<OtherSizeCase>& i) { return std::string(i.param.name); });

// With a published size of 2,147,483,647 and a host that sends without end, the download ends at
// its 300 s: nothing of it is kept, the clerk is told and the failure recorded. The program's
// ticks follow the real clock until the first bytes are in the file, then run fast.
TEST_F(PatchDownload, EndlessBodyUnderTheLargestSizeFailsAtItsTimeAndLeavesNoFile) {
    testsvc::Reply endless{200, QByteArray(4096, 'x'), "application/octet-stream"};
    endless.endless = true;
    endless.trickleMs = 5;
    svc.setReply(kPath, endless);
    gPatchSize = INT_MAX;
    const auto restore = fastOnceBegun();
    ScopedMsgBoxAnswers boxes;
    runWindow();
    expectFailureRecorded(QStringLiteral("W"), boxes);
}

// A redirect to another host is followed by neither the tool nor the fallback: what came is no
// installer, said and not kept, and the next login tries again.
TEST_F(PatchDownload, RedirectToAnotherHostIsNeverFollowed) {
    upgradetest::FastClock clock;
    testsvc::TestService elsewhere;
    elsewhere.setReply(kPath, testsvc::Reply{200, installer, "application/octet-stream"});
    testsvc::Reply moved{302, QByteArray(), "text/html"};
    moved.headers.append({"Location", (elsewhere.baseUrl() + kPath).toUtf8()});
    svc.setReply(kPath, moved);
    gPatchSize = installer.size();
    ScopedMsgBoxAnswers boxes;
    runWindow();
    EXPECT_EQ(svc.count(kPath), 2);  // the tool's try, then the fallback's
    EXPECT_EQ(elsewhere.requests().size(), 0);
    expectToldOnly(boxes);
}

// The fallback's body ends short of the published size: gone at once and said, nothing recorded.
TEST_F(PatchDownload, ShortFallbackBodyIsToldAndNotKept) {
    upgradetest::FastClock clock;
    serve(installer.left(installer.size() / 2), true);
    gPatchSize = installer.size();
    ScopedMsgBoxAnswers boxes;
    runWindow();
    expectToldOnly(boxes);
}

// Someone who may write the program folder puts their own program at the installer's name once
// the check has passed: the copy that starts is the one checked, from the user's own folder.
TEST_F(PatchDownload, FilePutInPlaceAfterTheCheckIsNeverStarted) {
    upgradetest::FastClock clock;
    serve(installer);
    gPatchSize = installer.size();
    QString checkedFile;
    PatchLaunchHooks().checked = [&](const QString& checked) {
        checkedFile = checked;
        QFile other(file());
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("#!/bin/sh\necho someone else\n");
        other.close();
        // Where the check looked, nobody but the user could have put anything.
        EXPECT_FALSE(QFileInfo(checked).absolutePath() == ProgramFolder());
    };
    runWindow();
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].program, checkedFile);
    QFile started(launches[0].program);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), installer);
    QFile::remove(file());
    expectCheckedCopyStarted();
}

// The body stops coming and the connection stays open: the tool never ends, and the download
// fails at its 300 s.
TEST_F(PatchDownload, BodyThatStopsComingFailsAfterItsTime) {
    testsvc::Reply stalled{200, installer, "application/octet-stream"};
    stalled.trickleMs = 600000;  // the head and the first bytes, then nothing
    stalled.tricklePiece = 1024;
    svc.setReply(kPath, stalled);
    gPatchSize = installer.size();
    const auto restore = fastOnceBegun();
    ScopedMsgBoxAnswers boxes;
    runWindow();
    expectFailureRecorded(QStringLiteral("W"), boxes);
}

// A signed installer the system cannot start (on this system a PE file: "Exec format error") is
// not installed: the failure is recorded, said and named in the day log, and nothing is left.
TEST_F(PatchDownload, InstallerThatDoesNotStartIsRecordedAsFailed) {
    if (upgradetest::SystemRunsPeFiles()) GTEST_SKIP() << "this system runs PE files";
    upgradetest::FastClock clock;
    QStringList tried;
    PatchLaunchHooks().startInstaller = [&](const QString& p, const QStringList& a, const QString& w, QString* error) {
        tried << p;
        return StartDetachedProgram(p, a, w, error);
    };
    serve(installer);
    gPatchSize = installer.size();
    ScopedMsgBoxAnswers boxes;
    runWindow();
    ASSERT_EQ(tried.size(), 1);
    expectFailureRecorded(QStringLiteral("W"), boxes);
    EXPECT_EQ(boxes.calls[0].kind, MsgBoxKind::OkError);
    EXPECT_TRUE(testenv::ReadDayLog().contains(tried[0] + QStringLiteral(" 실행 실패: execv: Exec format error")));
}

// What the system says to a start is what the start reports.
TEST(PatchDownloadWindow, DetachedStartTellsWhatTheSystemSaid) {
    if (upgradetest::SystemRunsPeFiles()) GTEST_SKIP() << "this system runs PE files";
    QTemporaryDir dir;
    const auto put = [&](const char* name, const QByteArray& bytes, QFileDevice::Permissions mode) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        f.setPermissions(mode);
        return f.fileName();
    };
    const QFileDevice::Permissions rw = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QString done = dir.filePath(QStringLiteral("done"));
    const struct {
        QString program;
        QStringList args;
        QString reason;  // empty: it starts
    } cases[] = {
        {put("setup.exe", upgradetest::BuildPe(), rw | QFileDevice::ExeOwner), {}, QStringLiteral("execv: Exec format error")},
        {put("not-runnable", "#!/bin/sh\n", rw), {}, QStringLiteral("execv: Permission denied")},
        {dir.filePath(QStringLiteral("missing")), {}, QStringLiteral("execv: No such file or directory")},
        {QStringLiteral("/usr/bin/touch"), {done}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        QString error;
        EXPECT_EQ(StartDetachedProgram(c.program, c.args, dir.path(), &error), c.reason.isEmpty());
        EXPECT_EQ(error, c.reason);
    }
    // The one that started runs on its own (a bounded wait for its mark).
    EXPECT_TRUE(testenv::WaitFor([&] { return QFile::exists(done); }, 30000));
}

struct SignatureCase {
    const char* name;
    int kind;  // 0 another publisher, 1 unsigned, 2 changed after signing, 3 untrusted root, 4 empty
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
    case 4: break;  // an empty file, for a published 0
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
}
INSTANTIATE_TEST_SUITE_P(Signatures, PatchDownloadSignature,
                         ::testing::Values(SignatureCase{"AnotherPublisher", 0}, SignatureCase{"Unsigned", 1},
                                           SignatureCase{"ChangedAfterSigning", 2}, SignatureCase{"UntrustedRoot", 3},
                                           SignatureCase{"EmptyFileForPublishedZero", 4}),
                         [](const ::testing::TestParamInfo<SignatureCase>& i) { return std::string(i.param.name); });

TEST_F(PatchDownload, CloseButtonYesEndsTheProgramWithNothingRecorded) {
    gPatchSize = installer.size();
    ScopedMsgBoxAnswers boxes(true);
    // The program ends where the hook is called: what the download left then stays for good.
    QStringList leftAtTheEnd{QStringLiteral("<not ended>")};
    PatchLaunchHooks().endProgram = [&] {
        ++ended;
        leftAtTheEnd = QDir(QDir::tempPath()).entryList({QStringLiteral("qenta-patch-*")}, QDir::AllEntries | QDir::Hidden);
    };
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
    EXPECT_TRUE(leftAtTheEnd.isEmpty()) << leftAtTheEnd.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_FALSE(QFile::exists(patchIni()));
    EXPECT_TRUE(db->History().isEmpty());
    expectNoDownloadLeft();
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
