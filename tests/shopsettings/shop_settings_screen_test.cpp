// The 기본설정 tab as a user meets it: opened from the command bar, against the sample shop.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <functional>

#include "foundation/change_outcome.h"
#include "foundation/lib_log.h"
#include "grades/ui/frm_grade_settings.h"
#include "platform/ui/click_label.h"
#include "platform/image_list.h"
#include "platform/ui/spread_grid.h"
#include "shop_settings_fixture.h"
#include "foundation/ui/settings_tabs.h"

namespace {
// The opening asks all five addresses, but a save reads back only a part of them: the function
// savers read kCheck and kRecommend, a policy save reads kPolicy, and the referral switch reads
// kRecommend.
const QString kCheck = QStringLiteral("/Admin/functioncheck.php");
const QString kRecommend = QStringLiteral("/vbPHP/ShopRecommendLoading.php");
const QString kRecommendEdit = QStringLiteral("/program/ShopRecommendEdit.php");
const QString kPolicy = QStringLiteral("/program/memberadminloading.php");
const QString kPolicyEdit = QStringLiteral("/Admin/memberAdminEdit.php");
const QString kAdmin = QStringLiteral("/program/TokenAdminLoading.php");
const QString kButtons = QStringLiteral("/Admin/buttonloading.php");
// Shown when the service answers with a refusal. When there is no usable answer the tab shows
// NoAnswerText instead, because the save may have been taken.
const QString kFailed = QStringLiteral("저장 실패, 잠시 후 다시 이용해주세요!");
// What every opening of the tab asks, in this order.
const QStringList kOpening = {kCheck, kRecommend, kPolicy, kAdmin, kButtons};

// QPixmap has no comparison by content, so both sides are turned into images and compared by
// pixel. The face is an index into the list of ImgBtn3: here 4 is the front tab, 6 the other tabs,
// 2 a plain button, 10 a switch that is on and 11 one that is off.
bool Shows(const QLabel* l, int face) { return l->pixmap().toImage() == ImgBtn3().ListImage(face).toImage(); }
bool Shows(const CmdPanel* p, int face) { return p->Picture().toImage() == ImgBtn3().ListImage(face).toImage(); }
// The body before any field is decoded, so a test can see percent escapes and the order of the
// fields.
QString Body(const testsvc::Request& r) { return QString::fromUtf8(r.rawBody); }
}  // namespace

