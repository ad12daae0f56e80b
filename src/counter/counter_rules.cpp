/*
 * Works out what a purchase earns and uses in points, and decides whether its boxes may be booked.
 * ReadShopPointRules and ReadCounterCoupons turn server replies into rules and coupon rows; the
 * preview then takes a copy of the boxes, ticked coupons and rules and writes its result into a
 * CounterTransaction. CompletionRefusal checks the boxes again with the same BoxAmount and takes
 * the used points and coupon number the preview kept. The shared state is gMvkRules and gMvkTx;
 * apart from ClearCounterValues, the functions work on their arguments alone.
 */
#include "counter/counter_rules.h"

#include <QRegularExpression>
#include <QStringView>
#include <cmath>
#include <limits>
#include <optional>

#include "counter/counter_numbers.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/stored_text_records.h"

ShopPointRules gMvkRules;
CounterTransaction gMvkTx;
// These references are second names for the fields of the two objects above, not copies: a write
// through either name is seen through the other.
QString& gMvk_StoreIfUsed = gMvkRules.storeIfUsed;
QString& gMvk_PayType = gMvkRules.payType;
QString& gMvk_StoredPoint = gMvkRules.storedPoint;
QString& gMvk_NeedPoint = gMvkRules.needPoint;
QString& gMvk_PerCash = gMvkRules.perCash;
QString& gMvk_PerCard = gMvkRules.perCard;
QString& gMvk_PerCashCard = gMvkRules.perCashCard;
QString& gMvk_UsePointText = gMvkTx.usePointText;
QString& gMvk_ConfirmText = gMvkTx.confirmText;
QString& gMvk_CouponNum = gMvkTx.couponNum;
QString& gMvk_CouponName = gMvkTx.couponName;
QString& gMvk_CouponDiscountText = gMvkTx.couponDiscountText;
QString& gMvk_CouponDiscount = gMvkTx.couponDiscount;
QString& gMvk_CouponSavingText = gMvkTx.couponSavingText;
QString& gMvk_CouponSaving = gMvkTx.couponSaving;
qint32& gMvk_SavePoint = gMvkTx.savePoint;
qint32& gMvk_UsePoint = gMvkTx.usePoint;
qint32& gMvk_AfterPoint = gMvkTx.afterPoint;

void ClearCounterValues() {
    // Assigning fresh values in place keeps the gMvk_ references valid, since the objects
    // themselves stay where they are. It also puts failed back to false.
    gMvkRules = ShopPointRules{};
    gMvkTx = CounterTransaction{};
}

namespace {
constexpr qint64 kMin32 = std::numeric_limits<qint32>::min();
constexpr qint64 kMax32 = std::numeric_limits<qint32>::max();
// Sums and differences are formed in 64 bits and tested here before they are narrowed to qint32.
bool Fits32(qint64 v) { return v >= kMin32 && v <= kMax32; }
}  // namespace

QString CouponValue(const QString& text, const QString& amountField) {
    QString bare = text;
    bare.remove(QStringLiteral("%")).remove(QStringLiteral("원")).remove(QLatin1Char(' '));
    // A text that reads as 0 gives nothing, whatever its unit; so does one that ends in neither
    // "원" nor "%".
    if (CounterLong(text) == 0) return {};
    if (text.endsWith(QStringLiteral("원"))) return bare;
    if (text.endsWith(QLatin1Char('%'))) {
        // "25%" of an amount of 12010 is 3002.5, which becomes "3002": the half goes to the even
        // neighbour. The result is text, and the preview reads it back with CounterLong.
        const double share = CounterDouble(amountField) * (CounterDouble(bare) / 100.0);
        return QString::number(CounterLong(share));
    }
    return {};
}

