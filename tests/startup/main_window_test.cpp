// The main window and its command bar, signed in against the loopback sample shop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "common/hostile_texts.h"
#include "common/roads.h"
#include "common/test_env.h"
#include "counter/ui/frm_counter.h"
#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/ui/screen_base.h"
#include "foundation/sms_balance.h"
#include "members/ui/frm_member_list.h"
#include "messaging/ui/frm_instant_sms.h"
#include "messaging/ui/frm_sms_history.h"
#include "notices/ui/frm_feedback.h"
#include "platform/ui/click_label.h"
#include "platform/ui/cmd_panel.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_login.h"
#include "startup/ui/frm_main_mdi.h"
#include "startup/login_rules.h"
#include "startup/ui/program_end.h"

namespace {
// Both helpers ask the live main window at the moment of the call, so they are only of use between
// sign-in and TearDown.
QColor fore(int i) { return MainWindow().TopCMD(i)->ForeColor(); }
QColor back(int i) { return MainWindow().TopCMD(i)->BackColor(); }
const QColor kSelFore = VbColor(0xFFFFFF), kSelBack = VbColor(0xEE8D00);
// The command-bar buttons that look selected.
QList<int> marked() {
    // A button counts only when text and background both have the selected colours. The indexes
    // come out in rising order, so a test can compare with a literal list such as {2}.
    QList<int> out;
    for (int i = 0; i <= 12; ++i)
        if (fore(i) == kSelFore && back(i) == kSelBack) out << i;
    return out;
}

// Each test starts with a freshly signed-in main window and its own test service. Google Test
// builds a new fixture object per test, so changed shop data, scripted replies and the exit count
// do not carry over; the process-wide hooks and the window do, and are reset by hand.
class MainWindowTest : public ::testing::Test {
protected:
    // The order matters: the client must point at the test service and the saved record must be
    // reset before signIn opens the login window. The end hook counts exits, so that a test can go
    // on after one.
    void SetUp() override {
        testsvc::PointClientAt(svc);
        SetEndProgramHook([this] { ++ended; });
        frmLogin::ResetFailedAttempts();
        WriteSavedLoginRecord(QString());
        signIn();
    }
    // The modal runner and the end hook may hold references to locals of the finished test or to
    // this fixture, so both are cleared here before those go away.
    void TearDown() override {
        frmMainMDI::SetModalRunner(nullptr);
        SetEndProgramHook(nullptr);
        DestroyMainWindow();
    }
    // Signs in through the real login window. An ASSERT here leaves only this function: called
    // from SetUp it keeps the test body from running, but a test that calls it itself has to check
    // for the window afterwards.
    void signIn() {
        frmLogin w;
        w.m_FirstActivated = true;
        w.show();
        // The flag drops once the opening work is done. Typing before that could be overwritten by
        // it.
        ASSERT_TRUE(testenv::WaitFor([&] { return !w.m_FirstActivated; }));
        w.ID->setText(QStringLiteral("demo"));
        w.PW->setText(QStringLiteral("demo1234"));
        QTest::mouseClick(w.lblLogin, Qt::LeftButton);
        // Existence is tested first, so the signed-in state is only asked of a window that is
        // there.
        ASSERT_TRUE(MainWindowIfExists() && MainWindow().IsSignedIn());
    }
    void click(int i) { QTest::mouseClick(MainWindow().TopCMD(i), Qt::LeftButton); }
    // The work screen lying on top in the client area.
    QWidget* front() {
        // Qt keeps child widgets in stacking order with the topmost last, so the walk goes
        // backwards and takes the first visible one. Hidden screens are passed over, and the
        // result is null when none shows.
        const QObjectList kids = MainWindow().ClientArea()->children();
        for (auto it = kids.crbegin(); it != kids.crend(); ++it)
            if (auto* w = qobject_cast<QWidget*>(*it); w && w->isVisible()) return w;
        return nullptr;
    }

    testsvc::TestService svc;
    // Answers every box nobody else answers (the upgrade check reports an unreachable patch server).
    ScopedMsgBoxAnswers okAll{true};
    int ended = 0;
};
}  // namespace

