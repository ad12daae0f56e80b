#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "platform/text_fit.h"

// What a grid fits: a phone, a date, a time, an amount or a barcode, never words.
TEST(TextFit, AFigureIsDigitsWithTheirSeparators) {
    struct Case {
        const char* text;
        bool figure;
    } cases[] = {
        {"1990-01-01", true},
        {"010-1234-5678", true},
        {"12,500", true},
        {"-1,234.50", true},
        {"+82 10-1234-5678", true},
        {"(02)123-4567", true},
        {"2024.03.05", true},
        {"24/03/05 12:30", true},
        {"8800000030010001", true},
        {"７", true},  // a full-width digit, as an input method may type it
        {"", false},
        {"-", false},
        {" , ", false},
        {"M", false},
        {"500원", false},
        {"10%", false},
        {"메모 1234", false},
        {"1990-01-01\r\n", false},  // a line break belongs to a free text
        {"2024-01-01 ~ 2030-12-31", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsFigureText(QString::fromUtf8(c.text)), c.figure) << c.text;
}

// A grid measures figures by their characters' advances: it tells every size as the laid-out
// text does, and each size it gives shows the text whole, the one above it not.
TEST(TextFit, FiguresMeasuredByTheirAdvancesFitAsTheLaidOutText) {
    const char* figures[] = {"1990-01-01",   "010-1234-5678", "+82 2-123-4567",
                             "(02)123-4567", "-1,234,567.50", "8800000030010001"};
    for (const double points : {8.0, 9.0, 10.0, 12.75}) {
        QFont font;
        font.setPointSizeF(points);
        const FontSizes many(font, true), one(font);
        for (const char* f : figures) {
            const QString text = QString::fromUtf8(f);
            for (int room = 30; room <= 130; room += 7) {
                SCOPED_TRACE(testing::Message() << points << " pt, " << f << ", " << room << " px");
                const int step = many.Fit(text, room);
                EXPECT_EQ(step, one.Fit(text, room));
                const FittedFont fit = FitFont(font, text, room);
                EXPECT_EQ(step >= 0, fit.fits);
                if (step < 0) continue;
                EXPECT_EQ(many.At(step), fit.font);
                EXPECT_LE(QFontMetricsF(many.At(step)).horizontalAdvance(text), room);
                if (step > 0) EXPECT_GT(QFontMetricsF(many.At(step - 1)).horizontalAdvance(text), room);
            }
        }
    }
}
