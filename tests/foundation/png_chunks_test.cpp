// A PNG's chunk list as the picture reader walks it: text and unknown ancillary chunks cost
// nothing, the chunks that change the picture are kept, and a cut or lying chunk list is read no
// further than the file goes.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>

#include <functional>

#include "common/peak_memory.h"
#include "common/png_parts.h"
#include "common/test_env.h"
#include "foundation/lib_error.h"
#include "foundation/lib_picture.h"
#include "foundation/png_chunks.h"

using namespace pngparts;

namespace {
// What Qt's own reader makes of the bytes as they are, every chunk read.
QImage QtRead(const QByteArray& bytes) {
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    return r.read();
}

QByteArray ViewOf(const QByteArray& bytes) {
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    SpanView view(&b, PngDecodedSpans(b));
    return view.readAll();
}

qint64 MsOf(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.elapsed();
}

// A loose bound on a read, measured against the decode of the same picture without its extra
// chunks on this machine now: a few hundred milliseconds beside it.
qint64 BoundMs() {
    const QByteArray plain = PlainPicture();
    qint64 unit = 0;
    for (int i = 0; i < 5; ++i) unit = qMax(unit, MsOf([&] { (void)ReadPicture(plain); }));
    return 300 + 20 * unit;
}

// That bound, widened by the time this machine takes now to read the file at path and look at
// each of its bytes once: a walk of many small chunks does about that much work, so a busy
// machine slows both alike, while a seek and a read for each chunk takes many times longer.
qint64 BoundForFileMs(const QString& path) {
    qint64 scan = 0;
    for (int i = 0; i < 3; ++i)
        scan = qMax(scan, MsOf([&] {
                        QFile f(path);
                        if (!f.open(QIODevice::ReadOnly)) return;
                        const QByteArray bytes = f.readAll();
                        volatile unsigned sum = 0;
                        for (const char c : bytes) sum = sum + static_cast<unsigned char>(c);
                    }));
    return BoundMs() + 8 * scan;
}

// A read of a picture as the program meets one, named for a failure.
struct NamedRead {
    const char* what;
    std::function<QImage()> read;
};

// The reads every picture meets: by path, scaled by path, and from its bytes.
QList<NamedRead> ReadsOf(const QString& path, const QByteArray& bytes) {
    return {{"by path", [=] { return ReadPicture(path); }},
            {"scaled by path", [=] { return ReadPicture(path, QSize(32, 24)); }},
            {"from bytes", [=] { return ReadPicture(bytes); }}};
}

QString Written(const QString& name, const QByteArray& bytes) {
    const QString path = testenv::ProgramFolder() + QLatin1Char('/') + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QByteArray Palette(int colours) {
    QByteArray p;
    for (int i = 0; i < colours; ++i) p += QByteArray(1, char(40 + 60 * i)) + char(200 - 50 * i) + char(30 + 70 * i);
    return Chunk("PLTE", p);
}

// The text chunks of every kind, and an ancillary chunk of no known kind, put around the chunks
// that count.
QByteArray Extras() {
    return Text("Comment", "a note") + CompressedText("Description", QByteArray(5000, 'x')) +
           InternationalText("Title", "\xEB\xA9\x94\xEB\x89\xB4") + Chunk("prVt", "private data");
}
}  // namespace

// The picture, scaled to a test: 60 compressed text chunks of 7.5 MB each (450 MB
// inflated) in a file of about 450 kB. Read by path, from its bytes, told by its header and
// loaded for a box, each in a moment beside the plain picture's decode and without the memory the
// texts would take; the picture itself is the plain one.
TEST(PngChunks, TextChunksThatInflateToHundredsOfMegabytesCostNothing) {
    const QByteArray bomb = TextChunkBomb(60, 7'500'000);
    ASSERT_LT(bomb.size(), 1 << 20);
    const QString path = Written(QStringLiteral("bomb.png"), bomb);
    const QImage plain = ReadPicture(PlainPicture());
    ASSERT_FALSE(plain.isNull());
    const qint64 bound = BoundMs();
    const QList<NamedRead> reads = ReadsOf(path, bomb) + QList<NamedRead>{{"for a box", [&] {
                                                                               int w = 64, h = 48;
                                                                               return LoadPictureGDIPlus(path, w, h);
                                                                           }}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.what);
        const bool peakReset = testenv::ResetPeakMemory();
        const qint64 before = testenv::StatusKb("VmRSS:");
        QImage read;
        const qint64 ms = MsOf([&] { read = r.read(); });
        EXPECT_LE(ms, bound);
        if (peakReset) EXPECT_LT(testenv::StatusKb("VmHWM:") - before, 64 * 1024);
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32).pixel(10, 5),
                  plain.convertToFormat(QImage::Format_RGB32).pixel(10, 5));
        EXPECT_TRUE(read.textKeys().isEmpty());
    }
    EXPECT_LE(MsOf([&] { EXPECT_EQ(PictureSize(path), QSize(64, 48)); }), bound);
    EXPECT_LE(MsOf([&] { EXPECT_EQ(PictureSize(bomb), QSize(64, 48)); }), bound);
    EXPECT_LE(MsOf([&] { EXPECT_EQ(PictureFaultOf(path), PictureFault::None); }), bound);
    // The walk passes the texts by without reading them: the decoder is given the plain picture.
    EXPECT_EQ(ViewOf(bomb), PlainPicture());
}

