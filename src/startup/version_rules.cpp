/*
 * Writes the program's version and orders two versions by turning each into one padded key and
 * comparing the keys as text.
 */
#include "startup/version_rules.h"

#include "foundation/lib_misc.h"

QString FormatGrouped(qint64 value, bool zeroAsEmpty) {
    if (value == 0 && zeroAsEmpty) return QString();
    return FormatThousands(value);
}

QString GetAppVersion() {
    return QStringLiteral("%1.%2.0.%3").arg(QENTA_VERSION_MAJOR).arg(QENTA_VERSION_MINOR).arg(QENTA_VERSION_TWEAK + 0);
}

qint32 VersionCompare(const QString& a, const QString& b) {
    const auto key = [](const QString& v) {
        QString k;
        for (const QString& part : v.split(QLatin1Char('.'))) {
            const qint32 n = ToLongValue(part);
            // Widened before the sign is dropped, since the lowest qint32 has no positive
            // counterpart.
            QString digits = QString::number(n < 0 ? -static_cast<qint64>(n) : n);
            // Text order follows number order up to 9999: 9 becomes 0009, below 0010.
            if (digits.size() < 4) digits = QString(4 - digits.size(), QLatin1Char('0')) + digits;
            k += QLatin1Char('.') + (n < 0 ? QLatin1Char('-') + digits : digits);
        }
        return k;
    };
    const int c = QString::compare(key(a), key(b), Qt::CaseSensitive);
    return c == 0 ? 0 : (c < 0 ? -1 : 1);
}
