/*
 * Turns what the messaging dialogs hold in their boxes into size figures, refusals, request bodies
 * and stored templates, and turns history replies into page counts and rows. Message text goes
 * through WithCrLf before it is counted or encoded, so the counter and the sent field agree on
 * line breaks. PhoneDigits reduces a number the same way for the check, the body and the duplicate
 * key. No call leaves anything behind for the next, so a dialog has to keep its last unanswered
 * send and pass it to SendRefusal.
 */
#include "messaging/sms_rules.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "foundation/lib_encode.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/typed_input.h"
#include "platform/utility_library.h"

namespace sms {

// Folds each kind of break to LF before widening it, so an existing CR LF is not doubled. Running
// it on its own result changes nothing.
QString WithCrLf(const QString& boxText) {
    QString s = boxText;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s;
}

int LenMbcs(const QString& boxText) { return UtilityLibrary::LenBytes(WithCrLf(boxText)); }
int LmsSize(const QString& boxText) { return URLEncodeBytesLength(WithCrLf(boxText)); }

Size Measure(const QString& boxText) {
    // Every UTF-16 unit counts at least 4 in the LMS size, so a long paste is refused without
    // being measured; it is an LMS either way (a character is at least one byte).
    if (boxText.size() > kLmsLimit / 4) return {QStringLiteral("LMS"), 0, false};
    // The two kinds are measured in different units, so the figure jumps at the border: 90 Latin
    // letters show 90, while 91 show at least 364.
    const int bytes = LenMbcs(boxText);
    if (bytes <= kSmsBytes) return {QStringLiteral("SMS"), bytes, true};
    const int lms = LmsSize(boxText);
    return {QStringLiteral("LMS"), lms, lms <= kLmsLimit};
}

QString MessageField(const QString& boxText) { return ToMessageText(WithCrLf(boxText)); }

// sendTEXT goes in through addEncoded because MessageField has already encoded it; a second
// encoding would escape the escapes.
RequestBody MemberSmsBody(const QString& member, const QString& phone, const QString& boxText, const QString& code) {
    return RequestBody()
        .add(QStringLiteral("mnum"), member)
        .add(QStringLiteral("bytec"), qint64(LenMbcs(boxText)))
        .add(QStringLiteral("sendphonetext"), PhoneDigits(phone))
        .addEncoded(QStringLiteral("sendTEXT"), MessageField(boxText))
        .add(QStringLiteral("sendTEXT2"), code);
}

RequestBody InstantSmsBody(const QString& phone, const QString& boxText) {
    return RequestBody()
        .add(QStringLiteral("sendphonetext"), PhoneDigits(phone))
        .addEncoded(QStringLiteral("sendTEXT"), MessageField(boxText));
}

// 010-1234-5678 and 01012345678 give the same key, but the text is compared exactly, so one more
// blank makes another send.
SendKey KeyOf(const QString& number, const QString& text) { return {PhoneDigits(number), text}; }

QString SendRefusal(const QString& what, const QString& number, const QString& text, const std::optional<SendKey>& unanswered) {
    const QString digits = PhoneDigits(number);
    if (digits.isEmpty()) return what + QStringLiteral("가 비었습니다!");
    static const QRegularExpression phone(QStringLiteral("^[0-9]+$"));
    if (!phone.match(digits).hasMatch() || digits.size() < kShortestPhone)
        return what + QStringLiteral("가 올바르지 않습니다!\r\n전화번호를 확인해주세요.");
    if (text.trimmed().isEmpty()) return QStringLiteral("보낼 문자가 비었습니다!");
    if (const QString mark = MessageMarkRefusal(text); !mark.isEmpty()) return mark;
    // An empty optional equals no key, so nothing is held back here until a send has gone
    // unanswered.
    if (unanswered == KeyOf(number, text))
        return QStringLiteral("같은 문자를 같은 번호로 이미 보냈습니다.\r\n"
                              "전송되었을 수 있어 다시 보내지 않았습니다. \"문자내역\"을 확인해주세요.");
    return QString();
}

// 01012345678 becomes 010-1234-5678 and 0101234 becomes 010-1234; up to three characters stay
// bare.
QString LayOutNumber(const QString& number) {
    const QString s = QString(number).remove(QLatin1Char('-'));
    if (s.size() > 7) return s.left(3) + QLatin1Char('-') + s.mid(3, 4) + QLatin1Char('-') + s.mid(7);
    if (s.size() >= 4) return s.left(3) + QLatin1Char('-') + s.mid(3);
    return s;
}

// The back key works on the laid-out text: 010-1 loses its 1, and LayOutNumber then drops the
// hyphen left at the end, giving 010.
QString PressKey(const QString& number, int key) {
    QString s = number;
    if (key >= 0 && key <= 9)
        s += QString::number(key);
    else if (key == 10)
        s = QStringLiteral("010");
    else if (key == 11 && !s.isEmpty())
        s.chop(1);
    return LayOutNumber(s);
}

QString TemplateToStored(const QString& boxText) {
    QString s = ToLineBreakMarker(WithCrLf(boxText));
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QString TemplateFromStored(const QString& stored) {
    // The box holds its line breaks as "\n".
    return FromLineBreakMarker(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString MessageWithLink(const QString& templateText, const QString& link) {
    return templateText + QStringLiteral("\n\n주문링크\n") + link;
}

std::optional<int> PageCount(const QString& reply) {
    const std::optional<QString> text = TotalRowText(reply);
    if (!text) return std::nullopt;
    bool ok = false;
    const double total = text->toDouble(&ok);
    if (!ok || !std::isfinite(total)) return std::nullopt;
    // The clamp runs on the double, before the cast, so a huge total cannot overflow the int. A
    // total of 61 gives 3 pages, and 0 still gives 1.
    return int(std::clamp(std::ceil(total / kPageRows), 1.0, double(kMostPages)));
}

// Fields are taken by position, so HistoryTags must yield num, Phone, regdate and MSG in that
// order.
QVector<HistoryRow> ReadHistory(const QString& reply) {
    QVector<HistoryRow> out;
    for (const QStringList& v : ReadTaggedRecords(reply, kHistoryList, HistoryTags()))
        out << HistoryRow{v[0], v[1], v[2], QString(v[3]).replace(QStringLiteral("\r\n"), QStringLiteral("↘"))};
    return out;
}

RequestBody HistoryBody(const QString& day, const QString& day2, int page) {
    return RequestBody()
        .add(QStringLiteral("day"), day)
        .add(QStringLiteral("day2"), day2)
        .add(QStringLiteral("page"), qint64(page < 1 ? 1 : page));
}

}  // namespace sms
