#include "foundation/key_bursts.h"

#include <algorithm>

namespace {
// Milliseconds from a to b; negative when the clocks disagree (another source, a wrap).
qint64 Gap(KeyTime a, KeyTime b) { return a.stamp != 0 && b.stamp != 0 ? b.stamp - a.stamp : b.clock - a.clock; }
// More than any scan holds; the pace of a longer run is told by its first keys.
constexpr size_t kGapsKept = 256;
}  // namespace

KeyRuns::Verdict KeyRuns::press(KeyTime at, bool inWait, Press kind) {
    Verdict v;
    const bool repeat = kind == Press::RepeatOfDropped;
    const qint64 gap = m_run ? Gap(m_last, at) : -1;
    if (!(gap >= 0 && gap <= kPauseMs) && !(repeat && m_run)) {
        if (m_run) {
            v.ended = true;
            v.was = end();
        }
        if (!inWait && !repeat) return v;
        m_run = true;
        m_keys = 0;
        m_gaps.clear();
    }
    m_last = at;
    if (kind == Press::Key || kind == Press::Enter) {
        if (m_keys > 0 && m_gaps.size() < kGapsKept) m_gaps.push_back(std::max<qint64>(0, Gap(m_lastKey, at)));
        m_lastKey = at;
        ++m_keys;
    }
    v.drop = true;
    if (kind == Press::Enter) {
        v.closes = true;
        v.closed = end();
    }
    return v;
}

KeyRuns::Run KeyRuns::end() {
    if (!m_run) return Run::None;
    const Run was = what();
    m_run = false;
    m_keys = 0;
    m_gaps.clear();
    return was;
}

KeyRuns::Run KeyRuns::what() const {
    if (m_keys == 0) return Run::None;
    if (m_keys < kScanKeys) return Run::Keys;
    // The middle gap: a wireless scanner's jitter and a person's rolled-over keys move it little.
    std::vector<qint64> gaps = m_gaps;
    const auto middle = gaps.begin() + qsizetype(gaps.size() / 2);
    std::nth_element(gaps.begin(), middle, gaps.end());
    return *middle < kScanPaceMs ? Run::Scan : Run::Keys;
}
