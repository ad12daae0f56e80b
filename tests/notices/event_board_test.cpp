// The event board as a user meets it, against the sample shop: the list and its filter, opening
// and changing an entry, new events and notices with a picture, deletes, refusals, failures.
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "common/hostile_texts.h"
#include "common/large_photo.h"
#include "common/roads.h"
#include "foundation/lib_winhttp.h"
#include "foundation/typed_input.h"
#include "notices_fixture.h"

using namespace noticetest;

namespace {
// Taken once when the program starts, so the tests all count their days from the same date.
const QDate kToday = QDate::currentDate();

// A picture file of the given format in the folder; returns its path.
QString Picture(const QTemporaryDir& dir, const char* name, const char* format) {
    // The format argument decides how the file is written, whatever ending the name has.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(200, 80, 40));
    const QString path = dir.filePath(QString::fromUtf8(name));
    EXPECT_TRUE(img.save(path, format));
    return path;
}

// A file that cannot be opened fails the test and yields empty bytes, but the caller goes on, as
// EXPECT does not return.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Adds a temporary folder for the picture files; QTemporaryDir removes it with its contents when
// the test ends.
class EventEditorTest : public EventBoard {
protected:
    // A new entry of the kind (1 event, 2 notice) typed in the editor.
    void TypeNew(int kind, const QString& title, const QString& contents) {
        // The kind doubles as the index of the button that starts such an entry. The texts are
        // typed after it, and a caller whose boxes may still hold something clears them first.
        Click(kind);
        Type(s->txt제목, title);
        Type(s->txt내용, contents);
    }
    QTemporaryDir dir;
};
}  // namespace

TEST_F(EventBoard, OpeningFromTheBarListsEveryEntryWithAnEmptyType) {
    EXPECT_EQ(s->geometry(), QRect(0, 0, 1022, 654));
    EXPECT_EQ(MainWindow().lbl현재작업()->text(), "[ 이벤트 / 공지 ]");
    // No filter is chosen at first, which is why the request in the log below ends with an empty
    // types field.
    for (QRadioButton* o : s->opt선택) EXPECT_FALSE(o->isChecked());
    EXPECT_EQ(s->SPR0->geometry(), QRect(10, 60, 544, 580));
    EXPECT_EQ(s->BD0->geometry(), QRect(9, 59, 546, 582));
    EXPECT_TRUE(s->SPR0->ColHidden(1));
    EXPECT_EQ(s->SPR0->Text(6, 0), "수정");
    EXPECT_EQ(s->SPR0->ColWidth(3), 220);
    EXPECT_EQ(s->SPR0->RowHeightPx(0), 25);
    EXPECT_EQ(s->CMD(0)->ReleasedFace(), 2);
    EXPECT_EQ(s->CMD(5)->ReleasedFace(), 5);
    // What the bar's press sent (the fixture opened the screen).
    const QString log = testenv::ReadDayLog("_WinHttp");
    // The log line carries the whole query, with the password masked by four stars.
    EXPECT_TRUE(log.contains(QStringLiteral("Load_검색결과() ... ") + svc.baseUrl() + kEventList + "?ID=demo&PassWord=****&types="));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_검색결과() ... ResponseStr:\r\n성공 num[101]num")));
    ASSERT_EQ(s->SPR0->MaxRows(), 5);
    EXPECT_EQ(s->SPR0->RowHeightPx(1), 40);
    // Rows are looked up by entry number, so the checks do not depend on the order of the list.
    const int spring = RowOf(*s->SPR0, "101");
    EXPECT_EQ(s->SPR0->Text(2, spring), "이벤트");
    EXPECT_EQ(s->SPR0->Text(3, spring), "봄맞이 아메리카노 1+1");
    EXPECT_EQ(s->SPR0->Text(4, spring), "2024-03-01 ~ 2024-03-31");
    EXPECT_EQ(s->SPR0->Text(5, spring), "종료");
    EXPECT_EQ(s->SPR0->Text(5, RowOf(*s->SPR0, "103")), "숨김");
    EXPECT_EQ(s->SPR0->Text(5, RowOf(*s->SPR0, "104")), "진행");
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(s->SPR0->Text(6, r), "→");
    // The editor after the load: no type, add mode, every button usable.
    EXPECT_EQ(s->lbl종류->text(), "");
    EXPECT_EQ(s->CMD(5)->Caption(), "등 록");
    for (int i = 0; i <= 6; ++i) EXPECT_TRUE(s->CMD(i)->isEnabled()) << i;
    EXPECT_EQ(s->기간1->date(), kToday);
    // The end date cannot be set before today for a new entry. An entry opened later moves this
    // limit to its own stored date.
    EXPECT_EQ(s->기간2->minimumDate(), kToday);
    EXPECT_TRUE(s->opt상태1->isChecked());
    // The ended state cannot be chosen by hand in a new entry; it is checked when a stored entry
    // has ended, as 101 shows in a later test.
    EXPECT_FALSE(s->opt상태2->isEnabled());
    EXPECT_TRUE(s->opt위치1->isChecked());
}

