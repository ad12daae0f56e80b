#include "platform/own_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/program_folder.h"

namespace {
QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Whether a link met at a folder on the way is replaced by a folder of our own (a write) or ends
// the walk (a read, which changes nothing).
enum class FolderLinks { Replaced, Refused };

// The folder of ours named name inside dirFd, opened without following a link: a link there is
// removed and a folder of our own made in its place, as a link at a file's name is replaced by a
// file (or, for a read, refused with ELOOP); a file there is refused. -1 with errno set.
int ownFolderAt(int dirFd, const QByteArray& name, FolderLinks links) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 || (errno != ELOOP && errno != ENOTDIR)) return fd;
        struct stat st {};
        if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;
            return -1;
        }
        if (!S_ISLNK(st.st_mode)) {
            errno = ENOTDIR;
            return -1;
        }
        if (links == FolderLinks::Refused) {
            errno = ELOOP;
            return -1;
        }
        if (::unlinkat(dirFd, name.constData(), 0) != 0 && errno != ENOENT) return -1;
        if (::mkdirat(dirFd, name.constData(), 0777) != 0 && errno != EEXIST) return -1;
    }
    errno = ELOOP;
    return -1;
}

// The root of the program's own files when path lies below it (the part below in *rest), else
// an empty text.
QString programRootOf(const QString& clean, QString* rest) {
    const QString root = QDir::cleanPath(ProgramFolder());
    if (root.isEmpty() || root == QLatin1String("/") || !clean.startsWith(root + QLatin1Char('/'))) return QString();
    *rest = clean.mid(root.size() + 1);
    return root;
}

// OpenOwnFolderOf, with links at folders on the way replaced or refused; *failedAt names the
// folder at which the walk stopped.
int openFolderOf(const QString& path, QByteArray* leaf, FolderLinks links, QString* failedAt = nullptr) {
    const QString clean = QDir::cleanPath(path);
    QString rest;
    QString base = programRootOf(clean, &rest);
    if (base.isEmpty()) {
        // Elsewhere (a folder of the user's own, a temporary one): from the file's own folder.
        const qsizetype cut = clean.lastIndexOf(QLatin1Char('/'));
        base = cut > 0 ? clean.left(cut) : cut == 0 ? QStringLiteral("/") : QStringLiteral(".");
        rest = clean.mid(cut + 1);
    }
    QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")) || parts.last() == QLatin1String(".")) {
        errno = EINVAL;
        return -1;
    }
    *leaf = QFile::encodeName(parts.takeLast());
    int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QString at = base;
    for (const QString& part : parts) {
        if (fd < 0) break;
        if (part == QLatin1String(".")) continue;
        at += QLatin1Char('/') + part;
        const int next = ownFolderAt(fd, QFile::encodeName(part), links);
        const int err = errno;
        ::close(fd);
        errno = err;
        fd = next;
    }
    if (fd < 0 && failedAt) *failedAt = at;
    return fd;
}
// The folder of path (OpenOwnFolderOf, or for a read without replacing a link on the way, the
// folder it stopped at in *failedAt), closed when it goes.
class OwnFolder {
public:
    explicit OwnFolder(const QString& path, FolderLinks links = FolderLinks::Replaced, QString* failedAt = nullptr)
        : m_fd(openFolderOf(path, &m_leaf, links, failedAt)) {}
    ~OwnFolder() {
        if (m_fd >= 0) {
            const int err = errno;
            ::close(m_fd);
            errno = err;
        }
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
    bool ok() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const char* leaf() const { return m_leaf.constData(); }
    const QByteArray& leafName() const { return m_leaf; }

private:
    QByteArray m_leaf;
    int m_fd;
};
}  // namespace

int OpenOwnFolderOf(const QString& path, QByteArray* leaf) { return openFolderOf(path, leaf, FolderLinks::Replaced); }

FileKind FileKindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Folder;
    if (S_ISLNK(mode)) return FileKind::Link;
    if (S_ISFIFO(mode)) return FileKind::Fifo;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    if (S_ISCHR(mode)) return FileKind::CharDevice;
    if (S_ISBLK(mode)) return FileKind::BlockDevice;
    return FileKind::Other;
}

