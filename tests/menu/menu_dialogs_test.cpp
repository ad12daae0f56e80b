// The menu screen's dialogs: the option groups, the two order editors and the category dialog,
// against the loopback sample shop.
#include "menu/menu_fixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>

#include "common/when_modal.h"
#include "foundation/change_outcome.h"
#include "foundation/typed_input.h"
#include "menu/ui/frm_menu_category.h"
#include "menu/ui/frm_menu_options.h"
#include "menu/ui/frm_menu_order.h"
#include "startup/ui/frm_main_mdi.h"

using menutest::kAdd;
using menutest::kEdit;
using menutest::MenuRow;
using menutest::MenuScreenTest;
using menutest::U;

namespace {
// Request paths of the sample shop. The tests use them as keys to script a reply or a fault, to
// count requests and to look at the last one sent.
const char* kMenuSort = "/Admin/menusortedit.php";
const char* kCategorySort = "/Admin/categorysortedit.php";
const char* kCategoryEdit = "/Admin/categoryedit.php";
const char* kCategoryAdd = "/Admin/categoryAdd.php";
const char* kCategoryDelete = "/Admin/categorydelete.php";

// Shows a dialog without a modal loop and waits for its opening work.
void OpenDialog(ScreenBase& d) {
    // The flag is raised before show() so that the wait has something to watch: the dialog lowers
    // it in its opening work. Raising it again is also what lets one dialog object be opened a
    // second time. A failed ASSERT leaves this helper but not the calling test, which then goes on
    // with a dialog that isn't ready.
    d.m_FirstActivated = true;
    d.show();
    ASSERT_TRUE(testenv::WaitFor([&] { return !d.m_FirstActivated; }));
}
// A person's double click: press, release, the double click, release.
void DoubleClick(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::mouseDClick(w, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
}
// Every shown column fits beside the scroll bar: nothing is cut off or scrolled sideways.
bool ColumnsFit(const SpreadGrid& g) {
    // Starts from what the columns can't use, both frame sides and the vertical scroll bar's
    // width. The loop then begins at column 0, which takes room like the others, and skips hidden
    // columns.
    int shown = 2 * g.frameWidth() + g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g);
    for (int c = 0; c <= g.MaxCols(); ++c)
        if (!g.ColHidden(c)) shown += g.ColWidth(c);
    return shown <= g.width();
}
// Texts of one column from row 1 down; row 0 holds the headings and is left out. Index i of the
// result is therefore grid row i + 1.
QStringList Column(const SpreadGrid& g, int col) {
    QStringList out;
    for (int r = 1; r <= g.MaxRows(); ++r) out << g.Text(col, r);
    return out;
}
}  // namespace

// ---- option groups -----------------------------------------------------------------------------

TEST(OptionGroupForm, ReadAndWrite) {
    // Starts as true so that the check for false below proves the reader sets the flag for whole
    // input too, and doesn't just leave it alone.
    bool incomplete = true;
    // The stored text is split at ◈: the required flag, the title, the minimum, then pairs of name
    // and price. A sub-number stands in front of its option's name and ends with its own mark, so
    // "7</subnum>A" is option A with sub-number 7.
    OptionGroupForm f = ReadOptionGroupForm(U("Y◈T◈1◈7</subnum>A◈500"), &incomplete);
    EXPECT_FALSE(incomplete);
    EXPECT_TRUE(f.required);
    EXPECT_EQ(f.title, "T");
    EXPECT_EQ(f.minimum, "1");
    ASSERT_EQ(f.options.size(), 1);
    EXPECT_EQ(f.options[0], qMakePair(QString("A"), QString("500")));
    // Written back with its sub-number; an option without one has none.
    EXPECT_EQ(f.subNumbers, QStringList{U("7</subnum>")});
    EXPECT_EQ(WriteOptionGroupForm(f), U("Y◈T◈1◈7</subnum>A◈500"));
    // The sub-number list may be shorter than the option list: the option is still written,
    // without a prefix.
    f.subNumbers.clear();
    EXPECT_EQ(WriteOptionGroupForm(f), U("Y◈T◈1◈A◈500"));
    // The flag is compared by case, so a small "y" reads as optional.
    EXPECT_FALSE(ReadOptionGroupForm(U("y◈T◈1")).required);
    // The first closing mark ends the sub-number. A second one belongs to the name, which comes
    // out as "b</subnum>c".
    EXPECT_EQ(ReadOptionGroupForm(U("N◈T◈0◈a</subnum>b</subnum>c◈1")).options[0].first, U("b</subnum>c"));
    // A missing piece reads empty.
    f = ReadOptionGroupForm(U("Y◈T"), &incomplete);
    EXPECT_TRUE(incomplete);
    EXPECT_EQ(f.title, "T");
    EXPECT_EQ(f.minimum, "");
    // A name with no price after it still makes an option. The flag tells the caller that the text
    // ended early, so the option isn't lost without notice.
    f = ReadOptionGroupForm(U("Y◈T◈1◈A"), &incomplete);
    EXPECT_TRUE(incomplete);
    EXPECT_EQ(f.options.size(), 1);

    // Forms as typed and the text they are saved as. The sub-numbers are left out of each
    // initializer and so are empty.
    const struct {
        const char* name;
        OptionGroupForm form;
        const char* text;
    } saves[] = {
        {"optional, a blank row closed up, an empty price 0",
         {false, "T", "2", {{"A", "1,500"}, {"", ""}, {"B", ""}}},
         "N◈T◈2◈A◈1500◈B◈0"},
        {"required takes minimum 1", {true, "T", "3", {{"A", "1"}}}, "Y◈T◈1◈A◈1"},
        {"optional with an empty minimum", {false, "T", "", {{"A", "2"}}}, "N◈T◈◈A◈2"},
        {"no title, no group", {true, "", "1", {{"A", "1"}}}, ""},
        {"a blank title keeps the group", {true, " ", "1", {}}, "Y◈ ◈1"},
        {"a title without named rows", {true, "T", "0", {{"", "500"}}}, "Y◈T◈1"},
        {"a typed separator becomes ◇", {false, "가◈나", "1◈", {{"x◈y", "abc"}}}, "N◈가◇나◈1◇◈x◇y◈0"},
    };
    // Writing also tidies: "1,500" loses its comma, an empty price or "abc" becomes 0, and rows
    // without a name are skipped. An empty title gives empty text, while a single space counts as
    // a title. A typed ◈ has to be replaced, because it would add a piece and shift all the pieces
    // after it when the text is read back.
    for (const auto& s : saves) EXPECT_EQ(WriteOptionGroupForm(s.form), U(s.text)) << s.name;
}

