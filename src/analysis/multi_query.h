#pragma once
// The rules of the multi analysis: the theme rule both of its screens apply, the criteria the
// criteria screen hands over, and the query the result screen builds from its criteria bar
// (request values, the group description sent with a message, the summary line).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include "foundation/lib_winhttp.h"

namespace multi {

// The themes, by index.
QStringList ThemeNames();  // "전체회원", "신규회원", "생일회원", "SNS회원", "미방문회원", "이벤트반응회원"
QStringList AgeBands();  // "전체", "10대" ... "60대", "선택"

// What a theme does to the controls: the event list shown, the whole-period box ticked and
// enabled, the period pickers enabled.
struct ThemeControls {
    bool eventShown = false;
    bool wholeTicked = true;
    bool wholeEnabled = false;
    bool pickersEnabled = false;
};
ThemeControls ThemeRule(int theme);

// Dates as the requests, the hand-off and the group description write them, whatever the
// locale: yyyy-MM-dd.
QString DateText(const QDate& d);

// The criteria the criteria screen hands to the result screen.
struct MultiHandOff {
    qint32 m_성별 = 0;
    qint32 m_등급 = 0;
    qint32 m_연령대 = 0;
    QString m_연령1, m_연령2;
    qint32 m_테마 = 0;
    qint32 m_이벤트 = -1;
    qint32 m_전체 = 1;
    QString m_기간1, m_기간2;
};

// The criteria bar as a search reads it.
struct MultiBar {
    int sex = 0;
    QString sexText;
    int grade = 0;
    QString gradeName;
    int age = 0;
    QString ageText, age1, age2;
    int theme = 0;
    QString themeText;
    int event = -1;  // index in the event list
    QString eventText;
    bool eventShown = false;
    bool whole = true;  // the whole-period box ticked
    QDate from, to;
};

// The query of one search: the request values and the group description.
struct MultiQuery {
    QString m_SettingText1, m_SettingText2;
    QString m_MultiT1, m_MultiT2, m_MultiT3, m_MultiT4;
    QString m_RegT1, m_RegT2;
    QString m_PassText;
};

// The query of a search. A value the theme does not set is sent empty. The event coupon's
// second name comes from the rows the event list was filled from; theme 5 without such a row
// raises (error 9).
MultiQuery BuildMultiQuery(const MultiBar& bar, const QVector<QStringList>& eventRows);
// The summary line above the grid ("성별: 남성, 연령대: 20대, ..."), dates as yy.MM.dd.
QString SummaryLine(const MultiBar& bar);
// The body of /vbPHP/MemberAnalyzeLoading2.php.
RequestBody QueryBody(const MultiQuery& q);

}  // namespace multi
