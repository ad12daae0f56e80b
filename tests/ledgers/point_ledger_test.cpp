// The point ledger: loading, the row selection and what each state allows.
#include <QHeaderView>

#include "ledgers/ui/frm_point_ledger.h"
#include "ledgers/ledger_fixture.h"
#include "foundation/member_point_entry.h"
#include "ledgers/point_ledger.h"

namespace {

using ledgertest::LedgerTest;
using ledgertest::Records;

const QString kLoad = QStringLiteral("/vbPHP/Memberpointload.php");

// One record as a list of tag and value pairs, which keeps the tags in this order. The coupon name
// is the same in each entry, so a test can search the grid for it and prove that it is not shown.
QList<QPair<QString, QString>> Entry(const QString& num, const QString& state, const QString& point,
                                     const QString& name = QStringLiteral("구매 적립"),
                                     const QString& time2 = QStringLiteral("2025-03-01")) {
    return {{QStringLiteral("num"), num},
            {QStringLiteral("event2"), name},
            {QStringLiteral("couponname"), QStringLiteral("숨은쿠폰")},
            {QStringLiteral("YNs"), state},
            {QStringLiteral("point"), point},
            {QStringLiteral("time1"), QStringLiteral("2024-03-01")},
            {QStringLiteral("time2"), time2}};
}

// Numbers 201 to 210, given in ascending order. The ledger puts the highest first, so row 1 holds
// 210 and row 4 holds 207.
QString TenEntries() {
    QList<QList<QPair<QString, QString>>> recs;
    for (int i = 1; i <= 10; ++i) recs << Entry(QString::number(200 + i), QStringLiteral("미사용"), QStringLiteral("100"));
    return Records(recs);
}

// The members follow the order of the dialog's commands 0 to 3, and the brace lists in the tests
// rely on that order.
struct Cmds {
    bool use, cancel, correct, undo;
};
Cmds CommandsOf(frmMvk보유포인트& d) {
    return {d.CMD(0)->isEnabled(), d.CMD(1)->isEnabled(), d.CMD(2)->isEnabled(), d.CMD(3)->isEnabled()};
}
// EXPECT_EQ needs this operator, and finds it because it stands in the same namespace as Cmds.
bool operator==(const Cmds& a, const Cmds& b) {
    return a.use == b.use && a.cancel == b.cancel && a.correct == b.correct && a.undo == b.undo;
}

class PointLedger : public LedgerTest {};

TEST_F(PointLedger, HighestEntryFirstAndTheFirstRowIsCurrent) {
    // The reply has the highest number in the middle, so neither the order received nor its
    // reverse would pass for the right one.
    svc.setReply(kLoad, Records({Entry("107", "미사용", "100"), Entry("112", "미사용", "1500"), Entry("109", "사용", "-200")}));
    frmMvk보유포인트 dlg;
    Open(dlg, QStringLiteral("55"));
    // The whole list is compared, so a field that is added, dropped or moved fails here.
    EXPECT_EQ(Fields(kLoad), (QStringList{"ID", "PassWord", "numt"}));
    EXPECT_EQ(Field(kLoad, "numt"), "55");
    SpreadGrid& g = *dlg.SPR0;
    ASSERT_EQ(g.MaxRows(), 3);
    EXPECT_EQ((QStringList{g.Text(1, 1), g.Text(1, 2), g.Text(1, 3)}), (QStringList{"112", "109", "107"}));
    EXPECT_EQ(g.Text(2, 1), QStringLiteral("구매 적립"));
    EXPECT_EQ(g.Text(3, 2), QStringLiteral("사용"));
    EXPECT_EQ(g.Text(4, 1), QStringLiteral("1,500"));
    EXPECT_EQ(g.Text(5, 1), QStringLiteral("2024-03-01 ~ 2025-03-01"));
    // The first row becomes current without a click. The active column is 2 because column 1,
    // which holds the entry's number, is hidden.
    EXPECT_EQ(g.ActiveRow(), 1);
    EXPECT_EQ(g.ActiveCol(), 2);
    EXPECT_EQ(dlg.m_SelPointID, 112);
    // The selection keeps the points as a number, while the cell shows the same value with a
    // separator as 1,500.
    EXPECT_EQ(dlg.m_SelPoint, 1500);
    EXPECT_EQ(dlg.m_SelYNs, QStringLiteral("미사용"));
    // The coupon name of an entry is read but shown nowhere.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c) EXPECT_FALSE(g.Text(c, r).contains(QStringLiteral("숨은쿠폰")));
    EXPECT_TRUE(g.ColHidden(1));
    EXPECT_FALSE(dlg.picWait()->isVisible());

    // Column 3, row 2: the used entry 109. Its points stay negative in the selection, and a used
    // entry allows no command.
    ClickCell(g, 3, 2);
    EXPECT_EQ(dlg.m_SelPointID, 109);
    EXPECT_EQ(dlg.m_SelPoint, -200);
    EXPECT_EQ(CommandsOf(dlg), (Cmds{false, false, false, false}));

    // The logged address shows the password as asterisks. The reply is logged as it was received,
    // so it begins with 107 although the grid begins with 112.
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_보유포인트() ... ") + svc.baseUrl() + kLoad +
                             QStringLiteral("?ID=demo&PassWord=****&numt=55")));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_보유포인트() ... ResponseStr:\r\n<menubrrs>num[107]num")));
}

