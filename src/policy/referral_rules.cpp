/*
 * Reads the referral settings and the first-signup event into their panes and writes the panes
 * back as request bodies. ApplyReferralReply hands the coupon numbers back beside the pane, and
 * ReferralSaveBody takes them as arguments again. A referral save runs CorrectedDays, then
 * ReferralSaveRefusal, then the body, since the body writer checks nothing. The first-signup event
 * travels as one field with five pieces inside, taken apart by the same tag reader as the reply
 * around it.
 */
#include "policy/referral_rules.h"

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/typed_input.h"
#include "policy/coupon_rules.h"

namespace referral_policy {

namespace {
const QString kY = QStringLiteral("Y");
// ReferralSaveBody writes it for a line feed and ApplyReferralReply turns it back, so both must
// use the same text or the notices show the marker itself.
const QString kMarker = QStringLiteral("!줄바꿈!");

QString YN(bool on) { return on ? kY : QStringLiteral("N"); }

QString Unit(bool rate) { return rate ? QStringLiteral("%") : QStringLiteral("원"); }
}  // namespace

ReferralCoupons ApplyReferralReply(const QString& reply, ReferralPane& p) {
    QString v;
    if (GetTagValue(reply, QStringLiteral("YNS"), v)) p.running = v == kY;
    GetTagValue(reply, QStringLiteral("eventName"), p.eventName);
    ReferralCoupons coupons;
    for (int m = 0; m < 2; ++m) {
        // Member 0 reads the tags ending in 1 and member 1 those ending in 2: "SaveText1" is the
        // first member's cash and "SaveText1s" the card amount.
        const QString n = QString::number(m + 1);
        ReferralPane::Member& member = p.member[m];
        if (GetTagValue(reply, QStringLiteral("SaveYN") + n, v)) member.saveOn = v == kY;
        // The unit first: changing it resets both amounts.
        if (GetTagValue(reply, QStringLiteral("SaveText") + n, v)) {
            member.rate = v.contains(QLatin1Char('%'));
            member.cash = coupon_policy::WithoutUnits(v);
        }
        // Sets no unit: the card amount shares the one found in the cash text. If the cash tag is
        // missing, the unit stays as it was even when this text holds a "%".
        if (GetTagValue(reply, QStringLiteral("SaveText") + n + QLatin1Char('s'), v))
            member.card = coupon_policy::WithoutUnits(v);
        if (GetTagValue(reply, QStringLiteral("CouponYN") + n, v)) member.couponOn = v == kY;
        // The flag lets the caller tell a missing tag from a coupon number that came back empty.
        coupons.has[m] = GetTagValue(reply, QStringLiteral("CouponNum") + n, coupons.number[m]);
    }
    if (GetTagValue(reply, QStringLiteral("time1"), v)) {
        // An empty text or "0" means once; "30" clears the flag and fills the days box. The days
        // take the raw text in either case.
        p.once = v.isEmpty() || v == QStringLiteral("0");
        p.days = v;
    }
    if (GetTagValue(reply, QStringLiteral("benefitText"), v)) p.notice[0] = QString(v).replace(kMarker, QStringLiteral("\n"));
    if (GetTagValue(reply, QStringLiteral("benefitText2"), v)) p.notice[1] = QString(v).replace(kMarker, QStringLiteral("\n"));
    return coupons;
}

QString CorrectedDays(const QString& days) {
    // "-3" becomes "1" and "7" stays. Other text is returned unchanged, so ReferralSaveRefusal
    // still has to judge it.
    if (days.isEmpty() || days == QStringLiteral("0") || ToLongValue(days) < 0) return QStringLiteral("1");
    return days;
}

// An empty amount gets no "0" here: with the accumulation off and the box empty only "원" or "%" is
// sent, which reads back as empty. Both amounts of a member carry the same unit, as the reader
// expects.
QString ReferralSaveBody(const ReferralPane& p, const QString& couponNum1, const QString& couponNum2) {
    const auto notice = [](const QString& t) { return QString(t).replace(QLatin1Char('\n'), kMarker); };
    const ReferralPane::Member& a = p.member[0];
    const ReferralPane::Member& b = p.member[1];
    return RequestBody()
        .add(QStringLiteral("eventName"), p.eventName)
        .add(QStringLiteral("SaveYN1"), YN(a.saveOn))
        .add(QStringLiteral("SaveText1"), a.cash + Unit(a.rate))
        .add(QStringLiteral("SaveText1s"), a.card + Unit(a.rate))
        .add(QStringLiteral("CouponYN1"), YN(a.couponOn))
        .add(QStringLiteral("CouponNum1"), couponNum1)
        .add(QStringLiteral("SaveYN2"), YN(b.saveOn))
        .add(QStringLiteral("SaveText2"), b.cash + Unit(b.rate))
        .add(QStringLiteral("SaveText2s"), b.card + Unit(b.rate))
        .add(QStringLiteral("CouponYN2"), YN(b.couponOn))
        .add(QStringLiteral("benefitText"), notice(p.notice[0]))
        .add(QStringLiteral("benefitText2"), notice(p.notice[1]))
        .add(QStringLiteral("CouponNum2"), couponNum2)
        .add(QStringLiteral("time1"), p.once ? QStringLiteral("0") : p.days)
        .add(QStringLiteral("YNs"), YN(p.running))
        .text();
}

QList<QPair<QString, QString>> ReferralTexts(const ReferralPane& p) {
    return {{QStringLiteral("이벤트명"), p.eventName},
            {QStringLiteral("추천 한 분 안내문구"), p.notice[0]},
            {QStringLiteral("추천 받은 분 안내문구"), p.notice[1]}};
}

QString ReferralSaveRefusal(const ReferralPane& p) {
    const QString mark = RecordMarkRefusalOf(
        ReferralTexts(p), ReplyMarks{{QStringLiteral("YNS"), QStringLiteral("eventName"), QStringLiteral("SaveYN1"),
                                      QStringLiteral("SaveText1"), QStringLiteral("SaveText1s"), QStringLiteral("CouponYN1"),
                                      QStringLiteral("CouponNum1"), QStringLiteral("SaveYN2"), QStringLiteral("SaveText2"),
                                      QStringLiteral("SaveText2s"), QStringLiteral("CouponYN2"), QStringLiteral("CouponNum2"),
                                      QStringLiteral("time1"), QStringLiteral("benefitText"), QStringLiteral("benefitText2")}});
    if (!mark.isEmpty()) return mark;
    const QString who[2] = {QStringLiteral("추천인"), QStringLiteral("피추천인")};
    for (int m = 0; m < 2; ++m) {
        const ReferralPane::Member& member = p.member[m];
        for (const auto& [kind, amount] :
             {std::pair{QStringLiteral(" 현금"), member.cash}, std::pair{QStringLiteral(" 카드"), member.card}}) {
            // An amount that is not empty is checked even while the member's accumulation is off,
            // because the body sends it either way. The label is joined from both parts, as in
            // "추천인 현금".
            const QString refusal = coupon_policy::AmountRefusal(who[m] + kind, amount, member.rate, !member.saveOn);
            if (!refusal.isEmpty()) return refusal;
        }
    }
    // The days box does not matter here, since the body then sends "0" in its place.
    if (p.once) return {};
    NumberRule days;
    days.what = QStringLiteral("증정일");
    return ReadTypedNumber(p.days, days).refusal;
}

// ---- first-signup event

bool ApplyFirstSignupReply(const QString& reply, FirstSignupPane& p, QString& couponNumber) {
    QString text;
    // Without the outer field nothing has been touched yet, and pane and coupon number stay as
    // they were.
    if (!GetTagValue(reply, QStringLiteral("FirstSignupText"), text)) return false;
    QString v;
    if (GetTagValue(text, QStringLiteral("YN"), v)) p.running = v == kY;
    if (GetTagValue(text, QStringLiteral("YNPOINT"), v)) p.pointOn = v == kY;
    if (GetTagValue(text, QStringLiteral("YNCoupon"), v)) p.couponOn = v == kY;
    GetTagValue(text, QStringLiteral("YNPOINTTEXT"), p.points);
    // The result tells only whether the coupon piece was found; on false the pane may already hold
    // the other pieces.
    return GetTagValue(text, QStringLiteral("YNCOUPONTEXT"), couponNumber);
}

QString FirstSignupText(const FirstSignupPane& p, const QString& couponNumber) {
    // Key "YN" with value "Y" gives " YN[Y]YN ", so two blanks stand between neighbouring pieces.
    const auto piece = [](const QString& key, const QString& value) {
        return QLatin1Char(' ') + key + QLatin1Char('[') + value + QLatin1Char(']') + key + QLatin1Char(' ');
    };
    return piece(QStringLiteral("YN"), YN(p.running)) + piece(QStringLiteral("YNPOINT"), YN(p.pointOn)) +
           piece(QStringLiteral("YNCoupon"), YN(p.couponOn)) + piece(QStringLiteral("YNPOINTTEXT"), p.points) +
           piece(QStringLiteral("YNCOUPONTEXT"), couponNumber);
}

QString FirstSignupSaveBody(const FirstSignupPane& p, const QString& couponNumber) {
    return RequestBody().add(QStringLiteral("FirstSignupText"), FirstSignupText(p, couponNumber)).text();
}

QString FirstSignupRefusal(const FirstSignupPane& p) {
    NumberRule rule;
    rule.what = QStringLiteral("지급 포인트");
    // With points switched off an empty box passes, but a text in it must still be a number
    // because it is sent all the same.
    rule.emptyAllowed = !p.pointOn;
    // Empty stays empty on the wire: the record keeps what the box holds.
    return ReadTypedNumber(p.points, rule).refusal;
}

}  // namespace referral_policy
