// The menu and category tables' loads and the category requests against the loopback service
// (their readers: menu_rules_test.cpp).
#include <gtest/gtest.h>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "menu/ui/lib_menu_add.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

// ---- the requests against the loopback service ---------------------------------------------------

class MenuRequestsTest : public ::testing::Test {
protected:
    // Signing in first is what puts ID=demo and PassWord=demo1234 into the request bodies the
    // tests compare below.
    void SetUp() override { testsvc::SignInToShop(svc); }
    testsvc::TestService svc;
};

TEST_F(MenuRequestsTest, ReadMenuLoadsTheWholeCatalogueAndLogsIt) {
    // The table is global and outlives a test, so it is emptied first: rows found afterwards can
    // only come from this load.
    gMenuTable.clear();
    EXPECT_TRUE(Read_메뉴(QStringLiteral("전체")));
    const auto req = svc.lastRequest(QStringLiteral("/Admin/menuloading1.php"));
    // The raw bytes are compared, so the field order counts too, and the Korean category has to go
    // out as plain UTF-8 without percent encoding.
    EXPECT_EQ(req.rawBody, QStringLiteral("ID=demo&PassWord=demo1234&category=전체").toUtf8());
    // Every item of the shop, the uncategorised one as an empty row at the end.
    const auto& items = svc.shop().data().menuItems;
    // Has to stop the test on a mismatch, because first() and last() below must not be called on
    // an empty table.
    ASSERT_EQ(gMenuTable.size(), items.size());
    EXPECT_EQ(gMenuTable.first()[mcNum], items.first().number());
    EXPECT_EQ(gMenuTable.last()[mcNum], "");
    const QString log = testenv::ReadDayLog("_WinHttp_3");
    // The logged line shows the body as a query string with the password masked, although the
    // request itself carried it in full.
    EXPECT_TRUE(log.contains(QStringLiteral("Read_메뉴() ... ") + svc.baseUrl() +
                             "/Admin/menuloading1.php?ID=demo&PassWord=****&category=전체"));
    EXPECT_TRUE(log.contains(QStringLiteral("Read_메뉴() ... ResponseStr:\r\n<menubrr>")));
}

TEST_F(MenuRequestsTest, AFailedExchangeKeepsTheTables) {
    // Both loads must succeed before the failures are set up, so that there is loaded content to
    // compare with afterwards.
    ASSERT_TRUE(Read_메뉴(QStringLiteral("전체")));
    ASSERT_TRUE(Read_대분류_전체());
    const MenuTable menus = gMenuTable;
    const CategoryTable categories = gCategoryTable;
    // A set reply stays in force for its path until another replaces it, so the later reads need
    // their own setReply calls.
    svc.setReply(QStringLiteral("/Admin/menuloading1.php"), QStringLiteral("error"), 500);
    svc.setReply(QStringLiteral("/Admin/categoryloading.php"), QStringLiteral("error"), 500);
    ScopedMsgBoxAnswers boxes;
    EXPECT_FALSE(Read_메뉴(QStringLiteral("전체")));
    EXPECT_FALSE(Read_대분류_전체());
    // Returning false goes with leaving the table as it was: the old rows are not cleared before
    // the answer is known to be usable.
    EXPECT_EQ(gMenuTable, menus);
    EXPECT_EQ(gCategoryTable, categories);
    EXPECT_EQ(boxes.shown,
              (QStringList{QStringLiteral("서버에 연결할 수 없습니다!"), QStringLiteral("서버에 연결할 수 없습니다!")}));
    // An answer without records empties them.
    svc.setReply(QStringLiteral("/Admin/menuloading1.php"), QString());
    // A text without records is still an answer. The read returns true and the table becomes
    // empty, unlike the status 500 above, which returns false and keeps the rows.
    svc.setReply(QStringLiteral("/Admin/categoryloading.php"), QStringLiteral("없음"));
    EXPECT_TRUE(Read_메뉴(QStringLiteral("전체")));
    EXPECT_TRUE(Read_대분류_전체());
    EXPECT_TRUE(gMenuTable.isEmpty());
    EXPECT_TRUE(gCategoryTable.isEmpty());
    // Still the two boxes of the failed reads: an empty result is not reported to the user.
    EXPECT_EQ(boxes.shown.size(), 2);
}

