/*
 * Prepares a message for a chosen group of members: it normalises line breaks, measures the text,
 * collects the ticked grid rows and builds the request body. MeasureMessage settles the kind, SMS
 * or LMS, and BalanceCovers prices the send by that kind and the recipient count. The functions
 * keep no state, so the caller carries each result to the next step.
 */
#include "analysis/targeted_send.h"

#include "analysis/analysis_rows.h"
#include "foundation/lib_encode.h"
#include "foundation/lib_misc.h"
#include "platform/spread_grid.h"

namespace targeted_send {

QString WithCrLf(const QString& boxText) {
    QString s = boxText;
    // Pairs are reduced to LF first; otherwise the next replacement would turn an existing CR LF
    // into CR CR LF.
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
    // Up to 90 ANSI bytes count as short, and a coupon makes even those an LMS. The limit is not
    // checked on this path.
    if (ansi < 91) {
        m.kind = couponItem == 0 ? QStringLiteral("SMS") : QStringLiteral("LMS");
        m.sizeText = QString::number(ansi) + QStringLiteral(" Byte");
        return m;
    }
    m.kind = QStringLiteral("LMS");
    const int encoded = EncodedSize(text);
    // A text of exactly limit bytes still passes. A refused one returns with sizeText empty.
    if (encoded > limit) {
        m.accepted = false;
        return m;
    }
    // This size is the URL-encoded length, while the short path shows ANSI bytes, so the figure
    // jumps when a text crosses 90.
    m.sizeText = QString::number(encoded) + QStringLiteral(" Byte");
    return m;
}

QString LimitText(int limit) { return QString::number(limit) + QStringLiteral(" Byte 이상은 작성하실 수 없습니다."); }

QString CouponTextField(const QString& description, CouponTextRule rule) {
    QString s = description;
    // "a\nb" becomes "a!줄!b" under EveryLf but stays unchanged under the other rule, which
    // replaces only CR LF pairs. One more marker is added at the end in either case.
    s.replace(rule == CouponTextRule::EveryLf ? QStringLiteral("\n") : QStringLiteral("\r\n"), QStringLiteral("!줄!"));
    return URLEncodeUTF8(s + QStringLiteral("!줄!"));
}

Recipients CollectRecipients(const SpreadGrid& grid) {
    Recipients r;
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        // Grid rows count from 1, and only rows whose column 2 reads as 1 are taken. Count and
        // text grow together, so the count matches the entries sent.
        if (LeadingNumber(grid.Value(2, row).trimmed()) != 1) continue;
        ++r.count;
        r.text += QStringLiteral("b[") + grid.Value(1, row) + QStringLiteral("]ba[") + PhoneDigits(grid.Value(5, row)) +
                  QStringLiteral("]a");
    }
    return r;
}

RequestBody SendRequestBody(const QString& message, const QString& recipients, const QString& groupText,
                            const QString& couponNum, const QString& couponDescription, CouponTextRule rule) {
    RequestBody body;
    body.add(QStringLiteral("bytec"), LenMbcs(message))
        .add(QStringLiteral("sendphonetext"), recipients)
        .addEncoded(QStringLiteral("groupText"), URLEncodeUTF8(groupText))
        .add(QStringLiteral("couponNum"), couponNum)
        .addEncoded(QStringLiteral("couponText"), CouponTextField(couponDescription, rule))
        .addEncoded(QStringLiteral("sendTEXT"), ToMessageText(message));
    return body;
}

bool BalanceCovers(qint64 balance, const QString& kind, qint64 recipients) {
    // 10 recipients need 200 for SMS and 450 for any other kind; a balance of exactly that is
    // enough.
    return balance >= (kind == QStringLiteral("SMS") ? 20 : 45) * recipients;
}

QString UnknownOutcomeText(qint64 recipients) {
    return QStringLiteral("선택된 회원 ") + FormatThousands(recipients) +
           QStringLiteral("명에게 보낸 요청의 결과를 받지 못했습니다.\r\n이미 전송되었을 수 있으니 문자 내역을 확인한 뒤 "
                          "다시 보내 주세요.");
}

}  // namespace targeted_send
