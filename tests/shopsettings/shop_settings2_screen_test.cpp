// The 기본설정 tab's app buttons, admin-app approval, business-type picker and logo, and the
// accumulation-tablet tab, as a user meets them against the sample shop.
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include "common/large_photo.h"
#include "common/sideways_photo.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_misc.h"
#include "members/member_list_fixture.h"
#include "foundation/menu_pictures.h"
#include "platform/ui/spread_grid.h"
#include "shop_settings_fixture.h"
#include "shopsettings/ui/frm_admin_app_approval.h"
#include "shopsettings/ui/frm_tablet_settings.h"
#include "foundation/ui/settings_tabs.h"

using memberlist::DialogWatcher;

namespace {
const QString kButtonEdit = QStringLiteral("/Admin/buttonedit.php");
const QString kAdminList = QStringLiteral("/program/TokenAdminLoading.php");
const QString kApprove = QStringLiteral("/program/TokenAdminStateEdit.php");
const QString kUpload = QStringLiteral("/logoimag/index.php");
const QString kDelete = QStringLiteral("/logoimag/deletefile.php");
const QString kTabletRead = QStringLiteral("/program/checksavingtablet.php");
const QString kTabletSave = QStringLiteral("/program/savingtablesettingedit.php");
const QString kPopupSave = QStringLiteral("/Admin/functioneditSavingPopup.php");
const QString kExchangeFailed = QStringLiteral("실패! 잠시후 다시 시도해주세요.");

// Reads the format from the bytes, not from a file name. Data in another format gives an invalid
// QSize, so a JPEG of the right dimensions still fails a size check.
QSize PngSize(const QByteArray& bytes) {
    QBuffer b;
    b.setData(bytes);
    QImageReader r(&b);
    return r.format() == "png" ? r.size() : QSize();
}
// A file that is missing or cannot be opened gives the same invalid size as one that is no PNG, so
// one comparison covers both.
QSize PngFileSize(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? PngSize(f.readAll()) : QSize();
}

// A click on a grid cell as the user makes it.
void ClickCell(SpreadGrid& g, int col, int row) {
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(col, row).center());
}

struct ShopSettings2Test : ShopSettingsTest {
    void SetUp() override {
        ShopSettingsTest::SetUp();
        gMenuImagePath = ProgramPath(QStringLiteral("menu_img"));
        QDir().mkpath(gMenuImagePath);
    }
    void TearDown() override {
        // The hook captures this fixture. It has to go before the fixture does, or a later file
        // dialog would call into a destroyed object.
        SetOpenFileHook(nullptr);
        gMenuImagePath.clear();
        ShopSettingsTest::TearDown();
    }
    // Answers the open-file dialog with a fixed path and notes the filter it was asked with. An
    // empty path acts as Cancel. The answer holds for later dialogs too, until Choose() is called
    // again or TearDown() runs.
    void Choose(const QString& path) {
        SetOpenFileHook([this, path](const QString& filter) {
            filters << filter;
            return path;
        });
    }
    // Writes a picture of one colour, so a test can check a pixel of what was made from it. The
    // format is passed separately from the name; the caller keeps the two in step.
    QString Picture(const char* name, const char* format, QSize size = {640, 480}) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(QColor(30, 120, 200));
        const QString path = ProgramPath(QString::fromLatin1(name));
        EXPECT_TRUE(img.save(path, format));
        return path;
    }
    // The filters the open-file dialog was asked with.
    QStringList filters;
    // Switches to the accumulation-tablet tab and returns its window. The settings screen must be
    // open already, because the switch is a click on its button 3.
    frm회원_적립태블릿& OpenTablet() {
        Click(3);
        return *dynamic_cast<frm회원_적립태블릿*>(settings_tabs::TabWindow(settings_tabs::k적립태블릿));
    }
};
}  // namespace

