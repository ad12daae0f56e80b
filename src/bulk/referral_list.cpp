/*
 * Reads the reply about one member's referrals into counts and rows, builds the request for it,
 * and formats the figures for display. The rates are computed from label texts, not from the
 * parsed reply, so CountNumber first strips what the labels add. The functions share no state.
 */
#include "bulk/referral_list.h"

#include <cmath>

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/stored_text_records.h"
#include "foundation/lib_winhttp.h"

namespace referral {

ReferralList ReadReferralList(const QString& reply) {
    ReferralList out;
    out.present = reply.contains(QStringLiteral("있어"));
    // Without the word, the counts stay unset and the rows empty.
    if (!out.present) return out;
    out.referred = OptionalTagValue(reply, QStringLiteral("count5"));
    out.joined = OptionalTagValue(reply, QStringLiteral("count1"));
    out.visited = OptionalTagValue(reply, QStringLiteral("count2"));
    const QVector<QStringList> records = ReadTaggedRecords(reply, QStringLiteral("menubrrs"), stored_records::ReferralRows().tags);
    out.rows.reserve(records.size());
    // The positions must match both the tag order in ReferralRows and the field order of
    // ReferralRow.
    for (const QStringList& v : records) out.rows.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]});
    return out;
}

QString ServiceDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

RequestBody ReferralBody(const QString& memberNum, bool wholeHistory, const QDate& from, const QDate& to) {
    RequestBody b;
    b.add(QStringLiteral("mnums"), memberNum)
        .add(QStringLiteral("RegT1"), wholeHistory ? QStringLiteral("all") : ServiceDate(from))
        .add(QStringLiteral("RegT2"), wholeHistory ? QStringLiteral("all") : ServiceDate(to));
    return b;
}

double CountNumber(const QString& label) {
    return CountFigure(QString(label).remove(QStringLiteral("명")).remove(QLatin1Char(',')));
}

QString RateText(const QString& referredLabel, const QString& partLabel) {
    const double referred = CountNumber(referredLabel);
    if (referred == 0) return QStringLiteral("0%");
    // Example: 1 of 8 is 12.5 and gives "12%"; 3 of 8 is 37.5 and gives "38%".
    const std::optional<qint64> rate = ExactWhole(std::nearbyint(CountNumber(partLabel) / referred * 100));  // half to even
    return rate ? QString::number(*rate) + QLatin1Char('%') : UnreadableFigure();
}

QString VisitsCell(const QString& count3) { return count3 + QStringLiteral("회"); }

QString PurchaseCell(const QString& count4) {
    bool ok = false;
    const double v = TrimBlanks(count4).toDouble(&ok);
    // Beyond 9e15 a double soon stops holding every whole number; the limit also keeps llround in
    // range.
    if (!ok || !std::isfinite(v) || std::fabs(v) > 9e15) return QString();
    return FormatThousands(std::llround(v)) + QStringLiteral("원");
}

}  // namespace referral
