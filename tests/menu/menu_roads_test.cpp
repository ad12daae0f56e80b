// Every command of the menu screen and its dialogs that sends, as the main window holds them:
// walked along the wait road (nothing else acts while its answer is held back) and, for those
// that change the shop's catalogue, along the outcome road (every answer a service may give).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "common/booked_state.h"
#include "common/roads.h"
#include "common/scan_road.h"
#include "common/when_modal.h"
#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_encode.h"
#include "menu/ui/frm_menu_category.h"
#include "menu/ui/frm_menu_options.h"
#include "menu/ui/frm_menu_order.h"
#include "menu/ui/frm_menu_settings.h"
#include "menu/ui/lib_menu_add.h"
#include "foundation/menu_pictures.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_main_mdi.h"

namespace {

const QString kMenuList = QStringLiteral("/Admin/menuloading1.php");
const QString kCategoryList = QStringLiteral("/Admin/categoryloading.php");
const QString kAdd = QStringLiteral("/Admin/menuadd.php");
const QString kEdit = QStringLiteral("/Admin/menuaddedit.php");
const QString kDelete = QStringLiteral("/Admin/menuadddelete.php");
const QString kPrinters = QStringLiteral("/Admin/categoryeditprint.php");
const QString kUpload = QStringLiteral("/menuimag/index.php");
const QString kDeletePicture = QStringLiteral("/menuimag/deletefile.php");
const QString kLogoExist = QStringLiteral("/logoexistCheck.php");
const QString kMenuExist = QStringLiteral("/menuexistCheck.php");
const QString kCategoryAdd = QStringLiteral("/Admin/categoryAdd.php");
const QString kCategoryEdit = QStringLiteral("/Admin/categoryedit.php");
const QString kCategoryDelete = QStringLiteral("/Admin/categorydelete.php");
const QString kMenuSort = QStringLiteral("/Admin/menusortedit.php");
const QString kCategorySort = QStringLiteral("/Admin/categorysortedit.php");

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
void ClickCmd(ScreenBase& s, int i) { Click(s.CMD(i)); }

class MenuRoads : public ::testing::Test {
protected:
    void SetUp() override {
        testsvc::SignInToShop(svc);
        gStoreNumber = svc.shop().data().storeNumber;
        gMenuImagePath = testenv::ProgramFolder() + QStringLiteral("/menu_img");
        QDir(gMenuImagePath).removeRecursively();
        ASSERT_TRUE(WriteNoImage(gMenuImagePath));
        gMenuTable.clear();
        gCategoryTable.clear();
        MainWindow().SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);  // signed in: the bar opens screens
        MainWindow().show();
        QApplication::setActiveWindow(&MainWindow());
        picture = testenv::Root() + QStringLiteral("/road.png");
        QImage img(300, 200, QImage::Format_RGB32);
        img.fill(QColor(20, 160, 60));
        ASSERT_TRUE(img.save(picture, "PNG"));
        SetOpenFileHook([this](const QString&) { return picture; });
    }
    void TearDown() override {
        SetOpenFileHook(nullptr);
        frmMainMDI::SetModalRunner(nullptr);
        dialogs.Clear();
        DestroyMainWindow();
    }

