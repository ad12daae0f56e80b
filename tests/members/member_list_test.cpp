/*
 * Exercises the member list screen as a user would, with typed text, cell clicks and button clicks
 * against a loopback sample shop. A search fills the grid, a click in column 7 picks a member and
 * loads the detail card, and the member buttons then open dialogs for that pick. Results are read
 * from the widgets, from the requests the service recorded and from the day logs. The fixture
 * opens a new screen before each test, so request counts start at zero. A click that opens a modal
 * dialog needs a DialogWatcher made beforehand to close it.
 */
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/hostile_texts.h"
#include "common/roads.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_log.h"
#include "foundation/member_record.h"
#include "foundation/ui/member_dialog_frame.h"
#include "members/ui/frm_member_edit.h"
#include "members/ui/frm_register_shop.h"
#include "messaging/ui/frm_member_sms.h"
#include "members/member_list_fixture.h"
#include "platform/image_list.h"

using memberlist::DialogWatcher;
using memberlist::ListReply;
using memberlist::MemberListTest;

namespace {
const char* kSearch = "/program/SearchMember1.php";
const char* kDetail = "/program/SearchMember1Detail.php";

// Counts from the shop's own data, so the expected number of rows follows the sample members
// instead of a fixed figure.
int ShopMemberCount(testsvc::TestService& svc) { return int(svc.shop().data().members.size()); }
}  // namespace

// The fixture has already opened the screen once, so this reads the state before any input: an
// empty grid, an empty card and no request sent.
TEST_F(MemberListTest, FirstOpeningIsEmptyWithTheFocusInTheSearchLine) {
    EXPECT_EQ(screen->geometry(), QRect(0, 0, 1022, 654));
    // Polled rather than read once, so focus that arrives a few events after the opening still
    // counts.
    EXPECT_TRUE(testenv::WaitFor([&] { return screen->txt검색어->hasFocus(); }));
    EXPECT_EQ(grid().MaxRows(), 0);
    EXPECT_EQ(grid().MaxCols(), 7);
    const QStringList headers = {"NO", "AN", "이름", "휴대폰", "생일", "성별", "메모", "선택"};
    const int widths[] = {35, 35, 60, 120, 80, 40, 107, 60};
    // Column 0 is the row-number header and is not part of MaxCols, so 7 columns give the 8
    // headings 0 to 7. Column 1 is hidden, which is why its width is left out of the comparison.
    for (int c = 0; c <= 7; ++c) {
        EXPECT_EQ(grid().Text(c, 0), headers[c]);
        if (c != 1) {
            EXPECT_EQ(grid().ColWidth(c), widths[c]) << c;
        }
        EXPECT_TRUE(grid().HeaderOwnerDrawn(c)) << c;
    }
    EXPECT_TRUE(grid().ColHidden(1));
    EXPECT_EQ(grid().RowHeightPx(0), 30);
    for (QLabel* l : screen->DetailLabels()) EXPECT_TRUE(l->text().isEmpty());
    EXPECT_TRUE(svc.requests().isEmpty());
    // Faces: image 5 for the member buttons, image 2 for the others; "적립 하기" is hidden.
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(screen->CMD(i)->ReleasedFace(), (i >= 1 && i <= 9) ? 5 : 2) << i;
    EXPECT_FALSE(screen->CMD(frm회원관리::eCmd적립하기)->isVisibleTo(screen));
    EXPECT_EQ(screen->CMD(frm회원관리::eCmd검색)->Caption(), "검 색");
    EXPECT_EQ(screen->CMD(frm회원관리::eCmd내역)->Caption(), "내  역");
    // The maintenance buttons lie beyond the right edge; the duplicate check is hidden.
    EXPECT_GE(screen->cmd솔담채_회원번호_넣기->x(), 1022);
    // isVisibleTo reads the button's own show flag relative to the screen. It is true here
    // although the button starts at x 1022 or more, outside a screen 1022 wide.
    EXPECT_TRUE(screen->cmd솔담채_회원번호_넣기->isVisibleTo(screen));
    EXPECT_FALSE(screen->cmd이전적립_중복체크->isVisibleTo(screen));
    EXPECT_FALSE(screen->picShadow()->isVisible());
    EXPECT_FALSE(screen->picWait()->isVisible());
}

