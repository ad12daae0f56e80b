// In-store registration: the phone check, the confirmation mode and code sending (the state
// table), the grade list, the preview, the order of the creation's checks and its bodies.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include "foundation/lib_winhttp.h"
#include "members/ui/frm_register_shop.h"
#include "register_fixture.h"

namespace {
// Runs the in-store registration dialog from the phone check to the created member, against
// scripted replies or the sample shop. Opening with a number sends kCheck, whose reply decides
// whether the person's fields are locked and the password pane shown, and a timer loads the grades
// that the point preview needs. The confirmation mode kept in QSettings decides whether a code
// must be sent before the create button works. That button goes to kAdd with a code, to kAddNoCode
// without one, and to kAssociate when the birthday is missing. Tests store the mode and script the
// check's reply before opening.
const QString kCheck = QStringLiteral("/program/CheckPhone.php");
const QString kSend = QStringLiteral("/program/SendComfirmNumberSignUp.php");
const QString kResend = QStringLiteral("/program/SendComfirmNumberRefresh.php");
const QString kAdd = QStringLiteral("/program/MemberAddNoSec.php");
const QString kAddNoCode = QStringLiteral("/program/MemberAddNoSecNoConfirm.php");
const QString kAssociate = QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php");
const QString kGrades = QStringLiteral("/program/MemberLevelLoading.php");

// Writes the mode where the dialog looks for it on opening, so the call has to come first. "1"
// means registering without a code; SetUp clears the whole group, so a test that stores nothing
// starts with a code.
void StoreMode(const char* value) {
    QSettings(QSettings::UserScope, QStringLiteral("Orvane")).setValue(QStringLiteral("MVK_Confirm/Type2"), QString::fromUtf8(value));
}
QString StoredMode() {
    return QSettings(QSettings::UserScope, QStringLiteral("Orvane")).value(QStringLiteral("MVK_Confirm/Type2")).toString();
}

struct StoreReg : RegisterTest {
    // The number goes in before Open because the phone check runs on the first activation, and a
    // box still empty then checks nothing.
    void OpenWith(frmMvk회원등록_매장& dlg, const char* phone, ScopedMsgBoxAnswers* boxes = nullptr) {
        Q_UNUSED(boxes);
        dlg.txt번호->setText(QString::fromUtf8(phone));
        Open(dlg);
    }
    // The grades arrive after the dialog is shown, so this waits for the first row and returns
    // false if none comes in time.
    bool GradesLoaded(frmMvk회원등록_매장& dlg) {
        return testenv::WaitFor([&] { return dlg.L1->topLevelItemCount() > 0; }, 3000);
    }
    // Fills what a person gives at the counter.
    void Person(frmMvk회원등록_매장& dlg, const char* name = "홍길동", const char* birthday = "19901231") {
        dlg.txt고객명->setText(QString::fromUtf8(name));
        dlg.txt생년월일->setText(QString::fromUtf8(birthday));
    }
};
}  // namespace

TEST_F(StoreReg, PhoneCheckSendsTheDigits) {
    // This word in the reply stands for a person without an account, which leaves the fields open
    // to fill in.
    svc.setReply(kCheck, QStringLiteral("없습니당"));
    frmMvk회원등록_매장 dlg;
    OpenWith(dlg, "010-2468-1357");
    EXPECT_EQ(Fields(kCheck), QStringList({"ID", "PassWord", "phonet"}));
    EXPECT_EQ(Field(kCheck, "phonet"), "01024681357");
    EXPECT_TRUE(dlg.txt고객명->hasFocus());
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp_4"));
    EXPECT_TRUE(
        log.contains(QStringLiteral("번호_조회() ... ") + gServerBaseUrl + kCheck + "?ID=demo&PassWord=****&phonet=01024681357"));
    EXPECT_TRUE(log.contains(QStringLiteral("번호_조회() ... ResponseStr:\r\n없습니당")));
}

