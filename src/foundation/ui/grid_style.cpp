/*
 * Sets up a grid's columns, colours and header row from a layout. SetUpGrid drives the rest: it
 * sizes the grid, turns each column's number code into a cell type and applies one colour scheme.
 * Each scheme runs through ApplyScheme, which ends by storing a header painter in the grid. That
 * painter runs later, when the grid draws, and reads the header text at that moment.
 */
#include "foundation/ui/grid_style.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "foundation/app_globals.h"
#include "foundation/lib_error.h"
#include "foundation/lib_log.h"
#include "platform/ui/cmd_panel.h"
#include "platform/image_list.h"

namespace {
// With the default rounding mode a half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

GridColumnType Text(GridCellKind kind, Qt::Alignment h) {
    GridColumnType t;
    t.kind = kind;
    t.hAlign = h;
    t.wordWrap = true;
    t.vCentre = true;
    return t;
}

GridColumnType Number(Qt::Alignment h, bool sep, int decimals, bool negRed) {
    GridColumnType t;
    t.kind = GridCellKind::Number;
    t.hAlign = h;
    t.wordWrap = false;
    t.vCentre = true;
    t.showSeparator = sep;
    t.separator = QStringLiteral(",");
    t.decimals = decimals;
    t.negativeRed = negRed;
    return t;
}

// The four pictures need not differ: code 15 passes picture 3 twice.
GridColumnType Check(int p0, int p1, int p2, int p3) {
    GridColumnType t;
    t.kind = GridCellKind::CheckBox;
    t.hAlign = Qt::AlignHCenter;
    t.checkCentre = true;
    const int pics[4] = {p0, p1, p2, p3};
    for (int s = 0; s < 4; ++s) {
        imgGlobal().ListImage(pics[s]);  // a missing picture fails the call
        t.checkPictures[s] = pics[s];
    }
    return t;
}
}  // namespace

// On an unknown code out is left as it was and false comes back, so a caller must test the result
// before using it. Only code 17 reads listText, cut at tabs with empty parts dropped: "a", two
// tabs and "b" give two items.
bool CellTypeForCode(int code, const QString& listText, GridColumnType& out) {
    const Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    switch (code) {
    case 0: out = Text(GridCellKind::Edit, L); break;
    case 1: out = Text(GridCellKind::Edit, C); break;
    case 2: out = Text(GridCellKind::Edit, R); break;
    case 3: out = Text(GridCellKind::StaticText, L); break;
    case 4: out = Text(GridCellKind::StaticText, C); break;
    case 5: out = Text(GridCellKind::StaticText, R); break;
    case 6: out = Number(L, false, 0, false); break;
    case 7: out = Number(C, false, 0, false); break;
    case 8: out = Number(R, false, 0, false); break;
    case 9: out = Number(C, true, 0, true); break;
    case 10: out = Number(R, true, 0, true); break;
    case 11: out = Number(C, false, 0, true); break;
    case 12: out = Number(R, false, 0, true); break;
    case 13: out = Number(R, false, 2, true); break;
    case 14: out = Check(1, 2, 3, 4); break;
    case 15: out = Check(1, 14, 3, 3); break;
    case 16:
        out = GridColumnType();
        out.kind = GridCellKind::Picture;
        out.pictStretch = out.pictMaintainScale = out.pictCentre = true;
        break;
    case 17:
        out = GridColumnType();
        out.kind = GridCellKind::Combo;
        out.comboItems = listText.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        break;
    case 18: out = Number(R, true, 1, true); break;
    default: return false;
    }
    out.set = true;
    return true;
}

// The caller's Row is put back at the end, while Col stays on the column just set. A code without
// a type leaves the column's present type alone.
void Spread_SetCellType(SpreadGrid& grid, int col, int code, const QString& listText) {
    const int keepRow = grid.Row;
    grid.Row = -1;
    grid.Col = col;
    GridColumnType t;
    if (CellTypeForCode(code, listText, t)) grid.SetColumnType(col, t);
    grid.Row = keepRow;
}

