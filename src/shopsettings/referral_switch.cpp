/*
 * Carries the shop's referral record through a change of its switch. Tail turns the received
 * fields back into request text, and SaveBody puts the login fields before it and the new flag
 * after it. The flag is read as YNS but written as YNs.
 */
#include "shopsettings/referral_switch.h"

#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"

namespace referral_switch {
const QString kLoadPath = QStringLiteral("/vbPHP/ShopRecommendLoading.php");
const QString kSavePath = QStringLiteral("/program/ShopRecommendEdit.php");

QString Tail(const QString& reply) {
    static const char* const kFields[] = {"eventName",  "time1",      "SaveYN1",     "SaveText1",   "SaveText1s",
                                          "CouponYN1",  "CouponNum1", "benefitText", "SaveYN2",     "SaveText2",
                                          "SaveText2s", "CouponYN2",  "CouponNum2",  "benefitText2"};
    // Starts without login fields because SaveBody puts them in front of the tail; otherwise they
    // would be sent twice.
    RequestBody tail = RequestBody::WithoutLogin();
    for (const char* f : kFields) {
        const QString name = QString::fromLatin1(f);
        if (auto v = OptionalTagValue(reply, name)) tail.add(name, *v);
    }
    return tail.text();
}

std::optional<bool> Running(const QString& reply) {
    const auto v = OptionalTagValue(reply, QStringLiteral("YNS"));
    if (!v) return std::nullopt;
    return *v == QStringLiteral("Y");
}

QString SaveBody(const QString& tail, const QString& yns) {
    return RequestBody().text() + tail + RequestBody::WithoutLogin().add(QStringLiteral("YNs"), yns).text();
}
}  // namespace referral_switch
