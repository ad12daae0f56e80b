#include <gtest/gtest.h>

#include "bulk/batch_rules.h"
#include "bulk/referral_list.h"
#include "foundation/app_globals.h"
#include "foundation/lib_winhttp.h"
#include "platform/mdb_reader.h"

using namespace batch;

namespace {
using Cell = std::optional<QString>;

AccessTable Table(QVector<QVector<Cell>> rows, int columns = 4) {
    AccessTable t;
    for (int c = 0; c < columns; ++c) t.columns << QStringLiteral("F%1").arg(c);
    t.rows = std::move(rows);
    return t;
}
QVector<Cell> Rec(const Cell& phone, const Cell& points = std::nullopt, const Cell& memo = std::nullopt) {
    return {QStringLiteral("x"), phone, points, memo};
}
}  // namespace

TEST(BatchRules, TickValuesAndCounter) {
    EXPECT_EQ(CellNumber("1"), 1);
    EXPECT_EQ(CellNumber(" 1 "), 1);
    EXPECT_EQ(CellNumber("1.0"), 1);
    EXPECT_EQ(CellNumber("abc"), 0);
    EXPECT_EQ(CellNumber(""), 0);
    EXPECT_EQ(CellNumber("2"), 2);
    EXPECT_EQ(TickCounterText(3, 1250), QStringLiteral("3 / 1,250 명"));
    EXPECT_EQ(TickCounterText(0, 0), QStringLiteral("0 / 0 명"));
}

TEST(BatchRules, MemberPhonesMatchExactlyAsTheReplyHoldsThem) {
    const MemberPhones m(QStringLiteral("있어 <menubrrs>phone[01012345678]phone</menubrrs><menubrrs>phone[010-2222-3333]phone"
                                        "</menubrrs> phone[ 0104]phone phone[a]b]phone"));
    const struct {
        const char* phone;
        bool member;
    } cases[] = {
        {"01012345678", true},  {"010-1234-5678", false},  // hyphens do not match digits
        {"0101234567", false},                             // only the beginning of a member's phone
        {"1012345678", false},  {"010-2222-3333", true},
        {"01022223333", false}, {" 0104", true},  // blanks are part of the phone
        {"0104", false},        {"a]b", true},    // a phone holding "]" is searched for in the text
        {"a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(m.contains(QString::fromUtf8(c.phone)), c.member) << c.phone;
    EXPECT_FALSE(MemberPhones().contains(QStringLiteral("010")));
    // An opening inside a piece still pairs with its own closing.
    EXPECT_TRUE(MemberPhones(QStringLiteral("phone[phone[7]phone")).contains(QStringLiteral("7")));
    EXPECT_TRUE(MemberPhones(QStringLiteral("phone[phone[7]phone")).contains(QStringLiteral("phone[7")));
}

TEST(BatchRules, ImportLeavesOutEmptyAndMembersPhonesAndKeepsTheRest) {
    const MemberPhones members(QStringLiteral("있어 phone[01011112222]phone phone[01033334444]phone"));
    const ImportResult r = DecideImport(Table({
                                            Rec(std::nullopt, "5", "a"),           // null phone
                                            Rec(QString(), "5", "b"),              // empty phone
                                            Rec("   ", "7", "c"),                  // blanks: listed
                                            Rec("01011112222", "9", "d"),          // a member
                                            Rec("010-1111-2222", "-100", "e"),     // hyphens: no match; points below 0
                                            Rec("0101111", "-0.4", std::nullopt),  // a prefix: no match; -0.4 is 0
                                            Rec("01055556666", "1,000", "f"),
                                            Rec("01055556666", "abc", "f"),  // repeats both listed
                                            Rec("01033334444"),
                                        }),
                                        members);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.withoutPhone, 2);
    EXPECT_EQ(r.alreadyMembers, 2);
    ASSERT_EQ(r.rows.size(), 5);
    const QStringList phones = {"   ", "010-1111-2222", "0101111", "01055556666", "01055556666"};
    const QStringList points = {"7", "0", "-0.4", "1,000", "abc"};
    const QStringList memos = {"c", "e", "", "f", "f"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.rows[i].phone, phones[i]);
        EXPECT_EQ(r.rows[i].points, points[i]);
        EXPECT_EQ(r.rows[i].memo, memos[i]);
    }
}

