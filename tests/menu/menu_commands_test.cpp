// The menu screen's buttons: paging, the three dialogs with the reloads after them, the guards
// of the dispatcher and the buttons' looks.
#include "menu/menu_fixture.h"

#include "menu/ui/frm_menu_category.h"
#include "menu/ui/frm_menu_options.h"
#include "menu/ui/frm_menu_order.h"
#include "startup/ui/frm_main_mdi.h"

using menutest::kAdd;
using menutest::kCategoryList;
using menutest::kEdit;
using menutest::kMenuList;
using menutest::MenuScreenTest;
using menutest::U;

namespace {

// Answers the dialogs the screen opens while alive.
class DialogAnswers {
public:
    // The runner is static state of frmMainMDI, so it reaches dialogs opened from any screen. The
    // destructor takes it out again because the answers often capture a test's locals by reference
    // and must not outlive them.
    explicit DialogAnswers(std::function<void(QWidget*)> answer) { frmMainMDI::SetModalRunner(std::move(answer)); }
    ~DialogAnswers() { frmMainMDI::SetModalRunner(nullptr); }
};

// The base SetUp has to run before Open(), so each test body starts with the menu screen already
// open.
class MenuCommandsTest : public MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        Open();
    }
};
}  // namespace

TEST_F(MenuCommandsTest, PagingButtons) {
    // Button 0 turns the category pages and wraps: page 1 to page 2, whose first category is MD상품,
    // then back to page 1 with 커피. Button 2 does the same for the dishes, 101 to 131 and back to
    // 101.
    ClickCmd(0);
    EXPECT_EQ(screen->m_CategoryPage, 2);
    EXPECT_EQ(Caption(screen->sspMenuTitle), U("MD상품"));
    ClickCmd(0);
    EXPECT_EQ(Caption(screen->sspMenuTitle), U("커피"));
    ClickCmd(2);
    EXPECT_EQ(MenuTags().first(), "131");
    ClickCmd(2);
    EXPECT_EQ(MenuTags().first(), "101");
    ClickCmd(1);
    ClickCmd(2);
    EXPECT_EQ(screen->m_MenuPage, 2);
    EXPECT_TRUE(screen->CMD(0)->isEnabled());
    EXPECT_TRUE(screen->CMD(2)->isEnabled());
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains("CMD_Click Start CMD(2).Enabled := True"));
    EXPECT_TRUE(log.contains("CMD_Click NextStep"));
}

TEST_F(MenuCommandsTest, ASecondClickWhileAReloadRunsIsDropped) {
    bool clicked = false;
    // The inner click is made while the outer click's reload is still waiting for the menu list,
    // the moment at which a second click must be dropped.
    WhileWaitingFor(kMenuList, [this, &clicked] {
        ClickCmd(13);
        clicked = true;
    });
    ClickCmd(13);
    // Without this check the test would pass even if the inner click had never been made.
    ASSERT_TRUE(clicked);
    // A click that had been queued instead of dropped would be delivered here, before the requests
    // are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(Requests("/Admin/categoryeditprint.php"), 1);
    // It never reached the button: nothing of it is logged, and nothing waits to act later.
    EXPECT_FALSE(testenv::ReadDayLog().contains("CMD_Click Start CMD(13).Enabled := False"));
    EXPECT_TRUE(screen->CMD(13)->isEnabled());
}

TEST_F(MenuCommandsTest, ModifyAndDeleteWantAShownDish) {
    ScopedMsgBoxAnswers boxes;
    for (int i : {7, 8}) {
        // Enabled by hand so that the click gets as far as the check for a shown dish. With no
        // dish chosen, button 8 for one is disabled.
        screen->CMD(i)->setEnabled(true);
        ClickCmd(i);
        EXPECT_TRUE(screen->CMD(i)->isEnabled()) << i;
    }
    EXPECT_EQ(boxes.shown, (QStringList{U("메뉴가 선택되지 않았습니다!"), U("메뉴가 선택되지 않았습니다!")}));
    EXPECT_EQ(Requests(kEdit), 0);
    EXPECT_EQ(Requests("/Admin/menuadddelete.php"), 0);
}

TEST_F(MenuCommandsTest, OptionDialogOnAnEmptyEditorAndClosedWithoutSaving) {
    ScopedMsgBoxAnswers boxes;
    int opened = 0;
    DialogAnswers dialogs([&](QWidget*) { ++opened; });
    ClickCmd(4);
    EXPECT_EQ(boxes.shown, QStringList{U("메뉴가 선택되지 않았습니다!")});
    EXPECT_EQ(opened, 0);
    // Closed another way than its buttons: the result of an earlier opening does not count.
    ClickMenu(0);
    const QStringList groups = screen->OptionMenus();
    // A leftover 1 from an earlier opening. This runner only counts and sets no result, so the 0
    // found afterwards shows that the screen clears the value itself.
    screen->m_Ret_옵션메뉴_kind = 1;
    ClickCmd(4);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(screen->m_Ret_옵션메뉴_kind, 0);
    EXPECT_EQ(screen->OptionMenus(), groups);
    EXPECT_EQ(GridLines().first(), U("[ 옵션메뉴0 ]"));
    EXPECT_TRUE(screen->SPR0->ReDraw());
    EXPECT_EQ(Requests(kEdit) + Requests(kAdd), 0);
    EXPECT_FALSE(screen->picShadow()->isVisible());
}

