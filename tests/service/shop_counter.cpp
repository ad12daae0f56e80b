// The sample shop's counter: the member's coupons with the shop's point rules, the code and
// barcode checks and the accumulation/use booking (search and detail are the member area's). A
// saving coupon's points are a ledger entry of their own ("쿠폰", named by the coupon) beside
// the entry of the rate's points ("적립"), which the counter's cancellation looks for.
//
// /demo/rates.php (no login; pcash, pcard, scashcard) makes the rules reply send those texts as
// the rates ("abc", "1e20", "" too) for a person's demo; the bookings count with the shop's own.
// A request without any of the three sends the shop's own rates again.
#include <QDate>
#include <QDateTime>
#include <cmath>

#include "service/sample_shop.h"

namespace {

using testsvc::Reply;
using testsvc::Request;

QString T(const QString& tag, const QString& value) { return SampleShop::Tag(tag, value); }

QString Setting(const ShopData& d, const char* key, const char* fallback) {
    return d.settings.value(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

QString Rate(double r) { return QString::number(r, 'g', 6); }

const QStringList& CounterRateTags() {
    static const QStringList tags = {QStringLiteral("pcash"), QStringLiteral("pcard"), QStringLiteral("scashcard")};
    return tags;
}
QString DemoRateKey(const QString& tag) { return QStringLiteral("demoRate.") + tag; }
// The rate the rules reply sends for tag: the demo's text when one is set.
QString RateText(const ShopData& d, const QString& tag, double rate) {
    const auto it = d.settings.constFind(DemoRateKey(tag));
    return it != d.settings.constEnd() ? *it : Rate(rate);
}

Reply SetDemoRates(const Request& r, ShopData& d) {
    const QStringList names = r.fieldNames();
    bool any = false;
    for (const QString& tag : CounterRateTags()) any = any || names.contains(tag);
    for (const QString& tag : CounterRateTags()) {
        if (!any)
            d.settings.remove(DemoRateKey(tag));
        else if (names.contains(tag))
            d.settings.insert(DemoRateKey(tag), r.field(tag));
    }
    return Reply::text(any ? QStringLiteral("성공") : QStringLiteral("매장 적립률"));
}

// A benefit as the counter shows it: plain amounts in won, shares kept with "%".
QString BenefitText(const QString& v) {
    if (v.isEmpty() || v.endsWith(QLatin1Char('%')) || v.endsWith(QStringLiteral("원"))) return v;
    return v + QStringLiteral("원");
}

// The member's unused coupons and the shop's rules for this member's grade.
Reply CouponsAndRules(const Request& r, ShopData& d) {
    const ShopMember* m = d.memberByNumber(r.field(QStringLiteral("phonet")));
    if (!m) return Reply::text(QStringLiteral("실패"));
    const ShopGrade* g = d.grade(m->grade);
    QString out = T(QStringLiteral("PointUSEYN"), Setting(d, "PointUSEYN", "Y")) +
                  T(QStringLiteral("PointUSE"), Setting(d, "PointUSE", "0")) +
                  T(QStringLiteral("pointnumbers"), QString::number(m->points)) +
                  T(QStringLiteral("pcash"), RateText(d, QStringLiteral("pcash"), g ? g->rateCash : d.rateCash)) +
                  T(QStringLiteral("pcard"), RateText(d, QStringLiteral("pcard"), g ? g->rateCard : d.rateCard)) +
                  T(QStringLiteral("scashcard"), RateText(d, QStringLiteral("scashcard"), g ? g->rateCashCard : d.rateCashCard)) +
                  T(QStringLiteral("minscore"), Setting(d, "minscore", "1000"));
    for (const ShopMemberCoupon& held : m->coupons) {
        if (held.used) continue;
        const ShopCoupon* c = d.coupon(held.couponNumber);
        if (!c) continue;
        out += QStringLiteral("<couponbrr>") + T(QStringLiteral("num"), held.number) + T(QStringLiteral("couponname"), c->name) +
               T(QStringLiteral("discountYN"), c->discountYN) + T(QStringLiteral("discount"), BenefitText(c->discount)) +
               T(QStringLiteral("savingYN"), c->savingYN) + T(QStringLiteral("saving"), BenefitText(c->saving)) +
               T(QStringLiteral("giftYN"), c->giftYN) + T(QStringLiteral("giftText"), c->giftText) +
               T(QStringLiteral("timeText"), c->timeText) + T(QStringLiteral("time1"), c->time1) +
               T(QStringLiteral("time2"), c->time2) + QStringLiteral("</couponbrr>");
    }
    return Reply::text(out);
}

// The SMS code the member was sent (the code sender may set it; the demo code otherwise).
QString SmsCode(const ShopMember& m) { return m.extra.value(QStringLiteral("smsCode"), QStringLiteral("12345")); }

Reply CodeCheck(const Request& r, ShopData& d) {
    const ShopMember* m = d.memberByNumber(r.field(QStringLiteral("numt")));
    return Reply::text(m && r.field(QStringLiteral("confirm")) == SmsCode(*m) ? QStringLiteral("성공") : QStringLiteral("실패"));
}

Reply BarcodeCheck(const Request& r, ShopData& d) {
    const ShopMember* m = d.memberByNumber(r.field(QStringLiteral("numt")));
    return Reply::text(m && r.field(QStringLiteral("confirm")) == m->barcode() ? QStringLiteral("성공") : QStringLiteral("실패"));
}

long Whole(const QString& s) { return s.toLong(); }

long BenefitWon(const QString& text, long total) {
    if (text.endsWith(QLatin1Char('%'))) return std::lround(total * text.chopped(1).toDouble() / 100.0);
    QString t = text;
    t.remove(QStringLiteral("원")).remove(QLatin1Char(','));
    return t.toLong();
}

// kind 0 no confirmation, 1 SMS code, 2 barcode.
Reply Booking(const Request& r, ShopData& d, int kind) {
    ShopMember* m = d.memberByNumber(r.field(QStringLiteral("numt")));
    if (!m) return Reply::text(QStringLiteral("실패"));
    const QString confirm = r.field(QStringLiteral("confirm"));
    if ((kind == 1 && confirm != SmsCode(*m)) || (kind == 2 && confirm != m->barcode()))
        return Reply::text(QStringLiteral("문자열틀림"));
    const long used = Whole(r.field(QStringLiteral("PointNum")));
    const long total = Whole(r.field(QStringLiteral("totalPrice")));
    if (used > 0 && m->points < Setting(d, "minscore", "1000").toLong()) return Reply::text(QStringLiteral("최소포인트부족"));
    if (used > m->points) return Reply::text(QStringLiteral("포인트모잘람"));
    ShopMemberCoupon* held = nullptr;
    const QString couponNum = r.field(QStringLiteral("couponNum"));
    if (!couponNum.isEmpty()) {
        for (ShopMemberCoupon& c : m->coupons)
            if (c.number == couponNum && !c.used) held = &c;
        if (!held) return Reply::text(QStringLiteral("쿠폰모잘람"));
    }
    const ShopCoupon* coupon = held ? d.coupon(held->couponNumber) : nullptr;
    const ShopGrade* g = d.grade(m->grade);
    const QString pay = r.field(QStringLiteral("paytype"));
    double rate = g ? g->rateCash : d.rateCash;
    if (pay == QStringLiteral("카드"))
        rate = g ? g->rateCard : d.rateCard;
    else if (pay == QStringLiteral("현금영수증"))
        rate = g ? g->rateCashCard : d.rateCashCard;
    long base = total;
    if (Setting(d, "PointUSE", "0") == QStringLiteral("1")) {
        base -= used;
        if (coupon && coupon->discountYN == QStringLiteral("Y")) base -= BenefitWon(BenefitText(coupon->discount), total);
    }
    long earned = std::lround(std::nearbyint(base * rate / 100.0));
    if (Setting(d, "PointUSEYN", "Y") == QStringLiteral("N") && (used > 0 || coupon)) earned = 0;
    const long couponPoints = coupon && coupon->savingYN == QStringLiteral("Y") ? BenefitWon(BenefitText(coupon->saving), total)
                                                                                : 0;
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (used > 0) m->ledger.push_back({d.newNumber(), now, QStringLiteral("사용"), -used, total, {}});
    // The coupon's points are an entry of their own, ahead of the rate's: the counter cancels an
    // accumulation by the entry of its rate points, searching from the last entry back, so
    // with equal points it still finds the rate's.
    if (couponPoints != 0) m->ledger.push_back({d.newNumber(), now, QStringLiteral("쿠폰"), couponPoints, total, coupon->name});
    if (earned != 0) m->ledger.push_back({d.newNumber(), now, QStringLiteral("적립"), earned, total, {}});
    earned += couponPoints;
    if (held) held->used = true;
    m->points += earned - used;
    m->visits += 1;
    m->totalSpent += total;
    const QString msg = QStringLiteral("적립 ") + QString::number(earned) + QStringLiteral("p!줄바꿈!잔여 ") +
                        QString::number(m->points) + QStringLiteral("p");
    return Reply::text(QStringLiteral("완료") + T(QStringLiteral("msgText"), msg));
}

}  // namespace

void RegisterShopCounter(SampleShop& shop) {
    shop.on(QStringLiteral("/program/SearchMember1Detail5.php"), CouponsAndRules);
    shop.on(QStringLiteral("/program/SavingUSECouponCashCheck.php"), CodeCheck);
    shop.on(QStringLiteral("/program/SavingUSECouponBarcodeCheck.php"), BarcodeCheck);
    shop.on(QStringLiteral("/program/SavingUSECouponCashNo.php"), [](const Request& r, ShopData& d) { return Booking(r, d, 0); });
    shop.on(QStringLiteral("/program/SavingUSECouponCash.php"), [](const Request& r, ShopData& d) { return Booking(r, d, 1); });
    shop.on(QStringLiteral("/program/SavingUSECouponBarcode.php"), [](const Request& r, ShopData& d) { return Booking(r, d, 2); });
    shop.on(QStringLiteral("/demo/rates.php"), SetDemoRates, false);

    // Counter data: a share coupon, a held saving coupon in won, a 12-character birthday,
    // a memo on two lines and channel marks.
    ShopData& d = shop.data();
    ShopCoupon share;
    share.number = QStringLiteral("205");
    share.name = QStringLiteral("10%할인");
    share.name2 = QStringLiteral("단골 할인");
    share.discountYN = QStringLiteral("Y");
    share.discount = QStringLiteral("10%");
    share.timeText = QStringLiteral("D");
    share.time1 = QStringLiteral("2024-01-01");
    share.time2 = QStringLiteral("2030-12-31");
    if (!d.coupon(share.number)) d.coupons.push_back(share);
    if (ShopMember* lee = d.memberByNumber(QStringLiteral("3002"))) {
        lee->coupons.push_back({QStringLiteral("9004"), QStringLiteral("205"), QStringLiteral("2030-12-31"), false});
        lee->extra.insert(QStringLiteral("birthdayText"), QStringLiteral("19901102-음-1"));
        lee->memo = QStringLiteral("창가 자리 선호!줄바꿈!라떼 두유 변경");
        lee->extra.insert(QStringLiteral("snsi"), QStringLiteral("Y"));
        lee->extra.insert(QStringLiteral("snsb"), QStringLiteral("Y"));
        lee->extra.insert(QStringLiteral("snspoint"), QStringLiteral("1500"));
    }
}
