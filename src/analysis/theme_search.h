#pragma once
// The rules of the theme result screen: what each theme does to the criteria bar, the request
// values and title of a search, the request bodies and the rows of the new-member days.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include "analysis/analysis_rows.h"
#include "foundation/lib_winhttp.h"

namespace theme {

// The themes in the order of the list; the index is the launcher's start theme.
QStringList ThemeNames();

// What choosing a theme does to the bar.
enum class OptionList { None, Grades, Coupons };
enum class Period { Off, Required, Optional };
struct ThemeControls {
    OptionList options = OptionList::None;
    Period period = Period::Off;
    bool searchesWhenChosen = false;
};
ThemeControls ThemeRule(int theme);

// The bar as a search reads it.
struct ThemeBar {
    int theme = 0;
    bool whole = true;  // the "전체" box
    QDate from, to;
    int option = -1;     // the option list's index
    QString optionText;  // its text
};

// The request values of a search and the title it names. valid is false for a grade search
// without grades and an event search without coupons: such a search sends nothing. The event
// coupon's second name comes from the rows the option list was filled from.
struct ThemeSearch {
    bool valid = false;
    QString settingText1, settingText2, regT1, regT2;
    QString title;
};
ThemeSearch SearchFor(const ThemeBar& bar, int gradeCount, const QVector<QStringList>& optionCoupons);
// The title of a search that sends nothing.
QString EmptyTitle(int theme);

// The associates are searched through the member search.
bool IsAssociates(const QString& settingText2);
RequestBody ThemeBody(const ThemeSearch& s);
RequestBody AssociatesBody();
RequestBody NewMembersBody(const QDate& day);

// The memo cell of a new member: the day as yy.MM.dd, then ", " and the memo when there is one.
QString JoinedMemo(const QDate& day, const QString& memo);
// The title line while a day runs and after a search.
QString DayProgress(const QDate& day);
QString CountedTitle(const QString& title, qint64 rows);
// The title of a list whose search was stopped or broken off before its end.
QString PartialTitle(const QString& title, qint64 rows);
// After an export that wrote the workbook's most rows and left out the rest: how many of each,
// and the file.
QString ExportCutText(int written, int leftOut, const QString& file);

}  // namespace theme
