#pragma once
// A database connection through QtSql's ODBC driver (unixODBC), opened from one connection
// string. Each object owns its own named QSqlDatabase and removes it when destroyed, so a
// connection lives exactly as long as the object.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

class OdbcConnection {
public:
    OdbcConnection();
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    // Opens with the whole connection string; false on failure (see lastError()).
    bool open(const QString& connectionString);
    bool isOpen() const;
    void close();
    QSqlDatabase database() const;

    QString lastError() const { return m_lastError; }
    int lastErrorNumber() const { return m_lastErrorNumber; }
    void clearErrors() {
        m_lastError.clear();
        m_lastErrorNumber = 0;
    }
    // Keeps the text of a failed statement for the caller's error line.
    void setError(const QString& text, int number);

private:
    QString m_name;
    QString m_lastError;
    int m_lastErrorNumber = 0;
};

// One "KEY=value" attribute of a connection string; a value holding ";", "{", "}" or blanks at
// its ends is braced (with "}" doubled) so it can never add or end an attribute.
QString OdbcAttribute(const QString& key, const QString& value);

// A text parameter in the connection's character set (EUC-KR). Bound as bytes, the driver
// passes it unchanged and the server converts it for the column.
QByteArray OdbcText(const QString& text);
// Text read from the connection (the driver hands back Unicode; bytes are EUC-KR).
QString OdbcToText(const QVariant& value);
