// The visit-cycle analysis as a user meets it: the command bar, the four tables, a row's
// members and the send panel, against the loopback sample shop.
#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTcpServer>

#include "analysis/analysis_fixture.h"
#include "analysis/ui/frm_cycle_analysis.h"
#include "analysis/ui/frm_cycle_result.h"
#include "bulk/ui/frm_referral_detail.h"
#include "common/boxes_over_waits.h"
#include "common/roads.h"

using analysistest::AnalysisTest;

namespace {
// Both paths are relative to the service's base URL. The same text keys the canned replies, the
// request counts and the last request kept by svc, and is joined to svc.baseUrl() where a full
// address is needed.
const char* kCycle = "/vbPHP/MemberAnalyzeLoading3.php";
const char* kSend = "/program/sendCouponSMS.php";

// Shared access to the two screens. Tables are numbered 1 to 4 and rows from 0; column 1 holds the
// caption and columns 2 to 5 the figures. The screens are looked up on each call rather than kept,
// so a screen that has closed shows up as null.
class CycleTest : public AnalysisTest {
protected:
    frm주기분석* Cycle() { return dynamic_cast<frm주기분석*>(MainWindow().LoadedScreen(4)); }
    frm주기분석_결과* Result() { return MainWindow().LoadedChildScreen<frm주기분석_결과>(); }
    // Dereferences Cycle() without a check, so a test has to open the screen with ClickBar(4)
    // first.
    QString Cell(int table, int col, int row) { return Cycle()->ListText(table, col, row)->text(); }
    // The shop's own reply for a period, fetched beside the screen.
    QString ShopReply(const char* months) {
        // This is a real request: it raises svc.count(kCycle) by one and becomes the last request,
        // so a test that counts searches must count this one too.
        return GetWinHttp(svc.baseUrl() + kCycle,
                          QStringLiteral("ID=demo&PassWord=demo1234&SettingText1=") + QString::fromLatin1(months));
    }
    // A mismatch prints table, column and row run together: "223" is table 2, column 2, row 3.
    void ExpectCells(const cycle::CycleCells& c) {
        for (int table = 1; table <= 4; ++table)
            for (int r = 0; r < cycle::kRows[table]; ++r)
                for (int col = 2; col <= 5; ++col) EXPECT_EQ(Cell(table, col, r), c.at(table, col, r)) << table << col << r;
    }
    // Opens the members behind a row's button.
    frm주기분석_결과* OpenRow(int table, int which, int row) {
        // The return value is whatever result screen is loaded after the click. If the row
        // refuses, that is the screen from an earlier row, or null, so a non-null pointer alone
        // does not prove that this row opened.
        Click(Cycle()->ListButton(table, which, row));
        return Result();
    }
};

// Builds a member list in the shop's tagged form, with n records numbered from first. Member 11
// gets phone 010-2000-0011 and birthday 01.12; the modulo keeps the day between 1 and 28. The
// leading "head " stands before the first record and must not turn into a row.
QString Members(int n, int first = 1) {
    QString out = QStringLiteral("head ");
    for (int i = first; i < first + n; ++i)
        out += QStringLiteral("num[%1]num name[회원%1]name level[일반]level phone[010-2000-%2]phone sex[여]sex age[30]age "
                              "birthdays[01.%3]birthdays ")
                   .arg(i)
                   .arg(i, 4, 10, QLatin1Char('0'))
                   .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    return out;
}
}  // namespace

