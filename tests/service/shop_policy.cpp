// The sample shop's point and coupon policy: the referral record (ShopRecommendSettings),
// kept in ShopData::settings under "recommend:" + field. The edit stores every field it gets
// and answers "성공"; a field the request leaves out keeps its value.
#include "service/sample_shop.h"

namespace {
using testsvc::Reply;
using testsvc::Request;

const QString kRecommend = QStringLiteral("recommend:");
}  // namespace

void RegisterShopPolicy(SampleShop& shop) {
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
