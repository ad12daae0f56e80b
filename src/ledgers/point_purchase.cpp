/*
 * Works out the prepaid purchase from the texts of the dialog. Calc turns the entries into three
 * captions, SaleRefusal checks the entries together with the payment and bonus shown, Money adds
 * charge and bonus, and PurchaseBody packs the result. The functions keep no state, and an empty
 * result from Money has to be ruled out through SaleRefusal before a sale is sent.
 */
#include "ledgers/point_purchase.h"

#include <cmath>
#include <limits>

#include "foundation/lib_misc.h"
#include "foundation/lib_winhttp.h"
#include "foundation/typed_input.h"

namespace point_purchase {
namespace {
std::optional<QString> Whole(qint64 v) {
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) return std::nullopt;
    return QString::number(v);
}

NumberRule ChargeRule() { return NumberRule{QStringLiteral("충전금액")}; }
NumberRule ExtraRule() { return NumberRule{QStringLiteral("할인/덤"), 0, 2147483647, true, 0}; }
}  // namespace

// A charge of 10000 with 10 percent and 500 points held: as a discount the payment is 10000 - 1000
// = 9000, the bonus 0 and the points after 10500; as a bonus the payment stays 10000, the bonus is
// 1000 and the points after 11500.
Figures Calc(const Entries& in) {
    // An empty charge counts 0 here (the save refuses it); an entry that is no number counts nothing.
    NumberRule charge = ChargeRule();
    charge.emptyAllowed = true;
    const std::optional<qint64> c = ReadTypedNumber(in.charge, charge).value;
    const std::optional<qint64> e = ReadTypedNumber(in.extra, ExtraRule()).value;
    Figures f;
    if (in.kind == Kind::Discount) {
        if (c && e)
            f.payment = in.unit == Unit::Won ? Whole(*c - *e) : PlainNumber(double(*c) - (double(*e) / 100.0) * double(*c));
        f.bonus = QStringLiteral("0");
    } else {
        // The typed text goes through as it is, so an empty charge leaves this caption empty too.
        f.payment = in.charge;
        if (e && (in.unit == Unit::Won || c))
            f.bonus = in.unit == Unit::Won ? Whole(*e) : PlainNumber((double(*e) / 100.0) * double(*c));
    }
    // Held points not read are unknown, not 0.
    if (c && f.bonus && !in.held.trimmed().isEmpty()) f.after = Whole(qint64(ToLongValue(in.held)) + ToLongValue(*f.bonus) + *c);
    return f;
}

QString SaleRefusal(const Entries& in, const QString& paymentShown, const QString& bonusShown) {
    if (in.charge.isEmpty()) return QStringLiteral("구매할 금액을 입력해주세요!");
    for (const TypedNumber& n : {ReadTypedNumber(in.charge, ChargeRule()), ReadTypedNumber(in.extra, ExtraRule())})
        if (!n.ok()) return n.refusal;
    // The caption is tested as text: a discount of 12000 won on a charge of 10000 shows "-2000".
    if (paymentShown.contains(QLatin1Char('-'))) return QStringLiteral("결제금액이 잘못되었습니다.");
    if (!Money(in.charge, bonusShown))
        return QStringLiteral("충전할 포인트(충전금액 + 보너스)가 너무 큽니다!\r\n2,147,483,647 이하로 입력해주세요.");
    return QString();
}

std::optional<qint32> Money(const QString& charge, const QString& bonusCaption) {
    // Widening first keeps the sum exact: 2,000,000,000 + 500,000,000 gives 2,500,000,000, which
    // the next line turns away.
    const qint64 sum = qint64(ToLongValue(charge)) + ToLongValue(bonusCaption);
    if (sum < std::numeric_limits<qint32>::min() || sum > std::numeric_limits<qint32>::max()) return std::nullopt;
    return qint32(sum);
}

RequestBody PurchaseBody(const QString& type, qint32 money, const QString& payment, const QString& member) {
    return RequestBody()
        .add(QStringLiteral("type"), type)
        .add(QStringLiteral("money"), qint64(money))
        .add(QStringLiteral("moneypay"), payment)
        .add(QStringLiteral("phone"), PhoneDigits(member));
}

}  // namespace point_purchase
