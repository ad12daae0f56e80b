// Korean typed as a user types it: key by key on the X server, through ibus and its Hangul
// engine (tests/ime/with-ibus starts them), into the real screens against the loopback service.
// The last syllable is still being composed when a command face is clicked; the command must
// read it, and nothing the engine holds may land afterwards. r l a a l s t n is 김민수 on the
// standard keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/screen_base.h"
#include "members/frm_member_edit.h"
#include "members/frm_member_list.h"
#include "members/frm_register_shop.h"
#include "messaging/frm_instant_sms.h"
#include "messaging/frm_member_sms.h"
#include "platform/spread_grid.h"
#include "platform/utility_library.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

namespace {

constexpr int kPatienceMs = 20000;

// What the input method has drawn in a box and not yet committed, as the box receives it.
class Composing : public QObject {
public:
    explicit Composing(QWidget* box) : m_box(box) { box->installEventFilter(this); }
    ~Composing() override {
        if (m_box) m_box->removeEventFilter(this);
    }
    QString text;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::InputMethod) text = static_cast<QInputMethodEvent*>(e)->preeditString();
        return false;
    }

private:
    QPointer<QWidget> m_box;
};

QString TextOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(box)) return area->toPlainText();
    return {};
}

void Xdotool(const QStringList& args) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
}

class KoreanInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under tests/ime/with-ibus";
        testsvc::SignInToShop(svc);
    }
    void TearDown() override { windows.clear(); }

    // Shown and given the X server's keyboard focus, its opening work done.
    void ShowWindow(ScreenBase& w) {
        w.m_FirstActivated = true;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, kPatienceMs));
        ASSERT_TRUE(testenv::WaitFor([&] { return !w.m_FirstActivated; }, kPatienceMs));
        QCoreApplication::processEvents();
    }
    // A press and release of the left button on the middle of w, through the X server.
    static void Click(QWidget* w) {
        const QPoint at = w->mapToGlobal(w->rect().center());
        Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    // Keys by their names on the standard keyboard, one after the other, to the focused window.
    static void Keys(const QStringList& keys) { Xdotool(QStringList{"key", "--delay", "15"} + keys); }
    static QStringList Letters(const char* keys) {
        QStringList out;
        for (const char* k = keys; *k; ++k) out << QString(QLatin1Char(*k));
        return out;
    }
    // Clicks into box and types keys; returns once the box shows `committed` with `composing`
    // still being composed after it.
    void Type(QWidget* box, const char* keys, const QString& committed, const QString& composing) {
        Click(box);
        ASSERT_TRUE(testenv::WaitFor([&] { return box->hasFocus(); }, kPatienceMs));
        Composing drawn(box);
        Keys(Letters(keys));
        ASSERT_TRUE(testenv::WaitFor([&] { return TextOf(box) == committed && drawn.text == composing; }, kPatienceMs))
            << "the box holds \"" << TextOf(box).toStdString() << "\" composing \"" << drawn.text.toStdString() << "\"";
    }
    // Everything the input method was holding has come: the user types on into box (가) and the
    // box shows it being composed. Gives the box's text then.
    QString TextOnceSettled(QWidget* box) {
        Click(box);
        EXPECT_TRUE(testenv::WaitFor([&] { return box->hasFocus(); }, kPatienceMs));
        Composing drawn(box);
        Keys({"r", "k"});
        EXPECT_TRUE(testenv::WaitFor([&] { return drawn.text == QStringLiteral("가"); }, kPatienceMs));
        const QString text = TextOf(box);
        // And takes it back again.
        Keys({"BackSpace", "BackSpace"});
        EXPECT_TRUE(testenv::WaitFor([&] { return drawn.text.isEmpty(); }, kPatienceMs));
        EXPECT_EQ(TextOf(box), text);
        return text;
    }
    bool Sent(const QString& path, int n = 1) {
        return testenv::WaitFor([&] { return svc.count(path) >= n; }, kPatienceMs);
    }
    template <class W>
    W* Make() {
        windows.push_back(std::make_unique<W>());
        return static_cast<W*>(windows.back().get());
    }

    testsvc::TestService svc;
    ScopedMsgBoxAnswers boxes;
    std::vector<std::unique_ptr<QWidget>> windows;
};

// 회원관리 inside a window of its own, as the main window's client area holds it.
struct MemberSearch : KoreanInput {
    void SetUp() override {
        KoreanInput::SetUp();
        host = std::make_unique<QWidget>();
        host->resize(1022, 654);
        screen = new frm회원관리(host.get());
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get(), kPatienceMs));
        screen->m_FirstActivated = true;
        screen->ShowScreen();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        host.reset();
        KoreanInput::TearDown();
    }
    std::unique_ptr<QWidget> host;
    frm회원관리* screen = nullptr;
};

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

// Every composition the input method sends the program's windows, before any filter of the
// program judges it.
class ComposedAnywhere : public QObject {
public:
    ComposedAnywhere() { qApp->installEventFilter(this); }
    ~ComposedAnywhere() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::InputMethod && o->isWidgetType()) texts << static_cast<QInputMethodEvent*>(e)->preeditString();
        return false;
    }
};

// What the user types during the search's wait is dropped, also by the input method: after the
// wait nothing of it lands in the box, nor does it join what is typed next.
TEST_F(MemberSearch, WhatIsTypedDuringTheWaitLandsNowhere) {
    Type(screen->txt검색어, "rlaalstn", QStringLiteral("김민"), QStringLiteral("수"));
    bool typedDuringTheWait = false;
    testsvc::HoldFirstReply(
        svc, kSearch,
        [&] {
            // Composed by the engine (동), dropped on its way to the box.
            const ComposedAnywhere composed;
            Keys(Letters("ehd"));
            typedDuringTheWait = testenv::WaitFor([&] { return composed.texts.contains(QStringLiteral("동")); }, kPatienceMs);
        },
        [](const testsvc::Request&) {
            return testsvc::Reply::text(QStringLiteral("<menubrrs>num[3001]num name[김민수]name</menubrrs>"));
        });
    Click(screen->CMD(frm회원관리::eCmd검색));
    ASSERT_TRUE(Sent(kSearch));
    ASSERT_TRUE(testenv::WaitFor([&] { return screen->SPR0->MaxRows() == 1; }, kPatienceMs));
    EXPECT_TRUE(typedDuringTheWait);
    EXPECT_EQ(svc.lastRequest(kSearch).field(QStringLiteral("textz")), QStringLiteral("김민수"));
    EXPECT_EQ(TextOnceSettled(screen->txt검색어), QString());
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

}  // namespace
