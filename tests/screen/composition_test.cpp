// The composition of the focus box is committed before a click, a shortcut or a close acts and
// before a wait; the input method's answer to that commit is dropped, also when Qt committed it
// before moving the focus to another box, and so is what it composed during a wait. The input method is played here by the events
// it sends (the offscreen platform has none); tests/ime types through the real one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/test_env.h"
#include "foundation/ui/composition.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/screen_base.h"
#include "foundation/ui/service_wait.h"
#include "foundation/wait_scope.h"
#include "platform/ui/spread_grid.h"
#include "service/test_service.h"

namespace {

// Each way in which the user makes this screen act, and the search line's text the act read.
class Screen : public ScreenBase {
public:
    Screen() : ScreenBase(QStringLiteral("frmComposition")) {
        resize(500, 400);
        box = AddTextBox(10, 10, 200, 30);
        next = AddTextBox(10, 320, 200, 30);
        AddCmd(0, QStringLiteral("검 색"), 220, 10, 100, 30);
        AddTerminateLabel(460, 5, 35, 30);
        tick = AddCheckBox(QStringLiteral("보기"), 10, 50, 100, 30);
        QObject::connect(tick, &QCheckBox::clicked, [this] { Read(); });
        grid = new SpreadGrid(this);
        grid->setGeometry(10, 100, 300, 200);
        grid->SetMaxCols(2);
        grid->SetMaxRows(3);
        grid->Click = [this](int, int) { Read(); };
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F5), this);
        QObject::connect(shortcut, &QShortcut::activated, [this] { Read(); });
    }
    void Read() { read << box->text(); }

    QLineEdit* box = nullptr;
    QLineEdit* next = nullptr;
    QCheckBox* tick = nullptr;
    SpreadGrid* grid = nullptr;
    QStringList read;

protected:
    void RunCommand(int) override { Read(); }
    void lblTerminate_Click() override { Read(); }
    void closeEvent(QCloseEvent* e) override {
        Read();
        ScreenBase::closeEvent(e);
    }
};

// What the input method sends: the composition drawn, a text committed, or neither.
using testenv::SendInputMethod;

QString TextOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    return qobject_cast<const QPlainTextEdit*>(box)->toPlainText();
}

// Whether the box tells the input method that it takes its text, as the input method asks.
bool TakesInputMethod(QWidget* box) {
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QCoreApplication::sendEvent(box, &query);
    return query.value(Qt::ImEnabled).toBool();
}

class CompositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.show();
        QApplication::setActiveWindow(&screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        screen.box->setFocus();
        // 김민수 typed, 수 still being composed.
        SendInputMethod(screen.box, QStringLiteral("김민"), QStringLiteral("수"));
        ASSERT_EQ(Composition(), QStringLiteral("수"));
    }
    Screen screen;
};

