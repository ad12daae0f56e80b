// The login window as a person meets it, against the loopback service.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include "common/planted_files.h"
#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "platform/ui/click_label.h"
#include "platform/secret_store.h"
#include "platform/program_folder.h"
#include "platform/tls_probe.h"
#include "service/raw_peer.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_login.h"
#include "startup/ui/frm_main_mdi.h"
#include "startup/login_rules.h"
#include "startup/ui/program_end.h"

namespace {
const QString kLogin = QStringLiteral("/program/logins.php");
const QString kGood = QStringLiteral("로그인성공 번호[1001]번호 storename[샘플매장]storename QRC[q1]QRC cash[1.5]cash "
                                     "card[2]card cashcard[3]cashcard");

// Every settings file of this process's store, read as one text.
QString settingsFilesText() {
    QString all;
    QDir dir(qEnvironmentVariable("XDG_CONFIG_HOME"));
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files)) {
        QFile f(fi.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly)) all += QString::fromUtf8(f.readAll());
    }
    return all;
}

QString allDayLogs() {
    QString all;
    QDir dir(testenv::ProgramFolder());
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*.log")}, QDir::Files)) {
        QFile f(fi.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly)) all += QString::fromUtf8(f.readAll());
    }
    return all;
}

class LoginWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testsvc::PointClientAt(svc);
        SetFirstLoginScheme(QStringLiteral("https://"));
        SetEndProgramHook([this] { ++ended; });
        frmLogin::ResetFailedAttempts();
        ForgetTlsAnswers();
        WriteSavedLoginRecord(QString());
        gStoreName.clear();
        gLoginID.clear();
        gLoginPassWord.clear();
    }
    void TearDown() override {
        SetEndProgramHook(nullptr);
        DestroyMainWindow();
    }
    // A first-login window shown and activated.
    std::unique_ptr<frmLogin> open(bool relogin = false) {
        auto w = std::make_unique<frmLogin>();
        w->m_ReLogin = relogin;
        w->m_FirstActivated = true;
        w->show();
        testenv::WaitFor([&] { return !w->m_FirstActivated; });
        return w;
    }
    void type(frmLogin& w, const QString& id, const QString& pw) {
        w.ID->setText(id);
        w.PW->setText(pw);
    }
    void clickLogin(frmLogin& w) { QTest::mouseClick(w.lblLogin, Qt::LeftButton); }

    testsvc::TestService svc;
    // Answers every box nobody else answers (the upgrade check reports an unreachable patch server).
    ScopedMsgBoxAnswers okAll{true};
    int ended = 0;
};
}  // namespace

TEST_F(LoginWindow, FirstStartWithoutSavedLogin) {
    auto w = open();
    EXPECT_FALSE(w->chkLoadValue(0)->isChecked());
    EXPECT_FALSE(w->chkLoadValue(1)->isChecked());
    EXPECT_TRUE(w->ID->text().isEmpty());
    EXPECT_TRUE(w->PW->text().isEmpty());
    EXPECT_TRUE(w->lblLogin->isEnabled());
    EXPECT_FALSE(w->IsLoginLabelOpaque());
    EXPECT_EQ(w->size(), QSize(450, 515));
    EXPECT_EQ(w->ID->geometry(), QRect(51, 243, 342, 38));
    EXPECT_EQ(w->PW->geometry(), QRect(51, 309, 342, 38));
    EXPECT_EQ(w->lblLogin->geometry(), QRect(50, 439, 350, 76));
    EXPECT_EQ(w->mask().boundingRect(), QRect(0, 0, 451, 516));
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("  [frmLogin→Form_Activate] Enter")));
    EXPECT_EQ(svc.count(kLogin), 0);
}

TEST_F(LoginWindow, BothFlagsSignInByItself) {
    WriteSavedLoginRecord(BuildSavedLogin(true, true, QStringLiteral("demo"), QStringLiteral("demo1234")));
    auto w = std::make_unique<frmLogin>();
    w->m_FirstActivated = true;
    w->show();
    ASSERT_TRUE(testenv::WaitFor([&] { return !w->m_FirstActivated; }));
    ASSERT_TRUE(testenv::WaitFor([&] { return MainWindowIfExists() && MainWindow().isVisible(); }, 15000));
    const testsvc::Request rq = svc.lastRequest(kLogin);
    EXPECT_EQ(rq.field(QStringLiteral("ID")), QStringLiteral("demo"));
    EXPECT_EQ(rq.field(QStringLiteral("PassWord")), QStringLiteral("demo1234"));
    EXPECT_EQ(gLoginID, QStringLiteral("demo"));
    EXPECT_TRUE(MainWindow().IsSignedIn());
}

