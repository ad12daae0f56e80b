#include "members/member_search.h"

#include <QStringView>

#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"

namespace {
const QString kMark = QStringLiteral("<menubrrs>");

}  // namespace

RequestBody MemberSearchBody(const QString& searchText) {
    RequestBody body;
    body.add(QStringLiteral("textz"), searchText);
    return body;
}

bool MemberSearchFailed(const HttpReply& reply) {
    if (!reply.ok()) return true;
    return !reply.text.contains(kMark) && reply.text.contains(QStringLiteral("실패"));
}

int CountMemberRecords(const QString& reply) { return int(reply.count(kMark)); }

QVector<MemberListRow> ReadMemberListRows(const QString& reply) {
    QVector<MemberListRow> rows;
    const QStringView all(reply);
    qsizetype at = all.indexOf(kMark);
    if (at < 0) return rows;
    rows.reserve(CountMemberRecords(reply));
    while (at >= 0) {
        const qsizetype from = at + kMark.size();
        const qsizetype next = all.indexOf(kMark, from);
        const QStringView record = all.mid(from, (next < 0 ? all.size() : next) - from);
        MemberListRow row;
        row.num = GetTagValue(record, QStringLiteral("num"));
        row.name = GetTagValue(record, QStringLiteral("name"));
        row.phone = GetTagValue(record, QStringLiteral("phone"));
        row.birthday = GetTagValue(record, QStringLiteral("birthday"));
        row.sex = GetTagValue(record, QStringLiteral("sex"));
        row.memo = GetTagValue(record, QStringLiteral("memo"));
        rows.push_back(std::move(row));
        at = next;
    }
    return rows;
}

QString MemberSelectCellText(const QString& num, bool devChannel) {
    return devChannel ? num + QStringLiteral("→") : QStringLiteral("→");
}
