// The menu and category tables as the service's lists give them, the two forms of an option
// group, and the menu's price figure.
#include <gtest/gtest.h>

#include "foundation/lib_error.h"
#include "menu/menu_rules.h"
#include "service/sample_shop.h"

namespace {
// The marks around one record. The menu and category replies share them, so both table tests build
// their input here, and joining several results gives a reply with several records.
QString Rec(const QString& body) { return QStringLiteral("<menubrr>") + body + QStringLiteral("</menubrr>"); }
QString Tag(const char* tag, const QString& v) { return SampleShop::Tag(QString::fromLatin1(tag), v); }
}  // namespace

// ---- option groups ----------------------------------------------------------------------------

TEST(MenuOptionGroup, WireToInternal) {
    // A group counts only when presence is marked and at least one name with a closed price
    // follows. Otherwise the result is empty, even if the other fields are filled. A null and an
    // empty QString compare equal, so these cases do not tell the two apart.
    const struct {
        const char* name;
        QString wire;
        // Joined by ◈: the nooption mark, title and minimum, then a name and a price for each
        // option. A missing part keeps its place as an empty text, since readers go by position: b
        // without a price gives "b◈◈c◈300", so 300 stays with c.
        QString internal;
    } cases[] = {
        {"no group", QStringLiteral("<menuadd1>없어</menuadd1>"), QString()},
        {"blank presence", QStringLiteral("<yn> </yn><nooption>Y</nooption><subtitle>a</subtitle><subprice>1</subprice>"),
         QString()},
        {"no options", QStringLiteral("<yn>Y</yn><nooption>Y</nooption><field>t</field><mincount>1</mincount>"), QString()},
        {"no closing price after the first option",
         QStringLiteral("<yn>Y</yn><subprice>1</subprice><subtitle>a</subtitle><subprice>1"), QString()},
        {"trimmed mark, title, minimum; blanks kept in names and prices",
         QStringLiteral("<yn> Y </yn><nooption> Y </nooption><field> 온도 </field><mincount> 1 </mincount>"
                        "<subtitle> 핫 </subtitle><subprice> 0 </subprice><subtitle>아이스</subtitle><subprice>500</subprice>"),
         QStringLiteral("Y◈온도◈1◈ 핫 ◈ 0 ◈아이스◈500")},
        {"a row without a price has none",
         QStringLiteral("<yn>Y</yn><nooption>N</nooption><field>f</field><mincount>0</mincount>"
                        "<subtitle>a</subtitle><subprice>100</subprice><subtitle>b</subtitle><subtitle>c</"
                        "subtitle><subprice>300</subprice>"),
         QStringLiteral("N◈f◈0◈a◈100◈b◈◈c◈300")},
        {"missing parts give empty texts", QStringLiteral("<yn>Y</yn><subtitle>a</subtitle><subprice>1</subprice>"),
         QStringLiteral("◈◈◈a◈1")},
        {"names decoded, title kept, sub-number kept",
         QStringLiteral("<yn>Y</yn><nooption>Y</nooption><field>첫!줄!둘</field><mincount>1</mincount>"
                        "<subtitle>7</subnum>A!123!B</subtitle><subprice>0</subprice>"
                        "<subtitle>1플랏뚜ㅋ1!줄!</subtitle><subprice>10</subprice>"),
         QStringLiteral("Y◈첫!줄!둘◈1◈7</subnum>A＆B◈0◈1+1\r\n◈10")},
    };
    // EXPECT lets the remaining cases run after a failure, and the name tells which one failed.
    for (const auto& c : cases) EXPECT_EQ(OptionGroupToInternal(c.wire), c.internal) << c.name;
}

