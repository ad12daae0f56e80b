/*
 * Translates the criteria bar of a member search into request values, a group description and a
 * summary line. BuildMultiQuery reads the bar once and yields both the values and the description,
 * and QueryBody then puts the values under their request names. SummaryLine works from the bar
 * alone and has its own wording and date form, so a new criterion has to be added to both.
 * ThemeRule is separate: it only says how the controls should stand for a theme.
 */
#include "analysis/multi_query.h"

#include "foundation/lib_error.h"

namespace multi {

QStringList ThemeNames() {
    return {QStringLiteral("전체회원"), QStringLiteral("신규회원"),   QStringLiteral("생일회원"),
            QStringLiteral("SNS회원"),  QStringLiteral("미방문회원"), QStringLiteral("이벤트반응회원")};
}

QStringList AgeBands() {
    return {QStringLiteral("전체"), QStringLiteral("10대"), QStringLiteral("20대"), QStringLiteral("30대"),
            QStringLiteral("40대"), QStringLiteral("50대"), QStringLiteral("60대"), QStringLiteral("선택")};
}

// Starts from the struct's defaults, box ticked and locked with the pickers off, and a theme
// changes only what differs.
ThemeControls ThemeRule(int theme) {
    ThemeControls c;
    switch (theme) {
    case 2:  // a birthday search always uses the period
        c.wholeTicked = false;
        c.pickersEnabled = true;
        break;
    case 3:
    case 4:  // the whole period, or one the user gives
        c.wholeEnabled = true;
        break;
    case 5: c.eventShown = true; break;
    default: break;
    }
    return c;
}

QString DateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

MultiQuery BuildMultiQuery(const MultiBar& bar, const QVector<QStringList>& eventRows) {
    MultiQuery q;
    const QString all = QStringLiteral("all");
    // Index 0 stands for no restriction in sex, grade and age alike and is sent as "all". Each
    // chosen criterion also adds its part to the description.
    q.m_MultiT1 = bar.sex == 0 ? all : bar.sexText;
    if (bar.sex != 0) q.m_PassText += QStringLiteral("성별:") + bar.sexText;
    q.m_MultiT2 = bar.grade == 0 ? all : bar.gradeName;
    if (bar.grade != 0) q.m_PassText += QStringLiteral(" 등급:") + bar.gradeName;
    if (bar.age == 0) {
        q.m_MultiT3 = q.m_MultiT4 = all;
    } else if (bar.age == 7) {
        // The last band takes its limits from the user's two texts, passed on as they are.
        q.m_MultiT3 = bar.age1;
        q.m_MultiT4 = bar.age2;
        q.m_PassText += QStringLiteral(" 연령대: ") + bar.age1 + QStringLiteral(" ~ ") + bar.age2;
    } else {
        // 60대 is 60 to 69, like every other band.
        q.m_MultiT3 = QString::number(bar.age * 10);
        // Band 3 gives 30 and 39.
        q.m_MultiT4 = QString::number(bar.age * 10 + 9);
        q.m_PassText += QStringLiteral(" 연령대:") + QString::number(bar.age * 10) + QStringLiteral("대");
    }
    const QString d1 = DateText(bar.from), d2 = DateText(bar.to);
    const QString period = QLatin1Char(' ') + d1 + QStringLiteral(" ~ ") + d2;
    q.m_SettingText1 = QString::number(bar.theme);
    switch (bar.theme) {
    case 0: q.m_PassText += QStringLiteral(" 전체회원 분석"); break;
    case 1:
        q.m_RegT1 = d1;
        q.m_RegT2 = d2;
        q.m_PassText += QStringLiteral(" 신규회원 분석");
        break;
    case 2:
        // This theme sends the dates whatever the whole-period box says, unlike themes 3 and 4
        // below.
        q.m_RegT1 = d1;
        q.m_RegT2 = d2;
        q.m_PassText += QStringLiteral(" 생일회원 분석") + period;
        break;
    case 3:
    case 4: {
        const QString name = bar.theme == 3 ? QStringLiteral(" SNS회원 분석") : QStringLiteral(" 미방문회원 분석");
        q.m_RegT1 = bar.whole ? all : d1;
        q.m_RegT2 = bar.whole ? all : d2;
        q.m_PassText += name + (bar.whole ? QStringLiteral(" (전체)") : period);
        break;
    }
    case 5:
        // An event of -1 means none is chosen; the test must come before the row is indexed.
        if (bar.event < 0 || bar.event >= eventRows.size())
            Raise(9, QStringLiteral("multi"), QStringLiteral("Subscript out of range"));
        // value(1) yields an empty string when the row has no second column.
        q.m_SettingText2 = eventRows[bar.event].value(1);
        q.m_PassText += QStringLiteral(" 이벤트반응회원 분석 - ") + bar.eventText;
        break;
    default: break;
    }
    return q;
}

QString SummaryLine(const MultiBar& bar) {
    QString s;
    if (bar.sex > 0) s += QStringLiteral(", 성별: ") + bar.sexText;
    if (bar.grade > 0) s += QStringLiteral(", 회원등급: ") + bar.gradeName;
    if (bar.age > 0) s += QStringLiteral(", 연령대: ") + (bar.age == 7 ? bar.age1 + QLatin1Char('~') + bar.age2 : bar.ageText);
    if (bar.theme > 0) {
        s += QStringLiteral(", 선택조건: ") + bar.themeText;
        // Follows the bar's eventShown flag, not the theme number, so the caller has to keep the
        // two in step.
        if (bar.eventShown) s += QLatin1Char('-') + bar.eventText;
    }
    if (!bar.whole)
        s += QStringLiteral(", 기간: ") + bar.from.toString(QStringLiteral("yy.MM.dd")) + QLatin1Char('~') +
             bar.to.toString(QStringLiteral("yy.MM.dd"));
    // Each part begins with ", ", so dropping two characters removes the leading separator
    // whichever part came first; with no parts the result is empty.
    return s.mid(2);
}

RequestBody QueryBody(const MultiQuery& q) {
    RequestBody b;
    // All eight names are added on every call, an unset value as an empty one. The description in
    // m_PassText is not part of this body.
    b.add(QStringLiteral("SettingText1"), q.m_SettingText1)
        .add(QStringLiteral("SettingText2"), q.m_SettingText2)
        .add(QStringLiteral("sext"), q.m_MultiT1)
        .add(QStringLiteral("levelt"), q.m_MultiT2)
        .add(QStringLiteral("aget1"), q.m_MultiT3)
        .add(QStringLiteral("aget2"), q.m_MultiT4)
        .add(QStringLiteral("RegT1"), q.m_RegT1)
        .add(QStringLiteral("RegT2"), q.m_RegT2);
    return b;
}

}  // namespace multi
