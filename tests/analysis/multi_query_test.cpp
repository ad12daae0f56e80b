// The multi analysis rules without widgets: the theme rule, the query and its summary line.
#include <gtest/gtest.h>

#include <QLocale>

#include "analysis/multi_query.h"
#include "foundation/app_globals.h"
#include "foundation/lib_error.h"

using namespace multi;

namespace {
// A bar with nothing restricted, which the tests copy and change. The dates are filled in although
// the starting theme sends none, so a period that slips into the query shows up.
MultiBar Bar() {
    MultiBar b;
    b.sexText = QStringLiteral("전체");
    b.gradeName = QStringLiteral("전체");
    b.ageText = QStringLiteral("전체");
    b.themeText = QStringLiteral("전체회원");
    b.from = QDate(2024, 3, 1);
    b.to = QDate(2024, 3, 31);
    return b;
}
// The order is theme, event text, sex, grade, age from and to, period from and to. The expected
// lists below depend on it.
QStringList Values(const MultiQuery& q) {
    return {q.m_SettingText1, q.m_SettingText2, q.m_MultiT1, q.m_MultiT2, q.m_MultiT3, q.m_MultiT4, q.m_RegT1, q.m_RegT2};
}
}  // namespace

TEST(MultiQuery, ThemeRule) {
    // Themes 3 and 4 let the user change the whole-period box, theme 2 has it off with the date
    // pickers open, and theme 5 alone shows the event list.
    struct Case {
        int theme;
        bool eventShown, ticked, enabled, pickers;
    } cases[] = {{0, false, true, false, false}, {1, false, true, false, false}, {2, false, false, false, true},
                 {3, false, true, true, false},  {4, false, true, true, false},  {5, true, true, false, false}};
    for (const Case& c : cases) {
        const ThemeControls t = ThemeRule(c.theme);
        EXPECT_EQ(t.eventShown, c.eventShown) << c.theme;
        EXPECT_EQ(t.wholeTicked, c.ticked) << c.theme;
        EXPECT_EQ(t.wholeEnabled, c.enabled) << c.theme;
        EXPECT_EQ(t.pickersEnabled, c.pickers) << c.theme;
    }
}

TEST(MultiQuery, NothingRestricted) {
    const MultiQuery q = BuildMultiQuery(Bar(), {});
    EXPECT_EQ(Values(q), (QStringList{"0", "", "all", "all", "all", "all", "", ""}));
    // The leading blank stays when no criterion stands before the theme's name.
    EXPECT_EQ(q.m_PassText, QStringLiteral(" 전체회원 분석"));
    EXPECT_EQ(SummaryLine(Bar()), QString());
}

TEST(MultiQuery, AWorkedExampleAndItsEdges) {
    MultiBar b = Bar();
    b.sex = 1;
    b.sexText = QStringLiteral("남성");
    b.age = 2;
    b.ageText = QStringLiteral("20대");
    b.theme = 2;
    b.themeText = QStringLiteral("생일회원");
    b.whole = false;
    b.from = QDate(2022, 9, 1);
    b.to = QDate(2022, 9, 30);
    const MultiQuery q = BuildMultiQuery(b, {});
    // The summary shortens dates to two-digit years with dots, while the query below sends them in
    // full with dashes.
    EXPECT_EQ(SummaryLine(b), QStringLiteral("성별: 남성, 연령대: 20대, 선택조건: 생일회원, 기간: 22.09.01~22.09.30"));
    // Sex goes out as its caption, not its index. Age index 2 becomes the bounds 20 and 29.
    EXPECT_EQ(Values(q), (QStringList{"2", "", "남성", "all", "20", "29", "2022-09-01", "2022-09-30"}));
    EXPECT_EQ(q.m_PassText, QStringLiteral("성별:남성 연령대:20대 생일회원 분석 2022-09-01 ~ 2022-09-30"));
    // QueryBody takes the login from these globals, so they must be set before the call.
    gLoginID = QStringLiteral("demo");
    gLoginPassWord = QStringLiteral("pw");
    EXPECT_EQ(QueryBody(q).text(), QStringLiteral("ID=demo&PassWord=pw&SettingText1=2&SettingText2=&sext=남성&levelt=all&"
                                                  "aget1=20&aget2=29&RegT1=2022-09-01&RegT2=2022-09-30"));
    // The free range as typed: empty boxes, and 20 to 29; 60대 is 60 to 69.
    b.age = 7;
    b.ageText = QStringLiteral("선택");
    EXPECT_EQ(BuildMultiQuery(b, {}).m_MultiT3, QString());
    EXPECT_TRUE(SummaryLine(b).contains(QStringLiteral("연령대: ~,")));
    b.age1 = QStringLiteral("20");
    b.age2 = QStringLiteral("29");
    EXPECT_TRUE(SummaryLine(b).contains(QStringLiteral("연령대: 20~29,")));
    EXPECT_EQ(BuildMultiQuery(b, {}).m_PassText,
              QStringLiteral("성별:남성 연령대: 20 ~ 29 생일회원 분석 2022-09-01 ~ 2022-09-30"));
    // The typed 20 and 29 are still in the bar, but a fixed age group ignores them.
    b.age = 6;
    EXPECT_EQ(BuildMultiQuery(b, {}).m_MultiT4, QStringLiteral("69"));
    // A grade.
    b.grade = 2;
    b.gradeName = QStringLiteral("실버");
    EXPECT_TRUE(SummaryLine(b).contains(QStringLiteral("회원등급: 실버")));
    EXPECT_TRUE(BuildMultiQuery(b, {}).m_PassText.startsWith(QStringLiteral("성별:남성 등급:실버 연령대:60대")));
}

