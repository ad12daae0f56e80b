/*
 * Checks typed gift points, builds the request bodies of both gifts and reads the coupon list out
 * of a reply. Nothing is sent from here; the callers post the bodies.
 */
#include "ledgers/ledger_gifts.h"

#include <QRegularExpression>

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/stored_text_records.h"
#include "foundation/lib_winhttp.h"
#include "foundation/typed_input.h"

namespace ledger_gifts {

QString GiftPointsRefusal(const QString& text) {
    const TypedNumber n = ReadTypedNumber(text, NumberRule{QStringLiteral("지급할 포인트"), 1});
    if (n.ok()) return QString();
    // The pattern also matches an empty text, so blanks and "000" get the same fixed sentence,
    // while "12a" gets the number reader's own refusal.
    static const QRegularExpression zeros(QStringLiteral("^0*$"));
    return zeros.match(text.trimmed()).hasMatch() ? QStringLiteral("지급할 포인트를 제대로 입력해주세요!") : n.refusal;
}

RequestBody PointGiftBody(const QString& member, const QString& points) {
    return RequestBody().add(QStringLiteral("phone"), PhoneDigits(member)).add(QStringLiteral("PointText"), points);
}

CouponList ReadCouponList(const QString& reply) {
    CouponList list;
    list.marks = SplitUBound(reply, QStringLiteral("<menubrrs>")).toInt();
    for (const QStringList& r : ReadTaggedRecords(reply, QStringLiteral("menubrrs"), stored_records::GiftCoupons().tags)) {
        // Number and name are added in the same pass, even when empty, so one index fits both
        // lists.
        list.numbers << r[0];
        list.names << r[1];
    }
    return list;
}

RequestBody CouponGiftBody(const QString& member, const QString& couponNumber) {
    return RequestBody().add(QStringLiteral("phone"), PhoneDigits(member)).add(QStringLiteral("couponnum"), couponNumber);
}

}  // namespace ledger_gifts
