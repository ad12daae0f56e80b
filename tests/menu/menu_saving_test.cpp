// Registering, changing and deleting a dish: the bodies, and the saves from the screen against
// the loopback sample shop.
#include "menu/menu_fixture.h"

#include <QDateEdit>
#include <QTest>

#include "common/roads.h"
#include "startup/ui/frm_main_mdi.h"
#include "menu/ui/frm_menu_options.h"
#include "common/test_env.h"
#include "common/scoped_timeouts.h"
#include "foundation/lib_winhttp.h"
#include "foundation/typed_input.h"
#include "menu/ui/menu_saving.h"

using menutest::kAdd;
using menutest::kDelete;
using menutest::kEdit;
using menutest::kMenuList;
using menutest::MenuScreenTest;
using menutest::U;

namespace {

// The dish both save bodies start from, with values picked so that each takes a different path.
// The title holds "&" and "+", the price a comma, two printer names have blanks around them, and
// minCount is no number. hour2, minute2 and printers[1] stay unset to show what goes out for them.
MenuEditorValues Fixture() {
    MenuEditorValues v;
    v.title = U("커피&빵+");
    v.price = U("12,000");
    v.category = U("티");
    // groups[0] to groups[4] go out as add1 to add5, and an empty one becomes "없어". A group is
    // flag◈title◈count, then a name◈price pair for each option. So "Y◈ 제목 ◈1" has no options,
    // while the fourth has two, 핫 at 0 and 아이스 at 500. The blanks around the parts are trimmed.
    v.groups = {QString(), U("Y◈ 제목 ◈1"), QString(), U("N◈t◈0◈ 핫 ◈ 0 ◈아이스◈500"), QString()};
    v.discount = true;
    v.hallCheck = true;
    v.badge = 3;
    v.minCount = U("abc");
    // maxUse is not set, so this 5 is not sent: the body says maxYN=N with a maxCount of eighteen
    // nines.
    v.maxCount = U("5");
    v.info1 = U("구성");
    v.info2 = U("첫\r\n둘");
    v.reservation = false;
    v.qr = false;
    v.soldOut = true;
    v.soldTakeout = true;
    v.soldQR = true;
    v.date1 = QDate(2024, 3, 5);
    v.hour1 = 13;
    // An index into the minute list in steps of ten, not a minute: 3 goes out as MinuteText1num=3
    // and as the 30 in 13:30:00.
    v.minute1 = 3;
    v.date2 = QDate(2024, 3, 6);
    v.printers[0] = U(" 주방 ");
    v.printers[2] = U("바");
    return v;
}
}  // namespace

