// The sample shop's analyses: forty members with visits and spending in their ledgers, the
// visit-cycle and multi queries, the targeted send of the result screens, and a balance a person may set.
//
// Rules of the visit-cycle query (/vbPHP/MemberAnalyzeLoading3.php, SettingText1 = months m,
// 6 when it is anything else), over every member of the shop:
// - the period runs from today m months back to today; a visit is a ledger entry of kind
//   "적립" in the period, its amount the spending;
// - visit cycle (List1): with w = days of the period / 7, a member with at least w visits is in
//   cycle 1 ("1주에 1회이상"), else at least w / 2 in cycle 2, at least w / 3 in cycle 3, at
//   least m in cycle 4; fewer visits are in no cycle;
// - revisit (List3): new registrations joined in the period, new visitors are those of them
//   who visited, visitors visited in the period, non-visitors did not;
// - age bands (List2): the age in whole years from the birthday, 10 to 19 ... 50 to 59, 60 and
//   over; members without a birthday or under 10 are in no band; sex1 / sext1 men ("M"),
//   sex2 / sext2 women; the total lists hold every member of a band of that sex;
// - spending (List4): visitors only, bracket 1 up to 100,000 won, 2 up to 200,000, then 300,000,
//   500,000, 700,000, 1,000,000, 3,000,000, 5,000,000, 10,000,000, bracket 10 above.
// Every count is sent, 0 included (no woman spends above 10,000,000 won).
//
// Rules of the multi query (/vbPHP/MemberAnalyzeLoading2.php), over every member:
// - sext "남성" or "여성" (anything else: both), levelt a grade name ("all": any), aget1 and aget2
//   the ages, both inclusive ("all", empty or no number: no bound; a bound leaves out members
//   without a birthday);
// - RegT1 and RegT2 a period ("all" or no date: open on that side); SettingText1 the theme:
//   0 every member, 1 joined in the period, 2 a birthday (month and day) in the period, 3 an SNS
//   mark (and joined in the period when one is given), 4 no visit in the period, 5 used a coupon
//   whose second name is SettingText2;
// - "있어" and one <menubrrs> record per member, or "없어" when none matches.
//
// Rules of the theme query (/vbPHP/MemberAnalyzeLoading1.php), over every member, by the code
// SettingText1, with RegT1 / RegT2 a period ("all", empty or no date: open on that side):
// 0 every member; 1 the grade named SettingText2; 2 joined on the day RegT1; 3 a birthday
// (month and day) in the period; 4 an SNS mark (and joined in the period when one is given);
// 5 no visit in the period ("all": never visited); 6 holds a coupon whose second name is
// SettingText2; 7 SettingText2 "남성" or "여성"; 8 referred someone in the period (the members
// marked "referredOn"). "있어" and one <menubrrs> record per member with its memo, or "없어"
// when none matches. Among the members are one without a phone, one without a birthday (no
// age), phones written with dashes and two who joined on one day.
//
// Targeted send (/program/sendCouponSMS.php): an SMS (bytec up to 90, no coupon) costs 20 per
// recipient, anything else 45; a balance too small answers "실패" and sends nothing; otherwise
// the balance goes down, the send is recorded (ShopData::smsSends, and a message a recipient
// in the SMS history), every recipient member gets the coupon and the reply is "성공".
//
// /demo/balance.php (no login; balance=N) sets the shop's SMS balance for a person's demo.
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <functional>

#include "service/sample_shop.h"

