/*
 * Makes test pictures, red on the left and blue on the right, whose colours tell whether they were
 * later shown the right way up. The JPEG and the interlaced PNG go through libjpeg and libpng with
 * one line of samples reused for every row, so memory stays small. The 16-bit PNG is put together
 * by hand from compressed pieces, its checksum combined from theirs. The claiming JPEG is a real
 * tiny picture whose header alone is changed. ShowsUpright checks a decoded picture against the
 * same colours.
 */
#include "common/large_photo.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <cstdio>
#include <vector>

// jpeglib.h needs the standard library's FILE and size_t before it.
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "common/sideways_photo.h"

namespace testpics {

namespace {
// One line of RGB samples: red on the left half, blue on the right.
template <class Sample>
std::vector<Sample> RedBlueLine(int width) {
    std::vector<Sample> line(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        // With an odd width the middle pixel is blue: 5 pixels give 2 red and 3 blue.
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
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, file);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set before this call, and the quality after
    // it, or the defaults would replace it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    // A marker of one's own may only be written between jpeg_start_compress and the first
    // scanline; EXIF data belongs in APP1.
    if (sideways) {
        const QByteArray exif = ExifQuarterTurn();
        jpeg_write_marker(&c, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.constData()), unsigned(exif.size()));
    }
    std::vector<JSAMPLE> line = RedBlueLine<JSAMPLE>(width);
    // jpeg_write_scanlines advances next_scanline, which ends the loop; jpeg_finish_compress needs
    // every line to have been written.
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // Buffered bytes may reach the disk only at the close, so a full disk can show up here.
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
    // setjmp gives 0 on the first pass; a libpng error in the block below comes back here with
    // another value, and the block is then skipped.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Every pass takes its pixels from whole lines, all of them alike.
        const int passes = png_set_interlace_handling(png);
        // Adam7 has seven passes and each is given all rows: 6000 lines make 42000 calls.
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < height; ++y) png_write_row(png, line.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // The close comes first in the condition, so the file is closed after a failure too.
    return std::fclose(file) == 0 && ok;
}

namespace {
// Bytes compressed as raw deflate blocks on their own (no history before them), ending
// byte-aligned: such pieces may stand one after another, the last one finishing the stream.
QByteArray DeflatePiece(const QByteArray& bytes, bool last) {
    z_stream z{};
    // Negative window bits mean raw deflate, with no zlib header or checksum around the piece; the
    // caller adds one of each for the whole stream.
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // Room for the whole output in one deflate call, with some to spare for the marker a full
    // flush adds.
    QByteArray out(qsizetype(deflateBound(&z, uLong(bytes.size())) + 64), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    // A full flush ends on a byte boundary and forgets the history, which is what lets a piece be
    // repeated; only the last piece carries the final block.
    const int done = deflate(&z, last ? Z_FINISH : Z_FULL_FLUSH);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    // Empty means failure: even no input at all gives a few bytes when the stream is finished.
    return (last ? done == Z_STREAM_END : done == Z_OK) ? out : QByteArray();
}

QByteArray PngChunk(const char* type, const QByteArray& data) {
    QByteArray chunk;
    const auto be32 = [&](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8) chunk += char((v >> shift) & 0xFF);
    };
    // The length counts the data alone, while the CRC covers the type and the data; an empty IEND
    // chunk is thus 12 bytes long.
    be32(quint32(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    chunk += body;
    be32(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
    return chunk;
}
}  // namespace

bool WriteDeepPng(const QString& path, int width, int height) {
    // Below two pixels either way there would be no red half, or no line to repeat.
    if (width < 2 || height < 2) return false;
    // One filter byte, then three samples of two bytes per pixel: 84001 bytes at a width of 14000.
    const qsizetype rowBytes = 1 + qsizetype(width) * 6;
    // The first line as it is (filter 0), 16-bit samples big-endian.
    QByteArray first(rowBytes, '\0');
    const std::vector<quint16> samples = RedBlueLine<quint16>(width);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Times 257 stretches 8 bits to 16 by doubling the byte: 220 (0xDC) becomes 0xDCDC.
        const quint16 v = quint16(samples[i] * 257);
        first[qsizetype(1 + 2 * i)] = char(v >> 8);
        first[qsizetype(2 + 2 * i)] = char(v & 0xFF);
    }
    // Every other line: "up", nothing changed. A run of them is compressed once and repeated.
    QByteArray up(rowBytes, '\0');
    up[0] = 2;
    // A run holds at most 8 MiB, but at least one line. At 14000 x 14000 it is 99 lines, so the
    // 13999 lines after the first are 141 runs and a tail of 40.
    const int rest = height - 1, run = qMax(1, qMin(rest, int((8 << 20) / rowBytes)));
    const QByteArray runBytes = up.repeated(run), tailBytes = up.repeated(rest % run);
    // The tail is compressed even when no lines are left over, because it finishes the stream.
    const QByteArray firstPiece = DeflatePiece(first, false), runPiece = DeflatePiece(runBytes, false),
                     tailPiece = DeflatePiece(tailBytes, true);
    if (firstPiece.isEmpty() || runPiece.isEmpty() || tailPiece.isEmpty()) return false;
    uLong adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(first.constData()), uInt(first.size()));
    const uLong runAdler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(runBytes.constData()),
                                   uInt(runBytes.size()));
    QByteArray idat("\x78\xDA", 2);  // a zlib stream, the best compression
    idat += firstPiece;
    for (int i = 0; i < rest / run; ++i) {
        idat += runPiece;
        // Combining needs only the two checksums and the length of the second part, so the
        // repeated bytes are never gone through again.
        adler = adler32_combine(adler, runAdler, z_off_t(runBytes.size()));
    }
    idat += tailPiece;
    adler = adler32_combine(adler,
                            adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(tailBytes.constData()),
                                    uInt(tailBytes.size())),
                            z_off_t(tailBytes.size()));
    // A zlib stream ends with the Adler-32 of its uncompressed bytes, highest byte first.
    for (int shift = 24; shift >= 0; shift -= 8) idat += char((adler >> shift) & 0xFF);

