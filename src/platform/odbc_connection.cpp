/*
 * Keeps one ODBC connection per object under a unique name in Qt's connection registry, and looks
 * the QSqlDatabase up by that name at each call. The first open() registers the name and later
 * ones reuse the entry. A failed open() leaves its text and number until the next open() or
 * clearErrors(). The free functions prepare connection string attributes and convert text to and
 * from EUC-KR.
 */
#include "platform/odbc_connection.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVariant>

namespace {
// Shared by all objects: addDatabase() replaces an existing connection of the same name.
QAtomicInt gNextConnection;
}

OdbcConnection::OdbcConnection() : m_name(QStringLiteral("qenta_odbc_%1").arg(gNextConnection.fetchAndAddRelaxed(1))) {}

OdbcConnection::~OdbcConnection() {
    {
        // The inner block destroys this handle before removeDatabase(), which must find no copy in
        // use; false keeps the lookup from opening the connection.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isValid()) db.close();
    }
    if (QSqlDatabase::contains(m_name)) QSqlDatabase::removeDatabase(m_name);
}

bool OdbcConnection::open(const QString& connectionString) {
    clearErrors();
    QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                     : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    if (!db.isValid()) {
        setError(QStringLiteral("QODBC driver not available"), -1);
        return false;
    }
    db.setDatabaseName(connectionString);
    if (db.open()) return true;
    const QSqlError err = db.lastError();
    // A native code that is not a plain integer becomes 0.
    setError(err.text(), err.nativeErrorCode().toInt());
    return false;
}

bool OdbcConnection::isOpen() const {
    if (!QSqlDatabase::contains(m_name)) return false;
    return QSqlDatabase::database(m_name, false).isOpen();
}

void OdbcConnection::close() {
    if (QSqlDatabase::contains(m_name)) QSqlDatabase::database(m_name, false).close();
}

QSqlDatabase OdbcConnection::database() const { return QSqlDatabase::database(m_name, false); }

void OdbcConnection::setError(const QString& text, int number) {
    m_lastError = text;
    m_lastErrorNumber = number;
}

QString OdbcAttribute(const QString& key, const QString& value) {
    const bool needsBraces = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{')) ||
                             value.contains(QLatin1Char('}')) || value.trimmed() != value;
    if (!needsBraces) return key + QLatin1Char('=') + value;
    QString v = value;
    // For key PWD, the value a;b}c gives PWD={a;b}}c}.
    v.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return key + QStringLiteral("={") + v + QLatin1Char('}');
}

QByteArray OdbcText(const QString& text) {
    QStringEncoder enc("EUC-KR", QStringConverter::Flag::Default);
    // Without the EUC-KR codec, OdbcToText() also falls back to UTF-8 for bytes.
    if (!enc.isValid()) return text.toUtf8();
    QByteArray bytes = enc(text);
    // Never bind a null array: that would be an SQL NULL instead of the empty text.
    if (bytes.isNull()) bytes = QByteArray("");
    return bytes;
}

QString OdbcToText(const QVariant& value) {
    if (value.isNull()) return QString();
    if (value.typeId() == QMetaType::QByteArray) {
        QStringDecoder dec("EUC-KR");
        if (dec.isValid()) return dec(value.toByteArray());
        return QString::fromUtf8(value.toByteArray());
    }
    return value.toString();
}