TEST_F(MainWindowTest, LayoutAndLabelsAfterSignIn) {
    frmMainMDI& m = MainWindow();
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.size(), QSize(1024, 768));
    EXPECT_EQ(m.ClientArea()->size(), QSize(1022, 654));
    EXPECT_EQ(m.lbl상호()->text(), svc.shop().data().storeName);
    EXPECT_EQ(m.lbl로그아웃()->text(), QStringLiteral("로그아웃"));
    EXPECT_EQ(m.lbl로그아웃()->palette().color(QPalette::WindowText), QColor(46, 144, 37));
    EXPECT_EQ(m.lbl버전()->text(), QStringLiteral("Qenta v") + gAppVersion);
    EXPECT_FALSE(m.lbl현재작업()->isVisible());
    EXPECT_TRUE(m.TimerClock()->isActive());
    EXPECT_EQ(m.TimerClock()->interval(), 500);
    EXPECT_EQ(m.Loop_Timer()->interval(), 30000);
    // The index is not the place from left to right: button 11 lies between 6 and 7, and button 12
    // between 8 and 9. Each button starts one pixel after the one before it, for example 466 + 97
    // + 1 = 564, and the last ends at 944 + 80 = 1024, the window's width.
    const int xs[13] = {1, 76, 149, 222, 295, 368, 466, 637, 710, 871, 944, 564, 783};
    const int ws[13] = {74, 72, 72, 72, 72, 97, 97, 72, 72, 72, 80, 72, 87};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(m.TopCMD(i)->geometry(), QRect(xs[i], 0, ws[i], 30)) << i;
        EXPECT_EQ(back(i), QColor(Qt::white)) << i;
    }
    EXPECT_EQ(m.TopCMD(8)->Caption(), QStringLiteral("설 정"));
    // Unselected buttons do not share one text colour, so a button that loses the highlight must
    // get back its own.
    EXPECT_EQ(fore(0), VbColor(0x9B4317));
    EXPECT_EQ(fore(7), VbColor(0x404040));
    EXPECT_EQ(fore(10), VbColor(0x80));
    // The grade names and coupons of the shop were loaded at sign-in.
    EXPECT_EQ(gMemberLevelNames.size(), svc.shop().data().grades.size());
    EXPECT_EQ(gCouponTable.size(), svc.shop().data().coupons.size());
}

TEST_F(MainWindowTest, EveryWorkScreenOpensOnceAndComesToTheFrontAgain) {
    frmMainMDI& m = MainWindow();
    const QString captions[9] = {"[ 적립/사용 ]",     "[ 회원관리 ]", "[ 테마분석 ]",
                                 "[ 멀티분석 ]",      "[ 주기분석 ]", "[ 포인트/쿠폰 - SNS 이벤트 ]",
                                 "[ 이벤트 / 공지 ]", "[ 상품설정 ]", "[ 회원설정 - 기본설정 ]"};
    // The pointers from the first round are kept to prove that the second round brings back the
    // same objects and does not build new ones.
    QWidget* first[9] = {};
    for (int i = 0; i <= 8; ++i) {
        click(i);
        first[i] = m.LoadedScreen(i);
        ASSERT_NE(first[i], nullptr) << i;
        EXPECT_EQ(front(), first[i]) << i;
        EXPECT_EQ(first[i]->geometry(), QRect(0, 0, 1022, 654)) << i;
        EXPECT_EQ(m.lbl현재작업()->text(), captions[i]);
        EXPECT_EQ(m.SelectedTag(), QString::number(i));
        EXPECT_EQ(fore(i), kSelFore);
        EXPECT_EQ(back(i), kSelBack);
        EXPECT_TRUE(m.TopCMD(i)->isEnabled());
    }
    // Going backwards, every screen but the last one opened lies behind another when its button is
    // pressed, so it really has to be raised.
    for (int i = 8; i >= 0; --i) {
        click(i);
        EXPECT_EQ(m.LoadedScreen(i), first[i]) << i;
        EXPECT_EQ(front(), first[i]) << i;
    }
    // Eighteen clicks, still nine screens.
    EXPECT_EQ(m.LoadedScreens().size(), 9);
    auto* member = dynamic_cast<frm회원관리*>(m.LoadedScreen(1));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->m_CheckNum, QStringLiteral("6"));
    EXPECT_EQ(member->m_Price, 50000);
    // Screens on the screen base redo their opening work at every click.
    auto* policy = dynamic_cast<ScreenBase*>(m.LoadedScreen(5));
    ASSERT_NE(policy, nullptr);
    EXPECT_FALSE(policy->m_FirstActivated);
    // One entry per click on button 5: one from the first round and one from the second.
    EXPECT_EQ(testenv::ReadDayLog().count(QStringLiteral("  [frm포인트쿠폰→Form_Activate] Enter")), 2);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("TopCMD_Click Start TopCMD(5).Enabled := True")));
    // The coupon table: read at sign-in and by the policy screen's load.
    EXPECT_EQ(svc.count(QStringLiteral("/vbPHP/couponload.php")), 2);
    // Each press of the policy button reloads its SNS event list.
    EXPECT_EQ(svc.count(QStringLiteral("/vbPHP/SNSLoad.php")), 2);
}

