#include "foundation/run_memory.h"

namespace {
std::atomic<RunMemory*> gCurrent{nullptr};
}  // namespace

RunMemory::RunMemory() : m_outer(gCurrent.exchange(this)) {}

RunMemory::~RunMemory() {
    RunMemory* self = this;
    gCurrent.compare_exchange_strong(self, m_outer);
}

RunMemory& RunMemory::Current() {
    if (RunMemory* r = gCurrent.load()) return *r;
    // The program's run lasts as long as the process: never ended, so a line written while
    // the process exits still finds it.
    static RunMemory* const program = new RunMemory;
    return *program;
}