TEST_F(MenuCommandsTest, OptionDialogSavedRegistersANewDishAtOnce) {
    ClickCategory(1);
    ClickMenu(29);
    screen->상품명->setText(U("새 메뉴"));
    screen->가격->setText(U("5000"));
    DialogAnswers dialogs([&](QWidget* w) {
        // ASSERT_NE returns from the lambda only. The test body then carries on and fails at the
        // count of add requests.
        auto* d = dynamic_cast<frm메뉴설정_옵션메뉴*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->m_FirstActivated);
        EXPECT_TRUE(screen->picShadow()->isVisible());
        // Fields are separated by ◈: Y, the group name 맵기, the minimum count 1, then pairs of name
        // and price. LoadGroups() has to follow, so that Save() works on this text and not on what
        // the dialog opened with.
        d->m_OptionMenu2 = U("Y◈맵기◈1◈순한맛◈0◈매운맛◈500");
        d->LoadGroups();
        d->Save();
    });
    ScopedMsgBoxAnswers boxes;
    ClickCmd(4);
    ASSERT_EQ(Requests(kAdd), 1);
    // m_OptionMenu2 travels as add3, since the fields count from 1 and the members from 0. The
    // pair 매운맛◈500 becomes one subtitle and one subprice.
    EXPECT_EQ(
        svc.lastRequest(kAdd).field("add3"),
        U("<menuadd3><yn>Y</yn><nooption>Y</nooption><field>맵기</field><mincount>1</mincount>"
          "<subtitle>순한맛</subtitle><subprice>0</subprice><subtitle>매운맛</subtitle><subprice>500</subprice></menuadd3>"));
    // Adding a dish asks nothing, while saving over a stored one asks for confirmation first.
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(screen->CMD(4)->isEnabled());
    EXPECT_TRUE(screen->CMD(6)->isEnabled());
}

TEST_F(MenuCommandsTest, OptionDialogSavedOverAStoredDishModifiesIt) {
    ClickMenu(ButtonOf("102"));
    DialogAnswers dialogs([&](QWidget* w) {
        auto* d = dynamic_cast<frm메뉴설정_옵션메뉴*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->m_OptionMenu0, U("N◈우유 변경◈0◈오트◈600◈두유◈500"));
        // An emptied group is still sent: add1 then carries the word 없어 instead of being left out.
        d->m_OptionMenu0.clear();
        d->LoadGroups();
        d->Save();
    });
    // Answers yes to the confirmation, which the modify request depends on.
    ScopedMsgBoxAnswers yes(true);
    ClickCmd(4);
    EXPECT_EQ(yes.shown, QStringList{U("메뉴를 수정하시겠습니까?")});
    ASSERT_EQ(Requests(kEdit), 1);
    EXPECT_EQ(svc.lastRequest(kEdit).field("add1"), U("<menuadd1>없어</menuadd1>"));
    EXPECT_EQ(svc.lastRequest(kEdit).field("number"), "102");
}

TEST_F(MenuCommandsTest, OrderDialogWantsACategoryWithDishesAndReloadsAfter) {
    ScopedMsgBoxAnswers boxes;
    QString handed;
    DialogAnswers dialogs([&](QWidget* w) {
        // Set only when the order dialog really opens, so an empty value after the two refusals
        // proves that neither click got that far.
        if (auto* d = dynamic_cast<frm메뉴설정_순서변경*>(w)) handed = d->m_분류;
    });
    ClickCmd(0);
    ClickCategory(7);  // an empty button of page 2
    ClickCmd(5);
    EXPECT_EQ(boxes.shown, QStringList{U("분류가 선택되지 않았습니다!")});
    // With the dish table emptied, the category itself is valid and only the check for dishes can
    // refuse.
    gMenuTable.clear();
    ClickCategory(0);
    ClickCmd(5);
    EXPECT_EQ(boxes.shown.last(), U("메뉴가 없습니다!"));
    EXPECT_TRUE(handed.isEmpty());
    // Fills the table again from the service. This comes before the count is taken below, so its
    // own request is not mistaken for the reload after the dialog.
    ASSERT_TRUE(Read_메뉴(U("전체")));
    // Wraps from category page 2 back to page 1, where button 1 is 논커피.
    ClickCmd(0);
    ClickCategory(1);  // 논커피
    const int loads = Requests(kMenuList);
    ClickCmd(5);
    EXPECT_EQ(handed, U("논커피"));
    EXPECT_EQ(Requests(kMenuList), loads + 1);
    EXPECT_EQ(Caption(screen->sspMenuTitle), U("논커피"));
    EXPECT_EQ(boxes.shown.size(), 2);
}

