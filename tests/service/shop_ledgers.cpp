// The sample shop's member ledgers: the point ledger with its states (use, cancellation and
// its undo, correction of an unused entry).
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

// 김민수 holds an entry in each of the three states.
void LedgerData(ShopData& d) {
    ShopMember* kim = d.memberByNumber(QStringLiteral("3001"));
    if (!kim) return;
    for (ShopPointEntry& e : kim->ledger) {
        if (e.number == QStringLiteral("7001")) e.memo = QStringLiteral("아메리카노 외 2건 구매 적립");
        if (e.number == QStringLiteral("7002")) e.memo = QStringLiteral("케이크 구매 포인트 사용");
    }
    ShopPointEntry cancelled{QStringLiteral("7003"), QStringLiteral("2024-02-15 09:30:00"), QStringLiteral("적립"), 800,
                             16000, QStringLiteral("브런치 세트 구매 적립"), kCancelled};
    ShopPointEntry open{QStringLiteral("7004"), QStringLiteral("2024-03-05 13:05:00"), QStringLiteral("적립"), 1500,
                        30000, QStringLiteral("단체 주문 적립"), QString()};
    if (!Entry(*kim, cancelled.number)) kim->ledger.push_back(cancelled);
    if (!Entry(*kim, open.number)) kim->ledger.push_back(open);
}

}  // namespace

void RegisterShopLedgers(SampleShop& shop) {
    LedgerData(shop.data());
    shop.on(QStringLiteral("/vbPHP/Memberpointload.php"), PointLedger);
    shop.on(QStringLiteral("/Admin/MemberUSEStateYN.php"), LedgerState);
    shop.on(QStringLiteral("/Admin/MemberUSEStateYNEdit.php"), LedgerCorrection);
}
