#pragma once
// Shared grid styling: cell-type codes, the three colour schemes, the set-up order and the
// owner-drawn header painter.
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include "platform/ui/spread_grid.h"

class QPainter;

// Cell-type codes 0-18 for every data row of one column; other codes change nothing.
// Codes 14 and 15 take their check pictures from imgGlobal (raises when one is missing).
void Spread_SetCellType(SpreadGrid& grid, int col, int code, const QString& listText = QString());
// The column type of a code (false for codes outside 0-18).
bool CellTypeForCode(int code, const QString& listText, GridColumnType& out);

// Colour schemes (member ledger dialogs, list screens, menu screens). They keep the redraw
// state and set the header painter style (gradient for 4 and 41_F, flat for 7).
void 스프레드_색상초기화4(SpreadGrid& grid);
void 스프레드_색상초기화41_F(SpreadGrid& grid);
void 스프레드_색상초기화7(SpreadGrid& grid);

enum class HeaderStyle { Gradient, Flat };

// The header painter on a rectangle in pixels (left, top, right, bottom; a fill of line y
// covers y to y + 1 across the cell). Draws nothing when row != 0.
void PaintGridHeaderCell(QPainter& p, const QString& text, int row, int left, int top, int right, int bottom,
                         HeaderStyle style = HeaderStyle::Gradient);
// The same with the rectangle in twips (converted with gTwipsPerPixelX / Y, halves to even).
void PaintGridHeaderCellTwips(QPainter& p, const QString& text, int row, int leftTw, int topTw, int rightTw, int bottomTw,
                              HeaderStyle style = HeaderStyle::Gradient);
// The colour of gradient line i (1-based).
QColor HeaderGradientColour(int i);
// Makes the grid paint its owner-drawn header cells with PaintGridHeaderCell in this style.
void UseHeaderPainter(SpreadGrid& grid, HeaderStyle style);

enum class GridScheme { None, Ledger4, List41F, Menu7 };

// A screen's grid as values; SetUpGrid applies them in the set-up order: no rows, columns,
// mode, vertical scroll bar, row heights (all, then header), font sizes, hidden columns,
// header texts, widths, cell types, colour scheme, every header cell owner-drawn.
struct GridLayout {
    int cols = 0;  // highest column index
    GridMode mode = GridMode::SingleRow;
    int rowHeight = 20;
    int headerHeight = 20;
    double fontSize = 9;            // whole grid, row-header column and header row
    double cellFontSize = 0;        // the data cells when set (fontSize then serves the header row and column 0)
    double rowHeaderFontSize = -1;  // the row-header column when it differs (-1: fontSize)
    QList<int> hidden;              // in the order given
    QStringList headers;            // columns 0.. ("NO", "AN", ...)
    QList<int> widths;              // columns 0.., pixels
    QList<int> codes;               // columns 1..; -1 = no code
    GridScheme scheme = GridScheme::List41F;
};
void SetUpGrid(SpreadGrid& grid, const GridLayout& layout);
// Widens column `col` so that `widest` fits it in the grid's font, taking the pixels from
// column `giver`: the grid keeps its width.
void FitColumnTo(SpreadGrid& grid, int col, int giver, const QString& widest);