TEST_F(LoginWindow, AutoLoginDisablesTheBoxesWhileItWaits) {
    WriteSavedLoginRecord(BuildSavedLogin(true, true, QStringLiteral("demo"), QStringLiteral("demo1234")));
    ScopedMsgBoxAnswers boxes;
    auto w = std::make_unique<frmLogin>();
    w->m_FirstActivated = true;
    // Looked at while the sign-in's reply is held back.
    bool idOn = true, pwOn = true, labelOn = true;
    testsvc::HoldFirstReply(
        svc, kLogin,
        [&] {
            idOn = w->ID->isEnabled();
            pwOn = w->PW->isEnabled();
            labelOn = w->lblLogin->isEnabled();
        },
        [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("실패")); });
    w->show();
    ASSERT_TRUE(testenv::WaitFor([&] { return !w->m_FirstActivated; }));
    EXPECT_FALSE(idOn);
    EXPECT_FALSE(pwOn);
    EXPECT_FALSE(labelOn);
    ASSERT_TRUE(testenv::WaitFor([&] { return !boxes.shown.isEmpty(); }, 15000));
    EXPECT_EQ(boxes.shown.first(), QStringLiteral("로그인에 실패했습니다."));
    EXPECT_TRUE(w->ID->isEnabled());
    EXPECT_TRUE(w->lblLogin->isEnabled());
}

TEST_F(LoginWindow, RememberOnlyFillsTheBoxes) {
    WriteSavedLoginRecord(BuildSavedLogin(true, false, QStringLiteral("demo"), QStringLiteral("demo1234")));
    auto w = open();
    EXPECT_TRUE(w->chkLoadValue(0)->isChecked());
    EXPECT_FALSE(w->chkLoadValue(1)->isChecked());
    EXPECT_EQ(w->ID->text(), QStringLiteral("demo"));
    EXPECT_EQ(w->PW->text(), QStringLiteral("demo1234"));
    EXPECT_TRUE(w->ID->isEnabled());
    // The opening work has run (a sign-in by itself is sent from it): the label is ready for a
    // click, and nothing went out.
    EXPECT_TRUE(w->lblLogin->isEnabled());
    EXPECT_EQ(svc.count(kLogin), 0);
}

TEST_F(LoginWindow, SuccessWithRememberOffWritesFiveParts) {
    auto w = open();
    type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin(*w);
    EXPECT_EQ(ReadSavedLoginRecord(), QStringLiteral("False◈False◈◈◈"));
    DestroyMainWindow();
    auto again = open();
    EXPECT_FALSE(again->chkLoadValue(0)->isChecked());
    EXPECT_FALSE(again->chkLoadValue(1)->isChecked());
    EXPECT_TRUE(again->ID->text().isEmpty());
    EXPECT_TRUE(again->PW->text().isEmpty());
}

TEST_F(LoginWindow, AutoLoginTicksRemember) {
    auto w = open();
    QTest::mouseClick(w->chkLoadValue(1), Qt::LeftButton);
    EXPECT_TRUE(w->chkLoadValue(1)->isChecked());
    EXPECT_TRUE(w->chkLoadValue(0)->isChecked());
    QTest::mouseClick(w->chkLoadValue(1), Qt::LeftButton);
    EXPECT_FALSE(w->chkLoadValue(1)->isChecked());
    EXPECT_TRUE(w->chkLoadValue(0)->isChecked());
    QTest::mouseClick(w->chkLoadValue(0), Qt::LeftButton);
    EXPECT_FALSE(w->chkLoadValue(0)->isChecked());
    EXPECT_FALSE(w->chkLoadValue(1)->isChecked());
}