QString FileKindWords(FileKind kind) {
    switch (kind) {
    case FileKind::Missing: return QStringLiteral("없음");
    case FileKind::Regular: return QStringLiteral("일반 파일");
    case FileKind::Folder: return QStringLiteral("폴더");
    case FileKind::Link: return QStringLiteral("링크");
    case FileKind::Fifo: return QStringLiteral("FIFO");
    case FileKind::Socket: return QStringLiteral("소켓");
    case FileKind::CharDevice: return QStringLiteral("문자 장치");
    case FileKind::BlockDevice: return QStringLiteral("블록 장치");
    case FileKind::Other: break;
    }
    return QStringLiteral("알 수 없는 종류");
}

bool IsSpecialFile(FileKind kind) {
    return kind != FileKind::Missing && kind != FileKind::Regular && kind != FileKind::Folder && kind != FileKind::Link;
}

namespace {
NotAFileReport gNotAFileReport = nullptr;

// What a read meets at path: the folder it lies in opened (from the program folder down without
// following a link; elsewhere as the path names it), the name's kind, and where a walk stopped.
struct ReadPlace {
    QString where;
    bool followLeaf;  // elsewhere: a link at the name is followed
    OwnFolder folder;
    FileKind kind = FileKind::Missing;
    int error = ENOENT;

    ReadPlace(const QString& path, LinkElsewhere links)
        : where(path),
          followLeaf(followsLeaf(path, links)),
          // Elsewhere the walk has no folder of ours on the way: it opens the file's own folder.
          folder(path, FolderLinks::Refused, &where) {
        if (!folder.ok()) {
            error = errno;
            if (error == ELOOP) kind = FileKind::Link;
            return;
        }
        where = path;
        struct stat st {};
        if (::fstatat(folder.fd(), folder.leaf(), &st, followLeaf ? 0 : AT_SYMLINK_NOFOLLOW) == 0) {
            kind = FileKindOfMode(st.st_mode);
            error = 0;
        } else {
            error = errno;
        }
    }

    static bool followsLeaf(const QString& path, LinkElsewhere links) {
        QString rest;
        return links == LinkElsewhere::Followed && programRootOf(QDir::cleanPath(path), &rest).isEmpty();
    }
};

// Whether a read tells of what it met: a special file or a link it did not follow.
bool toldOnRead(FileKind kind) { return IsSpecialFile(kind) || kind == FileKind::Link; }
}  // namespace

void SetNotAFileReport(NotAFileReport report) { gNotAFileReport = report; }

void ReportNotAFile(const QString& path, FileKind kind, NotAFileFate fate) {
    if (gNotAFileReport) gNotAFileReport(path, kind, fate);
}

FileKind FileKindAt(const QString& path, QString* where, LinkElsewhere links) {
    const ReadPlace place(path, links);
    if (where) *where = place.where;
    return place.kind;
}

bool RegularFileAt(const QString& path, LinkElsewhere links) {
    const ReadPlace place(path, links);
    if (toldOnRead(place.kind)) ReportNotAFile(place.where, place.kind, NotAFileFate::Missing);
    return place.kind == FileKind::Regular;
}

int OpenFileToRead(const QString& path, FileKind* found, LinkElsewhere links) {
    const ReadPlace place(path, links);
    FileKind kind = place.kind;
    int fd = -1;
    int err = place.error ? place.error : ENOENT;
    if (kind == FileKind::Regular) {
        // Not blocking: a FIFO put at the name since the look would hold the program for good.
        const int follow = place.followLeaf ? 0 : O_NOFOLLOW;
        fd = ::openat(place.folder.fd(), place.folder.leaf(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | follow);
        struct stat st {};
        if (fd < 0) {
            err = errno;
            if (err == ELOOP) kind = FileKind::Link;
            if (err == ENXIO) kind = FileKind::Socket;
        } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            err = errno;
            kind = FileKindOfMode(st.st_mode);  // Other where fstat failed
            ::close(fd);
            fd = -1;
        } else {
            ::fcntl(fd, F_SETFL, 0);
        }
    }
    if (found) *found = kind;
    if (fd >= 0) return fd;
    if (toldOnRead(kind)) ReportNotAFile(place.where, kind, NotAFileFate::Missing);
    errno = kind == FileKind::Folder ? EISDIR : kind == FileKind::Regular || kind == FileKind::Missing ? err : ENOENT;
    return -1;
}

