// Every command of the event board and the feedback windows that sends: walked along the wait
// road (nothing else acts while its answer is held back) and, for those that change the shop's
// data, along the outcome road (every answer a service may give); and what a failed read leaves.
#include <QImage>
#include <QLabel>
#include <algorithm>
#include <cstdio>

#include "common/booked_state.h"
#include "common/roads.h"
#include "menu/ui/frm_menu_settings.h"
#include "notices/ui/frm_feedback.h"
#include "notices/ui/frm_feedback_reply.h"
#include "notices_fixture.h"

using namespace noticetest;

namespace {

// Adds to the signed-in fixture a real picture for the file dialog and one helper for each
// starting point a road needs: the board, an opened entry, a half-typed new entry, the feedback
// list and the reply dialog. The shop readers look straight into the sample shop's data, so a test
// can compare what the screens say with what was stored.
class NoticeRoads : public NoticesTest {
protected:
    // The file dialog hook set by the base reads chosenFile only when the dialog is asked for, so
    // it is enough to fill it in after the base SetUp. The picture is written as a real PNG
    // because the upload roads need a file that exists.
    void SetUp() override {
        NoticesTest::SetUp();
        chosenFile = testenv::Root() + QStringLiteral("/event.png");
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(QColor(200, 80, 40));
        ASSERT_TRUE(img.save(chosenFile, "PNG"));
    }
    // The dialogs are made on the main window, so they go first; the base TearDown destroys that
    // window.
    void TearDown() override {
        dialogs.Clear();
        NoticesTest::TearDown();
    }
    frm이벤트공지* Board() {
        MainWindow().TopCMD_Click(6);
        QCoreApplication::processEvents();
        return dynamic_cast<frm이벤트공지*>(MainWindow().LoadedScreen(6));
    }
    // The board with the entry opened from its "→".
    frm이벤트공지* Entry(const QString& number) {
        frm이벤트공지* b = Board();
        const int row = RowOf(*b->SPR0, number);
        // These checks are EXPECT because gtest's ASSERT works only in functions returning void. A
        // number that is not listed gives row 0 and is reported here, and the helper still runs on
        // to the click.
        EXPECT_GT(row, 0) << number.toStdString();
        ClickCell(*b->SPR0, 6, row);
        EXPECT_EQ(b->EventNum(), number);
        return b;
    }
    // A new entry of the kind (1 event, 2 notice) typed in, with the picture when asked.
    frm이벤트공지* New(int kind, const QString& title, bool picture = false) {
        frm이벤트공지* b = Board();
        // The kind is also the index of the command that starts such an entry. It has to come
        // before the typing and the save: a board with no kind chosen answers a save only with a
        // message asking for one.
        Click(*b, kind);
        Type(b->txt제목, title);
        Type(b->txt내용, QStringLiteral("내용"));
        if (picture) Click(*b, 3);
        return b;
    }
    // setUp fills in the dialog's fields. With open false the dialog is handed back unshown, so
    // that a road can make the showing itself, and the read it sends, the step under test.
    template <class D>
    D* Dialog(const std::function<void(D&)>& setUp, bool open = true) {
        return dialogs.Make<D>(&MainWindow(), setUp, open);
    }
    static void Show(ScreenBase& d) { EXPECT_TRUE(testenv::ShowOpened(d)); }
    frm고객의소리* List(bool open = true) {
        return Dialog<frm고객의소리>([](frm고객의소리&) {}, open);
    }
    // m_MemberID takes the number of the feedback entry here, such as "603", the same value the
    // shop keeps in ShopFeedback::number. It is set through setUp because the dialog reads its
    // entry when it opens.
    frm고객의소리_답변* Reply(const QString& number, bool open = true) {
        return Dialog<frm고객의소리_답변>([&](frm고객의소리_답변& d) { d.m_MemberID = number; }, open);
    }
    ShopData& shop() { return svc.shop().data(); }
    // Null means the shop no longer has the entry, which is how the tests prove a delete. The
    // pointer goes into the live list, so use it at once and do not keep it across a command that
    // changes the events.
    const ShopEvent* Stored(const QString& number) {
        for (const ShopEvent& e : shop().events)
            if (e.number == number) return &e;
        return nullptr;
    }
    // Counts instead of stopping at the first match, so an entry booked twice shows as 2 and not
    // merely as present.
    int Titled(const QString& title) {
        int n = 0;
        for (const ShopEvent& e : shop().events) n += e.title == title;
        return n;
    }