TEST_F(StoreReg, EmptyNumberChecksNothing) {
    frmMvk회원등록_매장 dlg;
    Open(dlg);
    EXPECT_EQ(svc.count(kCheck), 0);
    EXPECT_FALSE(dlg.PasswordPaneShown());
    // PastSaving stays empty when no check ran; a check that reports an account without savings
    // leaves "0" instead.
    EXPECT_TRUE(dlg.PastSaving().isEmpty());
    EXPECT_TRUE(dlg.txt번호->hasFocus());
    ASSERT_TRUE(GradesLoaded(dlg));
    dlg.Text5->setText(QStringLiteral("10000"));
    // The preselected grade gives 5 percent here, and the empty past savings add nothing: 10000
    // makes 500.
    EXPECT_EQ(dlg.Label12->text(), QStringLiteral("과거 적립건과 함께 500P 가 적립예정."));
}

TEST_F(StoreReg, MemberOfTheShopClosesAtOnce) {
    frmMvk회원등록_매장 dlg;
    // The answers have to be in place before opening, as the check shows its message while the
    // dialog opens.
    ScopedMsgBoxAnswers boxes(true);
    OpenWith(dlg, "01012345678");
    EXPECT_EQ(boxes.shown, QStringList({"플락슨계정이 이미 매장에 가입되어있습니다!"}));
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(StoreReg, NewPersonWithEarlierSavings) {
    // Two saving records of 1000 and 500, with their sum in pointz: the records become the rows of
    // L2, and 1500 is what Label11 and PastSaving must show.
    svc.setReply(kCheck,
                 QStringLiteral("없습니당 <saving>savingre[2024-03-01]savingre savingpo[1000]savingpo</saving>"
                                "<saving>savingre[2024-03-09]savingre savingpo[500]savingpo</saving> pointz[1500]pointz"));
    frmMvk회원등록_매장 dlg;
    ScopedMsgBoxAnswers boxes(true);
    OpenWith(dlg, "01099990000");
    EXPECT_TRUE(boxes.shown.isEmpty());
    ASSERT_EQ(dlg.L2->topLevelItemCount(), 2);
    EXPECT_EQ(dlg.L2->topLevelItem(1)->text(0), "2024-03-09");
    EXPECT_EQ(dlg.L2->topLevelItem(1)->text(1), "500");
    EXPECT_EQ(dlg.Label11->text(), QStringLiteral("총 : 1500P"));
    EXPECT_EQ(dlg.PastSaving(), "1500");
    EXPECT_TRUE(dlg.PasswordPaneShown());
    EXPECT_FALSE(dlg.fr비밀번호->isHidden());
    for (QWidget* w : {static_cast<QWidget*>(dlg.txt고객명), static_cast<QWidget*>(dlg.txt생년월일),
                       static_cast<QWidget*>(dlg.Option1), static_cast<QWidget*>(dlg.txt번호)})
        EXPECT_TRUE(w->isEnabled());
    // Either order of check and grade list ends with the same summary.
    ASSERT_TRUE(GradesLoaded(dlg));
    // The amount is still 0, so the summary holds the past 1500 alone, here with a thousands
    // separator that PastSaving does not have.
    EXPECT_EQ(dlg.Label12->text(), QStringLiteral("과거 적립건과 함께 1,500P 가 적립예정."));
}

TEST_F(StoreReg, AccountElsewhereFillsAndLocks) {
    // Each value stands between its tag's name, as in name[...]name, and the word for a missing
    // account does not appear, so the dialog treats the person as one with an account elsewhere.
    svc.setReply(kCheck, QStringLiteral("name[정하늘]name birthday[19950420]birthday sex[여성]sex"));
    frmMvk회원등록_매장 dlg;
    ScopedMsgBoxAnswers boxes(true);
    OpenWith(dlg, "01033334444");
    EXPECT_EQ(boxes.shown,
              QStringList({"플락슨계정은 존재하지만,\r\n매장에 가입되어있지않습니다.\r\n\r\n매장가입을 진행합니다."}));
    EXPECT_EQ(dlg.txt고객명->text(), QStringLiteral("정하늘"));
    EXPECT_EQ(dlg.txt생년월일->text(), "19950420");
    EXPECT_TRUE(dlg.Option2->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(dlg.txt고객명), static_cast<QWidget*>(dlg.txt생년월일),
                       static_cast<QWidget*>(dlg.Option1), static_cast<QWidget*>(dlg.Option2), static_cast<QWidget*>(dlg.txt번호)})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(dlg.PasswordPaneShown());
    EXPECT_EQ(dlg.PastSaving(), "0");
}

