// The sample shop's batch registration and referral list:
// - /program/SearchMember1Move.php: "있어" and one "phone[" digits "]phone" piece per member;
// - the member search for "임시" lists the shop's associates (grade 준회원) under the name
//   "준회원", besides the search's other hits; 60 associates are seeded (two with a short phone);
// - /program/RecommendPhoneShopMoveNoSMS.php answers a phone the shop holds "이미가입" (with the
//   "코드있어" the registration dialog reads), else registers the associate as before;
// - /program/RecommendPhoneShopMove.php (the join message): under 10 digits "실패", a held phone
//   "이미가입", else "전송 성공" and the balance goes down by the SMS cost;
// - /vbPHP/MemberAnalyzeLoadingRecommend.php: 김민수 (3001) and 서민준 (4001, in the analyses'
//   weekly visitors) each referred the same ten people (one record without a state); counts and
//   rows of the period RegT1..RegT2 (by referral date) or "all"; anyone else referred nobody.
#include <QDate>

#include "service/sample_shop.h"

namespace {

using testsvc::Reply;
using testsvc::Request;

QString T(const QString& tag, const QString& value) { return SampleShop::Tag(tag, value); }
QString Digits(const QString& phone) { return QString(phone).remove(QLatin1Char('-')); }
const QString kAssociate = QStringLiteral("준회원");

bool Held(ShopData& d, const QString& phone) {
    const ShopMember* m = d.memberByPhone(phone);
    return m && m->extra.value(QStringLiteral("withdrawn")) != QStringLiteral("Y");
}

void AddAssociates(ShopData& d) {
    static const char* const kMemos[] = {"", "매장 태블릿", "", "이벤트 응모", "", "전화 가입!줄바꿈!적립 대기", ""};
    for (int i = 0; i < 60; ++i) {
        ShopMember m;
        m.number = QString::number(6001 + i);
        m.name = kAssociate;
        m.grade = kAssociate;
        // Listed out of phone order, so the dialog's sort shows.
        m.phone = QStringLiteral("0105") + QString::number(100 + (i * 37) % 60) + QString::number(1000 + i * 131 % 9000);
        m.sex = QStringLiteral("임시");
        m.joined = QDate(2019, 3, 1).addDays(i * 11).toString(QStringLiteral("yyyy-MM-dd"));
        m.memo = QString::fromUtf8(kMemos[i % 7]);
        m.points = i % 5 == 0 ? 1000 : 0;
        d.members.push_back(m);
    }
    d.members[d.members.size() - 2].phone = QStringLiteral("010-1234");   // 8 characters: never sent
    d.members[d.members.size() - 1].phone = QStringLiteral("010555123");  // 9 digits: the service refuses it
}

Reply MemberPhones(const Request&, ShopData& d) {
    QString out = QStringLiteral("있어 ");
    out.reserve(int(d.members.size()) * 48);
    for (const ShopMember& m : d.members) {
        if (m.extra.value(QStringLiteral("withdrawn")) == QStringLiteral("Y")) continue;
        out += QStringLiteral("<menubrrs>") + T("num", m.number) + T("phone", m.phone) + QStringLiteral("</menubrrs>");
    }
    return Reply::text(out);
}

QString AssociateRecords(const ShopData& d) {
    QString out;
    for (const ShopMember& m : d.members) {
        if (m.grade != kAssociate || m.extra.value(QStringLiteral("withdrawn")) == QStringLiteral("Y")) continue;
        out += QStringLiteral("<menubrrs>") + T("num", m.number) + T("name", kAssociate) +
               T("phone", SampleShop::WithDashes(m.phone)) + T("birthday", m.birthday) + T("sex", m.sex) + T("memo", m.memo) +
               QStringLiteral("</menubrrs>");
    }
    return out;
}

// The search's own hits that are no associates (an associate comes once, as "준회원").
QString OtherHits(const QString& reply) {
    QString out;
    for (const QString& piece : reply.split(QStringLiteral("<menubrrs>"), Qt::SkipEmptyParts))
        if (!piece.contains(QStringLiteral("name[임시]name")) && !piece.contains(QStringLiteral("name[준회원]name")))
            out += QStringLiteral("<menubrrs>") + piece;
    return out;
}

Reply JoinMessage(const Request& r, ShopData& d) {
    const QString phone = Digits(r.field(QStringLiteral("phonet")));
    if (phone.size() < 10) return Reply::text(QStringLiteral("실패"));
    if (Held(d, phone)) return Reply::text(QStringLiteral("이미가입"));
    if (d.smsBalance < d.smsCost) return Reply::text(QStringLiteral("잔액 부족"));
    d.smsBalance -= d.smsCost;
    const QString key = QStringLiteral("joinMessage:") + phone;
    d.settings[key] = QString::number(d.settings.value(key).toInt() + 1);
    return Reply::text(QStringLiteral("전송 성공"));
}

// ---- referrals ----------------------------------------------------------------------------------

struct Referred {
    const char* num;
    const char* name;
    const char* level;
    const char* phone;
    const char* sex;
    const char* age;
    const char* birthday;
    const char* referredOn;  // the day of the referral, the period's basis
    const char* state;       // nullptr: the record carries no state
    int visits;
    long spent;
    bool joined;
};

const Referred kReferred[] = {
    {"3201", "강하늘", "일반", "010-2201-1001", "M", "32", "1992-04-11", "2023-06-02", "정상", 4, 52000, true},
    {"3202", "윤서아", "실버", "010-2201-1002", "F", "27", "1997-09-23", "2023-07-15", "정상", 12, 184500, true},
    {"3203", "임도윤", "일반", "010-2201-1003", "M", "41", "1983-01-30", "2023-09-09", "정상", 1, 9000, true},
    {"3204", "한지우", "일반", "010-2201-1004", "F", "35", "1989-12-05", "2024-01-20", "정상", 0, 0, true},
    {"3205", "오승현", "준회원", "010-2201-1005", "M", "", "", "2024-02-11", "미가입", 0, 0, false},
    {"3206", "서민지", "골드", "010-2201-1006", "F", "29", "1995-05-17", "2024-03-03", "정상", 31, 1250000, true},
    {"3207", "장태오", "일반", "010-2201-1007", "M", "46", "1978-08-08", "2024-04-28", nullptr, 2, 31000, true},
    {"3208", "최유나", "준회원", "010-2201-1008", "F", "", "", "2024-05-19", "미가입", 0, 0, false},
    {"3209", "박준호", "일반", "010-2201-1009", "M", "52", "1972-02-14", "2024-06-30", "휴면", 3, 47500, true},
    {"3210", "조은별", "실버", "010-2201-1010", "F", "24", "2000-10-01", "2024-08-12", "정상", 9, 121000, true},
};

Reply Referrals(const Request& r, ShopData&) {
    const QString referrer = r.field(QStringLiteral("mnums"));
    const QString from = r.field(QStringLiteral("RegT1")), to = r.field(QStringLiteral("RegT2"));
    const bool all = from == QStringLiteral("all") && to == QStringLiteral("all");
    const QDate d1 = QDate::fromString(from, QStringLiteral("yyyy-MM-dd")),
                d2 = QDate::fromString(to, QStringLiteral("yyyy-MM-dd"));
    if (!all && (!d1.isValid() || !d2.isValid())) return Reply::text(QStringLiteral("실패"));
    int referred = 0, joined = 0, visited = 0;
    QString rows;
    if (referrer == QStringLiteral("3001") || referrer == QStringLiteral("4001")) {
        for (const Referred& p : kReferred) {
            const QDate on = QDate::fromString(QString::fromLatin1(p.referredOn), QStringLiteral("yyyy-MM-dd"));
            if (!all && (on < d1 || on > d2)) continue;
            ++referred;
            joined += p.joined ? 1 : 0;
            visited += p.visits > 0 ? 1 : 0;
            rows += QStringLiteral("<menubrrs>") + T("num", QString::fromUtf8(p.num)) + T("name", QString::fromUtf8(p.name)) +
                    T("level", QString::fromUtf8(p.level)) + T("phone", QString::fromUtf8(p.phone)) +
                    T("sex", QString::fromUtf8(p.sex)) + T("age", QString::fromUtf8(p.age)) +
                    T("birthdays", QString::fromUtf8(p.birthday)) + T("regdates", QString::fromUtf8(p.referredOn)) +
                    (p.state ? T("state", QString::fromUtf8(p.state)) : QString()) + T("count3", QString::number(p.visits)) +
                    T("count4", QString::number(p.spent)) + QStringLiteral("</menubrrs>");
        }
    }
    return Reply::text(QStringLiteral("있어 ") + T("count5", QString::number(referred)) + T("count1", QString::number(joined)) +
                       T("count2", QString::number(visited)) + rows);
}

}  // namespace

