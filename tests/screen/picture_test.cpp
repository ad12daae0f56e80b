#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>

#include "common/large_photo.h"
#include "common/sideways_photo.h"
#include "common/test_env.h"
#include "foundation/lib_error.h"
#include "foundation/lib_picture.h"
#include "foundation/ui/picture_box.h"
#include "foundation/skin_art.h"

namespace {
// 200 x 100: left half red, right half blue.
QImage Sample() {
    QImage img(200, 100, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, 100, 100, QColor(220, 30, 30));
    p.fillRect(100, 0, 100, 100, QColor(30, 30, 220));
    return img;
}
QString Path(const QString& n) { return testenv::ProgramFolder() + "/" + n; }
bool Near(QRgb a, QColor b, int tol) {
    return qAbs(qRed(a) - b.red()) <= tol && qAbs(qGreen(a) - b.green()) <= tol && qAbs(qBlue(a) - b.blue()) <= tol;
}
qint64 ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RaisedError& e) {
        return e.number;
    }
    return -1;
}
}  // namespace

TEST(Pictures, SaveAndLoadRoundTripsInThreeFormats) {
    const QImage img = Sample();
    picSave saver;
    struct Case {
        int format;
        const char* file;
        int tolerance;
    } cases[] = {{0, "a.gif", 8}, {1, "a.jpg", 24}, {2, "a.png", 0}};
    for (const Case& c : cases) {
        saver.SavePicture(img, Path(c.file), c.format, 90);
        int w = -1, h = -1;
        const QImage back = LoadPictureGDIPlus(Path(c.file), w, h, 0xFFFFFF, false);
        EXPECT_EQ(QSize(w, h), QSize(200, 100)) << c.file;
        EXPECT_TRUE(Near(back.pixel(50, 50), QColor(220, 30, 30), c.tolerance)) << c.file;
        EXPECT_TRUE(Near(back.pixel(150, 50), QColor(30, 30, 220), c.tolerance)) << c.file;
    }
    EXPECT_EQ(QImageReader(Path("a.gif")).format(), "gif");
    EXPECT_EQ(QImageReader(Path("a.jpg")).format(), "jpeg");
    // The JPEG quality reaches the encoder.
    saver.SavePicture(img, Path("low.jpg"), 1, 5);
    saver.SavePicture(img, Path("high.jpg"), 1, 100);
    EXPECT_LT(QFileInfo(Path("low.jpg")).size(), QFileInfo(Path("high.jpg")).size());
}

TEST(Pictures, SaveRefusesBadArgumentsBeforeTouchingAFile) {
    picSave saver;
    const QImage img = Sample();
    EXPECT_EQ(ErrorOf([&] { saver.SavePicture(img, Path("q0.png"), 2, 0); }), 5);
    EXPECT_EQ(ErrorOf([&] { saver.SavePicture(img, Path("q0.png"), 2, 101); }), 5);
    EXPECT_EQ(ErrorOf([&] { saver.SavePicture(img, Path("f3.png"), 3, 70); }), 5);
    EXPECT_EQ(ErrorOf([&] { saver.SavePicture(QImage(), Path("n.png"), 2, 70); }), 5);
    EXPECT_FALSE(QFileInfo::exists(Path("q0.png")));
    try {
        saver.SavePicture(img, Path("no/such/folder/x.png"), 2, 70);
        FAIL();
    } catch (const RaisedError& e) {
        EXPECT_EQ(e.number, 0x80044850LL);
        EXPECT_EQ(e.source, QStringLiteral("picSave"));
        EXPECT_TRUE(e.description.startsWith("SHCreateStreamOnFile error "));
    }
}

