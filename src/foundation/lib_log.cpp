#include "foundation/lib_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <atomic>
#include <mutex>
#include <utility>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/app_globals.h"
#include "foundation/lib_misc.h"
#include "foundation/notice.h"
#include "foundation/run_memory.h"
#include "platform/own_file.h"
#include "platform/utility_library.h"

namespace {
// What the day log keeps for the run: the clock a test fixed, and whether the run has said that
// its lines cannot be written.
struct LogMemory {
    std::function<QDateTime()> clock;
    std::atomic<bool> writeFailureTold{false};
};
LogMemory& memory() { return RunKept<LogMemory>(); }

QSet<QString>& secrets() {
    static QSet<QString> s;
    return s;
}

const QString kSevere = QStringLiteral("이 메시지는 시스템에 심각한 영향을 미칠 수 있는 상황을\r\n검출했을 때 출력됩니다.");

// The number a failed open or write gives in the runtime's terms, and its reason in words.
void describeErrno(int err, int* number, QString* description) {
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
        *number = 70;
        *description = QStringLiteral("쓰기 권한이 없음");
        break;
    case ENOENT:
    case ENOTDIR:
        *number = 76;
        *description = QStringLiteral("경로를 찾을 수 없음");
        break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        *number = 61;
        *description = QStringLiteral("디스크 공간이 부족함");
        break;
    default:
        *number = 75;
        *description = QStringLiteral("경로/파일 접근 오류");
        break;
    }
}

// The one message a run gives when the program folder takes no more lines: a box per line
// would cover the counter and swallow what the clerk types.
void tellWriteFailure(int err) {
    if (memory().writeFailureTold.exchange(true)) return;
    int number = 0;
    QString description;
    describeErrno(err, &number, &description);
    ShowCriticalBox(ProgramFolderWriteMessage(err) + QStringLiteral("\r\n\r\n(") + QString::number(number) +
                    QStringLiteral(") ") + description);
}

// The program folder is shared by a second user whose file lies at a name of ours and who keeps
// it to themselves (their day logs are 0600): not ours to write, and no sign that the folder
// takes no writes.
void tellOthersFile(const QString& path, uid_t owner) {
    if (memory().writeFailureTold.exchange(true)) return;
    const QString crlf = QStringLiteral("\r\n");
    ShowCriticalBox(QStringLiteral("하루 로그 ") + QFileInfo(path).fileName() + QStringLiteral("은(는) 이 컴퓨터의 다른 사용자(") +
                    UserLabel(owner) + QStringLiteral(")의 파일이라 이 사용자(") + UserLabel(::geteuid()) +
                    QStringLiteral(")의 하루 로그를 기록할 수 없습니다.") + crlf + ProgramFolder() + crlf + crlf +
                    QStringLiteral("이 메시지는 한 번만 나옵니다."));
}

// The name of this user's own day log beside one of the program's name that another user keeps.
QString besideDayLog(const QString& path) {
    return path.chopped(int(QStringLiteral(".log").size())) + QLatin1Char('.') + DayLogUserTag(::geteuid()) +
           QStringLiteral(".log");
}

// Opens the day log at path to append a line: where the file at its name is another user's who
// keeps it to themselves, or a folder stands there (never removed: it may hold anything), this
// user's own beside it (opened, its first line says why, in *first, when it is new). The
// descriptor, or -1 with errno set and *path the name that failed.
int openDayLog(QString* path, QString* first) {
    int fd = OpenOwnFileToAppend(*path, 0600);
    uid_t owner = 0;
    const bool folder = fd < 0 && errno == EISDIR;
    if (fd >= 0 || (!folder && ((errno != EACCES && errno != EPERM) || !OwnedByAnotherUser(*path, &owner)))) return fd;
    const QString theirs = QFileInfo(*path).fileName();
    *path = besideDayLog(*path);
    fd = OpenOwnFileToAppend(*path, 0600);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size == 0)
        *first = QStringLiteral("이 사용자(") + UserLabel(::geteuid()) + QStringLiteral(")의 하루 로그: ") + theirs +
                 (folder ? QStringLiteral("은(는) 파일이 아닌 폴더라 이 이름으로 기록함")
                         : QStringLiteral("은(는) 이 컴퓨터의 다른 사용자(") + UserLabel(owner) +
                               QStringLiteral(")의 파일이라 이 이름으로 기록함"));
    return fd;
}

