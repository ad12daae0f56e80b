/*
 * Builds the member search request and turns its tagged text reply into rows. ReadMemberListRows
 * splits the reply through MemberRecordViews, whose views point into the reply's own text, and
 * reads each view into a row of strings. The failure test and the count share one mark, made from
 * the same tag name the splitter is given.
 */
#include "foundation/member_search.h"

#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"

namespace {
const QString kMark = QLatin1Char('<') + kMemberList + QLatin1Char('>');
}  // namespace

RequestBody MemberSearchBody(const QString& searchText) {
    RequestBody body;
    body.add(QStringLiteral("textz"), searchText);
    return body;
}

bool MemberSearchFailed(const HttpReply& reply) {
    if (!reply.ok()) return true;
    // The mark outweighs the word: a record whose memo holds 실패 is still an answer, and a reply
    // with neither is an empty result.
    return !reply.text.contains(kMark) && reply.text.contains(QStringLiteral("실패"));
}

int CountMemberRecords(const QString& reply) { return int(reply.count(kMark)); }

QVector<QStringView> MemberRecordViews(QStringView reply) { return TaggedRecordViews(reply, kMemberList, RecordEnd::AtNextMark); }

const QStringList& MemberListRowTags() {
    static const QStringList tags{QStringLiteral("num"),      QStringLiteral("name"), QStringLiteral("phone"),
                                  QStringLiteral("birthday"), QStringLiteral("sex"),  QStringLiteral("memo")};
    return tags;
}

MemberListRow ReadMemberListRow(QStringView record) {
    // Values are taken by position, v[0] for num up to v[5] for memo, so the tag list and the
    // struct's fields must keep the same order.
    const QStringList v = ReadTagValues(record, MemberListRowTags());
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

QVector<MemberListRow> ReadMemberListRows(const QString& reply) {
    QVector<MemberListRow> rows;
    const QVector<QStringView> records = MemberRecordViews(reply);
    rows.reserve(records.size());
    for (const QStringView rec : records) rows.push_back(ReadMemberListRow(rec));
    return rows;
}

QString MemberSelectCellText(const QString& num, bool devChannel) {
    return devChannel ? num + QStringLiteral("→") : QStringLiteral("→");
}
