// The registration dialogs and the member edit over the main window while one of their
// requests waits: every other command face, the close label, the command bar, the logout and
// the keys are tried inside the held reply, and nothing of it may act.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "common/roads.h"
#include "members/ui/frm_member_edit.h"
#include "members/ui/frm_register_shop.h"
#include "members/ui/frm_register_sms.h"
#include "register_fixture.h"

namespace {
// Each path below is the request that one row of the walk waits on. The first two also serve the
// ordering test at the end.
const QString kCheck = QStringLiteral("/program/CheckPhone.php");
const QString kGrades = QStringLiteral("/program/MemberLevelLoading.php");
const QString kCode = QStringLiteral("/program/SendComfirmNumberSignUp.php");
const QString kCodeAgain = QStringLiteral("/program/SendComfirmNumberRefresh.php");
const QString kAdd = QStringLiteral("/program/MemberAddNoSec.php");
const QString kAddNoCode = QStringLiteral("/program/MemberAddNoSecNoConfirm.php");
const QString kAssociate = QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php");
const QString kInvite = QStringLiteral("/program/RecommendPhoneShop.php");
const QString kInviteAgain = QStringLiteral("/program/RecommendPhoneShopRefresh.php");
const QString kView = QStringLiteral("/program/SearchMember1Detail2.php");
const QString kSave = QStringLiteral("/program/MemberInfoEdit.php");

struct RegisterWaitRoad : RegisterTest {
    void SetUp() override {
        RegisterTest::SetUp();
        main = std::make_unique<roads::SignedInMainWindow>();
    }
    void TearDown() override {
        // The dialogs go first because they open over the main window. Left to the destructors the
        // order would be reversed: a derived class's members, such as main, are destroyed before
        // those of its base.
        dialogs.clear();
        main.reset();
    }
    frmMvk회원등록_매장* Store(const char* phone) { return StoreFor(QString::fromUtf8(phone)); }
    // Its first showing: the phone check, then the grade list.
    static void Show(ScreenBase& d) {
        // The flag is raised by hand and its fall ends the wait. The result of the wait is
        // dropped, so a showing that never finishes is noticed only by the caller's own checks.
        d.m_FirstActivated = true;
        d.show();
        testenv::WaitFor([&d] { return !d.m_FirstActivated; });
    }
    frmMvk회원등록_문자* Invitation(const char* phone) {
        auto* d = Make<frmMvk회원등록_문자>();
        d->PhoneT->setText(QString::fromUtf8(phone));
        d->Text5->setText(QStringLiteral("10000"));
        Open(*d);
        return d;
    }
    // An empty birthday is what turns a registration without a code into the associate one: the
    // two rows below differ only in that, and expect kAddNoCode and kAssociate.
    static void Person(frmMvk회원등록_매장& d, const char* birthday = "19901231") {
        d.txt고객명->setText(QStringLiteral("홍길동"));
        d.txt생년월일->setText(QString::fromUtf8(birthday));
        d.txt비밀번호->setText(QStringLiteral("7777"));
    }
    static void Press(ScreenBase& d, int cmd) { QTest::mouseClick(d.CMD(cmd), Qt::LeftButton); }
    // Counts the members instead of looking for one, so a request sent twice during a wait gives 2
    // and fails the check for exactly 1.
    int Members(const char* phone) {
        return svc.shop().with([&](ShopData& d) {
            int n = 0;
            for (const ShopMember& m : d.members) n += m.phone == QString::fromUtf8(phone) ? 1 : 0;
            return n;
        });
    }