TEST(MenuOptionGroup, InternalToWire) {
    // An empty group is still sent, as the "없어" form that reads back as no group. The second
    // argument only numbers the tag.
    EXPECT_EQ(OptionGroupToWire(QString(), 3), QStringLiteral("<menuadd3>없어</menuadd3>"));
    // Three parts are the least a group can have. The blanks around them are sent as they are;
    // reading trims them.
    EXPECT_EQ(OptionGroupToWire(QStringLiteral(" Y ◈ 제목 ◈ 1 "), 1),
              QStringLiteral(
                  "<menuadd1><yn>Y</yn><nooption> Y </nooption><field> 제목 </field><mincount> 1 </mincount></menuadd1>"));
    // Seven parts: three for the head and two for each option. Names and prices are trimmed here,
    // unlike the head. The price travels as text, so "1,000" keeps its comma, and the </subnum>
    // inside the name is not escaped.
    EXPECT_EQ(OptionGroupToWire(QStringLiteral("N◈t◈0◈ 핫 ◈ 0 ◈7</subnum>b◈1,000"), 5),
              QStringLiteral("<menuadd5><yn>Y</yn><nooption>N</nooption><field>t</field><mincount>0</mincount>"
                             "<subtitle>핫</subtitle><subprice>0</subprice><subtitle>7</subnum>b</subtitle>"
                             "<subprice>1,000</subprice></menuadd5>"));
    // Two parts leave the head without its minimum, so the call raises instead of sending a
    // partial group.
    EXPECT_THROW(OptionGroupToWire(QStringLiteral("Y◈t"), 1), RaisedError);
    // Four parts leave a name without its price. An empty price would still need its separator.
    EXPECT_THROW(OptionGroupToWire(QStringLiteral("Y◈t◈1◈name"), 1), RaisedError);
    // Back and forth: what the saves send reads back as the same group (names and prices trimmed).
    const QString group = QStringLiteral("Y◈사이즈◈1◈레귤러◈0◈라지◈1000");
    // This holds because the texts have no outer blanks and no codes such as !123!, which reading
    // would decode in option names.
    EXPECT_EQ(OptionGroupToInternal(OptionGroupToWire(group, 2)), group);
}

// ---- the menu table ---------------------------------------------------------------------------

TEST(MenuTable, EmptyOrUnmarkedReplyGivesNoRows) {
    EXPECT_TRUE(ReadMenuTable(QString()).isEmpty());
    EXPECT_TRUE(ReadMenuTable(QStringLiteral("실패")).isEmpty());
    // The mark must match up to its ">", so the longer <menubrrs> does not start a record.
    EXPECT_TRUE(ReadMenuTable(QStringLiteral("<menubrrs>num[1]num</menubrrs>")).isEmpty());
}

TEST(MenuTable, RowsInReplyOrderWithEmptyRowsForSkippedRecords) {
    // Record 2 is skipped for its category "분류없음". Record 3 has no price, so a value left over
    // from an earlier record would show up as 9 or 1000.
    const QString reply = Rec(Tag("num", "1") + Tag("title", "A!123!B") + Tag("price", "1000") + Tag("category", "커피")) +
                          Rec(Tag("num", "2") + Tag("category", "분류없음") + Tag("price", "9")) +
                          Rec(Tag("num", "3") + Tag("title", "C") + Tag("category", "티!줄바꿈!x"));
    const MenuTable t = ReadMenuTable(reply);
    // ASSERT stops the test here, because the indexing below would run past the end of a shorter
    // table. Three records give three rows even though one is skipped: filled rows move up and the
    // empty one goes last.
    ASSERT_EQ(t.size(), 3);
    for (const QStringList& row : t) EXPECT_EQ(row.size(), kMenuColumns);
    EXPECT_EQ(t[0][mcNum], "1");
    EXPECT_EQ(t[0][mcTitle], QStringLiteral("A＆B"));
    EXPECT_EQ(t[1][mcNum], "3");
    EXPECT_EQ(t[1][mcCategory], QStringLiteral("티\r\nx"));
    // Never the price of the record before.
    EXPECT_EQ(t[1][mcPrice], "");
    // The inner list is built by size, giving kMenuColumns empty texts. Padding rows therefore
    // have full width and can be indexed like the others.
    EXPECT_EQ(t[2], QStringList(QList<QString>(kMenuColumns)));
}