TEST_F(EventBoard, TheFilterTakesEffectAtTheSearchAndStaysForTheNextOpening) {
    s->opt선택[2]->click();
    // The count is 0 although the fixture's opening has already read the list, so it covers only
    // what the test itself does. Choosing a filter sends nothing until the search button is
    // pressed.
    EXPECT_EQ(Requests(kEventList), 0);
    Click(0);
    EXPECT_EQ(Last(kEventList).field("types"), "공지");
    EXPECT_EQ(s->SPR0->MaxRows(), 2);
    // The editor keeps what was typed when the bar opens the board again.
    Type(s->txt제목, QStringLiteral("draft"));
    OpenFromBar();
    // One request came from the search and one from opening the board again.
    EXPECT_EQ(Requests(kEventList), 2);
    EXPECT_EQ(Last(kEventList).field("types"), "공지");
    EXPECT_EQ(s->txt제목->toPlainText(), "draft");
    // The first choice sends "all", while no choice sends an empty field; the sample shop answers
    // both with its five entries.
    s->opt선택[0]->click();
    Click(0);
    EXPECT_EQ(Last(kEventList).field("types"), "all");
    EXPECT_EQ(s->SPR0->MaxRows(), 5);
}

// Only the arrow in column 6 of an entry's row opens it. The header is row 0, and ClickCell takes
// the column before the row, so the last click selects row 2.
TEST_F(EventBoard, ClicksOutsideTheArrowOnlySelect) {
    DoubleClickHeader(*s->SPR0, 6);
    ClickCell(*s->SPR0, 0, 1);
    ClickCell(*s->SPR0, 3, 2);
    EXPECT_EQ(Requests(kEventOne), 0);
    EXPECT_EQ(s->SPR0->ActiveRow(), 2);
    EXPECT_EQ(s->CMD(5)->Caption(), "등 록");
}

TEST_F(EventBoard, OpenChangeAndSaveAnEntryWithItsServerPicture) {
    OpenEntry("102");
    EXPECT_EQ(Last(kEventOne).field("nums"), "102");
    EXPECT_EQ(s->EventNum(), "102");
    EXPECT_EQ(s->lbl종류->text(), "이벤트");
    EXPECT_EQ(s->txt제목->toPlainText(), "신메뉴 출시 기념 20% 할인");
    EXPECT_EQ(s->기간1->date(), kToday.addDays(-10));
    // The minimum has to follow the stored start, here ten days ago: QDateEdit lifts an earlier
    // date to its minimum, and saving would then move the start to today.
    EXPECT_EQ(s->기간1->minimumDate(), kToday.addDays(-10));
    EXPECT_EQ(s->기간2->date(), kToday.addDays(20));
    EXPECT_EQ(s->기간2->minimumDate(), kToday.addDays(20));  // never earlier than stored
    EXPECT_TRUE(s->opt상태1->isChecked());
    EXPECT_EQ(s->txt이미지->text(), "eventimag/event102_1.png");
    // With a picture in place the choose button is off and the drop button on; an entry without
    // one has them the other way round.
    EXPECT_FALSE(s->CMD(3)->isEnabled());
    EXPECT_TRUE(s->CMD(4)->isEnabled());
    EXPECT_TRUE(s->CMD(6)->isEnabled());
    EXPECT_EQ(s->CMD(5)->Caption(), "수 정");
    EXPECT_TRUE(testenv::ReadDayLog("_WinHttp").contains(QStringLiteral("Load_이벤트() ... ResponseStr:\r\n성공")));

    Retype(s->txt제목, QStringLiteral("딸기 & 라떼 = +20%\n할인"));
    s->opt상태3->click();
    // The first question is answered No and must send nothing. The list is then used up, so the
    // second press gets the default Yes.
    boxes.answers = {false};
    Click(5);
    EXPECT_EQ(boxes.shown, QStringList{"이벤트를 수 정하시겠습니까??"});
    EXPECT_EQ(Requests(kEventEdit), 0);

    Click(5);
    ASSERT_EQ(Requests(kEventEdit), 1);
    const testsvc::Request r = Last(kEventEdit);
    // The line break travels as the mark !줄! inside the field, and the characters &, =, + and %,
    // which have a meaning in a form body, must arrive as typed.
    EXPECT_EQ(r.field("titles"), "딸기 & 라떼 = +20%!줄!할인");
    EXPECT_EQ(r.field("check1"), "이벤트");
    EXPECT_EQ(r.field("nums"), "102");
    EXPECT_EQ(r.field("states"), "H");
    EXPECT_EQ(r.field("regdate1"), kToday.addDays(-10).toString("yyyy-MM-dd"));
    EXPECT_EQ(r.field("imageYN"), "Y");
    // The text still names the server's file, so the entry keeps its picture without an upload.
    EXPECT_EQ(r.field("imageText"), "eventimag/event102_1.png");
    EXPECT_EQ(r.field("limitYN"), "N");
    // Changes and deletes go to the same address; this field tells them apart, 수정 for a change and
    // 삭제 for a delete.
    EXPECT_EQ(r.field("deletecheck"), "수정");
    EXPECT_EQ(Requests(kUpload), 0);  // the server's own picture is not sent again
    EXPECT_EQ(boxes.shown.last(), "성공!");
    // Stored: the editor reset, nothing open, the list read again.
    EXPECT_EQ(s->CMD(5)->Caption(), "등 록");
    EXPECT_EQ(s->lbl종류->text(), "");
    EXPECT_EQ(s->EventNum(), "");
    EXPECT_FALSE(s->CMD(6)->isEnabled());
    // The fixture's own reading is not counted, so this one request is the reading after the save.
    EXPECT_EQ(Requests(kEventList), 1);
    EXPECT_EQ(s->SPR0->Text(5, RowOf(*s->SPR0, "102")), "숨김");
    // Opened again, the line break comes back.
    OpenEntry("102");
    EXPECT_EQ(s->txt제목->toPlainText(), "딸기 & 라떼 = +20%\n할인");
    EXPECT_TRUE(s->opt상태3->isChecked());
}

