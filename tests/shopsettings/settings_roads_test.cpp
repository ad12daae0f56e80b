// The 기본설정 and 적립 태블릿 tabs on the two roads: every command that sends, with its answer held
// back while everything else is pressed; every change against every answer of the outcome road.
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>

#include "common/booked_state.h"
#include "common/roads.h"
#include "common/when_modal.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_winhttp.h"
#include "foundation/menu_pictures.h"
#include "platform/ui/click_label.h"
#include "platform/ui/spread_grid.h"
#include "shop_settings_fixture.h"
#include "shopsettings/ui/frm_admin_app_approval.h"
#include "shopsettings/ui/frm_tablet_settings.h"
#include "foundation/ui/settings_saves.h"
#include "foundation/ui/settings_tabs.h"

namespace {
using namespace settings_paths;
using roads::OutcomeCase;
using roads::WaitCase;


void Press(CmdPanel* p) { QTest::mouseClick(p, Qt::LeftButton); }
// Clicks the middle of a cell on the grid's viewport, with CellRect() giving the place; the column
// comes before the row.
void ClickCell(SpreadGrid& g, int col, int row) {
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(col, row).center());
}

// Adds to the settings fixture what the logo commands need: a picture folder, a picture to pick
// and a file chooser that answers by itself. Its openers come in two kinds: Fresh() and
// TabletFresh() drop scripted replies first, while Open() and TabletOpened() keep them, which the
// outcome and read roads need because they script the answer before opening.
struct SettingsRoadsTest : ShopSettingsTest {
    void SetUp() override {
        ShopSettingsTest::SetUp();
        gMenuImagePath = ProgramPath(QStringLiteral("menu_img"));
        QDir().mkpath(gMenuImagePath);
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(QColor(30, 120, 200));
        logoFile = ProgramPath(QStringLiteral("logo_pick.png"));
        ASSERT_TRUE(picture.save(logoFile, "PNG"));
        // Takes the place of the file dialog, which would wait for a user. The hook captures this,
        // so TearDown must unset it before the fixture is gone.
        SetOpenFileHook([this](const QString&) { return logoFile; });
    }
    void TearDown() override {
        SetOpenFileHook(nullptr);
        // Removed before the path is cleared: QDir on an empty path means the working directory,
        // and the recursive removal would run there.
        QDir(gMenuImagePath).removeRecursively();
        gMenuImagePath.clear();
        ShopSettingsTest::TearDown();
    }
    // The tab, opened afresh from the command bar.
    ScreenBase* Fresh() {
        svc.clearReplies();
        return &Open();
    }
    // Only looks the window up, and gives null when it is not a tablet tab; it does not open the
    // tab.
    frm회원_적립태블릿* Tablet() {
        return dynamic_cast<frm회원_적립태블릿*>(settings_tabs::TabWindow(settings_tabs::k적립태블릿));
    }
    // The tablet tab opened once and left for 기본설정 again, so that its button opens it afresh.
    ScreenBase* TabletBehind() {
        // The first visit creates the window, so TabletBehind() can return it as the screen a road
        // starts from while 기본설정 is in front.
        Fresh();
        Click(settings_tabs::k적립태블릿);
        Press(Tablet()->CMD(settings_tabs::k기본설정));
        return Tablet();
    }
    ScreenBase* TabletFresh() {
        Fresh();
        return TabletOpened();
    }
    // The same with the service's replies as the road set them.
    ScreenBase* TabletOpened() {
        Open();
        Click(settings_tabs::k적립태블릿);
        return Tablet();
    }
    // The 기본설정 tab and the admin-app dialog of the grid's first entry: `act` runs on it
    // once it is open, then it is closed if it is still there.
    void OnApprovalDialog(const std::function<void(frm관리자용앱_승인&)>& act) {
        // Registered before the click, because the click opens a modal dialog and returns only
        // when that closes. act is copied into the callback.
        testenv::WhenModal([act](ScreenBase& d) {
            auto& dlg = dynamic_cast<frm관리자용앱_승인&>(d);
            act(dlg);
            // The approval may have closed the dialog already; otherwise it has to be closed here,
            // or the click below would not return.
            if (dlg.isVisible()) QTest::mouseClick(dlg.lblTerminate(), Qt::LeftButton);
        });
        ClickCell(*s->SPR0, 5, 1);
    }
    // What a case's answer left: the tab there, nobody logged out.
    void StillThere(ScreenBase* screen) {
        // A failed ASSERT leaves this helper only; the caller's own checks after it still run.
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_FALSE(gLoginID.isEmpty());
        EXPECT_EQ(MainWindow().LoadedScreen(8), s);
    }
    QString logoFile;
};

