#include "foundation/lib_picture.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <climits>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <cmath>
#include <vector>

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include "foundation/lib_error.h"
#include "platform/own_file.h"
#include "platform/vb_color.h"

namespace {
// Whole pixels, a half going to the even neighbour.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

QRect KeepAspectRect(int imageWidth, int imageHeight, int width, int height) {
    const double r = double(imageWidth) / double(imageHeight);
    const double s = double(width) / double(height);
    double dw, dh;
    if (s < r) {
        dw = width;
        dh = width / r;
    } else {
        dh = height;
        dw = height * r;
    }
    const int w = RoundEven(dw), h = RoundEven(dh);
    return QRect(RoundEven((width - w) / 2.0), RoundEven((height - h) / 2.0), w, h);
}

namespace {
// The header's size as seen (invalid past the limit or for no picture); the reader is left
// before the image data, ready to read.
QSize SeenSize(QImageReader& reader) {
    reader.setAutoTransform(true);
    if (reader.format().isEmpty()) return {};
    QSize size = reader.size();
    if (size.isEmpty() || qint64(size.width()) * size.height() > kMaxPicturePixels) return {};
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) size.transpose();
    return size;
}

// A read that may decode the whole picture within the bound. Qt refuses any decode past its
// allocation limit (128 MB in Qt 6.4), and a reader that cannot decode at a smaller size (an
// interlaced or 16-bit PNG, a GIF, a BMP) decodes whole before it scales: such a PNG of 50 MP
// would not even show as a thumbnail.
// For such a scaled read the limit becomes what the header's picture needs (at most the bound's),
// and is set back after it; a picture read at its own size keeps Qt's limit, as a JPEG does.
// The limit is the process's: pictures are read on the user-interface thread alone.
class WholeDecodeAllowance {
public:
    explicit WholeDecodeAllowance(const QImageReader& reader, QSize stored) : m_kept(QImageReader::allocationLimit()) {
        const QImage::Format format = reader.imageFormat();
        // A format the header does not name: the deepest Qt decodes into (RGBA, 16 bits each).
        const int bits = format == QImage::Format_Invalid ? 64 : QImage::toPixelFormat(format).bitsPerPixel();
        const qint64 bytes = qint64(stored.width()) * stored.height() * qMax(bits, 32) / 8;
        const qint64 megabytes = (bytes >> 20) + 1;
        if (m_kept > 0 && megabytes > m_kept) {
            QImageReader::setAllocationLimit(int(megabytes));
            m_raised = true;
        }
    }
    ~WholeDecodeAllowance() {
        if (m_raised) QImageReader::setAllocationLimit(m_kept);
    }
    WholeDecodeAllowance(const WholeDecodeAllowance&) = delete;
    WholeDecodeAllowance& operator=(const WholeDecodeAllowance&) = delete;

private:
    int m_kept;
    bool m_raised = false;
};

QImage ReadUpright(QImageReader& reader, QSize scaled) {
    if (!SeenSize(reader).isValid()) return {};
    const QSize stored = reader.size();
    if (!scaled.isValid()) return reader.read();
    // The reader scales the picture as stored, before it turns it.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) scaled.transpose();
    reader.setScaledSize(scaled);
    const WholeDecodeAllowance allowance(reader, stored);
    return reader.read();
}

// A reader over the bytes, which stay the caller's.
struct BytesReader {
    explicit BytesReader(const QByteArray& bytes) {
        buffer.setData(bytes);
        reader.setDevice(&buffer);
    }
    QBuffer buffer;
    QImageReader reader;
};
}  // namespace

QSize PictureSize(const QString& path) {
    QImageReader reader(path);
    return SeenSize(reader);
}

QSize PictureSize(const QByteArray& bytes) {
    BytesReader r(bytes);
    return SeenSize(r.reader);
}

