#include "foundation/ui/service_wait.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QSet>
#include <QShortcut>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

#include "foundation/ui/composition.h"
#include "foundation/ui/gui_hooks.h"
#include "foundation/key_bursts.h"
#include "platform/typed_keys.h"
#include "platform/ui/text_label.h"

namespace {
const char* const kActsDuringWaits = "qentaActsDuringWaits";
const char* const kBeingDeleted = "qentaBeingDeleted";
const char* const kDroppedKeysNotice = "qentaDroppedKeysNotice";
// A wait shorter than this shows no wait cursor.
constexpr int kCursorDelayMs = 300;
// How long after a dropped run's last press its end is looked for: its pause, and what an input
// method still sends of it (ibus and fcitx5 hand keys on up to about 170 ms late).
constexpr int kRunSettleMs = 200;
// How long the guard's notice of a dropped run stands.
constexpr int kNoticeMs = 8000;
// A dropped run's Enter that an input method has not handed on after this long of the program
// taking events (a window held meanwhile does not count) was taken by it: nothing more of the
// run comes. Looked at this often.
constexpr int kEnterHeldMs = 500;
constexpr int kEnterLookMs = 50;

bool IsUserInput(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
    }
}

bool IsKey(QEvent::Type t) { return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride; }

// The widget a shortcut belongs to: a QShortcut's parent, the first widget of a QAction, or the
// widget itself (a button's mnemonic).
QWidget* ShortcutOwner(QObject* o) {
    if (auto* s = qobject_cast<QShortcut*>(o)) return qobject_cast<QWidget*>(s->parent());
    if (auto* a = qobject_cast<QAction*>(o)) {
        for (QObject* x : a->associatedObjects())
            if (x->isWidgetType()) return static_cast<QWidget*>(x);
        return nullptr;
    }
    return o->isWidgetType() ? static_cast<QWidget*>(o) : nullptr;
}

class InputBlocker : public QObject {
public:
    // Windows shown since each input-dropping wait began (innermost last).
    QVector<QList<QPointer<QWidget>>> opened;
    quint64 generation = 0;
    // Where the last mouse press dropped by a wait went: its release is dropped too. Any other
    // release in a wait belongs to a press that acted before the wait began.
    QPointer<QWidget> droppedPress;
    KeyRuns runs;
    // Keys whose press was dropped: their releases go too.
    QSet<int> droppedKeys;

    bool eventFilter(QObject* o, QEvent* e) override;
    // Keys after the wait may belong to a run begun in it: the filter stays on for them, and for
    // what an input method still hands on of a run its Enter ended.
    bool followingScan() const;
    // A press, the X server's as it comes or a widget's whose press the server did not show:
    // whether it is dropped. inWait: a wait drops it whatever this says; to: the widget it goes
    // to; atServer: timed by the server as it came.
    bool judgePress(KeyTime at, bool inWait, KeyRuns::Press kind, QWidget* to, bool atServer);
    // The dropped run being followed is over (a pause, a click): its notice, and the input
    // method forgets what it composed of it.
    void endRun() { runEnded(runs.end()); }
    // The run's end is looked for in ms: it is over once no press came for a pause by the clock.
    void awaitRunEnd(int ms);
    // Whether a dropped run's Enter awaited has been held by the input method too long.
    void lookForEnter();
    // A wait begins: the last key judged is no key of it. (A key without the platform's time,
    // an input method's, comes in an event that may lie where the last one lay.)
    void forgetJudged() { m_judged.reset(); }
    bool openedDuringThisWait(QWidget* window) const {
        if (opened.isEmpty()) return false;
        for (const QPointer<QWidget>& w : opened.last())
            if (w == window) return true;
        return false;
    }

private:
    // The last key press or shortcut override judged: the press that follows its override, and
    // the same event handed on to a parent, take its verdict. A release ends it.
    struct Judged {
        const QEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint64 stamp = 0;
        bool drop = false;
    };
    std::optional<Judged> m_judged;
    // Where the run being followed went, and whether its presses were timed at the server (an
    // input method's text of it comes without any press then).
    QPointer<QWidget> m_runTarget;
    bool m_runAtServer = false;
    QTimer* m_runTimer = nullptr;
    // How long a dropped run's Enter has been awaited while events ran, by the clock at each look.
    QTimer* m_enterTimer = nullptr;
    qint64 m_enterAwaitedMs = 0, m_enterLookedAt = 0;
    void awaitEnter();

