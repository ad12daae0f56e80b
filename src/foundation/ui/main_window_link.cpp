/*
 * Holds the one registered main window and the optional modal runner, and forwards requests to
 * them. The link pointer is not owned: nothing here deletes it, so whoever registers a window must
 * set nullptr before that window dies.
 */
#include "foundation/ui/main_window_link.h"

#include <QIcon>
#include <QWidget>

#include "foundation/ui/screen_base.h"
#include "foundation/ui/service_wait.h"

namespace {
MainWindowLink* gLink = nullptr;
ModalRunner gModalRunner;
}  // namespace

MainWindowLink* TheMainWindow() { return gLink; }
void SetMainWindowLink(MainWindowLink* link) { gLink = link; }

QWidget* MainWindowWidget() { return gLink ? gLink->Window() : nullptr; }

void TakeMainWindowIcon(QWidget* w) {
    if (QWidget* main = MainWindowWidget(); main && w) w->setWindowIcon(main->windowIcon());
}

void ShowMainSmsBalance(qint32 balance) {
    if (gLink) gLink->ShowSmsBalance(balance);
}

void SetMainCurrentWork(const QString& caption) {
    if (gLink) gLink->SetCurrentWork(caption);
}

void CloseWorkScreen(QWidget* screen) {
    if (gLink)
        gLink->CloseScreen(screen);
    else
        DeleteWhenSafe(screen);
}

void SetModalRunner(ModalRunner runner) { gModalRunner = std::move(runner); }

// A set runner replaces ShowModal entirely; without one, a widget that is not a ScreenBase is not
// shown.
void RunModalScreen(QWidget* screen) {
    if (gModalRunner) {
        gModalRunner(screen);
        return;
    }
    if (auto* s = dynamic_cast<ScreenBase*>(screen)) s->ShowModal();
}
