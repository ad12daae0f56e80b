#include "foundation/wait_scope.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QVector>

#include <utility>

#include "platform/http_request.h"

namespace {
struct State {
    int depth = 0;     // every wait
    int blocking = 0;  // waits that drop input
    bool background = false;
    WaitGuard guard;
};

State& S() {
    static State s;
    return s;
}
}  // namespace

void SetWaitGuard(WaitGuard guard) { S().guard = std::move(guard); }

WaitScope::WaitScope() : m_blocking(!S().background), m_outerBackground(S().background) {
    State& s = S();
    if (s.guard.entering) s.guard.entering(m_blocking);
    // Handlers that run inside a timer's wait wait as usual.
    s.background = false;
    ++s.depth;
    if (m_blocking) ++s.blocking;
    if (s.guard.entered) s.guard.entered(m_blocking);
}

WaitScope::~WaitScope() {
    State& s = S();
    if (m_blocking) --s.blocking;
    s.background = m_outerBackground;
    --s.depth;
    if (s.guard.left) s.guard.left(m_blocking);
}

int WaitDepth() { return S().depth; }
bool InputBlocked() { return S().blocking > 0; }

BackgroundRequests::BackgroundRequests() : m_old(S().background) { S().background = true; }
BackgroundRequests::~BackgroundRequests() { S().background = m_old; }

namespace {
// The event-loop level of each DoEvents now running (a loop started inside one takes input).
QVector<int> gDoEventsLevels;
}  // namespace

void DoEvents() {
    // Input stays queued: it acts after the handler, or is dropped by the handler's next wait.
    gDoEventsLevels << QThread::currentThread()->loopLevel();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    gDoEventsLevels.removeLast();
}

bool InsideDoEvents() { return !gDoEventsLevels.isEmpty() && gDoEventsLevels.last() == QThread::currentThread()->loopLevel(); }

namespace {
// A request's wait is a wait like any other: the request object runs its loop through here.
void RequestWaitScope(QEventLoop& loop) {
    const WaitScope wait;
    loop.exec();
}
}  // namespace

void InstallRequestWait() { SetRequestWait(&RequestWaitScope); }