TEST_F(LoginWindow, RememberedPasswordNeverInTheClear) {
    const QString secret = QStringLiteral("Xq&9=zz+%t");
    svc.shop().data().password = secret;
    auto w = open();
    type(*w, QStringLiteral("demo"), secret);
    QTest::mouseClick(w->chkLoadValue(0), Qt::LeftButton);
    clickLogin(*w);
    ASSERT_TRUE(MainWindowIfExists() && MainWindow().IsSignedIn());
    const QString record = ReadSavedLoginRecord();
    EXPECT_TRUE(record.startsWith(QStringLiteral("True◈False◈demo◈sbx1:")));
    EXPECT_EQ(ParseSavedLogin(record).password, secret);
    EXPECT_FALSE(settingsFilesText().contains(QStringLiteral("Xq&9")));
    EXPECT_FALSE(settingsFilesText().contains(QStringLiteral("Xq%269")));
    const QString logs = allDayLogs();
    EXPECT_TRUE(logs.contains(QStringLiteral("logins() ... ")));
    EXPECT_FALSE(logs.contains(QStringLiteral("Xq&9")));
    EXPECT_FALSE(logs.contains(QStringLiteral("Xq%269")));
    // The "&" and "=" of the password add no field.
    const testsvc::Request rq = svc.lastRequest(kLogin);
    EXPECT_EQ(rq.fieldNames(), (QStringList{QStringLiteral("ID"), QStringLiteral("PassWord")}));
    EXPECT_EQ(rq.field(QStringLiteral("PassWord")), secret);
}

// An answer over https, even one of blanks, is an answer: the ID and password are not sent
// again in the clear, and the attempt counts as a failed one.
TEST_F(LoginWindow, BlankHttpsReplyIsAFailedAttemptNotARetryInTheClear) {
    testsvc::TestService tls(testsvc::TestService::Transport::Tls);
    ASSERT_GT(tls.port(), 0);
    testsvc::TrustCertificateOf(tls);
    testsvc::PointClientAt(tls);
    tls.setReply(kLogin, QStringLiteral("   "));
    ScopedMsgBoxAnswers boxes;
    auto w = open();
    type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin(*w);
    EXPECT_EQ(tls.count(kLogin), 1);
    EXPECT_EQ(frmLogin::FailedAttempts(), 1);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("로그인에 실패했습니다.")});
    EXPECT_EQ(gServerBaseUrl, QStringLiteral("https://") + tls.host());
    EXPECT_FALSE(testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("logins() ... http://")));
}

// A certificate that fails verification may be someone in the middle: nothing is sent, and
// nothing is sent over http either.
TEST_F(LoginWindow, UntrustedCertificateNeverFallsBackToHttp) {
    testsvc::TestService tls(testsvc::TestService::Transport::Tls);
    ASSERT_GT(tls.port(), 0);
    testsvc::PointClientAt(tls);
    ScopedMsgBoxAnswers boxes;
    auto w = open();
    type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin(*w);
    EXPECT_EQ(tls.count(kLogin), 0);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral(
                               "로그인에 실패했습니다.\r\n보안 연결에 실패했습니다: 서버 인증서를 확인할 수 없습니다.")});
    EXPECT_EQ(frmLogin::FailedAttempts(), 1);
    EXPECT_FALSE(MainWindowIfExists() && MainWindow().IsSignedIn());
    EXPECT_TRUE(gServerBaseUrl.startsWith(QStringLiteral("https://")));
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_EQ(log.count(QStringLiteral("logins() ... https://")), 1);
    EXPECT_FALSE(log.contains(QStringLiteral("logins() ... http://")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("logins() ... https 실패(서버 인증서를 확인할 수 없습니다): http로 다시 보내지 않습니다.")))
        << log.toStdString();
    EXPECT_FALSE(HostAnsweredHttps(tls.host()));
}

