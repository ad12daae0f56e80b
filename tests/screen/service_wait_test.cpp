// Waits for the service: input dropped (never queued), the marked exceptions, windows opened
// during a wait, timers' waits, and screens deleted only when no wait runs and no handler holds
// them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "foundation/lib_misc.h"
#include "foundation/lib_winhttp.h"
#include "foundation/screen_base.h"
#include "foundation/service_wait.h"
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
        testsvc::HoldFirstReply(svc, kPath, [&] { during(); ran = true; },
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
            testsvc::HoldFirstReply(svc, QStringLiteral("/program/inner.php"), [&] {
                innerBlocked = InputBlocked();
                ran = true;
            }, [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("ok")); });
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
    roads::WalkWaitRoad(svc, {QStringLiteral("보내기"), kPath,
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