    ShopData& shop() { return svc.shop().data(); }
    // The menu screen as the command bar opens it.
    frm메뉴설정* Menu() {
        frmMainMDI::SetModalRunner(nullptr);  // no answer an earlier case left
        MainWindow().TopCMD_Click(7);
        QCoreApplication::processEvents();
        return dynamic_cast<frm메뉴설정*>(MainWindow().LoadedScreen(7));
    }
    // The event board, a screen to stand on while the bar opens the menu screen.
    ScreenBase* Board() {
        MainWindow().TopCMD_Click(6);
        QCoreApplication::processEvents();
        return dynamic_cast<ScreenBase*>(MainWindow().LoadedScreen(6));
    }
    // The menu screen with the category's page chosen and button `dish` of it clicked.
    frm메뉴설정* Page(const QString& category, int dish) {
        frm메뉴설정* m = Menu();
        for (CmdPanel* b : m->ssrMenuTitle)
            if (b->property("Caption").toString() == category) Click(b);
        EXPECT_EQ(m->sspMenuTitle->property("Caption").toString(), category);
        Click(m->sspMenu[dish]);
        return m;
    }
    // ... with the stored dish shown in the editor.
    frm메뉴설정* Dish(const QString& category, const QString& number) {
        frm메뉴설정* m = Page(category, 0);
        for (CmdPanel* b : m->sspMenu)
            if (PanelTag(b) == number) Click(b);
        EXPECT_EQ(m->AN->text(), number);
        return m;
    }
    // A new dish typed into the editor (its category's first empty button).
    frm메뉴설정* NewDish(const QString& title) {
        frm메뉴설정* m = Page(QStringLiteral("티"), 29);
        m->상품명->setText(title);
        m->가격->setText(QStringLiteral("3000"));
        return m;
    }
    // A dialog shown without a modal loop, its opening work done (or, with open == false, only
    // made, so the opening is the command).
    template <class D>
    D* Dialog(const std::function<void(D&)>& setUp = {}, bool open = true) {
        frmMainMDI::SetModalRunner(nullptr);  // no answer an earlier case left
        return dialogs.Make<D>(nullptr, setUp, open);
    }
    static void Show(ScreenBase& d) { EXPECT_TRUE(testenv::ShowOpened(d)); }
    frm메뉴설정_대분류* CategoryDialog(const QString& pick = QString()) {
        auto* d = Dialog<frm메뉴설정_대분류>();
        for (int r = 1; r <= d->SPR0->MaxRows(); ++r)
            if (d->SPR0->Text(2, r) == pick) d->SPR_Click(2, r);
        return d;
    }
    template <class D>
    D* OrderDialog() {
        Read_대분류_전체();
        Read_메뉴(QStringLiteral("전체"));
        return Dialog<D>([](D& d) { d.m_분류 = QStringLiteral("커피"); });
    }
    // The dialogs the menu screen opens: closed at once, or the option dialog applied.
    static void DialogsCloseAtOnce() {
        frmMainMDI::SetModalRunner([](QWidget*) {});
    }
    static void OptionsApplied() {
        frmMainMDI::SetModalRunner([](QWidget* w) {
            auto* d = dynamic_cast<frm메뉴설정_옵션메뉴*>(w);
            ASSERT_NE(d, nullptr);
            Show(*d);
            ClickCmd(*d, 0);
        });
    }
    int Dishes(const QString& title) {
        int n = 0;
        for (const ShopMenuItem& it : shop().menuItems) n += MvkDecodeAA(it.tags.value(QStringLiteral("title"))) == title ? 1 : 0;
        return n;
    }
    int Categories(const QString& name) {
        int n = 0;
        for (const ShopMenuCategory& c : shop().menuCategories) n += MvkDecodeAA(c.name) == name ? 1 : 0;
        return n;
    }
    const ShopMenuItem* Item(const QString& number) {
        for (const ShopMenuItem& it : shop().menuItems)
            if (it.number() == number) return &it;
        return nullptr;
    }

    testsvc::TestService svc;
    ScopedMsgBoxAnswers boxes;  // questions answered yes
    QString picture;
    testenv::TestDialogs dialogs;
};

