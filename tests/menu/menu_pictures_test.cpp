// The menu pictures: the bulk download from the service, picking a picture for a dish with its
// thumbnail and upload, and deleting it, against the loopback sample shop.
#include "menu/menu_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QImageReader>
#include <QProcess>
#include <QLabel>
#include <QLocale>

#include "common/large_photo.h"
#include "common/peak_memory.h"
#include "common/planted_files.h"
#include "common/png_parts.h"
#include "common/sideways_photo.h"
#include "foundation/lib_picture.h"
#include "foundation/lib_winhttp.h"

using menutest::MenuRow;
using menutest::MenuScreenTest;
using menutest::U;

namespace {
const char* kUpload = "/menuimag/index.php";
const char* kMenuExist = "/menuexistCheck.php";
const char* kLogoExist = "/logoexistCheck.php";
const char* kDeleteFile = "/menuimag/deletefile.php";

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
int Gets(const testsvc::TestService& svc) {
    int n = 0;
    for (const auto& r : svc.requests()) n += r.method == "GET" ? 1 : 0;
    return n;
}

class MenuPicturesTest : public MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        gStoreNumber = shop().storeNumber;
        Open();
    }
    void TearDown() override {
        SetOpenFileHook(nullptr);
        MenuScreenTest::TearDown();
    }
    // Shows dish 102 (카페라떼, no picture anywhere) in the editor.
    void ShowDish() {
        ClickMenu(ButtonOf("102"));
        ASSERT_EQ(screen->AN->text(), "102");
    }
    QString Picked(const char* name, const char* format) {
        const QString path = testenv::Root() + "/" + name;
        QImage img(300, 200, QImage::Format_RGB32);
        img.fill(QColor(20, 160, 60));
        EXPECT_TRUE(img.save(path, format));
        return path;
    }
    void Choose(const QString& path) {
        SetOpenFileHook([path](const QString& filter) {
            EXPECT_EQ(filter, U("이미지파일 (*.png *.jpg)"));
            return path;
        });
    }
};
}  // namespace

// The menu screen where a dish's picture, or the placeholder, is a FIFO or a unix socket (whose
// open waited for a writer and held the window for good): the screen opens and shows the dish at
// once, the picture passed by as a missing one is (the placeholder in its place, the buttons of a
// dish without a picture), and the day log names each name and what it held.
using MenuPictureNoFileTest = MenuScreenTest;
TEST_F(MenuPictureNoFileTest, APictureThatIsNoFileIsPassedByAndTheScreenShows) {
    const QString picture = MenuImageFile("101.png");
    const QString placeholder = MenuImageFile("NoImage.gif");
    const auto line = [](const QString& path, planted::Kind kind) {
        return U("e)OpenFile ") + path + U(": 일반 파일이 아님(") + planted::WordsOf(kind) + U(") - 없는 파일로 봄");
    };
    for (const planted::Kind kind : planted::kKinds) {
        SCOPED_TRACE(planted::NameOf(kind));
        ASSERT_TRUE(planted::Plant(kind, picture));
        {
            planted::Watchdog watchdog({picture});
            if (!screen) Open();
            ClickMenu(ButtonOf("102"));
            ClickMenu(ButtonOf("101"));
        }
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(screen->AN->text(), "101");
        EXPECT_FALSE(screen->img이미지->pixmap().isNull());  // the placeholder
        EXPECT_TRUE(screen->CMD(9)->isEnabled());
        EXPECT_TRUE(screen->CMD(10)->isEnabled());
        EXPECT_FALSE(screen->CMD(12)->isEnabled());
        EXPECT_EQ(testenv::ReadDayLog().count(line(picture, kind)), 1) << testenv::ReadDayLog().toStdString();

        // The placeholder too: an empty box.
        ASSERT_TRUE(planted::Plant(kind, placeholder));
        {
            planted::Watchdog watchdog({picture, placeholder});
            ClickMenu(ButtonOf("102"));
            ClickMenu(ButtonOf("101"));
        }
        EXPECT_EQ(screen->AN->text(), "101");
        EXPECT_TRUE(screen->img이미지->pixmap().isNull());
        EXPECT_EQ(testenv::ReadDayLog().count(line(placeholder, kind)), 1) << testenv::ReadDayLog().toStdString();
        ASSERT_TRUE(WriteNoImage(gMenuImagePath));
    }
}

