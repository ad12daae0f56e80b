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
#include <optional>
#include <vector>

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include "foundation/lib_error.h"
#include "foundation/png_chunks.h"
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

// Bytes of an image of that size and pixel depth (its lines' padding aside).
qint64 ImageBytes(QSize size, int bits) { return qint64(size.width()) * size.height() * bits / 8; }

// The pixel depth a reader decodes into: what its header names, 32 bits for a GIF (Qt's reader
// names none), else the deepest Qt decodes into (RGBA, 16 bits each).
int DecodedBits(const QImageReader& reader) {
    const QImage::Format format = reader.imageFormat();
    if (format != QImage::Format_Invalid) return QImage::toPixelFormat(format).bitsPerPixel();
    return reader.format() == "gif" ? 32 : 64;
}

// What Qt's smooth scaling holds beside an image of that format: a copy in the format it scales
// in (64 bits for a deep one, else 32), and for a format of fewer than 32 bits one more of the
// image as measured; nothing for a format it scales as it is.
qint64 SmoothScalingCopyBytes(QImage::Format format, QSize size, int bits) {
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied: return 0;
    case QImage::Format_RGBA64:
    case QImage::Format_Grayscale16: return ImageBytes(size, 64) + (bits < 32 ? ImageBytes(size, bits) : 0);
    default: return ImageBytes(size, 32) + (bits < 32 ? ImageBytes(size, bits) : 0);
    }
}

// The reader's device read from its start, and left where the reader had it.
class DeviceFromStart {
public:
    explicit DeviceFromStart(QImageReader& reader) : m_device(reader.device()) {
        if (!m_device || m_device->isSequential()) return;
        m_at = m_device->pos();
        if (!m_device->seek(0)) m_at = -1;
    }
    ~DeviceFromStart() {
        if (m_at >= 0) m_device->seek(m_at);
    }
    DeviceFromStart(const DeviceFromStart&) = delete;
    DeviceFromStart& operator=(const DeviceFromStart&) = delete;
    // Up to n bytes from where it stands (none when it could not be read from the start).
    QByteArray read(qint64 n) { return m_at >= 0 ? m_device->read(n) : QByteArray(); }
    bool skip(qint64 n) { return m_at >= 0 && m_device->seek(m_device->pos() + n); }

private:
    QIODevice* m_device;
    qint64 m_at = -1;
};

// A PNG whose header says it is not interlaced. Unknown counts as interlaced: decoded whole.
bool PlainPng(QImageReader& reader) {
    DeviceFromStart device(reader);
    const QByteArray head = device.read(29);
    return head.size() == 29 && head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR" && head[28] == 0;
}

// What libjpeg holds beside the picture for a JPEG it must take in whole before it can give a
// line (progressive, or one whose first scan does not carry every component, whatever size is
// asked for): every component's coefficients at full size, 128 bytes an 8 x 8 block. None for a
// JPEG it decodes line by line; one whose markers cannot be read counts as buffered, three
// components at full size.
qint64 JpegBufferBytes(QImageReader& reader, QSize stored) {
    const qint64 unknown = ImageBytes(stored, 3 * 16);
    DeviceFromStart device(reader);
    if (device.read(2) != "\xFF\xD8") return unknown;
    bool progressive = false;
    QList<QPair<int, int>> sampling;  // each component's factors across and down
    for (int markers = 0; markers < 1000; ++markers) {
        QByteArray head = device.read(2);
        while (head.size() == 2 && uchar(head[1]) == 0xFF) head = head.mid(1) + device.read(1);  // fill bytes
        if (head.size() != 2 || uchar(head[0]) != 0xFF) return unknown;
        const uchar marker = uchar(head[1]);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        const QByteArray length = device.read(2);
        if (length.size() != 2) return unknown;
        const int size = (uchar(length[0]) << 8 | uchar(length[1])) - 2;
        if (size < 0) return unknown;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame && marker != 0xDA) {
            if (!device.skip(size)) return unknown;
            continue;
        }
        const QByteArray body = device.read(size);
        if (body.size() != size) return unknown;
        if (marker == 0xDA) {
            // The first scan: line by line only when it is sequential and carries every component.
            if (sampling.isEmpty() || body.isEmpty()) return unknown;
            if (!progressive && uchar(body[0]) >= sampling.size()) return 0;
            int hMax = 1, vMax = 1;
            for (const auto& f : sampling) {
                hMax = qMax(hMax, f.first);
                vMax = qMax(vMax, f.second);
            }
            qint64 bytes = 0;
            for (const auto& f : sampling) {
                const qint64 across = (qint64(stored.width()) * f.first + 8 * hMax - 1) / (8 * hMax);
                const qint64 down = (qint64(stored.height()) * f.second + 8 * vMax - 1) / (8 * vMax);
                bytes += (across + f.first) * (down + f.second) * 128;  // rounded up to whole units
            }
            return bytes;
        }
        // A frame: progressive (or hierarchical, or lossless) is taken in whole.
        progressive = marker != 0xC0 && marker != 0xC1 && marker != 0xC9;
        if (body.size() < 6) return unknown;
        const int components = uchar(body[5]);
        if (body.size() < 6 + 3 * components || components == 0) return unknown;
        sampling.clear();
        for (int i = 0; i < components; ++i) {
            const uchar factors = uchar(body[6 + 3 * i + 1]);
            sampling.append({qMax(1, factors >> 4), qMax(1, factors & 0x0F)});
        }
    }
    return unknown;
}

