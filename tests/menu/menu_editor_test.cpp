// The menu screen's editor: showing and clearing an item, the option summary, the picture of an
// item, the two switches and the printers of a whole category.
#include "menu/menu_fixture.h"

#include <QDateEdit>
#include <QFile>

#include "foundation/lib_picture.h"

using menutest::kCategoryPrinters;
using menutest::kMenuList;
using menutest::MenuRow;
using menutest::MenuScreenTest;
using menutest::U;

namespace {

// An item with every column the editor shows.
QStringList FullRow() {
    // The sold-out flags and the order flags mix Y and N and differ in their last value (QR), so a
    // control wired to the wrong column shows up. The minute columns count tens: 3 stands for 30분
    // and 5 for 50분.
    return MenuRow({{mcNum, "77"},
                    {mcTitle, U("라떼")},
                    {mcPrice, "4500"},
                    {mcCategory, U("티")},
                    {mcType, U("인분")},
                    {mcMenuMin, "2"},
                    {mcDiscount, "Y"},
                    {mcSaving, "N"},
                    {mcRound, "3"},
                    {mcAdd1, U("Y◈온도◈1◈핫◈0◈아이스◈500")},
                    {mcMaxYN, "Y"},
                    {mcMaxCount, "12"},
                    {mcInfoText1, U("구성")},
                    {mcInfoText2, U("첫\r\n둘")},
                    {mcSoldOutYN, "Y"},
                    {mcSoldOutTO, "Y"},
                    {mcSoldOutZZim, "N"},
                    {mcSoldOutWait, "Y"},
                    {mcSoldOutDelivery, "N"},
                    {mcSoldOutQR, "Y"},
                    {mcSoDate1, "2024-03-05 13:30:00"},
                    {mcSoHour1, "13"},
                    {mcSoMinute1, "3"},
                    {mcSoDate2, "2024-03-06"},
                    {mcSoHour2, "23"},
                    {mcSoMinute2, "5"},
                    {mcPrintText, U("주방;바;포장")},
                    {mcHallCheck, "Y"},
                    {mcTOMenuYN, "Y"},
                    {mcZZimMenuYN, "N"},
                    {mcWaitMenuYN, "Y"},
                    {mcDeliveryMenuYN, "N"},
                    {mcTaxCheck, "Y"},
                    {mcQRMenuYN, "N"}});
}

// Each test starts with the screen open on category 티, which is what ClearTEXT puts back into 대분류.
// Items come from gMenuTable, which a test can replace before it calls LoadTEXT.
class MenuEditorTest : public MenuScreenTest {
protected:
    void SetUp() override {
        // The base set-up signs in and builds the host window that Open() needs as the screen's
        // parent, so it has to run first.
        MenuScreenTest::SetUp();
        Open();
        // 티 is the third category of the first page.
        ClickCategory(2);
        // Stops the test here if the click did not select 티, since later checks of 대분류 and of the
        // category number rest on it.
        ASSERT_EQ(Caption(screen->sspMenuTitle), U("티"));
    }
    // Gathers the screen's error lines from the whole day log, cut to start at "E)" and joined by
    // '|'. The match is case-sensitive, so lines marked with a small "e)" are left out. Failures
    // add up within a test: a check sees those of every earlier step too.
    QString ErrorLines() const {
        QStringList out;
        for (const QString& l : testenv::ReadDayLog().split(QStringLiteral("\r\n")))
            if (l.contains(U("E)frm메뉴설정->"))) out << l.mid(l.indexOf(U("E)")));
        return out.join('|');
    }
};
}  // namespace

