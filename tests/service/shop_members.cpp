// The sample shop's member records: member search and detail, the edit view and its save,
// the point ledger count the duplicate check reads, and the withdrawal. The demo shop gets a
// long member list here so the member list has something to page through.
#include <QDate>

#include "service/sample_shop.h"

namespace {

using testsvc::Reply;
using testsvc::Request;

QString T(const QString& tag, const QString& value) { return SampleShop::Tag(tag, value); }

QString WithDashes(const QString& digits) { return SampleShop::WithDashes(digits); }

// Reads one of the loosely kept member values. The fallback applies only when the key is absent; a
// key stored with an empty value comes back empty.
QString Extra(const ShopMember& m, const char* key, const char* fallback = "") {
    return m.extra.value(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// Decides whether a member belongs in the search result. The withdrawn check comes first, so even
// an empty search, which matches everyone else, leaves those members out.
bool SearchHit(const ShopMember& m, const QString& text) {
    if (Extra(m, "withdrawn") == QStringLiteral("Y")) return false;
    if (text.isEmpty()) return true;
    // Phones are stored as bare digits, so dashes are dropped before comparing. Text of dashes
    // alone leaves nothing, and since every string contains the empty string, the isEmpty test
    // below keeps it from matching every phone. The barcode must equal the text as typed.
    const QString digits = QString(text).remove('-');
    return m.name.contains(text) || (!digits.isEmpty() && m.phone.contains(digits)) || m.barcode() == text;
}

Reply SearchMembers(const Request& r, ShopData& d) {
    const QString text = r.field(QStringLiteral("textz"));
    QString out;
    // Room for about 120 characters a member. It only saves regrowing the string; longer records
    // still fit.
    out.reserve(int(d.members.size()) * 120);
    for (const ShopMember& m : d.members) {
        if (!SearchHit(m, text)) continue;
        // A non-empty "birthdayText" wins over the plain birthday, here and in MemberDetail, while
        // EditView sends the plain one.
        out += QStringLiteral("<menubrrs>") + T("num", m.number) + T("name", m.name) + T("phone", WithDashes(m.phone)) +
               T("birthday", Extra(m, "birthdayText", "").isEmpty() ? m.birthday : Extra(m, "birthdayText")) + T("sex", m.sex) +
               T("memo", m.memo) + QStringLiteral("</menubrrs>");
    }
    return Reply::text(out);
}

// Counts the coupons whose used flag equals the argument; MemberDetail passes false to get those
// still unused.
int CouponCount(const ShopMember& m, bool used) {
    int n = 0;
    for (const ShopMemberCoupon& c : m.coupons) n += c.used == used ? 1 : 0;
    return n;
}

Reply MemberDetail(const Request& r, ShopData& d) {
    const ShopMember* m = d.memberByNumber(r.field(QStringLiteral("numt")));
    if (!m) return Reply::text(QStringLiteral("없음"));
    // The last visit date starts at the join date, so a member with an empty ledger shows that
    // day.
    QString last = m->joined;
    // Only the first ten characters, the date without the time, take part. Comparing them as text
    // gives the right order because yyyy-MM-dd sorts by year, month and day.
    for (const ShopPointEntry& e : m->ledger) last = qMax(last, e.date.left(10));
    return Reply::text(T("name", m->name) + T("sex", m->sex) +
                       T("birthday", Extra(*m, "birthdayText").isEmpty() ? m->birthday : Extra(*m, "birthdayText")) +
                       T("phone", WithDashes(m->phone)) + T("pointnumbers", QString::number(m->points)) +
                       T("snspoint", Extra(*m, "snspoint", "0")) + T("recommendpoint", Extra(*m, "recommendpoint", "0")) +
                       T("finishpointnumber", Extra(*m, "finishpointnumber", "0")) + T("buypoint", Extra(*m, "buypoint", "0")) +
                       T("firstregdate", m->joined) + T("lastregdate", last) + T("visitcount", QString::number(m->visits)) +
                       T("couponnumber", QString::number(CouponCount(*m, false))) +
                       T("finishcouponnumber", Extra(*m, "finishcouponnumber", "0")) + T("level", m->grade) + T("memo", m->memo) +
                       T("snsi", Extra(*m, "snsi", "N")) + T("snsf", Extra(*m, "snsf", "N")) + T("snsb", Extra(*m, "snsb", "N")) +
                       T("snse", Extra(*m, "snse", "N")));
}

// The edit view: the member with the shop's grade list.
Reply EditView(const Request& r, ShopData& d) {
    const ShopMember* m = d.memberByNumber(r.field(QStringLiteral("numt")));
    if (!m) return Reply::text(QStringLiteral("회원없음"));
    QString out = QStringLiteral("회원있어 ") + T("level", m->grade) + T("levelfrozen", Extra(*m, "levelfrozen", "N")) +
                  T("names", m->name) + T("sex", m->sex) + T("birthday", m->birthday) + T("memo", m->memo) +
                  T("noshowcount", Extra(*m, "noshowcount", "0")) + T("deny", Extra(*m, "deny", "N")) +
                  T("snsi", Extra(*m, "snsi", "N")) + T("snsf", Extra(*m, "snsf", "N")) + T("snsb", Extra(*m, "snsb", "N")) +
                  T("snse", Extra(*m, "snse", "N")) + T("pointcheck", Extra(*m, "pointcheck", "Y"));
    // The grades follow as level elements, each holding its number and name, after the member's
    // own level at the front of the reply.
    for (const ShopGrade& g : d.grades)
        out += QStringLiteral("<level>") + T("levelnum", g.levelnum) + T("levelname", g.name) + QStringLiteral("</level>");
    return Reply::text(out);
}

// The save of the edit view's values (extra "saves" counts them).
Reply SaveMember(const Request& r, ShopData& d) {
    // The pointer leads into the shared shop data, so the changes show in the next search, detail
    // or edit view.
    ShopMember* m = d.memberByNumber(r.field(QStringLiteral("numt")));
    if (!m) return Reply::text(QStringLiteral("실패"));
    // The names sent are checked separately because a field's value alone can't tell "sent empty"
    // from "not sent". A memo sent empty is cleared; one left out stays.
    const QStringList names = r.fieldNames();
    if (names.contains(QStringLiteral("name"))) m->name = r.field(QStringLiteral("name"));
    // As the service does: a grade field sent empty blanks the member's grade; left out keeps it.
    if (names.contains(QStringLiteral("levelname"))) m->grade = r.field(QStringLiteral("levelname"));
    if (names.contains(QStringLiteral("memot"))) m->memo = r.field(QStringLiteral("memot"));
    // Pairs each form field with the key it is kept under. They differ for "denyt", which is
    // stored as "deny", the key EditView reads.
    const struct {
        const char* field;
        const char* key;
    } flags[] = {{"levelfrozen", "levelfrozen"}, {"denyt", "deny"}, {"pointcheck", "pointcheck"}};
    for (const auto& f : flags)
        if (names.contains(QString::fromLatin1(f.field)))
            m->extra[QString::fromLatin1(f.key)] = r.field(QString::fromLatin1(f.field));
    // All four sns switches arrive packed in one field. A piece such as "snsi[Y]snsi" turns snsi
    // on and "snsi[N]snsi" turns it off; a switch with neither piece keeps its stored value.
    const QString snst = r.field(QStringLiteral("snst"));
    for (const char* tag : {"snsi", "snsf", "snsb", "snse"}) {
        const QString t = QString::fromLatin1(tag);
        if (snst.contains(t + QStringLiteral("[Y]") + t))
            m->extra[t] = QStringLiteral("Y");
        else if (snst.contains(t + QStringLiteral("[N]") + t))
            m->extra[t] = QStringLiteral("N");
    }
    m->extra[QStringLiteral("saves")] = QString::number(Extra(*m, "saves", "0").toInt() + 1);
    return Reply::text(QStringLiteral("수정 성공"));
}

// The point ledger, one record per entry.
Reply PointLedger(const Request& r, ShopData& d) {
    const ShopMember* m = d.memberByNumber(r.field(QStringLiteral("numt")));
    // An unknown number gets an empty text, the same answer as a member without entries.
    if (!m) return Reply::text(QString());
    QString out;
    // A stored state is sent as it is. Without one the sign decides: 500 points give "미사용", while
    // -500 or 0 give "사용".
    for (const ShopPointEntry& e : m->ledger)
        out += QStringLiteral("<menubrrs>") + T("num", e.number) + T("regdate", e.date) + T("kind", e.kind) +
               T("point", QString::number(e.points)) + T("price", QString::number(e.amount)) +
               T("YNs", !e.state.isEmpty() ? e.state
                        : e.points > 0     ? QStringLiteral("미사용")
                                           : QStringLiteral("사용")) +
               QStringLiteral("</menubrrs>");
    return Reply::text(out);
}

// Withdrawal: pending orders (extra "pending" = "총,포장,예약,웨이팅,배달") ask for the forced form.
Reply Withdraw(const Request& r, ShopData& d, bool forced) {
    ShopMember* m = d.memberByNumber(r.field(QStringLiteral("mnum")));
    // A second withdrawal fails, because the record stays in the list with its mark.
    if (!m || Extra(*m, "withdrawn") == QStringLiteral("Y")) return Reply::text(QStringLiteral("실패"));
    // With no "pending" value the split gives an empty list. "3,1,1,0,1" gives checkcount 3,
    // tolistcount 1, zzimlistcount 1, waitlistcount 0 and deliverylistcount 1. Having five parts
    // is what triggers the question, not their values.
    const QStringList pending = Extra(*m, "pending").split(',', Qt::SkipEmptyParts);
    if (!forced && pending.size() == 5) {
        return Reply::text(QStringLiteral("대기있음 ") + T("checkcount", pending[0]) + T("tolistcount", pending[1]) +
                           T("zzimlistcount", pending[2]) + T("waitlistcount", pending[3]) + T("deliverylistcount", pending[4]));
    }
    m->extra[QStringLiteral("withdrawn")] = QStringLiteral("Y");
    m->extra.remove(QStringLiteral("pending"));
    return Reply::text(QStringLiteral("탈퇴 성공"));
}

// A long list of members beyond the demo shop's named few.
void AddListMembers(ShopData& d) {
    // Everything below is computed from the index, without random numbers, so each run gets the
    // same members.
    static const char* const kFamily[] = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임", "한", "오"};
    static const char* const kGiven[] = {"서준", "하은", "도윤", "지우", "시우", "서연", "예준", "하윤", "주원",
                                         "지호", "수아", "지안", "유준", "채원", "은우", "다은", "건우", "소율"};
    static const char* const kMemos[] = {"", "", "단골", "커피 연하게", "주차 필요!줄바꿈!2층 창가석", "", "알레르기: 땅콩"};
    static const char* const kGrades[] = {"일반", "일반", "실버", "일반", "골드"};
    const QDate base(1960, 1, 1);
    // Gives the member numbers 3100 to 3335.
    for (int i = 0; i < 236; ++i) {
        ShopMember m;
        m.number = QString::number(3100 + i);
        // Index 1 gives "이" and, from 7 % 18, "하윤". The pairing starts over after 36 members, so
        // names repeat and only the number tells such members apart.
        m.name = QString::fromUtf8(kFamily[i % 12]) + QString::fromUtf8(kGiven[(i * 7) % 18]);
        // Makes 11 digits: index 1 gives 0102, 101 and 7919. The middle part differs for every
        // index, so no two of these phones are equal.
        m.phone = QStringLiteral("0102") + QString::number(100 + i).rightJustified(3, '0') +
                  QString::number((i * 7919) % 10000).rightJustified(4, '0');
        m.grade = QString::fromUtf8(kGrades[i % 5]);
        // Spreads the birthdays from 1960 into 2003; index 1 lands 3571 days on, at 1969-10-11.
        m.birthday = base.addDays((i * 3571) % 16000).toString(QStringLiteral("yyyy-MM-dd"));
        m.sex = i % 3 == 0 ? QStringLiteral("F") : QStringLiteral("M");
        m.joined = QDate(2021, 1, 1).addDays((i * 13) % 1200).toString(QStringLiteral("yyyy-MM-dd"));
        m.memo = QString::fromUtf8(kMemos[i % 7]);
        m.points = (i * 1237) % 40000;
        // Gives 1 to 90 visits, never 0. Index 1 has 18 visits and so 252000 spent.
        m.visits = 1 + (i * 17) % 90;
        m.totalSpent = m.visits * 14000;
        if (i % 4 == 1) m.extra[QStringLiteral("snsi")] = QStringLiteral("Y");
        if (i % 6 == 2) m.extra[QStringLiteral("snsb")] = QStringLiteral("Y");
        // Ten members, from 3103 in steps of 25, have pending orders, so the unforced withdrawal
        // has someone to ask about.
        if (i % 25 == 3) m.extra[QStringLiteral("pending")] = QStringLiteral("3,1,1,0,1");
        d.members.push_back(m);
    }
}

}  // namespace

void RegisterShopMembers(SampleShop& shop) {
    // This appends to the members already there; a second call would add the same numbers again.
    AddListMembers(shop.data());
    shop.on(QStringLiteral("/program/SearchMember1.php"), SearchMembers);
    shop.on(QStringLiteral("/program/SearchMember1Detail.php"), MemberDetail);
    shop.on(QStringLiteral("/program/SearchMember1Detail2.php"), EditView);
    shop.on(QStringLiteral("/program/MemberInfoEdit.php"), SaveMember);
    shop.on(QStringLiteral("/vbPHP/Memberpointload.php"), PointLedger);
    // Both withdrawal paths share one handler and differ only in the forced flag.
    shop.on(QStringLiteral("/program/memberoutShop.php"), [](const Request& r, ShopData& d) { return Withdraw(r, d, false); });
    shop.on(QStringLiteral("/program/memberoutShopAdmin.php"), [](const Request& r, ShopData& d) { return Withdraw(r, d, true); });
}
