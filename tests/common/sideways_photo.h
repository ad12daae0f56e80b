#pragma once
// A phone's photo in small: a JPEG stored sideways whose EXIF orientation asks for the turn that
// shows it upright.
#include <QBuffer>
#include <QColor>
#include <QImage>

namespace testpics {
// The APP1 segment's body a phone writes for a photo stored sideways: "Exif", a big-endian TIFF
// header and one directory entry, Orientation (0x0112), a SHORT of 6 (turn a quarter clockwise
// to view).
inline QByteArray ExifQuarterTurn() {
    const char exif[] = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1,
                         1,   18,  0,   3,   0, 0, 0,   1,   0, 6,  0, 0, 0, 0, 0, 0};
    return QByteArray(exif, sizeof exif);
}

// Stored 80 x 40, red on the left and blue on the right, with EXIF orientation 6: seen upright it
// is 40 x 80, red above blue.
inline QByteArray SidewaysPhoto() {
    QImage stored(80, 40, QImage::Format_RGB32);
    stored.fill(Qt::red);
    for (int y = 0; y < 40; ++y)
        for (int x = 40; x < 80; ++x) stored.setPixelColor(x, y, Qt::blue);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    stored.save(&out, "JPEG", 95);
    // The APP1 segment right after the start marker, its length counting itself.
    const QByteArray exif = ExifQuarterTurn();
    const char head[] = {'\xFF', '\xE1', 0, char(exif.size() + 2)};
    return out.data().left(2) + QByteArray(head, sizeof head) + exif + out.data().mid(2);
}

// The photo seen upright: red across the top half and blue across the bottom half, however
// the picture was scaled or stretched.
inline bool RedAboveBlue(const QImage& img) {
    if (img.isNull()) return false;
    const auto is = [&](int x, int y, bool red) {
        const QColor c = img.pixelColor(x, y);
        return red ? c.red() > 180 && c.blue() < 80 : c.blue() > 180 && c.red() < 80;
    };
    const int w = img.width(), h = img.height();
    return is(w / 4, h / 4, true) && is(3 * w / 4, h / 4, true) && is(w / 4, 3 * h / 4, false) && is(3 * w / 4, 3 * h / 4, false);
}
}  // namespace testpics