TEST_F(StoreReg, FailedCheckIsNotTakenForAnAccount) {
    // Both rounds send an empty body and differ only in the status; neither may lock the fields or
    // report an account.
    for (int status : {500, 200}) {
        svc.setReply(kCheck, QString(), status);  // an error page, or an empty answer
        frmMvk회원등록_매장 dlg;
        ScopedMsgBoxAnswers boxes(true);
        OpenWith(dlg, "01099990000");
        EXPECT_EQ(boxes.shown, QStringList({"실패! 다시 시도해주세요."})) << status;
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(dlg.txt고객명->isEnabled());
        EXPECT_TRUE(dlg.txt번호->isEnabled());
        EXPECT_FALSE(dlg.PasswordPaneShown());
    }
}

TEST_F(StoreReg, ConfirmationModeFromTheSettingsStore) {
    // Of these values only "1" selects registering without a code; a missing, other or unreadable
    // one falls back to 0, which demands the code.
    const struct {
        const char* stored;
        int mode;
    } cases[] = {{nullptr, 0}, {"0", 0}, {"1", 1}, {"2", 0}, {"-1", 0}, {"abc", 0}};
    for (const auto& c : cases) {
        // A value stored by an earlier round or test would still be there, so the case without one
        // has to remove it.
        if (c.stored)
            StoreMode(c.stored);
        else
            QSettings(QSettings::UserScope, QStringLiteral("Orvane")).remove(QStringLiteral("MVK_Confirm"));
        frmMvk회원등록_매장 dlg;
        Open(dlg);
        EXPECT_EQ(dlg.ConfirmMode(), c.mode) << (c.stored ? c.stored : "none");
        EXPECT_EQ(dlg.fr문자인증->isHidden(), c.mode == 1);
        EXPECT_EQ(dlg.CMD(2)->isEnabled(), c.mode == 1);
    }
}

// The state table: confirmation pane, send button, create button.
TEST_F(StoreReg, CodeSendingStates) {
    struct State {
        bool pane, send, create;
    };
    // isHidden asks about the widget's own flag, so the answer does not depend on whether its
    // parent is on screen.
    const auto state = [](frmMvk회원등록_매장& d) {
        return State{!d.fr문자인증->isHidden(), !d.CMD(1)->isHidden(), d.CMD(2)->isEnabled()};
    };
    const auto expect = [&](frmMvk회원등록_매장& d, State s, const char* step) {
        const State now = state(d);
        EXPECT_EQ(now.pane, s.pane) << step;
        EXPECT_EQ(now.send, s.send) << step;
        EXPECT_EQ(now.create, s.create) << step;
    };
    frmMvk회원등록_매장 dlg;
    OpenWith(dlg, "01099990000");
    expect(dlg, {true, true, false}, "with code, not sent");
    {
        ScopedMsgBoxAnswers boxes(false);
        Click(dlg, 1);
        EXPECT_EQ(boxes.shown, QStringList({"인증번호를 전송하시겠습니까?"}));
        EXPECT_EQ(svc.count(kSend), 0);
    }
    {
        svc.setReply(kSend, QStringLiteral("실패"));
        ScopedMsgBoxAnswers boxes(true);
        Click(dlg, 1);
        EXPECT_EQ(boxes.shown.value(1), QStringLiteral("실패! 다시 시도해주세요."));
        expect(dlg, {true, true, false}, "failed send");
        // Without this the scripted failure would answer the next send too, and the shop's own
        // success could not be seen.
        svc.clearReplies();
    }
    {
        ScopedMsgBoxAnswers boxes(true);
        Click(dlg, 1);
        // Only the question was shown: a successful send is told by the state alone, the send
        // button gone and the create button enabled.
        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(Fields(kSend), QStringList({"ID", "PassWord", "checks", "phonet"}));
        EXPECT_EQ(Field(kSend, "checks"), QStringLiteral("관리회원추가"));
        EXPECT_EQ(Field(kSend, "phonet"), "01099990000");
        expect(dlg, {true, false, true}, "with code, sent");
    }
    Click(dlg, 4);
    expect(dlg, {false, false, true}, "without code");
    Click(dlg, 3);
    expect(dlg, {true, false, false}, "back to with code after a send");
    EXPECT_EQ(dlg.CMD(3)->ReleasedFace(), 0);
}