namespace {
// The preview line; a figure that could not be worked out shows as "?".
QString PreviewLine(qint32 couponSaving, bool coupon, std::optional<qint64> save, qint64 use, std::optional<qint64> after) {
    const auto figure = [](std::optional<qint64> v) { return v ? FormatThousands(*v) : UnreadableFigure(); };
    QString prefix;
    // A coupon that gives points names them; any other ticked coupon is only mentioned as used.
    if (couponSaving > 0)
        prefix = QStringLiteral("쿠폰적립: ") + FormatThousands(couponSaving) + QStringLiteral("p, ");
    else if (coupon)
        prefix = QStringLiteral("쿠폰사용, ");
    return prefix + QStringLiteral("적립: ") + figure(save) + QStringLiteral("p, 사용: ") + FormatThousands(use) +
           QStringLiteral("p, 저장: ") + figure(after) + QStringLiteral("p");
}
}  // namespace

namespace {
std::optional<qint64> BoxAmount(const QString& text);
}

PointsPreviewResult 마일리지_계산(const PointsPreviewInputs& in, CounterTransaction& tx) {
    PointsPreviewResult r;
    const QString tooLarge = QString::fromUtf8(kAmountTooLarge).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // A box beyond 32 bits would count as 0 and show a purchase of nothing: the preview says at
    // once what the completion will say, and keeps the values of the last calculation.
    for (const QString* box : {&in.amount, &in.cash, &in.card, &in.cashReceipt, &in.points}) {
        if (BoxAmount(*box)) continue;
        r.line = tooLarge;
        r.colour = kPreviewMismatchColour;
        r.tooLarge = true;
        return r;
    }
    // The calculation failed before the points were known: what the request and the journal
    // would carry is an earlier calculation's, so the completion is refused.
    auto fail = [&r, &tx](const QString& what) {
        // The result is copied out when this lambda returns, so a caller has to set the line and
        // colour before calling it.
        r.failed = true;
        r.failure = what;
        tx.failed = true;
        tx.savePoint = tx.usePoint = 0;
        return r;
    };
    const qint64 sum = qint64(CounterLong(in.cash)) + CounterLong(in.card) + CounterLong(in.cashReceipt);
    // Each part may fit while the sum does not: 1,500,000,000 in cash and 1,000,000,000 by card
    // make 2,500,000,000. Unlike the box check above, this exit goes through fail and so marks tx
    // as failed.
    if (!Fits32(sum)) {
        r.line = tooLarge;
        r.colour = kPreviewMismatchColour;
        r.tooLarge = true;
        return fail(QStringLiteral("sum out of range"));
    }
    if (qint64(CounterLong(in.amount)) != sum) {
        r.line = QString::fromUtf8(kAmountMismatchLine);
        r.colour = kPreviewMismatchColour;
        r.mismatch = true;
        return r;
    }
    // From here on tx is changed; the mismatch exit above has to stay before this line for the
    // last calculation to survive a half-typed split.
    tx.usePointText = QString::number(CounterLong(in.points));
    tx.confirmText = in.confirm;
    // Cleared first, so that with no row ticked nothing of an earlier coupon stays in the
    // transaction.
    tx.couponNum.clear();
    tx.couponDiscountText.clear();
    tx.couponSavingText.clear();
    tx.couponName.clear();
    tx.couponDiscount.clear();
    tx.couponSaving.clear();
    for (const CounterCouponCells& row : in.coupons) {
        // The first ticked row wins; the break below means further ticked rows are ignored.
        if (CounterLong(row.use) != 1) continue;
        tx.couponNum = row.num;
        tx.couponDiscountText = row.discount;
        tx.couponSavingText = row.saving;
        tx.couponName = row.name;
        tx.couponDiscount = CouponValue(tx.couponDiscountText, in.amount);
        tx.couponSaving = CouponValue(tx.couponSavingText, in.amount);
        break;
    }
    const qint32 couponSaving = CounterLong(tx.couponSaving);
    const qint32 use = CounterLong(tx.usePointText);
    // From here a failure shows what is known and "?" for the rest.
    const auto unknown = [&](const QString& what, std::optional<qint64> save) {
        r.line = PreviewLine(couponSaving, !tx.couponNum.isEmpty(), save, use, std::nullopt);
        r.colour = kPreviewMismatchColour;
        return fail(what);
    };

    // "N" stops only the points from the rate. A coupon's own saving is still added further down,
    // so a purchase can have 0 earned points and yet raise the member's total.
    const bool earns = !(in.rules.storeIfUsed == QStringLiteral("N") && (use > 0 || !tx.couponNum.isEmpty()));
    qint32 earned = 0;
    if (earns) {
        // One rate for the whole base: card, else cash receipt, else cash. A rate that is no
        // number ("abc", "5%", "inf") counts as 0; a negative one gives negative points, which
        // no journal row holds.
        const QString& rateText = CounterLong(in.card) > 0          ? in.rules.perCard
                                  : CounterLong(in.cashReceipt) > 0 ? in.rules.perCashCard
                                                                    : in.rules.perCash;
        qint64 base = sum;
        // With "1" a sum of 20,000, 1,000 used points and a 2,000 discount leave a base of 17,000;
        // with any other value the base stays 20,000. The range is tested after each subtraction.
        if (in.rules.payType == QStringLiteral("1")) {
            base -= CounterLong(in.points);
            if (!Fits32(base)) return unknown(QStringLiteral("base out of range"), std::nullopt);
            base -= CounterLong(tx.couponDiscount);
            if (!Fits32(base)) return unknown(QStringLiteral("base out of range"), std::nullopt);
        }
        // The rate is a percentage: a base of 17,000 at "5" gives 850 points.
        if (!RoundHalfEven32(double(base) * (CounterDouble(rateText) / 100.0), earned))
            return unknown(QStringLiteral("points out of range (rate '%1')").arg(rateText), std::nullopt);
    }
    // The coupon's points go into added, which serves the total after the purchase, and not into
    // earned.
    qint64 added = earned;
    if (couponSaving >= 1) added += couponSaving;
    if (!Fits32(added)) return unknown(QStringLiteral("points added out of range"), earned);

    // savePoint holds the rate's points alone; the coupon's stay in tx.couponSaving. This is the
    // only place in the calculation that clears failed, so an earlier failure lasts until a later
    // calculation gets this far.
    tx.savePoint = earned;
    tx.usePoint = use;
    tx.failed = false;
    r.colour = kPreviewResultColour;
    // With 3,000 points held, 850 earned, 300 from the coupon and 1,000 used, 3,150 remain.
    const qint64 after = qint64(CounterLong(in.totalPoints)) + added - use;
    if (!Fits32(after)) {
        // The points the purchase books are known; only the figure after it is not, and it
        // goes nowhere but this line.
        r.failed = true;
        r.failure = QStringLiteral("points after out of range");
        r.line = PreviewLine(couponSaving, !tx.couponNum.isEmpty(), tx.savePoint, tx.usePoint, std::nullopt);
        return r;
    }
    tx.afterPoint = qint32(after);
    r.line = PreviewLine(couponSaving, !tx.couponNum.isEmpty(), tx.savePoint, tx.usePoint, tx.afterPoint);
    return r;
}