// The expected rows are worked out from the shop's members by name, in stored order. Grid rows
// count from 1 and the vector from 0, so row r pairs with hits[r - 1].
TEST_F(MemberListTest, EnterSearchesAndListsEveryHitInTheServersOrder) {
    TypeAndEnter(QStringLiteral("김"));
    ASSERT_EQ(Requests(kSearch), 1);
    // The whole body is compared as bytes: the search text travels as plain UTF-8, not
    // percent-encoded, and the field order is fixed.
    EXPECT_EQ(svc.lastRequest(kSearch).rawBody, QStringLiteral("ID=demo&PassWord=demo1234&textz=김").toUtf8());
    QVector<const ShopMember*> hits;
    for (const ShopMember& m : svc.shop().data().members)
        if (m.name.contains(QStringLiteral("김"))) hits << &m;
    // Guards the loop below against passing on an empty or tiny result.
    ASSERT_GT(hits.size(), 5);
    ASSERT_EQ(grid().MaxRows(), hits.size());
    for (int r = 1; r <= hits.size(); ++r) {
        EXPECT_EQ(grid().Text(1, r), hits[r - 1]->number);
        EXPECT_EQ(grid().Text(2, r), hits[r - 1]->name);
        EXPECT_EQ(grid().Text(7, r), "→");
    }
    EXPECT_TRUE(screen->txt검색어->text().isEmpty());
    EXPECT_EQ(grid().ActiveRow(), 1);
    EXPECT_EQ(grid().ActiveCol(), 2);
    EXPECT_TRUE(screen->lbl이름->text().isEmpty());  // no detail until a pick
    EXPECT_EQ(Requests(kDetail), 0);
    const QString log = testenv::ReadDayLog("_WinHttp");
    // The request carries the real password, but the log line must show it as asterisks.
    EXPECT_TRUE(log.contains(QStringLiteral("Load_회원검색() ... ") + svc.baseUrl() + kSearch + "?ID=demo&PassWord=****&textz=김"));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_회원검색() ... ResponseStr:\r\n<menubrrs>")));
}

// Both ways to search, Enter and the button, are tried on an empty line. The count stays at the 1
// request of the first search, and the active cell still goes back from the last row, column 5, to
// row 1, column 2.
TEST_F(MemberListTest, EmptySearchLineSendsNothingAndKeepsTheRows) {
    TypeAndEnter(QStringLiteral("박"));
    const int rows = grid().MaxRows();
    ASSERT_GT(rows, 0);
    grid().SetActiveCell(5, rows);
    TypeAndEnter(QString());
    ClickCmd(frm회원관리::eCmd검색);
    EXPECT_EQ(Requests(kSearch), 1);
    EXPECT_EQ(grid().MaxRows(), rows);
    EXPECT_EQ(grid().ActiveRow(), 1);
    EXPECT_EQ(grid().ActiveCol(), 2);
}

// A search without an answer (no reply, an error status, a dropped connection, the service's
// "실패") is not "no member": the screen says so and the list shown before stays.
TEST_F(MemberListTest, FailedSearchSaysSoAndKeepsTheListShown) {
    // The list from this good search is the one each failure below has to leave standing.
    TypeAndEnter(QStringLiteral("박"));
    const int rows = grid().MaxRows();
    ASSERT_GT(rows, 0);
    const QString first = grid().Text(2, 1);
    const testsvc::Reply failures[] = {testsvc::Reply::text(QStringLiteral("error"), 500),
                                       testsvc::Reply{200, {}, "text/html", 0, true}, testsvc::Reply::text(QStringLiteral("실패"))};
    for (const testsvc::Reply& r : failures) {
        svc.setReply(QString::fromLatin1(kSearch), r);
        // Made anew in each round, so every kind of failure must show exactly one message of its
        // own.
        ScopedMsgBoxAnswers boxes;
        TypeAndEnter(QStringLiteral("김"));
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("서버에 연결할 수 없습니다!")});
        EXPECT_EQ(grid().MaxRows(), rows);
        EXPECT_EQ(grid().Text(2, 1), first);
        // The typed text is cleared even when the search failed, so a retry means typing it again.
        EXPECT_TRUE(screen->txt검색어->text().isEmpty());
    }
    // An answer without members is an empty list, without a message.
    svc.setReply(QString::fromLatin1(kSearch), QStringLiteral("<none>"));
    ScopedMsgBoxAnswers boxes;
    TypeAndEnter(QStringLiteral("없는이름"));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(grid().MaxRows(), 0);
}