TEST_F(CycleTest, LayoutOfTheTablesBeforeAnyFigures) {
    // Must be set before the screen opens, because opening it searches at once. This answer
    // carries no figures, so the cells stay empty and the bare layout can be checked.
    svc.setReply(kCycle, QStringLiteral("없어"));
    ClickBar(4);
    frm주기분석* s = Cycle();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->geometry(), QRect(0, 0, 1022, 654));
    EXPECT_EQ(MainWindow().lbl현재작업()->text(), QStringLiteral("[ 주기분석 ]"));
    ASSERT_EQ(svc.count(kCycle), 1);
    // The raw body pins the order of the fields as well as their values, and shows that the option
    // ticked at opening asks for 6 months.
    EXPECT_EQ(svc.lastRequest(kCycle).rawBody, QByteArray("ID=demo&PassWord=demo1234&SettingText1=6"));
    EXPECT_TRUE(s->Option1->isChecked());
    EXPECT_EQ(s->CMD(0)->Caption(), QStringLiteral("검색 하기"));
    EXPECT_EQ(s->CMD(0)->geometry(), QRect(915, 10, 95, 39));
    // Entry 0 is a filler in both arrays, so that they can be indexed by the table numbers 1 to 4.
    const int rows[5] = {0, 4, 7, 4, 10};
    const QPoint firstRow[5] = {{}, {20, 117}, {20, 320}, {563, 117}, {563, 320}};
    for (int table = 1; table <= 4; ++table) {
        ASSERT_EQ(s->ListRows(table), rows[table]);
        for (int r = 0; r < rows[table]; ++r) {
            QWidget* holder = s->ListHolder(table, r);
            // Rows step by 32 px but are 33 px high, so neighbours share one pixel line. Row 3 of
            // table 2, for instance, starts at y = 320 + 96 = 416. This is also why just the first
            // row draws a top line.
            EXPECT_EQ(holder->mapTo(s, QPoint(0, 0)), firstRow[table] + QPoint(0, 32 * r)) << table << r;
            EXPECT_EQ(holder->height(), 33);
            EXPECT_TRUE(holder->isVisibleTo(s));
            EXPECT_EQ(s->ListText(table, 1, r)->text(), cycle::RowCaption(table, r));
            for (int c = 2; c <= 5; ++c) EXPECT_TRUE(s->ListText(table, c, r)->text().isEmpty()) << table << c << r;
            // Table 2 splits its rows by sex and has two buttons in a row, 1 for the men and 2 for
            // the women; the other tables have one.
            for (int which = 1; which <= (table == 2 ? 2 : 1); ++which) {
                CmdPanel* b = s->ListButton(table, which, r);
                EXPECT_EQ(b->Caption(), QStringLiteral("SMS"));
                EXPECT_TRUE(b->HasPicture()) << table << r;
                EXPECT_EQ(b->ReleasedFace(), 1);
            }
            EXPECT_EQ(s->RowHasTopLine(table, r), r == 0);
        }
    }
    // The loop compares captions with RowCaption itself and would accept a wrong text there. These
    // two literals pin the wording, including the blank after "~" that one has and the other
    // lacks.
    EXPECT_EQ(s->ListText(4, 1, 1)->text(), QStringLiteral("~1000만원 이하"));
    EXPECT_EQ(s->ListText(4, 1, 2)->text(), QStringLiteral("~ 500만원 이하"));
    EXPECT_EQ(s->RowLines(2, 3), (QVector<int>{0, 88, 144, 208, 296, 360, 432, 520}));
    // The last spending row ends 6 px above the bottom of its panel.
    EXPECT_EQ(s->ListHolder(4, 9)->geometry().bottom() + 1, 383);
    EXPECT_EQ(s->ListButton(2, 2, 0)->geometry(), QRect(436, 4, 81, 25));
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("  [frm주기분석→Form_Load] Enter")));
    EXPECT_TRUE(log.contains(QStringLiteral("  [frm주기분석→Form_Activate] Enter")));
    EXPECT_TRUE(log.contains(QStringLiteral("CMD_Click Start CMD(0).Enabled := True")));
    EXPECT_TRUE(log.contains(QStringLiteral("CMD_Click NextStep")));
    const QString http = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    // The log shows the request as a query string with the password masked, while the body checked
    // above carries the real one.
    EXPECT_TRUE(http.contains(QStringLiteral("Load_분석결과() ... ") + svc.baseUrl() + kCycle +
                              QStringLiteral("?ID=demo&PassWord=****&SettingText1=6")));
    EXPECT_TRUE(http.contains(QStringLiteral("Load_분석결과() ... ResponseStr:\r\n없어")));
    EXPECT_FALSE(s->picWait()->isVisible());
}