namespace {
// The name serves only the log line; the numbers go through VbColor before they reach the grid.
struct Scheme {
    const char* name;
    qint64 oddBack, oddFore, evenBack, evenFore, gray, grid, selBack, selFore, shadow, shadowText, shadowDark;
};

// step is raised before each call, so the log tells which one threw: a failure in SetGridColor is
// written as [4]. A standard exception ends here, and the caller carries on with the colours set
// up to that point.
void ApplyScheme(SpreadGrid& grid, const Scheme& s, HeaderStyle style) {
    int step = 0;
    try {
        const bool redraw = grid.ReDraw();
        step = 1;
        // Drawing is switched off only if it was on, and the last call restores the state found,
        // so a caller that had already stopped drawing keeps it stopped.
        if (redraw) grid.SetReDraw(false);
        step = 2;
        grid.SetOddEvenRowColor(VbColor(s.oddBack), VbColor(s.oddFore), VbColor(s.evenBack), VbColor(s.evenFore));
        step = 3;
        grid.SetGrayAreaBackColor(VbColor(s.gray));
        step = 4;
        grid.SetGridColor(VbColor(s.grid));
        step = 5;
        grid.SetSelColors(VbColor(s.selBack), VbColor(s.selFore));
        step = 6;
        grid.SetShadowColors(VbColor(s.shadow), VbColor(s.shadowText), VbColor(s.shadowDark));
        step = 7;
        UseHeaderPainter(grid, style);
        grid.SetReDraw(redraw);
    } catch (const std::exception& e) {
        // Only a RaisedError carries a number and description; any other standard exception is
        // logged with number 0 and its what() text.
        const RaisedError* re = dynamic_cast<const RaisedError*>(&e);
        LogWrite(QStringLiteral("e)Spread->") + QString::fromUtf8(s.name) + QStringLiteral("(SPR:=") + grid.objectName() +
                     QStringLiteral(")[") + QString::number(step) + QStringLiteral("](") + QString::number(re ? re->number : 0) +
                     QStringLiteral(")") + (re ? re->description : QString::fromUtf8(e.what())),
                 QStringLiteral("1"));
    }
}
}  // namespace

void 스프레드_색상초기화4(SpreadGrid& grid) {
    ApplyScheme(grid,
                {"스프레드_색상초기화4", 0xF0FEF6, 0x0, 0xFFFFFF, 0x0, 0xFFFFFF, 0xF3E6D9, 0xE6D3F9, -1, 0xF4F4F4, 0x707070, -1},
                HeaderStyle::Gradient);
}

// Differs from 스프레드_색상초기화4 only in the selection background and the shadow colour.
void 스프레드_색상초기화41_F(SpreadGrid& grid) {
    ApplyScheme(grid,
                {"스프레드_색상초기화41_F", 0xF0FEF6, 0x0, 0xFFFFFF, 0x0, 0xFFFFFF, 0xF3E6D9, 0xFFF8F0, -1, 0xFBF5F0, 0x707070, -1},
                HeaderStyle::Gradient);
}

// The grid lines have the same colour as the odd rows, so they do not show there.
void 스프레드_색상초기화7(SpreadGrid& grid) {
    ApplyScheme(grid,
                {"스프레드_색상초기화7", 0xFFFFFF, 0x0, 0xFFFDFB, 0x0, 0xFFFFFF, 0xFFFFFF, 0xECFFFB, -1, 0xFFFDFB, 0x707070, -1},
                HeaderStyle::Flat);
}

// Runs from the first colour at i = 0 to the second at i = 19; i = 10 gives (210, 222, 235). Past
// 19 it goes on getting lighter, and the limits keep each part within 0 to 255.
QColor HeaderGradientColour(int i) {
    const int s[3] = {189, 206, 226}, e[3] = {229, 236, 244};
    int c[3];
    for (int k = 0; k < 3; ++k) c[k] = qMin(255, RoundEven(s[k] - i * (s[k] - e[k]) / 19.0));
    return QColor(qMax(0, c[0]), qMax(0, c[1]), qMax(0, c[2]));
}

// Paints row 0 only. right is the first pixel past the cell, but in the gradient style bottom is
// itself a painted row.
void PaintGridHeaderCell(QPainter& p, const QString& text, int row, int left, int top, int right, int bottom, HeaderStyle style) {
    if (row != 0) return;
    const int w = right - left;
    auto line = [&](int y, const QColor& c) { p.fillRect(QRect(left, y, w, 1), c); };
    if (style == HeaderStyle::Flat) {
        p.fillRect(QRect(left, top, w, bottom - top), QColor(232, 246, 255));
    } else {
        const int h = bottom - top;
        line(top, QColor(246, 247, 251));
        line(top + 1, QColor(209, 218, 233));
        line(top + 2, QColor(183, 199, 222));
        // With top 0 and bottom 22, i runs from 1 to 19 and fills rows 2 to 20. The closing lines
        // must come after it, since the first of them covers the loop's last row.
        for (int i = 1; i <= h - 3; ++i) line(top + i + 1, HeaderGradientColour(i));
        line(bottom - 2, QColor(239, 244, 250));
        line(bottom - 1, QColor(205, 217, 231));
        line(bottom, QColor(152, 176, 200));
    }
    p.setPen(Qt::black);
    p.drawText(QRect(left, top, w, bottom - top), Qt::AlignCenter | Qt::TextSingleLine, text);
}

