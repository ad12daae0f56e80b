#pragma once
// An exclusive lock (flock) on a file that every program sharing a folder takes before it
// changes what lies beside it: waited for at most a given time, in slices the caller's wait
// runs, and never taken for held when the system refuses it (ENOLCK on a network folder, a
// file system without locks).
#include <functional>

enum class FileLockEnd {
    Held,      // this descriptor holds the lock
    TimedOut,  // another holds it still
    Refused,   // the system refused the lock: error says why
};
struct FileLockResult {
    FileLockEnd end = FileLockEnd::Refused;
    int error = 0;     // errno of a refusal
    int waitedMs = 0;  // how long it was waited for
};

// Tries at once, then again after each slice wait(ms) runs, until budgetMs have passed.
FileLockResult LockFileWithin(int fd, int budgetMs, const std::function<void(int ms)>& wait);

// Tests: the call that takes the lock (flock(fd, op) unless set; nullptr restores it), so a
// refusal can be met on a folder that takes locks.
void SetFlockCall(std::function<int(int fd, int op)> call);
