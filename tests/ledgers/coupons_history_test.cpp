// The held coupons and the use history: what the grids show of each reply.
#include "ledgers/ui/frm_held_coupons.h"
#include "ledgers/ui/frm_use_history.h"
#include "ledgers/ledger_fixture.h"
#include "ledgers/member_coupon_row.h"

namespace {

using ledgertest::kNoServer;
using ledgertest::LedgerTest;
using ledgertest::Records;

// The fake server keys its replies and recorded requests by these paths, so a test must use the
// same constant to set a reply and to look up what was sent.
const QString kHeld = QStringLiteral("/vbPHP/Membercouponload.php");
const QString kUse = QStringLiteral("/vbPHP/MemberUseload.php");

using Record = QList<QPair<QString, QString>>;

// Builds one coupon record as ordered tag and value pairs. The saving is always flagged Y and the
// gift always N although both carry text, so a row built from it must show "10%" and leave the
// gift cell blank.
Record Coupon(const char* num, const char* name, const char* discountYN, const char* discount) {
    return {{"num", num},
            {"couponname", QString::fromUtf8(name)},
            {"YNs", QStringLiteral("사용가능")},
            {"discountYN", discountYN},
            {"discount", QString::fromUtf8(discount)},
            {"savingYN", "Y"},
            {"saving", "10%"},
            {"giftYN", "N"},
            {"giftText", QStringLiteral("케이크")},
            {"timeText", "0"},
            {"time1", "2024-01-01"},
            {"time2", "2024-12-31"}};
}

// Collects one grid row from column 1 to the last. Text takes the column first and then the row,
// and row 0 holds the headings, so data rows start at 1.
QStringList Row(SpreadGrid& g, int r) {
    QStringList cells;
    for (int c = 1; c <= g.MaxCols(); ++c) cells << g.Text(c, r);
    return cells;
}

class HeldCoupons : public LedgerTest {};

TEST_F(HeldCoupons, OnlyAnExactYShowsAValueAndNothingIsReworded) {
    // The three flags are "Y", "y" and empty, each with a discount text present, so a blank cell
    // can only come from the flag and not from a missing value.
    svc.setReply(kHeld, Records({Coupon("11", "웰컴쿠폰", "Y", "1000원"), Coupon("12", "할인", "y", "10%"),
                                 Coupon("13", "빈표시", "", "500원")}));
    frmMvk보유쿠폰 dlg;
    Open(dlg, QStringLiteral("45-67"));
    EXPECT_EQ(Fields(kHeld), (QStringList{"ID", "PassWord", "numt"}));
    EXPECT_EQ(Field(kHeld, "numt"), "45-67");
    SpreadGrid& g = *dlg.SPR0;
    ASSERT_EQ(g.MaxRows(), 3);
    // Column 5 shows the saving because its flag is Y. Column 6 stays empty because giftYN is N,
    // even though the record carries a gift text.
    EXPECT_EQ(Row(g, 1), (QStringList{"11", QStringLiteral("웰컴쿠폰"), QStringLiteral("사용가능"), QStringLiteral("1000원"),
                                      "10%", "", "2024-01-01 ~ 2024-12-31"}));
    // The flag is compared with case: "y" hides the "10%" of row 2 just as the empty flag hides
    // the "500원" of row 3.
    EXPECT_EQ(g.Text(4, 2), QString());
    EXPECT_EQ(g.Text(4, 3), QString());
    EXPECT_EQ(g.Text(2, 3), QStringLiteral("빈표시"));
    EXPECT_EQ(g.ActiveRow(), 1);
    EXPECT_EQ(g.ActiveCol(), 2);
    // The coupon number sits in column 1, hidden from the user but still readable through Text,
    // which is why the active cell starts in column 2.
    EXPECT_TRUE(g.ColHidden(1));
    EXPECT_EQ(g.Text(7, 0), QStringLiteral("사용기간"));
    EXPECT_FALSE(dlg.picWait()->isVisible());
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("Load_보유쿠폰() ... ")));
}