    // Whether a key of the user's to w belongs to a run that began in a wait (and goes).
    bool scanKey(QWidget* w, QEvent* e, bool inWait);
    // A key taken during a wait (by a window shown during it): its press has come on.
    void passKey(QEvent* e);
    // The press a key came from, as the platform hands it on; it and those before it have come
    // on (looked up once for a press and its shortcut override).
    std::optional<TypedPress> pressOf(const QKeyEvent& k, qint64 clock) const;
    // Whether an input method's text after the wait belongs to the run being followed.
    bool ofTheRun(const QInputMethodEvent& e);
    void runEnded(KeyRuns::Run was, bool forget = true);
};

struct State {
    int blockingWaits = 0;  // waits that drop input, as this guard saw them begin
    InputBlocker* blocker = nullptr;
    QTimer* cursorTimer = nullptr;
    bool cursorShown = false;
    QList<QPointer<QWidget>> pending;
    QHash<const QObject*, int> holds;
    // The wait depth at which the program's own key strokes are being sent (-1: none are). A
    // wait begun by one of them is deeper: keys in it are not the program's.
    int ownKeysAt = -1;
    std::function<qint64()> keyClock;
    std::function<KeysOfCode(quint32)> keyboardKeys;
    QList<QPair<QPointer<QWidget>, std::function<void(const QString&)>>> tellers;
    // The X server's times of the keys typed since the first wait, for the keys an input method
    // hands on without one.
    TypedKeys typedKeys;
    std::unique_ptr<XKeyRecorder> recorder;
    // Runs dropped and not told yet: where their keys went, and what to tell.
    QList<QPair<QPointer<QWidget>, QString>> notices;
};

State& S() {
    static State s;
    return s;
}

InputBlocker* Blocker() {
    State& s = S();
    if (!s.blocker) s.blocker = new InputBlocker;
    return s.blocker;
}

qint64 KeyClockNow() {
    if (S().keyClock) return S().keyClock();
    static QElapsedTimer steady;
    if (!steady.isValid()) steady.start();
    return steady.elapsed();
}

// The guard's own notice over w's window, near the box that has the focus there.
void ShowNotice(QWidget* w, const QString& text) {
    QWidget* window = w->window();
    auto* label = window->findChild<QLabel*>(QString::fromLatin1(kDroppedKeysNotice), Qt::FindDirectChildrenOnly);
    if (!label) {
        label = new TextLabel(window);
        label->setObjectName(QString::fromLatin1(kDroppedKeysNotice));
        label->setWordWrap(true);
        label->setFocusPolicy(Qt::NoFocus);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setStyleSheet(
            QStringLiteral("QLabel { background: #FFF6D0; color: #803000; border: 1px solid #C89040; padding: 4px; }"));
        auto* hide = new QTimer(label);
        hide->setObjectName(QStringLiteral("hide"));
        hide->setSingleShot(true);
        QObject::connect(hide, &QTimer::timeout, label, &QWidget::hide);
    }
    label->setText(text);
    label->setFixedWidth(qMax(120, qMin(window->width() - 8, 340)));
    label->adjustSize();
    QWidget* near = window->focusWidget() && window->isAncestorOf(window->focusWidget()) ? window->focusWidget() : w;
    QPoint at = near == window ? QPoint(4, 4) : near->mapTo(window, QPoint(0, near->height() + 2));
    if (at.y() + label->height() > window->height())
        at.setY(qMax(0, (near == window ? window->height() : near->mapTo(window, QPoint(0, 0)).y()) - label->height() - 2));
    at.setX(qBound(0, at.x(), qMax(0, window->width() - label->width())));
    label->move(at);
    label->raise();
    label->show();
    label->findChild<QTimer*>(QStringLiteral("hide"))->start(kNoticeMs);
}

