/*
 * Checks the text rules behind the member screens by feeding fixed strings to plain functions and
 * comparing the exact result; no window or service is started. The rules cover request bodies, the
 * reading of tagged replies, display forms, captions that carry progress, former-number matching,
 * point previews, input validation and memo line breaks. Tests that build request bodies use a
 * fixture that first sets the global login, because the bodies take their ID and password from it.
 * Most others walk a table of inputs and print the failing one.
 */
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "foundation/lib_winhttp.h"
#include "foundation/member_record.h"
#include "foundation/member_search.h"
#include "foundation/member_withdrawal_rules.h"
#include "members/member_edit_rules.h"
#include "members/member_form_rules.h"
#include "members/member_tools.h"
#include "members/register_shop_rules.h"
#include "platform/mdb_reader.h"

namespace {
// Sets the login globals before each test. The expected bodies begin with these two values, so a
// change here changes those strings too.
struct LoginFixture : ::testing::Test {
    void SetUp() override {
        gLoginID = QStringLiteral("shop1");
        gLoginPassWord = QStringLiteral("pw1");
    }
};
using MemberSearchRules = LoginFixture;
using MemberToolRules = LoginFixture;
}  // namespace

TEST_F(MemberSearchRules, BodyCarriesTheTextAsTyped) {
    EXPECT_EQ(MemberSearchBody(QStringLiteral("*")).text(), QStringLiteral("ID=shop1&PassWord=pw1&textz=*"));
    // A null text still sends the field, with nothing after the equals sign.
    EXPECT_EQ(MemberSearchBody(QString()).text(), QStringLiteral("ID=shop1&PassWord=pw1&textz="));
    // An unescaped & or = would split the field in two, so they go out as %26 and %3D, while the
    // asterisk above stays as typed.
    EXPECT_EQ(MemberSearchBody(QStringLiteral("a&b=c")).text(), QStringLiteral("ID=shop1&PassWord=pw1&textz=a%26b%3Dc"));
    EXPECT_EQ(MemberDetailBody(QStringLiteral("77")).text(), QStringLiteral("ID=shop1&PassWord=pw1&numt=77"));
}

TEST_F(MemberSearchRules, RowsStartEmptyAndRunToTheNextMark) {
    // The num[0] in front of the first opening mark belongs to no record and must not become a
    // row. Four opening marks follow, so four rows are expected, whether or not a record is
    // closed.
    const QString reply = QStringLiteral(
        "head num[0]num<menubrrs>num[1]num name[가]name phone[010-1]phone birthday[1990]birthday sex[남]sex "
        "memo[a!줄바꿈!b]memo</menubrrs>"
        "<menubrrs>num[2]num name[나]name"  // no closing mark, several tags missing
        "<menubrrs>"                        // empty record
        "<menubrrs>num[4]num memo[x]memo</menubrrs> tail");
    const QVector<MemberListRow> rows = ReadMemberListRows(reply);
    ASSERT_EQ(rows.size(), 4);
    // The separate counter has to agree with the reader on unclosed and empty records as well.
    EXPECT_EQ(CountMemberRecords(reply), 4);
    EXPECT_EQ(rows[0].num, "1");
    EXPECT_EQ(rows[0].name, "가");
    EXPECT_EQ(rows[0].phone, "010-1");
    EXPECT_EQ(rows[0].birthday, "1990");
    EXPECT_EQ(rows[0].sex, "남");
    // The line-break marker stays in the row as received; turning it into a real break is left to
    // the display functions.
    EXPECT_EQ(rows[0].memo, "a!줄바꿈!b");
    EXPECT_EQ(rows[1].num, "2");
    EXPECT_EQ(rows[1].phone, "");  // never the value of the record before
    EXPECT_EQ(rows[1].memo, "");
    EXPECT_EQ(rows[2].num, "");  // empty record gives an empty row
    EXPECT_EQ(rows[2].name, "");
    EXPECT_EQ(rows[3].num, "4");
    EXPECT_EQ(rows[3].memo, "x");
    EXPECT_TRUE(ReadMemberListRows(QString()).isEmpty());
    // A num tag outside a record mark gives no row, so a failure text is read as an empty list.
    EXPECT_TRUE(ReadMemberListRows(QStringLiteral("num[1]num 실패")).isEmpty());
    // The second argument decides whether the member number stands in front of the arrow.
    EXPECT_EQ(MemberSelectCellText("12", false), "→");
    EXPECT_EQ(MemberSelectCellText("12", true), "12→");
}

