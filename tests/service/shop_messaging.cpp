// The sample shop's messages: the SMS to one member (it carries the shop's agreed code), the
// instant SMS to any number, both costed against the shop's SMS balance and kept in its
// history (the analysis screens' targeted sends put theirs there, one a recipient), and the
// history read thirty messages a page, newest first, over all days or a period. The demo holds about seventy earlier messages over the last three months.
#include <QDate>
#include <QDateTime>
#include <algorithm>

#include "platform/utility_library.h"
#include "service/sample_shop.h"

namespace {

using testsvc::Reply;
using testsvc::Request;

constexpr int kPageRows = 30;

QString T(const char* tag, const QString& value) { return SampleShop::Tag(QString::fromLatin1(tag), value); }
QString F(const Request& r, const char* name) { return r.field(QString::fromLatin1(name)); }
QString Lines(QString s) { return s.replace(QStringLiteral("!줄!"), QStringLiteral("\r\n")); }
QString Digits(QString s) { return s.remove(QLatin1Char('-')); }

// History numbers of their own, so the demo's messages take no member or coupon number.
QString NextMessageNumber(const ShopData& d) { return QString::number(80001 + d.smsHistory.size()); }

// Takes the cost from the balance and keeps the message; the reply the senders give.
Reply Book(ShopData& d, const QString& phoneDigits, const QString& text, long cost) {
    if (phoneDigits.isEmpty()) return Reply::text(QStringLiteral("전송 실패"));
    if (cost > d.smsBalance) return Reply::text(QStringLiteral("잔액부족"));
    d.smsBalance -= cost;
    d.smsHistory.push_back({NextMessageNumber(d), SampleShop::WithDashes(phoneDigits),
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), text, cost});
    return Reply::text(QStringLiteral("전송 성공"));
}

// The member SMS: refused without the agreed code; bytec decides SMS or LMS.
Reply MemberSms(const Request& r, ShopData& d) {
    if (F(r, "sendTEXT2") != d.smsCode) return Reply::text(QStringLiteral("인증 실패"));
    const long bytes = F(r, "bytec").toLong();
    return Book(d, Digits(F(r, "sendphonetext")), Lines(F(r, "sendTEXT")), bytes <= 90 ? d.smsCost : d.lmsCost);
}

// The instant SMS: the service measures the message itself.
Reply InstantSms(const Request& r, ShopData& d) {
    const QString text = Lines(F(r, "sendTEXT"));
    return Book(d, Digits(F(r, "sendphonetext")), text, UtilityLibrary::LenBytes(text) <= 90 ? d.smsCost : d.lmsCost);
}

// day and day2 "all", or the first and last day (yyyy-MM-dd) of the period, both included.
Reply History(const Request& r, ShopData& d) {
    const QString day = F(r, "day"), day2 = F(r, "day2");
    const bool all = day == QStringLiteral("all") && day2 == QStringLiteral("all");
    QVector<const ShopSmsMessage*> hits;
    for (const ShopSmsMessage& m : d.smsHistory) {
        const QString on = m.regdate.left(10);
        if (all || (on >= day && on <= day2)) hits.push_back(&m);
    }
    std::stable_sort(hits.begin(), hits.end(), [](auto* a, auto* b) { return a->regdate > b->regdate; });
    const int page = std::max(1, F(r, "page").toInt());
    QString out = QStringLiteral("<totalrow>") + QString::number(hits.size()) + QStringLiteral("</totalrow>");
    for (qsizetype i = qsizetype(page - 1) * kPageRows; i < hits.size() && i < qsizetype(page) * kPageRows; ++i)
        out += QStringLiteral("<menubrrs>") + T("num", hits[i]->number) + T("Phone", hits[i]->phone) +
               T("regdate", hits[i]->regdate) + T("MSG", hits[i]->text) + QStringLiteral("</menubrrs>");
    return Reply::text(out);
}

// Seventy earlier messages, one about every thirty-one hours back from now.
void AddDemoHistory(ShopData& d) {
    const QStringList texts = {
        QStringLiteral("[큐엔타 샘플매장] 이번 주말 전 메뉴 10% 할인! 많은 방문 바랍니다."),
        QStringLiteral("적립 포인트가 곧 소멸됩니다. 이번 달 안에 사용해 주세요."),
        QStringLiteral("생일을 축하드립니다!\r\n생일 쿠폰이 발급되었습니다."),
        QStringLiteral("주문하신 음료가 준비되었습니다."),
        QStringLiteral("신메뉴 출시 안내\r\n딸기 라떼가 새로 나왔습니다.\r\n주문링크\r\n"),
    };
    QStringList phones;
    for (const ShopMember& m : d.members) phones << m.phone;
    if (phones.isEmpty()) phones << QStringLiteral("01012345678");
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 70; i >= 1; --i) {
        const QString text = texts[i % texts.size()];
        d.smsHistory.push_back({NextMessageNumber(d), SampleShop::WithDashes(phones[i % phones.size()]),
                                now.addSecs(-qint64(i) * 31 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), text,
                                UtilityLibrary::LenBytes(text) <= 90 ? d.smsCost : d.lmsCost});
    }
}

}  // namespace

void RegisterShopMessaging(SampleShop& shop) {
    AddDemoHistory(shop.data());
    shop.on(QStringLiteral("/program/sendSMS.php"), MemberSms);
    shop.on(QStringLiteral("/program/sendSMS2.php"), InstantSms);
    shop.on(QStringLiteral("/vbPHP/smsload.php"), History);
}