// A service that speaks only TLS 1.0 answers the handshake and refuses the client's versions:
// it is a TLS host, so the ID and password never go out in the clear (every connection to it
// carries only TLS records, the password nowhere), and each attempt is a failed one that says
// why, the third ending the program. Beside it, the same road to a service without TLS: the
// sign-in goes over http, and the same relay sees the password in the clear.
TEST_F(LoginWindow, AServiceSpeakingOnlyAnOldTlsGetsNoPasswordInTheClear) {
    testsvc::TestService old(testsvc::TestService::Transport::OldTls);
    ASSERT_GT(old.port(), 0);
    testsvc::TrustCertificateOf(old);
    const testsvc::RawPeer relay(old.port());
    ASSERT_GT(relay.port(), 0);
    testsvc::WriteServiceHost(ProgramPath(QStringLiteral("Qenta.ini")), relay.host());
    ScopedMsgBoxAnswers boxes;
    auto w = open();
    const QString why = QStringLiteral("\r\n보안 연결에 실패했습니다: 서버와 맞는 TLS 버전이나 암호 방식이 없습니다.");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
        clickLogin(*w);
        EXPECT_EQ(frmLogin::FailedAttempts(), attempt);
        EXPECT_EQ(boxes.shown.value(attempt - 1),
                  (attempt < 3 ? QStringLiteral("로그인에 실패했습니다.") : QStringLiteral("로그인에 3번 실패하여 종료합니다.")) +
                      why);
        EXPECT_TRUE(gServerBaseUrl.startsWith(QStringLiteral("https://")));
    }
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(MainWindowIfExists() && MainWindow().IsSignedIn());
    const QList<QByteArray> connections = relay.received();
    EXPECT_FALSE(connections.isEmpty());
    for (const QByteArray& bytes : connections) EXPECT_TRUE(StartsWithTlsRecord(bytes)) << bytes.left(40).data();
    EXPECT_FALSE(relay.receivedAll().contains("demo1234"));
    EXPECT_FALSE(relay.receivedAll().contains("PassWord"));
    EXPECT_EQ(old.count(kLogin), 0);
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_FALSE(log.contains(QStringLiteral("logins() ... http://")));
    EXPECT_EQ(log.count(QStringLiteral("logins() ... https 실패(서버와 맞는 TLS 버전이나 암호 방식이 없습니다): "
                                       "http로 다시 보내지 않습니다.")),
              3)
        << log.toStdString();

    // The good case: no TLS at that address at all.
    frmLogin::ResetFailedAttempts();
    boxes.shown.clear();
    const testsvc::RawPeer plainRelay(svc.port());
    testsvc::WriteServiceHost(ProgramPath(QStringLiteral("Qenta.ini")), plainRelay.host());
    type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin(*w);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(gServerBaseUrl, QStringLiteral("http://") + plainRelay.host());
    EXPECT_TRUE(MainWindowIfExists() && MainWindow().IsSignedIn());
    EXPECT_EQ(svc.count(kLogin), 1);
    EXPECT_TRUE(plainRelay.receivedAll().contains("PassWord=demo1234"));
}

// A TLS host that refuses the first handshake with an alert and then closes every connection
// without a byte (busy, or restarting): the second attempt of the same sign-in, and every
// attempt of the next press, meet a host that seems to speak no TLS, yet the host has answered in
// TLS this run, so nothing goes out in the clear; the first press says why the secure connection
// failed.
TEST_F(LoginWindow, ATlsHostThatStopsAnsweringAfterItsRefusalGetsNoPasswordInTheClear) {
    const QByteArray alert("\x15\x03\x01\x00\x02\x02\x46", 7);  // fatal: protocol version
    const testsvc::RawPeer peer(QList<testsvc::RawPeer::Script>{{alert, true}, {{}, false}});
    ASSERT_GT(peer.port(), 0);
    testsvc::WriteServiceHost(ProgramPath(QStringLiteral("Qenta.ini")), peer.host());
    ScopedMsgBoxAnswers boxes;
    auto w = open();
    type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin(*w);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("로그인에 실패했습니다.\r\n보안 연결에 실패했습니다: 서버와 맞는 TLS "
                                                      "버전이나 암호 방식이 없습니다.")});
    EXPECT_EQ(frmLogin::FailedAttempts(), 1);
    EXPECT_TRUE(gServerBaseUrl.startsWith(QStringLiteral("https://")));
    const QList<QByteArray> connections = peer.received();
    EXPECT_GE(connections.size(), 2);
    for (const QByteArray& bytes : connections) EXPECT_TRUE(StartsWithTlsRecord(bytes)) << bytes.left(40).data();
    EXPECT_FALSE(peer.receivedAll().contains("PassWord"));
    EXPECT_FALSE(testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("logins() ... http://")));

    boxes.shown.clear();
    type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin(*w);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("로그인에 실패했습니다.")});
    EXPECT_EQ(frmLogin::FailedAttempts(), 2);
    EXPECT_TRUE(gServerBaseUrl.startsWith(QStringLiteral("https://")));
    EXPECT_GT(peer.received().size(), connections.size());
    for (const QByteArray& bytes : peer.received()) EXPECT_TRUE(StartsWithTlsRecord(bytes)) << bytes.left(40).data();
    EXPECT_FALSE(peer.receivedAll().contains("PassWord"));
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_FALSE(log.contains(QStringLiteral("logins() ... http://")));
    EXPECT_TRUE(log.contains(QStringLiteral("logins() ... https 실패(TLS로 응답했던 서버입니다): http로 다시 보내지 않습니다.")))
        << log.toStdString();
}

