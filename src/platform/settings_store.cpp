#include "platform/settings_store.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/own_file.h"

namespace {
QString keyPath(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

// The store's file of the application in the user's scope and the lock file QSettings takes
// beside it, as QSettings names them on this system.
QStringList storeFiles(const QString& app) {
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + app +
                         QStringLiteral(".conf");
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
}  // namespace

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue) {
    if (!storeIsFiles(app, false)) return defaultValue;
    QSettings s(QSettings::UserScope, app);
    return s.value(keyPath(section, key), defaultValue).toString();
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    if (!storeIsFiles(app, true)) return;
    QSettings s(QSettings::UserScope, app);
    s.setValue(keyPath(section, key), value);
    s.sync();
}
