#include "foundation/key_bursts.h"

namespace {
// Milliseconds from a to b; negative when the clocks disagree (another source, a wrap).
qint64 Gap(KeyTime a, KeyTime b) { return a.stamp != 0 && b.stamp != 0 ? b.stamp - a.stamp : b.clock - a.clock; }
}  // namespace

ScanBursts::Verdict ScanBursts::press(KeyTime at, bool inWait, bool enter) {
    const qint64 gap = m_run ? Gap(m_last, at) : -1;
    const bool close = gap >= 0 && gap <= kScanGapMs;
    // Once it is a scan, a late key of it (a busy machine, a slow input method) still belongs
    // to it; a person's keys after a lone dropped key do not.
    const bool goesOn = close || (m_scan && gap >= 0 && gap < kPauseMs);
    if (!goesOn) {
        m_run = inWait;
        m_scan = false;
        if (!inWait) return {};
    }
    m_last = at;
    Verdict v{true, false};
    if (close && !m_scan) m_scan = v.scan = true;
    if (enter) m_run = false;
    return v;
}
