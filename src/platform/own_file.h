#pragma once
// Files at the program's own names, in a folder other users may write too: a link planted at a
// name, or at a folder on the way to it, is never written through, and a file made for writing
// is made exclusively. Every helper below that writes or removes a file at a path opens its
// folder with OpenOwnFolderOf; OpenUsersOwnFolder and PrivateFolder serve the user's own folders.
#include <QByteArray>
#include <QString>
#include <sys/types.h>

// The folder that holds path, opened for the *at calls: under the program folder from the
// program folder down without following a link in any folder on the way (a link at a folder of
// ours, menu_img/ say, is replaced by a folder of our own, as a link at a file's name is by a
// file; a file or a missing folder there fails), elsewhere from the file's own folder. The
// descriptor and the file's name in leaf, or -1 with errno set.
int OpenOwnFolderOf(const QString& path, QByteArray* leaf);

// What stands at a name: a link's own kind, never its target's.
enum class FileKind { Missing, Regular, Folder, Link, Fifo, Socket, CharDevice, BlockDevice, Other };
FileKind FileKindOfMode(mode_t mode);
// The kind in the day log's words ("FIFO", "소켓", "문자 장치" ...).
QString FileKindWords(FileKind kind);
// A FIFO, a socket, a device or any other kind that is neither a regular file, a folder nor a
// link: opening one may wait for good (a FIFO waits for a writer) or act on a device, so the
// program never reads or writes one as a file.
bool IsSpecialFile(FileKind kind);

// What became of a name that held no regular file: read as missing, or replaced by a write that
// put a file of its own there.
enum class NotAFileFate { Missing, Replaced };
// Where that is told (the day log, which sets it at start; without one nothing is told).
using NotAFileReport = void (*)(const QString& path, FileKind kind, NotAFileFate fate);
void SetNotAFileReport(NotAFileReport report);
void ReportNotAFile(const QString& path, FileKind kind, NotAFileFate fate);

// How a read elsewhere than below the program folder takes a link at the name: followed (a file
// the user picked), or met as a link (a file of ours that is written again from what was read).
enum class LinkElsewhere { Followed, Refused };

// The kind at path as a read meets it, nothing opened: from the program folder down no link is
// followed (a link at the name or at a folder on the way is Link, *where naming it); elsewhere (a
// file the user picked, the user's own folder) the path is taken as it names a file, a link at
// the name followed unless told otherwise. A folder on the way that is missing or no folder
// makes the name Missing.
FileKind FileKindAt(const QString& path, QString* where = nullptr, LinkElsewhere links = LinkElsewhere::Followed);

// Whether a regular file is at path as FileKindAt finds it; anything else there but nothing or a
// folder (a FIFO, a socket, a device, a link from the program folder down) is told through
// ReportNotAFile as a read would tell it.
bool RegularFileAt(const QString& path, LinkElsewhere links = LinkElsewhere::Followed);

// Opens the regular file at path to read it, as FileKindAt finds it and never waiting: anything
// else there (a FIFO, a socket, a device, a link from the program folder down) is missing, told
// through ReportNotAFile; a device is never opened. The descriptor, blocking again, or -1 with
// errno set (ENOENT for nothing there or no regular file, EISDIR for a folder) and the kind met
// in *found.
int OpenFileToRead(const QString& path, FileKind* found = nullptr, LinkElsewhere links = LinkElsewhere::Followed);

// The whole of the regular file at path, opened as OpenFileToRead opens it. A file longer than
// bound bytes (when bound is not negative) is not read: TooLarge.
struct FileRead {
    enum Status { Read, Missing, TooLarge, Failed };
    Status status = Missing;
    FileKind kind = FileKind::Missing;  // what stood at the name
    int error = 0;                      // errno of a failed open or read
    QByteArray bytes;
    bool ok() const { return status == Read; }
};
FileRead ReadWholeFile(const QString& path, qint64 bound = -1, LinkElsewhere links = LinkElsewhere::Followed);

// Whether the regular file at path (never a link's target) belongs to another user; its owner.
bool OwnedByAnotherUser(const QString& path, uid_t* owner = nullptr);
// The user's login name, or an empty text where the system knows none.
QString UserNameOf(uid_t uid);

// The mode a new file of ours gets unless its content asks for less: 0666 less the umask.
mode_t OrdinaryFileMode();

// Writes all of bytes to fd, going on after an interrupted or partial write; false on a failure.
bool WriteAllToFd(int fd, const QByteArray& bytes);

