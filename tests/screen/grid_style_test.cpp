/*
 * Checks how the grid draws its header, formats cells by type code, takes colour schemes and
 * layouts, sorts, answers the mouse and exports workbooks. Painting tests draw into an off-screen
 * image and compare single pixels. Grid tests drive a SpreadGrid through its setters and read the
 * result back through its getters. Export tests write a file into the program folder and read it
 * back with testenv::ReadWorkbook, so they judge the stored bytes and not the grid's state. The
 * picture list behind imgGlobal() and the program folder lie outside the grids, and some tests
 * depend on what they hold.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "common/test_env.h"
#include "common/workbook_reader.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_error.h"
#include "platform/image_list.h"

namespace {
// The alpha byte is masked off here and in Rgb alike, so colours compare equal whatever alpha the
// image format reports.
QRgb Px(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b) & 0xFFFFFF; }

// Magenta is no header colour, so a pixel still (255, 0, 255) was not painted. The cell spans x 0
// to 30, and both top and bottom are painted rows: Header(5, 25) colours rows 5 to 25, 21 in all.
QImage Header(int top, int bottom, HeaderStyle style = HeaderStyle::Gradient, int row = 0, int height = 40) {
    QImage img(30, height, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    PaintGridHeaderCell(p, QString(), row, 0, top, 30, bottom, style);
    return img;
}
}  // namespace

// Gradient line i lies at top + 1 + i. The expected reds follow 189 + i * 40 / 19: i = 2 gives
// 193.2, seen as 193 at y = 8, and i = 16 gives 222.7, seen as 223 at y = 22.
TEST(HeaderPainter, TwentyPixelCellRowByRow) {
    const QImage img = Header(5, 25);  // h = 20
    // Every pixel of a row has the same colour, left to right.
    for (int y = 5; y <= 25; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(Px(img, x, y), Px(img, 0, y)) << "row " << y;
    EXPECT_EQ(Px(img, 0, 5), Rgb(246, 247, 251));
    EXPECT_EQ(Px(img, 0, 6), Rgb(209, 218, 233));
    // top 3 is covered by the first gradient line
    EXPECT_EQ(Px(img, 0, 7), Rgb(191, 208, 227));
    EXPECT_EQ(Px(img, 0, 8), Rgb(193, 209, 228));  // i = 2: 193.2, 209.2, 227.9
    // gradient lines run to top + 18 (i = 17), then the bottom colours cover the last three
    EXPECT_EQ(Px(img, 0, 5 + 17), Rgb(223, 231, 241));  // i = 16: 222.7, 231.3, 241.2
    // Line i = 17 falls on y = 23, which is also bottom - 2. The bottom colours must therefore be
    // drawn after the gradient, or this row would show a gradient colour.
    EXPECT_EQ(Px(img, 0, 5 + 18), Rgb(239, 244, 250));
    EXPECT_EQ(Px(img, 0, 5 + 19), Rgb(205, 217, 231));
    EXPECT_EQ(Px(img, 0, 5 + 20), Rgb(152, 176, 200));
    // nothing outside the cell
    EXPECT_EQ(Px(img, 0, 4), Rgb(255, 0, 255));
    EXPECT_EQ(Px(img, 0, 26), Rgb(255, 0, 255));
}

// The gradient's step does not depend on the cell's height. It meets its end colour at i = 19 in a
// cell of 30 as it would in one of 20, and further lines add the same step: red 229 + 2.1 gives
// 231.
TEST(HeaderPainter, TallCellReachesTheEndColourAndGoesPastIt) {
    const QImage img = Header(0, 30);
    EXPECT_EQ(Px(img, 0, 20), Rgb(229, 236, 244));  // i = 19
    EXPECT_EQ(Px(img, 0, 21), Rgb(231, 238, 245));  // i = 20 continues in the same direction
}

// Rows 10 to 13 are all taken by the top line and the three bottom ones. The closing loop looks
// over the whole image for the colour that stands at top + 2 in a taller cell, so a stray gradient
// line outside the cell is caught too.
TEST(HeaderPainter, CellUnderFourPixelsDrawsNoGradientLine) {
    const QImage img = Header(10, 13);  // h = 3
    EXPECT_EQ(Px(img, 0, 10), Rgb(246, 247, 251));
    EXPECT_EQ(Px(img, 0, 11), Rgb(239, 244, 250));  // bottom - 2 over top 2
    EXPECT_EQ(Px(img, 0, 12), Rgb(205, 217, 231));
    EXPECT_EQ(Px(img, 0, 13), Rgb(152, 176, 200));
    for (int y = 0; y < 40; ++y) EXPECT_NE(Px(img, 0, y), Rgb(191, 208, 227));
}

TEST(HeaderPainter, OtherRowsAreLeftToTheGridAndFlatFillsTheCell) {
    // The last argument is the row. Any pixel painted for row 1 would replace the magenta fill.
    const QImage none = Header(0, 20, HeaderStyle::Gradient, 1);
    for (int y = 0; y < 40; ++y) EXPECT_EQ(Px(none, 3, y), Rgb(255, 0, 255));
    const QImage flat = Header(2, 22, HeaderStyle::Flat);
    EXPECT_EQ(Px(flat, 0, 2), Rgb(232, 246, 255));
    EXPECT_EQ(Px(flat, 29, 21), Rgb(232, 246, 255));
    EXPECT_EQ(Px(flat, 0, 23), Rgb(255, 0, 255));
}

TEST(HeaderPainter, TwipsAreConvertedToPixels) {
    QImage img(30, 40, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    // The right edge converts likewise, 450 / 15 = 30, the image's full width.
    PaintGridHeaderCellTwips(p, QString(), 0, 0, 75, 450, 375);  // 15 twips per pixel: top 5, bottom 25
    p.end();
    EXPECT_EQ(Px(img, 0, 5), Rgb(246, 247, 251));
    EXPECT_EQ(Px(img, 0, 25), Rgb(152, 176, 200));
}

TEST(HeaderPainter, TextIsBlackAndCentred) {
    // No fill is needed: a cell from 0 to 20 paints all 21 rows of the image.
    QImage img(80, 21, QImage::Format_RGB32);
    QPainter p(&img);
    PaintGridHeaderCell(p, QStringLiteral("이름"), 0, 0, 0, 80, 20);
    p.end();
    // These starting values lie outside the image on the far sides, so the first dark pixel
    // replaces both. If no text is drawn darkRight stays -1, and the assertion below stops the
    // test before a meaningless middle is computed.
    int darkLeft = 80, darkRight = -1;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 80; ++x)
            if (qGray(img.pixel(x, y)) < 60) {
                // Under 60 means text: the darkest header colour, (152, 176, 200), has a gray of
                // about 171. The middle of the ink may be 4 pixels off 40, since glyphs do not
                // fill their advance evenly.
                darkLeft = qMin(darkLeft, x);
                darkRight = qMax(darkRight, x);
            }
    ASSERT_GE(darkRight, 0);
    EXPECT_NEAR((darkLeft + darkRight) / 2.0, 40, 4);
}

TEST(CellTypes, NumberFormatsOfCodes13And18AndOthers) {
    SpreadGrid g;
    g.SetMaxCols(4);
    g.SetMaxRows(2);
    Spread_SetCellType(g, 1, 13);
    Spread_SetCellType(g, 2, 18);
    Spread_SetCellType(g, 3, 10);
    Spread_SetCellType(g, 4, 8);
    // Column n holds the n-th code set above. Code 13 gives two decimals without grouping, 18
    // groups and keeps the decimals as typed, 10 groups whole numbers, and 8 leaves the text alone
    // and does not redden a negative.
    struct Case {
        int col;
        QString raw, shown;
        bool red;
    } cases[] = {
        {1, "-1234.5", "-1234.50", true},   {2, "-1234.5", "-1,234.5", true},
        {3, "1234567", "1,234,567", false}, {3, "-5", "-5", true},
        {4, "-1234", "-1234", false},       {2, "1,234.5", "1,234.5", false},
    };
    for (const Case& c : cases) {
        // The cases share row 1, so a column's later case overwrites its earlier one. Column 2
        // goes from a negative to a positive number, which proves that the red is taken back.
        g.SetText(c.col, 1, c.raw);
        EXPECT_EQ(g.Text(c.col, 1), c.shown) << c.col << " " << c.raw.toStdString();
        EXPECT_EQ(g.CellForeColor(c.col, 1) == QColor(255, 0, 0), c.red) << c.col << " " << c.raw.toStdString();
    }
    EXPECT_EQ(g.ColumnType(1).hAlign, Qt::AlignRight);
}

TEST(CellTypes, CodeOutsideTheTableChangesNothing) {
    SpreadGrid g;
    g.SetMaxCols(2);
    g.Row = 7;
    // Code 4 is in the table and gives the column a known type, so a change made by 19 or -1 would
    // show.
    Spread_SetCellType(g, 1, 4);
    Spread_SetCellType(g, 1, 19);
    Spread_SetCellType(g, 1, -1);
    EXPECT_EQ(g.ColumnType(1).kind, GridCellKind::StaticText);
    EXPECT_EQ(g.ColumnType(1).hAlign, Qt::AlignHCenter);
    EXPECT_EQ(g.Row, 7);  // the current row is kept
    // Column 2 has had no valid code before, so this shows that a rejected code does not even mark
    // the column as set.
    Spread_SetCellType(g, 2, 19);
    EXPECT_FALSE(g.ColumnType(2).set);
}

TEST(CellTypes, CheckBoxesTakeTheirPicturesFromImgGlobal) {
    SpreadGrid g;
    g.SetMaxCols(2);
    Spread_SetCellType(g, 1, 14);
    const GridColumnType t = g.ColumnType(1);
    EXPECT_EQ(t.kind, GridCellKind::CheckBox);
    EXPECT_EQ(QList<int>({t.checkPictures[0], t.checkPictures[1], t.checkPictures[2], t.checkPictures[3]}),
              QList<int>({1, 2, 3, 4}));
    Spread_SetCellType(g, 2, 15);
    EXPECT_EQ(g.ColumnType(2).checkPictures[1], 14);
    // A missing picture fails the call; the caller's trap sees it.
    const QPixmap keep = imgGlobal().ListImage(14);
    // The picture list is shared by the whole process, so the removed picture must be put back or
    // later tests would fail on code 15. EXPECT_THROW, unlike an ASSERT, lets the test run on to
    // that step when it fails.
    imgGlobal().Remove(14);
    EXPECT_THROW(Spread_SetCellType(g, 2, 15), RaisedError);
    imgGlobal().Set(14, keep);
}

TEST(ColourSchemes, ListSchemeSetsTheColoursAndKeepsRedraw) {
    SpreadGrid g;
    // Redraw is switched off first because a scheme that ended by simply switching it on would
    // pass unnoticed on a grid that was already redrawing.
    g.SetReDraw(false);
    스프레드_색상초기화41_F(g);
    EXPECT_FALSE(g.ReDraw());
    // The &H literal holds blue in its high byte and red in its low one: F0 is blue, FE green, F6
    // red, the reverse of QColor's argument order.
    EXPECT_EQ(g.OddBack(), QColor(0xF6, 0xFE, 0xF0));  // &HF0FEF6
    EXPECT_EQ(g.EvenBack(), QColor(Qt::white));
    EXPECT_EQ(g.GridLineColor(), QColor(0xD9, 0xE6, 0xF3));
    EXPECT_EQ(g.SelBack(), QColor(0xF0, 0xF8, 0xFF));
    EXPECT_EQ(g.ShadowBack(), QColor(0xF0, 0xF5, 0xFB));
    EXPECT_EQ(g.ShadowText(), QColor(0x70, 0x70, 0x70));
    g.SetReDraw(true);
    // The schemes go onto the same grid one after another, so each must overwrite the colours the
    // one before it left.
    스프레드_색상초기화4(g);
    EXPECT_TRUE(g.ReDraw());
    EXPECT_EQ(g.SelBack(), QColor(0xF9, 0xD3, 0xE6));
    스프레드_색상초기화7(g);
    EXPECT_EQ(g.EvenBack(), QColor(0xFB, 0xFD, 0xFF));
    EXPECT_EQ(g.GridLineColor(), QColor(Qt::white));
}

namespace {
// headers and widths start at column 0, the row numbers, and so hold cols + 1 = 8 entries. codes
// starts at column 1 and holds 7: the 3 at index 5 belongs to column 6, the one the test expects
// left-aligned.
GridLayout SearchList() {
    GridLayout l;
    l.cols = 7;
    l.mode = GridMode::SingleRow;
    l.rowHeight = 30;
    l.headerHeight = 20;
    l.hidden = {0, 1};
    l.headers = {"NO", "AN", "이름", "휴대폰", "생일", "성별", "메모", "선택"};
    l.widths = {35, 35, 70, 100, 70, 30, 105, 35};
    l.codes = {4, 4, 4, 4, 4, 3, 4};
    return l;
}
}  // namespace

TEST(GridSetUp, LayoutValuesAndPaintedHeader) {
    SpreadGrid g;
    g.resize(433, 200);
    SetUpGrid(g, SearchList());
    EXPECT_EQ(g.MaxRows(), 0);
    EXPECT_EQ(g.MaxCols(), 7);
    EXPECT_TRUE(g.ColHidden(0));
    EXPECT_TRUE(g.ColHidden(1));
    EXPECT_FALSE(g.ColHidden(2));
    EXPECT_EQ(g.Text(2, 0), QStringLiteral("이름"));
    EXPECT_EQ(g.ColWidth(3), 100);
    EXPECT_EQ(g.RowHeightPx(0), 20);
    EXPECT_EQ(g.ColumnType(6).hAlign, Qt::AlignLeft);
    for (int c = 0; c <= 7; ++c) EXPECT_TRUE(g.HeaderOwnerDrawn(c));
    // The layout leaves the grid without rows, so its row height has to apply to rows added
    // afterwards.
    g.SetMaxRows(3);
    EXPECT_EQ(g.RowHeightPx(2), 30);
    g.show();
    const QImage shot = g.grab().toImage();
    // The header section of column 2 starts at x = 0 (columns 0 and 1 hidden); frame 1 px.
    const int x = 30;
    // The header's first row is found by its colour, as the frame shifts it down. The other rows
    // are measured from there: a header of 20 pixels ends at top + 19.
    int top = -1;
    for (int y = 0; y < 10 && top < 0; ++y)
        if (Px(shot, x, y) == Rgb(246, 247, 251)) top = y;
    ASSERT_GE(top, 0);
    EXPECT_EQ(Px(shot, x, top + 2), Rgb(191, 208, 227));
    EXPECT_EQ(Px(shot, x, top + 19), Rgb(152, 176, 200));
}

TEST(Grid, RowsSortAsUnitsAndRowNumbersStay) {
    SpreadGrid g;
    g.SetMaxCols(3);
    g.SetMaxRows(4);
    const QStringList names = {"다", "가", "라", "나"}, nums = {"10", "9", "100", "-1"};
    for (int r = 1; r <= 4; ++r) {
        g.SetText(1, r, nums[r - 1]);
        g.SetText(2, r, names[r - 1]);
    }
    // Sorting by name brings 가 to the top with its 9 from row 2, while column 0 still reads 1
    // there.
    g.SortRows(2, true);
    EXPECT_EQ(QStringList({g.Text(2, 1), g.Text(2, 2), g.Text(2, 3), g.Text(2, 4)}), QStringList({"가", "나", "다", "라"}));
    EXPECT_EQ(g.Text(1, 1), QStringLiteral("9"));
    EXPECT_EQ(g.Text(0, 1), QStringLiteral("1"));
    // The third argument compares as numbers: 100, 10, 9, -1. Without it, below, "9" comes first
    // because its first character is the greatest.
    g.SortRows(1, false, true);
    EXPECT_EQ(QStringList({g.Text(1, 1), g.Text(1, 2), g.Text(1, 3), g.Text(1, 4)}), QStringList({"100", "10", "9", "-1"}));
    EXPECT_EQ(g.Text(2, 1), QStringLiteral("라"));
    g.SortRows(1, false);  // as texts
    EXPECT_EQ(g.Text(1, 1), QStringLiteral("9"));
}

TEST(Grid, ClicksGiveColumnAndRowAndCheckCellsFollowTheMode) {
    SpreadGrid g;
    g.resize(300, 200);
    g.SetMaxCols(2);
    g.SetMaxRows(3);
    Spread_SetCellType(g, 2, 14);
    g.show();
    QList<QPair<int, int>> clicks, doubles;
    g.Click = [&](int c, int r) { clicks.append({c, r}); };
    g.DblClick = [&](int c, int r) { doubles.append({c, r}); };
    // CellRect takes column then row, the same order in which the click handlers receive them.
    const QRect cell = g.CellRect(2, 2);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0], qMakePair(2, 2));
    EXPECT_TRUE(g.Checked(2, 2));
    EXPECT_EQ(g.Value(2, 2), QStringLiteral("1"));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(1, 3).center());
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(1, 3).center());
    ASSERT_FALSE(doubles.isEmpty());
    EXPECT_EQ(doubles.last(), qMakePair(1, 3));
    g.SetMode(GridMode::ReadOnly);
    // This check cell has not been clicked before, so a toggle that ignored the read-only mode
    // would turn it on.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(2, 1).center());
    EXPECT_FALSE(g.Checked(2, 1));
    g.SetActiveCell(1, 3);
    EXPECT_EQ(g.ActiveRow(), 3);
}

TEST(Grid, ExportWritesTheVisibleCells) {
    SpreadGrid g;
    g.SetMaxCols(4);
    g.SetMaxRows(2);
    g.SetText(1, 0, "AN");
    g.SetText(2, 0, "이름");
    g.SetText(3, 0, "금액");
    g.SetText(4, 0, "휴대번호");
    g.SetColHidden(1, true);
    Spread_SetCellType(g, 3, 10);
    // Column 3 has code 10, which groups digits on screen, yet the file must hold the plain number
    // 12000. The angle brackets in the name must come through unchanged.
    g.SetText(1, 1, "77");
    g.SetText(2, 1, "홍<길>동");
    g.SetText(3, 1, "12000");
    g.SetText(4, 1, "01033334444");
    g.SetText(2, 2, "김철수");
    const QString path = testenv::ProgramFolder() + "/테마분석_결과.xls";
    const QString log = testenv::ProgramFolder() + "/테마분석_결과.log";
    ASSERT_TRUE(g.ExportToExcel(path, "Sheet1", log));
    // A real Excel 97-2003 workbook: BIFF8 in an OLE2 container.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(8).toHex(), QByteArray("d0cf11e0a1b11ae1"));
    f.close();
    testenv::Workbook w = testenv::ReadWorkbook(path);
    ASSERT_TRUE(w.opened);
    EXPECT_EQ(w.biff, 8u);
    EXPECT_EQ(w.sheets, QStringList{"Sheet1"});
    ASSERT_EQ(w.cells.size(), 3);
    // Sheet columns are counted after hidden ones are dropped, with the row numbers first: grid
    // columns 2, 3 and 4 become sheet columns 1, 2 and 3.
    EXPECT_EQ(w.cells[0], (QStringList{"", "이름", "금액", "휴대번호"}));  // the hidden column left out
    EXPECT_EQ(w.cells[1], (QStringList{"1", "홍<길>동", "12000", "01033334444"}));
    EXPECT_TRUE(w.isNumber(1, 2));
    EXPECT_FALSE(w.isNumber(1, 3));  // a phone stays text with its 0
    EXPECT_EQ(w.cells[2], (QStringList{"2", "김철수", "", ""}));
    // A second export replaces the first; the log has a line for each.
    g.SetMaxRows(1);
    ASSERT_TRUE(g.ExportToExcel(path, "Sheet1", log));
    w = testenv::ReadWorkbook(path);
    EXPECT_EQ(w.cells.size(), 2);
    QFile l(log);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    // Two lines are right only if no log stood in the folder before this test, since exports
    // append to it.
    const QStringList lines = QString::fromUtf8(l.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith("테마분석_결과.xls  2 rows  OK")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith("테마분석_결과.xls  1 rows  OK"));
    // A folder that cannot take the file: false, the failure logged, nothing left behind.
    EXPECT_FALSE(g.ExportToExcel(testenv::ProgramFolder() + "/없는폴더/x.xls", "Sheet1", log));
    // The log is still open from the first reading, so it is rewound to read the old lines and the
    // new one.
    ASSERT_TRUE(l.seek(0));
    EXPECT_TRUE(QString::fromUtf8(l.readAll()).contains("x.xls  1 rows  FAILED: "));
}

// Links planted at the export's two names, to files of the user's elsewhere: the export puts
// files of its own there (the workbook the user's alone) and leaves the targets as they were.
TEST(Grid, ExportNeverWritesThroughALinkAtItsNames) {
    SpreadGrid g;
    g.SetMaxCols(1);
    g.SetMaxRows(1);
    g.SetText(1, 1, "01033334444");
    QTemporaryDir outside;
    const QString path = testenv::ProgramFolder() + "/테마분석_결과.xls";
    const QString log = testenv::ProgramFolder() + "/테마분석_결과.log";
    for (const QString& name : {path, log}) {
        const QString target = outside.filePath(QFileInfo(name).fileName());
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("the user's own");
        t.close();
        // QFile::link does not overwrite, so neither name may exist yet when the test begins.
        ASSERT_TRUE(QFile::link(target, name));
    }
    ASSERT_TRUE(g.ExportToExcel(path, "Sheet1", log));
    for (const QString& name : {path, log}) {
        QFile t(outside.filePath(QFileInfo(name).fileName()));
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        EXPECT_EQ(t.readAll(), QByteArray("the user's own"));
        // Intact targets alone would also fit an export that wrote nothing, so the name itself
        // must now be a plain file and no longer a link.
        EXPECT_FALSE(QFileInfo(name).isSymLink());
        EXPECT_TRUE(QFileInfo(name).isFile());
    }
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_TRUE(testenv::ReadWorkbook(path).opened);
}

TEST(Grid, ExportWritesTheRowNumbersTheGridShows) {
    // A screen's own numbers in column 0 (a later page's running numbers) go out as shown.
    SpreadGrid g;
    g.SetMaxCols(1);
    g.SetMaxRows(3);
    g.SetText(0, 0, "NO");
    g.SetText(1, 0, "이름");
    for (int r = 1; r <= 3; ++r) g.SetText(1, r, QString("회원%1").arg(r));
    g.SetText(0, 1, "31");
    g.SetText(0, 2, "32");
    g.SetText(0, 3, "합계");
    const QString path = testenv::ProgramFolder() + "/번호.xls";
    ASSERT_TRUE(g.ExportToExcel(path, "Sheet1"));
    testenv::Workbook w = testenv::ReadWorkbook(path);
    ASSERT_TRUE(w.opened);
    ASSERT_EQ(w.cells.size(), 4);
    EXPECT_EQ(w.at(0, 0), QStringLiteral("NO"));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(w.at(r, 0), g.Text(0, r)) << r;
    // A cell of column 0 becomes a number when its text is one: 31 and 32 do, while the label in
    // row 3 stays text.
    EXPECT_TRUE(w.isNumber(1, 0));
    EXPECT_TRUE(w.isNumber(2, 0));
    EXPECT_FALSE(w.isNumber(3, 0));
    // Without texts of its own the grid shows and writes 1, 2, 3.
    SpreadGrid plain;
    plain.SetMaxCols(1);
    plain.SetMaxRows(3);
    ASSERT_TRUE(plain.ExportToExcel(path, "Sheet1"));
    w = testenv::ReadWorkbook(path);
    ASSERT_EQ(w.cells.size(), 4);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(w.at(r, 0), QString::number(r));
        EXPECT_TRUE(w.isNumber(r, 0));
    }
}

TEST(Grid, ExportOfLongListsKeepsWhatTheFormatHolds) {
    // Strings that fill the shared-string record many times over, and more rows than the format holds.
    SpreadGrid g;
    g.SetMaxCols(1);
    g.SetText(1, 0, "이름");
    // The sheet holds 65536 rows. The header takes one, leaving 65535 for data, so 5 of the 65540
    // are dropped and the export still succeeds.
    const int n = 65540;
    g.SetMaxRows(n);
    QVector<QStringList> rows;
    // The running number makes each string different, so none can be shared, and the tail of 0 to
    // 6 characters varies the lengths. Row 1000 gets six, as 1000 % 7 = 6.
    for (int r = 1; r <= n; ++r) rows.append({QString("회원 %1 ").arg(r) + QString(r % 7, QChar(0xAC00 + r % 100))});
    g.SetRowTexts(1, {1}, rows);
    const QString path = testenv::ProgramFolder() + "/긴목록.xls";
    const QString log = testenv::ProgramFolder() + "/긴목록.log";
    ASSERT_TRUE(g.ExportToExcel(path, "Sheet1", log));
    const testenv::Workbook w = testenv::ReadWorkbook(path);
    ASSERT_TRUE(w.opened);
    ASSERT_EQ(w.cells.size(), 65536);
    // The header is sheet row 0, so grid row r is sheet row r and comes from rows[r - 1]. 65535 is
    // the last row that fits.
    for (int r : {1, 2, 1000, 4099, 32768, 65535}) EXPECT_EQ(w.at(r, 1), rows[r - 1][0]) << r;
    QFile l(log);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(l.readAll()).contains("65535 rows (5 rows past row 65535 left out)  OK"));
}
