/*
 * Builds, posts and judges two requests: the booking of a purchase and the check of a member's
 * code. Small functions without a network call supply the path, the body, the reply markers and
 * the texts; MVK_적립_사용 and MVK_인증확인 join them around PostLogged. Both have the confirmation masked
 * before they post. Marker numbers link MvkSavingUseSigns to MvkSavingUseMarkerText, so those two
 * have to change together.
 */
#include "counter/lib_mvk.h"

#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"

namespace {
const QString kSuffix = QStringLiteral("_WinHttp_2");
// The request bodies and the log mask share this name; with two names a rename could leave the
// code readable in the log.
const QString kConfirmField = QStringLiteral("confirm");

// The member's SMS code and barcode open the member's points: no day log shows them.
void MaskConfirmInLogs() { AddMaskedField(kConfirmField); }
}  // namespace

QString MvkSavingUsePath(const QString& confirm) {
    // Length alone decides, not the mode chosen on the screen: a 5-character SMS code goes to the
    // Cash path, a 16-digit barcode to the Barcode path.
    if (confirm.isEmpty()) return QStringLiteral("/program/SavingUSECouponCashNo.php");
    if (confirm.size() < 10) return QStringLiteral("/program/SavingUSECouponCash.php");
    return QStringLiteral("/program/SavingUSECouponBarcode.php");
}

RequestBody MvkSavingUseBody(const QString& numt, const QString& paytype, const QString& couponNum, const QString& pointNum,
                             const QString& confirm, qint32 totalPrice) {
    RequestBody body;
    // PHP tells capitals apart in posted names, so PointNum and Typenum must keep their spelling.
    // Typenum is sent with an empty value.
    body.add(QStringLiteral("numt"), numt)
        .add(QStringLiteral("paytype"), paytype)
        .add(QStringLiteral("couponNum"), couponNum)
        .add(QStringLiteral("PointNum"), pointNum)
        .add(QStringLiteral("textType"), QStringLiteral("매장"))
        .add(QStringLiteral("Typenum"), QString())
        .add(QStringLiteral("totalPrice"), QString::number(totalPrice))
        .add(kConfirmField, confirm);
    return body;
}

CallSigns MvkSavingUseSigns() {
    // The position in order is the marker number: 완료 is 0 and 포인트모잘람 is 4. An entry put in between
    // would shift the texts that MvkSavingUseMarkerText picks by number.
    return {.word = QStringLiteral("완료"),
            .order = {{QStringLiteral("완료"), ChangeOutcome::Done},
                      {QStringLiteral("문자열틀림")},
                      {QStringLiteral("최소포인트부족")},
                      {QStringLiteral("쿠폰모잘람")},
                      {QStringLiteral("포인트모잘람")}},
            .messages = {QStringLiteral("msgText")}};
}

QString MvkSavingUseMarkerText(qsizetype marker, const QString& msgText) {
    const QString crlf = QStringLiteral("\r\n");
    // Only marker 0 uses msgText. The refusals have fixed texts, and a number outside 0 to 4 ends
    // in the unknown error.
    switch (marker) {
    case 0: return QStringLiteral("완료") + crlf + FromLineBreakMarker(msgText);
    case 1: return QStringLiteral("인증번호/바코드 오류") + crlf + QStringLiteral("인증번호 또는 바코드를 확인해주세요!");
    case 2: return QStringLiteral("최소포인트 부족") + crlf + QStringLiteral("사용 최소포인트 이상을 입력해주세요!");
    case 3: return QStringLiteral("쿠폰 부족함") + crlf + QStringLiteral("사용된 쿠폰이 부족합니다.");
    case 4: return QStringLiteral("포인트 부족함") + crlf + QStringLiteral("사용된 포인트가 부족합니다.");
    default: return QStringLiteral("알 수 없는 오류!");
    }
}

namespace {
// The text of the marker that decided the exchange by the one rule ("완료" denied, beside a no or
// inside a value decides nothing), with the booking's message.
QString ResultTextOf(qsizetype marker, const QString& reply) {
    QString msg;
    if (marker == 0) GetTagValue(reply, QStringLiteral("msgText"), msg);
    return MvkSavingUseMarkerText(marker, msg);
}
}  // namespace

QString MvkSavingUseResultText(const QString& reply) {
    // Works from the bare text with ReadAnswer, whereas MVK_적립_사용 gives ReadChange the entire
    // reply, HTTP state included.
    return ResultTextOf(ReadAnswer(reply, MvkSavingUseSigns()).marker, reply);
}

QString MvkSavingUseCallText(const QString& numt, const QString& paytype, const QString& couponNum, const QString& pointNum,
                             const QString& confirm, qint32 totalPrice) {
    const QString sep = QStringLiteral(", ");
    // A code of whatever length becomes four asterisks, so the log doesn't give its length away;
    // an empty one stays empty and shows that no code was used.
    return QStringLiteral("MVK_적립_사용(") + numt + sep + paytype + sep + couponNum + sep + pointNum + sep +
           (confirm.isEmpty() ? QString() : QStringLiteral("****")) + sep + QString::number(totalPrice) + QLatin1Char(')');
}

QString MVK_적립_사용(const QString& numt, const QString& paytype, const QString& couponNum, const QString& pointNum,
                      const QString& confirm, qint32 totalPrice, HttpReply* exchange) {
    // Must come before PostLogged, which would otherwise log the call with the code still
    // unmasked.
    MaskConfirmInLogs();
    const HttpReply reply = PostLogged(QStringLiteral("MVK_적립_사용"), MvkSavingUsePath(confirm),
                                       MvkSavingUseBody(numt, paytype, couponNum, pointNum, confirm, totalPrice), kSuffix);
    // Handed out before the reply is judged, so the caller gets it for a refusal or a failed
    // exchange too.
    if (exchange) *exchange = reply;
    return ResultTextOf(ReadChange(reply, MvkSavingUseSigns()).marker, reply.text);
}

QString MvkConfirmCheckPath(int kind) {
    // A kind other than 1 is checked as an SMS code.
    return kind == 1 ? QStringLiteral("/program/SavingUSECouponBarcodeCheck.php")
                     : QStringLiteral("/program/SavingUSECouponCashCheck.php");
}

bool MVK_인증확인(int kind, const QString& numt, const QString& confirm) {
    RequestBody body;
    MaskConfirmInLogs();
    body.add(QStringLiteral("numt"), numt).add(kConfirmField, confirm);
    const HttpReply reply = PostLogged(QStringLiteral("MVK_인증확인"), MvkConfirmCheckPath(kind), body, kSuffix);
    // An error page is no acceptance, whatever it holds, nor a denial of the word.
    return reply.ok() && AffirmsWord(reply.text, QStringLiteral("성공"));
}
