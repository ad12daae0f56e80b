#pragma once
// How a request that changes the shop's data ended, told from its exchange: done (a 200 answer
// with the endpoint's success word), refused (an answer without it, or any other status: never
// a success), not reached (nothing of it can have been taken: try again), or unknown (it may have
// been taken, the answer never came: nothing is offered that would send it again).
#include <QString>

#include "foundation/lib_winhttp.h"

enum class ChangeOutcome { Done, Refused, NotReached, Unknown };

ChangeOutcome OutcomeOf(const HttpReply& reply, const QString& successWord);
// The same for an exchange whose answer names no success word (a picture's upload or delete):
// a 200 answer is done unless it says "실패".
ChangeOutcome OutcomeWithoutSuccessWord(const HttpReply& reply);

// "서버의 응답을 받지 못했습니다." and, on the next line, where to look before trying again
// ("문자 내역을 확인한 뒤 다시 시도해주세요.").
QString NoAnswerText(const QString& whereToLook);
