/*
 * Turns one analysis reply into the cells and stored member lists of four tables, and maps the
 * tables' buttons back to those lists. The small tag builders tie the steps together: CountTags
 * and ListTags say what to look for, ApplyCycleReply files lists under those tags, and ButtonFor
 * builds the same tag again to name one. Counts are written before the totals and ratios, which
 * are worked out from the cells, so a count absent from the reply takes part with its earlier
 * text. No state is kept between calls; the caller passes the present cells in and gets a new set
 * back.
 */
#include "analysis/cycle_figures.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"

namespace cycle {

namespace {
const char* const kCaptions1[] = {"1주에 1회이상", "2주에 1회이상", "3주에 1회이상", "1달에 1회이상"};
const char* const kCaptions2[] = {"10대", "20대", "30대", "40대", "50대", "60대 이상", "합계"};
const char* const kCaptions3[] = {"신규등록고객", "신규방문고객", "방문고객", "미방문고객"};
const char* const kCaptions4[] = {"1000만원 초과", "~1000만원 이하", "~ 500만원 이하", "~ 300만원 이하", "~ 100만원 이하",
                                  "~ 70만원 이하", "~ 50만원 이하",  "~ 30만원 이하",  "~ 20만원 이하",  "~ 10만원 이하"};

QString S(const char* s) { return QString::fromUtf8(s); }

// List2 row r (0 to 5): "aget10" ... "aget60".
QString Age(int r) { return QStringLiteral("aget%1").arg((r + 1) * 10); }
// List3 row r: the count tags of its men and women and its list.
QString NewOrVisit(int r) { return r < 2 ? QStringLiteral("newmembercountsex") : QStringLiteral("visitmembercountsex"); }
// Men take the odd numbers and women the even ones, restarting for each pair of rows: row 0 has 1
// and 2, row 1 has 3 and 4, row 2 has 1 and 2 again under the other stem.
QString List3Men(int r) { return NewOrVisit(r) + QString::number(r % 2 * 2 + 1); }
QString List3Women(int r) { return NewOrVisit(r) + QString::number(r % 2 * 2 + 2); }
QString List3List(int r) {
    return (r < 2 ? QStringLiteral("newmemberTEXTsex") : QStringLiteral("visitmemberTEXTsex")) + QString::number(r % 2 + 1);
}
// List4 row r holds spending bracket 10 - r; List1 row r visit cycle r + 1.
QString Money(int r) { return QStringLiteral("money%1").arg(10 - r); }
QString Cycle(int r) { return QStringLiteral("visitcycle%1").arg(r + 1); }

// A figure worked out as unreadable stays so in every sum and ratio built on it.
double Value(const QString& caption) {
    // NaN carries through the additions and divisions that follow, so callers need no separate
    // flag for an unreadable cell.
    if (caption == UnreadableFigure()) return std::numeric_limits<double>::quiet_NaN();
    return CountFigure(caption);
}

QString Plain(double v) { return PlainFigure(v); }

// A sum kept in a whole-number variable: each addition is taken to the nearest whole number.
// Once a part has no exact whole number the sum has none either.
using WholeSum = std::optional<qint64>;
void AddWhole(WholeSum& sum, double v) {
    // Rounding at each step can differ from rounding the total: parts of 0.5 and 0.5 leave 0,
    // since each half goes to the even neighbour. An emptied sum is not refilled by later parts.
    if (sum) sum = ExactWhole(std::nearbyint(double(*sum) + v));
}
QString SumText(const WholeSum& sum) { return sum ? QString::number(*sum) : UnreadableFigure(); }

QString Ratio(double x, double base) {
    // Tested before the division. A NaN base is not equal to 0, so it passes on to the rounding
    // below.
    if (base == 0) return QStringLiteral("0%");
    // Halves go to the even number: 1 of 8 is 12.5 and shows 12%, 3 of 8 is 37.5 and shows 38%.
    const std::optional<qint64> percent = ExactWhole(std::nearbyint(x / base * 100.0));
    return percent ? QString::number(*percent) + QLatin1Char('%') : UnreadableFigure();
}
}  // namespace

// Rows count from 0; a row outside its table, or an unknown table, gives an empty caption instead
// of reading past an array.
QString RowCaption(int table, int row) {
    switch (table) {
    case 1: return row >= 0 && row < 4 ? S(kCaptions1[row]) : QString();
    case 2: return row >= 0 && row < 7 ? S(kCaptions2[row]) : QString();
    case 3: return row >= 0 && row < 4 ? S(kCaptions3[row]) : QString();
    case 4: return row >= 0 && row < 10 ? S(kCaptions4[row]) : QString();
    default: return {};
    }
}

QStringList CountTags() {
    QStringList t;
    for (int r = 0; r < 6; ++r) t << Age(r) + QStringLiteral("sex1") << Age(r) + QStringLiteral("sex2");
    for (int r = 0; r < 4; ++r) t << List3Men(r) << List3Women(r);
    for (int r = 0; r < 10; ++r) t << Money(r) + QStringLiteral("countsex1") << Money(r) + QStringLiteral("countsex2");
    for (int r = 0; r < 4; ++r) t << Cycle(r) + QStringLiteral("countsex1") << Cycle(r) + QStringLiteral("countsex2");
    return t;
}

QStringList ListTags() {
    QStringList t;
    for (int r = 0; r < 6; ++r) t << Age(r) + QStringLiteral("sext1") << Age(r) + QStringLiteral("sext2");
    t << QStringLiteral("agettotalsext1") << QStringLiteral("agettotalsext2");
    for (int r = 0; r < 4; ++r) t << List3List(r);
    // Tags are matched exactly, so "TEXT" here and "Text" for the visit cycles must stay spelled
    // as ApplyCycleReply and ButtonFor spell them.
    for (int r = 0; r < 10; ++r) t << Money(r) + QStringLiteral("TEXT");
    for (int r = 0; r < 4; ++r) t << Cycle(r) + QStringLiteral("Text");
    return t;
}

QString PeriodMonths(int option) {
    switch (option) {
    case 1: return QStringLiteral("6");
    case 2: return QStringLiteral("3");
    case 3: return QStringLiteral("1");
    default: return {};
    }
}

QString PeriodPrefix(int option) {
    const QString m = PeriodMonths(option);
    return m.isEmpty() ? QString() : QStringLiteral("주기 ") + m + QStringLiteral("개월, ");
}

CycleCells ApplyCycleReply(const QString& reply, const CycleCells& current) {
    if (!reply.contains(QStringLiteral("있어"))) return current;
    const QHash<QString, QStringView> v = GetTagViews(reply, CountTags() + ListTags());
    CycleCells c = current;
    const auto put = [&](int table, int col, int row, const QString& tag) {
        const auto it = v.constFind(tag);
        // A tag the reply lacks leaves the earlier cell as it was; a tag present but empty
        // overwrites it with empty text.
        if (it != v.constEnd()) c.at(table, col, row) = it.value().toString();
    };
    const auto keep = [&](const QString& tag) {
        const auto it = v.constFind(tag);
        if (it == v.constEnd()) return;
        const QStringView list = it.value();
        // The offset is the distance between the view and the start of reply, so it only holds for
        // views into that same string. An empty view may have no address inside it and gets offset
        // 0. Storing reply in the entry keeps its text alive after this call.
        c.lists.insert(tag, StoredList{reply, list.isEmpty() ? 0 : list.data() - reply.constData(), list.size()});
    };
    const auto val = [&](int table, int col, int row) { return Value(c.at(table, col, row)); };

    // Sex and age band: each sex's share of its own row.
    for (int r = 0; r < 6; ++r) {
        put(2, 2, r, Age(r) + QStringLiteral("sex1"));
        put(2, 4, r, Age(r) + QStringLiteral("sex2"));
        keep(Age(r) + QStringLiteral("sext1"));
        keep(Age(r) + QStringLiteral("sext2"));
    }
    keep(QStringLiteral("agettotalsext1"));
    keep(QStringLiteral("agettotalsext2"));
    // The reply's total tags supply only the lists; the counts of the total row are added up here
    // from the six age rows.
    WholeSum men = 0, women = 0;
    for (int r = 0; r < 6; ++r) {
        AddWhole(men, val(2, 2, r));
        AddWhole(women, val(2, 4, r));
    }
    c.at(2, 2, 6) = SumText(men);
    c.at(2, 4, 6) = SumText(women);
    // Includes row 6, so the totals must already be in their cells. A row with 3 men and 1 woman
    // shows 75% and 25%.
    for (int r = 0; r < 7; ++r) {
        const double s = val(2, 2, r) + val(2, 4, r);
        c.at(2, 3, r) = Ratio(val(2, 2, r), s);
        c.at(2, 5, r) = Ratio(val(2, 4, r), s);
    }

    // Revisit: every row against visitors plus non-visitors.
    for (int r = 0; r < 4; ++r) {
        put(3, 2, r, List3Men(r));
        put(3, 3, r, List3Women(r));
        c.at(3, 4, r) = Plain(val(3, 2, r) + val(3, 3, r));
        keep(List3List(r));
    }
    // Needs the column 4 sums of rows 2 and 3, so it cannot move into the loop above. The two rows
    // of new members are measured against it too: 20 of them beside 30 visitors and 70
    // non-visitors show 20%.
    const double visitBase = val(3, 4, 3) + val(3, 4, 2);
    for (int r = 0; r < 4; ++r) c.at(3, 5, r) = Ratio(val(3, 4, r), visitBase);

    // Spending bands, from the lowest bracket (bottom row) up, and visit cycles.
    const auto byRows = [&](int table, int rows, const std::function<QString(int)>& stem, const QString& listEnd) {
        for (int i = rows - 1; i >= 0; --i) {
            // Table 4 is filled from row 9, which holds money1, upwards, and table 1 from row 0
            // downwards. Each pass touches only its own row, so the direction does not alter the
            // figures.
            const int r = table == 4 ? i : rows - 1 - i;
            put(table, 2, r, stem(r) + QStringLiteral("countsex1"));
            put(table, 3, r, stem(r) + QStringLiteral("countsex2"));
            c.at(table, 4, r) = Plain(val(table, 2, r) + val(table, 3, r));
            keep(stem(r) + listEnd);
        }
        WholeSum base = 0;
        for (int r = 0; r < rows; ++r) AddWhole(base, val(table, 4, r));
        // The base covers all rows, so a single unreadable count makes every ratio of the table
        // unreadable, while the column 4 sums of the other rows keep their figures.
        for (int r = 0; r < rows; ++r) c.at(table, 5, r) = base ? Ratio(val(table, 4, r), double(*base)) : UnreadableFigure();
    };
    byRows(4, 10, Money, QStringLiteral("TEXT"));
    byRows(1, 4, Cycle, QStringLiteral("Text"));
    return c;
}

// Only table 2 looks at which; the others keep the default count column 4, the sum of both sexes.
// An unknown table returns an empty tag and caption.
ButtonTarget ButtonFor(int table, int which, int row) {
    ButtonTarget t;
    const QString caption = RowCaption(table, row);
    switch (table) {
    case 1:
        t.listTag = Cycle(row) + QStringLiteral("Text");
        t.rowText = QStringLiteral("고객방문: ") + caption;
        break;
    case 3:
        t.listTag = List3List(row);
        t.rowText = QStringLiteral("재방문분석 - ") + caption;
        break;
    case 2: {
        const bool men = which == 1;
        t.countCol = men ? 2 : 4;
        // The total row needs its own stem, because Age(6) would build "aget70", a tag that is not
        // in ListTags.
        const QString stem = row == 6 ? QStringLiteral("agettotal") : Age(row);
        t.listTag = stem + (men ? QStringLiteral("sext1") : QStringLiteral("sext2"));
        t.rowText = QStringLiteral("연령대: ") + caption + (men ? QStringLiteral(", 남성") : QStringLiteral(", 여성"));
        break;
    }
    case 4:
        t.listTag = Money(row) + QStringLiteral("TEXT");
        t.rowText = QStringLiteral("매출금액: ") + caption;
        break;
    default: break;
    }
    return t;
}

}  // namespace cycle
