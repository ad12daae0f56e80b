/*
 * Runs the four installers in a fixed order, then raises an atomic flag that GuiHooksInstalled
 * reports.
 */
#include "foundation/ui/gui_hooks.h"

#include <atomic>

#include "foundation/wait_scope.h"

namespace {
std::atomic<bool> gInstalled{false};
}  // namespace

void InstallGuiHooks() {
    InstallNoticeShower();
    InstallListPictures();
    InstallWaitGuard();
    InstallRequestWait();
    gInstalled = true;
}

bool GuiHooksInstalled() { return gInstalled; }