FileRead ReadWholeFile(const QString& path, qint64 bound, LinkElsewhere links) {
    FileRead r;
    const int fd = OpenFileToRead(path, &r.kind, links);
    if (fd < 0) {
        r.error = errno;
        r.status = r.kind == FileKind::Regular ? FileRead::Failed : FileRead::Missing;
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && bound >= 0 && st.st_size > bound) {
        ::close(fd);
        r.status = FileRead::TooLarge;
        return r;
    }
    QFile in;
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        r.status = FileRead::Failed;
        r.error = EIO;
        return r;
    }
    // A file that grew since the look is read only to one byte past the bound.
    r.bytes = bound >= 0 ? in.read(bound + 1) : in.readAll();
    if (in.error() != QFileDevice::NoError) {
        r.status = FileRead::Failed;
        r.error = EIO;
        r.bytes.clear();
    } else if (bound >= 0 && r.bytes.size() > bound) {
        r.status = FileRead::TooLarge;
        r.bytes.clear();
    } else {
        r.status = FileRead::Read;
    }
    return r;
}

namespace {
// A temporary file beside the leaf, made exclusively (never through a link) with a name no one
// can guess; its name in *temp, the descriptor or -1.
int makeTemporaryBeside(const OwnFolder& folder, QByteArray* temp) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = '.' + folder.leafName() + '.';
        for (int i = 0; i < 6; ++i) name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        const int fd = ::openat(folder.fd(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            *temp = name;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}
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
    const auto fail = [error, &path](int err) {
        if (error) *error = path + QStringLiteral(": ") + errnoText(err);
        return false;
    };
    const OwnFolder folder(path);
    if (!folder.ok()) return fail(errno);
    mode_t mode = newMode;
    FileKind special = FileKind::Missing;
    struct stat st {};
    if (::fstatat(folder.fd(), folder.leaf(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISREG(st.st_mode)) {
            if (rule == FileMode::KeptWhereThere) mode = st.st_mode & 07777;
        } else if (S_ISDIR(st.st_mode)) {
            if (error) *error = path + QStringLiteral(": not a file");
            return false;
        } else if (IsSpecialFile(FileKindOfMode(st.st_mode))) {
            // A FIFO, a socket or a device holds no file of ours: the rename takes its name.
            special = FileKindOfMode(st.st_mode);
        }
    } else if (errno != ENOENT) {
        return fail(errno);
    }
    // Written beside the name and renamed over it: a link there is replaced itself, never followed.
    QByteArray temp;
    const int fd = makeTemporaryBeside(folder, &temp);
    if (fd < 0) return fail(errno);
    bool ok = ::fchmod(fd, mode) == 0 && WriteAllToFd(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::renameat(folder.fd(), temp.constData(), folder.fd(), folder.leaf()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlinkat(folder.fd(), temp.constData(), 0);
        return fail(err ? err : EIO);
    }
    if (special != FileKind::Missing) ReportNotAFile(path, special, NotAFileFate::Replaced);
    return true;
}

bool CopyToOwnFile(const QString& from, const QString& to, QString* error) {
    const FileRead in = ReadWholeFile(from);
    if (!in.ok()) {
        if (error)
            *error = from + QStringLiteral(": ") +
                     (in.kind != FileKind::Regular && in.kind != FileKind::Missing ? QStringLiteral("not a file")
                                                                                   : errnoText(in.error));
        return false;
    }
    return WriteOwnFile(to, in.bytes, error);
}

namespace {
// Opens the regular file at path with access, never through a link: a link at the name is
// removed and a file made in its place exclusively with mode, as is a missing one; a regular
// file that keep turns down is replaced so too. A name that is no regular file is refused.
int openOwnFile(const QString& path, int access, mode_t mode, bool (*keep)(const struct stat&)) {
    const OwnFolder folder(path);
    if (!folder.ok()) return -1;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // A FIFO, a socket or a device is never opened (a device may act on its opening): it
        // counts as no file, and one of our own takes its name. Told once the name is free, so a
        // day log met so takes the line itself.
        struct stat seen {};
        if (::fstatat(folder.fd(), folder.leaf(), &seen, AT_SYMLINK_NOFOLLOW) == 0 && IsSpecialFile(FileKindOfMode(seen.st_mode))) {
            if (::unlinkat(folder.fd(), folder.leaf(), 0) != 0 && errno != ENOENT) return -1;
            ReportNotAFile(path, FileKindOfMode(seen.st_mode), NotAFileFate::Replaced);
        }
        // Not blocking: a pipe planted at the name since the look must not hold the program.
        int fd = ::openat(folder.fd(), folder.leaf(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENXIO) continue;  // a FIFO or socket put there since the look
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                ::close(fd);
                if (S_ISDIR(st.st_mode)) {
                    errno = EISDIR;
                    return -1;
                }
                continue;  // one put there since the look: removed in the next round
            }
            if (keep(st)) {
                ::fcntl(fd, F_SETFL, access & O_APPEND);
                return fd;
            }
            ::close(fd);
            if (::unlinkat(folder.fd(), folder.leaf(), 0) != 0 && errno != ENOENT) return -1;
        } else if (errno == ELOOP) {
            // A link: gone, and a file of our own made in its place.
            if (::unlinkat(folder.fd(), folder.leaf(), 0) != 0 && errno != ENOENT) return -1;
        } else if (errno != ENOENT) {
            return -1;
        }
        fd = ::openat(folder.fd(), folder.leaf(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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
    int fd = openOwnFile(path, O_RDWR, mode, any);
    // Another user's file, or a folder we may not write: a lock is had on a file read only too.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = openOwnFile(path, O_RDONLY, mode, any);
    struct stat st {};
    // A umask of 077 would keep every other user of the folder from the lock.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 07777) != mode) ::fchmod(fd, mode);
    return fd;
}

bool AppendOwnFile(const QString& path, const QByteArray& bytes, mode_t mode) {
    const int fd = OpenOwnFileToAppend(path, mode);
    if (fd < 0) return false;
    const bool ok = WriteAllToFd(fd, bytes);
    return ::close(fd) == 0 && ok;
}

int CreateOwnFile(const QString& path, mode_t mode) {
    const OwnFolder folder(path);
    if (!folder.ok()) return -1;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = ::openat(folder.fd(), folder.leaf(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
        struct stat st {};
        const bool seen = ::fstatat(folder.fd(), folder.leaf(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (seen && S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        if (::unlinkat(folder.fd(), folder.leaf(), 0) != 0 && errno != ENOENT) return -1;
        if (seen && IsSpecialFile(FileKindOfMode(st.st_mode)))
            ReportNotAFile(path, FileKindOfMode(st.st_mode), NotAFileFate::Replaced);
    }
    errno = EEXIST;
    return -1;
}

bool RemoveOwnFile(const QString& path) {
    const OwnFolder folder(path);
    if (!folder.ok()) return errno == ENOENT;
    return ::unlinkat(folder.fd(), folder.leaf(), 0) == 0 || errno == ENOENT;
}

bool OwnedByAnotherUser(const QString& path, uid_t* owner) {
    const OwnFolder folder(path);
    struct stat st {};
    if (!folder.ok() || ::fstatat(folder.fd(), folder.leaf(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid == ::geteuid())
        return false;
    if (owner) *owner = st.st_uid;
    return true;
}

QString UserNameOf(uid_t uid) {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &pw, buffer, sizeof buffer, &found) != 0 || !found || !found->pw_name) return QString();
    return QString::fromLocal8Bit(found->pw_name);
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

int OpenUsersOwnFolder(const QString& path, bool privateFolder, QString* why) {
    const auto refuse = [why](const QString& reason) {
        if (why) *why = reason;
        return -1;
    };
    const QByteArray native = QFile::encodeName(QDir::cleanPath(path));
    int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && privateFolder) {
        QDir().mkpath(QFileInfo(QDir::cleanPath(path)).absolutePath());
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return refuse(errnoText(errno));
        fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode)) return refuse(QStringLiteral("링크임"));
        return refuse(errno == ENOTDIR ? QStringLiteral("폴더가 아님") : errnoText(errno));
    }
    struct stat st {};
    QString reason;
    if (::fstat(fd, &st) != 0)
        reason = errnoText(errno);
    else if (st.st_uid != ::geteuid())
        reason = QStringLiteral("다른 사용자(uid %1)의 폴더임").arg(st.st_uid);
    else if (privateFolder && (st.st_mode & 077) && ::fchmod(fd, st.st_mode & 0700) != 0)
        reason = QStringLiteral("다른 사용자도 들어갈 수 있음 (") + errnoText(errno) + QLatin1Char(')');
    if (reason.isEmpty()) return fd;
    ::close(fd);
    return refuse(reason);
}

int OpenUsersOwnFileAt(int dirFd, const QByteArray& name, mode_t mode) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = ::openat(dirFd, name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
            ::fcntl(fd, F_SETFL, 0);
            return fd;
        }
        if (fd < 0 && errno != ELOOP && errno != EACCES && errno != ENXIO) return -1;
        if (fd >= 0) ::close(fd);
        if (::unlinkat(dirFd, name.constData(), 0) != 0 && errno != ENOENT) return -1;
    }
    errno = EEXIST;
    return -1;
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
