#pragma once
// The spreadsheet grid, addressed as the screens do: columns and rows from 1, column 0 the
// row-header column (it shows the row number, or the text a screen wrote into it; a sort leaves
// it in place) and row 0 the header row.
// Widths and heights are pixels. Colours are QColor; use VbColor(&HBBGGRR) for written values.
// A QTableView over a model of its own: each column's cell texts in one character buffer, the
// kinds per column and only the colours and pictures that single cells were given, so a list of
// tens of thousands of members costs about what its texts take.
#include <QColor>
#include <QTableView>
#include <QVector>
#include <functional>

class QPainter;

enum class GridCellKind { Edit = 1, StaticText = 5, Combo = 8, Picture = 9, CheckBox = 10, OwnerDrawn = 11, Number = 13 };
enum class GridMode { Normal, ReadOnly, SingleRow };

// How one column's cells look (all data rows of it).
struct GridColumnType {
    GridCellKind kind = GridCellKind::StaticText;
    Qt::Alignment hAlign = Qt::AlignLeft;
    bool wordWrap = true;
    bool vCentre = true;
    // a cell one line high: drawn on one line, its line breaks shown as blanks (the export
    // keeps them)
    bool oneLine = false;
    // number cells
    bool showSeparator = false;
    QString separator = QStringLiteral(",");
    int decimals = 0;
    bool negativeRed = false;
    bool signAllowed = true;  // a whole-number cell's editor takes a sign
    // check cells: ImgBtn3-like picture numbers of imgGlobal for the four slots
    // (0 unchecked, 1 checked, 2 unchecked grey, 3 checked grey); 0 = drawn box
    int checkPictures[4] = {0, 0, 0, 0};
    bool checkCentre = true;
    // picture cells
    bool pictStretch = false, pictMaintainScale = false, pictCentre = false;
    // combo cells
    QStringList comboItems;
    bool set = false;  // false: the column never got a type (plain text)
};

class SpreadModel;

class SpreadGrid : public QTableView {
public:
    explicit SpreadGrid(QWidget* parent = nullptr);

    // ---- size
    int MaxRows() const;
    void SetMaxRows(int n);  // 0 drops every data row
    int MaxCols() const;
    void SetMaxCols(int n);

    // ---- the current cell of property access (.Row / .Col); -1 = all rows / all columns
    int Row = 0;
    int Col = 0;

    // ---- cell values (row 0 = the header texts)
    QString Text(int col, int row) const;  // what the cell shows (numbers formatted)
    void SetText(int col, int row, const QString& text);
    QString Value(int col, int row) const;  // the raw value ("1"/"0" for check cells)
    bool Checked(int col, int row) const;
    void SetChecked(int col, int row, bool on);
    QColor CellForeColor(int col, int row) const;  // the text colour the cell is drawn with
    void SetCellBackColor(int col, int row, const QColor& c);
    void SetCellForeColor(int col, int row, const QColor& c);
    // Bulk writes of long lists, each one operation with one repaint: every data row of a
    // column set to one text, and rows[i] written into row firstRow + i (its texts into cols in
    // order).
    void SetColumnText(int col, const QString& text);
    void SetRowTexts(int firstRow, const QList<int>& cols, const QVector<QStringList>& rows);
    // The same from a source that keeps its texts (views into a reply): text(i, k) is the text of
    // row firstRow + i in cols[k], for i below count.
    void SetRowTexts(int firstRow, int count, const QList<int>& cols, const std::function<QStringView(int i, int k)>& text);

    // ---- look
    void SetColHidden(int col, bool hidden);
    bool ColHidden(int col) const;
    void SetColWidth(int col, int px);
    int ColWidth(int col) const;
    // row -1 = every data row (also rows added later); row 0 = the header row.
    void SetRowHeight(int row, int px);
    int RowHeightPx(int row) const;
    void SetFontSize(double points);           // the whole grid
    void SetRowHeaderFontSize(double points);  // column 0
    void SetHeaderFontSize(double points);     // row 0
    void SetVerticalScrollOnly();
    void SetMode(GridMode m);
    GridMode Mode() const { return m_mode; }

