#pragma once
// Read-only access to Access (Jet 3/4) files chosen by the user, on mdbtools' libmdb.
// libmdb's SQL is too small for real queries: callers read a table's rows and match in C++,
// so nothing from outside ever becomes query text. libmdb runs in a child process for each
// read, so a damaged file that crashes it, eats memory or never ends is only a file that cannot
// be read.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

// One table read whole, each value whole however long (a memo over many pages). A cell is unset
// when the file holds no value there (NULL, or an empty text: the file format as libmdb hands it
// out does not tell the two apart).
struct AccessTable {
    QStringList columns;                            // in the table's column order
    QVector<QVector<std::optional<QString>>> rows;  // rows[r][c], c by column position
    // By column position: a column of numbers (whole, currency, floating or decimal), whose
    // values come as their figures ("1055550001": a phone stored so has lost its leading 0).
    QVector<bool> numeric;
    bool isNumeric(int c) const { return c >= 0 && c < numeric.size() && numeric[c]; }
    // Position of a column by name (case-insensitive, as Jet names are), -1 when absent.
    int column(const QString& name) const;
};

// What the screens need of an open Access file; tests put rows of their own behind it.
class AccessDatabase {
public:
    virtual ~AccessDatabase() = default;
    // The user tables (system tables left out), in catalog order.
    virtual QStringList tables() const = 0;
    // The whole table, or nothing when the file holds no such table or it cannot be read whole
    // (a file cut short, or a value that does not read whole: then tables() still names it).
    virtual std::optional<AccessTable> readTable(const QString& name) const = 0;
};

// Opens an Access file read only. Returns null and sets error when the file is missing, is
// not a Jet database or is damaged (cut short, its list of tables not read whole, or too broken
// to be read). Texts of a Jet 3 file are decoded from jet3Charset (Jet 4 is Unicode).
std::unique_ptr<AccessDatabase> OpenAccessReadOnly(const QString& path, QString* error = nullptr,
                                                   const char* jet3Charset = "CP1252");

// The error of an open that failed names a damaged Access file (not a missing file, nor one
// that is no Access file at all).
bool AccessFileDamaged(const QString& error);

// How screens open Access files; tests may put a fake in its place (null restores the reader).
using AccessOpener = std::function<std::unique_ptr<AccessDatabase>(const QString& path, QString* error)>;
void SetAccessOpener(AccessOpener opener);
std::unique_ptr<AccessDatabase> OpenAccessFile(const QString& path, QString* error = nullptr, const char* jet3Charset = "CP1252");

// The longest a read may take before its child is ended (30 s; tests shorten it).
void SetAccessReadTimeoutMs(int ms);
int AccessReadTimeoutMs();
