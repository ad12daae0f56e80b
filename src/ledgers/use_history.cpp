/*
 * Builds the request for a member's history and turns the reply into rows and into the look of the
 * grid's third column.
 */
#include "ledgers/use_history.h"

#include "foundation/lib_reply.h"
#include "foundation/stored_text_records.h"
#include "foundation/lib_winhttp.h"

namespace use_history {

RequestBody LoadBody(const QString& member, const QString& kind) {
    return RequestBody().add(QStringLiteral("numt"), member).add(QStringLiteral("checkstring"), kind);
}

QVector<MemberUseRow> ReadRows(const QString& reply) {
    QVector<MemberUseRow> out;
    // Fields are taken by position, so the stored tag list must keep the order type, point,
    // history, date.
    const QVector<QStringList> rows = ReadTaggedRecords(reply, QStringLiteral("menubrrs"), stored_records::UseHistory().tags);
    out.reserve(rows.size());
    for (const QStringList& v : rows) out << MemberUseRow{v[0], v[1], v[2], v[3]};
    return out;
}

std::optional<ColumnLook> PointColumn(const QString& reply, const QString& kind) {
    if (!HasMarker(reply, QStringLiteral("완료"))) return std::nullopt;
    // Any kind other than "포인트" gets the coupon look.
    if (kind == QStringLiteral("포인트")) return ColumnLook{QStringLiteral("포인트"), 10};
    return ColumnLook{QStringLiteral("쿠  폰"), 4};
}

}  // namespace use_history
