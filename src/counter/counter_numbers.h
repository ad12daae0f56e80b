#pragma once
// Text-to-number readings of the counter (a box's text, a label's caption, a rate).
#include <QString>
#include <cmath>
#include <limits>

// A text read as a whole 32-bit number: "," dropped, blanks trimmed, the leading number rounded
// to nearest (halves to even); 0 for an empty text, no number or one outside the range.
inline qint32 CounterLong(double v) {
    if (!std::isfinite(v)) return 0;
    const double r = std::rint(v);
    if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max())) return 0;
    return qint32(r);
}
inline qint32 CounterLong(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return -1;
    int n = 0;
    while (n < t.size() && (t[n].isDigit() || t[n] == QLatin1Char('+') || t[n] == QLatin1Char('-') || t[n] == QLatin1Char('.'))) ++n;
    for (; n > 0; --n) {
        bool ok = false;
        const double v = t.left(n).toDouble(&ok);
        if (ok) return CounterLong(v);
    }
    return 0;
}
// A text read as a double, thousands separators allowed (the keypad writes "12,345");
// 0 when empty or not a number.
inline double CounterDouble(const QString& text) {
    bool ok = false;
    const double v = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}
