// The sample shop's registration: the phone check, the join-code invitation by SMS, the
// confirmation code of an in-store registration, the creation of a member (with or without
// the code) and of an associate member. Registered members are then found like any other.
//
// The confirmation code the shop "sends" is 1234 unless settings["signupCode"] says otherwise;
// settings["invitationsSent"] counts the invitation messages sent.
// One demo person (01033334444) has a service account but is no member of this shop.
#include <QDate>
#include <QDateTime>
#include <cmath>

#include "service/sample_shop.h"

namespace {

using testsvc::Reply;
using testsvc::Request;

QString T(const QString& tag, const QString& value) { return SampleShop::Tag(tag, value); }
// Phones are compared and used as keys without hyphens, so "010-3333-4444" becomes "01033334444".
// Other characters stay. The copy is needed because remove() changes the string it is called on.
QString Digits(const QString& phone) { return QString(phone).remove(QLatin1Char('-')); }
QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
QString Now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// Key prefix for the time a confirmation code last went to a phone. SignupCode and the re-send
// write it; AddMember requires it for a registration with code and clears it on success.
const QString kSignupSent = QStringLiteral("signupSent:");
// Key prefix for the join code given to a phone. While the key exists the invitation is open;
// TakeEarlierSavings removes it when the phone joins.
const QString kInvite = QStringLiteral("invite:");

// One more invitation message charged to the shop (settings["invitationsSent"]).
void ChargeInvitation(ShopData& d) {
    const QString key = QStringLiteral("invitationsSent");
    // A missing counter reads as an empty string, which toInt() turns into 0, so the first charge
    // stores "1".
    d.settings[key] = QString::number(d.settings.value(key).toInt() + 1);
}

// A member marked withdrawn counts as absent, so the number can be invited or registered again.
// Without the mark the lookup gives an empty string, which is not "Y", and the member counts as
// present.
bool InShop(ShopData& d, const QString& phone) {
    const ShopMember* m = d.memberByPhone(phone);
    return m && m->extra.value(QStringLiteral("withdrawn")) != QStringLiteral("Y");
}

// Gives an index, not a pointer, so that AddMember can remove the entry; -1 means no account. The
// comparison is exact, so pass the phone through Digits first.
int AccountIndex(const ShopData& d, const QString& phone) {
    for (int i = 0; i < d.accounts.size(); ++i)
        if (d.accounts[i].phone == phone) return i;
    return -1;
}

long EarlierTotal(const ShopData& d, const QString& phone) {
    long total = 0;
    for (const ShopPointEntry& e : d.earlierSavings.value(phone)) total += e.points;
    return total;
}

// Percentage for a way of paying. A grade that is found brings its own rates, otherwise the
// shop-wide ones apply. Any word other than the two tested here, an empty one included, gets the
// cash rate.
double Rate(const ShopData& d, const QString& grade, const QString& payWord) {
    const ShopGrade* g = d.grade(grade);
    if (payWord == QStringLiteral("카드")) return g ? g->rateCard : d.rateCard;
    if (payWord == QStringLiteral("현금영수증")) return g ? g->rateCashCard : d.rateCashCard;
    return g ? g->rateCash : d.rateCash;
}

// Rounds down to whole points: 9990 at 5 percent is 499.5 and earns 499. Text that is no number
// converts to 0 and earns nothing.
long Earned(const QString& amount, double rate) { return long(std::floor(amount.toDouble() * (rate / 100.0))); }

// The leading word tells three cases apart: member of this shop, account only, unknown number. The
// waiting savings and their total follow in each case, so even an unknown number learns what it
// would receive on joining.
Reply CheckPhone(const Request& r, ShopData& d) {
    const QString phone = Digits(r.field(QStringLiteral("phonet")));
    QString out;
    for (const ShopPointEntry& e : d.earlierSavings.value(phone))
        out += QStringLiteral("<saving>") + T("savingre", e.date) + T("savingpo", QString::number(e.points)) +
               QStringLiteral("</saving>");
    out += T("pointz", QString::number(EarlierTotal(d, phone)));
    if (InShop(d, phone)) return Reply::text(QStringLiteral("매장있음 ") + out);
    const int a = AccountIndex(d, phone);
    if (a < 0) return Reply::text(QStringLiteral("없습니당 ") + out);
    const ShopMember& acc = d.accounts[a];
    return Reply::text(QStringLiteral("계정있음 ") + T("name", acc.name) + T("birthday", acc.birthday) + T("sex", acc.sex) + out);
}

// The SMS invitation: the purchase in hand is kept for the number until it joins.
Reply Invite(const Request& r, ShopData& d) {
    const QString phone = Digits(r.field(QStringLiteral("phonet")));
    if (phone.size() < 10) return Reply::text(QStringLiteral("실패"));
    if (InShop(d, phone)) return Reply::text(QStringLiteral("이미가입"));
    const QString key = kInvite + phone;
    // Must stay ahead of the charge and the saving: a repeated invitation gets the existing code
    // back and neither counts a message nor banks the purchase twice.
    if (d.settings.contains(key)) return Reply::text(QStringLiteral("코드있어 ") + T("code", d.settings.value(key)));
    d.settings[key] = QStringLiteral("J") + d.newNumber();
    ChargeInvitation(d);
    // The person has no grade yet, so an empty grade name is passed.
    const long points = Earned(r.field(QStringLiteral("totalPrice")), Rate(d, QString(), r.field(QStringLiteral("paytype"))));
    if (points > 0)
        d.earlierSavings[phone].push_back({d.newNumber(), Now(), QStringLiteral("적립"), points,
                                           long(r.field(QStringLiteral("totalPrice")).toDouble()), QString(), QString()});
    return Reply::text(QStringLiteral("전송 성공"));
}

Reply InviteAgain(const Request& r, ShopData& d) {
    const QString phone = Digits(r.field(QStringLiteral("phonet")));
    if (InShop(d, phone)) return Reply::text(QStringLiteral("이미가입"));
    // An uninvited number has no stored code and reads as an empty string, which an empty rid
    // would match. The isEmpty() test refuses that case.
    if (d.settings.value(kInvite + phone) != r.field(QStringLiteral("rid")) || r.field(QStringLiteral("rid")).isEmpty())
        return Reply::text(QStringLiteral("실패"));
    // A re-send counts as one more message but adds no points, since Invite has already kept the
    // purchase.
    ChargeInvitation(d);
    return Reply::text(QStringLiteral("재전송 성공"));
}

Reply SignupCode(const Request& r, ShopData& d) {
    const QString phone = Digits(r.field(QStringLiteral("phonet")));
    if (phone.size() < 10) return Reply::text(QStringLiteral("실패"));
    const QDateTime sent = QDateTime::fromString(d.settings.value(kSignupSent + phone), Qt::ISODate);
    // A second request is refused for 180 seconds: after 179 it fails, after 180 it goes through.
    // A number with no earlier send yields an invalid date and passes.
    if (sent.isValid() && sent.secsTo(QDateTime::currentDateTime()) < 180) return Reply::text(QStringLiteral("전송내역 있음"));
    d.settings[kSignupSent + phone] = QDateTime::currentDateTime().toString(Qt::ISODate);
    return Reply::text(QStringLiteral("전송 성공"));
}

// "19950420" becomes "1995-04-20"; text that is no valid date in that form is kept as typed.
QString Birthday(const QString& typed) {
    const QDate date = QDate::fromString(typed, QStringLiteral("yyyyMMdd"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : typed;
}

// The earlier savings become the new member's first ledger entries.
void TakeEarlierSavings(ShopData& d, ShopMember& m) {
    // take() removes the list while returning it, so the savings cannot be credited a second time.
    // The caller must have set m.phone, digits only, because it is the key here and for the
    // invitation below.
    for (const ShopPointEntry& e : d.earlierSavings.take(m.phone)) {
        m.points += e.points;
        m.ledger.push_back(e);
    }
    d.settings.remove(kInvite + m.phone);
}

// Serves both registration endpoints. The checks all return before the first write, so a refused
// request leaves no half-made member, and their order decides which answer a request with several
// faults gets.
Reply AddMember(const Request& r, ShopData& d, bool withCode) {
    const QString phone = Digits(r.field(QStringLiteral("phonet")));
    if (withCode) {
        const QString code = d.settings.value(QStringLiteral("signupCode"), QStringLiteral("1234"));
        // The code is the same for every phone; the sent mark ties it to this one. The right code
        // is refused if none was sent to the number. The age of the mark is not looked at.
        if (!d.settings.contains(kSignupSent + phone) || r.field(QStringLiteral("confirm")) != code)
            return Reply::text(QStringLiteral("문자열틀림"));
    }
    if (InShop(d, phone)) return Reply::text(QStringLiteral("이미 계정 있음"));
    if (r.field(QStringLiteral("name")).isEmpty() || phone.size() < 10) return Reply::text(QStringLiteral("실패"));
    ShopMember m;
    m.number = d.newNumber();
    m.phone = phone;
    m.name = r.field(QStringLiteral("name"));
    m.birthday = Birthday(r.field(QStringLiteral("birthday")));
    m.sex = r.field(QStringLiteral("sex"));
    m.grade = r.field(QStringLiteral("levelname"));
    // With no grade named, the member gets the first of the shop's list. This has to happen before
    // the points are worked out, since Rate depends on it.
    if (m.grade.isEmpty() && !d.grades.isEmpty()) m.grade = d.grades.first().name;
    m.joined = Today();
    m.memo = r.field(QStringLiteral("memot"));
    m.extra[QStringLiteral("levelfrozen")] = r.field(QStringLiteral("levelfrozen"));
    m.extra[QStringLiteral("pointcheck")] = r.field(QStringLiteral("pointcheck"));
    m.extra[QStringLiteral("birthcheck")] = r.field(QStringLiteral("birthcheck"));
    const QString snst = r.field(QStringLiteral("snst"));
    for (const char* tag : {"snsi", "snsf", "snsb", "snse"}) {
        const QString t = QString::fromLatin1(tag);
        // The four flags arrive in one text as tag[Y]tag: "snsi[Y]snsi" sets snsi to "Y", and a
        // tag that is absent or holds something else becomes "N".
        m.extra[t] = snst.contains(t + QStringLiteral("[Y]") + t) ? QStringLiteral("Y") : QStringLiteral("N");
    }
    // Runs before today's purchase is booked, so the ledger lists the earlier savings first.
    TakeEarlierSavings(d, m);
    const QString amount = r.field(QStringLiteral("totalPrice"));
    const long points = Earned(amount, Rate(d, m.grade, r.field(QStringLiteral("paytype"))));
    if (points > 0) {
        m.points += points;
        m.visits = 1;
        m.totalSpent = long(amount.toDouble());
        m.ledger.push_back({d.newNumber(), Now(), QStringLiteral("적립"), points, m.totalSpent, QString(), QString()});
    }
    const int a = AccountIndex(d, phone);
    // The phone moves from the accounts to the members, so it is not kept in both lists.
    if (a >= 0) d.accounts.removeAt(a);
    // The mark is used up: another registration with code needs a new send, which the 180 seconds
    // no longer hold back.
    d.settings.remove(kSignupSent + phone);
    d.members.push_back(m);
    return Reply::text(QStringLiteral("회원 등록 완료"));
}

// A number alone, or a registration without name or birthday: an associate member, shown as
// "임시" until the person completes the account.
Reply Associate(const Request& r, ShopData& d) {
    // Needs neither code nor name, and takes the points as given instead of working them out from
    // a purchase.
    const QString phone = Digits(r.field(QStringLiteral("phonet")));
    if (InShop(d, phone)) return Reply::text(QStringLiteral("코드있어"));
    if (phone.size() < 10) return Reply::text(QStringLiteral("실패"));
    ShopMember m;
    m.number = d.newNumber();
    m.phone = phone;
    m.name = QStringLiteral("임시");
    m.sex = QStringLiteral("임시");
    m.grade = QStringLiteral("준회원");
    m.joined = Today();
    QString memo = r.field(QStringLiteral("memotext"));
    // The "\r\n" pairs must go first; replacing "\n" alone beforehand would leave a stray "\r" in
    // the memo.
    m.memo = memo.replace(QStringLiteral("\r\n"), QStringLiteral("!줄바꿈!")).replace(QLatin1Char('\n'), QStringLiteral("!줄바꿈!"));
    // Assigned before TakeEarlierSavings adds to it; the other way round the earlier savings would
    // be overwritten. With 100 here and 450 waiting the member starts at 550. Text that is no
    // number gives 0.
    m.points = r.field(QStringLiteral("SavingText")).toLong();
    TakeEarlierSavings(d, m);
    d.members.push_back(m);
    return Reply::text(QStringLiteral("가입 성공"));
}

}  // namespace

void RegisterShopRegister(SampleShop& shop) {
    ShopMember account;
    account.number = QStringLiteral("A1");
    account.name = QStringLiteral("정하늘");
    account.phone = QStringLiteral("01033334444");
    account.birthday = QStringLiteral("19950420");
    account.sex = QStringLiteral("여성");
    shop.data().accounts.push_back(account);
    // One saving of 450 points on a purchase of 9000, so CheckPhone has an account with something
    // waiting to show.
    shop.data().earlierSavings[QStringLiteral("01033334444")] = {
        {QStringLiteral("A2"), QStringLiteral("2024-04-02 13:20:00"), QStringLiteral("적립"), 450, 9000, {}, {}}};

    shop.on(QStringLiteral("/program/CheckPhone.php"), CheckPhone);
    shop.on(QStringLiteral("/program/RecommendPhoneShop.php"), Invite);
    shop.on(QStringLiteral("/program/RecommendPhoneShopRefresh.php"), InviteAgain);
    shop.on(QStringLiteral("/program/SendComfirmNumberSignUp.php"), SignupCode);
    // A handler takes only the request and the data, so the two lambdas supply the flag that
    // separates these endpoints.
    shop.on(QStringLiteral("/program/MemberAddNoSec.php"), [](const Request& r, ShopData& d) { return AddMember(r, d, true); });
    shop.on(QStringLiteral("/program/MemberAddNoSecNoConfirm.php"),
            [](const Request& r, ShopData& d) { return AddMember(r, d, false); });
    shop.on(QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php"), Associate);
    // The code re-send is shared with the counter's member confirmation.
    const SampleShop::Endpoint counterResend = shop.endpoint(QStringLiteral("/program/SendComfirmNumberRefresh.php"));
    // Replaces the handler fetched just above, so that one must be registered before this function
    // runs, or there is nothing to fall back on. It is captured by value because the local
    // variable ends with this function.
    shop.on(QStringLiteral("/program/SendComfirmNumberRefresh.php"), [counterResend](const Request& r, ShopData& d) {
        if (r.field(QStringLiteral("checks")) == QStringLiteral("관리회원추가")) {
            // Overwrites the time without testing the 180 seconds, so a re-send is accepted at
            // once and starts the wait anew.
            d.settings[kSignupSent + Digits(r.field(QStringLiteral("phonet")))] = QDateTime::currentDateTime().toString(Qt::ISODate);
            return Reply::text(QStringLiteral("재전송 성공"));
        }
        return counterResend ? counterResend(r, d) : Reply::text(QStringLiteral("실패"));
    });
}
