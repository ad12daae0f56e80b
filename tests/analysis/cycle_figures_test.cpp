// The cycle reply into the four tables, without widgets.
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "analysis/cycle_figures.h"

using cycle::ApplyCycleReply;
using cycle::CycleCells;

namespace {
// A reply with "있어" and the given tags; every other count tag but the absent ones as
// `others` when set.
QString Reply(const QMap<QString, QString>& tags, const QString& others = QString(), const QStringList& absent = {}) {
    // The marker opens the text and a blank follows each tag: aget10sex1 with 3 gives "있어
    // aget10sex1[3]aget10sex1 ".
    QString out = QStringLiteral("있어 ");
    // A null `others` leaves the unnamed count tags out of the reply altogether.
    if (!others.isNull())
        for (const QString& t : cycle::CountTags())
            if (!tags.contains(t) && !absent.contains(t)) out += t + '[' + others + ']' + t + ' ';
    for (auto it = tags.begin(); it != tags.end(); ++it) out += it.key() + '[' + it.value() + ']' + it.key() + ' ';
    return out;
}
}  // namespace

// Lays a second full reply over the cells of the first: what is received replaces what was there,
// while the older cells keep their own values.
TEST(CycleFigures, FullReplyFillsEveryCellAndListAndASecondReplacesThem) {
    QMap<QString, QString> tags;
    int n = 1;
    // The counts run 2, 3 up to 7, then 1, and start over, so neighbouring tags differ and a count
    // put in its neighbour's cell is noticed.
    for (const QString& t : cycle::CountTags()) tags[t] = QString::number(n++ % 7 + 1);
    for (const QString& t : cycle::ListTags()) tags[t] = QStringLiteral("num[") + t + QStringLiteral("]num ");
    const CycleCells a = ApplyCycleReply(Reply(tags), CycleCells());
    // 4 visit cycles, 6 age bands and 10 money brackets for two sexes make 40, and two counts for
    // each of the 4 revisit rows add 8. The age totals have no count tag; they are summed from the
    // bands.
    EXPECT_EQ(cycle::CountTags().size(), 48);
    // The lists do include the age totals: 4 + 2 x 7 + 4 + 10.
    EXPECT_EQ(cycle::ListTags().size(), 32);
    EXPECT_EQ(a.lists.size(), 32);
    for (const QString& t : cycle::ListTags()) EXPECT_EQ(a.list(t), tags[t]) << t.toStdString();
    for (int table = 1; table <= 4; ++table)
        for (int r = 0; r < cycle::kRows[table]; ++r)
            for (int c = 2; c <= 5; ++c) EXPECT_FALSE(a.at(table, c, r).isEmpty()) << table << c << r;
    // Counts as received, in the cells the tables name.
    EXPECT_EQ(a.at(2, 2, 2), tags["aget30sex1"]);
    EXPECT_EQ(a.at(2, 4, 5), tags["aget60sex2"]);
    // The revisit table takes two count tags per row, so sex3 and sex4 fill columns 2 and 3 of the
    // second row of their kind: row 1 for newmember, row 3 for visitmember.
    EXPECT_EQ(a.at(3, 2, 1), tags["newmembercountsex3"]);
    EXPECT_EQ(a.at(3, 3, 3), tags["visitmembercountsex4"]);
    // The money rows run down from the highest bracket: bracket k sits in row 10 - k, so money10
    // is row 0 and money1 is row 9.
    EXPECT_EQ(a.at(4, 2, 0), tags["money10countsex1"]);
    EXPECT_EQ(a.at(4, 3, 9), tags["money1countsex2"]);
    EXPECT_EQ(a.at(1, 3, 3), tags["visitcycle4countsex2"]);

    // The added 0 makes each count ten times larger and alters each list, so a value left over
    // from the first reply cannot pass for a new one.
    for (auto it = tags.begin(); it != tags.end(); ++it) it.value() = it.value() + QStringLiteral("0");
    tags["aget10sex1"] = QStringLiteral("3");
    const CycleCells b = ApplyCycleReply(Reply(tags), a);
    EXPECT_EQ(b.at(2, 2, 0), QStringLiteral("3"));
    EXPECT_EQ(b.list("money7TEXT"), tags["money7TEXT"]);
    EXPECT_EQ(a.list("money7TEXT"), QStringLiteral("num[money7TEXT]num "));  // the first reply's list stays as it was
}