// Positions are fixed pixel values, so a moved or resized control fails here first.
TEST_F(ShopSettingsTest, LayoutOfTheTab) {
    Open();
    EXPECT_EQ(s->geometry(), QRect(0, 0, 1022, 654));
    const QString tabs[4] = {"기본설정", "등급설정", "알림톡 설정", "적립 태블릿"};
    for (int i = 0; i < 4; ++i) {
        // Tabs are 119 wide and stand 122 apart, which leaves a gap of 3; the fourth starts at 11
        // + 122 * 3 = 377.
        EXPECT_EQ(s->CMD(i)->geometry(), QRect(11 + 122 * i, 5, 119, 34)) << i;
        EXPECT_EQ(s->CMD(i)->Caption(), tabs[i]);
        EXPECT_TRUE(Shows(s->CMD(i), i == 0 ? 4 : 6)) << i;
    }
    for (int i = 4; i <= 17; ++i) EXPECT_TRUE(Shows(s->CMD(i), 2)) << i;
    // Services: only rows 0, 5, 6 and 7 show a switch; 0, 5 and 7 are always on and disabled.
    for (int i = 0; i < 9; ++i) {
        const bool shown = i == 0 || i == 5 || i == 6 || i == 7;
        EXPECT_EQ(s->p기능상태[i]->isVisibleTo(s), shown) << i;
        // Row 6 is left out because its state comes from the referral record and a user can change
        // it; its face is checked after loading.
        if (i != 6 && shown) {
            EXPECT_FALSE(s->p기능상태[i]->isEnabled()) << i;
            EXPECT_TRUE(Shows(s->p기능상태[i], 10)) << i;
        }
    }
    EXPECT_TRUE(s->txt순서[0]->isReadOnly());
    EXPECT_FALSE(s->txt순서[1]->isReadOnly());
    // Admin-app grid.
    SpreadGrid& g = *s->SPR0;
    EXPECT_EQ(g.MaxCols(), 5);
    // Column 1 stays in the grid with its header, so the columns after it keep their numbers. The
    // loop below checks its text but skips its width.
    EXPECT_TRUE(g.ColHidden(1));
    const QStringList headers = {"NO", "AN", "이름", "휴대번호", "사용", "수정"};
    const int widths[] = {35, 35, 150, 144, 70, 70};
    // Six headers for a MaxCols of 5: column 0 is the row header and is not counted.
    for (int c = 0; c <= 5; ++c) {
        EXPECT_EQ(g.Text(c, 0), headers[c]);
        if (c != 1) {
            EXPECT_EQ(g.ColWidth(c), widths[c]);
        }
        EXPECT_TRUE(g.HeaderOwnerDrawn(c));
    }
    EXPECT_EQ(g.RowHeightPx(0), 25);
    EXPECT_EQ(s->BD0->geometry(), QRect(510, 37, 494, 231));
    // Picker: hidden, rounded, plain without 0413.gif, its captions.
    EXPECT_FALSE(s->pic조견표->isVisible());
    EXPECT_EQ(s->pic조견표->geometry(), QRect(500, 90, 475, 472));
    // The mask cuts the corners round. Point (0, 0) is outside it, while the middle, (475 / 2, 472
    // / 2) = (237, 236), is inside.
    EXPECT_FALSE(s->pic조견표->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(s->pic조견표->mask().contains(QPoint(237, 236)));
    EXPECT_TRUE(s->pic조견표->pixmap().isNull());
    EXPECT_EQ(s->pic조견표->palette().color(QPalette::Window), QColor(255, 255, 192));
    EXPECT_EQ(s->ssp업종[0]->Caption(), "한식");
    EXPECT_EQ(s->ssp업종[19]->Caption(), "패스트푸드");
    for (int i : {17, 20, 24}) EXPECT_TRUE(s->ssp업종[i]->Caption().isEmpty()) << i;
    EXPECT_EQ(s->ssp업종[25]->Caption(), "닫 기");
    EXPECT_EQ(s->ssp업종[26]->geometry(), QRect(368, 390, 80, 45));
    EXPECT_EQ(s->ssp업종[6]->geometry(), QRect(113, 185, 80, 45));
    EXPECT_TRUE(Shows(s->ssp업종[3], 1));
    EXPECT_TRUE(Shows(s->ssp업종[26], 2));
    // At y = 700 it lies below the 654 pixels of the tab, so it is out of the user's sight here.
    EXPECT_EQ(s->picSave->geometry(), QRect(0, 700, 192, 192));
    EXPECT_FALSE(s->picWait()->isVisible());
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("  [frm회원_기본설정→Form_Load] Enter")));
}

TEST_F(ShopSettingsTest, PickerTakesTheSkinPictureWhenThereIsOne) {
    const QString skin = ProgramPath(QStringLiteral("skin"));
    // The picture must exist before Open(), because opening the tab builds the picker. The other
    // tests run without it and get the plain background.
    QDir().mkpath(skin);
    QImage yellow(475, 472, QImage::Format_RGB32);
    yellow.fill(QColor(10, 200, 30));
    // Qt can read GIF but not write it, so PNG data is stored under the .gif name. This works only
    // as long as the picture is recognised by its content and not by its ending.
    ASSERT_TRUE(yellow.save(skin + QStringLiteral("/0413.gif"), "PNG"));
    Open();
    EXPECT_FALSE(s->pic조견표->pixmap().isNull());
}

