// libgsf's headers come first: glib names struct members "signals", which Qt's keywords would turn
// into a macro.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include "platform/xls_workbook.h"

#include "platform/own_file.h"

#include <QtEndian>
#include <cstring>
#include <mutex>

namespace {

// Record numbers.
constexpr quint16 kBof = 0x0809, kEof = 0x000A, kCodePage = 0x0042, kWindow1 = 0x003D, kFont = 0x0031, kXf = 0x00E0,
                  kStyle = 0x0293, kBoundSheet = 0x0085, kSst = 0x00FC, kContinue = 0x003C, kDimensions = 0x0200,
                  kWindow2 = 0x023E, kLabelSst = 0x00FD, kNumber = 0x0203;
// The most data one record holds.
constexpr int kMaxData = 8224;
// The cell format every cell uses: the first after the fifteen style formats.
constexpr quint16 kCellXf = 15;


void Put16(QByteArray& b, quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
void Put32(QByteArray& b, quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
void PutUtf16(QByteArray& b, QStringView s) {
    const qsizetype at = b.size();
    b.resize(at + s.size() * 2);
    char* p = b.data() + at;
    for (QChar c : s) {
        qToLittleEndian(c.unicode(), p);
        p += 2;
    }
}
void Record(QByteArray& out, quint16 type, const QByteArray& data) {
    Put16(out, type);
    Put16(out, quint16(data.size()));
    out.append(data);
}

QByteArray Bof(quint16 kind) {
    QByteArray d;
    Put16(d, 0x0600);  // BIFF8
    Put16(d, kind);    // 0x0005 workbook globals, 0x0010 worksheet
    Put16(d, 0x0DBB);  // build
    Put16(d, 0x07CC);  // year
    Put32(d, 0);
    Put32(d, 0x00000006);
    return d;
}

QByteArray Font() {
    QByteArray d;
    Put16(d, 200);      // 10 pt in twips
    Put16(d, 0);        // no attributes
    Put16(d, 0x7FFF);   // the window text colour
    Put16(d, 400);      // normal weight
    Put16(d, 0);        // no super- or subscript
    d.append(char(0));  // no underline
    d.append(char(0));  // family
    d.append(char(0));  // character set
    d.append(char(0));
    const QString name = QStringLiteral("Arial");
    d.append(char(name.size()));
    d.append(char(1));  // UTF-16
    PutUtf16(d, name);
    return d;
}

QByteArray Xf(bool style) {
    QByteArray d;
    Put16(d, 0);                          // font
    Put16(d, 0);                          // General number format
    Put16(d, style ? 0xFFF5 : 0x0001);    // style (no parent) or cell (parent: style 0), locked
    d.append(char(0x20));                 // general, bottom aligned
    d.append(char(0));                    // no rotation
    d.append(char(0));                    // no indent
    d.append(char(style ? 0xF4 : 0x00));  // attributes taken from the parent
    Put32(d, 0);                          // no borders
    Put32(d, 0);
    Put16(d, 0x20C0);  // pattern colours: automatic
    return d;
}

// The shared strings, split into CONTINUE records where one fills up; a string's characters may
// run on into the next record, which then starts with the string's flag byte again.
void SharedStrings(QByteArray& out, const QVector<QString>& strings, quint32 total) {
    QByteArray cur;
    quint16 type = kSst;
    Put32(cur, total);
    Put32(cur, quint32(strings.size()));
    const auto flush = [&] {
        Record(out, type, cur);
        cur.clear();
        type = kContinue;
    };
    for (const QString& s : strings) {
        // The header (length and flags) and at least one character stay in one record.
        if (cur.size() + 3 + (s.isEmpty() ? 0 : 2) > kMaxData) flush();
        Put16(cur, quint16(s.size()));
        cur.append(char(1));
        QStringView rest(s);
        while (!rest.isEmpty()) {
            const qsizetype room = (kMaxData - cur.size()) / 2;
            if (room == 0) {
                flush();
                cur.append(char(1));
                continue;
            }
            const qsizetype n = qMin(room, rest.size());
            PutUtf16(cur, rest.left(n));
            rest = rest.mid(n);
        }
    }
    flush();
}

void InitGsf() {
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

}  // namespace

void XlsSheet::Reserve(qsizetype cells) {
    m_cells.reserve(cells);
    // The string index grows as it fills: sized for every cell, a list of 40,000 rows spread its
    // far fewer distinct texts over a table too large for the cache.
}

void XlsSheet::AddText(int row, int col, const QString& text) {
    if (text.isEmpty() || row < 0 || row > kMaxRow || col < 0 || col > kMaxCol) return;
    // One cell holds at most 32,767 characters.
    const QString t = text.left(32767);
    auto it = m_index.constFind(t);
    if (it == m_index.constEnd()) {
        it = m_index.insert(t, quint32(m_strings.size()));
        m_strings.append(t);
    }
    m_cells.append({quint16(row), quint16(col), false, it.value(), 0});
    m_lastRow = qMax(m_lastRow, row);
    m_lastCol = qMax(m_lastCol, col);
}

void XlsSheet::AddNumber(int row, int col, double value) {
    if (row < 0 || row > kMaxRow || col < 0 || col > kMaxCol) return;
    m_cells.append({quint16(row), quint16(col), true, 0, value});
    m_lastRow = qMax(m_lastRow, row);
    m_lastCol = qMax(m_lastCol, col);
}

QByteArray XlsSheet::WorkbookStream(const QString& sheetName) const {
    QByteArray out;
    out.reserve(m_cells.size() * 14 + m_strings.size() * 24 + 2048);
    // ---- workbook globals
    Record(out, kBof, Bof(0x0005));
    {
        QByteArray d;
        Put16(d, 1200);  // UTF-16
        Record(out, kCodePage, d);
    }
    {
        QByteArray d;
        Put16(d, 0);
        Put16(d, 0);
        Put16(d, 0x3A5C);
        Put16(d, 0x23BE);
        Put16(d, 0x0038);  // scroll bars and sheet tabs shown
        Put16(d, 0);       // active sheet
        Put16(d, 0);       // first tab shown
        Put16(d, 1);       // tabs selected
        Put16(d, 0x0258);  // tab bar width ratio
        Record(out, kWindow1, d);
    }
    // Four fonts (font index 4 does not exist in BIFF).
    for (int i = 0; i < 4; ++i) Record(out, kFont, Font());
    // Fifteen style formats, then the cell format.
    for (int i = 0; i < 15; ++i) Record(out, kXf, Xf(true));
    Record(out, kXf, Xf(false));
    {
        QByteArray d;
        Put16(d, 0x8000);   // built-in style of format 0
        d.append(char(0));  // "Normal"
        d.append(char(char(0xFF)));
        Record(out, kStyle, d);
    }
    const QString name = sheetName.left(31);
    const qsizetype boundSheetAt = out.size();
    {
        QByteArray d;
        Put32(d, 0);  // the sheet's BOF offset, written below
        Put16(d, 0);  // visible worksheet
        d.append(char(name.size()));
        d.append(char(1));
        PutUtf16(d, name);
        Record(out, kBoundSheet, d);
    }
    quint32 textCells = 0;
    for (const Cell& c : m_cells) textCells += c.number ? 0 : 1;
    SharedStrings(out, m_strings, textCells);
    Record(out, kEof, QByteArray());

    // ---- the sheet
    qToLittleEndian(quint32(out.size()), out.data() + boundSheetAt + 4);
    Record(out, kBof, Bof(0x0010));
    {
        QByteArray d;
        Put32(d, 0);
        Put32(d, quint32(m_lastRow + 1));
        Put16(d, 0);
        Put16(d, quint16(m_lastCol + 1));
        Put16(d, 0);
        Record(out, kDimensions, d);
    }
    {
        QByteArray d;
        Put16(d, 0x06B6);  // grid lines, headers, zeros shown; the sheet selected and shown
        Put16(d, 0);
        Put16(d, 0);
        Put16(d, 0x40);  // automatic grid-line colour
        Put16(d, 0);
        Put16(d, 0);
        Put16(d, 0);
        Put32(d, 0);
        Record(out, kWindow2, d);
    }
    // Cell records are written straight into the stream (14 or 18 bytes each).
    for (const Cell& c : m_cells) {
        char b[22];
        if (c.number) {
            qToLittleEndian<quint16>(kNumber, b);
            qToLittleEndian<quint16>(14, b + 2);
        } else {
            qToLittleEndian<quint16>(kLabelSst, b);
            qToLittleEndian<quint16>(10, b + 2);
        }
        qToLittleEndian<quint16>(c.row, b + 4);
        qToLittleEndian<quint16>(c.col, b + 6);
        qToLittleEndian<quint16>(kCellXf, b + 8);
        if (c.number) {
            quint64 bits;
            std::memcpy(&bits, &c.value, 8);
            qToLittleEndian<quint64>(bits, b + 10);
            out.append(b, 18);
        } else {
            qToLittleEndian<quint32>(c.sst, b + 10);
            out.append(b, 14);
        }
    }
    Record(out, kEof, QByteArray());
    return out;
}

QByteArray XlsSheet::FileBytes(const QString& sheetName, QString* error) const {
    InitGsf();
    const QByteArray stream = WorkbookStream(sheetName);
    GsfOutput* sink = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    bool ok = ole != nullptr;
    if (ok) {
        GsfOutput* book = gsf_outfile_new_child(ole, "Workbook", FALSE);
        ok = book && gsf_output_write(book, gsf_off_t(stream.size()), reinterpret_cast<const guint8*>(stream.constData()));
        if (book) {
            ok = gsf_output_close(book) && ok;
            g_object_unref(book);
        }
        ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
        g_object_unref(ole);
    }
    QByteArray bytes;
    if (ok) {
        const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
        bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(gsf_output_size(sink)));
    }
    if (!gsf_output_is_closed(sink)) gsf_output_close(sink);
    g_object_unref(sink);
    if (!ok && error) *error = QStringLiteral("the OLE2 container could not be written");
    return bytes;
}

bool XlsSheet::Save(const QString& path, const QString& sheetName, QString* error) const {
    const QByteArray bytes = FileBytes(sheetName, error);
    if (bytes.isEmpty()) return false;
    // A sheet lists members (names, phones): the owner's only, like the day logs, also where it
    // replaces a sheet of before; a link at the name is replaced, never written through.
    return WriteOwnFile(path, bytes, error, 0600, FileMode::Given);
}