TEST_F(MainWindowTest, SuggestionAndNoticeOpenNothing) {
    frmMainMDI& m = MainWindow();
    // Opens a real screen first, so there is a highlight and a caption that the two message-only
    // buttons could disturb.
    click(4);
    // Created after the first click, so the list holds only the messages of buttons 9 and 10.
    ScopedMsgBoxAnswers boxes;
    click(9);
    click(10);
    EXPECT_EQ(boxes.shown, (QStringList{QStringLiteral("건의제휴 메뉴는 아직 준비 중입니다."),
                                        QStringLiteral("공지사항 메뉴는 아직 준비 중입니다.")}));
    EXPECT_EQ(m.LoadedScreens().size(), 1);
    EXPECT_EQ(fore(4), kSelFore);
    EXPECT_EQ(fore(9), VbColor(0x404040));
    EXPECT_EQ(fore(10), VbColor(0x80));
    EXPECT_EQ(m.lbl현재작업()->text(), QStringLiteral("[ 주기분석 ]"));
}

// The runner stands in for the modal loop: it looks at the main window while the screen would be
// open, then returns at once, which the main window takes as the screen being closed.
TEST_F(MainWindowTest, ModalScreensDimTheMainWindow) {
    frmMainMDI& m = MainWindow();
    QStringList seen;
    frmMainMDI::SetModalRunner([&](QWidget* w) {
        auto* s = dynamic_cast<ScreenBase*>(w);
        ASSERT_NE(s, nullptr);
        // The screen is handed over before it has been shown, so its opening work is still to
        // come.
        EXPECT_TRUE(s->m_FirstActivated);
        // The opacity is a fraction, so it is compared as a level from 0 to 255, where half comes
        // out as 128.
        EXPECT_EQ(qRound(m.windowOpacity() * 255), 128);
        // Stores the caption as it reads while the screen is open. The history puts up its own
        // caption, the other two leave the current one.
        seen << s->ScreenName() + QLatin1Char(':') + m.lbl현재작업()->text();
        if (s->ScreenName() == QStringLiteral("frm즉시문자")) {
            EXPECT_EQ(fore(11), kSelFore);
        }
    });
    // Nothing opened yet: closing highlights button 0.
    click(11);
    EXPECT_EQ(fore(0), kSelFore);
    EXPECT_DOUBLE_EQ(m.windowOpacity(), 1.0);
    click(3);
    // The history's caption must be gone again by the next click: button 12 then records the
    // caption of screen 3.
    m.lbl문자내역_Click();
    click(12);
    EXPECT_EQ(fore(3), kSelFore);
    EXPECT_EQ(fore(12), VbColor(0x404040));
    EXPECT_EQ(m.lbl현재작업()->text(), QStringLiteral("[ 멀티분석 ]"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("frm즉시문자:"), QStringLiteral("frmMvk문자내역:[ 문자내역 ]"),
                                 QStringLiteral("frm고객의소리:[ 멀티분석 ]")}));
}

TEST_F(MainWindowTest, ModalScreensDoTheirOpeningWork) {
    frmMainMDI& m = MainWindow();
    // Starts at -1, so a runner that never got the history screen is told apart from a history
    // that loaded nothing.
    int loads = -1;
    // Unlike the runner of the test before, this one really runs the modal loop, since the opening
    // work needs the screen to be shown.
    frmMainMDI::SetModalRunner([&](QWidget* w) {
        auto* s = dynamic_cast<ScreenBase*>(w);
        // Closed by its user once its opening work is done.
        std::function<void()> closeWhenOpened = [s, &closeWhenOpened] {
            // Looks again every 10 ms until the opening work is over. The function refers to
            // itself by reference, which holds because it lives in the runner's scope until
            // ShowModal has returned; the screen as context cancels a pending timer if it is
            // destroyed.
            if (s->m_FirstActivated)
                QTimer::singleShot(10, s, closeWhenOpened);
            else
                s->Unload();
        };
        // Must be queued before ShowModal, which does not come back until the screen is closed.
        QTimer::singleShot(0, s, closeWhenOpened);
        s->ShowModal();
        if (dynamic_cast<frmMvk문자내역*>(w)) loads = svc.count(QStringLiteral("/vbPHP/smsload.php"));
    });
    m.lbl문자내역_Click();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("  [frmMvk문자내역→Form_Activate] Enter")));
}

