/*
 * Runs SQL on SQLite files through QtSql and turns each driver failure into one Jet number and a
 * text. An open database is held only by the name of its QtSql connection: opening registers the
 * name, every later step looks the connection up by it, and closing removes it. A query's rows are
 * copied out in full, so a recordset no longer needs the database it came from. The busy time-out
 * is shared by the process and read when a connection is opened.
 */
#include "platform/jet_engine.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// sqlite3 primary result codes that QtSql hands over as the native error code.
enum : int {
    kSqliteError = 1,
    kSqlitePerm = 3,
    kSqliteBusy = 5,
    kSqliteLocked = 6,
    kSqliteReadOnly = 8,
    kSqliteIoErr = 10,
    kSqliteCorrupt = 11,
    kSqliteFull = 13,
    kSqliteCantOpen = 14,
    kSqliteProtocol = 15,
    kSqliteConstraint = 19,
    kSqliteMismatch = 20,
    kSqliteMisuse = 21,
    kSqliteRange = 25,
    kSqliteNotADb = 26,
};

// QtSql keeps its connections in one registry by name, and adding a name a second time replaces
// the first connection. The counter gives each open a name of its own: jet_1, jet_2 and so on.
QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("jet_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

int& busyTimeoutMs() {
    static int ms = kJetBusyTimeoutMs;
    return ms;
}
// Another writer holds the file only for its own short commit: the engine waits a moment of it
// out, the caller the rest, before its retry policy counts a failure.
int engineSliceMs() { return qMin(busyTimeoutMs(), kJetEngineBusySliceMs); }

// Gives true whatever happens so that it can stand between prepare and exec in one condition; a
// bad binding shows up when exec fails.
bool bindAll(QSqlQuery& q, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
    return true;
}
}  // namespace

// Connections already open keep the wait they were opened with, until setBusyTimeoutMs is called
// on them.
void SetJetBusyTimeoutMs(int ms) { busyTimeoutMs() = ms < 0 ? kJetBusyTimeoutMs : ms; }
int JetBusyTimeoutMs() { return busyTimeoutMs(); }

JetError JetErrorFrom(const QSqlError& e) {
    JetError out;
    if (e.type() == QSqlError::NoError) return out;
    bool ok = false;
    const int native = e.nativeErrorCode().toInt(&ok);
    // SQLite's extended codes carry the primary code in their low byte: 2067 (a unique constraint)
    // & 0xFF is 19, which becomes kValueRefused. A code that is no number gives -1 and ends as
    // kOther.
    const int code = ok ? (native & 0xFF) : -1;
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    out.description = text;
    switch (code) {
    case kSqliteBusy:
    case kSqliteLocked: out.number = jeterr::kLockedBusy; break;
    case kSqliteNotADb: out.number = jeterr::kUnrecognised; break;
    case kSqliteCorrupt: out.number = jeterr::kDamaged; break;
    case kSqliteCantOpen:
    case kSqlitePerm:
    case kSqliteReadOnly:
    case kSqliteIoErr:
    case kSqliteFull:
    case kSqliteProtocol: out.number = jeterr::kCannotOpen; break;
    case kSqliteConstraint:
    case kSqliteMismatch:
    case kSqliteRange: out.number = jeterr::kValueRefused; break;
    case kSqliteMisuse: out.number = jeterr::kInvalidArgument; break;
    // SQLite uses this one code for many failures of a statement, so only the words of its message
    // tell them apart.
    case kSqliteError:
        if (text.contains(QLatin1String("already exists")))
            out.number = jeterr::kTableExists;
        else if (text.contains(QLatin1String("no such table")) || text.contains(QLatin1String("no such column")))
            out.number = jeterr::kNoSuchObject;
        else if (text.contains(QLatin1String("syntax error")) || text.contains(QLatin1String("incomplete input")))
            out.number = jeterr::kInvalidArgument;
        else
            out.number = jeterr::kOther;
        break;
    default: out.number = jeterr::kOther; break;
    }
    return out;
}