TEST_F(CompositionTest, EveryWayTheUserMakesAScreenActReadsTheWholeText) {
    const struct {
        const char* act;
        std::function<void(Screen&)> act_;
    } cases[] = {
        {"command face", [](Screen& s) { QTest::mouseClick(s.CMD(0), Qt::LeftButton); }},
        {"close label", [](Screen& s) { QTest::mouseClick(s.lblTerminate(), Qt::LeftButton); }},
        {"tick box", [](Screen& s) { QTest::mouseClick(s.tick, Qt::LeftButton, {}, QPoint(8, s.tick->height() / 2)); }},
        {"grid cell", [](Screen& s) { QTest::mouseClick(s.grid->viewport(), Qt::LeftButton, {}, s.grid->CellRect(1, 2).center()); }},
        {"shortcut", [](Screen& s) { QTest::keyClick(s.box, Qt::Key_F5); }},
        {"the window's close", [](Screen& s) { testenv::CloseAsTheUserDoes(&s); }},
        {"a command run by the program", [](Screen& s) { s.CMD_Click(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        screen.show();
        screen.read.clear();
        screen.box->setFocus();
        screen.box->setText(QStringLiteral("김민"));
        SendInputMethod(screen.box, QString(), QStringLiteral("수"));
        c.act_(screen);
        EXPECT_EQ(screen.read, QStringList{QStringLiteral("김민수")});
        EXPECT_EQ(Composition(), QString());
        // The input method's answer to the commit (ibus-hangul commits its syllable once more).
        screen.box->clear();
        SendInputMethod(screen.box, QString());
        SendInputMethod(screen.box, QStringLiteral("수"));
        EXPECT_EQ(screen.box->text(), QString());
    }
}

TEST_F(CompositionTest, OnlyTheFirstAnswerThatCarriesTheCommittedTextIsDropped) {
    const struct {
        const char* then;
        QList<QPair<QString, QString>> events;  // commit, composing
        QString box;
    } cases[] = {
        {"the answer, then the same syllable typed anew", {{"수", ""}, {"", "ㅅ"}, {"수", ""}}, "김민수수"},
        {"the answer twice", {{"수", ""}, {"수", ""}}, "김민수수"},
        {"another text first", {{"가", ""}, {"수", ""}}, "김민수가수"},
        {"a new composition first", {{"", "ㄱ"}, {"수", ""}}, "김민수수"},
        {"events carrying nothing before the answer", {{"", ""}, {"", ""}, {"수", ""}}, "김민수"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.then);
        screen.box->setText(QStringLiteral("김민"));
        SendInputMethod(screen.box, QString(), QStringLiteral("수"));
        QTest::mouseClick(screen.CMD(0), Qt::LeftButton);
        for (const auto& [commit, composing] : c.events) SendInputMethod(screen.box, commit, composing);
        SendInputMethod(screen.box, QString());  // the last composition, if any, ends without a commit
        EXPECT_EQ(screen.box->text(), c.box);
    }
}

// What Qt does when the focus leaves a box that is composing: it commits the composition into
// the box, then moves the focus (and resets the input method, which answers into the next box).
void QtCommitsAndMovesTheFocus(QWidget* from, const QString& composing, QWidget* to) {
    SendInputMethod(from, composing);
    to->setFocus();
}

TEST_F(CompositionTest, TheAnswerToQtsCommitBeforeTheFocusMovesLandsNowhere) {
    const struct {
        const char* then;
        std::function<void(Screen&)> before;  // what happens before the answer comes
        QString next;                         // what the next box holds after the answer
    } cases[] = {
        {"the answer at once", [](Screen&) {}, ""},
        {"events carrying nothing first", [](Screen& s) { SendInputMethod(s.next, QString()); }, ""},
        // The answer no longer comes: what the input method commits now is the user's.
        {"a key typed first", [](Screen& s) { QTest::keyClick(s.next, Qt::Key_1); }, "1수"},
        {"a composition first", [](Screen& s) { SendInputMethod(s.next, QString(), QStringLiteral("ㅅ")); }, "수"},
        {"the while gone", [](Screen&) { QTest::qSleep(kCompositionAnswerMs + 100); }, "수"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.then);
        screen.box->setFocus();
        screen.box->setText(QStringLiteral("김민"));
        screen.next->clear();
        SendInputMethod(screen.box, QString(), QStringLiteral("수"));
        QtCommitsAndMovesTheFocus(screen.box, QStringLiteral("수"), screen.next);
        ASSERT_TRUE(screen.next->hasFocus());
        c.before(screen);
        SendInputMethod(screen.next, QStringLiteral("수"));
        SendInputMethod(screen.next, QString());
        EXPECT_EQ(screen.box->text(), QStringLiteral("김민수"));
        EXPECT_EQ(screen.next->text(), c.next);
    }
}

// The input method's own commit of a composition (a syllable done, before a key it does not
// take) is answered by nothing, whatever the focus does next.
TEST_F(CompositionTest, TheInputMethodsOwnCommitAwaitsNoAnswer) {
    SendInputMethod(screen.box, QString());  // it takes the drawing away, then commits
    SendInputMethod(screen.box, QStringLiteral("수"));
    screen.next->setFocus();
    SendInputMethod(screen.next, QStringLiteral("수"));
    EXPECT_EQ(screen.box->text(), QStringLiteral("김민수"));
    EXPECT_EQ(screen.next->text(), QStringLiteral("수"));
}

TEST_F(CompositionTest, NothingComposedNothingCommitted) {
    SendInputMethod(screen.box, QStringLiteral("수"));
    ASSERT_EQ(screen.box->text(), QStringLiteral("김민수"));
    QTest::mouseClick(screen.CMD(0), Qt::LeftButton);
    EXPECT_EQ(screen.read, QStringList{QStringLiteral("김민수")});
    // Nothing was committed by the click, so a syllable committed next is the user's.
    SendInputMethod(screen.box, QStringLiteral("수"));
    EXPECT_EQ(screen.box->text(), QStringLiteral("김민수수"));
}

TEST_F(CompositionTest, AWaitCommitsFirstAndWhatWasComposedDuringItLandsNowhere) {
    testsvc::TestService svc;
    testsvc::SignInToShop(svc);
    const QString path = QStringLiteral("/program/wait.php");
    QString atTheStart;
    testsvc::HoldFirstReply(
        svc, path,
        [&] {
            atTheStart = screen.box->text();
            // Typed during the wait: the input method composes it, the wait drops it.
            SendInputMethod(screen.box, QString(), QStringLiteral("ㄷ"));
            SendInputMethod(screen.box, QString(), QStringLiteral("동"));
        },
        [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("ok")); });
    GetWinHttpEx(ServiceUrl(path), RequestBody().text());
    EXPECT_EQ(atTheStart, QStringLiteral("김민수"));
    // After the wait the input method is made to forget it, and gives it back: dropped.
    SendInputMethod(screen.box, QString());
    SendInputMethod(screen.box, QStringLiteral("동"));
    EXPECT_EQ(screen.box->text(), QStringLiteral("김민수"));
    EXPECT_EQ(Composition(), QString());
}

// A read-only box tells the input method that it takes none of its text, and what an input method
// sends it anyway is neither drawn nor taken. A box made read-only while the user composes in it
// forgets the syllable, and the input method's answer lands nowhere.
TEST_F(CompositionTest, AReadOnlyBoxTakesNoInputMethodText) {
    SendInputMethod(screen.box, QStringLiteral("수"));
    QPlainTextEdit memo(&screen);
    memo.setPlainText(QStringLiteral("단골"));
    memo.setReadOnly(true);
    for (QWidget* box : std::initializer_list<QWidget*>{screen.next, &memo}) {
        SCOPED_TRACE(box->metaObject()->className());
        const QString before = TextOf(box);
        EXPECT_TRUE(TakesInputMethod(screen.box));
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->setReadOnly(true);
        EXPECT_FALSE(TakesInputMethod(box));
        box->setFocus();
        SendInputMethod(box, QString(), QStringLiteral("ㄷ"));
        SendInputMethod(box, QStringLiteral("달"), QStringLiteral("수"));
        SendInputMethod(box, QStringLiteral("수"));
        EXPECT_EQ(TextOf(box), before);
        EXPECT_EQ(Composition(), QString());
    }
    screen.next->setReadOnly(false);
    EXPECT_TRUE(TakesInputMethod(screen.next));

    screen.box->setFocus();
    SendInputMethod(screen.box, QString(), QStringLiteral("가"));
    ASSERT_EQ(Composition(), QStringLiteral("가"));
    screen.box->setReadOnly(true);
    EXPECT_EQ(Composition(), QString());
    screen.next->setFocus();
    SendInputMethod(screen.next, QString());
    SendInputMethod(screen.next, QStringLiteral("가"));
    EXPECT_EQ(screen.box->text(), QStringLiteral("김민수"));
    EXPECT_EQ(screen.next->text(), QString());
}

// A key the input method hands on (not spontaneous) while a handler lets events run acts after
// the handler, in the order typed: the handler reads the box as it left it. The platform's own
// keys wait in the queue anyway, and the program's own strokes act at once.
TEST_F(CompositionTest, KeysHandedOnDuringDoEventsActAfterTheHandlerInOrder) {
    QLineEdit* box = screen.next;
    box->setFocus();
    QStringList seenByTheHandler;
    const auto handOn = [&](int key, const QString& text) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(type, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(box, &e);
        }
    };
    // The handler of the first digit lets events run, in which two more digits come.
    bool first = true;
    QObject::connect(box, &QLineEdit::textChanged, box, [&](const QString& text) {
        if (first)
            QTimer::singleShot(0, box, [&] {
                handOn(Qt::Key_5, QStringLiteral("5"));
                handOn(Qt::Key_0, QStringLiteral("0"));
            });
        first = false;
        DoEvents();
        seenByTheHandler << text + QLatin1Char('/') + box->text();
    });
    handOn(Qt::Key_1, QStringLiteral("1"));
    EXPECT_TRUE(testenv::WaitFor([&] { return box->text() == QStringLiteral("150"); })) << box->text().toStdString();
    // Each change seen whole by its handler: no key came in the middle of one.
    EXPECT_EQ(seenByTheHandler, (QStringList{QStringLiteral("1/1"), QStringLiteral("15/15"), QStringLiteral("150/150")}));
    // The program's own strokes inside a DoEvents act at once.
    QObject::disconnect(box, &QLineEdit::textChanged, box, nullptr);
    box->clear();
    QTimer::singleShot(0, box, [&] {
        const OwnKeys own;
        handOn(Qt::Key_7, QStringLiteral("7"));
    });
    DoEvents();
    EXPECT_EQ(box->text(), QStringLiteral("7"));
}

}  // namespace
