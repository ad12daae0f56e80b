#include "common/large_photo.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <vector>

// jpeglib.h needs the standard library's FILE and size_t before it.
#include <jpeglib.h>
#include <png.h>

#include "common/sideways_photo.h"

namespace testpics {

namespace {
// One line of RGB samples: red on the left half, blue on the right.
template <class Sample>
std::vector<Sample> RedBlueLine(int width) {
    std::vector<Sample> line(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        const bool red = x < width / 2;
        line[3 * size_t(x)] = red ? 220 : 30;
        line[3 * size_t(x) + 1] = 30;
        line[3 * size_t(x) + 2] = red ? 30 : 220;
    }
    return line;
}
}  // namespace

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
    std::vector<JSAMPLE> line = RedBlueLine<JSAMPLE>(width);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(file) == 0;
}

bool WriteLargePng(const QString& path, int width, int height) {
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return false;
    // Made before libpng may jump back on a write error, past any destructor.
    std::vector<png_byte> line = RedBlueLine<png_byte>(width);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Every pass takes its pixels from whole lines, all of them alike.
        const int passes = png_set_interlace_handling(png);
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < height; ++y) png_write_row(png, line.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return std::fclose(file) == 0 && ok;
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