// Tries an empty reply, well-formed tags without 있어, and an error page. Counts and lists must both
// come back as they were before.
TEST(CycleFigures, WithoutTheMarkerNothingChanges) {
    CycleCells before;
    before.at(1, 2, 0) = QStringLiteral("5");
    // A list is entered as a text with 0 and the text's length, and list() then gives the whole
    // text back.
    before.lists["money1TEXT"] = {QStringLiteral("x"), 0, 1};
    for (const QString& reply :
         {QString(), QStringLiteral("aget10sex1[9]aget10sex1 money1TEXT[]money1TEXT"), QStringLiteral("<html>500</html>")}) {
        const CycleCells after = ApplyCycleReply(reply, before);
        EXPECT_EQ(after.at(1, 2, 0), QStringLiteral("5"));
        EXPECT_EQ(after.list("money1TEXT"), QStringLiteral("x"));
        // The 9 of aget10sex1 would have landed in this cell.
        EXPECT_TRUE(after.at(2, 2, 0).isEmpty());
    }
}

// Leaves one age band out of the reply, so the caption already in the cell has to serve for the
// total and the ratio.
TEST(CycleFigures, AMissingCountKeepsItsCaptionAndTheSumsUseIt) {
    CycleCells before;
    before.at(2, 2, 1) = QStringLiteral("4");
    QMap<QString, QString> tags;
    const QList<int> men = {1, 2, 3, 0, 0, 2};
    for (int r = 0; r < 6; ++r) tags[QStringLiteral("aget%1sex1").arg((r + 1) * 10)] = QString::number(men[r]);
    // Reply writes whatever the map holds, so naming the tag as absent is not enough.
    tags.remove("aget20sex1");
    const CycleCells c = ApplyCycleReply(Reply(tags, QStringLiteral("0"), {QStringLiteral("aget20sex1")}), before);
    EXPECT_EQ(c.at(2, 2, 1), QStringLiteral("4"));
    EXPECT_EQ(c.at(2, 2, 6), QStringLiteral("10"));  // 1 + 4 + 3 + 0 + 0 + 2
    // The kept 4 men against 0 women: 4 of 4.
    EXPECT_EQ(c.at(2, 3, 1), QStringLiteral("100%"));
    // With every count: 1, 2, 3, 0, 0, 2 give 8.
    tags["aget20sex1"] = QStringLiteral("2");
    // The received 2 now replaces the caption 4 of the same `before`.
    EXPECT_EQ(ApplyCycleReply(Reply(tags, QStringLiteral("0")), before).at(2, 2, 6), QStringLiteral("8"));
}

TEST(CycleFigures, RatiosRoundHalfToEvenAndABaseOfZeroShowsZero) {
    // A ratio is one sex's share of the men and women of its band. 1 and 7 give 12.5 and 87.5,
    // which go to the even 12 and 88; 3 and 5 give 37.5 and 62.5, so 38 and 62. Rounding halves up
    // would show 13 and 63 instead. An empty caption counts as 0.
    struct Case {
        const char* men;
        const char* women;
        const char* menRatio;
        const char* womenRatio;
    } cases[] = {{"1", "7", "12%", "88%"}, {"3", "0", "100%", "0%"}, {"0", "0", "0%", "0%"},
                 {"1", "1", "50%", "50%"}, {"3", "5", "38%", "62%"}, {"", "4", "0%", "100%"}};
    CycleCells before;
    before.at(2, 3, 0) = QStringLiteral("77%");  // the previous search's ratio never stays
    for (const Case& k : cases) {
        const CycleCells c = ApplyCycleReply(Reply({{"aget10sex1", k.men}, {"aget10sex2", k.women}}, QStringLiteral("0")), before);
        EXPECT_EQ(c.at(2, 2, 0), QString::fromUtf8(k.men));
        EXPECT_EQ(c.at(2, 3, 0), QString::fromUtf8(k.menRatio)) << k.men << "/" << k.women;
        EXPECT_EQ(c.at(2, 5, 0), QString::fromUtf8(k.womenRatio)) << k.men << "/" << k.women;
    }
    // Whole tables at 0: every ratio "0%".
    const CycleCells zero = ApplyCycleReply(Reply({}, QStringLiteral("0")), before);
    for (int table = 1; table <= 4; ++table)
        for (int r = 0; r < cycle::kRows[table]; ++r) {
            EXPECT_EQ(zero.at(table, 5, r), QStringLiteral("0%")) << table << r;
            // Column 4 is the sum of both sexes in tables 1, 3 and 4, but the women's count in
            // table 2.
            if (table != 2) {
                EXPECT_EQ(zero.at(table, 4, r), QStringLiteral("0"));
            }
        }
}

