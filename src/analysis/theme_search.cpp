/*
 * Turns the theme picked on the criteria bar into what a member search needs: the bar's behaviour,
 * the request values, the request body and the titles. A theme travels as its list index:
 * ThemeRule says what the bar offers for it, SearchFor reads the filled bar into a ThemeSearch,
 * and ThemeBody copies that into the body. The remaining functions build the fixed and one-day
 * bodies and the texts shown during and after a search. The functions keep no state, so a result
 * depends on the arguments alone.
 */
#include "analysis/theme_search.h"

#include "foundation/lib_misc.h"

namespace theme {

namespace {
QString Long(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
// The two-digit year is for titles only; the request values use Long.
QString Short(const QDate& d) { return d.toString(QStringLiteral("yy-MM-dd")); }
QString Span(const QDate& from, const QDate& to) { return Short(from) + QStringLiteral(" ~ ") + Short(to); }
}  // namespace

QStringList ThemeNames() {
    // The position of a name is its theme index, and ThemeRule, EmptyTitle and SearchFor switch on
    // the same numbers. A name inserted in the middle shifts every later theme onto the wrong
    // case.
    return {QStringLiteral("전체회원"),       QStringLiteral("등급별"),   QStringLiteral("신규회원"),
            QStringLiteral("생일회원"),       QStringLiteral("SNS회원"),  QStringLiteral("미방문회원"),
            QStringLiteral("이벤트반응회원"), QStringLiteral("남성회원"), QStringLiteral("여성회원"),
            QStringLiteral("추천회원"),       QStringLiteral("준회원")};
}

// An index without a case keeps the defaults: no option list, no period, no search on choosing.
ThemeControls ThemeRule(int theme) {
    ThemeControls c;
    switch (theme) {
    case 0:
    case 7:
    case 8:
    // These four need no further criteria, so the choice alone is enough to search.
    case 10: c.searchesWhenChosen = true; break;
    case 1: c.options = OptionList::Grades; break;
    case 6: c.options = OptionList::Coupons; break;
    case 2:
        c.period = Period::Required;
        c.searchesWhenChosen = true;
        break;
    case 3: c.period = Period::Required; break;
    case 4:
    case 5:
    case 9: c.period = Period::Optional; break;
    default: break;
    }
    return c;
}

// The same prefixes SearchFor uses for themes 1 and 6, with nothing after the dash because there
// is no option to name. Other themes get an empty title.
QString EmptyTitle(int theme) {
    if (theme == 1) return QStringLiteral("등급별 분석 - ");
    if (theme == 6) return QStringLiteral("이벤트반응회원 분석 - ");
    return QString();
}

// The result starts as valid, and each refusal returns a fresh ThemeSearch, whose valid is false
// and whose texts are empty. A caller therefore has to test valid before using the values.
ThemeSearch SearchFor(const ThemeBar& bar, int gradeCount, const QVector<QStringList>& optionCoupons) {
    ThemeSearch s;
    s.valid = true;
    // The optional periods: "all" while "전체" is ticked.
    const auto optional = [&](const QString& prefix) {
        // With the box ticked both ends are "all" and the dates are ignored. Unticked, 2024-03-01
        // to 2024-03-31 on theme 5 gives RegT1 "2024-03-01", RegT2 "2024-03-31" and the title
        // "미방문회원 분석 - 24-03-01 ~ 24-03-31".
        if (bar.whole) {
            s.regT1 = s.regT2 = QStringLiteral("all");
            s.title = prefix + QStringLiteral(" (전체)");
        } else {
            s.regT1 = Long(bar.from);
            s.regT2 = Long(bar.to);
            s.title = prefix + QStringLiteral(" - ") + Span(bar.from, bar.to);
        }
    };
    switch (bar.theme) {
    case 0:
        s.settingText1 = QStringLiteral("0");
        s.settingText2 = s.title = QStringLiteral("전체회원 분석");
        break;
    case 1:
        if (gradeCount < 1) return {};
        s.settingText1 = QStringLiteral("1");
        s.settingText2 = bar.optionText;
        s.title = QStringLiteral("등급별 분석 - ") + bar.optionText;
        break;
    case 2:
        s.settingText1 = QStringLiteral("2");
        s.regT1 = Long(bar.from);
        s.regT2 = Long(bar.to);
        s.title = QStringLiteral("신규회원 분석");
        break;
    case 3:
        s.settingText1 = QStringLiteral("3");
        s.regT1 = Long(bar.from);
        s.regT2 = Long(bar.to);
        s.title = QStringLiteral("생일회원 분석 - ") + Span(bar.from, bar.to);
        break;
    case 4:
        s.settingText1 = QStringLiteral("4");
        optional(QStringLiteral("SNS회원 분석"));
        break;
    case 5:
        s.settingText1 = QStringLiteral("5");
        optional(QStringLiteral("미방문회원 분석"));
        break;
    case 6:
        // The bar's option starts at -1, so the index is checked on both sides before it picks a
        // row.
        if (optionCoupons.isEmpty() || bar.option < 0 || bar.option >= optionCoupons.size()) return {};
        s.settingText1 = QStringLiteral("6");
        // Column 1 of the coupon row goes into the request and column 0 into the title. value()
        // yields an empty text for a row that is too short.
        s.settingText2 = optionCoupons[bar.option].value(1);
        s.title = QStringLiteral("이벤트반응회원 분석 - ") + optionCoupons[bar.option].value(0);
        break;
    case 7:
        s.settingText1 = QStringLiteral("7");
        s.settingText2 = QStringLiteral("남성");
        s.title = QStringLiteral("남성회원 분석");
        break;
    case 8:
        // Themes 7 and 8 share the code "7" and differ only in SettingText2. From here on the
        // request code is no longer the list index: theme 9 sends "8".
        s.settingText1 = QStringLiteral("7");
        s.settingText2 = QStringLiteral("여성");
        s.title = QStringLiteral("여성회원 분석");
        break;
    case 9:
        s.settingText1 = QStringLiteral("8");
        optional(QStringLiteral("추천회원 분석"));
        break;
    case 10:
        // SettingText1 stays empty. IsAssociates recognises this search by exactly this
        // SettingText2, so the two literals must stay the same.
        s.settingText2 = QStringLiteral("준회원");
        s.title = QStringLiteral("준회원 전체");
        break;
    default: return {};
    }
    return s;
}

bool IsAssociates(const QString& settingText2) { return settingText2 == QStringLiteral("준회원"); }

RequestBody ThemeBody(const ThemeSearch& s) {
    RequestBody b;
    b.add(QStringLiteral("SettingText1"), s.settingText1)
        .add(QStringLiteral("SettingText2"), s.settingText2)
        .add(QStringLiteral("RegT1"), s.regT1)
        .add(QStringLiteral("RegT2"), s.regT2);
    return b;
}

RequestBody AssociatesBody() {
    RequestBody b;
    b.add(QStringLiteral("textz"), QStringLiteral("임시"));
    return b;
}

RequestBody NewMembersBody(const QDate& day) {
    RequestBody b;
    // The code is that of theme 2, but the day stands alone in RegT1 and RegT2 is empty, where
    // SearchFor fills both ends.
    b.add(QStringLiteral("SettingText1"), QStringLiteral("2"))
        .add(QStringLiteral("SettingText2"), QString())
        .add(QStringLiteral("RegT1"), Long(day))
        .add(QStringLiteral("RegT2"), QString());
    return b;
}

// For 2024-03-05 and the memo "VIP" this gives "24.03.05, VIP"; an empty memo leaves "24.03.05"
// without a trailing comma.
QString JoinedMemo(const QDate& day, const QString& memo) {
    const QString d = day.toString(QStringLiteral("yy.MM.dd"));
    return memo.isEmpty() ? d : d + QStringLiteral(", ") + memo;
}

QString DayProgress(const QDate& day) { return Long(day) + QStringLiteral(" 검색 중 ..."); }

QString CountedTitle(const QString& title, qint64 rows) {
    return title + QStringLiteral(": ") + FormatThousands(rows) + QStringLiteral("명");
}

// Twelve rows under "전체회원 분석" read "전체회원 분석: 12명 (중지됨)".
QString PartialTitle(const QString& title, qint64 rows) { return CountedTitle(title, rows) + QStringLiteral(" (중지됨)"); }

QString ExportCutText(int written, int leftOut, const QString& file) {
    return QStringLiteral("엑셀 파일에는 ") + FormatThousands(written) +
           QStringLiteral("명까지만 저장했습니다.\r\n목록의 나머지 ") + FormatThousands(leftOut) +
           QStringLiteral("명은 빠졌습니다.\r\n") + file;
}

}  // namespace theme
