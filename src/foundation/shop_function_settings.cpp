/*
 * Turns the service's reply into a settings record and builds the requests that write single
 * settings back. One table of tag names drives both the reading of the record and the list of its
 * reserved tags, so the two stay in step. The link button is a value nested in one field of that
 * record, taken apart and put together by a pair of functions that must agree on its three tags.
 * The savers only return a name, a path and a body; sending them is the caller's part.
 */
#include "foundation/shop_function_settings.h"

#include "foundation/lib_reply.h"

namespace {
// Pairs each tag with the member that receives it, by pointer to member. A setting added here is
// both read and listed in RecordTags; one added to the struct alone would stay empty.
const struct {
    const char* tag;
    std::optional<QString> ShopFunctionSettings::*field;
} kTags[] = {
    {"PointGiftYN", &ShopFunctionSettings::PointGiftYN},
    {"PointGiftType", &ShopFunctionSettings::PointGiftType},
    {"PresentMinpoint", &ShopFunctionSettings::PresentMinpoint},
    {"takeoutYN", &ShopFunctionSettings::takeoutYN},
    {"zzimYN", &ShopFunctionSettings::zzimYN},
    {"WaitYN", &ShopFunctionSettings::WaitYN},
    {"DeliveryYN", &ShopFunctionSettings::DeliveryYN},
    {"mapLink", &ShopFunctionSettings::mapLink},
    {"maplinkb", &ShopFunctionSettings::maplinkb},
    {"tabletsavingpopupYN", &ShopFunctionSettings::tabletsavingpopupYN},
    {"AutoLevelDay", &ShopFunctionSettings::AutoLevelDay},
    {"AutoLevelSetting", &ShopFunctionSettings::AutoLevelSetting},
    {"AutoUpgrade", &ShopFunctionSettings::AutoUpgrade},
    {"AutoDowngrade", &ShopFunctionSettings::AutoDowngrade},
};
}  // namespace

ShopFunctionSettings ReadShopFunctionSettings(const QString& reply) {
    ShopFunctionSettings s;
    // This one tag decides for the whole record: a reply with PointGiftYN but no zzimYN leaves
    // every field empty.
    s.present = HasMarker(reply, QStringLiteral("zzimYN"));
    if (!s.present) return s;
    for (const auto& t : kTags) s.*t.field = OptionalTagValue(reply, QString::fromLatin1(t.tag));
    return s;
}

bool IsYes(const std::optional<QString>& flag) { return flag && *flag == QStringLiteral("Y"); }

MapLinkButton ReadMapLinkButton(const QString& maplinkb) {
    return {OptionalTagValue(maplinkb, QStringLiteral("buttonnamed")), OptionalTagValue(maplinkb, QStringLiteral("buttonlinked")),
            OptionalTagValue(maplinkb, QStringLiteral("buttonlinkedYN"))};
}

// Each value stands between its tag's opening and closing mark, under the names ReadMapLinkButton
// looks up: a tag renamed here must be renamed there and in LinkButtonTags.
QString MapLinkButtonValue(const QString& name, const QString& link, bool shown) {
    return QStringLiteral(" buttonnamed[") + name + QStringLiteral("]buttonnamed buttonlinked[") + link +
           QStringLiteral("]buttonlinked buttonlinkedYN[") + (shown ? QStringLiteral("Y") : QStringLiteral("N")) +
           QStringLiteral("]buttonlinkedYN");
}

namespace shop_functions {
const QString kLoadPath = QStringLiteral("/Admin/functioncheck.php");

const QStringList& RecordTags() {
    // Built once, on the first call, so the reference handed out stays valid for later callers.
    static const QStringList tags = [] {
        QStringList t;
        for (const auto& k : kTags) t << QString::fromLatin1(k.tag);
        return t;
    }();
    return tags;
}

const QStringList& LinkButtonTags() {
    static const QStringList tags = RecordTags() + QStringList{QStringLiteral("buttonnamed"), QStringLiteral("buttonlinked"),
                                                               QStringLiteral("buttonlinkedYN")};
    return tags;
}

QString OnOffKey(int row) {
    switch (row) {
    case 1: return QStringLiteral("TO");
    case 2: return QStringLiteral("zzim");
    case 3: return QStringLiteral("Wait");
    case 4: return QStringLiteral("delivery");
    default: return {};
    }
}

// False means off, a missing tag or a row outside 1 to 4; a caller that must tell these apart has
// to look at the field itself.
bool RowState(const ShopFunctionSettings& s, int row) {
    switch (row) {
    case 1: return IsYes(s.takeoutYN);
    case 2: return IsYes(s.zzimYN);
    case 3: return IsYes(s.WaitYN);
    case 4: return IsYes(s.DeliveryYN);
    default: return false;
    }
}

Save GiftSave(bool giftOn, bool allMembersChosen) {
    RequestBody b;
    b.add(QStringLiteral("PointGiftYN"), giftOn ? QStringLiteral("Y") : QStringLiteral("N"))
        .add(QStringLiteral("PointGiftType"), allMembersChosen ? QStringLiteral("0") : QStringLiteral("1"));
    return {QStringLiteral("Save_포인트_선물가능"), QStringLiteral("/Admin/functioneditpoint.php"), b};
}

// The key sent is "minpoint", though the record returns the setting as PresentMinpoint.
Save MinPointSave(qint64 points) {
    RequestBody b;
    b.add(QStringLiteral("minpoint"), points);
    return {QStringLiteral("Save_최소포인트"), QStringLiteral("/Admin/functioneditminpoint.php"), b};
}

Save MapLinkSave(const QString& link) {
    RequestBody b;
    b.add(QStringLiteral("link"), link);
    return {QStringLiteral("Save_매장지도_링크"), QStringLiteral("/Admin/functioneditmaplink.php"), b};
}

Save MapLinkButtonSave(const QString& name, const QString& link, bool shown) {
    RequestBody b;
    b.add(QStringLiteral("maplinkb"), MapLinkButtonValue(name, link, shown));
    return {QStringLiteral("Save_매장링크"), QStringLiteral("/Admin/functioneditmaplinkb.php"), b};
}

// The switch goes out as ON or OFF, while the record tells it as Y: row 2 switched on sends
// CheckT1 "zzim" and CheckT2 "ON". The row must be 1 to 4, since OnOffKey has no key for another.
Save OnOffSave(int row, bool on) {
    RequestBody b;
    b.add(QStringLiteral("CheckT1"), OnOffKey(row)).add(QStringLiteral("CheckT2"), on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    return {QStringLiteral("Save_OnOff"), QStringLiteral("/Admin/functionedit.php"), b};
}
}  // namespace shop_functions