void RegisterShopBulk(SampleShop& shop) {
    AddAssociates(shop.data());
    shop.on(QStringLiteral("/program/SearchMember1Move.php"), MemberPhones);
    const SampleShop::Endpoint search = shop.endpoint(QStringLiteral("/program/SearchMember1.php"));
    shop.on(QStringLiteral("/program/SearchMember1.php"), [search](const Request& r, ShopData& d) {
        if (r.field(QStringLiteral("textz")) != QStringLiteral("임시")) return search(r, d);
        const Reply hits = search(r, d);
        // The theme analysis reads the list only under its "있어" mark.
        const QString list = OtherHits(QString::fromUtf8(hits.body)) + AssociateRecords(d);
        return Reply::text(list.isEmpty() ? list : QStringLiteral("있어 ") + list);
    });
    const SampleShop::Endpoint associate = shop.endpoint(QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php"));
    shop.on(QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php"), [associate](const Request& r, ShopData& d) {
        const QString phone = Digits(r.field(QStringLiteral("phonet")));
        if (phone.size() < 10) return Reply::text(QStringLiteral("실패"));
        if (Held(d, phone)) return Reply::text(QStringLiteral("이미가입 코드있어"));
        return associate(r, d);
    });
    shop.on(QStringLiteral("/program/RecommendPhoneShopMove.php"), JoinMessage);
    shop.on(QStringLiteral("/vbPHP/MemberAnalyzeLoadingRecommend.php"), Referrals);
}