TEST(CycleFigures, TableBasesAsThePartCountsThem) {
    // Revisit: new registrations and new visitors against visitors plus non-visitors.
    const CycleCells r = ApplyCycleReply(Reply({{"newmembercountsex1", "6"},
                                                {"newmembercountsex2", "4"},
                                                {"newmembercountsex3", "4"},
                                                {"visitmembercountsex1", "10"},
                                                {"visitmembercountsex2", "20"},
                                                {"visitmembercountsex3", "70"}},
                                               QStringLiteral("0")),
                                         CycleCells());
    // The rows add up to 6 + 4 = 10, 4 + 0 = 4, 10 + 20 = 30 and 70 + 0 = 70. The base is 30 + 70
    // = 100; the 10 and the 4 are not part of it.
    const char* revisit[] = {"10%", "4%", "30%", "70%"};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(r.at(3, 5, row), QString::fromUtf8(revisit[row]));
    EXPECT_EQ(r.at(3, 4, 2), QStringLiteral("30"));
    // Spending: only the lowest bracket, which is the bottom row.
    const CycleCells m = ApplyCycleReply(Reply({{"money1countsex1", "5"}}, QStringLiteral("0")), CycleCells());
    EXPECT_EQ(m.at(4, 2, 9), QStringLiteral("5"));
    // Column 4 adds the sexes, 5 + 0, and column 5 sets that against the sum of the whole table,
    // which is also 5.
    EXPECT_EQ(m.at(4, 4, 9), QStringLiteral("5"));
    EXPECT_EQ(m.at(4, 5, 9), QStringLiteral("100%"));
    for (int row = 0; row < 9; ++row) EXPECT_EQ(m.at(4, 5, row), QStringLiteral("0%"));
    // Visit cycles with totals 2, 2, 2, 2.
    QMap<QString, QString> cycles;
    // The sex alternates (visitcycle1countsex2, visitcycle2countsex1 and so on), so both columns
    // take part while each row still totals 2, a quarter of 8.
    for (int k = 1; k <= 4; ++k) cycles[QStringLiteral("visitcycle%1countsex%2").arg(k).arg(k % 2 + 1)] = "2";
    const CycleCells v = ApplyCycleReply(Reply(cycles, QStringLiteral("0")), CycleCells());
    for (int row = 0; row < 4; ++row) EXPECT_EQ(v.at(1, 5, row), QStringLiteral("25%"));
}

TEST(CycleFigures, LargeBandsAndOddCaptions) {
    // 40,000 in one band and 30,000 in another: no 16-bit sum.
    const CycleCells big = ApplyCycleReply(Reply({{"aget30sex1", "40000"}, {"aget40sex1", "30000"}, {"money3countsex2", "40000"}},
                                                 QStringLiteral("0")),
                                           CycleCells());
    // 70,000 is beyond even an unsigned 16-bit number, which ends at 65,535.
    EXPECT_EQ(big.at(2, 2, 6), QStringLiteral("70000"));
    EXPECT_EQ(big.at(2, 3, 6), QStringLiteral("100%"));
    EXPECT_EQ(big.at(4, 4, 7), QStringLiteral("40000"));
    EXPECT_EQ(big.at(4, 5, 7), QStringLiteral("100%"));
    // Captions read as their leading number, blanks skipped.
    const CycleCells odd = ApplyCycleReply(
        Reply({{"aget10sex1", " 12"}, {"aget20sex1", "12abc"}, {"aget30sex1", "abc"}, {"aget40sex1", ""}}, QStringLiteral("0")),
        CycleCells());
    // The cell keeps the caption exactly as received, blank included; only the sums read it as a
    // number.
    EXPECT_EQ(odd.at(2, 2, 0), QStringLiteral(" 12"));
    EXPECT_EQ(odd.at(2, 2, 2), QStringLiteral("abc"));
    EXPECT_EQ(odd.at(2, 2, 3), QString());
    // 12 + 12 + 0 + 0: a text without a leading number and an empty one add nothing.
    EXPECT_EQ(odd.at(2, 2, 6), QStringLiteral("24"));
    EXPECT_EQ(odd.at(2, 3, 2), QStringLiteral("0%"));
}