TEST_F(MenuRoads, NothingElseActsWhileACommandWaits) {
    using roads::WaitCase;
    const auto shows = [](const char* caption) {
        return [caption](ScreenBase*) {
            auto* m = dynamic_cast<frm메뉴설정*>(MainWindow().LoadedScreen(7));
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->sspMenuTitle->property("Caption").toString(), QString::fromUtf8(caption));
        };
    };
    const auto bar = [](int i) { return [i](ScreenBase&) { Click(MainWindow().TopCMD(i)); }; };
    const auto cmd = [](int i) { return [i](ScreenBase& s) { ClickCmd(s, i); }; };
    const auto newDish = [this] { return NewDish(QStringLiteral("보리차")); };
    const auto dish = [this] { return Dish(QStringLiteral("티"), QStringLiteral("139")); };
    const QList<WaitCase> cases = {
        // The opening: the categories while the screen is made, the dishes when it shows.
        {"menu screen made: categories", kCategoryList, [this] { return Board(); }, bar(7), shows("커피")},
        {"menu screen shown: dishes", kMenuList, [this] { return Board(); }, bar(7), shows("커피")},
        {"등 록", kAdd, newDish, cmd(6), [this](ScreenBase*) { EXPECT_EQ(Dishes(QStringLiteral("보리차")), 1); }},
        {"등 록, then the list", kMenuList, newDish, cmd(6), shows("티")},
        {"수 정", kEdit, dish, cmd(7)},
        {"삭 제", kDelete, [this] { return Dish(QStringLiteral("티"), QStringLiteral("141")); }, cmd(8),
         [this](ScreenBase*) { EXPECT_EQ(Item(QStringLiteral("141")), nullptr); }},
        {"category printers 설 정", kPrinters, dish, cmd(13), shows("티")},
        {"이미지 불러오기 (upload)", kUpload, [this] { return Dish(QStringLiteral("커피"), QStringLiteral("102")); }, cmd(9),
         [](ScreenBase*) { EXPECT_TRUE(QFile::exists(MenuImageFile(QStringLiteral("102.png")))); }},
        {"이미지 삭제", kDeletePicture,
         [this] {
             QFile::copy(picture, MenuImageFile(QStringLiteral("102.png")));
             return Dish(QStringLiteral("커피"), QStringLiteral("102"));
         },
         cmd(12), [](ScreenBase*) { EXPECT_FALSE(QFile::exists(MenuImageFile(QStringLiteral("102.png")))); }},
        {"대분류 등록 closed: categories again", kCategoryList, [this] { return Menu(); },
         [](ScreenBase& s) {
             DialogsCloseAtOnce();
             ClickCmd(s, 3);
         }},
        {"옵션메뉴 적 용 하 기: the dish saved", kEdit, dish,
         [](ScreenBase& s) {
             OptionsApplied();
             ClickCmd(s, 4);
         }},
        {"순서변경 closed: dishes again", kMenuList, [this] { return Page(QStringLiteral("커피"), 0); },
         [](ScreenBase& s) {
             DialogsCloseAtOnce();
             ClickCmd(s, 5);
         }},
        // The bulk download: the logo's check waits alone; during a dish's check the logout
        // only stops the run.
        {"서버 이미지 모두 불러오기: the logo", kLogoExist, [this] { return Menu(); }, cmd(11)},
        {"서버 이미지 모두 불러오기: a dish, stopped", kMenuExist, [this] { return Menu(); }, cmd(11),
         [this](ScreenBase* s) {
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(svc.count(kMenuExist), 1);
             EXPECT_TRUE(boxes.shown.contains(QStringLiteral("이미지 불러오기를 중지했습니다.")));
             EXPECT_FALSE(gLoginID.isEmpty());
         }},
        // The category dialog.
        {"대분류 opening", kCategoryList, [this] { return Dialog<frm메뉴설정_대분류>({}, false); }, [](ScreenBase& s) { Show(s); },
         [](ScreenBase* s) { EXPECT_EQ(dynamic_cast<frm메뉴설정_대분류*>(s)->SPR0->MaxRows(), 11); }},
        {"대분류 등  록", kCategoryAdd,
         [this] {
             auto* d = CategoryDialog();
             d->분류명->setText(QStringLiteral("간식"));
             return d;
         },
         cmd(1), [this](ScreenBase*) { EXPECT_EQ(Categories(QStringLiteral("간식")), 1); }},
        {"대분류 등  록: its rates", kCategoryEdit,
         [this] {
             auto* d = CategoryDialog();
             d->분류명->setText(QStringLiteral("간식2"));
             return d;
         },
         cmd(1)},
        {"대분류 수  정", kCategoryEdit, [this] { return CategoryDialog(QStringLiteral("티")); }, cmd(2)},
        {"대분류 삭  제", kCategoryDelete, [this] { return CategoryDialog(QStringLiteral("디저트")); }, cmd(3),
         [this](ScreenBase*) { EXPECT_EQ(Categories(QStringLiteral("디저트")), 0); }},
        {"대분류 순서변경 closed: the list again", kCategoryList, [this] { return CategoryDialog(); },
         [](ScreenBase& s) {
             DialogsCloseAtOnce();
             ClickCmd(s, 7);
         }},
        // The order editors.
        {"메뉴 순 서 변 경", kMenuSort, [this] { return OrderDialog<frm메뉴설정_순서변경>(); }, cmd(0),
         [](ScreenBase* s) { EXPECT_FALSE(s && s->isVisible()); }},
        {"대분류 순 서 변 경", kCategorySort, [this] { return OrderDialog<frm메뉴설정_대분류_순서변경>(); }, cmd(0),
         [](ScreenBase* s) { EXPECT_FALSE(s && s->isVisible()); }},
    };
    roads::WalkWaitRoads(svc, std::vector(cases.cbegin(), cases.cend()), "menu");
}

