#pragma once
// The monkey's memory of what it did: the last actions and the last requests, kept also in a
// plain buffer that a sanitizer's death report (or an abort) prints with the seed, so that a
// crash names the actions that led to it.
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define QENTA_MONKEY_SANITIZER 1
#include <sanitizer/common_interface_defs.h>
#endif
#endif

namespace monkey {

// Fixed storage, readable after static destruction (a leak report comes at exit).
struct CrashNote {
    static constexpr int kLines = 80;
    static constexpr int kWidth = 240;
    char seed[64] = {};
    char lines[kLines][kWidth] = {};
    int next = 0;
    bool armed = false;
};
inline CrashNote gCrashNote;

inline void PrintCrashNote() {
    if (!gCrashNote.armed) return;
    gCrashNote.armed = false;
    std::fprintf(stderr, "\n==== monkey %s: the last actions and requests before the end ====\n", gCrashNote.seed);
    for (int i = 0; i < CrashNote::kLines; ++i) {
        const char* line = gCrashNote.lines[(gCrashNote.next + i) % CrashNote::kLines];
        if (line[0]) std::fprintf(stderr, "  %s\n", line);
    }
    std::fflush(stderr);
}

inline void OnFatalSignal(int sig) {
    PrintCrashNote();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

class ActionLog {
public:
    static constexpr int kActions = 50;
    static constexpr int kRequests = 30;

    void arm(unsigned seed) {
        std::snprintf(gCrashNote.seed, sizeof gCrashNote.seed, "seed %u", seed);
        gCrashNote.armed = true;
#ifdef QENTA_MONKEY_SANITIZER
        __sanitizer_set_death_callback(PrintCrashNote);
#endif
        std::signal(SIGABRT, OnFatalSignal);
        std::signal(SIGSEGV, OnFatalSignal);
    }
    void disarm() {
        gCrashNote.armed = false;
        std::signal(SIGABRT, SIG_DFL);
        std::signal(SIGSEGV, SIG_DFL);
    }

    void action(const QString& line) { keep(m_actions, kActions, line); }
    void request(const QString& line) { keep(m_requests, kRequests, QStringLiteral("   → ") + line); }
    void setTrace(bool on) { m_trace = on; }

    // The last actions (and, after them, the last requests) as the report of a failure.
    QString snapshot() const {
        QStringList out;
        out << QStringLiteral("last %1 actions:").arg(m_actions.size());
        for (const QString& a : m_actions) out << QStringLiteral("  ") + a;
        out << QStringLiteral("last %1 requests:").arg(m_requests.size());
        for (const QString& r : m_requests) out << QStringLiteral("  ") + r;
        return out.join(QLatin1Char('\n'));
    }

private:
    void keep(std::deque<QString>& ring, int size, const QString& line) {
        if (m_trace) std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        ring.push_back(line);
        while (int(ring.size()) > size) ring.pop_front();
        const QByteArray bytes = line.toUtf8();
        char* slot = gCrashNote.lines[gCrashNote.next];
        std::strncpy(slot, bytes.constData(), CrashNote::kWidth - 1);
        slot[CrashNote::kWidth - 1] = 0;
        gCrashNote.next = (gCrashNote.next + 1) % CrashNote::kLines;
    }

    std::deque<QString> m_actions, m_requests;
    bool m_trace = false;
};

}  // namespace monkey