// Appends one line; on failure says once that the folder cannot be written. The file is opened and closed for
// every line so logs can be read, copied or deleted while the program runs.
// The line is written from its parts (a stamp and a text that may be a whole reply of a few MB),
// so the text is converted once and never copied into a joined line first.
bool appendLine(const QString& dayLog, std::initializer_list<QStringView> parts, const char* writer) {
    Q_UNUSED(writer);
    const auto failed = [](int err) {
        tellWriteFailure(err);
        return false;
    };
    // Day logs hold members' names and phones: readable by their owner only. A link at the name is
    // replaced by a file of our own, never written through.
    QString path = dayLog;
    QString first;
    const int fd = openDayLog(&path, &first);
    if (fd < 0) {
        const int err = errno;
        if (err == EMFILE || err == ENFILE) {
            if (!memory().writeFailureTold.exchange(true))
                ShowCriticalBox(QStringLiteral("파일을 열기 위한 번호를 취득할 수 없슴니다.\r\n") + kSevere);
            return false;
        }
        if (uid_t owner = 0; (err == EACCES || err == EPERM) && OwnedByAnotherUser(path, &owner)) {
            tellOthersFile(path, owner);
            return false;
        }
        return failed(err);
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) && st.st_uid == ::geteuid()) ::fchmod(fd, st.st_mode & 0700);
    int err = 0;
    const auto writeAll = [&](const QByteArray& bytes) {
        if (!err && !WriteAllToFd(fd, bytes)) err = errno ? errno : EIO;
    };
    if (!first.isEmpty()) {
        const QStringView stamp = parts.size() > 0 ? *parts.begin() : QStringView();
        writeAll(stamp.toUtf8() + LogEscaped(first).toUtf8() + QByteArrayLiteral("\r\n"));
    }
    for (const QStringView part : parts) writeAll(part.toUtf8());
    writeAll(QByteArrayLiteral("\r\n"));
    ::close(fd);
    return err ? failed(err) : true;
}

QString dayLogPathAt(const QDateTime& now, const QString& suffix) {
    return ProgramPath(now.toString(QStringLiteral("yyMMdd")) + suffix + QStringLiteral(".log"));
}

// What ends or moves a line in some reader: the C0 and C1 controls, DEL and the two Unicode
// separators.
bool isLogControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// Whether a CR LF pair of the text is the program's own break, kept as it is.
enum class Breaks { Escaped, Kept };

QString escaped(const QString& text, Breaks breaks) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !isLogControl(text[i].unicode())) ++i;
    if (i == n) return text;
    QString out;
    out.reserve(n + 16);
    for (qsizetype run = 0; i < n; run = ++i) {
        while (i < n && !isLogControl(text[i].unicode())) ++i;
        out.append(QStringView(text).mid(run, i - run));
        if (i == n) break;
        const char16_t c = text[i].unicode();
        if (breaks == Breaks::Kept && c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            out += QStringLiteral("\r\n");
            ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c == u'\r') {
            out += QStringLiteral("\\r");
        } else if (c == u'\t') {
            out += QStringLiteral("\\t");
        } else if (c < 0x80) {
            out += QStringLiteral("\\x") + QStringLiteral("%1").arg(unsigned(c), 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u") + QStringLiteral("%1").arg(unsigned(c), 4, 16, QLatin1Char('0'));
        }
    }
    return out;
}

// Escaped first, then masked: the mask sees the line the file gets, so no escaping can split
// a secret out of its reach.
void writeDayLine(const QString& text, const QString& suffix, bool withMemory, Breaks breaks) {
    const QDateTime now = LogNow();
    appendLine(dayLogPathAt(now, suffix), {LogStamp(now, withMemory), MaskSecrets(escaped(text, breaks))}, "MsgDebug2");
}
}  // namespace

QString LogEscaped(const QString& value) { return escaped(value, Breaks::Escaped); }

void SetLogClock(std::function<QDateTime()> clock) { memory().clock = std::move(clock); }

QDateTime LogNow() {
    const std::function<QDateTime()> clock = memory().clock;
    return clock ? clock() : QDateTime::currentDateTime();
}

void ShowCriticalBox(const QString& text, const QString& title) { TellNotice(MsgBoxKind::OkError, text, title); }

bool AvailableMemoryMB(qint64* physical, qint64* virtualMem) {
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    qint64 availKb = -1, swapFreeKb = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2) continue;
        if (parts[0] == "MemAvailable:")
            availKb = parts[1].toLongLong();
        else if (parts[0] == "SwapFree:")
            swapFreeKb = parts[1].toLongLong();
    }
    if (availKb < 0) return false;
    // Byte counts divided by 1048576 and truncated.
    *physical = availKb * 1024 / 1048576;
    *virtualMem = (availKb + swapFreeKb) * 1024 / 1048576;
    return true;
}

QString LogStamp(const QDateTime& now, bool withMemory) {
    QString s = QLatin1Char('[') + now.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('.') +
                QStringLiteral("%1").arg(now.time().msec(), 3, 10, QLatin1Char('0'));
    if (withMemory) {
        qint64 phys = 0, virt = 0;
        if (AvailableMemoryMB(&phys, &virt))
            s += QLatin1Char(' ') + QString::number(phys) + QLatin1Char('/') + QString::number(virt);
    }
    return s + QLatin1Char(']');
}