// A card scanned while the menu screen or its category dialog saves, going on after it:
// nothing of it lands in the name box the save leaves the focus in, and it is told.
TEST_F(MenuRoads, AScanBegunInASavesWaitLandsNowhere) {
    const auto cmd = [](int i) { return [i](ScreenBase& s) { ClickCmd(s, i); }; };
    int made = 0;
    const std::vector<roads::WaitCase> cases = {
        {"등 록", kAdd, [&] { return NewDish(QStringLiteral("보리차%1").arg(++made)); }, cmd(6)},
        {"수 정", kEdit, [this] { return Dish(QStringLiteral("티"), QStringLiteral("139")); }, cmd(7)},
        {"대분류 등  록", kCategoryAdd,
         [&] {
             auto* d = CategoryDialog();
             d->분류명->setText(QStringLiteral("간식%1").arg(++made));
             return d;
         },
         cmd(1)},
    };
    const scanroad::Figures f = scanroad::WalkScanRoads(svc, cases, "menu");
    EXPECT_EQ(f.tries, 6);
}

// Every unknown outcome of a screen that shows a list reads that list again (listRead).
TEST_F(MenuRoads, AChangeWithoutAnAnswerIsNeverBookedTwiceAndARefusalIsNoSuccess) {
    using roads::OutcomeCase;
    const auto cmd = [](int i) { return [i](ScreenBase& s) { ClickCmd(s, i); }; };
    const QString failed = RetryLaterText();
    const QString word = QStringLiteral("성공");
    // What a change leaves is taken back after each answer: the menu as the shop had it.
    const QVector<ShopMenuItem> items = shop().menuItems;
    const QVector<ShopMenuCategory> categories = shop().menuCategories;
    const auto pictures = shop().menuPictures;
    const auto itemsBack = [items](ShopData& d) { d.menuItems = items; };
    const auto categoriesBack = [categories](ShopData& d) { d.menuCategories = categories; };
    int serial = 0;  // names no earlier case used
    const auto fresh = [&serial](const char* stem) { return QString::fromUtf8(stem) + QString::number(++serial); };
    const auto typeOrder = [](ScreenBase& s, const QString& number) {
        auto& d = dynamic_cast<MenuOrderDialog&>(s);
        d.SPR0->SetText(3, 1, number);
        ClickCmd(d, 0);
    };
    QList<OutcomeCase> cases;
    cases << OutcomeCase{"등 록",
                         kAdd,
                         [this] { return NewDish(QStringLiteral("보리차")); },
                         cmd(6),
                         [this](testsvc::TestService&) { return Dishes(QStringLiteral("보리차")); },
                         {},
                         cmd(6),
                         {QStringLiteral("등록에 실패했습니다!")},
                         word};
    cases.back().listRead = kMenuList;
    cases << OutcomeCase{"옵션메뉴 적 용 하 기: a new dish",
                         kAdd,
                         [this] { return NewDish(QStringLiteral("옵션 메뉴")); },
                         [](ScreenBase& s) {
                             OptionsApplied();
                             ClickCmd(s, 4);
                         },
                         [this](testsvc::TestService&) { return Dishes(QStringLiteral("옵션 메뉴")); },
                         {},
                         {},
                         {QStringLiteral("등록에 실패했습니다!")},
                         word};
    cases.back().listRead = kMenuList;
    cases << OutcomeCase{"수 정",
                         kEdit,
                         [this] {
                             frm메뉴설정* m = Dish(QStringLiteral("티"), QStringLiteral("139"));
                             m->가격->setText(QStringLiteral("6100"));
                             return m;
                         },
                         cmd(7),
                         booked::State(
                             [](ShopData& d) {
                                 for (const ShopMenuItem& it : d.menuItems)
                                     if (it.number() == "139") return it.tags.value("price") == "6100";
                                 return false;
                             },
                             itemsBack),
                         {},
                         {},
                         {QStringLiteral("수정에 실패했습니다!")},
                         word};
    cases.back().listRead = kMenuList;
    // Each answer deletes from the menu as the shop had it.
    cases << OutcomeCase{"삭 제",
                         kDelete,
                         [this, itemsBack] {
                             svc.shop().with(itemsBack);
                             return Page(QStringLiteral("티"), 0);
                         },
                         cmd(8),
                         booked::Counted([items](ShopData& d) { return std::max(0, int(items.size() - d.menuItems.size())); },
                                         itemsBack),
                         {},
                         {},
                         {QStringLiteral("삭제에 실패했습니다!")},
                         word};
    cases.back().listRead = kMenuList;
    cases << OutcomeCase{"category printers 설 정",
                         kPrinters,
                         [this] {
                             frm메뉴설정* m = Dish(QStringLiteral("티"), QStringLiteral("139"));
                             m->대분류프린터[0]->setEditText(QStringLiteral("2층"));
                             return m;
                         },
                         cmd(13),
                         booked::State(
                             [](ShopData& d) {
                                 for (const ShopMenuItem& it : d.menuItems)
                                     if (it.number() == "139") return it.tags.value("printtext") == QStringLiteral("2층;;");
                                 return false;
                             },
                             itemsBack),
                         {},
                         {},
                         {failed},
                         word};
    cases.back().listRead = kMenuList;
    cases << OutcomeCase{"이미지 불러오기 (upload)",
                         kUpload,
                         [this] {
                             QFile::remove(MenuImageFile(QStringLiteral("102.png")));
                             return Dish(QStringLiteral("커피"), QStringLiteral("102"));
                         },
                         cmd(9),
                         booked::State([](ShopData& d) { return d.menuPictures.contains("102.png"); },
                                       [](ShopData& d) { d.menuPictures.remove("102.png"); }),
                         {},
                         {},
                         {failed},
                         roads::kNoWord};
    cases << OutcomeCase{"이미지 삭제",
                         kDeletePicture,
                         [this] {
                             QFile::copy(picture, MenuImageFile(QStringLiteral("103.png")));
                             return Dish(QStringLiteral("커피"), QStringLiteral("103"));
                         },
                         cmd(12),
                         booked::State([](ShopData& d) { return !d.menuPictures.contains("103.png"); },
                                       [pictures](ShopData& d) { d.menuPictures = pictures; }),
                         {},
                         {},
                         {failed},
                         roads::kNoWord};
    // A new category under a name no case used: the add, or its rates (counted by them).
    const auto categoryAdd = [&](const char* name, const QString& path, const char* stem) {
        const bool rates = path == kCategoryEdit;
        return OutcomeCase{name,
                           path,
                           [&, stem, this] {
                               auto* d = CategoryDialog();
                               d->분류명->setText(fresh(stem));
                               d->적립율->setText(QStringLiteral("9"));
                               return d;
                           },
                           cmd(1),
                           [&, stem, rates](testsvc::TestService&) {
                               int n = 0;
                               for (const ShopMenuCategory& c : shop().menuCategories)
                                   n += MvkDecodeAA(c.name).startsWith(QString::fromUtf8(stem)) && (!rates || c.saving == "9");
                               return n;
                           },
                           {},
                           cmd(1),
                           // Refused after the add, the category is there: said so.
                           {rates ? QStringLiteral("대분류는 등록되었으나 할인율/적립율은 저장하지 못했습니다")
                                  : QStringLiteral("등록에 실패했습니다!")},
                           word};
    };
    cases << categoryAdd("대분류 등  록", kCategoryAdd, "간식");
    cases.back().listRead = kCategoryList;
    cases << categoryAdd("대분류 등  록: its rates", kCategoryEdit, "빵");
    cases.back().listRead = kCategoryList;
    cases << OutcomeCase{"대분류 수  정",
                         kCategoryEdit,
                         [this] {
                             auto* d = CategoryDialog(QStringLiteral("티"));
                             d->적립율->setText(QStringLiteral("7"));
                             return d;
                         },
                         cmd(2),
                         booked::State(
                             [](ShopData& d) {
                                 for (const ShopMenuCategory& c : d.menuCategories)
                                     if (MvkDecodeAA(c.name) == QStringLiteral("티")) return c.saving == "7";
                                 return false;
                             },
                             categoriesBack),
                         {},
                         {},
                         {QStringLiteral("수정에 실패했습니다!")},
                         word};
    cases.back().listRead = kCategoryList;
    cases << OutcomeCase{"메뉴 순 서 변 경",
                         kMenuSort,
                         [this] { return OrderDialog<frm메뉴설정_순서변경>(); },
                         [&](ScreenBase& s) { typeOrder(s, QStringLiteral("99")); },
                         booked::State([](ShopData& d) { return d.menuItems.first().number() != "101"; }, itemsBack),
                         {},
                         {},
                         {QStringLiteral("수정에 실패했습니다!")},
                         word};
    cases << OutcomeCase{"대분류 순 서 변 경",
                         kCategorySort,
                         [this] { return OrderDialog<frm메뉴설정_대분류_순서변경>(); },
                         [&](ScreenBase& s) { typeOrder(s, QStringLiteral("99")); },
                         booked::State([](ShopData& d) { return d.menuCategories.first().number != "1"; }, categoriesBack),
                         {},
                         {},
                         {QStringLiteral("수정에 실패했습니다!")},
                         word};
    // Last: it takes a category away.
    cases << OutcomeCase{"대분류 삭  제",
                         kCategoryDelete,
                         [this] {
                             auto* d = CategoryDialog();
                             d->SPR_Click(2, d->SPR0->MaxRows());
                             return d;
                         },
                         cmd(3),
                         [this](testsvc::TestService&) { return 100 - int(shop().menuCategories.size()); },
                         {},
                         {},
                         {QStringLiteral("삭제에 실패했습니다!")},
                         word};
    cases.back().listRead = kCategoryList;
    roads::WalkOutcomeRoads(svc, std::vector(cases.cbegin(), cases.cend()), "menu");
}