// Loading is finished when Open() returns, so the requests and the filled fields can be checked
// without waiting.
TEST_F(ShopSettingsTest, FirstActivationLoadsEverySectionInOrder) {
    Open();
    // An exact comparison: it also proves that filling the boxes and lists did not set off a save.
    EXPECT_EQ(Paths(), kOpening);
    EXPECT_EQ(MainWindow().lbl현재작업()->text(), QStringLiteral("[ 회원설정 - 기본설정 ]"));
    EXPECT_EQ(s->txt로고->text(), QStringLiteral("1001"));
    // The shop's record: gift on for all members (filling it sent nothing), its links.
    EXPECT_TRUE(s->chk포인트선물가능->isChecked());
    EXPECT_TRUE(s->opt전체회원->isChecked());
    EXPECT_TRUE(s->opt전체회원->isEnabled());
    EXPECT_EQ(s->txt최소포인트->text(), QStringLiteral("1000"));
    EXPECT_EQ(s->txt매장지도_링크->text(), QStringLiteral("https://map.example.com/qenta-1001"));
    EXPECT_EQ(s->txt매장링크_이름->text(), QStringLiteral("매장 소식"));
    EXPECT_EQ(s->txt매장링크_링크->text(), QStringLiteral("https://qenta.example.com/shop/1001"));
    EXPECT_TRUE(s->chk매장링크버튼->isChecked());
    // Switch states of the hidden rows (takeout and waiting on), the referral switch on.
    const bool states[9] = {true, true, false, true, false, true, true, true, true};
    // The state is kept for all nine rows, also for those whose switch is hidden. In the sample
    // shop only rows 2 and 4 are off.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(s->m_기능상태[i], states[i]) << i;
    EXPECT_TRUE(s->p기능상태[6]->isEnabled());
    EXPECT_TRUE(Shows(s->p기능상태[6], 10));
    EXPECT_TRUE(Shows(s->p기능상태[2], 11));
    // The referral data is kept because a click on the switch has to send it all back together
    // with the new state.
    EXPECT_FALSE(s->m_매장추천설정.isEmpty());
    // Point policy.
    EXPECT_EQ(s->txt적립포인트_유효일수->text(), QStringLiteral("365"));
    EXPECT_EQ(s->txt구매포인트_유효일수->text(), QStringLiteral("730"));
    EXPECT_EQ(s->cob적립방법->currentIndex(), 0);
    EXPECT_EQ(s->txt포인트_제한->text(), QStringLiteral("1000"));
    EXPECT_TRUE(s->chk사용시_적립->isChecked());
    EXPECT_EQ(s->cob포인트_구매시->currentIndex(), 1);
    EXPECT_TRUE(boxes.shown.isEmpty());
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    // The log writes address and fields as one line joined by "?" and puts **** in place of the
    // password. A change to the logging must keep that mask.
    EXPECT_TRUE(log.contains(QStringLiteral("Load_설정() ... ") + gServerBaseUrl + kCheck + "?ID=demo&PassWord=****"));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_매장추천설정() ... ResponseStr:\r\nYNS[Y]YNS")));
    // The point policy is logged under the label Load_알림톡설정, so search the log by address and not
    // by the name of the section.
    EXPECT_TRUE(log.contains(QStringLiteral("Load_알림톡설정() ... ") + gServerBaseUrl + kPolicy));

    // An activation nobody asked for only writes its line.
    svc.clearRequests();
    // Called directly, without a press of the bar. Only a requested activation loads; otherwise
    // merely bringing the window to the front would wipe what the user has typed.
    s->Form_Activate();
    EXPECT_TRUE(svc.requests().isEmpty());
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("  [frm회원_기본설정→Form_Activate] Quit")));
    // Every press of the bar's button reloads it.
    Open();
    EXPECT_EQ(Paths(), kOpening);
}

TEST_F(ShopSettingsTest, TabsSwitchAndComingBackReloads) {
    Open();
    // The unsaved 777 is a marker: the first return from another tab has to replace it with the
    // 1000 the service holds.
    Retype(s->txt최소포인트, QStringLiteral("777"));
    svc.clearRequests();
    // A click on the tab's own button must not reload, or it would throw away unsaved input.
    Click(0);  // its own tab: nothing
    EXPECT_TRUE(svc.requests().isEmpty());
    EXPECT_EQ(MainWindow().lbl현재작업()->text(), QStringLiteral("[ 회원설정 - 기본설정 ]"));

    const QString captions[4] = {"[ 회원설정 - 기본설정 ]", "[ 회원설정 - 등급설정 ]", "[ 회원설정 - 알림톡설정 ]",
                                 "[ 회원설정 - 적립태블릿 설정 ]"};
    for (int tab = 1; tab <= 3; ++tab) {
        Click(tab);
        ScreenBase* other = settings_tabs::TabWindow(tab);
        // ASSERT and not EXPECT, because the lines below use the pointer.
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(MainWindow().lbl현재작업()->text(), captions[tab]);
        EXPECT_EQ(FrontScreen(), other);
        EXPECT_EQ(other->parentWidget(), MainWindow().ClientArea());
        EXPECT_EQ(other->geometry(), QRect(0, 0, 1022, 654));
        EXPECT_FALSE(other->m_FirstActivated);
        EXPECT_TRUE(s->isVisible());  // stays loaded beneath
        // The other tab's own button does nothing; its 기본설정 button comes back and reloads.
        QTest::mouseClick(other->CMD(tab), Qt::LeftButton);
        EXPECT_EQ(FrontScreen(), other);
        // Cleared just before the return, so the paths compared below belong to this one reload
        // and not to the opening of the other tab.
        svc.clearRequests();
        QTest::mouseClick(other->CMD(0), Qt::LeftButton);
        EXPECT_EQ(FrontScreen(), s);
        EXPECT_EQ(MainWindow().lbl현재작업()->text(), captions[0]);
        EXPECT_EQ(Paths(), kOpening) << tab;
        EXPECT_EQ(s->txt최소포인트->text(), QStringLiteral("1000"));
    }
    // On its own window the tablet tab's button has a longer caption and is 169 wide, against 119
    // on the 기본설정 tab.
    EXPECT_EQ(settings_tabs::TabWindow(3)->CMD(3)->Caption(), QStringLiteral("적립 태블릿 설정"));
    EXPECT_EQ(settings_tabs::TabWindow(3)->CMD(3)->width(), 169);
    // The grade tab reached the tablet tab directly, too.
    QTest::mouseClick(settings_tabs::TabWindow(1)->CMD(3), Qt::LeftButton);
    EXPECT_EQ(FrontScreen(), settings_tabs::TabWindow(3));

    // Logout unloads every tab with the bar's screens.
    QPointer<QWidget> grade = settings_tabs::TabWindow(1);
    // Unloading hides the tabs at once but leaves the deletion to the event loop; DeleteLaterNow()
    // carries it out, and only then is the pointer null.
    MainWindow().UnloadScreens();
    EXPECT_FALSE(grade->isVisible());
    testenv::DeleteLaterNow();
    EXPECT_TRUE(grade.isNull());
    EXPECT_TRUE(MainWindow().LoadedScreens().isEmpty());
}