// Once a host has answered over https it is remembered, and a later sign-in never falls back,
// even when its https port now speaks plain http.
TEST_F(LoginWindow, HostThatAnsweredHttpsOnceNeverFallsBackAgain) {
    int port = 0;
    {
        testsvc::TestService tls(testsvc::TestService::Transport::Tls);
        ASSERT_GT(tls.port(), 0);
        port = tls.port();
        testsvc::TrustCertificateOf(tls);
        testsvc::PointClientAt(tls);
        auto w = open();
        type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
        clickLogin(*w);
        ASSERT_TRUE(MainWindowIfExists() && MainWindow().IsSignedIn());
        EXPECT_EQ(gServerBaseUrl, QStringLiteral("https://") + tls.host());
        EXPECT_TRUE(HostAnsweredHttps(tls.host()));
        EXPECT_TRUE(settingsFilesText().contains(QStringLiteral("[HttpsHosts]")));
        ScopedMsgBoxAnswers yes(true);
        MainWindow().lbl로그아웃_Click();
        ASSERT_FALSE(MainWindow().IsSignedIn());
    }
    // The same address, now answered in the clear.
    testsvc::TestService plain(port);
    ASSERT_EQ(plain.port(), port);
    ScopedMsgBoxAnswers boxes;
    auto re = open(true);
    type(*re, QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin(*re);
    EXPECT_EQ(plain.count(kLogin), 0);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("로그인에 실패했습니다.")});
    EXPECT_FALSE(MainWindow().IsSignedIn());
    EXPECT_TRUE(gLoginID.isEmpty());
    EXPECT_FALSE(testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("logins() ... http://")));
}

// A plain-http service: https cannot be reached at all, so the sign-in goes over http, and the
// host is not taken for an https one.
TEST_F(LoginWindow, HttpsWithoutAnswerFallsBackToHttp) {
    auto w = open();
    type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin(*w);
    EXPECT_EQ(gServerBaseUrl, QStringLiteral("http://") + svc.host());
    EXPECT_TRUE(MainWindowIfExists() && MainWindow().IsSignedIn());
    EXPECT_EQ(MainWindow().lbl상호()->text(), svc.shop().data().storeName);
    EXPECT_EQ(svc.count(kLogin), 1);
    EXPECT_FALSE(HostAnsweredHttps(svc.host()));
}

TEST_F(LoginWindow, NonEmptyFailureIsNotRetried) {
    SetFirstLoginScheme(QStringLiteral("http://"));
    svc.setReply(kLogin, QStringLiteral("로그인실패"));
    ScopedMsgBoxAnswers boxes;
    auto w = open();
    type(*w, QStringLiteral("demo"), QStringLiteral("bad"));
    clickLogin(*w);
    EXPECT_EQ(svc.count(kLogin), 1);
    EXPECT_EQ(frmLogin::FailedAttempts(), 1);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("로그인에 실패했습니다.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->PW->text(), QStringLiteral("bad"));
}

// "성공" anywhere signs in, but not the word denied.
TEST_F(LoginWindow, TheWordDeniedIsAFailedSignIn) {
    SetFirstLoginScheme(QStringLiteral("http://"));
    for (const char* answer : {"로그인 성공하지 못했습니다", "로그인 불성공", "로그인 성공 X 번호[1001]번호"}) {
        SCOPED_TRACE(answer);
        frmLogin::ResetFailedAttempts();
        svc.setReply(kLogin, QString::fromUtf8(answer));
        ScopedMsgBoxAnswers boxes;
        auto w = open();
        type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
        clickLogin(*w);
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("로그인에 실패했습니다.")});
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(LoginWindow, ARedirectOrA5xxIsAFailedSignInWhateverItsPageHolds) {
    SetFirstLoginScheme(QStringLiteral("http://"));
    testsvc::TestService elsewhere;
    elsewhere.setReply(kLogin, kGood);
    const QByteArray away = QStringLiteral("http://127.0.0.1:%1/program/logins.php").arg(elsewhere.port()).toUtf8();
    for (const int status : {301, 302, 303, 307, 308, 500}) {
        SCOPED_TRACE(status);
        svc.clearRequests();
        testsvc::Reply moved = testsvc::Reply::text(kGood, status);
        moved.headers = {{"Location", away}};
        svc.setReply(kLogin, moved);
        ScopedMsgBoxAnswers boxes;
        auto w = open();
        type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
        clickLogin(*w);
        EXPECT_FALSE(MainWindowIfExists() && MainWindow().IsSignedIn());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("로그인에 실패했습니다.")});
        EXPECT_EQ(svc.count(kLogin), 1);
        frmLogin::ResetFailedAttempts();
        DestroyMainWindow();
    }
    EXPECT_EQ(elsewhere.requests().size(), 0);
    EXPECT_EQ(ended, 0);
}

