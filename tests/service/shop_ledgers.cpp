// The sample shop's member ledgers: the point ledger with its states (use, cancellation and
// its undo, correction of an unused entry), the prepaid purchase, the two gifts (the counter's
// refund and re-issue by phone stay theirs), the held coupons, the shop's coupon list and the
// point and coupon histories.
#include <QDate>
#include <QDateTime>

#include "service/sample_shop.h"

namespace {

using testsvc::Reply;
using testsvc::Request;

QString T(const char* tag, const QString& value) { return SampleShop::Tag(QString::fromLatin1(tag), value); }
QString F(const Request& r, const char* name) { return r.field(QString::fromLatin1(name)); }

const QString kUnused = QStringLiteral("미사용");
const QString kUsed = QStringLiteral("사용");
const QString kCancelled = QStringLiteral("적립취소");

// The ledger state of an entry: a state set on it (the counter's older "취소" is a cancelled
// accumulation), else unused points while positive and used otherwise.
QString State(const ShopPointEntry& e) {
    if (e.state == QStringLiteral("취소") || e.state == kCancelled) return kCancelled;
    if (e.state == kUsed || e.state == kUnused) return e.state;
    return e.points > 0 ? kUnused : kUsed;
}

QString EventName(const ShopPointEntry& e) { return e.memo.isEmpty() ? e.kind : e.memo; }

// Points may be used for a year from the day they were booked.
QString Until(const ShopPointEntry& e) {
    const QDate from = QDate::fromString(e.date.left(10), QStringLiteral("yyyy-MM-dd"));
    return from.isValid() ? from.addYears(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

Reply PointLedger(const Request& r, ShopData& d) {
    const ShopMember* m = d.memberByNumber(F(r, "numt"));
    if (!m) return Reply::text(QString());
    QString out;
    for (const ShopPointEntry& e : m->ledger)
        out += QStringLiteral("<menubrrs>") + T("num", e.number) + T("event2", EventName(e)) +
               T("couponname", e.kind == QStringLiteral("쿠폰") ? e.memo : QString()) + T("YNs", State(e)) +
               T("point", QString::number(e.points)) + T("time1", e.date.left(10)) + T("time2", Until(e)) +
               QStringLiteral("</menubrrs>");
    return Reply::text(out);
}

ShopPointEntry* Entry(ShopMember& m, const QString& number) {
    for (ShopPointEntry& e : m.ledger)
        if (e.number == number) return &e;
    return nullptr;
}

// Y marks an unused entry used, X cancels an unused accumulation (its points leave the
// balance), XX takes a cancellation back (they return).
Reply LedgerState(const Request& r, ShopData& d) {
    ShopMember* m = d.memberByNumber(F(r, "numt"));
    ShopPointEntry* e = m ? Entry(*m, F(r, "numt2")) : nullptr;
    if (!e || F(r, "checks") != QStringLiteral("포인트")) return Reply::text(QStringLiteral("실패"));
    const QString code = F(r, "YNt");
    const QString state = State(*e);
    if (code == QStringLiteral("Y") && state == kUnused) {
        e->state = kUsed;
    } else if (code == QStringLiteral("X") && state == kUnused && e->points > 0) {
        e->state = kCancelled;
        m->points -= e->points;
    } else if (code == QStringLiteral("XX") && state == kCancelled) {
        e->state = kUnused;
        m->points += e->points;
    } else {
        return Reply::text(QStringLiteral("실패"));
    }
    return Reply::text(QStringLiteral("변경 성공"));
}

// The points of an unused entry set anew; the balance follows.
Reply LedgerCorrection(const Request& r, ShopData& d) {
    ShopMember* m = d.memberByNumber(F(r, "numt"));
    ShopPointEntry* e = m ? Entry(*m, F(r, "numt2")) : nullptr;
    bool ok = false;
    const long points = F(r, "pointText").toLong(&ok);
    if (!e || !ok || State(*e) != kUnused) return Reply::text(QStringLiteral("실패"));
    m->points += points - e->points;
    e->points = points;
    e->state = kUnused;  // a correction to 0 or below still leaves the entry unused
    return Reply::text(QStringLiteral("수정 성공"));
}

QString Now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
QString Digits(const QString& phone) { return QString(phone).remove(QLatin1Char('-')); }

// The leading digits of a text as a number ("007" is 7, "12abc" is 12).
long LeadingWhole(const QString& text) {
    QString digits;
    for (QChar c : text) {
        if (!c.isDigit()) break;
        digits += c;
    }
    return digits.toLong();
}

// Points bought: the money is credited to the member numbered in phone.
Reply PointPurchase(const Request& r, ShopData& d) {
    ShopMember* m = d.memberByNumber(F(r, "phone"));
    bool ok = false;
    const long money = F(r, "money").toLong(&ok);
    if (!m || !ok || money <= 0) return Reply::text(QStringLiteral("실패"));
    m->points += money;
    const QString type = F(r, "type");
    m->ledger.push_back({d.newNumber(), Now(), QStringLiteral("구매"), money, F(r, "moneypay").toLong(),
                         type + QStringLiteral("결제"), QString()});
    // The service's word for a purchase is not known: an answer that is no refusal.
    return Reply::text(QStringLiteral("OK"));
}

// The gifts name the member by number; a phone number is the counter's (refund, re-issue).
SampleShop::Endpoint ByPhoneElseByMember(SampleShop::Endpoint byPhone, SampleShop::Endpoint byMember) {
    return [byPhone, byMember](const Request& r, ShopData& d) {
        if (byPhone && d.memberByPhone(Digits(F(r, "phone")))) return byPhone(r, d);
        return byMember(r, d);
    };
}

Reply PointGift(const Request& r, ShopData& d) {
    ShopMember* m = d.memberByNumber(F(r, "phone"));
    const long points = LeadingWhole(F(r, "PointText"));
    if (!m || points <= 0) return Reply::text(QStringLiteral("실패"));
    m->points += points;
    m->ledger.push_back({d.newNumber(), Now(), QStringLiteral("증정"), points, 0, QStringLiteral("매장 증정"), QString()});
    return Reply::text(QStringLiteral("OK"));  // a gift's word is not known either
}

Reply CouponGift(const Request& r, ShopData& d) {
    ShopMember* m = d.memberByNumber(F(r, "phone"));
    const ShopCoupon* c = d.coupon(F(r, "couponnum"));
    if (!m || !c) return Reply::text(QStringLiteral("실패"));
    const QString until = c->timeText == QStringLiteral("D") && !c->time2.isEmpty()
                              ? c->time2
                              : QDate::currentDate().addDays(qMax(0, c->timeText.toInt())).toString(QStringLiteral("yyyy-MM-dd"));
    ShopMemberCoupon held{d.newNumber(), c->number, until, false};
    held.issued = Now();
    m->coupons.push_back(held);
    return Reply::text(QStringLiteral("OK"));
}

// The shop's coupons a member can be given ("쿠폰없음" while the shop data say so).
Reply ShopCoupons(const Request&, ShopData& d) {
    if (d.settings.value(QStringLiteral("noCoupons")) == QStringLiteral("Y")) return Reply::text(QStringLiteral("쿠폰없음"));
    QString out;
    for (const ShopCoupon& c : d.coupons)
        if (c.use != QStringLiteral("N"))
            out += QStringLiteral("<menubrrs>") + T("num", c.number) + T("couponname", c.name) + QStringLiteral("</menubrrs>");
    return Reply::text(out);
}

QString CouponState(const ShopMemberCoupon& h) {
    if (h.used) return QStringLiteral("사용완료");
    if (!h.until.isEmpty() && h.until < Today()) return QStringLiteral("기간만료");
    return QStringLiteral("사용가능");
}

Reply HeldCoupons(const Request& r, ShopData& d) {
    const ShopMember* m = d.memberByNumber(F(r, "numt"));
    if (!m) return Reply::text(QString());
    QString out;
    for (const ShopMemberCoupon& h : m->coupons) {
        const ShopCoupon* c = d.coupon(h.couponNumber);
        if (!c) continue;
        const bool dates = c->timeText == QStringLiteral("D");
        const QString from = dates ? c->time1 : h.issued.isEmpty() ? QString() : h.issued.left(10);
        out += QStringLiteral("<menubrrs>") + T("num", h.number) + T("couponname", c->name) + T("YNs", CouponState(h)) +
               T("discountYN", c->discountYN) + T("discount", c->discount) + T("savingYN", c->savingYN) + T("saving", c->saving) +
               T("giftYN", c->giftYN) + T("giftText", c->giftText) + T("timeText", c->timeText) + T("time1", from) +
               T("time2", dates ? c->time2 : h.until) + QStringLiteral("</menubrrs>");
    }
    return Reply::text(out);
}

// The point entries, newest first, or the coupons given and used.
Reply UseHistory(const Request& r, ShopData& d) {
    const ShopMember* m = d.memberByNumber(F(r, "numt"));
    if (!m) return Reply::text(QStringLiteral("조회실패"));
    QString out = QStringLiteral("조회완료");
    const auto row = [&out](const QString& check, const QString& point, const QString& history, const QString& date) {
        out += QStringLiteral("<menubrrs>") + T("Check", check) + T("Point", point) + T("history", history) + T("regdate", date) +
               QStringLiteral("</menubrrs>");
    };
    if (F(r, "checkstring") == QStringLiteral("쿠폰")) {
        for (auto it = m->coupons.crbegin(); it != m->coupons.crend(); ++it) {
            const ShopCoupon* c = d.coupon(it->couponNumber);
            const QString name = c ? c->name : it->couponNumber;
            if (it->used) row(QStringLiteral("사용"), name, QStringLiteral("쿠폰 사용"), it->usedAt);
            row(QStringLiteral("지급"), name, QStringLiteral("쿠폰 지급"), it->issued);
        }
        return Reply::text(out);
    }
    for (auto it = m->ledger.crbegin(); it != m->ledger.crend(); ++it)
        row(it->kind, QString::number(it->points), EventName(*it), it->date);
    return Reply::text(out);
}

// 김민수 holds an entry in each of the three states.
void LedgerData(ShopData& d) {
    ShopMember* kim = d.memberByNumber(QStringLiteral("3001"));
    if (!kim) return;
    for (ShopPointEntry& e : kim->ledger) {
        if (e.number == QStringLiteral("7001")) e.memo = QStringLiteral("음료 3잔");
        if (e.number == QStringLiteral("7002")) e.memo = QStringLiteral("케이크");
    }
    ShopPointEntry cancelled{QStringLiteral("7003"),
                             QStringLiteral("2024-02-15 09:30:00"),
                             QStringLiteral("적립"),
                             800,
                             16000,
                             QStringLiteral("브런치 세트"),
                             kCancelled};
    ShopPointEntry open{QStringLiteral("7004"),
                        QStringLiteral("2024-03-05 13:05:00"),
                        QStringLiteral("적립"),
                        1500,
                        30000,
                        QStringLiteral("단체 주문"),
                        QString()};
    if (!Entry(*kim, cancelled.number)) kim->ledger.push_back(cancelled);
    if (!Entry(*kim, open.number)) kim->ledger.push_back(open);
    for (ShopMemberCoupon& h : kim->coupons) h.issued = QStringLiteral("2024-02-01 10:00:00");
    ShopMemberCoupon used{QStringLiteral("9005"), QStringLiteral("203"), QStringLiteral("2024-03-31"), true};
    used.issued = QStringLiteral("2024-03-01 11:00:00");
    used.usedAt = QStringLiteral("2024-03-08 18:40:00");
    kim->coupons.push_back(used);
    // 최수진 let a coupon run out.
    if (ShopMember* choi = d.memberByNumber(QStringLiteral("3004"))) {
        ShopMemberCoupon expired{QStringLiteral("9006"), QStringLiteral("203"), QStringLiteral("2024-01-31"), false};
        expired.issued = QStringLiteral("2024-01-01 12:00:00");
        choi->coupons.push_back(expired);
    }
}

}  // namespace

void RegisterShopLedgers(SampleShop& shop) {
    LedgerData(shop.data());
    shop.on(QStringLiteral("/vbPHP/Memberpointload.php"), PointLedger);
    shop.on(QStringLiteral("/Admin/MemberUSEStateYN.php"), LedgerState);
    shop.on(QStringLiteral("/Admin/MemberUSEStateYNEdit.php"), LedgerCorrection);
    shop.on(QStringLiteral("/program/PointBuyAdmin.php"), PointPurchase);
    shop.on(QStringLiteral("/program/PointSendAdmin.php"),
            ByPhoneElseByMember(shop.endpoint(QStringLiteral("/program/PointSendAdmin.php")), PointGift));
    shop.on(QStringLiteral("/program/couponsendAdmin.php"),
            ByPhoneElseByMember(shop.endpoint(QStringLiteral("/program/couponsendAdmin.php")), CouponGift));
    shop.on(QStringLiteral("/vbPHP/couponload2.php"), ShopCoupons);
    shop.on(QStringLiteral("/vbPHP/Membercouponload.php"), HeldCoupons);
    shop.on(QStringLiteral("/vbPHP/MemberUseload.php"), UseHistory);
}
