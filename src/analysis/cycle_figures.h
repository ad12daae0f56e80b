#pragma once
// The figures of the visit-cycle analysis: its request, how a reply fills the four tables'
// cells and the 32 stored member lists, and which list and caption each row's "SMS" button
// hands on. The tables are numbered as their controls: List1 visit cycle, List2 sex and age
// band, List3 revisit, List4 spending band.
#include <QHash>
#include <QString>
#include <QStringList>

namespace cycle {

// Rows of table 1 to 4.
constexpr int kRows[5] = {0, 4, 7, 4, 10};
// The fixed row captions (column 1).
QString RowCaption(int table, int row);

// A stored member list: its piece of the reply it came with. The reply's text is shared, not
// copied; the list is copied out only when a button hands it on.
struct StoredList {
    QString source;
    qsizetype from = 0, length = 0;
    QString text() const { return source.mid(from, length); }
};

// The value cells (columns 2 to 5 of every row) and the stored lists, as the screen shows and
// keeps them.
struct CycleCells {
    QString cell[5][10][4];
    QHash<QString, StoredList> lists;  // by reply tag
    QString list(const QString& tag) const { return lists.value(tag).text(); }
    QString& at(int table, int col, int row) { return cell[table][row][col - 2]; }
    const QString& at(int table, int col, int row) const { return cell[table][row][col - 2]; }
};

// The 48 count tags and the 32 list tags of the reply.
QStringList CountTags();
QStringList ListTags();

// The period sent for option 1 ("최근 6개월"), 2 or 3, and the caption prefix naming it.
QString PeriodMonths(int option);
QString PeriodPrefix(int option);

// A reply into the cells: without "있어" nothing changes; otherwise every count and list the
// reply carries is written, then the totals and ratios are worked out from the cells as they
// then read (a caption counts as its leading number, blanks skipped; ratios rounded half to
// even; a ratio over a base of 0 shows "0%"; sums in 64 bits). A sum or ratio built on a
// count without an exact whole number ("1e20", "inf") shows UnreadableFigure().
CycleCells ApplyCycleReply(const QString& reply, const CycleCells& current);

// What the "SMS" button `which` (1, or 2 for the women of List2) of a row hands on.
struct ButtonTarget {
    QString listTag;   // the stored list handed as m_RstText
    int countCol = 4;  // the count cell that must not read "0"
    QString rowText;   // the caption after the period prefix
};
ButtonTarget ButtonFor(int table, int which, int row);

}  // namespace cycle