PictureFault PictureFaultOf(const QString& path) {
    if (!QFileInfo::exists(path)) return PictureFault::None;  // no file is no format
    QImageReader reader(path);
    if (reader.format().isEmpty()) return PictureFault::UnknownFormat;
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels) return PictureFault::TooLarge;
    return PictureFault::None;
}

QString PictureLoadFailure(const QString& message, const QString& path) {
    switch (PictureFaultOf(path)) {
    case PictureFault::TooLarge: return message + QStringLiteral("\r\n너무 큰 사진입니다. 2억 화소까지 불러올 수 있습니다.");
    case PictureFault::UnknownFormat:
        return message + QStringLiteral("\r\n읽을 수 없는 형식입니다. PNG 또는 JPG 사진을 골라 주세요.");
    case PictureFault::None: break;
    }
    return message;
}

QImage ReadPicture(const QString& path, QSize scaled) {
    QImageReader reader(path);
    return ReadUpright(reader, scaled);
}

QImage ReadPicture(const QByteArray& bytes) {
    BytesReader r(bytes);
    return ReadUpright(r.reader, {});
}

QImage LoadPictureGDIPlus(const QString& path, int& width, int& height, qint64 backColour, bool keepAspect) {
    const auto fail = [&] { Raise(999, QStringLiteral("GDI+ Module"), QStringLiteral("Error loading picture ") + path); };
    // One reader: its header is read once, for the size and for the decode.
    QImageReader reader(path);
    const QSize seen = SeenSize(reader);
    if (!seen.isValid()) fail();
    const bool own = width == -1 || height == -1;
    const QRect target = own          ? QRect(QPoint(0, 0), seen)
                         : keepAspect ? KeepAspectRect(seen.width(), seen.height(), width, height)
                                      : QRect(0, 0, width, height);
    // Decoded at the size it is drawn at: a phone's photo costs what the control shows.
    const QImage src = ReadUpright(reader, own ? QSize() : target.size().expandedTo(QSize(1, 1)));
    if (src.isNull()) fail();
    if (own) {
        width = src.width();
        height = src.height();
    }
    QImage out(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    out.fill(VbColor(backColour & 0xFFFFFF));
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, src, src.rect());
    p.end();
    return out;
}

