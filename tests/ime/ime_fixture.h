#pragma once
// What the tests of typing on a real X server share (tests/ime/with-ibus, with-fcitx5, with-x
// start the desktop): the window shown with the keyboard's focus, keys and clicks through the X
// server with xdotool, what the input method draws, and a work screen hosted as the main window
// hosts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <memory>
#include <vector>

#include "common/test_env.h"
#include "foundation/ui/composition.h"
#include "foundation/ui/screen_base.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

namespace imetest {

inline constexpr int kPatienceMs = 20000;

// What the input method has drawn in a box and not yet committed, as the box receives it; and
// all it drew or committed there, and the keys that reached the box itself.
class Composing : public QObject {
public:
    explicit Composing(QWidget* box) : m_box(box) { box->installEventFilter(this); }
    ~Composing() override {
        if (m_box) m_box->removeEventFilter(this);
    }
    QString text;
    QStringList sent;
    int keys = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) ++keys;
        if (e->type() != QEvent::InputMethod) return false;
        const auto* im = static_cast<QInputMethodEvent*>(e);
        text = im->preeditString();
        for (const QString& t : {im->preeditString(), im->commitString()})
            if (!t.isEmpty()) sent << t;
        return false;
    }

private:
    QPointer<QWidget> m_box;
};

inline QString TextOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(box)) return area->toPlainText();
    return {};
}

inline void Xdotool(const QStringList& args) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
}

// A press and release of the left button on the middle of w, through the X server.
inline void Click(QWidget* w) {
    const QPoint at = w->mapToGlobal(w->rect().center());
    Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

class KoreanInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "run under tests/ime/with-ibus, with-fcitx5 or with-x";
        if (!TypesHangul() && !TakesPlainKeys()) GTEST_SKIP() << "types Hangul: run under with-ibus or with-fcitx5";
        testsvc::SignInToShop(svc);
    }
    // The test means keys with or without an input method (with-x too).
    virtual bool TakesPlainKeys() const { return false; }
    void TearDown() override {
        windows.clear();
        // The settings store outlives a test in this program: what a test set goes with it.
        QSettings(QSettings::UserScope, QStringLiteral("Orvane")).remove(QStringLiteral("MVK_Confirm"));
    }

    // Shown and given the X server's keyboard focus, its opening work done.
    void ShowWindow(ScreenBase& w) {
        w.m_FirstActivated = true;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, kPatienceMs));
        ASSERT_TRUE(testenv::WaitFor([&] { return !w.m_FirstActivated; }, kPatienceMs));
        QCoreApplication::processEvents();
        AwaitInputMethod(w);
    }
    // fcitx5 makes an input context for each window when it first takes the focus, over D-Bus,
    // and until it is there hands the window's keys on untouched. Ready once a key typed into a
    // box of the window is composed there; the box goes again and the focus back where it was.
    // A key handed on is taken back and typed again. So is one whose composition never showed:
    // a focus change of the window's own (probably its activation arriving after the click) can come
    // between the key and its answer, and the engine then drops the syllable on the focus out.
    // A try that was only slow does no harm: what it left is taken back before the next.
    // Without a Hangul input method (with-x) the window only takes the keyboard.
    static void AwaitInputMethod(QWidget& window) {
        const QPointer<QWidget> focus = window.focusWidget();
        auto probe = std::make_unique<QLineEdit>(&window);
        probe->setGeometry(0, 0, 60, 24);
        probe->show();
        const Composing drawn(probe.get());
        QElapsedTimer patience;
        patience.start();
        if (!TypesHangul()) {
            Click(probe.get());
            ASSERT_TRUE(testenv::WaitFor([&] { return probe->hasFocus(); }, kPatienceMs));
            probe.reset();
            if (focus) focus->setFocus();
            return;
        }
        while (drawn.text != QStringLiteral("ㄱ")) {
            ASSERT_FALSE(patience.hasExpired(kPatienceMs)) << "the input method composes nothing";
            if (!probe->hasFocus()) {
                // Clicked, as the keys go to the window under the pointer (Xvfb runs no window
                // manager).
                Click(probe.get());
                ASSERT_TRUE(testenv::WaitFor([&] { return probe->hasFocus(); }, kPatienceMs));
            }
            if (!drawn.text.isEmpty()) {
                Keys({"BackSpace"});
                ASSERT_TRUE(testenv::WaitFor([&] { return drawn.text.isEmpty(); }, kPatienceMs));
            }
            probe->clear();
            Keys({"r"});
            testenv::WaitFor([&] { return drawn.text == QStringLiteral("ㄱ") || !probe->text().isEmpty(); }, kRetryMs);
        }
        Keys({"BackSpace"});
        ASSERT_TRUE(testenv::WaitFor([&] { return drawn.text.isEmpty(); }, kPatienceMs));
        probe.reset();
        if (focus) focus->setFocus();
    }
    // Whether the keys go through a Hangul input method (ibus or fcitx5), not the plain X of with-x.
    static bool TypesHangul() {
        const QString im = qEnvironmentVariable("QT_IM_MODULE");
        return im == QStringLiteral("ibus") || im == QStringLiteral("fcitx");
    }
    // How long one try of the probe waits before it types again.
    static constexpr int kRetryMs = 3000;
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
    // Clicks into a read-only box and types e k f t n (달수) there. The input method composes
    // nothing in it: the keys reach the box itself, which ignores them. `seen` watches the box.
    void TypeIntoReadOnly(QWidget* box, const Composing& seen) {
        Click(box);
        ASSERT_TRUE(testenv::WaitFor([&] { return box->hasFocus(); }, kPatienceMs));
        Keys(Letters("ekftn"));
        // Until all five have come, as keys or as the input method's text.
        ASSERT_TRUE(testenv::WaitFor([&] { return seen.keys == 5 || seen.text == QStringLiteral("수"); }, kPatienceMs));
        EXPECT_EQ(seen.sent, QStringList());
    }
    // The user goes on after longer than the input method's answer to a commit is awaited: what
    // it still holds then would land.
    static void TakeAWhile() { QTest::qWait(kCompositionAnswerMs + 100); }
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

// A work screen inside a window of its own, as the main window's client area holds it.
template <class Screen>
struct Hosted : KoreanInput {
    void SetUp() override {
        KoreanInput::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BeforeOpening();
        host = std::make_unique<QWidget>();
        host->resize(1022, 654);
        screen = new Screen(host.get());
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get(), kPatienceMs));
        screen->m_FirstActivated = true;
        screen->ShowScreen();
        QCoreApplication::processEvents();
        AwaitInputMethod(*host);
    }
    void TearDown() override {
        host.reset();
        KoreanInput::TearDown();
    }
    virtual void BeforeOpening() {}
    std::unique_ptr<QWidget> host;
    Screen* screen = nullptr;
};

}  // namespace imetest
