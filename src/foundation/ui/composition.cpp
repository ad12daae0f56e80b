#include "foundation/ui/composition.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <memory>

#include "foundation/ui/service_wait.h"
#include "foundation/wait_scope.h"

namespace {
struct State {
    // Where the input method last drew a composition, and what it holds now.
    QPointer<QObject> target;
    QString composing;
    // What the input method may give back after it was made to commit or forget, and until when.
    QString answer;
    QDeadlineTimer answerDue;
    // The composition the last input-method event committed as it stood: Qt's commit when the
    // focus leaves that box next.
    QString committed;
    // The input method's composition of keys that were dropped (typed during a wait, or after it
    // in a run begun in it).
    QString composedDropped;
    bool installed = false;
    // Keys an input method handed on while a DoEvents ran, to go on after it; the one being
    // handed on now.
    std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> heldKeys;
    const QEvent* handingOn = nullptr;
    QObject* handOnTimer = nullptr;
};

State& S() {
    static State s;
    return s;
}

bool CarriesNothing(const QInputMethodEvent& e) {
    return e.preeditString().isEmpty() && e.commitString().isEmpty() && e.replacementLength() == 0;
}

bool Commits(const QInputMethodEvent& e, const QString& text) {
    return !text.isEmpty() && e.preeditString().isEmpty() && e.replacementLength() == 0 && e.commitString() == text;
}

void AwaitAnswer(const QString& text) {
    State& s = S();
    s.answer = text;
    // ibus-hangul answers within milliseconds; one that never answers must not eat a later
    // commit of the same text.
    s.answerDue.setRemainingTime(kCompositionAnswerMs);
}

// True when e is the input method giving back what it was made to commit or forget; the first
// event that carries anything settles it either way, and so do a key typed and the time gone.
bool TakeAnswer(const QInputMethodEvent& e) {
    State& s = S();
    if (s.answer.isEmpty() || CarriesNothing(e)) return false;
    const bool answer = !s.answerDue.hasExpired() && Commits(e, s.answer);
    s.answer.clear();
    return answer;
}

bool FromTheUser(QObject* o, QEvent* e) { return o->isWidgetType() && e->spontaneous(); }

bool ReadOnlyBox(const QObject* o) {
    if (const auto* line = qobject_cast<const QLineEdit*>(o)) return line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(o)) return plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(o)) return rich->isReadOnly();
    return false;
}

// Qt's text boxes tell the input method they take its text also while read-only (and take it:
// ibus composes there and lets the syllable land in the next box, fcitx5 commits it into the
// shown text). A read-only box says it takes none, so nothing is composed in it.
bool AnswerTakesNoInputMethod(QObject* o, QEvent* e) {
    auto* query = static_cast<QInputMethodQueryEvent*>(e);
    if (!(query->queries() & Qt::ImEnabled) || !ReadOnlyBox(o)) return false;
    o->event(e);
    query->setValue(Qt::ImEnabled, false);
    return true;
}

// What the input method still sends a box made read-only while it was composing there: nothing
// of it is drawn or lands.
bool DropIntoReadOnly(QObject* o, QInputMethodEvent& e) {
    if (!ReadOnlyBox(o)) return false;
    State& s = S();
    if (o == s.target) s.composing.clear();
    if (!e.preeditString().isEmpty()) return true;
    e.setCommitString(QString());
    return false;
}

