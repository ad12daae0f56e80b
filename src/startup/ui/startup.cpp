#include "startup/ui/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/app_globals.h"
#include "foundation/lib_error.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "platform/own_file.h"
#include "platform/secret_store.h"
#include "platform/settings_store.h"
#include "platform/utility_library.h"
#include "startup/ui/frm_login.h"

namespace StartUp {
namespace {
const QString kModule = QStringLiteral("StartUp");
int gLockFd = -1;

int errorNumber(const std::exception& e) {
    auto* raised = dynamic_cast<const RaisedError*>(&e);
    return raised ? static_cast<int>(raised->number) : 0;
}
QString errorText(const std::exception& e) {
    auto* raised = dynamic_cast<const RaisedError*>(&e);
    return raised ? raised->description : QString::fromUtf8(e.what());
}
}  // namespace

bool HasNoForceUpgradeToken(const QString& commandText) {
    const QStringList tokens = commandText.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    bool found = false;
    for (const QString& t : tokens)
        if (t.toLower() == QLatin1String("-noforceupgrade")) found = true;
    return found;
}

QString CommandLineText() {
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty()) args.removeFirst();
    return args.join(QLatin1Char(' '));
}

bool Main_Command_Argument_취득() {
    try {
        if (HasNoForceUpgradeToken(CommandLineText())) gNoForceUpgrade = true;
    } catch (const std::exception& e) {
        // This routine's line starts with a capital "E)".
        LogWriteLines(
            QStringLiteral("E)") +
            FormatErrorLine(kModule, QStringLiteral("Main_Command_Argument_취득"), 0, errorNumber(e), errorText(e)).mid(2));
    }
    return true;
}

int TwipsPerPixel(double dotsPerInch) {
    if (dotsPerInch <= 0) return 15;
    return static_cast<int>(std::lround(1440.0 / dotsPerInch));
}

QString BuildAppVersion(int major, int minor, int revision) {
    return QString::number(major) + QLatin1Char('.') + QString::number(minor) + QStringLiteral(".0.") +
           QString::number(revision) + QStringLiteral(" #11");
}

namespace {
const QByteArray kLockName = QByteArrayLiteral("qenta.lock");

// The folder of the lock: the folder of the user's key and settings store, one for the user
// whatever the environment of the start (a runtime folder is made by some logins and not by
// others: a lock there would let a second copy run), the user's own (never the shared temporary
// folder, where another user could put a link or a lock of theirs). Where the environment names a
// folder that cannot be the user's own (su -p or sudo keep the HOME of the user who started
// them; a desktop's XDG_CONFIG_HOME may be another user's), the folder of the home the system
// records for the user, which every start of the user's finds: starting without a lock there
// would let each such start run beside the others (told in *note). -1 when no such folder can be
// had, with the folder and the reason.
// The user's own folder at path (OpenUsersOwnFolder), made where missing, but never inside a
// folder of another user's: root started with another user's HOME would leave a folder of root's
// in that user's settings folder, which that user's own starts could then not use.
int usersOwnLockFolder(const QString& path, QString* why) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 && errno == ENOENT &&
        ::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &st) == 0 && st.st_uid != ::geteuid()) {
        *why = QStringLiteral("다른 사용자(uid %1)의 폴더 안").arg(st.st_uid);
        return -1;
    }
    return OpenUsersOwnFolder(path, true, why);
}

int lockFolder(QString* folder, QString* why, QString* note = nullptr) {
    *folder = SecretKeyFolder();
    const int fd = usersOwnLockFolder(*folder, why);
    const QString recorded = RecordedSettingsFolder();
    if (fd >= 0 || recorded.isEmpty()) return fd;
    const QString fallback = QDir::cleanPath(recorded + QStringLiteral("/Qenta"));
    if (fallback == *folder) return fd;
    QString fallbackWhy;
    const int other = usersOwnLockFolder(fallback, &fallbackWhy);
    if (other < 0) {
        *why += QStringLiteral("; ") + fallback + QStringLiteral(": ") + fallbackWhy;
        return -1;
    }
    if (note)
        *note = *folder + QStringLiteral(" (") + *why + QStringLiteral(") 대신 ") + fallback + QStringLiteral("에 실행 잠금을 둠");
    *folder = fallback;
    return other;
}
}  // namespace

