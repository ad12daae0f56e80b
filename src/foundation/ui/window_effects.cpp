/*
 * Rounds, fades, darkens, places and dims widgets. ShowDimmedModal is the longest path through it:
 * the shadow label is shown, PictureBoxGlass replaces its picture with a masked grab of the window
 * behind it, the caller's callback runs, and the label is hidden again. PictureBoxGlass gets its
 * mask from FromWinColor and applies it to one pixel after another with MaskPixel. The functions
 * keep nothing between calls; their results live in the widgets.
 */
#include "foundation/ui/service_wait.h"
#include "foundation/ui/window_effects.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>
#include <cmath>

#include "foundation/lib_log.h"

QRegion RoundedWindowRegion(int w, int h, double cornerSize) {
    const long corner = std::lrint(cornerSize);  // default rounding: halves to even
    const QRect r(0, 0, w + 1, h + 1);
    // A cornerSize of 0.5 rounds to 0 and ends here as a plain rectangle.
    if (corner <= 0) return QRegion(r);
    QPainterPath path;
    // Qt takes radii, not ellipse diameters: corner 15 gives 7.5 each way.
    path.addRoundedRect(QRectF(r), corner / 2.0, corner / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

void FormRound(QWidget* window, double cornerSize) {
    if (!window) {
        LogError(QStringLiteral("lib_misc"), QStringLiteral("FormRound"), QStringLiteral("no window"), 91);
        return;
    }
    // The mask is worked out from the size at this moment, so a later resize needs another call.
    window->setMask(RoundedWindowRegion(window->width(), window->height(), cornerSize));
}

// 50 percent gives 127.5, which rounds to the even 128.
int TransparencyAlpha(int percent) { return int(std::lrint((100.0 - percent) / 100.0 * 255.0)); }

long SetWindowTransparency(QWidget* window, int percent) {
    const int alpha = TransparencyAlpha(percent);
    // Tested before the window, so a bad percent gives 1 even when the window is null. 101 percent
    // gives -3 and is refused; 100 gives 0 and passes, leaving the window fully transparent.
    if (alpha < 0 || alpha > 255) return 1;
    if (!window) return 2;
    // Qt applies opacity to top-level windows, hence window() for a child widget.
    window->window()->setWindowOpacity(alpha / 255.0);
    return 0;
}

// Red sits in the lowest byte: 0x0000FF becomes RGB(255, 0, 0).
QRgb FromWinColor(quint32 bgr) { return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// A bitwise AND, not a proportional scaling: 200 under mask 100 gives 64. A channel never comes
// out above the pixel's or the mask's value.
QRgb MaskPixel(QRgb pixel, QRgb mask) {
    return qRgb(qRed(pixel) & qRed(mask), qGreen(pixel) & qGreen(mask), qBlue(pixel) & qBlue(mask));
}

void PictureBoxGlass(QLabel* box, quint32 maskBgr, int x, int y) {
    if (!box) return;
    const QRgb mask = FromWinColor(maskBgr == 0 ? 0x808080u : maskBgr);
    const QSize inner = box->contentsRect().size();
    if (inner.isEmpty()) return;
    // The box must be out of the window before the grab, or its old picture would be copied into
    // the new one.
    box->hide();
    DoEvents();
    QWidget* top = box->window();
    QImage image(inner, QImage::Format_RGB32);
    // Stays visible where the copy doesn't reach: with x = 10 the ten left columns keep this
    // colour, and the mask then darkens them too.
    image.fill(box->palette().color(box->backgroundRole()));
    if (top && top != box) {
        // What lies behind the box, as the top-level window looks without it: the box's own
        // place mapped through its parents, so the copy covers the whole box.
        const QPoint origin = box->mapTo(top, box->contentsRect().topLeft());
        const QPixmap shot = top->grab(QRect(origin, inner));
        QPainter p(&image);
        p.drawPixmap(QPoint(x, y), shot);
    }
    for (int row = 0; row < image.height(); ++row) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, which is what makes this cast fit.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int col = 0; col < image.width(); ++col) line[col] = MaskPixel(line[col], mask);
    }
    box->setPixmap(QPixmap::fromImage(image));
    box->show();
}

void ShowDimmedModal(QLabel* picShadow, const std::function<void()>& showModal) {
    if (picShadow) {
        picShadow->show();
        picShadow->raise();
        DoEvents();
        // The copy is taken from the box's own place, so it needs no shift past the bars above.
        PictureBoxGlass(picShadow, 0x646464u, 0, 0);
        picShadow->raise();
    }
    // The shadow goes as soon as this returns, so the callback has to block until its dialog has
    // closed.
    if (showModal) showModal();
    if (picShadow) picShadow->hide();
}

void PlaceDialog(QWidget* dialog, const QWidget* mainWindow, int w, int h, int shift) {
    if (!dialog) return;
    dialog->resize(w, h);
    if (!mainWindow) return;
    const QRect m = mainWindow->window()->geometry();
    // A 400 px dialog over a 1000 px window starts 300 px from its left edge. A dialog larger than
    // the window gets a negative offset and sticks out on both sides.
    dialog->move(m.left() + (m.width() - w) / 2, m.top() + (m.height() - h) / 2 + shift);
}
