/*
 * Drives the client's startup upgrade check end to end: rows go into a private patch database,
 * MVK_자동_업그레이드 or its helpers run, and the tests look at the return value, the globals, Patch.ini,
 * the history table, the message boxes and the day log. The UpgradeCheck fixture supplies the
 * database and replaces the download opener with a counter. The decision rules are a table run by
 * UpgradeDecision, while the PatchConnection tests use no database and so also run where none is
 * configured. Much of the state is global (gPatchServerVersion, gPatchType, gStoreName, the
 * PatchServer settings), so a test has to set what it depends on before it calls the check.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QWidget>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "startup/ui/upgrade_check.h"
#include "upgrade_fixture.h"

using upgradetest::IniValue;
using upgradetest::PatchDb;

namespace {
// One step either side of a version.
QString VersionBump(const QString& v, int step) {
    QStringList p = v.split(QLatin1Char('.'));
    p.last() = QString::number(p.last().toInt() + step);
    if (p.last().toInt() < 0) {
        p.last() = QStringLiteral("0");
        p[1] = QString::number(p[1].toInt() - 1);
    }
    return p.join(QLatin1Char('.'));
}

// The same text IniValue returns for a key that is not there, so an absent file and an absent key
// compare as equal.
const QString kMissing = QStringLiteral("<missing>");

QString own() { return GetAppVersion(); }
// Versions one step either side of the program's own.
QString newer() { return VersionBump(own(), 1); }
QString older() { return VersionBump(own(), -1); }
}  // namespace


namespace {
QString patchIni() { return ProgramPath(QStringLiteral("Patch.ini")); }

void writePatchIni(const QString& version, const QString& result) {
    UtilityLibrary u;
    u.SetFileName(patchIni());
    u.WriteKey(QStringLiteral("Patch"), QStringLiteral("Version"), version);
    u.WriteKey(QStringLiteral("Patch"), QStringLiteral("Result"), result);
}

// Fixture for the tests that need the database. GoogleTest makes a new object for each test, so
// `opened` starts at 0 and the database is a new one each time.
class UpgradeCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The macro has to stand directly in SetUp: GTEST_SKIP returns from the function it is
        // written in, and a skip here also keeps the test body from running.
        REQUIRE_TEST_DB();
        db = std::make_unique<PatchDb>();
        ASSERT_TRUE(db->ok());
        // Hangul and an apostrophe together, so each history write also exercises the EUC-KR
        // conversion and the quoting of the shop name.
        gStoreName = QStringLiteral("모르벡's 카페");
        gPatchDevChannel = false;
        SetPatchDownloadOpener([this] { ++opened; });
    }
    // The opener holds `this`, so it must be gone before the fixture object is. GoogleTest calls
    // TearDown after a skipped SetUp too, when `db` is still null, so nothing here may use `db`.
    void TearDown() override { SetPatchDownloadOpener(nullptr); }
    // Held by pointer and made in SetUp, after the skip test; as a plain member it would try to
    // connect even where no test database is configured.
    std::unique_ptr<PatchDb> db;
    int opened = 0;
};

TEST_F(UpgradeCheck, NewestUsableRowByChannel) {
    db->AddPatch(QStringLiteral("1.0.0.5"), 500, "T", "F", "F");
    db->AddPatch(QStringLiteral("1.0.0.6"), 600, "F", "T", "F");
    db->AddPatch(QStringLiteral("1.0.0.7"), 700, "F", "F", "T");
    db->AddPatch(QStringLiteral("1.0.0.8"), 800, "T", "T", "T", "B");  // another client kind
    db->AddPatch(QStringLiteral("1.0.0.4"), 400, "T", "F", "F");       // newest usable by P_AUTO
    // Cleared so that values left by an earlier test cannot pass for a result of this lookup.
    gPatchServerVersion.clear();
    gPatchSize = 0;
    ASSERT_TRUE(MVK_GetPatchVersion(false));
    EXPECT_EQ(gPatchServerVersion, QStringLiteral("1.0.0.4"));
    EXPECT_EQ(gPatchSize, 400);
    ASSERT_TRUE(MVK_GetPatchVersion(true));
    EXPECT_EQ(gPatchServerVersion, QStringLiteral("1.0.0.6"));
    // The development channel is chosen by this global, not by the argument: the same call with
    // false now goes by P_USE_DEV and finds 1.0.0.7.
    gPatchDevChannel = true;
    ASSERT_TRUE(MVK_GetPatchVersion(false));
    EXPECT_EQ(gPatchServerVersion, QStringLiteral("1.0.0.7"));
    EXPECT_EQ(gPatchSize, 700);
    gPatchDevChannel = false;

    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("] [Svr1] StartUp→MVK_GetPatchVersion")));
    // Each step writes its time as a number, also one that took less than a millisecond.
    EXPECT_EQ(log.count(QStringLiteral("[Svr1] ms 경과")), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("ms 경과. 서버와 연결됨.")));
    EXPECT_TRUE(log.contains(QStringLiteral("ms 경과. 데이터 처리 완료.")));
    EXPECT_FALSE(log.contains(upgradetest::Env("QENTA_TEST_DB_PASSWORD")));
}

TEST_F(UpgradeCheck, NoUsableRowOrEmptyVersionDoesNothing) {
    // Surely newer than the program, but P_USE is "F", so only the forced and development channels
    // could see it.
    db->AddPatch(QStringLiteral("9.0.0.0"), 100, "F", "T", "T");
    ScopedMsgBoxAnswers boxes;
    EXPECT_FALSE(MVK_자동_업그레이드(nullptr));
    EXPECT_EQ(gPatchServerVersion, QString());
    // P_USE is "T" here, so the row passes the channel filter and only its NULL version can stop
    // the check.
    db->AddPatch(QString(), 100, "T");  // a null version
    EXPECT_FALSE(MVK_자동_업그레이드(nullptr));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(patchIni()));
    EXPECT_TRUE(db->History().isEmpty());
}

// One row of the decision table: what the server offers, what Patch.ini says about the last
// attempt, and the outcome expected. In the table `download` and `markError` are never both true.
struct DecisionCase {
    const char* name;
    int server;              // -1 older, 0 own, 1 newer; 2 = the shorter "major.minor" of own
    const char* iniVersion;  // "server", "other" or "" (no file)
    // Used only when iniVersion is "server" or "other"; without a file it has no effect.
    const char* iniResult;
    // Expects the check to return true, open the download once and hide the login window.
    bool download;
    // Expects "Error" in Patch.ini and "E" in this shop's history row.
    bool markError;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecisionCase. Without it a failure would print the raw bytes of the struct, pointers included.
void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class UpgradeDecision : public UpgradeCheck, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(UpgradeDecision, Row) {
    const DecisionCase& c = GetParam();
    const QString ownV = own();
    const QStringList parts = ownV.split(QLatin1Char('.'));
    const QString server = c.server == 1 ? newer() : c.server == -1 ? older() : c.server == 0 ? ownV : parts[0] + "." + parts[1];
    db->AddPatch(server, 1234);
    const QString iniVersion = QString::fromUtf8(c.iniVersion);
    if (iniVersion == QStringLiteral("server"))
        writePatchIni(server, QString::fromUtf8(c.iniResult));
    else if (iniVersion == QStringLiteral("other"))
        writePatchIni(QStringLiteral("0.0.0.1"), QString::fromUtf8(c.iniResult));
    // A history row of the earlier download, and one of another shop that must stay.
    gPatchServerVersion = server;
    // MVK_PutPatchHistory takes type, version and shop from globals, so they must be set before
    // the two writes below.
    gPatchType = QStringLiteral("A");
    ASSERT_TRUE(MVK_PutPatchHistory(QStringLiteral("W"), QStringLiteral("T")));
    const QString shop = gStoreName;
    // Written second, so it is the newest row for this version; marking by version alone would hit
    // it instead of rows[0].
    gStoreName = QStringLiteral("다른 가게");
    ASSERT_TRUE(MVK_PutPatchHistory(QStringLiteral("W"), QStringLiteral("T")));
    // Must be back before the check runs, because the row to mark is looked up by shop name.
    gStoreName = shop;
    const QString iniBefore = QFile::exists(patchIni()) ? IniValue(patchIni(), "Patch", "Result") : kMissing;

    QWidget login;
    login.show();
    ScopedMsgBoxAnswers boxes;
    const bool shown = MVK_자동_업그레이드(&login);
    EXPECT_EQ(shown, c.download) << c.name;
    EXPECT_EQ(opened, c.download ? 1 : 0) << c.name;
    EXPECT_EQ(login.isVisible(), !c.download) << c.name;
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(gPatchServerVersion, server);
    EXPECT_EQ(gPatchSize, 1234);
    EXPECT_EQ(gPatchAppVersion, ownV);

    const auto rows = db->History();
    // Also shows that the check adds no history row itself, and guards the two index accesses
    // below. History() sorts by P_AUTO, so rows[0] is this shop and rows[1] the other.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].downOk, c.markError ? QStringLiteral("E") : QStringLiteral("T")) << c.name;
    EXPECT_EQ(rows[1].downOk, QStringLiteral("T")) << c.name;  // another shop's row stays
    const QString iniAfter = QFile::exists(patchIni()) ? IniValue(patchIni(), "Patch", "Result") : kMissing;
    EXPECT_EQ(iniAfter, c.markError ? QStringLiteral("Error") : iniBefore) << c.name;
    if (c.markError) {
        EXPECT_EQ(IniValue(patchIni(), "Patch", "Version"), server);
        // The next login finds "Error" and does nothing more.
        EXPECT_FALSE(MVK_자동_업그레이드(&login));
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(IniValue(patchIni(), "Patch", "Result"), QStringLiteral("Error"));
    }
}

// When Patch.ini names another version or is absent, only the comparison decides: newer downloads,
// older does not. When it names the server's version nothing is downloaded again, and "Success"
// while the program still runs a different version is turned into an error. The names become part
// of the test names, so they must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, UpgradeDecision,
                         ::testing::Values(DecisionCase{"NewerNoIni", 1, "", "", true, false},
                                           DecisionCase{"OlderNoIni", -1, "", "", false, false},
                                           DecisionCase{"ShorterServerVersionIsOlder", 2, "", "", false, false},
                                           DecisionCase{"NewerIniOtherVersionFailure", 1, "other", "Failure", true, false},
                                           DecisionCase{"NewerIniOtherVersionSuccess", 1, "other", "Success", true, false},
                                           DecisionCase{"OlderIniOtherVersion", -1, "other", "Success", false, false},
                                           DecisionCase{"SameAsOwnSuccess", 0, "server", "Success", false, false},
                                           DecisionCase{"SameAsOwnNoResult", 0, "server", "", false, false},
                                           DecisionCase{"NewerSuccessMarksError", 1, "server", "Success", false, true},
                                           DecisionCase{"OlderSuccessMarksError", -1, "server", "Success", false, true},
                                           DecisionCase{"NewerFailureIsFinal", 1, "server", "Failure", false, false},
                                           DecisionCase{"NewerErrorIsFinal", 1, "server", "Error", false, false},
                                           DecisionCase{"NewerEmptyResult", 1, "server", "", false, false},
                                           DecisionCase{"LowerCaseSuccessIsNotSuccess", 1, "server", "success", false, false}),
                         [](const ::testing::TestParamInfo<DecisionCase>& i) { return std::string(i.param.name); });

TEST_F(UpgradeCheck, HistoryRowsWrittenAndMarked) {
    gPatchType = QStringLiteral("A");
    gPatchServerVersion = QStringLiteral("2.0.0.3");
    ASSERT_TRUE(MVK_PutPatchHistory(QStringLiteral("W"), QStringLiteral("F")));
    // A second row for the same version, so that the marking further down has two candidates to
    // choose from.
    ASSERT_TRUE(MVK_PutPatchHistory(QStringLiteral("X"), QStringLiteral("T")));
    gPatchServerVersion = QStringLiteral("2.0.0.4");  // a row of another version stays as it is
    ASSERT_TRUE(MVK_PutPatchHistory(QStringLiteral("W"), QStringLiteral("T")));
    auto rows = db->History();
    ASSERT_EQ(rows.size(), 3);
    // Refers into `rows`, so it must not be used after `rows` is assigned again below.
    const auto& r = rows[1];
    EXPECT_EQ(r.type, QStringLiteral("A"));
    EXPECT_EQ(r.version, QStringLiteral("2.0.0.3"));
    EXPECT_EQ(r.branch, QStringLiteral("모르벡's 카페"));  // apostrophe stored unchanged
    EXPECT_EQ(r.compName, QStringLiteral("모르벡's 카페"));
    // A null QString equals an empty one, so this accepts both NULL and an empty text in the
    // column.
    EXPECT_EQ(r.mac, QString());
    EXPECT_EQ(r.os, QString());
    EXPECT_EQ(r.kind, QStringLiteral("unknown"));
    EXPECT_EQ(r.appPath, ProgramFolder());
    EXPECT_EQ(r.downProg, QStringLiteral("X"));
    EXPECT_EQ(r.downOk, QStringLiteral("T"));
    // Stored as the EUC-KR text itself, with nothing after it.
    EXPECT_EQ(db->HistoryHex(r.id, "P_BRANCH"), QString::fromLatin1(OdbcText(r.branch).toHex().toUpper()));
    // The seven ASCII bytes of "unknown"; padding or a terminating zero would show up as extra
    // digits.
    EXPECT_EQ(db->HistoryHex(r.id, "P_KIND"), QStringLiteral("756E6B6E6F776E"));

    gPatchServerVersion = QStringLiteral("2.0.0.3");
    ASSERT_TRUE(MVK_PutPatchHistory(QString(), QStringLiteral("E")));
    rows = db->History();
    EXPECT_EQ(rows[0].downOk, QStringLiteral("F"));
    EXPECT_EQ(rows[1].downOk, QStringLiteral("E"));  // only the newest matching row
    EXPECT_EQ(rows[2].downOk, QStringLiteral("T"));
}

TEST_F(UpgradeCheck, LongShopNameIsCutAndStillMarked) {
    // 30 syllables of two bytes each plus 3 letters make the 63 bytes.
    gStoreName = QString(30, QChar(0xAC00)) + QStringLiteral("abc");  // 63 bytes in EUC-KR
    gPatchType = QStringLiteral("A");
    gPatchServerVersion = QStringLiteral("3.0.0.1");
    ASSERT_TRUE(MVK_PutPatchHistory(QStringLiteral("W"), QStringLiteral("T")));
    auto rows = db->History();
    ASSERT_EQ(rows.size(), 1);
    // The branch keeps 20 syllables, 40 bytes, while the computer name below keeps the whole text.
    EXPECT_EQ(rows[0].branch, QString(20, QChar(0xAC00)));
    EXPECT_EQ(rows[0].compName, gStoreName);
    // The lookup has to use the shortened name as well; compared with the full 63 bytes, the
    // stored branch would never match and the row would stay "T".
    ASSERT_TRUE(MVK_PutPatchHistory(QString(), QStringLiteral("E")));
    EXPECT_EQ(db->History()[0].downOk, QStringLiteral("E"));
}

TEST_F(UpgradeCheck, UnreachableServerTellsOnceAndSignInGoesOn) {
    // Goes through the connection the fixture already holds, so the port change below does not
    // affect it. A newer version is on offer, so a false result comes from the failed connection
    // and not from there being nothing to download.
    db->AddPatch(newer(), 100);
    SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Port"), QStringLiteral("1"));  // nothing listens
    QWidget login;
    login.show();
    ScopedMsgBoxAnswers boxes;
    EXPECT_FALSE(MVK_자동_업그레이드(&login));
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("서버에 연결할 수 없습니다!"));
    EXPECT_EQ(boxes.calls[0].title, QStringLiteral("패치 확인"));
    EXPECT_EQ(boxes.calls[0].kind, MsgBoxKind::OkError);

    // A history write goes on as well, with its own box.
    gPatchServerVersion = newer();
    EXPECT_FALSE(MVK_PutPatchHistory(QStringLiteral("W"), QStringLiteral("T")));
    // `calls` keeps counting over the life of `boxes`: one from the check and one from the history
    // write.
    EXPECT_EQ(boxes.calls.size(), 2);

    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("ms 경과. 서버와 연결 실패!")));
    EXPECT_TRUE(log.contains(QStringLiteral("e)lib_DbAuthentication->ODBC_MySQL_CONN_OPEN[Erl:=")));
    EXPECT_FALSE(log.contains(upgradetest::Env("QENTA_TEST_DB_PASSWORD")));
    EXPECT_FALSE(QFile::exists(patchIni()));
}

// Without a patch server in Qenta.ini the check is off: one line in the day log, no box.
TEST(PatchConnection, NoAddressTurnsTheCheckOffWithOneLogLine) {
    ScopedMsgBoxAnswers boxes;
    EXPECT_FALSE(MVK_자동_업그레이드(nullptr));
    EXPECT_TRUE(boxes.shown.isEmpty());
    const QString log = testenv::ReadDayLog();
    EXPECT_EQ(log.count(QStringLiteral("] [Svr1] 패치 서버가 설정되지 않아 업그레이드 확인을 하지 않습니다.")), 1)
        << log.toStdString();
    // Shows that the check stops before it gets as far as looking up a version.
    EXPECT_FALSE(log.contains(QStringLiteral("MVK_GetPatchVersion")));
}

// A server that takes the connection but never answers is given up after the driver's login
// time-out (10 s unless shortened), not after the driver's own minutes.
TEST(PatchConnection, SilentServerIsGivenUpAfterTheLoginTimeOut) {
    // Reads the default, so it has to come before the value is shortened below.
    EXPECT_EQ(PatchServerLoginTimeout(), 10);
    QTcpServer silent;  // the kernel completes the connection; nobody ever speaks
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
    SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Port"), QString::number(silent.serverPort()));
    SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("User"), QStringLiteral("patch"));
    SetPatchServerLoginTimeout(2);
    ScopedMsgBoxAnswers boxes;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(MVK_자동_업그레이드(nullptr));
    // Far above the 2 s set here, to leave room for a loaded machine, yet short of a wait of
    // minutes.
    EXPECT_LT(t.elapsed(), 60000);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("서버에 연결할 수 없습니다!")});
    // The elapsed time is written as a number, also a small one.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\] \\[Svr1\\] [0-9,]+ms 경과\\. 서버와 연결 실패!"))
                    .match(testenv::ReadDayLog())
                    .hasMatch());
    // The time-out outlives this test, and both the default checked above and the CONN_TIMEOUT=10
    // expected below rely on 10.
    SetPatchServerLoginTimeout(10);
}

TEST(PatchConnection, StringFromSettingsWithPasswordMasked) {
    // The port is given inside the server entry and the Port key is left empty, so PORT=3307 can
    // only come from the part after the colon.
    SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Server"), QStringLiteral("db.example:3307"));
    SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Port"), QString());
    SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Database"), QString());
    SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("User"), QStringLiteral("patch"));
    // Holds a ";" and a "}", the two characters that matter in an ODBC string: the value must be
    // put in braces and its "}" doubled, or it would end early.
    SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Password"), QStringLiteral("s3;cr}t"));
    SetQentaSetting(QStringLiteral("PatchServer"), QStringLiteral("Driver"), QString());
    ODBC_MySQL_CONN_STRING();
    EXPECT_EQ(gDbConnString, QStringLiteral("DRIVER={MariaDB Unicode};SERVER=db.example;PORT=3307;DATABASE=mgmt;"
                                            "UID=patch;PWD={s3;cr}}t};OPTION=4474938;CHARSET=euckr;CONN_TIMEOUT=10"));
    // The mask must cover the whole braced value; stopping at the first ";" would leave the rest
    // of the password readable.
    EXPECT_EQ(MaskedDbConnString(), QStringLiteral("DRIVER={MariaDB Unicode};SERVER=db.example;PORT=3307;DATABASE=mgmt;"
                                                   "UID=patch;PWD=****;OPTION=4474938;CHARSET=euckr;CONN_TIMEOUT=10"));
    // The Database key is empty, so this is the default name.
    EXPECT_EQ(gDbName, QStringLiteral("mgmt"));
}
}  // namespace