QString InstanceLockPath() {
    QString folder, why;
    const int fd = lockFolder(&folder, &why);
    if (fd >= 0) ::close(fd);
    return folder + QLatin1Char('/') + QString::fromLatin1(kLockName);
}

bool AcquireSingleInstance() {
    if (gLockFd >= 0) return true;
    QString folder, why, note;
    const int dir = lockFolder(&folder, &why, &note);
    if (!note.isEmpty()) LogWrite(QStringLiteral("e)StartUp->AcquireSingleInstance ") + note);
    int fd = -1;
    if (dir >= 0) {
        fd = OpenUsersOwnFileAt(dir, kLockName, 0600);
        if (fd < 0) why = QString::fromLocal8Bit(::strerror(errno));
        ::close(dir);
    }
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        fd = -1;
        if (err == EWOULDBLOCK) return false;
        why = QString::fromLocal8Bit(::strerror(err));  // a folder that takes no locks: no copy is known to run
    }
    // Without a lock of the user's own we cannot tell; starting is better than refusing for ever,
    // or than a lock another user could take or hold.
    if (fd < 0) {
        LogWrite(QStringLiteral("e)StartUp->AcquireSingleInstance 실행 잠금 없이 시작함: ") + folder + QStringLiteral(" (") +
                 why + QLatin1Char(')'));
        return true;
    }
    // Kept open for the whole run; the kernel drops the lock when the process ends in any way.
    gLockFd = fd;
    return true;
}

namespace {
// Boxes shown before the sign-in have no window under them: closing the last of them would end
// the program as soon as its event loop starts. Held off until the sign-in is up.
class NoQuitUntilSignIn {
public:
    NoQuitUntilSignIn() : m_was(QGuiApplication::quitOnLastWindowClosed()) { QGuiApplication::setQuitOnLastWindowClosed(false); }
    ~NoQuitUntilSignIn() { QGuiApplication::setQuitOnLastWindowClosed(m_was); }
    NoQuitUntilSignIn(const NoQuitUntilSignIn&) = delete;
    NoQuitUntilSignIn& operator=(const NoQuitUntilSignIn&) = delete;

private:
    bool m_was;
};
}  // namespace

bool Main() {
    const NoQuitUntilSignIn holdQuit;
    try {
        // Said once, in words, before any day log line fails on its own.
        TellIfProgramFolderUnwritable();
        Main_Command_Argument_취득();

        if (!IsCompiled()) {
            gInIDE = true;
            gPatchDevChannel = true;
        }

        if (!AcquireSingleInstance()) {
            const QString refusal = QStringLiteral("이미 실행중이어서 종료합니다!");
            ShowCriticalBox(refusal, QStringLiteral("Qenta"));
            LogWrite(refusal);
            return false;
        }

        double dpiX = 96, dpiY = 96;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            dpiX = screen->logicalDotsPerInchX();
            dpiY = screen->logicalDotsPerInchY();
        }
        gTwipsPerPixelX = TwipsPerPixel(dpiX);
        gTwipsPerPixelY = TwipsPerPixel(dpiY);
        gMdiClientWidth = gTwipsPerPixelX * 1022;
        gMdiClientHeight = gTwipsPerPixelY * 654;

        gSep1 = QStringLiteral("◈");
        gSep2 = QStringLiteral("◈");

        gUtility().SetFileName(ProgramPath(QStringLiteral("Plaxon.cfg")));

        gSkinPath = ProgramPath(QStringLiteral("skin"));
        gMenuImagePath = ProgramPath(QStringLiteral("menu_img"));
        if (!FolderExists(gMenuImagePath)) {
            // A copy: the folder name keeps one spelling (no final "/") for the whole run.
            QString path = gMenuImagePath;
            MakeDirectory(path);
        }

        gAppVersion = BuildAppVersion(QENTA_VERSION_MAJOR, QENTA_VERSION_MINOR, QENTA_VERSION_TWEAK);

        LogWrite(QString(40, QLatin1Char('=')));
        LogWrite(QStringLiteral("Version: ") + gAppVersion);

        PruneDayLogs();

        auto* login = new frmLogin;
        login->setAttribute(Qt::WA_DeleteOnClose);
        login->m_ReLogin = false;
        login->m_FirstActivated = true;
        login->show();
        return true;
    } catch (const std::exception& e) {
        LogWriteLines(FormatErrorLine(kModule, QStringLiteral("Main"), 0, errorNumber(e), errorText(e)));
        return false;
    }
}
}  // namespace StartUp
