#include "ledgers/ledger_gifts.h"

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"

namespace ledger_gifts {

bool PointsRefused(const QString& text) { return text.isEmpty() || !(LeadingNumber(text) > 0); }

RequestBody PointGiftBody(const QString& member, const QString& points) {
    return RequestBody().add(QStringLiteral("phone"), PhoneDigits(member)).add(QStringLiteral("PointText"), points);
}

CouponList ReadCouponList(const QString& reply) {
    CouponList list;
    list.marks = SplitUBound(reply, QStringLiteral("<menubrrs>")).toInt();
    for (const QStringList& r :
         ReadTaggedRecords(reply, QStringLiteral("menubrrs"), {QStringLiteral("num"), QStringLiteral("couponname")})) {
        list.numbers << r[0];
        list.names << r[1];
    }
    return list;
}

RequestBody CouponGiftBody(const QString& member, const QString& couponNumber) {
    return RequestBody().add(QStringLiteral("phone"), PhoneDigits(member)).add(QStringLiteral("couponnum"), couponNumber);
}

}  // namespace ledger_gifts
