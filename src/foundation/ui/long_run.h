#pragma once
// A command that sends many requests in a row (a search a day at a time, a download of every
// picture): the wait picture says how far it is, and the screen's close control and the logout
// stop it between two requests. While it runs those two act during its waits, and a press on
// either only asks the run to stop; the next press does what it always does. The picture goes
// when the run ends (unless a wait around the run had shown it).
#include <QPointer>

class QWidget;
class ScreenBase;

class LongRun {
public:
    // `stopControl`: the screen's close control, or nullptr when it has none.
    LongRun(ScreenBase& screen, QWidget* stopControl, int total);
    ~LongRun();
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    // Before each request: "n / N" in the wait picture. False once the run was asked to stop
    // or nobody is signed in any more (a run never sends for a shop that signed out).
    bool Next();
    bool WasStopped() const { return m_stopped; }
    int Done() const { return m_done; }

    // For the stop controls' handlers: true when a run was going on and has been asked to stop
    // (the press does nothing else then).
    static bool StopRunning();
    static bool IsRunning();

private:
    QPointer<ScreenBase> m_screen;
    QPointer<QWidget> m_stop;
    QPointer<QWidget> m_logout;
    LongRun* m_outer;
    int m_total;
    int m_done = 0;
    bool m_stopAsked = false;
    bool m_stopped = false;
    bool m_pictureBefore = false;  // the wait picture was up when the run began
};
