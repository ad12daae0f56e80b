#pragma once
// An Excel 97-2003 workbook (BIFF8 records in an OLE2 compound file, the ".xls" Excel opens
// without asking) with one sheet of text and number cells.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

class XlsSheet {
public:
    // BIFF8's last row and column.
    static constexpr int kMaxRow = 65535;
    static constexpr int kMaxCol = 255;

    // Room for about this many cells, so a long list is not copied again and again as it grows.
    void Reserve(qsizetype cells);
    // Cells are added row by row, left to right; an empty text is a blank cell and is left out.
    void AddText(int row, int col, const QString& text);
    void AddNumber(int row, int col, double value);

    // The Workbook stream's records.
    QByteArray WorkbookStream(const QString& sheetName) const;
    // The whole file: the stream inside an OLE2 container. Empty with *error set on failure.
    QByteArray FileBytes(const QString& sheetName, QString* error = nullptr) const;
    // The file written through a temporary file and a rename, so a reader never meets half a
    // workbook and a failed write keeps the earlier one; mode 0600.
    bool Save(const QString& path, const QString& sheetName, QString* error = nullptr) const;

private:
    struct Cell {
        quint16 row, col;
        bool number;
        quint32 sst;   // text cells: the string's index
        double value;  // number cells
    };
    QVector<Cell> m_cells;
    QVector<QString> m_strings;
    QHash<QString, quint32> m_index;
    int m_lastRow = -1, m_lastCol = -1;
};