// An option title or name holding a mark of the dish's record or its option groups would cut
// the groups when the dish is read back: the group is refused.
TEST(OptionGroupForm, NamesHoldingTheGroupsMarksAreRefused) {
    // The first case passes although its name has square brackets: a bracket alone does no harm,
    // and a refusal needs a whole mark such as "]add3". Each refusal names the mark found and the
    // signs to take out.
    const struct {
        OptionGroupForm form;
        const char* refusal;  // empty when the group may be written
    } cases[] = {
        {{true, "소스", "1", {{"[추천] 치즈", "500"}}}, ""},
        {{true, "소스</field>", "1", {{"A", "500"}}},
         "선택 2 타이틀에 \"</field>\"는 쓸 수 없습니다.\r\n< > 기호를 빼고 입력해주세요."},
        {{true, "소스", "1", {{"A", "1"}, {"치즈<subprice>", "500"}}},
         "선택 2 옵션명에 \"<subprice>\"는 쓸 수 없습니다.\r\n< > 기호를 빼고 입력해주세요."},
        {{true, "소스", "1", {{"x]add3", "1"}}}, "선택 2 옵션명에 \"]add3\"는 쓸 수 없습니다.\r\n[ ] 기호를 빼고 입력해주세요."},
        {{true, "가◈나", "1", {{"A", "1"}}}, "선택 2 타이틀에 \"◈\"는 쓸 수 없습니다.\r\n◈ 기호를 빼고 입력해주세요."},
    };
    // The second argument counts groups from 0 while the message counts from 1, so 1 appears as
    // "선택 2".
    for (const auto& c : cases) EXPECT_EQ(OptionGroupRefusal(c.form, 1), U(c.refusal)) << c.refusal;
}

