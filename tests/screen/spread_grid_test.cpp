// The grid's model as the screens meet it: cell kinds, the header row, hidden columns, sorts,
// ticks, colours, the "→" cell, edits, growing and shrinking, and the export read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "common/test_env.h"
#include "common/workbook_reader.h"
#include "foundation/ui/grid_style.h"
#include "platform/text_fit.h"

namespace {
QRgb Px(const QImage& img, const QPoint& p) { return img.pixel(p) & 0xFFFFFF; }

QStringList Column(const SpreadGrid& g, int col) {
    QStringList out;
    for (int r = 1; r <= g.MaxRows(); ++r) out << g.Text(col, r);
    return out;
}

// A member list: 1 number (hidden), 2 tick, 3 name, 4 points (number with separators), 5 "→".
struct MemberGrid : ::testing::Test {
    SpreadGrid g;
    void SetUp() override {
        g.resize(400, 300);
        GridLayout l;
        l.cols = 5;
        l.mode = GridMode::Normal;
        l.hidden = {1};
        l.headers = {"NO", "AN", "선택", "이름", "포인트", "보기"};
        l.widths = {35, 35, 35, 100, 80, 40};
        l.codes = {3, 14, 3, 10, 4};
        SetUpGrid(g, l);
    }
    void Fill(const QVector<QStringList>& rows) {
        g.SetMaxRows(int(rows.size()));
        g.SetRowTexts(1, {1, 3, 4, 5}, rows);
    }
};
}  // namespace

TEST_F(MemberGrid, KindsShowTheirTextsAndTheModelAgrees) {
    Fill({{"101", "홍길동", "1234567", "→"}, {"102", "김철수", "-5", "→"}, {"103", "", "", "→"}});
    g.SetColumnText(2, "1");
    g.SetText(2, 2, "0");
    struct Case {
        int col, row;
        const char* shown;
        const char* raw;
    } cases[] = {
        {0, 0, "NO", "NO"},
        {3, 0, "이름", "이름"},
        {0, 2, "2", ""},
        {1, 1, "101", "101"},
        {3, 1, "홍길동", "홍길동"},
        {4, 1, "1,234,567", "1234567"},
        {4, 2, "-5", "-5"},
        {4, 3, "", ""},
        {5, 3, "→", "→"},
        {2, 1, "1", "1"},
        {2, 2, "0", "0"},
        {6, 1, "", ""},
        {3, 4, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.Text(c.col, c.row), QString::fromUtf8(c.shown)) << c.col << "," << c.row;
        if (c.col > 0 && c.row > 0) {
            EXPECT_EQ(g.Value(c.col, c.row), QString::fromUtf8(c.raw)) << c.col << "," << c.row;
        }
    }
    EXPECT_TRUE(g.Checked(2, 1));
    EXPECT_FALSE(g.Checked(2, 2));
    EXPECT_EQ(g.CellForeColor(4, 2), QColor(255, 0, 0));
    // The view reads what the grid shows: 0-based rows there, the same columns.
    ASSERT_EQ(g.model()->rowCount(), 3);
    ASSERT_EQ(g.model()->columnCount(), 6);
    EXPECT_EQ(g.model()->index(0, 4).data().toString(), QStringLiteral("1,234,567"));
    EXPECT_EQ(g.model()->index(0, 4).data(Qt::EditRole).toString(), QStringLiteral("1234567"));
    EXPECT_EQ(g.model()->index(1, 0).data().toString(), QStringLiteral("2"));
}