// A save button of a row after its box was given a value.
std::function<void(ScreenBase&)> TypeAndPress(QLineEdit* frm회원_기본설정::*box, const QString& text, int cmd) {
    // The box is a pointer to member and is resolved only when the step runs, so the tables can be
    // built before their screens are opened. A screen of another type makes the cast throw
    // std::bad_cast.
    return [box, text, cmd](ScreenBase& screen) {
        auto& t = dynamic_cast<frm회원_기본설정&>(screen);
        QLineEdit* e = t.*box;
        e->setText(text);
        Press(t.CMD(cmd));
    };
}
}  // namespace

// Opens each tab again with one of its reads held back at a time, five for 기본설정 and two for the
// tablet tab, and checks what the screen shows once the answer is in.
TEST_F(SettingsRoadsTest, EveryOpeningReadWaitsWithoutActing) {
    roads::WaitFigures figures;
    // Opening is itself the command walked here: the road starts from an open tab, and the bar
    // button makes it read its settings again.
    const auto pressBar = [](ScreenBase&) { Press(MainWindow().TopCMD(8)); };
    const auto basicShown = [this](ScreenBase* screen) {
        StillThere(screen);
        // The sample shop's values out of kCheck, kAdminList and kButtons, which show that the
        // screen was filled after the wait.
        EXPECT_EQ(s->txt최소포인트->text(), QStringLiteral("1000"));
        EXPECT_EQ(s->SPR0->MaxRows(), 3);
        EXPECT_EQ(s->txt앱표시[0]->text(), QStringLiteral("포인트"));
    };
    for (const QString& path : {kCheck, kRecommend, kPolicy, kAdminList, kButtons})
        roads::WalkWaitRoad(svc,
                            {QStringLiteral("기본설정 opening ") + path, path, [this] { return Fresh(); }, pressBar, basicShown},
                            figures);
    const auto tabletShown = [this](ScreenBase* screen) {
        ASSERT_TRUE(screen);
        EXPECT_FALSE(gLoginID.isEmpty());
        EXPECT_EQ(Tablet()->txt상호->text(), QStringLiteral("큐엔타 샘플매장"));
        EXPECT_TRUE(Tablet()->CMD(4)->isEnabled());
        EXPECT_TRUE(Tablet()->CMD(5)->isEnabled());
    };
    for (const QString& path : {kTabletRead, kCheck})
        roads::WalkWaitRoad(svc,
                            {QStringLiteral("적립 태블릿 opening ") + path, path, [this] { return TabletBehind(); },
                             [this](ScreenBase&) { Click(settings_tabs::k적립태블릿); }, tabletShown},
                            figures);
    // Five 기본설정 reads and two tablet reads make the seven walks, so a path added to either list
    // changes this number.
    roads::ExpectNothingActed(figures, 7, "shop settings opening reads");
}