QString CounterPayType(const QString& cash, const QString& card, const QString& cashReceipt) {
    Q_UNUSED(cash);
    // Card goes before cash receipt and cash is what is left, the same order in which the preview
    // picks its rate. A purchase paid 5,000 in cash and 1,000 by card is therefore "카드".
    if (CounterLong(card) > 0) return QStringLiteral("카드");
    if (CounterLong(cashReceipt) > 0) return QStringLiteral("현금영수증");
    return QStringLiteral("현금");
}

// The part just changed keeps its value, at most the whole amount, and the others give way. Parts
// that together stay within the amount are returned as they are, as they are when changed is not 1
// to 3. Index 0 of v is the amount; 4 and 5 are not read.
PaymentParts SplitPayment(int changed, const qint32 v[6]) {
    qint64 p[4] = {v[0], v[1], v[2], v[3]};
    if (changed >= 1 && changed <= 3) {
        if (p[changed] > p[0]) p[changed] = p[0];
        // Amount 10,000 with cash 5,000, card 3,000 and cash receipt changed to 6,000: the rest is
        // 4,000, cash as the first other part above 0 takes it, and card becomes 0.
        if (p[1] + p[2] + p[3] > p[0]) {
            const qint64 rest = p[0] - p[changed];
            bool taken = false;
            for (int j = 1; j <= 3; ++j) {
                if (j == changed) continue;
                if (taken)
                    p[j] = 0;
                else if (p[j] > 0) {
                    p[j] = rest;
                    taken = true;
                }
            }
        }
    }
    return {qint32(p[1]), qint32(p[2]), qint32(p[3])};
}

