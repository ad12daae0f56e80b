#pragma once
// The withdrawal's rules, free of widgets: its requests and the question its reply asks.
#include <QString>

class RequestBody;

inline constexpr const char* kWithdrawPath = "/program/memberoutShop.php";
inline constexpr const char* kWithdrawForcedPath = "/program/memberoutShopAdmin.php";

RequestBody WithdrawalBody(const QString& mnum);
// The second question when the member still has pending orders: one line per count the reply
// carries, in a fixed order, each after a line feed.
QString WithdrawalPendingQuestion(const QString& reply);
