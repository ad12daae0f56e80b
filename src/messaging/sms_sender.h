#pragma once
// The sender of the two SMS dialogs: a request object of its own for each send (its default
// time-outs), the body as code page 949 bytes with its length in a header of its own, and never
// a second attempt, so a message is never sent twice.
#include <QString>

#include "foundation/lib_winhttp.h"

// Posts the body to gServerBaseUrl + path and returns how the exchange ended: the reply with
// its status, or a transport failure and whether the body may have reached the service.
// Writes "Send_문자() ... " URL "?" masked body and "Send_문자() ... ResponseStr:" CR LF reply
// (as received; empty after a transport failure) to "_WinHttp".
HttpReply SendSms(const QString& path, const RequestBody& body);

// Tests may shorten the four time-outs of the sender (0: the request object's defaults).
void SetSmsSenderTimeout(int ms);
int SmsSenderTimeout();

// The code every member SMS carries (sendTEXT2): [Messaging] SmsCode of Qenta.ini; never in a
// day log.
QString SmsCode();
