// The sample shop's side of the counter's second half: cancelling a journal entry (coupon
// issued again, used points given back, an accumulation marked cancelled in the ledger), the
// confirmation code sending, and the tablet requests with the balance poll. A person can queue
// a tablet request with a POST of "phone" to /tablet/request.php (no login).
#include <QDate>
#include <QDateTime>

#include "service/sample_shop.h"

namespace {

using testsvc::Reply;
using testsvc::Request;

QString T(const QString& tag, const QString& value) { return SampleShop::Tag(tag, value); }
QString Now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
long Whole(const QString& text) { return QString(text).remove(QLatin1Char(',')).trimmed().toLong(); }
QString Digits(const QString& phone) { return QString(phone).remove(QLatin1Char('-')); }

// The used coupon comes back as a new coupon of the same kind.
Reply CouponReissue(const Request& r, ShopData& d) {
    ShopMember* m = d.memberByPhone(Digits(r.field(QStringLiteral("phone"))));
    const QString couponNum = r.field(QStringLiteral("couponnum"));
    if (!m || !d.coupon(couponNum)) return Reply::text(QStringLiteral("실패"));
    m->coupons.push_back({d.newNumber(), couponNum, QDate::currentDate().addDays(30).toString(QStringLiteral("yyyy-MM-dd")), false});
    return Reply::text(QStringLiteral("쿠폰 발송 성공"));
}

// Used points given back.
Reply PointRefund(const Request& r, ShopData& d) {
    ShopMember* m = d.memberByPhone(Digits(r.field(QStringLiteral("phone"))));
    const long points = Whole(r.field(QStringLiteral("PointText")));
    if (!m || points <= 0) return Reply::text(QStringLiteral("실패"));
    m->points += points;
    m->ledger.push_back({d.newNumber(), Now(), QStringLiteral("사용취소"), points, 0, {}, QStringLiteral("사용취소")});
    return Reply::text(QStringLiteral("포인트 발송 성공"));
}

// An accumulation entry marked cancelled ("X"): its points leave the balance once.
Reply LedgerState(const Request& r, ShopData& d) {
    ShopMember* m = d.memberByNumber(r.field(QStringLiteral("numt")));
    if (!m || r.field(QStringLiteral("YNt")) != QStringLiteral("X")) return Reply::text(QStringLiteral("실패"));
    for (ShopPointEntry& e : m->ledger) {
        if (e.number != r.field(QStringLiteral("numt2"))) continue;
        if (!e.state.isEmpty() || e.points <= 0) return Reply::text(QStringLiteral("실패"));
        e.state = QStringLiteral("취소");
        m->points -= e.points;
        return Reply::text(QStringLiteral("변경 성공"));
    }
    return Reply::text(QStringLiteral("실패"));
}

// The member's code (12345 unless a test set "smsCode"); a second send within three minutes
// asks for the resend.
const QString kSentAt = QStringLiteral("smsCodeSentAt");
Reply ConfirmSend(const Request& r, ShopData& d) {
    ShopMember* m = d.memberByNumber(r.field(QStringLiteral("numt")));
    if (!m) return Reply::text(QStringLiteral("실패"));
    const QDateTime sent = QDateTime::fromString(m->extra.value(kSentAt), Qt::ISODate);
    if (sent.isValid() && sent.secsTo(QDateTime::currentDateTime()) < 180) return Reply::text(QStringLiteral("전송내역 있음"));
    m->extra[kSentAt] = QDateTime::currentDateTime().toString(Qt::ISODate);
    return Reply::text(QStringLiteral("전송 성공"));
}

Reply ConfirmResend(const Request& r, ShopData& d) {
    ShopMember* m = d.memberByPhone(Digits(r.field(QStringLiteral("phonet"))));
    if (!m) return Reply::text(QStringLiteral("실패"));
    m->extra[kSentAt] = QDateTime::currentDateTime().toString(Qt::ISODate);
    return Reply::text(QStringLiteral("재전송 성공"));
}

// The balance with the tablet's waiting requests.
Reply Poll(const Request&, ShopData& d) {
    QString out = T(QStringLiteral("smsPoint"), QString::number(d.smsBalance));
    for (const ShopTabletRequest& t : d.tabletRequests)
        out += QStringLiteral("<menubrrs>") + T(QStringLiteral("nums"), t.number) + T(QStringLiteral("type"), t.type) +
               T(QStringLiteral("phone"), t.phone) + QStringLiteral("</menubrrs>");
    return Reply::text(out);
}

Reply PollAck(const Request& r, ShopData& d) {
    const QString n = r.field(QStringLiteral("numt"));
    for (int i = 0; i < d.tabletRequests.size(); ++i) {
        if (d.tabletRequests[i].number == n) {
            d.tabletRequests.removeAt(i);
            return Reply::text(QStringLiteral("성공"));
        }
    }
    return Reply::text(QStringLiteral("실패"));
}

Reply TabletRequest(const Request& r, ShopData& d) {
    ShopTabletRequest t;
    t.number = d.newNumber();
    t.phone = r.field(QStringLiteral("phone"));
    if (!r.field(QStringLiteral("type")).isEmpty()) t.type = r.field(QStringLiteral("type"));
    if (t.phone.isEmpty()) return Reply::text(QStringLiteral("실패"));
    d.tabletRequests.push_back(t);
    return Reply::text(QStringLiteral("접수 ") + t.number);
}

}  // namespace

void RegisterShopCounter2(SampleShop& shop) {
    shop.on(QStringLiteral("/program/couponsendAdmin.php"), CouponReissue);
    shop.on(QStringLiteral("/program/PointSendAdmin.php"), PointRefund);
    shop.on(QStringLiteral("/Admin/MemberUSEStateYN.php"), LedgerState);
    shop.on(QStringLiteral("/program/SendComfirmNumber.php"), ConfirmSend);
    shop.on(QStringLiteral("/program/alramsavingLoading.php"), Poll);
    shop.on(QStringLiteral("/program/alramsavingState.php"), PollAck);
    shop.on(QStringLiteral("/tablet/request.php"), TabletRequest, false);
    // The registration area answers its own re-sends and hands the counter's on to this one;
    // it also answers the number-only join.
    shop.on(QStringLiteral("/program/SendComfirmNumberRefresh.php"), ConfirmResend);
}
