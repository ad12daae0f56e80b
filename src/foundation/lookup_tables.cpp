/*
 * Fetches the member grade names and the coupon list and puts them into the shared globals. Each
 * loader posts a body holding only the login fields, stops if the exchange was not a clean 200,
 * and otherwise parses the whole reply before replacing its table. Both parsers cut the reply into
 * records with recordsOf(), and the coupon parser also composes a display text for each record.
 */
#include "foundation/lookup_tables.h"

#include "foundation/app_globals.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"

#include <optional>

namespace {
const QString kMark = QStringLiteral("menubrrs");

// One record text per "<menubrrs>" mark; records the split does not give stay empty.
QStringList recordsOf(const QString& reply) {
    // A reply without any mark gives no records at all, so the parsers return empty tables.
    if (!reply.contains(QStringLiteral("<menubrrs>"))) return {};
    const int n = SplitUBound(reply, QStringLiteral("<menubrrs>")).toInt();
    QStringList records = SplitTaggedRecords(reply, kMark);
    while (records.size() < n) records << QString();
    // Drops surplus records, so the list ends up with exactly n entries whenever n is not
    // negative.
    if (n >= 0 && records.size() > n) records = records.mid(0, n);
    return records;
}

// A line of the description: its flag missing counts as passed; its value must be present.
void addLine(QString& out, const QString& record, const QString& flagTag, const QString& valueTag, const QString& label) {
    QString flag;
    // Only a flag that is present and differs from "Y" suppresses the line.
    if (GetTagValue(record, flagTag, flag) && flag != QStringLiteral("Y")) return;
    QString value;
    if (!GetTagValue(record, valueTag, value)) return;
    out += QStringLiteral("\r\n") + label + value;
}

// The reply, or nothing when the exchange failed: a table is then kept as it was, never read
// as "the shop has none".
std::optional<QString> loadReply(const QString& proc, const QString& path) {
    const HttpReply r = PostLogged(proc, path, RequestBody());
    if (!r.ok()) return std::nullopt;
    return r.text;
}
}  // namespace

QStringList ParseMemberLevelNames(const QString& reply) {
    QStringList names;
    for (const QString& record : recordsOf(reply)) names << GetTagValue(record, QStringLiteral("levelname"));
    return names;
}

QString CouponDescription(const QString& record) {
    if (GetTagValue(record, QStringLiteral("USE")) != QStringLiteral("Y")) return {};
    QString out = QStringLiteral("쿠폰: ") + GetTagValue(record, QStringLiteral("couponname"));
    addLine(out, record, QStringLiteral("discountYN"), QStringLiteral("discount"), QStringLiteral("할인:"));
    addLine(out, record, QStringLiteral("savingYN"), QStringLiteral("saving"), QStringLiteral("적립:"));
    addLine(out, record, QStringLiteral("giftYN"), QStringLiteral("giftText"), QStringLiteral("상품:"));
    QString timeText;
    const bool hasTime = GetTagValue(record, QStringLiteral("timeText"), timeText);
    // The period has three forms: "D" or no timeText shows the dates time1 to time2, "0" means the
    // same day, and any other value is a number of days, so "30" gives "30일간".
    if (!hasTime || timeText == QStringLiteral("D")) {
        QString t1, t2;
        // Both dates are needed; with one missing, the description has no period line.
        if (GetTagValue(record, QStringLiteral("time1"), t1) && GetTagValue(record, QStringLiteral("time2"), t2))
            out += QStringLiteral("\r\n기한 : ") + t1 + QStringLiteral(" ~ ") + t2 + QLatin1Char('\n');
    } else if (timeText == QStringLiteral("0")) {
        out += QStringLiteral("\r\n기한 : 당일\n");
    } else {
        out += QStringLiteral("\r\n기한 : ") + timeText + QStringLiteral("일간\n");
    }
    return out;
}

QVector<QStringList> ParseCouponTable(const QString& reply) {
    QVector<QStringList> table;
    for (const QString& record : recordsOf(reply)) {
        table << QStringList{GetTagValue(record, QStringLiteral("couponname")), GetTagValue(record, QStringLiteral("couponname2")),
                             GetTagValue(record, QStringLiteral("num")), CouponDescription(record)};
    }
    return table;
}

bool Load_회원등급() {
    const auto reply = loadReply(QStringLiteral("Load_회원등급"), QStringLiteral("/program/MemberLevelLoading.php"));
    if (!reply) return false;
    // Reached only after a 200, so a reply without records does empty the table, while a failed
    // exchange leaves it untouched.
    gMemberLevelNames = ParseMemberLevelNames(*reply);
    return true;
}

bool Load_쿠폰() {
    const auto reply = loadReply(QStringLiteral("Load_쿠폰"), QStringLiteral("/vbPHP/couponload.php"));
    if (!reply) return false;
    gCouponTable = ParseCouponTable(*reply);
    return true;
}