    testenv::TestDialogs dialogs;
};

// Builds the step for a case table: cmd(5) is a function that clicks command 5 of whatever screen
// it is given. The index is captured by value because the function is called long after cmd has
// returned.
const auto cmd = [](int i) { return [i](ScreenBase& s) { QTest::mouseClick(s.CMD(i), Qt::LeftButton); }; };

// Each case names the request whose answer is held back, how to reach the starting screen, the
// step that sends it and, where given, what must be true afterwards. One command can have several
// cases, since saving a new notice sends its picture and also reads the list again, and each of
// those waits is walked separately.
TEST_F(NoticeRoads, NothingElseActsWhileACommandWaits) {
    using roads::WaitCase;
    // The reply dialog a "답 변" opens is closed once it has read its entry.
    const auto answerThenClose = [](ScreenBase& s) {
        // Arranged before the click, because a modal dialog keeps the click from returning until
        // it is closed; set up afterwards, it would come too late to close it.
        testenv::WhenModal([](ScreenBase& d) { QTest::mouseClick(d.lblTerminate(), Qt::LeftButton); });
        QTest::mouseClick(s.CMD(1), Qt::LeftButton);
    };
    const QList<WaitCase> cases = {
        {"board opened from the bar", kEventList,
         [] {
             // Starts on another screen, so that the press on the bar's button 6 is what loads the
             // board and sends the list request.
             MainWindow().TopCMD_Click(7);
             return dynamic_cast<ScreenBase*>(MainWindow().LoadedScreen(7));
         },
         [](ScreenBase&) { QTest::mouseClick(MainWindow().TopCMD(6), Qt::LeftButton); },
         [](ScreenBase*) {
             // The screen the case started on is not the board, so the board is looked up again
             // instead of using the argument.
             auto* b = dynamic_cast<frm이벤트공지*>(MainWindow().LoadedScreen(6));
             ASSERT_NE(b, nullptr);
             EXPECT_EQ(b->SPR0->MaxRows(), 5);
         }},
        {"검색 하기", kEventList, [this] { return Board(); }, cmd(0)},
        {"→ opens an entry", kEventOne, [this] { return Board(); },
         [](ScreenBase& s) {
             auto& b = dynamic_cast<frm이벤트공지&>(s);
             ClickCell(*b.SPR0, 6, RowOf(*b.SPR0, "102"));
         },
         [](ScreenBase* s) { EXPECT_EQ(dynamic_cast<frm이벤트공지*>(s)->EventNum(), "102"); }},
        {"저장 of a new event", kEventAdd, [this] { return New(1, QStringLiteral("대기 중 이벤트")); }, cmd(5),
         [this](ScreenBase*) { EXPECT_EQ(Titled(QStringLiteral("대기 중 이벤트")), 1); }},
        {"저장 of a new notice: its picture", kUpload, [this] { return New(2, QStringLiteral("사진 공지"), true); }, cmd(5)},
        {"저장 of a new notice: the list again", kEventList, [this] { return New(2, QStringLiteral("또 공지")); }, cmd(5)},
        {"저장 of a change", kEventEdit,
         [this] {
             frm이벤트공지* b = Entry("104");
             Retype(b->txt제목, QStringLiteral("영업시간 변경"));
             return b;
         },
         cmd(5), [this](ScreenBase*) { EXPECT_EQ(Stored("104")->title, QStringLiteral("영업시간 변경")); }},
        {"삭 제", kEventEdit, [this] { return Entry("103"); }, cmd(6), [this](ScreenBase*) { EXPECT_EQ(Stored("103"), nullptr); }},
        {"feedback list opened", kFeedbackList, [this] { return List(false); }, [](ScreenBase& s) { Show(s); },
         [](ScreenBase* s) { EXPECT_EQ(dynamic_cast<frm고객의소리*>(s)->SPR0->MaxRows(), 12); }},
        {"검 색", kFeedbackList, [this] { return List(); }, cmd(0)},
        {"답 변: the entry", kFeedbackOne, [this] { return List(); }, answerThenClose},
        {"답 변 closed: the list again", kFeedbackList, [this] { return List(); }, answerThenClose},
        {"reply dialog opened", kFeedbackOne, [this] { return Reply("601", false); }, [](ScreenBase& s) { Show(s); },
         [](ScreenBase* s) { EXPECT_FALSE(dynamic_cast<frm고객의소리_답변*>(s)->txt내용->toPlainText().isEmpty()); }},
        {"답변 작성", kFeedbackReply,
         [this] {
             frm고객의소리_답변* d = Reply("603");
             Type(d->txt답변, QStringLiteral("감사합니다"));
             return d;
         },
         cmd(0)},
    };
    roads::WalkWaitRoads(svc, std::vector(cases.cbegin(), cases.cend()), "notices");
}

TEST_F(NoticeRoads, DeleteWhileAnotherEntryLoadsDeletesNothing) {
    frm이벤트공지* b = Entry("102");
    // Delete has to be on at this point; otherwise a press that sends nothing during the read
    // would prove nothing about the read.
    ASSERT_TRUE(b->CMD(6)->isEnabled());
    svc.clearRequests();
    bool pressed = false;
    // The first function runs while the answer for entry 104 is held back, and the second then
    // gives the shop's own answer, so the read still ends normally and the checks below see a
    // loaded entry.
    testsvc::HoldFirstReply(
        svc, kEventOne,
        [&] {
            // The editor was reset for the entry being read: nothing is open.
            QTest::mouseClick(b->CMD(6), Qt::LeftButton);
            pressed = true;
        },
        [this](const testsvc::Request& r) { return svc.shop().handle(r); });
    ClickCell(*b->SPR0, 6, RowOf(*b->SPR0, "104"));
    QCoreApplication::processEvents();
    // Without this, the zero requests below would also pass if the delete had never been pressed.
    ASSERT_TRUE(pressed);
    EXPECT_EQ(Requests(kEventEdit), 0);
    EXPECT_NE(Stored("102"), nullptr);
    EXPECT_NE(Stored("104"), nullptr);
    // The entry read is the one open, and a delete now acts on it alone.
    EXPECT_EQ(b->EventNum(), "104");
    EXPECT_EQ(BoxText(b->txt제목), QStringLiteral("매장 영업시간 안내"));
    Click(*b, 6);
    EXPECT_EQ(Last(kEventEdit).field("nums"), "104");
    EXPECT_NE(Stored("102"), nullptr);
}

// Each case tells how to count what the shop has booked, so that an answer that got lost after the
// shop stored the change can be told from one where nothing was stored. New entries are counted by
// their rows or pictures, changes by comparing the stored value.
TEST_F(NoticeRoads, AChangeWithoutAnAnswerIsNeverBookedTwiceAndARefusalIsNoSuccess) {
    using roads::OutcomeCase;
    int serial = 0;
    // Gives a new title on each call, "사진 공지1", then "사진 공지2", so that notices left by earlier
    // answers are not mistaken for the current one.
    const auto fresh = [&serial](const char* stem) { return QString::fromUtf8(stem) + QString::number(++serial); };
    const QStringList stored = {QStringLiteral("성공!")};
    const QString word = QStringLiteral("성공");
    // What a change of what is there leaves is taken back after each answer.
    const auto events = shop().events;
    // Holds its own copy of the events as they were before the first case, so one assignment
    // undoes both a changed title and a deleted entry.
    const auto eventsBack = [events](ShopData& d) { d.events = events; };
    const QString replyBefore = [this] {
        for (const ShopFeedback& f : shop().feedback)
            if (f.number == "603") return f.comment;
        return QString();
    }();
    QList<OutcomeCase> cases;
    // The title is the same in every walk, so Titled counts each booking made under it, a repeated
    // one included.
    cases << OutcomeCase{"저장 of a new event",
                         kEventAdd,
                         [this] { return New(1, QStringLiteral("새 이벤트")); },
                         cmd(5),
                         [this](testsvc::TestService&) { return Titled(QStringLiteral("새 이벤트")); },
                         stored,
                         cmd(5),
                         {},
                         word};
    // Counts the stored pictures and not the entries, because the upload is a request of its own
    // and can be repeated without a second notice appearing.
    cases << OutcomeCase{"저장 of a new notice: its picture",
                         kUpload,
                         [&, this] { return New(2, fresh("사진 공지"), true); },
                         cmd(5),
                         [this](testsvc::TestService&) { return int(shop().eventPictures.size()); },
                         stored,
                         cmd(5),
                         {},
                         roads::kNoWord};
    cases << OutcomeCase{"저장 of a change",
                         kEventEdit,
                         [this] {
                             frm이벤트공지* b = Entry("104");
                             Retype(b->txt제목, QStringLiteral("영업시간 변경"));
                             return b;
                         },
                         cmd(5),
                         booked::State(
                             [](ShopData& d) {
                                 for (const ShopEvent& e : d.events)
                                     if (e.number == "104") return e.title == QStringLiteral("영업시간 변경");
                                 return false;
                             },
                             eventsBack),
                         stored,
                         {},
                         {},
                         word};
    // Bookings are the entries missing against the saved list: with five before and four now, one
    // delete was booked. The count stops at 0, so a list grown by other cases does not give a
    // negative number.
    cases << OutcomeCase{"삭 제",
                         kEventEdit,
                         [this, eventsBack] {
                             // The events are put back before the board is opened, so that an
                             // earlier delete does not decide which entry stands in row 1.
                             svc.shop().with(eventsBack);
                             frm이벤트공지* b = Board();
                             ClickCell(*b->SPR0, 6, 1);
                             return b;
                         },
                         cmd(6),
                         booked::Counted([events](ShopData& d) { return std::max(0, int(events.size() - d.events.size())); },
                                         eventsBack),
                         stored,
                         {},
                         {},
                         word};
    cases << OutcomeCase{"답변 작성",
                         kFeedbackReply,
                         [this] {
                             frm고객의소리_답변* d = Reply("603");
                             d->txt답변->clear();  // a reply kept from an earlier case without an answer
                             Type(d->txt답변, QStringLiteral("준비하겠습니다"));
                             return d;
                         },
                         cmd(0),
                         booked::State(
                             [](ShopData& d) {
                                 for (const ShopFeedback& f : d.feedback)
                                     if (f.number == "603") return f.comment == QStringLiteral("준비하겠습니다");
                                 return false;
                             },
                             [replyBefore](ShopData& d) {
                                 // Writes back only this entry's comment, through a reference into
                                 // the shop's list; the other feedback stays as it is.
                                 for (ShopFeedback& f : d.feedback)
                                     if (f.number == "603") f.comment = replyBefore;
                             }),
                         {},
                         {},
                         {QStringLiteral("저장 실패!\r\n잠시 후 다시 이용해주세요.")},
                         word};
    roads::WalkOutcomeRoads(svc, std::vector(cases.cbegin(), cases.cend()), "notices");
}

// A pane whose read failed saves nothing it read: the board's entry (the editor is a blank
// new entry of no type, nothing is open to delete) and the reply dialog (its save stays off).
TEST_F(NoticeRoads, AFailedReadIsFollowedByNoSave) {
    struct Row {
        const char* pane;
        QString read;
        std::function<ScreenBase*()> open;
        QList<std::pair<int, QString>> saves;  // command, what it says (empty: it is off)
    };
    const QList<Row> rows = {
        {"board entry",
         kEventOne,
         [this] {
             frm이벤트공지* b = Entry("102");  // an entry open before: its delete was on
             // Set only after entry 102 has been read. Any earlier, that read would fail too, and
             // there would be no open entry for the failed one to replace.
             svc.setReply(kEventOne, QStringLiteral("error"), 500);
             ClickCell(*b->SPR0, 6, RowOf(*b->SPR0, "104"));
             return b;
         },
         {{5, QStringLiteral("이벤트 등록 또는 공지 등록을 먼저 눌러주세요.")}, {6, QString()}}},
        {"reply dialog",
         kFeedbackOne,
         [this] {
             // The dialog reads its entry as it opens, so the failing answer must be in place
             // before Reply makes it.
             svc.setReply(kFeedbackOne, QStringLiteral("error"), 500);
             frm고객의소리_답변* d = Reply("604");
             // Text is typed so that an empty box cannot be the reason why nothing is sent.
             Type(d->txt답변, QStringLiteral("덮어쓰기"));
             return d;
         },
         {{0, QString()}}},
    };
    int saves = 0, sent = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pane);
        boxes.shown.clear();
        ScreenBase* s = row.open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(boxes.shown, QStringList{"서버에 연결할 수 없습니다!"});
        for (const auto& [command, said] : row.saves) {
            ++saves;
            boxes.shown.clear();
            // Adds up all three saving paths, so a save that went out by the wrong one is caught
            // as well.
            const int before = Requests(kEventAdd) + Requests(kEventEdit) + Requests(kFeedbackReply);
            Click(*s, command);
            const int now = Requests(kEventAdd) + Requests(kEventEdit) + Requests(kFeedbackReply);
            sent += now - before;
            EXPECT_EQ(now, before) << command;
            // A command that is off must stay silent, while one that is on but refuses must show
            // exactly its one message.
            EXPECT_EQ(boxes.shown, said.isEmpty() ? QStringList() : QStringList{said}) << command;
        }
        // Takes the forced error away, so that the next pane starts with the shop's own answers.
        svc.clearReplies();
    }
    // Three saves are tried in all: commands 5 and 6 on the board and command 0 in the reply
    // dialog.
    std::printf("notices saves after a failed read: %d tried, %d sent\n", saves, sent);
    EXPECT_EQ(sent, 0);
    EXPECT_NE(Stored("102"), nullptr);
}

}  // namespace
