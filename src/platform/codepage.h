#pragma once
// Code page 949 (the Korean ANSI code page) through iconv.
#include <QByteArray>
#include <QString>

// Text to CP949 bytes; a character the code page cannot hold becomes "?".
QByteArray ToCodePage949(const QString& text);
// CP949 (or EUC-KR) bytes to text; a byte run that is not CP949 becomes U+FFFD.
QString FromCodePage949(const QByteArray& bytes);
