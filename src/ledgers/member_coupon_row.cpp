/*
 * Turns the reply about held coupons into rows and formats a coupon's period. Fields are taken by
 * position, so the tag order of HeldCoupons must match the indexes 0 to 11 used here.
 */
#include "ledgers/member_coupon_row.h"

#include "foundation/lib_reply.h"
#include "foundation/stored_text_records.h"

QVector<MemberCouponRow> ReadMemberCouponRows(const QString& reply) {
    const QStringList& tags = stored_records::HeldCoupons().tags;
    QVector<MemberCouponRow> out;
    // Keeps a value only when its flag is exactly "Y": a discount of "500" with the flag "N" comes
    // out empty.
    const auto flagged = [](const QString& flag, const QString& value) { return flag == QStringLiteral("Y") ? value : QString(); };
    // A record runs to the next mark: tags written after a closing mark still belong to it.
    for (const QStringList& v : ReadTaggedRecords(reply, QStringLiteral("menubrrs"), tags, RecordEnd::AtNextMark)) {
        MemberCouponRow c;
        c.num = v[0];
        c.couponname = v[1];
        c.YNs = v[2];
        c.discountYN = v[3];
        c.discount = flagged(v[3], v[4]);
        c.savingYN = v[5];
        c.saving = flagged(v[5], v[6]);
        c.giftYN = v[7];
        c.giftText = flagged(v[7], v[8]);
        c.timeText = v[9];
        c.time1 = v[10];
        c.time2 = v[11];
        out << c;
    }
    return out;
}

QString CouponPeriod(const MemberCouponRow& c) { return c.time1 + QStringLiteral(" ~ ") + c.time2; }