TEST_F(ShopSettingsTest, GiftBoxAndOptionsSaveAtOnceAndReload) {
    Open();
    svc.clearRequests();
    // click() acts like a user's press and emits clicked; setChecked() would emit only toggled.
    // That difference lets a reload fill the box without saving it again.
    s->chk포인트선물가능->click();  // cleared
    EXPECT_FALSE(s->opt전체회원->isEnabled());
    EXPECT_FALSE(s->opt지정회원->isEnabled());
    // ASSERT, since the next check needs a request to look at.
    ASSERT_EQ(svc.count(QStringLiteral("/Admin/functioneditpoint.php")), 1);
    // The type is sent even though the gift is now off. It stays 0 because 전체회원 is still chosen,
    // only disabled.
    EXPECT_EQ(Body(svc.lastRequest(QStringLiteral("/Admin/functioneditpoint.php"))),
              QStringLiteral("ID=demo&PassWord=demo1234&PointGiftYN=N&PointGiftType=0"));
    // One save, then the two reads of the function section; the point policy is not asked again.
    EXPECT_EQ(Paths(), QStringList({QStringLiteral("/Admin/functioneditpoint.php"), kCheck, kRecommend}));
    EXPECT_EQ(Setting(QStringLiteral("fn:PointGiftYN")), QStringLiteral("N"));
    EXPECT_FALSE(s->chk포인트선물가능->isChecked());

    s->chk포인트선물가능->click();  // ticked again
    EXPECT_TRUE(s->opt지정회원->isEnabled());
    s->opt지정회원->click();
    EXPECT_EQ(Body(svc.lastRequest(QStringLiteral("/Admin/functioneditpoint.php"))),
              QStringLiteral("ID=demo&PassWord=demo1234&PointGiftYN=Y&PointGiftType=1"));
    // Three user actions, three saves: off, on, and the change to chosen members. Had a reload
    // saved by itself, the number would be higher.
    EXPECT_EQ(svc.count(QStringLiteral("/Admin/functioneditpoint.php")), 3);
    EXPECT_TRUE(s->opt지정회원->isChecked());
    EXPECT_EQ(Setting(QStringLiteral("fn:PointGiftType")), QStringLiteral("1"));
    // The reloads filled the row without a save of their own.
    EXPECT_EQ(svc.count(kCheck), 3);
}

