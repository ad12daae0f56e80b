#pragma once
// The sign-in's answer (/program/logins.php), read by the sign-in and by the instant SMS's link:
// "성공" and the shop's tags, which are data there.
#include "foundation/change_outcome.h"

namespace sign_in {

inline constexpr const char* kStoreNumberTag = "번호";
inline constexpr const char* kStoreNameTag = "storename";
inline constexpr const char* kQrCodeTag = "QRC";
inline constexpr const char* kRateTags[] = {"cash", "card", "cashcard"};

CallSigns Signs();
// "성공" anywhere and never denied, with nothing beside it that says no.
bool Succeeded(const QString& reply);

}  // namespace sign_in
