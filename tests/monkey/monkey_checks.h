#pragma once
// What a monkey run holds against the program, over the requests as the service received them
// (each tagged with the user action in progress) and the counter's day journal:
// - no request with an empty ID;
// - no data-changing request twice for one user action;
// - the counter's bookings and the journal agree: no journal purchase the shop did not book,
//   none twice, none for a booking whose answer never came normally (the client cannot know it
//   was booked), and every booking answered normally is there.
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include "platform/http_request.h"
#include "service/test_service.h"

namespace monkey {

// The sample shop's endpoints that book, change or send (tests/service/shop_*.cpp); the others
// only read.
inline const QSet<QString>& DataChangingPaths() {
    static const QSet<QString> paths{
        // counter: bookings, cancellations, codes, the tablet's acknowledgement
        "/program/SavingUSECouponCashNo.php",
        "/program/SavingUSECouponCash.php",
        "/program/SavingUSECouponBarcode.php",
        "/program/couponsendAdmin.php",
        "/program/PointSendAdmin.php",
        "/Admin/MemberUSEStateYN.php",
        "/program/SendComfirmNumber.php",
        "/program/SendComfirmNumberRefresh.php",
        "/program/alramsavingState.php",
        // members and registration
        "/program/MemberInfoEdit.php",
        "/program/memberoutShop.php",
        "/program/memberoutShopAdmin.php",
        "/program/RecommendPhoneShop.php",
        "/program/RecommendPhoneShopRefresh.php",
        "/program/SendComfirmNumberSignUp.php",
        "/program/MemberAddNoSec.php",
        "/program/MemberAddNoSecNoConfirm.php",
        "/program/RecommendPhoneShopMoveNoSMS.php",
        "/program/RecommendPhoneShopMove.php",
        // ledgers and messaging
        "/Admin/MemberUSEStateYNEdit.php",
        "/program/PointBuyAdmin.php",
        "/program/sendSMS.php",
        "/program/sendSMS2.php",
        "/program/sendCouponSMS.php",
        // policy
        "/program/CouponOrder.php",
        "/program/CouponOrderEdit.php",
        "/program/SNSOrder.php",
        "/program/SNSOrderEdit.php",
        "/Admin/SNSstatechangeYN.php",
        "/program/ShopFirstSignupEdit.php",
        "/program/ShopRecommendEdit.php",
        // shop settings
        "/Admin/functionedit.php",
        "/Admin/functioneditpoint.php",
        "/Admin/functioneditminpoint.php",
        "/Admin/functioneditmaplink.php",
        "/Admin/functioneditmaplinkb.php",
        "/Admin/functioneditSavingPopup.php",
        "/Admin/memberAdminEdit.php",
        "/Admin/buttonedit.php",
        "/program/TokenAdminStateEdit.php",
        "/logoimag/index.php",
        "/logoimag/deletefile.php",
        "/program/savingtablesettingedit.php",
        // grades and notifications
        "/Admin/memberlevelEdit.php",
        "/Admin/memberNomemberEdit.php",
        "/Admin/memberlevelDelete.php",
        "/Admin/memberlevelADD.php",
        "/Admin/upgradedowngradeCheck.php",
        "/program/smskakaosettingedit.php",
        // menu
        "/Admin/categoryAdd.php",
        "/Admin/categoryedit.php",
        "/Admin/categorydelete.php",
        "/Admin/categoryeditprint.php",
        "/Admin/menuadd.php",
        "/Admin/menuaddedit.php",
        "/Admin/menuadddelete.php",
        "/menuimag/index.php",
        "/menuimag/deletefile.php",
        "/Admin/menusortedit.php",
        "/Admin/categorysortedit.php",
        // events, notices, feedback
        "/program/EventADD.php",
        "/program/EventEdit.php",
        "/eventimag/index.php",
        "/Admin/qnaeditcomment.php",
    };
    return paths;
}
inline bool IsDataChanging(const QString& path) { return DataChangingPaths().contains(path); }

// The data-changing requests that make something new (a booking, a purchase, a gift, a message,
// a record): sent again after a booked but unanswered first one, they book twice. A change of an
// existing record may be sent again (issue of the screens, noticed, not an invariant of the run).
inline bool MakesSomethingNew(const QString& path) {
    static const QSet<QString> paths{
        "/program/SavingUSECouponCashNo.php",
        "/program/SavingUSECouponCash.php",
        "/program/SavingUSECouponBarcode.php",
        "/program/PointBuyAdmin.php",
        "/program/PointSendAdmin.php",
        "/program/couponsendAdmin.php",
        "/program/sendSMS.php",
        "/program/sendSMS2.php",
        "/program/sendCouponSMS.php",
        "/program/CouponOrder.php",
        "/program/SNSOrder.php",
        "/Admin/SNSstatechangeYN.php",
        "/program/EventADD.php",
        "/Admin/menuadd.php",
        "/Admin/categoryAdd.php",
        "/Admin/memberlevelADD.php",
        "/program/MemberAddNoSec.php",
        "/program/MemberAddNoSecNoConfirm.php",
        "/program/RecommendPhoneShop.php",
        "/program/RecommendPhoneShopMove.php",
        "/program/RecommendPhoneShopMoveNoSMS.php",
        "/program/SendComfirmNumber.php",
        "/program/SendComfirmNumberSignUp.php",
        "/Admin/MemberUSEStateYN.php",
        "/Admin/MemberUSEStateYNEdit.php",
    };
    return paths.contains(path);
}

inline const QStringList& CounterBookingPaths() {
    static const QStringList paths{"/program/SavingUSECouponCashNo.php", "/program/SavingUSECouponCash.php",
                                   "/program/SavingUSECouponBarcode.php"};
    return paths;
}

inline QString PathOf(const QString& url) { return QUrl(url).path(); }

// Requests that carry no login by design: the sign-in (its ID is what the user typed), the
// menu picture check, picture downloads and uploads, the tablet's own request.
inline bool CarriesNoLogin(const testsvc::Request& r) {
    static const QSet<QString> paths{"/program/logins.php", "/menuexistCheck.php", "/tablet/request.php"};
    return r.method != QStringLiteral("POST") || paths.contains(r.path) ||
           r.headers.value(QStringLiteral("Content-Type")).startsWith(QStringLiteral("multipart/"));
}

inline QString Shorten(const QString& s, int n = 160) {
    QString t = s;
    t.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return t.size() > n ? t.left(n) + QStringLiteral("…(%1)").arg(t.size()) : t;
}

// The violations a newly received request shows, given what came before it (kept in seen).
class RequestChecks {
public:
    QStringList take(const testsvc::Exchange& x) {
        QStringList out;
        const testsvc::Request& r = x.request;
        if (!CarriesNoLogin(r) && r.field(QStringLiteral("ID")).isEmpty())
            out << QStringLiteral("a request with an empty ID: %1 %2").arg(r.path, Shorten(QString::fromUtf8(r.rawBody)));
        // The poll's acknowledgement is a timer's: it is sent again, rightly, for a tablet
        // request still waiting.
        if (IsDataChanging(r.path) && r.path != QStringLiteral("/program/alramsavingState.php")) {
            const QString key = QString::number(x.tag) + QLatin1Char(' ') + r.path + QLatin1Char('?') +
                                QString::fromLatin1(r.rawBody.toBase64());
            if (m_seen.contains(key))
                out << QStringLiteral("a data-changing request sent twice for one user action (#%1): %2 %3")
                           .arg(x.tag)
                           .arg(r.path, Shorten(QString::fromUtf8(r.rawBody)));
            m_seen.insert(key);
        }
        return out;
    }

private:
    QSet<QString> m_seen;
};

// One purchase as the counter books it: member, money paid, coupon.
struct PurchaseKey {
    QString numt;
    qint64 paid = 0;
    qint64 coupon = 0;
    bool operator==(const PurchaseKey& o) const { return numt == o.numt && paid == o.paid && coupon == o.coupon; }
    QString text() const { return QStringLiteral("member %1, %2 won, coupon %3").arg(numt).arg(paid).arg(coupon); }
};
inline size_t qHash(const PurchaseKey& k, size_t seed = 0) { return ::qHash(k.numt, seed) ^ ::qHash(k.paid) ^ ::qHash(k.coupon); }

// A counter booking the shop made, and whether its answer reached the client as it was sent.
struct ShopBooking {
    PurchaseKey key;
    bool answeredNormally = false;
    bool writesRows = true;
};

inline qint64 Whole(const QVariant& v) { return v.toString().remove(QLatin1Char(',')).trimmed().toLongLong(); }

// clientAnswers: for each "path?body" the client sent, in order, whether its exchange ended with
// the whole answer (status 200, no failure).
inline QList<ShopBooking> ShopBookings(const QList<testsvc::Exchange>& exchanges, const QHash<QString, QList<bool>>& clientAnswers) {
    QList<ShopBooking> out;
    QHash<QString, int> seen;  // per body: which of the client's exchanges of it this is
    for (const testsvc::Exchange& x : exchanges) {
        if (!CounterBookingPaths().contains(x.request.path)) continue;
        const QString body = x.request.path + QLatin1Char('?') + QString::fromUtf8(x.request.rawBody);
        const int nth = seen[body]++;
        const QString reply = QString::fromUtf8(x.reply.body);
        if (!x.handled || x.reply.status != 200 || !reply.startsWith(QStringLiteral("완료"))) continue;
        ShopBooking b;
        // The row table: an accumulation row for points earned, a use row for points used, no
        // row for a purchase that did neither, with or without a coupon.
        static const QRegularExpression earned(QStringLiteral("적립 (-?\\d+)p"));
        b.writesRows = earned.match(reply).captured(1).toLongLong() > 0 ||
                       x.request.field(QStringLiteral("PointNum")).toLongLong() > 0;
        b.key.numt = x.request.field(QStringLiteral("numt"));
        b.key.paid = x.request.field(QStringLiteral("totalPrice")).toLongLong();
        b.key.coupon = x.request.field(QStringLiteral("couponNum")).toLongLong();
        // The client's own view decides: its exchange of this body ended with the whole answer.
        const bool clientGotIt = clientAnswers.value(body).value(nth, false);
        b.answeredNormally = clientGotIt &&
                             (x.treatment == testsvc::Treatment::AtOnce || x.treatment == testsvc::Treatment::LateInTime);
        out << b;
    }
    return out;
}

// The journal's purchases: rows of one purchase share member, moment, money and coupon; a
// purchase writes at most one accumulation row and one use row.
inline QList<PurchaseKey> JournalPurchases(const QList<QVariantMap>& rows) {
    struct Group {
        PurchaseKey key;
        int saves = 0, uses = 0;
    };
    QMap<QString, Group> groups;
    for (const QVariantMap& r : rows) {
        Group g;
        g.key.numt = r.value(QStringLiteral("numt")).toString();
        g.key.paid = Whole(r.value(QStringLiteral("현금"))) + Whole(r.value(QStringLiteral("카드"))) +
                     Whole(r.value(QStringLiteral("현금영수증")));
        g.key.coupon = Whole(r.value(QStringLiteral("CopNumT")));
        const QString id = g.key.text() + QLatin1Char(' ') + r.value(QStringLiteral("rDateTime")).toString();
        Group& into = groups[id];
        into.key = g.key;
        const int kind = r.value(QStringLiteral("종류")).toInt();
        const bool save = kind == 0 || kind == 3 || ((kind == 2 || kind == 5) && Whole(r.value(QStringLiteral("포인트"))) > 0);
        (save ? into.saves : into.uses) += 1;
    }
    QList<PurchaseKey> out;
    for (const Group& g : groups)
        for (int i = 0; i < qMax(g.saves, g.uses); ++i) out << g.key;
    return out;
}

// The mismatches between the shop's bookings and the journal's purchases.
inline QStringList JournalMismatches(const QList<ShopBooking>& booked, const QList<PurchaseKey>& journal) {
    QStringList out;
    QHash<PurchaseKey, int> normal, spoiled, written, mustBeWritten;
    for (const ShopBooking& b : booked) {
        (b.answeredNormally ? normal : spoiled)[b.key] += 1;
        if (b.answeredNormally && b.writesRows) mustBeWritten[b.key] += 1;
    }
    for (const PurchaseKey& k : journal) written[k] += 1;
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        const int n = normal.value(it.key()), s = spoiled.value(it.key());
        if (it.value() > n + s)
            out << QStringLiteral("the journal holds %1 purchase(s) of %2, the shop booked %3")
                       .arg(it.value())
                       .arg(it.key().text())
                       .arg(n + s);
        else if (it.value() > n)
            out << QStringLiteral("the journal holds a purchase of %1 whose answer never came normally").arg(it.key().text());
    }
    for (auto it = mustBeWritten.cbegin(); it != mustBeWritten.cend(); ++it)
        if (written.value(it.key()) < it.value())
            out << QStringLiteral("a booking answered normally is missing from the journal: %1 (%2 answered, %3 written)")
                       .arg(it.key().text())
                       .arg(it.value())
                       .arg(written.value(it.key()));
    return out;
}

}  // namespace monkey