namespace {

using testsvc::Reply;
using testsvc::Request;

QString T(const QString& tag, const QString& value) { return SampleShop::Tag(tag, value); }

// ---- the analysis members ------------------------------------------------------------------

void AddAnalysisMembers(ShopData& d) {
    static const char* const kFamily[] = {"서", "문", "배", "신", "권", "황", "안", "송", "류", "홍"};
    static const char* const kGiven[] = {"민준", "서윤", "지민", "하린", "준서", "수빈", "현우",
                                         "예린", "태윤", "다인", "승민", "채은", "도현", "나연"};
    static const char* const kGrades[] = {"일반", "실버", "골드", "일반"};
    static const char* const kMemos[] = {"", "창가 자리", "", "매운 음식 X", "", "주차 2시간"};
    const QDate today = QDate::currentDate();
    // Visit intervals in days by profile: weekly, fortnightly, three-weekly, monthly, rare, never.
    const int kInterval[] = {5, 12, 18, 28, 45, 0};
    for (int i = 0; i < 40; ++i) {
        ShopMember m;
        m.number = QString::number(4001 + i);
        m.name = QString::fromUtf8(kFamily[i % 10]) + QString::fromUtf8(kGiven[(i * 5) % 14]);
        m.sex = (i % 2 == 0) != (i % 5 == 4) ? QStringLiteral("M") : QStringLiteral("F");
        const int age = 15 + (i * 37) % 58;
        m.birthday = today.addYears(-age).addDays(-((i * 53) % 300) - 1).toString(QStringLiteral("yyyy-MM-dd"));
        m.phone = QStringLiteral("0103") + QString::number(100 + i) + QString::number((i * 4391) % 10000).rightJustified(4, '0');
        m.grade = QString::fromUtf8(kGrades[i % 4]);
        m.joined = today.addDays(-(3 + (i * 29) % 420)).toString(QStringLiteral("yyyy-MM-dd"));
        m.memo = QString::fromUtf8(kMemos[i % 6]);
        const int interval = kInterval[i % 6];
        // One big spender; the others between 8,000 and 68,000 won a visit.
        const long amount = i == 6 ? 450000 : 8000 + (i * 7919) % 60000;
        // Numbers of their own, so the shop's numbering for new entries stays where it was.
        int entry = 0;
        if (interval > 0)
            for (int ago = i % 4; ago <= 240; ago += interval) {
                ShopPointEntry e;
                e.number = QString::number(700000 + i * 1000 + entry++);
                e.date = today.addDays(-ago).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 12:30:00");
                e.kind = QStringLiteral("적립");
                e.amount = amount;
                e.points = amount / 20;
                m.ledger.push_back(e);
                m.visits += 1;
                m.totalSpent += amount;
                m.points += e.points;
            }
        if (i % 3 == 1) m.extra[QStringLiteral("snsi")] = QStringLiteral("Y");
        if (i % 9 == 0) m.extra[QStringLiteral("referredOn")] = today.addDays(-(10 + i)).toString(QStringLiteral("yyyy-MM-dd"));
        if (i % 7 == 3)
            m.coupons.push_back({QString::number(800000 + i), QStringLiteral("203"),
                                 today.addDays(20).toString(QStringLiteral("yyyy-MM-dd")), i % 2 == 1});
        d.members.push_back(m);
    }
    // Gaps the result lists must survive: a member without a phone, one without a birthday,
    // and two who joined on the same day.
    ShopMember* noPhone = d.memberByNumber(QStringLiteral("4014"));
    noPhone->phone.clear();
    d.memberByNumber(QStringLiteral("4028"))->birthday.clear();
    d.memberByNumber(QStringLiteral("4031"))->joined = d.memberByNumber(QStringLiteral("4030"))->joined;
}

// ---- the rules -----------------------------------------------------------------------------

int AgeOf(const ShopMember& m, const QDate& today) {
    const QDate b = QDate::fromString(m.birthday, QStringLiteral("yyyy-MM-dd"));
    if (!b.isValid()) return -1;
    int age = today.year() - b.year();
    if (today < b.addYears(age)) --age;
    return age;
}

struct Visits {
    int count = 0;
    long spent = 0;
};

Visits VisitsSince(const ShopMember& m, const QDate& from) {
    Visits v;
    for (const ShopPointEntry& e : m.ledger) {
        if (e.kind != QStringLiteral("적립") || e.state == QStringLiteral("취소")) continue;
        if (QDate::fromString(e.date.left(10), QStringLiteral("yyyy-MM-dd")) < from) continue;
        ++v.count;
        v.spent += e.amount;
    }
    return v;
}

QString SexText(const ShopMember& m) { return m.sex == QStringLiteral("M") ? QStringLiteral("남") : QStringLiteral("여"); }

// One member of a handed list, closed by its birthday tag and a blank.
QString ListRecord(const ShopMember& m, const QDate& today) {
    const int age = AgeOf(m, today);
    const QDate b = QDate::fromString(m.birthday, QStringLiteral("yyyy-MM-dd"));
    // Every other member's phone comes written with dashes, as the service stores it.
    const QString phone = m.number.toInt() % 2 == 0 ? SampleShop::WithDashes(m.phone) : m.phone;
    return T(QStringLiteral("num"), m.number) + QLatin1Char(' ') + T(QStringLiteral("name"), m.name) + QLatin1Char(' ') +
           T(QStringLiteral("level"), m.grade) + QLatin1Char(' ') + T(QStringLiteral("phone"), phone) + QLatin1Char(' ') +
           T(QStringLiteral("sex"), SexText(m)) + QLatin1Char(' ') +
           T(QStringLiteral("age"), age < 0 ? QString() : QString::number(age)) + QLatin1Char(' ') +
           T(QStringLiteral("birthdays"), b.isValid() ? b.toString(QStringLiteral("MM.dd")) : QString()) + QLatin1Char(' ');
}

bool Active(const ShopMember& m) { return m.extra.value(QStringLiteral("withdrawn")) != QStringLiteral("Y"); }

// A count and its list of members for one cell pair of the reply.
struct Group {
    int men = 0, women = 0;
    QString list;
    void add(const ShopMember& m, const QDate& today) {
        (m.sex == QStringLiteral("M") ? men : women) += 1;
        list += ListRecord(m, today);
    }
};

Reply CycleAnalysis(const Request& r, ShopData& d) {
    int months = r.field(QStringLiteral("SettingText1")).toInt();
    if (months != 1 && months != 3) months = 6;
    const QDate today = QDate::currentDate();
    const QDate from = today.addMonths(-months);
    const double weeks = from.daysTo(today) / 7.0;
    Group cycles[4], revisit[4], money[10], ages[6][2], totals[2];
    static const long kBrackets[9] = {100000, 200000, 300000, 500000, 700000, 1000000, 3000000, 5000000, 10000000};
    for (const ShopMember& m : d.members) {
        if (!Active(m)) continue;
        const Visits v = VisitsSince(m, from);
        const double thresholds[4] = {weeks, weeks / 2, weeks / 3, double(months)};
        for (int k = 0; k < 4; ++k)
            if (v.count > 0 && v.count >= thresholds[k]) {
                cycles[k].add(m, today);
                break;
            }
        const bool joinedNow = QDate::fromString(m.joined, QStringLiteral("yyyy-MM-dd")) >= from;
        if (joinedNow) revisit[0].add(m, today);
        if (joinedNow && v.count > 0) revisit[1].add(m, today);
        revisit[v.count > 0 ? 2 : 3].add(m, today);
        const int age = AgeOf(m, today);
        if (age >= 10) {
            const int band = qMin(5, age / 10 - 1);
            const int sex = m.sex == QStringLiteral("M") ? 0 : 1;
            ages[band][sex].add(m, today);
            totals[sex].add(m, today);
        }
        if (v.spent > 0) {
            int k = 0;
            while (k < 9 && v.spent > kBrackets[k]) ++k;
            money[k].add(m, today);
        }
    }
    QString out = QStringLiteral("있어 ");
    const auto count = [&](const QString& tag, int n) { out += T(tag, QString::number(n)) + QLatin1Char(' '); };
    const auto list = [&](const QString& tag, const QString& text) { out += T(tag, text) + QLatin1Char(' '); };
    for (int k = 0; k < 4; ++k) {
        count(QStringLiteral("visitcycle%1countsex1").arg(k + 1), cycles[k].men);
        count(QStringLiteral("visitcycle%1countsex2").arg(k + 1), cycles[k].women);
        list(QStringLiteral("visitcycle%1Text").arg(k + 1), cycles[k].list);
    }
    for (int b = 0; b < 6; ++b) {
        const QString stem = QStringLiteral("aget%1").arg((b + 1) * 10);
        count(stem + QStringLiteral("sex1"), ages[b][0].men);
        count(stem + QStringLiteral("sex2"), ages[b][1].women);
        list(stem + QStringLiteral("sext1"), ages[b][0].list);
        list(stem + QStringLiteral("sext2"), ages[b][1].list);
    }
    list(QStringLiteral("agettotalsext1"), totals[0].list);
    list(QStringLiteral("agettotalsext2"), totals[1].list);
    for (int k = 0; k < 2; ++k) {
        count(QStringLiteral("newmembercountsex%1").arg(2 * k + 1), revisit[k].men);
        count(QStringLiteral("newmembercountsex%1").arg(2 * k + 2), revisit[k].women);
        list(QStringLiteral("newmemberTEXTsex%1").arg(k + 1), revisit[k].list);
        count(QStringLiteral("visitmembercountsex%1").arg(2 * k + 1), revisit[k + 2].men);
        count(QStringLiteral("visitmembercountsex%1").arg(2 * k + 2), revisit[k + 2].women);
        list(QStringLiteral("visitmemberTEXTsex%1").arg(k + 1), revisit[k + 2].list);
    }
    for (int k = 0; k < 10; ++k) {
        count(QStringLiteral("money%1countsex1").arg(k + 1), money[k].men);
        count(QStringLiteral("money%1countsex2").arg(k + 1), money[k].women);
        list(QStringLiteral("money%1TEXT").arg(k + 1), money[k].list);
    }
    return Reply::text(out);
}

// ---- the multi query -------------------------------------------------------------------------

QDate DateOrNull(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); }

