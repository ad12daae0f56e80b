#pragma once
// A fresh copy of the journal the build ships, in this test's program folder.
#include <QFile>
#include <QString>

#include "foundation/app_globals.h"

namespace journaltest {
inline QString JournalPath() { return ProgramPath(QStringLiteral("mvkMaster.mdb")); }
inline bool InstallFreshJournal() {
    QFile::remove(JournalPath());
    const bool ok = QFile::copy(QStringLiteral(QENTA_BINARY_DIR "/journal/mvkMaster.mdb"), JournalPath());
    QFile::setPermissions(JournalPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ok;
}
}  // namespace journaltest