TEST_F(MenuEditorTest, ShowsEveryFieldOfAnItem) {
    // The row of item 1 comes first so that LoadTEXT has to find 77 by its number and cannot pass
    // by taking the first row.
    gMenuTable = {MenuRow({{mcNum, "1"}}), FullRow()};
    screen->LoadTEXT("77");
    EXPECT_EQ(screen->AN->text(), "77");
    EXPECT_EQ(screen->상품명->text(), U("라떼"));
    EXPECT_EQ(screen->가격->text(), "4500");
    EXPECT_EQ(screen->최소갯수->text(), "2");
    EXPECT_TRUE(screen->인분단품[0]->isChecked());
    EXPECT_FALSE(screen->인분단품[1]->isChecked());
    EXPECT_TRUE(screen->최소갯수->isEnabled());
    EXPECT_EQ(screen->대분류->currentText(), U("티"));
    EXPECT_EQ(screen->배지설정->currentText(), U("여름메뉴"));
    EXPECT_TRUE(screen->할인적용->isChecked());
    EXPECT_FALSE(screen->적립적용->isChecked());
    EXPECT_TRUE(screen->고객요청->isChecked());
    EXPECT_TRUE(screen->면세->isChecked());
    EXPECT_TRUE(screen->최대수량사용->isChecked());
    EXPECT_EQ(screen->최대수량->text(), "12");
    EXPECT_TRUE(screen->최대수량->isEnabled());
    EXPECT_EQ(screen->메뉴구성->text(), U("구성"));
    EXPECT_EQ(screen->메뉴설명Text(), U("첫\r\n둘"));
    const QList<QCheckBox*> order = {screen->포장주문, screen->예약주문, screen->웨이팅주문, screen->배달주문, screen->QR주문};
    // Follows the order of the list above: mcTOMenuYN, mcZZimMenuYN, mcWaitMenuYN,
    // mcDeliveryMenuYN, mcQRMenuYN.
    const bool offered[] = {true, false, true, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(order[i]->isChecked(), offered[i]) << i;
    const QList<QCheckBox*> soldOut = {screen->포장매진, screen->예약매진, screen->웨이팅매진, screen->배달매진, screen->QR매진};
    const bool sold[] = {true, false, true, false, true};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(soldOut[i]->isChecked(), sold[i]) << i;
    EXPECT_TRUE(screen->매진사용->isChecked());
    // The column holds "2024-03-05 13:30:00", but the picker takes only the day. The hour and
    // minute come from their own columns: 13 shows as 오후 1시, 3 as 30분.
    EXPECT_EQ(screen->매진일[0]->date(), QDate(2024, 3, 5));
    EXPECT_EQ(screen->매진시[0]->currentText(), U("오후 1시"));
    EXPECT_EQ(screen->매진분[0]->currentText(), U("30분"));
    EXPECT_EQ(screen->매진일[1]->date(), QDate(2024, 3, 6));
    EXPECT_EQ(screen->매진시[1]->currentText(), U("오후 11시"));
    EXPECT_EQ(screen->매진분[1]->currentText(), U("50분"));
    for (QWidget* w : screen->SoldOutControls()) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(screen->프린터[0]->currentText(), U("주방"));
    EXPECT_EQ(screen->프린터[2]->currentText(), U("포장"));
    EXPECT_EQ(screen->m_OptionMenu0, FullRow()[mcAdd1]);
    // The stored group splits at ◈ into the required flag, the title, the minimum and then name
    // and price pairs. Y, 온도, 1, 핫/0, 아이스/500 therefore gives a heading, one line for the group
    // and two for its options.
    EXPECT_EQ(GridLines(), (QStringList{U("[ 옵션메뉴0 ]"), U("  ◎ 필수사용  ◎ 온도  ◎ 최소선택: 1"), U("  - 핫 : 0원"),
                                        U("  - 아이스 : 500원")}));
    // A finished load must leave ReDraw on again; the failing load further down is checked for the
    // same.
    EXPECT_TRUE(screen->SPR0->ReDraw());
    EXPECT_EQ(screen->txt이미지->text(), "77");
    EXPECT_TRUE(ErrorLines().isEmpty());

    // Clearing puts the new-item defaults back.
    screen->ClearTEXT();
    EXPECT_TRUE(screen->AN->text().isEmpty());
    EXPECT_TRUE(screen->인분단품[1]->isChecked());
    EXPECT_FALSE(screen->최소갯수->isEnabled());
    EXPECT_EQ(screen->최소갯수->text(), "1");
    EXPECT_EQ(screen->배지설정->currentIndex(), 0);
    EXPECT_TRUE(screen->m_OptionMenu0.isEmpty());
    EXPECT_EQ(screen->SPR0->MaxRows(), 0);
    // The defaults are opposite: a new item is offered in every way of ordering and sold out in
    // none.
    for (QCheckBox* c : order) EXPECT_TRUE(c->isChecked());
    for (QCheckBox* c : soldOut) EXPECT_FALSE(c->isChecked());
    EXPECT_EQ(screen->매진일[0]->date(), QDate::currentDate());
    EXPECT_EQ(screen->매진시[1]->currentIndex(), 0);
    EXPECT_EQ(screen->프린터[0]->currentText(), "");
    EXPECT_FALSE(screen->최대수량->isEnabled());
    EXPECT_EQ(screen->대분류->currentText(), U("티"));
    // Choosing (9), uploading (10) and deleting (12) a picture all need an item in the editor.
    for (int i : {9, 10, 12}) EXPECT_FALSE(screen->CMD(i)->isEnabled()) << i;
}

TEST_F(MenuEditorTest, OddValuesAndValuesAControlRefuses) {
    const struct {
        const char* name;
        // Columns laid over a plain item 5; whatever a case does not name stays as in that item.
        std::vector<std::pair<int, QString>> cols;
        std::function<void(frm메뉴설정&)> check;
    } cases[] = {
        {"type other than exactly 인분",
         {{mcType, U("인분 ")}},
         [](frm메뉴설정& s) {
             // The trailing blank is enough to make it another type: the text is compared as it
             // stands, without trimming, and falls to the second box.
             EXPECT_TRUE(s.인분단품[1]->isChecked());
             EXPECT_FALSE(s.최소갯수->isEnabled());
         }},
        {"badge not a number", {{mcRound, "x"}}, [](frm메뉴설정& s) { EXPECT_EQ(s.배지설정->currentIndex(), 0); }},
        {"maximum without its switch",
         {{mcMaxYN, "N"}, {mcMaxCount, "5"}},
         [](frm메뉴설정& s) {
             // The stored 5 is not shown while the switch column says N.
             EXPECT_TRUE(s.최대수량->text().isEmpty());
             EXPECT_FALSE(s.최대수량->isEnabled());
         }},
        {"a window without its switch",
         {{mcSoldOutYN, "N"}, {mcSoDate1, "2020-01-01"}, {mcSoHour1, "5"}, {mcSoMinute2, "2"}},
         [](frm메뉴설정& s) {
             // With the switch off, the stored date, hour and minute are all passed over, so the
             // controls keep what ClearTEXT gave them.
             EXPECT_EQ(s.매진일[0]->date(), QDate::currentDate());
             EXPECT_EQ(s.매진시[0]->currentText(), U("오전 0시"));
             EXPECT_EQ(s.매진분[1]->currentText(), U("00분"));
             for (QWidget* w : s.SoldOutControls()) EXPECT_FALSE(w->isEnabled());
         }},
        {"the switch with no start date",
         {{mcSoldOutYN, "Y"}, {mcSoHour1, "2"}},
         [](frm메뉴설정& s) {
             // A missing start date leaves today in the picker and does not stop the hour from
             // being taken.
             EXPECT_EQ(s.매진일[0]->date(), QDate::currentDate());
             EXPECT_EQ(s.매진시[0]->currentIndex(), 2);
         }},
        {"printers ;;", {{mcPrintText, ";;"}}, [](frm메뉴설정& s) { EXPECT_EQ(s.프린터[1]->currentText(), ""); }},
        {"a category the list lacks",
         {{mcCategory, U("없는분류")}},
         [](frm메뉴설정& s) { EXPECT_EQ(s.대분류->currentText(), U("티")); }},
    };
    for (const auto& c : cases) {
        QStringList row = MenuRow({{mcNum, "5"}, {mcTitle, "t"}, {mcCategory, U("티")}, {mcRound, "0"}});
        for (const auto& [col, v] : c.cols) row[col] = v;
        gMenuTable = {row};
        // Clearing first matters: several cases expect a control to keep its cleared value, and
        // without it they would see what the case before left.
        screen->ClearTEXT();
        screen->LoadTEXT("5");
        SCOPED_TRACE(c.name);
        c.check(*screen);
    }
    // The log covers all the cases above, so this says that none of these odd values counts as a
    // failure.
    EXPECT_TRUE(ErrorLines().isEmpty());

    // A badge of 20, an hour of 30 and a date the picker refuses: each control keeps its cleared
    // value, its failure is reported, and the rest of the item is still shown.
    QStringList row = FullRow();
    row[mcRound] = "20";
    row[mcSoHour1] = "30";
    row[mcSoDate2] = U("내일");
    gMenuTable = {row};
    screen->ClearTEXT();
    screen->LoadTEXT("77");
    EXPECT_EQ(screen->배지설정->currentIndex(), 0);
    EXPECT_EQ(screen->매진시[0]->currentIndex(), 0);
    EXPECT_EQ(screen->매진일[1]->date(), QDate::currentDate());
    // The minute next to the refused hour is still set: a refusal costs only its own control.
    EXPECT_EQ(screen->매진분[0]->currentText(), U("30분"));
    EXPECT_EQ(screen->매진시[1]->currentText(), U("오후 11시"));
    EXPECT_EQ(screen->메뉴설명Text(), U("첫\r\n둘"));
    EXPECT_EQ(screen->프린터[1]->currentText(), U("바"));
    EXPECT_TRUE(screen->포장매진->isEnabled());
    EXPECT_EQ(GridLines().size(), 4);
    // Three refused values give exactly three lines, in the order the controls are filled; the
    // equality also rules out a fourth failure.
    EXPECT_EQ(ErrorLines(), U("E)frm메뉴설정->LoadTEXT[Erl:=8, Eno:=380]|E)frm메뉴설정->LoadTEXT[Erl:=12, Eno:=380]|"
                              "E)frm메뉴설정->LoadTEXT[Erl:=12, Eno:=13]"));
}

TEST_F(MenuEditorTest, ANumberNoRowHolds) {
    gMenuTable = {FullRow()};
    // Text put in by hand shows what LoadTEXT leaves alone. It does not empty the printer boxes
    // for an unknown number, so ClearTEXT has to run first wherever leftovers matter.
    screen->프린터[0]->setEditText(U("남은 프린터"));
    screen->LoadTEXT("999");
    EXPECT_EQ(screen->SPR0->MaxRows(), 0);
    EXPECT_TRUE(screen->txt이미지->text().isEmpty());
    EXPECT_FALSE(screen->img이미지->pixmap().isNull());  // NoImage.gif
    // The picture step still runs for the unknown number and sets the buttons as for a dish
    // without a picture.
    EXPECT_TRUE(screen->CMD(9)->isEnabled());
    EXPECT_TRUE(screen->CMD(10)->isEnabled());
    EXPECT_FALSE(screen->CMD(12)->isEnabled());
    EXPECT_EQ(screen->프린터[0]->currentText(), U("남은 프린터"));
    EXPECT_TRUE(screen->SPR0->ReDraw());
    EXPECT_EQ(ErrorLines(), U("E)frm메뉴설정->LoadTEXT[Erl:=16, Eno:=9]"));
}

TEST_F(MenuEditorTest, PictureFromTheCache) {
    gMenuTable = {FullRow(), MenuRow({{mcNum, "7x"}}), MenuRow({{mcNum, "78"}})};
    // The box shows it 200 wide with the proportions kept: 267 × 200 / 400 = 133.5, which becomes
    // 134.
    QImage red(400, 267, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(MenuImageFile("77.png")));
    // The file does exist, so the placeholder expected for 7x below comes from the check of the
    // number and not from a missing file.
    ASSERT_TRUE(red.save(MenuImageFile("7x.png")));
    screen->LoadTEXT("77");
    ASSERT_FALSE(screen->img이미지->pixmap().isNull());
    EXPECT_EQ(screen->img이미지->pixmap().size(), QSize(200, 134));
    EXPECT_EQ(screen->img이미지->pixmap().toImage().pixelColor(100, 60), QColor(Qt::red));
    // With a picture in the cache there is nothing to choose or upload, only to delete; without
    // one it is the other way round.
    EXPECT_FALSE(screen->CMD(9)->isEnabled());
    EXPECT_FALSE(screen->CMD(10)->isEnabled());
    EXPECT_TRUE(screen->CMD(12)->isEnabled());
    // A number that is not all digits names no file: the placeholder.
    screen->ClearTEXT();
    screen->LoadTEXT("7x");
    EXPECT_NE(screen->img이미지->pixmap().toImage().pixelColor(100, 60), QColor(Qt::red));
    EXPECT_TRUE(screen->CMD(9)->isEnabled());
    EXPECT_FALSE(screen->CMD(12)->isEnabled());
    // Neither a picture nor the placeholder: an empty box.
    QFile::remove(MenuImageFile("NoImage.gif"));
    screen->ClearTEXT();
    EXPECT_TRUE(screen->img이미지->pixmap().isNull());
    screen->LoadTEXT("78");
    // 78 is all digits, so only the two missing files leave the box empty. The buttons are still
    // those of a dish without a picture.
    EXPECT_TRUE(screen->img이미지->pixmap().isNull());
    EXPECT_TRUE(screen->CMD(9)->isEnabled());
    EXPECT_FALSE(screen->CMD(12)->isEnabled());
    // A cached file that does not load: reported, the item counts as having a picture.
    QFile bad(MenuImageFile("77.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    screen->LoadTEXT("77");
    // The buttons go by the file being there, not by its loading, so the broken picture can still
    // be deleted.
    EXPECT_TRUE(screen->CMD(12)->isEnabled());
    EXPECT_TRUE(ErrorLines().contains(U("E)frm메뉴설정->LoadTEXT[Erl:=15, Eno:=999]")));
}

TEST_F(MenuEditorTest, OptionSummaryOfTheUsedSlots) {
    // Only slots 2 and 4 are used, and the headings carry these list positions. In an option name
    // just the part up to the first </subnum> is cut, so the second one stays in the text. The
    // price 1000.6 is rounded to 1,001, while an empty price stays empty instead of becoming 0.
    const QStringList groups = {QString(), QString(), U("N◈소스◈0◈7</subnum>매운</subnum>맛◈1000.6◈무료◈0"), QString(),
                                U("Y◈음료◈2◈빈값◈◈천원◈1000")};
    screen->SPR0->SetMaxRows(0);
    screen->ShowOptionSummary(groups);
    EXPECT_EQ(GridLines(), (QStringList{U("[ 옵션메뉴2 ]"), U("  ◎ 사용  ◎ 소스  ◎ 최소선택: 0"),
                                        U("  - 매운</subnum>맛 : 1,001원"), U("  - 무료 : 0원"), U("[ 옵션메뉴4 ]"),
                                        U("  ◎ 필수사용  ◎ 음료  ◎ 최소선택: 2"), U("  - 빈값 : 원"), U("  - 천원 : 1,000원")}));
    // Eight lines were written, four for each used slot, and Row ends on the last.
    EXPECT_EQ(screen->SPR0->Row, 8);
    // Only exactly "Y" is required; a group missing a price fails after its earlier lines.
    EXPECT_EQ(OptionSummaryLines(0, U("y◈t◈1")).value(1), U("  ◎ 사용  ◎ t  ◎ 최소선택: 1"));
    // The first text lacks the minimum, the second the price of option b. Called directly, the
    // function lets the error out to its caller.
    EXPECT_THROW(OptionSummaryLines(0, U("Y◈t")), RaisedError);
    EXPECT_THROW(OptionSummaryLines(0, U("Y◈t◈1◈a◈1◈b")), RaisedError);
}

TEST_F(MenuEditorTest, TypeBoxesKeepExactlyOneTicked) {
    screen->ClearTEXT();
    screen->인분단품[0]->click();
    EXPECT_TRUE(screen->인분단품[0]->isChecked());
    EXPECT_FALSE(screen->인분단품[1]->isChecked());
    EXPECT_TRUE(screen->최소갯수->isEnabled());
    // A plain check box would lose its tick on this second click; the screen puts it back so that
    // one type is always chosen.
    screen->인분단품[0]->click();
    EXPECT_TRUE(screen->인분단품[0]->isChecked());
    EXPECT_FALSE(screen->인분단품[1]->isChecked());
    EXPECT_EQ(screen->인분단품[0]->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(screen->인분단품[1]->palette().color(QPalette::WindowText), QColor(160, 160, 160));
    // The guard is clear after a toggle, whatever it was before.
    screen->m_EventPrevent = true;
    screen->Toggle인분단품(1);
    EXPECT_FALSE(screen->m_EventPrevent);
    // The toggle did its work although the guard was set when it was called: the minimum count is
    // locked for the second type.
    EXPECT_FALSE(screen->최소갯수->isEnabled());
}

TEST_F(MenuEditorTest, SoldOutAndMaximumSwitches) {
    gMenuTable = {FullRow()};
    screen->LoadTEXT("77");
    screen->매진사용->click();
    EXPECT_FALSE(screen->매진사용->isChecked());
    for (QWidget* w : screen->SoldOutControls()) EXPECT_FALSE(w->isEnabled());
    // Switching off only locks the controls. Their values stay, so switching on again brings the
    // same window back.
    EXPECT_TRUE(screen->포장매진->isChecked());
    EXPECT_EQ(screen->매진시[0]->currentText(), U("오후 1시"));
    screen->매진사용->click();
    for (QWidget* w : screen->SoldOutControls()) EXPECT_TRUE(w->isEnabled());

    const struct {
        const char* before;
        const char* after;
    } maxima[] = {{"5", "5"}, {"", "1"}, {"0", "1"}, {"abc", "1"}};
    for (const auto& m : maxima) {
        // Unticks the switch before the text goes in, so that the click below turns it on with
        // that text in the box. A usable 5 is kept; empty, 0 and abc become 1.
        screen->최대수량사용->setChecked(false);
        screen->최대수량->setText(U(m.before));
        screen->최대수량사용->click();
        EXPECT_EQ(screen->최대수량->text(), U(m.after)) << m.before;
        EXPECT_TRUE(screen->최대수량->isEnabled());
    }
    // The loop left the switch on, so this click turns it off, which empties and locks the box.
    // The next click finds it empty and fills in 1.
    screen->최대수량사용->click();
    EXPECT_TRUE(screen->최대수량->text().isEmpty());
    EXPECT_FALSE(screen->최대수량->isEnabled());
    screen->최대수량사용->click();
    EXPECT_EQ(screen->최대수량->text(), "1");

    // While the screen fills its controls the switches do nothing else.
    screen->m_EventPrevent = true;
    // Qt still flips the ticks, but the handlers return early: both switches are now off while the
    // boxes they govern stay enabled and filled.
    screen->최대수량사용->click();
    screen->매진사용->click();
    screen->m_EventPrevent = false;
    EXPECT_EQ(screen->최대수량->text(), "1");
    EXPECT_TRUE(screen->최대수량->isEnabled());
    EXPECT_FALSE(screen->매진사용->isChecked());
    EXPECT_TRUE(screen->포장매진->isEnabled());
}

// ---- printers of a whole category ----------------------------------------------------------------

TEST_F(MenuEditorTest, CategoryPrintersNeedACategory) {
    screen->ShowMenuTitle(+1);
    ClickCategory(5);  // an empty button of page 2
    // An empty tag is how the screen knows that no category is chosen; without this the refusal
    // below would prove nothing.
    ASSERT_TRUE(PanelTag(screen->sspMenuTitle).isEmpty());
    ScopedMsgBoxAnswers boxes;
    ClickCmd(13);
    EXPECT_EQ(boxes.shown, QStringList{U("'대분류'가 지정되지 않았습니다!")});
    EXPECT_EQ(Requests(kCategoryPrinters), 0);
    EXPECT_TRUE(screen->CMD(13)->isEnabled());
}

TEST_F(MenuEditorTest, CategoryPrintersAreSentTrimmedAndReloadTheCategory) {
    ScopedMsgBoxAnswers boxes;
    ClickCmd(13);
    // Three printer slots always give two separators, so empty boxes go out as ";;" and each name
    // keeps its place.
    EXPECT_EQ(svc.lastRequest(kCategoryPrinters).rawBody, U("ID=demo&PassWord=demo1234&categorynum=3&print=;;").toUtf8());
    // One read from opening the screen and one after the printers were accepted.
    EXPECT_EQ(Requests(kMenuList), 2);

    // Blanks around a name are cut and the one inside is kept; the untouched middle slot goes out
    // empty.
    screen->대분류프린터[0]->setEditText(U("  주방 1 "));
    screen->대분류프린터[2]->setEditText(U(" 바"));
    screen->sspMenu_Click(1);
    // Makes sure an item is in the editor, so that finding it empty after the command means
    // something.
    ASSERT_FALSE(screen->AN->text().isEmpty());
    ClickCmd(13);
    EXPECT_EQ(svc.lastRequest(kCategoryPrinters).field("print"), U("주방 1;;바"));
    EXPECT_EQ(Requests(kMenuList), 3);
    // The same category again from its first page, an empty editor, the new printers on its items.
    EXPECT_EQ(Caption(screen->sspMenuTitle), U("티"));
    EXPECT_EQ(screen->m_MenuPage, 1);
    EXPECT_TRUE(screen->AN->text().isEmpty());
    EXPECT_TRUE(testenv::WaitFor([&] { return screen->상품명->hasFocus(); }));
    // The first item now comes from the list just read again, so its printers show what the
    // service stored.
    screen->sspMenu_Click(0);
    EXPECT_EQ(screen->프린터[0]->currentText(), U("주방 1"));
    EXPECT_EQ(screen->프린터[2]->currentText(), U("바"));
    EXPECT_TRUE(boxes.shown.isEmpty());
    const QString log = testenv::ReadDayLog("_WinHttp_3");
    // The log line hides the password behind **** but writes the printer names as they are.
    EXPECT_TRUE(log.contains(U("대분류프린터_설정() ... ") + svc.baseUrl() + kCategoryPrinters +
                             U("?ID=demo&PassWord=****&categorynum=3&print=주방 1;;바")));
    EXPECT_TRUE(log.contains(U("대분류프린터_설정() ... ResponseStr:\r\n성공")));
}

TEST_F(MenuEditorTest, CategoryPrintersFailingOrRefused) {
    ScopedMsgBoxAnswers boxes;
    screen->sspMenu_Click(0);
    const QString shown = screen->AN->text();
    // "실패" is a refusal, and says so: nothing is read again. An empty reply tells nothing, and
    // says that: the printers may be set, so the dishes are read as the service holds them.
    const struct {
        QString reply, shown;
        // A running total that includes the read at opening, so the order of the entries matters:
        // still 1 after the refusal, 2 after the empty reply.
        int menuReads;
    } replies[] = {{U("실패"), U("실패! 잠시후 다시 시도해주세요."), 1},
                   {QString(), U("서버의 응답을 받지 못했습니다.\r\n분류의 메뉴에서 프린터를 확인한 뒤 다시 시도해주세요."), 2}};
    for (const auto& r : replies) {
        svc.setReply(kCategoryPrinters, r.reply);
        ClickCmd(13);
        EXPECT_EQ(Requests(kMenuList), r.menuReads);
        if (r.menuReads == 1) {
            // After a refusal the editor keeps its item, since no list was read.
            EXPECT_EQ(screen->AN->text(), shown);
        }
        EXPECT_EQ(boxes.shown.last(), r.shown);
    }
    boxes.shown.clear();
    // The names are joined with ';', so one inside a name would push the later printers into other
    // slots. It is refused before sending, and the count stays at the two requests made above.
    screen->대분류프린터[1]->setEditText(U("바;2층"));
    ClickCmd(13);
    EXPECT_EQ(boxes.shown, QStringList{U("프린터 이름에 ';'는 쓸 수 없습니다.")});
    EXPECT_EQ(Requests(kCategoryPrinters), 2);
}
