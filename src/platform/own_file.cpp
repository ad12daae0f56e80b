#include "platform/own_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

}  // namespace

bool WriteAllToFd(int fd, const QByteArray& bytes) {
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
    }
    return true;
}

mode_t OrdinaryFileMode() {
    static const mode_t mode = [] {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

bool WriteOwnFile(const QString& path, const QByteArray& bytes, QString* error, mode_t newMode, FileMode rule) {
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QByteArray target = QFile::encodeName(path);
    mode_t mode = newMode;
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0) {
        if (S_ISREG(st.st_mode)) {
            if (rule == FileMode::KeptWhereThere) mode = st.st_mode & 07777;
        } else if (!S_ISLNK(st.st_mode))
            return fail(path + QStringLiteral(": not a file"));
    } else if (errno != ENOENT) {
        return fail(path + QStringLiteral(": ") + errnoText(errno));
    }
    // mkstemp makes the name with O_CREAT | O_EXCL: a link put there first is never followed.
    const QFileInfo fi(path);
    QByteArray temp = QFile::encodeName(fi.absolutePath() + QStringLiteral("/.") + fi.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail(path + QStringLiteral(": ") + errnoText(errno));
    bool ok = ::fchmod(fd, mode) == 0 && WriteAllToFd(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        return fail(path + QStringLiteral(": ") + errnoText(err ? err : EIO));
    }
    return true;
}

bool CopyToOwnFile(const QString& from, const QString& to, QString* error) {
    const int fd = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = from + QStringLiteral(": ") + errnoText(errno);
        return false;
    }
    QFile in;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error) *error = from + QStringLiteral(": not a file");
        return false;
    }
    const QByteArray bytes = in.readAll();
    in.close();
    return WriteOwnFile(to, bytes, error);
}

namespace {
// Opens the regular file at path with access, never through a link: a link at the name is
// removed and a file made in its place exclusively with mode, as is a missing one; a regular
// file that keep turns down is replaced so too. A name that is no regular file is refused.
int openOwnFile(const QString& path, int access, mode_t mode, bool (*keep)(const struct stat&)) {
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Not blocking: a pipe planted at the name must not hold the program.
        int fd = ::open(name.constData(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                ::close(fd);
                errno = EINVAL;
                return -1;
            }
            if (keep(st)) {
                ::fcntl(fd, F_SETFL, access & O_APPEND);
                return fd;
            }
            ::close(fd);
            if (::unlink(name.constData()) != 0 && errno != ENOENT) return -1;
        } else if (errno == ELOOP) {
            // A link: gone, and a file of our own made in its place.
            if (::unlink(name.constData()) != 0 && errno != ENOENT) return -1;
        } else if (errno != ENOENT) {
            return -1;
        }
        fd = ::open(name.constData(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}
}  // namespace

int OpenOwnFileToAppend(const QString& path, mode_t mode) {
    // A second name of a file elsewhere, or a file another user left open to us: what we write
    // is not theirs to read, so it goes into a file of our own at the name.
    return openOwnFile(path, O_WRONLY | O_APPEND, mode,
                       [](const struct stat& st) { return st.st_nlink == 1 && st.st_uid == ::geteuid(); });
}

int OpenOwnLockFile(const QString& path, mode_t mode) {
    // Every client locks the one file at the name, whoever made it: a regular file stays. (Two
    // clients that meet one planted link at the same moment may each make a file for one change;
    // whoever can plant a link there can as well remove the file.)
    const auto any = [](const struct stat&) { return true; };
    const int fd = openOwnFile(path, O_RDWR, mode, any);
    if (fd >= 0 || (errno != EACCES && errno != EROFS)) return fd;
    // Another user's file, or a folder we may not write: a lock is had on a file read only too.
    return openOwnFile(path, O_RDONLY, mode, any);
}

bool AppendOwnFile(const QString& path, const QByteArray& bytes, mode_t mode) {
    const int fd = OpenOwnFileToAppend(path, mode);
    if (fd < 0) return false;
    const bool ok = WriteAllToFd(fd, bytes);
    return ::close(fd) == 0 && ok;
}

int CreateOwnFile(const QString& path, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        if (::unlink(name.constData()) != 0 && errno != ENOENT) return -1;
    }
    errno = EEXIST;
    return -1;
}

BoundedFile::BoundedFile(const QString& path, qint64 bound, mode_t mode)
    : m_fd(CreateOwnFile(path, mode)), m_bound(qMax<qint64>(0, bound)) {
    m_failed = m_fd < 0;
}

BoundedFile::~BoundedFile() { close(); }

bool BoundedFile::append(const QByteArray& bytes) {
    if (m_fd < 0 || m_overrun || m_failed) return false;
    if (bytes.size() > m_bound - m_size) {
        m_overrun = true;
        return false;
    }
    if (!WriteAllToFd(m_fd, bytes)) {
        m_failed = true;
        return false;
    }
    m_size += bytes.size();
    return true;
}

bool BoundedFile::restart() {
    if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0) return false;
    m_size = 0;
    m_overrun = m_failed = false;
    return true;
}

void BoundedFile::close() {
    if (m_fd >= 0 && ::close(m_fd) != 0) m_failed = true;
    m_fd = -1;
}

PrivateFolder::PrivateFolder(const QString& prefix) {
    const QString parent = QDir::tempPath();
    // A parent that others may write and that is not sticky would let them move our folder away
    // and put one of theirs at its name.
    struct stat st {};
    if (::stat(QFile::encodeName(parent).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        m_error = parent + QStringLiteral(": no folder");
        return;
    }
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !(st.st_mode & S_ISVTX)) {
        m_error = parent + QStringLiteral(": others may write it");
        return;
    }
    QByteArray name = QFile::encodeName(parent + QStringLiteral("/qenta-") + prefix) + "-XXXXXX";
    if (!::mkdtemp(name.data())) {
        m_error = parent + QStringLiteral(": ") + errnoText(errno);
        return;
    }
    m_path = QFile::decodeName(name);
}

PrivateFolder::~PrivateFolder() {
    if (!m_keep) remove();
}

void PrivateFolder::remove() {
    if (m_path.isEmpty()) return;
    QDir(m_path).removeRecursively();
    m_path.clear();
}
