#pragma once
// The counter's rules kept apart from its window: the shop's point rules, the values of the
// purchase being prepared, the points preview, the payment split, the keypad's writes and the
// reading of the member's coupons. Nothing here does I/O; the screen wires it to its controls.
#include <QColor>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

// The shop's accumulation and use rules, held as the server wrote them.
struct ShopPointRules {
    QString storeIfUsed;  // PointUSEYN: "N" = no rate accumulation when points or a coupon are used
    QString payType;      // PointUSE: "1" = base less used points and coupon discount
    QString storedPoint;  // pointnumbers
    QString needPoint;    // minscore: points a member must hold before using points
    QString perCash;      // pcash, percent
    QString perCard;      // pcard, percent
    QString perCashCard;  // scashcard, percent
};

// What the last preview worked out; the complete request and the day journal read it.
struct CounterTransaction {
    QString usePointText;
    QString confirmText;
    QString couponNum;
    QString couponName;
    QString couponDiscountText;
    QString couponDiscount;
    QString couponSavingText;
    QString couponSaving;
    qint32 savePoint = 0;
    qint32 usePoint = 0;
    qint32 afterPoint = 0;
    // The last calculation failed before the points it books were known (a sum, a difference
    // or the points beyond 32 bits): the completion is refused.
    bool failed = false;
};

// The one counter's module values, under the names the rest of the counter uses.
extern ShopPointRules gMvkRules;
extern CounterTransaction gMvkTx;
extern QString& gMvk_StoreIfUsed;
extern QString& gMvk_PayType;
extern QString& gMvk_StoredPoint;
extern QString& gMvk_NeedPoint;
extern QString& gMvk_PerCash;
extern QString& gMvk_PerCard;
extern QString& gMvk_PerCashCard;
extern QString& gMvk_UsePointText;
extern QString& gMvk_ConfirmText;
extern QString& gMvk_CouponNum;
extern QString& gMvk_CouponName;
extern QString& gMvk_CouponDiscountText;
extern QString& gMvk_CouponDiscount;
extern QString& gMvk_CouponSavingText;
extern QString& gMvk_CouponSaving;
extern qint32& gMvk_SavePoint;
extern qint32& gMvk_UsePoint;
extern qint32& gMvk_AfterPoint;

// Empties the rules and the transaction values (the member reset).
void ClearCounterValues();

// One row of the member's coupon grid as the preview reads it.
struct CounterCouponCells {
    QString num;       // column 1
    QString name;      // column 2
    QString discount;  // column 4
    QString saving;    // column 5
    QString use;       // column 8, "1" when ticked
};

// Everything the preview reads, as the controls hold it.
struct PointsPreviewInputs {
    QString amount, cash, card, cashReceipt, points, confirm;  // txt입력(0..5)
    QString totalPoints;                                       // caption of lbl총포인트
    QVector<CounterCouponCells> coupons;
    ShopPointRules rules;
};

inline const QColor kPreviewMismatchColour{192, 0, 0};
inline const QColor kPreviewResultColour{0, 0, 192};

struct PointsPreviewResult {
    QString line;   // the caption of lbl메시지 (as far as it got)
    QColor colour;  // set with a mismatch or a result
    bool mismatch = false;
    bool tooLarge = false;  // an amount box or the sum of the parts beyond 32 bits: the line is the refusal
    bool failed = false;    // the calculation failed somewhere: the screen logs the error line
    QString failure;        // what failed
};

inline constexpr const char* kAmountMismatchLine = "[구매금액]이 [현금]+[카드]+[현금영수증]의 합계와 다름!!!";

// The points preview of one purchase. Writes the transaction values into tx (left untouched on a
// mismatch or an amount beyond 32 bits; on a failure those written so far keep their new
// content). Rates and the member's points are read as the shared conversions read them: a text
// that is no number counts as 0, a negative rate gives negative points. A figure it cannot work
// out shows as "?": beyond 32 bits before the points are known, in the mismatch colour, with
// tx.failed set to keep the completion from going out; the points after the purchase alone,
// in the result colour, and the purchase may still be booked.
PointsPreviewResult 마일리지_계산(const PointsPreviewInputs& in, CounterTransaction& tx);

// A coupon's discount or saving text in won or points: "2,000원" -> "2,000", "10%" -> the share
// of the purchase amount; empty when it gives nothing.
QString CouponValue(const QString& text, const QString& amountField);