// A picture its encoder cannot take (wider than libpng's million pixels, or than JPEG's 65500)
// is told as the encoder's failure and writes nothing: no file at a free name and no temporary
// one beside it, and an earlier picture at the name stays as it was.
TEST(Pictures, AFailedEncodingLeavesWhatStoodAtTheName) {
    const struct Case {
        const char* file;
        int format;
        int width;
    } cases[] = {{"wide.png", picSave::Png, 1'000'001}, {"wide.jpg", picSave::Jpeg, 65'501}};
    picSave saver;
    for (const Case& c : cases) {
        QImage wide(c.width, 1, QImage::Format_RGB32);
        wide.fill(Qt::white);
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(std::string(c.file) + (earlier ? " over an earlier picture" : " at a free name"));
            QFile::remove(Path(c.file));
            QByteArray before;
            if (earlier) {
                saver.SavePicture(Sample(), Path(c.file), c.format, 70);
                QFile f(Path(c.file));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                before = f.readAll();
                ASSERT_FALSE(before.isEmpty());
            }
            try {
                saver.SavePicture(wide, Path(c.file), c.format, 70);
                ADD_FAILURE() << "saved";
            } catch (const RaisedError& e) {
                EXPECT_EQ(e.number, 0x80044858LL);
                EXPECT_TRUE(e.description.startsWith("GdipSaveImageToStream error ")) << e.description.toStdString();
            }
            QFile f(Path(c.file));
            EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>"),
                      earlier ? before : QByteArray("<missing>"));
            EXPECT_EQ(QDir(testenv::ProgramFolder()).entryList({QStringLiteral("*wide*")}, QDir::Files | QDir::Hidden | QDir::System),
                      earlier ? QStringList{QString::fromLatin1(c.file)} : QStringList());
        }
        QFile::remove(Path(c.file));
    }
}

TEST(Pictures, ScaledLoadGeometry) {
    picSave().SavePicture(Sample(), Path("s.png"), 2, 70);
    int w = 100, h = 100;
    const QImage kept = LoadPictureGDIPlus(Path("s.png"), w, h, 0x00FF00, true);  // green back colour
    EXPECT_EQ(kept.size(), QSize(100, 100));
    EXPECT_EQ(KeepAspectRect(200, 100, 100, 100), QRect(0, 25, 100, 50));
    EXPECT_TRUE(Near(kept.pixel(50, 10), QColor(0, 255, 0), 0));  // margin keeps the back colour
    EXPECT_TRUE(Near(kept.pixel(50, 90), QColor(0, 255, 0), 0));
    EXPECT_TRUE(Near(kept.pixel(20, 50), QColor(220, 30, 30), 4));
    EXPECT_TRUE(Near(kept.pixel(80, 50), QColor(30, 30, 220), 4));
    const QImage stretched = LoadPictureGDIPlus(Path("s.png"), w, h, 0x00FF00, false);
    EXPECT_TRUE(Near(stretched.pixel(25, 2), QColor(220, 30, 30), 4));
    EXPECT_TRUE(Near(stretched.pixel(20, 97), QColor(220, 30, 30), 4));
    // A tall target: drawn height is the target's, centred across.
    EXPECT_EQ(KeepAspectRect(100, 200, 100, 100), QRect(25, 0, 50, 100));
    EXPECT_EQ(KeepAspectRect(3, 2, 10, 10), QRect(0, 2, 10, 7));  // 6.667 -> 7, (10-7)/2 = 1.5 -> 2
    QLabel label;
    label.resize(40, 30);
    LoadPngToImage(Path("s.png"), &label);
    EXPECT_EQ(label.pixmap().size(), QSize(40, 30));
}