TEST_F(MemberGrid, SortIsStableMovesWholeRowsWithTheirColoursAndKeepsColumnZero) {
    Fill({{"1", "나", "300", "→"}, {"2", "가", "100", "→"}, {"3", "나", "200", "→"}, {"4", "가", "x", "→"}, {"5", "나", "100", "→"}});
    g.SetText(2, 3, "1");
    g.SetCellBackColor(3, 3, Qt::yellow);
    g.SetCellForeColor(4, 3, Qt::blue);
    g.SetText(0, 1, "첫째");
    g.SortRows(3, true);
    // Equal names keep their order; column 0 and its own text stay where they were.
    EXPECT_EQ(Column(g, 1), QStringList({"2", "4", "1", "3", "5"}));
    EXPECT_EQ(Column(g, 0), QStringList({"첫째", "2", "3", "4", "5"}));
    // Row "3" is row 4 now, with its tick and its colours.
    EXPECT_EQ(g.Text(2, 4), QStringLiteral("1"));
    EXPECT_EQ(g.CellForeColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(g.CellForeColor(4, 3), QColor(Qt::black));
    g.SortRows(3, false);
    EXPECT_EQ(Column(g, 1), QStringList({"1", "3", "5", "2", "4"}));
    // As numbers: numbers first in their order, ties stable, then the rest.
    g.SortRows(4, true, true);
    EXPECT_EQ(Column(g, 1), QStringList({"5", "2", "3", "1", "4"}));
    EXPECT_EQ(g.CellForeColor(4, 3), QColor(Qt::blue));
    g.show();
    QApplication::processEvents();
    const QImage shot = g.grab().toImage();
    EXPECT_EQ(Px(shot, g.CellRect(3, 3).center() + QPoint(40, 0) + g.viewport()->pos()), QColor(Qt::yellow).rgb() & 0xFFFFFF);
}

TEST_F(MemberGrid, TicksOfEveryRowAndSingleCellsKeepTheOtherCells) {
    const int n = 3000;
    QVector<QStringList> rows;
    for (int i = 1; i <= n; ++i) rows.append({QString::number(i), QStringLiteral("회원%1").arg(i), QString::number(i * 10), "→"});
    Fill(rows);
    // Every row ticked and unticked many times, single cells grown and shrunk in between: the
    // texts are rewritten in place or moved, and nothing else may change.
    for (int round = 0; round < 8; ++round) {
        g.SetColumnText(2, round % 2 ? "0" : "1");
        for (int r = 1; r <= n; r += 7) g.SetText(3, r, QStringLiteral("이름 %1 %2").arg(r).arg(QString(round * 60, 'x')));
    }
    int ticked = 0;
    for (int r = 1; r <= n; ++r) ticked += g.Checked(2, r);
    EXPECT_EQ(ticked, 0);
    for (int r = 1; r <= n; ++r) {
        ASSERT_EQ(g.Text(1, r), QString::number(r));
        ASSERT_EQ(g.Value(4, r), QString::number(r * 10));
        ASSERT_EQ(g.Text(3, r),
                  r % 7 == 1 ? QStringLiteral("이름 %1 %2").arg(r).arg(QString(420, 'x')) : QStringLiteral("회원%1").arg(r));
    }
}

TEST_F(MemberGrid, ClicksOnTicksArrowsAndTheHeaderGiveColumnAndRow) {
    Fill({{"101", "홍길동", "10", "→"}, {"102", "김철수", "20", "→"}});
    QList<QPair<int, int>> clicks, buttons;
    g.Click = [&](int c, int r) { clicks.append({c, r}); };
    g.ButtonClicked = [&](int c, int r) { buttons.append({c, r}); };
    g.show();
    QApplication::processEvents();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(5, 2).center());
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(2, 1).center());
    QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(g.CellRect(3, 1).center().x(), g.RowHeightPx(0) / 2));
    EXPECT_EQ(clicks, (QList<QPair<int, int>>{{5, 2}, {2, 1}, {3, 0}}));
    EXPECT_EQ(buttons, (QList<QPair<int, int>>{{2, 1}}));
    EXPECT_TRUE(g.Checked(2, 1));
    EXPECT_EQ(g.Text(5, 2), QStringLiteral("→"));
}

TEST_F(MemberGrid, HiddenColumnsAndColoursAsPainted) {
    Fill({{"101", "홍길동", "10", "→"}, {"102", "김철수", "20", "→"}});
    g.show();
    QApplication::processEvents();
    EXPECT_TRUE(g.ColHidden(1));
    EXPECT_FALSE(g.ColHidden(3));
    EXPECT_EQ(g.CellRect(1, 1).width(), 0);
    // Column 0 starts the row, the tick column follows it at once.
    EXPECT_EQ(g.CellRect(2, 1).left(), g.ColWidth(0));
    const QImage shot = g.grab().toImage();
    const QPoint at = g.viewport()->pos();
    // Odd and even rows in the scheme's colours, a cell's own back colour over them.
    const QPoint odd = g.CellRect(3, 1).center() + QPoint(40, 0) + at, even = g.CellRect(3, 2).center() + QPoint(40, 0) + at;
    EXPECT_EQ(Px(shot, odd), g.OddBack().rgb() & 0xFFFFFF);
    EXPECT_EQ(Px(shot, even), g.EvenBack().rgb() & 0xFFFFFF);
    g.SetCellBackColor(3, 2, QColor(10, 200, 30));
    QApplication::processEvents();
    EXPECT_EQ(Px(g.grab().toImage(), even), qRgb(10, 200, 30) & 0xFFFFFF);
    g.SetColHidden(1, false);
    EXPECT_GT(g.CellRect(1, 1).width(), 0);
}

