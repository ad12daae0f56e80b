/*
 * Checks the window effects on offscreen widgets: percent to opacity, rounded masks, the pixel
 * mask, and the picture that dims what lies behind a label. The pixel tests come before the widget
 * tests that rest on the same arithmetic: a dimmed pixel is the backdrop's colour ANDed, channel
 * by channel, with a grey. White therefore turns into the grey itself, which is why white
 * backdrops make the expected colours easy to read.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "foundation/ui/window_effects.h"

TEST(WindowEffects, TransparencyAlphaAndResults) {
    EXPECT_EQ(TransparencyAlpha(0), 255);
    EXPECT_EQ(TransparencyAlpha(50), 128);  // 127.5 goes to the even neighbour
    EXPECT_EQ(TransparencyAlpha(100), 0);
    QWidget w;
    // The result is 0 when applied, 1 for a percent outside 0 to 100 and 2 for a missing widget.
    EXPECT_EQ(SetWindowTransparency(&w, 50), 0);
    EXPECT_EQ(qRound(w.windowOpacity() * 255), 128);
    EXPECT_EQ(SetWindowTransparency(&w, -1), 1);
    EXPECT_EQ(SetWindowTransparency(&w, 101), 1);
    EXPECT_EQ(qRound(w.windowOpacity() * 255), 128);  // unchanged by the refused percents
    EXPECT_EQ(SetWindowTransparency(&w, 0), 0);
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
    EXPECT_EQ(SetWindowTransparency(nullptr, 0), 2);
}

TEST(WindowEffects, FormRoundLoginWindow) {
    const QRegion r = RoundedWindowRegion(450, 515, 85);
    EXPECT_EQ(r.boundingRect(), QRect(0, 0, 451, 516));
    EXPECT_FALSE(r.contains(QPoint(0, 0)));
    // The region is one pixel larger than the window each way, so this point is inside the
    // bounding box and is cut by the rounding alone.
    EXPECT_FALSE(r.contains(QPoint(450, 515)));
    EXPECT_TRUE(r.contains(QPoint(225, 0)));
    EXPECT_TRUE(r.contains(QPoint(0, 258)));
    EXPECT_TRUE(r.contains(QPoint(42, 42)));
    QWidget w;
    w.resize(450, 515);
    FormRound(&w, 85);
    EXPECT_EQ(w.mask().boundingRect(), QRect(0, 0, 451, 516));
}

TEST(WindowEffects, MaskPixels) {
    EXPECT_EQ(MaskPixel(qRgb(255, 255, 255), qRgb(100, 100, 100)), qRgb(100, 100, 100));
    // A bitwise AND per channel: 200 & 100 = 64, 150 & 100 = 4, 255 & 100 = 100.
    EXPECT_EQ(MaskPixel(qRgb(200, 150, 255), qRgb(100, 100, 100)), qRgb(64, 4, 100));
    // The Windows colour keeps red in the low byte: 0x2E = 46, 0x90 = 144, 0x25 = 37.
    EXPECT_EQ(FromWinColor(0x0025902E), qRgb(46, 144, 37));
}

TEST(WindowEffects, GlassDarkensWhatLiesBehind) {
    QWidget top;
    top.resize(200, 200);
    top.setAutoFillBackground(true);
    QPalette p = top.palette();
    p.setColor(QPalette::Window, Qt::white);
    top.setPalette(p);
    QLabel box(&top);
    box.setGeometry(0, 0, 200, 200);
    top.show();
    PictureBoxGlass(&box);  // no colour: RGB(128, 128, 128)
    EXPECT_TRUE(box.isVisible());
    const QImage img = box.pixmap().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(QColor(img.pixel(10, 10)), QColor(128, 128, 128));

    bool ran = false;
    ShowDimmedModal(&box, [&] {
        ran = true;
        EXPECT_TRUE(box.isVisible());
        // White & 100 is 100. Had the earlier glass picture been dimmed again, 128 & 100 would
        // give 0.
        EXPECT_EQ(QColor(box.pixmap().toImage().pixel(5, 5)), QColor(100, 100, 100));
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(box.isVisible());
}

// A screen below the main window's bars: the shadow dims the screen itself, evenly down to its
// last row, and none of the bars above.
TEST(WindowEffects, ShadowDimsTheWholeScreenBelowTheBars) {
    QWidget top;
    top.resize(300, 300);
    const auto filled = [](QWidget* w, const QColor& c) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        w->setPalette(p);
    };
    QWidget bars(&top);
    bars.setGeometry(0, 0, 300, 72);
    filled(&bars, Qt::red);
    QWidget screen(&top);
    screen.setGeometry(0, 72, 300, 228);
    filled(&screen, Qt::white);
    QWidget footer(&screen);  // the screen's last rows look different from the rest
    footer.setGeometry(0, 180, 300, 48);
    filled(&footer, Qt::blue);
    // As the screen's child, the shadow has its own row 0 at the window's row 72; a picture taken
    // from the window's top would show red there.
    QLabel shadow(&screen);
    shadow.setGeometry(0, 0, 300, 228);
    shadow.hide();
    top.show();
    QImage seen;
    ShowDimmedModal(&shadow, [&] { seen = shadow.pixmap().toImage(); });
    ASSERT_EQ(seen.size(), QSize(300, 228));
    for (int y : {0, 100, 160}) EXPECT_EQ(QColor(seen.pixel(150, y)), QColor(100, 100, 100)) << y;
    for (int y : {185, 227}) EXPECT_EQ(QColor(seen.pixel(150, y)), QColor(0, 0, 100)) << y;
}
