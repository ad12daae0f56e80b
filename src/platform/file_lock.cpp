/*
 * Polls flock without blocking in it and hands the pauses between tries to the caller. A
 * process-wide replacement, when set, takes the place of the system call.
 */
#include "platform/file_lock.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <cerrno>
#include <sys/file.h>

namespace {
// A sound holder keeps the lock for the few milliseconds of one file replace.
constexpr int kSliceMs = 10;

std::function<int(int, int)>& flockCall() {
    static std::function<int(int, int)> call;
    return call;
}
}  // namespace

void SetFlockCall(std::function<int(int fd, int op)> call) { flockCall() = std::move(call); }

FileLockResult LockFileWithin(int fd, int budgetMs, const std::function<void(int ms)>& wait) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        const int r = flockCall() ? flockCall()(fd, LOCK_EX | LOCK_NB) : ::flock(fd, LOCK_EX | LOCK_NB);
        // Saved at once, because later calls may overwrite errno.
        const int err = errno;
        const int waited = int(t.elapsed());
        if (r == 0) return {FileLockEnd::Held, 0, waited};
        if (err == EINTR) continue;
        if (err != EWOULDBLOCK) return {FileLockEnd::Refused, err, waited};
        // The last slice is cut to fit: a budget of 25 gives waits of 10, 10 and about 5. A zero
        // budget still gets one try.
        const qint64 left = budgetMs - t.elapsed();
        if (left <= 0) return {FileLockEnd::TimedOut, 0, waited};
        wait(int(qMin<qint64>(left, kSliceMs)));
    }
}
