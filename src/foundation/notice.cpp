/*
 * Carries notices from code without widgets to a box, a test's hook or stderr. TellNotice either
 * queues the notice, while a NoticesHeld lives on the calling thread, or passes it to Show, which
 * picks the way out. The hook and the shower are shared by the whole process, while the queue and
 * its depth belong to each thread.
 */
#include "foundation/notice.h"

#include <QCoreApplication>
#include <QThread>
#include <QVector>

#include <cstdio>
#include <memory>
#include <utility>

namespace {
MsgBoxHook& Hook() {
    static MsgBoxHook h;
    return h;
}

NoticeShower& Shower() {
    static NoticeShower s;
    return s;
}

thread_local int tHoldDepth = 0;
thread_local QVector<MsgBoxCall>* tHeld = nullptr;

void Show(const MsgBoxCall& call) {
    const QCoreApplication* app = QCoreApplication::instance();
    const bool noScreen = !qEnvironmentVariableIsEmpty("QENTA_NO_MODAL") || !app || QThread::currentThread() != app->thread();
    // A copy, so a hook that replaces itself while it runs is not destroyed in the middle of its
    // call.
    const MsgBoxHook hook = CurrentMsgBoxHook();
    if (!hook && noScreen) {
        std::fprintf(stderr, "%s\n", call.text.toLocal8Bit().constData());
        return;
    }
    if (Shower()) {
        // With a shower installed the hook is not called from here; a shower that gives false lets
        // the notice fall through to stderr.
        if (Shower()(call)) return;
    } else if (hook) {
        hook(call);
        return;
    }
    std::fprintf(stderr, "%s\n", call.text.toLocal8Bit().constData());
}
}  // namespace

QString ProgramTitle() { return QStringLiteral("Qenta"); }

void SetMsgBoxHook(MsgBoxHook hook) { Hook() = std::move(hook); }
MsgBoxHook CurrentMsgBoxHook() { return Hook(); }

ScopedMsgBoxAnswers::ScopedMsgBoxAnswers(bool fallback, QList<bool> answers)
    : answers(std::move(answers)), fallback(fallback), m_previous(CurrentMsgBoxHook()) {
    // The hook keeps this object's address, so the object must outlive its use as the hook. With
    // answers {false} and fallback true, the first box gets false and later ones true.
    SetMsgBoxHook([this](const MsgBoxCall& c) {
        shown << c.text;
        calls << c;
        return this->answers.isEmpty() ? this->fallback : this->answers.takeFirst();
    });
}

// Puts back the hook found at construction, so nested scopes must end in reverse order.
ScopedMsgBoxAnswers::~ScopedMsgBoxAnswers() { SetMsgBoxHook(m_previous); }

void SetNoticeShower(NoticeShower shower) { Shower() = std::move(shower); }

void TellNotice(MsgBoxKind kind, const QString& text, const QString& title) {
    const MsgBoxCall call{kind, text, title.isEmpty() ? ProgramTitle() : title};
    if (tHeld) {
        *tHeld << call;
        return;
    }
    Show(call);
}

NoticesHeld::NoticesHeld() {
    if (tHoldDepth++ == 0) tHeld = new QVector<MsgBoxCall>;
}

NoticesHeld::~NoticesHeld() {
    if (--tHoldDepth > 0) return;
    // The queue is detached before anything is shown, so a notice raised during the loop is shown
    // at once instead of joining the list being walked.
    const std::unique_ptr<QVector<MsgBoxCall>> held(std::exchange(tHeld, nullptr));
    for (const MsgBoxCall& call : *held) Show(call);
}