TEST_F(MenuPicturesTest, BulkDownloadFetchesWhatTheServiceHas) {
    // The service lacks the logo: only its line; a logo kept from before stays.
    shop().menuPictures.remove("logo1001_1.png");
    Write(MenuImageFile("logo.png"), "old logo");
    // A dish with letters in its number is passed over, one in no category takes no request.
    gMenuTable.append(MenuRow({{mcNum, "9x"}, {mcTitle, U("이상한")}, {mcCategory, U("티")}}));
    // A 404 and an HTML page never replace a good picture.
    svc.setReply("/menuimag/101.png", U("<html>error</html>"));
    svc.setReply("/menuimag/103.png", U("<html>not found</html>"), 404);
    Write(MenuImageFile("101.png"), "kept 101");
    Write(MenuImageFile("103.png"), "kept 103");
    Write(MenuImageFile("104.png"), "kept 104");
    svc.clearRequests();
    ClickCmd(11);
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(U("서버에 로고 없음: 1001")));
    EXPECT_EQ(Read(MenuImageFile("logo.png")), "old logo");
    EXPECT_EQ(svc.lastRequest(kLogoExist).rawBody, QByteArray("ID=demo&PassWord=demo1234&logonum=1001"));
    // The check of a dish carries no login.
    EXPECT_EQ(svc.requests(kMenuExist).first().rawBody, QByteArray("&menunum=101"));
    EXPECT_TRUE(log.contains(U("커피→아메리카노")));
    EXPECT_TRUE(log.contains(U("서버에 이미지 없음: 102")));
    EXPECT_EQ(Read(MenuImageFile("104.png")), "kept 104");
    EXPECT_EQ(Read(MenuImageFile("101.png")), "kept 101");
    EXPECT_EQ(Read(MenuImageFile("103.png")), "kept 103");
    EXPECT_TRUE(log.contains(U("서버에서 이미지 다운로드 실패: ") + svc.baseUrl() + "/menuimag/101.png"));
    EXPECT_TRUE(log.contains(U("서버에서 이미지 다운로드 실패: ") + svc.baseUrl() + "/menuimag/103.png"));
    EXPECT_TRUE(log.contains(U("서버에서 이미지 다운로드 성공: ") + svc.baseUrl() + "/menuimag/105.png"));
    EXPECT_FALSE(QImageReader(MenuImageFile("105.png")).read().isNull());
    EXPECT_TRUE(log.contains(U("e)frm메뉴설정->서버이미지_불러오기[Erl:=0, Eno:=52]")));
    EXPECT_FALSE(log.contains(U("단종 메뉴")));
    // Every dish of a listed category is checked once; only the ones with pictures are fetched.
    int listed = 0, pictured = 0;
    for (const QStringList& row : gMenuTable) {
        bool inCategory = false;
        for (const QStringList& c : gCategoryTable) inCategory = inCategory || c[ccName] == row[mcCategory];
        if (!inCategory || !IsMenuFileNumber(row[mcNum])) continue;
        ++listed;
        pictured += shop().menuPictures.contains(row[mcNum] + ".png") ? 1 : 0;
    }
    EXPECT_EQ(svc.count(kMenuExist), listed);
    EXPECT_EQ(Gets(svc), pictured);
    EXPECT_GT(pictured, 30);
    const QString requests = testenv::ReadDayLog("_WinHttp_3");
    EXPECT_TRUE(requests.contains(U("MenuExistCheck() ... ") + svc.baseUrl() + kMenuExist + "?&menunum=101"));
    EXPECT_TRUE(requests.contains(U("LogoExistCheck() ... ResponseStr:\r\n없음")));
}

// Whoever shares the program folder makes menu_img/ itself a link to a folder elsewhere: the
// bulk download writes nothing there (neither the dishes' pictures nor the logo), and the
// pictures land in a menu_img of the program's own that takes the link's place.
TEST_F(MenuPicturesTest, ALinkAtTheMenuFolderNeverReceivesTheServersPictures) {
    QTemporaryDir outside;
    Write(outside.filePath("kept.png"), "the user's own file");
    ASSERT_TRUE(QDir(gMenuImagePath).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), gMenuImagePath));
    ClickCmd(11);
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"kept.png"});
    EXPECT_EQ(Read(outside.filePath("kept.png")), "the user's own file");
    EXPECT_FALSE(QFileInfo(gMenuImagePath).isSymLink());
    EXPECT_TRUE(QFileInfo(gMenuImagePath).isDir());
    EXPECT_FALSE(QImageReader(MenuImageFile("101.png")).read().isNull());
    EXPECT_FALSE(QImageReader(MenuImageFile("logo.png")).read().isNull());
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(U("서버에서 이미지 다운로드 성공: ") + svc.baseUrl() + "/menuimag/101.png")) << log.toStdString();
    EXPECT_FALSE(log.contains(U("다운로드 실패")));
}

