// Korean typed as a user types it: key by key on the X server, through the input method and its
// Hangul engine (ibus or fcitx5: tests/ime/with-ibus and tests/ime/with-fcitx5 start them), into
// the real screens against the loopback service.
// The last syllable is still being composed when a command face is clicked or the focus moves on
// to the next box (a click, a Tab, the program); the command must read it, and nothing the
// engine holds may land afterwards, neither in that box nor in the next. r l a a l s t n is 김민수
// on the standard keyboard.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QSettings>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>
#include <memory>

#include "common/journal_fixture.h"
#include "ime_fixture.h"
#include "common/test_env.h"
#include "counter/ui/frm_counter.h"
#include "foundation/app_globals.h"
#include "foundation/ui/composition.h"
#include "foundation/ui/screen_base.h"
#include "members/ui/frm_member_edit.h"
#include "members/ui/frm_member_list.h"
#include "members/ui/frm_register_shop.h"
#include "messaging/ui/frm_instant_sms.h"
#include "messaging/ui/frm_member_sms.h"
#include "messaging/sms_rules.h"
#include "notices/feedback_rules.h"
#include "notices/ui/frm_feedback_reply.h"
#include "foundation/lookup_tables.h"
#include "platform/ui/spread_grid.h"
#include "platform/utility_library.h"
#include "policy/ui/frm_point_coupon.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_main_mdi.h"

namespace {

using namespace imetest;

// 회원관리.
struct MemberSearch : Hosted<frm회원관리> {};

const QString kSearch = QStringLiteral("/program/SearchMember1.php");

TEST_F(MemberSearch, TheSyllableBeingComposedIsSearchedAndLandsNowhereAfter) {
    for (const bool byClick : {true, false}) {
        SCOPED_TRACE(byClick ? "검 색 clicked" : "Enter");
        const int before = svc.count(kSearch);
        Type(screen->txt검색어, "rlaalstn", QStringLiteral("김민"), QStringLiteral("수"));
        if (byClick)
            Click(screen->CMD(frm회원관리::eCmd검색));
        else
            Keys({"Return"});
        ASSERT_TRUE(Sent(kSearch, before + 1));
        EXPECT_EQ(svc.lastRequest(kSearch).field(QStringLiteral("textz")), QStringLiteral("김민수"));
        EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("&textz=김민수\r\n")));
        // The search empties the box: no syllable comes back into it.
        EXPECT_EQ(TextOnceSettled(screen->txt검색어), QString());
        screen->txt검색어->clear();
    }
}

// The memo shows the member and is read-only: what is typed there lands nowhere, and the box
// clicked next searches what is typed in it alone.
TEST_F(MemberSearch, HangulTypedIntoTheReadOnlyMemoLandsNowhere) {
    const QString memo = screen->txt메모->toPlainText();
    const Composing seen(screen->txt메모);
    TypeIntoReadOnly(screen->txt메모, seen);
    Type(screen->txt검색어, "rlaalstn", QStringLiteral("김민"), QStringLiteral("수"));
    Click(screen->CMD(frm회원관리::eCmd검색));
    ASSERT_TRUE(Sent(kSearch));
    EXPECT_EQ(svc.lastRequest(kSearch).field(QStringLiteral("textz")), QStringLiteral("김민수"));
    EXPECT_EQ(TextOnceSettled(screen->txt검색어), QString());
    EXPECT_EQ(screen->txt메모->toPlainText(), memo);
    EXPECT_EQ(seen.sent, QStringList());
}

// The counter, with a fresh day journal.
struct Counter : Hosted<frm적립사용> {
    void BeforeOpening() override { ASSERT_TRUE(journaltest::InstallFreshJournal()); }
};

TEST_F(Counter, HangulTypedIntoTheReadOnlyMemoLandsNowhere) {
    const QString memo = screen->txt메모->toPlainText();
    const Composing seen(screen->txt메모);
    TypeIntoReadOnly(screen->txt메모, seen);
    Type(screen->txt검색어, "rlaalstn", QStringLiteral("김민"), QStringLiteral("수"));
    EXPECT_EQ(screen->txt메모->toPlainText(), memo);
    Keys({"Return"});
    ASSERT_TRUE(Sent(kSearch));
    EXPECT_EQ(svc.lastRequest(kSearch).field(QStringLiteral("textz")), QStringLiteral("김민수"));
    EXPECT_EQ(seen.sent, QStringList());
}

