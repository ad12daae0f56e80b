#pragma once
// The client's time-outs a test changes, put back to what it found when the guard goes.
#include <QList>
#include <QPair>
#include <QString>

#include "foundation/lib_winhttp.h"
#include "messaging/sms_sender.h"

namespace testenv {

class ScopedTimeouts {
public:
    ScopedTimeouts()
        : m_normal(WinHttpTimeoutMs()),
          m_once(WinHttpOnceTimeoutMs()),
          m_upload(WinHttpUploadTimeoutMs()),
          m_ceiling(WinHttpExchangeCeilingMs()),
          m_sms(SmsSenderTimeout()) {}
    // Every exchange of the two routines (and the upload, when given) shortened at once.
    ScopedTimeouts(int normalMs, int onceMs, int uploadMs = -1) : ScopedTimeouts() { all(normalMs, onceMs, uploadMs); }
    ~ScopedTimeouts() {
        SetWinHttpTimeouts(m_normal, m_once, m_upload);
        SetWinHttpExchangeCeiling(m_ceiling);
        SetSmsSenderTimeout(m_sms);
        clearPaths();
    }
    ScopedTimeouts(const ScopedTimeouts&) = delete;
    ScopedTimeouts& operator=(const ScopedTimeouts&) = delete;

    void all(int normalMs, int onceMs, int uploadMs = -1) {
        SetWinHttpTimeouts(normalMs, onceMs, uploadMs < 0 ? WinHttpUploadTimeoutMs() : uploadMs);
    }
    // Only the exchanges with path, whichever routine or sender sends them: a late answer for
    // the one request under test, while the screen's other reads keep their time-outs.
    void path(const QString& path, int ms) {
        m_paths << qMakePair(path, WinHttpPathTimeoutMs(path));
        SetWinHttpPathTimeout(path, ms);
    }
    void sms(int ms) { SetSmsSenderTimeout(ms); }
    // The whole exchange's ceiling of the two routines and the upload.
    void ceiling(int ms) { SetWinHttpExchangeCeiling(ms); }
    // The path time-outs set through this guard taken back (the latest first).
    void clearPaths() {
        for (auto it = m_paths.crbegin(); it != m_paths.crend(); ++it) SetWinHttpPathTimeout(it->first, it->second);
        m_paths.clear();
    }

private:
    int m_normal, m_once, m_upload, m_ceiling, m_sms;
    QList<QPair<QString, int>> m_paths;
};

}  // namespace testenv