TEST_F(MainWindowTest, LogoutAndReLogin) {
    frmMainMDI& m = MainWindow();
    click(0);
    click(2);
    {
        // Answering no must leave screens, sign-in and highlight untouched.
        ScopedMsgBoxAnswers no(false);
        m.lbl로그아웃_Click();
        EXPECT_EQ(no.shown, QStringList{QStringLiteral("로그아웃 하시겠습니까?")});
    }
    EXPECT_EQ(m.LoadedScreens().size(), 2);
    EXPECT_TRUE(m.IsSignedIn());
    EXPECT_EQ(marked(), QList<int>{2});
    {
        ScopedMsgBoxAnswers yes(true);
        m.lbl로그아웃_Click();
    }
    EXPECT_TRUE(m.LoadedScreens().isEmpty());
    // The command bar stays as it was: the button chosen last is still marked.
    EXPECT_EQ(marked(), QList<int>{2});
    EXPECT_EQ(m.SelectedTag(), QStringLiteral("2"));
    EXPECT_TRUE(gLoginID.isEmpty());
    EXPECT_TRUE(gLoginPassWord.isEmpty());
    EXPECT_TRUE(m.lbl상호()->text().isEmpty());
    EXPECT_EQ(m.lbl로그아웃()->text(), QStringLiteral("로그인"));
    // This grey belongs to a plain logout; a failed sign-in below gives a different one, so the
    // two states can be told apart.
    EXPECT_EQ(m.lbl로그아웃()->palette().color(QPalette::WindowText), VbColor(0xAAAAAA));
    EXPECT_EQ(m.lbl현재작업()->text(), QStringLiteral("[ 테마분석 ]"));

    // The next click opens the login window modal; a failed attempt marks the switch grey.
    ScopedMsgBoxAnswers boxes(true);
    // Counts the attempts: the first uses a wrong password, the second the right one.
    int step = 0;
    // Plays the user from a timer, because the click that opens the modal login window blocks the
    // test. While no login window is visible with its opening work done, it tries again every 20
    // ms.
    std::function<void()> drive = [&] {
        frmLogin* login = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = dynamic_cast<frmLogin*>(w); l && l->isVisible() && !l->m_FirstActivated) login = l;
        if (!login) {
            QTimer::singleShot(20, drive);
            return;
        }
        EXPECT_TRUE(login->m_ReLogin);
        login->ID->setText(QStringLiteral("demo"));
        login->PW->setText(step == 0 ? QStringLiteral("nope") : QStringLiteral("demo1234"));
        // Raised before the click, so the branch below runs after the failed attempt only. After
        // the second attempt step is 2, nothing more is queued, and the login window, which may be
        // closed by then, is not touched again.
        ++step;
        login->lblLogin_Click();
        if (step == 1) {
            EXPECT_EQ(m.lbl로그아웃()->text(), QStringLiteral("로그인"));
            EXPECT_EQ(m.lbl로그아웃()->palette().color(QPalette::WindowText), VbColor(0x999999));
            QTimer::singleShot(0, drive);
        }
    };
    // Queued first, since the click on the next line returns only after the login window has
    // closed.
    QTimer::singleShot(0, drive);
    m.lbl로그아웃_Click();
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(m.IsSignedIn());
    EXPECT_EQ(m.lbl상호()->text(), svc.shop().data().storeName);
    EXPECT_TRUE(m.lbl현재작업()->text().isEmpty());
    EXPECT_EQ(m.lbl버전()->text(), QStringLiteral("Qenta v") + gAppVersion);
    EXPECT_EQ(gLoginID, QStringLiteral("demo"));
    // A re-login never writes the saved record.
    EXPECT_EQ(ReadSavedLoginRecord(), QStringLiteral("False◈False◈◈◈"));
    // Signed in again, closing 즉시문자 lights the button remembered from before the logout.
    EXPECT_EQ(marked(), QList<int>{2});
    // An empty runner acts like a screen that is closed the moment it opens.
    frmMainMDI::SetModalRunner([](QWidget*) {});
    click(11);
    EXPECT_EQ(marked(), QList<int>{2});
    click(4);
    EXPECT_EQ(marked(), QList<int>{4});
}

TEST_F(MainWindowTest, ExitKeepsTheFlagsAndStoresTheAccount) {
    frmMainMDI& m = MainWindow();
    // Written after the sign-in, so the two flags can only come from this record, while the ID and
    // password must be replaced by those of the signed-in account.
    WriteSavedLoginRecord(QStringLiteral("True◈True◈old◈oldpw"));
    {
        ScopedMsgBoxAnswers no(false);
        m.lblTerminate_Click();
        EXPECT_EQ(no.shown, QStringList{QStringLiteral("종료 하시겠습니까?")});
    }
    EXPECT_EQ(ended, 0);
    ScopedMsgBoxAnswers yes(true);
    m.lblTerminate_Click();
    EXPECT_EQ(ended, 1);
    // The fields are split by ◈: remember, automatic login, ID, password.
    const SavedLoginParts p = ParseSavedLogin(ReadSavedLoginRecord());
    EXPECT_TRUE(p.remember && p.autoLogin);
    EXPECT_EQ(p.id, QStringLiteral("demo"));
    EXPECT_EQ(p.password, QStringLiteral("demo1234"));
    // The password does not stand in the record as typed, yet ParseSavedLogin gave it back above,
    // so writing and parsing must keep to the same form.
    EXPECT_FALSE(ReadSavedLoginRecord().contains(QStringLiteral("demo1234")));
}