// Just two states take commands away: 사용 allows nothing and 적립취소 allows only the undo. An expired
// entry keeps the same three commands as an unused one.
TEST_F(PointLedger, EachStateEnablesWhatItAllows) {
    const struct {
        const char* state;
        Cmds want;
    } cases[] = {
        {"사용", {false, false, false, false}},  {"적립취소", {false, false, false, true}}, {"미사용", {true, true, true, false}},
        {"기간만료", {true, true, true, false}}, {"", {true, true, true, false}},
    };
    for (const auto& c : cases) {
        svc.setReply(kLoad, Records({Entry("300", QString::fromUtf8(c.state), "10")}));
        frmMvk보유포인트 dlg;
        Open(dlg);
        EXPECT_EQ(CommandsOf(dlg), c.want) << c.state;
        // The rule is also asked directly, with its results in command order, so the buttons and
        // the rule cannot drift apart unnoticed.
        const auto rule = point_ledger::CommandsFor(QString::fromUtf8(c.state));
        EXPECT_EQ((Cmds{rule[0], rule[1], rule[2], rule[3]}), c.want) << c.state;
    }
}

TEST_F(PointLedger, ClicksOutsideTheDataRowsChangeNothing) {
    // The two entries allow different commands, so a click wrongly taken for row 2 would show both
    // in the number and in the commands.
    svc.setReply(kLoad, Records({Entry("5", "적립취소", "10"), Entry("4", "미사용", "20")}));
    frmMvk보유포인트 dlg;
    Open(dlg);
    SpreadGrid& g = *dlg.SPR0;
    ASSERT_EQ(dlg.m_SelPointID, 5);
    const Cmds before = CommandsOf(dlg);
    // The header row, the "NO" column, and the empty area below the last row.
    QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(g.horizontalHeader()->sectionViewportPosition(3) + 10, 10));
    ClickCell(g, 0, 2);
    // Five pixels above the bottom of the view, which with two rows is empty space.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(200, g.viewport()->height() - 5));
    // The handler takes column, then row. Called directly, it must turn down the header row, the
    // column before the data, row 3 of two and column 6 of five.
    dlg.SPR_Click(2, 0);
    dlg.SPR_Click(0, 2);
    dlg.SPR_Click(2, 3);
    dlg.SPR_Click(6, 2);
    EXPECT_EQ(dlg.m_SelPointID, 5);
    EXPECT_EQ(CommandsOf(dlg), before);
    // The counterpart: a proper click does change the entry, so the checks above did not hold
    // merely because the grid ignores clicks.
    ClickCell(g, 2, 2);
    EXPECT_EQ(dlg.m_SelPointID, 4);
    EXPECT_EQ(CommandsOf(dlg), (Cmds{true, true, true, false}));
}

