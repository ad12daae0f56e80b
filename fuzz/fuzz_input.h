#pragma once
// Helpers shared by the fuzz targets: the input cut into parts and read as text.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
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

// A file of the given name in a folder of the target's own, made at the first call and removed
// at exit; in memory where there is such a folder (the writes sync their file).
inline QString ScratchFile(const QString& name) {
    static QTemporaryDir* dir = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        auto* d = new QTemporaryDir(base + QStringLiteral("/qenta_fuzz.XXXXXX"));
        std::atexit([] { delete dir; });
        return d;
    }();
    return dir->filePath(name);
}

// Writes the bytes as the whole file; false when it cannot be written.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A broken invariant is a crash the fuzzer keeps.
inline void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace fuzz
