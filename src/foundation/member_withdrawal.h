#pragma once
// Withdrawal of a member from the shop's programme, shared by the member list and the counter.
#include <QString>

class QWidget;
class RequestBody;

inline constexpr const char* kWithdrawPath = "/program/memberoutShop.php";
inline constexpr const char* kWithdrawForcedPath = "/program/memberoutShopAdmin.php";

RequestBody WithdrawalBody(const QString& mnum);
// The second question when the member still has pending orders: one line per count the reply
// carries, in a fixed order, each after a line feed.
QString WithdrawalPendingQuestion(const QString& reply);

// Asks, posts the withdrawal and, with pending orders, asks again before the forced request.
// withdrawn becomes true when the server confirms it. screenName names the caller in the error
// line. True except when a failure is trapped before the first reply was read.
bool 회원탈퇴_처리(const QString& screenName, const QString& mnum, bool& withdrawn, QWidget* parent = nullptr);

// The same for screens that only need the outcome: withdrawn, when given, is set to it.
bool WithdrawMember(const QString& owner, const QString& memberNum, QWidget* parent, bool* withdrawn = nullptr);