TEST_F(MemberListTest, AllMembersEmptiesTheLineFirstAndStarIsSentAsTyped) {
    screen->txt검색어->setText(QStringLiteral("이영희"));
    ClickCmd(frm회원관리::eCmd전체검색);
    // The leftover name must not reach the request. Unlike the search button, which sends nothing
    // for an empty line, this button does send the empty textz, and the shop answers with all its
    // members.
    EXPECT_EQ(svc.lastRequest(kSearch).field("textz"), "");
    EXPECT_EQ(grid().MaxRows(), ShopMemberCount(svc));
    EXPECT_GT(grid().MaxRows(), 200);  // enough to scroll through
    screen->txt검색어->setText(QStringLiteral("*"));
    ClickCmd(frm회원관리::eCmd검색);
    // The star has no special meaning on the way out: it is sent as an ordinary search text.
    EXPECT_EQ(svc.lastRequest(kSearch).field("textz"), "*");
    EXPECT_EQ(grid().MaxRows(), 0);  // the sample shop knows no member named "*"
    EXPECT_TRUE(screen->txt검색어->text().isEmpty());
}

TEST_F(MemberListTest, RowsShowTheReplyAsReceived) {
    // The second record lacks name, phone and memo on purpose: a missing field must give an empty
    // cell and must not take over the value of the record before it.
    svc.setReply(kSearch, QStringLiteral("<menubrrs>num[1]num name[가]name phone[010-1]phone memo[위!줄바꿈!아래]memo</menubrrs>"
                                         "<menubrrs>num[2]num sex[F]sex</menubrrs>"));
    // With this flag on, the select cell of row 1 reads "1→" instead of the bare arrow. SetUp
    // turns it off again for each test, so it does not carry over.
    gPatchDevChannel = true;
    TypeAndEnter(QStringLiteral("x"));
    ASSERT_EQ(grid().MaxRows(), 2);
    EXPECT_EQ(grid().Text(6, 1), QStringLiteral("위!줄바꿈!아래"));  // the marker as received
    EXPECT_EQ(grid().Text(3, 2), "");                                // never the phone of the row before
    EXPECT_EQ(grid().Text(5, 2), "F");
    EXPECT_EQ(grid().Text(7, 1), "1→");
    // Nothing matched: no rows, no message. A failed exchange says so (and the empty list stays).
    ScopedMsgBoxAnswers boxes;
    svc.setReply(kSearch, QStringLiteral("없음"));
    TypeAndEnter(QStringLiteral("y"));
    EXPECT_EQ(grid().MaxRows(), 0);
    EXPECT_TRUE(boxes.shown.isEmpty());
    svc.setReply(kSearch, QString(), 500);
    TypeAndEnter(QStringLiteral("z"));
    EXPECT_EQ(grid().MaxRows(), 0);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("서버에 연결할 수 없습니다!")});
}

// Enter starts a search only from the search line. The key goes to whichever widget really holds
// the focus after the events have run, and that widget must lose it without a request being sent.
TEST_F(MemberListTest, EnterElsewhereMovesToTheNextField) {
    screen->txt메모->setFocus();
    QCoreApplication::processEvents();
    QWidget* before = QApplication::focusWidget();
    QTest::keyClick(before, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), before);
    EXPECT_EQ(Requests(kSearch), 0);
}

// The card's point fields show the largest number the program accepts whole: no digit is cut
// by the label or by the tile around it.
TEST_F(MemberListTest, TheCardShowsTheLargestPointsWhole) {
    // 2147483647 is the largest signed 32-bit value and takes 13 characters with its separators,
    // the widest text a point field has to hold. The member's total is a number, while the other
    // four are stored as text under their reply tags.
    svc.shop().with([](ShopData& d) {
        ShopMember* m = d.memberByNumber(QStringLiteral("3001"));
        m->points = 2147483647;
        for (const char* tag : {"snspoint", "recommendpoint", "finishpointnumber", "buypoint"})
            m->extra[QString::fromUtf8(tag)] = QStringLiteral("2147483647");
        return 0;
    });
    TypeAndEnter(QStringLiteral("01012345678"));
    ASSERT_EQ(grid().MaxRows(), 1);
    ClickCell(7, 1);
    ASSERT_EQ(Requests(kDetail), 1);
    for (QLabel* l : {screen->lbl총포인트, screen->lblSNS적립, screen->lbl추천적립, screen->lbl소멸포인트, screen->lbl구매포인트}) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_EQ(l->text(), "2,147,483,647");
        // A label can be wider than the part its parent leaves visible, so the text is measured
        // against the overlap. If the tile were 100 wide, the label's 111 would count as 100 only.
        const QRect shown = l->geometry().intersected(l->parentWidget()->rect());
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), shown.width());
        EXPECT_EQ(l->geometry(), QRect(0, 35, 111, 27));  // the layout stays
    }
}