TEST_F(MenuCommandsTest, CategoryDialogReloadsBothTablesAndRefillsTheBox) {
    ClickCategory(4);  // 베이커리
    // The category is added while the dialog counts as open, so only a reload made after it closes
    // can show 간식.
    DialogAnswers dialogs([&](QWidget* w) {
        ASSERT_NE(dynamic_cast<frm메뉴설정_대분류*>(w), nullptr);
        // What the dialog would have done on the service.
        EXPECT_EQ(Add_대분류(U("간식"), "0", "0", "N"), (CategoryAddOutcome{ChangeOutcome::Done, ChangeOutcome::Done}));
    });
    const int categories = Requests(kCategoryList), menus = Requests(kMenuList);
    ClickCmd(3);
    EXPECT_EQ(Requests(kCategoryList), categories + 1);
    EXPECT_EQ(Requests(kMenuList), menus + 1);
    // The eleven categories of the sample shop plus 간식, which comes last at index 11.
    EXPECT_EQ(screen->대분류->count(), 12);
    EXPECT_EQ(screen->대분류->itemText(11), U("간식"));
    // The current page again with its first category chosen, and the box on it.
    EXPECT_EQ(Caption(screen->sspMenuTitle), U("커피"));
    EXPECT_EQ(screen->대분류->currentText(), U("커피"));
    // The box's name is gone from the new list: its first entry.
    frmMainMDI::SetModalRunner([this](QWidget*) { shop().menuCategories.remove(0, shop().menuCategories.size() - 1); });
    // The runner keeps only the last category, 간식. The box stood on 커피, which no longer exists, so
    // it falls back to the first entry.
    ClickCmd(3);
    EXPECT_EQ(screen->대분류->count(), 1);
    EXPECT_EQ(screen->대분류->currentText(), U("간식"));
    EXPECT_EQ(Caption(screen->sspMenuTitle), U("간식"));
    // No categories left: the box stays empty.
    shop().menuCategories.clear();
    // The previous runner must go first: on an empty list it would ask to remove -1 entries.
    frmMainMDI::SetModalRunner([](QWidget*) {});
    ClickCmd(3);
    EXPECT_EQ(screen->대분류->count(), 0);
    EXPECT_EQ(CategoryCaptions(), QStringList(QList<QString>(10)));
}

TEST_F(MenuCommandsTest, PressedAndReleasedColoursPerGroup) {
    ScopedMsgBoxAnswers boxes;
    DialogAnswers dialogs([](QWidget*) {});
    // Colours while the button is held down, then those after its release.
    const struct {
        int i;
        QColor pressFore, pressBack, fore, back;
    } groups[] = {
        {0, Qt::black, Qt::white, Qt::white, QColor(169, 169, 169)},
        {5, Qt::black, Qt::white, Qt::white, QColor(64, 64, 64)},
        {6, Qt::white, QColor(136, 136, 136), Qt::black, Qt::white},
        {13, Qt::white, QColor(136, 136, 136), Qt::black, Qt::white},
        {11, Qt::white, QColor(0, 142, 237), QColor(0, 142, 237), Qt::white},
    };
    svc.setReply("/logoexistCheck.php", U("없음"));
    shop().menuPictures.clear();
    for (const auto& g : groups) {
        // Press and release are sent separately because the pressed colours exist only between
        // them. Together they can also run the button's command, which is why boxes and dialogs
        // are answered above.
        CmdPanel* b = screen->CMD(g.i);
        QTest::mousePress(b, Qt::LeftButton);
        EXPECT_EQ(b->ForeColor(), g.pressFore) << g.i;
        EXPECT_EQ(b->BackColor(), g.pressBack) << g.i;
        QTest::mouseRelease(b, Qt::LeftButton);
        EXPECT_EQ(b->ForeColor(), g.fore) << g.i;
        EXPECT_EQ(b->BackColor(), g.back) << g.i;
    }
    // A disabled button keeps its face.
    CmdPanel* del = screen->CMD(8);
    // No dish has been chosen, so the delete button is still disabled, as this part requires.
    ASSERT_FALSE(del->isEnabled());
    QTest::mousePress(del, Qt::LeftButton);
    EXPECT_EQ(del->BackColor(), QColor(Qt::white));
    QTest::mouseRelease(del, Qt::LeftButton);
}

TEST(MenuScreenSkin, WithoutTheWaitPictureEverythingElseWorks) {
    // gSkinPath is global, so the old value is kept and put back at the end for the tests that
    // follow.
    const QString before = gSkinPath;
    gSkinPath = testenv::Root() + QStringLiteral("/no-skin");
    testsvc::TestService svc;
    testsvc::SignInToShop(svc);
    QWidget host;
    // The host owns the screen and deletes it. As host is declared after svc, the screen is gone
    // before the service shuts down.
    auto* screen = new frm메뉴설정(&host);
    screen->m_FirstActivated = true;
    screen->ShowScreen();
    EXPECT_TRUE(screen->imgWait()->pixmap().isNull());
    EXPECT_EQ(screen->대분류->count(), 11);
    EXPECT_EQ(PanelTag(screen->sspMenu[0]), "101");
    EXPECT_EQ(screen->SPR0->Text(1, 0), QStringLiteral("옵션메뉴"));
    // Reached even when a check above fails, because they are all EXPECT. An ASSERT would return
    // early and leave the wrong path set.
    gSkinPath = before;
}
