#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/own_file.h"

namespace {
QString keyPath(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

// The store's file of the application in the user's scope and the lock file QSettings takes
// beside it, as QSettings names them on this system.
QStringList storeFiles(const QString& app) {
    const QString file = SettingsStoreFolder() + QLatin1Char('/') + app + QStringLiteral(".conf");
    return {file, file + QStringLiteral(".lock")};
}

// QSettings opens its file and its lock file by name, waiting on a FIFO for good (it reads both
// as it is made: the check is before). A FIFO, a socket or a device at either name is no store: false for a read,
// which takes the default; a write removes it first, so the store is made anew.
bool storeIsFiles(const QString& app, bool toWrite) {
    bool files = true;
    for (const QString& name : storeFiles(app)) {
        struct stat st {};
        // As QSettings meets it: through a link at the name too.
        if (::stat(QFile::encodeName(name).constData(), &st) != 0 || !IsSpecialFile(FileKindOfMode(st.st_mode))) continue;
        const FileKind kind = FileKindOfMode(st.st_mode);
        if (toWrite && ::unlink(QFile::encodeName(name).constData()) == 0) {
            ReportNotAFile(name, kind, NotAFileFate::Replaced);
            continue;
        }
        ReportNotAFile(name, kind, NotAFileFate::Missing);
        files = false;
    }
    return files;
}

QString absoluteFolderIn(const char* variable) {
    const QString value = qEnvironmentVariable(variable);
    return value.startsWith(QLatin1Char('/')) ? QDir::cleanPath(value) : QString();
}

// HOME as it names the user's home: an absolute path other than the root folder, which init and
// some service managers leave there for want of one (its .config is no user's).
QString homeNamed() {
    const QString home = absoluteFolderIn("HOME");
    return home == QLatin1String("/") ? QString() : home;
}

// The home the system records for the user (the password database), or "" where it knows none.
QString recordedHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return {};
    const QString home = QFile::decodeName(found->pw_dir);
    return home.startsWith(QLatin1Char('/')) ? QDir::cleanPath(home) : QString();
}

// QSettings keeps the folder it found first for the whole run: it is told ours before each use,
// so the store never strays from where the start keeps it.
QSettings::Scope userScope() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, SettingsStoreFolder());
    return QSettings::UserScope;
}
}  // namespace

QString UserSettingsFolder() {
    const QString config = absoluteFolderIn("XDG_CONFIG_HOME");
    if (!config.isEmpty()) return config;
    QString home = homeNamed();
    if (home.isEmpty()) home = recordedHome();
    return QDir::cleanPath(home + QStringLiteral("/.config"));
}

QString SettingsStoreFolder() {
    const QString own = absoluteFolderIn("QENTA_SETTINGS_HOME");
    return own.isEmpty() ? UserSettingsFolder() : own;
}

QString RecordedSettingsFolder() {
    const QString home = recordedHome();
    return home.isEmpty() ? QString() : QDir::cleanPath(home + QStringLiteral("/.config"));
}

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue) {
    if (!storeIsFiles(app, false)) return defaultValue;
    QSettings s(userScope(), app);
    return s.value(keyPath(section, key), defaultValue).toString();
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    if (!storeIsFiles(app, true)) return;
    QSettings s(userScope(), app);
    s.setValue(keyPath(section, key), value);
    s.sync();
}
