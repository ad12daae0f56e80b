// The sign-in and the main window's own commands while one of their requests waits: every
// other control, the command bar, the history link, the logout and the exit are tried inside
// the held reply, and nothing of it may act. The 30 s balance refresh waits in the background:
// a click acts meanwhile and its stale answer is dropped. The sign-in window keeps painting
// during its wait, and a message box shown after it takes clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/roads.h"
#include "common/test_env.h"
#include "counter/ui/frm_counter.h"
#include "foundation/app_globals.h"
#include "foundation/ui/service_wait.h"
#include "platform/ui/click_label.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_login.h"
#include "startup/ui/frm_main_mdi.h"
#include "startup/login_rules.h"
#include "startup/ui/program_end.h"

namespace {
const QString kLogin = QStringLiteral("/program/logins.php");
const QString kGrades = QStringLiteral("/program/MemberLevelLoading.php");
const QString kCoupons = QStringLiteral("/vbPHP/couponload.php");
const QString kBalance = QStringLiteral("/program/alramsavingLoading.php");
const QString kHistory = QStringLiteral("/vbPHP/smsload.php");

class StartupWaitRoad : public ::testing::Test {
protected:
    void SetUp() override {
        testsvc::PointClientAt(svc);
        SetFirstLoginScheme(QStringLiteral("http://"));
        SetEndProgramHook([] { ADD_FAILURE() << "the program was ended"; });
        frmLogin::ResetFailedAttempts();
        WriteSavedLoginRecord(QString());
        gLoginID.clear();
        gLoginPassWord.clear();
    }
    void TearDown() override {
        frmMainMDI::SetModalRunner(nullptr);
        login.reset();
        SetEndProgramHook(nullptr);
        SetFirstLoginScheme(QStringLiteral("https://"));
        DestroyMainWindow();
    }
    // A sign-in window up and ready; relogin as the main window opens it after a logout.
    frmLogin* SignIn(bool relogin) {
        login = std::make_unique<frmLogin>();
        login->m_ReLogin = relogin;
        login->m_FirstActivated = true;
        login->show();
        testenv::WaitFor([this] { return !login->m_FirstActivated; });
        return login.get();
    }
    static void TypeAndSignIn(ScreenBase& s) {
        auto& w = static_cast<frmLogin&>(s);
        w.ID->setText(QStringLiteral("demo"));
        w.PW->setText(QStringLiteral("demo1234"));
        w.PW->setFocus();  // Enter in the password box signs in: the road presses it in the wait
        QTest::mouseClick(w.lblLogin, Qt::LeftButton);
    }
    // Signed in, the main window up with the counter in front.
    frmMainMDI& SignedIn() {
        DestroyMainWindow();
        TypeAndSignIn(*SignIn(false));
        frmMainMDI& m = MainWindow();
        m.TopCMD_Click(0);
        return m;
    }