TEST_F(StoreReg, SentBeforeAsksToResend) {
    // A resend that fails or is declined leaves the dialog as before the first press, send button
    // shown and creation disabled; only a successful one counts as a sent code.
    const struct {
        bool yes;
        const char* second;
        bool sendShown, create;
        int resends;
    } cases[] = {{true, "재전송 성공", false, true, 1}, {true, "실패", true, false, 1}, {false, "", true, false, 0}};
    for (const auto& c : cases) {
        svc.clearRequests();
        svc.setReply(kSend, QStringLiteral("전송내역 있음"));
        svc.setReply(kResend, QString::fromUtf8(c.second));
        frmMvk회원등록_매장 dlg;
        OpenWith(dlg, "01099990000");
        ScopedMsgBoxAnswers boxes(true, {true, c.yes});
        Click(dlg, 1);
        EXPECT_EQ(boxes.shown.value(1), QStringLiteral("이미 전송내역이 있습니다.\r\n재전송하시겠습니까?"));
        EXPECT_EQ(svc.count(kResend), c.resends);
        EXPECT_EQ(!dlg.CMD(1)->isHidden(), c.sendShown);
        EXPECT_EQ(dlg.CMD(2)->isEnabled(), c.create);
        if (c.resends) {
            EXPECT_EQ(Fields(kResend), QStringList({"ID", "PassWord", "checks", "phonet"}));
            EXPECT_EQ(Field(kResend, "checks"), QStringLiteral("관리회원추가"));
            EXPECT_TRUE(testenv::ReadDayLog("_WinHttp_4").contains(QStringLiteral("인증번호_전송(2) ... ResponseStr:")));
        }
    }
}

TEST_F(StoreReg, GradeListAfterShowAndPreview) {
    // The second grade has no card and cashcard, which must give a bare "%" in those columns.
    // Points are grouped as 1,234,567, and a 0 shows as an empty cell.
    svc.setReply(kGrades, QStringLiteral("<menubrrs>num[11]num levelnum[1]levelnum levelname[일반]levelname cash[2.5]cash "
                                         "card[2]card cashcard[1]cashcard point[0]point</menubrrs>"
                                         "<menubrrs>num[12]num levelnum[2]levelnum levelname[VIP]levelname cash[7]cash "
                                         "point[1234567]point</menubrrs>"));
    frmMvk회원등록_매장 dlg;
    dlg.m_FirstActivated = true;
    EXPECT_EQ(svc.count(kGrades), 0);  // nothing before the dialog is shown
    Open(dlg);
    ASSERT_TRUE(GradesLoaded(dlg));
    EXPECT_EQ(svc.count(kGrades), 1);
    ASSERT_EQ(dlg.L1->topLevelItemCount(), 2);
    QStringList row0, row1;
    for (int c = 0; c < 7; ++c) row0 << dlg.L1->topLevelItem(0)->text(c), row1 << dlg.L1->topLevelItem(1)->text(c);
    EXPECT_EQ(row0, QStringList({"11", "1", "일반", "2.5%", "2%", "1%", ""}));
    EXPECT_EQ(row1, QStringList({"12", "2", "VIP", "7%", "%", "%", "1,234,567"}));
    EXPECT_EQ(dlg.Combo1->currentIndex(), 0);
    EXPECT_EQ(dlg.List1->count(), 2);
    EXPECT_EQ(dlg.Label9->text(), QStringLiteral("적립예정 : 0P\n"));
    dlg.Text5->setText(QStringLiteral("12350"));
    // 12350 at 2.5 percent is 308.75 and is cut to 308; the second grade's 7 percent gives 864.5,
    // cut to 864.
    EXPECT_EQ(dlg.Label9->text(), QStringLiteral("적립예정 : 308P\n"));
    EXPECT_EQ(dlg.Label12->text(), QStringLiteral("과거 적립건과 함께 308P 가 적립예정."));
    dlg.Combo1->setCurrentIndex(1);
    EXPECT_EQ(dlg.Label9->text(), QStringLiteral("적립예정 : 864P\n"));
    // Once per opening: the timer that read the list has stopped.
    EXPECT_FALSE(dlg.Timer1->isActive());
    EXPECT_EQ(svc.count(kGrades), 1);
    EXPECT_TRUE(testenv::ReadDayLog("_WinHttp_4").contains(QStringLiteral("Timer1_Timer() ... ResponseStr:")));
}

