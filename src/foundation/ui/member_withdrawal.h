#pragma once
// Withdrawal of a member from the shop's programme, shared by the member list and the counter.
#include <QString>

#include "foundation/member_withdrawal_rules.h"

class QWidget;

// Asks, posts the withdrawal and, with pending orders, asks again before the forced request.
// withdrawn becomes true when the server confirms it. screenName names the caller in the error
// line. True except when a failure is trapped before the first reply was read.
bool 회원탈퇴_처리(const QString& screenName, const QString& mnum, bool& withdrawn, QWidget* parent = nullptr);

// The same for screens that only need the outcome: withdrawn, when given, is set to it.
bool WithdrawMember(const QString& owner, const QString& memberNum, QWidget* parent, bool* withdrawn = nullptr);