// The most a read of the picture holds at once, in bytes: at its own size the picture (and its
// turned copy); scaled, what the reader decodes (a JPEG at the eighths libjpeg scales by, the
// fewest that still cover the size asked for; a plain PNG of 8 bits a channel line by line into
// the size asked for; any other whole) with the copy smooth scaling makes of it, and the scaled
// picture.
qint64 ReadBytes(QImageReader& reader, QSize stored, QSize scaled) {
    const QImage::Format format = reader.imageFormat();
    const int bits = DecodedBits(reader);
    const bool turned = reader.transformation() != QImageIOHandler::TransformationNone;
    if (!scaled.isValid() || scaled == stored)
        return (reader.format() == "jpeg" ? JpegBufferBytes(reader, stored) : 0) + ImageBytes(stored, bits) * (turned ? 2 : 1);
    const qint64 out = ImageBytes(scaled, qMax(bits, 32)) * (turned ? 2 : 1);
    QSize decoded = stored;
    qint64 held = 0;
    if (reader.format() == "jpeg") {
        held = JpegBufferBytes(reader, stored);
        const double f = qMin(double(stored.width()) / scaled.width(), double(stored.height()) / scaled.height());
        const int eighths = qBound(1, int(std::ceil(8 / f)), 8);
        decoded = QSize((stored.width() * eighths + 7) / 8, (stored.height() * eighths + 7) / 8);
    } else if (reader.format() == "png" && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) &&
               scaled.width() <= stored.width() && scaled.height() <= stored.height() && PlainPng(reader)) {
        return out;
    }
    return held + ImageBytes(decoded, bits) + SmoothScalingCopyBytes(format, decoded, bits) + out;
}

// Whether ReadBytes knows what a read of the format holds from its header. An icon's header
// names the size of its entry, not of a picture stored inside it, so its read is never trusted
// past Qt's own limit.
bool CostKnownFromHeader(const QByteArray& format) {
    return format == "jpeg" || format == "png" || format == "gif" || format == "bmp";
}

// Qt's allocation limit during one read: a scaled read of a format whose cost its header tells
// may decode whole what its header showed within the bound (Qt's own limit, 128 MB in Qt 6.4,
// refuses a 50 MP PNG that decodes only whole); any other read keeps Qt's limit, but never past
// the bound. The limit is the process's: pictures are read on the user-interface thread alone.
class ScopedDecodeLimit {
public:
    explicit ScopedDecodeLimit(bool raised) : m_kept(QImageReader::allocationLimit()) {
        const int bound = int(kMaxDecodeBytes >> 20) + 1;  // a line's padding over the estimate
        const int limit = raised || m_kept <= 0 ? bound : qMin(m_kept, bound);
        if (limit != m_kept) QImageReader::setAllocationLimit(limit);
    }
    ~ScopedDecodeLimit() {
        if (QImageReader::allocationLimit() != m_kept) QImageReader::setAllocationLimit(m_kept);
    }
    ScopedDecodeLimit(const ScopedDecodeLimit&) = delete;
    ScopedDecodeLimit& operator=(const ScopedDecodeLimit&) = delete;

private:
    int m_kept;
};

QImage ReadUpright(QImageReader& reader, QSize scaled) {
    if (!SeenSize(reader).isValid()) return {};
    const QSize stored = reader.size();
    // The reader scales the picture as stored, before it turns it.
    if (scaled.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90)) scaled.transpose();
    // Refused from its header: nothing of it is decoded.
    if (ReadBytes(reader, stored, scaled) > kMaxDecodeBytes) return {};
    if (scaled.isValid()) reader.setScaledSize(scaled);
    const ScopedDecodeLimit limit(scaled.isValid() && CostKnownFromHeader(reader.format()));
    return reader.read();
}

