// Waits for the service: input dropped (never queued), the marked exceptions, windows opened
// during a wait, timers' waits, and screens deleted only when no wait runs and no handler holds
// them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSpontaneKeyEvent>
#include <QTest>

#include "foundation/ui/lib_controls.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/screen_base.h"
#include "foundation/ui/service_wait.h"
#include "common/roads.h"
#include "common/test_env.h"
#include "service/test_service.h"

namespace {
const QString kPath = QStringLiteral("/program/wait.php");

class ServiceWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsvc::SignInToShop(svc);
        window.resize(300, 200);
        button = new QPushButton(QStringLiteral("보내기"), &window);
        button->setGeometry(10, 10, 100, 30);
        box = new QLineEdit(&window);
        box->setGeometry(10, 50, 100, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // One request whose answer is held back until `during` has run inside the wait.
    void Wait(std::function<void()> during) {
        bool ran = false;
        testsvc::HoldFirstReply(
            svc, kPath,
            [&] {
                during();
                ran = true;
            },
            [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("ok")); });
        GetWinHttpEx(ServiceUrl(kPath), RequestBody().text());
        ASSERT_TRUE(ran);
    }

    testsvc::TestService svc;
    QWidget window;
    QPushButton* button = nullptr;
    QLineEdit* box = nullptr;
    int clicks = 0;
};

TEST_F(ServiceWaitTest, InputDuringAWaitIsDroppedNotQueued) {
    Wait([&] {
        EXPECT_TRUE(InputBlocked());
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseDClick(button, Qt::LeftButton);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("12"));
        EXPECT_FALSE(testenv::CloseAsTheUserDoes(&window));
    });
    QCoreApplication::processEvents();
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(window.isVisible());
    // After the wait the same input acts.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("12"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box->text(), QStringLiteral("12"));
}