TEST_F(ShopSettingsTest, EachSaveButtonsBodyAndWhatIsReadAgain) {
    Open();
    // Presses one button and returns the paths that this press caused. Save and re-read have ended
    // when Click() returns, and the button must be usable again by then.
    auto saveAndPaths = [&](int cmd) {
        svc.clearRequests();
        Click(cmd);
        EXPECT_TRUE(s->CMD(cmd)->isEnabled()) << cmd;
        return Paths();
    };
    // The comma is dropped on the way out: "1,500" is sent as 1500, and the reload then shows it
    // in that form.
    Retype(s->txt최소포인트, QStringLiteral("1,500"));
    EXPECT_EQ(saveAndPaths(16), QStringList({QStringLiteral("/Admin/functioneditminpoint.php"), kCheck, kRecommend}));
    EXPECT_EQ(Body(svc.lastRequest(QStringLiteral("/Admin/functioneditminpoint.php"))),
              QStringLiteral("ID=demo&PassWord=demo1234&minpoint=1500"));
    EXPECT_EQ(s->txt최소포인트->text(), QStringLiteral("1500"));

    Retype(s->txt매장지도_링크, QStringLiteral("https://map.example.com/new?x=1"));
    // The map link is the one save here that reads nothing back, so the box simply keeps the typed
    // text. The stored value shows that the escaped = arrived as a plain one.
    EXPECT_EQ(saveAndPaths(9), QStringList({QStringLiteral("/Admin/functioneditmaplink.php")}));
    EXPECT_EQ(Setting(QStringLiteral("fn:mapLink")), QStringLiteral("https://map.example.com/new?x=1"));
    EXPECT_EQ(s->txt매장지도_링크->text(), QStringLiteral("https://map.example.com/new?x=1"));

    Retype(s->txt매장링크_이름, QStringLiteral("이벤트"));
    // setChecked() is enough here, because this box does not save by itself; its state goes out
    // with button 15.
    s->chk매장링크버튼->setChecked(false);
    EXPECT_EQ(saveAndPaths(15), QStringList({QStringLiteral("/Admin/functioneditmaplinkb.php"), kCheck, kRecommend}));
    // field() gives the decoded value. The link was not retyped, so it is the one loaded from the
    // shop: name, link and flag are saved together each time.
    EXPECT_EQ(svc.lastRequest(QStringLiteral("/Admin/functioneditmaplinkb.php")).field(QStringLiteral("maplinkb")),
              QStringLiteral(" buttonnamed[이벤트]buttonnamed buttonlinked[https://qenta.example.com/shop/1001]buttonlinked "
                             "buttonlinkedYN[N]buttonlinkedYN"));
    EXPECT_FALSE(s->chk매장링크버튼->isChecked());

    // The six policy rows: one rule per button, then all six read again (so each row is set
    // right before its own save).
    const struct {
        // The button number less 4 is the rule number of point_policy::RuleFor, so button 17 leads
        // to rule 13 and the key PointReg2.
        int cmd;
        std::function<void()> set;
        const char* key;
        const char* value;
    } rules[] = {
        {4, [&] { Retype(s->txt적립포인트_유효일수, QStringLiteral("180")); }, "PointReg", "180"},
        {17, [&] { Retype(s->txt구매포인트_유효일수, QStringLiteral("30")); }, "PointReg2", "30"},
        {5, [&] { s->cob적립방법->setCurrentIndex(1); }, "PointUSE", "1"},
        {6, [&] { Retype(s->txt포인트_제한, QStringLiteral("2000")); }, "PointLimit", "2000"},
        {7, [&] { s->chk사용시_적립->setChecked(false); }, "PointUSEYN", "N"},
        {8, [&] { s->cob포인트_구매시->setCurrentIndex(2); }, "PointBuyType", "2"},
    };
    for (const auto& r : rules) {
        r.set();
        // A single read brings all six rows back, so a policy save costs two requests and leaves
        // the function section alone.
        EXPECT_EQ(saveAndPaths(r.cmd), QStringList({kPolicyEdit, kPolicy})) << r.cmd;
        EXPECT_EQ(Body(svc.lastRequest(kPolicyEdit)),
                  QStringLiteral("ID=demo&PassWord=demo1234&checks1=") + r.key + QStringLiteral("&checks2=") + r.value);
    }
    // Several reloads have run since the early rows were saved, so these values come from the
    // service and are not leftovers of the typing.
    EXPECT_EQ(s->txt적립포인트_유효일수->text(), QStringLiteral("180"));
    EXPECT_EQ(s->txt구매포인트_유효일수->text(), QStringLiteral("30"));
    EXPECT_EQ(s->cob적립방법->currentIndex(), 1);
    EXPECT_EQ(s->cob포인트_구매시->currentIndex(), 2);
    EXPECT_FALSE(s->chk사용시_적립->isChecked());
    // A list without a choice sends -1.
    s->cob포인트_구매시->setCurrentIndex(-1);
    saveAndPaths(8);
    EXPECT_EQ(svc.lastRequest(kPolicyEdit).field(QStringLiteral("checks2")), QStringLiteral("-1"));
    EXPECT_TRUE(boxes.shown.isEmpty());  // a save that succeeds says nothing
}