// A download may wait its whole time-out: the wait picture and how far the run is show during
// each one, and the picture goes when the run ends, whatever its last dish needed.
TEST_F(MenuPicturesTest, TheWaitPictureAndTheCountShowDuringEveryDownloadAndGoAtTheEnd) {
    gMenuTable.append(MenuRow({{mcNum, "999"}, {mcTitle, U("목록 밖")}, {mcCategory, U("없는 분류")}}));
    bool pictureShown = false;
    QString caption;
    testsvc::HoldFirstReply(
        svc, "/menuimag/105.png",
        [&] {
            auto* l = screen->picWait()->findChild<QLabel*>(QStringLiteral("lblWaitCaption"));
            pictureShown = screen->picWait()->isVisible();
            caption = l && l->isVisible() ? l->text() : QString();
        },
        [this](const testsvc::Request& r) { return svc.shop().handle(r); });
    ClickCmd(11);
    EXPECT_TRUE(pictureShown);
    EXPECT_TRUE(caption.endsWith(U(" / ") + QLocale(QLocale::English).toString(gMenuTable.size() + 1))) << caption.toStdString();
    EXPECT_FALSE(screen->picWait()->isVisible());
}

TEST_F(MenuPicturesTest, ACheckWithoutAnAnswerIsNoMissingPictureAndEndsTheRun) {
    ScopedMsgBoxAnswers boxes;
    Write(MenuImageFile("logo.png"), "old logo");
    Write(MenuImageFile("101.png"), "kept 101");
    // The logo's check fails: nothing is called missing and no dish is checked.
    svc.setReply(kLogoExist, QString(), 500);
    svc.clearRequests();
    ClickCmd(11);
    EXPECT_EQ(boxes.shown, QStringList{U("서버에 연결할 수 없습니다!")});
    EXPECT_EQ(svc.count(kLogoExist), 1);
    EXPECT_EQ(svc.count(kMenuExist), 0);
    EXPECT_EQ(Gets(svc), 0);
    EXPECT_FALSE(testenv::ReadDayLog().contains(U("서버에 로고 없음")));
    EXPECT_EQ(Read(MenuImageFile("logo.png")), "old logo");
    // The first dish's check fails: the run ends there, told once.
    svc.clearReplies();
    svc.setReply(kMenuExist, QString(), 500);
    svc.clearRequests();
    ClickCmd(11);
    EXPECT_EQ(boxes.shown, (QStringList{U("서버에 연결할 수 없습니다!"), U("서버에 연결할 수 없습니다!")}));
    EXPECT_EQ(svc.count(kMenuExist), 1);
    EXPECT_EQ(Gets(svc), 1);  // the logo only
    EXPECT_FALSE(testenv::ReadDayLog().contains(U("서버에 이미지 없음")));
    EXPECT_EQ(Read(MenuImageFile("101.png")), "kept 101");
    EXPECT_TRUE(screen->CMD(11)->isEnabled());
}

TEST_F(MenuPicturesTest, TheLogoIsAlwaysWrittenAsLogoPng) {
    ClickCmd(11);
    EXPECT_TRUE(testenv::ReadDayLog().contains(U("서버에서 로고 다운로드 성공: ") + svc.baseUrl() + "/logoimag/logo1001_1.png"));
    EXPECT_FALSE(QImageReader(MenuImageFile("logo.png")).read().isNull());
    EXPECT_FALSE(QFile::exists(MenuImageFile("logo1001_1.png")));
}

TEST_F(MenuPicturesTest, PickingMakesTheThumbnailUploadsItAndCachesIt) {
    ShowDish();
    ASSERT_TRUE(screen->CMD(9)->isEnabled());
    for (const char* format : {"PNG", "JPEG"}) {
        SCOPED_TRACE(format);
        QFile::remove(MenuImageFile("102.png"));
        screen->sspMenu_Click(ButtonOf("102"));
        Choose(Picked(format == QByteArray("PNG") ? "pick.png" : "pick.jpg", format));
        svc.clearRequests();
        ClickCmd(9);
        const QString small = MenuImageFile("102_s.png");
        const QImage thumb = QImageReader(small).read();
        ASSERT_FALSE(thumb.isNull());
        EXPECT_EQ(thumb.size(), QSize(400, 267));
        ASSERT_EQ(svc.count(kUpload), 1);
        const auto up = svc.lastRequest(kUpload);
        EXPECT_EQ(up.rawBody, BuildUploadBody("102.png", Read(small)));
        EXPECT_EQ(up.headers.value("Content-Length"), QString::number(up.rawBody.size()));
        EXPECT_EQ(up.headers.value("Content-Type"), "multipart/form-data; boundary=---------------------------265001916915724");
        EXPECT_FALSE(up.rawBody.contains("PassWord"));
        EXPECT_EQ(Read(MenuImageFile("102.png")), Read(small));
        EXPECT_EQ(shop().menuPictures.value("102.png"), Read(small));
        EXPECT_FALSE(screen->CMD(9)->isEnabled());
        EXPECT_FALSE(screen->CMD(10)->isEnabled());
        EXPECT_TRUE(screen->CMD(12)->isEnabled());
        EXPECT_FALSE(screen->m_EventPrevent);
    }
    const QString log = testenv::ReadDayLog("_WinHttp_3");
    EXPECT_TRUE(log.contains(U("UploadImage() ... ") + svc.baseUrl() + kUpload + "?"));
    EXPECT_TRUE(log.contains(U("UploadImage() ... ResponseStr:\r\nOK")));
}