// Follows one pick from the click to the card: only column 7 sends the detail request, and the
// reply is then formatted for display, with separators in the points, short dates and line breaks
// in the memo.
TEST_F(MemberListTest, PickingTheSelectCellLoadsTheDetail) {
    svc.shop().with([](ShopData& d) {
        ShopMember* m = d.memberByNumber(QStringLiteral("3001"));
        // The marker between the two lines becomes a real line break in the card's memo box,
        // whereas the grid's memo column shows it as received.
        m->memo = QStringLiteral("첫 줄!줄바꿈!둘째 줄");
        m->extra[QStringLiteral("snsi")] = QStringLiteral("Y");
        m->extra[QStringLiteral("snsb")] = QStringLiteral("y");
        m->extra[QStringLiteral("snspoint")] = QStringLiteral("1500");
        return 0;
    });
    TypeAndEnter(QStringLiteral("01012345678"));
    ASSERT_EQ(grid().MaxRows(), 1);
    ClickCell(2, 1);  // any other cell leaves the detail alone
    ClickCell(6, 1);
    EXPECT_EQ(Requests(kDetail), 0);
    EXPECT_TRUE(screen->m_CheckNum.isEmpty());
    ClickCell(7, 1);
    ASSERT_EQ(Requests(kDetail), 1);
    EXPECT_EQ(svc.lastRequest(kDetail).rawBody, QByteArray("ID=demo&PassWord=demo1234&numt=3001"));
    EXPECT_EQ(screen->m_CheckNum, "3001");
    EXPECT_EQ(screen->lbl이름->text(), QStringLiteral("김민수"));
    EXPECT_EQ(screen->lbl전화->text(), "010-1234-5678");
    EXPECT_EQ(screen->lbl총포인트->text(), "12,500");
    EXPECT_EQ(screen->lblSNS적립->text(), "1,500");
    EXPECT_EQ(screen->lbl추천적립->text(), "");  // 0 shows empty
    EXPECT_EQ(screen->lbl최초방문->text(), "23.05.02");
    EXPECT_EQ(screen->lbl최종방문->text(), "24.03.08");
    EXPECT_EQ(screen->lbl총방문수->text(), "23");
    EXPECT_EQ(screen->lbl보유쿠폰->text(), "2");
    EXPECT_EQ(screen->lbl회원등급->text(), QStringLiteral("실버"));
    EXPECT_EQ(screen->txt메모->toPlainText(), QStringLiteral("첫 줄\n둘째 줄"));
    EXPECT_TRUE(screen->Check1->isChecked());
    EXPECT_FALSE(screen->Check2->isChecked());
    EXPECT_FALSE(screen->Check3->isChecked());  // only exactly "Y" ticks
    // The boxes only display what the service says, so the user cannot tick them.
    EXPECT_FALSE(screen->Check1->isEnabled());
    // Header row and row numbers do nothing.
    QTest::mouseClick(grid().horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(grid().columnViewportPosition(7) + 5, 10));
    // The handler is called directly for positions outside the data: the header row, the
    // row-number column, and row 2 of a grid that has only one row. The request count must stay at
    // 1.
    screen->SPR_Click(7, 0);
    screen->SPR_Click(0, 1);
    screen->SPR_Click(7, 2);
    EXPECT_EQ(Requests(kDetail), 1);
}

// Emptying comes before the load, so when the second read fails the card is blank and does not
// show the first member's data under the second member's number.
TEST_F(MemberListTest, ANewPickEmptiesTheDetailFirst) {
    TypeAndEnter(QStringLiteral("010"));
    ASSERT_GE(grid().MaxRows(), 2);
    ClickCell(7, 1);
    ASSERT_FALSE(screen->lbl이름->text().isEmpty());
    // Set only after the first pick, so that one loads normally and there is something on the card
    // to clear.
    svc.setReply(kDetail, QString(), 500);  // the second load fails
    ScopedMsgBoxAnswers boxes;
    ClickCell(7, 2);
    // The pick moves to the new member even though the detail could not be read.
    EXPECT_EQ(screen->m_CheckNum, grid().Text(1, 2));
    for (QLabel* l : screen->DetailLabels()) EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
    // ... and says why it stays empty.
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("서버에 연결할 수 없습니다!")});
}

