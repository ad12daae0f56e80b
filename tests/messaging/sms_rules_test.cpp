// The messaging rules without widgets: the two measures, the body of a member SMS, the keypad's
// layout, the stored templates and the history's pages and rows.
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_winhttp.h"
#include "messaging/sms_rules.h"

namespace {

// Two separate measures are checked on the same character: LenMbcs counts code page 949 bytes,
// LmsSize counts by a scale of its own. Hangul has no fixed LMS cost, as the two syllables here
// come to 5 and 6 though both take 2 bytes.
TEST(SmsMeasure, BytesAndLmsSizeOfOneCharacter) {
    struct Case {
        QString text;
        int bytes, lms;
    };
    const Case cases[] = {
        {QStringLiteral("A"), 1, 5},    {QString(QChar(0xAC00)), 2, 5},
        {QString(QChar(0xD55C)), 2, 6}, {QStringLiteral("\n"), 2, 8},  // the box's line break travels as CR LF
        {QStringLiteral("😀"), 1, 11},                                  // outside code page 949: one byte; two UTF-16 units
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sms::LenMbcs(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(sms::LmsSize(c.text), c.lms) << c.text.toStdString();
    }
}

// Up to 90 bytes a text is an SMS and its figure is in bytes. From 91 on it is an LMS, the figure
// changes to the LmsSize sum, and it is accepted up to 5000.
TEST(SmsMeasure, KindFigureAndLimit) {
    struct Case {
        QString text;
        const char* kind;
        int figure;
        bool accepted;
    };
    // The byte count decides the kind and not the number of characters: 46 syllables are 92 bytes,
    // so LMS with 46 * 5 = 230. In the last rows, 44 syllables and a line break make 88 + 2 = 90
    // bytes, still SMS; one more letter tips it to 44 * 5 + 8 + 5 = 233.
    const Case cases[] = {
        {QString(), "SMS", 0, true},
        {QString(90, QLatin1Char('a')), "SMS", 90, true},
        {QString(91, QLatin1Char('a')), "LMS", 455, true},
        {QString(45, QChar(0xAC00)), "SMS", 90, true},
        {QString(46, QChar(0xAC00)), "LMS", 230, true},
        {QString(1000, QLatin1Char('a')), "LMS", 5000, true},
        {QString(1001, QLatin1Char('a')), "LMS", 5005, false},
        {QString(44, QChar(0xAC00)) + QStringLiteral("\n"), "SMS", 90, true},
        {QString(44, QChar(0xAC00)) + QStringLiteral("\na"), "LMS", 233, true},
    };
    for (const Case& c : cases) {
        const sms::Size s = sms::Measure(c.text);
        EXPECT_EQ(s.kind, QString::fromLatin1(c.kind)) << c.text.size();
        EXPECT_EQ(s.accepted, c.accepted) << c.text.size();
        // The figure is compared for accepted texts only, so the 5005 in the refused row is not
        // checked.
        if (c.accepted) {
            EXPECT_EQ(s.figure, c.figure) << c.text.size();
        }
    }
}

TEST(SmsBodies, MemberSmsFieldsInOrder) {
    // The bodies take the login from these globals, not from arguments, so they must be set before
    // a body is built.
    gLoginID = QStringLiteral("demo");
    gLoginPassWord = QStringLiteral("pw");
    const QString text = QString(150, QLatin1Char('x'));
    // The dashes leave the phone number, and bytec stays the plain byte count even when the text
    // is long enough for an LMS: 150 here, not 150 * 5.
    EXPECT_EQ(sms::MemberSmsBody(QStringLiteral("55"), QStringLiteral("010-1234-5678"), text, QStringLiteral("7304")).text(),
              QStringLiteral("ID=demo&PassWord=pw&mnum=55&bytec=150&sendphonetext=01012345678&sendTEXT=") +
                  sms::MessageField(text) + QStringLiteral("&sendTEXT2=7304"));
    // Two lines: the marker between them, every byte percent-encoded and added as it stands.
    EXPECT_EQ(sms::MessageField(QStringLiteral("ab\ncd")), QStringLiteral("%61%62%21%EC%A4%84%21%63%64"));
    // The instant form has no member number, byte count or closing code, and an empty message
    // still sends its field, with nothing after the equals sign.
    EXPECT_EQ(sms::InstantSmsBody(QStringLiteral("02-123"), QString()).text(),
              QStringLiteral("ID=demo&PassWord=pw&sendphonetext=02123&sendTEXT="));
}

TEST(SmsKeypad, SequencesAreLaidOutThreeFourRest) {
    struct Case {
        std::vector<int> keys;
        std::vector<const char*> shown;
    };
    // Keys 0 to 9 add a digit, 10 replaces the whole number with 010, and 11 takes the last
    // character off, doing nothing on an empty number. A dash appears only once a digit follows
    // it: 010 and then 1 gives 010-1. Numbers starting with 02 get the same three-four-rest
    // layout.
    const Case cases[] = {
        {{0, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {"0", "01", "010", "010-1", "010-12", "010-123", "010-1234", "010-1234-5", "010-1234-56", "010-1234-567",
          "010-1234-5678", "010-1234-56789"}},
        {{0, 2, 1, 2, 3, 4, 5, 6, 7, 8},
         {"0", "02", "021", "021-2", "021-23", "021-234", "021-2345", "021-2345-6", "021-2345-67", "021-2345-678"}},
        {{11, 0, 1, 0, 1, 11, 11, 10, 1, 2, 3, 4, 10},
         {"", "0", "01", "010", "010-1", "010", "01", "010", "010-1", "010-12", "010-123", "010-1234", "010"}},
    };
    for (const Case& c : cases) {
        QString number;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            // Each result is the next key's input, so a wrong layout at one step carries on into
            // the following ones.
            number = sms::PressKey(number, c.keys[i]);
            EXPECT_EQ(number, QString::fromUtf8(c.shown[i])) << "key " << i;
        }
    }
    // "←" counts a dash as a character; the layout then puts the number back.
    EXPECT_EQ(sms::PressKey(QStringLiteral("010-1234-5"), 11), "010-1234");
    // Here only the trailing dash goes, so the digits stay as they were and the visible number
    // ends at the same 010-1234 as above.
    EXPECT_EQ(sms::PressKey(QStringLiteral("010-1234-"), 11), "010-1234");
    // Typed text is laid out by the next key only, character by character.
    EXPECT_EQ(sms::PressKey(QStringLiteral("ab-cdefgh"), 1), "abc-defg-h1");
}

TEST(SmsTemplates, StoredFormAndMessageWithLink) {
    EXPECT_EQ(sms::TemplateToStored(QStringLiteral("a\nb")), QStringLiteral("a!줄바꿈!b"));
    // CR LF, a lone LF and a lone CR each become one marker. Taking CR and LF apart would turn the
    // first break into two.
    EXPECT_EQ(sms::TemplateToStored(QStringLiteral("a\r\nb\rc")), QStringLiteral("a!줄바꿈!b!줄바꿈!c"));
    EXPECT_EQ(sms::TemplateFromStored(QStringLiteral("a!줄바꿈!b")), QStringLiteral("a\nb"));
    // An empty line is two markers in a row and must come back as two line breaks, not be folded
    // into one.
    EXPECT_EQ(sms::TemplateFromStored(sms::TemplateToStored(QStringLiteral("첫 줄\n\n셋째 줄"))),
              QStringLiteral("첫 줄\n\n셋째 줄"));
    // The heading and the breaks around it are added even when both the text and the link are
    // empty.
    EXPECT_EQ(sms::MessageWithLink(QString(), QString()), QStringLiteral("\n\n주문링크\n"));
    EXPECT_EQ(sms::MessageWithLink(QStringLiteral("안녕"), QStringLiteral("http://x/Q1")),
              QStringLiteral("안녕\n\n주문링크\nhttp://x/Q1"));
    // Only spaces are cut. The line break stops the cut from the right, so the space before it
    // stays.
    EXPECT_EQ(TrimBlanks(QStringLiteral("  a b \n ")), QStringLiteral("a b \n"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("   ")), QString());
}

TEST(SmsHistoryRules, PageCountFromTheTotal) {
    struct Case {
        const char* reply;
        std::optional<int> pages;
    };
    // The total is divided by 30 and rounded up, then held between 1 and 10000: 61 gives 3, and
    // 300001 would give 10001 but stays at 10000. A total that is absent or no finite number gives
    // no count at all, which differs from the one page of an empty history.
    const Case cases[] = {
        {"<totalrow>0</totalrow>", 1},
        {"<totalrow>29</totalrow>", 1},
        {"<totalrow>30</totalrow>", 1},
        {"<totalrow>31</totalrow>", 2},
        {"<totalrow>60</totalrow>", 2},
        {"<totalrow>61</totalrow>", 3},
        {"<totalrow> 70 </totalrow>", 3},
        {"", std::nullopt},
        {"<menubrrs>num[1]num</menubrrs>", std::nullopt},
        {"<totalrow>abc</totalrow>", std::nullopt},
        {"<totalrow></totalrow>", std::nullopt},
        // However many the service names, the list stays small.
        {"<totalrow>299999</totalrow>", 10000},
        {"<totalrow>300001</totalrow>", 10000},
        {"<totalrow>30000000</totalrow>", 10000},
        {"<totalrow>1e300</totalrow>", 10000},
        {"<totalrow>inf</totalrow>", std::nullopt},
        {"<totalrow>-5</totalrow>", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(sms::PageCount(QString::fromUtf8(c.reply)), c.pages) << c.reply;
}

TEST(SmsHistoryRules, RecordsStartEmptyAndShowLineBreaksAsArrows) {
    const auto rows = sms::ReadHistory(
        QStringLiteral("<totalrow>2</totalrow><menubrrs>num[7]numPhone[010-1]Phoneregdate[2026-01-02 "
                       "10:00:00]regdateMSG[가\r\n나\n다]MSG</menubrrs>"
                       "<menubrrs>num[8]numMSG[b]MSG</menubrrs>"));
    // Stops the test on a wrong count, as the lines below index both records.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].MSG, QStringLiteral("가↘나\n다"));  // a lone LF stays where it stands
    EXPECT_EQ(rows[0].Phone, "010-1");
    EXPECT_EQ(rows[1].num, "8");
    EXPECT_EQ(rows[1].Phone, QString());  // not the record before's
    EXPECT_EQ(rows[1].regdate, QString());
    // The page argument counts from 0 while the service counts from 1. Cutting the first two
    // fields leaves out the login, so this check doesn't depend on the globals.
    EXPECT_EQ(sms::HistoryBody(QStringLiteral("all"), QStringLiteral("all"), 0).text().section('&', 2),
              QStringLiteral("day=all&day2=all&page=1"));
}

}  // namespace