// Covers five groups in one dialog: one cut short, one with more options than a blank grid has
// rows, two empty and one with sub-numbers. Loading treats them apart, so the broken first group
// must not stop the others, and the apply button then writes the targets together.
TEST(OptionDialog, LoadsEachGroupOnItsOwnAndSavesAllOrNothing) {
    frm메뉴설정_옵션메뉴 d;
    QString pairs = U("N◈토핑◈0");
    // Gives 25 options priced 100 to 2500. That is more than the 20 rows a group without options
    // shows, so the grid has to grow.
    for (int k = 1; k <= 25; ++k) pairs += U("◈토핑 %1◈%2").arg(k).arg(k * 100);
    d.m_OptionMenu0 = U("Y◈T");  // a piece missing: the later groups still load
    d.m_OptionMenu1 = pairs;
    d.m_OptionMenu4 = U("N◈소스◈0◈7</subnum>A◈0◈7</subnum>B◈300◈C◈1");
    // Filled with "x" so that a group saved as empty text can be told from a target that was not
    // written at all.
    QString targets[5] = {"x", "x", "x", "x", "x"};
    int ret = -1;
    // The dialog answers through pointers into its caller's variables: one string for each group
    // and one number that tells applied (1) from closed (0).
    for (int i = 0; i < 5; ++i) d.m_OptionTargets[i] = &targets[i];
    d.m_RetTarget = &ret;
    OpenDialog(d);
    EXPECT_TRUE(d.선택_필수사용[0]->isChecked());
    EXPECT_EQ(d.선택_타이틀[0]->text(), "T");
    EXPECT_EQ(d.선택_최소갯수[0]->text(), "");
    EXPECT_TRUE(d.선택_사용[1]->isChecked());
    ASSERT_EQ(d.MenuL[1]->MaxRows(), 25);
    EXPECT_EQ(d.MenuL[1]->Text(1, 25), U("토핑 25"));
    EXPECT_EQ(d.MenuL[1]->Text(2, 25), "2,500");
    // A group with nothing stored still offers 20 blank rows and a minimum of 0, ready for typing.
    EXPECT_EQ(d.MenuL[2]->MaxRows(), 20);
    EXPECT_TRUE(d.선택_타이틀[2]->text().isEmpty());
    EXPECT_EQ(d.선택_최소갯수[2]->text(), "0");
    EXPECT_EQ(d.MenuL[4]->Text(1, 2), "B");
    EXPECT_TRUE(d.선택_타이틀[0]->hasFocus());
    const QString log = testenv::ReadDayLog();
    // The first group's missing minimum is met as an error while loading. It's logged, what was
    // read before it stays on screen, and loading goes on with the next group.
    EXPECT_TRUE(log.contains(U("e)frm메뉴설정_옵션메뉴->Form_Load[Erl:=5, Eno:=9]")));
    // These log lines follow the fifth group, whose text splits into nine pieces, 0 to 8. Its name
    // and price pairs begin at pieces 3, 5 and 7, so a line for 9 would mean reading past the end.
    for (int j : {3, 5, 7}) EXPECT_TRUE(log.contains(U("6-5 ... j:%1\r\n").arg(j))) << j;
    EXPECT_FALSE(log.contains(U("6-5 ... j:9")));
    EXPECT_EQ(d.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    EXPECT_TRUE(d.mask().isEmpty());
    EXPECT_EQ(d.size(), QSize(1000, 630));

    // The edits: a new option, a price typed with commas, a group taken out of use.
    d.MenuL[4]->SetText(1, 5, U("D"));
    d.MenuL[4]->SetText(2, 5, U("1,200"));
    d.선택_타이틀[0]->clear();
    QTest::mouseClick(d.CMD(0), Qt::LeftButton);
    EXPECT_EQ(ret, 1);
    EXPECT_EQ(targets[0], "");
    // Two separators stand in the head (flag, title, minimum) and two more come with each of the
    // 25 options, 52 in all. A lost or doubled option would change the count.
    EXPECT_EQ(targets[1].count(U("◈")), 2 + 2 * 25);
    EXPECT_EQ(targets[2], "");
    EXPECT_EQ(targets[4], U("N◈소스◈0◈7</subnum>A◈0◈7</subnum>B◈300◈C◈1◈D◈1200"));
    EXPECT_FALSE(d.isVisible());
}

TEST(OptionDialog, OnlyAnOptionWhoseNameStaysKeepsItsSubNumber) {
    frm메뉴설정_옵션메뉴 d;
    d.m_OptionMenu0 = U("Y◈소스◈1◈7</subnum>A◈0◈8</subnum>B◈300◈9</subnum>C◈100");
    QString targets[5];
    int ret = -1;
    for (int i = 0; i < 5; ++i) d.m_OptionTargets[i] = &targets[i];
    d.m_RetTarget = &ret;
    OpenDialog(d);
    // A new price keeps the option; a new name is another option; a name moved to another row
    // is not the option that row was loaded with.
    d.MenuL[0]->SetText(2, 1, "50");
    // Row 2 gets a new name, row 3 is emptied, and its name C is typed into row 4 with the same
    // price.
    d.MenuL[0]->SetText(1, 2, U("B2"));
    d.MenuL[0]->SetText(1, 3, QString());
    d.MenuL[0]->SetText(1, 4, U("C"));
    d.MenuL[0]->SetText(2, 4, U("100"));
    QTest::mouseClick(d.CMD(0), Qt::LeftButton);
    EXPECT_EQ(ret, 1);
    // A keeps 7 because only its price changed. 8 goes with the old name B. 9 belonged to row 3,
    // so the C in row 4 is saved without a number, and the blank row 3 closes up.
    EXPECT_EQ(targets[0], U("Y◈소스◈1◈7</subnum>A◈50◈B2◈300◈C◈100"));
}

TEST(OptionDialog, TheCloseLabelWritesOnlyTheResult) {
    frm메뉴설정_옵션메뉴 d;
    d.m_OptionMenu0 = U("Y◈T◈1◈A◈1");
    QString target = U("before");
    int ret = -1;
    d.m_OptionTargets[0] = &target;
    d.m_RetTarget = &ret;
    OpenDialog(d);
    // An edit made before closing shows that the close label throws typed values away: the target
    // must still hold its old text, while the result number is set to 0.
    d.선택_타이틀[0]->setText(U("바뀜"));
    QTest::mouseClick(d.lblTerminate(), Qt::LeftButton);
    EXPECT_EQ(ret, 0);
    EXPECT_EQ(target, U("before"));
    // Enter moves on in the title box, and stays in a grid.
    frm메뉴설정_옵션메뉴 e;
    OpenDialog(e);
    // Focus can be checked only in an active window, so the dialog is activated before the keys
    // are sent.
    e.activateWindow();
    e.선택_타이틀[1]->setFocus();
    QTest::keyClick(e.선택_타이틀[1], Qt::Key_Return);
    EXPECT_TRUE(testenv::WaitFor([&] { return !e.선택_타이틀[1]->hasFocus(); }));
    e.MenuL[1]->setFocus();
    e.MenuL[1]->SetActiveCell(1, 1);
    QTest::keyClick(e.MenuL[1], Qt::Key_Return);
    // There is no change to wait for here, so pending events are run first. A focus move that had
    // been queued would otherwise come after the check and go unseen.
    QCoreApplication::processEvents();
    // The focus may sit on the grid itself or on a cell editor inside it; both count as staying.
    EXPECT_TRUE(e.MenuL[1]->hasFocus() || e.MenuL[1]->isAncestorOf(QApplication::focusWidget()));
}

TEST(CategoryRate, PlainDecimalOfFifteenDigits) {
    // Typed rates and the text sent for them. Text that isn't a number gives 0, as does "-0", and
    // blanks around a number are dropped. The limits of 0 and 100 aren't applied here, so "-3"
    // comes through; the dialog checks them before it sends.
    const struct {
        const char* typed;
        const char* sent;
    } cases[] = {{"2.50", "2.5"},
                 {"10", "10"},
                 {"", "0"},
                 {"abc", "0"},
                 {"-3", "-3"},
                 {"-0", "0"},
                 {" 7 ", "7"},
                 {"0.000001", "0.000001"},
                 {"123456789012345678", "123456789012346000"},
                 {"1e20", "100000000000000000000"},
                 {"0.1234567890123456", "0.123456789012346"},
                 {"-12.75", "-12.75"}};
    // Fifteen significant digits are kept and the rest is rounded: 123456789012345678 becomes
    // 123456789012346000, with zeros holding the places. Large and small values are written out in
    // full, so 1e20 is sent as a 1 with twenty zeros and 0.000001 gets no exponent.
    for (const auto& c : cases) EXPECT_EQ(CategoryRateText(U(c.typed)), U(c.sent)) << c.typed;
}

// ---- order editors ------------------------------------------------------------------------------

TEST(OrderTests, GroupsInGridOrder) {
    // The position in change2 is the place in the list, counted from 1, and an empty list gives an
    // empty value. Names go in as they are, so the full-width ＆ in the last case stays unchanged.
    EXPECT_EQ(SortTestsValue({}), "");
    EXPECT_EQ(SortTestsValue({"12"}), "<change1>12</change1><change2>1</change2>");
    EXPECT_EQ(SortTestsValue({"B", U("차＆티")}),
              U("<change1>B</change1><change2>1</change2><change1>차＆티</change1><change2>2</change2>"));
}

class OrderEditorTest : public MenuScreenTest {};

TEST_F(OrderEditorTest, TypedNumbersSortTheRowsAndPositionsAreSent) {
    // Five dishes, of which three belong to "C". The category is compared exactly: "c" differs by
    // case and "C " by a trailing space, and neither may show up in the grid.
    gMenuTable = {MenuRow({{mcNum, "1"}, {mcTitle, "A"}, {mcCategory, "C"}}),
                  MenuRow({{mcNum, "9"}, {mcTitle, "x"}, {mcCategory, "c"}}),
                  MenuRow({{mcNum, "2"}, {mcTitle, "B"}, {mcCategory, "C"}}),
                  MenuRow({{mcNum, "8"}, {mcTitle, "y"}, {mcCategory, "C "}}),
                  MenuRow({{mcNum, "3"}, {mcTitle, "C"}, {mcCategory, "C"}})};
    frm메뉴설정_순서변경 d;
    d.m_분류 = "C";
    OpenDialog(d);
    EXPECT_EQ(d.lblTitle->text(), U("[ C ] 순서변경"));
    // Column 1 holds the dish number and column 3 the order number to type over, which starts as
    // the row's own position. Here the two happen to be equal.
    EXPECT_EQ(Column(*d.SPR0, 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(*d.SPR0, 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(d.SPR0->ActiveRow(), 1);
    EXPECT_EQ(d.SPR0->ActiveCol(), 3);
    EXPECT_EQ(d.SPR0->Text(2, 0), U("메뉴"));
    EXPECT_EQ(d.SPR0->ColWidth(1), 50);
    EXPECT_EQ(d.SPR0->ColWidth(3), 60);
    EXPECT_TRUE(ColumnsFit(*d.SPR0));  // the name column gives way
    // A is typed as 3, B as 1 and C as 2, so saving has to put the rows in the order B, C, A.
    d.SPR0->SetText(3, 1, "3");
    d.SPR0->SetText(3, 2, "1");
    d.SPR0->SetText(3, 3, "2");
    svc.setReply(kMenuSort, U("실패"));
    ScopedMsgBoxAnswers boxes;
    QTest::mouseClick(d.CMD(0), Qt::LeftButton);
    EXPECT_EQ(boxes.shown, QStringList{U("수정에 실패했습니다!")});
    EXPECT_TRUE(d.isVisible());
    // Sorting and renumbering are done before the answer is known. After a failure the dialog
    // stays open with the rows in the new order, numbered 1 to 3 again, ready for another try.
    EXPECT_EQ(Column(*d.SPR0, 2), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(Column(*d.SPR0, 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(svc.lastRequest(kMenuSort).field("tests"),
              "<change1>2</change1><change2>1</change2><change1>3</change1><change2>2</change2>"
              "<change1>1</change1><change2>3</change2>");
    // Another press sends again; 10, 20, 30 are sent as the positions 1, 2, 3.
    svc.clearReplies();
    // The rows now stand as B, C, A. Typing 30, 10, 20 makes the order C, A, B, which are the
    // dishes 3, 1, 2 in the body checked below.
    d.SPR0->SetText(3, 1, "30");
    d.SPR0->SetText(3, 2, "10");
    d.SPR0->SetText(3, 3, "20");
    QTest::mouseClick(d.CMD(0), Qt::LeftButton);
    EXPECT_EQ(svc.count(kMenuSort), 2);
    // The raw body is compared to fix the order of the fields and to show that the angle brackets
    // are sent as they are, not percent-encoded.
    EXPECT_EQ(svc.lastRequest(kMenuSort).rawBody,
              QByteArray("ID=demo&PassWord=demo1234&tests=<change1>3</change1><change2>1</change2>"
                         "<change1>1</change1><change2>2</change2><change1>2</change1><change2>3</change2>"));
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_FALSE(d.isVisible());
    const QString log = testenv::ReadDayLog("_WinHttp_3");
    // The log shows the request as address and query with the password masked, though the password
    // does go out in the body.
    EXPECT_TRUE(log.contains(U("Save_순서() ... ") + svc.baseUrl() + kMenuSort + "?ID=demo&PassWord=****&tests=<change1>"));
    EXPECT_TRUE(log.contains(U("Save_순서() ... ResponseStr:\r\n성공")));
}

TEST_F(OrderEditorTest, ANumberStillBeingTypedTakesPartAndEmptiedCellsGoLast) {
    gMenuTable = {MenuRow({{mcNum, "1"}, {mcCategory, "C"}}), MenuRow({{mcNum, "2"}, {mcCategory, "C"}}),
                  MenuRow({{mcNum, "3"}, {mcCategory, "C"}}), MenuRow({{mcNum, "4"}, {mcCategory, "C"}})};
    frm메뉴설정_순서변경 d;
    d.m_분류 = "C";
    OpenDialog(d);
    d.activateWindow();
    // Row 1 is emptied, rows 2 and 3 both hold 2, and row 4 keeps its 4. The edit that follows
    // turns row 3 into 1.
    d.SPR0->SetText(3, 1, "");
    d.SPR0->SetText(3, 2, "2");
    d.SPR0->SetText(3, 3, "2");
    d.SPR0->SetActiveCell(3, 4);
    // Opens the cell's editor and leaves it open. The click on the save button must take over the
    // typed text first; with the old 2 still in the cell, dish 3 would tie with dish 2 and not
    // come first.
    d.SPR0->EditCell(3, 3);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(d.SPR0->isAncestorOf(editor));
    editor->selectAll();
    QTest::keyClicks(editor, "1");
    QTest::keyClicks(editor, "x");  // letters are refused
    EXPECT_EQ(editor->text(), "1");
    QTest::mouseClick(d.CMD(0), Qt::LeftButton);
    // 1, 2, 4 by number; the emptied cell last.
    EXPECT_EQ(svc.lastRequest(kMenuSort).field("tests").toStdString(),
              "<change1>3</change1><change2>1</change2><change1>2</change1><change2>2</change2>"
              "<change1>4</change1><change2>3</change2><change1>1</change1><change2>4</change2>");
}

TEST_F(OrderEditorTest, EnterInTheGridActsAsTab) {
    gMenuTable = {MenuRow({{mcNum, "1"}, {mcCategory, "C"}}), MenuRow({{mcNum, "2"}, {mcCategory, "C"}}),
                  MenuRow({{mcNum, "3"}, {mcCategory, "C"}})};
    frm메뉴설정_순서변경 d;
    d.m_분류 = "C";
    OpenDialog(d);
    d.activateWindow();
    d.SPR0->SetActiveCell(3, 1);
    d.SPR0->EditCell(3, 1);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "5");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(d.SPR0->Value(3, 1), "5");
    // Kept as a point of column and row. The test compares it with where Tab really goes instead
    // of naming a cell, so it holds whatever the grid's Tab order is.
    const QPoint afterEnter(d.SPR0->ActiveCol(), d.SPR0->ActiveRow());
    EXPECT_NE(afterEnter, QPoint(3, 1));
    // Where a Tab from the same cell goes.
    d.SPR0->SetActiveCell(3, 1);
    d.SPR0->setFocus();
    QTest::keyClick(d.SPR0, Qt::Key_Tab);
    EXPECT_EQ(QPoint(d.SPR0->ActiveCol(), d.SPR0->ActiveRow()), afterEnter);
}

TEST_F(OrderEditorTest, EmptyListsOneRowAndTheCloseLabel) {
    gMenuTable.clear();
    {
        frm메뉴설정_순서변경 d;
        d.m_분류 = U("없는분류");
        OpenDialog(d);
        EXPECT_EQ(d.SPR0->MaxRows(), 0);
        QTest::mouseClick(d.CMD(0), Qt::LeftButton);
        // With no rows the save still sends a request, with an empty value for the order.
        EXPECT_EQ(svc.lastRequest(kMenuSort).rawBody, QByteArray("ID=demo&PassWord=demo1234&tests="));
    }
    gMenuTable = {MenuRow({{mcNum, "5"}, {mcCategory, "C"}})};
    {
        frm메뉴설정_순서변경 d;
        d.m_분류 = "C";
        OpenDialog(d);
        d.SPR0->SetText(3, 1, "7");
        QTest::mouseClick(d.lblTerminate(), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        // The one request counted is from the empty category above: closing sent nothing for the
        // typed 7.
        EXPECT_EQ(svc.count(kMenuSort), 1);
        OpenDialog(d);
        // The same object, opened again after a close, can still save. Its single dish gets
        // position 1.
        QTest::mouseClick(d.CMD(0), Qt::LeftButton);
        EXPECT_EQ(svc.lastRequest(kMenuSort).field("tests"), "<change1>5</change1><change2>1</change2>");
    }
}

TEST_F(OrderEditorTest, CategoriesAreSentByTheirShownNames) {
    // Reads the categories into the global table before the dialog opens, as its list is expected
    // to come from there.
    ASSERT_TRUE(Read_대분류_전체());
    frm메뉴설정_대분류_순서변경 d;
    OpenDialog(d);
    EXPECT_EQ(d.lblTitle->text(), U("대분류 순서변경"));
    ASSERT_EQ(d.SPR0->MaxRows(), 11);
    EXPECT_EQ(d.SPR0->Text(2, 4), U("스무디＆주스"));
    // 0 is lower than the first row's 1, so the fourth row moves to the top and 커피 becomes second.
    d.SPR0->SetText(3, 4, "0");
    QTest::mouseClick(d.CMD(0), Qt::LeftButton);
    const QString tests = svc.lastRequest(kCategorySort).field("tests");
    EXPECT_TRUE(tests.startsWith(U("<change1>스무디＆주스</change1><change2>1</change2><change1>커피</change1>")));
    EXPECT_FALSE(d.isVisible());
    // The shop took the order.
    ASSERT_TRUE(Read_대분류_전체());
    // The global table counts from 0 while the grid counts from 1, so entry 0 is the category now
    // shown first.
    EXPECT_EQ(gCategoryTable[0][ccName], U("스무디＆주스"));
    EXPECT_EQ(gCategoryTable[1][ccName], U("커피"));
}

// ---- the category dialog ------------------------------------------------------------------------

class CategoryDialogTest : public MenuScreenTest {
protected:
    // The base set-up comes first because the dialog reads its list from the sample shop as it
    // opens. The dialog object is a member and is already built by then, but nothing is shown
    // before this call.
    void SetUp() override {
        MenuScreenTest::SetUp();
        OpenDialog(dlg);
    }
    void Click(int i) { QTest::mouseClick(dlg.CMD(i), Qt::LeftButton); }
    // Calls the grid's click handler directly, as a click on the name column would, so the row's
    // values are loaded into the fields.
    void Pick(int row) { dlg.SPR_Click(2, row); }
    // indexOf gives -1 for a missing name, which becomes 0. As rows start at 1, 0 means "not in
    // the list" and the tests rely on that.
    int RowOf(const QString& name) { return int(Column(*dlg.SPR0, 2).indexOf(name)) + 1; }
    frm메뉴설정_대분류 dlg;
};

TEST_F(CategoryDialogTest, OpensWithTheListAndItsLook) {
    EXPECT_EQ(dlg.size(), QSize(680, 600));
    EXPECT_EQ(dlg.lblTitle->text(), U("대분류 등록/수정"));
    ASSERT_EQ(dlg.SPR0->MaxRows(), 11);
    EXPECT_EQ(Column(*dlg.SPR0, 2).first(), U("커피"));
    // Column 5 shows "O" for an unfolded category and stays empty for a folded one.
    EXPECT_EQ(dlg.SPR0->Text(5, RowOf(U("티"))), "");  // folded
    EXPECT_EQ(dlg.SPR0->Text(5, 1), "O");
    EXPECT_TRUE(dlg.SPR0->ColHidden(1));
    EXPECT_TRUE(dlg.SPR0->ColHidden(6));
    EXPECT_EQ(dlg.SPR0->ColWidth(3), 60);
    EXPECT_GT(dlg.SPR0->ColWidth(2), 130);
    EXPECT_TRUE(ColumnsFit(*dlg.SPR0));
    EXPECT_EQ(dlg.SPR0->RowHeightPx(1), 30);
    EXPECT_TRUE(dlg.펼쳐보기->isChecked());
    // Focus arrives only when the window system reports the activation, so it's waited for and not
    // checked at once.
    EXPECT_TRUE(testenv::WaitFor([&] { return dlg.분류명->hasFocus(); }));
    EXPECT_EQ(dlg.CMD(1)->BackColor(), QColor(0, 141, 238));
    EXPECT_EQ(dlg.CMD(2)->ForeColor(), QColor(255, 181, 0));
    EXPECT_EQ(dlg.CMD(3)->OutlineColor(), QColor(184, 0, 0));
    EXPECT_EQ(dlg.CMD(7)->OutlineColor(), QColor(204, 204, 204));
    // The dialog is 600 high, so a button placed at 600 or further down lies outside the visible
    // area.
    EXPECT_GE(dlg.CMD(0)->y(), 600);
    EXPECT_LT(dlg.CMD(7)->x(), dlg.CMD(1)->x());
    const QString log = testenv::ReadDayLog();
    for (const char* line : {"  [frm메뉴설정_대분류] Load", "frm메뉴설정_대분류->Form_Load END",
                             "  [frm메뉴설정_대분류→Form_Activate] Enter", "frm메뉴설정_대분류->Form_Activate END"})
        EXPECT_TRUE(log.contains(U(line))) << line;
    Click(4);
    EXPECT_TRUE(testenv::ReadDayLog().contains("CMD_Click Start CMD(4) Enabled := True"));
}

TEST_F(CategoryDialogTest, AddTrimsForTheCheckSendsAsTypedAndSelectsTheNewRow) {
    ScopedMsgBoxAnswers boxes;
    // Blanks alone count as no name, and the duplicate check below also ignores blanks around the
    // name. Both stop the add before any request, the first with an information box and the second
    // with an error box.
    dlg.분류명->setText("   ");
    Click(1);
    EXPECT_EQ(boxes.calls.last().kind, MsgBoxKind::OkInfo);
    EXPECT_EQ(boxes.shown.last(), U("[분류명]을 정확히 넣어 주십시오!"));
    dlg.분류명->setText(U("  커피 "));
    Click(1);
    EXPECT_EQ(boxes.calls.last().kind, MsgBoxKind::OkError);
    EXPECT_EQ(boxes.shown.last(), U("[분류명]이 이미 있습니다!"));
    EXPECT_EQ(svc.count(kCategoryAdd), 0);
    const struct {
        const char* discount;
        const char* saving;
        const char* d;
        const char* s;
    } rates[] = {{"", " ", "0", "0"}, {"2.50", "100", "2.5", "100"}, {"10", ".5", "10", "0.5"}};
    int k = 0;
    for (const auto& r : rates) {
        // The blanks at both ends are deliberate: the checks trim the name, but both requests must
        // carry it as typed.
        const QString name = U(" 간식%1 ").arg(++k);
        dlg.분류명->setText(name);
        dlg.할인율->setText(U(r.discount));
        dlg.적립율->setText(U(r.saving));
        // Off for the second name only. The request asks whether the category is folded, the
        // reverse of the switch, so off is sent as "Y".
        dlg.펼쳐보기->setChecked(k != 2);
        Click(1);
        // An add takes two requests: the first creates the category by name, the second, sent to
        // the edit path, stores its rates and the fold switch.
        EXPECT_EQ(svc.lastRequest(kCategoryAdd).field("categoryt"), name);
        const auto edit = svc.lastRequest(kCategoryEdit);
        EXPECT_EQ(edit.field("categoryt2"), name);
        EXPECT_EQ(edit.field("discount"), U(r.d)) << r.discount;
        EXPECT_EQ(edit.field("saving"), U(r.s)) << r.saving;
        EXPECT_EQ(edit.field("foldYN"), k == 2 ? "Y" : "N");
        // The re-read makes the typed name's row active; the fields are emptied.
        EXPECT_EQ(dlg.SPR0->Text(2, dlg.SPR0->ActiveRow()), name);
        EXPECT_TRUE(dlg.분류명->text().isEmpty());
        EXPECT_TRUE(dlg.펼쳐보기->isChecked());
    }
    // Still the two refusals from above: a successful add shows no box.
    EXPECT_EQ(boxes.shown.size(), 2);
    // A rate that is no rate from 0 to 100 is refused, and nothing is sent.
    const int adds = svc.count(kCategoryAdd);
    // The comma in "1,5" is refused, not taken as a decimal point. After each refusal the typed
    // name is still in its field.
    for (const char* bad : {"abc", "-3", "1,5", "100.5", "1.2.3"}) {
        dlg.분류명->setText(U("간식9"));
        dlg.할인율->setText(U(bad));
        Click(1);
        EXPECT_TRUE(boxes.shown.last().startsWith(U("할인율"))) << bad << ": " << boxes.shown.last().toStdString();
        EXPECT_EQ(dlg.분류명->text(), U("간식9"));
    }
    EXPECT_EQ(svc.count(kCategoryAdd), adds);
    // The last bad rate is still in the field and would stop the next adds before they reach the
    // server.
    dlg.할인율->clear();
    // A refused add keeps the fields.
    svc.setReply(kCategoryAdd, U("실패"));
    dlg.분류명->setText(U("새분류"));
    Click(1);
    EXPECT_EQ(boxes.shown.last(), U("등록에 실패했습니다!"));
    EXPECT_EQ(boxes.calls.last().kind, MsgBoxKind::OkError);
    EXPECT_EQ(dlg.분류명->text(), U("새분류"));
    // Without an answer: said with the same icon, where to look and that the rates were not sent.
    svc.setReply(kCategoryAdd, U("성공"), 500);
    Click(1);
    EXPECT_EQ(boxes.shown.last(), NoAnswerText(CategoryAddLeftText({ChangeOutcome::Unknown, std::nullopt}, "0", "0", true)));
    // Three edits came from the three good adds. With the first request's outcome unknown, the
    // second isn't sent.
    EXPECT_EQ(svc.count(kCategoryEdit), 3);
    EXPECT_EQ(boxes.calls.last().kind, MsgBoxKind::OkError);
    svc.clearReplies();
    const QString log = testenv::ReadDayLog("_WinHttp_3");
    EXPECT_TRUE(log.contains(U("Add_대분류() ... ") + svc.baseUrl() + kCategoryAdd + "?ID=demo&PassWord=****&categoryt="));
    EXPECT_FALSE(log.contains("demo1234"));
}

// A category added whose values (rates and fold switch, stored by the second request) are not
// known to be stored: the box says what was done, what was not and what the user does next,
// and doing that stores the typed values.
TEST_F(CategoryDialogTest, AnAddNotDoneWholeSaysWhichValuesAreLeft) {
    // The box repeats the typed values because the fields may be emptied by then, and the user
    // needs them to finish the job by hand.
    const QString values = U("(입력한 값: 할인율 5, 적립율 1, 펼쳐보기 끔)");
    // Two cases spoil the answer to the add, two the answer to the edit that follows. After an
    // unknown add no edit is sent. After an unknown edit the list shows 1, so the shop had stored
    // it; after the refused one it shows 0.
    const struct {
        const char* name;
        const char* faulted;  // the request whose answer is spoiled after the shop took it
        testsvc::Fault fault;
        QString shown;
        int edits;           // categoryedit requests the add sent
        bool fieldsKept;     // a refusal keeps them; after an unknown outcome they are emptied
        const char* saving;  // the new category's 적립율 in the list read again
    } cases[] = {
        // The warning page came as the answer: the box shows it.
        {"간식1", kCategoryAdd, testsvc::Fault::WarningPage,
         U("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: ") +
             AnswerOnOneLine(QString::fromLatin1(testsvc::kWarningPage)) +
             U("\r\n대분류가 등록되었는지 분류 목록을 확인해주세요.\r\n"
               "할인율/적립율은 저장되지 않았습니다") +
             values + U(".\r\n대분류가 목록에 보이면 선택해 이 값을 넣고 '수정'을 눌러주세요."),
         0, false, "0"},
        {"간식2", kCategoryAdd, testsvc::Fault::DropBeforeReply,
         U("서버의 응답을 받지 못했습니다.\r\n대분류가 등록되었는지 분류 목록을 확인해주세요.\r\n"
           "할인율/적립율은 저장되지 않았습니다") +
             values + U(".\r\n대분류가 목록에 보이면 선택해 이 값을 넣고 '수정'을 눌러주세요."),
         0, false, "0"},
        {"간식3", kCategoryEdit, testsvc::Fault::EmptyBody,
         U("서버의 응답을 받지 못했습니다.\r\n대분류는 등록되었습니다.\r\n할인율/적립율이 저장되었는지 분류 목록을 "
           "확인해주세요") +
             values + U(".\r\n다르면 목록에서 대분류를 선택해 이 값을 넣고 '수정'을 눌러주세요."),
         1, false, "1"},
        {"간식4", kCategoryEdit, testsvc::Fault::Status413,
         U("대분류는 등록되었으나 할인율/적립율은 저장하지 못했습니다") + values +
             U(".\r\n목록에서 대분류를 선택해 이 값을 넣고 '수정'을 눌러주세요."),
         1, true, "0"},
    };
    QString lastShown;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = c.shown.isEmpty() ? lastShown : c.shown;  // the same unknown add
        lastShown = shown;
        ScopedMsgBoxAnswers boxes;
        dlg.분류명->setText(U(c.name));
        dlg.할인율->setText("5");
        dlg.적립율->setText("1");
        dlg.펼쳐보기->setChecked(false);
        // Counted before each case because the total grows: the closing '수정' of each round sends
        // an edit of its own.
        const int edits = svc.count(kCategoryEdit);
        svc.setFault(U(c.faulted), c.fault);
        Click(1);
        EXPECT_EQ(boxes.shown, QStringList{shown});
        EXPECT_EQ(boxes.calls.value(0).kind, MsgBoxKind::OkError);
        EXPECT_EQ(svc.count(kCategoryEdit) - edits, c.edits);
        // The list read again shows the category with what the shop holds.
        const int row = RowOf(U(c.name));
        // The list is read again even when the add's outcome is unknown. The user is told to look
        // there, so the new category has to be visible.
        ASSERT_GT(row, 0);
        EXPECT_EQ(dlg.SPR0->Text(4, row), U(c.saving));
        EXPECT_EQ(dlg.분류명->text(), c.fieldsKept ? U(c.name) : QString());
        EXPECT_EQ(dlg.적립율->text(), c.fieldsKept ? U("1") : QString());
        // As the box says: the category picked, the values typed, '수정'.
        Pick(row);
        dlg.할인율->setText("5");
        dlg.적립율->setText("1");
        dlg.펼쳐보기->setChecked(false);
        // The fault hits a single request: this edit, on the same path as in the last two cases,
        // goes through and brings up no second box.
        Click(2);
        EXPECT_EQ(boxes.shown.size(), 1);
        // Looks at the shop's own data and not at the grid, so a value that is shown but not
        // stored would be noticed.
        const auto stored = std::find_if(shop().menuCategories.cbegin(), shop().menuCategories.cend(),
                                         [&](const ShopMenuCategory& k) { return k.name == U(c.name); });
        ASSERT_NE(stored, shop().menuCategories.cend());
        EXPECT_EQ(stored->discount, "5");
        EXPECT_EQ(stored->saving, "1");
        EXPECT_EQ(stored->foldYN, "Y");
    }
    // When both requests are done, or the add itself is refused, no values are left to speak of
    // and the text is empty.
    EXPECT_EQ(CategoryAddLeftText({ChangeOutcome::Done, ChangeOutcome::Done}, "5", "1", false), QString());
    EXPECT_EQ(CategoryAddLeftText({ChangeOutcome::Refused, std::nullopt}, "5", "1", false), QString());
}

TEST_F(CategoryDialogTest, ModifyUnderItsOwnNameOrRefusedOntoAnother) {
    ScopedMsgBoxAnswers boxes;
    // Nothing has been picked yet. Change and delete work on the loaded category, so both stop
    // here without sending a request.
    Click(2);
    EXPECT_EQ(boxes.shown.last(), U("먼저 '수정'할 분류명을 선택하세요!"));
    Click(3);
    EXPECT_EQ(boxes.shown.last(), U("먼저 '삭제'할 분류명을 선택하세요!"));
    EXPECT_EQ(boxes.calls.last().kind, MsgBoxKind::OkInfo);
    EXPECT_EQ(svc.count(kCategoryEdit) + svc.count(kCategoryDelete), 0);
    Pick(RowOf(U("티")));
    EXPECT_EQ(dlg.분류명->text(), U("티"));
    EXPECT_FALSE(dlg.펼쳐보기->isChecked());
    EXPECT_EQ(dlg.AN->text(), "3");
    dlg.적립율->setText("7");
    Click(2);
    auto edit = svc.lastRequest(kCategoryEdit);
    // The first field names the category as it was loaded, the second as it is typed now. They are
    // equal when only the values change, and a category's own name must not count as a duplicate.
    EXPECT_EQ(edit.field("categoryt"), U("티"));
    EXPECT_EQ(edit.field("categoryt2"), U("티"));
    EXPECT_EQ(edit.field("saving"), "7");
    EXPECT_EQ(edit.field("foldYN"), "Y");
    EXPECT_EQ(dlg.SPR0->Text(4, RowOf(U("티"))), "7");
    Pick(RowOf(U("티")));
    // This name belongs to another category, so the rename is refused and the count of edits stays
    // at 1.
    dlg.분류명->setText(U("커피"));
    Click(2);
    EXPECT_EQ(boxes.shown.last(), U("[분류명]이 이미 있습니다!"));
    EXPECT_EQ(svc.count(kCategoryEdit), 1);
    // Renamed from the loaded name to the typed one.
    dlg.분류명->setText(U("차 & 티"));
    Click(2);
    edit = svc.lastRequest(kCategoryEdit);
    EXPECT_EQ(edit.field("categoryt"), U("티"));
    // The ampersand is sent as "!123!", since a plain one would end the field in the request body.
    // The list shows it afterwards as the full-width ＆.
    EXPECT_EQ(edit.field("categoryt2"), U("차 !123! 티"));
    EXPECT_GT(RowOf(U("차 ＆ 티")), 0);
}

// A category name holding a mark of the category or menu records, or the "◈" the menu screens
// join by (its dishes would not show under it), is refused for an add and a rename.
TEST_F(CategoryDialogTest, NamesHoldingTheListsMarksAreRefused) {
    ScopedMsgBoxAnswers boxes;
    const struct {
        int cmd;  // 1 add, 2 rename of 티
        const char* name;
        const char* mark;
    } cases[] = {{1, "커피◈라떼", "◈"},
                 {1, "간식]category", "]category"},
                 {1, "간식<menubrr>", "<menubrr>"},
                 {2, "티◈차", "◈"},
                 {2, "티 foldYN[Y", "foldYN["}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A rename needs a loaded row, so 티 is picked again each time. It's still in the list
        // because none of these cases reaches the shop.
        if (c.cmd == 2) Pick(RowOf(U("티")));
        dlg.분류명->setText(U(c.name));
        Click(c.cmd);
        // The message names the mark that was found, not the whole name: "티 foldYN[Y" is refused
        // for "foldYN[".
        EXPECT_EQ(boxes.shown.last(), RecordMarkRefusal(U("분류명"), U(c.mark)));
        EXPECT_EQ(boxes.calls.last().kind, MsgBoxKind::OkInfo);
        EXPECT_EQ(dlg.분류명->text(), U(c.name));
    }
    EXPECT_EQ(svc.count(kCategoryAdd) + svc.count(kCategoryEdit), 0);
}

TEST_F(CategoryDialogTest, DeleteTakesTheLoadedNameWithoutAQuestion) {
    ScopedMsgBoxAnswers boxes;
    Pick(RowOf(U("디저트")));
    // The text in the field plays no part in a delete: the category loaded by the pick goes,
    // whatever has been typed since.
    dlg.분류명->setText(U("아무거나"));
    Click(3);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(svc.lastRequest(kCategoryDelete).field("categoryt"), U("디저트"));
    EXPECT_EQ(RowOf(U("디저트")), 0);
    EXPECT_EQ(dlg.SPR0->MaxRows(), 10);
    EXPECT_TRUE(dlg.분류명->text().isEmpty());
    // After a delete the list was filled without a name: "▼" loads row 1, "▲" the row before the last.
    Click(6);
    EXPECT_EQ(dlg.분류명->text(), U("커피"));
    // From row 1 the first step up wraps round to row 10, the last one left, and the second
    // reaches row 9.
    Click(5);
    Click(5);
    EXPECT_EQ(dlg.분류명->text(), dlg.SPR0->Text(2, 9));
}

TEST_F(CategoryDialogTest, ArrowsWrapRoundAndADoubleClickStepsTwice) {
    const int n = dlg.SPR0->MaxRows();
    Click(5);  // from the last row written
    EXPECT_EQ(dlg.분류명->text(), dlg.SPR0->Text(2, n - 1));
    Pick(1);
    Click(5);
    EXPECT_EQ(dlg.분류명->text(), dlg.SPR0->Text(2, n));
    Click(6);
    EXPECT_EQ(dlg.분류명->text(), dlg.SPR0->Text(2, 1));
    // The double click counts as two steps, from row 1 to row 3, so quick clicking on an arrow
    // doesn't lose every other press.
    DoubleClick(dlg.CMD(6));
    EXPECT_EQ(dlg.분류명->text(), dlg.SPR0->Text(2, 3));
    // Other buttons take a double click once.
    Pick(2);
    // Each press leaves one line in the log, so the difference between two counts tells how often
    // the button acted.
    const auto selects = [] { return testenv::ReadDayLog().count("CMD_Click Start CMD(4) Enabled := True"); };
    const qsizetype before = selects();
    DoubleClick(dlg.CMD(4));
    EXPECT_EQ(selects() - before, 1);
    // One row and no rows.
    shop().menuCategories.resize(1);
    dlg.ReadDispData(QString());
    Click(6);
    EXPECT_EQ(dlg.분류명->text(), U("커피"));
    Click(5);
    EXPECT_EQ(dlg.분류명->text(), U("커피"));
    // With no rows the arrow empties the name field, and the button must be usable again
    // afterwards.
    shop().menuCategories.clear();
    dlg.ReadDispData(QString());
    Click(6);
    EXPECT_TRUE(dlg.분류명->text().isEmpty());
    EXPECT_TRUE(dlg.CMD(6)->isEnabled());
}

TEST_F(CategoryDialogTest, OrderEditorOnlyFromTwoRowsAndTheListIsReadAfter) {
    ScopedMsgBoxAnswers boxes;
    int opened = 0;
    // Stands in for the modal loop, which would otherwise block the test: it checks which dialog
    // was asked for, counts it and returns at once.
    frmMainMDI::SetModalRunner([&](QWidget* w) {
        ASSERT_NE(dynamic_cast<frm메뉴설정_대분류_순서변경*>(w), nullptr);
        ++opened;
    });
    const int reads = Requests(menutest::kCategoryList);
    Click(7);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Requests(menutest::kCategoryList), reads + 1);
    shop().menuCategories.resize(1);
    dlg.ReadDispData(QString());
    Click(7);
    EXPECT_EQ(boxes.shown, QStringList{U("대상이 없습니다!")});
    EXPECT_EQ(opened, 1);
    // The runner is set for the whole main window class, not for this test, so it has to be taken
    // out or later tests would use it.
    frmMainMDI::SetModalRunner(nullptr);
}

TEST_F(CategoryDialogTest, EnterMovesOnButNotInTheGrid) {
    dlg.activateWindow();
    dlg.분류명->setFocus();
    QTest::keyClick(dlg.분류명, Qt::Key_Return);
    EXPECT_TRUE(testenv::WaitFor([&] { return dlg.할인율->hasFocus(); }));
    dlg.SPR0->setFocus();
    QTest::keyClick(dlg.SPR0, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.SPR0->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                      : "none");
}

// ---- from the menu screen -------------------------------------------------------------------------

TEST_F(MenuScreenTest, OptionDialogAppliedFromTheScreenSavesTheDishAtOnce) {
    Open();
    ClickCategory(6);  // 브런치
    ClickMenu(ButtonOf("157"));
    // The dialog as a person meets it: shown modal, "적 용 하 기" pressed once it is open.
    testenv::WhenModal([](ScreenBase& s) {
        auto& d = dynamic_cast<frm메뉴설정_옵션메뉴&>(s);
        EXPECT_EQ(d.MenuL[1]->MaxRows(), 25);
        d.선택_타이틀[2]->setText(U("음료"));
        d.MenuL[2]->SetText(1, 1, U("콜라"));
        d.MenuL[2]->SetText(2, 1, "1500");
        QTest::mouseClick(d.CMD(0), Qt::LeftButton);
    });
    // Answers yes to the boxes that come up, so the save isn't held up by a question.
    ScopedMsgBoxAnswers yes(true);
    ClickCmd(4);
    ASSERT_EQ(Requests(kEdit), 1);
    const auto req = svc.lastRequest(kEdit);
    EXPECT_EQ(req.field("number"), "157");
    // Groups count from 0 in the dialog and from 1 in the request, so the edits to group 2 arrive
    // as add3.
    EXPECT_EQ(req.field("add3"), U("<menuadd3><yn>Y</yn><nooption>Y</nooption><field>음료</field><mincount>1</mincount>"
                                   "<subtitle>콜라</subtitle><subprice>1500</subprice></menuadd3>"));
    // The request carries the groups that weren't edited as well. All 25 options have to be there,
    // or saving one group would cut another.
    EXPECT_EQ(req.field("add2").count("<subtitle>"), 25);
    // The saved dish shows its new group in its summary.
    ClickMenu(ButtonOf("157"));
    EXPECT_TRUE(GridLines().contains(U("  - 콜라 : 1,500원")));
    // The options of group 5 nobody changed keep their point-of-sale sub-numbers.
    EXPECT_EQ(screen->m_OptionMenu4, U("N◈소스◈0◈7</subnum>홀스래디시◈0◈7</subnum>머스터드◈300"));
    EXPECT_EQ(req.field("add5").count(U("7</subnum>")), 2);
}

TEST_F(MenuScreenTest, OptionDialogClosedFromTheScreenSavesNothing) {
    Open();
    ClickCategory(1);
    ClickMenu(29);
    screen->상품명->setText(U("새 메뉴"));
    testenv::WhenModal([](ScreenBase& s) {
        auto& d = dynamic_cast<frm메뉴설정_옵션메뉴&>(s);
        d.선택_타이틀[0]->setText(U("버려질 그룹"));
        QTest::mouseClick(d.lblTerminate(), Qt::LeftButton);
    });
    ClickCmd(4);
    // The result is 0 as for any close, and the title typed in the dialog hasn't reached the
    // screen's own copy of the group.
    EXPECT_EQ(screen->m_Ret_옵션메뉴_kind, 0);
    EXPECT_TRUE(screen->m_OptionMenu0.isEmpty());
    EXPECT_EQ(Requests(kAdd) + Requests(kEdit), 0);
}
