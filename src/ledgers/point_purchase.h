#pragma once
// The rules of the prepaid point purchase: what the member pays, the bonus points and the
// points after the charge, worked out from the entries; the purchase request.
#include <QString>
#include <optional>

#include "foundation/lib_misc.h"

class RequestBody;

namespace point_purchase {

inline constexpr const char* kPurchasePath = "/program/PointBuyAdmin.php";

// What the entries stand for: the second entry reduces the price (할인) or adds points (덤),
// as won (원) or as a percentage of the charge.
enum class Kind { Discount, Bonus };
enum class Unit { Won, Percent };

struct Entries {
    QString charge;  // txt충전금액
    QString extra;   // txt추가충전금액
    Kind kind = Kind::Discount;
    Unit unit = Unit::Won;
    QString held;  // the caption of lbl보유포인트
};

// The three captions; a caption whose sum leaves 32 bits, that stands on an entry that is no
// number of 0 to 2,147,483,647, or (the points after) on held points not read, is missing (its
// label shows empty).
struct Figures {
    std::optional<QString> payment, bonus, after;
};

Figures Calc(const Entries& in);

using ::PlainNumber;

// The points to credit: the charge plus the bonus caption read as a whole number; empty when
// the sum leaves 32 bits.
std::optional<qint32> Money(const QString& charge, const QString& bonusCaption);

// Why the entries as they stand cannot be sold, in this order: an empty charge, a charge or a
// second entry that is no number of 0 to 2,147,483,647, a payment below 0, points to credit
// beyond 32 bits; empty when they can.
QString SaleRefusal(const Entries& in, const QString& paymentShown, const QString& bonusShown);

// ID, PassWord, type (카드 or 현금), money, moneypay (the payment caption as shown), phone (the
// member number without "-").
RequestBody PurchaseBody(const QString& type, qint32 money, const QString& payment, const QString& member);

}  // namespace point_purchase
