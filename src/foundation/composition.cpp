#include "foundation/composition.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPointer>
#include <QWidget>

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
    // The input method's composition of what was typed during the wait now running.
    QString composedDuringWait;
    bool installed = false;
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

class CompositionFilter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::InputMethod: {
            const auto& im = static_cast<const QInputMethodEvent&>(*e);
            State& s = S();
            if (TakeAnswer(im)) {
                s.committed.clear();
                return true;
            }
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
    QGuiApplication::inputMethod()->commit();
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

void DroppedDuringWait(const QInputMethodEvent& e) {
    if (TakeAnswer(e)) return;
    S().composedDuringWait = e.preeditString();
}

void ForgetCompositionTypedDuringWait() {
    State& s = S();
    if (s.composedDuringWait.isEmpty()) return;
    // ibus-hangul answers a reset by committing what it composed: that is what the wait dropped.
    AwaitAnswer(s.composedDuringWait);
    s.composedDuringWait.clear();
    QGuiApplication::inputMethod()->reset();
}