// Every composition and key press the input method sends the program's widgets, before any
// filter of the program judges it.
class InputAnywhere : public QObject {
public:
    InputAnywhere() { qApp->installEventFilter(this); }
    ~InputAnywhere() override { qApp->removeEventFilter(this); }
    QStringList composed;
    QList<int> pressed;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType()) return false;
        if (e->type() == QEvent::InputMethod) composed << static_cast<QInputMethodEvent*>(e)->preeditString();
        if (e->type() == QEvent::KeyPress) pressed << static_cast<QKeyEvent*>(e)->key();
        return false;
    }
};

// What the user types during the search's wait is dropped, also by the input method: nothing of
// it lands in the box, during the wait or after it, nor does it join what is typed next, and
// Enter searches no second time.
TEST_F(MemberSearch, WhatIsTypedDuringTheWaitLandsNowhere) {
    struct Case {
        const char* name;
        QStringList keys;
        std::function<bool(const InputAnywhere&)> arrived;
    };
    const QList<Case> cases = {
        // Composed by the engine (동), dropped on its way to the box.
        {"Hangul", Letters("ehd"), [](const InputAnywhere& in) { return in.composed.contains(QStringLiteral("동")); }},
        // Not taken by the engine, which hands them on to the box itself.
        {"digits and Enter",
         {"9", "9", "Return"},
         [](const InputAnywhere& in) {
             return in.pressed == QList<int>({Qt::Key_9, Qt::Key_9, Qt::Key_Return});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        svc.clearRequests();
        Type(screen->txt검색어, "rlaalstn", QStringLiteral("김민"), QStringLiteral("수"));
        bool typedDuringTheWait = false;
        QString duringTheWait;
        testsvc::HoldFirstReply(
            svc, kSearch,
            [&] {
                const InputAnywhere input;
                Keys(c.keys);
                typedDuringTheWait = testenv::WaitFor([&] { return c.arrived(input); }, kPatienceMs);
                duringTheWait = screen->txt검색어->text();
            },
            [](const testsvc::Request&) {
                return testsvc::Reply::text(QStringLiteral("<menubrrs>num[3001]num name[김민수]name</menubrrs>"));
            });
        Click(screen->CMD(frm회원관리::eCmd검색));
        ASSERT_TRUE(Sent(kSearch));
        ASSERT_TRUE(testenv::WaitFor([&] { return screen->SPR0->MaxRows() == 1; }, kPatienceMs));
        EXPECT_TRUE(typedDuringTheWait);
        EXPECT_EQ(duringTheWait, QStringLiteral("김민수"));
        EXPECT_EQ(svc.lastRequest(kSearch).field(QStringLiteral("textz")), QStringLiteral("김민수"));
        EXPECT_EQ(TextOnceSettled(screen->txt검색어), QString());
        EXPECT_EQ(svc.count(kSearch), 1);
        screen->txt검색어->clear();
    }
}

TEST_F(KoreanInput, ATemplateSavedAtOnceKeepsItsLastSyllable) {
    auto* dlg = Make<frm즉시문자>();
    ShowWindow(*dlg);
    QPlainTextEdit* first = dlg->txt문자n[0];
    Type(first, "dkssud", QStringLiteral("안"), QStringLiteral("녕"));
    Click(dlg->CMD(0));
    const QString cfg = testenv::ProgramFolder() + QStringLiteral("/Plaxon.cfg");
    ASSERT_TRUE(testenv::WaitFor([&] { return QFile::exists(cfg); }, kPatienceMs));
    UtilityLibrary stored;
    stored.SetFileName(cfg);
    EXPECT_EQ(stored.ReadKey(QStringLiteral("즉시문자"), QStringLiteral("문자1")), QStringLiteral("안녕"));
    EXPECT_EQ(TextOnceSettled(first), QStringLiteral("안녕"));
}

TEST_F(KoreanInput, AnSmsSentAtOnceKeepsItsLastSyllable) {
    SetQentaSetting(QStringLiteral("Messaging"), QStringLiteral("SmsCode"), QStringLiteral("7304"));
    auto* dlg = Make<frmMvk문자전송>();
    dlg->m_CalleeNO = QStringLiteral("010-1234-5678");
    dlg->phonet->setText(dlg->m_CalleeNO);
    dlg->numt->setText(QStringLiteral("3001"));
    ShowWindow(*dlg);
    Type(dlg->Text1, "rkatkgkqslek", QStringLiteral("감사합니"), QStringLiteral("다"));
    Click(dlg->CMD(0));
    const QString path = QStringLiteral("/program/sendSMS.php");
    ASSERT_TRUE(Sent(path));
    EXPECT_EQ(svc.lastRequest(path).field(QStringLiteral("sendTEXT")), QStringLiteral("감사합니다"));
    EXPECT_EQ(boxes.shown.value(0), QStringLiteral("성공!"));
}

TEST_F(KoreanInput, AMemberRegisteredAtOnceKeepsTheLastSyllableOfTheName) {
    QSettings(QSettings::UserScope, QStringLiteral("Orvane")).setValue(QStringLiteral("MVK_Confirm/Type2"), QStringLiteral("1"));
    auto* dlg = Make<frmMvk회원등록_매장>();
    dlg->txt번호->setText(QStringLiteral("01086420000"));
    ShowWindow(*dlg);
    ASSERT_TRUE(testenv::WaitFor([&] { return dlg->L1->topLevelItemCount() > 0; }, kPatienceMs));
    dlg->txt생년월일->setText(QStringLiteral("20000505"));
    dlg->txt비밀번호->setText(QStringLiteral("7777"));
    dlg->Text5->setText(QStringLiteral("10000"));
    Type(dlg->txt고객명, "rlaalstn", QStringLiteral("김민"), QStringLiteral("수"));
    Click(dlg->CMD(2));
    const QString path = QStringLiteral("/program/MemberAddNoSecNoConfirm.php");
    ASSERT_TRUE(Sent(path));
    EXPECT_EQ(svc.lastRequest(path).field(QStringLiteral("name")), QStringLiteral("김민수"));
    EXPECT_EQ(boxes.shown, QStringList({"회원을 생성하시겠습니까?", "등록 완료!"}));
    const ShopMember* m = svc.shop().data().memberByPhone(QStringLiteral("01086420000"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, QStringLiteral("김민수"));
}

TEST_F(KoreanInput, AMemoSavedAtOnceKeepsItsLastSyllable) {
    auto* dlg = Make<frmMvk회원수정>();
    dlg->pht->setText(QStringLiteral("3001"));
    dlg->lbl전화->setText(QStringLiteral("010-1234-5678"));
    ShowWindow(*dlg);
    dlg->Text8->clear();
    Type(dlg->Text8, "ckdrktjr", QStringLiteral("창가"), QStringLiteral("석"));
    Click(dlg->CMD(0));
    const QString path = QStringLiteral("/program/MemberInfoEdit.php");
    ASSERT_TRUE(Sent(path));
    EXPECT_EQ(svc.lastRequest(path).field(QStringLiteral("memot")), QStringLiteral("창가석"));
    EXPECT_EQ(svc.shop().data().memberByNumber(QStringLiteral("3001"))->memo, QStringLiteral("창가석"));
}

// 회원 정보 수정 of member 3001 (김민수, 실버), its name box emptied for the name typed anew.
struct MemberEditing : KoreanInput {
    void Open() {
        dlg = Make<frmMvk회원수정>();
        dlg->pht->setText(QStringLiteral("3001"));
        dlg->lbl전화->setText(QStringLiteral("010-1234-5678"));
        ShowWindow(*dlg);
        ASSERT_EQ(dlg->Combo1->currentText(), QStringLiteral("실버"));
        memo = dlg->Text8->toPlainText();
        dlg->txt고객명->clear();
    }
    // Saved with 저 장 and 예 (the dialog closes): what the service received.
    testsvc::Request Saved() {
        const int before = svc.count(kSave);
        boxes.shown.clear();
        Click(dlg->CMD(0));
        EXPECT_TRUE(Sent(kSave, before + 1));
        EXPECT_EQ(boxes.shown, QStringList({"회원을 수정하시겠습니까?", "수정 완료!"}));
        return svc.lastRequest(kSave);
    }
    const QString kSave = QStringLiteral("/program/MemberInfoEdit.php");
    frmMvk회원수정* dlg = nullptr;
    QString memo;
};

TEST_F(MemberEditing, AClickIntoTheMemoLeavesTheSyllableInTheName) {
    Open();
    dlg->Text8->clear();
    Type(dlg->txt고객명, "rlaalstn", QStringLiteral("김민"), QStringLiteral("수"));
    // The click into the memo: the memo holds only what is typed there.
    Type(dlg->Text8, "ckdrktjr", QStringLiteral("창가"), QStringLiteral("석"));
    const testsvc::Request r = Saved();
    EXPECT_EQ(r.field(QStringLiteral("name")), QStringLiteral("김민수"));
    EXPECT_EQ(r.field(QStringLiteral("memot")), QStringLiteral("창가석"));
    const ShopMember* m = svc.shop().data().memberByNumber(QStringLiteral("3001"));
    EXPECT_EQ(m->name, QStringLiteral("김민수"));
    EXPECT_EQ(m->memo, QStringLiteral("창가석"));
}

TEST_F(MemberEditing, AClickOnTheGradeLeavesTheGradeAsChosen) {
    Open();
    // 강골: 골 is still being composed when the grade box is clicked; 골드 is a grade.
    Type(dlg->txt고객명, "rkdrhf", QStringLiteral("강"), QStringLiteral("골"));
    Click(dlg->Combo1);
    QAbstractItemView* list = dlg->Combo1->view();
    ASSERT_TRUE(testenv::WaitFor([&] { return list->isVisible(); }, kPatienceMs));
    // Closed again without a pick, by a click beside the list.
    Click(dlg->lbl전화);
    ASSERT_TRUE(testenv::WaitFor([&] { return !list->isVisible(); }, kPatienceMs));
    EXPECT_EQ(TextOnceSettled(dlg->txt고객명), QStringLiteral("강골"));
    EXPECT_EQ(dlg->Combo1->currentText(), QStringLiteral("실버"));
    const testsvc::Request r = Saved();
    EXPECT_EQ(r.field(QStringLiteral("name")), QStringLiteral("강골"));
    EXPECT_EQ(r.field(QStringLiteral("levelname")), QStringLiteral("실버"));
    EXPECT_EQ(r.field(QStringLiteral("levelnum")), QStringLiteral("2"));
}

// A click on the name's label commits the name there, and the input method lets the syllable
// go: the click into the memo a while later gives it no second time.
TEST_F(MemberEditing, AClickOnTheLabelLeavesTheSyllableOnce) {
    Open();
    dlg->Text8->clear();
    QLabel* caption = nullptr;
    for (QLabel* l : dlg->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("고 객 명")) caption = l;
    ASSERT_NE(caption, nullptr);
    Type(dlg->txt고객명, "rlaalstn", QStringLiteral("김민"), QStringLiteral("수"));
    Click(caption);
    ASSERT_TRUE(testenv::WaitFor([&] { return dlg->txt고객명->text() == QStringLiteral("김민수"); }, kPatienceMs));
    TakeAWhile();
    Type(dlg->Text8, "ckdrktjr", QStringLiteral("창가"), QStringLiteral("석"));
    const testsvc::Request r = Saved();
    EXPECT_EQ(r.field(QStringLiteral("name")), QStringLiteral("김민수"));
    EXPECT_EQ(r.field(QStringLiteral("memot")), QStringLiteral("창가석"));
}

// Tab, and Enter, which moves on to the next box as Tab does.
TEST_F(MemberEditing, AKeyThatMovesOnLeavesTheSyllableInTheName) {
    for (const char* key : {"Tab", "Return"}) {
        SCOPED_TRACE(key);
        Open();
        Type(dlg->txt고객명, "rlaalstn", QStringLiteral("김민"), QStringLiteral("수"));
        Keys({key});
        ASSERT_TRUE(testenv::WaitFor([&] { return !dlg->txt고객명->hasFocus(); }, kPatienceMs));
        const QPointer<QWidget> next = QApplication::focusWidget();
        ASSERT_NE(next, nullptr);
        // Read once the input method has settled: an answer of its own would have come by then.
        EXPECT_EQ(TextOnceSettled(dlg->Text8), memo);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(TextOf(next), QString()) << next->objectName().toStdString();
        EXPECT_EQ(dlg->txt고객명->text(), QStringLiteral("김민수"));
        const testsvc::Request r = Saved();
        EXPECT_EQ(r.field(QStringLiteral("name")), QStringLiteral("김민수"));
        EXPECT_EQ(r.field(QStringLiteral("levelname")), QStringLiteral("실버"));
    }
}

// A handler that puts the focus into another box (after a reply, after Enter) while the user
// is composing.
TEST_F(MemberEditing, TheProgramMovingTheFocusLeavesTheSyllableInTheName) {
    Open();
    Type(dlg->txt고객명, "rlaalstn", QStringLiteral("김민"), QStringLiteral("수"));
    dlg->Text8->setFocus();
    EXPECT_EQ(TextOnceSettled(dlg->Text8), memo);
    EXPECT_EQ(dlg->txt고객명->text(), QStringLiteral("김민수"));
    EXPECT_EQ(Saved().field(QStringLiteral("name")), QStringLiteral("김민수"));
}

struct ShopRegistration : KoreanInput {
    void SetUp() override {
        KoreanInput::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QSettings(QSettings::UserScope, QStringLiteral("Orvane")).setValue(QStringLiteral("MVK_Confirm/Type2"), QStringLiteral("1"));
        dlg = Make<frmMvk회원등록_매장>();
        dlg->txt번호->setText(QStringLiteral("01086420000"));
        ShowWindow(*dlg);
        ASSERT_TRUE(testenv::WaitFor([&] { return dlg->L1->topLevelItemCount() > 0; }, kPatienceMs));
        dlg->txt비밀번호->setText(QStringLiteral("7777"));
    }
    // Typed key by key into the birthday box after a click into it.
    void TypeBirthday(const char* keys, const QString& shown) {
        Click(dlg->txt생년월일);
        ASSERT_TRUE(testenv::WaitFor([&] { return dlg->txt생년월일->hasFocus(); }, kPatienceMs));
        Keys(Letters(keys));
        ASSERT_TRUE(testenv::WaitFor([&] { return dlg->txt생년월일->text() == shown; }, kPatienceMs))
            << dlg->txt생년월일->text().toStdString();
    }
    // 회원 생성 and 예: what the service received.
    testsvc::Request Registered() {
        Click(dlg->CMD(2));
        EXPECT_TRUE(Sent(kCreate));
        EXPECT_EQ(boxes.shown, QStringList({"회원을 생성하시겠습니까?", "등록 완료!"}));
        return svc.lastRequest(kCreate);
    }
    const QString kCreate = QStringLiteral("/program/MemberAddNoSecNoConfirm.php");
    frmMvk회원등록_매장* dlg = nullptr;
};

TEST_F(ShopRegistration, AClickIntoTheBirthdayLeavesTheSyllableInTheName) {
    Type(dlg->txt고객명, "rlaalstn", QStringLiteral("김민"), QStringLiteral("수"));
    TypeBirthday("19900101", QStringLiteral("19900101"));
    EXPECT_EQ(TextOnceSettled(dlg->txt고객명), QStringLiteral("김민수"));
    const testsvc::Request r = Registered();
    EXPECT_EQ(r.field(QStringLiteral("name")), QStringLiteral("김민수"));
    EXPECT_EQ(r.field(QStringLiteral("birthday")), QStringLiteral("19900101"));
    const ShopMember* m = svc.shop().data().memberByPhone(QStringLiteral("01086420000"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, QStringLiteral("김민수"));
}

// Hangul typed into the birthday box is composed there, and refused when it is committed: by
// the digit after it, or by a click into another box.
TEST_F(ShopRegistration, TheBirthdayBoxTakesNoHangul) {
    dlg->txt고객명->setText(QStringLiteral("김민수"));
    TypeBirthday("tn1990tn", QStringLiteral("1990"));
    Click(dlg->txt고객명);
    ASSERT_TRUE(testenv::WaitFor([&] { return dlg->txt고객명->hasFocus(); }, kPatienceMs));
    TypeBirthday("0101", QStringLiteral("19900101"));
    EXPECT_EQ(TextOnceSettled(dlg->txt고객명), QStringLiteral("김민수"));
    EXPECT_EQ(Registered().field(QStringLiteral("birthday")), QStringLiteral("19900101"));
}

// SNS 이벤트 of 포인트/쿠폰, which reads the coupon table the sign-in loads.
struct SnsEvent : Hosted<frm포인트쿠폰> {
    void BeforeOpening() override {
        Load_쿠폰();
        MainWindow();  // its current-screen label
    }
    void TearDown() override {
        Hosted::TearDown();
        DestroyMainWindow();
    }
};

TEST_F(SnsEvent, AClickIntoTheEventNameLeavesTheSyllableInTheRating) {
    Click(screen->CMD(5));  // a new event
    ASSERT_TRUE(testenv::WaitFor([&] { return screen->txtSNS명->hasFocus(); }, kPatienceMs));
    screen->txtSNS명->setText(QStringLiteral("인스타그램"));
    screen->txt지급->setText(QStringLiteral("1000"));
    Type(screen->txt평가방법, "gnrltjd", QStringLiteral("후기"), QStringLiteral("성"));
    Type(screen->txt이벤트명, "dlqpsxm", QStringLiteral("이벤"), QStringLiteral("트"));
    Click(screen->CMD(6));
    const QString path = QStringLiteral("/program/SNSOrder.php");
    ASSERT_TRUE(Sent(path));
    const testsvc::Request r = svc.lastRequest(path);
    EXPECT_EQ(r.field(QStringLiteral("EventName")), QStringLiteral("이벤트"));
    EXPECT_EQ(r.field(QStringLiteral("HowT2")), QStringLiteral("후기성"));
    EXPECT_EQ(boxes.shown, QStringList({"SNS이벤트를 등록 하시겠습니까?", "등록 완료!"}));
}

// 고객의 소리: the question is read-only; the reply clicked into next sends what is typed in it.
TEST_F(KoreanInput, HangulTypedIntoTheQuestionLandsNowhere) {
    auto* dlg = Make<frm고객의소리_답변>();
    dlg->m_MemberID = QStringLiteral("603");
    ShowWindow(*dlg);
    const QString question = QStringLiteral("디카페인 원두도 있었으면 좋겠어요.");
    ASSERT_EQ(dlg->txt내용->toPlainText(), question);
    ASSERT_EQ(dlg->txt답변->toPlainText(), QString());
    const Composing seen(dlg->txt내용);
    TypeIntoReadOnly(dlg->txt내용, seen);
    Type(dlg->txt답변, "rkatkgkqslek", QStringLiteral("감사합니"), QStringLiteral("다"));
    EXPECT_EQ(dlg->txt내용->toPlainText(), question);
    Click(dlg->CMD(0));
    const QString path = QString::fromUtf8(feedback::kReplyPath);
    ASSERT_TRUE(Sent(path));
    EXPECT_EQ(svc.lastRequest(path).field(QStringLiteral("comment")), QStringLiteral("감사합니다"));
    EXPECT_EQ(boxes.shown, QStringList({"답변을 저장하시겠습니까?"}));
    EXPECT_EQ(seen.sent, QStringList());
}

// 즉시문자: a message begun, then a template taken instead with its ▶ (a click that commits and
// leaves the focus in the message); typed on there a while later, nothing of the syllable begun
// comes back, and the template goes out as it stands.
TEST_F(KoreanInput, AnInstantSmsFromATemplateHoldsNothingTypedBefore) {
    auto* dlg = Make<frm즉시문자>();
    ShowWindow(*dlg);
    dlg->txt문자n[0]->setPlainText(QStringLiteral("감사합니다"));
    dlg->txt보낼번호->setText(QStringLiteral("010-1234-5678"));
    Type(dlg->txt문자, "dkssud", QStringLiteral("안"), QStringLiteral("녕"));
    Click(dlg->CMD(2));
    const QString message = sms::MessageWithLink(QStringLiteral("감사합니다"), dlg->txt주문코드->text());
    ASSERT_TRUE(testenv::WaitFor([&] { return dlg->txt문자->toPlainText() == message; }, kPatienceMs));
    TakeAWhile();
    EXPECT_EQ(TextOnceSettled(dlg->txt문자), message);
    Click(dlg->CMD(1));
    const QString path = QString::fromUtf8(sms::kInstantSmsPath);
    ASSERT_TRUE(Sent(path));
    EXPECT_EQ(svc.lastRequest(path).field(QStringLiteral("sendTEXT")),
              QString(message).replace(QStringLiteral("\n"), QStringLiteral("!줄!")));
    EXPECT_EQ(svc.lastRequest(path).field(QStringLiteral("sendphonetext")), QStringLiteral("01012345678"));
}

// Message boxes shown for real, each answered with a click on its OK through the X server once
// it has the keyboard: the texts of those shown, in order. The keyboard and the input method go
// to the box while it stands.
class RealBoxes {
public:
    RealBoxes() : m_kept(CurrentMsgBoxHook()) {
        SetMsgBoxHook(nullptr);
        QObject::connect(&m_look, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow()) return;
            if (box == m_answered) {
                // A click that went astray (the box moved meanwhile) is made again; a box that
                // takes none fails the test rather than holding it up.
                if (m_clicked.hasExpired(kPatienceMs)) {
                    ADD_FAILURE() << "the box took no click: " << box->text().toStdString();
                    box->reject();
                } else if (m_clicked.elapsed() >= kClickAgainMs * m_clicks) {
                    ++m_clicks;
                    Click(box->button(QMessageBox::Ok));
                }
                return;
            }
            m_answered = box;
            m_clicked.start();
            m_clicks = 1;
            shown << box->text();
            // The keyboard goes back to the window behind, as a window manager gives it.
            const QPointer<QWidget> behind = box->parentWidget() ? box->parentWidget()->window() : nullptr;
            QObject::connect(box, &QObject::destroyed, [behind] {
                if (behind) behind->activateWindow();
            });
            Click(box->button(QMessageBox::Ok));
        });
        m_look.start(10);
    }
    ~RealBoxes() { SetMsgBoxHook(m_kept); }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;
    QStringList shown;

private:
    static constexpr int kClickAgainMs = 3000;
    MsgBoxHook m_kept;
    QTimer m_look;
    QPointer<QMessageBox> m_answered;
    QElapsedTimer m_clicked;  // since the first click on it
    int m_clicks = 0;
};

// 문자 전송 with a text one syllable short of the limit: the syllable that goes over is refused
// with one box, though the next one is already being composed when the box comes.
TEST_F(KoreanInput, ASyllableOverTheSmsLimitIsRefusedOnce) {
    auto* dlg = Make<frmMvk문자전송>();
    dlg->m_CalleeNO = QStringLiteral("010-1234-5678");
    dlg->phonet->setText(dlg->m_CalleeNO);
    dlg->numt->setText(QStringLiteral("3001"));
    ShowWindow(*dlg);
    // 999 letters of 5 each in the LMS size: 4995, and a syllable counts 6.
    const QString nearly(999, QLatin1Char('a'));
    dlg->Text1->setPlainText(nearly);
    ASSERT_TRUE(sms::Measure(nearly).accepted);
    ASSERT_FALSE(sms::Measure(nearly + QStringLiteral("김")).accepted);
    ASSERT_TRUE(dlg->Text1->hasFocus());
    dlg->Text1->moveCursor(QTextCursor::End);
    RealBoxes real;
    // 김 is committed when the next ㅁ comes, and goes over.
    Keys(Letters("rlaa"));
    ASSERT_TRUE(testenv::WaitFor([&] { return !real.shown.isEmpty() && dlg->isActiveWindow(); }, kPatienceMs));
    EXPECT_EQ(TextOnceSettled(dlg->Text1), nearly);
    EXPECT_EQ(real.shown, QStringList{sms::LimitMessage()});
}

// Never freed: the leak of the program's own code that the suite's leak check
// (tests/ime/leak_check_test.sh) plants.
[[gnu::noinline]] void LoseACopy(const QString& text) { new QString(text + QLatin1Char('!')); }

// Loses a copy of the first composition the input method draws in the box, as it arrives: the
// frontend that delivered it is further down the stack, and lsan.supp lets that frontend's own
// leaks through.
class LosesTheFirstComposition : public QObject {
public:
    explicit LosesTheFirstComposition(QWidget* box) { box->installEventFilter(this); }
    bool lost = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::InputMethod && !lost && !static_cast<QInputMethodEvent*>(e)->preeditString().isEmpty()) {
            LoseACopy(static_cast<QInputMethodEvent*>(e)->preeditString());
            lost = true;
        }
        return false;
    }
};

// Run by the leak check alone: the leak is reported and the run fails.
TEST_F(KoreanInput, DISABLED_ALeakOfTheProgramIsReported) {
    auto* dlg = Make<frm즉시문자>();
    ShowWindow(*dlg);
    const LosesTheFirstComposition leak(dlg->txt문자);
    Type(dlg->txt문자, "dkssud", QStringLiteral("안"), QStringLiteral("녕"));
    EXPECT_TRUE(leak.lost);
}

}  // namespace