// A phone's photo stored sideways with an EXIF turn: shown upright from the cache, and picked,
// uploaded upright.
TEST_F(MenuPicturesTest, APhotoIsShownAndUploadedUpright) {
    Write(MenuImageFile("102.png"), testpics::SidewaysPhoto());
    ShowDish();
    EXPECT_TRUE(testpics::RedAboveBlue(screen->img이미지->pixmap().toImage()));

    QFile::remove(MenuImageFile("102.png"));
    screen->sspMenu_Click(ButtonOf("102"));
    const QString photo = testenv::Root() + "/photo.jpg";
    Write(photo, testpics::SidewaysPhoto());
    Choose(photo);
    svc.clearRequests();
    ClickCmd(9);
    ASSERT_EQ(svc.count(kUpload), 1);
    const QImage sent = QImage::fromData(shop().menuPictures.value("102.png"), "PNG");
    EXPECT_EQ(sent.size(), QSize(400, 267));
    EXPECT_TRUE(testpics::RedAboveBlue(sent));
    EXPECT_TRUE(testpics::RedAboveBlue(screen->img이미지->pixmap().toImage()));
    QFile::remove(photo);
}

// Photos as today's phones take them (48 MP stored sideways, 108 MP), which the reader refuses to
// decode whole, and a PNG of 50 MP, which it decodes only whole (interlaced) and so refuses even
// scaled: picked without a box, shown, and uploaded as the 400 x 267 thumbnail, upright. A few
// bytes that claim 20000 x 20000 stay no picture, a 16-bit PNG whose whole decode would pass the
// bound is refused from its header, and the box says each is too large.
TEST_F(MenuPicturesTest, APhonesLargePhotoGoesUpAsTheDishsThumbnail) {
    ShowDish();
    ScopedMsgBoxAnswers boxes;
    const testpics::PhonePhoto pictures[] = {testpics::kPhonePhotos[0], testpics::kPhonePhotos[1], {"50mp.png", 8660, 5774, false}};
    for (const testpics::PhonePhoto& photo : pictures) {
        SCOPED_TRACE(photo.file);
        QFile::remove(MenuImageFile("102.png"));
        screen->sspMenu_Click(ButtonOf("102"));
        const QString path = testenv::Root() + "/" + photo.file;
        ASSERT_TRUE(path.endsWith(".png") ? testpics::WriteLargePng(path, photo.width, photo.height)
                                          : testpics::WriteLargePhoto(path, photo.width, photo.height, photo.sideways));
        Choose(path);
        svc.clearRequests();
        ClickCmd(9);
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
        ASSERT_EQ(svc.count(kUpload), 1);
        const QImage sent = QImage::fromData(shop().menuPictures.value("102.png"), "PNG");
        EXPECT_EQ(sent.size(), QSize(400, 267));
        EXPECT_EQ(Read(MenuImageFile("102.png")), shop().menuPictures.value("102.png"));
        EXPECT_TRUE(testpics::ShowsUpright(sent, photo));
        EXPECT_TRUE(testpics::ShowsUpright(screen->img이미지->pixmap().toImage(), photo));
        EXPECT_TRUE(screen->CMD(12)->isEnabled());
        QFile::remove(path);
    }
    QFile::remove(MenuImageFile("102.png"));
    screen->sspMenu_Click(ButtonOf("102"));
    // The claim of a few bytes, and a 16-bit PNG of 14000 x 14000 that would decode to 1.5 GB.
    const struct {
        const char* file;
        const char* said;
    } bombs[] = {{"bomb.jpg", "너무 큰 사진입니다. 2억 화소까지"}, {"deep.png", "너무 큰 사진입니다. 더 작게, 또는 일반 색"}};
    for (const auto& b : bombs) {
        SCOPED_TRACE(b.file);
        boxes.shown.clear();
        const QString bomb = testenv::Root() + "/" + b.file;
        if (QByteArray(b.file).endsWith(".png"))
            ASSERT_TRUE(testpics::WriteDeepPng(bomb, 14000, 14000));
        else
            Write(bomb, testpics::ClaimingJpeg(20000, 20000));
        Choose(bomb);
        svc.clearRequests();
        ClickCmd(9);
        EXPECT_EQ(boxes.shown, QStringList{PictureLoadFailure(U("이미지 파일을 불러올 수 없습니다."), bomb)});
        EXPECT_TRUE(boxes.shown.value(0).contains(U(b.said)));
        EXPECT_EQ(svc.count(kUpload), 0);
        EXPECT_FALSE(QFile::exists(MenuImageFile("102.png")));
        QFile::remove(bomb);
    }
}

