/*
 * Turns a point ledger reply into entries by position: each record's seven values fill the struct
 * in declaration order, so the PointLedger tags must keep that order.
 */
#include "foundation/member_point_entry.h"

#include "foundation/lib_reply.h"
#include "foundation/stored_text_records.h"

QVector<MemberPointEntry> ReadMemberPointEntries(const QString& reply) {
    QVector<MemberPointEntry> out;
    for (const QStringList& v : ReadTaggedRecords(reply, QStringLiteral("menubrrs"), stored_records::PointLedger().tags))
        out << MemberPointEntry{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
    return out;
}