// Tells of a dropped run whose keys went to w: the screens holding w that tell it themselves,
// else the guard's notice.
void TellDropped(QWidget* w, const QString& text) {
    if (!w) return;
    // Copied first: a tell may register another screen.
    QList<std::function<void(const QString&)>> tells;
    for (const auto& [screen, tell] : S().tellers)
        if (screen && (screen == w || screen->isAncestorOf(w))) tells << tell;
    if (tells.isEmpty()) ShowNotice(w, text);
    for (const auto& tell : tells) tell(text);
}

// Where keys go now: the focus box, else the active window.
QWidget* KeysGoTo() {
    QWidget* w = QApplication::focusWidget();
    return w ? w : QApplication::activeWindow();
}

// The dropped runs are told once no wait runs and the command that waited has returned (a
// dialog it closes is gone by then): where their keys went, or, where that is no longer shown,
// where the clerk looks now.
void TellNotices() {
    if (WaitDepth() > 0) return;  // told after this wait
    for (const auto& [to, text] : std::exchange(S().notices, {})) {
        QWidget* at = to && to->isVisible() ? to.data() : KeysGoTo();
        TellDropped(at, text);
    }
}
void TellNoticesSoon() {
    if (!S().notices.isEmpty()) QTimer::singleShot(0, Blocker(), &TellNotices);
}

// Whether a key pressed now is dropped by the wait that runs: keys to a window shown during it
// (a message box) are taken.
bool WaitDropsKeys() {
    if (!InputBlocked()) return false;
    QWidget* to = KeysGoTo();
    return !(to && (ActsDuringWaits(to) || Blocker()->openedDuringThisWait(to->window())));
}

// An Enter ends a run (a second scan right after it is its own); a Tab does not.
KeyRuns::Press PressOf(const KeysOfCode& keys) {
    return keys.modifier ? KeyRuns::Press::Modifier : keys.enter() ? KeyRuns::Press::Enter : KeyRuns::Press::Key;
}

// A press as the X server sent it, before any input method takes it.
bool JudgeServerPress(const KeysOfCode& keys, quint32 serverMs, qint64 clockMs, bool repeatsDropped) {
    return Blocker()->judgePress({qint64(serverMs), clockMs}, WaitDropsKeys(),
                                 repeatsDropped ? KeyRuns::Press::RepeatOfDropped : PressOf(keys), KeysGoTo(), true);
}

void RecordTypedKeys(QCoreApplication* app) {
    State& s = S();
    if (s.recorder || !app) return;
    // On xcb; offscreen (no native events of its own) a test plays the server's presses to it.
    const QString platform = QGuiApplication::platformName();
    if (platform != QStringLiteral("xcb") && platform != QStringLiteral("offscreen")) return;
    s.recorder = std::make_unique<XKeyRecorder>(
        s.typedKeys, &KeyClockNow,
        [](quint32 code) -> std::optional<KeysOfCode> {
            if (S().keyboardKeys) return S().keyboardKeys(code);
            return std::nullopt;
        },
        &JudgeServerPress);
    app->installNativeEventFilter(s.recorder.get());
}

bool IsModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R: return true;
    default: return false;
    }
}

bool InputBlocker::followingScan() const {
    return runs.following() || !droppedKeys.isEmpty() || S().typedKeys.droppedEnterToCome();
}

