// The grade rules without widgets: list readers, the threshold test and its message, the
// bodies and the meaning of every save and delete reply.
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "grades/grade_rules.h"
#include "foundation/shop_function_settings.h"

using namespace grades;

namespace {
// A list reply is several of these blocks one after another. The wrapper marks where one grade
// ends, so a tag missing in one block cannot be filled from its neighbour.
QString Rec(const QString& inner) { return QStringLiteral("<menubrrs>") + inner + QStringLiteral("</menubrrs>"); }

// The body builders take no login argument and read these two globals, so tests that compare a
// whole body need them set first. The values come back as ID=demo and PassWord=pw.
struct LoginFixture : ::testing::Test {
    void SetUp() override {
        gLoginID = QStringLiteral("demo");
        gLoginPassWord = QStringLiteral("pw");
    }
};
}  // namespace

TEST(GradeReaders, ListKeepsEachRecordApartAndCardBeforeCashcard) {
    const QString reply =
        Rec("num[21]num levelnum[1]levelnum levelname[일반]levelname cash[5]cash card[3]card cashcard[4]cashcard "
            "cash2[1]cash2 card2[2]card2 cashcard2[3]cashcard2 cash3[7]cash3 card3[8]card3 cashcard3[9]cashcard3 "
            "point[0]point YN[Y]YN") +
        // A record without card: the cell stays empty, never the record before's.
        Rec("num[22]num levelnum[2]levelnum levelname[실버]levelname cash[6]cash cashcard[5]cashcard point[5000]point") +
        Rec("num[23]num levelnum[3]levelnum levelname[골드]levelname point[20000]point");
    const QVector<GradeRecord> g = ReadGradeList(reply);
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].num, "21");
    EXPECT_EQ(g[0].levelnum, "1");
    // The slots run cash, card, cashcard for each of three groups, so cash2 is slot 3 and cash3 is
    // slot 6. The name card is also the tail of cashcard; a reader matching loosely would put 4
    // where 3 belongs.
    EXPECT_EQ(g[0].rates, (Rates{"5", "3", "4", "1", "2", "3", "7", "8", "9"}));
    EXPECT_EQ(g[0].YN, "Y");
    EXPECT_EQ(g[1].num, "22");
    EXPECT_EQ(g[1].levelname, "실버");
    EXPECT_EQ(g[1].rates[2], "5");
    // Slot 3 is cash2, which this record lacks; the 1 of the first record must not show up here.
    EXPECT_EQ(g[1].rates[3], "");
    EXPECT_EQ(g[2].rates[0], "");
    EXPECT_EQ(g[2].point, "20000");
    // Without a wrapped record the list is empty, not one blank grade.
    EXPECT_TRUE(ReadGradeList(QString()).isEmpty());
    EXPECT_TRUE(ReadGradeList(QStringLiteral("no records")).isEmpty());

    // This reply is flat, with no record wrapper, and text before the first tag is skipped. Rates
    // that were not sent stay empty, while a sent 0 is kept as "0" in slot 7.
    const AssociateRates a = ReadAssociateRates(
        QStringLiteral("성공 cash[2]cash card[1]card cashcard[1.5]cashcard card3[0]card3"));
    EXPECT_EQ(a.rates, (Rates{"2", "1", "1.5", "", "", "", "", "0", ""}));
    EXPECT_EQ(ReadAssociateRates(QString()).rates, Rates{});
}