TEST(MultiQuery, PeriodsByTheme) {
    MultiBar b = Bar();
    // SNS and non-visitors: "all" while the box is ticked, the dates otherwise.
    b.theme = 3;
    b.themeText = QStringLiteral("SNS회원");
    MultiQuery q = BuildMultiQuery(b, {});
    EXPECT_EQ(q.m_RegT1, QStringLiteral("all"));
    EXPECT_EQ(q.m_PassText, QStringLiteral(" SNS회원 분석 (전체)"));
    EXPECT_EQ(SummaryLine(b), QStringLiteral("선택조건: SNS회원"));
    b.whole = false;
    q = BuildMultiQuery(b, {});
    EXPECT_EQ(q.m_RegT2, QStringLiteral("2024-03-31"));
    EXPECT_EQ(q.m_PassText, QStringLiteral(" SNS회원 분석 2024-03-01 ~ 2024-03-31"));
    EXPECT_EQ(SummaryLine(b), QStringLiteral("선택조건: SNS회원, 기간: 24.03.01~24.03.31"));
    b.theme = 4;
    b.whole = true;
    EXPECT_EQ(BuildMultiQuery(b, {}).m_PassText, QStringLiteral(" 미방문회원 분석 (전체)"));
    // New members send the pickers' dates even with the box ticked.
    b.theme = 1;
    q = BuildMultiQuery(b, {});
    EXPECT_EQ(Values(q), (QStringList{"1", "", "all", "all", "all", "all", "2024-03-01", "2024-03-31"}));
    // Dates whatever the locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(BuildMultiQuery(b, {}).m_RegT1, QStringLiteral("2024-03-01"));
    EXPECT_EQ(DateText(QDate(2024, 12, 5)), QStringLiteral("2024-12-05"));
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
}

TEST(MultiQuery, TheEventThemeTakesTheListsOwnCoupon) {
    // Each row holds name, text and number. Event 1 picks the second row: its text "생일 2배" goes
    // into the query, while its name appears in the readable lines.
    const QVector<QStringList> rows = {{"웰컴쿠폰", "가입 축하", "201", ""}, {"생일적립", "생일 2배", "203", ""}};
    MultiBar b = Bar();
    b.theme = 5;
    b.themeText = QStringLiteral("이벤트반응회원");
    b.event = 1;
    b.eventText = QStringLiteral("생일적립");
    b.eventShown = true;
    const MultiQuery q = BuildMultiQuery(b, rows);
    EXPECT_EQ(Values(q), (QStringList{"5", "생일 2배", "all", "all", "all", "all", "", ""}));
    EXPECT_EQ(q.m_PassText, QStringLiteral(" 이벤트반응회원 분석 - 생일적립"));
    EXPECT_EQ(SummaryLine(b), QStringLiteral("선택조건: 이벤트반응회원-생일적립"));
    // Theme 0 after theme 5 sends no second name and no old period.
    b.theme = 0;
    b.eventShown = false;
    EXPECT_EQ(Values(BuildMultiQuery(b, rows)), (QStringList{"0", "", "all", "all", "all", "all", "", ""}));
    // An event beyond the list, or none at all, is an error, never a guess.
    b.theme = 5;
    // With two rows the valid events are 0 and 1, so -1 and 2 are the nearest values outside.
    // Against an empty list even 0 is out of range.
    for (int event : {-1, 2}) {
        b.event = event;
        EXPECT_THROW(BuildMultiQuery(b, rows), RaisedError) << event;
    }
    b.event = 0;
    EXPECT_THROW(BuildMultiQuery(b, {}), RaisedError);
}