bool InputBlocker::judgePress(KeyTime at, bool inWait, KeyRuns::Press kind, QWidget* to, bool atServer) {
    const KeyRuns::Verdict v = runs.press(at, inWait, kind);
    if (v.ended) runEnded(v.was);
    if (!v.drop) return false;
    if (to) m_runTarget = to;
    m_runAtServer = atServer;
    if (v.closes) {
        // Its Enter: the run is over. What an input method still sends of it finds its presses,
        // and the engine forgets what it composed of it once the Enter has come on (made to
        // forget before, fcitx5 takes the Enter and never hands it on).
        runEnded(v.closed, !atServer);
        if (atServer) awaitEnter();
    } else {
        // Begun in a wait, whose filter stays on past its end while the run goes on; its end is
        // looked for.
        awaitRunEnd(int(KeyRuns::kPauseMs) + kRunSettleMs);
    }
    return true;
}

void InputBlocker::awaitRunEnd(int ms) {
    if (!m_runTimer) {
        m_runTimer = new QTimer(this);
        m_runTimer->setSingleShot(true);
        connect(m_runTimer, &QTimer::timeout, this, [this] {
            if (!runs.following()) return;
            // Timed by the clock the keys were timed by (a test's own). A key of it held down goes
            // on with it: its repeats come after the keyboard's delay.
            const qint64 now = KeyClockNow();
            if (runs.pausedBy(now) && !(m_runAtServer && S().recorder && S().recorder->droppedKeyHeld(now)))
                endRun();
            else
                awaitRunEnd(kRunSettleMs);
        });
    }
    m_runTimer->start(ms);
}

void InputBlocker::awaitEnter() {
    if (!m_enterTimer) {
        m_enterTimer = new QTimer(this);
        m_enterTimer->setInterval(kEnterLookMs);
        connect(m_enterTimer, &QTimer::timeout, this, &InputBlocker::lookForEnter);
    }
    m_enterAwaitedMs = 0;
    m_enterLookedAt = KeyClockNow();
    m_enterTimer->start();
}

void InputBlocker::lookForEnter() {
    if (!m_enterTimer || !m_enterTimer->isActive()) return;
    const qint64 now = KeyClockNow();
    // A look that comes late (the window was held) counts for no more than two.
    m_enterAwaitedMs += qBound(qint64(0), now - std::exchange(m_enterLookedAt, now), qint64(2 * kEnterLookMs));
    if (!S().typedKeys.droppedEnterToCome()) {
        m_enterTimer->stop();
    } else if (m_enterAwaitedMs > kEnterHeldMs) {
        m_enterTimer->stop();
        S().typedKeys.forget();
        ForgetDroppedComposition();
    }
}

void InputBlocker::runEnded(KeyRuns::Run was, bool forget) {
    if (m_runTimer) m_runTimer->stop();
    // The engine lets go of what it composed of the run's keys; what it gives back is dropped.
    if (forget) ForgetDroppedComposition();
    const QPointer<QWidget> to = std::exchange(m_runTarget, nullptr);
    if (was != KeyRuns::Run::None && to) {
        S().notices.append({to, QString::fromUtf8(was == KeyRuns::Run::Scan ? kScanDroppedNotice : kKeysDroppedNotice)});
        if (WaitDepth() == 0) TellNoticesSoon();
    }
}

bool InputBlocker::ofTheRun(const QInputMethodEvent& e) {
    const qint64 now = KeyClockNow();
    // Keys the server did not show: an input method's text after a pause on the clock is the
    // person's next.
    if (runs.following() && !m_runAtServer && runs.pausedBy(now)) endRun();
    // An input method sends its text of a key before it hands on the keys after it: up to the
    // Enter of a dropped run, its text is that run's, also when the next run has begun.
    if (!runs.following() && !S().typedKeys.droppedEnterToCome()) return false;
    DroppedComposition(e);
    return true;
}

