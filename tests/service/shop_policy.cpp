// The sample shop's policy: coupon definitions (the list itself is the login area's), SNS
// events and the members' requests under them, the referral rewards and the first-signup event.
// The referral record (ShopRecommendSettings) is kept in ShopData::settings under "recommend:" +
// field; its edit stores every field it gets and answers "성공"; a field the request leaves out
// keeps its value.
#include "service/sample_shop.h"

namespace {

using testsvc::Reply;
using testsvc::Request;

const QString kRecommend = QStringLiteral("recommend:");

QString T(const QString& tag, const QString& value) { return SampleShop::Tag(tag, value); }
QString F(const Request& r, const char* name) { return r.field(QString::fromLatin1(name)); }

ShopCoupon* CouponOf(ShopData& d, const QString& number) {
    for (ShopCoupon& c : d.coupons)
        if (c.number == number) return &c;
    return nullptr;
}

// An SNS event gives the coupon: it cannot be stopped from the coupon tab.
bool GivenByEvent(const ShopData& d, const QString& couponNumber) {
    for (const ShopSnsEvent& e : d.snsEvents)
        if (e.gift == QStringLiteral("쿠폰 지급") && e.giftText == couponNumber) return true;
    return false;
}

Reply OneCoupon(const Request& r, ShopData& d) {
    const ShopCoupon* c = CouponOf(d, F(r, "numt"));
    if (!c) return Reply::text(QStringLiteral("실패"));
    const QList<QPair<QString, QString>> tags = {
        {QStringLiteral("couponname"), c->name},
        {QStringLiteral("editcheck"), GivenByEvent(d, c->number) ? QStringLiteral("X") : QStringLiteral("O")},
        {QStringLiteral("discountYN"), c->discountYN},   {QStringLiteral("discount"), c->discount},
        {QStringLiteral("discounText"), c->discountText}, {QStringLiteral("savingYN"), c->savingYN},
        {QStringLiteral("saving"), c->saving},           {QStringLiteral("giftYN"), c->giftYN},
        {QStringLiteral("giftText"), c->giftText},       {QStringLiteral("timeText"), c->timeText},
        {QStringLiteral("time1"), c->time1},             {QStringLiteral("time2"), c->time2},
        {QStringLiteral("USE"), c->use}};
    QString out;
    for (const auto& [tag, value] : tags) out += T(tag, value) + QLatin1Char(' ');
    return Reply::text(out);
}

void StoreCoupon(const Request& r, ShopCoupon& c) {
    c.name = F(r, "couponname");
    c.discountYN = F(r, "discountYN");
    c.discount = F(r, "discount");
    c.discountText = F(r, "discountText");
    c.savingYN = F(r, "savingYN");
    c.saving = F(r, "saving");
    c.giftYN = F(r, "giftYN");
    c.giftText = F(r, "giftText");
    c.timeText = F(r, "timeText");
    c.time1 = F(r, "time1");
    c.time2 = F(r, "time2");
    c.use = F(r, "USE");
}

Reply NewCoupon(const Request& r, ShopData& d) {
    ShopCoupon c;
    c.number = d.newNumber();
    StoreCoupon(r, c);
    d.coupons.push_back(c);
    return Reply::text(QStringLiteral("성공"));
}

Reply ChangeCoupon(const Request& r, ShopData& d) {
    ShopCoupon* c = CouponOf(d, F(r, "numt"));
    if (!c) return Reply::text(QStringLiteral("실패"));
    StoreCoupon(r, *c);
    return Reply::text(QStringLiteral("성공"));
}

void AddDemoData(ShopData& d) {
    ShopCoupon twoMonths;
    twoMonths.number = QStringLiteral("206");
    twoMonths.name = QStringLiteral("두달 적립쿠폰");
    twoMonths.savingYN = QStringLiteral("Y");
    twoMonths.saving = QStringLiteral("5%");
    twoMonths.timeText = QStringLiteral("60");  // a period the editor's list does not offer
    ShopCoupon spring;
    spring.number = QStringLiteral("207");
    spring.name = QStringLiteral("봄맞이 할인");
    spring.discountYN = QStringLiteral("Y");
    spring.discount = QStringLiteral("2,000원");
    spring.discountText = QStringLiteral("2만원 이상 구매 시");
    spring.timeText = QStringLiteral("D");
    spring.time1 = QStringLiteral("2024-03-01");  // began in the past
    spring.time2 = QStringLiteral("2030-05-31");
    ShopCoupon review;
    review.number = QStringLiteral("208");
    review.name = QStringLiteral("SNS 후기 쿠폰");
    review.giftYN = QStringLiteral("Y");
    review.giftText = QStringLiteral("쿠키 1개");
    review.timeText = QStringLiteral("15");
    for (const ShopCoupon& c : {twoMonths, spring, review})
        if (!d.coupon(c.number)) d.coupons.push_back(c);

    ShopSnsEvent insta;
    insta.number = QStringLiteral("301");
    insta.urlYN = QStringLiteral("Y");
    insta.snsName = QStringLiteral("인스타그램");
    insta.eventName = QStringLiteral("매장 사진 후기");
    insta.gift = QStringLiteral("쿠폰 지급");
    insta.giftText = QStringLiteral("208");
    insta.keyWord = QStringLiteral("#큐엔타!줄바꿈!#샘플매장");
    insta.howT = QStringLiteral("매장 사진을 올리고 링크를 보내주세요");
    if (d.snsEvents.isEmpty()) d.snsEvents.push_back(insta);
}

}  // namespace

void RegisterShopPolicy(SampleShop& shop) {
    shop.on(QStringLiteral("/vbPHP/couponload3.php"), OneCoupon);
    shop.on(QStringLiteral("/program/CouponOrder.php"), NewCoupon);
    shop.on(QStringLiteral("/program/CouponOrderEdit.php"), ChangeCoupon);
    AddDemoData(shop.data());

    SampleShop::SeedSettings(shop.data(), kRecommend,
                             {{"YNS", "Y"},
                              {"eventName", "친구 추천 이벤트"},
                              {"SaveYN1", "Y"},
                              {"SaveText1", "1000원"},
                              {"SaveText1s", "500원"},
                              {"CouponYN1", "N"},
                              {"CouponNum1", "201"},
                              {"SaveYN2", "Y"},
                              {"SaveText2", "5%"},
                              {"SaveText2s", "3%"},
                              {"CouponYN2", "Y"},
                              {"CouponNum2", "202"},
                              {"time1", "0"},
                              {"benefitText", "추천해 주셔서 감사합니다!줄바꿈!1000원 적립"},
                              {"benefitText2", "첫 방문을 환영합니다!줄바꿈!5% 적립"}});

    shop.on(QStringLiteral("/vbPHP/ShopRecommendLoading.php"), [](const Request&, ShopData& d) {
        return Reply::text(SampleShop::SettingTags(
            d, kRecommend,
            {"YNS", "eventName", "SaveYN1", "SaveText1", "SaveText1s", "CouponYN1", "CouponNum1", "SaveYN2", "SaveText2",
             "SaveText2s", "CouponYN2", "CouponNum2", "time1", "benefitText", "benefitText2"}));
    });
    shop.on(QStringLiteral("/program/ShopRecommendEdit.php"), [](const Request& r, ShopData& d) {
        for (const auto& [name, value] : r.fields) {
            const QString field = name == QStringLiteral("YNs") ? QStringLiteral("YNS") : name;
            if (d.settings.contains(kRecommend + field)) d.settings[kRecommend + field] = value;
        }
        return Reply::text(QStringLiteral("성공"));
    });
}
