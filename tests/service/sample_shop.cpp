/*
 * Holds the shop's state and routes each request to the endpoint registered for its path. The
 * constructor fills the demo data, then runs the areas' registration functions in list order,
 * which store endpoints through on() or onPrefix(). handle() looks for the exact path, then for a
 * prefix, checks the login where the entry asks for it and calls the endpoint with the data. One
 * mutex covers both the endpoint maps and the data while a request is handled, so requests are
 * answered one at a time.
 */
#include "service/sample_shop.h"

namespace {
// Every area's endpoints. An area adds its registration function here and declares it in
// sample_shop.h.
using Registration = void (*)(SampleShop&);
// Order matters because on() replaces an existing entry: an area that takes over part of a path
// must fetch the earlier handler with endpoint() first, and that is empty until the owner has
// registered.
const Registration kAreas[] = {
    RegisterShopLogin,    RegisterShopMembers,   RegisterShopCounter,  RegisterShopCounter2,
    RegisterShopRegister,  // after the counter: it answers part of the code re-send
    RegisterShopMenu,     RegisterShopMenuOrder, RegisterShopSettings, RegisterShopSettings2, RegisterShopPolicy,
    RegisterShopLedgers,  // after the members and the counter: their ledger and gift endpoints grow
    RegisterShopAnalysis, RegisterShopNotices,
    RegisterShopBulk,  // after the members and the registration: it answers part of their endpoints
    RegisterShopGrades,   RegisterShopMessaging,
};
}  // namespace

// The pointer leads into the members vector, so adding or removing members can leave it dangling.
// Null when no member has the number.
ShopMember* ShopData::memberByNumber(const QString& number) {
    for (auto& m : members)
        if (m.number == number) return &m;
    return nullptr;
}

// Compares the text exactly, so dashes must be gone beforehand. An empty string finds the first
// member whose phone is empty.
ShopMember* ShopData::memberByPhone(const QString& phoneDigits) {
    for (auto& m : members)
        if (m.phone == phoneDigits) return &m;
    return nullptr;
}

// Finds switched-off coupons too, such as 204 in the demo data, since the use field is not looked
// at here.
const ShopCoupon* ShopData::coupon(const QString& number) const {
    for (const auto& c : coupons)
        if (c.number == number) return &c;
    return nullptr;
}

const ShopGrade* ShopData::grade(const QString& name) const {
    for (const auto& g : grades)
        if (g.name == name) return &g;
    return nullptr;
}

QString ShopMember::barcode() const {
    const QString own = extra.value(QStringLiteral("barcode"));
    // Two digits, the number padded to ten and four more make 16: member 3001 gets
    // 8800000030010001. A longer number is not cut, so the code would grow.
    return own.isEmpty() ? QStringLiteral("88") + number.rightJustified(10, QLatin1Char('0')) + QStringLiteral("0001") : own;
}

namespace {
ShopCoupon makeCoupon(const char* number, const char* name, const char* name2, const char* timeText) {
    ShopCoupon c;
    c.number = QString::fromUtf8(number);
    c.name = QString::fromUtf8(name);
    c.name2 = QString::fromUtf8(name2);
    c.timeText = QString::fromUtf8(timeText);
    return c;
}

ShopMember makeMember(const char* number, const char* name, const char* phone, const char* grade, const char* birthday,
                      const char* sex, const char* joined, long points, long visits, long spent) {
    ShopMember m;
    m.number = QString::fromUtf8(number);
    m.name = QString::fromUtf8(name);
    m.phone = QString::fromUtf8(phone);
    m.grade = QString::fromUtf8(grade);
    m.birthday = QString::fromUtf8(birthday);
    m.sex = QString::fromUtf8(sex);
    m.joined = QString::fromUtf8(joined);
    m.points = points;
    m.visits = visits;
    m.totalSpent = spent;
    return m;
}
}  // namespace

