// The reply grammar.
#include <gtest/gtest.h>

#include "foundation/lib_reply.h"

namespace {
TEST(ReplyGrammar, GetTagValueCases) {
    const struct {
        const char* text;
        const char* tag;
        bool found;
        const char* value;  // when found
    } cases[] = {
        {"a[1]a b[2]b", "b", true, "2"},
        {"a[1]a b[2]b", "c", false, ""},
        {"x[abc", "x", true, "abc"},
        {"hdr x[", "x", false, ""},
        {"t[1]t t[2]t", "t", true, "1"},
        {"t[]t", "t", true, ""},
        {"v[a]b]v", "v", true, "a]b"},
        // Tags are plain substrings: "card[" is found inside "cashcard[" first.
        {"cashcard[3]cashcard card[2]card", "card", true, "3]cashcard "},
        {"card[2]card cashcard[3]cashcard", "card", true, "2"},
        {"foldYN[N]foldYN YN[Y]YN", "YN", true, "N]foldYN "},
        {"foldYN[N]foldYN YN[Y]YN", " YN", true, "Y]YN"},
        {"storename[큐엔타]storename", "storename", true, "큐엔타"},
        {"T[1]T", "t", false, ""},  // case-sensitive
        {"", "x", false, ""},
        // A "]tag" that runs into the next "tag[" is no close: the value ends at that "tag[".
        {"card[x]card[y]card", "card", true, "x]"},
        {"aa[x]aaa[y]aa", "aa", true, "x]a"},
        // A value that begins with the next "tag[" is none.
        {"t[t[x]t", "t", false, ""},
        {"a[a[a[a[x", "a[a", false, ""},
        {"]a[1]]a", "]a", true, "1"},
    };
    for (const auto& c : cases) {
        QString target = QStringLiteral("before");
        const QString text = QString::fromUtf8(c.text), tag = QString::fromUtf8(c.tag);
        EXPECT_EQ(GetTagValue(text, tag, target), c.found) << c.text << " / " << c.tag;
        EXPECT_EQ(target, c.found ? QString::fromUtf8(c.value) : QStringLiteral("before")) << c.text << " / " << c.tag;
        EXPECT_EQ(GetTagValue(QStringView(text), tag), c.found ? QString::fromUtf8(c.value) : QString());
        // The one-pass reader of many tags reads each exactly so.
        EXPECT_EQ(ReadTagValues(text, {QStringLiteral("zz"), tag, tag}),
                  (QStringList{QString(), GetTagValue(QStringView(text), tag), GetTagValue(QStringView(text), tag)}))
            << c.text << " / " << c.tag;
        // As optional texts, a missing tag none.
        const std::optional<QString> expected = c.found ? std::optional<QString>(QString::fromUtf8(c.value)) : std::nullopt;
        EXPECT_EQ(OptionalTagValues(text, {QStringLiteral("zz"), tag}), (QVector<std::optional<QString>>{std::nullopt, expected}))
            << c.text << " / " << c.tag;
        // As views, a missing tag left out.
        const QHash<QString, QStringView> all = GetTagViews(text, {tag, QStringLiteral("cashcard"), QStringLiteral("b")});
        EXPECT_EQ(all.contains(tag), c.found) << c.text << " / " << c.tag;
        EXPECT_EQ(all.value(tag).toString(), c.found ? QString::fromUtf8(c.value) : QString()) << c.text << " / " << c.tag;
        for (const QString& other : {QStringLiteral("cashcard"), QStringLiteral("b")}) {
            QString v;
            EXPECT_EQ(all.contains(other), GetTagValue(text, other, v)) << c.text << " / " << other.toStdString();
            EXPECT_EQ(all.value(other).toString(), v) << c.text;
        }
    }
    EXPECT_EQ(ReadTagValues(u"[x]num[1]num SOregdate1num[2]SOregdate1num n[", {"num", "SOregdate1num", "n", ""}),
              (QStringList{"1", "2", "", ""}));
}

TEST(ReplyGrammar, SplitUBoundCases) {
    const struct {
        const char* text;
        const char* delimiter;
        const char* result;
    } cases[] = {
        {"", "<level>", "-1"}, {"abc", "<level>", "0"}, {"<level>1</level><level>2</level>", "<level>", "2"},
        {"abc", "", "0"},      {"aaaa", "aa", "2"},  // occurrences never overlap
        {"a,b,,c", ",", "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitUBound(QString::fromUtf8(c.text), QString::fromUtf8(c.delimiter)), QString::fromUtf8(c.result)) << c.text;
}

TEST(ReplyGrammar, SplitTaggedRecordsCases) {
    const struct {
        const char* reply;
        QStringList records;
    } cases[] = {
        {"hdr<saving>a</saving><saving>b</saving>", {"a", "b"}},
        {"no marks here", {}},
        {"", {}},
        {"<saving>a</saving>tail", {"a"}},
        {"<saving>open only", {"open only"}},
        // An empty piece is an empty record, never a copy of the one before.
        {"<saving>a</saving><saving><saving>c</saving>", {"a", "", "c"}},
        {"<saving>a</saving><saving>", {"a", ""}},
        {"<Saving>a</Saving>", {}},
    };
    for (const auto& c : cases) {
        const QString reply = QString::fromUtf8(c.reply);
        const QStringList got = SplitTaggedRecords(reply, QStringLiteral("saving"));
        EXPECT_EQ(got, c.records) << c.reply;
        // The count every reader computes first agrees with the records.
        EXPECT_EQ(qMax(0, SplitUBound(reply, QStringLiteral("<saving>")).toInt()), got.size()) << c.reply;
    }
}

TEST(ReplyGrammar, RecordReaderStartsEachRecordEmpty) {
    const QString reply = QStringLiteral(
        "total[3]total<menubrrs>num[1]num name[김]name</menubrrs><menubrrs>num[2]num</menubrrs><menubrrs></menubrrs>");
    const QVector<QStringList> rows = ReadTaggedRecords(reply, QStringLiteral("menubrrs"), {"num", "name"});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{"1", "김"}));
    EXPECT_EQ(rows[1], (QStringList{"2", ""}));
    EXPECT_EQ(rows[2], (QStringList{"", ""}));
    EXPECT_TRUE(ReadTaggedRecords(QStringLiteral("실패"), QStringLiteral("menubrrs"), {"num"}).isEmpty());
}

// A record's end as the list reader finds it while reading the record's tags: nothing of one
// record's tags reaches the next, and a tag after the record's close counts only where the
// record runs to the next mark.
TEST(ReplyGrammar, ListReaderRecordEnds) {
    const struct {
        const char* reply;
        QVector<QStringList> atClose, atNextMark;
    } cases[] = {
        {"<m>num[1</m><m>2]num</m>", {{"1", "", ""}, {"", "", ""}}, {{"1</m>", "", ""}, {"", "", ""}}},
        {"<m>name[김</m>]name<m>num[2]num", {{"", "김", ""}, {"2", "", ""}}, {{"", "김</m>", ""}, {"2", "", ""}}},
        {"<m>memo[a</m>b]memo num[1]num</m>", {{"", "", "a"}}, {{"1", "", "a</m>b"}}},
        {"<m></m><m>num[5]num", {{"", "", ""}, {"5", "", ""}}, {{"", "", ""}, {"5", "", ""}}},
    };
    const QStringList tags{QStringLiteral("num"), QStringLiteral("name"), QStringLiteral("memo")};
    for (const auto& c : cases) {
        const QString reply = QString::fromUtf8(c.reply);
        EXPECT_EQ(ReadTaggedRecords(reply, QStringLiteral("m"), tags), c.atClose) << c.reply;
        EXPECT_EQ(ReadTaggedRecords(reply, QStringLiteral("m"), tags, RecordEnd::AtNextMark), c.atNextMark) << c.reply;
    }
}

// A marked list whose records run to the next mark (tags after a close still count), and a
// list without marks cut at each occurrence of its first tag.
TEST(ReplyGrammar, RecordEndsAndTagRuns) {
    const QString reply = QStringLiteral(
        "hdr num[0]num<m>num[1]num</m> name[가]name<m>num[2]num name[나]name<m><m>num[4]num</m>tail name[다]name");
    const QStringList tags{QStringLiteral("num"), QStringLiteral("name")};
    EXPECT_EQ(ReadTaggedRecords(reply, QStringLiteral("m"), tags),
              (QVector<QStringList>{{"1", ""}, {"2", "나"}, {"", ""}, {"4", ""}}));
    EXPECT_EQ(ReadTaggedRecords(reply, QStringLiteral("m"), tags, RecordEnd::AtNextMark),
              (QVector<QStringList>{{"1", "가"}, {"2", "나"}, {"", ""}, {"4", "다"}}));
    const QVector<QStringView> views = TaggedRecordViews(reply, QStringLiteral("m"), RecordEnd::AtNextMark);
    ASSERT_EQ(views.size(), 4);
    EXPECT_EQ(views[0], u"num[1]num</m> name[가]name");
    EXPECT_TRUE(views[2].isEmpty());
    EXPECT_EQ(views[3], u"num[4]num</m>tail name[다]name");
    EXPECT_EQ(SplitTaggedRecords(reply, QStringLiteral("m")),
              (QStringList{"num[1]num", "num[2]num name[나]name", "", "num[4]num"}));

    const QString run = QStringLiteral("head name[x]name num[1]num name[가]name levelnum[7]levelnum num[2]num num[]num");
    const QVector<QStringView> recs = TagRunViews(run, QStringLiteral("num"));
    ASSERT_EQ(recs.size(), 4);  // "num[" inside "levelnum[" starts a record too: tags are plain substrings
    EXPECT_EQ(recs[0], u"num[1]num name[가]name level");
    EXPECT_EQ(recs[1], u"num[7]levelnum ");
    EXPECT_EQ(ReadTagRunRecords(run, QStringLiteral("num"), tags),
              (QVector<QStringList>{{"1", "가"}, {"7]levelnum ", ""}, {"2", ""}, {"", ""}}));
    EXPECT_TRUE(TagRunViews(run, QString()).isEmpty());
    EXPECT_TRUE(ReadTagRunRecords(QStringLiteral("no tags"), QStringLiteral("num"), tags).isEmpty());
}

TEST(ReplyGrammar, MarkersPagingAndSeparators) {
    EXPECT_TRUE(HasMarker(QStringLiteral("처리완료되었습니다"), QStringLiteral("완료")));
    EXPECT_FALSE(HasMarker(QStringLiteral("실패"), QStringLiteral("성공")));
    EXPECT_FALSE(HasMarker(QStringLiteral("abc"), QString()));
    EXPECT_EQ(TotalRow(QStringLiteral("x<totalrow>125</totalrow><level>")), 125);
    EXPECT_EQ(TotalRow(QStringLiteral("x<totalrow> 7 </totalrow>")), 7);
    EXPECT_EQ(TotalRow(QStringLiteral("nothing")), 0);
    EXPECT_EQ(TotalRow(QStringLiteral("<totalrow>abc</totalrow>")), 0);
    EXPECT_EQ(TotalRowText(QStringLiteral("x<totalrow> 7 </totalrow>")), QStringLiteral("7"));
    EXPECT_EQ(TotalRowText(QStringLiteral("x<totalrow>12")), QStringLiteral("12"));
    EXPECT_EQ(TotalRowText(QStringLiteral("nothing")), std::nullopt);
    EXPECT_EQ(SafeSep(QStringLiteral("a◈b◈c")), QStringLiteral("a◇b◇c"));
}
}  // namespace
