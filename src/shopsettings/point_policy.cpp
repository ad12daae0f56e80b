/*
 * Reads the point policy out of a tagged reply and builds the body that saves one rule of it. A
 * tag absent from the reply stays unset throughout, so a caller can leave the matching control
 * alone. RuleFor picks key and value for one setting number, and SaveBody sends them as checks1
 * and checks2.
 */
#include "shopsettings/point_policy.h"

#include "foundation/lib_reply.h"

ShopPointPolicy ReadShopPointPolicy(const QString& reply) {
    ShopPointPolicy p;
    p.PointReg = OptionalTagValue(reply, QStringLiteral("PointReg"));
    p.PointRegs2 = OptionalTagValue(reply, QStringLiteral("PointRegs2"));
    if (p.PointReg) p.PointReg = FromLineBreakMarker(*p.PointReg);
    if (p.PointRegs2) p.PointRegs2 = FromLineBreakMarker(*p.PointRegs2);
    p.PointUSE = OptionalTagValue(reply, QStringLiteral("PointUSE"));
    p.PointLimit = OptionalTagValue(reply, QStringLiteral("PointLimit"));
    p.PointUSEYN = OptionalTagValue(reply, QStringLiteral("PointUSEYN"));
    p.PointBuyType = OptionalTagValue(reply, QStringLiteral("PointBuyType"));
    return p;
}

// With a count of 2, "1" gives 1 and "-1" gives -1, which clears a selection; "2", "1.5" and an
// empty text give nothing.
std::optional<int> PolicyListIndex(const std::optional<QString>& value, int count) {
    if (!value) return std::nullopt;
    bool ok = false;
    const int n = value->trimmed().toInt(&ok);
    if (!ok || n < -1 || n >= count) return std::nullopt;
    return n;
}

namespace point_policy {
const QString kLoadPath = QStringLiteral("/program/memberadminloading.php");
const QString kSavePath = QStringLiteral("/Admin/memberAdminEdit.php");

Rule RuleFor(int n, const Rows& rows) {
    switch (n) {
    case 0: return {QStringLiteral("PointReg"), rows.regDays};
    case 1: return {QStringLiteral("PointUSE"), QString::number(rows.useIndex)};
    case 2: return {QStringLiteral("PointLimit"), rows.limit};
    case 3: return {QStringLiteral("PointUSEYN"), rows.accumulateOnUse ? QStringLiteral("Y") : QStringLiteral("N")};
    case 4: return {QStringLiteral("PointBuyType"), QString::number(rows.buyTypeIndex)};
    // Read under "PointRegs2", written under "PointReg2".
    case 13: return {QStringLiteral("PointReg2"), rows.buyDays};
    // The empty key is the caller's signal to send nothing.
    default: return {};
    }
}

RequestBody SaveBody(const Rule& rule) {
    RequestBody b;
    b.add(QStringLiteral("checks1"), rule.key).add(QStringLiteral("checks2"), rule.value);
    return b;
}
}  // namespace point_policy