bool PointsEntryLocked(const QString& needPoint, const QString& totalPointsCaption) {
    // Holding exactly the minimum is enough: the box locks only when the minimum is greater.
    return CounterLong(needPoint) > CounterLong(totalPointsCaption);
}

QString KeypadDigitText(int key, int field, const QString& text, bool fresh) {
    const QString d = key == 10 ? QStringLiteral("00") : key == 11 ? QStringLiteral("000") : QString::number(key);
    // The search line and the code are kept as plain text, so leading zeros such as in "010"
    // survive; the amount fields below are read as a number and regrouped.
    if (field == 0 || field == 6) return fresh ? d : text + d;
    // A fresh amount cannot start with several zeros, so "00" and "000" become a single "0".
    if (fresh) return key <= 9 ? QString::number(key) : QStringLiteral("0");
    return FormatThousands(CounterLong(text + d));
}

QString KeypadBackspaceText(int field, const QString& text) {
    if (text.isEmpty()) return text;
    QString t = text.left(text.size() - 1);
    // The commas must be set anew after a digit goes: "1,200" is cut to "1,20" and becomes "120".
    // An emptied box stays empty instead of showing 0.
    if (field >= 1 && field <= 5 && !t.isEmpty()) t = FormatThousands(CounterLong(t));
    return t;
}

int KeypadNextField(int field, bool codeFieldVisible) {
    int f = field + 1;
    // After the last field the focus number wraps to the search line: 5 leads to 6 with the code
    // field visible, otherwise to 0.
    if (f > (codeFieldVisible ? 6 : 5)) f = 0;
    return f;
}

QString CouponPeriodText(const QString& timeText, const QString& time1, const QString& time2) {
    if (timeText == QStringLiteral("D")) return time1 + QStringLiteral(" ~ ") + time2;
    if (timeText == QStringLiteral("0")) return QStringLiteral("당일");
    return timeText + QStringLiteral("일간");
}

QVector<CounterCouponRow> ReadCounterCoupons(const QString& reply) {
    static const QString open = QLatin1Char('<') + kCounterCouponList + QLatin1Char('>');
    static const QString close = QStringLiteral("</") + kCounterCouponList + QLatin1Char('>');
    QVector<CounterCouponRow> rows;
    const QStringView all(reply);
    // The search goes on right behind the opening tag, not behind the closing one, so a record
    // that lacks its end does not swallow the start of the next.
    for (qsizetype at = all.indexOf(open); at >= 0; at = all.indexOf(open, at + open.size())) {
        const qsizetype from = at + open.size();
        const qsizetype end = all.indexOf(close, from);
        // Without a closing tag the record runs to the end of the reply. rec is only a view into
        // reply, so no text is copied here.
        const QStringView rec = all.mid(from, (end < 0 ? all.size() : end) - from);
        // num, couponname, discountYN, discount, savingYN, saving, giftYN, giftText, timeText,
        // time1, time2.
        const QStringList v = ReadTagValues(rec, stored_records::CounterCoupons().tags);
        const QString kY = QStringLiteral("Y");
        CounterCouponRow row;
        row.num = v[0];
        row.name = v[1];
        // A discount, saving or gift counts only when the flag before it is exactly "Y"; otherwise
        // the field stays empty. The fixed positions depend on the order of the tag list.
        if (v[2] == kY) row.discount = v[3];
        if (v[4] == kY) row.saving = v[5];
        if (v[6] == kY) row.gift = v[7];
        row.period = CouponPeriodText(v[8], v[9], v[10]);
        rows.push_back(row);
    }
    return rows;
}