TEST_F(CycleTest, SearchesThePeriodAndAgainAtEveryOpening) {
    ClickBar(4);
    ASSERT_EQ(svc.count(kCycle), 1);
    // The expected cells come from the same rules the screen uses, applied to a second fetch and
    // starting from empty cells. What is tested is that the screen asked for the right period and
    // put each value in its place.
    ExpectCells(cycle::ApplyCycleReply(ShopReply("6"), cycle::CycleCells()));
    // Row 6 of table 2 is the total of the six age rows above it.
    EXPECT_EQ(Cell(2, 2, 6).toInt(), [&] {
        int sum = 0;
        for (int r = 0; r < 6; ++r) sum += Cell(2, 2, r).toInt();
        return sum;
    }());
    Click(Cycle()->Option3);
    EXPECT_EQ(svc.count(kCycle), 2);  // the fetch above; the option alone searches nothing
    ClickCmd(*Cycle(), 0);
    ASSERT_EQ(svc.count(kCycle), 3);
    EXPECT_EQ(svc.lastRequest(kCycle).field(QStringLiteral("SettingText1")), QStringLiteral("1"));
    ExpectCells(cycle::ApplyCycleReply(ShopReply("1"), cycle::CycleCells()));
    EXPECT_TRUE(Cycle()->CMD(0)->isEnabled());
    // Another screen and back: the screen searches again with the option the user left.
    const auto entries = [] { return testenv::ReadDayLog().count(QStringLiteral("  [frm주기분석→Form_Activate] Enter")); };
    // The log already holds the entry of the first opening, so the return to the screen is
    // measured as a difference.
    const qsizetype before = entries();
    ClickBar(1);
    ClickBar(4);
    // The five requests are the first opening, the fetch for 6 months, the button, the fetch for 1
    // month and this return to the screen.
    ASSERT_EQ(svc.count(kCycle), 5);
    EXPECT_EQ(svc.lastRequest(kCycle).field(QStringLiteral("SettingText1")), QStringLiteral("1"));
    EXPECT_TRUE(Cycle()->Option3->isChecked());
    EXPECT_EQ(entries(), before + 1);
    // A failed search changes nothing on the screen and says so, with the wait picture gone
    // from behind the box; the figures keep their period.
    const QString shown = Cell(3, 4, 3);
    // Two ways to fail, an error page with status 500 and a reply with drop set, must look the
    // same to the user.
    testsvc::Reply drop;
    drop.drop = true;
    for (const testsvc::Reply& failed : {testsvc::Reply::text(QStringLiteral("error"), 500), drop}) {
        svc.setReply(kCycle, failed);
        // The option is moved without a successful search after it, so the period named at the end
        // of this test must still be 1 month, that of the figures shown.
        Click(Cycle()->Option2);
        // Has to exist before the click, since the box comes up while the click is still being
        // handled.
        testenv::BoxesOverWaits boxes;
        ClickCmd(*Cycle(), 0);
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("서버에 연결할 수 없습니다!")});
        EXPECT_EQ(Cell(3, 4, 3), shown);
        EXPECT_TRUE(Cycle()->CMD(0)->isEnabled());
        EXPECT_FALSE(Cycle()->picWait()->isVisible());
    }
    svc.clearReplies();
    {
        // The service gone (its port closed): the same.
        QTcpServer closed;
        // Listening without a port number lets the system pick a free one. Once the server is
        // closed, nothing answers at that port, so the connection fails without relying on a fixed
        // number.
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        // The address is a global that the screens read, so it is set back below before the test
        // goes on.
        gServerBaseUrl = QStringLiteral("http://127.0.0.1:") + QString::number(closed.serverPort());
        closed.close();
        testenv::BoxesOverWaits boxes;
        ClickCmd(*Cycle(), 0);
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("서버에 연결할 수 없습니다!")});
        EXPECT_FALSE(Cycle()->picWait()->isVisible());
        gServerBaseUrl = svc.baseUrl();
    }
    // A total of "0" would make the button refuse, and the caption check below would then fail for
    // the wrong reason.
    ASSERT_NE(Cell(2, 2, 6), QStringLiteral("0"));
    ScopedMsgBoxAnswers none;
    frm주기분석_결과* r = OpenRow(2, 1, 6);
    EXPECT_TRUE(none.shown.isEmpty());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("주기 1개월, 연령대: 합계, 남성"));
}

TEST_F(CycleTest, AReplyMissingACountKeepsThatCellAndItsList) {
    ClickBar(4);
    const QString teens = Cell(2, 2, 0), thirties = Cell(2, 2, 2);
    // The names differ by one letter: aget10sex1 carries the count shown in the cell, aget10sext1
    // the list of members behind it.
    const QString list = Cycle()->StoredList(QStringLiteral("aget10sext1"));
    // Comparing two empty lists later would prove nothing.
    ASSERT_FALSE(list.isEmpty());
    // Only the men in their twenties: every other cell and list stays, the totals follow.
    svc.setReply(kCycle, QStringLiteral("있어 aget20sex1[7]aget20sex1"));
    ClickCmd(*Cycle(), 0);
    EXPECT_EQ(Cell(2, 2, 1), QStringLiteral("7"));
    EXPECT_EQ(Cell(2, 2, 0), teens);
    EXPECT_EQ(Cell(2, 2, 2), thirties);
    EXPECT_EQ(Cycle()->StoredList(QStringLiteral("aget10sext1")), list);
    // The total is added up from the cells on the screen, the kept ones included. It is the new 7
    // plus the five older counts, not just what the last reply held.
    int sum = 0;
    for (int r = 0; r < 6; ++r) sum += Cell(2, 2, r).toInt();
    EXPECT_EQ(Cell(2, 2, 6), QString::number(sum));
}