bool InputBlocker::scanKey(QWidget* w, QEvent* e, bool inWait) {
    const auto* k = static_cast<const QKeyEvent*>(e);
    if (e->type() == QEvent::KeyRelease) {
        m_judged.reset();
        if (!droppedKeys.contains(k->key())) return false;
        // A held key's release between its repeats: it is still held.
        if (!k->isAutoRepeat()) droppedKeys.remove(k->key());
        return true;
    }
    const quint64 stamp = k->timestamp();
    if (m_judged && m_judged->key == k->key() && m_judged->stamp == stamp &&
        (m_judged->event == e || (m_judged->type == QEvent::ShortcutOverride && e->type() == QEvent::KeyPress))) {
        m_judged->event = e;
        m_judged->type = e->type();
        return m_judged->drop;
    }
    const qint64 clock = KeyClockNow();
    const std::optional<TypedPress> press = pressOf(*k, clock);
    // A key held down since its press was dropped repeats: its repeats are of that press.
    const bool repeatsDropped = k->isAutoRepeat() && droppedKeys.contains(k->key());
    bool drop;
    if (press) {
        drop = inWait || press->dropped;
        // A dropped run's Enter come on: the input method is through with the run, and forgets
        // what it still composes of it (one that commits after it hands the Enter on).
        if (press->dropped && !runs.following() && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            ForgetDroppedComposition();
    } else if (!inWait && !runs.following() && !repeatsDropped) {
        // Its press not known (held back longer than an input method takes): a key handed on
        // before a dropped run's Enter is that run's.
        drop = S().typedKeys.droppedEnterToCome();
    } else {
        const KeyRuns::Press kind = repeatsDropped                                            ? KeyRuns::Press::RepeatOfDropped
                                    : IsModifierKey(k->key())                                 ? KeyRuns::Press::Modifier
                                    : k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? KeyRuns::Press::Enter
                                                                                              : KeyRuns::Press::Key;
        drop = judgePress({qint64(stamp), clock}, inWait, kind, w, false) || inWait;
    }
    m_judged = Judged{e, e->type(), k->key(), stamp, drop};
    if (drop) {
        if (!inWait && w && runs.following()) m_runTarget = w;
        droppedKeys.insert(k->key());
    } else {
        // A key taken: the person has gone on, and what was held of a run is let go.
        droppedKeys.clear();
    }
    return drop;
}

std::optional<TypedPress> InputBlocker::pressOf(const QKeyEvent& k, qint64 clock) const {
    // Judged as the server sent it: with its time when the platform gives it, else (an input
    // method's) by its code or the key it types.
    return k.timestamp() != 0 ? S().typedKeys.cameOn(k.nativeScanCode(), quint32(k.timestamp()))
                              : S().typedKeys.handedOn(k.nativeScanCode(), k.key(), clock);
}

void InputBlocker::passKey(QEvent* e) {
    const auto* k = static_cast<const QKeyEvent*>(e);
    if (e->type() == QEvent::KeyRelease) {
        m_judged.reset();
        return;
    }
    // Looked up already as its shortcut override, or as the same event at a child.
    if (m_judged && m_judged->key == k->key() && m_judged->stamp == k->timestamp()) return;
    // Left unlooked-up, an Enter would stand for one still to come, and be taken for a dropped
    // run's.
    pressOf(*k, KeyClockNow());
    m_judged = Judged{e, e->type(), k->key(), k->timestamp(), false};
}

bool InputBlocker::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type t = e->type();
    if (t == QEvent::Show) {
        if (InputBlocked() && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() && !opened.isEmpty())
            opened.last() << static_cast<QWidget*>(o);
        return false;
    }
    // A shortcut goes to its QShortcut or QAction, never through a widget's own key event: it is
    // judged by the window it belongs to.
    if (t == QEvent::Shortcut) {
        if (!InputBlocked()) return false;
        QWidget* owner = ShortcutOwner(o);
        return !(owner && (ActsDuringWaits(owner) || openedDuringThisWait(owner->window())));
    }
    if (!IsUserInput(t)) return false;
    // The window level hands each event on to a widget, where it is judged.
    if (!o->isWidgetType()) return false;
    // The program's own key strokes (send-keys) and closes it asks for itself go on. The input
    // method's text and the keys it hands on (those its engine does not take: digits, Enter,
    // Tab) come unmarked, as if the program sent them: they are the user's.
    if (!e->spontaneous()) {
        const bool users = t == QEvent::InputMethod || (IsKey(t) && !SendingOwnKeys());
        if (!users) return false;
    }
    auto* w = static_cast<QWidget*>(o);
    if (!InputBlocked()) {
        // The rest of a run begun in a wait, the wait over: its keys, and the input method's
        // text of them. A click ends it.
        if ((IsKey(t) && scanKey(w, e, false)) ||
            (t == QEvent::InputMethod && ofTheRun(static_cast<const QInputMethodEvent&>(*e)))) {
            e->accept();
            return true;
        }
        if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) && e->spontaneous() && runs.following()) endRun();
        if (WaitDepth() == 0 && !followingScan()) QCoreApplication::instance()->removeEventFilter(this);
        // A timer's wait: input acts, and a waiting timer learns that it did.
        if (t == QEvent::MouseButtonPress || t == QEvent::KeyPress || t == QEvent::MouseButtonDblClick) ++generation;
        return false;
    }
    if (ActsDuringWaits(w) || openedDuringThisWait(w->window())) {
        if (IsKey(t)) passKey(e);
        return false;
    }
    if (IsKey(t)) scanKey(w, e, true);
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) droppedPress = w;
    if (t == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (w != droppedPress) {
            // The press acted before the wait: it is ended where no click can come of it, so the
            // control is drawn released and nothing runs.
            const QPointF outside(-1, -1);
            QMouseEvent end(QEvent::MouseButtonRelease, outside, w->mapToGlobal(outside), m->button(), m->buttons(),
                            m->modifiers(), m->pointingDevice());
            QCoreApplication::sendEvent(w, &end);
        } else if (m->buttons() == Qt::NoButton) {
            droppedPress = nullptr;
        }
    }
    if (t == QEvent::InputMethod) DroppedComposition(static_cast<const QInputMethodEvent&>(*e));
    // Accepted, so the press does not travel on to the parents; a close or a drag refused.
    if (t == QEvent::Close || t == QEvent::DragEnter || t == QEvent::DragMove || t == QEvent::Drop)
        e->ignore();
    else
        e->accept();
    return true;
}