TEST(MenuSaveBody, RegisterBodyByteForByte) {
    gLoginID = "demo";
    gLoginPassWord = "demo1234";
    // The whole text is compared, so the order of the fields counts as well as their values. "&"
    // in the title turns into !123! and "+" into 플랏뚜ㅋ, a line break into !줄바꿈!, and the count
    // "abc" into 0. The three printer names are joined by ";", which leaves "주방;;바" for the empty
    // middle one.
    EXPECT_EQ(MenuSaveBody(Fixture(), false).text(),
              U("ID=demo&PassWord=demo1234&type=단품&title=커피!123!빵플랏뚜ㅋ&price=12000&categoryt=티"
                "&add1=<menuadd1>없어</menuadd1>"
                "&add2=<menuadd2><yn>Y</yn><nooption>Y</nooption><field> 제목 </field><mincount>1</mincount></menuadd2>"
                "&add3=<menuadd3>없어</menuadd3>"
                "&add4=<menuadd4><yn>Y</yn><nooption>N</nooption><field>t</field><mincount>0</mincount>"
                "<subtitle>핫</subtitle><subprice>0</subprice><subtitle>아이스</subtitle><subprice>500</subprice></menuadd4>"
                "&add5=<menuadd5>없어</menuadd5>&menudis=Y&menusaving=N&hallcheck=Y&round=3&mincount=0&maxYN=N"
                "&maxCount=999999999999999999&MenuinfoText1t=구성&MenuinfoText2t=첫!줄바꿈!둘&taxcheck=N&TOMenuYN=Y"
                "&ZZimMenuYN=N&WaitMenuYN=Y&DeliveryMenuYN=Y&QRMenuYN=N&SOYN=Y&SOCheckboxt1=Y&SOCheckboxt2=N"
                "&SOCheckboxt3=N&SOCheckboxt4=N&SOCheckboxt5=Y&SORegdate1=2024-03-05 13:30:00&HourText1num=13"
                "&MinuteText1num=3&SORegdate2=2024-03-06 00:00:00&HourText2num=0&MinuteText2num=0&printtext=주방;;바"));
    // Modify: the number third; values that could split a field are escaped.
    MenuEditorValues v = Fixture();
    v.number = "157";
    v.maxUse = true;
    v.maxCount = "";
    v.maxCount = "0";
    v.price = "0";
    v.info1 = "a=b%";
    v.perPortion = true;
    v.minCount = "2";  // read as typed for a dish sold by the portion
    // Built once here. The checks on body further down still read this text, whatever the loop
    // puts into v.
    const QString body = MenuSaveBody(v, true).text();
    EXPECT_TRUE(body.startsWith(U("ID=demo&PassWord=demo1234&number=157&type=인분&title=")));
    EXPECT_TRUE(body.contains("&price=0&"));
    EXPECT_TRUE(body.contains("&maxYN=Y&maxCount=0&"));
    // A number that is not one as typed never goes out as another.
    for (const auto& [price, max] : {std::pair{"abc", "1"}, {"3000000000", "1"}, {"45OO", "1"}, {"", "1"}, {"1", ""}, {"1", "-5"}}) {
        // Each pair has one bad half: letters, a value above the signed 32-bit range, the letter O
        // in place of zeros, an empty text or a negative. MenuNumbersRefusal and MenuSaveBody have
        // to agree on each, the first with a message and the second by raising.
        v.price = price;
        v.maxCount = max;
        EXPECT_FALSE(MenuNumbersRefusal(v).isEmpty()) << price << " " << max;
        EXPECT_THROW(MenuSaveBody(v, true), RaisedError) << price << " " << max;
    }
    v.price = "1";
    // maxCount still holds "-5" from the last pair. With the maximum switched off it is not looked
    // at, so no refusal comes.
    v.maxUse = false;
    EXPECT_TRUE(MenuNumbersRefusal(v).isEmpty());
    EXPECT_TRUE(body.contains("&MenuinfoText1t=a%3Db%25&"));
    EXPECT_EQ(MenuDeleteBody("157").text(), "ID=demo&PassWord=demo1234&number=157");
    // Only a flag and a title, without the count that has to follow, so the body is not built.
    v.groups[2] = U("Y◈t");
    EXPECT_THROW(MenuSaveBody(v, true), RaisedError);
    // Hour 0 and minute index 5 give 00:50, both padded to two digits.
    EXPECT_EQ(SoldOutWindowText(QDate(2024, 12, 1), 0, 5), "2024-12-01 00:50:00");
}

// Starts each test with the screen open on the category 티, whose dishes include 139 and 140.
class MenuSavingTest : public MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        Open();
        ClickCategory(2);  // 티
        // A fatal failure in SetUp keeps the test body from running, so no test goes on in the
        // wrong category.
        ASSERT_EQ(Caption(screen->sspMenuTitle), U("티"));
    }
    // Looks into the shop's own table, not the screen's, to see what a save really stored. Gives
    // null when no dish has the number, which is how the delete test sees that one is gone. The
    // pointer leads into the table, so take it again after the table has changed.
    const ShopMenuItem* ShopItem(const QString& number) {
        for (const auto& it : shop().menuItems)
            if (it.number() == number) return &it;
        return nullptr;
    }
};