// What an amount box keeps of a typed or pasted text: its digits and the thousands commas
// the keypad writes ("12,000원" -> "12,000", "abc12x" -> "12").
QString AmountBoxText(const QString& text);

// Why a completion must not go out, or empty when it may. boxes are txt입력(0..4) (amount,
// cash, card, cash receipt, points); usePoint and couponNum what the last preview kept. Refused:
// a box or the sum of the payment beyond the 32-bit range, an amount that is not the sum of its
// parts, and a purchase without amount, points or coupon (nothing to book).
QString CompletionRefusal(const QString (&boxes)[5], qint32 usePoint, const QString& couponNum);
inline constexpr const char* kAmountTooLarge = "금액이 너무 큽니다!\r\n2,147,483,647 이하로 입력해주세요.";
inline constexpr const char* kAmountMismatch = "[구매금액]이 [현금]+[카드]+[현금영수증]의 합계와 다릅니다!";
inline constexpr const char* kNothingToBook = "[구매금액]을 입력해주세요!";
// The member's read failed: no code is sent for, nor checked against, a member the counter could
// not show. The instruction line says it short; a press on 인증번호 전송 says it whole.
inline constexpr const char* kCodeNeedsMemberLine = "회원 정보를 읽지 못했습니다: 다시 조회한 뒤 인증하세요";
inline constexpr const char* kCodeNeedsMember =
    "회원 정보를 읽지 못해 인증번호를 보내거나 확인할 수 없습니다.\r\n회원을 다시 조회해주세요.";
// The shop's rates gave no points that can be booked (the calculation failed).
inline constexpr const char* kPointsNotComputed =
    "매장의 적립 기준으로 포인트를 계산할 수 없어 계산 완료를 하지 않았습니다.\r\n회원을 다시 조회한 뒤 다시 시도해주세요.";

// Where to look after a booking or cancellation whose request got no answer (the second line of
// NoAnswerText): it may or may not have reached the server, so the user looks before trying
// again (it is never sent a second time). subject and object carry their particles:
// ("적립/사용이", "포인트를").
QString WhereToLookAfter(const QString& subject, const QString& object);

// The pay type sent with a purchase: "카드", "현금영수증" or "현금".
QString CounterPayType(const QString& cash, const QString& card, const QString& cashReceipt);

// The split of the payment parts after part i (1 cash, 2 card, 3 cash receipt) changed.
// v holds the six boxes read as numbers; returns the new v(1..3).
struct PaymentParts {
    qint32 cash = 0, card = 0, cashReceipt = 0;
};
PaymentParts SplitPayment(int changed, const qint32 v[6]);

// The points box is locked while the shop's minimum exceeds the member's total points.
bool PointsEntryLocked(const QString& needPoint, const QString& totalPointsCaption);

// The keypad's writes. Field 0 is the search line, 1..5 amounts, 6 the confirmation code.
// Digit keys 0..9, 10 "00", 11 "000".
QString KeypadDigitText(int key, int field, const QString& text, bool fresh);
// Backspace.
QString KeypadBackspaceText(int field, const QString& text);
// The field after f for the "next field" key.
int KeypadNextField(int field, bool codeFieldVisible);

// The member's coupons and the shop's rules of /program/SearchMember1Detail5.php.
struct CounterCouponRow {
    QString num, name, discount, saving, gift, period;
};
inline constexpr const char* kCouponRulesPath = "/program/SearchMember1Detail5.php";
QVector<CounterCouponRow> ReadCounterCoupons(const QString& reply);
// Reads the seven rule tags into rules; a missing tag leaves its value.
void ReadShopPointRules(const QString& reply, ShopPointRules& rules);
// The reply holds at least one of those tags.
bool HasShopPointRules(const QString& reply);
// "D" -> time1 " ~ " time2, "0" -> "당일", else timeText "일간".
QString CouponPeriodText(const QString& timeText, const QString& time1, const QString& time2);

// The counter card's birthday: 12 characters c1..c12 -> "c1c2c3c4-c5c6-c7c8 (c10)"; else as is.
QString CounterBirthday(const QString& birthday);

// Whether a searched text is a member barcode: 16 or more characters and its first and last
// character together read as a number.
bool LooksLikeMemberBarcode(const QString& searched);