ShopData DemoShopData() {
    ShopData d;
    // Members refer to a grade by its name, the second value here, so both must be spelled alike
    // for grade() to find it.
    d.grades = {
        {QStringLiteral("21"), QStringLiteral("일반"), 0, 5, 3, 4, QStringLiteral("1"), {3, 2, 2.5}, {2, 1, 1.5}},
        {QStringLiteral("22"), QStringLiteral("실버"), 5000, 6, 4, 5, QStringLiteral("2"), {4, 3, 3.5}, {3, 2, 2.5}},
        {QStringLiteral("23"), QStringLiteral("골드"), 20000, 8, 5, 6, QStringLiteral("3"), {6, 4, 5}, {5, 3, 4}},
    };
    d.associateRates = {"2", "1", "1.5", "1", "0.5", "1", "0", "0", "0"};
    ShopCoupon welcome = makeCoupon("201", "웰컴쿠폰", "가입 축하", "30");
    welcome.discountYN = QStringLiteral("Y");
    welcome.discount = QStringLiteral("1000원");
    ShopCoupon coffee = makeCoupon("202", "아메리카노", "음료 1잔", "D");
    coffee.giftYN = QStringLiteral("Y");
    coffee.giftText = QStringLiteral("아메리카노 1잔");
    coffee.time1 = QStringLiteral("2024-01-01");
    coffee.time2 = QStringLiteral("2030-12-31");
    ShopCoupon birthday = makeCoupon("203", "생일적립", "생일 2배", "0");
    birthday.savingYN = QStringLiteral("Y");
    birthday.saving = QStringLiteral("500원");
    ShopCoupon old = makeCoupon("204", "지난행사", "", "0");
    old.use = QStringLiteral("N");
    d.coupons = {welcome, coffee, birthday, old};

    ShopMember kim = makeMember("3001", "김민수", "01012345678", "실버", "1985-03-14", "M", "2023-05-02", 12500, 23, 284000);
    kim.coupons = {{QStringLiteral("9001"), QStringLiteral("201"), QStringLiteral("2030-12-31"), false},
                   {QStringLiteral("9002"), QStringLiteral("202"), QStringLiteral("2030-12-31"), false}};
    // Points are set on their own and are not the ledger's sum: 1200 - 3000 is -1800, while this
    // member holds 12500.
    kim.ledger = {{QStringLiteral("7001"), QStringLiteral("2024-03-01 12:10:00"), QStringLiteral("적립"), 1200, 24000, {}},
                  {QStringLiteral("7002"), QStringLiteral("2024-03-08 18:40:00"), QStringLiteral("사용"), -3000, 0, {}}};
    ShopMember lee = makeMember("3002", "이영희", "01098765432", "골드", "1990-11-02", "F", "2022-01-15", 58300, 71, 1234000);
    lee.coupons = {{QStringLiteral("9003"), QStringLiteral("203"), QStringLiteral("2030-12-31"), false}};
    d.members = {kim, lee, makeMember("3003", "박지훈", "01055551234", "일반", "2001-07-30", "M", "2024-02-20", 800, 2, 16000),
                 makeMember("3004", "최수진", "01077778888", "일반", "1978-12-25", "F", "2023-11-11", 0, 1, 9000)};
    return d;
}

SampleShop::SampleShop() : m_data(DemoShopData()) {
    for (Registration r : kAreas) r(*this);
}

// Takes the lock itself, so an endpoint, which runs under the same non-recursive mutex, must not
// call it.
void SampleShop::on(const QString& path, Endpoint endpoint, bool needsLogin) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_endpoints.insert(path, Entry{std::move(endpoint), needsLogin});
}

void SampleShop::onPrefix(const QString& prefix, Endpoint endpoint, bool needsLogin) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_prefixes.insert(prefix, Entry{std::move(endpoint), needsLogin});
}

testsvc::Reply SampleShop::handle(const testsvc::Request& request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_endpoints.constFind(request.path);
    if (it == m_endpoints.constEnd()) {
        // The longest prefix that fits.
        it = m_prefixes.constEnd();
        // With prefixes /a/ and /a/b/, the path /a/b/1.png goes to /a/b/. There are no ties, as
        // two fitting prefixes of equal length would be the same key.
        for (auto p = m_prefixes.constBegin(); p != m_prefixes.constEnd(); ++p)
            if (request.path.startsWith(p.key()) && (it == m_prefixes.constEnd() || p.key().size() > it.key().size())) it = p;
        if (it == m_prefixes.constEnd()) return testsvc::Reply::text(QStringLiteral("Not Found"), 404);
    }
    // An unknown path has already got its 404, whatever login it carried.
    if (it->needsLogin && !LoggedIn(request, m_data)) return LoginFailure();
    return it->endpoint(request, m_data);
}

bool SampleShop::LoggedIn(const testsvc::Request& request, const ShopData& data) {
    return request.field(QStringLiteral("ID")) == data.loginId && request.field(QStringLiteral("PassWord")) == data.password;
}

testsvc::Reply SampleShop::LoginFailure() { return testsvc::Reply::text(QStringLiteral("실패")); }

// Tag num with value 3001 gives num[3001]num.
QString SampleShop::Tag(const QString& tag, const QString& value) {
    return tag + QLatin1Char('[') + value + QLatin1Char(']') + tag;
}

// 01012345678 becomes 010-1234-5678 and 0111234567 becomes 011-123-4567. Texts of other lengths,
// the empty one included, come back unchanged.
QString SampleShop::WithDashes(const QString& digits) {
    if (digits.size() == 11) return digits.left(3) + '-' + digits.mid(3, 4) + '-' + digits.mid(7);
    if (digits.size() == 10) return digits.left(3) + '-' + digits.mid(3, 3) + '-' + digits.mid(6);
    return digits;
}

void SampleShop::SeedSettings(ShopData& d, const QString& prefix, const QList<QPair<QString, QString>>& values) {
    // Prefix and tag are joined with nothing between them, and a value already stored under that
    // key is overwritten.
    for (const auto& [tag, value] : values) d.settings.insert(prefix + tag, value);
}

QString SampleShop::SettingTags(const ShopData& d, const QString& prefix, const QStringList& tags) {
    QStringList out;
    // A tag stored with an empty value is still written, as tag[]tag, because the test is for the
    // key.
    for (const QString& tag : tags)
        if (d.settings.contains(prefix + tag)) out << Tag(tag, d.settings.value(prefix + tag));
    return out.join(QLatin1Char(' '));
}