TEST(BatchRules, ImportStopsAtARecordWithoutTheThreeFields) {
    const ImportResult empty = DecideImport(Table({}, 3), MemberPhones());
    EXPECT_TRUE(empty.complete);  // no record: nothing to read a field from
    const ImportResult r = DecideImport(Table({Rec("01011112222", "1", "m"), {QStringLiteral("x"), QStringLiteral("0109")}}),
                                        MemberPhones());
    EXPECT_FALSE(r.complete);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.rows.size(), 1);  // the rows before it stay
}

TEST(BatchRules, ImportSummaryGroupsAllButTheNoPhoneCount) {
    EXPECT_EQ(ImportSummaryText(1234, 1000, 1234),
              QStringLiteral("0 / 1,234 명,        (가입한 회원: 1,000명, 휴대폰번호 없는 사람: 1234명 제외)"));
    EXPECT_EQ(ImportSummaryText(0, 0, 0), QStringLiteral("0 / 0 명,        (가입한 회원: 0명, 휴대폰번호 없는 사람: 0명 제외)"));
}

TEST(BatchRules, AssociatesOfFiveHundredRecordsWithProgressAndSorted) {
    QString reply = QStringLiteral("before ");
    for (int i = 0; i < 500; ++i) {
        // 120 associates (records 1, 5, ..., 477); a name with a blank is no associate.
        const QString name = i % 4 == 1 && i < 480 ? QStringLiteral("준회원")
                             : i % 4 == 3          ? QStringLiteral("준회원 ")
                                                   : QStringLiteral("김");
        reply += QStringLiteral("<menubrrs>num[%1]num name[%2]name phone[010-%3]phone memo[m%1]memo</menubrrs>")
                     .arg(i)
                     .arg(name)
                     .arg((i * 7919) % 10000, 4, 10, QLatin1Char('0'));
    }
    QList<QPair<int, int>> calls;
    const QVector<MemberListRow> rows = ListAssociates(reply, [&](int n, int total) { calls.append({n, total}); });
    ASSERT_EQ(rows.size(), 120);
    for (int i = 1; i < rows.size(); ++i) EXPECT_LE(QString::compare(rows[i - 1].phone, rows[i].phone), 0);
    EXPECT_EQ(rows[0].memo, QStringLiteral("m") + rows[0].num);
    // Every record read while the count stands at 0, 50 or 100: record 0, records 197-200, 397-400.
    const QList<QPair<int, int>> expected = {{0, 500},   {50, 500},  {50, 500},  {50, 500}, {50, 500},
                                             {100, 500}, {100, 500}, {100, 500}, {100, 500}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(AssociateProgressText(50, 1500), QStringLiteral("50 / 1,500 명 작업 중 ..."));
    EXPECT_EQ(AssociateLoadedText(1200), QStringLiteral("준회원: 1,200 명 로딩."));
}

TEST(BatchRules, ARecordWithoutANameAfterAnAssociateIsNotListed) {
    const QVector<MemberListRow> rows = ListAssociates(QStringLiteral(
        "<menubrrs>name[준회원]name num[1]num phone[010-1]phone</menubrrs><menubrrs>num[2]num phone[010-0]phone</menubrrs>"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].num, "1");
    EXPECT_TRUE(ListAssociates(QString()).isEmpty());
}

TEST(BatchRules, RowBodiesAndOutcomes) {
    gLoginID = QStringLiteral("demo");
    gLoginPassWord = QStringLiteral("pw");
    EXPECT_EQ(RowBody(QStringLiteral("010-12 34-5678"), QStringLiteral("1,500"), QStringLiteral("a&b\r\nc")).text(),
              QStringLiteral("ID=demo&PassWord=pw&phonet=01012345678&SavingText=1500&memotext=a%26b\r\nc"));
    EXPECT_EQ(RowBody("01011112222", "", "").text(),
              QStringLiteral("ID=demo&PassWord=pw&phonet=01011112222&SavingText=0&memotext="));
    EXPECT_EQ(RowBody("01011112222", "-7", "").text(),
              QStringLiteral("ID=demo&PassWord=pw&phonet=01011112222&SavingText=-7&memotext="));
    EXPECT_TRUE(PhoneTooShort(QStringLiteral("010-1234")));
    EXPECT_FALSE(PhoneTooShort(QStringLiteral("010-12345")));
    EXPECT_TRUE(PhoneTooShort(QStringLiteral("(02)1234")));  // hyphens and marks counted

    EXPECT_EQ(JudgeReply(QStringLiteral("이미가입 성공")), Outcome::Success);
    EXPECT_EQ(JudgeReply(QStringLiteral("이미가입")), Outcome::AlreadyJoined);
    EXPECT_EQ(JudgeReply(QStringLiteral("실패")), Outcome::Other);
    EXPECT_EQ(JudgeReply(QString()), Outcome::Other);
    // A value is the member's data: "이미가입" beside a memo holding "성공" is no success.
    EXPECT_EQ(JudgeReply(QStringLiteral("이미가입 memo[가입 성공]memo")), Outcome::AlreadyJoined);
    EXPECT_EQ(RemarkFor(Action::Register, Outcome::Success, "가입 성공"), QStringLiteral("준회원 등록 성공\r\n가입 성공"));
    EXPECT_EQ(RemarkFor(Action::JoinMessage, Outcome::Success, "전송 성공"), QStringLiteral("전송 성공"));
    EXPECT_EQ(RemarkFor(Action::Register, Outcome::AlreadyJoined, "이미가입"), QStringLiteral("등록않음 - 이미가입"));
    EXPECT_EQ(RemarkFor(Action::JoinMessage, Outcome::AlreadyJoined, "이미가입"), QStringLiteral("전송않음 - 이미가입"));
    EXPECT_EQ(RemarkFor(Action::Register, Outcome::Other, "실패"), QStringLiteral("실패"));
    EXPECT_EQ(RunProgressText(2, 1250), QStringLiteral("2 / 1,250 명 전송."));
}

// A phone goes up as its digits, as the service keeps its members' phones (and finds them by
// phone); one from a column of numbers has lost its leading 0 and gets it back.
TEST(BatchRules, APhoneGoesAsItsDigitsWithItsLeadingZero) {
    const struct {
        const char* typed;
        const char* sent;
    } sent[] = {
        {"+82 10-1234-5679", "01012345679"},
        {"010 1111 0005", "01011110005"},
        {"(010)11110006", "01011110006"},
        {"010.1234.5678", "01012345678"},
        {"+821012345678", "01012345678"},
        {" + 82 (0)10-1234-5678", "01012345678"},
        {"+82 2-123-4567", "021234567"},
        {"1588-1234", "15881234"},
        {"01012345678", "01012345678"},
        {"0821012345678", "0821012345678"},  // no "+": its digits as they stand
        {"          ", ""},
    };
    for (const auto& c : sent) EXPECT_EQ(PhoneToSend(QString::fromUtf8(c.typed)), QString::fromUtf8(c.sent)) << c.typed;

    const struct {
        const char* read;
        const char* phone;
    } numbers[] = {
        {"1055550001", "01055550001"},      {"1055550001.0000", "01055550001"},  // a currency column's figures
        {"212345678", "0212345678"},        {"21234567", "021234567"},
        {"15881234", "15881234"},           {"16001234", "16001234"},  // nationwide numbers have no 0
        {"01055550001", "01055550001"},     {"0", "0"},
        {"-1055550001", "-1055550001"},     {"1055550001.5", "1055550001.5"},  // no phone: left to the checks
        {"1.0555500e+09", "1.0555500e+09"}, {"", ""},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(PhoneFromNumberColumn(QString::fromUtf8(c.read)), QString::fromUtf8(c.phone)) << c.read;

    // An import gives them back only where the phone column is one of numbers, and decides the
    // member by the phone so given back.
    const MemberPhones members(QStringLiteral("있어 phone[01055550001]phone"));
    AccessTable numeric = Table({Rec("1055550001", "0"), Rec("1055550002", "0"), Rec("01055550003", "0")});
    numeric.numeric = {true, true, false, false};
    const ImportResult fromNumbers = DecideImport(numeric, members);
    EXPECT_EQ(fromNumbers.alreadyMembers, 1);
    ASSERT_EQ(fromNumbers.rows.size(), 2);
    EXPECT_EQ(fromNumbers.rows[0].phone, QStringLiteral("01055550002"));
    EXPECT_EQ(fromNumbers.rows[1].phone, QStringLiteral("01055550003"));
    const ImportResult fromTexts = DecideImport(Table({Rec("1055550001", "0")}), members);
    EXPECT_EQ(fromTexts.alreadyMembers, 0);
    ASSERT_EQ(fromTexts.rows.size(), 1);
    EXPECT_EQ(fromTexts.rows[0].phone, QStringLiteral("1055550001"));  // a text is taken as written
}

// What a row must hold to be sent: a phone text in its phone column and a number in its points
// column, so a file whose columns stand in another order sends nothing wrong. The phone is
// refused only for what no phone holds; the service judges the rest.
TEST(BatchRules, ARowGoesOnlyWithAPhoneNumberAndPoints) {
    const struct {
        const char* text;
        bool phone;
    } phones[] = {
        {"01012345678", true},
        {"010-1234-5678", true},
        {"010 1234 5678", true},
        {"02-123-4567", true},
        {"0505-1234-5678", true},
        {"010555123", true},
        {"0101234567890", true},  // 13 digits: the service judges
        {"1588-1234", true},
        {"(02)123-4567", true},
        {"010.1234.5678", true},
        {"+82 10-1234-5678", true},
        {" +82 (0)10 1234 5678", true},
        {"+821012345678", true},
        {"+1 415 555 0100", false},  // another country's: no phone of a member here
        {"010-1234-5678+", false},
        {"+ 82", true},
        {"1012345678", true},
        {"01055512", true},  // its length is PhoneTooShort's to judge
        {"          ", true},
        {"", true},
        {"VIP 단골 고객님", false},
        {"010-1234-5678 (집)", false},
        {"010-1234-5678 내선 2", false},
        {"010/1234/5678", false},
        {"010-1234-5678#", false},
        {"010\t1234\t5678", false},
        {"1e5", false},
        {"０１０１２３４５６７８", false},
    };
    for (const auto& c : phones) EXPECT_EQ(IsPhoneNumber(QString::fromUtf8(c.text)), c.phone) << c.text;
    const struct {
        const char* text;
        bool number;
    } points[] = {
        {"", true},          {"0", true},          {"1,500", true},       {" 7 ", true},          {"-0.4", true},
        {"1500.0000", true}, {"2147483647", true}, {"-2147483648", true}, {"abc", false},         {"생일 쿠폰 대상", false},
        {"1e5", false},      {"12개", false},      {"2147483648", false}, {"99999999999", false}, {"\t5", false},
    };
    for (const auto& c : points) EXPECT_EQ(IsPointsNumber(QString::fromUtf8(c.text)), c.number) << c.text;

    const QString columns = QStringLiteral("\r\n열 순서: 번호, 포인트, 메모");
    EXPECT_EQ(RowRefusal("VIP 단골 고객님", "1500", "01012345678"), QStringLiteral("휴대폰번호 아님: 보내지 않음") + columns);
    EXPECT_EQ(RowRefusal("01012345678", "단골", "1500"), QStringLiteral("포인트 값 오류: 보내지 않음") + columns);
    EXPECT_EQ(RowRefusal("01012345678", "1500", "memo[x]memo"),
              QStringLiteral("메모에 \"memo[\"는 쓸 수 없습니다.\r\n[ ] 기호를 빼고 입력해주세요."));
    EXPECT_EQ(RowRefusal("단골 memo[x]memo", "x", "memo[x]memo"), RowRefusal("단골", "", ""));  // the phone is named first
    EXPECT_EQ(RowRefusal("010-1234-5678", "", "VIP ◈ [BEST]"), QString());
    // Long enough, but not a digit in it: it would go out as an empty phone.
    EXPECT_EQ(RowRefusal("          ", "", ""), RowRefusal("단골", "", ""));
    EXPECT_EQ(RowRefusal("(   ) - . .", "", ""), RowRefusal("단골", "", ""));
    EXPECT_EQ(RowRefusal("+82 (  ) - - -", "", ""), RowRefusal("단골", "", "")) << "never sent as a lone 0";
}

// ---- referral list ------------------------------------------------------------------------------

TEST(ReferralRules, RatesAreDividedFirstAndRoundedHalfToEven) {
    using referral::RateText;
    const struct {
        const char *referred, *part, *rate;
    } cases[] = {
        {"3명", "2명", "67%"}, {"3명", "1명", "33%"}, {"8명", "1명", "12%"},  {"8명", "3명", "38%"},
        {"8명", "5명", "62%"}, {"0명", "5명", "0%"},  {"", "1명", "0%"},      {"0", "1명", "0%"},
        {"00명", "1명", "0%"}, {"00", "2명", "0%"},   {"2명", "3명", "150%"}, {"4명", "", "0%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RateText(QString::fromUtf8(c.referred), QString::fromUtf8(c.part)), QString::fromUtf8(c.rate))
            << c.referred << " " << c.part;
}

TEST(ReferralRules, ListReaderCountsAndCells) {
    using namespace referral;
    const ReferralList list = ReadReferralList(
        QStringLiteral("있어 count5[3]count5 count2[1]count2 <menubrrs>num[1]num name[가]name state[정상]state count3[7]count3 "
                       "count4[12500]count4</menubrrs><menubrrs>num[2]num name[나]name count4[x]count4</menubrrs>"));
    EXPECT_TRUE(list.present);
    EXPECT_EQ(list.referred.value_or("?"), "3");
    EXPECT_FALSE(list.joined.has_value());  // its label keeps its text
    EXPECT_EQ(list.visited.value_or("?"), "1");
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_EQ(list.rows[0].state, QStringLiteral("정상"));
    EXPECT_TRUE(list.rows[1].state.isEmpty());  // never the record before's
    EXPECT_EQ(VisitsCell(list.rows[0].count3), QStringLiteral("7회"));
    EXPECT_EQ(PurchaseCell(list.rows[0].count4), QStringLiteral("12,500원"));
    EXPECT_EQ(PurchaseCell(list.rows[1].count4), QString());
    EXPECT_EQ(PurchaseCell(QStringLiteral("1234567.6")), QStringLiteral("1,234,568원"));
    EXPECT_FALSE(ReadReferralList(QStringLiteral("count5[3]count5")).present);

    gLoginID = QStringLiteral("demo");
    gLoginPassWord = QStringLiteral("pw");
    EXPECT_EQ(ReferralBody("3001", true, QDate(2024, 1, 2), QDate(2024, 3, 4)).text(),
              QStringLiteral("ID=demo&PassWord=pw&mnums=3001&RegT1=all&RegT2=all"));
    EXPECT_EQ(ReferralBody("3001", false, QDate(2024, 1, 2), QDate(2024, 3, 4)).text(),
              QStringLiteral("ID=demo&PassWord=pw&mnums=3001&RegT1=2024-01-02&RegT2=2024-03-04"));
}
