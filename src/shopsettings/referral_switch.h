#pragma once
// The referral switch of the 기본설정 tab: it reads the shop's referral record
// (/vbPHP/ShopRecommendLoading.php) and sends it back unchanged with a new running flag
// (/program/ShopRecommendEdit.php). The tab keeps the record as the request tail it sends.
#include <QString>
#include <optional>

namespace referral_switch {
extern const QString kLoadPath;
extern const QString kSavePath;

// "&eventName=" ... "&benefitText2=" with the values as received (escaped like every value);
// a field the reply lacks is left out, name and all. Empty for a reply with none of them.
QString Tail(const QString& reply);
// Running when `YNS` is "Y"; nothing when the reply has no `YNS`.
std::optional<bool> Running(const QString& reply);
// The login fields, the tail and "&YNs=" yns.
QString SaveBody(const QString& tail, const QString& yns);
}  // namespace referral_switch