// Runs each member button through the same round: shadow up, dialog opened with the right member,
// shadow down, button enabled again, and a detail reload only where the table says so.
TEST_F(MemberListTest, MemberDialogsOpenOverTheShadowAndSomeReloadTheDetail) {
    TypeAndEnter(QStringLiteral("01012345678"));
    ClickCell(7, 1);
    ASSERT_EQ(Requests(kDetail), 1);
    const struct {
        int cmd;
        const char* dialog;
        bool reload;
    } cases[] = {
        {frm회원관리::eCmd정보수정, "frmMvk회원수정", true},     {frm회원관리::eCmd포인트증정, "frmMvk포인트증정", true},
        {frm회원관리::eCmd포인트구매, "frmMvk포인트구매", true}, {frm회원관리::eCmd쿠폰증정, "frmMvk쿠폰증정", true},
        {frm회원관리::eCmd보유쿠폰, "frmMvk보유쿠폰", false},    {frm회원관리::eCmd보유포인트, "frmMvk보유포인트", false},
        {frm회원관리::eCmd문자전송, "frmMvk문자전송", false},    {frm회원관리::eCmd내역, "frmMvk사용내역", false},
    };
    for (const auto& c : cases) {
        const int before = Requests(kDetail);
        bool shadowUp = false;
        QStringList handed;  // what the dialog was given
        // The click does not return while the modal dialog is up, so everything about the open
        // dialog is read here, from the watcher's timer. The watcher then unloads the dialog,
        // which lets the click finish.
        DialogWatcher watch([&](ScreenBase& dlg) {
            shadowUp = screen->picShadow()->isVisible();
            // Dialogs keep the member in different fields. Those built on the common frame give
            // the number, the edit dialog number and phone, and the message dialog the phone twice
            // and then the number; the order must match the expected list below.
            if (auto* l = dynamic_cast<MemberDialogFrame*>(&dlg); l && l->pht) handed << l->pht->text();
            if (auto* e = dynamic_cast<frmMvk회원수정*>(&dlg)) handed << e->pht->text() << e->lbl전화->text();
            if (auto* m = dynamic_cast<frmMvk문자전송*>(&dlg)) handed << m->m_CalleeNO << m->phonet->text() << m->numt->text();
        });
        ClickCmd(c.cmd);
        EXPECT_EQ(watch.names, QStringList{QString::fromUtf8(c.dialog)});
        const QStringList want = c.cmd == frm회원관리::eCmd정보수정   ? QStringList{"3001", "010-1234-5678"}
                                 : c.cmd == frm회원관리::eCmd문자전송 ? QStringList{"010-1234-5678", "010-1234-5678", "3001"}
                                                                      : QStringList{"3001"};
        EXPECT_EQ(handed, want) << c.dialog;
        EXPECT_TRUE(shadowUp) << c.dialog;
        EXPECT_FALSE(screen->picShadow()->isVisible()) << c.dialog;
        EXPECT_TRUE(screen->CMD(c.cmd)->isEnabled());
        // The purchase reads the member itself when it opens, then the list reloads.
        const int own = c.cmd == frm회원관리::eCmd포인트구매 ? 1 : 0;
        // Worked out per button: the purchase gives 1 + 1 = 2 requests, the edit 1 + 0 = 1, and
        // the list of held coupons 0.
        EXPECT_EQ(Requests(kDetail) - before, (c.reload ? 1 : 0) + own) << c.dialog;
        if (c.reload) {
            EXPECT_EQ(svc.lastRequest(kDetail).field("numt"), "3001");
        }
    }
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("CMD_Click Start CMD(0 eCmd정보수정).Enabled := True")));
}

// The shop's data is changed directly and the dialog is closed untouched, so the new name can only
// come from the reload. The phone label keeps the text it had at the pick, even though the shop
// now holds another number.
TEST_F(MemberListTest, ReloadAfterAnEditKeepsThePhoneShown) {
    TypeAndEnter(QStringLiteral("01012345678"));
    ClickCell(7, 1);
    svc.shop().with([](ShopData& d) {
        ShopMember* m = d.memberByNumber(QStringLiteral("3001"));
        m->phone = QStringLiteral("01099990000");
        m->name = QStringLiteral("김민수2");
        return 0;
    });
    DialogWatcher watch;
    ClickCmd(frm회원관리::eCmd정보수정);
    EXPECT_EQ(screen->lbl이름->text(), QStringLiteral("김민수2"));
    EXPECT_EQ(screen->lbl전화->text(), "010-1234-5678");
}