TEST_F(CycleTest, RowButtonsOpenTheMembersBehindTheirRow) {
    ClickBar(4);
    frm주기분석_결과* r = OpenRow(2, 1, 2);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->geometry(), QRect(0, 0, 1022, 654));
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("주기 6개월, 연령대: 30대, 남성"));
    // Cuts the stored raw text with the function under the screen, so count cell, stored list and
    // grid are checked against one another.
    const QVector<AnalysisMemberRow> rows = CutAnalysisList(Cycle()->StoredList(QStringLiteral("aget30sext1")));
    ASSERT_EQ(rows.size(), Cell(2, 2, 2).toInt());
    ASSERT_GT(rows.size(), 1);
    SpreadGrid& g = *r->SPR0;
    ASSERT_EQ(g.MaxRows(), rows.size());
    // Grid rows count from 1 because row 0 is the header, hence rows[i - 1]. Column 2 is the pick
    // and starts as "1", so a freshly opened list has all its members picked.
    for (int i = 1; i <= g.MaxRows(); ++i) {
        EXPECT_EQ(g.Text(1, i), rows[i - 1].num);
        EXPECT_EQ(g.Text(2, i), QStringLiteral("1"));
        EXPECT_EQ(g.Text(3, i), rows[i - 1].name);
        EXPECT_EQ(g.Text(5, i), rows[i - 1].phone);
        EXPECT_EQ(g.Text(6, i), QStringLiteral("남"));
    }
    EXPECT_TRUE(r->Chk전체선택->isChecked());
    EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(rows.size()));
    // A total of "0": nothing opens or changes.
    ASSERT_EQ(Cell(4, 4, 1), QStringLiteral("0"));
    // Brings the analysis to the front while the result screen stays loaded behind it, so r
    // remains valid and its caption can be compared.
    ClickBar(4);
    {
        ScopedMsgBoxAnswers boxes;
        Click(Cycle()->ListButton(4, 1, 1));
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("목록이 없습니다.")});
    }
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("주기 6개월, 연령대: 30대, 남성"));
    EXPECT_NE(FrontScreen(), r);
    // Another row while the list is open replaces it; the period named is that of the figures
    // on the screen, also after the option was changed without a search.
    Click(Cycle()->Option2);
    frm주기분석_결과* again = OpenRow(4, 1, 9);
    // The loaded screen is refilled, not replaced by a second one.
    EXPECT_EQ(again, r);
    EXPECT_EQ(FrontScreen(), r);
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("주기 6개월, 매출금액: ~ 10만원 이하"));
    EXPECT_EQ(r->SPR0->MaxRows(), Cell(4, 4, 9).toInt());
}

TEST_F(CycleTest, TheCountCellDecidesWhetherAListOpens) {
    // Before figures the cells are empty: a list opens, empty.
    svc.setReply(kCycle, QStringLiteral("없어"));
    ClickBar(4);
    frm주기분석_결과* r = OpenRow(1, 1, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("주기 6개월, 고객방문: 1주에 1회이상"));
    EXPECT_EQ(r->SPR0->MaxRows(), 0);
    EXPECT_EQ(r->lbl전송대상->text(), QStringLiteral("선택된 회원: 0명"));
    // The refusal goes by the exact text "0", not by the number: an empty cell and "00" both open.
    // The order matters too. The empty count comes right after "0" and opens, which shows that a
    // count sent empty overwrites the cell, whereas a count left out of the reply keeps it.
    struct Case {
        const char* men;
        bool opens;
    } cases[] = {{"0", false}, {"", true}, {"00", true}, {"3", true}};
    for (const Case& c : cases) {
        svc.setReply(kCycle, QStringLiteral("있어 aget10sex1[%1]aget10sex1 aget10sex2[0]aget10sex2 aget10sext1[%2]aget10sext1")
                                 .arg(QString::fromUtf8(c.men), Members(2)));
        // Going to the screen again runs a new search, which is how the reply of this case gets
        // into the cells.
        ClickBar(4);
        ScopedMsgBoxAnswers boxes;
        // A marker in the caption: opening the list overwrites it, a refusal leaves it.
        r->lblInfo->setText(QStringLiteral("kept"));
        Click(Cycle()->ListButton(2, 1, 0));
        EXPECT_EQ(boxes.shown.isEmpty(), c.opens) << c.men;
        EXPECT_EQ(r->lblInfo->text(), c.opens ? QStringLiteral("주기 6개월, 연령대: 10대, 남성") : QStringLiteral("kept"));
        if (c.opens) {
            // The grid follows the stored list, which has two members in all the cases, and not
            // the count, which reads "3" in the last one.
            EXPECT_EQ(r->SPR0->MaxRows(), 2);
        }
        // The women of the same row read "0": their button refuses.
        Click(Cycle()->ListButton(2, 2, 0));
        // The recorder spans both clicks, so a refused men's button and the refused women's button
        // add up to two boxes.
        EXPECT_EQ(boxes.shown.size(), c.opens ? 1 : 2);
    }
}

