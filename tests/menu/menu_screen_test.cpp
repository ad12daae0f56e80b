// The menu screen's frame and pages as a user meets them, against the loopback sample shop.
#include "menu/menu_fixture.h"

#include <QDateEdit>
#include <QTcpServer>

#include "common/boxes_over_waits.h"
#include "common/roads.h"
#include "foundation/app_globals.h"

using menutest::kCategoryList;
using menutest::kMenuList;
using menutest::MenuRow;
using menutest::MenuScreenTest;

namespace {
QString Shop(const char* text) { return QString::fromUtf8(text); }
}  // namespace

TEST_F(MenuScreenTest, SetUpLoadsCategoriesAndTheFirstActivationTheMenus) {
    Create();
    EXPECT_EQ(Requests(kCategoryList), 1);
    EXPECT_EQ(Requests(kMenuList), 0);
    EXPECT_EQ(screen->geometry(), QRect(0, 0, 1022, 654));
    // Eleven categories: "분류없음" is not one of them.
    ASSERT_EQ(screen->대분류->count(), 11);
    EXPECT_EQ(screen->대분류->itemText(0), Shop("커피"));
    EXPECT_EQ(screen->대분류->itemText(3), Shop("스무디＆주스"));
    EXPECT_EQ(screen->배지설정->count(), 14);
    EXPECT_EQ(screen->배지설정->itemText(13), Shop("맵기강도 5"));
    EXPECT_EQ(screen->매진시[1]->itemText(13), Shop("오후 1시"));
    EXPECT_EQ(screen->매진분[0]->itemText(5), Shop("50분"));

    Open();
    EXPECT_EQ(Requests(kMenuList), 1);
    EXPECT_EQ(svc.lastRequest(kMenuList).field("category"), Shop("전체"));
    EXPECT_EQ(CategoryCaptions().mid(0, 3), (QStringList{Shop("커피"), Shop("논커피"), Shop("티")}));
    EXPECT_EQ(PanelTag(screen->sspMenuTitle), "1");
    EXPECT_EQ(screen->ssrMenuTitle[0]->BackColor(), QColor(0, 142, 237));
    EXPECT_EQ(screen->ssrMenuTitle[0]->ForeColor(), QColor(Qt::white));
    EXPECT_EQ(screen->ssrMenuTitle[1]->BackColor(), QColor(232, 246, 255));
    EXPECT_EQ(Caption(screen->sspMenu[0]), Shop("아메리카노\r\n4,000"));
    EXPECT_EQ(MenuTags().first(), "101");
    EXPECT_EQ(MenuTags().last(), "130");
    EXPECT_TRUE(screen->CMD(6)->isEnabled());
    EXPECT_FALSE(screen->CMD(7)->isEnabled());
    EXPECT_FALSE(screen->CMD(8)->isEnabled());
    EXPECT_TRUE(testenv::WaitFor([&] { return screen->상품명->hasFocus(); }));
    EXPECT_FALSE(screen->picWait()->isVisible());
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(Shop("  [frm메뉴설정→Form_Load] Enter")));
    EXPECT_TRUE(log.contains(Shop("  [frm메뉴설정→Form_Activate] Enter")));
    // The buttons' looks, group by group.
    const struct {
        int i;
        QColor fore, back, border;
        int width;
    } looks[] = {{0, Qt::white, QColor(169, 169, 169), QColor(169, 169, 169), 3},
                 {4, Qt::white, QColor(64, 64, 64), QColor(64, 64, 64), 3},
                 {7, Qt::black, Qt::white, QColor(136, 136, 136), 3},
                 {8, QColor(255, 74, 74), Qt::white, QColor(255, 74, 74), 3},
                 {11, QColor(0, 142, 237), Qt::white, QColor(0, 142, 237), 1},
                 {12, QColor(255, 74, 74), Qt::white, QColor(255, 74, 74), 1},
                 {13, Qt::black, Qt::white, QColor(136, 136, 136), 3}};
    for (const auto& l : looks) {
        EXPECT_EQ(screen->CMD(l.i)->ForeColor(), l.fore) << l.i;
        EXPECT_EQ(screen->CMD(l.i)->BackColor(), l.back) << l.i;
        EXPECT_EQ(screen->CMD(l.i)->OutlineColor(), l.border) << l.i;
        EXPECT_EQ(screen->CMD(l.i)->OutlineWidth(), l.width) << l.i;
    }
    EXPECT_FALSE(screen->CMD(10)->isVisibleTo(screen));
    // The option grid: hidden row header, one summary column with a flat painted header.
    EXPECT_EQ(screen->SPR0->MaxCols(), 1);
    EXPECT_TRUE(screen->SPR0->ColHidden(0));
    EXPECT_EQ(screen->SPR0->Text(1, 0), Shop("옵션메뉴"));
    EXPECT_EQ(screen->SPR0->ColWidth(1), 328);
    EXPECT_TRUE(screen->SPR0->HeaderOwnerDrawn(1));
    EXPECT_EQ(screen->SPR0->RowHeightPx(0), 20);
    // Thirty menu buttons, five to a row.
    EXPECT_EQ(screen->sspMenu[0]->geometry(), QRect(14, 119, 105, 61));
    EXPECT_EQ(screen->sspMenu[29]->geometry(), QRect(14 + 4 * 106, 119 + 5 * 62, 105, 61));
}

