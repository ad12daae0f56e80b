/*
 * Turns an .xls file into plain Qt values, so that a test can compare cells without touching
 * FreeXL itself. ReadWorkbook fills a Workbook and closes the library's handle before returning;
 * the strings in it are copies and outlive the handle.
 */
#pragma once
// Reads an exported workbook back with FreeXL, as another program would: its BIFF version, its
// sheets and the cells of the first sheet (text, or a number written with QString::number).
#include <freexl.h>

#include <QString>
#include <QStringList>
#include <QVector>

namespace testenv {

// cells and numeric have the same shape, both counted from 0. The accessors go through value(), so
// a position outside the sheet reads as "" and false instead of asserting.
struct Workbook {
    bool opened = false;
    unsigned biff = 0;
    QStringList sheets;
    QVector<QStringList> cells;  // [row][col]; "" for an empty cell
    QVector<QVector<bool>> numeric;
    QString at(int row, int col) const { return cells.value(row).value(col); }
    bool isNumber(int row, int col) const { return numeric.value(row).value(col); }
};

inline Workbook ReadWorkbook(const QString& path) {
    Workbook w;
    const void* h = nullptr;
    if (freexl_open(path.toUtf8().constData(), &h) != FREEXL_OK) {
        freexl_close(h);
        return w;
    }
    w.opened = true;
    unsigned info = 0;
    freexl_get_info(h, FREEXL_BIFF_VERSION, &info);
    w.biff = info;
    // info is used again here: from this call on it holds the number of sheets, which bounds the
    // loop and guards the selection of sheet 0.
    freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &info);
    for (unsigned i = 0; i < info; ++i) {
        const char* name = nullptr;
        freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &name);
        w.sheets << QString::fromUtf8(name);
    }
    unsigned rows = 0;
    unsigned short cols = 0;
    if (info > 0 && freexl_select_active_worksheet(h, 0) == FREEXL_OK && freexl_worksheet_dimensions(h, &rows, &cols) == FREEXL_OK) {
        for (unsigned r = 0; r < rows; ++r) {
            QStringList row;
            QVector<bool> num;
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                QString text;
                bool isNum = false;
                if (freexl_get_cell_value(h, r, c, &v) == FREEXL_OK) {
                    switch (v.type) {
                    case FREEXL_CELL_INT:
                        text = QString::number(v.value.int_value);
                        isNum = true;
                        break;
                    case FREEXL_CELL_DOUBLE:
                        // QString::number keeps six significant digits by default, so a cell of
                        // 1234567.0 reads "1.23457e+06".
                        text = QString::number(v.value.double_value);
                        isNum = true;
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT: text = QString::fromUtf8(v.value.text_value); break;
                    // Other kinds of cell, dates among them, stay "" and not numeric, yet still
                    // take their place in the row so later columns don't shift.
                    default: break;
                    }
                }
                row << text;
                num << isNum;
            }
            w.cells << row;
            w.numeric << num;
        }
    }
    freexl_close(h);
    return w;
}

}  // namespace testenv
