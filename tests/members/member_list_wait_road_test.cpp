// The member list in the main window while one of its requests waits: every other command
// face, the grid, the command bar, the logout and the keys are tried inside the held reply,
// and nothing of it may act.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "common/roads.h"
#include "common/scan_road.h"
#include "common/test_env.h"
#include "common/when_modal.h"
#include "foundation/app_globals.h"
#include "members/ui/frm_member_list.h"
#include "members/ui/frm_register_shop.h"
#include "foundation/member_record.h"
#include "foundation/ui/member_withdrawal.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_main_mdi.h"

namespace {

// Each path names the request that a case holds open. A case may send other requests while it
// prepares its screen.
const QString kSearch = QStringLiteral("/program/SearchMember1.php");
const QString kDetail = QString::fromLatin1(kMemberDetailPath);
const QString kWithdraw = QString::fromLatin1(kWithdrawPath);
const QString kForced = QString::fromLatin1(kWithdrawForcedPath);
const QString kGrades = QStringLiteral("/program/MemberLevelLoading.php");
const QString kLedger = QStringLiteral("/vbPHP/Memberpointload.php");
// Column of the cell clicked to pick a row. The same click is set-up for the dialog and withdrawal
// cases and the tested input in the detail cases.
constexpr int kPick = 7;

// Fixture that drives the member list through real key presses and mouse clicks on a signed-in
// main window. List() must run first in a case, because it sets the screen pointer that Search()
// and ClickCell() use unchecked.
class MemberListWaitRoad : public ::testing::Test {
protected:
    // The sign-in to the test shop comes before the window is built, so the window starts as that
    // shop's.
    void SetUp() override {
        testsvc::SignInToShop(svc);
        gPatchDevChannel = false;
        main = std::make_unique<roads::SignedInMainWindow>();
    }
    void TearDown() override { main.reset(); }
    // The member list as the command bar brings it up.
    frm회원관리* List() {
        // The command and the loaded screen share index 1. The cast gives null if another kind of
        // screen sits there, and Picked() tests for that.
        MainWindow().TopCMD_Click(1);
        screen = dynamic_cast<frm회원관리*>(MainWindow().LoadedScreen(1));
        return screen;
    }
    // Setting the text sends nothing by itself; the Return key does, so the line needs the focus
    // and its window must be active.
    void Search(const QString& text) {
        QApplication::setActiveWindow(screen->window());  // back from a dialog
        screen->txt검색어->setFocus();
        screen->txt검색어->setText(text);
        QTest::keyClick(screen->txt검색어, Qt::Key_Return);
    }
    void ClickCell(int col, int row) {
        // The click goes to the grid's viewport, because the cell rectangle is taken in the
        // viewport's coordinates.
        SpreadGrid& g = *screen->SPR0;
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(col, row).center());
    }
    // The list showing one member, picked.
    frm회원관리* Picked(const QString& phone) {
        // Stops before Search() would use a null screen.
        if (!List()) return nullptr;
        Search(phone);
        ClickCell(kPick, 1);
        return screen;
    }
    static void Press(ScreenBase& s, int cmd) { QTest::mouseClick(s.CMD(cmd), Qt::LeftButton); }
    // Reads the flag from the shop's own data, not from the grid, so it shows what the service
    // booked. The number must belong to a member of the sample shop.
    bool Withdrawn(const char* number) {
        return svc.shop().with([&](ShopData& d) {
            return d.memberByNumber(QString::fromLatin1(number))->extra.value(QStringLiteral("withdrawn")) == "Y";
        });
    }

    // Declared before the window, so it is destroyed after it and the window never outlives its
    // service.
    testsvc::TestService svc;
    ScopedMsgBoxAnswers boxes{true};
    // Turns null by itself when the screen is deleted, which lets the checks notice a list that
    // was closed during a wait.
    QPointer<frm회원관리> screen;
    std::unique_ptr<roads::SignedInMainWindow> main;
};