// Every read of a picture turns a photo as its EXIF orientation asks, also when it is scaled
// (the size asked for is the size as seen).
TEST(Pictures, APhotoIsReadUprightWholeAndScaled) {
    const QByteArray photo = testpics::SidewaysPhoto();
    QFile f(Path("photo.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(photo);
    f.close();
    int w = -1, h = -1;
    const QImage reads[] = {ReadPicture(photo), ReadPicture(Path("photo.jpg")), ReadPicture(Path("photo.jpg"), QSize(20, 60)),
                            LoadPictureGDIPlus(Path("photo.jpg"), w, h)};
    const QSize sizes[] = {{40, 80}, {40, 80}, {20, 60}, {40, 80}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reads[i].size(), sizes[i]);
        EXPECT_TRUE(testpics::RedAboveBlue(reads[i]));
    }
    EXPECT_EQ(QSize(w, h), QSize(40, 80));
    QFile::remove(Path("photo.jpg"));
}

// Photos as phones take them, 48 MP stored sideways and 108 MP: told by their header, read at the
// size asked for (upright), and loaded into a control at its size, though the reader refuses to
// decode either whole (past 128 MB).
TEST(Pictures, APhonesPhotoIsToldByItsHeaderAndReadAtTheSizeAskedFor) {
    for (const testpics::PhonePhoto& photo : testpics::kPhonePhotos) {
        SCOPED_TRACE(photo.file);
        const QString path = Path(photo.file);
        ASSERT_TRUE(testpics::WriteLargePhoto(path, photo.width, photo.height, photo.sideways));
        const QSize seen = photo.sideways ? QSize(photo.height, photo.width) : QSize(photo.width, photo.height);
        EXPECT_EQ(PictureSize(path), seen);
        EXPECT_TRUE(IsPicture(path));
        EXPECT_TRUE(QImageReader(path).read().isNull());  // whole, it is past the reader's limit
        const QSize asked = seen.scaled(300, 300, Qt::KeepAspectRatio);
        const QImage read = ReadPicture(path, asked);
        EXPECT_EQ(read.size(), asked);
        int w = 200, h = 134;
        const QImage shown = LoadPictureGDIPlus(path, w, h, 0xFFFFFF, false);
        EXPECT_EQ(shown.size(), QSize(200, 134));
        EXPECT_TRUE(testpics::ShowsUpright(read, photo));
        EXPECT_TRUE(testpics::ShowsUpright(shown, photo));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(PictureSize(f.readAll()), seen);
        f.close();
        QFile::remove(path);
    }
}

// A PNG of 50 MP that its reader decodes only whole (interlaced), past Qt's allocation limit of a
// whole decode: read at the size asked for and loaded into a control as a JPEG of that size is,
// and Qt's limit stands again after each read. Read at its own size it is refused, as such a
// JPEG is.
TEST(Pictures, ALargePngIsReadAtTheSizeAskedForThoughItDecodesOnlyWhole) {
    const QString path = Path("50mp.png");
    const QSize stored(8660, 5774);
    ASSERT_TRUE(testpics::WriteLargePng(path, stored.width(), stored.height()));
    const int limit = QImageReader::allocationLimit();
    ASSERT_GT(limit, 0);
    ASSERT_GT(qint64(stored.width()) * stored.height() * 4, qint64(limit) << 20);
    EXPECT_EQ(PictureSize(path), stored);
    EXPECT_TRUE(QImageReader(path).read().isNull());  // whole, it is past the reader's limit
    QImageReader scaling(path);
    scaling.setScaledSize(QSize(300, 200));
    EXPECT_TRUE(scaling.read().isNull());  // and so it is scaled: Qt decodes it whole first
    const QImage read = ReadPicture(path, QSize(300, 200));
    EXPECT_EQ(read.size(), QSize(300, 200));
    EXPECT_EQ(QImageReader::allocationLimit(), limit);
    int w = 200, h = 134;
    const QImage shown = LoadPictureGDIPlus(path, w, h, 0xFFFFFF, false);
    EXPECT_EQ(shown.size(), QSize(200, 134));
    EXPECT_EQ(QImageReader::allocationLimit(), limit);
    const testpics::PhonePhoto upright{"50mp.png", stored.width(), stored.height(), false};
    EXPECT_TRUE(testpics::ShowsUpright(read, upright));
    EXPECT_TRUE(testpics::ShowsUpright(shown, upright));
    EXPECT_TRUE(ReadPicture(path).isNull());
    EXPECT_EQ(PictureFaultOf(path), PictureFault::None);
    QFile::remove(path);
}

// A PNG of 16 bits a channel, which Qt's reader decodes only whole at 8 bytes a pixel before it
// scales it: within the bound it is read at the size asked for and loaded into a control,
// upright; past it (the 14000 x 14000 bomb of a megabyte, 1.5 GB decoded) it is refused from its
// header, however small it would be shown, and says so. Its header stays a picture's. Qt's limit
// stands again after each read.
TEST(Pictures, ASixteenBitPngIsReadWithinTheBoundAndRefusedPastIt) {
    const struct {
        QSize stored;
        bool read;
    } cases[] = {{{3000, 2000}, true}, {{5600, 5600}, true}, {{5800, 5800}, false}, {{14000, 14000}, false}};
    const int limit = QImageReader::allocationLimit();
    const QString message = QStringLiteral("이미지 파일을 불러올 수 없습니다.");
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.stored.width()).arg(c.stored.height()).toStdString());
        const QString path = Path("deep.png");
        ASSERT_TRUE(testpics::WriteDeepPng(path, c.stored.width(), c.stored.height()));
        ASSERT_EQ(QImageReader(path).imageFormat(), QImage::Format_RGBX64);
        EXPECT_EQ(c.read, qint64(c.stored.width()) * c.stored.height() * 8 <= kMaxDecodeBytes);
        EXPECT_EQ(PictureSize(path), c.stored);
        const QImage read = ReadPicture(path, QSize(300, 200));
        int w = 200, h = 134;
        const qint64 error = ErrorOf([&] { LoadPictureGDIPlus(path, w, h, 0xFFFFFF, false); });
        EXPECT_EQ(QImageReader::allocationLimit(), limit);
        const testpics::PhonePhoto upright{"deep.png", c.stored.width(), c.stored.height(), false};
        if (c.read) {
            EXPECT_EQ(read.size(), QSize(300, 200));
            EXPECT_TRUE(testpics::ShowsUpright(read, upright));
            EXPECT_EQ(error, -1);
            EXPECT_EQ(PictureFaultOf(path), PictureFault::None);
        } else {
            EXPECT_TRUE(read.isNull());
            EXPECT_EQ(error, 999);
            EXPECT_EQ(PictureFaultOf(path), PictureFault::TooLargeToDecode);
            EXPECT_EQ(PictureLoadFailure(message, path),
                      message +
                          QStringLiteral(
                              "\r\n너무 큰 사진입니다. 더 작게, 또는 일반 색(채널당 8비트)으로 저장한 사진을 골라 주세요."));
        }
        QFile::remove(path);
    }
}