// "아이디 저장" not ticked at sign-in: the exit keeps no ID and no password.
TEST_F(MainWindowTest, ExitWithoutRememberKeepsNoPassword) {
    frmMainMDI& m = MainWindow();
    // The whole string is compared because the separators tell the two states apart: four before
    // the exit, three after it.
    ASSERT_EQ(ReadSavedLoginRecord(), QStringLiteral("False◈False◈◈◈"));
    ScopedMsgBoxAnswers yes(true);
    m.lblTerminate_Click();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ReadSavedLoginRecord(), QStringLiteral("False◈False◈◈"));
    EXPECT_TRUE(ParseSavedLogin(ReadSavedLoginRecord()).password.isEmpty());
}

// The download and support spots open their addresses, or say that none is set.
TEST_F(MainWindowTest, SpotsWithoutAnAddressSaySo) {
    frmMainMDI& m = MainWindow();
    // Records the messages, so that both spots can be checked in the order they were clicked.
    ScopedMsgBoxAnswers boxes;
    m.lbl다운로드_Click();
    m.lblAS_Click();
    EXPECT_EQ(boxes.shown,
              (QStringList{QStringLiteral("다운로드 주소가 설정되어 있지 않습니다.\r\n(Qenta.ini [PatchDownload] Host)"),
                           QStringLiteral("원격지원 주소가 설정되어 있지 않습니다.\r\n(Qenta.ini [Support] Host)")}));
}

TEST_F(MainWindowTest, ExitWhileSignedOutWritesNothing) {
    frmMainMDI& m = MainWindow();
    ScopedMsgBoxAnswers yes(true);
    m.lbl로그아웃_Click();
    // Written only after the logout, so finding it unchanged proves that the exit left it alone.
    // The exit itself still takes place.
    WriteSavedLoginRecord(QStringLiteral("True◈False◈keep◈kp"));
    m.lblTerminate_Click();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ReadSavedLoginRecord(), QStringLiteral("True◈False◈keep◈kp"));
}

TEST_F(MainWindowTest, BalanceRefreshAndItsLog) {
    frmMainMDI& m = MainWindow();
    // Earlier reads may already be counted, so the test compares with this number and not with a
    // fixed one.
    const int before = svc.count(QStringLiteral("/program/alramsavingLoading.php"));
    svc.shop().with([](ShopData& d) { d.smsBalance = 44; });
    m.Loop_Timer_Timer();
    EXPECT_EQ(svc.count(QStringLiteral("/program/alramsavingLoading.php")), before + 1);
    // The counters fit whole divisions of the balance, rounded down: 44 / 15 gives 2 and 44 / 45
    // gives 0. A count as low as 2 is red, while the 500 in the next test is black.
    EXPECT_EQ(m.lbl남은문자(0)->text(), QStringLiteral("2"));
    EXPECT_EQ(m.lbl남은문자(2)->text(), QStringLiteral("0"));
    EXPECT_EQ(m.lbl남은문자(0)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    while (SmsBalanceCallCount() < 10) m.Loop_Timer_Timer();
    // Calls 1 and 9 leave just their number, while call 10 also logs the request address and the
    // reply. That is why the loop above has to reach ten calls.
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp_1"));
    EXPECT_TRUE(log.contains(QStringLiteral("]MVK_남은문자() ... (1)\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("]MVK_남은문자() ... (9)\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("]MVK_남은문자() ... (10) http://")));
    EXPECT_TRUE(log.contains(QStringLiteral("smsPoint[44]smsPoint")));
    EXPECT_FALSE(log.contains(QStringLiteral("demo1234")));

    // Signed out nothing is asked for: the refresh stops and the counters stay as they were.
    const QStringList shown = {m.lbl남은문자(0)->text(), m.lbl남은문자(1)->text(), m.lbl남은문자(2)->text()};
    ScopedMsgBoxAnswers yes(true);
    m.lbl로그아웃_Click();
    EXPECT_FALSE(m.Loop_Timer()->isActive());
    // Taken after the logout, so a read made during it would not be blamed on the tick below.
    const int signedOut = svc.count(QStringLiteral("/program/alramsavingLoading.php"));
    // The handler is called directly although its timer has stopped: it must refuse by itself when
    // nobody is signed in.
    m.Loop_Timer_Timer();
    EXPECT_EQ(svc.count(QStringLiteral("/program/alramsavingLoading.php")), signedOut);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.lbl남은문자(i)->text(), shown[i]) << i;
}