TEST_F(CycleTest, PicksToggleByTheirCellAndTheSelectAllBox) {
    svc.setReply(kCycle, QStringLiteral("있어 visitcycle1countsex1[5]visitcycle1countsex1 visitcycle1Text[%1]visitcycle1Text")
                             .arg(Members(5)));
    ClickBar(4);
    frm주기분석_결과* r = OpenRow(1, 1, 0);
    SpreadGrid& g = *r->SPR0;
    ASSERT_EQ(g.MaxRows(), 5);
    ClickCell(g, 2, 2);
    EXPECT_EQ(g.Text(2, 2), QStringLiteral("0"));
    // Unpicking one row clears the box without clearing the other picks, as the count of 4 on the
    // next line shows. Picking the row again brings the count back to 5 but does not tick the box.
    EXPECT_FALSE(r->Chk전체선택->isChecked());
    EXPECT_EQ(r->lbl전송대상->text(), QStringLiteral("선택된 회원: 4명"));
    ClickCell(g, 2, 2);
    EXPECT_EQ(g.Text(2, 2), QStringLiteral("1"));
    EXPECT_FALSE(r->Chk전체선택->isChecked());
    EXPECT_EQ(r->lbl전송대상->text(), QStringLiteral("선택된 회원: 5명"));
    // Other columns, the header and the row numbers change no pick.
    ClickCell(g, 5, 3);
    // The click still moves the active row, which the referral button relies on.
    EXPECT_EQ(g.ActiveRow(), 3);
    ClickCell(g, 2, 0);
    ClickCell(g, 0, 4);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(g.Text(2, i), QStringLiteral("1"));
    // The box, cleared by the toggle: one click picks every row, the next none.
    ClickCell(g, 2, 4);
    Click(r->Chk전체선택);
    EXPECT_TRUE(r->Chk전체선택->isChecked());
    EXPECT_EQ(r->lbl전송대상->text(), QStringLiteral("선택된 회원: 5명"));
    EXPECT_EQ(r->PickedCount(), 5);
    Click(r->Chk전체선택);
    EXPECT_FALSE(r->Chk전체선택->isChecked());
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(g.Text(2, i), QStringLiteral("0"));
    EXPECT_EQ(r->lbl전송대상->text(), QStringLiteral("선택된 회원: 0명"));
}

TEST_F(CycleTest, TheMessageCounterAndTheCouponChoice) {
    ClickBar(4);
    frm주기분석_결과* r = OpenRow(3, 1, 2);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->lblSMS_LMS->text().isEmpty());
    EXPECT_TRUE(r->lblSMS_Len->text().isEmpty());
    // Entry 0 means no coupon, so entry i of the combo box is row i - 1 of gCouponTable.
    ASSERT_EQ(r->cob쿠폰->count(), 1 + int(gCouponTable.size()));
    EXPECT_EQ(r->cob쿠폰->itemText(0), QStringLiteral("선택안함"));
    EXPECT_EQ(r->cob쿠폰->currentIndex(), 0);
    Type(r->txtSMS, QStringLiteral("안녕"));
    QTest::keyClick(r->txtSMS, Qt::Key_Return);
    EXPECT_EQ(r->MessageText(), QStringLiteral("안녕\r\n"));
    // Two Hangul syllables count two bytes each and the line break from Enter counts as CR and LF:
    // 4 + 2 = 6.
    EXPECT_EQ(r->lblSMS_Len->text(), QStringLiteral("6 Byte"));
    EXPECT_EQ(r->lblSMS_LMS->text(), QStringLiteral("SMS"));
    // 90 bytes is the last length that still goes as an SMS.
    r->SetMessageText(QString(90, 'a'));
    EXPECT_EQ(r->lblSMS_Len->text(), QStringLiteral("90 Byte"));
    Type(r->txtSMS, QStringLiteral("b"));
    EXPECT_EQ(r->lblSMS_LMS->text(), QStringLiteral("LMS"));
    // Above 90 bytes the counter changes its measure to the encoded size, in which these letters
    // take five bytes each: 91 * 5 = 455. The figure therefore jumps from 90 to 455 with one
    // keystroke.
    EXPECT_EQ(r->lblSMS_Len->text(), QStringLiteral("455 Byte"));
    // Past 3000 encoded: refused, the last accepted text comes back.
    r->SetMessageText(QString(600, 'a'));
    // 600 * 5 = 3000 is still accepted. The letter typed next would make 3005 and is taken back.
    EXPECT_EQ(r->lblSMS_Len->text(), QStringLiteral("3000 Byte"));
    {
        ScopedMsgBoxAnswers boxes;
        Type(r->txtSMS, QStringLiteral("c"));
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("3000 Byte 이상은 작성하실 수 없습니다.")});
    }
    EXPECT_EQ(r->MessageText(), QString(600, 'a'));
    EXPECT_EQ(r->lblSMS_Len->text(), QStringLiteral("3000 Byte"));
    // A coupon: its description, an LMS, the counter untouched.
    r->SetMessageText(QStringLiteral("쿠폰"));
    r->cob쿠폰->setCurrentIndex(1);
    // In a row of gCouponTable, column 3 is the description shown here and column 2 the number
    // sent with the message.
    EXPECT_EQ(r->CouponCaption(), gCouponTable[0][3]);
    EXPECT_FALSE(r->CouponCaption().isEmpty());
    EXPECT_EQ(r->lblSMS_LMS->text(), QStringLiteral("LMS"));
    // The text is just 4 bytes long, so the LMS above comes from the coupon and not from the
    // length.
    EXPECT_EQ(r->lblSMS_Len->text(), QStringLiteral("4 Byte"));
    r->SetMessageText(QString(500, 'a'));  // 2500 encoded, taken while the coupon is chosen
    {
        ScopedMsgBoxAnswers boxes;
        // Going back to no coupon measures the text already there against 2000. At 2500 the user
        // gets a box, but the choice still goes through: the description clears and the text is
        // neither cut nor restored.
        r->cob쿠폰->setCurrentIndex(0);
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("2000 Byte 이상은 작성하실 수 없습니다.")});
    }
    EXPECT_EQ(r->MessageText(), QString(500, 'a'));
    EXPECT_EQ(r->lblSMS_Len->text(), QStringLiteral("2500 Byte"));
    EXPECT_TRUE(r->CouponCaption().isEmpty());
    r->SetMessageText(QStringLiteral("짧게"));
    // With the coupon gone the length decides again.
    EXPECT_EQ(r->lblSMS_LMS->text(), QStringLiteral("SMS"));
}

