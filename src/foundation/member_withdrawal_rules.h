#pragma once
// The withdrawal's rules, free of widgets: its requests and the question its reply asks.
#include <QString>

#include "foundation/change_outcome.h"

class RequestBody;

inline constexpr const char* kWithdrawPath = "/program/memberoutShop.php";
inline constexpr const char* kWithdrawForcedPath = "/program/memberoutShopAdmin.php";

RequestBody WithdrawalBody(const QString& mnum);
// The first reply: "대기있음" (pending orders: the second question) tested before "성공", among the
// service's words only (a memo holding it is data); 탈퇴 is the call's own verb ("탈퇴 성공").
CallSigns WithdrawalSigns();
// The forced withdrawal's reply: "성공", 탈퇴 its own verb.
CallSigns ForcedWithdrawalSigns();
// The second question when the member still has pending orders: one line per count the reply
// carries, in a fixed order, each after a line feed.
QString WithdrawalPendingQuestion(const QString& reply);