TEST_F(MenuScreenTest, WithoutCategoriesTheScreenStillOpens) {
    shop().menuCategories.clear();
    shop().menuItems.clear();
    Open();
    EXPECT_EQ(screen->대분류->count(), 0);
    EXPECT_EQ(screen->배지설정->currentText(), Shop("없음"));
    for (QComboBox* box : {screen->프린터[0], screen->프린터[1], screen->프린터[2], screen->대분류프린터[0],
                           screen->대분류프린터[1], screen->대분류프린터[2]}) {
        EXPECT_EQ(box->count(), 1);
        EXPECT_EQ(box->itemText(0), "");
    }
    EXPECT_EQ(CategoryCaptions(), QStringList(QList<QString>(10)));
    EXPECT_EQ(MenuTags(), QStringList(QList<QString>(30)));
    EXPECT_TRUE(PanelTag(screen->sspMenuTitle).isEmpty());
    EXPECT_TRUE(screen->CMD(6)->isEnabled());
    EXPECT_FALSE(screen->CMD(7)->isEnabled());
    EXPECT_FALSE(screen->CMD(8)->isEnabled());
    // "▶" changes nothing visible.
    screen->ShowMenuTitle(+1);
    EXPECT_EQ(CategoryCaptions(), QStringList(QList<QString>(10)));
}

// The service gone (its port closed) when the screen opens: each read says so, and no box
// stands over the wait picture; none is left up after.
TEST_F(MenuScreenTest, WithTheServiceGoneEachBoxStandsWithoutTheWaitPicture) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    gServerBaseUrl = QStringLiteral("http://127.0.0.1:") + QString::number(closed.serverPort());
    closed.close();
    testenv::BoxesOverWaits boxes;
    Open();
    EXPECT_GE(boxes.shown.size(), 2);  // the categories and the menus
    EXPECT_EQ(boxes.shown, QStringList(QList<QString>(boxes.shown.size(), QStringLiteral("서버에 연결할 수 없습니다!"))));
    EXPECT_FALSE(screen->picWait()->isVisible());
    gServerBaseUrl = svc.baseUrl();
}

