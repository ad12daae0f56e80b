#pragma once
// Access files of the shape a test needs, made from the sample Jet files by changing their
// bytes: no packaged tool writes Jet files. Each copy lands in the program folder.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "common/test_env.h"

namespace accesscopy {

inline QString Fixture(const char* name) { return QStringLiteral(QENTA_FIXTURES_DIR "/access/") + QString::fromUtf8(name); }

inline QByteArray FixtureBytes(const char* name) {
    QFile in(Fixture(name));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// bytes written under name in the program folder; its path.
inline QString Write(const QByteArray& bytes, const QString& name) {
    const QString path = testenv::ProgramFolder() + QLatin1Char('/') + name;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    out.write(bytes);
    return path;
}

inline bool Jet4(const QByteArray& file) { return file.size() > 0x14 && file[0x14] != 0; }
inline int PageSize(const QByteArray& file) { return Jet4(file) ? 4096 : 2048; }

inline void PutInt32(QByteArray& b, qsizetype at, quint32 v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xff);
}
inline void PutInt16(QByteArray& b, qsizetype at, quint16 v) {
    b[at] = char(v & 0xff);
    b[at + 1] = char(v >> 8);
}

// A copy of a Jet 3 fixture in which the table `from` is called `to` (no longer than `from`): its
// name in the object catalog (the data pages of the table on page 2) is overwritten and padded
// with NULs, which end a name as libmdb reads it. The empty path when the fixture holds no such
// name.
inline QString RenamedTableCopy(const char* fixture, const QString& from, const QString& to, const QString& name) {
    QByteArray file = FixtureBytes(fixture);
    const QByteArray old = from.toLatin1();
    QByteArray renamed = to.toLatin1();
    if (Jet4(file) || renamed.size() > old.size()) return QString();
    renamed.append(QByteArray(old.size() - renamed.size(), '\0'));
    const int page = PageSize(file);
    int found = 0;
    for (qsizetype at = file.indexOf(old); at >= 0; at = file.indexOf(old, at + 1)) {
        const qsizetype start = at - at % page;
        const bool catalogRow = file[start] == 1 && file.mid(start + 4, 4) == QByteArray("\x02\x00\x00\x00", 4);
        // The name as a whole value, not the start of a longer one ("Customers and Suppliers").
        const qsizetype after = at + old.size();
        const bool whole = after >= file.size() || uchar(file[after]) < 0x20;
        if (!catalogRow || !whole) continue;
        file.replace(at, old.size(), renamed);
        ++found;
    }
    return found > 0 ? Write(file, name) : QString();
}

// A copy of DateTestDatabase.mdb whose first row (IDCol 1) holds `text` in LongTextCol, its memo
// "Hello" made a memo of many pages: the text as UTF-16 in one row per page on pages appended
// to the file, each naming the next, as Jet keeps a long memo.
inline QString LongMemoCopy(const QString& text, const QString& name) {
    QByteArray file = FixtureBytes("DateTestDatabase.mdb");
    // The memo's 12-byte head (its length and flags, where it goes on, 4 bytes unused) and then
    // its value in place, "Hello" in compressed Unicode.
    const QByteArray head = QByteArray("\x07\x00\x00\x80", 4) + QByteArray(8, '\0') + QByteArray("\xff\xfeHello", 7);
    const qsizetype at = file.indexOf(head);
    if (at < 0) return QString();
    const int page = PageSize(file);
    const QByteArray value(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    constexpr int kRowCountAt = 12;       // a Jet 4 data page: its row count, then the row offsets
    const int chunk = page - 16 - 4 - 4;  // what one row holds after the next row's pointer (even)
    const int first = int(file.size() / page);
    const int pages = int((value.size() + chunk - 1) / chunk);
    for (int i = 0; i < pages; ++i) {
        QByteArray p(page, '\0');
        p[0] = 1;  // a data page
        p[1] = 1;
        p.replace(4, 4, QByteArray("LVAL", 4));  // owned by no table: it holds long values
        const QByteArray piece = value.mid(qsizetype(i) * chunk, chunk);
        const int rowLength = 4 + int(piece.size());
        const int rowAt = page - rowLength;
        PutInt16(p, 2, quint16(rowAt - kRowCountAt - 4));  // free space
        PutInt16(p, kRowCountAt, 1);
        PutInt16(p, kRowCountAt + 2, quint16(rowAt));
        PutInt32(p, rowAt, i + 1 < pages ? quint32(first + i + 1) << 8 : 0);
        p.replace(rowAt + 4, piece.size(), piece);
        file.append(p);
    }
    PutInt32(file, at, quint32(value.size()));  // no flag: the value lies on other pages
    PutInt32(file, at + 4, quint32(first) << 8);
    return Write(file, name);
}

}  // namespace accesscopy