TEST_F(MemberListTest, RegistrationOpensWithoutShadowAndNothingReloads) {
    // Starts as true so that a dialog that never came up fails the check as well; the callback has
    // to run to make it false.
    bool shadowUp = true;
    DialogWatcher watch([&](ScreenBase&) { shadowUp = screen->picShadow()->isVisible(); });
    ClickCmd(frm회원관리::eCmd회원등록);
    EXPECT_EQ(watch.names, QStringList{"frmMvk회원등록_매장"});
    EXPECT_FALSE(shadowUp);
    EXPECT_EQ(Requests(kSearch) + Requests(kDetail), 0);
}

// The hidden button cannot be clicked with the mouse, so the handler is called directly. It writes
// its log line and sends nothing.
TEST_F(MemberListTest, HiddenAccumulateButtonOnlyLogsAndABusyButtonIsRefused) {
    screen->CMD_Click(frm회원관리::eCmd적립하기);
    EXPECT_TRUE(svc.requests().isEmpty());
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("CMD_Click Start CMD(6 eCmd적립하기).Enabled := True\r\n")));
    // A disabled button means its click is still being handled. A second call must log the state,
    // do no work and leave the button disabled, since enabling it belongs to the call that
    // disabled it.
    screen->CMD(frm회원관리::eCmd검색)->setEnabled(false);
    screen->txt검색어->setText(QStringLiteral("김"));
    screen->CMD_Click(frm회원관리::eCmd검색);
    EXPECT_EQ(Requests(kSearch), 0);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("CMD_Click Start CMD(10 eCmd검색).Enabled := False")));
    EXPECT_FALSE(screen->CMD(frm회원관리::eCmd검색)->isEnabled());
}

// The command bar overwrites m_CheckNum at each opening, so the buttons must not take that value
// for a member, neither before the first pick nor after one.
TEST_F(MemberListTest, ReopeningKeepsListDetailAndPick) {
    screen->m_CheckNum = QStringLiteral("6");  // what the command bar writes: no member for the buttons
    Open();
    {
        // Nothing has been picked yet, so the "6" must not open a dialog for a member of that
        // number.
        DialogWatcher watch;
        ClickCmd(frm회원관리::eCmd보유쿠폰);
        EXPECT_TRUE(watch.nothingOpened());
    }
    TypeAndEnter(QStringLiteral("이"));
    const int rows = grid().MaxRows();
    ClickCell(7, 2);
    const QString name = screen->lbl이름->text();
    const QString picked = screen->m_CheckNum;
    screen->txt메모->setFocus();
    screen->m_CheckNum = QStringLiteral("6");
    Open();
    EXPECT_TRUE(testenv::WaitFor([&] { return screen->txt검색어->hasFocus(); }));
    EXPECT_EQ(grid().MaxRows(), rows);
    EXPECT_EQ(screen->lbl이름->text(), name);
    // The dialog must receive the number picked in the grid, although m_CheckNum was set to "6"
    // before the reopening.
    DialogWatcher watch([&](ScreenBase& dlg) { EXPECT_EQ(dynamic_cast<MemberDialogFrame&>(dlg).pht->text(), picked); });
    ClickCmd(frm회원관리::eCmd보유쿠폰);
    EXPECT_EQ(watch.names.size(), 1);
    EXPECT_EQ(Requests(kSearch), 1);
    EXPECT_EQ(Requests(kDetail), 1);
    const QString log = testenv::ReadDayLog();
    // Three activations: one from SetUp and two from the Open calls here. The search and the
    // detail were each requested once, so reopening reads nothing again.
    EXPECT_EQ(log.count(QStringLiteral("  [frm회원관리→Form_Activate] Enter")), 3);
}

// The picture goes away on press and comes back on release, which is how the button looks pushed
// in.
TEST_F(MemberListTest, ButtonFacesComeOffWhileHeld) {
    CmdPanel* p = screen->CMD(frm회원관리::eCmd포인트증정);
    ASSERT_TRUE(p->HasPicture());
    DialogWatcher watch;  // the release is a click (no member picked: nothing opens)
    QTest::mousePress(p, Qt::LeftButton);
    EXPECT_FALSE(p->HasPicture());
    QTest::mouseRelease(p, Qt::LeftButton);
    EXPECT_TRUE(p->HasPicture());
    p->setEnabled(false);  // a disabled panel keeps its face
    QTest::mousePress(p, Qt::LeftButton);
    EXPECT_TRUE(p->HasPicture());
}

