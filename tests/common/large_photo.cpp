#include "common/large_photo.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <vector>

// jpeglib.h needs the standard library's FILE and size_t before it.
#include <jpeglib.h>

#include "common/sideways_photo.h"

namespace testpics {

bool WriteLargePhoto(const QString& path, int width, int height, bool sideways) {
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return false;
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, file);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    if (sideways) {
        const QByteArray exif = ExifQuarterTurn();
        jpeg_write_marker(&c, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.constData()), unsigned(exif.size()));
    }
    std::vector<JSAMPLE> line(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        const bool red = x < width / 2;
        line[3 * size_t(x)] = red ? 220 : 30;
        line[3 * size_t(x) + 1] = 30;
        line[3 * size_t(x) + 2] = red ? 30 : 220;
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(file) == 0;
}

bool ShowsUpright(const QImage& img, const PhonePhoto& photo) {
    if (photo.sideways) return RedAboveBlue(img);
    return !img.isNull() && img.pixelColor(img.width() / 4, img.height() / 2).red() > 180 &&
           img.pixelColor(3 * img.width() / 4, img.height() / 2).blue() > 180;
}

QByteArray ClaimingJpeg(int width, int height) {
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    small.save(&out, "JPEG", 90);
    QByteArray bytes = out.data();
    // The frame header (SOF0): marker, length, precision, then height and width, big-endian.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0) return {};
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}

bool WriteClaimingJpeg(const QString& path, int width, int height) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(ClaimingJpeg(width, height)) > 0 && f.flush();
}

}  // namespace testpics
