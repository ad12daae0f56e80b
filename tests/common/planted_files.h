#pragma once
// Names of the program's that hold no regular file: a FIFO (whose open for reading waits for a
// writer, and whose read waits for bytes) and a unix socket, planted as whoever shares the
// folder could; and a watchdog that keeps a read that waits on a FIFO from holding the test for
// good: past its time it opens every FIFO it watches for writing and feeds it, so the reader
// goes on, and the test fails.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace planted {

enum class Kind { Fifo, Socket };
inline const Kind kKinds[] = {Kind::Fifo, Kind::Socket};
inline const char* NameOf(Kind k) { return k == Kind::Fifo ? "a FIFO" : "a unix socket"; }
// As the day log names the kind.
inline QString WordsOf(Kind k) { return k == Kind::Fifo ? QStringLiteral("FIFO") : QStringLiteral("소켓"); }

// Makes the kind at path (whatever stood there goes first); false when it could not. A socket
// is bound where its address fits and renamed into place, as it stays in the folder once closed.
inline bool Plant(Kind kind, const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    ::unlink(native.constData());
    if (kind == Kind::Fifo) return ::mkfifo(native.constData(), 0666) == 0;
    const QTemporaryDir near;
    const QByteArray bound = QFile::encodeName(near.path() + QStringLiteral("/s"));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (!near.isValid() || size_t(bound.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, bound.constData(), size_t(bound.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    ::rename(bound.constData(), native.constData()) == 0;
    ::close(fd);
    return ok;
}

// What stands at path now: 'f' a regular file, 'p' a FIFO, 's' a socket, 'd' a folder, 'l' a
// link, '-' nothing.
inline char KindAt(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return '-';
    if (S_ISREG(st.st_mode)) return 'f';
    if (S_ISFIFO(st.st_mode)) return 'p';
    if (S_ISSOCK(st.st_mode)) return 's';
    if (S_ISDIR(st.st_mode)) return 'd';
    if (S_ISLNK(st.st_mode)) return 'l';
    return '?';
}

// Watches the FIFOs at the given names while it lives. Past ms without having been ended, it
// fails the test and, until it ends, opens each FIFO there for writing, feeds it and closes it
// again, which lets a reader waiting on its open or its read go on.
class Watchdog {
public:
    explicit Watchdog(QStringList fifos, int ms = 30000) : m_fifos(std::move(fifos)), m_ms(ms) {
        m_thread = std::thread([this] { run(); });
    }
    ~Watchdog() {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_ended = true;
        }
        m_wake.notify_all();
        m_thread.join();
        if (m_fired) ADD_FAILURE() << "a read waited on a FIFO past " << m_ms << " ms: the watchdog fed it";
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    void add(const QString& fifo) {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_fifos << fifo;
    }
    bool fired() const { return m_fired; }

private:
    void run() {
        std::unique_lock<std::mutex> hold(m_lock);
        if (m_wake.wait_for(hold, std::chrono::milliseconds(m_ms), [this] { return m_ended; })) return;
        m_fired = true;
        const QByteArray feed(4096, '\0');
        while (!m_ended) {
            for (const QString& f : m_fifos) {
                const int fd = ::open(QFile::encodeName(f).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd < 0) continue;  // no reader there now
                if (::write(fd, feed.constData(), size_t(feed.size())) < 0) {
                }
                ::close(fd);
            }
            m_wake.wait_for(hold, std::chrono::milliseconds(50), [this] { return m_ended; });
        }
    }

    QStringList m_fifos;
    int m_ms;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_ended = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

}  // namespace planted
