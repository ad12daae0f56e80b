#include "foundation/typed_input.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
QString Grouped(qint64 n) { return QLocale(QLocale::English).toString(n); }
}  // namespace

TypedNumber ReadTypedNumber(const QString& text, const NumberRule& rule) {
    TypedNumber out;
    QString t = text.trimmed();
    if (rule.thousands) t.remove(QLatin1Char(','));
    if (t.isEmpty()) {
        if (rule.emptyAllowed)
            out.value = rule.emptyValue;
        else
            out.refusal = rule.what + QStringLiteral("을(를) 입력해주세요.");
        return out;
    }
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    if (!number.match(t).hasMatch() || (t.startsWith(QLatin1Char('-')) && rule.min >= 0)) {
        out.refusal = rule.what + (rule.min < 0 ? QStringLiteral("에는 숫자만 입력해주세요.")
                                                : QStringLiteral("에는 0 이상의 숫자만 입력해주세요."));
        return out;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v > rule.max) {
        out.refusal = rule.what + QStringLiteral("이(가) 너무 큽니다!\r\n") + Grouped(rule.max) +
                      QStringLiteral(" 이하로 입력해주세요.");
        return out;
    }
    if (v < rule.min) {
        out.refusal = rule.what + QStringLiteral("은(는) ") + Grouped(rule.min) + QStringLiteral(" 이상으로 입력해주세요.");
        return out;
    }
    out.value = v;
    return out;
}

void AllowDigitsOnly(QLineEdit* box, bool negative, bool thousands) {
    if (!box) return;
    const QString digits = thousands ? QStringLiteral("[0-9,]*") : QStringLiteral("[0-9]*");
    const QRegularExpression re(negative ? QStringLiteral("-?") + digits : digits);
    // The validator judges the text whatever brought it: a key, a paste or an input method.
    box->setValidator(new QRegularExpressionValidator(re, box));
}

void AllowDecimalOnly(QLineEdit* box) {
    if (!box) return;
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), box));
}

namespace {
// The separator of the texts kept joined (menu groups, categories, option rows, logins).
const QString kSeparator = QStringLiteral("◈");

// The marks the readers cut lists and option groups by, whatever the record: "<x>" and "</x>".
const QStringList& ReaderMarkNames() {
    static const QStringList names = {QStringLiteral("menubrrs"), QStringLiteral("menubrr"),  QStringLiteral("couponbrr"),
                                      QStringLiteral("level"),    QStringLiteral("saving"),   QStringLiteral("totalrow"),
                                      QStringLiteral("yn"),       QStringLiteral("nooption"), QStringLiteral("field"),
                                      QStringLiteral("mincount"), QStringLiteral("subtitle"), QStringLiteral("subprice"),
                                      QStringLiteral("subnum")};
    return names;
}
}  // namespace

std::optional<QString> RecordMarkIn(const QString& text, const QStringList& recordTags) {
    for (const QString& tag : recordTags) {
        if (tag.isEmpty()) continue;
        const QString open = tag + QLatin1Char('['), close = QLatin1Char(']') + tag;
        if (text.contains(open)) return open;
        if (text.contains(close)) return close;
    }
    for (const QString& name : ReaderMarkNames()) {
        const QString open = QLatin1Char('<') + name + QLatin1Char('>');
        const QString close = QStringLiteral("</") + name + QLatin1Char('>');
        if (text.contains(open)) return open;
        if (text.contains(close)) return close;
    }
    // The option groups' "<menuadd1>" .. "</menuadd5>", any number.
    static const QRegularExpression menuAdd(QStringLiteral("</?menuadd[0-9]*>"));
    if (const QRegularExpressionMatch m = menuAdd.match(text); m.hasMatch()) return m.captured();
    if (text.contains(kSeparator)) return kSeparator;
    return std::nullopt;
}

QString RecordMarkRefusal(const QString& what, const QString& mark) {
    const QString head = what + QStringLiteral("에 \"") + mark + QStringLiteral("\"는 쓸 수 없습니다.\r\n");
    if (mark == kSeparator) return head + QStringLiteral("◈ 기호를 빼고 입력해주세요.");
    if (mark.startsWith(QLatin1Char('<'))) return head + QStringLiteral("< > 기호를 빼고 입력해주세요.");
    return head + QStringLiteral("[ ] 기호를 빼고 입력해주세요.");
}

QString RecordMarkRefusalOf(const QList<QPair<QString, QString>>& texts, const QStringList& recordTags) {
    for (const auto& [what, text] : texts)
        if (const std::optional<QString> mark = RecordMarkIn(text, recordTags)) return RecordMarkRefusal(what, *mark);
    return {};
}
