/*
 * Builds the member search request and reads its reply: whether it failed, how many records it
 * holds, and the rows for the list.
 */
#include "members/member_search.h"

#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"

namespace {
const QString kMarkName = QStringLiteral("menubrrs");
// The record reader takes the bare name, while the plain text searches need the bracketed mark.
const QString kMark = QLatin1Char('<') + kMarkName + QLatin1Char('>');
}  // namespace

RequestBody MemberSearchBody(const QString& searchText) {
    RequestBody body;
    body.add(QStringLiteral("textz"), searchText);
    return body;
}

bool MemberSearchFailed(const HttpReply& reply) {
    if (!reply.ok()) return true;
    // A reply with records counts as a success even when "실패" occurs in it, for instance in a
    // memo. One with neither is an empty result, not a failure.
    return !reply.text.contains(kMark) && reply.text.contains(QStringLiteral("실패"));
}

int CountMemberRecords(const QString& reply) { return int(reply.count(kMark)); }

QVector<MemberListRow> ReadMemberListRows(const QString& reply) {
    // The order must match the fields of MemberListRow, which are filled by position.
    static const QStringList kTags{QStringLiteral("num"),      QStringLiteral("name"), QStringLiteral("phone"),
                                   QStringLiteral("birthday"), QStringLiteral("sex"),  QStringLiteral("memo")};
    QVector<MemberListRow> rows;
    const QVector<QStringList> records = ReadTaggedRecords(reply, kMarkName, kTags, RecordEnd::AtNextMark);
    rows.reserve(records.size());
    for (const QStringList& v : records) rows.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
    return rows;
}

QString MemberSelectCellText(const QString& num, bool devChannel) {
    return devChannel ? num + QStringLiteral("→") : QStringLiteral("→");
}
