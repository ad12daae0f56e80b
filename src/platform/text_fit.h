#pragma once
// Fitting a text to the room a control gives it by its font, not by the control: the Nanum
// fonts that stand in for the design's are wider, so a date, a barcode or an instruction drawn
// at the design's size can lose its last characters.
#include <QFont>
#include <QString>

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