// Holds back the answer of each sending command in turn. A row gives the name, the path held, how
// to open the screen, the press, and a check for afterwards, which the two tablet rows leave out.
TEST_F(SettingsRoadsTest, EveryCommandThatSendsWaitsWithoutActing) {
    roads::WaitFigures figures;
    const auto open = [this] { return Fresh(); };
    const auto there = [this](ScreenBase* screen) { StillThere(screen); };
    using T = frm회원_기본설정;
    const WaitCase cases[] = {
        {QStringLiteral("최소 포인트 저 장"), QStringLiteral("/Admin/functioneditminpoint.php"), open,
         TypeAndPress(&T::txt최소포인트, QStringLiteral("1500"), 16),
         [this](ScreenBase* screen) {
             StillThere(screen);
             EXPECT_EQ(Setting(QStringLiteral("fn:PresentMinpoint")), QStringLiteral("1500"));
         }},
        {QStringLiteral("적립포인트 유효기간 저 장"), kPolicyEdit, open,
         TypeAndPress(&T::txt적립포인트_유효일수, QStringLiteral("180"), 4),
         [this](ScreenBase* screen) {
             StillThere(screen);
             EXPECT_EQ(Setting(QStringLiteral("policy:PointReg")), QStringLiteral("180"));
         }},
        {QStringLiteral("구매포인트 유효기간 저 장"), kPolicyEdit, open,
         TypeAndPress(&T::txt구매포인트_유효일수, QStringLiteral("30"), 17), there},
        {QStringLiteral("적립 방법 저 장"), kPolicyEdit, open, [](ScreenBase& t) { Press(t.CMD(5)); }, there},
        {QStringLiteral("포인트 사용 저 장"), kPolicyEdit, open, TypeAndPress(&T::txt포인트_제한, QStringLiteral("2000"), 6), there},
        {QStringLiteral("사용시 적립 저 장"), kPolicyEdit, open, [](ScreenBase& t) { Press(t.CMD(7)); }, there},
        {QStringLiteral("포인트 구매시 저 장"), kPolicyEdit, open, [](ScreenBase& t) { Press(t.CMD(8)); }, there},
        {QStringLiteral("매장지도 링크 저 장"), QStringLiteral("/Admin/functioneditmaplink.php"), open,
         TypeAndPress(&T::txt매장지도_링크, QStringLiteral("https://map.example.com/b"), 9), there},
        {QStringLiteral("매장 링크 저 장"), QStringLiteral("/Admin/functioneditmaplinkb.php"), open,
         TypeAndPress(&T::txt매장링크_이름, QStringLiteral("소식"), 15), there},
        {QStringLiteral("지정회원"), QStringLiteral("/Admin/functioneditpoint.php"), open,
         [this](ScreenBase&) { QTest::mouseClick(s->opt지정회원, Qt::LeftButton); }, there},
        {QStringLiteral("선물 가능"), QStringLiteral("/Admin/functioneditpoint.php"), open,
         [this](ScreenBase&) { QTest::mouseClick(s->chk포인트선물가능, Qt::LeftButton); },
         [this](ScreenBase* screen) {
             StillThere(screen);
             // The sample shop starts with gifts on, so one click turns the setting to N.
             EXPECT_EQ(Setting(QStringLiteral("fn:PointGiftYN")), QStringLiteral("N"));
         }},
        {QStringLiteral("매장추천 switch"), QStringLiteral("/program/ShopRecommendEdit.php"), open,
         [this](ScreenBase&) { QTest::mouseClick(s->p기능상태[6], Qt::LeftButton); },
         [this](ScreenBase* screen) {
             StillThere(screen);
             EXPECT_FALSE(s->m_기능상태[6]);
         }},
        {QStringLiteral("앱표시 & 순서 저장"), QStringLiteral("/Admin/buttonedit.php"), open,
         TypeAndPress(&T::txt매장링크_이름, QString(), 10), there},
        {QStringLiteral("관리자용 앱 \"→\" (the list read again)"), kAdminList, open,
         [this](ScreenBase&) { OnApprovalDialog([](frm관리자용앱_승인&) {}); }, there},
        {QStringLiteral("불러오기"), QStringLiteral("/logoimag/index.php"), open, [](ScreenBase& t) { Press(t.CMD(13)); },
         [this](ScreenBase* screen) {
             StillThere(screen);
             // A finished upload must turn on CMD(14), the delete button that the next row
             // presses; a finished delete in turn offers CMD(13), the upload, again.
             EXPECT_TRUE(s->CMD(14)->isEnabled());
         }},
        {QStringLiteral("로고 삭제"), QStringLiteral("/logoimag/deletefile.php"), open, [](ScreenBase& t) { Press(t.CMD(14)); },
         [this](ScreenBase* screen) {
             StillThere(screen);
             EXPECT_TRUE(s->CMD(13)->isEnabled());
         }},
        {QStringLiteral("적립 태블릿 설정 저장"), QStringLiteral("/program/savingtablesettingedit.php"),
         [this] { return TabletFresh(); }, [](ScreenBase& t) { Press(t.CMD(4)); }},
        {QStringLiteral("적립 태블릿 팝업 저 장"), QStringLiteral("/Admin/functioneditSavingPopup.php"),
         [this] { return TabletFresh(); }, [](ScreenBase& t) { Press(t.CMD(5)); }},
    };
    for (const WaitCase& c : cases) roads::WalkWaitRoad(svc, c, figures);

    // The approval dialog's "적  용", walked inside the dialog.
    Fresh();
    // Proves that the callback ran: had the dialog not opened, none of the checks inside it would
    // have been made.
    bool walked = false;
    OnApprovalDialog([&](frm관리자용앱_승인& dlg) {
        walked = true;
        // The dialog is already open and modal, so the road runs inside its callback and the
        // opener just returns the dialog. Afterwards the dialog may be hidden or gone, and both
        // count as done.
        roads::WalkWaitRoad(svc,
                            {QStringLiteral("승인 적  용"), QStringLiteral("/program/TokenAdminStateEdit.php"),
                             [&dlg] { return &dlg; }, [](ScreenBase& d) { Press(d.CMD(0)); },
                             [](ScreenBase* d) { EXPECT_TRUE(!d || !d->isVisible()); }},
                            figures);
    });
    EXPECT_TRUE(walked);
    // Eighteen table rows and the dialog's own walk make 19.
    roads::ExpectNothingActed(figures, int(std::size(cases)) + 1, "shop settings commands");
}