TEST_F(MenuScreenTest, ReopeningReloadsMenusOnlyAndSwitchingBackDoesNothing) {
    Open();
    screen->ShowMenuTitle(+1);
    screen->ssrMenuTitle_Click(0);
    ASSERT_EQ(Caption(screen->sspMenuTitle), Shop("MD상품"));
    screen->sspMenu_Click(0);
    ASSERT_FALSE(screen->상품명->text().isEmpty());
    Open();
    EXPECT_EQ(Requests(kMenuList), 2);
    EXPECT_EQ(Requests(kCategoryList), 1);
    EXPECT_EQ(screen->m_CategoryPage, 2);
    EXPECT_EQ(Caption(screen->ssrMenuTitle[0]), Shop("MD상품"));
    EXPECT_EQ(Caption(screen->sspMenuTitle), Shop("MD상품"));
    EXPECT_TRUE(screen->상품명->text().isEmpty());
    // Coming back without the command bar: only the "Quit" line.
    screen->sspMenu_Click(1);
    const QString name = screen->상품명->text();
    screen->ShowScreen();
    EXPECT_EQ(Requests(kMenuList), 2);
    EXPECT_EQ(screen->상품명->text(), name);
    EXPECT_TRUE(testenv::ReadDayLog().contains(Shop("  [frm메뉴설정→Form_Activate] Quit")));
}

TEST_F(MenuScreenTest, EnterMovesOnAndTheDescriptionTakesTwoLineBreaks) {
    Open();
    screen->상품명->setFocus();
    screen->상품명->setText(Shop("라떼"));
    QTest::keyClick(screen->상품명, Qt::Key_Return);
    EXPECT_EQ(screen->상품명->text(), Shop("라떼"));
    EXPECT_TRUE(testenv::WaitFor([&] { return screen->메뉴구성->hasFocus(); }));

    screen->메뉴설명->setFocus();
    QTest::keyClicks(screen->메뉴설명, "ab");
    QTest::keyClick(screen->메뉴설명, Qt::Key_Return);
    EXPECT_EQ(screen->메뉴설명Text(), "ab\r\n");
    QTest::keyClicks(screen->메뉴설명, "c");
    QTest::keyClick(screen->메뉴설명, Qt::Key_Return);
    QTest::keyClick(screen->메뉴설명, Qt::Key_Return);
    EXPECT_EQ(screen->메뉴설명Text(), "ab\r\nc\r\n\r\n");
    EXPECT_TRUE(screen->메뉴설명->hasFocus());
    // The caret somewhere in the middle: the two breaks at the end go and the focus moves on.
    QTextCursor at = screen->메뉴설명->textCursor();
    at.setPosition(1);
    screen->메뉴설명->setTextCursor(at);
    QTest::keyClick(screen->메뉴설명, Qt::Key_Return);
    EXPECT_EQ(screen->메뉴설명Text(), "ab\r\nc");
    EXPECT_TRUE(testenv::WaitFor([&] { return !screen->메뉴설명->hasFocus(); }));
    // The box gives and takes CR LF.
    screen->Set메뉴설명Text("x\r\ny");
    EXPECT_EQ(screen->메뉴설명->toPlainText(), "x\ny");
    EXPECT_EQ(screen->메뉴설명Text(), "x\r\ny");
}

// ---- pages ---------------------------------------------------------------------------------------