TEST_F(MenuRequestsTest, CategoryAddThenEditUnderTheSameName) {
    ASSERT_TRUE(Read_대분류_전체());
    const int before = int(gCategoryTable.size());
    // One call makes two requests: categoryAdd carries only the name, then categoryedit carries
    // the discount, saving and fold values. The outcome holds one result for each step.
    EXPECT_EQ(Add_대분류(QStringLiteral("빵&잼+"), QStringLiteral("2.5"), QStringLiteral("10"), QStringLiteral("N")),
              (CategoryAddOutcome{ChangeOutcome::Done, ChangeOutcome::Done}));
    const auto add = svc.lastRequest(QStringLiteral("/Admin/categoryAdd.php"));
    // The body is not percent-encoded, so a plain "&" in the name would start a new field. It
    // travels as "!123!" and "+" as "플랏뚜ㅋ", which turns "빵&잼+" into "빵!123!잼플랏뚜ㅋ".
    EXPECT_EQ(add.rawBody, QStringLiteral("ID=demo&PassWord=demo1234&categoryt=빵!123!잼플랏뚜ㅋ").toUtf8());
    const auto edit = svc.lastRequest(QStringLiteral("/Admin/categoryedit.php"));
    // The old and the new name are the same here, since this edit only fills in the values of the
    // category just added.
    EXPECT_EQ(edit.rawBody, QStringLiteral("ID=demo&PassWord=demo1234&categoryt=빵!123!잼플랏뚜ㅋ&categoryt2=빵!123!잼플랏뚜ㅋ"
                                           "&discount=2.5&saving=10&foldYN=N")
                                .toUtf8());
    ASSERT_TRUE(Read_대분류_전체());
    ASSERT_EQ(gCategoryTable.size(), before + 1);
    // The name reads back with the full-width "＆" in place of the typed "&", while "+" returns as
    // typed. The number is copied from the row itself, so that column is not tested.
    EXPECT_EQ(gCategoryTable.last(), (QStringList{gCategoryTable.last()[ccNum], QStringLiteral("빵＆잼+"), "2.5", "10", "Y", "O"}));
    const QString log = testenv::ReadDayLog("_WinHttp_3");
    for (const char* p : {"Add_대분류() ... ", "Add_대분류() ... ResponseStr:\r\n성공",
                          "Modify_대분류() ... ResponseStr:\r\n성공", "Read_대분류_전체() ... "})
        EXPECT_TRUE(log.contains(QString::fromUtf8(p))) << p;
    EXPECT_FALSE(log.contains(QStringLiteral("PassWord=demo1234")));

    // Without "성공" no edit follows: "실패" is a refusal, any other text tells nothing.
    svc.clearRequests();
    svc.setReply(QStringLiteral("/Admin/categoryAdd.php"), QStringLiteral("실패"));
    // nullopt means the edit was not attempted, which differs from Unknown, where a request went
    // out and its result can't be told.
    EXPECT_EQ(Add_대분류(QStringLiteral("x"), "0", "0", "Y"), (CategoryAddOutcome{ChangeOutcome::Refused, std::nullopt}));
    svc.setReply(QStringLiteral("/Admin/categoryAdd.php"), QStringLiteral("중복"));
    EXPECT_EQ(Add_대분류(QStringLiteral("x"), "0", "0", "Y"), (CategoryAddOutcome{ChangeOutcome::Unknown, std::nullopt}));
    // The requests were cleared after the first add, which did make an edit, so zero covers just
    // the two adds above.
    EXPECT_EQ(svc.count(QStringLiteral("/Admin/categoryedit.php")), 0);
    // After a done add the edit's own outcome.
    svc.setReply(QStringLiteral("/Admin/categoryAdd.php"), QStringLiteral("성공"));
    svc.setReply(QStringLiteral("/Admin/categoryedit.php"), QStringLiteral("실패"));
    // The two results stay apart so that a caller can tell a category that was added without its
    // values from one that was not added.
    EXPECT_EQ(Add_대분류(QStringLiteral("y"), "0", "0", "Y"), (CategoryAddOutcome{ChangeOutcome::Done, ChangeOutcome::Refused}));
    svc.setReply(QStringLiteral("/Admin/categoryedit.php"), QString());
    EXPECT_EQ(Add_대분류(QStringLiteral("z"), "0", "0", "Y"), (CategoryAddOutcome{ChangeOutcome::Done, ChangeOutcome::Unknown}));
}

TEST_F(MenuRequestsTest, CategoryModifyAndDelete) {
    // The rename relies on the sample shop having "티", and the delete below relies on this rename.
    EXPECT_EQ(Modify_대분류(QStringLiteral("티"), QStringLiteral("차 & 티"), "0", "-3", "Y"), ChangeOutcome::Done);
    EXPECT_EQ(svc.lastRequest(QStringLiteral("/Admin/categoryedit.php")).field("categoryt2"), QStringLiteral("차 !123! 티"));
    EXPECT_EQ(Modify_대분류(QStringLiteral("없는분류"), QStringLiteral("y"), "0", "0", "N"), ChangeOutcome::Refused);
    // The name is given with the full-width "＆", as the table shows it. It is sent as the same
    // "!123!" as a plain "&", so it finds the category renamed above.
    EXPECT_EQ(Delete_대분류(QStringLiteral("차 ＆ 티")), ChangeOutcome::Done);
    EXPECT_EQ(svc.lastRequest(QStringLiteral("/Admin/categorydelete.php")).rawBody,
              QStringLiteral("ID=demo&PassWord=demo1234&categoryt=차 !123! 티").toUtf8());
    // The category is gone after the first delete, so the service now refuses the same request.
    EXPECT_EQ(Delete_대분류(QStringLiteral("차 ＆ 티")), ChangeOutcome::Refused);
    svc.setReply(QStringLiteral("/Admin/categorydelete.php"), QString(), 500);
    // An error page is no answer: the delete may have been made.
    EXPECT_EQ(Delete_대분류(QStringLiteral("커피")), ChangeOutcome::Unknown);
}