// Plays the answers of the outcome road against each change and compares what the screen says with
// what the shop really booked. A row's State covers the shop's side: one function tells whether
// the change is in, the other takes it out again.
TEST_F(SettingsRoadsTest, EveryChangeAgainstEveryAnswer) {
    roads::OutcomeFigures figures;
    // Open() and not Fresh(), which would clear the answer the road has scripted.
    const auto open = [this] { return &Open(); };
    // Each answer's booking counted and taken back, so the next answer starts from the shop as it was.
    const QMap<QString, QString> original = svc.shop().with([](ShopData& d) { return d.settings; });
    // Booked means the stored setting equals value, so a row has to send something other than what
    // the shop starts with: the minimum point is 1000 there and 1500 here. Values go through
    // fromUtf8 because some are Korean.
    const auto setting = [original](const char* key, const char* value) {
        const QString k = QString::fromLatin1(key);
        return booked::Setting(k, QString::fromUtf8(value), original.value(k));
    };
    // For records that hold several fields, of which a row changes one. The brackets belong to the
    // part looked for: "[소식]" does not match a record holding "[소식지]". Taking it back rewrites the
    // whole record.
    const auto holding = [original](const char* key, const char* part) {
        const QString k = QString::fromLatin1(key), what = QString::fromUtf8(part);
        return booked::State([=](ShopData& d) { return d.settings.value(k).contains(what); },
                             [=](ShopData& d) { d.settings[k] = original.value(k); });
    };
    // What a save that failed or got no answer may say. The referral switch and the two logo rows
    // use retry, and those same three name no success word; the app button and approval rows give
    // their own lists.
    const QStringList silent = {kSaveFailed, roads::kNoAnswer};
    const QStringList retry = {RetryLaterText(), roads::kNoAnswer};
    const QString word = QStringLiteral("성공");
    // A switch shows what the service holds afterwards; pressed again it would ask for the other state.
    const auto nothing = [](ScreenBase&) {};
    using T = frm회원_기본설정;
    const OutcomeCase cases[] = {
        {QStringLiteral("최소 포인트"),
         QStringLiteral("/Admin/functioneditminpoint.php"),
         open,
         TypeAndPress(&T::txt최소포인트, QStringLiteral("1500"), 16),
         setting("fn:PresentMinpoint", "1500"),
         {},
         {},
         silent,
         word},
        {QStringLiteral("적립포인트 유효기간"),
         kPolicyEdit,
         open,
         TypeAndPress(&T::txt적립포인트_유효일수, QStringLiteral("180"), 4),
         setting("policy:PointReg", "180"),
         {},
         {},
         silent,
         word},
        {QStringLiteral("구매포인트 유효기간"),
         kPolicyEdit,
         open,
         TypeAndPress(&T::txt구매포인트_유효일수, QStringLiteral("30"), 17),
         setting("policy:PointRegs2", "30"),
         {},
         {},
         silent,
         word},
        {QStringLiteral("포인트 사용"),
         kPolicyEdit,
         open,
         TypeAndPress(&T::txt포인트_제한, QStringLiteral("2000"), 6),
         setting("policy:PointLimit", "2000"),
         {},
         {},
         silent,
         word},
        {QStringLiteral("적립 방법"),
         kPolicyEdit,
         open,
         [](ScreenBase& t) {
             // The index chosen is what the record is then checked for: 1 here and 2 in the
             // purchase row, while the unticked box between them is stored as N.
             dynamic_cast<T&>(t).cob적립방법->setCurrentIndex(1);
             Press(t.CMD(5));
         },
         setting("policy:PointUSE", "1"),
         {},
         {},
         silent,
         word},
        {QStringLiteral("사용시 적립"),
         kPolicyEdit,
         open,
         [](ScreenBase& t) {
             dynamic_cast<T&>(t).chk사용시_적립->setChecked(false);
             Press(t.CMD(7));
         },
         setting("policy:PointUSEYN", "N"),
         {},
         {},
         silent,
         word},
        {QStringLiteral("포인트 구매시"),
         kPolicyEdit,
         open,
         [](ScreenBase& t) {
             dynamic_cast<T&>(t).cob포인트_구매시->setCurrentIndex(2);
             Press(t.CMD(8));
         },
         setting("policy:PointBuyType", "2"),
         {},
         {},
         silent,
         word},
        {QStringLiteral("매장지도 링크"),
         QStringLiteral("/Admin/functioneditmaplink.php"),
         open,
         TypeAndPress(&T::txt매장지도_링크, QStringLiteral("https://map.example.com/b"), 9),
         setting("fn:mapLink", "https://map.example.com/b"),
         {},
         {},
         silent,
         word},
        {QStringLiteral("매장 링크 버튼"),
         QStringLiteral("/Admin/functioneditmaplinkb.php"),
         open,
         TypeAndPress(&T::txt매장링크_이름, QStringLiteral("소식"), 15),
         holding("fn:maplinkb", "[소식]"),
         {},
         {},
         silent,
         word},
        {QStringLiteral("선물 가능"),
         QStringLiteral("/Admin/functioneditpoint.php"),
         open,
         [this](ScreenBase&) { QTest::mouseClick(s->chk포인트선물가능, Qt::LeftButton); },
         setting("fn:PointGiftYN", "N"),
         {},
         nothing,
         silent,
         word},
        // The service's word for the referral record is not known: done unless "실패".
        {QStringLiteral("매장추천 switch"),
         QStringLiteral("/program/ShopRecommendEdit.php"),
         open,
         [this](ScreenBase&) { QTest::mouseClick(s->p기능상태[6], Qt::LeftButton); },
         setting("recommend:YNS", "N"),
         {},
         nothing,
         retry,
         roads::kNoWord},
        {QStringLiteral("앱표시 & 순서 저장"),
         QStringLiteral("/Admin/buttonedit.php"),
         open,
         [](ScreenBase& t) {
             dynamic_cast<T&>(t).txt앱표시[5]->setText(QStringLiteral("의견 보내기"));
             Press(t.CMD(10));
         },
         holding("button:list", "[의견 보내기]"),
         {QStringLiteral("저장완료!")},
         {},
         {},
         word},
        {QStringLiteral("관리자용 앱 승인"),
         QStringLiteral("/program/TokenAdminStateEdit.php"),
         open,
         [this](ScreenBase&) {
             OnApprovalDialog([](frm관리자용앱_승인& dlg) {
                 // The typed name becomes the middle part of the stored admin record. If the
                 // dialog stays open after the answer, OnApprovalDialog() closes it, so the row
                 // ends either way.
                 dlg.txt이름->setText(QStringLiteral("김 실장"));
                 Press(dlg.CMD(0));
             });
         },
         setting("admin:71", "01020003000|김 실장|Y"),
         {},
         {},
         {QStringLiteral("실패!"), roads::kNoAnswer},
         word},
        {QStringLiteral("적립 태블릿 설정"),
         QStringLiteral("/program/savingtablesettingedit.php"),
         [this] { return TabletOpened(); },
         [this](ScreenBase& t) {
             Tablet()->txt상호->setText(QStringLiteral("큐엔타 태블릿"));
             Press(t.CMD(4));
         },
         holding("tablet:record", "[큐엔타 태블릿]"),
         {},
         {},
         silent,
         word},
        {QStringLiteral("적립 태블릿 팝업"),
         QStringLiteral("/Admin/functioneditSavingPopup.php"),
         [this] { return TabletOpened(); },
         [this](ScreenBase& t) {
             Tablet()->opt팝업창_사용안함->setChecked(true);
             Press(t.CMD(5));
         },
         setting("fn:tabletsavingpopupYN", "N"),
         {},
         {},
         silent,
         word},
        // The logo's upload and delete name no word either.
        {QStringLiteral("로고 불러오기"),
         QStringLiteral("/logoimag/index.php"),
         [this] {
             // No logo anywhere, so that "불러오기" is offered.
             svc.shop().with([](ShopData& d) { d.settings.remove(QStringLiteral("logo:name")); });
             // The State below takes back only the shop's record, so the local copies are deleted
             // here before each opening; one left from an earlier upload would stand in the way.
             for (const char* f : {"logo.png", "logo_s.png"}) QFile::remove(MenuImageFile(QString::fromLatin1(f)));
             return &Open();
         },
         [](ScreenBase& t) { Press(t.CMD(13)); },
         booked::State([](ShopData& d) { return d.settings.contains(QStringLiteral("logo:name")); },
                       [](ShopData& d) { d.settings.remove(QStringLiteral("logo:name")); }),
         {},
         {},
         retry,
         roads::kNoWord},
        {QStringLiteral("로고 삭제"),
         QStringLiteral("/logoimag/deletefile.php"),
         [this] {
             svc.shop().with([](ShopData& d) { d.settings[QStringLiteral("logo:name")] = QStringLiteral("logo1001_1.png"); });
             // The delete needs the opposite start: a name in the shop's record and a picture file
             // on this side, both put back before each opening since an earlier answer may have
             // removed them.
             QImage(40, 40, QImage::Format_RGB32).save(MenuImageFile(QStringLiteral("logo.png")), "PNG");
             return &Open();
         },
         [](ScreenBase& t) { Press(t.CMD(14)); },
         booked::State([](ShopData& d) { return !d.settings.contains(QStringLiteral("logo:name")); },
                       [](ShopData& d) { d.settings[QStringLiteral("logo:name")] = QStringLiteral("logo1001_1.png"); }),
         {},
         {},
         retry,
         roads::kNoWord},
    };
    for (const OutcomeCase& c : cases) roads::WalkOutcomeRoad(svc, c, figures);
    // The figures must account for all seventeen rows, so one that was skipped shows up.
    roads::ExpectOutcomesSaid(figures, int(std::size(cases)), "shop settings changes");
}

