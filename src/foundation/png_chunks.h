#pragma once
// A PNG as its decoder is given it: the chunk list walked over the bytes as they stand (each
// chunk's length and type read, its body passed by), so that chunks that do not change the
// picture cost nothing. Qt's PNG reader hands every text chunk to libpng, which inflates a
// compressed one whole (up to 8 MB each) before the first pixel: 900 of them in a 6.6 MB file
// inflate to 6.75 GB and hold the window for half a minute.
#include <QByteArray>
#include <QIODevice>
#include <QList>

// A run of bytes of the file.
struct ByteSpan {
    qint64 from = 0;
    qint64 size = 0;
    bool operator==(const ByteSpan&) const = default;
};

// The most bytes (headers, bodies and CRCs) of the kept ancillary chunks in all: a colour profile
// of a camera or an editor is a few kilobytes (its compressed form); one past the rest is dropped.
inline constexpr qint64 kMaxPngAncillaryBytes = qint64(1) << 20;
// The most chunks walked: a real picture has a few, or some thousands of image data chunks; the
// walk ends there, as at a file's end.
inline constexpr int kMaxPngChunks = 1'000'000;

// The spans of the PNG on device (read from its start, random access) that its decoder is given:
// the signature, every critical chunk (IHDR, PLTE, IDAT, IEND and any other its decoder must
// refuse), and the first of each ancillary chunk that changes how the picture looks or where it
// stands (tRNS, gAMA, cHRM, sRGB, iCCP, sBIT, bKGD, pHYs, oFFs) while they stay within
// kMaxPngAncillaryBytes. Text chunks (tEXt, zTXt, iTXt) and every other ancillary chunk are
// passed by, nothing of them read or inflated; CRCs stay as they are, since whole chunks are kept
// or dropped. The walk ends after IEND, at a length past what the format allows (2^31 - 1), at a
// chunk cut short by the end of the file (a critical one kept as far as it goes, for the decoder
// to tell), or after kMaxPngChunks. Empty when the bytes do not begin with a PNG signature.
QList<ByteSpan> PngDecodedSpans(QIODevice& device);

// An icon (ICO or CUR) whose first picture, the one its reader decodes, is a PNG (as newer icons
// keep them): the icon of that one picture with its chunk list walked as a PNG file's
// (PngDecodedSpans), for its reader, which hands the PNG to the PNG reader whole and would
// inflate every text chunk in it. Empty when the bytes are no icon, the first picture is no PNG,
// or the walk passes nothing by.
QByteArray IconWithPngWalked(QIODevice& device);

// Whether the spans leave out anything of a file of that size.
bool SpansSkipAny(const QList<ByteSpan>& spans, qint64 size);

// The bytes of source within spans, read as one file (random access, read only). The source
// stays the caller's and must outlive the view.
class SpanView final : public QIODevice {
public:
    SpanView(QIODevice* source, QList<ByteSpan> spans);
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_total; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice* m_source;
    QList<ByteSpan> m_spans;
    QList<qint64> m_starts;  // where each span begins in the view
    qint64 m_total = 0;
};
