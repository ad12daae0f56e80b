// The theme result rules without widgets: the search table, the bodies, the new-member memo and
// the titles.
#include <gtest/gtest.h>

#include <QLocale>

#include "analysis/theme_search.h"
#include "foundation/app_globals.h"

using namespace theme;

namespace {
// Theme 6 sends the second column of the chosen row and shows the full coupon name in its title:
// option 1 gives 생일 in settingText2 and 생일쿠폰 after the dash.
const QVector<QStringList> kCoupons = {{QStringLiteral("웰컴쿠폰"), QStringLiteral("웰컴"), QStringLiteral("201"), QString()},
                                       {QStringLiteral("생일쿠폰"), QStringLiteral("생일"), QStringLiteral("202"), QString()}};

// Both dates are filled in even when whole is true, so the table can show that SearchFor drops
// them: theme 4 then sends "all" twice, and theme 0 sends two empty strings. The one-digit month
// and day also check the zero padding.
ThemeBar Bar(int theme, bool whole) {
    ThemeBar b;
    b.theme = theme;
    b.whole = whole;
    b.from = QDate(2024, 3, 5);
    b.to = QDate(2024, 4, 1);
    // Option 1 is the second coupon, so a lookup stuck on the first row would fail the theme 6
    // case.
    b.option = theme == 6 ? 1 : 0;
    // SearchFor is handed a number of grades but no grade names, so the 골드 expected for theme 1
    // comes from this text.
    b.optionText = theme == 1 ? QStringLiteral("골드") : theme == 6 ? QStringLiteral("생일쿠폰") : QString();
    return b;
}
}  // namespace

TEST(ThemeSearch, TableForEveryThemeWithAndWithoutTheWholePeriod) {
    // s1 and s2 are the expected settingText1 and settingText2, r1 and r2 the expected regT1 and
    // regT2. The code sent is not always the theme number: 7 and 8 share "7" and differ only in
    // settingText2, 9 sends "8", and 10 sends an empty code with 준회원.
    struct Case {
        int theme;
        bool whole;
        const char *s1, *s2, *r1, *r2, *title;
    } cases[] = {
        {0, true, "0", "전체회원 분석", "", "", "전체회원 분석"},
        {1, true, "1", "골드", "", "", "등급별 분석 - 골드"},
        {2, false, "2", "", "2024-03-05", "2024-04-01", "신규회원 분석"},
        {3, false, "3", "", "2024-03-05", "2024-04-01", "생일회원 분석 - 24-03-05 ~ 24-04-01"},
        {4, true, "4", "", "all", "all", "SNS회원 분석 (전체)"},
        {4, false, "4", "", "2024-03-05", "2024-04-01", "SNS회원 분석 - 24-03-05 ~ 24-04-01"},
        {5, true, "5", "", "all", "all", "미방문회원 분석 (전체)"},
        {5, false, "5", "", "2024-03-05", "2024-04-01", "미방문회원 분석 - 24-03-05 ~ 24-04-01"},
        {6, true, "6", "생일", "", "", "이벤트반응회원 분석 - 생일쿠폰"},
        {7, true, "7", "남성", "", "", "남성회원 분석"},
        {8, true, "7", "여성", "", "", "여성회원 분석"},
        {9, true, "8", "", "all", "all", "추천회원 분석 (전체)"},
        {9, false, "8", "", "2024-03-05", "2024-04-01", "추천회원 분석 - 24-03-05 ~ 24-04-01"},
        {10, true, "", "준회원", "", "", "준회원 전체"},
    };
    // Dates are written the same under any locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases) {
        const ThemeSearch s = SearchFor(Bar(c.theme, c.whole), 3, kCoupons);
        // Themes 4, 5 and 9 stand in the table twice, so the number alone would not tell which
        // case failed.
        const std::string at = std::to_string(c.theme) + (c.whole ? " whole" : " period");
        EXPECT_TRUE(s.valid) << at;
        EXPECT_EQ(s.settingText1, QString::fromUtf8(c.s1)) << at;
        EXPECT_EQ(s.settingText2, QString::fromUtf8(c.s2)) << at;
        EXPECT_EQ(s.regT1, QString::fromUtf8(c.r1)) << at;
        EXPECT_EQ(s.regT2, QString::fromUtf8(c.r2)) << at;
        EXPECT_EQ(s.title, QString::fromUtf8(c.title)) << at;
    }
    // The default locale belongs to the whole process, so tests run later would otherwise inherit
    // the US one.
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    // The box only matters where the period is optional.
    EXPECT_EQ(SearchFor(Bar(3, true), 3, kCoupons).regT1, QStringLiteral("2024-03-05"));
    EXPECT_EQ(SearchFor(Bar(0, false), 3, kCoupons).regT1, QString());
    // A start after the end is sent as chosen.
    ThemeBar late = Bar(3, false);
    std::swap(late.from, late.to);
    EXPECT_EQ(SearchFor(late, 3, kCoupons).regT1, QStringLiteral("2024-04-01"));
}