// The chunks that change how a picture looks are given to the decoder as they stand: the same
// pixels, colour space, resolution and offset as Qt makes of the whole file, the texts gone.
TEST(PngChunks, ChunksThatChangeThePictureAreKept) {
    const QByteArray p3 = Deflated(QColorSpace(QColorSpace::DisplayP3).iccProfile());
    ASSERT_FALSE(p3.isEmpty());
    const QByteArray tRNS = Chunk("tRNS", QByteArray("\xFF\x80\x00", 3));
    const QByteArray gAMA = Chunk("gAMA", BigEndian(45455));
    const QByteArray cHRM = Chunk("cHRM", BigEndian(31270) + BigEndian(32900) + BigEndian(64000) + BigEndian(33000) +
                                              BigEndian(30000) + BigEndian(60000) + BigEndian(15000) + BigEndian(6000));
    const QByteArray iCCP = Chunk("iCCP", QByteArray("Display P3") + '\0' + '\0' + p3);
    const QByteArray sRGB = Chunk("sRGB", QByteArray(1, '\0'));
    const QByteArray pHYs = Chunk("pHYs", BigEndian(5906) + BigEndian(2953) + '\x01');
    const QByteArray oFFs = Chunk("oFFs", BigEndian(7) + BigEndian(9) + '\0');
    const struct {
        const char* what;
        QByteArray before;  // after IHDR, before the image data
        std::function<void(const QImage&)> shows;
    } cases[] = {
        {"palette and transparency", Palette(4) + tRNS,
         [](const QImage& img) {
             EXPECT_TRUE(img.hasAlphaChannel());
             EXPECT_EQ(qAlpha(img.pixel(0, 0)), 255);
             EXPECT_EQ(qAlpha(img.pixel(4, 0)), 128);
             EXPECT_EQ(qAlpha(img.pixel(8, 0)), 0);
         }},
        {"gamma", gAMA + Palette(4), [](const QImage& img) { EXPECT_TRUE(img.colorSpace().isValid()); }},
        {"gamma and chromaticities", gAMA + cHRM + Palette(4), [](const QImage& img) { EXPECT_TRUE(img.colorSpace().isValid()); }},
        {"colour profile", iCCP + Palette(4) + tRNS,
         [](const QImage& img) { EXPECT_EQ(img.colorSpace(), QColorSpace(QColorSpace::DisplayP3)); }},
        {"sRGB", sRGB + Palette(4), [](const QImage& img) { EXPECT_EQ(img.colorSpace(), QColorSpace(QColorSpace::SRgb)); }},
        {"resolution and offset", Palette(4) + pHYs + oFFs,
         [](const QImage& img) {
             EXPECT_EQ(img.dotsPerMeterX(), 5906);
             EXPECT_EQ(img.dotsPerMeterY(), 2953);
             EXPECT_EQ(img.offset(), QPoint(7, 9));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray whole = kSignature + Ihdr(32, 16, 8, 3) + Extras() + c.before + Extras() + PaletteIdat(32, 16, 4) +
                                 Extras() + Chunk("IEND", {});
        const QByteArray kept = kSignature + Ihdr(32, 16, 8, 3) + c.before + PaletteIdat(32, 16, 4) + Chunk("IEND", {});
        EXPECT_EQ(ViewOf(whole), kept);
        const QImage reference = QtRead(whole);
        ASSERT_FALSE(reference.isNull());
        ASSERT_FALSE(reference.textKeys().isEmpty());
        for (const QImage& read : {ReadPicture(whole), ReadPicture(Written(QStringLiteral("kept.png"), whole))}) {
            ASSERT_FALSE(read.isNull());
            EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), reference.convertToFormat(QImage::Format_ARGB32));
            EXPECT_EQ(read.colorSpace(), reference.colorSpace());
            EXPECT_EQ(read.dotsPerMeterX(), reference.dotsPerMeterX());
            EXPECT_EQ(read.offset(), reference.offset());
            EXPECT_TRUE(read.textKeys().isEmpty());
            c.shows(read);
        }
    }
    // Only the first of a kind counts, and those kept stay within their bound in all: a second
    // profile, and ancillary chunks past the bound, are passed by.
    const QByteArray second = Chunk("gAMA", BigEndian(100000));
    const QByteArray huge = Chunk("iCCP", QByteArray("big") + '\0' + '\0' + QByteArray(kMaxPngAncillaryBytes, 'x'));
    const QByteArray both = kSignature + Ihdr(32, 16, 8, 3) + gAMA + second + huge + Palette(4) + PaletteIdat(32, 16, 4) +
                            Chunk("IEND", {});
    EXPECT_EQ(ViewOf(both), kSignature + Ihdr(32, 16, 8, 3) + gAMA + Palette(4) + PaletteIdat(32, 16, 4) + Chunk("IEND", {}));
}

