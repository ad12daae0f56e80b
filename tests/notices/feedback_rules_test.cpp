// The feedback rules without widgets: list reader and order, the total, the record and its
// anonymity rule, the logged reply and the bodies.
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "notices/feedback_rules.h"

using namespace feedback;

namespace {
// Wraps the fields of one entry in the tags that bound a record in the list reply.
QString Record(const QString& inner) { return QStringLiteral("<menubrr>") + inner + QStringLiteral("</menubrr>"); }
}  // namespace

TEST(FeedbackRules, ListRecordsStartEmptyAndComeHighestFirst) {
    const QString reply = QStringLiteral("<totalrow>3</totalrow>") +
                          Record("num[9]num type[기타]type title[아홉]title regdate[2024-01-09]regdate") +
                          Record("num[100]num type[문의합니다]type title[백]title comment[네]comment") +
                          Record("num[10]num title[comment 남기는 법]title regdate[2024-01-10]regdate");
    // The records come as 9, 100, 10 and must be ordered as numbers. Compared as text, highest
    // first would give 9, 100, 10 again.
    const QVector<FeedbackListRow> rows = ReadFeedbackList(reply);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(FeedbackListCells(rows[0]), (QStringList{"100", "답변", "문의합니다", "백", ""}));
    // This record has no type, and the cell stays empty instead of keeping the type of another
    // record. The word comment in its title does not make it answered.
    EXPECT_EQ(FeedbackListCells(rows[1]), (QStringList{"10", "미답변", "", "comment 남기는 법", "2024-01-10"}));
    EXPECT_EQ(FeedbackListCells(rows[2]), (QStringList{"9", "미답변", "기타", "아홉", "2024-01-09"}));
}

TEST(FeedbackRules, CommentOutsideTheShownValuesMarksAnAnswer) {
    struct Case {
        const char* record;
        bool answered;
    } cases[] = {
        {"num[1]num title[a]title comment[]comment", true},
        {"num[1]num title[comment]title", false},
        {"num[1]num type[comment]type regdate[comment]regdate", false},
        {"num[1]num title[comment]title comment[ok]comment", true},
        {"num[1]num title[a]title memo[no comment]memo", true},  // any text but the four shown values
    };
    for (const Case& c : cases) {
        const QVector<FeedbackListRow> rows = ReadFeedbackList(Record(QString::fromUtf8(c.record)));
        // Stops the test on a wrong count, since rows[0] is read next.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].answered, c.answered) << c.record;
    }
}

TEST(FeedbackRules, EmptyAndUnmarkedRepliesGiveNoRows) {
    EXPECT_TRUE(ReadFeedbackList(QString()).isEmpty());
    EXPECT_TRUE(ReadFeedbackList(QStringLiteral("<totalrow>0</totalrow>")).isEmpty());
}

TEST(FeedbackRules, TotalCaption) {
    EXPECT_EQ(CountCaption(QStringLiteral("<totalrow>2500</totalrow>")), "총 : 2,500 개");
    EXPECT_EQ(CountCaption(QStringLiteral("<totalrow>0</totalrow>")), "총 : 0 개");
    EXPECT_EQ(CountCaption(QStringLiteral("<totalrow>x</totalrow>")), "총 : x 개");
    // Qt reads these as floating-point numbers, but none fits an integer, so the caption must show
    // them as they came instead of converting them.
    for (const char* huge : {"1e300", "-1e300", "inf", "nan"})
        EXPECT_EQ(CountCaption(QStringLiteral("<totalrow>%1</totalrow>").arg(QLatin1String(huge))),
                  QStringLiteral("총 : %1 개").arg(QLatin1String(huge)));
    // No total in the reply means no caption, so the list screen can leave the old one standing.
    EXPECT_FALSE(CountCaption(QStringLiteral("<menubrr>num[1]num</menubrr>")).has_value());
}