void ShowWaitCursor() {
    State& s = S();
    if (s.cursorShown || !InputBlocked() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    s.cursorShown = true;
}

void Sweep() {
    State& s = S();
    if (WaitDepth() > 0) return;
    for (int i = 0; i < s.pending.size();) {
        QPointer<QWidget>& w = s.pending[i];
        if (w && s.holds.value(w.data()) > 0) {
            ++i;
            continue;
        }
        // Posted from the code now running: deleted once it has returned to its event loop.
        if (w) w->deleteLater();
        s.pending.removeAt(i);
    }
}

// What every wait of the base does on the screens: the composition committed before the first
// wait that drops input, the filter on while any wait runs, the cursor and the windows it
// opened; after the last, what waited to be deleted.
void EnteringWait(bool blocking) {
    // What the user composed before the wait is the box's: keys typed during it are dropped.
    if (blocking && !InputBlocked()) CommitComposition();
}

void EnteredWait(bool blocking) {
    State& s = S();
    QCoreApplication* app = QCoreApplication::instance();
    if (WaitDepth() == 1 && app) app->installEventFilter(Blocker());
    if (!blocking) return;
    InputBlocker* b = Blocker();
    if (s.blockingWaits++ == 0 && app) {
        // Put first again: filters installed since would see the input before it.
        app->installEventFilter(b);
        RecordTypedKeys(app);
        // The keys typed before came on with no one looking them up (an earlier press of a key
        // would time the same key of a scan in this wait); a scan followed past an earlier wait
        // has had each of its keys looked up.
        if (!b->followingScan()) {
            s.typedKeys.forget();
            if (s.recorder) s.recorder->forgetHeld();
            b->forgetJudged();
        }
        if (!s.cursorTimer) {
            s.cursorTimer = new QTimer;
            s.cursorTimer->setSingleShot(true);
            QObject::connect(s.cursorTimer, &QTimer::timeout, [] { ShowWaitCursor(); });
        }
        s.cursorTimer->start(kCursorDelayMs);
    }
    ++b->generation;
    b->opened.append(QList<QPointer<QWidget>>());
}

void LeftWait(bool blocking) {
    State& s = S();
    if (blocking) {
        Blocker()->opened.removeLast();
        if (--s.blockingWaits == 0) {
            // A release after the last wait reaches its widget unfiltered.
            Blocker()->droppedPress = nullptr;
            // A run followed past the end forgets its composition when it ends, one whose Enter
            // an input method has yet to hand on once it has.
            if (!Blocker()->runs.following() && !S().typedKeys.droppedEnterToCome()) ForgetDroppedComposition();
            if (s.cursorTimer) s.cursorTimer->stop();
            if (s.cursorShown) {
                QGuiApplication::restoreOverrideCursor();
                s.cursorShown = false;
            }
        }
    }
    if (WaitDepth() == 0) {
        TellNoticesSoon();
        // A run begun in the wait is followed past its end.
        if (QCoreApplication* app = QCoreApplication::instance(); app && !Blocker()->followingScan())
            app->removeEventFilter(Blocker());
        Sweep();
    }
}
}  // namespace