TEST_F(CycleTest, SendsTheMessageWithACouponToThePickedMembers) {
    ClickBar(4);
    frm주기분석_결과* r = OpenRow(2, 2, 6);  // every woman with an age
    ASSERT_NE(r, nullptr);
    SpreadGrid& g = *r->SPR0;
    ASSERT_GE(g.MaxRows(), 3);
    ClickCell(g, 2, 2);  // one member left out
    r->cob쿠폰->setCurrentIndex(1);
    Type(r->txtSMS, QStringLiteral("이번 주 쿠폰을 드려요"));
    QTest::keyClick(r->txtSMS, Qt::Key_Return);
    Type(r->txtSMS, QStringLiteral("감사합니다"));
    // Taken before the send, because the charge is checked as a difference.
    const long balance = svc.shop().data().smsBalance;
    // A member without a mobile number a message can reach is left out, and the question says so.
    QStringList numbers, phones;
    int leftOut = 0;
    // Works out the expected recipients from the grid alone. The unpicked row is skipped before
    // its phone is looked at, so it does not count among those left out for a short number. Both
    // lists are filled together and stay parallel.
    for (int i = 1; i <= g.MaxRows(); ++i) {
        if (i == 2) continue;
        const QString phone = QString(g.Text(5, i)).remove('-');
        if (phone.size() < 10) {
            ++leftOut;
            continue;
        }
        numbers << g.Text(1, i);
        phones << phone;
    }
    // Without such a member in the sample shop, the question would not have to mention anyone left
    // out.
    EXPECT_GT(leftOut, 0);
    ScopedMsgBoxAnswers boxes(true);
    ClickCmd(*r, 1);
    // The order is part of the check: the question first, answered yes, then the outcome.
    EXPECT_EQ(boxes.shown, (QStringList{targeted_send::SendQuestion(leftOut), QStringLiteral("성공!")}));
    ASSERT_EQ(svc.count(kSend), 1);
    const testsvc::Request req = svc.lastRequest(kSend);
    EXPECT_EQ(req.fieldNames(),
              (QStringList{"ID", "PassWord", "bytec", "sendphonetext", "groupText", "couponNum", "couponText", "sendTEXT"}));
    // The length is that of the text as typed, before its line break becomes the marker. At two
    // bytes a syllable this is 21 + 2 + 10 = 33.
    EXPECT_EQ(req.field("bytec"), QString::number(LenMbcs(QStringLiteral("이번 주 쿠폰을 드려요\r\n감사합니다"))));
    EXPECT_EQ(req.field("groupText"), QStringLiteral("주기 6개월, 연령대: 합계, 여성"));
    EXPECT_EQ(req.field("couponNum"), gCouponTable[0][2]);
    // A line break travels as the marker "!줄!" in one field, and the shop turns it back, as the
    // history below shows.
    EXPECT_EQ(req.field("sendTEXT"), QStringLiteral("이번 주 쿠폰을 드려요!줄!감사합니다"));
    // A copy, because replace() changes the string it is called on and the coupon table must stay
    // as it is. The description also gets one marker at its end.
    QString coupon = gCouponTable[0][3];
    EXPECT_EQ(req.field("couponText"), coupon.replace('\n', QStringLiteral("!줄!")) + QStringLiteral("!줄!"));
    const ShopSmsSend sent = svc.shop().data().smsSends.value(0);
    EXPECT_EQ(sent.numbers, numbers);
    EXPECT_EQ(sent.phones, phones);
    // The charge is per recipient, so the unpicked member and those without a usable number cost
    // nothing.
    EXPECT_EQ(svc.shop().data().smsBalance, balance - 45 * long(numbers.size()));
    // The shop's SMS history, where an unknown outcome sends the user, lists each message.
    const QVector<ShopSmsMessage> history = svc.shop().data().smsHistory;
    ASSERT_GE(history.size(), phones.size());
    for (qsizetype i = 0; i < phones.size(); ++i) {
        // The history may already hold older messages, so the last phones.size() entries are
        // compared, in the order of sending.
        const ShopSmsMessage& m = history[history.size() - phones.size() + i];
        EXPECT_EQ(QString(m.phone).remove('-'), phones[i]);
        EXPECT_EQ(m.text, QStringLiteral("이번 주 쿠폰을 드려요\r\n감사합니다"));
    }
    // Every recipient holds the coupon now; the member left out does not.
    const auto holds = [&](const QString& num) {
        for (const ShopMemberCoupon& c : svc.shop().data().memberByNumber(num)->coupons)
            if (c.couponNumber == gCouponTable[0][2] && !c.used) return true;
        return false;
    };
    for (const QString& n : numbers) EXPECT_TRUE(holds(n)) << n.toStdString();
    EXPECT_FALSE(holds(g.Text(1, 2)));
    const QString http = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(http.contains(QStringLiteral("Send_문자() ... ") + svc.baseUrl() + kSend +
                              QStringLiteral("?ID=demo&PassWord=****&bytec=")));
    EXPECT_TRUE(http.contains(QStringLiteral("Send_문자() ... ResponseStr:\r\n성공")));
    // The panel stays as it was.
    EXPECT_EQ(r->cob쿠폰->currentIndex(), 1);
    EXPECT_EQ(g.Text(2, 2), QStringLiteral("0"));
}

