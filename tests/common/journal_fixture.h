#pragma once
// The journal the build ships, copied fresh into this test's program folder, and a direct
// look into the SQLite file beside the program's own access.
#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>

#include "foundation/app_globals.h"

namespace journaltest {
inline QString JournalPath() { return ProgramPath(QStringLiteral("mvkMaster.mdb")); }
inline bool InstallFreshJournal() {
    QFile::remove(JournalPath());
    QFile::remove(ProgramPath(QStringLiteral("mvkMaster.pending")));
    const bool ok = QFile::copy(QStringLiteral(QENTA_BINARY_DIR "/journal/mvkMaster.mdb"), JournalPath());
    QFile::setPermissions(JournalPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ok;
}
// Runs one statement on the file through a connection of its own.
inline bool ExecRaw(const QString& sql) {
    bool ok = false;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        c.setDatabaseName(JournalPath());
        c.open();
        QSqlQuery q(c);
        ok = q.exec(sql);
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return ok;
}
// Every row of the journal table by ID.
inline QList<QVariantMap> FileRows() {
    QList<QVariantMap> out;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        c.setDatabaseName(JournalPath());
        c.open();
        QSqlQuery q(c);
        q.exec(QStringLiteral("SELECT * FROM 적립사용 ORDER BY ID"));
        while (q.next()) {
            QVariantMap m;
            for (int i = 0; i < q.record().count(); ++i) m[q.record().fieldName(i)] = q.value(i);
            out << m;
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return out;
}
}  // namespace journaltest
