// The member records of the result lists and the ANSI measure, without widgets.
#include <gtest/gtest.h>

#include "analysis/analysis_rows.h"

namespace {
QStringList Fields(const AnalysisMemberRow& m) { return {m.num, m.name, m.level, m.phone, m.sex, m.age, m.birthdays, m.memo}; }
}  // namespace

TEST(AnalysisRows, TheCutterOfAHandedList) {
    struct Case {
        const char* text;
        QList<QStringList> rows;
    } cases[] = {
        // Leading text, one record closed by its birthday tag and a blank.
        {"있어 counts num[7]num name[김하나]name level[골드]level phone[010-1111-2222]phone sex[여]sex age[31]age "
         "birthdays[03.14]birthdays ",
         {{"7", "김하나", "골드", "010-1111-2222", "여", "31", "03.14", ""}}},
        // A second record without level[ has an empty grade, never the first one's.
        {"num[1]num name[가]name level[실버]level phone[p1]phone sex[남]sex age[20]age birthdays[b1]birthdays "
         "num[2]num name[나]name phone[p2]phone sex[여]sex age[21]age birthdays[b2]birthdays ",
         {{"1", "가", "실버", "p1", "남", "20", "b1", ""}, {"2", "나", "", "p2", "여", "21", "b2", ""}}},
        // What follows "]birthdays " up to the next record is not read.
        {"num[3]num name[다]name birthdays[b3]birthdays level[숨김]level phone[x]phone num[4]num name[라]name",
         {{"3", "다", "", "", "", "", "b3", ""}, {"4", "라", "", "", "", "", "", ""}}},
        // Without "]num" the number is the whole record.
        {"num[5 name[마]name", {{"5 name[마]name", "마", "", "", "", "", "", ""}}},
        // No "num[" at all, and nothing.
        {"name[바]name phone[1]phone", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const QVector<AnalysisMemberRow> rows = CutAnalysisList(QString::fromUtf8(c.text));
        ASSERT_EQ(rows.size(), c.rows.size()) << c.text;
        for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(Fields(rows[i]), c.rows[i]) << c.text;
    }
}

TEST(AnalysisRows, RecordsOfTheMarkedReplies) {
    const QString reply = QStringLiteral(
        "있어<menubrrs>num[1]num name[가]name level[일반]level phone[010-1]phone sex[남]sex age[30]age "
        "birthdays[01.02]birthdays</menubrrs> memo[뒤]memo<menubrrs>num[2]num name[나]name memo[앞!줄바꿈!둘]memo");
    // The multi query: a record ends at its closing mark, and holds no memo.
    const QVector<AnalysisMemberRow> multi = ReadAnalysisRecords(reply, true);
    ASSERT_EQ(multi.size(), 2);
    EXPECT_EQ(Fields(multi[0]), (QStringList{"1", "가", "일반", "010-1", "남", "30", "01.02", ""}));
    EXPECT_EQ(Fields(multi[1]), (QStringList{"2", "나", "", "", "", "", "", ""}));
    // The theme queries: a record runs to the next mark, memo included (its line-break marker
    // read as a line break).
    const QVector<AnalysisMemberRow> theme = ReadAnalysisRecords(reply, false);
    ASSERT_EQ(theme.size(), 2);
    EXPECT_EQ(theme[0].memo, QStringLiteral("뒤"));
    EXPECT_EQ(theme[1].memo, QStringLiteral("앞\r\n둘"));
    EXPECT_TRUE(ReadAnalysisRecords(QStringLiteral("있어"), true).isEmpty());
}

TEST(AnalysisRows, LenMbcsCountsCodePage949Bytes) {
    struct Case {
        const char* text;
        int bytes;
    } cases[] = {{"", 0}, {"abc", 3}, {"가나", 4}, {"a가", 3}, {"a\r\nb", 4}, {"😀", 1}};
    for (const Case& c : cases) EXPECT_EQ(LenMbcs(QString::fromUtf8(c.text)), c.bytes) << c.text;
    EXPECT_EQ(PickedMembersText(1234), QStringLiteral("선택된 회원: 1,234명"));
    EXPECT_EQ(PickedMembersText(0), QStringLiteral("선택된 회원: 0명"));
}
