#pragma once
// The rules of the targeted send panel the three analysis result screens carry: the size
// counter, the recipients, the request body and the checks before the question.
#include <QString>

#include "foundation/lib_winhttp.h"

class SpreadGrid;

namespace targeted_send {

// The text box holds LF; the panel counts, keeps and sends CR LF.
QString WithCrLf(const QString& boxText);
QString WithLf(const QString& text);

// The length of URLEncodeBytes(text): 2 for each UTF-16LE byte below 16, 3 for every other.
int EncodedSize(const QString& text);

// The kind and the size counter for a message text (CR LF form). couponItem is the coupon
// list's item: 0 "선택안함", -1 none, from 1 a coupon. Below 91 ANSI bytes the counter shows
// the ANSI length; from there on the encoded size, refused above limit (the counter and the
// remembered text then stay as they were; the kind becomes "LMS").
struct Measure {
    QString kind;      // "SMS" or "LMS"
    QString sizeText;  // n " Byte"; empty when refused
    bool accepted = true;
};
Measure MeasureMessage(const QString& text, int couponItem, int limit);
// The refusals of the two limits.
QString LimitText(int limit);  // "3000 Byte 이상은 작성하실 수 없습니다." ...

// How a coupon description becomes couponText: the cycle and theme panels replace every LF
// (the CR of an inner line break stays), the multi panel every CR LF (its closing lone LF stays).
enum class CouponTextRule { EveryLf, CrLf };
QString CouponTextField(const QString& description, CouponTextRule rule);

// A mobile number a message can go to: at least 10 digits once "-" is removed (01X and seven
// or eight more); an empty or shorter one would be charged for nothing.
bool IsSendablePhone(const QString& phone);

// The picked rows of the result grid, top to bottom: a row whose column 2 reads as the number
// 1 adds "b[" column 1 "]b" "a[" column 5 without "-" "]a", unless its phone cannot take a
// message (it is counted in leftOut instead).
struct Recipients {
    qint64 count = 0;
    qint64 leftOut = 0;
    QString text;
};
Recipients CollectRecipients(const SpreadGrid& grid);
// The question before a send: "전송하시겠습니까?", first naming the picked members left out.
QString SendQuestion(qint64 leftOut);

// TargetedSendRequest: ID, PassWord, bytec, sendphonetext, groupText, couponNum, couponText,
// sendTEXT (the three texts through URLEncodeUTF8).
RequestBody SendRequestBody(const QString& message, const QString& recipients, const QString& groupText, const QString& couponNum,
                            const QString& couponDescription, CouponTextRule rule);

// 20 per SMS recipient, 45 per recipient of anything else.
bool BalanceCovers(qint64 balance, const QString& kind, qint64 recipients);

// Where to look after a send whose body may have reached the server without a usable answer,
// and the whole text said then (answer: the 200 answer that told nothing; none: no answer came).
QString SendWhereToLook();
QString UnknownOutcomeText(const QString& answer = QString());

}  // namespace targeted_send
