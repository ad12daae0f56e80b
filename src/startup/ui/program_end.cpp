/*
 * Ends the program through a replaceable hook: a hook that is set runs alone, otherwise the
 * windows close before the event loop is left with code 0.
 */
#include "startup/ui/program_end.h"

#include <QApplication>

#include <utility>

namespace {
std::function<void()>& endHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void SetEndProgramHook(std::function<void()> hook) { endHook() = std::move(hook); }

void EndProgram() {
    if (endHook()) {
        endHook()();
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}