TEST_F(ShopSettings2Test, AppButtonsShowAndSaveTheTypedOrderAndNames) {
    Open();
    EXPECT_EQ(s->txt앱표시[0]->text(), QStringLiteral("포인트"));
    EXPECT_EQ(s->txt앱표시[8]->text(), QStringLiteral("셀러코드"));
    for (int k = 0; k < 9; ++k) EXPECT_EQ(s->txt순서[k]->text(), QString::number(k)) << k;
    EXPECT_EQ(s->m_앱표시[4].color1, QStringLiteral("#E17055"));

    // Boxes 1 and 2 trade places; "01" is read as 1. The button of row 2, 예약, must therefore be
    // second in the list that is sent.
    Retype(s->txt순서[1], QStringLiteral("2"));
    Retype(s->txt순서[2], QStringLiteral("01"));
    Retype(s->txt앱표시[5], QStringLiteral("의견 보내기"));
    svc.clearRequests();
    Click(10);
    EXPECT_EQ(boxes.shown, QStringList({QStringLiteral("저장완료!")}));
    // Paths() gives the requests in the order they were sent, so this also proves that the buttons
    // are read again after the save and that nothing else went out.
    EXPECT_EQ(Paths(), QStringList({kButtonEdit, QStringLiteral("/Admin/buttonloading.php")}));
    const QString list = svc.lastRequest(kButtonEdit).field(QStringLiteral("buttonlist"));
    // The colours have no box on the screen. They come from what was read before and must go back
    // with the names, or a save would lose them.
    EXPECT_TRUE(list.startsWith(QStringLiteral(" buttonlist[funtion[포인트 만들기]funtion name[포인트]name color1[#2453B3]color1 "
                                               "color2[#FFFFFF]color2 ]buttonlist  buttonlist[funtion[예약]funtion")));
    EXPECT_TRUE(list.contains(QStringLiteral("funtion[고객의소리]funtion name[의견 보내기]name color1[#00A8C5]color1")));
    EXPECT_EQ(list.count(QStringLiteral(" buttonlist[")), 9);
    // Read back: each box shows its button's new place, the typed name stays.
    EXPECT_EQ(s->txt순서[1]->text(), QStringLiteral("2"));
    // The typed "01" comes back as "1", because the box now shows the button's position in the
    // fresh reply.
    EXPECT_EQ(s->txt순서[2]->text(), QStringLiteral("1"));
    EXPECT_EQ(s->txt앱표시[5]->text(), QStringLiteral("의견 보내기"));
    EXPECT_TRUE(s->CMD(10)->isEnabled());

    // Seven missing: refused, nothing sent, the service's orders back in the boxes.
    Retype(s->txt순서[7], QStringLiteral("3"));
    svc.clearRequests();
    Click(10);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("순서는 0~8번까지 모두 있어야합니다."));
    EXPECT_EQ(Paths(), QStringList({QStringLiteral("/Admin/buttonloading.php")}));
    EXPECT_EQ(s->txt순서[7]->text(), QStringLiteral("7"));
}

TEST_F(ShopSettings2Test, AdminAppApprovalFromTheArrowCell) {
    Open();
    SpreadGrid& g = *s->SPR0;
    // Columns of the grid: 1 the entry's number, 2 the name, 3 the phone, 4 the approval as a
    // word, 5 the arrow that opens the dialog. Rows count from 1, and row 0 is the header.
    ASSERT_EQ(g.MaxRows(), 3);
    EXPECT_EQ(g.Text(1, 2), QStringLiteral("72"));
    EXPECT_EQ(g.Text(2, 2), QStringLiteral("박 매니저"));
    EXPECT_EQ(g.Text(3, 2), QStringLiteral("01040005000"));
    EXPECT_EQ(g.Text(4, 1), QStringLiteral("승인"));
    EXPECT_EQ(g.Text(4, 2), QStringLiteral("거부"));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(g.Text(5, r), QStringLiteral("→"));

    // Other cells, the header and below the last row open nothing.
    svc.clearRequests();
    // The list has three rows, so {5, 4} is the arrow column just below the last one, {5, 0} is
    // its header and {3, 1} is a real row in another column.
    for (auto [c, r] : {std::pair{3, 1}, std::pair{5, 0}, std::pair{5, 4}}) s->SPR_Click(c, r);
    EXPECT_TRUE(svc.requests().isEmpty());

    // The watcher must exist before the click: SPR_Click() returns after the dialog has closed, so
    // everything that happens inside the dialog has to run from this callback. A failed ASSERT in
    // it leaves the callback, not the test.
    DialogWatcher watcher([&](ScreenBase& d) {
        auto& dlg = dynamic_cast<frm관리자용앱_승인&>(d);
        // The dialog finishes its setup on first activation. Reading or changing its fields
        // earlier could catch them before that.
        ASSERT_TRUE(testenv::WaitFor([&] { return !dlg.m_FirstActivated; }));
        EXPECT_EQ(dlg.size(), QSize(400, 340));
        EXPECT_EQ(dlg.lblTitle->text(), QStringLiteral("관리자용 앱 승인"));
        EXPECT_EQ(dlg.lbl휴대번호->text(), QStringLiteral("01040005000"));
        EXPECT_EQ(dlg.txt이름->text(), QStringLiteral("박 매니저"));
        EXPECT_TRUE(dlg.opt거부->isChecked());
        EXPECT_TRUE(testenv::WaitFor([&] { return dlg.txt이름->hasFocus(); }, 2000));
        EXPECT_TRUE(s->picShadow()->isVisible());
        dlg.txt이름->setText(QStringLiteral("박 실장"));
        dlg.opt승인->setChecked(true);
        QTest::mouseClick(dlg.CMD(0), Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());  // the service took it
    });
    svc.clearRequests();
    s->SPR_Click(5, 2);
    EXPECT_EQ(watcher.names, QStringList({QStringLiteral("frm관리자용앱_승인")}));
    EXPECT_EQ(boxes.shown, QStringList({QStringLiteral("해당내용을 저장하시겠습니까?")}));
    // The approval goes first and the list is read after it, so the changed name and state below
    // come from the service and not from the dialog's fields.
    EXPECT_EQ(Paths(), QStringList({kApprove, kAdminList}));
    // The entry is identified by numt, the number in column 1. The phone number is not sent.
    EXPECT_EQ(QString::fromUtf8(svc.lastRequest(kApprove).rawBody),
              QStringLiteral("ID=demo&PassWord=demo1234&memot=%EB%B0%95%20%EC%8B%A4%EC%9E%A5&YNt=Y&numt=72"));
    EXPECT_EQ(g.Text(2, 2), QStringLiteral("박 실장"));
    EXPECT_EQ(g.Text(4, 2), QStringLiteral("승인"));
    EXPECT_FALSE(s->picShadow()->isVisible());
}