TEST_F(MemberListTest, MemberButtonsWaitForAPick) {
    ScopedMsgBoxAnswers boxes;
    DialogWatcher watch;
    // Index 6 is left out because that button is hidden, and 10 is the search, which needs no
    // pick. The rest must do nothing without a member, show no message and stay enabled.
    for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 9}) {
        ClickCmd(i);
        EXPECT_TRUE(screen->CMD(i)->isEnabled()) << i;
    }
    EXPECT_TRUE(watch.nothingOpened());
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(svc.requests().isEmpty());
}

// Walks the withdrawal through its outcomes in order: declined, accepted, refused by the server
// the second time, and held up by pending orders. The steps build on each other, because the
// refusal needs the member to be withdrawn already.
TEST_F(MemberListTest, WithdrawalFromTheList) {
    const char* kOut = "/program/memberoutShop.php";
    const char* kForced = "/program/memberoutShopAdmin.php";
    TypeAndEnter(QStringLiteral("01012345678"));
    ClickCell(7, 1);
    {
        ScopedMsgBoxAnswers no(false);
        ClickCmd(frm회원관리::eCmd회원탈퇴);
        ASSERT_EQ(no.shown.size(), 1);
        EXPECT_EQ(no.shown[0],
                  QStringLiteral("해당회원을 탈퇴처리 하시겠습니까?\r\n탈퇴하면 보유한 쿠폰, 포인트가 모두 소멸됩니다."));
        EXPECT_EQ(Requests(kOut), 0);
    }
    {
        ScopedMsgBoxAnswers yes(true);
        ClickCmd(frm회원관리::eCmd회원탈퇴);
        ASSERT_EQ(Requests(kOut), 1);
        EXPECT_EQ(svc.lastRequest(kOut).rawBody, QByteArray("ID=demo&PassWord=demo1234&mnum=3001"));
        EXPECT_EQ(yes.shown.size(), 1);  // a success shows nothing of its own
    }
    // The list and the detail still show the member.
    EXPECT_EQ(grid().MaxRows(), 1);
    EXPECT_EQ(screen->lbl이름->text(), QStringLiteral("김민수"));
    EXPECT_EQ(svc.shop().data().memberByNumber("3001")->extra.value("withdrawn"), "Y");
    {
        ScopedMsgBoxAnswers yes(true);  // a second time the server refuses
        ClickCmd(frm회원관리::eCmd회원탈퇴);
        // The confirmation question is shown first, so the refusal is the last message.
        EXPECT_EQ(yes.shown.last(), QStringLiteral("실패! 다시 시도해주세요."));
    }
    // Pending orders: the second question, declined, then accepted.
    svc.shop().with([](ShopData& d) { return d.memberByNumber("3002")->extra["pending"] = "4,1,2,0,1"; });
    TypeAndEnter(QStringLiteral("01098765432"));
    ClickCell(7, 1);
    {
        // Yes to the first question and no to the second. The first yes is needed to learn of the
        // pending orders; the no must keep the forced request from being sent.
        ScopedMsgBoxAnswers answers(true, {true, false});
        ClickCmd(frm회원관리::eCmd회원탈퇴);
        ASSERT_EQ(answers.shown.size(), 2);
        // The five numbers of "4,1,2,0,1" fill the text in order: 4 in total, then 1, 2, 0 and 1
        // for the four kinds of order, which add up to 4.
        EXPECT_EQ(answers.shown[1],
                  QStringLiteral("대기중인 주문건이 있습니다.\n총 : 4개\n포장 : 1개\n예약 : 2개\n웨이팅 : 0개\n배달 : 1개"
                                 "\r\n탈퇴하면 보유한 쿠폰,포인트,주문건이 모두 소멸됩니다.\r\n\r\n그래도 탈퇴 하시겠습니까?"));
        EXPECT_EQ(Requests(kForced), 0);
    }
    {
        // Yes to both questions. The ordinary request is tried again first, and only the second
        // yes leads to the forced one.
        ScopedMsgBoxAnswers answers(true);
        ClickCmd(frm회원관리::eCmd회원탈퇴);
        ASSERT_EQ(Requests(kForced), 1);
        EXPECT_EQ(svc.lastRequest(kForced).field("mnum"), "3002");
        EXPECT_EQ(answers.shown.size(), 2);
    }
    const QString log = testenv::ReadDayLog("_WinHttp");
    EXPECT_TRUE(
        log.contains(QStringLiteral("회원탈퇴_처리(2) ... ") + svc.baseUrl() + kForced + "?ID=demo&PassWord=****&mnum=3002"));
}