// Half a million chunks of a few bytes each (texts of every kind and ancillary chunks of no
// known kind, 6 MB in all; a seek and a read each held such a read a second at twice as many):
// the walk passes them by in a moment, by path, from bytes, told by its header and in an icon,
// and the picture is the plain one. A list past the most chunks walked (a million, 12 MB) ends
// there, as at a file's end: no picture, and the most any chunk list costs, within twice that.
TEST(PngChunks, HalfAMillionSmallChunksAreWalkedInAMoment) {
    const QByteArray small[] = {Text("k", {}), Chunk("zTXt", QByteArray("k\0\0", 3)), Chunk("iTXt", QByteArray("k\0\0\0\0\0", 6)),
                                Chunk("prVt", {})};
    QByteArray many;
    many.reserve(qsizetype(kMaxPngChunks / 2) * 16);
    for (int i = 0; i < kMaxPngChunks / 2; ++i) many += small[i % 4];
    ASSERT_GT(many.size(), 6'000'000);
    const QByteArray png = kSignature + Ihdr(64, 48, 8, 2) + many + RgbIdat(64, 48) + Chunk("IEND", {});
    const QString path = Written(QStringLiteral("many.png"), png);
    const QImage plain = ReadPicture(PlainPicture());
    ASSERT_FALSE(plain.isNull());
    const qint64 bound = BoundForFileMs(path);
    const QList<NamedRead> reads = ReadsOf(path, png) +
                                   QList<NamedRead>{{"in an icon", [&] {
                                                         return ReadPicture(Written(QStringLiteral("many.ico"), Icon(png, 64, 48)));
                                                     }}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.what);
        QImage read;
        EXPECT_LE(MsOf([&] { read = r.read(); }), bound);
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32).scaled(64, 48).pixel(10, 5),
                  plain.convertToFormat(QImage::Format_RGB32).pixel(10, 5));
    }
    EXPECT_LE(MsOf([&] { EXPECT_EQ(PictureSize(path), QSize(64, 48)); }), bound);
    EXPECT_EQ(ViewOf(png), PlainPicture());
    // Past the most chunks walked, the image data is never reached.
    const QByteArray tooMany = kSignature + Ihdr(64, 48, 8, 2) + many + many + many.left(20 * small[0].size()) + RgbIdat(64, 48) +
                               Chunk("IEND", {});
    const QString tooManyPath = Written(QStringLiteral("toomany.png"), tooMany);
    EXPECT_LE(MsOf([&] { EXPECT_TRUE(ReadPicture(tooManyPath).isNull()); }), 2 * bound);
}