QString MaskSecrets(const QString& text) {
    // A field begins a line, follows a separator, or follows a control character as the log
    // writes it escaped ("\\n", "\\x1b", "\\u2028").
    static const QRegularExpression field(
        QStringLiteral("((?:^|[&?\\s]|\\\\[nrt]|\\\\x[0-9a-f]{2}|\\\\u[0-9a-f]{4})[A-Za-z_]*(?:password|passwd|pwd))=([^&\\s]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    if (out.contains(QLatin1String("pass"), Qt::CaseInsensitive) || out.contains(QLatin1String("pwd"), Qt::CaseInsensitive))
        out.replace(field, QStringLiteral("\\1=****"));
    for (const QString& s : secrets()) {
        out.replace(s, QStringLiteral("****"));
        for (const Breaks b : {Breaks::Escaped, Breaks::Kept})
            if (const QString e = escaped(s, b); e != s) out.replace(e, QStringLiteral("****"));
    }
    return out;
}

void AddLogSecret(const QString& secret) {
    // Very short values would mask ordinary text.
    if (secret.size() >= 4) secrets().insert(secret);
}

QString DayLogPath(const QString& suffix) { return dayLogPathAt(LogNow(), suffix); }

void MsgDebug2(const QString& text, const QString& suffix, bool withMemory) {
    writeDayLine(text, suffix, withMemory, Breaks::Escaped);
}

void LogWrite(const QString& text, const QString& suffix, bool withMemory) {
    try {
        MsgDebug2(text, suffix, withMemory);
    } catch (...) {
        // Logging never disturbs its caller.
    }
}

void LogWriteLines(const QString& text, const QString& suffix, bool withMemory) {
    try {
        writeDayLine(text, suffix, withMemory, Breaks::Kept);
    } catch (...) {
    }
}

namespace {
// The helper object's error report is a day-log entry: an error line (FormatErrorLine).
void WriteErrorReport(const QString& line) { LogWriteLines(line); }
[[maybe_unused]] const bool kErrorReportWriterSet = (SetErrorReportWriter(&WriteErrorReport), true);

// The names a read found holding no regular file, each told once a run: a picture shown again
// and again would fill the day log.
struct NotAFileTold {
    std::mutex lock;
    QSet<QString> names;
};

// A name of the program's that held a FIFO, a socket, a device or a link where a file was read
// or written: a line that names it and what it held. A line that itself meets one (its day log
// was one) is not told again inside.
void WriteNotAFile(const QString& path, FileKind kind, NotAFileFate fate) {
    thread_local bool telling = false;
    if (telling) return;
    if (fate == NotAFileFate::Missing) {
        NotAFileTold& told = RunKept<NotAFileTold>();
        const std::lock_guard<std::mutex> hold(told.lock);
        const QString name = FileKindWords(kind) + QLatin1Char('\n') + path;
        if (told.names.contains(name)) return;
        told.names.insert(name);
    }
    telling = true;
    LogWrite(QStringLiteral("e)OpenFile ") + path + QStringLiteral(": 일반 파일이 아님(") + FileKindWords(kind) +
             (fate == NotAFileFate::Missing ? QStringLiteral(") - 없는 파일로 봄") : QStringLiteral(") - 지우고 새 파일을 만듦")));
    telling = false;
}
[[maybe_unused]] const bool kNotAFileReportSet = (SetNotAFileReport(&WriteNotAFile), true);
}  // namespace

bool MsgFileMS(const QString& text) {
    const QDateTime now = LogNow();
    return appendLine(dayLogPathAt(now, QString()), {LogStamp(now, false), u" ", MaskSecrets(LogEscaped(text))}, "MsgFileMS");
}

QString FormatErrorLine(const QString& owner, const QString& proc, int line, int number, const QString& description) {
    return QStringLiteral("e)") + LogEscaped(owner) + QStringLiteral("->") + LogEscaped(proc) + QStringLiteral("[Erl:=") +
           QString::number(line) + QStringLiteral(", Eno:=") + QString::number(number) + QStringLiteral("]\r\n   ") +
           LogEscaped(description);
}

QString EntryLine(const QString& owner, const QString& proc) {
    return QStringLiteral("  [") + owner + QStringLiteral("→") + proc + QStringLiteral("] Enter");
}

QString QuitLine(const QString& owner, const QString& proc) {
    return QStringLiteral("  [") + owner + QStringLiteral("→") + proc + QStringLiteral("] Quit");
}

void LogEnter(const QString& owner, const QString& proc) { LogWrite(EntryLine(owner, proc)); }

void LogError(const QString& owner, const QString& proc, const QString& description, int number, int line, const QString& suffix) {
    LogWriteLines(FormatErrorLine(owner, proc, line, number, description), suffix);
}

namespace {
// Removes the oldest of the names in the folder's listing that match pattern, past the newest 21.
bool pruneMatching(const QDir& dir, const QStringList& listing, const QString& pattern) {
    // "?" is exactly one character; nothing else in the pattern is special.
    const QRegularExpression re(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(pattern).replace(QStringLiteral("\\?"), QStringLiteral("."))));
    QStringList names;
    for (const QString& n : listing)
        if (re.match(n).hasMatch()) names << n;
    if (names.size() <= 21) return true;
    QuickSort1D(names);
    for (int i = 0; i < names.size() - 21; ++i) {
        // Read-only files go too (a removal asks the folder, not the file); a link at the name goes
        // itself, nothing done to what it names.
        if (!RemoveOwnFile(dir.filePath(names[i]))) {
            LogError(QStringLiteral("lib_misc"), QStringLiteral("로그_파일_삭제"),
                     names[i] + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)), 75);
            return false;
        }
    }
    return true;
}