TEST_F(StoreReg, RefusalsSendNothing) {
    // The first case has both a short password and an empty name, and the password is what gets
    // reported. The second has a password that is long enough and fails on the phone, which is not
    // a mobile number.
    const struct {
        const char* phone;
        const char* checkReply;
        const char* password;
        const char* name;
        const char* message;
    } cases[] = {
        {"01099990000", "없습니당", "123", "", "비밀번호는 4자리 이상이어야 합니다!"},
        {"0315550199", "없습니당", "1234", "홍길동", "휴대전화번호 오류입니다!"},
        // The name is stored in the member's tagged records: their marks cannot be in it.
        {"01099990001", "없습니당", "1234", "홍]name", "고객명에 \"]name\"는 쓸 수 없습니다.\r\n[ ] 기호를 빼고 입력해주세요."},
    };
    for (const auto& c : cases) {
        svc.clearRequests();
        svc.setReply(kCheck, QString::fromUtf8(c.checkReply));
        // Without the stored "1" the create button would be disabled until a code was sent, and
        // the checks would not be reached.
        StoreMode("1");
        frmMvk회원등록_매장 dlg;
        OpenWith(dlg, c.phone);
        dlg.txt비밀번호->setText(QString::fromUtf8(c.password));
        Person(dlg, c.name);
        ScopedMsgBoxAnswers boxes(true);
        Click(dlg, 2);
        // One box only: a refused input is reported before the question whether to create the
        // member.
        EXPECT_EQ(boxes.shown, QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(svc.count(kAdd) + svc.count(kAddNoCode) + svc.count(kAssociate), 0);
        EXPECT_TRUE(dlg.isVisible());
    }
}

TEST_F(StoreReg, AssociateWhenBirthdayIsMissing) {
    StoreMode("1");
    frmMvk회원등록_매장 dlg;
    OpenWith(dlg, "010-7777-1212");
    dlg.txt비밀번호->setText(QStringLiteral("abcd"));
    // An empty birthday turns the press into the registration of an associate member, with its own
    // question and endpoint.
    Person(dlg, "홍길동", "");
    dlg.Text8->setPlainText(QStringLiteral("a\nb"));
    dlg.Check1->setChecked(true);
    dlg.Text5->setText(QStringLiteral("5000"));
    ScopedMsgBoxAnswers boxes(true);
    Click(dlg, 2);
    EXPECT_EQ(boxes.shown, QStringList({"준회원으로 등록하시겠습니까?", "등록 완료!"}));
    EXPECT_EQ(Fields(kAssociate), QStringList({"ID", "PassWord", "phonet", "SavingText", "memotext"}));
    EXPECT_EQ(Field(kAssociate, "phonet"), "01077771212");
    // The body has no totalPrice, so the 5000 in Text5 does not travel, and SavingText does not
    // take it over.
    EXPECT_EQ(Field(kAssociate, "SavingText"), "0");
    // The line break travels as CR LF here, whereas the full registration writes the mark !줄바꿈! in
    // its place.
    EXPECT_EQ(Field(kAssociate, "memotext"), "a\r\nb");
    EXPECT_FALSE(dlg.isVisible());
    ShopMember* m = Member("01077771212");
    // Member returns null for a phone the shop does not hold, so this guards the read below.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->grade, QStringLiteral("준회원"));
    EXPECT_TRUE(testenv::ReadDayLog("_WinHttp_4").contains(QStringLiteral("준회원_등록() ... ")));
}

TEST_F(StoreReg, AssociateRepliesAndNo) {
    // The first reply holds both 코드있어 and 성공, and the word for an existing account wins, so
    // success may only be tested after it.
    const struct {
        const char* reply;
        bool yes;
        QStringList shown;
        bool closes;
    } cases[] = {
        {"코드있어 성공", true, {"준회원으로 등록하시겠습니까?", "이미 계정이 존재합니다!"}, true},
        {"성공", true, {"준회원으로 등록하시겠습니까?", "등록 완료!"}, true},
        {"실패", true, {"준회원으로 등록하시겠습니까?", "실패! 다시 시도해주세요."}, false},
        // "이미가입" is the service's refusal here: the failure box, the dialog kept.
        {"이미가입", true, {"준회원으로 등록하시겠습니까?", "실패! 다시 시도해주세요."}, false},
        {"성공", false, {"준회원으로 등록하시겠습니까?"}, false},
    };
    StoreMode("1");
    for (const auto& c : cases) {
        svc.clearRequests();
        svc.setReply(kAssociate, QString::fromUtf8(c.reply));
        frmMvk회원등록_매장 dlg;
        Open(dlg);
        // Set after opening, so no phone check runs; name and birthday stay empty, which leads to
        // the associate question.
        dlg.txt번호->setText(QStringLiteral("01077771313"));
        ScopedMsgBoxAnswers boxes(true, {c.yes});
        Click(dlg, 2);
        EXPECT_EQ(boxes.shown, c.shown) << c.reply;
        EXPECT_EQ(svc.count(kAssociate), c.yes ? 1 : 0);
        EXPECT_EQ(dlg.isVisible(), !c.closes) << c.reply;
        if (c.shown.size() > 1 && c.shown[1].startsWith(QStringLiteral("실패"))) {
            EXPECT_EQ(boxes.calls[1].title, QStringLiteral("회원 등록"));
        }
    }
}

TEST_F(StoreReg, CreationBodyWithCode) {
    // A person without an account gets the password pane, and only with the pane shown does
    // loginpw carry what is typed.
    svc.setReply(kCheck, QStringLiteral("없습니당"));
    svc.setReply(kAdd, QStringLiteral("등록 완료"));
    frmMvk회원등록_매장 dlg;
    OpenWith(dlg, "010-5151-6262");
    ASSERT_TRUE(GradesLoaded(dlg));
    dlg.Combo1->setCurrentIndex(1);  // 실버
    Person(dlg);
    dlg.Option2->setChecked(true);
    dlg.Option4->setChecked(true);
    dlg.Check5->setChecked(true);
    dlg.Check6->setChecked(true);
    dlg.Check2->setChecked(true);
    dlg.Check4->setChecked(true);
    dlg.Text8->setPlainText(QStringLiteral("a\nb"));
    dlg.txt비밀번호->setText(QStringLiteral("p&ss=1"));
    // The five boxes checked in this test account for the five Y values expected below:
    // levelfrozen, snsf, snse, pwsmsyn and pointcheck.
    dlg.chk비밀번호_문자보내기->setChecked(true);
    dlg.Text5->setText(QStringLiteral("20000"));
    {
        ScopedMsgBoxAnswers boxes(true);
        // The code has to be sent first, since the create button is disabled in this mode until
        // then.
        Click(dlg, 1);
    }
    dlg.txt인증번호->setText(QStringLiteral("4321"));
    ScopedMsgBoxAnswers boxes(true);
    Click(dlg, 2);
    EXPECT_EQ(boxes.shown, QStringList({"회원을 생성하시겠습니까?", "등록 완료!"}));
    EXPECT_EQ(StoredMode(), "0");
    EXPECT_EQ(Fields(kAdd), QStringList({"ID", "PassWord", "name", "birthday", "sex", "levelname", "levelnum", "levelfrozen",
                                         "snst", "birthcheck", "loginpw", "pwsmsyn", "confirm", "totalPrice", "pointcheck",
                                         "paytype", "memot", "phonet"}));
    const QStringList expected = {"demo",     "demo1234",   "홍길동",
                                  "19901231", "여성",       "실버",
                                  "2",        "Y",          " snsi[N]snsi snsf[Y]snsf snsb[N]snsb snse[Y]snse",
                                  "음력",     "p&ss=1",     "Y",
                                  "4321",     "20000",      "Y",
                                  "현금",     "a!줄바꿈!b", "01051516262"};
    const auto r = svc.lastRequest(kAdd);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(r.fields.value(i).second, expected[i]) << r.fields.value(i).first.toStdString();
    // Sent unencoded, the & would end the field and the rest would be read as another one, so the
    // raw text is checked as well.
    EXPECT_EQ(RawField(kAdd, "loginpw"), "p%26ss%3D1");
    const QString log = testenv::ReadDayLog("_WinHttp_4");
    EXPECT_TRUE(log.contains(QStringLiteral("회원_생성() ... ") + gServerBaseUrl + kAdd));
    EXPECT_TRUE(log.contains(QStringLiteral("&loginpw=****&")));
    // The mask has to cover the password in its encoded form, the one the request carries.
    EXPECT_FALSE(log.contains(QStringLiteral("p%26ss")));
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(StoreReg, WithoutCodeNoConfirmField) {
    svc.setReply(kCheck, QStringLiteral("계정있음 name[정하늘]name birthday[19950420]birthday sex[남성]sex"));
    svc.setReply(kAddNoCode, QStringLiteral("완료"));
    frmMvk회원등록_매장 dlg;
    ScopedMsgBoxAnswers boxes(true);
    OpenWith(dlg, "01033334444");
    Click(dlg, 4);
    dlg.txt비밀번호->setText(QStringLiteral("x"));  // the pane is hidden: not sent
    Click(dlg, 2);
    EXPECT_EQ(StoredMode(), "1");
    EXPECT_EQ(svc.count(kAdd), 0);
    const QStringList names = Fields(kAddNoCode);
    EXPECT_FALSE(names.contains("confirm"));
    // With a code, confirm stands between these two; without one they have to be neighbours.
    EXPECT_EQ(names.indexOf("pwsmsyn") + 1, names.indexOf("totalPrice"));
    EXPECT_EQ(Field(kAddNoCode, "loginpw"), "");
    EXPECT_EQ(Field(kAddNoCode, "sex"), "남성");
    EXPECT_EQ(Field(kAddNoCode, "snst"), " snsi[N]snsi snsf[N]snsf snsb[N]snsb snse[N]snse");
    EXPECT_EQ(Field(kAddNoCode, "pointcheck"), "N");
    EXPECT_EQ(Field(kAddNoCode, "birthcheck"), "양력");
}

TEST_F(StoreReg, CreationReplies) {
    // 이미 있음 완료 contains the success word as well, and must still be reported as an existing
    // account. A wrong code or a plain failure keeps the dialog for a correction.
    const struct {
        const char* reply;
        const char* message;
        bool closes;
    } cases[] = {
        {"문자열틀림", "인증번호를 확인해주세요!", false},
        {"이미 있음 완료", "이미 계정이 존재합니다!", true},
        {"등록 완료", "등록 완료!", true},
        {"실패", "실패! 다시 시도해주세요.", false},
        // No verdict: the member may have been made, and is not offered again.
        {"오류",
         "서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: 오류\r\n회원을 조회하여 등록되었는지 확인한 뒤 "
         "다시 시도해주세요.",
         true},
        {"", "서버의 응답을 받지 못했습니다.\r\n회원을 조회하여 등록되었는지 확인한 뒤 다시 시도해주세요.", true},
    };
    StoreMode("1");
    for (const auto& c : cases) {
        svc.setReply(kAddNoCode, QString::fromUtf8(c.reply));
        frmMvk회원등록_매장 dlg;
        Open(dlg);
        // Entered after opening, so no phone check comes before the creation.
        dlg.txt번호->setText(QStringLiteral("01044445555"));
        Person(dlg);
        ScopedMsgBoxAnswers boxes(true);
        Click(dlg, 2);
        EXPECT_EQ(boxes.shown.value(1), QString::fromUtf8(c.message)) << c.reply;
        EXPECT_EQ(dlg.isVisible(), !c.closes) << c.reply;
        EXPECT_TRUE(dlg.CMD(2)->isEnabled());
        EXPECT_EQ(dlg.txt고객명->text(), QStringLiteral("홍길동"));
    }
}

TEST_F(StoreReg, ModeIsRememberedEvenWhenDeclined) {
    frmMvk회원등록_매장 dlg;
    Open(dlg);
    dlg.txt번호->setText(QStringLiteral("01044445555"));
    Person(dlg);
    Click(dlg, 4);
    ScopedMsgBoxAnswers boxes(false);
    Click(dlg, 2);
    EXPECT_EQ(boxes.shown, QStringList({"회원을 생성하시겠습니까?"}));
    // The mode is stored whatever the answer to the question, so a no keeps the choice but sends
    // nothing.
    EXPECT_EQ(StoredMode(), "1");
    EXPECT_EQ(svc.count(kAddNoCode), 0);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(StoreReg, KeysOfTheNumberBoxes) {
    frmMvk회원등록_매장 dlg;
    Open(dlg);
    for (QLineEdit* box : {dlg.txt번호, dlg.txt생년월일, dlg.txt인증번호}) {
        box->setFocus();
        // The letter, hyphen and blank are dropped one by one, leaving 0123.
        QTest::keyClicks(box, QStringLiteral("01a-2 3"));
        EXPECT_EQ(box->text(), "0123") << box->objectName().toStdString();
    }
    dlg.Text5->setFocus();
    QTest::keyClicks(dlg.Text5, QStringLiteral("x12"));
    EXPECT_EQ(dlg.Text5->text(), "12");
    dlg.txt번호->setFocus();
    QTest::keyClick(dlg.txt번호, Qt::Key_Return);
    EXPECT_TRUE(dlg.txt고객명->hasFocus());
    EXPECT_EQ(svc.count(kCheck), 0);  // typing a number later starts no check
}

// What an input method brings into those boxes is held to their keys: a commit of digits goes
// in, any other is refused (Hangul composed there, committed by the next key or a click).
TEST_F(StoreReg, InputMethodTextOfTheNumberBoxes) {
    frmMvk회원등록_매장 dlg;
    Open(dlg);
    for (QLineEdit* box : {dlg.txt번호, dlg.txt생년월일, dlg.txt인증번호}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        box->clear();
        testenv::PutText(box, QStringLiteral("19"), testenv::TextWay::InputMethod);
        // An empty commit with 수 as preedit text stands for the syllable still being composed; the
        // following line commits it, and it is refused.
        testenv::SendInputMethod(box, QString(), QStringLiteral("수"));
        testenv::SendInputMethod(box, QStringLiteral("수"));
        // One wrong character refuses the whole commit, so the 9 does not go in; 19 and the later
        // 90 make 1990.
        testenv::PutText(box, QStringLiteral("9o"), testenv::TextWay::InputMethod);
        testenv::PutText(box, QStringLiteral("90"), testenv::TextWay::InputMethod);
        EXPECT_EQ(box->text(), "1990");
    }
}

// The whole road in the sample shop: code sent, person registered, then found by the search.
TEST_F(StoreReg, SampleShopRegistersAMemberThatCanBeFound) {
    frmMvk회원등록_매장 dlg;
    // No reply is scripted in this test, so the phone must be one the sample shop does not know,
    // or the password pane would stay hidden.
    OpenWith(dlg, "01086420000");
    ASSERT_TRUE(dlg.PasswordPaneShown());
    ASSERT_TRUE(GradesLoaded(dlg));
    Person(dlg, "윤서아", "20000505");
    dlg.txt비밀번호->setText(QStringLiteral("7777"));
    dlg.Text5->setText(QStringLiteral("10000"));
    dlg.Text8->setPlainText(QStringLiteral("첫 방문\n창가석"));
    {
        ScopedMsgBoxAnswers boxes(true);
        Click(dlg, 1);
    }
    // A wrong code is refused by the shop but keeps the dialog open, so the right one can be typed
    // without sending again.
    dlg.txt인증번호->setText(QStringLiteral("1111"));
    {
        ScopedMsgBoxAnswers boxes(true);
        Click(dlg, 2);
        EXPECT_EQ(boxes.shown.value(1), QStringLiteral("인증번호를 확인해주세요!"));
    }
    dlg.txt인증번호->setText(QStringLiteral("1234"));
    ScopedMsgBoxAnswers boxes(true);
    Click(dlg, 2);
    EXPECT_EQ(boxes.shown.value(1), QStringLiteral("등록 완료!"));
    ShopMember* m = Member("01086420000");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, QStringLiteral("윤서아"));
    EXPECT_EQ(m->grade, QStringLiteral("일반"));
    // The 10000 typed above at the 5 percent of the preselected grade.
    EXPECT_EQ(m->points, 500);
    EXPECT_EQ(m->memo, QStringLiteral("첫 방문!줄바꿈!창가석"));
    // The search asks over HTTP, showing that the new member reaches other requests and not just
    // the shop's data.
    const QString found = GetWinHttp(gServerBaseUrl + "/program/SearchMember1.php",
                                     RequestBody().add(QStringLiteral("textz"), QStringLiteral("01086420000")).text());
    EXPECT_TRUE(found.contains(QStringLiteral("name[윤서아]name")));
}
