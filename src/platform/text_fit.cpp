#include "platform/text_fit.h"

#include <QFontMetrics>
#include <QRect>

namespace {
int TextWidth(const QFont& f, const QString& text, int room, int flags) {
    const QFontMetrics m(f);
    if (!(flags & Qt::TextWordWrap) && !text.contains(QLatin1Char('\n'))) return m.horizontalAdvance(text);
    // A word wider than the room stays whole on its line, so the layout comes out wider.
    return m.boundingRect(QRect(0, 0, room, 1 << 20), (flags & Qt::TextWordWrap) | Qt::AlignLeft, text).width();
}
}  // namespace

FittedFont FitFont(const QFont& designed, const QString& text, int room, int flags) {
    FittedFont out{designed, false};
    if (TextWidth(designed, text, room, flags) <= room) {
        out.fits = true;
        return out;
    }
    // A text not even the smallest size shows whole (a long memo in a grid cell, drawn on every
    // paint) is told in one more look, not a look at each size down.
    QFont smallest = designed;
    smallest.setPointSizeF(qMin(kSmallestFittedPoints, designed.pointSizeF()));
    if (TextWidth(smallest, text, room, flags) > room) return {smallest, false};
    // The smallest size fits, so a step down ends at the latest there.
    for (;;) {
        out.font.setPointSizeF(qMax(kSmallestFittedPoints, out.font.pointSizeF() - 0.25));
        out.fits = TextWidth(out.font, text, room, flags) <= room;
        if (out.fits || out.font.pointSizeF() <= kSmallestFittedPoints) return out;
    }
}