// Whether a file that replaces a regular one keeps its permission bits or takes the given mode
// (a file of members' phones is its user's alone, whatever it replaces).
enum class FileMode { KeptWhereThere, Given };

// Writes bytes as the whole of path: a temporary file made exclusively beside it, then renamed
// over the name, which replaces a link itself, never its target, and a FIFO, a socket or a device
// (IsSpecialFile) as if nothing were there (told through ReportNotAFile). A new file (or one that
// replaces a link or such a name) gets mode; one that replaces a regular file keeps that file's
// bits unless told otherwise. A folder at the name is refused. False with the reason in error
// when nothing changed.
bool WriteOwnFile(const QString& path, const QByteArray& bytes, QString* error = nullptr, mode_t mode = OrdinaryFileMode(),
                  FileMode rule = FileMode::KeptWhereThere);

// Copies the file at from (never through a link at its name) to to as WriteOwnFile writes it.
bool CopyToOwnFile(const QString& from, const QString& to, QString* error = nullptr);

// Opens path to append to it, never through a link: a link at the name is removed and a new,
// empty file made in its place, as is a FIFO, a socket or a device there (told through
// ReportNotAFile; never opened); a missing file is made exclusively with mode; a folder at the
// name is refused. The descriptor, or -1 with errno set.
int OpenOwnFileToAppend(const QString& path, mode_t mode);
// Opens the lock file at path that every program sharing the folder locks (it holds nothing),
// never through a link: a link (or a FIFO, a socket, a device) at the name is removed and a new
// file made in its place, a missing
// one is made exclusively with mode, and a regular file there is opened whoever made it, for
// reading alone where it cannot be written. One of ours gets mode whatever the umask, so every
// user the mode lets in can lock it. The descriptor, or -1 with errno set.
int OpenOwnLockFile(const QString& path, mode_t mode);
// Appends bytes to path as OpenOwnFileToAppend opens it; false when not all of them were written.
bool AppendOwnFile(const QString& path, const QByteArray& bytes, mode_t mode = OrdinaryFileMode());

// Removes the file at path, never through a link on the way (a link at a folder of ours is
// replaced as for a write, so nothing elsewhere goes); a link at the name goes itself. True
// when no file is at the name afterwards.
bool RemoveOwnFile(const QString& path);

// Makes path anew and exclusively, for writing: whatever is at the name but a folder (a link, a
// file left behind) is removed first. The descriptor, or -1 with errno set.
int CreateOwnFile(const QString& path, mode_t mode);

// A file made anew by CreateOwnFile that takes at most `bound` bytes: the first byte past it is not
// written and marks the file overrun (a download longer than its record is a failed one).
class BoundedFile {
public:
    BoundedFile(const QString& path, qint64 bound, mode_t mode);
    ~BoundedFile();
    BoundedFile(const BoundedFile&) = delete;
    BoundedFile& operator=(const BoundedFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // False once the bound is passed or a write failed; nothing more is written then.
    bool append(const QByteArray& bytes);
    // Empties the file for a fresh start.
    bool restart();
    void close();
    qint64 size() const { return m_size; }
    bool overrun() const { return m_overrun; }
    bool failed() const { return m_failed; }

private:
    int m_fd = -1;
    qint64 m_bound = 0;
    qint64 m_size = 0;
    bool m_overrun = false;
    bool m_failed = false;
};

// Opens the folder at path when it is the user's own: no link, the user its owner. With
// private set, a missing folder is made (its parents as they come), and one of the user's that
// others may enter loses those bits (mode 0700): a folder others can enter is refused. The
// descriptor, or -1 with the reason in why.
int OpenUsersOwnFolder(const QString& path, bool privateFolder, QString* why);

// Opens the file name inside the user's own folder dirFd (OpenUsersOwnFolder) to read and write
// it, never through a link: a link, or anything but a file of the user's, is removed and a file
// made in its place with mode. The descriptor, or -1 with errno set.
int OpenUsersOwnFileAt(int dirFd, const QByteArray& name, mode_t mode);

// A folder of this user's alone (mode 0700), made anew under the temporary folder with a name no
// one can guess, inside a parent that no other user can rename it out of. Removed with everything
// in it when the object goes, unless kept.
class PrivateFolder {
public:
    explicit PrivateFolder(const QString& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + QLatin1Char('/') + name; }
    QString error() const { return m_error; }
    // Removes the folder and what it holds now.
    void remove();
    // Leaves the folder in place when the object goes (a program started from it runs on).
    void keep() { m_keep = true; }

private:
    QString m_path;
    QString m_error;
    bool m_keep = false;
};
