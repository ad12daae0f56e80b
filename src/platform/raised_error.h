#pragma once
// The failure a procedure that cannot go on throws (Raise in foundation/lib_error.h); the
// caller's trap writes its error line.
#include <QByteArray>
#include <QString>
#include <exception>

struct RaisedError : std::exception {
    RaisedError(qint64 number, QString source, QString description)
        : number(number), source(std::move(source)), description(std::move(description)) {
        m_what = this->description.toUtf8();
    }
    qint64 number = 0;
    QString source;
    QString description;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QByteArray m_what;
};