    // ---- cell kinds: the type of every data row of a column
    void SetColumnType(int col, const GridColumnType& t);
    GridColumnType ColumnType(int col) const;
    // Header cell of `col` owner-drawn (painted by OwnerDraw) or plain.
    void SetHeaderOwnerDrawn(int col, bool on);
    bool HeaderOwnerDrawn(int col) const;
    // The owner-draw event: (painter, cell rectangle in pixels, column, row).
    std::function<void(QPainter&, const QRect&, int col, int row)> OwnerDraw;

    // ---- colours (invalid QColor = the grid's default)
    void SetOddEvenRowColor(const QColor& oddBack, const QColor& oddFore, const QColor& evenBack, const QColor& evenFore);
    void SetGrayAreaBackColor(const QColor& c);
    void SetGridColor(const QColor& c);
    void SetSelColors(const QColor& back, const QColor& fore);
    void SetShadowColors(const QColor& headerBack, const QColor& headerText, const QColor& dark);
    QColor OddBack() const { return m_oddBack; }
    QColor EvenBack() const { return m_evenBack; }
    QColor GridLineColor() const { return m_gridColor; }
    QColor SelBack() const { return m_selBack; }
    QColor ShadowBack() const { return m_shadowBack; }
    QColor ShadowText() const { return m_shadowText; }

    // ---- redraw
    void SetReDraw(bool on);
    bool ReDraw() const { return m_redraw; }

    // Opens the editor of an edit, number or combo cell, as a double click on it does.
    void EditCell(int col, int row);
    // Writes a cell still being edited into the grid and closes its editor (nothing when none).
    void CommitEdit();

    // ---- active cell
    void SetActiveCell(int col, int row);
    int ActiveRow() const;
    int ActiveCol() const;

    // ---- sort: every data row as a unit by one column; the row numbers stay 1..n.
    // numeric: compare the cells as numbers (text order otherwise).
    void SortRows(int col, bool ascending, bool numeric = false);

    // ---- events (column, row); header clicks give row 0
    std::function<void(int col, int row)> Click;
    std::function<void(int col, int row)> DblClick;
    // A check cell was toggled by the user.
    std::function<void(int col, int row)> ButtonClicked;

    // ---- export: the header row and the data rows as an Excel 97-2003 workbook (one sheet),
    // hidden columns left out; row numbers, check cells (1 / 0) and number cells as numbers,
    // everything else as text (a one-line column's with its line breaks). Rows past the
    // format's 65,535 are left out. An existing file is replaced only by a complete one. With
    // logPath, one line per export is appended there (time, file, rows, "OK" or the failure).
    // leftOut, when given, is set to the number of rows past the format's last. False on failure.
    bool ExportToExcel(const QString& path, const QString& sheetName, const QString& logPath = QString(),
                       int* leftOut = nullptr) const;

    // Qt geometry helpers (tests): the viewport rectangle of a data cell.
    QRect CellRect(int col, int row) const;
    // The part of a data cell its text is drawn in, and the font it is drawn with: the grid's,
    // or a smaller one where the grid's would cut a figure (a date, a phone number, an amount,
    // a barcode: IsFigureText) that a smaller size shows whole on one line. Free text keeps the
    // grid's. The size is told once per cell and kept until its text, its column's kind or
    // width, or the grid's font changes.
    QRect CellTextRect(int col, int row) const;
    QFont CellFont(int col, int row) const;
    // Fitting of figures on (the default) or off, for measuring what it costs.
    void SetFitFigures(bool on);

private:
    friend class SpreadDelegate;
    friend class SpreadHeader;
    QModelIndex CellIndex(int col, int row) const;
    QFont FittedCellFont(const QFont& font, int col, int row, const QString& text, int room) const;
    void ApplyPalette();

    SpreadModel* m_model = nullptr;
    GridMode m_mode = GridMode::Normal;
    QMap<int, bool> m_ownerDrawnHeader;
    QColor m_oddBack, m_oddFore, m_evenBack, m_evenFore, m_grayArea, m_gridColor, m_selBack, m_selFore, m_shadowBack,
        m_shadowText, m_shadowDark;
    int m_rowHeight = 20;
    bool m_rowHeightsVary = false;  // a data row was given a height of its own
    bool m_redraw = true;
    bool m_fitFigures = true;
    class SpreadHeader* m_header = nullptr;
};