bool InPeriod(const QDate& d, const QDate& from, const QDate& to) {
    return d.isValid() && (!from.isValid() || d >= from) && (!to.isValid() || d <= to);
}

// A birthday's month and day inside the period (years ignored; a period over the new year wraps).
bool BirthdayIn(const QDate& birthday, const QDate& from, const QDate& to) {
    if (!birthday.isValid()) return false;
    if (!from.isValid() || !to.isValid()) return true;
    if (from.daysTo(to) >= 365) return true;
    const int day = birthday.month() * 100 + birthday.day();
    const int a = from.month() * 100 + from.day(), b = to.month() * 100 + to.day();
    return a <= b ? day >= a && day <= b : day >= a || day <= b;
}

bool HasSnsMark(const ShopMember& m) {
    for (const char* k : {"snsi", "snsf", "snsb", "snse"})
        if (m.extra.value(QString::fromLatin1(k)) == QStringLiteral("Y")) return true;
    return false;
}

bool UsedCouponNamed(const ShopData& d, const ShopMember& m, const QString& name2) {
    for (const ShopMemberCoupon& held : m.coupons) {
        const ShopCoupon* c = d.coupon(held.couponNumber);
        if (held.used && c && c->name2 == name2) return true;
    }
    return false;
}

bool VisitedIn(const ShopMember& m, const QDate& from, const QDate& to) {
    for (const ShopPointEntry& e : m.ledger)
        if (e.kind == QStringLiteral("적립") && InPeriod(DateOrNull(e.date.left(10)), from, to)) return true;
    return false;
}