// No answer is not a balance of 0: the counters keep what they showed until the next answer.
TEST_F(MainWindowTest, FailedRefreshKeepsTheCountersAndTheReloginReadsThemAtOnce) {
    frmMainMDI& m = MainWindow();
    const QString path = QStringLiteral("/program/alramsavingLoading.php");
    EXPECT_TRUE(m.Loop_Timer()->isActive());
    // Sets a good value for the failures to endanger: 22500 / 15 = 1,500, 22500 / 20 = 1,125 and
    // 22500 / 45 = 500, shown with a thousands comma.
    svc.shop().with([](ShopData& d) { d.smsBalance = 22500; });
    m.Loop_Timer_Timer();
    ASSERT_EQ(m.lbl남은문자(0)->text(), QStringLiteral("1,500"));
    const testsvc::Reply failures[] = {testsvc::Reply::text(QStringLiteral("error"), 500),
                                       testsvc::Reply{200, {}, "text/html", 0, true}};
    for (const testsvc::Reply& r : failures) {
        // The scripted reply takes the place of the sample shop's answer on this path until
        // clearReplies.
        svc.setReply(path, r);
        m.Loop_Timer_Timer();
        EXPECT_EQ(m.lbl남은문자(0)->text(), QStringLiteral("1,500"));
        EXPECT_EQ(m.lbl남은문자(1)->text(), QStringLiteral("1,125"));
        EXPECT_EQ(m.lbl남은문자(2)->text(), QStringLiteral("500"));
        EXPECT_EQ(m.lbl남은문자(2)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    }
    svc.clearReplies();
    // A new balance proves that reading works again after the failures: 450 / 15 = 30.
    svc.shop().with([](ShopData& d) { d.smsBalance = 450; });
    m.Loop_Timer_Timer();
    EXPECT_EQ(m.lbl남은문자(0)->text(), QStringLiteral("30"));

    // The logout leaves them as they are; the re-login reads them at once.
    {
        ScopedMsgBoxAnswers yes(true);
        m.lbl로그아웃_Click();
    }
    EXPECT_EQ(m.lbl남은문자(0)->text(), QStringLiteral("30"));
    // Changed while signed out, so the 60 expected below (900 / 15) can only come from a read made
    // by the re-login itself.
    svc.shop().with([](ShopData& d) { d.smsBalance = 900; });
    // Signs in from a timer while the click below is blocked by the modal login window; looks
    // again every 20 ms until that window is ready.
    std::function<void()> drive = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = dynamic_cast<frmLogin*>(w); l && l->isVisible() && !l->m_FirstActivated) {
                l->ID->setText(QStringLiteral("demo"));
                l->PW->setText(QStringLiteral("demo1234"));
                l->lblLogin_Click();
                return;
            }
        QTimer::singleShot(20, drive);
    };
    QTimer::singleShot(0, drive);
    m.lbl로그아웃_Click();
    ASSERT_TRUE(m.IsSignedIn());
    EXPECT_EQ(m.lbl남은문자(0)->text(), QStringLiteral("60"));
    EXPECT_EQ(m.lbl남은문자(2)->text(), QStringLiteral("20"));
    EXPECT_TRUE(m.Loop_Timer()->isActive());
}

// The refresh waits in a nested loop: a tick meanwhile asks nothing more, and an answer that
// comes after a logout is not shown: the counters keep what they showed.
TEST_F(MainWindowTest, ARefreshStillWaitingAsksNothingMoreAndALogoutDropsItsAnswer) {
    frmMainMDI& m = MainWindow();
    const QString path = QStringLiteral("/program/alramsavingLoading.php");
    // Fills the counters once, so that keeping the old text means something.
    m.Loop_Timer_Timer();
    ASSERT_FALSE(m.lbl남은문자(0)->text().isEmpty());
    // A balance of 900 makes the first counter 60, which is also the value the second half must
    // still find.
    const auto answer = [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("smsPoint[900]smsPoint")); };
    svc.clearRequests();
    // Shows that the callback really ran while the answer was held; without it the count of 1
    // could pass for the wrong reason.
    bool nested = false;
    testsvc::HoldFirstReply(
        svc, path,
        [&] {
            // Runs while the outer refresh waits for its reply. It must return without posting, so
            // the count stays at 1.
            m.Loop_Timer_Timer();
            nested = true;
        },
        answer);
    m.Loop_Timer_Timer();
    EXPECT_TRUE(nested);
    EXPECT_EQ(svc.count(path), 1);
    EXPECT_EQ(m.lbl남은문자(0)->text(), QStringLiteral("60"));

    testsvc::HoldFirstReply(
        svc, path,
        [&] {
            // The logout happens between request and answer. The late 4500 would show as 300, so
            // the 60 still standing proves the answer was dropped.
            ScopedMsgBoxAnswers yes(true);
            m.lbl로그아웃_Click();
        },
        [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("smsPoint[4500]smsPoint")); });
    m.Loop_Timer_Timer();
    EXPECT_FALSE(m.IsSignedIn());
    // One request from each half: the second refresh did post before the logout came.
    EXPECT_EQ(svc.count(path), 2);
    EXPECT_EQ(m.lbl남은문자(0)->text(), QStringLiteral("60"));
}