TEST_F(MemberGrid, RowsGrowKeepingTheirCellsAndShrinkDroppingThem) {
    Fill({{"101", "홍길동", "10", "→"}, {"102", "김철수", "20", "→"}});
    g.SetCellForeColor(3, 2, Qt::blue);
    g.SetText(0, 2, "둘");
    for (int n = 3; n <= 500; ++n) g.SetMaxRows(n);
    EXPECT_EQ(g.MaxRows(), 500);
    EXPECT_EQ(g.Text(3, 2), QStringLiteral("김철수"));
    EXPECT_EQ(g.Text(0, 2), QStringLiteral("둘"));
    EXPECT_EQ(g.Text(3, 500), QString());
    EXPECT_EQ(g.RowHeightPx(500), g.RowHeightPx(-1));
    g.SetMaxRows(1);
    g.SetMaxRows(2);
    EXPECT_EQ(g.Text(3, 2), QString());
    EXPECT_EQ(g.Text(0, 2), QStringLiteral("2"));
    EXPECT_EQ(g.CellForeColor(3, 2), QColor(Qt::black));
    EXPECT_EQ(g.Text(3, 1), QStringLiteral("홍길동"));
    // More columns keep the cells and the header texts.
    g.SetMaxCols(7);
    EXPECT_EQ(g.Text(3, 1), QStringLiteral("홍길동"));
    EXPECT_EQ(g.Text(4, 0), QStringLiteral("포인트"));
    EXPECT_EQ(g.Text(7, 1), QString());
    g.SetText(7, 1, "끝");
    EXPECT_EQ(g.Text(7, 1), QStringLiteral("끝"));
}

TEST_F(MemberGrid, AnEditCellTakesWhatIsTypedAndCommitsIt) {
    Spread_SetCellType(g, 3, 0);
    Fill({{"101", "홍길동", "10", "→"}});
    g.show();
    g.activateWindow();
    QApplication::processEvents();
    g.EditCell(3, 1);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("홍길동"));
    editor->selectAll();
    QTest::keyClicks(editor, "Lim 77");
    g.CommitEdit();
    EXPECT_EQ(g.Value(3, 1), QStringLiteral("Lim 77"));
    // A static cell opens no editor.
    g.EditCell(5, 1);
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
}

TEST_F(MemberGrid, ALongListScrollsToItsLastRow) {
    const int n = 40000;
    QVector<QStringList> rows;
    for (int i = 1; i <= n; ++i) rows.append({QString::number(i), QStringLiteral("회원%1").arg(i), QString::number(i), "→"});
    Fill(rows);
    g.show();
    g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect last = g.CellRect(3, n);
    EXPECT_TRUE(g.viewport()->rect().contains(last.center())) << last.y();
    EXPECT_EQ(g.indexAt(last.center()).row(), n - 1);
}

TEST_F(MemberGrid, ExportAfterASortWritesTheRowsAsShown) {
    Fill({{"101", "나", "1200", "→"}, {"102", "가", "-30", "→"}});
    g.SetColumnText(2, "1");
    g.SetText(2, 1, "0");
    g.SortRows(3, true);
    const QString path = testenv::ProgramFolder() + "/정렬.xls";
    ASSERT_TRUE(g.ExportToExcel(path, "Sheet1"));
    const testenv::Workbook w = testenv::ReadWorkbook(path);
    ASSERT_TRUE(w.opened);
    ASSERT_EQ(w.cells.size(), 3);
    // The hidden column left out; the tick and the number column as numbers.
    EXPECT_EQ(w.cells[0], (QStringList{"NO", "선택", "이름", "포인트", "보기"}));
    EXPECT_EQ(w.cells[1], (QStringList{"1", "1", "가", "-30", "→"}));
    EXPECT_EQ(w.cells[2], (QStringList{"2", "0", "나", "1200", "→"}));
    for (int c : {0, 1, 3}) EXPECT_TRUE(w.isNumber(1, c)) << c;
    EXPECT_FALSE(w.isNumber(1, 2));
}