// An invalid search has nothing to send. With two coupon rows, index 2 is the first out of range,
// and with themes 0 to 10, so is theme 11.
TEST(ThemeSearch, NoGradesOrNoCouponsSendNothing) {
    EXPECT_FALSE(SearchFor(Bar(1, true), 0, kCoupons).valid);
    EXPECT_FALSE(SearchFor(Bar(6, true), 3, {}).valid);
    ThemeBar beyond = Bar(6, true);
    beyond.option = 2;  // an index past the rows the list was filled from
    EXPECT_FALSE(SearchFor(beyond, 3, kCoupons).valid);
    EXPECT_FALSE(SearchFor(Bar(11, true), 3, kCoupons).valid);
    // With no option to name, the title keeps its separator and ends after the dash.
    EXPECT_EQ(EmptyTitle(1), QStringLiteral("등급별 분석 - "));
    EXPECT_EQ(EmptyTitle(6), QStringLiteral("이벤트반응회원 분석 - "));
}

// Themes with an option list or an optional period wait for the user. Of the two with a required
// period, 2 searches as soon as it is chosen and 3 does not.
TEST(ThemeSearch, ThemeRule) {
    struct Case {
        int theme;
        OptionList options;
        Period period;
        bool searches;
    } cases[] = {{0, OptionList::None, Period::Off, true},       {1, OptionList::Grades, Period::Off, false},
                 {2, OptionList::None, Period::Required, true},  {3, OptionList::None, Period::Required, false},
                 {4, OptionList::None, Period::Optional, false}, {5, OptionList::None, Period::Optional, false},
                 {6, OptionList::Coupons, Period::Off, false},   {7, OptionList::None, Period::Off, true},
                 {8, OptionList::None, Period::Off, true},       {9, OptionList::None, Period::Optional, false},
                 {10, OptionList::None, Period::Off, true}};
    for (const Case& c : cases) {
        const ThemeControls t = ThemeRule(c.theme);
        EXPECT_EQ(t.options, c.options) << c.theme;
        EXPECT_EQ(t.period, c.period) << c.theme;
        EXPECT_EQ(t.searchesWhenChosen, c.searches) << c.theme;
    }
    // A theme's number is its index in this list, so the size must match the eleven themes of the
    // rule table.
    EXPECT_EQ(ThemeNames().size(), 11);
    EXPECT_EQ(ThemeNames()[6], QStringLiteral("이벤트반응회원"));
}

TEST(ThemeSearch, BodiesMemosAndTitles) {
    // The request bodies take their ID and PassWord from these globals, so both must be set before
    // a body is built.
    gLoginID = QStringLiteral("demo");
    gLoginPassWord = QStringLiteral("pw");
    ThemeSearch s = SearchFor(Bar(1, true), 3, kCoupons);
    s.settingText2 = QStringLiteral("A&B");  // a grade name that would break the form
    // The & goes out as %26, or the rest of the grade name would start a new field. Theme 1 has no
    // period, yet RegT1 and RegT2 still go, empty.
    EXPECT_EQ(ThemeBody(s).text(), QStringLiteral("ID=demo&PassWord=pw&SettingText1=1&SettingText2=A%26B&RegT1=&RegT2="));
    EXPECT_EQ(AssociatesBody().text(), QStringLiteral("ID=demo&PassWord=pw&textz=임시"));
    // This uses the same code 2 as the 신규회원 theme, but for one day: only RegT1 carries a date.
    EXPECT_EQ(NewMembersBody(QDate(2024, 3, 5)).text(),
              QStringLiteral("ID=demo&PassWord=pw&SettingText1=2&SettingText2=&RegT1=2024-03-05&RegT2="));
    EXPECT_TRUE(IsAssociates(QStringLiteral("준회원")));
    // The grade must match exactly; one trailing space is enough to fail.
    EXPECT_FALSE(IsAssociates(QStringLiteral("준회원 ")));
    // An empty memo leaves the date alone, without the comma that joins the two parts.
    EXPECT_EQ(JoinedMemo(QDate(2024, 3, 5), QString()), QStringLiteral("24.03.05"));
    EXPECT_EQ(JoinedMemo(QDate(2024, 3, 5), QStringLiteral("창가 자리")), QStringLiteral("24.03.05, 창가 자리"));
    EXPECT_EQ(DayProgress(QDate(2024, 3, 5)), QStringLiteral("2024-03-05 검색 중 ..."));
    EXPECT_EQ(CountedTitle(QStringLiteral("신규회원 분석"), 1234), QStringLiteral("신규회원 분석: 1,234명"));
    EXPECT_EQ(CountedTitle(QStringLiteral("신규회원 분석"), 12), QStringLiteral("신규회원 분석: 12명"));
}