// An icon names the size of its entry (256 x 256 at most), not that of the PNG stored inside it:
// a 16-bit PNG of 5000 x 5000 (200 MB decoded) wrapped in one is never decoded past Qt's own
// limit, however small it is shown; a small one so wrapped is read as ever.
TEST(Pictures, APictureInsideAnIconIsReadOnlyWithinQtsOwnLimit) {
    const auto wrapInIcon = [](const QString& png, const QString& icon) {
        QFile in(png);
        if (!in.open(QIODevice::ReadOnly)) return false;
        const QByteArray body = in.readAll();
        QByteArray head("\0\0\1\0\1\0", 6);  // an icon file of one entry
        // 256 x 256 (written 0), no palette, one plane, 32 bits, the PNG's length and place.
        head += QByteArray("\0\0\0\0\1\0\x20\0", 8);
        for (const quint32 v : {quint32(body.size()), quint32(22)})
            for (int shift = 0; shift < 32; shift += 8) head += char((v >> shift) & 0xFF);
        QFile out(icon);
        return out.open(QIODevice::WriteOnly) && out.write(head + body) == head.size() + body.size();
    };
    const int limit = QImageReader::allocationLimit();
    for (const int side : {64, 5000}) {
        SCOPED_TRACE(side);
        const QString png = Path("inner.png"), icon = Path("menu.png");
        ASSERT_TRUE(testpics::WriteDeepPng(png, side, side));
        ASSERT_TRUE(wrapInIcon(png, icon));
        ASSERT_EQ(QImageReader(icon).format(), QByteArray("ico"));
        const QImage read = ReadPicture(icon, QSize(120, 120));
        EXPECT_EQ(read.isNull(), side == 5000);
        EXPECT_EQ(QImageReader::allocationLimit(), limit);
        QFile::remove(png);
        QFile::remove(icon);
    }
}