TEST(MenuTable, TagsSeparatorsPrintersAndGroups) {
    // ◈ separates the parts of an option group, so one inside a title or group field must come out
    // as ◇. Otherwise "f◈g" would read as two parts and shift the minimum and the options.
    const QString reply = Rec(Tag("num", "7") + Tag("title", "가◈나") + Tag("category", "c") + Tag("soldoutYN", "Y") +
                              Tag("SOregdate1", "2024-03-05 13:30:00") + Tag("SOregdate1num", "13") + Tag("SOregdate1num2", "3") +
                              Tag("SOregdate2", "2024-03-06") + Tag("printtext", "a;b;c") + Tag("infotext2", "첫!줄바꿈!둘") +
                              Tag("positemnumber", "P9") + Tag("poscategorynumber", "C9") +
                              Tag("add2", "<yn>Y</yn><nooption>Y</nooption><field>f◈g</field><mincount>1</mincount>"
                                          "<subtitle>x</subtitle><subprice>5</subprice>")) +
                          Rec(Tag("num", "8") + Tag("category", "c") + Tag("printtext", "a;b")) +
                          Rec(Tag("num", "9") + Tag("category", "c") + Tag("printtext", "a;b;c;d")) +
                          Rec(Tag("num", "10") + Tag("category", "c"));
    const MenuTable t = ReadMenuTable(reply);
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0][mcTitle], QStringLiteral("가◇나"));
    // One soldoutYN value fills two columns, and both must agree after reading.
    EXPECT_EQ(t[0][mcSoldOutCopy], "Y");
    EXPECT_EQ(t[0][mcSoldOutYN], "Y");
    EXPECT_EQ(t[0][mcSoDate1Copy], "2024-03-05 13:30:00");
    EXPECT_EQ(t[0][mcSoDate2Copy], "2024-03-06");
    EXPECT_EQ(t[0][mcSoHour1], "13");
    // The hour and minute come from their own tags, not from the date text: its time is 13:30, yet
    // the minute is "3", without padding.
    EXPECT_EQ(t[0][mcSoMinute1], "3");
    EXPECT_EQ(t[0][mcInfoText2], QStringLiteral("첫\r\n둘"));
    EXPECT_EQ(t[0][mcPosItem], "P9");
    EXPECT_EQ(t[0][mcPosCategory], "C9");
    EXPECT_EQ(t[0][mcPrintText], "a;b;c");
    EXPECT_EQ(t[0][mcAdd1], "");
    // The number in the tag picks the column, so add2 leaves mcAdd1 empty.
    EXPECT_EQ(t[0][mcAdd2], QStringLiteral("Y◈f◇g◈1◈x◈5"));
    // Only a text of exactly three parts is kept. Two, four or none become ";;", so splitting on
    // ";" gives three parts in each case.
    EXPECT_EQ(t[1][mcPrintText], ";;");
    EXPECT_EQ(t[2][mcPrintText], ";;");
    EXPECT_EQ(t[3][mcPrintText], ";;");
    // No closing mark: the record runs to the next mark.
    const MenuTable open = ReadMenuTable(QStringLiteral("<menubrr>num[1]num category[c]category<menubrr>num[2]num</menubrr>"));
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open[0][mcCategory], "c");
    EXPECT_EQ(open[1][mcNum], "2");
    EXPECT_EQ(open[1][mcCategory], "");
}

// ---- the category table -----------------------------------------------------------------------

TEST(CategoryTable, ReadsSixColumnsAndSkipsTheUncategorised) {
    // YN is written by hand with a blank before it, because the reader looks for " YN[". Without
    // that blank the search would also hit the end of "foldYN[".
    const QString reply = Rec(Tag("num", "1") + Tag("category", "A!123!B◈") + Tag("discount", "5") + Tag("saving", "3") +
                              QStringLiteral(" YN[Y]YN ") + Tag("foldYN", "Y")) +
                          Rec(Tag("num", "2") + Tag("category", "분류없음") + QStringLiteral(" YN[N]YN ") + Tag("foldYN", "N")) +
                          Rec(Tag("num", "3") + Tag("category", "c") + Tag("foldYN", "N")) +
                          Rec(Tag("num", "4") + Tag("category", "d") + Tag("foldYN", "x")) +
                          Rec(Tag("num", "5") + Tag("category", "e"));
    const CategoryTable t = ReadCategoryTable(reply);
    // Five records give four rows: the skipped one leaves no empty row behind, unlike in the menu
    // table.
    ASSERT_EQ(t.size(), 4);
    // Codes are decoded here too, but ◈ stays as it is. The last column is empty because foldYN is
    // "Y".
    EXPECT_EQ(t[0], (QStringList{"1", QStringLiteral("A＆B◈"), "5", "3", "Y", ""}));
    // " YN[" only inside "foldYN[": no value, never the record before's.
    EXPECT_EQ(t[1], (QStringList{"3", "c", "", "", "", "O"}));
    // Anything but "Y" gives "O": "N" above, "x" here, and the missing tag in the next row.
    EXPECT_EQ(t[2][ccFold], "O");
    EXPECT_EQ(t[3][ccFold], "O");
    EXPECT_TRUE(ReadCategoryTable(QString()).isEmpty());
}

TEST(MenuPrice, ThousandsFormat) {
    // Numbers are rounded to whole units before grouping, so 1000.6 gives 1,001. Text that is not
    // a plain number comes back unchanged, and an empty price stays empty instead of turning into
    // 0.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"4500", "4,500"}, {"1000.6", "1,001"}, {"0", "0"},          {"", ""},
                 {"abc", "abc"},    {"1,234", "1,234"},  {"-1200", "-1,200"}, {"12a", "12a"}};
    for (const auto& c : cases) EXPECT_EQ(FormatMenuPrice(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // The text is checked, not its value: a leading zero passes, while an empty text, a trailing
    // letter or path characters fail.
    EXPECT_TRUE(IsMenuFileNumber("0123"));
    EXPECT_FALSE(IsMenuFileNumber(""));
    EXPECT_FALSE(IsMenuFileNumber("12a"));
    EXPECT_FALSE(IsMenuFileNumber("../1"));
}