TEST(GradeThreshold, BoundsAndMessages) {
    // Both bounds are exclusive: 1000 and 5000 fail, 1001 and 4999 pass. Typed text counts by its
    // leading number, so "1500점" is 1500 and "abc" is 0, which passes only because first is -1
    // there.
    struct Case {
        const char *typed, *first, *last;
        bool inRange;
    } cases[] = {
        {"1000", "1000", "5000", false}, {"5000", "1000", "5000", false},  {"1001", "1000", "5000", true},
        {"4999", "1000", "5000", true},  {"1500점", "1000", "5000", true}, {"  2000", "1000", "5000", true},
        {"", "1000", "5000", false},     {"abc", "-1", "5000", true},      {"0", "-1", "5000", true},
        {"3000", "1000", "", false},  // no last yet: nothing passes
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThresholdInRange(QString::fromUtf8(c.typed), c.first, c.last), c.inRange) << c.typed << " " << c.last;

    // The message turns the exclusive bounds into the lowest and highest values that pass, first +
    // 1 and last - 1.
    EXPECT_EQ(RangeMessage("1000", "5000"), QStringLiteral("등급기준의 범위를 확인해주세요.\r\n최저 : 1001\r\n최고 : 4999"));
    EXPECT_EQ(RangeMessage("-1", "5000"), QStringLiteral("등급기준의 범위를 확인해주세요.\r\n최저 : 0\r\n최고 : 4999"));
    // This pair fixes where the upper line disappears: a highest value of 10000000000000 is still
    // printed, one more drops the line.
    EXPECT_EQ(RangeMessage("20000", "10000000000002"), QStringLiteral("등급기준의 범위를 확인해주세요.\r\n최저 : 20001"));
    EXPECT_EQ(RangeMessage("20000", "10000000000001"),
              QStringLiteral("등급기준의 범위를 확인해주세요.\r\n최저 : 20001\r\n최고 : 10000000000000"));
    // Fractions survive the step of one, so 1.5 gives 2.5, and an empty last counts as 0, giving
    // -1.
    EXPECT_EQ(RangeMessage("1.5", ""), QStringLiteral("등급기준의 범위를 확인해주세요.\r\n최저 : 2.5\r\n최고 : -1"));
}

TEST_F(LoginFixture, BodiesInTheirOrder) {
    Rates r = {"1", "2", "3", "4", "5", "6", "7", "8", ""};
    // Fills the array in place and touches only empty slots. Slot 8 becomes "0", which the bodies
    // below send as cashcard3=0.
    FillEmptyRates(r);
    EXPECT_EQ(r[8], "0");
    // The & of the name must be escaped or it would start a new field. The threshold goes out as
    // typed, with its suffix.
    EXPECT_EQ(EditBody("V&IP", r, "1500점", "2", "22").text(),
              QStringLiteral("ID=demo&PassWord=pw&levelname=V%26IP&cash=1&card=2&cashcard=3&cash2=4&card2=5&cashcard2=6"
                             "&cash3=7&card3=8&cashcard3=0&point=1500점&levelnum=2&numt=22"));
    // Detail and delete call the level number levelnumt, whereas the edit body calls it levelnum.
    EXPECT_EQ(DetailBody("2", "22").text(), QStringLiteral("ID=demo&PassWord=pw&levelnumt=2&numt=22"));
    EXPECT_EQ(DeleteBody("2", "22").text(), QStringLiteral("ID=demo&PassWord=pw&levelnumt=2&numt=22"));
    // The name keeps its outer spaces, and a new grade has no levelnum or numt to send.
    EXPECT_EQ(AddBody(" 새 등급 ", r, "5001").text(),
              QStringLiteral("ID=demo&PassWord=pw&levelname= 새 등급 &cash=1&card=2&cashcard=3&cash2=4&card2=5&cashcard2=6"
                             "&cash3=7&card3=8&cashcard3=0&point=5001"));
    EXPECT_EQ(AutoGradeBody(true, true).text(), QStringLiteral("ID=demo&PassWord=pw&CheckT1=upgrade&CheckT2=Y"));
    EXPECT_EQ(AutoGradeBody(false, false).text(), QStringLiteral("ID=demo&PassWord=pw&CheckT1=downgrade&CheckT2=N"));

    const Rates nine = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    EXPECT_EQ(AssociateRateText(nine),
              QStringLiteral("cash[1]cash card[2]card cashcard[3]cashcard cash2[4]cash2 card2[5]card2 cashcard2[6]cashcard2 "
                             "cash3[7]cash3 card3[8]card3 cashcard3[9]cashcard3"));
    // The rate text is optional, so it may be dereferenced only for rates known to be accepted, as
    // these nine are. The first 40 characters end inside the first rate and show its brackets sent
    // unescaped.
    EXPECT_EQ(AssociateEditBody(*AssociateRateText(nine)).text().left(40),
              QStringLiteral("ID=demo&PassWord=pw&Nomembert=cash[1]cas"));
    // A bracket would rewrite the other rates of the text.
    for (const char* bad : {"1]cash card[99", "[", "]"}) {
        // Slot 4 is card2. The first bad value would make the text read card2[1]cash
        // card[99]card2, so the builder returns no text at all.
        Rates b = nine;
        b[4] = QString::fromUtf8(bad);
        EXPECT_FALSE(AssociateRateText(b)) << bad;
    }
}

