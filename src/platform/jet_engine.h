#pragma once
// The local database engine behind JetOpenDB/JetOpenRST/JetExec: SQLite through QtSql.
// Each step reports the engine failure as a Jet-style error number and description, so the
// callers keep one failure policy whatever engine sits underneath.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Error numbers the failure policy tells apart (the engine's failures map onto them).
namespace jeterr {
constexpr int kNone = 0;
constexpr int kFileMissing = 7001;  // our own: no plain file at the path
constexpr int kInvalidArgument = 3001;
constexpr int kFileNotFound = 3024;
constexpr int kLockedBusy = 3008;  // locked by another user or program: retried
constexpr int kTableExists = 3010;
constexpr int kNoCurrentRecord = 3021;
constexpr int kCannotOpen = 3051;    // cannot open (permission, I/O): retried
constexpr int kDamaged = 3049;       // damaged file
constexpr int kUnrecognised = 3343;  // not a database at all
constexpr int kNoSuchObject = 3078;  // table or query missing: retried like Jet does
constexpr int kValueRefused = 3163;  // value a column refuses
constexpr int kOther = 3000;
}  // namespace jeterr

struct JetError {
    int number = jeterr::kNone;
    QString description;
    explicit operator bool() const { return number != jeterr::kNone; }
};

// One open database file. Owned by the caller of JetOpenDB, which closes it.
class JetDatabase {
public:
    ~JetDatabase();
    JetDatabase(const JetDatabase&) = delete;
    JetDatabase& operator=(const JetDatabase&) = delete;

    // Opens path; connect is extra engine options ("KEY=VALUE;..."), empty for none.
    static JetDatabase* open(const QString& path, bool exclusive, bool readOnly, const QString& connect, JetError& err);
    void Close();
    bool isOpen() const;
    QString path() const { return m_path; }
    QSqlDatabase connection() const;
    // How long the engine itself waits a lock out inside one call; negative: the slice again.
    bool setBusyTimeoutMs(int ms);

private:
    JetDatabase() = default;
    QString m_name;
    QString m_path;
};

// How long one step waits for a file another connection has locked before it fails.
inline constexpr int kJetBusyTimeoutMs = 2000;
// Tests that lock the file on purpose set a shorter wait; a negative value restores the default.
void SetJetBusyTimeoutMs(int ms);
int JetBusyTimeoutMs();
// The engine itself waits a lock out only this long inside its call (the screens cannot paint
// then); the caller waits the rest in slices of it.
inline constexpr int kJetEngineBusySliceMs = 50;

// Maps a QtSql failure of the SQLite driver onto the Jet numbers above.
JetError JetErrorFrom(const class QSqlError& e);

// A recordset: the rows of a query, read completely when opened (so the count is exact). Rows
// are read by a query that names what it needs (a key, the indexed date), never a whole table:
// no screen lists one, and a journal that grows for years must cost no more to write into.
class JetRecordset {
public:
    // source is a SELECT with ? params (type 2, dynaset).
    static JetRecordset* open(JetDatabase& db, const QString& source, long type, const QVariantList& params, JetError& err);
    void Close() {
        m_rows.clear();
        m_open = false;
    }
    bool isOpen() const { return m_open; }

    long RecordCount() const { return m_rows.size(); }
    bool EOF_() const { return m_pos >= m_rows.size(); }
    void MoveFirst() { m_pos = 0; }
    void MoveLast() { m_pos = m_rows.isEmpty() ? 0 : m_rows.size() - 1; }
    void MoveNext() {
        if (m_pos < m_rows.size()) ++m_pos;
    }
    // Field of the current record ("" and invalid when there is none or the name is unknown).
    QVariant Field(const QString& name) const;

private:
    JetRecordset() = default;
    QStringList m_columns;
    QVector<QVariantList> m_rows;
    int m_pos = 0;
    bool m_open = false;
};

// Runs one action statement with bound parameters; affected = rows changed, lastId (when given)
// the key of the row an INSERT added.
bool JetEngineExec(JetDatabase& db, const QString& sql, const QVariantList& params, long& affected, JetError& err,
                   qint64* lastId = nullptr);

// Identifier written for SQL: "name" with inner quotes doubled.
QString JetQuoteName(const QString& name);
