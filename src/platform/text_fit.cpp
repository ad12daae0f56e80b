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
    for (;;) {
        out.fits = TextWidth(out.font, text, room, flags) <= room;
        if (out.fits || out.font.pointSizeF() <= kSmallestFittedPoints) return out;
        out.font.setPointSizeF(qMax(kSmallestFittedPoints, out.font.pointSizeF() - 0.25));
    }
}
