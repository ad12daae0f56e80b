#include "ledgers/point_purchase.h"

#include <cmath>
#include <limits>

#include "foundation/lib_misc.h"
#include "foundation/lib_winhttp.h"

namespace point_purchase {
namespace {
std::optional<QString> Whole(qint64 v) {
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) return std::nullopt;
    return QString::number(v);
}
}  // namespace

QString PlainNumber(double value) {
    if (!std::isfinite(value)) return QString::number(value);
    if (value == 0) return QStringLiteral("0");
    const int intDigits = int(std::floor(std::log10(std::fabs(value)))) + 1;
    const int decimals = std::max(0, 15 - intDigits);
    QString s = QString::number(value, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QStringLiteral("-0")) s = QStringLiteral("0");
    return s;
}

Figures Calc(const Entries& in, const QString& bonusShown) {
    const qint64 c = ToLongValue(in.charge);
    const qint64 e = ToLongValue(in.extra);
    Figures f;
    if (in.kind == Kind::Discount) {
        f.payment = in.unit == Unit::Won ? Whole(c - e) : PlainNumber(double(c) - (double(e) / 100.0) * double(c));
        f.bonus = QStringLiteral("0");
    } else {
        f.payment = in.charge;
        f.bonus = in.unit == Unit::Won ? Whole(e) : PlainNumber((double(e) / 100.0) * double(c));
    }
    const QString bonus = f.bonus.value_or(bonusShown);
    f.after = Whole(qint64(ToLongValue(in.held)) + ToLongValue(bonus) + c);
    return f;
}

std::optional<qint32> Money(const QString& charge, const QString& bonusCaption) {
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