// A dish's cached picture is read as the dish is shown, each in a child program of its own whose
// peak memory and time around the click are the picture's: the 16-bit bomb of a megabyte in
// menu_img (1.5 GB decoded) is refused from its header at once, the dish shown without it and the
// failure logged; a 50 MP PNG that decodes only whole is still shown. Neither takes the program
// past 1 GB, nor adds 400 MB to it, and the bomb holds the window for no more than a moment.
TEST_F(MenuPicturesTest, ALargeCachedPictureIsShownOrRefusedWithinTheMemoryBound) {
    if (const QByteArray which = qgetenv("QENTA_PICTURE_CHILD"); !which.isEmpty()) {
        // The child: the picture as dish 102's cached one, then the click that shows the dish.
        const bool bomb = which == "bomb";
        ASSERT_TRUE(bomb ? testpics::WriteDeepPng(MenuImageFile("102.png"), 14000, 14000)
                         : testpics::WriteLargePng(MenuImageFile("102.png"), 8660, 5774));
        // The day log is the parent's, so the other child's lines may stand in it.
        const QString failure = "Error loading picture " + MenuImageFile("102.png");
        const qsizetype failuresBefore = testenv::ReadDayLog().count(failure);
        const bool reset = testenv::ResetPeakMemory();
        const qint64 before = reset ? testenv::StatusKb("VmRSS:") : testenv::StatusKb("VmHWM:");
        QElapsedTimer clock;
        clock.start();
        ClickMenu(ButtonOf("102"));
        const qint64 ms = clock.elapsed();
        const qint64 peak = testenv::StatusKb("VmHWM:");
        const QImage shown = screen->img이미지->pixmap().toImage();
        const testpics::PhonePhoto upright{"102.png", 8660, 5774, false};
        std::printf("\nfigures peak=%lld raise=%lld ms=%lld shown=%d upright=%d logged=%d dish=%s\n", peak, peak - before, ms,
                    int(!shown.isNull()), int(testpics::ShowsUpright(shown, upright)),
                    int(testenv::ReadDayLog().count(failure) > failuresBefore), screen->AN->text().toUtf8().constData());
        std::fflush(stdout);
        QFile::remove(MenuImageFile("102.png"));
        return;
    }
    for (const char* which : {"bomb", "50mp"}) {
        SCOPED_TRACE(which);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QENTA_PICTURE_CHILD", which);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=MenuPicturesTest.ALargeCachedPictureIsShownOrRefusedWithinTheMemoryBound"});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(child.waitForFinished(300000));
        const QByteArray out = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        const qsizetype at = out.indexOf("\nfigures ");
        ASSERT_GE(at, 0) << out.toStdString();
        QMap<QByteArray, QByteArray> f;
        for (const QByteArray& pair : out.mid(at + 9).split('\n').value(0).trimmed().split(' '))
            f.insert(pair.split('=').value(0), pair.split('=').value(1));
        std::printf("%s: peak %lld MB, raised by %lld MB, %lld ms\n", which, f["peak"].toLongLong() / 1024,
                    f["raise"].toLongLong() / 1024, f["ms"].toLongLong());
        EXPECT_LT(f["peak"].toLongLong(), 1024 * 1024);
        EXPECT_LT(f["raise"].toLongLong(), 400 * 1024);
        EXPECT_EQ(f["dish"], "102");
        if (which == QByteArray("bomb")) {
            EXPECT_EQ(f["shown"], "0");
            EXPECT_EQ(f["logged"], "1");
            EXPECT_LT(f["ms"].toLongLong(), 5000);
        } else {
            EXPECT_EQ(f["shown"], "1");
            EXPECT_EQ(f["upright"], "1");
            EXPECT_EQ(f["logged"], "0");
        }
    }
}