TEST(GradeReplies, MarkersInPriorityOrder) {
    // Several rows hold two markers to fix which wins: success beats duplicate, and the limit
    // marker beats duplicate. Text with no marker gives Nothing, not a failure.
    struct {
        const char* reply;
        EditOutcome o;
    } edits[] = {{"수정 성공", EditOutcome::Saved},
                 {"성공 중복이야", EditOutcome::Saved},
                 {"limit확인 first[1]first", EditOutcome::OutOfRange},
                 {"limit확인 중복이야", EditOutcome::OutOfRange},
                 {"중복이야", EditOutcome::Duplicate},
                 {"", EditOutcome::Nothing},
                 {"what", EditOutcome::Nothing}};
    for (const auto& e : edits) EXPECT_EQ(ReadEditOutcome(QString::fromUtf8(e.reply)), e.o) << e.reply;

    // The finished marker wins over the in-use one. Deleted has an empty message, so there is
    // nothing to show after a success.
    struct {
        const char* reply;
        DeleteOutcome o;
        const char* message;
    } deletes[] = {{"삭제 완료", DeleteOutcome::Deleted, ""},
                   {"완료 있습니다", DeleteOutcome::Deleted, ""},
                   {"회원이 있습니다", DeleteOutcome::InUse, "해당등급을 사용하고있는 멤버가 있습니다. 삭제불가!"},
                   {"", DeleteOutcome::Failed, "에러! 다시 시도해주세요!"}};
    for (const auto& d : deletes) {
        EXPECT_EQ(ReadDeleteOutcome(QString::fromUtf8(d.reply)), d.o) << d.reply;
        EXPECT_EQ(DeleteMessage(d.o), QString::fromUtf8(d.message));
    }

    // The order is threshold too low, name exists, added, duplicate; the first row holds the two
    // leading markers and still gives TooLow.
    struct {
        const char* reply;
        AddOutcome o;
        const char* message;
    } adds[] = {{"초과초과초과 point[7000]point 있음있음있음", AddOutcome::TooLow, "등급적용기준을 확인해주세요."},
                {"있음있음있음 완료", AddOutcome::NameExists, "존재하는 회원등급명입니다. 다른 이름을 이용해주세요."},
                {"등록 완료 중복이야", AddOutcome::Added, ""},
                {"중복이야", AddOutcome::Duplicate, "중복된 이름이 있습니다. 확인해주세요."},
                {"", AddOutcome::Failed, "에러! 재시도해주세요!"}};
    for (const auto& a : adds) {
        EXPECT_EQ(ReadAddOutcome(QString::fromUtf8(a.reply)), a.o) << a.reply;
        EXPECT_EQ(AddMessage(a.o), QString::fromUtf8(a.message));
    }

    // The hint is the highest threshold plus one, and the flag only drops the space before the
    // last word.
    EXPECT_EQ(AddHint("5000", false), QStringLiteral("5001 이상"));
    EXPECT_EQ(AddHint("", false), QStringLiteral("1 이상"));
    EXPECT_EQ(AddHint("7000", true), QStringLiteral("7001이상"));
    // The comma is ignored and the result is whole: 1999.6 plus one is 2000.6, shown as 2001.
    EXPECT_EQ(AddHint("1,999.6", false), QStringLiteral("2001 이상"));

    const GradeDetail d = ReadGradeDetail(QStringLiteral("levelname[실버]levelname cash[6]cash point[5000]point first[0]first"));
    EXPECT_EQ(d.levelname, QStringLiteral("실버"));
    EXPECT_EQ(d.rates[0], QStringLiteral("6"));
    // A tag that was not sent is distinct from one sent empty, so detail rates and bounds are
    // optional.
    EXPECT_FALSE(d.rates[1]);
    EXPECT_EQ(d.first, QStringLiteral("0"));
    EXPECT_FALSE(d.last);
}

