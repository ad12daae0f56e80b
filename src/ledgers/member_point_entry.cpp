/*
 * Cuts a point ledger reply at its "menubrrs" tags and copies the number, points and state of each
 * record, as plain text, into one entry.
 */
#include "ledgers/member_point_entry.h"

#include "foundation/lib_reply.h"

QVector<MemberPointEntry> ReadMemberPointEntries(const QString& reply) {
    QVector<MemberPointEntry> out;
    for (const QString& rec : SplitTaggedRecords(reply, QStringLiteral("menubrrs"))) {
        MemberPointEntry e;
        e.num = GetTagValue(rec, QStringLiteral("num"));
        e.point = GetTagValue(rec, QStringLiteral("point"));
        e.YNs = GetTagValue(rec, QStringLiteral("YNs"));
        out << e;
    }
    return out;
}
