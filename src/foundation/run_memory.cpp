#include "foundation/run_memory.h"

#include <QtGlobal>

namespace {
std::atomic<RunMemory*> gCurrent{nullptr};
}  // namespace

RunMemory::RunMemory() : m_outer(gCurrent.exchange(this)) {}

RunMemory::~RunMemory() {
    // One made after this one still points here as the one to go back to: it would make this
    // freed memory current again, and the next use would wait on a freed lock.
    RunMemory* self = this;
    if (!gCurrent.compare_exchange_strong(self, m_outer))
        qFatal("RunMemory ended out of order: one made after it is still current (end that one first)");
}

RunMemory& RunMemory::Current() {
    if (RunMemory* r = gCurrent.load()) return *r;
    // The program's run lasts as long as the process: never ended, so a line written while
    // the process exits still finds it.
    static RunMemory* const program = new RunMemory;
    return *program;
}