    // A member of the fixture, so it is in place before SetUp builds the main window and still
    // there after TearDown has dropped it.
    ScopedMsgBoxAnswers boxes{true};
    std::unique_ptr<roads::SignedInMainWindow> main;
};

TEST_F(RegisterWaitRoad, NoInputActsWhileARegistrationOrEditRequestWaits) {
    const auto pressed = [](int cmd) { return [cmd](ScreenBase& d) { Press(d, cmd); }; };
    // Keeps only the pointer to the phone number, so callers must pass text that outlives the
    // walk, as the string literals below do.
    const auto registered = [this](const char* phone) {
        return [this, phone](ScreenBase* d) {
            EXPECT_EQ(Members(phone), 1);
            EXPECT_FALSE(d->isVisible());
        };
    };
    // A row gives its name, the path held, how the dialog is made, the act that sends the request
    // and what must be true afterwards. Requests needed beforehand belong in the making, not in
    // the act. The rows share one service, so each that types a phone number has its own,
    // 01090002001 to 01090002008; a reused one would meet what an earlier row left behind.
    const std::vector<roads::WaitCase> cases = {
        {"매장 등록: the phone check", kCheck,
         [this] {
             auto* d = Make<frmMvk회원등록_매장>();
             d->txt번호->setText(QStringLiteral("01090002001"));
             return d;
         },
         [](ScreenBase& d) { Show(d); },
         [](ScreenBase* d) { EXPECT_TRUE(static_cast<frmMvk회원등록_매장*>(d)->PasswordPaneShown()); }},
        {"매장 등록: the grade list", kGrades, [this] { return Make<frmMvk회원등록_매장>(); },
         [](ScreenBase& d) {
             Show(d);
             // The list is read from a timer after the showing, so the act lasts until a grade has
             // arrived; Show alone could return earlier.
             testenv::WaitFor([&d] { return static_cast<frmMvk회원등록_매장&>(d).L1->topLevelItemCount() > 0; });
         },
         [](ScreenBase* d) { EXPECT_GT(static_cast<frmMvk회원등록_매장*>(d)->Combo1->count(), 0); }},
        {"매장 등록: 인증번호 전송", kCode, [this] { return Store("01090002002"); }, pressed(1),
         [](ScreenBase* d) { EXPECT_TRUE(d->CMD(2)->isEnabled()); }},
        {"매장 등록: 인증번호 재전송", kCodeAgain,
         [this] {
             // The first opening sends its code through kCode, so the same phone number in a
             // second opening goes to kCodeAgain.
             Press(*Store("01090002003"), 1);  // a code went out a moment ago from another opening
             return Store("01090002003");
         },
         pressed(1), [](ScreenBase* d) { EXPECT_TRUE(d->CMD(2)->isEnabled()); }},
        {"매장 등록: 회원 생성 with the code", kAdd,
         [this] {
             auto* d = Store("01090002004");
             Person(*d);
             // The code is requested here, while the dialog is prepared, which leaves kAdd as the
             // request of the act.
             Press(*d, 1);
             d->txt인증번호->setText(QStringLiteral("1234"));
             return d;
         },
         pressed(2), registered("01090002004")},
        {"매장 등록: 회원 생성 without a code", kAddNoCode,
         [this] {
             auto* d = Store("01090002005");
             // Button 4 chooses registration without a code, so button 2 then sends kAddNoCode
             // instead of kAdd.
             Press(*d, 4);
             Person(*d);
             return d;
         },
         pressed(2), registered("01090002005")},
        {"매장 등록: 준회원", kAssociate,
         [this] {
             auto* d = Store("01090002006");
             Press(*d, 4);
             Person(*d, "");
             return d;
         },
         pressed(2), registered("01090002006")},
        {"가입 문자: 초청장 발송", kInvite, [this] { return Invitation("01090002007"); }, pressed(0),
         [](ScreenBase* d) { EXPECT_FALSE(d->isVisible()); }},
        {"가입 문자: 초청장 재전송", kInviteAgain,
         [this] {
             // As with the codes, an invitation already sent to this number makes the second one
             // go to kInviteAgain.
             Press(*Invitation("01090002008"), 0);
             return Invitation("01090002008");
         },
         pressed(0), [](ScreenBase* d) { EXPECT_FALSE(d->isVisible()); }},
        {"회원 수정: the opening read", kView,
         [this] {
             auto* d = Make<frmMvk회원수정>();
             // Set before the showing, because the showing starts the read of this member.
             d->pht->setText(QStringLiteral("3001"));
             return d;
         },
         [](ScreenBase& d) { Show(d); },
         [](ScreenBase* d) { EXPECT_EQ(static_cast<frmMvk회원수정*>(d)->txt고객명->text(), QStringLiteral("김민수")); }},
        {"회원 수정: 저 장", kSave,
         [this] {
             auto* d = EditFor("3002");
             d->Text8->setPlainText(QStringLiteral("창가석"));
             return d;
         },
         pressed(0),
         [this](ScreenBase* d) {
             EXPECT_FALSE(d->isVisible());
             // Looks at the service's own data, since a closed dialog alone would not prove that
             // the memo was stored.
             EXPECT_EQ(svc.shop().data().memberByNumber("3002")->memo, QStringLiteral("창가석"));
         }},
    };
    const roads::WaitFigures figures = roads::WalkWaitRoads(svc, cases, "registration and edit");
    // Guards against a walk that passes because it tried nothing: the 11 rows must add up to more
    // than 220 attempts. It is a total, so a single row may have fewer than 20.
    EXPECT_GT(figures.interferences, 20 * figures.cases);
}

// The grade list's timer falls into the phone check's wait: it reads nothing inside that wait,
// and reads the list once the check has its answer.
TEST_F(RegisterWaitRoad, TheGradeListWaitsForThePhoneCheck) {
    frmMvk회원등록_매장 d;
    d.txt번호->setText(QStringLiteral("01090002009"));
    // Starts at -1 so that the check for 0 also fails when the held reply's callback never ran.
    int gradesDuringTheCheck = -1;
    int ticks = 0;
    // Counts the timeouts themselves, which shows that the timer came due even though no grade
    // request followed.
    QObject::connect(d.Timer1, &QTimer::timeout, [&] { ++ticks; });
    // Must be set up before Show, which sends the phone check.
    testsvc::HoldFirstReply(
        svc, kCheck,
        [&] {
            // The list's timer (100 ms after the showing) comes due inside the wait.
            EXPECT_TRUE(testenv::WaitFor([&] { return ticks > 0; }, 20000));
            gradesDuringTheCheck = svc.count(kGrades);
        },
        [this](const testsvc::Request& r) { return svc.shop().handle(r); });
    Show(d);
    EXPECT_EQ(gradesDuringTheCheck, 0);
    EXPECT_TRUE(testenv::WaitFor([&] { return d.L1->topLevelItemCount() > 0; }));
    // Exactly one read: the tick inside the wait was put off, neither lost nor answered twice.
    EXPECT_EQ(svc.count(kGrades), 1);
}

}  // namespace
