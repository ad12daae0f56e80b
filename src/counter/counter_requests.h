#pragma once
// Requests of the counter's commands besides the booking itself: the confirmation code, the
// tablet poll, and the phone-number-only registration.
#include <QString>
#include <QVector>
#include <optional>

#include "foundation/change_outcome.h"

class RequestBody;
struct HttpReply;

inline constexpr const char* kConfirmSendPath = "/program/SendComfirmNumber.php";
inline constexpr const char* kConfirmResendPath = "/program/SendComfirmNumberRefresh.php";
inline constexpr const char* kPollPath = "/program/alramsavingLoading.php";
inline constexpr const char* kPollAckPath = "/program/alramsavingState.php";
inline constexpr const char* kPhoneOnlyRegisterPath = "/program/RecommendPhoneShopMoveNoSMS.php";

// The code for the member (checks = "포인트사용인증").
RequestBody ConfirmSendBody(const QString& numt);
// The resend names the member by phone: the card's caption with every "-" removed.
RequestBody ConfirmResendBody(const QString& phoneCaption);
// The code's first answer: "있음" (a code went out already: the resend is offered) tested before
// "성공" (sent).
CallSigns ConfirmSendSigns();
// Whether the code's first answer says a code went out already: "있음" among the service's words
// (a member's data that holds it says nothing), before "성공" if both stand there, and nothing
// else beside it that says something was done ("있음 전송되었습니다" tells nothing). Only then is
// the resend offered.
bool CodeSentBefore(const HttpReply& first);

// One request typed on the shop's accumulation tablet.
struct SavingAlarmRow {
    QString nums;   // the request's number, sent back as numt
    QString type;   // "적립" = accumulation request
    QString phone;  // the number the member typed
};
// One record text of a poll reply (a missing tag is empty for its record).
SavingAlarmRow ReadSavingAlarmRow(const QString& record);
// The balance of the poll reply (0 without smsPoint; nothing when beyond 32 bits).
std::optional<qint32> PollBalance(const QString& reply);
// The pacing line of tick count: the full line every 60th tick, a short one every 6th, else
// empty. maskedBody is the poll body with the password masked.
QString PollPacingLine(qint32 count, const QString& url, const QString& maskedBody, const QString& reply);
RequestBody PollAckBody(const QString& nums);

// Registration of a number as an associate member from the counter.
RequestBody PhoneOnlyRegisterBody(const QString& searched);