TEST_F(EventBoard, AnEndedEntryShowsItsStateAndAnUnknownOneNone) {
    OpenEntry("101");
    EXPECT_TRUE(s->opt상태2->isChecked());
    EXPECT_EQ(s->txt내용->toPlainText(), "3월 한 달 동안\n아메리카노 한 잔을 더 드립니다.");
    // Entry 101 has no picture, so one can be chosen and there is none to drop.
    EXPECT_TRUE(s->CMD(3)->isEnabled());
    EXPECT_FALSE(s->CMD(4)->isEnabled());
    // A made-up answer with a state the editor does not know and a start date that lacks its time.
    svc.setReply(kEventOne, QStringLiteral("성공 type[공지]type titles[t]titles contents[c]contents YN[X]YN "
                                           "reglimit[Y]reglimit regdate1[2024-05-01]regdate1"));
    OpenEntry("104");
    // An unknown state leaves all three choices empty instead of falling back to one, and the save
    // below sends it as an empty field.
    EXPECT_FALSE(s->opt상태1->isChecked() || s->opt상태2->isChecked() || s->opt상태3->isChecked());
    EXPECT_TRUE(s->chk무기한->isChecked());
    EXPECT_EQ(s->기간1->date(), kToday);  // a date without its time is kept out
    Click(5);
    EXPECT_EQ(Last(kEventEdit).field("states"), "");
    EXPECT_EQ(Last(kEventEdit).field("limitYN"), "Y");
    // A change sends the position even without a picture, while a new entry without one leaves it
    // empty.
    EXPECT_EQ(Last(kEventEdit).field("imagePosition"), "Top");
    EXPECT_EQ(Last(kEventEdit).field("imageYN"), "N");
}

TEST_F(EventBoard, ARefusedLoadLeavesANewEntry) {
    // Starting a new event first gives the editor a type and turns off the delete and drop
    // buttons, so the checks below can tell what the refused load changes: the type goes, the
    // buttons stay off.
    Click(1);
    svc.setReply(kEventOne, QStringLiteral("실패"));
    OpenEntry("101");
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(s->CMD(5)->Caption(), "등 록");
    EXPECT_EQ(s->lbl종류->text(), "");
    EXPECT_FALSE(s->CMD(6)->isEnabled());  // the buttons keep their states
    EXPECT_FALSE(s->CMD(4)->isEnabled());
}

// An entry is open when the next load fails. If its number stayed behind, a delete would hit 103
// while the user had asked for 101.
TEST_F(EventBoard, AnEntryThatCannotBeLoadedLeavesNothingToDelete) {
    // A failed request shows the connection box; a refusal by the shop shows none. Both must leave
    // the editor in the same state.
    const struct {
        testsvc::Reply reply;
        QStringList shown;
    } cases[] = {{testsvc::Reply::text(QStringLiteral("error"), 500), {QStringLiteral("서버에 연결할 수 없습니다!")}},
                 {testsvc::Reply::text(QStringLiteral("실패")), {}}};
    for (const auto& c : cases) {
        // The failing answer of the round before has to go first, or entry 103 could not be
        // opened.
        svc.clearReplies();
        boxes.shown.clear();
        OpenEntry("103");
        ASSERT_TRUE(s->CMD(6)->isEnabled());
        svc.setReply(kEventOne, c.reply);
        OpenEntry("101");
        EXPECT_EQ(boxes.shown, c.shown);
        EXPECT_EQ(s->CMD(5)->Caption(), "등 록");
        EXPECT_EQ(s->EventNum(), "");
        EXPECT_FALSE(s->CMD(6)->isEnabled());
        // Called directly because the button is disabled: the method itself must also send nothing
        // when no entry is open.
        s->Delete_이벤트();
        EXPECT_EQ(Requests(kEventEdit), 0);
    }
    EXPECT_NE(Stored("101"), nullptr);
    EXPECT_NE(Stored("103"), nullptr);
}