TEST_F(CycleTest, SendRefusalsAndFailedExchanges) {
    svc.setReply(kCycle, QStringLiteral("있어 visitcycle1countsex1[2]visitcycle1countsex1 visitcycle1Text[%1]visitcycle1Text")
                             .arg(Members(2)));
    ClickBar(4);
    frm주기분석_결과* r = OpenRow(1, 1, 0);
    ASSERT_EQ(r->SPR0->MaxRows(), 2);
    // No text, or blanks only: refused before the question.
    for (const QString& text : {QString(), QStringLiteral("   ")}) {
        r->SetMessageText(text);
        // The recorder would answer yes, so a question asked by mistake would lead to a send. The
        // single box and the zero count further down rule that out.
        ScopedMsgBoxAnswers boxes(true);
        ClickCmd(*r, 1);
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("보낼 문자를 작성해 주세요!")});
    }
    r->SetMessageText(QStringLiteral("안녕하세요"));
    {  // No: nothing is sent.
        ScopedMsgBoxAnswers boxes(false);
        ClickCmd(*r, 1);
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("전송하시겠습니까?")});
    }
    EXPECT_EQ(svc.count(kSend), 0);
    // The outcomes fall into three groups: success when the answer contains the word, failure when
    // it says so, and unknown for the rest. The extra text in the first case shows that the word
    // need not be the whole answer.
    struct Case {
        testsvc::Reply reply;
        const char* shown;  // nullptr: the outcome is unknown
    };
    testsvc::Reply drop;
    drop.drop = true;
    const Case cases[] = {
        {testsvc::Reply::text(QStringLiteral("성공 3건")), "성공!"},
        {testsvc::Reply::text(QStringLiteral("실패")), "실패! 잠시후 다시 시도해주세요."},
        // An empty answer, or one without the word, tells nothing.
        {testsvc::Reply::text(QString()), nullptr},
        {testsvc::Reply::text(QStringLiteral("OK")), nullptr},
        {testsvc::Reply::text(QStringLiteral("성공"), 500), nullptr},  // an error page is no success
        {drop, nullptr},
    };
    int sends = 0;
    for (const Case& c : cases) {
        svc.setReply(kSend, c.reply);
        ScopedMsgBoxAnswers boxes(true);
        ClickCmd(*r, 1);
        EXPECT_EQ(svc.count(kSend), ++sends);  // one request, never a second
        // Stops here if a box is absent, since the next check reads the second one by index.
        ASSERT_EQ(boxes.shown.size(), 2);
        EXPECT_EQ(boxes.shown[1],
                  c.shown ? QString::fromUtf8(c.shown) : targeted_send::UnknownOutcomeText(analysistest::AnswerOf(c.reply)));
        // After an unknown outcome no member stays picked, so a press again sends nothing.
        EXPECT_EQ(r->PickedCount(), c.shown ? 2 : 0);
        EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(r->PickedCount()));
        // Picks both members again for the next round, which would otherwise be refused for want
        // of a recipient.
        if (!c.shown) Click(r->Chk전체선택);
    }
    // No service at all: the send never reached anything.
    gServerBaseUrl = QStringLiteral("http://127.0.0.1:9");
    {
        ScopedMsgBoxAnswers boxes(true);
        ClickCmd(*r, 1);
        EXPECT_EQ(boxes.shown.value(1), QStringLiteral("실패! 잠시후 다시 시도해주세요."));
    }
    gServerBaseUrl = svc.baseUrl();
    // No picks: refused before the question.
    Click(r->Chk전체선택);
    ScopedMsgBoxAnswers boxes(true);
    ClickCmd(*r, 1);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("선택된 회원이 없습니다!")});
    EXPECT_EQ(r->lbl전송대상->text(), QStringLiteral("선택된 회원: 0명"));
    // Still the six sends of the cases: neither the attempt without a service nor this refusal
    // reached the shop.
    EXPECT_EQ(svc.count(kSend), sends);
    EXPECT_TRUE(r->CMD(1)->isEnabled());
    EXPECT_FALSE(r->picWait()->isVisible());
}

