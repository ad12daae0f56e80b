#pragma once
// The two requests that finish a purchase at the counter: the accumulation/use booking and the
// check of a member's SMS code or barcode.
#include <QString>
#include <QStringList>

#include "foundation/change_outcome.h"

class RequestBody;
struct HttpReply;

// The booking's path by the confirmation's length: 0 -> CashNo, 1..9 -> Cash, 10+ -> Barcode.
QString MvkSavingUsePath(const QString& confirm);
RequestBody MvkSavingUseBody(const QString& numt, const QString& paytype, const QString& couponNum, const QString& pointNum,
                             const QString& confirm, qint32 totalPrice);
// The message the counter shows for a booking's 200 reply ("완료" CR LF message on success): the
// text of the marker of MvkSavingUseSigns() that decided, as the booking itself is judged.
QString MvkSavingUseResultText(const QString& reply);

// The call as the completion's log line writes it: "MVK_적립_사용(" member ", " pay type ", "
// coupon ", " points ", " confirmation ", " total ")", the confirmation masked like a password.
QString MvkSavingUseCallText(const QString& numt, const QString& paytype, const QString& couponNum, const QString& pointNum,
                             const QString& confirm, qint32 totalPrice);

// The booking's markers in the order its reply is tested: "완료" (booked), then its refusals (a
// wrong code, too few points or coupons); the first found decides.
CallSigns MvkSavingUseSigns();
// The message of the marker of MvkSavingUseSigns() that decided, "알 수 없는 오류!" for none;
// msgText is a booking's message value (the "!줄바꿈!" markers still in it).
QString MvkSavingUseMarkerText(qsizetype marker, const QString& msgText = QString());
// Books one purchase; returns the result text ("완료" ... on success, "알 수 없는 오류!" for an
// exchange that decided nothing). exchange, when given, receives the exchange itself (so a
// caller can tell a missing answer from a refusal).
QString MVK_적립_사용(const QString& numt, const QString& paytype, const QString& couponNum, const QString& pointNum,
                      const QString& confirm, qint32 totalPrice, HttpReply* exchange = nullptr);

// kind 0 SMS code, 1 member barcode.
QString MvkConfirmCheckPath(int kind);
// True when the service accepts the code for the member.
bool MVK_인증확인(int kind, const QString& numt, const QString& confirm);