TEST(AutoGrade, MissingTagsTakeTheChoiceOfTheirMatchingValue) {
    // A missing AutoUpgrade or AutoDowngrade counts as on, but a lowercase y counts as off. Only
    // the setting 1 selects visits, and missing days stay unset instead of taking a default.
    struct Case {
        const char* reply;
        std::optional<QString> days;
        bool visits, up, down;
    } cases[] = {
        {"zzimYN[N]zzimYN AutoLevelDay[30]AutoLevelDay AutoLevelSetting[0]AutoLevelSetting AutoUpgrade[Y]AutoUpgrade "
         "AutoDowngrade[N]AutoDowngrade",
         QStringLiteral("30"), false, true, false},
        {"zzimYN[N]zzimYN AutoLevelSetting[1]AutoLevelSetting AutoUpgrade[y]AutoUpgrade AutoDowngrade[Y]AutoDowngrade",
         std::nullopt, true, false, true},
        {"zzimYN[N]zzimYN", std::nullopt, false, true, true},
    };
    for (const Case& c : cases) {
        const ShopFunctionSettings s = ReadShopFunctionSettings(QString::fromUtf8(c.reply));
        // Stops here if the settings were not recognised, since the view below would then be built
        // from nothing.
        ASSERT_TRUE(s.present);
        const AutoGradeView v = ReadAutoGrade(s);
        EXPECT_EQ(v.days, c.days) << c.reply;
        EXPECT_EQ(v.byVisits, c.visits) << c.reply;
        EXPECT_EQ(v.upgrade, c.up) << c.reply;
        EXPECT_EQ(v.downgrade, c.down) << c.reply;
    }
}

TEST(AssociateSave, ATextWithoutTheWordIsARefusalAndOneBesideANoTellsNothing) {
    // A plain text is a refusal when the success word is absent or sits only inside a tag's value.
    // A success word that is negated or beside a failure, an HTML page and an empty text all leave
    // the result unknown.
    const struct {
        const char* reply;
        ChangeOutcome o;
    } cases[] = {
        {"성공", ChangeOutcome::Done},
        {"적립률 범위 초과", ChangeOutcome::Refused},
        {"적립률 저장 오류", ChangeOutcome::Refused},
        {"memo[성공]memo 적립률 범위 초과", ChangeOutcome::Refused},
        // The word beside a no says both.
        {"성공 - 문자 발송 실패", ChangeOutcome::Unknown},
        {"적립률 저장 성공, 회원 반영 실패", ChangeOutcome::Unknown},
        {"성공하지 못했습니다", ChangeOutcome::Unknown},
        {"<html><body>성공</body></html>", ChangeOutcome::Unknown},
        {"", ChangeOutcome::Unknown},
    };
    for (const auto& c : cases) {
        HttpReply r;
        // The status stays at 200 so that the text alone decides the outcome.
        r.status = 200;
        r.text = QString::fromUtf8(c.reply);
        EXPECT_EQ(AssociateSaveOutcome(r), c.o) << c.reply;
    }
}

TEST(AssociateSave, AReplyShownInABoxIsCutToAFewLines) {
    const QString line = QStringLiteral("적립률 범위 초과");
    const QString seven = QStringList(7, line).join(QStringLiteral("\r\n"));
    const QString six = QStringList(6, line).join(QStringLiteral("\r\n"));
    // Must stay longer than kShownReplyChars, or the too-wide case would no longer be cut.
    const QString wide = QString(400, QLatin1Char('x'));
    // Six lines pass unchanged, even with a closing line break. From the seventh on, the rest goes
    // together with the break before it, and "…" is joined to the sixth line.
    const struct {
        const char* name;
        QString reply, shown;
    } cases[] = {
        {"one line", line, line},
        {"six lines", six, six},
        {"six lines and a line feed", six + QStringLiteral("\r\n"), six + QStringLiteral("\r\n")},
        {"seven lines", seven, six + QStringLiteral("…")},
        {"seven lines of LF", QStringList(7, line).join('\n'), QStringList(6, line).join('\n') + QStringLiteral("…")},
        {"a line too wide", wide, wide.left(kShownReplyChars) + QStringLiteral("…")},
        {"empty", QString(), QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownReplyText(c.reply), c.shown) << c.name;
}