TEST(HeldCouponRecords, MarksWithOrWithoutClosingAndRecordsThatLackTags) {
    // Record 1 has no timeText and record 2 has no couponname, so a value leaking from one record
    // into the other would show up. The two dates of record 1 are present but empty.
    const QString open = QStringLiteral("<menubrrs>num[1]num couponname[첫째]couponname time1[]time1 time2[]time2"
                                        "<menubrrs>num[2]num timeText[5]timeText time1[2024-01-01]time1 time2[2024-02-01]time2");
    const QString closed = QStringLiteral("<menubrrs>num[1]num couponname[첫째]couponname time1[]time1 time2[]time2</menubrrs>"
                                          "<menubrrs>num[2]num timeText[5]timeText time1[2024-01-01]time1 "
                                          "time2[2024-02-01]time2</menubrrs>");
    // Tags after a closing mark belong to the record before the next mark.
    const QString trailing = QStringLiteral("<menubrrs>num[1]num couponname[첫째]couponname time1[]time1 time2[]time2</menubrrs>"
                                            "<menubrrs>num[2]num</menubrrs> timeText[5]timeText time1[2024-01-01]time1 "
                                            "time2[2024-02-01]time2");
    // The three framings must parse alike: no closing marks, closing marks at the end of each
    // record, and a closing mark that comes before some of the record's own tags.
    for (const QString& reply : {open, closed, trailing}) {
        const auto rows = ReadMemberCouponRows(reply);
        ASSERT_EQ(rows.size(), 2);
        // The separator is kept even when both dates are empty, so the period is " ~ " and not an
        // empty string.
        EXPECT_EQ(CouponPeriod(rows[0]), QStringLiteral(" ~ "));
        EXPECT_EQ(rows[1].couponname, QString());  // not the first record's name
        EXPECT_EQ(CouponPeriod(rows[1]), QStringLiteral("2024-01-01 ~ 2024-02-01"));
        EXPECT_EQ(rows[1].timeText, "5");
    }
}

TEST_F(HeldCoupons, NoCouponsGiveAnEmptyGridAndNoAnswerSaysSo) {
    // A reply without any record mark counts as a valid answer with zero coupons: the grid is
    // empty and no message box appears.
    svc.setReply(kHeld, QStringLiteral("없음"));
    {
        // The inner scope destroys this dialog before the failing reply is set, so the second half
        // starts from a fresh one.
        frmMvk보유쿠폰 dlg;
        Open(dlg);
        EXPECT_EQ(dlg.SPR0->MaxRows(), 0);
        EXPECT_TRUE(boxes.shown.isEmpty());
    }
    // A status of 500 with an empty body stands for a server that gives no answer. Unlike the
    // empty list above, it must raise exactly one message box.
    svc.setReply(kHeld, QString(), 500);
    frmMvk보유쿠폰 dlg;
    Open(dlg);
    EXPECT_EQ(dlg.SPR0->MaxRows(), 0);
    EXPECT_EQ(boxes.shown, QStringList{kNoServer});
}

// No reply is set here, so the rows come from what the fixture's server answers by itself for
// member number 3001.
TEST_F(HeldCoupons, KimMinsuHoldsUsableAndUsedCoupons) {
    frmMvk보유쿠폰 dlg;
    Open(dlg, QStringLiteral("3001"));
    SpreadGrid& g = *dlg.SPR0;
    ASSERT_EQ(g.MaxRows(), 3);
    EXPECT_EQ(g.Text(2, 1), QStringLiteral("웰컴쿠폰"));
    EXPECT_EQ(g.Text(4, 1), QStringLiteral("1000원"));
    EXPECT_EQ(g.Text(6, 2), QStringLiteral("아메리카노 1잔"));
    EXPECT_EQ(g.Text(3, 3), QStringLiteral("사용완료"));
    EXPECT_EQ(g.Text(5, 3), QStringLiteral("500원"));
}

class UseHistory : public LedgerTest {};

// Builds a history reply with n records whose text is numbered from 1, so a test can tell the rows
// apart. The points go in as plain digits, so a thousands separator seen in the grid was put there
// by the dialog.
QString History(int n, const char* point = "1234", bool done = true) {
    QList<Record> recs;
    for (int i = 1; i <= n; ++i)
        recs << Record{{"Check", QStringLiteral("적립")},
                       {"Point", point},
                       {"history", QStringLiteral("구매 %1").arg(i)},
                       {"regdate", "2024-03-01"}};
    // The done mark stands in front of the first record, outside any record. With done set to
    // false the records are the same and only the mark is missing.
    return (done ? QStringLiteral("조회완료") : QString()) + Records(recs);
}

TEST_F(UseHistory, OpensOnThePointsWhateverItHeld) {
    svc.setReply(kUse, History(2));
    frmMvk사용내역 dlg;
    // Leaves the dialog on coupons beforehand. Opening must set it back to points, which the
    // checkstring field of the request below proves.
    dlg.m_CheckString = QStringLiteral("쿠폰");
    Open(dlg, QStringLiteral("45-67"));
    // Compares names, values and order of the fields in one go, so an added or moved field fails
    // the test too.
    EXPECT_EQ(svc.lastRequest(kUse).fields,
              (QList<QPair<QString, QString>>{
                  {"ID", "demo"}, {"PassWord", "demo1234"}, {"numt", "45-67"}, {"checkstring", QStringLiteral("포인트")}}));
    SpreadGrid& g = *dlg.SPR0;
    ASSERT_EQ(g.MaxRows(), 2);
    EXPECT_EQ(g.Text(3, 0), QStringLiteral("포인트"));
    // The reply holds "1234"; the comma is added when the rows are shown as points.
    EXPECT_EQ(g.Text(3, 1), QStringLiteral("1,234"));
    EXPECT_EQ(g.Text(4, 2), QStringLiteral("구매 2"));
    EXPECT_EQ(g.ActiveRow(), 1);
    EXPECT_EQ(g.ActiveCol(), 2);
    EXPECT_FALSE(dlg.picWait()->isVisible());
    EXPECT_TRUE(dlg.CMD(0)->Caption().isEmpty());
}