    QByteArray header;
    for (const quint32 v : {quint32(width), quint32(height)})
        for (int shift = 24; shift >= 0; shift -= 8) header += char((v >> shift) & 0xFF);
    header += QByteArray("\x10\x02\x00\x00\x00", 5);  // 16 bits, RGB, deflate, the standard filters, not interlaced
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(QByteArray("\x89PNG\r\n\x1a\n", 8)) == 8 &&
           f.write(PngChunk("IHDR", header) + PngChunk("IDAT", idat) + PngChunk("IEND", {})) > 0 && f.flush();
}

bool ShowsUpright(const QImage& img, const PhonePhoto& photo) {
    if (photo.sideways) return RedAboveBlue(img);
    // Looks at the middle of each half, (100, 150) and (300, 150) in a 400 x 300 picture. The
    // bound of 180 leaves room below the written 220 for what compression and scaling change.
    return !img.isNull() && img.pixelColor(img.width() / 4, img.height() / 2).red() > 180 &&
           img.pixelColor(3 * img.width() / 4, img.height() / 2).blue() > 180;
}

QByteArray ClaimingJpeg(int width, int height, bool progressive) {
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(small);
    QByteArray bytes = out.data();
    // The frame header (SOF0, or SOF2): marker, length, precision, then height and width,
    // big-endian.
    const qsizetype frame = bytes.indexOf(progressive ? QByteArray("\xFF\xC2", 2) : QByteArray("\xFF\xC0", 2));
    // Without the frame marker, as when no JPEG was written, the result is empty.
    if (frame < 0) return {};
    // Counted from the marker, the height is at 5 and 6 and the width at 7 and 8: 8000 is written
    // as 0x1F, 0x40. Two bytes hold at most 65535.
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}

bool WriteClaimingJpeg(const QString& path, int width, int height) {
    QFile f(path);
    // An empty ClaimingJpeg writes 0 bytes and so counts as a failure.
    return f.open(QIODevice::WriteOnly) && f.write(ClaimingJpeg(width, height)) > 0 && f.flush();
}

}  // namespace testpics
