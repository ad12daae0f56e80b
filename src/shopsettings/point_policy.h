#pragma once
// The shop's point policy (ShopPointPolicy) of /program/memberadminloading.php and its one-rule
// saves to /Admin/memberAdminEdit.php.
#include <QString>
#include <optional>

#include "foundation/lib_winhttp.h"

struct ShopPointPolicy {
    // A tag the reply lacks stays empty: its control keeps what it showed.
    std::optional<QString> PointReg;      // days accumulated points stay valid ("!줄바꿈!" as CR LF)
    std::optional<QString> PointRegs2;    // days purchased points stay valid (the same)
    std::optional<QString> PointUSE;      // index of "구매총금액" / "받을금액"
    std::optional<QString> PointLimit;    // balance from which points may be used
    std::optional<QString> PointUSEYN;    // "Y": a purchase using points or a coupon still accumulates
    std::optional<QString> PointBuyType;  // index of "할인율적용" / "추가충전적용" / "구입금액그대로"
};
ShopPointPolicy ReadShopPointPolicy(const QString& reply);

// The selection a list takes from a value read as a whole number: an index of a list of
// `count` items, or -1 (no selection); nothing for a missing value, a value that is not a
// whole number, or one outside those (the list keeps its selection).
std::optional<int> PolicyListIndex(const std::optional<QString>& value, int count);

namespace point_policy {
extern const QString kLoadPath;  // /program/memberadminloading.php
extern const QString kSavePath;  // /Admin/memberAdminEdit.php

// The six rows as the user left them.
struct Rows {
    QString regDays;               // 적립포인트 유효기간
    QString buyDays;               // 구매포인트 유효기간
    int useIndex = -1;             // 적립 방법
    QString limit;                 // 포인트 사용
    bool accumulateOnUse = false;  // 사용시 적립
    int buyTypeIndex = -1;         // 포인트 구매시
};
// The rule of setting number n (0 to 4 and 13, the save button's index less 4): its
// `checks1` key and `checks2` value; an empty key for any other number.
struct Rule {
    QString key, value;
};
Rule RuleFor(int n, const Rows& rows);
RequestBody SaveBody(const Rule& rule);
}  // namespace point_policy
