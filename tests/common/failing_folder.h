#pragma once
// A program folder (or one file of it) that refuses writes, and a disk that is full, made for
// the current process only; meant for a forked child, since they change the process itself.
//  - read-only: root writes files whatever their mode, so root gets a read-only bind mount
//    over the path in a mount namespace of its own; anyone else gets the write bits taken
//    away.
//  - full disk: a file-size limit of 0 bytes (writes fail with EFBIG, as the program meets a
//    full disk: the file may not grow); lifted again by raising the limit.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <functional>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/lib_log.h"

namespace failing {
// True when a write into dir (a file created there) fails now.
inline bool FolderRefusesWrites(const QString& dir) {
    const QByteArray probe = QFile::encodeName(dir + QStringLiteral("/.probe-") + QString::number(::getpid()));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return true;
    const bool wrote = ::write(fd, "x", 1) == 1;
    ::close(fd);
    ::unlink(probe.constData());
    return !wrote;
}

class ReadOnly {
public:
    // path: a folder or a file.
    explicit ReadOnly(const QString& path) : m_path(QFile::encodeName(path)) {
        if (::geteuid() == 0) {
            m_ok = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount(m_path.constData(), m_path.constData(), nullptr, MS_BIND, nullptr) == 0 &&
                   ::mount(nullptr, m_path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
            m_mounted = m_ok;
        } else {
            struct stat st {};
            m_ok = ::stat(m_path.constData(), &st) == 0 && ::chmod(m_path.constData(), st.st_mode & ~0222) == 0;
            m_mode = st.st_mode;
        }
    }
    bool ok() const { return m_ok; }
    // Writable again.
    void lift() {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
        else if (m_ok)
            ::chmod(m_path.constData(), m_mode);
        m_ok = m_mounted = false;
    }
    ~ReadOnly() { lift(); }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

private:
    QByteArray m_path;
    bool m_ok = false;
    bool m_mounted = false;
    mode_t m_mode = 0;
};

class FullDisk {
public:
    FullDisk() {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_was);
        struct rlimit none {
            0, m_was.rlim_max
        };
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    void lift() { ::setrlimit(RLIMIT_FSIZE, &m_was); }
    ~FullDisk() { lift(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    struct rlimit m_was {};
};

// Runs body in a forked child and returns what it wrote to its pipe (empty when it died
// before writing). The child never returns into the test.
inline QByteArray InChild(const std::function<QByteArray()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        ::close(fds[0]);
        const QByteArray out = body();
        for (qsizetype at = 0; at < out.size();) {
            const ssize_t n = ::write(fds[1], out.constData() + at, size_t(out.size() - at));
            if (n <= 0) break;
            at += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray got;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return got;
}
// Folders at today's day log's name (for suffix) and at the name of the user's own day log beside
// it: no line of that log reaches a file, whoever runs the test. Removed when the object goes.
class UnwritableDayLog {
public:
    explicit UnwritableDayLog(const QString& suffix = QString()) {
        const QString path = DayLogPath(suffix);
        m_paths = {path, path.chopped(4) + QLatin1Char('.') + DayLogUserTag(::geteuid()) + QStringLiteral(".log")};
        m_ok = QDir().mkpath(m_paths[0]) && QDir().mkpath(m_paths[1]);
    }
    ~UnwritableDayLog() {
        for (const QString& p : m_paths) QDir(p).removeRecursively();
    }
    UnwritableDayLog(const UnwritableDayLog&) = delete;
    UnwritableDayLog& operator=(const UnwritableDayLog&) = delete;
    bool ok() const { return m_ok; }

private:
    QStringList m_paths;
    bool m_ok = false;
};
}  // namespace failing