// Three outcomes are told apart: a refusal with a reload, a refusal without one, and an answer
// that leaves the result open.
TEST_F(ShopSettingsTest, RefusedSaveShowsTheFailureAndTheServersValue) {
    Open();
    // A policy row the service refuses: the reload puts the server's value back.
    svc.setReply(kPolicyEdit, QStringLiteral("실패"));
    Retype(s->txt적립포인트_유효일수, QStringLiteral("180"));
    // A second row is changed but not saved, to show that the reload covers it as well.
    Retype(s->txt포인트_제한, QStringLiteral("500"));
    Click(4);
    EXPECT_EQ(svc.lastRequest(kPolicyEdit).field(QStringLiteral("checks2")), QStringLiteral("180"));
    EXPECT_EQ(boxes.shown, QStringList({kFailed}));
    EXPECT_EQ(s->txt적립포인트_유효일수->text(), QStringLiteral("365"));
    EXPECT_EQ(s->txt포인트_제한->text(), QStringLiteral("1000"));  // unsaved rows are read again too
    EXPECT_TRUE(s->CMD(4)->isEnabled());
    // The map link: no reload, the typed link stays.
    svc.setReply(QStringLiteral("/Admin/functioneditmaplink.php"), QStringLiteral("실패"));
    Retype(s->txt매장지도_링크, QStringLiteral("typed"));
    Click(9);
    EXPECT_EQ(boxes.shown.last(), kFailed);
    EXPECT_EQ(s->txt매장지도_링크->text(), QStringLiteral("typed"));
    // A 500 page is no answer of the service: the outcome is unknown, and the row shows what the
    // service holds.
    svc.setReply(QStringLiteral("/Admin/functioneditminpoint.php"), QStringLiteral("성공"), 500);
    Retype(s->txt최소포인트, QStringLiteral("2000"));
    Click(16);
    // One message for each of the three saves; the reloads that worked add none.
    EXPECT_EQ(boxes.shown.size(), 3);
    EXPECT_EQ(boxes.shown.last(), NoAnswerText(QStringLiteral("다시 불러온 설정에서 저장되었는지 확인한 뒤 다시 시도해주세요.")));
    EXPECT_EQ(s->txt최소포인트->text(), QStringLiteral("1000"));
}

// The service takes the referral settings only as a whole here, so switching means sending the
// loaded record back with a new YNs.
TEST_F(ShopSettingsTest, ReferralSwitchOffAndOnAgain) {
    Open();
    ClickLabel* sw = s->p기능상태[6];
    svc.clearRequests();
    QTest::mouseClick(sw, Qt::LeftButton);
    // Only the referral record is read again, as the switch touches nothing else.
    EXPECT_EQ(Paths(), QStringList({kRecommendEdit, kRecommend}));
    const QString body = Body(svc.lastRequest(kRecommendEdit));
    // The order is that of referral_switch::Tail, with time1 directly behind eventName.
    EXPECT_TRUE(body.startsWith(QStringLiteral("ID=demo&PassWord=demo1234&eventName=친구 추천 이벤트&time1=0&SaveYN1=Y")));
    // The closing & is part of the check: it proves that the value is exactly 5% and was not
    // escaped twice or cut.
    EXPECT_TRUE(body.contains(QStringLiteral("&SaveText2=5%25&")));
    // The line-break marker goes back unchanged, while the % beside it is escaped. The new state
    // stands last.
    EXPECT_TRUE(body.endsWith(QStringLiteral("&benefitText2=첫 방문을 환영합니다!줄바꿈!5%25 적립&YNs=N")));
    EXPECT_EQ(Setting(QStringLiteral("recommend:YNS")), QStringLiteral("N"));
    EXPECT_FALSE(s->m_기능상태[6]);
    EXPECT_TRUE(Shows(sw, 11));
    // The switch has to be enabled again, or the second click would be lost.
    EXPECT_TRUE(sw->isEnabled());
    // This click sends the record read after the first one, so it also proves that the reload left
    // a complete record behind.
    QTest::mouseClick(sw, Qt::LeftButton);
    EXPECT_TRUE(Body(svc.lastRequest(kRecommendEdit)).endsWith(QStringLiteral("&YNs=Y")));
    EXPECT_TRUE(s->m_기능상태[6]);
    EXPECT_TRUE(Shows(sw, 10));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(
        testenv::ReadDayLog(QStringLiteral("_WinHttp"))
            .contains(QStringLiteral("Save_매장추천설정() ... ") + gServerBaseUrl + kRecommendEdit + "?ID=demo&PassWord=****"));
}