// A progressive JPEG is taken in whole by libjpeg, at two bytes a sample, however small it is
// shown: a header of a few bytes claiming 108 MP so is refused from it, the same claim of a
// baseline JPEG (scaled as it decodes) is not, and a real progressive photo within the bound is
// read at the size asked for.
TEST(Pictures, AProgressiveJpegIsBoundByWhatLibjpegHoldsOfIt) {
    const QByteArray progressive = testpics::ClaimingJpeg(12000, 9000, true), baseline = testpics::ClaimingJpeg(12000, 9000);
    ASSERT_FALSE(progressive.isEmpty());
    ASSERT_FALSE(baseline.isEmpty());
    EXPECT_GT(PictureReadBytes(progressive, QSize(146, 146)), kMaxDecodeBytes);
    EXPECT_LT(PictureReadBytes(baseline, QSize(146, 146)), qint64(16) << 20);
    const QString path = Path("progressive.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(progressive);
    f.close();
    EXPECT_TRUE(IsPicture(path));
    EXPECT_TRUE(ReadPicture(path, QSize(146, 146)).isNull());
    EXPECT_EQ(PictureFaultOf(path), PictureFault::TooLargeToDecode);

    QImageWriter writer(path, "jpeg");
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(Sample().scaled(2000, 1000)));
    const qint64 held = PictureReadBytes(
        [&] {
            QFile g(path);
            return g.open(QIODevice::ReadOnly) ? g.readAll() : QByteArray();
        }(),
        QSize(200, 100));
    EXPECT_GT(held, qint64(2000) * 1000 * 2);  // the coefficients of the whole picture
    EXPECT_LT(held, kMaxDecodeBytes);
    const QImage read = ReadPicture(path, QSize(200, 100));
    EXPECT_EQ(read.size(), QSize(200, 100));
    EXPECT_TRUE(Near(read.pixel(50, 50), QColor(220, 30, 30), 12));
    EXPECT_TRUE(Near(read.pixel(150, 50), QColor(30, 30, 220), 12));
    EXPECT_EQ(PictureFaultOf(path), PictureFault::None);
    QFile::remove(path);
}

// A picture a screen could not load says why where its header tells: too large, or a format
// the reader does not know; else the screen's message alone.
TEST(Pictures, ALoadFailureNamesItsFault) {
    const QString message = QStringLiteral("이미지 파일을 불러올 수 없습니다.");
    const QString bomb = Path("bomb.jpg"), text = Path("notes.png"), cut = Path("cut.png"), good = Path("good.png");
    ASSERT_TRUE(testpics::WriteClaimingJpeg(bomb, 20000, 20000));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hello");
    f.close();
    ASSERT_TRUE(Sample().save(good, "PNG"));
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray whole = g.readAll();
    g.close();
    QFile c(cut);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(whole.left(40));  // its header, no pixels
    c.close();
    const struct {
        QString path;
        PictureFault fault;
        const char* said;
    } cases[] = {
        {bomb, PictureFault::TooLarge, "\r\n너무 큰 사진입니다. 2억 화소까지 불러올 수 있습니다."},
        {text, PictureFault::UnknownFormat, "\r\n읽을 수 없는 형식입니다. PNG 또는 JPG 사진을 골라 주세요."},
        {Path("missing.jpg"), PictureFault::None, ""},
        {cut, PictureFault::None, ""},
        {good, PictureFault::None, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path.toStdString());
        EXPECT_EQ(PictureFaultOf(k.path), k.fault);
        EXPECT_EQ(PictureLoadFailure(message, k.path), message + QString::fromUtf8(k.said));
    }
    for (const QString& p : {bomb, text, cut, good}) QFile::remove(p);
}