// A downloaded picture is told by its header: a phone's photo is cached as it came, a body that
// claims 20000 x 20000 in a few bytes never replaces the cached picture.
TEST_F(MenuPicturesTest, ADownloadIsToldAPictureByItsHeader) {
    const QString photo = testenv::Root() + "/108mp.jpg";
    ASSERT_TRUE(testpics::WriteLargePhoto(photo, 12000, 9000));
    const QByteArray large = Read(photo);
    QFile::remove(photo);
    shop().menuPictures.insert("101.png", large);
    shop().menuPictures.insert("103.png", testpics::ClaimingJpeg(20000, 20000));
    Write(MenuImageFile("103.png"), "kept 103");
    ClickCmd(11);
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(U("서버에서 이미지 다운로드 성공: ") + svc.baseUrl() + "/menuimag/101.png"));
    EXPECT_TRUE(Read(MenuImageFile("101.png")) == large);
    EXPECT_TRUE(log.contains(U("서버에서 이미지 다운로드 실패: ") + svc.baseUrl() + "/menuimag/103.png"));
    EXPECT_EQ(Read(MenuImageFile("103.png")), "kept 103");
}

TEST_F(MenuPicturesTest, ACancelledOrUnloadablePickChangesNothing) {
    ShowDish();
    ScopedMsgBoxAnswers boxes;
    Choose(QString());
    ClickCmd(9);
    const QString bad = testenv::Root() + "/bad.png";
    Write(bad, "not a picture");
    Choose(bad);
    ClickCmd(9);
    EXPECT_EQ(boxes.shown,
              QStringList{U("이미지 파일을 불러올 수 없습니다.\r\n읽을 수 없는 형식입니다. PNG 또는 JPG 사진을 골라 주세요.")});
    EXPECT_EQ(svc.count(kUpload), 0);
    EXPECT_FALSE(QFile::exists(MenuImageFile("102_s.png")));
    EXPECT_FALSE(QFile::exists(MenuImageFile("102.png")));
    EXPECT_TRUE(screen->CMD(9)->isEnabled());
    EXPECT_FALSE(screen->CMD(12)->isEnabled());
    EXPECT_FALSE(screen->m_EventPrevent);
}

// A FIFO or a unix socket picked as a dish's picture is no picture (its open would wait for a
// writer): said at once as a file that does not load, nothing is sent, nothing cached, and the
// day log names it.
TEST_F(MenuPicturesTest, APickThatIsNoFileIsRefusedAtOnce) {
    ShowDish();
    ScopedMsgBoxAnswers boxes;
    const QString picked = testenv::Root() + "/picked.png";
    for (const planted::Kind kind : planted::kKinds) {
        SCOPED_TRACE(planted::NameOf(kind));
        boxes.shown.clear();
        ASSERT_TRUE(planted::Plant(kind, picked));
        Choose(picked);
        {
            planted::Watchdog watchdog({picked});
            ClickCmd(9);
        }
        EXPECT_EQ(boxes.shown, QStringList{U("이미지 파일을 불러올 수 없습니다.")});
        EXPECT_EQ(svc.count(kUpload), 0);
        EXPECT_FALSE(QFile::exists(MenuImageFile("102_s.png")));
        EXPECT_FALSE(QFile::exists(MenuImageFile("102.png")));
        EXPECT_TRUE(screen->CMD(9)->isEnabled());
        EXPECT_TRUE(
            testenv::ReadDayLog().contains(U("e)OpenFile ") + picked + U(": 일반 파일이 아님(") + planted::WordsOf(kind) + ")"));
        ::unlink(QFile::encodeName(picked).constData());
    }
}

// A picked picture whose text chunks would inflate to hundreds of megabytes is taken as the
// picture it is: shown, its thumbnail sent and cached, in about the time a plain picture takes.
TEST_F(MenuPicturesTest, APickWithHugeTextChunksIsTakenAsAPlainOne) {
    ScopedMsgBoxAnswers boxes;
    const auto pick = [&](const char* dish, const QString& path) {
        ClickMenu(ButtonOf(dish));
        Choose(path);
        QElapsedTimer t;
        t.start();
        ClickCmd(9);
        return t.elapsed();
    };
    Write(testenv::Root() + "/plain.png", pngparts::PlainPicture());
    Write(testenv::Root() + "/texts.png", pngparts::TextChunkBomb(60, 7'500'000));
    const qint64 plainMs = pick("102", testenv::Root() + "/plain.png");
    const qint64 textsMs = pick("103", testenv::Root() + "/texts.png");
    // Qt's reader alone takes seconds and gigabytes over those texts.
    EXPECT_LE(textsMs, 2 * plainMs + 300);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join("|").toStdString();
    EXPECT_EQ(svc.count(kUpload), 2);
    EXPECT_TRUE(QFile::exists(MenuImageFile("103.png")));
    EXPECT_EQ(screen->AN->text(), "103");
    EXPECT_FALSE(screen->img이미지->pixmap().isNull());
}