TEST_F(ShopSettings2Test, ApprovalAnsweredNoThenClosedStillReloads) {
    Open();
    boxes.fallback = false;
    DialogWatcher watcher([&](ScreenBase& d) {
        auto& dlg = dynamic_cast<frm관리자용앱_승인&>(d);
        ASSERT_TRUE(testenv::WaitFor([&] { return !dlg.m_FirstActivated; }));
        QTest::mouseClick(dlg.CMD(0), Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());  // No keeps it open
        QTest::mouseClick(dlg.lblTerminate(), Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
    });
    svc.clearRequests();
    s->SPR_Click(5, 1);
    EXPECT_EQ(watcher.names.size(), 1);
    // Closing the dialog reads the list again even though nothing was approved.
    EXPECT_EQ(Paths(), QStringList({kAdminList}));
    // A refused approval says "실패!" and keeps the dialog open.
    boxes.fallback = true;
    svc.setReply(kApprove, QStringLiteral("실패"));
    DialogWatcher refused([&](ScreenBase& d) {
        auto& dlg = dynamic_cast<frm관리자용앱_승인&>(d);
        ASSERT_TRUE(testenv::WaitFor([&] { return !dlg.m_FirstActivated; }));
        QTest::mouseClick(dlg.CMD(0), Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
    });
    s->SPR_Click(5, 1);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("실패!"));
}

// The approval reads its own verb beside its word; a denied verb tells nothing.
TEST_F(ShopSettings2Test, AnApprovalReadsItsOwnVerb) {
    Open();
    // One row per answer: what the service says, whether the dialog closes, and the last box
    // shown. For the plain yes that is still the question asked before sending, which means no
    // further message came. The second answer also contains 성공, but its verb is denied, so the
    // outcome counts as unknown and the reply is quoted.
    const struct {
        const char* answer;
        bool closes;
        QString said;
    } cases[] = {
        {"승인 성공", true, QStringLiteral("해당내용을 저장하시겠습니까?")},
        {"승인되지 않았습니다 성공", false,
         QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: 승인되지 않았습니다 성공\r\n"
                        "창을 닫으면 목록을 다시 불러옵니다. 목록에서 확인한 뒤 다시 시도해주세요.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        svc.setReply(kApprove, QString::fromUtf8(c.answer));
        DialogWatcher watcher([&](ScreenBase& d) {
            auto& dlg = dynamic_cast<frm관리자용앱_승인&>(d);
            ASSERT_TRUE(testenv::WaitFor([&] { return !dlg.m_FirstActivated; }));
            dlg.opt승인->setChecked(true);
            QTest::mouseClick(dlg.CMD(0), Qt::LeftButton);
            EXPECT_EQ(dlg.isVisible(), !c.closes);
            // A dialog left open by the unclear answer has to be closed here, otherwise
            // SPR_Click() below would not return.
            if (dlg.isVisible()) QTest::mouseClick(dlg.lblTerminate(), Qt::LeftButton);
        });
        s->SPR_Click(5, 1);
        EXPECT_EQ(watcher.names.size(), 1);
        EXPECT_EQ(boxes.shown.last(), c.said);
    }
}

TEST_F(ShopSettings2Test, AdminAppListThatCannotBeReadKeepsItsRows) {
    Open();
    SpreadGrid& g = *s->SPR0;
    ASSERT_EQ(g.MaxRows(), 3);
    // The list is read again once the dialog of a "→" has closed.
    const auto arrowAndClose = [&] {
        DialogWatcher watcher;
        ClickCell(g, 5, 1);
        return watcher.names.size();
    };
    testsvc::Reply dropped;
    dropped.drop = true;
    // Two ways an exchange can fail: an error status with an empty body, and a connection dropped
    // without any answer. Both must give the same box and leave the rows standing.
    for (const testsvc::Reply& failure : {testsvc::Reply::text(QString(), 500), dropped}) {
        svc.setReply(kAdminList, failure);
        boxes.shown.clear();
        EXPECT_EQ(arrowAndClose(), 1);
        EXPECT_EQ(boxes.shown, QStringList({kExchangeFailed}));
        ASSERT_EQ(g.MaxRows(), 3);
        EXPECT_EQ(g.Text(2, 2), QStringLiteral("박 매니저"));
        EXPECT_EQ(g.Text(5, 3), QStringLiteral("→"));
    }
    // While the list is read the rows stay, and a click on them opens nothing.
    svc.clearReplies();
    int dialogs = 0;
    // The first callback runs while the list request is still waiting for its answer; the second
    // builds that answer. It has a single num tag, so the grid shrinks from three rows to one once
    // it arrives.
    testsvc::HoldFirstReply(
        svc, kAdminList,
        [&] {
            EXPECT_EQ(g.MaxRows(), 3);
            DialogWatcher during;
            ClickCell(g, 5, 2);
            if (!during.nothingOpened()) ++dialogs;
        },
        [](const testsvc::Request&) { return testsvc::Reply::text(SampleShop::Tag(QStringLiteral("num"), QStringLiteral("71"))); });
    svc.clearRequests();
    EXPECT_EQ(arrowAndClose(), 1);
    EXPECT_EQ(dialogs, 0);
    // One request in all: the reload. The click made during the wait neither opened a dialog nor
    // started a second read.
    EXPECT_EQ(svc.requests().size(), 1);
    ASSERT_EQ(g.MaxRows(), 1);
    EXPECT_EQ(g.Text(1, 1), QStringLiteral("71"));
    // A reply that came is read as it is: no entries, no rows.
    svc.setReply(kAdminList, QString());
    boxes.shown.clear();
    arrowAndClose();
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(g.MaxRows(), 0);
}

TEST_F(ShopSettings2Test, ApprovalClickedAgainWhileItWaitsIsSentOnce) {
    Open();
    // Counts how often the hold really ran. Without the check below, the test would pass even if
    // the second click never happened during the wait.
    int held = 0;
    DialogWatcher watcher([&](ScreenBase& d) {
        auto& dlg = dynamic_cast<frm관리자용앱_승인&>(d);
        ASSERT_TRUE(testenv::WaitFor([&] { return !dlg.m_FirstActivated; }));
        // "적  용" again, and the close label, while the approval waits for its answer.
        testsvc::HoldFirstReply(
            svc, kApprove,
            [&] {
                ++held;
                QTest::mouseClick(dlg.CMD(0), Qt::LeftButton);
                QTest::mouseClick(dlg.lblTerminate(), Qt::LeftButton);
                EXPECT_TRUE(dlg.isVisible());
            },
            [&](const testsvc::Request& r) { return svc.shop().handle(r); });
        QTest::mouseClick(dlg.CMD(0), Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
    });
    svc.clearRequests();
    ClickCell(*s->SPR0, 5, 1);
    EXPECT_EQ(watcher.names.size(), 1);
    EXPECT_EQ(held, 1);
    // A single question shows that the second click was ignored before it could ask, not just
    // before it could send.
    EXPECT_EQ(boxes.shown, QStringList({QStringLiteral("해당내용을 저장하시겠습니까?")}));
    EXPECT_EQ(svc.count(kApprove), 1);
}

TEST_F(ShopSettings2Test, BusinessTypePicker) {
    Open();
    Click(12);
    // Panel 0 is clicked twice and cancels itself, panel 6 adds 치킨, and panel 17 leaves the choice
    // as it is.
    for (int i : {0, 6, 0, 17}) QTest::mouseClick(s->ssp업종[i], Qt::LeftButton);
    EXPECT_EQ(s->업종선택->text(), QStringLiteral("치킨"));
    QTest::mouseClick(s->ssp업종[2], Qt::LeftButton);
    // Panel 26 takes the choice: the text moves to the business-type field and the picker closes.
    QTest::mouseClick(s->ssp업종[26], Qt::LeftButton);
    EXPECT_EQ(s->txt업종->text(), QStringLiteral("치킨 분식"));
    EXPECT_FALSE(s->pic조견표->isVisible());
    Click(12);
    // The picker starts empty when opened again; it does not take over the types already in the
    // field.
    EXPECT_TRUE(s->업종선택->text().isEmpty());
    QTest::mouseClick(s->ssp업종[3], Qt::LeftButton);
    // Panel 25 closes the picker without taking anything, so the type picked just before is
    // dropped and the field keeps its text.
    QTest::mouseClick(s->ssp업종[25], Qt::LeftButton);
    EXPECT_EQ(s->txt업종->text(), QStringLiteral("치킨 분식"));
    EXPECT_FALSE(s->pic조견표->isVisible());
}

TEST_F(ShopSettings2Test, LogoUploadedFromPngAndJpegThenDeleted) {
    // An upload leaves two local files, and a delete has to remove both.
    const QString small = MenuImageFile(QStringLiteral("logo_s.png"));
    const QString cache = MenuImageFile(QStringLiteral("logo.png"));
    for (const char* format : {"PNG", "JPG"}) {
        SCOPED_TRACE(format);
        // The picture is 800 x 300, far from square, while the logo is 192 x 192, so the upload
        // has to change both its size and its shape.
        const QString picture = Picture(format[0] == 'P' ? "shop.png" : "shop.jpg", format, {800, 300});
        Choose(picture);
        Open();
        EXPECT_TRUE(s->CMD(13)->isEnabled());
        svc.clearRequests();
        Click(13);
        EXPECT_EQ(filters.last(), QStringLiteral("로고파일 (*.png *.jpg)"));
        EXPECT_EQ(Paths(), QStringList({kUpload}));
        // The name is built from the shop number 1001 and ends in .png for the JPEG as well, since
        // the picture is converted before it is sent.
        EXPECT_EQ(Setting(QStringLiteral("logo:name")), QStringLiteral("logo1001_1.png"));
        EXPECT_EQ(PngSize(QByteArray::fromBase64(Setting(QStringLiteral("logo:bytes")).toLatin1())), QSize(192, 192));
        EXPECT_EQ(PngFileSize(small), QSize(192, 192));
        EXPECT_EQ(PngFileSize(cache), QSize(192, 192));
        const QColor centre = QImage(cache).pixelColor(96, 96);  // the picture, stretched over all of it
        // The source colour is 30, 120, 200. The margin of 6 leaves room for the small colour
        // shifts of JPEG.
        EXPECT_NEAR(centre.red(), 30, 6);
        EXPECT_NEAR(centre.blue(), 200, 6);
        EXPECT_EQ(s->txt로고->property("Tag").toString(), picture);
        EXPECT_FALSE(s->img로고->pixmap().isNull());
        // Upload (13) and delete (14) exclude each other: with a logo just the delete is open,
        // without one just the upload.
        EXPECT_FALSE(s->CMD(13)->isEnabled());
        EXPECT_TRUE(s->CMD(14)->isEnabled());
        // The flag must be down again after the upload.
        EXPECT_FALSE(s->m_EventPrevent);
        const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp_3"));
        EXPECT_TRUE(log.contains(QStringLiteral("UploadImage() ... ") + gServerBaseUrl + kUpload + QStringLiteral("?")));
        EXPECT_TRUE(log.contains(QStringLiteral("UploadImage() ... ResponseStr:\r\nOK")));

        // Opened again, the tab shows it.
        Open();
        EXPECT_FALSE(s->img로고->pixmap().isNull());
        EXPECT_TRUE(s->CMD(14)->isEnabled());

        svc.clearRequests();
        Click(14);
        EXPECT_EQ(boxes.shown.last(), QStringLiteral("로고를 삭제하시겠습니까?"));
        // The delete names the shop by its number, not the logo by its file name.
        EXPECT_EQ(QString::fromUtf8(svc.lastRequest(kDelete).rawBody), QStringLiteral("ID=demo&PassWord=demo1234&nums=1001"));
        EXPECT_FALSE(QFile::exists(small));
        EXPECT_FALSE(QFile::exists(cache));
        EXPECT_TRUE(Setting(QStringLiteral("logo:name")).isEmpty());
        EXPECT_TRUE(s->img로고->pixmap().isNull());
        EXPECT_TRUE(s->CMD(13)->isEnabled());
        EXPECT_FALSE(s->CMD(14)->isEnabled());
        EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp_3"))
                        .contains(QStringLiteral("로고_삭제() ... ") + gServerBaseUrl + kDelete));
    }
}

// The delete names its own verb: its plain yes is done, a no or an answer that tells nothing is
// told, and the cache files go on every answer, so the tab offers an upload again.
TEST_F(ShopSettings2Test, EveryAnswerToALogoDeleteTakesTheCacheFiles) {
    const QString small = MenuImageFile(QStringLiteral("logo_s.png"));
    const QString cache = MenuImageFile(QStringLiteral("logo.png"));
    const QString unknown = QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: ");
    const QString look = QStringLiteral("\r\n앱에서 로고를 확인한 뒤 다시 시도해주세요.");
    // The first two replies are a plain yes and add no box. The third is a clear no. The fourth
    // denies its verb without the word for failure, so it is quoted as unclear. The last brings no
    // usable answer, and the box says so.
    const struct {
        testsvc::Reply reply;
        QString said;  // empty: no box
    } answers[] = {
        {testsvc::Reply::text(QStringLiteral("로고가 삭제되었습니다.")), {}},
        {testsvc::Reply::text(QStringLiteral("삭제 완료")), {}},
        {testsvc::Reply::text(QStringLiteral("삭제 실패")), QStringLiteral("실패! 잠시후 다시 시도해주세요.")},
        {testsvc::Reply::text(QStringLiteral("삭제되지 않았습니다")), unknown + QStringLiteral("삭제되지 않았습니다") + look},
        {testsvc::Reply::text(QString(), 500), QStringLiteral("서버의 응답을 받지 못했습니다.") + look},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.said.toStdString());
        // Writing the cache files by hand is enough to bring the screen into the "has a logo"
        // state, because Open() goes by them. No upload is needed before each case.
        for (const QString& f : {small, cache}) ASSERT_TRUE(QImage(40, 40, QImage::Format_RGB32).save(f, "PNG"));
        Open();
        ASSERT_TRUE(s->CMD(14)->isEnabled());
        svc.setReply(kDelete, a.reply);
        boxes.shown.clear();
        Click(14);
        // The question comes first in each case; the list then holds one more box if the answer
        // had to be told.
        QStringList said{QStringLiteral("로고를 삭제하시겠습니까?")};
        if (!a.said.isEmpty()) said << a.said;
        EXPECT_EQ(boxes.shown, said);
        EXPECT_FALSE(QFile::exists(small));
        EXPECT_FALSE(QFile::exists(cache));
        EXPECT_TRUE(s->img로고->pixmap().isNull());
        EXPECT_TRUE(s->CMD(13)->isEnabled());
        EXPECT_FALSE(s->CMD(14)->isEnabled());
    }
}

// A logo from a phone's photo, stored sideways with an EXIF turn, is shown and uploaded upright.
TEST_F(ShopSettings2Test, APhotosLogoIsShownAndUploadedUpright) {
    const QString photo = ProgramPath(QStringLiteral("photo.jpg"));
    {
        // The inner block closes the file, so its bytes are on disk before the screen reads it.
        QFile f(photo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testpics::SidewaysPhoto());
    }
    Choose(photo);
    Open();
    svc.clearRequests();
    Click(13);
    ASSERT_EQ(Paths(), QStringList({kUpload}));
    QImage sent;
    ASSERT_TRUE(sent.loadFromData(QByteArray::fromBase64(Setting(QStringLiteral("logo:bytes")).toLatin1()), "PNG"));
    EXPECT_EQ(sent.size(), QSize(192, 192));
    EXPECT_TRUE(testpics::RedAboveBlue(sent));
    // The picture on the screen is checked apart from the bytes that were sent, so a turn applied
    // to just one of them is noticed.
    EXPECT_TRUE(testpics::RedAboveBlue(s->img로고->pixmap().toImage()));
    // A cache file left in the folder would make a later Open() offer the delete instead of the
    // upload.
    for (const QString& made : {photo, MenuImageFile(QStringLiteral("logo_s.png")), MenuImageFile(QStringLiteral("logo.png"))})
        QFile::remove(made);
}

// Photos as today's phones take them (48 MP stored sideways, 108 MP) go up as the logo: one
// 192 x 192 PNG each, upright. A few bytes that claim 20000 x 20000 are no logo.
TEST_F(ShopSettings2Test, APhonesLargePhotoGoesUpAsTheLogo) {
    for (const testpics::PhonePhoto& photo : testpics::kPhonePhotos) {
        SCOPED_TRACE(photo.file);
        const QString path = ProgramPath(QString::fromLatin1(photo.file));
        ASSERT_TRUE(testpics::WriteLargePhoto(path, photo.width, photo.height, photo.sideways));
        Choose(path);
        Open();
        svc.clearRequests();
        Click(13);
        // No box at all means the photo was not refused for its size; if there was one, its text
        // goes into the failure message.
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
        ASSERT_EQ(Paths(), QStringList({kUpload}));
        QImage sent;
        ASSERT_TRUE(sent.loadFromData(QByteArray::fromBase64(Setting(QStringLiteral("logo:bytes")).toLatin1()), "PNG"));
        EXPECT_EQ(sent.size(), QSize(192, 192));
        EXPECT_TRUE(testpics::ShowsUpright(sent, photo));
        EXPECT_TRUE(s->CMD(14)->isEnabled());
        // The logo goes again for the next photo.
        Click(14);
        ASSERT_TRUE(s->CMD(13)->isEnabled());
        // The delete asked its question, which would otherwise count against the next photo's
        // check for no boxes.
        boxes.shown.clear();
        QFile::remove(path);
    }
    const QString bomb = ProgramPath(QStringLiteral("bomb.jpg"));
    // The header claims 20000 x 20000, that is 400 million pixels, twice the 200 million named in
    // the message. The refusal has to come from the claimed size, before memory for such a picture
    // is taken.
    ASSERT_TRUE(testpics::WriteClaimingJpeg(bomb, 20000, 20000));
    Choose(bomb);
    svc.clearRequests();
    Click(13);
    EXPECT_EQ(boxes.shown, QStringList({QStringLiteral(
                               "로고 파일을 불러올 수 없습니다.\r\n너무 큰 사진입니다. 2억 화소까지 불러올 수 있습니다.")}));
    EXPECT_TRUE(svc.requests(kUpload).isEmpty());
    // A refused file must not leave a cached logo behind, or the tab would show one that was never
    // uploaded.
    EXPECT_FALSE(QFile::exists(MenuImageFile(QStringLiteral("logo.png"))));
    QFile::remove(bomb);
}

TEST_F(ShopSettings2Test, LogoRoadsThatChangeNothing) {
    const QString cache = MenuImageFile(QStringLiteral("logo.png"));
    Open();
    // Cancelled dialog.
    Choose(QString());
    Click(13);
    EXPECT_TRUE(svc.requests(kUpload).isEmpty());
    EXPECT_TRUE(s->CMD(13)->isEnabled());
    EXPECT_FALSE(s->CMD(14)->isEnabled());
    // A file that is no picture.
    QFile text(ProgramPath(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello");
    text.close();
    Choose(text.fileName());
    Click(13);
    EXPECT_EQ(boxes.shown, QStringList({QStringLiteral(
                               "로고 파일을 불러올 수 없습니다.\r\n읽을 수 없는 형식입니다. PNG 또는 JPG 사진을 골라 주세요.")}));
    EXPECT_TRUE(svc.requests(kUpload).isEmpty());
    EXPECT_TRUE(s->CMD(13)->isEnabled());
    // An upload whose answer never comes may have been taken: the screen says so and keeps the
    // logo as it was.
    testsvc::Reply dropped;
    dropped.drop = true;
    svc.setReply(kUpload, dropped);
    Choose(Picture("shop.png", "PNG"));
    Click(13);
    EXPECT_EQ(boxes.shown.last(), NoAnswerText(QStringLiteral("앱에서 로고를 확인한 뒤 다시 시도해주세요.")));
    // The cache is written for an upload that was confirmed. After a lost answer there is no file,
    // no picture, and the upload stays open for another try.
    EXPECT_FALSE(QFile::exists(cache));
    EXPECT_TRUE(s->img로고->pixmap().isNull());
    EXPECT_TRUE(s->CMD(13)->isEnabled());
    EXPECT_FALSE(s->CMD(14)->isEnabled());
    // A shop number that is not all digits never names an upload.
    svc.clearReplies();
    svc.clearRequests();
    // The chosen picture is still a good one, so the shop number is the one thing that can stop
    // this upload.
    gStoreNumber = QStringLiteral("../7");
    Click(13);
    EXPECT_TRUE(svc.requests(kUpload).isEmpty());
    gStoreNumber = QStringLiteral("1001");
    // No to the delete question: "로고 삭제" is there again.
    Click(13);
    ASSERT_TRUE(s->CMD(14)->isEnabled());
    boxes.fallback = false;
    Click(14);
    EXPECT_TRUE(svc.requests(kDelete).isEmpty());
    EXPECT_TRUE(s->CMD(14)->isEnabled());
    EXPECT_FALSE(s->CMD(13)->isEnabled());
    // Answering No leaves the cached file in place, so the logo stays on the tab.
    EXPECT_TRUE(QFile::exists(cache));
}

TEST_F(ShopSettings2Test, TabletTabReadsChangesSavesAndReadsAgain) {
    Open();
    svc.clearRequests();
    frm회원_적립태블릿& t = OpenTablet();
    // Opening the tab takes two requests, the tablet settings first. The same pair follows each
    // successful save below.
    EXPECT_EQ(Paths(), QStringList({kTabletRead, QStringLiteral("/Admin/functioncheck.php")}));
    EXPECT_EQ(MainWindow().lbl현재작업()->text(), QStringLiteral("[ 회원설정 - 적립태블릿 설정 ]"));
    EXPECT_TRUE(t.optQR_사용->isChecked());
    EXPECT_EQ(t.txt상호->text(), QStringLiteral("큐엔타 샘플매장"));  // the record's name is empty
    EXPECT_TRUE(t.opt적립안내_입력값->isChecked());
    // The stored "!줄바꿈!" marker appears in the box as an ordinary line break.
    EXPECT_EQ(t.txt적립안내->toPlainText(), QStringLiteral("적립은 폰번호로\n해주세요"));
    EXPECT_TRUE(t.opt조회안내_기본값->isChecked());
    EXPECT_TRUE(t.optSavingHideMain[1]->isChecked());
    EXPECT_TRUE(t.optSavingShowQRimg[0]->isChecked());
    // Index 0 stands for masking on and index 1 for masking off, which is sent as
    // SavingNoMasking=Y further down.
    EXPECT_TRUE(t.optSavingMaskingR[0]->isChecked());
    EXPECT_TRUE(t.opt팝업창_사용->isChecked());
    EXPECT_TRUE(t.CMD(4)->isEnabled());
    EXPECT_TRUE(t.CMD(5)->isEnabled());
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_설정(1) ... ") + gServerBaseUrl + kTabletRead));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_설정(2) ... ResponseStr:\r\n")));

    t.txt상호->setText(QStringLiteral("큐엔타 태블릿"));
    t.optSavingMaskingR[1]->setChecked(true);
    t.opt조회안내_입력값->setChecked(true);
    t.txt조회안내->setPlainText(QStringLiteral("조회는\n여기서"));
    svc.clearRequests();
    QTest::mouseClick(t.CMD(4), Qt::LeftButton);
    EXPECT_EQ(boxes.shown, QStringList({QStringLiteral("설정을 저장하시겠습니까?")}));
    EXPECT_EQ(Paths(), QStringList({kTabletSave, kTabletRead, QStringLiteral("/Admin/functioncheck.php")}));
    const testsvc::Request save = svc.lastRequest(kTabletSave);
    // The field names are compared as a whole list, so a missing, added or reordered field fails
    // the test.
    EXPECT_EQ(save.fieldNames(),
              QStringList({"ID", "PassWord", "savingtabletSetting", "SavingHideMain", "SavingShowQRimg", "SavingNoMasking"}));
    // The whole record is sent, not just what was edited: the QR setting and the first guidance
    // text go back as they were read. Choosing 입력값 for the search text gives searchtoption N, and
    // the line breaks of both boxes become "!줄바꿈!" again.
    EXPECT_EQ(save.field(QStringLiteral("savingtabletSetting")),
              QStringLiteral(
                  " qrsetting[Y]qrsetting  savingstorename[큐엔타 태블릿]savingstorename  savingtoption[N]savingtoption  "
                  "savingoptiontext[적립은 폰번호로!줄바꿈!해주세요]savingoptiontext  searchtoption[N]searchtoption  "
                  "searchtoptiontext[조회는!줄바꿈!여기서]searchtoptiontext "));
    // field() gives the decoded value, so the encoding is checked on the raw body: %20%71%72%73 is
    // the leading space and "qrs".
    EXPECT_TRUE(QString::fromUtf8(save.rawBody).contains(QStringLiteral("&savingtabletSetting=%20%71%72%73")));
    EXPECT_EQ(save.field(QStringLiteral("SavingNoMasking")), QStringLiteral("Y"));
    // The tab has been read again by now, so these values have made the whole way to the service
    // and back.
    EXPECT_EQ(t.txt상호->text(), QStringLiteral("큐엔타 태블릿"));
    EXPECT_EQ(t.txt조회안내->toPlainText(), QStringLiteral("조회는\n여기서"));
    EXPECT_TRUE(t.optSavingMaskingR[1]->isChecked());

    // The pop-up flag, saved without a question.
    t.opt팝업창_사용안함->setChecked(true);
    svc.clearRequests();
    QTest::mouseClick(t.CMD(5), Qt::LeftButton);
    // Still the one box from the save above: saving the pop-up flag asked nothing.
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(Paths(), QStringList({kPopupSave, kTabletRead, QStringLiteral("/Admin/functioncheck.php")}));
    EXPECT_EQ(QString::fromUtf8(svc.lastRequest(kPopupSave).rawBody),
              QStringLiteral("ID=demo&PassWord=demo1234&tabletsavingpopupYN=N"));
    EXPECT_TRUE(t.opt팝업창_사용안함->isChecked());
    // Its own tab button does nothing; No to the question sends nothing.
    svc.clearRequests();
    QTest::mouseClick(t.CMD(3), Qt::LeftButton);
    boxes.fallback = false;
    QTest::mouseClick(t.CMD(4), Qt::LeftButton);
    EXPECT_TRUE(svc.requests().isEmpty());
}