TEST_F(ShopSettingsTest, ReferralSwitchKeepsItsStateWhenNothingReachedTheService) {
    // A service that is started and ended at once leaves an address where nobody listens any more,
    // so a connection to it is refused.
    QString deadUrl;
    {
        testsvc::TestService gone;
        deadUrl = gone.baseUrl();
    }
    // Kept so that each case can start on the working service and return to it.
    const QString liveUrl = gServerBaseUrl;
    // The edit and the reload fail: never reached (a refused connection) is "try again", a 503
    // page may have been taken. Either way the switch stays on and the read failure is said.
    const struct {
        const char* name;
        std::function<void()> spoil;
        QString said;
    } cases[] = {
        {"refused", [&] { gServerBaseUrl = deadUrl; }, QStringLiteral("실패! 잠시후 다시 시도해주세요.")},
        {"503",
         [&] {
             svc.setReply(kRecommendEdit, QStringLiteral("down"), 503);
             svc.setReply(kRecommend, QStringLiteral("down"), 503);
         },
         NoAnswerText(QStringLiteral("다시 불러온 설정에서 저장되었는지 확인한 뒤 다시 시도해주세요."))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The replies of an earlier case have to go before Open(), which must load a full record;
        // a click without one would send nothing.
        svc.clearReplies();
        gServerBaseUrl = liveUrl;
        Open();
        ClickLabel* sw = s->p기능상태[6];
        boxes.shown.clear();
        // The fault is set only after the opening, so that it hits the edit and its reload but not
        // the first load.
        c.spoil();
        QTest::mouseClick(sw, Qt::LeftButton);
        // Back to the live service before the second click. Had that click sent something, it
        // would arrive there and show up in svc.requests().
        gServerBaseUrl = liveUrl;
        // Two messages in a fixed order: first the outcome of the save, then the failed reload.
        EXPECT_EQ(boxes.shown, QStringList({c.said, QStringLiteral("설정을 불러오지 못했습니다.\r\n잠시후 다시 시도해주세요.")}));
        // The state on screen changes only when the service has confirmed it by a read, so a
        // failed read leaves the switch as it was.
        EXPECT_TRUE(s->m_기능상태[6]);
        EXPECT_TRUE(Shows(sw, 10));
        // That reload left no record to send: the next click sends nothing, changes nothing and says why.
        EXPECT_TRUE(s->m_매장추천설정.isEmpty());
        svc.clearRequests();
        QTest::mouseClick(sw, Qt::LeftButton);
        EXPECT_TRUE(svc.requests().isEmpty());
        EXPECT_TRUE(s->m_기능상태[6]);
        EXPECT_TRUE(boxes.shown.last().startsWith(QStringLiteral("설정을 불러오지 못해 저장할 수 없습니다.")));
    }
}

TEST_F(ShopSettingsTest, HiddenOrderingSwitchesSaveAndRepaint) {
    Open();
    svc.clearRequests();
    // The switch of row 2 is hidden, so its handler is called directly. The row is off, so the
    // click asks for ON, under the key zzim.
    s->p기능상태_Click(2);  // 예약, off in the sample shop
    EXPECT_EQ(Paths(), QStringList({QStringLiteral("/Admin/functionedit.php"), kCheck, kRecommend}));
    EXPECT_EQ(Body(svc.lastRequest(QStringLiteral("/Admin/functionedit.php"))),
              QStringLiteral("ID=demo&PassWord=demo1234&CheckT1=zzim&CheckT2=ON"));
    EXPECT_TRUE(s->m_기능상태[2]);
    EXPECT_TRUE(Shows(s->p기능상태[2], 10));
    // A refusal shows the text and the server's state again.
    svc.setReply(QStringLiteral("/Admin/functionedit.php"), QStringLiteral("실패"));
    s->p기능상태_Click(1);
    EXPECT_EQ(boxes.shown, QStringList({kFailed}));
    EXPECT_TRUE(s->m_기능상태[1]);
    // The always-on rows do nothing.
    svc.clearRequests();
    // Rows 0 and 7 are fixed, and their handler must return before any request, even when it is
    // reached without the disabled switch.
    s->p기능상태_Click(0);
    s->p기능상태_Click(7);
    EXPECT_TRUE(svc.requests().isEmpty());
}

TEST_F(ShopSettingsTest, RecordWithoutZzimChangesNothingButTheReferralIsStillRead) {
    Open();
    // The 55 is a marker: it can remain only if the next reply is ignored as a whole.
    Retype(s->txt최소포인트, QStringLiteral("55"));
    // This reply carries a gift flag and a minimum point but no zzimYN, so it does not count as a
    // record and neither value may reach the tab.
    svc.setReply(kCheck, QStringLiteral("PointGiftYN[N]PointGiftYN PresentMinpoint[1]PresentMinpoint"));
    // Enough to know the state, but YNS is not among the fields of the tail. The switch therefore
    // goes off while nothing is left to send back.
    svc.setReply(kRecommend, QStringLiteral("YNS[N]YNS"));
    svc.clearRequests();
    Open();
    EXPECT_EQ(s->txt최소포인트->text(), QStringLiteral("55"));
    EXPECT_TRUE(s->chk포인트선물가능->isChecked());
    EXPECT_FALSE(s->m_기능상태[6]);
    EXPECT_TRUE(Shows(s->p기능상태[6], 11));
    // ... and a click then sends nothing: the reply held no record.
    EXPECT_TRUE(s->m_매장추천설정.isEmpty());
    // A record without takeoutYN turns row 1 off.
    svc.setReply(kCheck, QStringLiteral("zzimYN[Y]zzimYN"));
    Open();
    EXPECT_FALSE(s->m_기능상태[1]);
    EXPECT_TRUE(s->m_기능상태[2]);
}

TEST_F(ShopSettingsTest, LogoCacheFile) {
    const QString folder = ProgramPath(QStringLiteral("menu_img"));
    QDir().mkpath(folder);
    // A global, so it is cleared at the end; otherwise later tests in the same process would look
    // for a logo in this folder.
    gMenuImagePath = folder;
    // A broken cache file counts as no logo; the settings load all the same.
    QFile broken(folder + QStringLiteral("/logo.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file exists under the right name but cannot be decoded, which is a different case from
    // having no file.
    broken.write("not a picture");
    broken.close();
    Open();
    EXPECT_TRUE(s->img로고->pixmap().isNull());
    // Buttons 13 and 14 are opposites: loading is offered while no logo is shown, deleting while
    // one is.
    EXPECT_TRUE(s->CMD(13)->isEnabled());
    EXPECT_FALSE(s->CMD(14)->isEnabled());
    // The broken picture is logged as an error of Load_설정, yet the fields are still filled. The
    // failure must stay limited to the picture.
    EXPECT_EQ(s->txt최소포인트->text(), QStringLiteral("1000"));
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("e)frm회원_기본설정->Load_설정[")));
    // A real one is shown, "불러오기" off and "로고 삭제" on.
    QImage red(50, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder + QStringLiteral("/logo.png"), "PNG"));
    Open();
    ASSERT_FALSE(s->img로고->pixmap().isNull());
    EXPECT_EQ(s->img로고->pixmap().size(), QSize(146, 146));
    EXPECT_FALSE(s->CMD(13)->isEnabled());
    EXPECT_TRUE(s->CMD(14)->isEnabled());
    gMenuImagePath.clear();
}