TEST_F(MenuPicturesTest, AFailedUploadLeavesTheDishWithoutAPicture) {
    ShowDish();
    ScopedMsgBoxAnswers boxes;
    // A refusal, and an error page, which may have come after the picture was stored: only a
    // taken picture is cached.
    const struct {
        testsvc::Reply reply;
        QString said;
    } answers[] = {
        {testsvc::Reply::text(U("업로드 실패")), U("실패! 잠시후 다시 시도해주세요.")},
        {testsvc::Reply::text(QString(), 500),
         U("서버의 응답을 받지 못했습니다.\r\n'서버 이미지 모두 불러오기'로 메뉴 이미지를 확인한 뒤 다시 시도해주세요.")},
    };
    Choose(Picked("pick.png", "PNG"));
    for (const auto& a : answers) {
        svc.setReply(kUpload, a.reply);
        ClickCmd(9);
        EXPECT_EQ(boxes.shown.last(), a.said);
        EXPECT_FALSE(QFile::exists(MenuImageFile("102.png")));
        EXPECT_TRUE(screen->CMD(9)->isEnabled());
        EXPECT_FALSE(screen->CMD(12)->isEnabled());
    }
    EXPECT_EQ(svc.count(kUpload), 2);
}

TEST_F(MenuPicturesTest, UploadWithoutAThumbnailSendsNothing) {
    ShowDish();
    screen->CMD_Click(10);
    EXPECT_EQ(svc.count(kUpload), 0);
    EXPECT_TRUE(testenv::ReadDayLog().contains(U("e)frm메뉴설정->UploadImage[Erl:=0, Eno:=53]")));
    EXPECT_TRUE(screen->CMD(10)->isEnabled());
}

TEST_F(MenuPicturesTest, DeletingAPicture) {
    ShowDish();
    Choose(Picked("pick.png", "PNG"));
    ClickCmd(9);
    ASSERT_TRUE(QFile::exists(MenuImageFile("102.png")));
    {
        ScopedMsgBoxAnswers no(false);
        ClickCmd(12);
        EXPECT_EQ(no.shown, QStringList{U("이미지를 삭제하시겠습니까?")});
    }
    EXPECT_EQ(svc.count(kDeleteFile), 0);
    EXPECT_TRUE(screen->CMD(12)->isEnabled());
    ScopedMsgBoxAnswers yes(true);
    // An error page is told as it came, and the cache files go whatever the service answered.
    svc.setReply(kDeleteFile, QString(), 500);
    ClickCmd(12);
    EXPECT_TRUE(yes.shown.last().startsWith(U("서버의 응답을 받지 못했습니다.")));
    EXPECT_FALSE(QFile::exists(MenuImageFile("102.png")));
    EXPECT_FALSE(QFile::exists(MenuImageFile("102_s.png")));
    EXPECT_TRUE(shop().menuPictures.contains("102.png"));
    EXPECT_TRUE(screen->img이미지->pixmap().isNull());
    EXPECT_TRUE(screen->CMD(9)->isEnabled());
    EXPECT_FALSE(screen->CMD(12)->isEnabled());
    svc.clearReplies();
    Choose(Picked("pick.png", "PNG"));
    ClickCmd(9);
    ASSERT_TRUE(QFile::exists(MenuImageFile("102.png")));
    ClickCmd(12);
    EXPECT_EQ(svc.lastRequest(kDeleteFile).rawBody, QByteArray("ID=demo&PassWord=demo1234&nums=102"));
    EXPECT_FALSE(QFile::exists(MenuImageFile("102.png")));
    EXPECT_FALSE(QFile::exists(MenuImageFile("102_s.png")));
    EXPECT_FALSE(shop().menuPictures.contains("102.png"));
    EXPECT_TRUE(screen->img이미지->pixmap().isNull());
    EXPECT_TRUE(screen->txt이미지->text().isEmpty());
    EXPECT_TRUE(screen->CMD(9)->isEnabled());
    EXPECT_FALSE(screen->CMD(12)->isEnabled());
    // Neither file there: the request still goes, no file error.
    screen->CMD(12)->setEnabled(true);
    ClickCmd(12);
    EXPECT_EQ(svc.count(kDeleteFile), 3);
    EXPECT_FALSE(screen->CMD(12)->isEnabled());
    EXPECT_TRUE(testenv::ReadDayLog("_WinHttp_3").contains(U("이미지_삭제() ... ResponseStr:\r\nOK")));
}