TEST_F(LoginWindow, RatesFromTheReply) {
    SetFirstLoginScheme(QStringLiteral("http://"));
    gMvkPointRateCash = gMvkPointRateCard = gMvkPointRateCashCard = 7;
    struct Case {
        QString reply;
        double cash, card, cashcard;
    };
    // Letters leave the rate as it was.
    const Case cases[] = {{kGood, 1.5, 2, 3}, {QStringLiteral("성공 cash[abc]cash card[x]card cashcard[4]cashcard"), 1.5, 2, 4}};
    for (const Case& c : cases) {
        svc.setReply(kLogin, c.reply);
        auto w = open();
        type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
        clickLogin(*w);
        EXPECT_DOUBLE_EQ(gMvkPointRateCash, c.cash);
        EXPECT_DOUBLE_EQ(gMvkPointRateCard, c.card);
        EXPECT_DOUBLE_EQ(gMvkPointRateCashCard, c.cashcard);
        DestroyMainWindow();
    }
    EXPECT_EQ(gStoreNumber, QStringLiteral("1001"));
    EXPECT_EQ(gStoreQrUrl, QStringLiteral("http://") + svc.host() + QStringLiteral("/q1"));
}

TEST_F(LoginWindow, ThirdFailureOfTheRunEndsTheProgram) {
    ScopedMsgBoxAnswers boxes;
    auto w = open();
    type(*w, QStringLiteral("demo"), QStringLiteral("wrong"));
    clickLogin(*w);
    clickLogin(*w);
    EXPECT_EQ(frmLogin::FailedAttempts(), 2);
    EXPECT_EQ(ended, 0);
    type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
    clickLogin(*w);
    ASSERT_TRUE(MainWindow().IsSignedIn());
    EXPECT_FALSE(w->isVisible());

    // Logout, then one failed re-login.
    boxes.answers = {true};
    MainWindow().lbl로그아웃_Click();
    EXPECT_EQ(MainWindow().lbl로그아웃()->text(), QStringLiteral("로그인"));
    auto re = open(true);
    EXPECT_FALSE(re->chkLoadValue(0)->isChecked());
    type(*re, QStringLiteral("demo"), QStringLiteral("wrong"));
    clickLogin(*re);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("로그인에 3번 실패하여 종료합니다."));
    EXPECT_EQ(boxes.calls.last().kind, MsgBoxKind::OkError);
}

TEST_F(LoginWindow, EnterMovesOnInIdAndSignsInInPw) {
    auto w = open();
    w->activateWindow();
    w->ID->setFocus();
    QTest::keyClicks(w->ID, QStringLiteral("demo"));
    QTest::keyClick(w->ID, Qt::Key_Return);
    EXPECT_TRUE(testenv::WaitFor([&] { return w->PW->hasFocus(); }, 1000));
    EXPECT_EQ(svc.count(kLogin), 0);
    QTest::keyClicks(w->PW, QStringLiteral("demo1234"));
    QTest::keyClick(w->PW, Qt::Key_Return);
    EXPECT_TRUE(testenv::WaitFor([&] { return MainWindowIfExists() && MainWindow().IsSignedIn(); }));
    EXPECT_EQ(svc.lastRequest(kLogin).field(QStringLiteral("ID")), QStringLiteral("demo"));
}