QString JetQuoteName(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// ---------------------------------------------------------------------------------------------
JetDatabase::~JetDatabase() { Close(); }

JetDatabase* JetDatabase::open(const QString& path, bool exclusive, bool readOnly, const QString& connect, JetError& err) {
    err = {};
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        err = {jeterr::kInvalidArgument, QStringLiteral("QSQLITE driver not available")};
        return nullptr;
    }
    auto* db = new JetDatabase;
    db->m_name = nextConnectionName();
    db->m_path = path;
    {
        // The connection handle and the probe query must be gone before the delete below, because
        // Close removes the connection and QtSql wants no handle or query on it left by then.
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db->m_name);
        c.setDatabaseName(path);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(engineSliceMs());
        if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        if (!connect.isEmpty()) options += QLatin1Char(';') + connect;
        c.setConnectOptions(options);
        if (!c.open()) {
            err = JetErrorFrom(c.lastError());
            if (!err) err = {jeterr::kCannotOpen, c.lastError().text()};
        } else {
            // SQLite opens lazily; read the schema now so a locked, damaged or foreign file
            // fails here as the open of a Jet database would.
            QSqlQuery probe(c);
            // Set ahead of the schema read because SQLite takes its locks only on access: the lock
            // that read takes is then kept instead of released. Each later step is skipped once
            // err is set, so the first failure is the one reported.
            if (exclusive && !probe.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"))) err = JetErrorFrom(probe.lastError());
            // A commit returns only once its pages and the rollback journal are on the disk, so
            // a process killed (or a machine switched off) at any instant keeps every committed
            // row and never leaves a damaged file: the next opener rolls a half-written change
            // back from the journal it left.
            if (!err && !readOnly && !probe.exec(QStringLiteral("PRAGMA synchronous=FULL")))
                err = JetErrorFrom(probe.lastError());
            if (!err && !probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) err = JetErrorFrom(probe.lastError());
        }
    }
    if (err) {
        delete db;
        return nullptr;
    }
    return db;
}

// An empty name marks the database as closed, so a second call, or the destructor after an
// explicit Close, does nothing. The handle lives in its own block so that it is gone before
// removeDatabase.
void JetDatabase::Close() {
    if (m_name.isEmpty()) return;
    {
        QSqlDatabase c = QSqlDatabase::database(m_name, false);
        if (c.isValid()) c.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

bool JetDatabase::isOpen() const { return !m_name.isEmpty() && QSqlDatabase::database(m_name, false).isOpen(); }

// The handle shares the registered connection and is not opened by this call; let go of it, and of
// queries made on it, before Close.
QSqlDatabase JetDatabase::connection() const { return QSqlDatabase::database(m_name, false); }

bool JetDatabase::setBusyTimeoutMs(int ms) {
    if (!isOpen()) return false;
    QSqlQuery q(connection());
    return q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms < 0 ? engineSliceMs() : ms));
}

// ---------------------------------------------------------------------------------------------
JetRecordset* JetRecordset::open(JetDatabase& db, const QString& source, long type, const QVariantList& params, JetError& err) {
    err = {};
    if (!db.isOpen() || source.trimmed().isEmpty()) {
        err = {jeterr::kInvalidArgument, QStringLiteral("Invalid argument.")};
        return nullptr;
    }
    Q_UNUSED(type);  // every recordset is a query's
    const QString& sql = source;
    QVector<QVariantList> rows;
    QStringList columns;
    {
        QSqlQuery q(db.connection());
        // The rows are copied out in one pass, so the driver need not keep its own copy for moving
        // back.
        q.setForwardOnly(true);
        if (!q.prepare(sql) || !bindAll(q, params) || !q.exec()) {
            err = JetErrorFrom(q.lastError());
            if (!err) err = {jeterr::kOther, q.lastError().text()};
            return nullptr;
        }
        // Taken from the statement and not from a row, so the column names are known even when no
        // row comes.
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) columns << rec.fieldName(i);
        while (q.next()) {
            QVariantList row;
            row.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i) row << q.value(i);
            rows << row;
        }
        // next() gives false both at the end and on a failure; without this check a read broken
        // off midway would pass for a complete result with too small a count.
        if (q.lastError().type() != QSqlError::NoError) {
            err = JetErrorFrom(q.lastError());
            return nullptr;
        }
    }
    auto* rs = new JetRecordset;
    rs->m_columns = columns;
    rs->m_rows = std::move(rows);
    rs->m_open = true;
    return rs;
}

// Names are compared with case, and of two columns with the same name the first one wins.
QVariant JetRecordset::Field(const QString& name) const {
    if (m_pos < 0 || m_pos >= m_rows.size()) return {};
    const int i = m_columns.indexOf(name);
    if (i < 0) return {};
    return m_rows[m_pos].value(i);
}

bool JetEngineExec(JetDatabase& db, const QString& sql, const QVariantList& params, long& affected, JetError& err, qint64* lastId) {
    err = {};
    if (!db.isOpen() || sql.trimmed().isEmpty()) {
        err = {jeterr::kInvalidArgument, QStringLiteral("Invalid argument.")};
        return false;
    }
    QSqlQuery q(db.connection());
    if (!q.prepare(sql) || !bindAll(q, params) || !q.exec()) {
        err = JetErrorFrom(q.lastError());
        if (!err) err = {jeterr::kOther, q.lastError().text()};
        return false;
    }
    // Both results are written only on success. SQLite keeps the last inserted key per connection,
    // so after an UPDATE or DELETE lastId can still hold the key of an earlier INSERT.
    affected = q.numRowsAffected();
    if (lastId) *lastId = q.lastInsertId().toLongLong();
    return true;
}