    testsvc::TestService svc;
    ScopedMsgBoxAnswers boxes{true};
    std::unique_ptr<frmLogin> login;
};

TEST_F(StartupWaitRoad, NoInputActsWhileTheSignInOrTheMainWindowWaits) {
    const auto signedIn = [](ScreenBase*) {
        ASSERT_TRUE(MainWindowIfExists());
        EXPECT_TRUE(MainWindow().IsSignedIn());
        EXPECT_TRUE(MainWindow().isVisible());
    };
    const auto firstSignIn = [this] {
        DestroyMainWindow();
        return SignIn(false);
    };
    const std::vector<roads::WaitCase> cases = {
        {"sign-in: 로그인", kLogin, firstSignIn, TypeAndSignIn, signedIn},
        {"sign-in: the grade names", kGrades, firstSignIn, TypeAndSignIn, signedIn},
        {"sign-in: the coupon table", kCoupons, firstSignIn, TypeAndSignIn, signedIn},
        {"sign-in: the balance", kBalance, firstSignIn, TypeAndSignIn,
         [](ScreenBase*) { EXPECT_FALSE(MainWindow().lbl남은문자(0)->text().isEmpty()); }},
        {"sign-in again after the logout", kLogin,
         [this] {
             MainWindow().lbl로그아웃_Click();  // answered "예"
             return SignIn(true);
         },
         TypeAndSignIn, signedIn},
        {"문자내역", kHistory,
         [this] {
             frmMainMDI& m = SignedIn();
             // The history closes once its opening read is done.
             frmMainMDI::SetModalRunner([](QWidget* w) {
                 auto* s = dynamic_cast<ScreenBase*>(w);
                 std::function<void()> closeWhenOpened = [s, &closeWhenOpened] {
                     if (s->m_FirstActivated)
                         QTimer::singleShot(10, s, closeWhenOpened);
                     else
                         s->Unload();
                 };
                 QTimer::singleShot(0, s, closeWhenOpened);
                 s->ShowModal();
             });
             return dynamic_cast<ScreenBase*>(m.LoadedScreen(0));
         },
         [](ScreenBase&) { QTest::mouseClick(MainWindow().lbl문자내역(), Qt::LeftButton); },
         [](ScreenBase* counter) {
             EXPECT_TRUE(counter && counter->isVisible());
             EXPECT_EQ(MainWindow().lbl현재작업()->text(), QStringLiteral("[ 적립/사용 ]"));
         }},
    };
    const roads::WaitFigures figures = roads::WalkWaitRoads(svc, cases, "sign-in and main window");
    EXPECT_GT(figures.interferences, 10 * figures.cases);
}

// The 30 s refresh waits in the background: the clerk's click opens the member list meanwhile,
// the answer that the click may have overtaken is not shown, and the next tick shows the
// balance.
TEST_F(StartupWaitRoad, ARefreshWhoseAnswerIsHeldLetsAClickActAndShowsOnlyAFreshAnswer) {
    frmMainMDI& m = SignedIn();
    m.TopCMD_Click(1);  // the counter's own poll is off while another screen is in front
    const QString shown = m.lbl남은문자(0)->text();
    ASSERT_FALSE(shown.isEmpty());
    svc.shop().with([](ShopData& d) { return d.smsBalance = 450; });
    bool opened = false;
    testsvc::HoldFirstReply(
        svc, kBalance,
        [&] {
            EXPECT_FALSE(InputBlocked());
            QTest::mouseClick(m.TopCMD(2), Qt::LeftButton);
            opened = m.LoadedScreen(2) != nullptr;
        },
        [this](const testsvc::Request& r) { return svc.shop().handle(r); });
    m.Loop_Timer_Timer();
    EXPECT_TRUE(opened);
    EXPECT_EQ(m.lbl현재작업()->text(), QStringLiteral("[ 테마분석 ]"));
    EXPECT_EQ(m.lbl남은문자(0)->text(), shown);  // not from an answer a click overtook
    m.Loop_Timer_Timer();
    EXPECT_EQ(m.lbl남은문자(0)->text(), QStringLiteral("30"));
}

// The sign-in window goes on painting while its request waits, and a message box shown after
// the wait takes the click that closes it.
TEST_F(StartupWaitRoad, TheSignInPaintsDuringItsWaitAndTheBoxAfterItTakesClicks) {
    SetMsgBoxHook(nullptr);  // the real box
    frmLogin* w = SignIn(false);
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    w->installEventFilter(&counter);
    int paintsDuringTheWait = 0;
    testsvc::HoldFirstReply(
        svc, kLogin,
        [&] {
            const int before = counter.paints;
            w->update();
            testenv::WaitFor([&] { return counter.paints > before; }, 2000);
            paintsDuringTheWait = counter.paints - before;
        },
        [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("실패")); });
    bool boxClosed = false;
    std::function<void()> clickOk = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, clickOk);
            return;
        }
        for (QAbstractButton* b : box->buttons()) {
            QTest::mouseClick(b, Qt::LeftButton);
            boxClosed = true;
            break;
        }
    };
    QTimer::singleShot(0, clickOk);
    w->ID->setText(QStringLiteral("demo"));
    w->PW->setText(QStringLiteral("wrong"));
    QTest::mouseClick(w->lblLogin, Qt::LeftButton);
    EXPECT_GT(paintsDuringTheWait, 0);
    EXPECT_TRUE(boxClosed);  // "로그인에 실패했습니다." closed by its button
    EXPECT_EQ(frmLogin::FailedAttempts(), 1);
    EXPECT_TRUE(w->lblLogin->isEnabled());
}

}  // namespace