// A pane whose read failed saves nothing it read, and says why: the menu screen (its dishes or
// its categories, with a table left from an earlier reading) and the category dialog.
TEST_F(MenuRoads, AFailedReadIsFollowedByNoSave) {
    struct Save {
        const char* command;
        std::function<void(ScreenBase&)> press;
        QString path;
    };
    struct Row {
        const char* pane;
        QString read;
        std::function<void()> before;  // what an earlier reading left in the tables
        std::function<ScreenBase*()> open;
        QList<Save> saves;
        QString said;
    };
    const auto cmd = [](int i) { return [i](ScreenBase& s) { ClickCmd(s, i); }; };
    const auto onDish = [](int i) {
        return [i](ScreenBase& s) {
            auto& m = dynamic_cast<frm메뉴설정&>(s);
            Click(m.sspMenu[0]);
            ClickCmd(m, i);
        };
    };
    const QString notRead = QStringLiteral("메뉴 목록을 읽지 못했습니다!\r\n화면을 다시 열어 목록을 읽은 뒤 이용해주세요.");
    const QList<Save> menuSaves = {
        {"등 록",
         [](ScreenBase& s) {
             auto& m = dynamic_cast<frm메뉴설정&>(s);
             m.상품명->setText(QStringLiteral("새 메뉴"));
             m.가격->setText(QStringLiteral("1000"));
             ClickCmd(m, 6);
         },
         kAdd},
        {"수 정", onDish(7), kEdit},
        {"삭 제", onDish(8), kDelete},
        {"설 정", onDish(13), kPrinters},
        {"순서변경", onDish(5), kMenuSort},
        {"옵션메뉴", onDish(4), kEdit},
    };
    const auto both = [] {
        Read_대분류_전체();
        Read_메뉴(QStringLiteral("전체"));
    };
    const QList<Row> rows = {
        {"menu screen, its dishes", kMenuList, both, [this] { return Menu(); }, menuSaves, notRead},
        {"menu screen, its categories", kCategoryList, both, [this] { return Menu(); }, menuSaves, notRead},
        {"category dialog",
         kCategoryList,
         both,
         [this] {
             auto* d = Dialog<frm메뉴설정_대분류>();
             d->SPR_Click(2, 1);
             return d;
         },
         {{"수  정", cmd(2), kCategoryEdit},
          {"삭  제", cmd(3), kCategoryDelete},
          {"등  록",
           [](ScreenBase& s) {
               dynamic_cast<frm메뉴설정_대분류&>(s).분류명->setText(QStringLiteral("간식"));
               ClickCmd(s, 1);
           },
           kCategoryAdd}},
         QStringLiteral("분류 목록을 읽지 못했습니다!\r\n창을 닫고 다시 열어주세요.")},
    };
    frmMainMDI::SetModalRunner([](QWidget*) {});
    int saves = 0, sent = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pane);
        // A screen made anew for each pane.
        MainWindow().UnloadScreens();
        testenv::DeleteLaterNow();
        MainWindow().SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);
        svc.clearReplies();
        row.before();
        svc.setReply(row.read, QStringLiteral("error"), 500);
        boxes.shown.clear();
        ScreenBase* s = row.open();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(boxes.shown.contains(QStringLiteral("서버에 연결할 수 없습니다!")));
        for (const Save& save : row.saves) {
            SCOPED_TRACE(save.command);
            ++saves;
            boxes.shown.clear();
            const int before = svc.count(save.path);
            save.press(*s);
            sent += svc.count(save.path) - before;
            EXPECT_EQ(svc.count(save.path), before);
            EXPECT_EQ(boxes.shown.value(0), row.said);
        }
    }
    std::printf("menu saves after a failed read: %d tried, %d sent\n", saves, sent);
    EXPECT_EQ(sent, 0);
}

}  // namespace