TEST_F(PointLedger, ReloadsReplaceTheRowsAndAnEmptyListKeepsTheCurrentEntry) {
    svc.setReply(kLoad, TenEntries());
    frmMvk보유포인트 dlg;
    Open(dlg);
    ASSERT_EQ(dlg.SPR0->MaxRows(), 10);
    // Moves the selection off the first row, so the reload below has something to reset.
    ClickCell(*dlg.SPR0, 2, 4);
    ASSERT_EQ(dlg.m_SelPointID, 207);
    svc.setReply(kLoad, Records({Entry("1", "미사용", "1"), Entry("3", "미사용", "3"), Entry("2", "미사용", "2")}));
    dlg.Load_보유포인트();
    EXPECT_EQ(dlg.SPR0->MaxRows(), 3);
    // Entry 207 is gone, and the selection goes to the new first row, the highest number, instead
    // of staying on row 4.
    EXPECT_EQ(dlg.m_SelPointID, 3);

    svc.setReply(kLoad, QString());  // the service answers, with no entry
    EXPECT_TRUE(dlg.Load_보유포인트());
    EXPECT_EQ(dlg.SPR0->MaxRows(), 0);
    // The selection still names entry 3, which is no longer on screen. The commands being off is
    // what keeps a press from acting on it.
    EXPECT_EQ(CommandsOf(dlg), (Cmds{false, false, false, false}));
    EXPECT_EQ(dlg.m_SelPointID, 3);
    EXPECT_EQ(dlg.m_SelPoint, 3);
    // A ledger without entries is a normal answer and brings up no message, unlike a failed read.
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(PointLedger, RecordsStartEmptyAndAnEmptyEndDateKeepsTheTilde) {
    // The second record lacks several tags that the first one has. A reader that carried values
    // over from record to record would show 첫째 and 5 in row 2 as well.
    svc.setReply(kLoad, QStringLiteral("<menubrrs>num[2]num event2[첫째]event2 YNs[미사용]YNs point[5]point "
                                       "time1[2024-01-01]time1 time2[]time2</menubrrs>"
                                       "<menubrrs>num[1]num YNs[미사용]YNs time1[2024-02-01]time1</menubrrs>"));
    frmMvk보유포인트 dlg;
    Open(dlg);
    SpreadGrid& g = *dlg.SPR0;
    ASSERT_EQ(g.MaxRows(), 2);
    EXPECT_EQ(g.Text(5, 1), QStringLiteral("2024-01-01 ~ "));
    // The second record has no name, points or end date of its own.
    EXPECT_EQ(g.Text(2, 2), QString());
    EXPECT_EQ(g.Text(4, 2), QString());
    EXPECT_EQ(g.Text(5, 2), QStringLiteral("2024-02-01 ~ "));
}

TEST_F(PointLedger, NoAnswerIsNotAnEmptyLedger) {
    const testsvc::Reply failures[] = {testsvc::Reply::text(QString(), 500), ledgertest::Dropped()};
    for (const testsvc::Reply& failure : failures) {
        svc.setReply(kLoad, failure);
        frmMvk보유포인트 first;
        // Cleared in each round, since the check below allows exactly one message and the list
        // would still hold the one from the round before.
        boxes.shown.clear();
        Open(first);
        EXPECT_EQ(first.SPR0->MaxRows(), 0);
        EXPECT_EQ(CommandsOf(first), (Cmds{false, false, false, false}));
        EXPECT_EQ(boxes.shown, QStringList{ledgertest::kNoServer});
    }
    // A ledger on screen stays when a reload gets no answer, but its commands are off until a
    // read succeeds: the rows may no longer be the service's.
    svc.setReply(kLoad, TenEntries());
    frmMvk보유포인트 dlg;
    Open(dlg);
    svc.setReply(kLoad, QString(), 500);
    // False stands for a read that failed. A reply without entries returns true, and that
    // difference decides whether the old rows are kept or replaced.
    EXPECT_FALSE(dlg.Load_보유포인트());
    EXPECT_EQ(dlg.SPR0->MaxRows(), 10);
    EXPECT_EQ(CommandsOf(dlg), (Cmds{false, false, false, false}));
    svc.clearReplies();
    svc.setReply(kLoad, TenEntries());
    EXPECT_TRUE(dlg.Load_보유포인트());
    // The commands come back by the state of the current row, here an unused entry, without
    // reopening the dialog.
    EXPECT_EQ(CommandsOf(dlg), (Cmds{true, true, true, false}));
}

// Tests the reader by itself, on a reply text, with neither a dialog nor a service.
TEST(PointEntries, RecordsOfTheReplyWithEveryTag) {
    const auto entries = ReadMemberPointEntries(
        Records({Entry("9", "미사용", "1,500", "이름", "2030-01-01"), {{QStringLiteral("num"), QStringLiteral("8")}}}, false));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].num, "9");
    EXPECT_EQ(entries[0].event2, QStringLiteral("이름"));
    EXPECT_EQ(entries[0].couponname, QStringLiteral("숨은쿠폰"));
    EXPECT_EQ(entries[0].YNs, QStringLiteral("미사용"));
    // The points stay text, just as they stood in the reply, comma included. Code that calculates
    // with them has to convert them first.
    EXPECT_EQ(entries[0].point, "1,500");
    EXPECT_EQ(point_ledger::Period(entries[0]), QStringLiteral("2024-03-01 ~ 2030-01-01"));
    // A record with nothing but a number is still an entry; the tags it lacks are left empty and
    // do not cause it to be skipped.
    EXPECT_EQ(entries[1].num, "8");
    EXPECT_TRUE(entries[1].event2.isEmpty());
    EXPECT_TRUE(entries[1].YNs.isEmpty());
}

}  // namespace
