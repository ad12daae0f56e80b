/*
 * Counts the steps of a long command and carries stop requests to it. Live runs form a stack:
 * gRunning points at the innermost and m_outer links each to the one around it, so runs must end
 * in reverse order of their start. StopRunning only marks every run in that chain; each run
 * notices at its next call of Next.
 */
#include "foundation/ui/long_run.h"

#include <QLocale>

#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/ui/main_window_link.h"
#include "foundation/ui/screen_base.h"
#include "foundation/ui/service_wait.h"

namespace {
LongRun* gRunning = nullptr;

QString Count(int n) { return QLocale(QLocale::English).toString(n); }
}  // namespace

LongRun::LongRun(ScreenBase& screen, QWidget* stopControl, int total)
    : m_screen(&screen), m_stop(stopControl), m_outer(gRunning), m_total(total) {
    gRunning = this;
    m_pictureBefore = !screen.picWait()->isHidden();
    if (MainWindowLink* main = TheMainWindow()) m_logout = main->LogoutControl();
    SetActsDuringWaits(m_stop);
    SetActsDuringWaits(m_logout);
}

LongRun::~LongRun() {
    gRunning = m_outer;
    if (!m_outer) {
        SetActsDuringWaits(m_stop, false);
        SetActsDuringWaits(m_logout, false);
    }
    if (m_screen) {
        m_screen->SetWaitCaption(QString());
        // The picture each step put up goes with the run, unless a wait around it showed it.
        if (!m_pictureBefore) m_screen->HideWait();
    }
}

bool LongRun::Next() {
    if (m_stopped) return false;
    if (m_stopAsked || gLoginID.isEmpty()) {
        // Latched, so later calls return at the top and the stop is logged once.
        m_stopped = true;
        if (m_screen)
            LogWrite(QStringLiteral("  [") + m_screen->ScreenName() + QStringLiteral("] 중지: ") + Count(m_done) +
                     QStringLiteral(" / ") + Count(m_total));
        return false;
    }
    // Counted before the request goes out, so with a total of 1200 the first call shows "1 /
    // 1,200".
    ++m_done;
    if (m_screen) m_screen->SetWaitCaption(Count(m_done) + QStringLiteral(" / ") + Count(m_total));
    return true;
}

bool LongRun::StopRunning() {
    if (!gRunning) return false;
    for (LongRun* r = gRunning; r; r = r->m_outer) r->m_stopAsked = true;
    return true;
}

bool LongRun::IsRunning() { return gRunning != nullptr; }