TEST_F(ShopSettings2Test, TabletReadThatFailedKeepsTheSavesClosed) {
    Open();
    svc.setReply(kTabletRead, QStringLiteral("실패"));
    svc.clearRequests();
    frm회원_적립태블릿& t = OpenTablet();
    // After a refused first read the second request is not made.
    EXPECT_EQ(Paths(), QStringList({kTabletRead}));
    EXPECT_EQ(boxes.shown, QStringList({QStringLiteral("설정을 불러오지 못했습니다.\r\n잠시후 다시 시도해주세요.")}));
    EXPECT_FALSE(t.CMD(4)->isEnabled());
    EXPECT_FALSE(t.CMD(5)->isEnabled());
    // Neither radio button is set, so the tab does not show a default that could be taken for the
    // shop's real setting.
    EXPECT_FALSE(t.optQR_사용->isChecked());
    EXPECT_FALSE(t.optQR_사용안함->isChecked());
    // Either save, pressed, says why and sends nothing.
    for (int i : {4, 5}) {
        QTest::mouseClick(t.CMD(i), Qt::LeftButton);
        EXPECT_EQ(boxes.shown.last(),
                  QStringLiteral("설정을 불러오지 못해 저장할 수 없습니다.\r\n화면을 다시 열어 설정을 불러온 뒤 저장해주세요."));
    }
    // One box from the failed read and one for each of the two presses.
    EXPECT_EQ(boxes.shown.size(), 3);
    EXPECT_TRUE(svc.requests(kTabletSave).isEmpty());
    EXPECT_TRUE(svc.requests(kPopupSave).isEmpty());
    // The service answers again: back to 기본설정 and here again, and the saves open.
    svc.clearReplies();
    // The reference t is used again after the tab is reopened, so the tab window has to stay the
    // same object.
    QTest::mouseClick(t.CMD(0), Qt::LeftButton);
    OpenTablet();
    EXPECT_TRUE(t.CMD(4)->isEnabled());
    EXPECT_TRUE(t.CMD(5)->isEnabled());
}

TEST_F(ShopSettings2Test, ThreeEntersInAGuidanceBox) {
    Open();
    frm회원_적립태블릿& t = OpenTablet();
    QPlainTextEdit* box = t.txt적립안내;
    box->setFocus();
    box->setPlainText(QStringLiteral("안내"));
    // setPlainText() leaves the cursor at the start; without this move the line breaks would go in
    // front of the text.
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Return);
    // The first two Enters are ordinary line breaks and stay in the text.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("안내\n\n"));
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Return);
    // The third Enter in a row takes out the two breaks typed before it and moves the focus on, so
    // the guidance is saved without empty lines at its end.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("안내"));
    EXPECT_FALSE(box->hasFocus());
    // Elsewhere Enter moves on.
    t.txt상호->setFocus();
    QTest::keyClick(t.txt상호, Qt::Key_Return);
    EXPECT_FALSE(t.txt상호->hasFocus());
}