QStringList folderFiles(const QDir& dir) { return dir.entryList(QDir::Files | QDir::Hidden | QDir::System); }
}  // namespace

bool 로그_파일_삭제(const QString& pattern) {
    const QDir dir(ProgramFolder());
    return pruneMatching(dir, folderFiles(dir), pattern);
}

void PruneDayLogs() {
    // This user's own day logs beside another user's (if any) are kept as those are. The
    // patterns name files apart, so one listing of the folder serves them all.
    const QString own = QLatin1Char('.') + DayLogUserTag(::geteuid()) + QStringLiteral(".log");
    const QDir dir(ProgramFolder());
    const QStringList listing = folderFiles(dir);
    for (const char* p : {"??????.log", "??????_XmlHttp.log", "??????_WinHttp.log", "??????_WinHttp_1.log",
                          "??????_WinHttp_2.log", "??????_WinHttp_3.log", "??????_WinHttp_4.log"}) {
        const QString pattern = QString::fromUtf8(p);
        pruneMatching(dir, listing, pattern);
        pruneMatching(dir, listing, pattern.chopped(4) + own);
    }
}

QString DayLogUserTag(uid_t uid) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
    const QString name = UserNameOf(uid);
    return plain.match(name).hasMatch() ? name : QStringLiteral("uid") + QString::number(uid);
}

QString UserLabel(uid_t uid) {
    const QString name = UserNameOf(uid);
    return name.isEmpty() ? QStringLiteral("uid ") + QString::number(uid) : LogEscaped(name);
}

QString ProgramFolderWriteMessage(int err) {
    const QString crlf = QStringLiteral("\r\n");
    QString why;
    QString fix;
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        why = QStringLiteral("디스크에 빈 공간이 없어 프로그램 폴더에 쓸 수 없습니다.");
        fix = QStringLiteral("디스크 공간을 확보해주세요.");
        break;
    case EROFS:
        why = QStringLiteral("프로그램 폴더가 읽기 전용이라 쓸 수 없습니다.");
        fix = QStringLiteral("프로그램을 쓸 수 있는 폴더에 두거나 읽기 전용을 풀어주세요.");
        break;
    case EACCES:
    case EPERM:
        why = QStringLiteral("프로그램 폴더에 쓸 수 없습니다(쓰기 권한이 없습니다).");
        fix = QStringLiteral("폴더의 쓰기 권한을 확인해주세요.");
        break;
    default:
        why = QStringLiteral("프로그램 폴더에 쓸 수 없습니다.");
        fix = QStringLiteral("폴더와 디스크를 확인해주세요.");
        break;
    }
    return why + crlf + ProgramFolder() + crlf + crlf +
           QStringLiteral("하루 로그와 계산 일지(mvkMaster.mdb)를 기록할 수 없습니다. 이 메시지는 한 번만 나옵니다.") + crlf + fix;
}

int ProgramFolderWriteError() {
    // A file of our own, created and removed again: the folder's mode alone does not tell
    // (a full disk, a read-only mount, another owner).
    const QString probePath = ProgramPath(QStringLiteral(".qenta-write-check-") + QString::number(::getpid()));
    const QByteArray probe = QFile::encodeName(probePath);
    const int fd = CreateOwnFile(probePath, 0600);  // a link planted at the name is removed, not followed
    if (fd < 0) return errno;
    int err = 0;
    if (::write(fd, "x\r\n", 3) != 3) err = errno ? errno : EIO;
    ::close(fd);
    ::unlink(probe.constData());
    return err;
}

bool TellIfProgramFolderUnwritable() {
    const int err = ProgramFolderWriteError();
    if (err == 0) return false;
    tellWriteFailure(err);
    return true;
}