// A picture's bytes as its reader takes them: a file opened as every read of the program opens
// one (OpenFileToRead: never a FIFO, a socket or a device, which would hold the window, nor a
// link from the program folder down), or bytes in memory, which stay the caller's. A PNG comes
// without the chunks that do not change it (PngDecodedSpans): Qt's reader would inflate every
// text chunk before the first pixel; so does an icon's PNG (IconWithPngWalked). Told by its
// content alone, as a download is.
class PictureSource {
public:
    explicit PictureSource(const QString& path) {
        const int fd = OpenFileToRead(path);
        if (fd < 0) return;
        if (!m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return;
        }
        attach(&m_file);
    }
    explicit PictureSource(const QByteArray& bytes) {
        m_buffer.setData(bytes);
        m_buffer.open(QIODevice::ReadOnly);
        attach(&m_buffer);
    }
    PictureSource(const PictureSource&) = delete;
    PictureSource& operator=(const PictureSource&) = delete;
    // False when no regular file was there to read.
    bool opened() const { return m_reader.device() != nullptr; }
    QImageReader& reader() { return m_reader; }

private:
    void attach(QIODevice* device) {
        const QList<ByteSpan> spans = PngDecodedSpans(*device);
        device->seek(0);
        if (!spans.isEmpty() && SpansSkipAny(spans, device->size())) {
            m_view.emplace(device, spans);
            device = &*m_view;
        } else if (spans.isEmpty()) {
            // An icon's PNG goes to the PNG reader whole: walked first too.
            const QByteArray icon = IconWithPngWalked(*device);
            device->seek(0);
            if (!icon.isEmpty()) {
                m_icon.setData(icon);
                m_icon.open(QIODevice::ReadOnly);
                device = &m_icon;
            }
        }
        m_reader.setDevice(device);
    }

    QFile m_file;
    QBuffer m_buffer;
    QBuffer m_icon;
    std::optional<SpanView> m_view;
    QImageReader m_reader;  // last: it goes before the devices it reads
};
}  // namespace

QSize PictureSize(const QString& path) {
    PictureSource source(path);
    return SeenSize(source.reader());
}

QSize PictureSize(const QByteArray& bytes) {
    PictureSource source(bytes);
    return SeenSize(source.reader());
}

qint64 PictureReadBytes(const QByteArray& bytes, QSize scaled) {
    PictureSource source(bytes);
    QImageReader& reader = source.reader();
    if (!SeenSize(reader).isValid()) return -1;
    if (scaled.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90)) scaled.transpose();
    return ReadBytes(reader, reader.size(), scaled);
}

PictureFault PictureFaultOf(const QString& path) {
    PictureSource source(path);
    if (!source.opened()) return PictureFault::None;  // no file is no format
    QImageReader& reader = source.reader();
    if (reader.format().isEmpty()) return PictureFault::UnknownFormat;
    const QSize size = reader.size();
    if (!size.isValid()) return PictureFault::None;
    if (qint64(size.width()) * size.height() > kMaxPicturePixels) return PictureFault::TooLarge;
    reader.setAutoTransform(true);
    // Past the bound however small it is shown: one that decodes whole.
    if (ReadBytes(reader, size, QSize(1, 1)) > kMaxDecodeBytes) return PictureFault::TooLargeToDecode;
    return PictureFault::None;
}

QString PictureLoadFailure(const QString& message, const QString& path) {
    switch (PictureFaultOf(path)) {
    case PictureFault::TooLarge: return message + QStringLiteral("\r\n너무 큰 사진입니다. 2억 화소까지 불러올 수 있습니다.");
    case PictureFault::TooLargeToDecode:
        return message +
               QStringLiteral("\r\n너무 큰 사진입니다. 더 작게, 또는 일반 색(채널당 8비트)으로 저장한 사진을 골라 주세요.");
    case PictureFault::UnknownFormat:
        return message + QStringLiteral("\r\n읽을 수 없는 형식입니다. PNG 또는 JPG 사진을 골라 주세요.");
    case PictureFault::None: break;
    }
    return message;
}

QImage ReadPicture(const QString& path, QSize scaled) {
    PictureSource source(path);
    return ReadUpright(source.reader(), scaled);
}

QImage ReadPicture(const QByteArray& bytes) {
    PictureSource source(bytes);
    return ReadUpright(source.reader(), {});
}

QImage LoadPictureGDIPlus(const QString& path, int& width, int& height, qint64 backColour, bool keepAspect) {
    const auto fail = [&] { Raise(999, QStringLiteral("GDI+ Module"), QStringLiteral("Error loading picture ") + path); };
    // One reader: its header is read once, for the size and for the decode.
    PictureSource source(path);
    QImageReader& reader = source.reader();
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