namespace {
// Encodes the picture as a GIF of 256 colours into bytes; false on failure.
bool encodeGif(const QImage& image, QByteArray& bytes, QString* error) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    if (w <= 0 || h <= 0) {
        if (error) *error = QStringLiteral("empty picture");
        return false;
    }
    const size_t n = size_t(w) * size_t(h);
    std::vector<GifByteType> r(n), g(n), b(n), idx(n);
    for (int y = 0; y < h; ++y) {
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const size_t k = size_t(y) * w + x;
            r[k] = line[3 * x];
            g[k] = line[3 * x + 1];
            b[k] = line[3 * x + 2];
        }
    }
    int mapSize = 256;
    ColorMapObject* map = GifMakeMapObject(mapSize, nullptr);
    if (!map) return false;
    if (GifQuantizeBuffer(w, h, &mapSize, r.data(), g.data(), b.data(), idx.data(), map->Colors) == GIF_ERROR) {
        GifFreeMapObject(map);
        if (error) *error = QStringLiteral("quantize failed");
        return false;
    }
    // Map again with error diffusion so gradients keep no visible bands.
    {
        const GifColorType* pal = map->Colors;
        QHash<quint32, GifByteType> nearest;
        auto pick = [&](int rr, int gg, int bb) -> GifByteType {
            const quint32 key = (quint32(rr) << 16) | (quint32(gg) << 8) | quint32(bb);
            const auto it = nearest.constFind(key);
            if (it != nearest.constEnd()) return *it;
            int best = 0, bestD = INT_MAX;
            for (int k = 0; k < mapSize; ++k) {
                const int dr = rr - pal[k].Red, dg = gg - pal[k].Green, db = bb - pal[k].Blue;
                const int d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
                if (d < bestD) {
                    bestD = d;
                    best = k;
                }
            }
            nearest.insert(key, GifByteType(best));
            return GifByteType(best);
        };
        std::vector<int> err0(size_t(w + 2) * 3, 0), err1(size_t(w + 2) * 3, 0);
        for (int y = 0; y < h; ++y) {
            std::fill(err1.begin(), err1.end(), 0);
            for (int x = 0; x < w; ++x) {
                const size_t k = size_t(y) * w + x;
                int c[3] = {r[k], g[k], b[k]};
                for (int ch = 0; ch < 3; ++ch) c[ch] = qBound(0, c[ch] + err0[size_t(x + 1) * 3 + ch] / 16, 255);
                const GifByteType i = pick(c[0], c[1], c[2]);
                idx[k] = i;
                const int e[3] = {c[0] - pal[i].Red, c[1] - pal[i].Green, c[2] - pal[i].Blue};
                for (int ch = 0; ch < 3; ++ch) {
                    err0[size_t(x + 2) * 3 + ch] += e[ch] * 7;
                    err1[size_t(x) * 3 + ch] += e[ch] * 3;
                    err1[size_t(x + 1) * 3 + ch] += e[ch] * 5;
                    err1[size_t(x + 2) * 3 + ch] += e[ch];
                }
            }
            std::swap(err0, err1);
        }
    }
    bytes.clear();
    const OutputFunc append = [](GifFileType* f, const GifByteType* data, int n) {
        static_cast<QByteArray*>(f->UserData)->append(reinterpret_cast<const char*>(data), n);
        return n;
    };
    int err = 0;
    GifFileType* gif = EGifOpen(&bytes, append, &err);
    if (!gif) {
        GifFreeMapObject(map);
        if (error) *error = QString::fromUtf8(GifErrorString(err));
        return false;
    }
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y) ok = EGifPutLine(gif, idx.data() + size_t(y) * w, w) != GIF_ERROR;
    if (!ok && error) *error = QString::fromUtf8(GifErrorString(gif->Error));
    if (EGifCloseFile(gif, &err) == GIF_ERROR) ok = false;
    GifFreeMapObject(map);
    return ok;
}
}  // namespace

int GdiPlusStart() { return 1; }
void GdiPlusStop(int) {}

picSave::picSave() : m_token(GdiPlusStart()) {}
picSave::~picSave() {
    if (m_token) GdiPlusStop(m_token);
}

void picSave::SavePicture(const QImage& picture, const QString& path, int format, int quality) {
    const QString src = QStringLiteral("picSave");
    if (!m_token) Raise(0x80044800LL, src, QStringLiteral("GDI+ failed to start"));
    if (picture.isNull() || format < 0 || format > 2 || quality < 1 || quality > 100)
        Raise(5, src, QStringLiteral("Invalid procedure call or argument"));
    // Encoded in memory first and written only whole, as a file of our own (a link planted at
    // the name is replaced, never written through): a failed encoder leaves what stood there.
    QByteArray bytes;
    QString why;
    bool ok = false;
    if (format == Gif) {
        ok = encodeGif(picture, bytes, &why);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter w(&buffer, format == Jpeg ? "jpeg" : "png");
        if (format == Jpeg) w.setQuality(quality);
        ok = w.write(format == Jpeg ? picture.convertToFormat(QImage::Format_RGB32) : picture);
        if (!ok) why = QString::number(int(w.error()));
    }
    if (!ok) Raise(0x80044858LL, src, QStringLiteral("GdipSaveImageToStream error ") + why);
    if (!WriteOwnFile(path, bytes, &why)) Raise(0x80044850LL, src, QStringLiteral("SHCreateStreamOnFile error ") + why);
}

bool WriteGif(const QImage& image, const QString& path, QString* error) {
    QByteArray bytes;
    return encodeGif(image, bytes, error) && WriteOwnFile(path, bytes, error);
}
