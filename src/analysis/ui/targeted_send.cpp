/*
 * Turns a message text and the ticked rows of a result grid into the parts of a targeted send:
 * kind and size, recipients, question, cost check and request body. The functions share no state;
 * the kind from MeasureMessage and the count from CollectRecipients are the inputs BalanceCovers
 * needs, and the recipient text goes into SendRequestBody.
 */
#include "analysis/ui/targeted_send.h"

#include "analysis/analysis_rows.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_encode.h"
#include "foundation/lib_misc.h"
#include "platform/ui/spread_grid.h"

namespace targeted_send {

QString WithCrLf(const QString& boxText) {
    QString s = boxText;
    // Existing pairs are folded to LF first; otherwise the next step would turn CR LF into CR CR
    // LF.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

QString WithLf(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

int EncodedSize(const QString& text) { return URLEncodeBytesLength(text); }

Measure MeasureMessage(const QString& text, int couponItem, int limit) {
    Measure m;
    const qint32 ansi = LenMbcs(text);
    // The unit changes at 91: 90 plain letters show 90 Byte, while 91 show 455, as each letter
    // encodes to 3 + 2 characters.
    if (ansi < 91) {
        m.kind = couponItem == 0 ? QStringLiteral("SMS") : QStringLiteral("LMS");
        m.sizeText = QString::number(ansi) + QStringLiteral(" Byte");
        return m;
    }
    m.kind = QStringLiteral("LMS");
    const int encoded = EncodedSize(text);
    if (encoded > limit) {
        m.accepted = false;
        return m;
    }
    m.sizeText = QString::number(encoded) + QStringLiteral(" Byte");
    return m;
}

QString LimitText(int limit) { return QString::number(limit) + QStringLiteral(" Byte 이상은 작성하실 수 없습니다."); }

QString CouponTextField(const QString& description, CouponTextRule rule) {
    QString s = description;
    // For "a", CR LF, "b", EveryLf gives "a", CR, "!줄!b!줄!", and CrLf gives "a!줄!b!줄!". An empty
    // description still yields the closing marker.
    s.replace(rule == CouponTextRule::EveryLf ? QStringLiteral("\n") : QStringLiteral("\r\n"), QStringLiteral("!줄!"));
    return URLEncodeUTF8(s + QStringLiteral("!줄!"));
}

bool IsSendablePhone(const QString& phone) { return PhoneDigits(phone).trimmed().size() >= 10; }

Recipients CollectRecipients(const SpreadGrid& grid) {
    Recipients r;
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        // Row 0 holds the headers, so members start at 1. An unticked row is skipped before the
        // phone check and never counts as left out.
        if (LeadingNumber(grid.Value(2, row).trimmed()) != 1) continue;
        const QString phone = grid.Value(5, row);
        if (!IsSendablePhone(phone)) {
            ++r.leftOut;
            continue;
        }
        ++r.count;
        r.text += QStringLiteral("b[") + grid.Value(1, row) + QStringLiteral("]ba[") + PhoneDigits(phone) + QStringLiteral("]a");
    }
    return r;
}

QString SendQuestion(qint64 leftOut) {
    const QString ask = QStringLiteral("전송하시겠습니까?");
    if (leftOut == 0) return ask;
    return QStringLiteral("휴대번호가 없거나 짧은 ") + FormatThousands(leftOut) + QStringLiteral("명은 빼고 보냅니다.\r\n") + ask;
}

RequestBody SendRequestBody(const QString& message, const QString& recipients, const QString& groupText, const QString& couponNum,
                            const QString& couponDescription, CouponTextRule rule) {
    RequestBody body;
    // bytec is the ANSI length even for a long message whose counter shows the encoded size.
    body.add(QStringLiteral("bytec"), LenMbcs(message))
        .add(QStringLiteral("sendphonetext"), recipients)
        .addEncoded(QStringLiteral("groupText"), URLEncodeUTF8(groupText))
        .add(QStringLiteral("couponNum"), couponNum)
        .addEncoded(QStringLiteral("couponText"), CouponTextField(couponDescription, rule))
        .addEncoded(QStringLiteral("sendTEXT"), ToMessageText(message));
    return body;
}

bool BalanceCovers(qint64 balance, const QString& kind, qint64 recipients) {
    // An exact balance is enough: three SMS recipients need 60, three LMS recipients 135.
    return balance >= (kind == QStringLiteral("SMS") ? 20 : 45) * recipients;
}

QString SendWhereToLook() { return QStringLiteral("문자가 전송되었는지 문자 내역을 확인한 뒤 회원을 다시 선택해 보내 주세요."); }

QString UnknownOutcomeText(const QString& answer) {
    HttpReply r;
    // UnknownText takes a reply, so the answer is wrapped in one with status 200, even when it is
    // empty.
    r.status = 200;
    r.text = answer;
    return UnknownText(r, SendWhereToLook());
}

}  // namespace targeted_send