TEST_F(MemberSearchRules, DetailRecordKeepsMissingTagsUnset) {
    const MemberRecord r = ReadMemberRecord(QStringLiteral(
        "name[홍]name pointnumbers[1500]pointnumbers firstregdate[]firstregdate snsi[Y]snsi memo[a!줄바꿈!b]memo"));
    // The "?" fallback tells a missing tag from an empty one: a missing tag would read "?", while
    // firstregdate[] below reads as an empty string.
    EXPECT_EQ(r.name.value_or("?"), "홍");
    EXPECT_FALSE(r.sex.has_value());
    EXPECT_FALSE(r.phone.has_value());
    EXPECT_EQ(r.pointnumbers.value_or("?"), "1500");
    EXPECT_EQ(r.firstregdate.value_or("?"), "");
    EXPECT_EQ(MemoForDisplay(*r.memo), "a\r\nb");
    EXPECT_TRUE(IsChannelMarkSet(*r.snsi));
}

TEST(MemberDisplayRules, NumberAndDateForms) {
    // Zero and empty both show as blank, text that is no number passes through unchanged, and a
    // fraction is rounded, so 1499.6 becomes 1,500. The minus sign does not upset the grouping.
    const struct {
        const char* in;
        const char* out;
    } numbers[] = {{"0", ""},           {"", ""},       {"1500", "1,500"},  {"1234567", "1,234,567"}, {"12", "12"},
                   {"-2500", "-2,500"}, {"abc", "abc"}, {"1499.6", "1,500"}};
    for (const auto& c : numbers) EXPECT_EQ(FormatPointNumber(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(FormatVisitDate("2022-09-05"), "22.09.05");
    EXPECT_EQ(FormatVisitDate(""), "");
    // The mark is exactly a capital Y; a lower-case y or a longer word counts as not set.
    for (const char* v : {"N", "", "y", "YES"}) EXPECT_FALSE(IsChannelMarkSet(QString::fromUtf8(v))) << v;
}

TEST(MemberToolCaptions, ProgressAndResume) {
    EXPECT_EQ(ToolProgressCaption(1234, 5678), "1,234/5,678");
    EXPECT_EQ(ToolProgressCaption(1, 3), "1/3");
    // The button caption doubles as the memory of where a run stopped. The idle caption has no
    // leading number, so the run starts at row 1.
    EXPECT_EQ(ToolStartRow(kImportCaption, kImportCaption), 1);
    // The leading number counts the rows done, with its commas ignored: 1,234 done means the run
    // goes on at 1235.
    EXPECT_EQ(ToolStartRow("1,234/5,678", kImportCaption), 1235);
    // A finished run gives a start row one past the total, which leaves nothing to process.
    EXPECT_EQ(ToolStartRow("5,678/5,678", kDuplicateCaption), 5679);
    EXPECT_EQ(ToolStartRow(kImportCaption, kDuplicateCaption), 1);  // no leading number
    // A run stopped at a row starts there again.
    for (int row : {1, 2, 1235, 5678})
        EXPECT_EQ(ToolStartRow(ToolResumeCaption(row, 5678, kImportCaption), kImportCaption), row) << row;
    // Stopping at row 1 means no row was done, so the idle caption comes back instead of "0/3".
    EXPECT_EQ(ToolResumeCaption(1, 3, kDuplicateCaption), kDuplicateCaption);
    // Stopping at row 3 leaves two rows done. ToolStartRow reads that 2 and answers 3, so the
    // stopped row is tried again.
    EXPECT_EQ(ToolResumeCaption(3, 3, kDuplicateCaption), "2/3");
}

namespace {
// Builds a table with fixed columns: the former number, then three phone numbers of three parts
// each. Every row must give its ten cells in this order.
AccessTable Pelgrin(const QVector<QVector<std::optional<QString>>>& rows) {
    AccessTable t;
    t.columns = QStringList{"no", "tel1", "tel2", "tel3", "telO1", "telO2", "telO3", "hp1", "hp2", "hp3"};
    t.rows = rows;
    return t;
}
// Stands for a null cell in the rows, and for "no former number" in the expected results.
const std::nullopt_t N = std::nullopt;
}  // namespace

TEST(MemberToolMatch, FormerNumberCases) {
    // Each phone is stored in three parts that are joined before comparing, so 02, 555 and 1234
    // match 025551234. A-7 can be found by its first or its last phone, and B-8 only by its middle
    // one.
    const AccessTable t = Pelgrin({
        {" A-7 ", "02", "555", "1234", N, N, N, "010", "1111", "2222"},
        {"B-8", N, N, N, "031", "777", "8888", N, N, N},
        {"C-9", N, N, N, N, N, N, "010", "3333", "4444"},
        {"D-9", "010", "3333", "4444", N, N, N, N, N, N},  // same phone as C-9
        {N, "010", "5555", "6666", N, N, N, N, N, N},      // no former number
        {"E-1", "010", "5555", "6666", N, N, N, N, N, N},
    });
    const struct {
        const char* phone;
        std::optional<QString> want;
    } cases[] = {
        {"010111122 22", N},
        {"01011112222", QStringLiteral("A-7")},  // trimmed
        {"025551234", QStringLiteral("A-7")},
        {"0317778888", QStringLiteral("B-8")},
        {"01033334444", N},                      // two matches give none
        {"01055556666", QStringLiteral("E-1")},  // a row without no is not a match
        {"010-1111-2222", N},                    // the listed phone is compared as listed
        {"", N},
    };
    // The phone is printed on failure, as it is what tells the cases apart.
    for (const auto& c : cases) EXPECT_EQ(FindFormerMemberNumber(t, QString::fromUtf8(c.phone)), c.want) << c.phone;

    AccessTable missing = t;
    // Index 8 is hp2. With that column gone, the number that found A-7 above finds nothing.
    missing.columns[8] = "hpx";
    EXPECT_EQ(FindFormerMemberNumber(missing, "01011112222"), std::nullopt);
}

TEST_F(MemberToolRules, SaveBodyFromTheEditView) {
    // The grade is given by name only, and its number has to be looked up in the level records: 골드
    // stands in the second one, so levelnum=2 is sent. The snse tag is left out on purpose to show
    // that a missing channel is sent as N.
    const QString view = QStringLiteral(
        "있어 names[홍길동]names level[골드]level levelfrozen[Y]levelfrozen deny[N]deny pointcheck[Y]pointcheck "
        "snsi[Y]snsi snsf[N]snsf snsb[Y]snsb "
        "<level>levelnum[1]levelnum levelname[실버]levelname</level>"
        "<level>levelnum[2]levelnum levelname[골드]levelname</level>");
    // The CR LF in the memo goes out as one marker, because the body carries line breaks only in
    // that form.
    EXPECT_EQ(FormerNumberSaveBody("9", view, "메모\r\n둘/A-7").text(),
              QStringLiteral("ID=shop1&PassWord=pw1&numt=9&name=홍길동&levelname=골드&levelfrozen=Y&levelnum=2"
                             "&memot=메모!줄바꿈!둘/A-7&denyt=N&pointcheck=Y"
                             "&snst= snsi[Y]snsi snsf[N]snsf snsb[Y]snsb snse[N]snse"));
    // Without names, levelfrozen, deny and pointcheck those fields are left out; without a level,
    // or with one that is none of the grades, the grade is left out too and the member keeps it.
    for (const QString& level : {QString(), QStringLiteral("level[옛등급]level ")})
        EXPECT_EQ(FormerNumberSaveBody("9",
                                       QStringLiteral("있어 ") + level +
                                           QStringLiteral("<level>levelnum[1]levelnum levelname[]levelname</level>"),
                                       "/A")
                      .text(),
                  QStringLiteral("ID=shop1&PassWord=pw1&numt=9&memot=/A"
                                 "&snst= snsi[N]snsi snsf[N]snsf snsb[N]snsb snse[N]snse"));
    // The memo comes from the edit view just read; the listed one only when the view has none.
    EXPECT_EQ(FormerNumberMemo(QStringLiteral("있어 memo[새 메모!줄바꿈!둘]memo"), "옛 메모", "A-7"),
              QStringLiteral("새 메모!줄바꿈!둘/A-7"));
    // An empty memo tag is still an answer, so the listed memo is not used and the result is just
    // the slash and the number.
    EXPECT_EQ(FormerNumberMemo(QStringLiteral("있어 memo[]memo"), "옛 메모", "A-7"), QStringLiteral("/A-7"));
    // Without any memo tag the listed memo is the fallback.
    EXPECT_EQ(FormerNumberMemo(QStringLiteral("있어"), "옛 메모", "A-7"), QStringLiteral("옛 메모/A-7"));
    // No value means there is nothing to save. The number counts as present wherever its text
    // occurs, even inside the longer xA-77, so a repeated run does not add it twice.
    EXPECT_EQ(FormerNumberMemo(QStringLiteral("있어 memo[이미 xA-77]memo"), "", "A-7"), std::nullopt);
    EXPECT_EQ(CountLedgerEntries("<menubrrs>a</menubrrs><menubrrs>b</menubrrs>"), 2);
    EXPECT_EQ(CountLedgerEntries(""), 0);
}

TEST(StoreRegRules, PreviewTable) {
    // The accrual drops its fraction: 12350 at 2.5 percent is 308.75 and gives 308, and with 1500
    // from the past the total is 1,808. For 1000 at 2.9 the floating-point product falls just
    // under 29, hence 28. A past half goes to the even number, so 0.5 adds 0 and 1.5 adds 2. Empty
    // fields count as 0.
    const struct {
        const char* amount;
        const char* rate;
        const char* past;
        const char* accrual;
        const char* total;
    } cases[] = {
        {"12350", "2.5", "0", "적립예정 : 308P\n", "과거 적립건과 함께 308P 가 적립예정."},
        {"12350", "2.5", "1500", "적립예정 : 308P\n", "과거 적립건과 함께 1,808P 가 적립예정."},
        {"0", "", "", "적립예정 : 0P\n", "과거 적립건과 함께 0P 가 적립예정."},
        {"1000", "2.9", "0", "적립예정 : 28P\n", "과거 적립건과 함께 28P 가 적립예정."},
        {"10000", "5", "0.5", "적립예정 : 500P\n", "과거 적립건과 함께 500P 가 적립예정."},
        {"10000", "5", "1.5", "적립예정 : 500P\n", "과거 적립건과 함께 502P 가 적립예정."},
        {"1,000", "10", "0", "적립예정 : 0P\n", "과거 적립건과 함께 0P 가 적립예정."},
        {"99999999999", "10", "7", "적립예정 : 0P\n", "과거 적립건과 함께 7P 가 적립예정."},
        {"1000000", "100", "2147483000", "적립예정 : 1,000,000P\n", "과거 적립건과 함께 0P 가 적립예정."},
    };
    // The last three rows cover input that cannot be used. An amount with a comma, or one too
    // large, gives an accrual of 0 but keeps the past points, so the total is 7. In the last row
    // only the sum passes the 32-bit limit of 2147483647, so the total is 0 while the accrual
    // still shows.
    for (const auto& c : cases) {
        const store_reg::Preview p = store_reg::ComputePreview(QString::fromUtf8(c.amount), QString::fromUtf8(c.rate),
                                                               QString::fromUtf8(c.past));
        EXPECT_EQ(store_reg::AccrualCaption(p.accrual), QString::fromUtf8(c.accrual)) << c.amount << " " << c.past;
        EXPECT_EQ(store_reg::TotalCaption(p.total), QString::fromUtf8(c.total)) << c.amount << " " << c.past;
    }
}

TEST(StoreRegRules, ValidationOrder) {
    using store_reg::CreateStep;
    // The rows fix the order of the checks: password, then mobile number, then name and birthday.
    // The first row fails on everything and must report the password. The password counts only
    // while its pane is shown, so "12" passes when it is hidden. A missing name or birthday does
    // not stop the entry but makes it an Associate.
    const struct {
        bool pane;
        const char* password;
        const char* phone;
        const char* name;
        const char* birthday;
        CreateStep step;
    } cases[] = {
        {true, "123", "", "", "", CreateStep::ShortPassword},
        {true, "123", "01012341234", "홍", "19900101", CreateStep::ShortPassword},
        {true, "1234", "031-555-0199", "홍", "19900101", CreateStep::NotMobile},
        {false, "", "0312345678", "", "", CreateStep::NotMobile},
        {false, "12", "010-1234-1234", "홍", "", CreateStep::Associate},
        {false, "", "01012341234", "", "19900101", CreateStep::Associate},
        {true, "1234", "01612341234", "홍", "19900101", CreateStep::Member},
        {false, "", "010-1234-1234", "홍", "19900101", CreateStep::Member},
    };
    for (const auto& c : cases) {
        // A fresh input for each row, so nothing carries over from the row before.
        store_reg::MemberInput in;
        in.passwordShown = c.pane;
        in.password = QString::fromUtf8(c.password);
        in.phone = QString::fromUtf8(c.phone);
        in.name = QString::fromUtf8(c.name);
        in.birthday = QString::fromUtf8(c.birthday);
        EXPECT_EQ(store_reg::FirstStep(in), c.step) << c.phone << " " << c.password;
    }
}

TEST(MemberEditRules, MemoTexts) {
    // CR LF and a lone LF each become one marker, and two line feeds become two, so blank lines in
    // a memo are kept.
    const struct {
        const char* in;
        const char* sent;
    } toServer[] = {{"a\r\nb", "a!줄바꿈!b"}, {"a\nb", "a!줄바꿈!b"}, {"a\n\nb", "a!줄바꿈!!줄바꿈!b"}, {"ab", "ab"}, {"", ""}};
    for (const auto& c : toServer)
        EXPECT_EQ(member_forms::MemoToServer(QString::fromUtf8(c.in)), QString::fromUtf8(c.sent)) << c.in;
    // A CR a former save left in front of the marker is not a second line break.
    EXPECT_EQ(member_forms::MemoFromServer(QStringLiteral("a\r!줄바꿈!b")), QStringLiteral("a\nb"));
    // The edit form gets a plain LF here, unlike MemoForDisplay, which gives CR LF.
    EXPECT_EQ(member_forms::MemoFromServer(QStringLiteral("a!줄바꿈!b")), QStringLiteral("a\nb"));
}

TEST(WithdrawalRules, MissingCountsShortenTheQuestion) {
    // The total comes from checkcount and the delivery line from deliverylistcount. Counts that
    // the reply does not carry get no line at all, rather than a line with zero. The mix of LF and
    // CR LF is part of the expected text.
    EXPECT_EQ(WithdrawalPendingQuestion(QStringLiteral("대기있음 checkcount[2]checkcount deliverylistcount[2]deliverylistcount")),
              QStringLiteral(
                  "대기중인 주문건이 있습니다.\n총 : 2개\n배달 : 2개\r\n탈퇴하면 보유한 쿠폰,포인트,주문건이 모두 소멸됩니다."
                  "\r\n\r\n그래도 탈퇴 하시겠습니까?"));
}