// A header that claims more than 200 MP is no picture, however few bytes carry it: nothing of it
// is decoded, whatever size is asked for. Up to 200 MP a header is a picture's.
TEST(Pictures, AHeaderClaimingMoreThanTwoHundredMegapixelsIsNoPicture) {
    const struct {
        QSize claimed;
        bool picture;
    } claims[] = {{{20000, 20000}, false}, {{16001, 12500}, false}, {{65535, 65535}, false},
                  {{16000, 12500}, true},  {{12000, 9000}, true},   {{16, 16}, true}};
    for (const auto& c : claims) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.claimed.width()).arg(c.claimed.height()).toStdString());
        const QByteArray bytes = testpics::ClaimingJpeg(c.claimed.width(), c.claimed.height());
        ASSERT_LT(bytes.size(), 4096);
        EXPECT_EQ(PictureSize(bytes).isValid(), c.picture);
        if (c.picture) {
            EXPECT_EQ(PictureSize(bytes), c.claimed);
            continue;
        }
        const QString path = Path("bomb.jpg");
        ASSERT_TRUE(testpics::WriteClaimingJpeg(path, c.claimed.width(), c.claimed.height()));
        EXPECT_FALSE(IsPicture(path));
        EXPECT_TRUE(ReadPicture(bytes).isNull());
        EXPECT_TRUE(ReadPicture(path, QSize(146, 146)).isNull());
        int w = 200, h = 134;
        EXPECT_EQ(ErrorOf([&] { LoadPictureGDIPlus(path, w, h); }), 999);
        QFile::remove(path);
    }
    // Bytes that are no picture at all, and none.
    EXPECT_FALSE(IsPicture(QByteArray("<html>not found</html>")));
    EXPECT_FALSE(IsPicture(QByteArray()));
}

TEST(Pictures, MissingFileRaises999) {
    int w = -1, h = -1;
    try {
        LoadPictureGDIPlus(Path("없음.png"), w, h);
        FAIL();
    } catch (const RaisedError& e) {
        EXPECT_EQ(e.number, 999);
        EXPECT_EQ(e.source, QStringLiteral("GDI+ Module"));
        EXPECT_EQ(e.description, QStringLiteral("Error loading picture ") + Path("없음.png"));
    }
    EXPECT_EQ(w, -1);
}

TEST(Pictures, DefaultSkinIsWrittenAndReadable) {
    const QString folder = Path("skin");
    ASSERT_TRUE(WriteDefaultSkin(folder));
    for (const QString& name : DefaultSkinFiles()) {
        QImageReader r(folder + "/" + name);
        EXPECT_TRUE(r.canRead()) << name.toStdString();
        EXPECT_EQ(r.size(), DefaultSkinSize(name)) << name.toStdString();
    }
    EXPECT_EQ(DefaultSkinSize("0001.gif"), QSize(450, 515));
    EXPECT_EQ(DefaultSkinSize("0106.gif"), QSize(64, 64));
    EXPECT_EQ(DefaultSkinSize("F0005.gif"), QSize(470, 620));
    EXPECT_TRUE(QFileInfo(folder + "/0106.gif").permission(QFileDevice::ReadOther));
}

// Dialogs that write the searched number into their title band get a band without a caption;
// the others keep the caption drawn in the band.
TEST(Pictures, TitleBandCaptionOnlyWhereTheDialogHasNoTitleOfItsOwn) {
    auto bandHasText = [](const QString& name) {
        const QImage img = DrawSkinPicture(name);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 200 && c.blue() > 200) return true;
            }
        return false;
    };
    struct Case {
        const char* file;
        bool caption;
    };
    for (const Case& c : {Case{"0415.gif", false}, Case{"F0003.gif", false}, Case{"F0004.gif", true}, Case{"F0012.gif", true}})
        EXPECT_EQ(bandHasText(QString::fromLatin1(c.file)), c.caption) << c.file;
}