// A chunk list cut anywhere (in the signature, a chunk's head, a text chunk, the image data, before
// IEND) is read as far as the file goes, in a moment: the reader makes of it what Qt makes of
// the cut file itself.
TEST(PngChunks, ACutChunkListIsReadAsFarAsItGoes) {
    const QByteArray head = kSignature + Ihdr(32, 16, 8, 3) + Palette(4);
    const QByteArray text = CompressedText("Comment", QByteArray(100000, 'y'));
    const QByteArray idat = PaletteIdat(32, 16, 4);
    const QByteArray whole = head + text + idat + text + Chunk("IEND", {});
    const qint64 bound = BoundMs();
    const struct {
        const char* what;
        qsizetype at;
    } cuts[] = {
        {"in the signature", 5},
        {"in IHDR", 20},
        {"in a chunk's head", head.size() + 3},
        {"in a text chunk", head.size() + text.size() / 2},
        {"in the image data", head.size() + text.size() + idat.size() / 2},
        {"in the text after the image", head.size() + text.size() + idat.size() + 10},
        {"before IEND", whole.size() - 12},
        {"in IEND", whole.size() - 2},
    };
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.what);
        const QByteArray cut = whole.left(c.at);
        QBuffer b;
        b.setData(cut);
        b.open(QIODevice::ReadOnly);
        for (const ByteSpan& s : PngDecodedSpans(b)) EXPECT_LE(s.from + s.size, cut.size());
        QImage read;
        EXPECT_LE(MsOf([&] { read = ReadPicture(cut); }), bound);
        const QImage reference = QtRead(cut);
        EXPECT_EQ(read.isNull(), reference.isNull());
        if (!read.isNull() && !reference.isNull())
            EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), reference.convertToFormat(QImage::Format_ARGB32));
    }
}

