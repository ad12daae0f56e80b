#include "foundation/member_point_entry.h"

#include "foundation/lib_reply.h"

QVector<MemberPointEntry> ReadMemberPointEntries(const QString& reply) {
    QVector<MemberPointEntry> out;
    const QStringList tags = {QStringLiteral("num"),  QStringLiteral("event2"), QStringLiteral("couponname"),
                              QStringLiteral("YNs"),  QStringLiteral("point"),  QStringLiteral("time1"),
                              QStringLiteral("time2")};
    for (const QStringList& v : ReadTaggedRecords(reply, QStringLiteral("menubrrs"), tags))
        out << MemberPointEntry{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
    return out;
}