TEST_F(EventEditorTest, AFutureEntryThenANewEventSavesToday) {
    OpenEntry("105");
    // The future entry puts the start 30 days ahead. The new event has to bring the minimum back
    // as well as the date, since QDateEdit would lift today to a later minimum.
    EXPECT_EQ(s->기간1->date(), kToday.addDays(30));
    Click(1);
    EXPECT_EQ(s->lbl종류->text(), "이벤트");
    EXPECT_EQ(s->기간1->date(), kToday);
    EXPECT_EQ(s->기간2->date(), kToday);
    EXPECT_EQ(s->기간1->minimumDate(), kToday);
    EXPECT_FALSE(s->CMD(4)->isEnabled());
    EXPECT_FALSE(s->CMD(6)->isEnabled());
    EXPECT_EQ(s->CMD(5)->Caption(), "등 록");
    Type(s->txt제목, QStringLiteral("오늘의 이벤트"));
    Type(s->txt내용, QStringLiteral("line one\nline two"));
    Click(5);
    ASSERT_EQ(Requests(kEventAdd), 1);
    const testsvc::Request r = Last(kEventAdd);
    // Compares the names together with their order, so a field added, left out or moved fails
    // here.
    EXPECT_EQ(r.fieldNames(), (QStringList{"ID", "PassWord", "titles", "check1", "states", "regdate1", "regdate2", "contents",
                                           "limitYN", "imageYN", "imagePosition", "imageText"}));
    EXPECT_EQ(r.field("regdate1"), kToday.toString("yyyy-MM-dd"));
    EXPECT_EQ(r.field("regdate2"), kToday.toString("yyyy-MM-dd"));
    EXPECT_EQ(r.field("contents"), "line one!줄!line two");
    EXPECT_EQ(r.field("imageYN"), "N");
    EXPECT_EQ(r.field("imagePosition"), "");
    EXPECT_EQ(boxes.shown, (QStringList{"이벤트를 등 록하시겠습니까??", "성공!"}));
    EXPECT_EQ(Requests(kUpload), 0);
    // The sample shop's five entries and the new one.
    EXPECT_EQ(s->SPR0->MaxRows(), 6);
}

TEST_F(EventEditorTest, ANewNoticeWithAPictureUploadsItUnderItsNumber) {
    Click(2);
    EXPECT_EQ(s->lbl종류->text(), "공지");
    EXPECT_FALSE(s->CMD(4)->isEnabled());
    chosenFile = Picture(dir, "메뉴사진.jpg", "JPG");  // a JPEG goes as a PNG part all the same
    // The file dialog is answered with chosenFile, and filters records what the dialog offered.
    Click(3);
    EXPECT_EQ(filters, QStringList{"이미지파일 (*.png *.jpg)"});
    EXPECT_EQ(s->txt이미지->text(), "메뉴사진.jpg");
    EXPECT_EQ(s->ImageFilePath(), chosenFile);
    EXPECT_FALSE(s->img이미지->pixmap().isNull());
    s->opt위치2->click();
    Type(s->txt제목, QStringLiteral("신메뉴"));
    Type(s->txt내용, QStringLiteral("사진을 보세요"));
    Click(5);
    const testsvc::Request add = Last(kEventAdd);
    EXPECT_EQ(add.field("check1"), "공지");
    EXPECT_EQ(add.field("imageYN"), "Y");
    EXPECT_EQ(add.field("imagePosition"), "Bottom");
    EXPECT_EQ(add.field("imageText"), "메뉴사진.jpg");
    // The shop gives the number when it stores the entry, so the upload can only come after the
    // add. The picture's name is built from it as event, the number and _1.png.
    const QString number = svc.shop().data().events.last().number;
    ASSERT_EQ(Requests(kUpload), 1);
    const testsvc::Request up = Last(kUpload);
    // The whole body is compared, so the part's headers and the file's bytes must both be exact;
    // the picture is not encoded anew on its way.
    EXPECT_EQ(up.rawBody, BuildUploadBody(QStringLiteral("event") + number + "_1.png", Bytes(chosenFile)));
    EXPECT_FALSE(up.rawBody.contains("PassWord"));
    EXPECT_EQ(svc.shop().data().eventPictures.value(QStringLiteral("event") + number + "_1.png"), Bytes(chosenFile));
    EXPECT_EQ(boxes.shown.last(), "성공!");
    EXPECT_FALSE(s->picWait()->isVisible());
    const QString log = testenv::ReadDayLog("_WinHttp");
    // The request line names the address only; the picture's bytes stay out of the log.
    const QString requestLine = QStringLiteral("UploadImage() ... ") + svc.baseUrl() + kUpload + "?";
    const QStringList lines = log.split('\n');
    EXPECT_TRUE(
        std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) { return line.trimmed().endsWith(requestLine); }));
    EXPECT_TRUE(log.contains(QStringLiteral("UploadImage() ... ResponseStr:\r\nOK")));
    // The save reset the editor, which also takes the shown picture away.
    EXPECT_TRUE(s->img이미지->pixmap().isNull());
}