// Signed out the command bar and the history link open nothing but the sign-in: no work
// screen with today's members, no request.
TEST_F(MainWindowTest, SignedOutTheBarOpensOnlyTheSignIn) {
    frmMainMDI& m = MainWindow();
    // Gives the logout a screen to close and leaves button 1 as the one chosen last, which the
    // final check relies on.
    click(1);
    {
        ScopedMsgBoxAnswers yes(true);
        m.lbl로그아웃_Click();
    }
    ASSERT_TRUE(m.LoadedScreens().isEmpty());
    svc.clearRequests();
    // Turns true if button 11, button 12 or the history link gets past the sign-in to its modal
    // screen.
    bool modalRan = false;
    frmMainMDI::SetModalRunner([&](QWidget*) { modalRan = true; });
    int signIns = 0;
    // Closes the login window without signing in, so the main window stays signed out for the next
    // press. Each window closed is counted.
    std::function<void()> closeSignIn = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = dynamic_cast<frmLogin*>(w); l && l->isVisible() && !l->m_FirstActivated) {
                EXPECT_TRUE(l->m_ReLogin);
                ++signIns;
                l->Unload();
                return;
            }
        QTimer::singleShot(20, closeSignIn);
    };
    // The picks cover work screens (0, 1, 5), a message-only button (9) and modal screens (11,
    // 12). The closer is queued before each click, because the click blocks until the login window
    // is gone.
    for (int i : {0, 1, 5, 9, 11, 12}) {
        QTimer::singleShot(0, closeSignIn);
        click(i);
        EXPECT_TRUE(m.TopCMD(i)->isEnabled()) << i;
    }
    QTimer::singleShot(0, closeSignIn);
    m.lbl문자내역_Click();
    // Six buttons and the history link, one sign-in window each.
    EXPECT_EQ(signIns, 7);
    EXPECT_FALSE(modalRan);
    EXPECT_TRUE(m.LoadedScreens().isEmpty());
    EXPECT_TRUE(svc.requests().isEmpty());
    EXPECT_FALSE(m.Loop_Timer()->isActive());
    // Each press's look is undone: the highlight stays on the screen chosen last.
    EXPECT_EQ(marked(), QList<int>{1});
}

TEST_F(MainWindowTest, RefreshSkippedWhileTheCounterPolls) {
    frmMainMDI& m = MainWindow();
    const QString path = QStringLiteral("/program/alramsavingLoading.php");
    click(0);
    auto* counter = dynamic_cast<frm적립사용*>(m.LoadedScreen(0));
    ASSERT_NE(counter, nullptr);
    // Without a running poll the skipped refresh below would prove nothing.
    ASSERT_TRUE(counter->IsLoopTimerOn());
    // Taken after the screen has opened, so only the refresh itself can change the count.
    const int before = svc.count(path);
    m.Loop_Timer_Timer();
    EXPECT_EQ(svc.count(path), before);
    // Another screen in front: the counter's poll stops and the refresh posts again.
    click(2);
    EXPECT_FALSE(counter->IsLoopTimerOn());
    m.Loop_Timer_Timer();
    EXPECT_EQ(svc.count(path), before + 1);
}

TEST_F(MainWindowTest, BusyButtonIgnoresClicksAndKeepsItsLook) {
    frmMainMDI& m = MainWindow();
    m.TopCMD(2)->setEnabled(false);
    // Qt gives no mouse press to a disabled widget, so the button must keep its white background.
    QTest::mousePress(m.TopCMD(2), Qt::LeftButton);
    EXPECT_EQ(back(2), QColor(Qt::white));
    // Calling the handler directly goes round Qt's own block: the handler has to check the
    // button's state itself, open nothing and leave it disabled.
    m.TopCMD_Click(2);
    EXPECT_EQ(m.LoadedScreen(2), nullptr);
    EXPECT_FALSE(m.TopCMD(2)->isEnabled());
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("TopCMD_Click Start TopCMD(2).Enabled := False")));
    // The counterpart on an enabled button: the press alone, before any release, already gives the
    // selected background.
    QTest::mousePress(m.TopCMD(3), Qt::LeftButton);
    EXPECT_EQ(back(3), kSelBack);
}

// The text is built from the given time and locale alone, so no window is needed. Day, month and
// hour keep their leading zeros, and seconds are cut, not rounded: 23:59:59 stays 23:59.
TEST(MainWindowClock, ClockText) {
    const QLocale ko(QLocale::Korean, QLocale::SouthKorea);
    EXPECT_EQ(frmMainMDI::ClockText(QDateTime(QDate(2022, 3, 5), QTime(14, 7)), ko), QStringLiteral("03.05 (토) 14:07"));
    EXPECT_EQ(frmMainMDI::ClockText(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), ko), QStringLiteral("12.31 (목) 23:59"));
    EXPECT_EQ(frmMainMDI::ClockText(QDateTime(QDate(2027, 1, 1), QTime(0, 0)), ko), QStringLiteral("01.01 (금) 00:00"));
}