void InstallWaitGuard() { SetWaitGuard({&EnteringWait, &EnteredWait, &LeftWait}); }

OwnKeys::OwnKeys() : m_outer(S().ownKeysAt) { S().ownKeysAt = WaitDepth(); }
OwnKeys::~OwnKeys() { S().ownKeysAt = m_outer; }
bool SendingOwnKeys() { return S().ownKeysAt == WaitDepth(); }

quint64 InputGeneration() { return Blocker()->generation; }

std::function<qint64()> SetKeyClock(std::function<qint64()> clock) { return std::exchange(S().keyClock, std::move(clock)); }

void KeyClockMoved() {
    if (!S().blocker) return;
    if (S().blocker->runs.following()) S().blocker->awaitRunEnd(0);
    S().blocker->lookForEnter();
}

std::function<KeysOfCode(quint32)> SetKeyboardKeys(std::function<KeysOfCode(quint32)> keys) {
    return std::exchange(S().keyboardKeys, std::move(keys));
}

void TellDroppedKeys(QWidget* screen, std::function<void(const QString&)> tell) {
    auto& tellers = S().tellers;
    tellers.removeIf([](const auto& t) { return !t.first; });
    if (screen && tell) tellers.append({QPointer<QWidget>(screen), std::move(tell)});
}

QString DroppedKeysNoticeOn(const QWidget* window) {
    if (!window) return {};
    const auto* label = window->findChild<QLabel*>(QString::fromLatin1(kDroppedKeysNotice), Qt::FindDirectChildrenOnly);
    return label && label->isVisible() ? label->text() : QString();
}

void SetActsDuringWaits(QWidget* w, bool on) {
    if (w) w->setProperty(kActsDuringWaits, on);
}

bool ActsDuringWaits(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (w->property(kActsDuringWaits).toBool()) return true;
        if (w->isWindow()) break;
    }
    return false;
}

void DeleteWhenSafe(QWidget* w) {
    if (!w) return;
    w->hide();
    if (!w->property(kBeingDeleted).toBool()) {
        w->setProperty(kBeingDeleted, true);
        S().pending << w;
    }
    Sweep();
}

bool IsBeingDeleted(const QObject* o) { return o && o->property(kBeingDeleted).toBool(); }

DeleteHold::DeleteHold(QObject* o) : m_o(o), m_key(o) {
    if (o) ++S().holds[o];
}

DeleteHold::~DeleteHold() {
    if (!m_key) return;
    State& s = S();
    auto it = s.holds.find(m_key);
    if (it != s.holds.end() && --it.value() <= 0) s.holds.erase(it);
    if (m_o && IsBeingDeleted(m_o)) Sweep();
}