// The entry and its picture go in two requests, entry first. Each case breaks a different step
// after the entry was accepted, and the user must hear of it while the entry stays in the shop.
TEST_F(EventEditorTest, APictureThatCouldNotGoIsReportedAndTheEntryStaysStored) {
    const QString png = Picture(dir, "a.png", "PNG");
    const QString failed = QStringLiteral("실패! 잠시후 다시 시도해주세요.");
    // What becomes of the chosen file between the choice and the save. The editor has already
    // shown it by then, so these cases need the save to look at the file again.
    enum class File { Kept, Removed, TextNow };
    struct Case {
        const char* what;
        QString addReply;  // empty: the shop answers
        File file;
        int uploadStatus;  // 0: the shop answers
        QString uploadReply;
        // How many uploads are expected: 0 where the trouble is found before sending, 1 where the
        // answer to the upload is the trouble.
        int uploads;
        QString said;
    } cases[] = {
        {"no codes", QStringLiteral("성공"), File::Kept, 0, {}, 0, failed},
        {"codes not digits", QStringLiteral("성공 codes[4a]codes"), File::Kept, 0, {}, 0, failed},
        {"unreadable file", QString(), File::Removed, 0, {}, 0, failed},
        {"no picture any more", QString(), File::TextNow, 0, {}, 0, failed},
        {"refused", QString(), File::Kept, 200, QStringLiteral("실패"), 1, failed},
        // An error page may come after the picture was stored.
        {"status 500", QString(), File::Kept, 500, QStringLiteral("error"), 1,
         QStringLiteral("서버의 응답을 받지 못했습니다.\r\n이벤트/공지를 열어 이미지를 확인해주세요.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        svc.clearReplies();
        svc.clearRequests();
        boxes.shown.clear();
        if (!c.addReply.isEmpty()) svc.setReply(kEventAdd, c.addReply);
        if (c.uploadStatus) svc.setReply(kUpload, c.uploadReply, c.uploadStatus);
        const QString copy = dir.filePath(QStringLiteral("copy.png"));
        // QFile::copy does not overwrite, so the copy of the round before must be removed first.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(png, copy));
        TypeNew(1, QStringLiteral("사진 이벤트"), QStringLiteral("내용"));
        chosenFile = copy;
        Click(3);
        // Both other cases remove the picture; TextNow then writes a plain text under the same
        // name.
        if (c.file != File::Kept) QFile::remove(copy);
        if (c.file == File::TextNow) {
            QFile text(copy);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("not a picture");
        }
        Click(5);
        EXPECT_EQ(Requests(kEventAdd), 1);
        EXPECT_EQ(Requests(kUpload), c.uploads);
        EXPECT_EQ(boxes.shown.last(), c.said);
        // Stored all the same: the editor reset and the list read again.
        EXPECT_EQ(s->lbl종류->text(), "");
        EXPECT_EQ(s->txt이미지->text(), "");
        // The requests are cleared at the start of each round, so this is the one reading after
        // the save.
        EXPECT_EQ(Requests(kEventList), 1);
    }
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("e)frm이벤트공지->UploadImage")));
}

// Walks through the checks made before sending, in turn no type, an end in the past and an empty
// title, and then a store the shop refuses.
TEST_F(EventEditorTest, RefusedSavesSendNothing) {
    // No type chosen yet.
    Type(s->txt제목, QStringLiteral("t"));
    Type(s->txt내용, QStringLiteral("c"));
    Click(5);
    EXPECT_EQ(boxes.shown, QStringList{"이벤트 등록 또는 공지 등록을 먼저 눌러주세요."});
    TypeNew(1, QStringLiteral("t"), QStringLiteral("c"));
    // The minimum is today, and the date box would not take yesterday, so the test lowers the
    // limit to reach the check made at the save.
    s->기간2->setMinimumDate(kToday.addDays(-5));
    s->기간2->setDate(kToday.addDays(-1));
    // The past end date is refused even though the entry is marked as having no end.
    s->chk무기한->setChecked(true);
    Click(5);
    EXPECT_EQ(boxes.shown.last(), "기한을 확인해주세요.");
    s->기간2->setDate(kToday);
    s->txt제목->clear();
    Click(5);
    EXPECT_EQ(boxes.shown.last(), "제목과 내용은 빈칸일수 없습니다.");
    EXPECT_EQ(Requests(kEventAdd), 0);
    // A refused store keeps everything for another try.
    Type(s->txt제목, QStringLiteral("again"));
    svc.setReply(kEventAdd, QStringLiteral("실패"));
    Click(5);
    EXPECT_EQ(boxes.shown.last(), "실패! 잠시후 다시 시도해주세요.");
    EXPECT_EQ(s->txt제목->toPlainText(), "again");
    EXPECT_EQ(s->lbl종류->text(), "이벤트");
    EXPECT_TRUE(s->chk무기한->isChecked());
    // Nothing was stored, so the list is not read again.
    EXPECT_EQ(Requests(kEventList), 0);
}