TEST_F(ShopSettingsTest, EnterMovesOnEverywhereAndTheInfoPaneIsNotReady) {
    Open();
    s->txt주소->setFocus();
    // A multi-line box would normally take Return as a new line. The unchanged text shows that the
    // key was caught and used to move on.
    s->txt주소->setPlainText(QStringLiteral("서울시"));
    QTest::keyClick(s->txt주소, Qt::Key_Return);
    EXPECT_EQ(s->txt주소->toPlainText(), QStringLiteral("서울시"));
    EXPECT_FALSE(s->txt주소->hasFocus());
    s->txt상호->setFocus();
    // The move comes first: what is pending runs with the next field already focused.
    QWidget* focusedWhenPendingRan = nullptr;
    // A zero timer waits for the event loop, so it records which field has the focus when pending
    // work runs. It must fire before keyClick() returns, since the checks follow at once; a null
    // pointer would mean that it did not.
    QTimer::singleShot(0, s, [&] { focusedWhenPendingRan = QApplication::focusWidget(); });
    QTest::keyClick(s->txt상호, Qt::Key_Return);
    EXPECT_FALSE(s->txt상호->hasFocus());
    EXPECT_NE(focusedWhenPendingRan, nullptr);
    EXPECT_NE(focusedWhenPendingRan, s->txt상호);

    svc.clearRequests();
    Click(11);
    EXPECT_EQ(boxes.shown, QStringList({QStringLiteral("준비 중 ...")}));
    EXPECT_TRUE(svc.requests().isEmpty());
    // "조견표" opens the picker with an empty selection.
    s->업종선택->setText(QStringLiteral("한식"));
    Click(12);
    EXPECT_TRUE(s->pic조견표->isVisible());
    EXPECT_TRUE(s->업종선택->text().isEmpty());
}

TEST_F(ShopSettingsTest, MouseUpPutsEveryFaceBack) {
    Open();
    // Two buttons that are not pressed lose their pictures here. They can get them back only if
    // the release repaints all the faces and not just that of the pressed button.
    s->CMD(5)->SetPicture(QPixmap());
    s->CMD(1)->SetPicture(QPixmap());
    QTest::mousePress(s->CMD(11), Qt::LeftButton);
    // While the button is held it has no picture; the face returns with the release.
    EXPECT_FALSE(s->CMD(11)->HasPicture());
    QTest::mouseRelease(s->CMD(11), Qt::LeftButton);
    EXPECT_TRUE(Shows(s->CMD(5), 2));
    // Button 1 is a tab that is not in front, so it gets face 6 where the plain buttons get 2. The
    // repaint must tell the two groups apart.
    EXPECT_TRUE(Shows(s->CMD(1), 6));
    EXPECT_TRUE(Shows(s->CMD(11), 2));
}
