#pragma once
// Helpers shared by the fuzz targets: the input cut into parts and read as text.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

// The input as bytes.
inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Text from bytes: UTF-8 as the request layer decodes replies, or, after a leading byte 0x01,
// raw UTF-16 units, so lone surrogates and other text UTF-8 cannot carry are reached too.
inline QString Text(const QByteArray& bytes) {
    if (bytes.size() >= 3 && bytes[0] == '\x01') {
        const QByteArray rest = bytes.mid(1);
        return QString(reinterpret_cast<const QChar*>(rest.constData()), rest.size() / 2);
    }
    return QString::fromUtf8(bytes);
}

// Splits at the first NUL byte: what comes before (a tag, a name) and the rest.
inline QPair<QByteArray, QByteArray> CutAtNul(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    if (nul < 0) return {QByteArray(), bytes};
    return {bytes.left(nul), bytes.mid(nul + 1)};
}

// A broken invariant is a crash the fuzzer keeps.
inline void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace fuzz