TEST_F(LoginWindow, BalanceCountersAfterSignIn) {
    struct Case {
        long balance;
        QString a, b, c;
        QColor colour;
    };
    const Case cases[] = {{22500, QStringLiteral("1,500"), QStringLiteral("1,125"), QStringLiteral("500"), QColor(0, 0, 0)},
                          {22499, QStringLiteral("1,499"), QStringLiteral("1,124"), QStringLiteral("499"), QColor(255, 0, 0)}};
    for (const Case& k : cases) {
        svc.shop().with([&](ShopData& d) { d.smsBalance = k.balance; });
        auto w = open();
        type(*w, QStringLiteral("demo"), QStringLiteral("demo1234"));
        clickLogin(*w);
        ASSERT_TRUE(MainWindowIfExists());
        frmMainMDI& m = MainWindow();
        EXPECT_EQ(m.lbl남은문자(0)->text(), k.a);
        EXPECT_EQ(m.lbl남은문자(1)->text(), k.b);
        EXPECT_EQ(m.lbl남은문자(2)->text(), k.c);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(m.lbl남은문자(i)->palette().color(QPalette::WindowText), k.colour);
        DestroyMainWindow();
    }
}

// A saved password kept protected whose key is gone, is another, cannot be read, or was never
// made: the window fills the ID, leaves the password box empty and enabled, and says why; it
// does not sign in by itself, and a click or Enter with the box still empty sends nothing and
// uses none of the three tries. The password typed then signs in, and is kept again.
TEST_F(LoginWindow, ASavedPasswordThatDoesNotOpenIsAskedFor) {
    const QString keyPath = SecretKeyPath();
    const struct {
        const char* what;
        bool autoLogin;
        std::function<void()> spoil;  // run on the saved record's key after it was written
        QString why;
        bool keepRecord;  // false: the record holds the bare protected form ("sbx1:")
    } cases[] = {
        {"the key removed, auto sign-in on", true, [&] { QFile::remove(keyPath); },
         QStringLiteral("이 컴퓨터에 비밀번호의 키 파일(") + keyPath + QStringLiteral(")이 없습니다."), true},
        {"the key removed, remember only", false, [&] { QFile::remove(keyPath); },
         QStringLiteral("이 컴퓨터에 비밀번호의 키 파일(") + keyPath + QStringLiteral(")이 없습니다."), true},
        {"another key", true,
         [&] {
             QFile::remove(keyPath);
             ProtectSecret(QStringLiteral("x"));  // a new key of its own
         },
         QStringLiteral("비밀번호의 키 파일(") + keyPath + QStringLiteral(")이 비밀번호를 저장할 때의 키가 아닙니다."), true},
        {"a key that cannot be read", true,
         [&] {
             QFile::remove(keyPath);
             QDir().mkpath(keyPath);
         },
         QStringLiteral("비밀번호의 키 파일(") + keyPath + QStringLiteral(")을 읽을 수 없습니다."), true},
        {"a FIFO at the key's name", true, [&] { ASSERT_TRUE(planted::Plant(planted::Kind::Fifo, keyPath)); },
         QStringLiteral("이 컴퓨터에 비밀번호의 키 파일(") + keyPath + QStringLiteral(")이 없습니다."), true},
        {"a unix socket at the key's name", false, [&] { ASSERT_TRUE(planted::Plant(planted::Kind::Socket, keyPath)); },
         QStringLiteral("이 컴퓨터에 비밀번호의 키 파일(") + keyPath + QStringLiteral(")이 없습니다."), true},
        {"kept when no key could be made", true, [] {},
         QStringLiteral("저장할 때 비밀번호의 키 파일(") + keyPath +
             QStringLiteral(")을 만들 수 없어 비밀번호가 저장되지 않았습니다."),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmLogin::ResetFailedAttempts();
        const QString record = c.keepRecord
                                   ? BuildSavedLogin(true, c.autoLogin, QStringLiteral("demo"), QStringLiteral("demo1234"))
                                   : QStringLiteral("True◈True◈demo◈sbx1:");
        WriteSavedLoginRecord(record);
        c.spoil();
        const int before = svc.requests().size();
        ScopedMsgBoxAnswers boxes;
        // A read that waited on a FIFO at the key's name would hold the window for good.
        std::optional<planted::Watchdog> watchdog;
        if (planted::KindAt(keyPath) == 'p') watchdog.emplace(QStringList{keyPath});
        auto w = open();
        watchdog.reset();
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown.first(), QStringLiteral("저장된 비밀번호를 열 수 없습니다: ") + c.why +
                                           (c.autoLogin ? QStringLiteral("\r\n자동 로그인하지 않았습니다.") : QString()) +
                                           QStringLiteral("\r\n비밀번호를 입력한 뒤 로그인해 주세요."));
        EXPECT_EQ(w->ID->text(), QStringLiteral("demo"));
        EXPECT_TRUE(w->PW->text().isEmpty());
        EXPECT_TRUE(w->ID->isEnabled());
        EXPECT_TRUE(w->PW->isEnabled());
        EXPECT_TRUE(w->lblLogin->isEnabled());
        EXPECT_TRUE(w->chkLoadValue(0)->isChecked());
        EXPECT_EQ(w->chkLoadValue(1)->isChecked(), c.autoLogin);
        w->activateWindow();
        EXPECT_TRUE(testenv::WaitFor([&] { return w->PW->hasFocus(); }, 1000));

        // A click, and Enter in the empty box: told again, nothing sent, no try used.
        clickLogin(*w);
        QTest::keyClick(w->PW, Qt::Key_Return);
        EXPECT_EQ(boxes.shown.size(), 3);
        EXPECT_TRUE(boxes.shown.last().startsWith(QStringLiteral("저장된 비밀번호를 열 수 없습니다: ") + c.why));
        EXPECT_FALSE(boxes.shown.last().contains(QStringLiteral("자동 로그인")));
        EXPECT_EQ(svc.requests().size(), before);
        EXPECT_EQ(frmLogin::FailedAttempts(), 0);
        EXPECT_FALSE(MainWindowIfExists() && MainWindow().IsSignedIn());
        EXPECT_TRUE(w->isVisible());

        // Typed, it signs in, and the record keeps it again under a key that opens it.
        if (QFileInfo(keyPath).isDir()) QDir(keyPath).removeRecursively();
        QTest::keyClicks(w->PW, QStringLiteral("demo1234"));
        clickLogin(*w);
        ASSERT_TRUE(MainWindowIfExists() && MainWindow().IsSignedIn());
        EXPECT_EQ(svc.lastRequest(kLogin).field(QStringLiteral("PassWord")), QStringLiteral("demo1234"));
        const SavedLoginParts saved = ParseSavedLogin(ReadSavedLoginRecord());
        EXPECT_EQ(saved.passwordOpening, SecretOpening::Opened);
        EXPECT_EQ(saved.password, QStringLiteral("demo1234"));
        DestroyMainWindow();
    }
}