TEST_F(MenuScreenTest, CategoryPagesOfTenWrapAround) {
    Open();
    auto categories = [](int n) {
        CategoryTable t;
        for (int i = 1; i <= n; ++i) t.append({QString::number(i), QStringLiteral("분류%1").arg(i), "0", "0", "Y", "O"});
        return t;
    };
    gCategoryTable = categories(11);
    screen->m_CategoryPage = 1;
    screen->ShowMenuTitle(0);
    EXPECT_EQ(Caption(screen->ssrMenuTitle[9]), Shop("분류10"));
    screen->ShowMenuTitle(+1);
    EXPECT_EQ(screen->m_CategoryPage, 2);
    EXPECT_EQ(CategoryCaptions(), (QStringList{Shop("분류11")} + QStringList(QList<QString>(9))));
    EXPECT_EQ(PanelTag(screen->ssrMenuTitle[0]), "11");
    EXPECT_EQ(PanelTag(screen->ssrMenuTitle[1]), "");
    screen->ShowMenuTitle(+1);
    EXPECT_EQ(screen->m_CategoryPage, 1);
    EXPECT_EQ(Caption(screen->ssrMenuTitle[0]), Shop("분류1"));

    gCategoryTable = categories(10);
    screen->ShowMenuTitle(+1);
    EXPECT_EQ(screen->m_CategoryPage, 1);
    EXPECT_EQ(Caption(screen->ssrMenuTitle[9]), Shop("분류10"));

    // An empty category button: an empty selection, empty menu buttons, only "등 록".
    gCategoryTable = categories(3);
    screen->ShowMenuTitle(0);
    screen->sspMenu_Click(0);
    ClickCategory(5);
    EXPECT_TRUE(Caption(screen->sspMenuTitle).isEmpty());
    EXPECT_TRUE(PanelTag(screen->sspMenuTitle).isEmpty());
    // The items without a category: the shop's dish in none (and the empty row its uncategorised
    // dish left at the end of the table).
    EXPECT_EQ(MenuTags(), QStringList{"177"} + QStringList(QList<QString>(29)));
    EXPECT_EQ(Caption(screen->sspMenu[1]), QStringLiteral("\r\n"));
    EXPECT_EQ(Caption(screen->sspMenu[2]), "");
    EXPECT_TRUE(screen->상품명->text().isEmpty());
    EXPECT_TRUE(screen->CMD(6)->isEnabled());
    EXPECT_FALSE(screen->CMD(7)->isEnabled());
    EXPECT_EQ(screen->ssrMenuTitle[5]->BackColor(), QColor(0, 142, 237));
    EXPECT_EQ(screen->ssrMenuTitle[0]->BackColor(), QColor(232, 246, 255));
}

TEST_F(MenuScreenTest, MenuPagesOfThirtyByExactCategory) {
    Open();
    auto items = [](int n) {
        MenuTable t;
        for (int i = 1; i <= n; ++i)
            t.append(MenuRow({{mcNum, QString::number(i)},
                              {mcTitle, QStringLiteral("메뉴%1").arg(i)},
                              {mcPrice, QString::number(i * 500)},
                              {mcCategory, QStringLiteral("A")}}));
        // Names that differ only in case or blanks belong to no button of "A".
        t.append(MenuRow({{mcNum, "900"}, {mcCategory, "a"}}));
        t.append(MenuRow({{mcNum, "901"}, {mcCategory, "A "}}));
        return t;
    };
    gMenuTable = items(30);
    screen->m_MenuPage = 1;
    screen->MenuDISP("A", 0);
    EXPECT_EQ(MenuTags().last(), "30");
    screen->MenuDISP("A", +1);
    EXPECT_EQ(screen->m_MenuPage, 1);
    EXPECT_EQ(MenuTags().first(), "1");

    gMenuTable = items(31);
    screen->MenuDISP("A", +1);
    EXPECT_EQ(screen->m_MenuPage, 2);
    EXPECT_EQ(MenuTags(), (QStringList{"31"} + QStringList(QList<QString>(29))));
    EXPECT_EQ(Caption(screen->sspMenu[0]), Shop("메뉴31\r\n15,500"));
    EXPECT_EQ(Caption(screen->sspMenu[1]), "");
    screen->MenuDISP("A", +1);
    EXPECT_EQ(screen->m_MenuPage, 1);
    // "▲" on page 1 stays on page 1, so the next "▼" reaches page 2.
    screen->MenuDISP("A", -1);
    EXPECT_EQ(screen->m_MenuPage, 1);
    EXPECT_EQ(MenuTags().first(), "1");
    screen->MenuDISP("A", +1);
    EXPECT_EQ(screen->m_MenuPage, 2);
    EXPECT_FALSE(MenuTags().contains("900"));
    EXPECT_FALSE(MenuTags().contains("901"));
    screen->MenuDISP("a", 0);
    EXPECT_EQ(MenuTags().first(), "900");
    // A category without items shows page 1 of nothing.
    screen->MenuDISP(Shop("없는분류"), +1);
    EXPECT_EQ(screen->m_MenuPage, 1);
    EXPECT_EQ(MenuTags(), QStringList(QList<QString>(30)));
    // An empty price leaves the second line empty.
    gMenuTable = {MenuRow({{mcNum, "5"}, {mcTitle, Shop("물")}, {mcCategory, "A"}})};
    screen->MenuDISP("A", 0);
    EXPECT_EQ(Caption(screen->sspMenu[0]), Shop("물\r\n"));
}

