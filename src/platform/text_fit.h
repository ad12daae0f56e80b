#pragma once
// Fitting a text to the room a control gives it by its font, not by the control: the Nanum
// fonts that stand in for the design's are wider, so a date, a barcode or an instruction drawn
// at the design's size can lose its last characters.
#include <QFont>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// The smallest size a fitted text takes, in points.
constexpr double kSmallestFittedPoints = 6.0;

struct FittedFont {
    QFont font;         // the largest size down from the given one at which the text fits; the
                        // smallest size when none does
    bool fits = false;  // the text fits at font's size
};

// The text laid out in one line (flags 0) or wrapped at word boundaries (Qt::TextWordWrap),
// each of its own lines within `room` pixels.
FittedFont FitFont(const QFont& designed, const QString& text, int room, int flags = 0);

// The sizes a text may be fitted to: step 0 the designed font, each next step a quarter point
// smaller, the last the smallest size. Each font is made once, so fitting many texts to one
// font (the cells of a grid) looks each size's metrics up once. With manyFigures, a figure on
// one line is measured by its characters' advances where the font sets them side by side,
// which is told once by laying out every pair of them (worth it only for many figures).
class FontSizes {
public:
    explicit FontSizes(const QFont& designed, bool manyFigures = false);
    int Last() const { return int(m_fonts.size()) - 1; }
    const QFont& At(int step) const;
    // The first step at which the text fits, as FitFont tells it; -1 where none does.
    int Fit(const QString& text, int room, int flags = 0) const;

private:
    double Points(int step) const;
    int Width(int step, const QString& text, int room, int flags) const;
    int Pixels(int step) const;  // the whole pixel size the font is set at
    mutable std::vector<std::optional<QFont>> m_fonts;
    mutable std::vector<int> m_pixels;
    bool m_manyFigures = false;
    // The advances of the figure characters by step, where the font sets them side by side.
    mutable std::optional<bool> m_figuresSideBySide;
    mutable std::vector<std::vector<double>> m_figureAdvances;
};

// A figure: digits with the separators of phones, dates, times, amounts and barcodes ("010-1234-5678",
// "+82 10-1234-5678", "(02)123-4567", "1990-01-01", "12:30", "-1,234.50"); at least one digit.
// Such a text loses its meaning when cut, free text does not.
bool IsFigureText(QStringView text);
