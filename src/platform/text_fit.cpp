#include "platform/text_fit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace {
bool OneLine(const QString& text, int flags) { return !(flags & Qt::TextWordWrap) && !text.contains(QLatin1Char('\n')); }

// In whole pixels, rounded up: a text that takes a part of a pixel more than the room is cut.
int TextWidth(const QFont& f, const QString& text, int room, int flags) {
    const QFontMetricsF m(f);
    if (OneLine(text, flags)) return int(std::ceil(m.horizontalAdvance(text)));
    // A word wider than the room stays whole on its line, so the layout comes out wider.
    return int(std::ceil(m.boundingRect(QRectF(0, 0, room, 1 << 20), (flags & Qt::TextWordWrap) | Qt::AlignLeft, text).width()));
}

// The characters of figures, and where each stands in that list (-1 for any other).
constexpr QStringView kFigureChars = u"0123456789-,./:+() ";
int FigureChar(QChar c) { return int(kFigureChars.indexOf(c)); }
}  // namespace

FontSizes::FontSizes(const QFont& designed, bool manyFigures) : m_manyFigures(manyFigures) {
    const double top = designed.pointSizeF();
    m_fonts.resize(size_t(qMax(0.0, std::ceil((top - qMin(kSmallestFittedPoints, top)) / 0.25))) + 1);
    m_fonts.front() = designed;
    m_pixels.resize(m_fonts.size());
}

double FontSizes::Points(int step) const {
    const double top = m_fonts.front()->pointSizeF();
    return qMax(qMin(kSmallestFittedPoints, top), top - 0.25 * step);
}

const QFont& FontSizes::At(int step) const {
    std::optional<QFont>& f = m_fonts[size_t(step)];
    if (!f) {
        f = *m_fonts.front();
        f->setPointSizeF(Points(step));
    }
    return *f;
}

int FontSizes::Width(int step, const QString& text, int room, int flags) const {
    // A figure on one line is as wide as its characters' advances together where the font sets
    // them side by side (no kerning or ligature among them: all pairs laid out are as wide as
    // their advances), so a grid measures a column of dates without laying each out.
    const bool figure = m_manyFigures && OneLine(text, flags) &&
                        std::all_of(text.begin(), text.end(), [](QChar c) { return FigureChar(c) >= 0; });
    if (figure && !m_figuresSideBySide) {
        QString pairs;
        for (const QChar a : kFigureChars)
            for (const QChar b : kFigureChars) pairs += QString(a) + b;
        const QFontMetricsF m(At(0));
        double apart = 0;
        for (const QChar c : pairs) apart += m.horizontalAdvance(c);
        m_figuresSideBySide = m.horizontalAdvance(pairs) == apart;
        m_figureAdvances.resize(m_fonts.size());
    }
    if (!figure || !*m_figuresSideBySide) return TextWidth(At(step), text, room, flags);
    std::vector<double>& advances = m_figureAdvances[size_t(step)];
    if (advances.empty()) {
        const QFontMetricsF m(At(step));
        for (const QChar c : kFigureChars) advances.push_back(m.horizontalAdvance(c));
    }
    double width = 0;
    for (const QChar c : text) width += advances[size_t(FigureChar(c))];
    return int(std::ceil(width));
}

int FontSizes::Pixels(int step) const {
    int& px = m_pixels[size_t(step)];
    if (px == 0) px = QFontInfo(At(step)).pixelSize();
    return px;
}

int FontSizes::Fit(const QString& text, int room, int flags) const {
    const double width = Width(0, text, room, flags);
    if (width <= room) return 0;
    if (Last() < 1) return -1;
    // A text grows as its size does (fonts are set at whole pixel sizes, so a few quarter
    // points apart can share one), so the look goes to the largest size at which it would be
    // as wide as the room or less, and on from there only where that was off: two looks where
    // one at each size down would take a dozen, and two for a text no size shows whole.
    const double top = Points(0);
    int step = qBound(1, int(std::ceil((top - top * qMax(0, room) / width) / 0.25)), Last());
    double at = Width(step, text, room, flags);
    if (at <= room) {
        while (step > 1 && at * Pixels(step - 1) / Pixels(step) <= room) {
            const double up = Width(step - 1, text, room, flags);
            if (up > room) break;
            at = up;
            --step;
        }
        return step;
    }
    while (step < Last()) {
        ++step;
        if (Pixels(step) != Pixels(step - 1)) at = Width(step, text, room, flags);
        if (at <= room) return step;
    }
    return -1;
}

FittedFont FitFont(const QFont& designed, const QString& text, int room, int flags) {
    const FontSizes sizes(designed);
    const int step = sizes.Fit(text, room, flags);
    return step >= 0 ? FittedFont{sizes.At(step), true} : FittedFont{sizes.At(sizes.Last()), false};
}

bool IsFigureText(QStringView text) {
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (FigureChar(c) < 0)
            return false;
    }
    return digit;
}