TEST_F(MainWindowTest, ClockFitsItsLabelInEveryLanguage) {
    frmMainMDI& m = MainWindow();
    QLabel* clock = m.lblClock();
    // The label must not grow or move to make room; a long weekday has to fit by way of the font.
    const QRect place = clock->geometry();
    const QDateTime wednesday(QDate(2026, 12, 16), QTime(4, 33));
    struct Case {
        QLocale locale;
        QString text;
    };
    const Case cases[] = {
        {QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("12.16 (수) 04:33")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("12.16 (Wednesday) 04:33")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("12.16 (Mittwoch) 04:33")},
    };
    for (const Case& c : cases) {
        m.ShowClock(wednesday, c.locale);
        EXPECT_EQ(clock->text(), c.text);
        // Measured with the font the label has after ShowClock, so a font made smaller for this
        // text is taken into account.
        EXPECT_LE(QFontMetrics(clock->font()).horizontalAdvance(clock->text()), clock->width()) << c.text.toStdString();
        EXPECT_EQ(clock->geometry(), place);
    }
    // The Korean text keeps the designed size.
    m.ShowClock(wednesday, QLocale(QLocale::Korean, QLocale::SouthKorea));
    // Comes after the long German text, so it also proves that a reduced font goes back to full
    // size.
    EXPECT_DOUBLE_EQ(clock->font().pointSizeF(), 11.25);
    // The clock's own tick writes the weekday in Korean whatever the system's language.
    m.TimerClock_Timer();
    // The pattern is anchored at both ends and allows exactly one Korean weekday letter between
    // the brackets, so a weekday in the system's language fails.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d \\([일월화수목금토]\\) \\d\\d:\\d\\d$")).match(clock->text()).hasMatch())
        << clock->text().toStdString() << " (system: " << QLocale::system().name().toStdString() << ")";
}

TEST_F(MainWindowTest, ARedirectOrAnErrorStatusIsAFailedReadWhateverItsPageHolds) {
    frmMainMDI& m = MainWindow();
    // The walk may run the event loop for a while; a tick of the timer in between would add a read
    // of its own.
    m.Loop_Timer()->stop();
    // The balance's refresh says nothing; its counters show only a balance read.
    const std::vector<roads::ReadCase> cases = {
        {QStringLiteral("SMS balance"),
         QStringLiteral("/program/alramsavingLoading.php"),
         roads::kNoMark,
         [&]() -> ScreenBase* {
             // The counters are emptied before each read, so 1,500 (22500 / 15) can only appear if
             // this very read succeeded. Null is returned because no work screen takes part.
             svc.shop().with([](ShopData& d) { d.smsBalance = 22500; });
             for (int i = 0; i < 3; ++i) m.lbl남은문자(i)->clear();
             m.Loop_Timer_Timer();
             return nullptr;
         },
         {},
         [&](ScreenBase*) { return m.lbl남은문자(0)->text() == QStringLiteral("1,500"); }},
    };
    roads::WalkReadRoads(svc, cases, "startup");
}

// A shop's name that reads as markup, signed in through the sign-in window: the bottom bar shows
// its characters, opens no file and keeps memory flat; the day log keeps one line per call.
TEST_F(MainWindowTest, TheShopsNameIsShownAsItsCharacters) {
    // SetUp has already signed in under the usual name. That window goes first, as each text needs
    // a sign-in of its own.
    DestroyMainWindow();
    int signIns = 0;
    hostile::ForEachText(
        [&](const QString& name) -> QWidget* {
            // The name has to be in the shop's data before signIn, since the window takes it over
            // at sign-in.
            svc.shop().with([&](ShopData& d) { d.storeName = name; });
            signIn();
            // A failed ASSERT inside signIn ends only signIn, so a window that did not come up is
            // caught here before it is used.
            if (!MainWindowIfExists()) return nullptr;
            ++signIns;
            EXPECT_EQ(gStoreName, name);
            QLabel* bar = MainWindow().lbl상호();
            EXPECT_EQ(bar->text(), name);
            EXPECT_EQ(bar->textFormat(), Qt::PlainText);
            return &MainWindow();
        },
        [] { DestroyMainWindow(); });
    // Every text must have led to a signed-in window; one that failed would leave the count below
    // 7.
    ASSERT_EQ(signIns, 7);
    // The replies hold the name; its line break stays inside the reply's line.
    hostile::ExpectOneLinePerCall(DayLogPath(QStringLiteral("_WinHttp")));
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_GE(log.count(QStringLiteral("logins() ... ResponseStr:\r\n")), signIns);
    // A line break inside the name is logged as a backslash and an n, which keeps the logged reply
    // on one line.
    EXPECT_TRUE(log.contains(QStringLiteral("a\\nb")));
    EXPECT_FALSE(log.contains(QStringLiteral("a\nb")));
}