// One member as the marked replies carry it.
QString MarkedRecord(const ShopMember& m, const QDate& today, const QString& extra = QString()) {
    return QStringLiteral("<menubrrs>") + ListRecord(m, today) + extra + QStringLiteral("</menubrrs>");
}

Reply MultiAnalysis(const Request& r, ShopData& d) {
    const QDate today = QDate::currentDate();
    const QString sex = r.field(QStringLiteral("sext"));
    const QString grade = r.field(QStringLiteral("levelt"));
    bool lowOk = false, highOk = false;
    const int low = r.field(QStringLiteral("aget1")).toInt(&lowOk), high = r.field(QStringLiteral("aget2")).toInt(&highOk);
    const QDate from = DateOrNull(r.field(QStringLiteral("RegT1"))), to = DateOrNull(r.field(QStringLiteral("RegT2")));
    const int theme = r.field(QStringLiteral("SettingText1")).toInt();
    QString out;
    for (const ShopMember& m : d.members) {
        if (!Active(m)) continue;
        if (sex == QStringLiteral("남성") && m.sex != QStringLiteral("M")) continue;
        if (sex == QStringLiteral("여성") && m.sex != QStringLiteral("F")) continue;
        if (grade != QStringLiteral("all") && m.grade != grade) continue;
        const int age = AgeOf(m, today);
        if ((lowOk || highOk) && age < 0) continue;
        if ((lowOk && age < low) || (highOk && age > high)) continue;
        const QDate joined = DateOrNull(m.joined);
        bool hit = true;
        switch (theme) {
        case 1: hit = InPeriod(joined, from, to); break;
        case 2: hit = BirthdayIn(DateOrNull(m.birthday), from, to); break;
        case 3: hit = HasSnsMark(m) && (!from.isValid() && !to.isValid() ? true : InPeriod(joined, from, to)); break;
        case 4: hit = !VisitedIn(m, from, to); break;
        case 5: hit = UsedCouponNamed(d, m, r.field(QStringLiteral("SettingText2"))); break;
        default: break;
        }
        if (hit) out += MarkedRecord(m, today);
    }
    return Reply::text(out.isEmpty() ? QStringLiteral("없어") : QStringLiteral("있어") + out);
}

// ---- the theme query ---------------------------------------------------------------------------

bool HoldsCouponNamed(const ShopData& d, const ShopMember& m, const QString& name2) {
    for (const ShopMemberCoupon& held : m.coupons) {
        const ShopCoupon* c = d.coupon(held.couponNumber);
        if (c && c->name2 == name2) return true;
    }
    return false;
}