TEST_F(MemberListWaitRoad, NoInputActsWhileAMemberListRequestWaits) {
    // Gives back a closure holding its own copy of the command number, so it stays valid after
    // this call returns.
    const auto pressed = [](int cmd) { return [cmd](ScreenBase& s) { Press(s, cmd); }; };
    const auto listed = [this](ScreenBase*) {
        // An input that got through could have closed the list, so the pointer is tested before it
        // is used.
        ASSERT_TRUE(screen);
        EXPECT_GE(screen->SPR0->MaxRows(), 1);
    };
    const auto kimShown = [this](ScreenBase*) {
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->lbl이름->text(), QStringLiteral("김민수"));
    };
    // A member dialog opened for 김민수 and closed: the list's reading of the member afterwards.
    const auto afterTheDialog = [&](const char* name, int cmd) {
        // The held request is the detail read that follows the dialog. The closing handler is set
        // up before the press because the press itself brings the dialog up.
        return roads::WaitCase{QString::fromUtf8(name), kDetail,
                               [this] {
                                   Picked(QStringLiteral("01012345678"));
                                   testenv::WhenModal([](ScreenBase& d) { d.Unload(); });
                                   return screen.data();
                               },
                               pressed(cmd), kimShown};
    };
    // Each case gives a label, the path to hold, a step that prepares and returns the screen, the
    // input that sends the request, and a check of the result once it has been answered.
    const std::vector<roads::WaitCase> cases = {
        {"검 색", kSearch,
         [this] {
             // Only fills the line. The search itself is left to the button press under test.
             List()->txt검색어->setText(QStringLiteral("김"));
             return screen.data();
         },
         pressed(frm회원관리::eCmd검색), listed},
        {"Enter in the search line", kSearch, [this] { return List(); },
         [this](ScreenBase&) { Search(QStringLiteral("01012345678")); }, listed},
        {"전체검색", kSearch, [this] { return List(); }, pressed(frm회원관리::eCmd전체검색),
         [this](ScreenBase*) { EXPECT_GT(screen->SPR0->MaxRows(), 200); }},
        {"→ of a row: the detail", kDetail,
         [this] {
             List();
             Search(QStringLiteral("01012345678"));
             return screen.data();
         },
         [this](ScreenBase&) { ClickCell(kPick, 1); }, kimShown},
        afterTheDialog("정보수정: the detail afterwards", frm회원관리::eCmd정보수정),
        afterTheDialog("포인트 증정: the detail afterwards", frm회원관리::eCmd포인트증정),
        afterTheDialog("쿠폰 증정: the detail afterwards", frm회원관리::eCmd쿠폰증정),
        {"회원 탈퇴", kWithdraw, [this] { return Picked(QStringLiteral("01055551234")); }, pressed(frm회원관리::eCmd회원탈퇴),
         [this](ScreenBase*) { EXPECT_TRUE(Withdrawn("3003")); }},
        {"회원 탈퇴 with pending orders: the forced request", kForced,
         [this] {
             // The pending entry must be in the shop before the withdrawal is pressed, since it is
             // what leads the program on to the forced request.
             svc.shop().with([](ShopData& d) { return d.memberByNumber("3004")->extra["pending"] = "1,1,0,0,0"; });
             return Picked(QStringLiteral("01077778888"));
         },
         pressed(frm회원관리::eCmd회원탈퇴), [this](ScreenBase*) { EXPECT_TRUE(Withdrawn("3004")); }},
        {"회원 등록: the dialog's grade list", kGrades,
         [this] {
             List();
             // Closed once its grades are in.
             auto* watch = new QTimer(screen);
             // Polls instead of closing at once, because the grade list is the request under test
             // and the dialog has to stay open until it arrives. The timer belongs to the screen
             // and is deleted with it.
             watch->setInterval(10);
             QObject::connect(watch, &QTimer::timeout, [watch] {
                 auto* d = dynamic_cast<frmMvk회원등록_매장*>(QApplication::activeModalWidget());
                 // An empty grade list means the reply is not in yet, so the next tick looks
                 // again.
                 if (!d || d->L1->topLevelItemCount() == 0) return;
                 // Stopped before the unload so that no later tick can close the dialog a second
                 // time.
                 watch->stop();
                 d->Unload();
             });
             watch->start();
             return screen.data();
         },
         pressed(frm회원관리::eCmd회원등록), [](ScreenBase*) { EXPECT_EQ(QApplication::activeModalWidget(), nullptr); }},
        {"이전적립 중복체크", kLedger,
         [this] {
             List();
             // One search result is enough here; the button is pressed without picking the row.
             Search(QStringLiteral("01098765432"));
             return screen.data();
         },
         [this](ScreenBase&) { QTest::mouseClick(screen->cmd이전적립_중복체크, Qt::LeftButton); }, listed},
    };
    const roads::WaitFigures figures = roads::WalkWaitRoads(svc, cases, "member list");
    // Keeps the walk from passing by trying too little. With the 11 cases above, more than 275
    // inputs must have been tried in all.
    EXPECT_GT(figures.interferences, 25 * figures.cases);
}


// A card scanned while the list waits, going on after the wait: nothing of it lands in the
// search line or acts, and it is told.
TEST_F(MemberListWaitRoad, AScanBegunInAWaitLandsNowhere) {
    // No result check is given for these cases; the walk itself judges where the scan went.
    const std::vector<roads::WaitCase> cases = {
        {"Enter in the search line", kSearch, [this] { return List(); },
         [this](ScreenBase&) { Search(QStringLiteral("01012345678")); }},
        {"전체검색", kSearch, [this] { return List(); }, [](ScreenBase& s) { Press(s, frm회원관리::eCmd전체검색); }},
        {"→ of a row: the detail", kDetail,
         [this] {
             List();
             Search(QStringLiteral("01012345678"));
             return screen.data();
         },
         [this](ScreenBase&) { ClickCell(kPick, 1); }},
    };
    const scanroad::Figures f = scanroad::WalkScanRoads(svc, cases, "member list");
    // Three cases make six tries, so the number has to change when a case is added or removed.
    EXPECT_EQ(f.tries, 6);
}

}  // namespace