TEST(FeedbackRules, AnonymityDecidesTheMemberFields) {
    // The same details go into every reply that has any, so the anony tag alone accounts for the
    // difference. A capital Y or a missing tag hides them; N and a small y show them.
    const QString details = QStringLiteral("name[김민수]name sex[남]sex phone[010-1234-5678]phone");
    struct Case {
        QString reply;
        const char *anonymous, *member, *phone;
    } cases[] = {
        {"anony[Y]anony " + details, "Y", " - ", " - "},
        {"anony[N]anony " + details, "N", "김민수 (남)", "010-1234-5678"},
        {"anony[y]anony " + details, "N", "김민수 (남)", "010-1234-5678"},
        {details, "Y", " - ", " - "},  // no anony tag: the anonymous form
        {QString(), "Y", " - ", " - "},
    };
    for (const Case& c : cases) {
        const FeedbackView v = ViewOf(ReadFeedbackRecord(c.reply));
        EXPECT_EQ(v.anonymous, c.anonymous) << c.reply.toStdString();
        EXPECT_EQ(v.member, c.member) << c.reply.toStdString();
        EXPECT_EQ(v.phone, c.phone) << c.reply.toStdString();
    }
    // A name without sex leaves the member field as it was.
    EXPECT_FALSE(ViewOf(ReadFeedbackRecord(QStringLiteral("anony[N]anony name[김]name"))).member.has_value());
    // Only the mark !줄바꿈! becomes a line break here. The events' shorter mark !줄! stays as plain
    // text.
    const FeedbackView v = ViewOf(ReadFeedbackRecord(
        QStringLiteral("regdate[2024-04-02 10:12:00]regdate content[a!줄바꿈!b!줄!c]content comment[x!줄바꿈!y]comment")));
    EXPECT_EQ(v.received, "2024-04-02 10:12:00");
    EXPECT_EQ(v.content, "a\r\nb!줄!c");
    EXPECT_EQ(v.comment, "x\r\ny");
}

TEST(FeedbackRules, TheLogHidesWhatTheDialogHides) {
    const QString anonymous = QStringLiteral(
        "anony[Y]anony name[김민수]name sex[남]sex phone[010-1234-5678]phone content[c]content");
    // Each hidden value becomes four stars whatever its length, while its tags and the content
    // stay readable in the log.
    EXPECT_EQ(LoggedRecordReply(anonymous), "anony[Y]anony name[****]name sex[****]sex phone[****]phone content[c]content");
    // With no anony tag this counts as anonymous. The end of the name cannot be told, so
    // everything after its opening is covered, the sex and phone tags included.
    const QString unclosed = QStringLiteral("name[김 sex[남]sex phone[010]phone");
    EXPECT_EQ(LoggedRecordReply(unclosed), "name[****");  // the unclosed name runs to the end
    // An entry marked N is logged unchanged, as the dialog shows these values too.
    const QString open = QStringLiteral("anony[N]anony name[김민수]name phone[010]phone");
    EXPECT_EQ(LoggedRecordReply(open), open);
}

TEST(FeedbackRules, Bodies) {
    // A plain TEST has no fixture to set the login, so it is set here before any body is built.
    gLoginID = QStringLiteral("demo");
    gLoginPassWord = QStringLiteral("pw");
    EXPECT_EQ(ListBody(QStringLiteral("전체"), QStringLiteral("전체")).text(),
              "ID=demo&PassWord=pw&type1=전체&type2=전체&pagetext=");
    EXPECT_EQ(LoadBody(QStringLiteral("601")).text(), "ID=demo&PassWord=pw&num=601");
    // The line break becomes !줄바꿈! and & = % become %26 %3D %25. Korean text, blanks and the
    // mark's own ! go out as they are.
    EXPECT_EQ(ReplyBody(QStringLiteral("601"), QStringLiteral("첫 줄\r\n둘째 & 셋째=100%")).text(),
              "ID=demo&PassWord=pw&num=601&comment=첫 줄!줄바꿈!둘째 %26 셋째%3D100%25");
    // Blanks are neither trimmed nor treated as empty: three go in and three are sent.
    EXPECT_EQ(ReplyBody(QStringLiteral("601"), QStringLiteral("   ")).text(), "ID=demo&PassWord=pw&num=601&comment=   ");
}