TEST_F(MenuSavingTest, RegisterFromTheEditorReloadsAndShowsTheCategoryAgain) {
    ScopedMsgBoxAnswers boxes;
    ClickMenu(29);  // an empty button: a new dish
    screen->상품명->setText(U("보리차 & 꿀+"));
    screen->가격->setText(U("3,500"));
    screen->Set메뉴설명Text(U("따뜻하게\r\n드세요"));
    screen->프린터[1]->setEditText(U(" 바 "));
    // With nothing selected in a time list the save must still send a number: index 0 goes out,
    // and the list is set to its first entry.
    screen->매진시[0]->setCurrentIndex(-1);
    screen->매진분[1]->setCurrentIndex(-1);
    // Counted before the save, so that the check below sees exactly one more read of the list.
    const int loads = Requests(kMenuList);
    ClickCmd(6);
    ASSERT_EQ(Requests(kAdd), 1);
    const auto req = svc.lastRequest(kAdd);
    EXPECT_EQ(req.field("title"), U("보리차 !123! 꿀플랏뚜ㅋ"));
    EXPECT_EQ(req.field("price"), "3500");
    EXPECT_EQ(req.field("categoryt"), U("티"));
    EXPECT_EQ(req.field("MenuinfoText2t"), U("따뜻하게!줄바꿈!드세요"));
    EXPECT_EQ(req.field("printtext"), U(";바;"));
    // The count was not touched, so this is the value a new dish starts with.
    EXPECT_EQ(req.field("mincount"), "1");
    EXPECT_EQ(req.field("HourText1num"), "0");
    EXPECT_EQ(req.field("MinuteText2num"), "0");
    EXPECT_EQ(req.field("SORegdate1"), QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00");
    EXPECT_EQ(req.field("add1"), U("<menuadd1>없어</menuadd1>"));
    EXPECT_EQ(req.fieldNames().mid(0, 4), (QStringList{"ID", "PassWord", "type", "title"}));
    EXPECT_EQ(req.fieldNames().size(), 39);
    // The empty lists now show their first entry.
    EXPECT_EQ(screen->매진시[0]->currentIndex(), 0);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(Requests(kMenuList), loads + 1);
    EXPECT_TRUE(screen->상품명->text().isEmpty());
    EXPECT_EQ(Caption(screen->sspMenuTitle), U("티"));
    // The name comes back from the shop through the reload: !123! is shown as a full-width ＆, and
    // the "+" is itself again.
    EXPECT_EQ(Caption(screen->sspMenu[5]), U("보리차 ＆ 꿀+\r\n3,500"));
    EXPECT_TRUE(screen->CMD(6)->isEnabled());
    // Focus arrives through the event loop, so it is waited for rather than read at once.
    EXPECT_TRUE(testenv::WaitFor([&] { return screen->상품명->hasFocus(); }));
    const QString log = testenv::ReadDayLog("_WinHttp_3");
    // The log line carries the request with the password masked, though the body itself sends it
    // in full.
    EXPECT_TRUE(log.contains(U("Save_메뉴등록() ... ") + svc.baseUrl() + kAdd + U("?ID=demo&PassWord=****&type=단품")));
    EXPECT_TRUE(log.contains(U("Save_메뉴등록() ... ResponseStr:\r\n성공")));
}

TEST_F(MenuSavingTest, RegisterRefusedOrFailedKeepsTheEditor) {
    ScopedMsgBoxAnswers boxes;
    ClickCmd(6);
    EXPECT_EQ(boxes.shown, QStringList{U("상품명이 빈 란입니다!")});
    EXPECT_EQ(Requests(kAdd), 0);
    screen->상품명->setText(U("녹차"));
    screen->가격->setText(U("4000"));
    // ";" is what joins the three printer names in printtext, so a name holding one would be read
    // as two.
    screen->프린터[0]->setEditText(U("주방;2"));
    ClickCmd(6);
    EXPECT_EQ(boxes.shown.last(), U("프린터 이름에 ';'는 쓸 수 없습니다."));
    EXPECT_EQ(Requests(kAdd), 0);
    screen->프린터[0]->setEditText(U("주방"));
    // The second reply is not the bare failure word, yet it must end in the same message with the
    // typed name kept.
    for (const QString& reply : {U("실패"), U("등록 실패: 중복")}) {
        svc.setReply(kAdd, reply);
        ClickCmd(6);
        EXPECT_EQ(boxes.shown.last(), U("등록에 실패했습니다!"));
        EXPECT_EQ(screen->상품명->text(), U("녹차"));
    }
    // Still only the read made when the screen opened: a refused or failed register does not
    // reload the list.
    EXPECT_EQ(Requests(kMenuList), 1);
    // A reply that does not come in time: the register went out once and is never sent again;
    // the dish may be stored, so the list is read again and the editor starts over.
    // Only the register's own time-out is short: the list read after it keeps its own.
    testenv::ScopedTimeouts timeouts;
    timeouts.path(kAdd, 300);
    testsvc::Reply slow = testsvc::Reply::text(U("성공"));
    // Far longer than the 300 ms the register is given, so the time-out comes first.
    slow.delayMs = 2000;
    svc.setReply(kAdd, slow);
    // Counts start from zero here, so the single kAdd and the single kMenuList below both belong
    // to this one click.
    svc.clearRequests();
    ClickCmd(6);
    timeouts.clearPaths();
    EXPECT_EQ(Requests(kAdd), 1);
    EXPECT_EQ(boxes.shown.last(),
              U("서버의 응답을 받지 못했습니다.\r\n메뉴가 등록되었는지 '티' 분류의 메뉴 목록을 확인해주세요.\r\n"
                "목록에 있으면 등록된 것이니 다시 등록하지 마세요."));
    EXPECT_EQ(Requests(kMenuList), 1);
    EXPECT_TRUE(screen->상품명->text().isEmpty());
    EXPECT_TRUE(screen->CMD(6)->isEnabled());
}

TEST_F(MenuSavingTest, ModifyAsksFirstAndSendsTheNumberThird) {
    ClickMenu(ButtonOf("139"));  // 얼그레이
    {
        ScopedMsgBoxAnswers no(false);
        screen->가격->setText("6000");
        ClickCmd(7);
        EXPECT_EQ(no.shown, QStringList{U("메뉴를 수정하시겠습니까?")});
        EXPECT_EQ(Requests(kEdit), 0);
        EXPECT_EQ(screen->가격->text(), "6000");
    }
    {
        ScopedMsgBoxAnswers yes(true);
        screen->상품명->clear();
        ClickCmd(7);
        // The question comes before the check for an empty name, so both boxes are shown, in this
        // order. A refusal for a mark comes before the question instead.
        EXPECT_EQ(yes.shown, (QStringList{U("메뉴를 수정하시겠습니까?"), U("상품명이 빈 란입니다!")}));
        EXPECT_EQ(Requests(kEdit), 0);
        screen->상품명->setText(U("얼그레이 티"));
        ClickCmd(7);
    }
    const auto req = svc.lastRequest(kEdit);
    EXPECT_EQ(req.fieldNames().mid(0, 4), (QStringList{"ID", "PassWord", "number", "type"}));
    EXPECT_EQ(req.field("number"), "139");
    EXPECT_EQ(ShopItem("139")->tags.value("price"), "6000");
    EXPECT_EQ(ShopItem("139")->tags.value("title"), U("얼그레이 티"));
    // A stored change empties the editor, and the button then shows the new name and price from
    // the list read again.
    EXPECT_TRUE(screen->AN->text().isEmpty());
    EXPECT_EQ(Caption(screen->sspMenu[ButtonOf("139")]), U("얼그레이 티\r\n6,000"));
    EXPECT_TRUE(testenv::ReadDayLog("_WinHttp_3").contains(U("Save_메뉴수정() ... ResponseStr:\r\n성공")));
}

// A dish text holding a mark the menu list is cut by comes back cut ("마커" for "마커]title 메뉴"):
// refused for a new dish and a change, nothing sent.
TEST_F(MenuSavingTest, DishTextsHoldingTheMenusMarksAreRefused) {
    // One refused text: type puts text into its box, what is the box's name in the message and
    // mark is the piece the message quotes.
    struct Case {
        const char* name;
        int save;  // 6 register, 7 modify of 얼그레이
        std::function<void(const QString&)> type;
        QString text, what, mark;
    };
    const auto title = [this](const QString& t) { screen->상품명->setText(t); };
    const auto contents = [this](const QString& t) { screen->메뉴구성->setText(t); };
    const auto info = [this](const QString& t) { screen->Set메뉴설명Text(t); };
    const QList<Case> cases = {
        {"new dish named with its close mark", 6, title, U("마커]title 메뉴"), U("상품명"), U("]title")},
        {"new dish named with the record mark", 6, title, U("a<menubrr>b"), U("상품명"), U("<menubrr>")},
        {"new dish's contents with the next tag", 6, contents, U("x infotext2[y"), U("메뉴구성"), U("infotext2[")},
        {"new dish's description with the separator", 6, info, U("가◈나"), U("메뉴설명"), U("◈")},
        {"renamed dish", 7, title, U("얼그레이 ]price 티"), U("상품명"), U("]price")},
    };
    ScopedMsgBoxAnswers boxes(true);
    // Brackets of the name's own and the marks only the option groups are cut by go out as typed.
    screen->상품명->setText(U("[신메뉴] 녹차 </menuadd2> <level> ]"));
    screen->가격->setText(U("4000"));
    ClickCmd(6);
    // This accepted register is the one request that the sum inside the loop keeps finding.
    ASSERT_EQ(Requests(kAdd), 1);
    EXPECT_EQ(svc.lastRequest(kAdd).field("title"), U("[신메뉴] 녹차 </menuadd2> <level> ]"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Showing a dish disables the register button, so the register cases stand before the
        // modify case in the list.
        if (c.save == 7) ClickMenu(ButtonOf("139"));
        // A valid name and price come first, so that the mark is the only thing left to refuse.
        // The title cases then overwrite the name.
        screen->상품명->setText(U("녹차"));
        screen->가격->setText(U("4000"));
        c.type(c.text);
        boxes.shown.clear();
        ClickCmd(c.save);
        EXPECT_EQ(boxes.shown.last(), RecordMarkRefusal(c.what, c.mark));
        // A modify is refused before "메뉴를 수정하시겠습니까?" is asked.
        if (c.save == 7) {
            EXPECT_EQ(boxes.shown.size(), 1);
        }
        EXPECT_EQ(Requests(kAdd) + Requests(kEdit), 1);
        // Left in place, these texts would have the next case refused for the wrong box.
        screen->메뉴구성->clear();
        screen->Set메뉴설명Text(QString());
    }
}

TEST_F(MenuSavingTest, AStoredDishWithItsGroupsComesBackTheSame) {
    ClickCategory(6);  // 브런치: 157 has three groups, one of 25 options, one with sub-numbers
    ClickMenu(ButtonOf("157"));
    const QStringList before = screen->OptionMenus();
    // Flag, title and count are parted by 2 marks, and each of the 25 options adds 2 more for its
    // name and price: 52 in all.
    ASSERT_EQ(before[1].count(U("◈")), 2 + 2 * 25);
    ScopedMsgBoxAnswers yes(true);
    ClickCmd(7);
    // Chosen again after the save, so that the groups compared come from the list as the shop now
    // gives it.
    ClickMenu(ButtonOf("157"));
    EXPECT_EQ(screen->OptionMenus(), before);
    // An option's sub-number stands before its name inside subtitle, ended by </subnum> with no
    // opening tag.
    EXPECT_TRUE(svc.lastRequest(kEdit).field("add5").contains(U("<subtitle>7</subnum>홀스래디시</subtitle>")));
}

TEST_F(MenuSavingTest, DeleteAsksThenRemovesTheDish) {
    ClickMenu(ButtonOf("140"));
    {
        ScopedMsgBoxAnswers no(false);
        ClickCmd(8);
        EXPECT_EQ(no.shown, QStringList{U("메뉴를 삭제하시겠습니까?")});
    }
    ScopedMsgBoxAnswers yes(true);
    svc.setReply(kDelete, U("실패"));
    ClickCmd(8);
    EXPECT_EQ(yes.shown.last(), U("삭제에 실패했습니다!"));
    // After a failed delete the dish stays in the editor, so the second click can delete it
    // without choosing it again.
    EXPECT_EQ(screen->AN->text(), "140");
    // Drops the set failure, so the sample shop answers for itself and really removes the dish.
    svc.clearReplies();
    ClickCmd(8);
    EXPECT_EQ(svc.lastRequest(kDelete).rawBody, QByteArray("ID=demo&PassWord=demo1234&number=140"));
    EXPECT_EQ(ShopItem("140"), nullptr);
    EXPECT_EQ(ButtonOf("140"), -1);
    EXPECT_TRUE(screen->AN->text().isEmpty());
    EXPECT_TRUE(testenv::ReadDayLog("_WinHttp_3").contains(U("Save_메뉴삭제() ... ") + svc.baseUrl() + kDelete));
}

// A dish whose option groups came unreadable keeps them out of every save until the user edits
// a group in the option dialog: only the price changed, or the dialog applied untouched, the
// groups are refused; a title the user typed there goes.
TEST_F(MenuSavingTest, UnreadableOptionGroupsGoOnlyOnceTheUserEditsOne) {
    const struct {
        const char* name;
        bool throughDialog;
        bool typed;  // the user types the first group's title anew there
    } ways[] = {
        {"price changed", false, false},
        {"applied untouched", true, false},
        {"title typed anew", true, true},
    };
    // A copy of the whole shop, put back after each save that goes through.
    const ShopData kept = svc.shop().with([](const ShopData& d) { return d; });
    const QList<QByteArray> forms = roads::BrokenTexts() << roads::WhollyUnreadable();
    for (const QByteArray& bytes : forms) {
        roads::SpoilText(svc, QString::fromLatin1(kMenuList), U("우유 변경"), bytes);
        const QString readable = roads::ReadableRestOf(bytes, U("우유 변경"));
        for (const auto& w : ways) {
            SCOPED_TRACE(bytes.toHex().toStdString() + " " + w.name);
            // The screen opened afresh reads the dishes.
            screen->hide();
            screen->deleteLater();
            screen = nullptr;
            // deleteLater only queues the deletion. It is carried out here, so the old screen is
            // gone before Open builds the new one.
            testenv::DeleteLaterNow();
            Open();
            ClickMenu(ButtonOf("102"));
            ASSERT_EQ(screen->AN->text(), "102");
            ScopedMsgBoxAnswers boxes(true);
            svc.clearRequests();
            if (w.throughDialog) {
                // Stands in for the modal run of the option dialog, which would otherwise wait for
                // a user, and plays the user's part on it.
                frmMainMDI::SetModalRunner([&](QWidget* dialog) {
                    auto& d = dynamic_cast<frm메뉴설정_옵션메뉴&>(*dialog);
                    d.m_FirstActivated = true;
                    d.show();
                    // The dialog clears m_FirstActivated once its first activation has run, and
                    // only then is it typed into. A failure here leaves just this function, not
                    // the test.
                    ASSERT_TRUE(testenv::WaitFor([&] { return !d.m_FirstActivated; }));
                    if (w.typed) testenv::TypeOver(d.선택_타이틀[0], readable);
                    QTest::mouseClick(d.CMD(0), Qt::LeftButton);
                    if (d.isVisible()) QTest::mouseClick(d.lblTerminate(), Qt::LeftButton);
                });
                ClickCmd(4);  // applied, the dish is saved at once
                // The runner holds references to w and readable, which end with this round, so it
                // must not stay set.
                frmMainMDI::SetModalRunner(nullptr);
            } else {
                screen->가격->setText(U("4600"));
                ClickCmd(7);
            }
            if (!w.typed) {
                // The refusal is the only box, so the question whether to modify was not asked.
                EXPECT_EQ(boxes.shown, QStringList{ReadBackTexts::UndecodedRefusal(U("옵션메뉴"))});
                EXPECT_EQ(Requests(kEdit), 0);
                continue;
            }
            ASSERT_EQ(Requests(kEdit), 1) << boxes.shown.join(u'|').toStdString();
            // Not only the retyped group: no field of the sent change may hold text that failed to
            // decode.
            for (const auto& [field, value] : svc.lastRequest(kEdit).fields)
                EXPECT_TRUE(DecodedCleanly(value)) << field.toStdString();
            EXPECT_TRUE(svc.lastRequest(kEdit).field("add1").contains(readable))
                << svc.lastRequest(kEdit).field("add1").toStdString();
            // The accepted change replaced the title 우유 변경 in the shop. Without the old data the
            // next form would not find that text to spoil.
            svc.shop().with([&kept](ShopData& d) { d = kept; });
        }
        svc.clearReplies();
    }
}

// A dish whose name came unreadable is not written back (only its price changed): refused
// before the question, with the box named; typed anew it goes.
TEST_F(MenuSavingTest, AnUnreadableDishNameIsNotSentBack) {
    for (const QByteArray& bytes : roads::BrokenTexts()) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        roads::SpoilText(svc, QString::fromLatin1(kMenuList), QStringLiteral("얼그레이"), bytes);
        // The screen opened afresh reads the dishes.
        const int loads = Requests(kMenuList);
        screen->hide();
        screen->deleteLater();
        screen = nullptr;
        testenv::DeleteLaterNow();
        Open();
        ClickCategory(2);
        ASSERT_GT(Requests(kMenuList), loads) << "the dishes were not read again";
        ClickMenu(ButtonOf("139"));
        // Makes sure the spoiled name really reached the box, since otherwise the refusal below
        // would prove nothing.
        ASSERT_FALSE(DecodedCleanly(screen->상품명->text()));
        screen->가격->setText(U("4500"));
        ScopedMsgBoxAnswers boxes(true);
        svc.clearRequests();
        ClickCmd(7);
        EXPECT_EQ(boxes.shown, QStringList{ReadBackTexts::UndecodedRefusal(U("상품명"))});
        EXPECT_EQ(Requests(kEdit), 0);
        // Typed anew by the user (QTest cannot type Hangul).
        screen->상품명->selectAll();
        // insert() replaces the selected text, so nothing of the unreadable name is left.
        screen->상품명->insert(U("얼그레이"));
        ClickCmd(7);
        ASSERT_EQ(Requests(kEdit), 1);
        for (const auto& [field, value] : svc.lastRequest(kEdit).fields)
            EXPECT_TRUE(DecodedCleanly(value)) << field.toStdString();
        // The change stored the same name 얼그레이 again, so the next form finds it in the shop's own
        // reply.
        svc.clearReplies();
    }
}