// Takes the edges in twips, with 15 to the pixel when no scale is set: 300 becomes 20. Each edge
// is rounded by itself, not the width, so two cells that share an edge meet on the same pixel.
void PaintGridHeaderCellTwips(QPainter& p, const QString& text, int row, int leftTw, int topTw, int rightTw, int bottomTw,
                              HeaderStyle style) {
    const double tx = gTwipsPerPixelX > 0 ? gTwipsPerPixelX : 15, ty = gTwipsPerPixelY > 0 ? gTwipsPerPixelY : 15;
    PaintGridHeaderCell(p, text, row, RoundEven(leftTw / tx), RoundEven(topTw / ty), RoundEven(rightTw / tx),
                        RoundEven(bottomTw / ty), style);
}

void UseHeaderPainter(SpreadGrid& grid, HeaderStyle style) {
    SpreadGrid* g = &grid;
    // The grid holds this painter itself, so the pointer refers to the painter's own holder.
    // QRect's right() is the last pixel inside, hence the + 1: a cell 80 wide from 0 passes 80.
    grid.OwnerDraw = [g, style](QPainter& p, const QRect& r, int col, int row) {
        // The grid's header section is r; its last pixel row is the bottom line.
        PaintGridHeaderCell(p, g->Text(col, row), row, r.left(), r.top(), r.right() + 1, r.bottom(), style);
    };
}

// headers and widths count from column 0, but codes start at column 1: codes[0] is for column 1.
// The lists may be shorter than the column count; columns past their end are not touched, nor is
// the type of one with a negative code.
void SetUpGrid(SpreadGrid& grid, const GridLayout& l) {
    grid.SetMaxRows(0);
    grid.SetMaxCols(l.cols);
    grid.SetMode(l.mode);
    grid.SetVerticalScrollOnly();
    grid.SetRowHeight(-1, l.rowHeight);
    // Must follow the call for row -1, so that the header keeps a height of its own.
    grid.SetRowHeight(0, l.headerHeight);
    grid.SetFontSize(l.cellFontSize > 0 ? l.cellFontSize : l.fontSize);
    grid.SetRowHeaderFontSize(l.rowHeaderFontSize > 0 ? l.rowHeaderFontSize : l.fontSize);
    grid.SetHeaderFontSize(l.fontSize);
    for (int c : l.hidden) grid.SetColHidden(c, true);
    for (int c = 0; c < l.headers.size(); ++c) grid.SetText(c, 0, l.headers.at(c));
    for (int c = 0; c < l.widths.size(); ++c) grid.SetColWidth(c, l.widths.at(c));
    for (int k = 0; k < l.codes.size(); ++k)
        if (l.codes.at(k) >= 0) Spread_SetCellType(grid, k + 1, l.codes.at(k), QString());
    switch (l.scheme) {
    case GridScheme::Ledger4: 스프레드_색상초기화4(grid); break;
    case GridScheme::List41F: 스프레드_색상초기화41_F(grid); break;
    case GridScheme::Menu7: 스프레드_색상초기화7(grid); break;
    // The other schemes install their painter themselves; without one it has to be done here, as
    // the header cells are made owner-drawn below in every case.
    case GridScheme::None: UseHeaderPainter(grid, HeaderStyle::Gradient); break;
    }
    for (int c = 0; c <= l.cols; ++c) grid.SetHeaderOwnerDrawn(c, true);
}

// Widens col to hold the text and takes the difference from giver, so the total stays the same.
// With a 60 px text, need is 68; a col of 50 grows by 18 and a giver of 100 drops to 82. A col
// already wide enough is never narrowed. A giver with less than the difference stops at 0, and the
// total then grows.
void FitColumnTo(SpreadGrid& grid, int col, int giver, const QString& widest) {
    // The cell's text stands 3 px inside each side, beside a 1 px grid line.
    const int need = QFontMetrics(grid.font()).horizontalAdvance(widest) + 8;
    const int more = need - grid.ColWidth(col);
    if (more <= 0) return;
    grid.SetColWidth(giver, qMax(0, grid.ColWidth(giver) - more));
    grid.SetColWidth(col, need);
}
