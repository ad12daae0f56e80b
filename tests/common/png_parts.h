#pragma once
// PNG files put together chunk by chunk, for the tests of what a reader makes of a chunk list:
// chunks of any type with their CRCs, a small picture's image data, and a picture whose
// compressed text chunks inflate to far more than it holds.
#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <zlib.h>

namespace pngparts {

inline const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);

inline QByteArray BigEndian(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// One chunk: its length, type, body and CRC (over type and body).
inline QByteArray Chunk(const QByteArray& type, const QByteArray& body) {
    const QByteArray typed = type + body;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()));
    return BigEndian(quint32(body.size())) + typed + BigEndian(quint32(crc));
}

// A chunk whose length field says length, whatever follows it.
inline QByteArray ChunkHead(quint32 length, const QByteArray& type) { return BigEndian(length) + type; }

inline QByteArray Deflated(const QByteArray& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()), uLong(raw.size()), 9);
    out.resize(qsizetype(size));
    return out;
}

inline QByteArray Ihdr(int width, int height, int depth, int colourType) {
    return Chunk("IHDR",
                 BigEndian(quint32(width)) + BigEndian(quint32(height)) + char(depth) + char(colourType) + '\0' + '\0' + '\0');
}

// A palette picture of width x height whose pixel (x, y) has index (x / 4 + y / 4) % colours:
// the IDAT of its rows (filter 0).
inline QByteArray PaletteIdat(int width, int height, int colours) {
    QByteArray raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        for (int x = 0; x < width; ++x) raw += char((x / 4 + y / 4) % colours);
    }
    return Chunk("IDAT", Deflated(raw));
}

// An RGB picture of width x height, red above green, as its IDAT.
inline QByteArray RgbIdat(int width, int height) {
    QByteArray raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        for (int x = 0; x < width; ++x) raw += y < height / 2 ? QByteArray("\xD0\x20\x20", 3) : QByteArray("\x20\xB0\x40", 3);
    }
    return Chunk("IDAT", Deflated(raw));
}

inline QByteArray Text(const QByteArray& keyword, const QByteArray& text) { return Chunk("tEXt", keyword + '\0' + text); }
inline QByteArray CompressedText(const QByteArray& keyword, const QByteArray& text) {
    return Chunk("zTXt", keyword + '\0' + '\0' + Deflated(text));
}
inline QByteArray InternationalText(const QByteArray& keyword, const QByteArray& text) {
    return Chunk("iTXt", keyword + '\0' + '\x01' + '\0' + "ko" + '\0' + '\0' + Deflated(text));
}

// A picture of 64 x 48 whose chunk list holds `chunks` compressed text chunks, each of which
// inflates to `inflatedEach` bytes (a run of one letter, a few kilobytes compressed), two thirds
// of them before the image data and the rest after it: the shape of a 6.6 MB file whose 900
// chunks inflate to 6.75 GB (7.5 MB each, under the 8 MB libpng inflates a chunk to).
inline QByteArray TextChunkBomb(int chunks, qint64 inflatedEach) {
    const QByteArray body = QByteArray("Comment") + '\0' + '\0' + Deflated(QByteArray(qsizetype(inflatedEach), 'A'));
    const QByteArray text = Chunk("zTXt", body);
    QByteArray png = kSignature + Ihdr(64, 48, 8, 2);
    const int before = chunks * 2 / 3;
    png.reserve(qsizetype(chunks) * text.size() + 4096);
    for (int i = 0; i < before; ++i) png += text;
    png += RgbIdat(64, 48);
    for (int i = before; i < chunks; ++i) png += text;
    return png + Chunk("IEND", {});
}

// An icon (type 1; a cursor, type 2) of one picture: the PNG (or bitmap) bytes given, its entry
// saying width x height.
inline QByteArray Icon(const QByteArray& picture, int width, int height, quint16 type = 1) {
    QByteArray head(22, '\0');
    qToLittleEndian<quint16>(type, head.data() + 2);
    qToLittleEndian<quint16>(1, head.data() + 4);
    head[6] = char(width);
    head[7] = char(height);
    qToLittleEndian<quint16>(1, head.data() + 10);
    qToLittleEndian<quint16>(32, head.data() + 12);
    qToLittleEndian<quint32>(quint32(picture.size()), head.data() + 14);
    qToLittleEndian<quint32>(22, head.data() + 18);
    return head + picture;
}

// The same picture without its text chunks.
inline QByteArray PlainPicture() { return kSignature + Ihdr(64, 48, 8, 2) + RgbIdat(64, 48) + Chunk("IEND", {}); }

}  // namespace pngparts