// A box made read-only while the user composes in it: the input method forgets the syllable and
// what it gives back for it is dropped wherever it lands. The input method learns whether the
// focus box takes its text now.
void ReadOnlyChanged(QObject* o) {
    State& s = S();
    if (ReadOnlyBox(o) && o == s.target && !s.composing.isEmpty()) {
        AwaitAnswer(s.composing);
        s.composing.clear();
        QGuiApplication::inputMethod()->reset();
    }
    if (QGuiApplication::focusObject() == o) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void HandOnHeldKeys();

void HandOnHeldKeysSoon() {
    State& s = S();
    QTimer::singleShot(1, s.handOnTimer, [] { HandOnHeldKeys(); });
}

// The keys held while a DoEvents ran, in order, once none runs.
void HandOnHeldKeys() {
    State& s = S();
    while (!s.heldKeys.empty()) {
        if (InsideDoEvents()) {
            HandOnHeldKeysSoon();
            return;
        }
        auto [to, e] = std::move(s.heldKeys.front());
        s.heldKeys.pop_front();
        if (!to) continue;
        s.handingOn = e.get();
        QCoreApplication::sendEvent(to, e.get());
        s.handingOn = nullptr;
    }
}

// A key the input method hands on (not the platform's, not the program's own) while a DoEvents
// runs, or after one held: held in order.
bool HoldKey(QObject* o, QEvent* e) {
    State& s = S();
    if (e->spontaneous() || e == s.handingOn || !o->isWidgetType() || SendingOwnKeys()) return false;
    if (!InsideDoEvents() && s.heldKeys.empty()) return false;
    s.heldKeys.emplace_back(o, static_cast<QKeyEvent*>(e)->clone());
    if (s.heldKeys.size() == 1) HandOnHeldKeysSoon();
    return true;
}

class CompositionFilter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && HoldKey(o, e)) return true;
        switch (e->type()) {
        case QEvent::InputMethod: {
            auto& im = static_cast<QInputMethodEvent&>(*e);
            State& s = S();
            if (TakeAnswer(im)) {
                s.committed.clear();
                return true;
            }
            if (DropIntoReadOnly(o, im)) return true;
            s.committed = o == s.target && Commits(im, s.composing) ? s.composing : QString();
            s.target = o;
            s.composing = im.preeditString();
            return false;
        }
        // Qt commits what is drawn in a box before the focus leaves it (a click into another
        // box, a combo box or a grid's editor, the program's setFocus), and then resets the
        // input method, which answers into the box that has the focus then. A key the engine
        // does not take (Tab, Enter) it commits itself first, after taking the drawing away.
        case QEvent::FocusAboutToChange:
            if (o == S().target && !S().committed.isEmpty()) AwaitAnswer(S().committed);
            S().committed.clear();
            return false;
        // Whatever the input method commits after a key is the user's typing. The engine hands
        // on the keys it does not take by sending them itself, so they are not spontaneous.
        case QEvent::KeyPress:
            S().answer.clear();
            S().committed.clear();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (FromTheUser(o, e)) CommitComposition();
            return false;
        case QEvent::Close:
            if (FromTheUser(o, e) && static_cast<QWidget*>(o)->isWindow()) CommitComposition();
            return false;
        // Sent to its QShortcut or QAction: judged there, never by a widget's key.
        case QEvent::Shortcut: CommitComposition(); return false;
        case QEvent::InputMethodQuery: return AnswerTakesNoInputMethod(o, e);
        case QEvent::ReadOnlyChange: ReadOnlyChanged(o); return false;
        default: return false;
        }
    }
};
}  // namespace

void InstallCompositionCommit() {
    State& s = S();
    QCoreApplication* app = QCoreApplication::instance();
    if (s.installed || !app) return;
    s.installed = true;
    auto* filter = new CompositionFilter;
    filter->setParent(app);
    app->installEventFilter(filter);
    s.handOnTimer = filter;
}

QString Composition() { return S().target ? S().composing : QString(); }

void CommitComposition() {
    State& s = S();
    if (s.composing.isEmpty()) return;
    const QPointer<QObject> target = s.target;
    const QString text = s.composing;
    if (!target) {
        s.composing.clear();
        return;
    }
    // ibus commits what it drew into the box and lets its engine go; fcitx5's commit does
    // nothing, and its reset does both. A reset after ibus's commit finds nothing left.
    QGuiApplication::inputMethod()->commit();
    QGuiApplication::inputMethod()->reset();
    if (s.target == target && s.composing == text) {
        // No input method took it (a platform without one, or one that had let go of it already):
        // the box takes what it shows.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(target, &commit);
    }
    AwaitAnswer(text);
    s.committed.clear();
}

void DroppedComposition(const QInputMethodEvent& e) {
    if (TakeAnswer(e)) return;
    S().composedDropped = e.preeditString();
}

void ForgetDroppedComposition() {
    State& s = S();
    if (s.composedDropped.isEmpty()) return;
    // Both answer a reset by committing what was composed (ibus-hangul a moment later, fcitx5's
    // context at once): that is what was dropped.
    AwaitAnswer(s.composedDropped);
    s.composedDropped.clear();
    QGuiApplication::inputMethod()->reset();
}