// A chunk whose length runs past the file's end, or past what the format allows, ends the walk
// there: nothing is read or allocated for it, and the read ends in a moment. Image data cut so
// goes to the decoder as far as it goes.
TEST(PngChunks, AChunkLengthPastTheFileEndsTheWalk) {
    const QByteArray head = kSignature + Ihdr(32, 16, 8, 3) + Palette(4);
    const QByteArray rest = PaletteIdat(32, 16, 4) + Chunk("IEND", {});
    const qint64 bound = BoundMs();
    const struct {
        const char* what;
        QByteArray bytes;
        qint64 decoded;  // the bytes the decoder is given
    } cases[] = {
        {"a text chunk claiming 2 GB", head + ChunkHead(0x7FFFFFF0u, "zTXt") + QByteArray("Comment\0\0", 9) + rest, head.size()},
        {"a text chunk past the end by one", head + ChunkHead(quint32(rest.size() + 1), "tEXt") + rest, head.size()},
        {"a length past the format's", head + ChunkHead(0xFFFFFFFFu, "tEXt") + rest, head.size()},
        {"image data claiming 2 GB", head + ChunkHead(0x7FFFFFF0u, "IDAT") + rest, head.size() + 8 + rest.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QBuffer b;
        b.setData(c.bytes);
        b.open(QIODevice::ReadOnly);
        const QList<ByteSpan> spans = PngDecodedSpans(b);
        qint64 total = 0;
        for (const ByteSpan& s : spans) {
            EXPECT_LE(s.from + s.size, c.bytes.size());
            total += s.size;
        }
        EXPECT_EQ(total, c.decoded);
        const bool peakReset = testenv::ResetPeakMemory();
        const qint64 before = testenv::StatusKb("VmRSS:");
        QImage read;
        EXPECT_LE(MsOf([&] { read = ReadPicture(c.bytes); }), bound);
        if (peakReset) EXPECT_LT(testenv::StatusKb("VmHWM:") - before, 64 * 1024);
        EXPECT_TRUE(read.isNull());
    }
}

// What is no PNG is given to its reader as it is, and a PNG with nothing to pass by is read as
// it stands.
TEST(PngChunks, OtherPicturesAndPlainPngsAreReadAsTheyStand) {
    QBuffer jpeg;
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    jpeg.open(QIODevice::ReadWrite);
    ASSERT_TRUE(img.save(&jpeg, "JPEG"));
    EXPECT_TRUE(PngDecodedSpans(jpeg).isEmpty());
    QBuffer plain;
    plain.setData(PlainPicture());
    plain.open(QIODevice::ReadOnly);
    const QList<ByteSpan> spans = PngDecodedSpans(plain);
    EXPECT_EQ(spans, (QList<ByteSpan>{ByteSpan{0, PlainPicture().size()}}));
    EXPECT_FALSE(SpansSkipAny(spans, PlainPicture().size()));
}

// An icon whose picture is a PNG (as newer icons keep them) hands that PNG to Qt's PNG reader
// whole: the text chunks in it held the window some 4.4 s and took 2.2 GB at 60 chunks,
// and the 900 of the file took the program past its memory. Its chunk list is walked as a
// PNG file's: read in a moment, the same picture. An icon of a plain PNG, a cursor's and a
// bitmap's are given to their reader as they stand.
TEST(PngChunks, AnIconsPngCostsNoMoreThanThePngItself) {
    const QImage plain = ReadPicture(PlainPicture());
    ASSERT_FALSE(plain.isNull());
    const qint64 bound = BoundMs();
    for (const quint16 type : {quint16(1), quint16(2)}) {
        SCOPED_TRACE(type == 1 ? "an icon" : "a cursor");
        const QByteArray icon = Icon(TextChunkBomb(60, 7'500'000), 64, 48, type);
        const QString path = Written(QStringLiteral("logo.png"), icon);
        for (const QSize scaled : {QSize(), QSize(146, 146)}) {
            const bool peakReset = testenv::ResetPeakMemory();
            const qint64 before = testenv::StatusKb("VmRSS:");
            QImage read;
            EXPECT_LE(MsOf([&] { read = ReadPicture(path, scaled); }), bound);
            if (peakReset) EXPECT_LT(testenv::StatusKb("VmHWM:") - before, 64 * 1024);
            ASSERT_FALSE(read.isNull());
            EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32).scaled(64, 48).pixel(10, 5),
                      plain.convertToFormat(QImage::Format_RGB32).pixel(10, 5));
            EXPECT_FALSE(read.textKeys().contains(QStringLiteral("Comment")));  // the icon reader adds keys of its own
        }
        EXPECT_LE(MsOf([&] { EXPECT_FALSE(ReadPicture(icon).isNull()); }), bound);
        EXPECT_LE(MsOf([&] { EXPECT_EQ(PictureSize(path), QSize(64, 48)); }), bound);
        // The icon the reader is given: the one entry, pointing at the plain PNG.
        QBuffer b;
        b.setData(icon);
        b.open(QIODevice::ReadOnly);
        EXPECT_EQ(IconWithPngWalked(b), Icon(PlainPicture(), 64, 48, type));
    }
    // Nothing to pass by, or no PNG in it: read as it stands.
    QBuffer withPlain;
    withPlain.setData(Icon(PlainPicture(), 64, 48));
    withPlain.open(QIODevice::ReadOnly);
    EXPECT_TRUE(IconWithPngWalked(withPlain).isEmpty());
    EXPECT_FALSE(ReadPicture(Icon(PlainPicture(), 64, 48)).isNull());
    QBuffer bitmap;
    bitmap.setData(Icon(QByteArray(40, '\x28') + QByteArray(64 * 48 * 4, '\0'), 64, 48));
    bitmap.open(QIODevice::ReadOnly);
    EXPECT_TRUE(IconWithPngWalked(bitmap).isEmpty());
    QBuffer png;
    png.setData(TextChunkBomb(2, 1000));
    png.open(QIODevice::ReadOnly);
    EXPECT_TRUE(IconWithPngWalked(png).isEmpty());
    // An entry pointing past the file's end, or a directory cut short, is no icon to walk.
    QByteArray past = Icon(TextChunkBomb(2, 1000), 64, 48);
    qToLittleEndian<quint32>(quint32(past.size()), past.data() + 18);
    QBuffer pastEnd;
    pastEnd.setData(past);
    pastEnd.open(QIODevice::ReadOnly);
    EXPECT_TRUE(IconWithPngWalked(pastEnd).isEmpty());
    QBuffer cut;
    cut.setData(Icon(TextChunkBomb(2, 1000), 64, 48).left(20));
    cut.open(QIODevice::ReadOnly);
    EXPECT_TRUE(IconWithPngWalked(cut).isEmpty());
}