TEST_F(UseHistory, TheDoneMarkDecidesColumnThree) {
    frmMvk사용내역 dlg;
    // The first load comes without the mark, so column 3 keeps its initial heading and the number
    // stays unformatted.
    svc.setReply(kUse, History(1, "1234", false));
    Open(dlg);
    EXPECT_EQ(dlg.SPR0->Text(3, 0), QStringLiteral("포인트/쿠폰"));  // no mark: as it was
    EXPECT_EQ(dlg.SPR0->Text(3, 1), "1234");
    const struct {
        int cmd;
        const char* reply;
        const char* header;
        const char* cell;
    } cases[] = {
        {0, "조회완료", "포인트", "1,234"}, {1, "조회완료", "쿠  폰", "1234"},
        {0, "", "쿠  폰", "1234"},  // no mark: the last look stays
        {1, "완료", "쿠  폰", "1234"},      {0, "완료", "포인트", "1,234"},
    };
    // The cases share one dialog and depend on their order. Case 3 asks for points but gets no
    // mark, so it still shows the coupon heading and plain "1234" left by case 2. The last two
    // cases show that the shorter "완료" is enough to switch the look.
    for (const auto& c : cases) {
        svc.setReply(kUse, QString::fromUtf8(c.reply) + History(1, "1234", false));
        Press(dlg, c.cmd);
        // The request follows the pressed panel at once, even when the heading does not change
        // because the reply lacks the mark.
        EXPECT_EQ(Field(kUse, "checkstring"), c.cmd == 0 ? QStringLiteral("포인트") : QStringLiteral("쿠폰"));
        EXPECT_EQ(dlg.SPR0->Text(3, 0), QString::fromUtf8(c.header)) << c.cmd << c.reply;
        EXPECT_EQ(dlg.SPR0->Text(3, 1), QString::fromUtf8(c.cell)) << c.cmd << c.reply;
        EXPECT_TRUE(dlg.CMD(c.cmd)->isEnabled());
    }
}

TEST_F(UseHistory, ReloadsReplaceTheRowsAndNoAnswerKeepsThem) {
    svc.setReply(kUse, History(10));
    frmMvk사용내역 dlg;
    Open(dlg);
    ASSERT_EQ(dlg.SPR0->MaxRows(), 10);
    // Three records of shrinking content: a full one, one without history, and one with no tags at
    // all. The empty one still takes a row, so ten rows become three.
    svc.setReply(kUse, QStringLiteral("조회완료<menubrrs>Check[적립]Check history[첫]history</menubrrs>"
                                      "<menubrrs>Check[사용]Check</menubrrs><menubrrs></menubrrs>"));
    Press(dlg, 0);
    ASSERT_EQ(dlg.SPR0->MaxRows(), 3);
    EXPECT_EQ(dlg.SPR0->Text(4, 1), QStringLiteral("첫"));
    EXPECT_EQ(dlg.SPR0->Text(4, 2), QString());  // not the entry before's
    EXPECT_EQ(Row(*dlg.SPR0, 3), (QStringList{"", "", "", "", ""}));
    // A failed reload must leave the three rows from the previous answer in place, show one
    // message and enable the pressed panel again.
    svc.setReply(kUse, QString(), 500);
    Press(dlg, 1);
    EXPECT_EQ(dlg.SPR0->MaxRows(), 3);
    EXPECT_EQ(boxes.shown, QStringList{kNoServer});
    EXPECT_TRUE(dlg.CMD(1)->isEnabled());
}

TEST_F(UseHistory, KimMinsuPointsAndCoupons) {
    frmMvk사용내역 dlg;
    Open(dlg, QStringLiteral("3001"));
    SpreadGrid& g = *dlg.SPR0;
    ASSERT_GE(g.MaxRows(), 4);
    EXPECT_EQ(g.Text(3, 0), QStringLiteral("포인트"));
    QStringList kinds;
    for (int r = 1; r <= g.MaxRows(); ++r) kinds << g.Text(2, r);
    EXPECT_TRUE(kinds.contains(QStringLiteral("사용")));
    Press(dlg, 1);
    EXPECT_EQ(g.Text(3, 0), QStringLiteral("쿠  폰"));
    QStringList coupons;
    // Joins kind and coupon name of the same row, so a match below proves that the two belong
    // together and do not merely both occur in the grid.
    for (int r = 1; r <= g.MaxRows(); ++r) coupons << g.Text(2, r) + QLatin1Char(' ') + g.Text(3, r);
    EXPECT_TRUE(coupons.contains(QStringLiteral("사용 생일적립")));
    EXPECT_TRUE(coupons.contains(QStringLiteral("지급 웰컴쿠폰")));
}

}  // namespace