TEST_F(MenuScreenTest, MenuButtonsShowAnItemOrPrepareANewOne) {
    Open();
    ClickCategory(1);  // 논커피: five items
    ASSERT_EQ(Caption(screen->sspMenuTitle), Shop("논커피"));
    const int k = ButtonOf("133");
    ASSERT_GE(k, 0);
    ClickMenu(k);
    EXPECT_EQ(screen->AN->text(), "133");
    EXPECT_EQ(screen->상품명->text(), Shop("녹차라떼"));
    EXPECT_EQ(screen->대분류->currentText(), Shop("논커피"));
    EXPECT_FALSE(screen->CMD(6)->isEnabled());
    EXPECT_TRUE(screen->CMD(7)->isEnabled());
    EXPECT_TRUE(screen->CMD(8)->isEnabled());
    ClickMenu(29);
    EXPECT_TRUE(screen->AN->text().isEmpty());
    EXPECT_TRUE(screen->상품명->text().isEmpty());
    EXPECT_EQ(screen->대분류->currentText(), Shop("논커피"));
    EXPECT_TRUE(screen->CMD(6)->isEnabled());
    EXPECT_FALSE(screen->CMD(7)->isEnabled());
    EXPECT_FALSE(screen->CMD(8)->isEnabled());
    // Clicks while the screen fills its own controls do nothing.
    screen->m_EventPrevent = true;
    ClickMenu(k);
    ClickCategory(0);
    EXPECT_TRUE(screen->AN->text().isEmpty());
    EXPECT_EQ(Caption(screen->sspMenuTitle), Shop("논커피"));
    screen->m_EventPrevent = false;
    // The next category from the first page: "스무디＆주스" as the service decodes it.
    ClickCategory(3);
    EXPECT_EQ(Caption(screen->sspMenuTitle), Shop("스무디＆주스"));
    EXPECT_EQ(MenuTags().mid(0, 5), (QStringList{"142", "143", "144", "145", "146"}));
    EXPECT_EQ(screen->대분류->currentText(), Shop("스무디＆주스"));
}

TEST_F(MenuScreenTest, ARedirectOrAnErrorStatusIsAFailedReadWhateverItsPageHolds) {
    // A fresh screen over empty tables each time: what it shows came from this walk's reads.
    const auto fresh = [this] {
        delete screen;
        screen = nullptr;
        gMenuTable.clear();
        gCategoryTable.clear();
        Open();
        return static_cast<ScreenBase*>(screen);
    };
    const QStringList noServer = {QStringLiteral("서버에 연결할 수 없습니다!")};
    const auto keep = [](ScreenBase*) {};
    const std::vector<roads::ReadCase> cases = {
        {QStringLiteral("menus"), QString::fromLatin1(kMenuList), roads::kNoMark, fresh, noServer,
         [this](ScreenBase*) { return MenuTags().contains(QStringLiteral("101")); }, keep},
        // The categories are read at the screen's load and, that read failed, again at its first activation.
        {QStringLiteral("categories"), QString::fromLatin1(kCategoryList), roads::kNoMark, fresh, noServer + noServer,
         [this](ScreenBase*) { return screen->대분류->count() > 0; }, keep},
    };
    roads::WalkReadRoads(svc, cases, "menu");
}
