/*
 * Works out the program folder anew on each call.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>

QString ProgramFolder() {
    const QString home = qEnvironmentVariable("QENTA_HOME");
    // An empty value counts as unset; a relative one starts from the current directory.
    if (!home.isEmpty()) return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString ProgramPath(const QString& name) { return ProgramFolder() + QLatin1Char('/') + name; }
