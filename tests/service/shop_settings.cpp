// The sample shop's settings: the shop function record with its five savers, and the point
// policy with its one-rule saver. Values live in ShopData::settings under "fn:" + tag and
// "policy:" + tag; every saver keeps what it got and answers "성공".
//
// A point-policy day count or limit that is not a whole number is refused with "실패", so the
// failure road of the settings screen can be walked.
#include <QRegularExpression>

#include "service/sample_shop.h"

namespace {
using testsvc::Reply;
using testsvc::Request;

const QString kFn = QStringLiteral("fn:");
const QString kPolicy = QStringLiteral("policy:");

// Tags of /Admin/functioncheck.php and of the point policy, in the order the replies list them.
const QStringList kFunctionTags = {"PointGiftYN", "PointGiftType", "PresentMinpoint", "takeoutYN", "zzimYN",
                                   "WaitYN", "DeliveryYN", "mapLink", "maplinkb", "tabletsavingpopupYN",
                                   "AutoLevelDay", "AutoLevelSetting", "AutoUpgrade", "AutoDowngrade"};
const QStringList kPolicyTags = {"PointReg", "PointRegs2", "PointUSE", "PointLimit", "PointUSEYN", "PointBuyType"};

Reply Saved() { return Reply::text(QStringLiteral("저장 성공")); }

bool WholeNumber(const QString& v) { return QRegularExpression(QStringLiteral("^[0-9]+$")).match(v).hasMatch(); }
}  // namespace

void RegisterShopSettings(SampleShop& shop) {
    SampleShop::SeedSettings(shop.data(), kFn,
                             {{"PointGiftYN", "Y"},
                              {"PointGiftType", "0"},
                              {"PresentMinpoint", "1000"},
                              {"takeoutYN", "Y"},
                              {"zzimYN", "N"},
                              {"WaitYN", "Y"},
                              {"DeliveryYN", "N"},
                              {"mapLink", "https://map.example.com/qenta-1001"},
                              {"maplinkb", " buttonnamed[매장 소식]buttonnamed buttonlinked[https://qenta.example.com/shop/1001]"
                                           "buttonlinked buttonlinkedYN[Y]buttonlinkedYN"},
                              {"tabletsavingpopupYN", "Y"},
                              {"AutoLevelDay", "30"},
                              {"AutoLevelSetting", "0"},
                              {"AutoUpgrade", "Y"},
                              {"AutoDowngrade", "N"}});
    SampleShop::SeedSettings(shop.data(), kPolicy,
                             {{"PointReg", "365"},
                              {"PointRegs2", "730"},
                              {"PointUSE", "0"},
                              {"PointLimit", "1000"},
                              {"PointUSEYN", "Y"},
                              {"PointBuyType", "1"}});

    shop.on(QStringLiteral("/Admin/functioncheck.php"), [](const Request&, ShopData& d) {
        return Reply::text(SampleShop::SettingTags(d, kFn, kFunctionTags));
    });
    shop.on(QStringLiteral("/Admin/functioneditpoint.php"), [](const Request& r, ShopData& d) {
        d.settings[kFn + QStringLiteral("PointGiftYN")] = r.field(QStringLiteral("PointGiftYN"));
        d.settings[kFn + QStringLiteral("PointGiftType")] = r.field(QStringLiteral("PointGiftType"));
        return Saved();
    });
    shop.on(QStringLiteral("/Admin/functioneditminpoint.php"), [](const Request& r, ShopData& d) {
        d.settings[kFn + QStringLiteral("PresentMinpoint")] = r.field(QStringLiteral("minpoint"));
        return Saved();
    });
    shop.on(QStringLiteral("/Admin/functioneditmaplink.php"), [](const Request& r, ShopData& d) {
        d.settings[kFn + QStringLiteral("mapLink")] = r.field(QStringLiteral("link"));
        return Saved();
    });
    shop.on(QStringLiteral("/Admin/functioneditmaplinkb.php"), [](const Request& r, ShopData& d) {
        d.settings[kFn + QStringLiteral("maplinkb")] = r.field(QStringLiteral("maplinkb"));
        return Saved();
    });
    shop.on(QStringLiteral("/Admin/functionedit.php"), [](const Request& r, ShopData& d) {
        const QMap<QString, QString> keys = {{QStringLiteral("TO"), QStringLiteral("takeoutYN")},
                                             {QStringLiteral("zzim"), QStringLiteral("zzimYN")},
                                             {QStringLiteral("Wait"), QStringLiteral("WaitYN")},
                                             {QStringLiteral("delivery"), QStringLiteral("DeliveryYN")}};
        const QString tag = keys.value(r.field(QStringLiteral("CheckT1")));
        const QString state = r.field(QStringLiteral("CheckT2"));
        if (tag.isEmpty() || (state != QStringLiteral("ON") && state != QStringLiteral("OFF")))
            return Reply::text(QStringLiteral("실패"));
        d.settings[kFn + tag] = state == QStringLiteral("ON") ? QStringLiteral("Y") : QStringLiteral("N");
        return Saved();
    });

    shop.on(QStringLiteral("/program/memberadminloading.php"), [](const Request&, ShopData& d) {
        return Reply::text(SampleShop::SettingTags(d, kPolicy, kPolicyTags));
    });
    shop.on(QStringLiteral("/Admin/memberAdminEdit.php"), [](const Request& r, ShopData& d) {
        const QString key = r.field(QStringLiteral("checks1"));
        const QString value = r.field(QStringLiteral("checks2"));
        // Written under "PointReg2", read back under "PointRegs2".
        const QMap<QString, QString> tags = {{QStringLiteral("PointReg"), QStringLiteral("PointReg")},
                                             {QStringLiteral("PointReg2"), QStringLiteral("PointRegs2")},
                                             {QStringLiteral("PointUSE"), QStringLiteral("PointUSE")},
                                             {QStringLiteral("PointLimit"), QStringLiteral("PointLimit")},
                                             {QStringLiteral("PointUSEYN"), QStringLiteral("PointUSEYN")},
                                             {QStringLiteral("PointBuyType"), QStringLiteral("PointBuyType")}};
        const QString tag = tags.value(key);
        if (tag.isEmpty()) return Reply::text(QStringLiteral("실패"));
        const bool number = key == QStringLiteral("PointReg") || key == QStringLiteral("PointReg2") ||
                            key == QStringLiteral("PointLimit");
        if (number && !WholeNumber(value)) return Reply::text(QStringLiteral("실패"));
        d.settings[kPolicy + tag] = value;
        return Saved();
    });
}