TEST_F(MemberGrid, TheActiveCellOfASingleRowGridSelectsItsWholeRow) {
    Fill({{"101", "홍길동", "10", "→"}, {"102", "김철수", "20", "→"}});
    g.SetMode(GridMode::SingleRow);
    g.show();
    g.SetActiveCell(3, 2);
    QApplication::processEvents();
    EXPECT_EQ(g.ActiveRow(), 2);
    EXPECT_EQ(g.ActiveCol(), 3);
    const QImage shot = g.grab().toImage();
    const QPoint at = g.viewport()->pos();
    // Every cell of the row in the selection colour, the row above in its own.
    EXPECT_EQ(Px(shot, g.CellRect(4, 2).topLeft() + QPoint(5, 3) + at), g.SelBack().rgb() & 0xFFFFFF);
    EXPECT_EQ(Px(shot, g.CellRect(5, 2).topLeft() + QPoint(5, 3) + at), g.SelBack().rgb() & 0xFFFFFF);
    EXPECT_EQ(Px(shot, g.CellRect(4, 1).topLeft() + QPoint(5, 3) + at), g.OddBack().rgb() & 0xFFFFFF);
}

// A text the grid's font would cut takes a smaller font where that shows it whole; one that
// fits, or that wraps at its blanks, or that no size shows whole, keeps the grid's.
TEST(GridFit, ACellTooNarrowForItsTextTakesASmallerFontOnlyWhereThatShowsItWhole) {
    SpreadGrid g;
    g.resize(300, 200);
    GridLayout l;
    l.cols = 2;
    l.rowHeight = 30;
    l.headers = {"NO", "생일", "금액"};
    l.widths = {30, 70, 70};
    l.codes = {4, 10};
    SetUpGrid(g, l);
    g.show();
    struct Case {
        int col;
        const char* text;
        bool smaller;
    } cases[] = {
        {1, "1985-03-14", true},                         // a birthday in the counter's hit list
        {1, "M", false},                                 // fits
        {1, "가나 다라 마바", false},                    // wraps at its blanks
        {1, "88000000300100018800000030010001", false},  // not even the smallest size shows it
        {2, "1234567890", true},                         // a figure, "1,234,567,890"
    };
    g.SetMaxRows(int(std::size(cases)));
    for (int r = 0; r < int(std::size(cases)); ++r) g.SetText(cases[r].col, r + 1, QString::fromUtf8(cases[r].text));
    QApplication::processEvents();
    for (int r = 1; r <= g.MaxRows(); ++r) {
        const Case& c = cases[r - 1];
        SCOPED_TRACE(c.text);
        const QFont f = g.CellFont(c.col, r);
        EXPECT_EQ(f.pointSizeF() < 9.0, c.smaller) << f.pointSizeF();
        if (c.smaller) {
            EXPECT_LE(QFontMetrics(f).horizontalAdvance(g.Text(c.col, r)), g.CellTextRect(c.col, r).width());
        }
        EXPECT_GE(f.pointSizeF(), 6.0);
    }
}

