#pragma once
// Waiting without freezing, below the screens: a request's wait and WaitMs run nested event
// loops (QEventLoop and timers) inside a WaitScope, in which painting, timers and sockets go on.
// What keeps the user's input from acting during a wait belongs to the screens: the gui
// installs its guard at start (service_wait.cpp), and every wait calls it as it begins and ends.
#include <QtGlobal>
#include <functional>

class WaitScope {
public:
    WaitScope();
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    bool m_blocking;
    bool m_outerBackground;
};

// Every wait now running (timers' waits too).
int WaitDepth();
// True while a wait that drops input runs.
bool InputBlocked();

// Held by a timer around its requests (the tablet poll, the balance refresh): their waits drop
// no input, so a slow service never freezes the counter. A click during such a wait runs its
// command inside it, to its end, before the timer goes on; the timer then sees InputGeneration
// (service_wait.h) changed and throws its answer away. Waits of handlers that run meanwhile drop
// input as usual.
class BackgroundRequests {
public:
    BackgroundRequests();
    ~BackgroundRequests();
    BackgroundRequests(const BackgroundRequests&) = delete;
    BackgroundRequests& operator=(const BackgroundRequests&) = delete;

private:
    bool m_old;
};

// The gui's part of every wait; `blocking`: the wait drops input. Entering comes before the
// wait is counted, Entered once WaitDepth() and InputBlocked() count it, Left once they no
// longer do.
struct WaitGuard {
    std::function<void(bool blocking)> entering, entered, left;
};
void SetWaitGuard(WaitGuard guard);
// From now on a request's wait (http_request.h) is a wait like any other, inside a WaitScope;
// until then its loop just runs. The gui's start makes it (InstallGuiHooks).
void InstallRequestWait();

// Pending events now (painting, timers, sockets) in the middle of a handler. The user's input is
// left queued, so no other command runs inside this one.
void DoEvents();
// True while DoEvents runs: the user's input waits in the queue meanwhile (a test that feeds
// input from a timer holds it back then, as the platform would).
bool InsideDoEvents();