// A title or contents holding a mark the board is read back by would come back cut ("abc" for
// "abc ]titles 끝"): refused, for a new entry and a change, and nothing goes out.
TEST_F(EventEditorTest, TextsHoldingTheBoardsMarksAreRefused) {
    // The mark is the part the refusal must name. "a num[9", for example, is refused for num[,
    // which would open the next record in the middle of the title.
    struct Case {
        const char* name;
        const char* open;  // the entry changed, or nullptr for a new event
        QString title, contents;
        QString what, mark;
    };
    const QList<Case> cases = {
        {"title with its own close mark", nullptr, "abc ]titles 끝", "본문", "제목", "]titles"},
        {"contents with their close mark", nullptr, "제목", "body ]contents x", "내용", "]contents"},
        {"title with the next record's number", nullptr, "a num[9", "본문", "제목", "num["},
        {"a change of the title", "103", " ]titles", "", "제목", "]titles"},
        {"a change of the contents", "103", "", " imageurl[x", "내용", "imageurl["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        if (c.open) {
            OpenEntry(QString::fromUtf8(c.open));
            // The mark is typed into the stored text, and the empty string leaves the other box as
            // it was loaded, so only one box gives cause for a refusal.
            Type(s->txt제목, c.title);
            Type(s->txt내용, c.contents);
        } else {
            s->txt제목->clear();
            s->txt내용->clear();
            TypeNew(1, c.title, c.contents);
        }
        Click(5);
        EXPECT_EQ(boxes.shown, QStringList{RecordMarkRefusal(c.what, c.mark)});
        // The sum is 0 only if neither address was called, which covers new entries and changes
        // with one check.
        EXPECT_EQ(Requests(kEventAdd) + Requests(kEventEdit), 0);
    }
    // Brackets of the text's own, "◈" and the marks of other lists go out as typed: the board is
    // read as a run of tags.
    boxes.shown.clear();
    s->txt제목->clear();
    s->txt내용->clear();
    TypeNew(1, QStringLiteral("◈ [이벤트] 추천 ◈"), QStringLiteral("[안내] x</menubrrs>y <level> ]"));
    Click(5);
    ASSERT_EQ(Requests(kEventAdd), 1);
    EXPECT_EQ(Last(kEventAdd).field("titles"), "◈ [이벤트] 추천 ◈");
    EXPECT_EQ(Last(kEventAdd).field("contents"), "[안내] x</menubrrs>y <level> ]");
}

TEST_F(EventEditorTest, PictureChoiceCancelAndDrop) {
    chosenFile = Picture(dir, "b.png", "PNG");
    Click(3);
    EXPECT_EQ(s->txt이미지->text(), "b.png");
    // An empty chosenFile plays a cancelled dialog, which drops the picture chosen before.
    chosenFile.clear();
    Click(3);
    EXPECT_EQ(s->txt이미지->text(), "");
    EXPECT_EQ(s->ImageFilePath(), "");
    // Dropping the server's picture of an open entry.
    OpenEntry("102");
    // The button only changes the editor; the server hears of it at the save, through imageYN N
    // and an empty imageText.
    Click(4);
    EXPECT_EQ(s->txt이미지->text(), "");
    EXPECT_TRUE(s->CMD(3)->isEnabled());
    EXPECT_TRUE(s->CMD(4)->isEnabled());
    Click(5);
    const testsvc::Request r = Last(kEventEdit);
    EXPECT_EQ(r.field("imageYN"), "N");
    EXPECT_EQ(r.field("imageText"), "");
    EXPECT_EQ(r.field("imagePosition"), "Top");
    EXPECT_EQ(Requests(kUpload), 0);
}

TEST_F(EventEditorTest, ATextFileNamedAsAPictureIsRefusedAndNeverUploaded) {
    // The name ends in .png, so only the file's content can give it away.
    const QString text = dir.filePath(QStringLiteral("menu.png"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is a text file, not a picture");
    }
    TypeNew(1, QStringLiteral("사진 없는 이벤트"), QStringLiteral("내용"));
    chosenFile = text;
    Click(3);
    EXPECT_EQ(boxes.shown,
              QStringList{"이미지 파일을 불러올 수 없습니다.\r\n읽을 수 없는 형식입니다. PNG 또는 JPG 사진을 골라 주세요."});
    EXPECT_EQ(s->txt이미지->text(), "");
    EXPECT_EQ(s->ImageFilePath(), "");
    // The refused file must not block the entry, which is stored as one without a picture.
    Click(5);
    EXPECT_EQ(Last(kEventAdd).field("imageYN"), "N");
    EXPECT_EQ(Requests(kUpload), 0);
    EXPECT_EQ(boxes.shown.last(), "성공!");
    // The one picture left is the sample shop's own; an upload would have made it two.
    EXPECT_TRUE(svc.shop().data().eventPictures.size() == 1);
}

// Photos as today's phones take them (48 MP stored sideways, 108 MP), which the reader refuses to
// decode whole: taken without a box, shown upright at the box's size, and uploaded as they are
// stored. A few bytes that claim 20000 x 20000 stay no picture.
TEST_F(EventEditorTest, APhonesLargePhotoIsTakenShownAndUploadedAsStored) {
    for (const testpics::PhonePhoto& photo : testpics::kPhonePhotos) {
        SCOPED_TRACE(photo.file);
        boxes.shown.clear();
        TypeNew(1, QStringLiteral("사진 이벤트"), QStringLiteral("내용"));
        chosenFile = dir.filePath(QString::fromLatin1(photo.file));
        // The sideways flag has the photo stored turned, so showing it upright needs the turn to
        // be applied on reading.
        ASSERT_TRUE(testpics::WriteLargePhoto(chosenFile, photo.width, photo.height, photo.sideways));
        Click(3);
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
        EXPECT_EQ(s->txt이미지->text(), QString::fromLatin1(photo.file));
        EXPECT_EQ(s->ImageFilePath(), chosenFile);
        const QImage shown = s->img이미지->pixmap().toImage();
        // The picture is scaled to the box for showing only; the upload below is compared with the
        // bytes of the file.
        EXPECT_EQ(shown.size(), s->img이미지->size());
        EXPECT_TRUE(testpics::ShowsUpright(shown, photo));
        Click(5);
        const QString number = svc.shop().data().events.last().number;
        EXPECT_TRUE(svc.shop().data().eventPictures.value(QStringLiteral("event") + number + "_1.png") == Bytes(chosenFile));
        EXPECT_EQ(boxes.shown.last(), "성공!");
        QFile::remove(chosenFile);
    }
    // The photos above have been uploaded in this test, so the last check compares with this count
    // instead of 0.
    const int uploads = Requests(kUpload);
    boxes.shown.clear();
    TypeNew(1, QStringLiteral("폭탄"), QStringLiteral("내용"));
    chosenFile = dir.filePath(QStringLiteral("bomb.jpg"));
    // 20000 x 20000 is 400 million pixels, twice the 200 million the refusal names, while the 108
    // MP photo stays below the limit. The size is claimed by the file, so it must be refused
    // without decoding it.
    ASSERT_TRUE(testpics::WriteClaimingJpeg(chosenFile, 20000, 20000));
    Click(3);
    EXPECT_EQ(boxes.shown,
              QStringList{"이미지 파일을 불러올 수 없습니다.\r\n너무 큰 사진입니다. 2억 화소까지 불러올 수 있습니다."});
    EXPECT_EQ(s->txt이미지->text(), "");
    EXPECT_EQ(s->ImageFilePath(), "");
    EXPECT_TRUE(s->img이미지->pixmap().isNull());
    Click(5);
    EXPECT_EQ(Last(kEventAdd).field("imageYN"), "N");
    EXPECT_EQ(Requests(kUpload), uploads);
}

TEST_F(EventEditorTest, ANewPictureForAnOpenEntryGoesUnderItsNumber) {
    OpenEntry("104");
    chosenFile = Picture(dir, "c.png", "PNG");
    Click(3);
    Click(5);
    // The field keeps the name of the chosen file, while the upload takes the entry's number:
    // c.png is stored as event104_1.png.
    EXPECT_EQ(Last(kEventEdit).field("imageText"), "c.png");
    EXPECT_EQ(svc.shop().data().eventPictures.value(QStringLiteral("event104_1.png")), Bytes(chosenFile));
    EXPECT_EQ(boxes.shown.last(), "성공!");
}

TEST_F(EventBoard, DeleteActsOnlyOnTheOpenEntry) {
    Click(6);  // nothing open
    EXPECT_EQ(Requests(kEventEdit), 0);
    OpenEntry("103");
    // A refused delete must leave the entry open and the button on, so that the second press can
    // try again with the same number.
    svc.setReply(kEventEdit, QStringLiteral("실패"));
    Click(6);
    EXPECT_EQ(boxes.shown, QStringList{"실패! 잠시후 재시도해주세요."});
    EXPECT_TRUE(s->CMD(6)->isEnabled());
    EXPECT_EQ(s->EventNum(), "103");
    svc.clearReplies();
    Click(6);
    const testsvc::Request r = Last(kEventEdit);
    // A delete sends nearly the same fields as a save, but without limitYN.
    EXPECT_EQ(r.fieldNames(), (QStringList{"ID", "PassWord", "nums", "titles", "check1", "states", "regdate1", "regdate2",
                                           "contents", "imageYN", "imagePosition", "imageText", "deletecheck"}));
    EXPECT_EQ(r.field("nums"), "103");
    EXPECT_EQ(r.field("deletecheck"), "삭제");
    EXPECT_EQ(boxes.shown.last(), "성공!");
    EXPECT_EQ(Stored("103"), nullptr);
    // RowOf gives 0 when no row has the number; 0 is the header and so can never be an entry.
    EXPECT_EQ(RowOf(*s->SPR0, "103"), 0);
    EXPECT_FALSE(s->CMD(6)->isEnabled());
    EXPECT_EQ(s->EventNum(), "");
    Click(6);
    // The refused delete and the successful one; the presses before and after them, with nothing
    // open, added none.
    EXPECT_EQ(Requests(kEventEdit), 2);
}

// An answer that failed tells nothing about the entries, so the old rows stay. A refusal is an
// answer: the list is emptied and no box appears.
TEST_F(EventBoard, AListWithoutAnAnswerKeepsItsRows) {
    svc.setReply(kEventList, QStringLiteral("error"), 500);
    Click(0);
    EXPECT_EQ(boxes.shown, QStringList{"서버에 연결할 수 없습니다!"});
    EXPECT_EQ(s->SPR0->MaxRows(), 5);
    svc.setReply(kEventList, QStringLiteral("실패"));
    Click(0);
    EXPECT_EQ(s->SPR0->MaxRows(), 0);
    // Still the one box of the failed request, as the boxes are not cleared in between.
    EXPECT_EQ(boxes.shown.size(), 1);
}

TEST_F(EventBoard, AMouseUpPutsEveryFaceBack) {
    QTest::mousePress(s->CMD(3), Qt::LeftButton);
    EXPECT_FALSE(s->CMD(3)->HasPicture());
    // Takes the face off a button that was not pressed, to show that the release restores all
    // seven and not just the one under the mouse.
    s->CMD(1)->SetPicture(QPixmap());
    QTest::mouseRelease(s->CMD(3), Qt::LeftButton);
    for (int i = 0; i <= 6; ++i) EXPECT_TRUE(s->CMD(i)->HasPicture()) << i;
}

// An entry whose contents came unreadable is not written back (only its title changed):
// refused before the question, with the box named; typed anew it goes.
TEST_F(EventEditorTest, UnreadableContentsAreNotSentBack) {
    for (const QByteArray& bytes : roads::BrokenTexts()) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        // The entry's answer is spoiled on its way to the client, so the editor gets bytes it
        // cannot decode in the contents while the title arrives whole.
        roads::SpoilText(svc, kEventOne, QStringLiteral("설 연휴 동안 쉽니다."), bytes);
        OpenEntry("103");
        Type(s->txt제목, " (변경)");
        // The boxes and requests of the opening are dropped, so that the checks see the save
        // alone.
        boxes.shown.clear();
        svc.clearRequests();
        Click(5);
        EXPECT_EQ(boxes.shown, QStringList{ReadBackTexts::UndecodedRefusal(QStringLiteral("내용"))});
        EXPECT_EQ(Requests(kEventEdit), 0);
        // Emptying the box and typing it anew replaces the unreadable text, after which the save
        // is allowed. The words are the same as before, so entry 103 holds them again for the next
        // round.
        s->txt내용->clear();
        Type(s->txt내용, "설 연휴 동안 쉽니다.");
        Click(5);
        ASSERT_EQ(Requests(kEventEdit), 1);
        for (const auto& [field, value] : Last(kEventEdit).fields) EXPECT_TRUE(DecodedCleanly(value)) << field.toStdString();
        // Lifts the spoiled answer before the next kind of broken bytes is set up.
        svc.clearReplies();
    }
}

TEST_F(EventBoard, ARedirectOrAnErrorStatusIsAFailedReadWhateverItsPageHolds) {
    // The board opened afresh from the bar: its opening reads the list.
    const auto fresh = [this](std::function<void()> act) {
        // Each reading gets a board opened afresh, so rows or an entry left from an earlier answer
        // cannot pass for what this one brought. The screen is returned for the walk to look at.
        return roads::Afresh([this, act] {
            OpenFromBar();
            act();
            return static_cast<ScreenBase*>(s.data());
        });
    };
    const QStringList noServer = {QStringLiteral("서버에 연결할 수 없습니다!")};
    // Each case gives a name, the address read, a text from a good answer, the steps that cause
    // the reading and the boxes expected when it fails. The text would show on the screen if the
    // page of a failed answer were read as data.
    const std::vector<roads::ReadCase> cases = {
        {QStringLiteral("event list"), kEventList, QStringLiteral("설 연휴 휴무 안내"), fresh([] {}), noServer},
        {QStringLiteral("event entry"), kEventOne, QStringLiteral("딸기 라떼를 20%"), fresh([this] { OpenEntry("102"); }), noServer},
    };
    roads::WalkReadRoads(svc, cases, "notices");
}

// An event whose title and text read as markup: the board's list and the entry show their
// characters, open no file and keep memory flat.
TEST_F(EventBoard, TextsFromTheServiceAreShownAsTheirCharacters) {
    hostile::ForEachText([&](const QString& text) -> QWidget* {
        // Entry 102 gets the text as title and contents in the shop itself, so it reaches the
        // screen by the usual way of list and entry.
        for (ShopEvent& e : svc.shop().data().events)
            if (e.number == QStringLiteral("102")) e.title = e.contents = text;
        // The board still shows the list from before the change, so it has to be read again for
        // each text.
        Click(0);
        const int row = RowOf(*s->SPR0, "102");
        // A text that broke the reading of the list would lose the row, and RowOf would give 0.
        EXPECT_GT(row, 0);
        OpenEntry("102");
        // If the box had taken the text as markup, the tags would be missing from its plain text.
        EXPECT_EQ(s->txt제목->toPlainText(), text);
        EXPECT_EQ(s->txt내용->toPlainText(), text);
        return s.data();
    });
}