namespace {
// Paired by index with the targets in ReadShopPointRules: a change of order or number here must be
// made there too, or a value lands in the wrong rule.
const char* const kRuleTags[7] = {"PointUSEYN", "PointUSE", "pointnumbers", "pcash", "pcard", "scashcard", "minscore"};
}

void ReadShopPointRules(const QString& reply, ShopPointRules& rules) {
    QString* targets[7] = {&rules.storeIfUsed, &rules.payType,     &rules.storedPoint, &rules.perCash,
                           &rules.perCard,     &rules.perCashCard, &rules.needPoint};
    for (int i = 0; i < 7; ++i) GetTagValue(reply, QString::fromLatin1(kRuleTags[i]), *targets[i]);
}

bool HasShopPointRules(const QString& reply) {
    QString ignored;
    for (const char* tag : kRuleTags)
        if (GetTagValue(reply, QString::fromLatin1(tag), ignored)) return true;
    return false;
}

QString CounterBirthday(const QString& b) {
    if (b.size() != 12) return b;
    // Characters 9, 11 and 12 are dropped: "19900214-3-x" becomes "1990-02-14 (3)".
    return b.mid(0, 4) + QLatin1Char('-') + b.mid(4, 2) + QLatin1Char('-') + b.mid(6, 2) + QStringLiteral(" (") + b.mid(9, 1) +
           QLatin1Char(')');
}

bool LooksLikeMemberBarcode(const QString& s) {
    // The length test also guards front() and back() below, which need a text that is not empty.
    // The characters between the two ends are not looked at.
    if (s.size() < 16) return false;
    bool ok = false;
    (QString(s.front()) + s.back()).toDouble(&ok);
    return ok;
}

QString AmountBoxText(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Signs and decimal points go as well, so "-1.5" becomes "15".
    for (const QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',')) out += c;
    return out;
}

namespace {
// A box's amount, or nothing when it is beyond the 32-bit range.
std::optional<qint64> BoxAmount(const QString& text) {
    QString digits = text;
    digits.remove(QLatin1Char(','));
    digits = digits.trimmed();
    bool allDigits = !digits.isEmpty();
    for (const QChar c : digits) allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // An empty box, a minus sign or any other character leaves the range test to CounterLong; only
    // plain digits can give the "too large" answer here.
    if (!allDigits) return CounterLong(text);
    // Leading zeros go before the length is judged, so "000000000012" counts as 12. The lookahead
    // keeps the last digit, and "000" becomes "0".
    digits.remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
    // More than ten digits is beyond 32 bits whatever they are, and ten fit easily into 64, so the
    // conversion below cannot overflow. 2147483647 passes, 2147483648 does not.
    if (digits.size() > 10) return std::nullopt;
    const qint64 v = digits.toLongLong();
    if (v > kMax32) return std::nullopt;
    return v;
}
}  // namespace

// The checks run from range to sum to emptiness, and the first that fails gives the message. The
// transaction's failed flag is not among the arguments, so an empty answer says nothing about it.
QString CompletionRefusal(const QString (&boxes)[5], qint32 usePoint, const QString& couponNum) {
    qint64 v[5] = {};
    for (int i = 0; i < 5; ++i) {
        const std::optional<qint64> a = BoxAmount(boxes[i]);
        if (!a) return QString::fromUtf8(kAmountTooLarge);
        v[i] = *a;
    }
    const qint64 parts = v[1] + v[2] + v[3];
    if (!Fits32(parts)) return QString::fromUtf8(kAmountTooLarge);
    if (v[0] != parts) return QString::fromUtf8(kAmountMismatch);
    // The points box itself is only range-checked above; what counts here is the usePoint of the
    // last preview. An amount of 0 with 500 used points may go out, and so may one with only a
    // coupon.
    if (v[0] == 0 && usePoint == 0 && couponNum.isEmpty()) return QString::fromUtf8(kNothingToBook);
    return QString();
}

QString WhereToLookAfter(const QString& subject, const QString& object) {
    return subject + QStringLiteral(" 처리되었는지 회원의 ") + object + QStringLiteral(" 확인한 뒤 다시 시도해주세요.");
}
