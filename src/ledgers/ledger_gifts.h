#pragma once
// The rules of the two gifts: points typed by the user, one of the shop's coupons.
#include <QString>
#include <QStringList>

class RequestBody;

namespace ledger_gifts {

inline constexpr const char* kPointGiftPath = "/program/PointSendAdmin.php";
inline constexpr const char* kCouponListPath = "/vbPHP/couponload2.php";
inline constexpr const char* kCouponGiftPath = "/program/couponsendAdmin.php";

// Why the points typed for a gift are refused: empty or not above 0 ("0", "000"; "007" passes),
// no number, or beyond 2,147,483,647; empty when they may go.
QString GiftPointsRefusal(const QString& text);
// ID, PassWord, phone (the member number without "-"), PointText (the text unchanged).
RequestBody PointGiftBody(const QString& member, const QString& points);

// The shop's coupons in reply order: numbers and names side by side (a record missing a tag
// gives an empty entry there). `marks` is the number of record marks, -1 for an empty reply.
struct CouponList {
    int marks = -1;
    QStringList numbers, names;
};
CouponList ReadCouponList(const QString& reply);
// ID, PassWord, phone (the member number without "-"), couponnum.
RequestBody CouponGiftBody(const QString& member, const QString& couponNumber);

}  // namespace ledger_gifts
