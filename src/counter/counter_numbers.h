#pragma once
// Number readings of the counter: a box's text or a label's caption through the shared
// conversions, and a computed double made whole the same way.
#include <QString>
#include <QVariant>
#include <cmath>
#include <limits>

#include "foundation/lib_misc.h"

// Whole-number rounding of the counter: nearest, an exact half to the even neighbour (rint
// under the default rounding mode). False when the result does not fit 32 bits.
inline bool RoundHalfEven32(double value, qint32& out) {
    if (!std::isfinite(value)) return false;
    const double r = std::rint(value);
    if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max())) return false;
    out = qint32(r);
    return true;
}
// A computed value made whole the same way; 0 outside 32 bits.
inline qint32 CounterLong(double v) {
    qint32 out = 0;
    return RoundHalfEven32(v, out) ? out : 0;
}
inline qint32 CounterLong(const QString& text) { return ToLongValue(QVariant(text)); }
inline double CounterDouble(const QString& text) { return NullToDouble(QVariant(text)); }