TEST_F(CycleTest, ReferralListShopLinkAndClose) {
    // Numbering from 11 keeps member numbers apart from row numbers, so passing on the row by
    // mistake would be noticed.
    svc.setReply(kCycle, QStringLiteral("있어 visitcycle1countsex1[4]visitcycle1countsex1 visitcycle1Text[%1]visitcycle1Text")
                             .arg(Members(4, 11)));
    ClickBar(4);
    frm주기분석_결과* r = OpenRow(1, 1, 0);
    // No row has been clicked yet, so the button takes the first one, member 11. After the click
    // on row 3 below it takes member 13, into the same referral screen.
    ClickCmd(*r, 2);
    frm추천인원_상세보기* list = MainWindow().LoadedChildScreen<frm추천인원_상세보기>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(FrontScreen(), list);
    EXPECT_EQ(list->m_추천인, QStringLiteral("회원11"));
    EXPECT_EQ(list->m_NumT, QStringLiteral("11"));
    EXPECT_FALSE(list->m_FirstActivated);  // its activation ran
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("  [frm추천인원_상세보기→Form_Activate] Enter")));
    r->ShowScreen();
    ClickCell(*r->SPR0, 5, 3);
    ClickCmd(*r, 2);
    EXPECT_EQ(list->m_추천인, QStringLiteral("회원13"));
    EXPECT_EQ(list->m_NumT, QStringLiteral("13"));
    // The shop's link on the clipboard.
    r->ShowScreen();
    // A known old value, so that the check cannot pass on a link left there earlier.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    ClickCmd(*r, 3);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), gStoreQrUrl);
    // "X" closes it; the next list opens a fresh screen.
    r->SetMessageText(QStringLiteral("남은 글"));
    ClickCmd(*r, 0);
    // Lets the closing finish before the lookup. From here r must not be used; the referral list
    // is a screen of its own and stays loaded.
    Settle();
    EXPECT_EQ(Result(), nullptr);
    // Says there are figures but brings none, so the cells and lists of the first load stay.
    svc.setReply(kCycle, QStringLiteral("있어"));
    ClickBar(4);
    frm주기분석_결과* fresh = OpenRow(1, 1, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->MessageText().isEmpty());
    EXPECT_EQ(fresh->SPR0->MaxRows(), 4);  // the stored list of the first load
    // Without member rows the referral list gets no member, never the header's texts.
    svc.setReply(kCycle, QStringLiteral("있어 visitcycle2countsex1[1]visitcycle2countsex1 visitcycle2Text[]visitcycle2Text"));
    ClickBar(4);
    fresh = OpenRow(1, 1, 1);
    ASSERT_EQ(fresh->SPR0->MaxRows(), 0);
    ClickCmd(*fresh, 2);
    // Member 13 from the earlier click is cleared as well; keeping it would show referrals for
    // someone not in the list.
    EXPECT_TRUE(list->m_추천인.isEmpty());
    EXPECT_TRUE(list->m_NumT.isEmpty());
    // Logout closes the result screen and the referral list.
    MainWindow().UnloadScreens();
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(MainWindow().LoadedChildScreen<frm추천인원_상세보기>(), nullptr);
}

TEST_F(CycleTest, ARedirectOrAnErrorStatusIsAFailedReadWhateverItsPageHolds) {
    // The figures are counts: a read shows in any cell written.
    const auto anyFigure = [this](ScreenBase*) {
        for (int table = 1; table <= 4; ++table)
            for (int r = 0; r < cycle::kRows[table]; ++r)
                for (int col = 2; col <= 5; ++col)
                    if (!Cell(table, col, r).isEmpty()) return true;
        return false;
    };
    const std::vector<roads::ReadCase> cases = {
        {QStringLiteral("주기분석 figures"),
         QString::fromLatin1(kCycle),
         roads::kNoMark,
         roads::Afresh([this] {
             // Opening the screen is the read itself, so no button has to be pressed.
             ClickBar(4);
             return static_cast<ScreenBase*>(Cycle());
         }),
         {QStringLiteral("서버에 연결할 수 없습니다!")},
         anyFigure},
    };
    roads::WalkReadRoads(svc, cases, "analysis");
}