// A saved password that is empty, or an old record's in the clear, is no protected one: it is
// put into the box and signed in with by itself as before, and no word is said of a key.
TEST_F(LoginWindow, ASavedEmptyOrClearPasswordSignsInAsBefore) {
    const struct {
        const char* what;
        QString record;
        QString sent;
    } cases[] = {
        {"empty", QStringLiteral("True◈True◈demo◈"), QString()},
        {"in the clear", QStringLiteral("True◈True◈demo◈demo1234"), QStringLiteral("demo1234")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmLogin::ResetFailedAttempts();
        QFile::remove(SecretKeyPath());
        WriteSavedLoginRecord(c.record);
        const int before = svc.count(kLogin);
        ScopedMsgBoxAnswers boxes;
        auto w = open();
        ASSERT_TRUE(testenv::WaitFor([&] { return svc.count(kLogin) == before + 1; }, 15000));
        EXPECT_EQ(svc.lastRequest(kLogin).field(QStringLiteral("ID")), QStringLiteral("demo"));
        EXPECT_EQ(svc.lastRequest(kLogin).field(QStringLiteral("PassWord")), c.sent);
        for (const QString& shown : boxes.shown) EXPECT_FALSE(shown.contains(QStringLiteral("비밀번호를 열 수 없습니다")));
        DestroyMainWindow();
    }
}