TEST(CycleFigures, ListsAreKeptAsReceivedAndAnEmptyOneIsStored) {
    CycleCells before;
    before.lists["money2TEXT"] = {QStringLiteral("old"), 0, 3};
    before.lists["money3TEXT"] = {QStringLiteral("kept"), 0, 4};
    // The list has closing brackets of its own, so it must be cut at its own closing tag and not
    // at the first "]". Its last blank belongs to it as well.
    const QString list = QStringLiteral("num[1]num name[가]name birthdays[01.01]birthdays num[2]num ");
    const CycleCells c = ApplyCycleReply(Reply({{"money2TEXT", ""}, {"aget30sext1", list}}), before);
    EXPECT_EQ(c.list("money2TEXT"), QString());
    // An empty list received is an entry like any other and replaces "old"; money3TEXT, which the
    // reply does not name, keeps its text.
    EXPECT_TRUE(c.lists.contains("money2TEXT"));
    EXPECT_EQ(c.list("money3TEXT"), QStringLiteral("kept"));
    EXPECT_EQ(c.list("aget30sext1"), list);
}

// Walks every button of the four tables. Table 2 has two columns of buttons, men and women, so
// there are 4 + 14 + 4 + 10.
TEST(CycleFigures, EveryButtonHandsItsOwnList) {
    QSet<QString> tags;
    for (int table = 1; table <= 4; ++table)
        for (int which = 1; which <= (table == 2 ? 2 : 1); ++which)
            for (int r = 0; r < cycle::kRows[table]; ++r) tags.insert(cycle::ButtonFor(table, which, r).listTag);
    // A set drops duplicates, so 32 entries mean that no two buttons share a list.
    EXPECT_EQ(tags.size(), 32);
    const QStringList all = cycle::ListTags();
    EXPECT_EQ(tags, QSet<QString>(all.begin(), all.end()));
    // The arguments are table, button column and row: the men's button of the third age band. Its
    // count stands in column 2, the women's in column 4.
    const cycle::ButtonTarget men = cycle::ButtonFor(2, 1, 2);
    EXPECT_EQ(men.listTag, QStringLiteral("aget30sext1"));
    EXPECT_EQ(men.countCol, 2);
    EXPECT_EQ(cycle::PeriodPrefix(2) + men.rowText, QStringLiteral("주기 3개월, 연령대: 30대, 남성"));
    // Row 6 is the total below the six bands, and it has a list of its own.
    const cycle::ButtonTarget total = cycle::ButtonFor(2, 2, 6);
    EXPECT_EQ(total.listTag, QStringLiteral("agettotalsext2"));
    EXPECT_EQ(total.countCol, 4);
    EXPECT_EQ(total.rowText, QStringLiteral("연령대: 합계, 여성"));
    EXPECT_EQ(cycle::ButtonFor(4, 1, 0).listTag, QStringLiteral("money10TEXT"));
    EXPECT_EQ(cycle::ButtonFor(4, 1, 1).rowText, QStringLiteral("매출금액: ~1000만원 이하"));
    EXPECT_EQ(cycle::ButtonFor(3, 1, 3).rowText, QStringLiteral("재방문분석 - 미방문고객"));
    // The list tags number the revisit rows one by one, so row 1 is sex2 here, although its counts
    // come from newmembercountsex3 and sex4.
    EXPECT_EQ(cycle::ButtonFor(3, 1, 1).listTag, QStringLiteral("newmemberTEXTsex2"));
    EXPECT_EQ(cycle::ButtonFor(1, 1, 3).rowText, QStringLiteral("고객방문: 1달에 1회이상"));
    EXPECT_EQ(cycle::PeriodPrefix(0), QString());
}