TEST_F(ServiceWaitTest, TheProgramsOwnKeysAMarkedControlAndAWindowOpenedMeanwhileAct) {
    auto* stop = new QPushButton(QStringLiteral("X"), &window);
    stop->setGeometry(150, 10, 30, 30);
    stop->show();
    int stops = 0;
    QObject::connect(stop, &QPushButton::clicked, [&] { ++stops; });
    SetActsDuringWaits(stop);
    int boxClicks = 0;
    Wait([&] {
        box->setFocus();
        SendKeysWsh(QStringLiteral("7"), true);  // not the user's: it goes on
        QTest::mouseClick(stop, Qt::LeftButton);
        // A window shown during the wait (a message box, say) takes clicks as usual.
        QWidget dialog;
        auto* ok = new QPushButton(QStringLiteral("확인"), &dialog);
        QObject::connect(ok, &QPushButton::clicked, [&] { ++boxClicks; });
        dialog.show();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(box->text(), QStringLiteral("7"));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(boxClicks, 1);
    // A window that was there before the wait does not count as opened during it.
    int before = 0;
    QWidget other;
    auto* b = new QPushButton(&other);
    QObject::connect(b, &QPushButton::clicked, [&] { ++before; });
    other.show();
    svc.clearReplies();
    Wait([&] { QTest::mouseClick(b, Qt::LeftButton); });
    EXPECT_EQ(before, 0);
}

// A key as the input method hands on one its engine does not take: its press sent straight to
// the focus widget, not marked as the platform's.
void HandedOn(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
}

// Unmarked keys are the user's too: dropped during a wait, where the program's own strokes of
// the same keys act.
TEST_F(ServiceWaitTest, KeysTheInputMethodHandsOnAreDroppedTheProgramsOwnAct) {
    const QString inner = QStringLiteral("/program/inner.php");
    int enters = 0;
    bool enterSends = false;
    QObject::connect(box, &QLineEdit::returnPressed, [&] {
        ++enters;
        if (enterSends) GetWinHttpEx(ServiceUrl(inner), RequestBody().text());
    });
    struct Case {
        const char* name;
        int key;
        QString text;
        QString sent;  // the same key in send-keys notation
        std::function<bool()> acted;
    };
    const QList<Case> cases = {
        {"digit", Qt::Key_1, QStringLiteral("1"), QStringLiteral("1"), [&] { return box->text() != QStringLiteral("50"); }},
        {"Backspace", Qt::Key_Backspace, QString(), QStringLiteral("{BS}"), [&] { return box->text() != QStringLiteral("50"); }},
        {"Enter", Qt::Key_Return, QStringLiteral("\r"), QStringLiteral("{ENTER}"), [&] { return enters > 0; }},
        {"Tab", Qt::Key_Tab, QStringLiteral("\t"), QStringLiteral("{TAB}"), [&] { return !box->hasFocus(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->setText(QStringLiteral("50"));
        box->setFocus();
        enters = 0;
        svc.clearReplies();
        Wait([&] {
            HandedOn(c.key, c.text);
            EXPECT_FALSE(c.acted()) << "a key handed on acted during the wait";
            SendKeysWsh(c.sent, true);
            EXPECT_TRUE(c.acted()) << "the program's own key was dropped";
        });
    }
    // A wait begun by the program's own key is a wait like any other: keys handed on in it are
    // the user's.
    box->setText(QStringLiteral("50"));
    box->setFocus();
    enterSends = true;
    bool ran = false;
    testsvc::HoldFirstReply(
        svc, inner,
        [&] {
            HandedOn(Qt::Key_1, QStringLiteral("1"));
            ran = true;
        },
        [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("ok")); });
    SendKeysWsh(QStringLiteral("{ENTER}"), true);
    EXPECT_TRUE(ran);
    EXPECT_EQ(box->text(), QStringLiteral("50"));
    // Without a wait the same key acts.
    HandedOn(Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(box->text(), QStringLiteral("501"));
}

// A window with one of each kind of control, to try every kind of input on.
struct Pane {
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("보내기"), &window);
    QLineEdit* box = new QLineEdit(QStringLiteral("5000"), &window);
    QSpinBox* spin = new QSpinBox(&window);
    int clicks = 0, shortcuts = 0;
    bool closed = false;

    Pane() {
        window.resize(300, 200);
        button->setGeometry(10, 10, 100, 30);
        box->setGeometry(10, 50, 100, 30);
        spin->setGeometry(10, 90, 100, 30);
        spin->setRange(0, 100);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        auto* alt = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), &window);
        QObject::connect(alt, &QShortcut::activated, [this] { ++shortcuts; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// Input as the platform brings it, for the kinds QTest has no helper for.
void AsTheUser(QWidget* w, QEvent* e) {
    QSpontaneKeyEvent::setSpontaneous(e);
    QApplication::instance()->notify(w, e);
}
void WheelUp(QWidget* w) {
    const QPointF at = QRectF(w->rect()).center();
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    AsTheUser(w, &e);
}

// Every kind of input: dropped in a window that was there before the wait, acting in a window
// shown during it (a message box) as it would without a wait.
TEST_F(ServiceWaitTest, EveryKindOfInputIsDroppedExceptInAWindowShownDuringTheWait) {
    struct Case {
        const char* name;
        std::function<void(Pane&)> give;
        std::function<bool(const Pane&)> acted;
    };
    const QList<Case> cases = {
        {"click", [](Pane& p) { QTest::mouseClick(p.button, Qt::LeftButton); }, [](const Pane& p) { return p.clicks > 0; }},
        {"double click",
         [](Pane& p) {
             // As the platform brings it: a click, then the second press as a double click.
             QTest::mouseClick(p.button, Qt::LeftButton);
             QTest::mouseDClick(p.button, Qt::LeftButton);
             QTest::mouseRelease(p.button, Qt::LeftButton);
         },
         [](const Pane& p) { return p.clicks > 0; }},
        {"keys",
         [](Pane& p) {
             p.box->setFocus();
             QTest::keyClicks(p.box, QStringLiteral("1"));
         },
         [](const Pane& p) { return p.box->text() != QStringLiteral("5000"); }},
        {"Alt+letter",
         [](Pane& p) {
             p.box->setFocus();
             QTest::keyClick(p.box, Qt::Key_S, Qt::AltModifier);
         },
         [](const Pane& p) { return p.shortcuts > 0; }},
        {"drop", [](Pane& p) { testenv::DropTextAsTheUserDoes(p.box, QStringLiteral("9")); },
         [](const Pane& p) { return p.box->text() != QStringLiteral("5000"); }},
        {"wheel", [](Pane& p) { WheelUp(p.spin); }, [](const Pane& p) { return p.spin->value() != 0; }},
        {"close", [](Pane& p) { p.closed = testenv::CloseAsTheUserDoes(&p.window); }, [](const Pane& p) { return p.closed; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Pane before;
            svc.clearReplies();
            Wait([&] { c.give(before); });
            QCoreApplication::processEvents();
            EXPECT_FALSE(c.acted(before)) << "acted in a window that was there before the wait";
        }
        svc.clearReplies();
        Wait([&] {
            Pane shown;
            c.give(shown);
            EXPECT_TRUE(c.acted(shown)) << "dropped in a window shown during the wait";
        });
    }
}

// A press that acted before the wait began: its release, dropped in the wait, still ends the
// press, so the button is not left drawn pressed, and no click comes of it.
TEST_F(ServiceWaitTest, APressMadeBeforeTheWaitIsEndedWithoutAClick) {
    QTest::mousePress(button, Qt::LeftButton);
    ASSERT_TRUE(button->isDown());
    Wait([&] {
        QTest::mouseRelease(button, Qt::LeftButton);
        EXPECT_FALSE(button->isDown());
        // A press made in the wait is dropped with its release.
        QTest::mousePress(button, Qt::LeftButton);
        EXPECT_FALSE(button->isDown());
        QTest::mouseRelease(button, Qt::LeftButton);
    });
    QCoreApplication::processEvents();
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ServiceWaitTest, ATimersWaitLetsInputActAndTellsTheTimer) {
    const quint64 before = InputGeneration();
    {
        const BackgroundRequests background;
        Wait([&] {
            EXPECT_FALSE(InputBlocked());
            EXPECT_EQ(WaitDepth(), 1);
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(InputGeneration(), before);
    // A handler inside a timer's wait waits as usual: its own wait drops input.
    svc.clearReplies();
    bool innerBlocked = false;
    {
        const BackgroundRequests background;
        Wait([&] {
            bool ran = false;
            testsvc::HoldFirstReply(
                svc, QStringLiteral("/program/inner.php"),
                [&] {
                    innerBlocked = InputBlocked();
                    ran = true;
                },
                [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("ok")); });
            GetWinHttpEx(ServiceUrl(QStringLiteral("/program/inner.php")), RequestBody().text());
            EXPECT_TRUE(ran);
        });
    }
    EXPECT_TRUE(innerBlocked);
}

TEST_F(ServiceWaitTest, TheWaitCursorShowsAfterAMoment) {
    testsvc::Reply slow = testsvc::Reply::text(QStringLiteral("ok"));
    slow.delayMs = 700;
    svc.setReply(QStringLiteral("/program/slow.php"), slow);
    bool cursor = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor) cursor = true;
    });
    probe.start(20);
    GetWinHttpEx(ServiceUrl(QStringLiteral("/program/slow.php")), RequestBody().text());
    probe.stop();
    EXPECT_TRUE(cursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

class HeldScreen : public ScreenBase {
public:
    HeldScreen() : ScreenBase(QStringLiteral("HeldScreen")) {}
};

TEST_F(ServiceWaitTest, AScreenClosedDuringAWaitIsDeletedAfterTheHandlerThatWaited) {
    QPointer<HeldScreen> s = new HeldScreen;
    s->show();
    bool aliveAfterWait = false;
    // The handler that waits runs from the event loop, as a click's handler does.
    QTimer::singleShot(0, [&] {
        Wait([&] { DeleteWhenSafe(s); });
        aliveAfterWait = !s.isNull();  // the code after the request may still use it
    });
    QTRY_VERIFY(s.isNull());
    EXPECT_TRUE(aliveAfterWait);

    // A hold (a running command) keeps it until the hold ends.
    QPointer<HeldScreen> t = new HeldScreen;
    {
        const ScreenBase::BusyScope busy(*t);
        DeleteWhenSafe(t);
        EXPECT_FALSE(t->isVisible());
        EXPECT_TRUE(IsBeingDeleted(t));
        testenv::DeleteLaterNow();
        EXPECT_FALSE(t.isNull());
    }
    testenv::DeleteLaterNow();
    EXPECT_TRUE(t.isNull());
}
}  // namespace

namespace {
// A screen with two commands that send and a grid, walked along the wait road.
class SendingScreen : public ScreenBase {
public:
    SendingScreen() : ScreenBase(QStringLiteral("SendingScreen")) {
        resize(400, 300);
        AddCmd(0, QStringLiteral("보내기"), 10, 10, 80, 30);
        AddCmd(1, QStringLiteral("다른 것"), 100, 10, 80, 30);
        AddTerminateLabel(360, 0, 40, 30);
    }
    QString answer;

protected:
    void RunCommand(int i) override {
        const QString path = i == 0 ? QStringLiteral("/program/wait.php") : QStringLiteral("/program/other.php");
        answer = GetWinHttpEx(ServiceUrl(path), RequestBody().text()).text;
    }
};

TEST_F(ServiceWaitTest, TheWaitRoadFindsNothingActing) {
    SendingScreen screen;
    roads::WaitFigures figures;
    roads::WalkWaitRoad(svc,
                        {QStringLiteral("보내기"), kPath,
                         [&] {
                             screen.show();
                             return &screen;
                         },
                         [](ScreenBase& s) { QTest::mouseClick(s.CMD(0), Qt::LeftButton); },
                         [&](ScreenBase* s) {
                             ASSERT_TRUE(s);
                             EXPECT_EQ(screen.answer, QStringLiteral("ok"));
                         },
                         [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("ok")); }},
                        figures);
    EXPECT_EQ(figures.cases, 1);
    EXPECT_GE(figures.interferences, 6);
    EXPECT_EQ(figures.extraRequests, 0);
    EXPECT_EQ(svc.count(QStringLiteral("/program/other.php")), 0);
}
}  // namespace
