// Numbers from the service that the program cannot compute with (beyond 64 bits or 2^53, not
// finite): every figure a screen works out from a reply shows them as sent or as unreadable,
// never as another number, and nothing undefined is done with them (the check build's
// sanitizers watch every row).
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "analysis/cycle_figures.h"
#include "bulk/referral_list.h"
#include "counter/counter_requests.h"
#include "foundation/lib_misc.h"
#include "members/register_shop_rules.h"
#include "members/ui/frm_register_sms.h"
#include "foundation/member_record.h"
#include "members/ui/register_common.h"
#include "menu/menu_rules.h"
#include "messaging/sms_rules.h"
#include "notices/feedback_rules.h"
#include "platform/ui/spread_grid.h"

namespace {
const char* const kUnfit[] = {"99999999999999999999", "-99999999999999999999", "1e20", "-1e20", "inf", "-inf", "nan", "1e300"};

// Only the sent text, "?" or nothing may carry digits: no wrapped, rounded or zeroed figure.
void ExpectNoOtherNumber(const QString& shown, const QString& sent, const char* figure) {
    QString rest = shown;
    rest.remove(sent);
    EXPECT_FALSE(rest.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        << figure << ": " << shown.toStdString() << " for " << sent.toStdString();
}

QString Tagged(const QString& tag, const QString& v) { return tag + QLatin1Char('[') + v + QLatin1Char(']') + tag; }
}  // namespace

TEST(ReplyNumbers, EveryFigureShowsAnUnfitValueAsSentOrUnreadable) {
    for (const char* raw : kUnfit) {
        const QString v = QString::fromLatin1(raw);
        SCOPED_TRACE(raw);

        // The member card (총 포인트, 쿠폰 ...).
        EXPECT_EQ(FormatPointNumber(v), v);

        // The visit-cycle analysis: the count as sent, its sums and ratios unreadable.
        const QString reply = QStringLiteral("있어 ") + Tagged(QStringLiteral("aget20sex1"), v) +
                              Tagged(QStringLiteral("aget20sex2"), QStringLiteral("5")) +
                              Tagged(QStringLiteral("aget30sex1"), QStringLiteral("7")) +
                              Tagged(QStringLiteral("money3countsex1"), v) + Tagged(QStringLiteral("visitcycle2countsex2"), v) +
                              Tagged(QStringLiteral("visitmembercountsex1"), v);
        const cycle::CycleCells c = cycle::ApplyCycleReply(reply, cycle::CycleCells{});
        EXPECT_EQ(c.at(2, 2, 1), v);
        EXPECT_EQ(c.at(2, 2, 6), UnreadableFigure());   // men, all bands
        EXPECT_EQ(c.at(2, 4, 6), QStringLiteral("5"));  // women: nothing unfit
        EXPECT_EQ(c.at(2, 3, 1), UnreadableFigure());
        EXPECT_EQ(c.at(2, 5, 1), UnreadableFigure());
        EXPECT_EQ(c.at(2, 3, 2), QStringLiteral("100%"));  // another band keeps its figure
        EXPECT_EQ(c.at(2, 5, 1), UnreadableFigure());      // the women's share beside an unreadable count
        EXPECT_EQ(c.at(2, 3, 6), UnreadableFigure());
        // Spending band 3 (row 7), visit cycle 2 (row 1), visitors (row 2): the count as sent,
        // the row's sum and every ratio over the table's base unreadable.
        const struct { int table, col, row; } sent[] = {{4, 2, 7}, {1, 3, 1}, {3, 2, 2}};
        for (const auto& at : sent) {
            EXPECT_EQ(c.at(at.table, at.col, at.row), v) << at.table;
            EXPECT_EQ(c.at(at.table, 4, at.row), UnreadableFigure()) << at.table;
            for (int r = 0; r < cycle::kRows[at.table]; ++r) EXPECT_EQ(c.at(at.table, 5, r), UnreadableFigure()) << at.table << r;
        }
        EXPECT_EQ(c.at(4, 4, 6), QStringLiteral("0"));  // a row without counts is still 0

        // The referral list's rate and purchase cells.
        ExpectNoOtherNumber(referral::RateText(QStringLiteral("3명"), v + QStringLiteral("명")), v, "referral rate");
        ExpectNoOtherNumber(referral::RateText(v + QStringLiteral("명"), QStringLiteral("3명")), v, "referral rate");
        ExpectNoOtherNumber(referral::PurchaseCell(v), v, "referral purchase");

        // The registration's grade thresholds and past points, the menu price, the SMS balance,
        // the feedback count, the SMS history's pages.
        ExpectNoOtherNumber(store_reg::ThresholdText(v), v, "grade threshold");
        ExpectNoOtherNumber(sms_join::TotalCaption(30, v).remove(QStringLiteral("과거 적립예정 : ") + v), v, "past points");
        ExpectNoOtherNumber(FormatMenuPrice(v), v, "menu price");
        EXPECT_EQ(PollBalance(Tagged(QStringLiteral("smsPoint"), v)), std::nullopt);
        ExpectNoOtherNumber(
            feedback::CountCaption(QStringLiteral("<totalrow>") + v + QStringLiteral("</totalrow>")).value_or(QString()), v,
            "feedback count");
        const std::optional<int> pages = sms::PageCount(QStringLiteral("<totalrow>") + v + QStringLiteral("</totalrow>"));
        EXPECT_TRUE(!pages || (*pages >= 1 && *pages <= 10000)) << *pages;  // at most the last page the list offers

        // A number cell of a grid.
        SpreadGrid g;
        g.SetMaxCols(1);
        g.SetMaxRows(1);
        GridColumnType number;
        number.kind = GridCellKind::Number;
        number.showSeparator = true;
        g.SetColumnType(1, number);
        g.SetText(1, 1, v);
        ExpectNoOtherNumber(g.Text(1, 1), v, "grid number cell");

        // The conversions themselves.
        EXPECT_EQ(ExactWhole(FigureValue(v)), std::nullopt);
        EXPECT_EQ(PlainFigure(FigureValue(v)), UnreadableFigure());
    }
}

TEST(ReplyNumbers, ConversionsAtTheirEdges) {
    EXPECT_EQ(FormatThousands(std::numeric_limits<qint64>::min()), QStringLiteral("-9,223,372,036,854,775,808"));
    EXPECT_EQ(FormatThousands(std::numeric_limits<qint64>::max()), QStringLiteral("9,223,372,036,854,775,807"));
    EXPECT_EQ(FormatThousands(-1234), QStringLiteral("-1,234"));
    EXPECT_EQ(ExactWhole(9007199254740991.0), 9007199254740991LL);
    EXPECT_EQ(ExactWhole(-9007199254740991.0), -9007199254740991LL);
    EXPECT_EQ(ExactWhole(9007199254740992.0), std::nullopt);
    EXPECT_EQ(ExactWhole(2.5), std::nullopt);
    EXPECT_EQ(FormatPointNumber(QStringLiteral("9007199254740991")), QStringLiteral("9,007,199,254,740,991"));
    EXPECT_EQ(FormatPointNumber(QStringLiteral("12345.5")), QStringLiteral("12,346"));
    // Too many digits for a double: an infinity, not 0.
    EXPECT_TRUE(std::isinf(LeadingNumber(QString(400, QLatin1Char('9')))));
    EXPECT_EQ(ToLongValue(QString(400, QLatin1Char('9'))), 0);
    EXPECT_EQ(FittingLongValue(QStringLiteral("2147483648")), std::nullopt);
    EXPECT_EQ(FittingLongValue(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(FittingLongValue(QStringLiteral("abc")), 0);  // no number is 0, as before
    EXPECT_EQ(FigureValue(QStringLiteral(" 12명")), 12);
    EXPECT_EQ(FigureValue(QStringLiteral("1,234")), 1);  // a caption's leading number
}