namespace {
// The box of the pixels of `within` that differ from the background pixel: where ink lies.
QRect InkBox(const QImage& img, const QRect& within, const QPoint& background) {
    const QRgb back = Px(img, background);
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (Px(img, {x, y}) != back) box |= QRect(x, y, 1, 1);
    return box;
}

// A grid offscreen with narrow figure columns beside a memo column, as the member lists have
// them: 1 phone, 2 birthday, 3 amount (with separators), 4 memo (left, wrapped).
struct FittedGrid : ::testing::Test {
    SpreadGrid g;
    static constexpr int kMemo = 4;
    void SetUp() override {
        g.resize(400, 200);
        GridLayout l;
        l.cols = 4;
        l.rowHeight = 30;
        l.headers = {"NO", "휴대폰", "생일", "금액", "메모"};
        l.widths = {30, 80, 64, 56, 90};
        l.codes = {4, 4, 10, 3};
        SetUpGrid(g, l);
        g.SetMaxRows(3);
        g.SetRowTexts(1, {1, 2, 3, 4},
                      {{"010-1234-5678", "1990-01-01", "12500000", "Membershipprogram"},
                       {"02-123-4567", "1985-03-14", "700", "첫 줄\r\n둘째 줄이 길어서 셋째 줄과 넷째 줄까지 갑니다"},
                       {"+82 2-123-4567", "2001-12-31", "-3500000", "VIP"}});
        g.show();
        QApplication::processEvents();
    }
    // Each figure drawn whole, at the grid's size where that shows it whole and smaller only
    // where it does not (the grid's size where no size does); free text at the grid's size;
    // every cell drawn with the font it tells.
    void ExpectEachFigureWholeAndFreeTextAtTheGridsSize() {
        QApplication::processEvents();
        const QImage shot = g.grab().toImage();
        const QPoint at = g.viewport()->pos();
        for (int c = 1; c <= g.MaxCols(); ++c)
            for (int r = 1; r <= g.MaxRows(); ++r) {
                const QString text = g.Text(c, r);
                SCOPED_TRACE(text.toStdString());
                const QFont f = g.CellFont(c, r);
                const QRect room = g.CellTextRect(c, r);
                const GridColumnType t = g.ColumnType(c);
                const int flags = int(t.hAlign | Qt::AlignVCenter) | (t.wordWrap ? Qt::TextWordWrap : 0);
                // The width a figure takes on one line at `points`.
                const auto width = [&](double points) {
                    QFont sized = g.font();
                    sized.setPointSizeF(points);
                    return QFontMetricsF(sized).horizontalAdvance(text);
                };
                const double grid = g.font().pointSizeF();
                if (c == kMemo) {
                    EXPECT_EQ(f, g.font());
                } else {
                    const bool showsWhole = width(kSmallestFittedPoints) <= room.width();
                    const bool smaller = f.pointSizeF() < grid;
                    EXPECT_EQ(smaller, showsWhole && width(grid) > room.width()) << f.pointSizeF();
                    if (showsWhole) EXPECT_LE(width(f.pointSizeF()), room.width()) << f.pointSizeF();
                    // no smaller than it needs, to the quarter point
                    if (smaller) EXPECT_GT(width(f.pointSizeF() + 0.25), room.width()) << f.pointSizeF();
                }
                // The same text drawn alone in that font, as the grid lays out its cells.
                QImage alone(shot.size(), shot.format());
                alone.fill(Qt::white);
                QPainter p(&alone);
                p.setFont(f);
                p.drawText(room.translated(at), flags, text);
                p.end();
                const QPoint background = g.CellRect(c, r).translated(at).topLeft();
                EXPECT_EQ(InkBox(shot, room.translated(at), background), InkBox(alone, room.translated(at), background));
            }
    }
};
}  // namespace

TEST_F(FittedGrid, EachFigureIsDrawnWholeAndAMemoAtTheGridsSize) {
    // Each figure of the first row is wider than its cell at the grid's size, and the first memo
    // is one a smaller size would show whole.
    for (int c = 1; c < kMemo; ++c)
        ASSERT_GT(QFontMetrics(g.font()).horizontalAdvance(g.Text(c, 1)), g.CellTextRect(c, 1).width()) << c;
    const FittedFont memo = FitFont(g.font(), g.Text(kMemo, 1), g.CellTextRect(kMemo, 1).width(), Qt::TextWordWrap);
    ASSERT_TRUE(memo.fits && memo.font.pointSizeF() < g.font().pointSizeF());
    ExpectEachFigureWholeAndFreeTextAtTheGridsSize();
}

// The fitted size is kept per cell, so each change that moves it is seen at the next paint.
TEST_F(FittedGrid, TheFittedSizeFollowsTheTextTheColumnsWidthTheFontAndASort) {
    struct Step {
        const char* what;
        std::function<void(SpreadGrid&)> change;
    } steps[] = {
        {"a shorter text", [](SpreadGrid& g) { g.SetText(1, 1, "119"); }},
        {"a longer text", [](SpreadGrid& g) { g.SetText(1, 2, "02-1234-5678"); }},
        {"the whole column written", [](SpreadGrid& g) { g.SetColumnText(2, "1"); }},
        {"another kind", [](SpreadGrid& g) { Spread_SetCellType(g, 3, 8, QString()); }},  // no separators
        {"a wider column", [](SpreadGrid& g) { g.SetColWidth(3, 120); }},
        {"a narrower column", [](SpreadGrid& g) { g.SetColWidth(1, 72); }},
        {"a larger font", [](SpreadGrid& g) { g.SetFontSize(12); }},
        {"a sort", [](SpreadGrid& g) { g.SortRows(1, true); }},
        {"fewer rows, then more",
         [](SpreadGrid& g) {
             g.SetMaxRows(1);
             g.SetMaxRows(3);
             g.SetText(1, 3, "010-5555-0000");
         }},
    };
    ExpectEachFigureWholeAndFreeTextAtTheGridsSize();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(g);
        ExpectEachFigureWholeAndFreeTextAtTheGridsSize();
    }
}