// Fails the reads with pages that may still hold good-looking data. A case names a text of the
// shop's proper answer to look for on the screen, and the messages the opening must show.
TEST_F(SettingsRoadsTest, ARedirectOrAnErrorStatusIsAFailedReadWhateverItsPageHolds) {
    const auto basic = [this] { return &Open(); };
    // TabletOpened() opens 기본설정 first and then the tablet tab. Both read kCheck, so in the pop-up
    // case it fails twice and kReadFailed is expected twice; kTabletRead belongs to the tablet tab
    // alone and is expected once.
    const auto tablet = [this] { return TabletOpened(); };
    // The pop-up case has no text to look for, so a function takes the mark's place: it reports
    // whether CMD(5) is offered, which a failed read must prevent.
    const std::vector<roads::ReadCase> cases = {
        {QStringLiteral("기본설정 functions"), kCheck, QStringLiteral("https://map.example.com/qenta-1001"), basic, {kReadFailed}},
        {QStringLiteral("기본설정 admin-app users"), kAdminList, QStringLiteral("김 점장"), basic, {kReadFailed}},
        {QStringLiteral("적립 태블릿 settings"), kTabletRead, QStringLiteral("적립은 폰번호로"), tablet, {kReadFailed}},
        // The pop-up flag shows as a choice: its save is offered once it was read.
        {QStringLiteral("적립 태블릿 pop-up"),
         kCheck,
         roads::kNoMark,
         tablet,
         {kReadFailed, kReadFailed},
         [this](ScreenBase*) { return !settings_saves::SaveKeptOff(Tablet()->CMD(5)); }},
    };
    roads::WalkReadRoads(svc, cases, "shop settings");
}