TEST_F(MemberListTest, AMissingFaceStopsTheSkinButTheScreenStillLoads) {
    // The image list is shared with other screens, so the face is kept here and put back right
    // after the constructor, the only moment at which it has to be missing.
    const QPixmap face = ImgBtn3().ListImage(5);
    ImgBtn3().Remove(5);
    auto* second = new frm회원관리(host.get());
    ImgBtn3().Set(5, face);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("e)frm회원관리->Func_ReadSkin")));
    EXPECT_EQ(second->geometry(), QRect(0, 0, 1022, 654));
    // The border panel lies one pixel outside the grid on each side: a grid at (10, 10) sized 100
    // by 50 would have a border at (9, 9) sized 102 by 52. This shows that the layout was still
    // done after the skin stopped.
    EXPECT_EQ(second->BD0->geometry(), second->SPR0->geometry().adjusted(-1, -1, 1, 1));
    delete second;
}

TEST_F(MemberListTest, ARedirectOrAnErrorStatusIsAFailedReadWhateverItsPageHolds) {
    // A fresh screen each time, so that nothing shown comes from the walk before.
    const auto fresh = [this](std::function<void()> act) {
        // The returned function runs after fresh has ended, so it holds its own copy of act. It
        // also replaces the fixture's screen pointer, because the typing and clicking helpers work
        // through that pointer.
        return [this, act] {
            delete screen;
            screen = new frm회원관리(host.get());
            Open();
            act();
            return screen;
        };
    };
    const QStringList noServer = {QStringLiteral("서버에 연결할 수 없습니다!")};
    // The search types only "김민", so the full name "김민수" on the screen can come from a reply
    // alone. In the same way "12,500" is the points text that only a loaded card would show.
    const std::vector<roads::ReadCase> cases = {
        {QStringLiteral("member search"),
         QString::fromLatin1(kSearch),
         QStringLiteral("김민수"),
         fresh([this] { TypeAndEnter(QStringLiteral("김민")); }),
         noServer,
         {},
         [](ScreenBase*) {}},
        {QStringLiteral("member detail"),
         QString::fromLatin1(kDetail),
         QStringLiteral("12,500"),
         fresh([this] {
             // The detail can be reached only through a listed row, so the walk searches first and
             // then picks.
             TypeAndEnter(QStringLiteral("01012345678"));
             ClickCell(7, 1);
         }),
         noServer,
         {},
         [](ScreenBase*) {}},
    };
    roads::WalkReadRoads(svc, cases, "member list");
}

// A member's self-typed name, grade and memo that read as markup: the member screen's card shows
// their characters, opens no file and keeps memory flat.
TEST_F(MemberListTest, AMembersTextsAreShownAsTheirCharacters) {
    hostile::ForEachText([&](const QString& text) -> QWidget* {
        svc.shop().with([&](ShopData& d) {
            ShopMember* kim = d.memberByNumber(QStringLiteral("3001"));
            kim->name = text;
            kim->grade = text;
            kim->memo = text;
        });
        // Clears the count of the text before, so that exactly one detail request is expected for
        // each text.
        svc.clearRequests();
        TypeAndEnter(QStringLiteral("01012345678"));
        EXPECT_EQ(grid().MaxRows(), 1);
        EXPECT_EQ(grid().Text(2, 1), text);
        ClickCell(7, 1);
        EXPECT_EQ(Requests(kDetail), 1);
        for (QLabel* l : {screen->lbl이름, screen->lbl회원등급}) {
            EXPECT_EQ(l->text(), text);
            // text() returns the same string whether a label renders markup or not, and a QLabel
            // by default guesses the format from the content. Only the plain format makes sure the
            // characters themselves are drawn.
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
        }
        EXPECT_EQ(screen->txt메모->toPlainText(), MemoForDisplay(text));
        return host.get();
    });
    hostile::ExpectOneLinePerCall(DayLogPath(QStringLiteral("_WinHttp")));
}
