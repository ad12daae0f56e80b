#include "foundation/png_chunks.h"

#include <QtEndian>
#include <algorithm>
#include <utility>

namespace {
const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);

// A chunk's type: its four letters as they stand in the file, read as one big-endian number.
// The walk passes a million chunks in a moment even unoptimized: each is a few comparisons of
// numbers, none a call or a loop.
constexpr quint32 typeCode(const char (&name)[5]) {
    return quint32(quint8(name[0])) << 24 | quint32(quint8(name[1])) << 16 | quint32(quint8(name[2])) << 8 | quint8(name[3]);
}
constexpr quint32 kIend = typeCode("IEND");

// The ancillary chunks its decoder reads into the picture: transparency, gamma, chromaticities,
// the colour space and profile, significant bits, background, pixel size and offset.
bool changesThePicture(quint32 type) {
    switch (type) {
    case typeCode("tRNS"):
    case typeCode("gAMA"):
    case typeCode("cHRM"):
    case typeCode("sRGB"):
    case typeCode("iCCP"):
    case typeCode("sBIT"):
    case typeCode("bKGD"):
    case typeCode("pHYs"):
    case typeCode("oFFs"): return true;
    default: return false;
    }
}

// A chunk its decoder must take: an upper-case first letter, or a type that is no four letters
// (the decoder refuses the file then, as it should). A byte is a letter when, bit 5 cleared
// (the case), it is one from 'A' to 'Z'.
bool critical(quint32 type) {
    const quint32 upper = type & ~0x20202020u;
    const bool letters = (upper >> 24) - 'A' < 26u && ((upper >> 16) & 0xFF) - 'A' < 26u && ((upper >> 8) & 0xFF) - 'A' < 26u &&
                         (upper & 0xFF) - 'A' < 26u;
    return !letters || !(type & 0x20000000u);
}

void append(QList<ByteSpan>& spans, qint64 from, qint64 size) {
    if (!spans.isEmpty() && spans.last().from + spans.last().size == from)
        spans.last().size += size;
    else
        spans.append({from, size});
}

quint32 bigEndianAt(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3];
}
}  // namespace

QList<ByteSpan> PngDecodedSpans(QIODevice& device) {
    const qint64 size = device.size();
    if (!device.seek(0) || device.read(kSignature.size()) != kSignature) return {};
    QList<ByteSpan> spans{{0, kSignature.size()}};
    qint64 at = kSignature.size();
    qint64 ancillary = 0;
    QList<quint32> keptTypes;
    // The chunks' heads (length and type) are read a block at a time: a list of small chunks
    // costs a read of the device per block, not a seek and a read each (a million of them took a
    // second).
    constexpr qint64 kBlock = 4096;
    QByteArray block;
    const char* blockData = nullptr;
    qint64 blockFrom = 0, blockEnd = 0;
    for (int n = 0; n < kMaxPngChunks && at < size; ++n) {
        if (at < blockFrom || at + 8 > blockEnd) {
            if (!device.seek(at)) break;
            block = device.read(kBlock);
            blockData = block.constData();
            blockFrom = at;
            blockEnd = at + block.size();
            if (at + 8 > blockEnd) break;
        }
        const char* head = blockData + (at - blockFrom);
        const quint32 length = bigEndianAt(head);
        if (length > 0x7FFFFFFFu) break;
        const quint32 type = bigEndianAt(head + 4);
        const qint64 whole = 12 + qint64(length);  // length, type, body, CRC
        const bool cut = whole > size - at;
        if (critical(type)) {
            append(spans, at, qMin(whole, size - at));
        } else if (!cut && changesThePicture(type) && !keptTypes.contains(type) && ancillary + whole <= kMaxPngAncillaryBytes) {
            append(spans, at, whole);
            ancillary += whole;
            keptTypes.append(type);
        }
        if (cut || type == kIend) break;
        at += whole;
    }
    return spans;
}

QByteArray IconWithPngWalked(QIODevice& device) {
    // The header (reserved 0, type 1 for an icon or 2 for a cursor, the count) and the first
    // entry of the directory: its picture's size and offset at 8 and 12, little-endian.
    if (!device.seek(0)) return {};
    const QByteArray head = device.read(22);
    if (head.size() < 22 || qFromLittleEndian<quint16>(head.constData()) != 0) return {};
    const quint16 type = qFromLittleEndian<quint16>(head.constData() + 2);
    if ((type != 1 && type != 2) || qFromLittleEndian<quint16>(head.constData() + 4) == 0) return {};
    const qint64 length = qFromLittleEndian<quint32>(head.constData() + 14);
    const qint64 offset = qFromLittleEndian<quint32>(head.constData() + 18);
    const qint64 size = device.size();
    if (offset >= size || length <= 0) return {};
    SpanView picture(&device, {{offset, qMin(length, size - offset)}});
    const QList<ByteSpan> spans = PngDecodedSpans(picture);
    if (spans.isEmpty() || !SpansSkipAny(spans, picture.size())) return {};
    SpanView walked(&picture, spans);
    const QByteArray png = walked.readAll();
    QByteArray icon = head;
    qToLittleEndian<quint16>(1, icon.data() + 4);
    qToLittleEndian<quint32>(quint32(png.size()), icon.data() + 14);
    qToLittleEndian<quint32>(quint32(icon.size()), icon.data() + 18);
    return icon + png;
}

bool SpansSkipAny(const QList<ByteSpan>& spans, qint64 size) {
    return !(spans.size() == 1 && spans.first().from == 0 && spans.first().size == size);
}

SpanView::SpanView(QIODevice* source, QList<ByteSpan> spans) : m_source(source), m_spans(std::move(spans)) {
    for (const ByteSpan& s : m_spans) {
        m_starts.append(m_total);
        m_total += s.size;
    }
    // Unbuffered: each read is at pos(), as a QBuffer's.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 SpanView::readData(char* data, qint64 maxSize) {
    qint64 at = pos();
    if (at >= m_total || maxSize <= 0) return 0;
    qsizetype i = std::upper_bound(m_starts.cbegin(), m_starts.cend(), at) - m_starts.cbegin() - 1;
    qint64 done = 0;
    while (done < maxSize && i < m_spans.size()) {
        const qint64 offset = at - m_starts[i];
        const qint64 n = qMin(maxSize - done, m_spans[i].size - offset);
        if (n <= 0) {
            ++i;
            continue;
        }
        const qint64 from = m_spans[i].from + offset;
        if (m_source->pos() != from && !m_source->seek(from)) return done > 0 ? done : -1;
        const qint64 got = m_source->read(data + done, n);
        if (got <= 0) return done > 0 ? done : got;
        done += got;
        at += got;
        if (got < n) break;  // the file is shorter now than when it was walked
    }
    return done;
}