Reply ThemeAnalysis(const Request& r, ShopData& d) {
    const QDate today = QDate::currentDate();
    const QString code = r.field(QStringLiteral("SettingText1")), second = r.field(QStringLiteral("SettingText2"));
    const QDate from = DateOrNull(r.field(QStringLiteral("RegT1"))), to = DateOrNull(r.field(QStringLiteral("RegT2")));
    QString out;
    for (const ShopMember& m : d.members) {
        if (!Active(m)) continue;
        const QDate joined = DateOrNull(m.joined);
        bool hit = false;
        switch (code.toInt()) {
        case 0: hit = code == QStringLiteral("0"); break;
        case 1: hit = m.grade == second; break;
        case 2: hit = from.isValid() && joined == from; break;
        case 3: hit = BirthdayIn(DateOrNull(m.birthday), from, to); break;
        case 4: hit = HasSnsMark(m) && (!from.isValid() && !to.isValid() ? true : InPeriod(joined, from, to)); break;
        case 5: hit = !VisitedIn(m, from, to); break;
        case 6: hit = HoldsCouponNamed(d, m, second); break;
        case 7: hit = m.sex == (second == QStringLiteral("남성") ? QStringLiteral("M") : QStringLiteral("F")); break;
        case 8: hit = InPeriod(DateOrNull(m.extra.value(QStringLiteral("referredOn"))), from, to); break;
        default: break;
        }
        if (hit) out += MarkedRecord(m, today, T(QStringLiteral("memo"), m.memo));
    }
    return Reply::text(out.isEmpty() ? QStringLiteral("없어") : QStringLiteral("있어") + out);
}

// ---- the targeted send -----------------------------------------------------------------------

QString Lines(QString s) { return s.replace(QStringLiteral("!줄!"), QStringLiteral("\r\n")); }

QString CouponUntil(const ShopCoupon& c, const QDate& today) {
    if (c.timeText == QStringLiteral("D")) return c.time2;
    if (c.timeText == QStringLiteral("0")) return today.toString(QStringLiteral("yyyy-MM-dd"));
    return today.addDays(c.timeText.toInt()).toString(QStringLiteral("yyyy-MM-dd"));
}

Reply SendCouponSms(const Request& r, ShopData& d) {
    ShopSmsSend s;
    static const QRegularExpression kPiece(QStringLiteral("b\\[(.*?)\\]ba\\[(.*?)\\]a"));
    for (auto it = kPiece.globalMatch(r.field(QStringLiteral("sendphonetext"))); it.hasNext();) {
        const auto match = it.next();
        s.numbers << match.captured(1);
        s.phones << match.captured(2);
    }
    s.bytes = r.field(QStringLiteral("bytec")).toLong();
    s.couponNumber = r.field(QStringLiteral("couponNum"));
    s.group = r.field(QStringLiteral("groupText"));
    s.couponText = Lines(r.field(QStringLiteral("couponText")));
    s.text = Lines(r.field(QStringLiteral("sendTEXT")));
    const bool sms = s.couponNumber == QStringLiteral("x") && s.bytes <= 90;
    s.cost = (sms ? d.smsCost : d.lmsCost) * long(s.numbers.size());
    if (s.numbers.isEmpty() || s.cost > d.smsBalance) return Reply::text(QStringLiteral("실패"));
    d.smsBalance -= s.cost;
    if (const ShopCoupon* c = d.coupon(s.couponNumber)) {
        const QString until = CouponUntil(*c, QDate::currentDate());
        for (const QString& n : s.numbers)
            if (ShopMember* m = d.memberByNumber(n)) m->coupons.push_back({d.newNumber(), c->number, until, false});
    }
    d.smsSends.push_back(s);
    // Each message is in the shop's SMS history too, where the client sends a user to look.
    const QString at = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const QString& phone : s.phones)
        d.smsHistory.push_back({QString::number(80001 + d.smsHistory.size()), SampleShop::WithDashes(phone), at, s.text,
                                sms ? d.smsCost : d.lmsCost});
    return Reply::text(QStringLiteral("성공"));
}

Reply SetBalance(const Request& r, ShopData& d) {
    bool ok = false;
    const long balance = r.field(QStringLiteral("balance")).toLong(&ok);
    if (!ok || balance < 0) return Reply::text(QStringLiteral("실패"));
    d.smsBalance = balance;
    return Reply::text(QStringLiteral("잔액 ") + QString::number(balance));
}

}  // namespace

void RegisterShopAnalysis(SampleShop& shop) {
    AddAnalysisMembers(shop.data());
    shop.on(QStringLiteral("/vbPHP/MemberAnalyzeLoading3.php"), CycleAnalysis);
    shop.on(QStringLiteral("/vbPHP/MemberAnalyzeLoading2.php"), MultiAnalysis);
    shop.on(QStringLiteral("/vbPHP/MemberAnalyzeLoading1.php"), ThemeAnalysis);
    shop.on(QStringLiteral("/program/sendCouponSMS.php"), SendCouponSms);
    shop.on(QStringLiteral("/demo/balance.php"), SetBalance, false);
}