// Whoever shares the program folder makes menu_img/ a link to a folder elsewhere holding files of
// the dish's names: the delete removes nothing there, and a menu_img of the program's own takes
// the link's place.
TEST_F(MenuPicturesTest, ADeleteRemovesNothingThroughALinkAtTheMenuFolder) {
    ShowDish();
    QTemporaryDir outside;
    Write(outside.filePath("102.png"), "the user's own file");
    Write(outside.filePath("102_s.png"), "the user's own thumbnail");
    ASSERT_TRUE(QDir(gMenuImagePath).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), gMenuImagePath));
    screen->CMD(12)->setEnabled(true);
    ScopedMsgBoxAnswers yes(true);
    ClickCmd(12);
    EXPECT_EQ(svc.count(kDeleteFile), 1);
    EXPECT_EQ(Read(outside.filePath("102.png")), "the user's own file");
    EXPECT_EQ(Read(outside.filePath("102_s.png")), "the user's own thumbnail");
    EXPECT_FALSE(QFileInfo(gMenuImagePath).isSymLink());
    EXPECT_TRUE(QFileInfo(gMenuImagePath).isDir());
}

// The delete names its own verb: its plain yes is done without a word, a no or an answer that
// tells nothing is told, and the cache files go on every answer.
TEST_F(MenuPicturesTest, EveryAnswerToADeleteTakesTheCacheFiles) {
    ShowDish();
    const struct {
        const char* answer;
        const char* said;  // nullptr: no box
    } answers[] = {
        {"삭제 완료", nullptr},
        {"이미지가 삭제되었습니다.", nullptr},
        {"삭제 실패", "실패! 잠시후 다시 시도해주세요."},
        {"삭제되지 않았습니다", "서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: 삭제되지 않았습니다\r\n"
                                "'서버 이미지 모두 불러오기'로 메뉴 이미지를 확인한 뒤 다시 시도해주세요."},
        {"취소 완료", "서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: 취소 완료\r\n"
                      "'서버 이미지 모두 불러오기'로 메뉴 이미지를 확인한 뒤 다시 시도해주세요."},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        Choose(Picked("pick.png", "PNG"));
        ClickCmd(9);
        ASSERT_TRUE(QFile::exists(MenuImageFile("102.png")));
        svc.setReply(kDeleteFile, testsvc::Reply::text(U(a.answer)));
        ScopedMsgBoxAnswers yes(true);
        ClickCmd(12);
        const QStringList said = yes.shown.mid(1);
        EXPECT_EQ(said, a.said ? QStringList{U(a.said)} : QStringList{});
        EXPECT_FALSE(QFile::exists(MenuImageFile("102.png")));
        EXPECT_FALSE(QFile::exists(MenuImageFile("102_s.png")));
        EXPECT_TRUE(screen->img이미지->pixmap().isNull());
        EXPECT_TRUE(screen->CMD(9)->isEnabled());
        EXPECT_FALSE(screen->CMD(12)->isEnabled());
    }
}

TEST_F(MenuPicturesTest, ADishClickedWhileTheDeleteWaitsIsDropped) {
    ShowDish();
    Choose(Picked("pick.png", "PNG"));
    ClickCmd(9);
    ASSERT_TRUE(QFile::exists(MenuImageFile("102.png")));
    const int other = ButtonOf("104");
    ASSERT_GE(other, 0);
    ASSERT_TRUE(DrawMenuPicture(4).save(MenuImageFile("104.png"), "PNG"));
    bool picked = false;
    WhileWaitingFor(kDeleteFile, [this, other, &picked] {
        ClickMenu(other);
        picked = true;
    });
    ScopedMsgBoxAnswers yes(true);
    ClickCmd(12);
    ASSERT_TRUE(picked);
    QCoreApplication::processEvents();
    EXPECT_EQ(svc.lastRequest(kDeleteFile).field("nums"), "102");
    EXPECT_FALSE(QFile::exists(MenuImageFile("102.png")));
    EXPECT_FALSE(QFile::exists(MenuImageFile("102_s.png")));
    // The editor stayed on the dish whose picture went; the click picks the other dish now.
    EXPECT_EQ(screen->AN->text(), "102");
    ClickMenu(other);
    ASSERT_EQ(screen->AN->text(), "104");
    EXPECT_EQ(screen->txt이미지->text(), "104");
    EXPECT_FALSE(screen->img이미지->pixmap().isNull());
    EXPECT_FALSE(screen->CMD(9)->isEnabled());
    EXPECT_TRUE(screen->CMD(12)->isEnabled());
}
