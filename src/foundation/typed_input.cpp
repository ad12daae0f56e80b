#include "foundation/typed_input.h"

#include <algorithm>

#include <QLocale>
#include <QRegularExpression>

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
            out.refusal = rule.what + Particle(rule.what, QStringLiteral("을"), QStringLiteral("를")) +
                          QStringLiteral(" 입력해주세요.");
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
        out.refusal = rule.what + Particle(rule.what, QStringLiteral("이"), QStringLiteral("가")) +
                      QStringLiteral(" 너무 큽니다!\r\n") + Grouped(rule.max) + QStringLiteral(" 이하로 입력해주세요.");
        return out;
    }
    if (v < rule.min) {
        out.refusal = rule.what + Particle(rule.what, QStringLiteral("은"), QStringLiteral("는")) + QLatin1Char(' ') +
                      Grouped(rule.min) + QStringLiteral(" 이상으로 입력해주세요.");
        return out;
    }
    out.value = v;
    return out;
}

bool AllDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

namespace {
// The separator of the texts kept joined (menu groups, categories, option rows, logins).
const QString kSeparator = QStringLiteral("◈");

// "<x>" or "</x>" for a list mark x, or "<x12>" and the like for "x#", in text.
std::optional<QString> ListMarkIn(const QString& text, const QString& name) {
    if (name.endsWith(QLatin1Char('#'))) {
        const QRegularExpression numbered(QStringLiteral("</?") + QRegularExpression::escape(name.chopped(1)) +
                                          QStringLiteral("[0-9]*>"));
        if (const QRegularExpressionMatch m = numbered.match(text); m.hasMatch()) return m.captured();
        return std::nullopt;
    }
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    const QString close = QStringLiteral("</") + name + QLatin1Char('>');
    if (text.contains(open)) return open;
    if (text.contains(close)) return close;
    return std::nullopt;
}
}  // namespace

ReplyMarks operator+(ReplyMarks a, const ReplyMarks& b) {
    a.tags << b.tags;
    a.lists << b.lists;
    a.separator = a.separator || b.separator;
    return a;
}

std::optional<QString> RecordMarkIn(const QString& text, const ReplyMarks& marks) {
    // The tag mark that stands first in the text (of two there, the one declared first).
    std::optional<QString> best;
    qsizetype bestAt = -1;
    for (const QString& tag : marks.tags) {
        if (tag.isEmpty()) continue;
        for (const QString& mark : {tag + QLatin1Char('['), QLatin1Char(']') + tag}) {
            const qsizetype at = text.indexOf(mark);
            if (at >= 0 && (!best || at < bestAt)) {
                best = mark;
                bestAt = at;
            }
        }
    }
    if (best) return best;
    for (const QString& name : marks.lists)
        if (std::optional<QString> mark = ListMarkIn(text, name)) return mark;
    if (marks.separator && text.contains(kSeparator)) return kSeparator;
    return std::nullopt;
}

QString RecordMarkRefusal(const QString& what, const QString& mark) {
    const QString head = what + QStringLiteral("에 \"") + mark + QStringLiteral("\"는 쓸 수 없습니다.\r\n");
    if (mark == kSeparator) return head + QStringLiteral("◈ 기호를 빼고 입력해주세요.");
    if (mark.startsWith(QLatin1Char('<'))) return head + QStringLiteral("< > 기호를 빼고 입력해주세요.");
    return head + QStringLiteral("[ ] 기호를 빼고 입력해주세요.");
}

QString RecordMarkRefusalOf(const QList<QPair<QString, QString>>& texts, const ReplyMarks& marks) {
    for (const auto& [what, text] : texts)
        if (const std::optional<QString> mark = RecordMarkIn(text, marks)) return RecordMarkRefusal(what, *mark);
    return {};
}

namespace {
// Whether the last sound of `c` is a consonant; nothing for a sign that is not read.
std::optional<bool> EndsInConsonant(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0xAC00 && u <= 0xD7A3) return (u - 0xAC00) % 28 != 0;
    // 영 일 이 삼 사 오 육 칠 팔 구
    if (u >= '0' && u <= '9') return QStringLiteral("1101001110").at(u - '0') == QLatin1Char('1');
    // L 엘, M 엠, N 엔, R 알; every other letter ends in a vowel (에이, 비, 씨 ...)
    const char16_t up = c.toUpper().unicode();
    if (up >= 'A' && up <= 'Z') return up == 'L' || up == 'M' || up == 'N' || up == 'R';
    return std::nullopt;
}
}  // namespace

QString Particle(const QString& word, const QString& afterConsonant, const QString& afterVowel) {
    // Closing signs and blanks after the word are not read aloud: "가격(원)" ends in 원.
    for (qsizetype i = word.size() - 1; i >= 0; --i) {
        if (const std::optional<bool> consonant = EndsInConsonant(word[i])) return *consonant ? afterConsonant : afterVowel;
        if (!word[i].isSpace() && !word[i].isPunct()) break;
    }
    return afterConsonant + QLatin1Char('(') + afterVowel + QLatin1Char(')');
}

bool DecodedCleanly(const QString& text) {
    for (const QChar c : text) {
        if (c == QChar::ReplacementCharacter) return false;
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) continue;
        if (c.category() == QChar::Other_Control) return false;
    }
    return true;
}

ReadBackTexts::ReadBackTexts() : m_edits(std::make_shared<Edits>()) {}

void ReadBackTexts::Clear() {
    m_boxes.clear();
    m_edits->edited.clear();
}

void ReadBackTexts::Read(const QString& what, const QString& asRead) {
    const bool clean = DecodedCleanly(asRead);
    m_edits->edited.removeAll(what);
    // Several boxes of one name (a row of names): one unreadable text holds for them all.
    for (Box& b : m_boxes)
        if (b.what == what) {
            b.clean = b.clean && clean;
            return;
        }
    m_boxes.append({what, clean});
}

void ReadBackTexts::Read(const QList<QPair<QString, QString>>& asRead) {
    for (const auto& [what, text] : asRead) Read(what, text);
}

std::function<void()> ReadBackTexts::EditMarker(const void* box, const QString& what) {
    // Watched once: a dialog may watch its boxes at every read.
    if (!box || m_edits->watched.contains({box, what})) return {};
    m_edits->watched.append({box, what});
    const std::weak_ptr<Edits> edits = m_edits;
    return [edits, what] {
        if (const std::shared_ptr<Edits> e = edits.lock()) e->Edited(what);
    };
}

void ReadBackTexts::Edits::Edited(const QString& what) {
    if (!edited.contains(what)) edited.append(what);
}

void ReadBackTexts::Edited(const QString& what) { m_edits->Edited(what); }

QString ReadBackTexts::Refusal(const QList<QPair<QString, QString>>& now) const {
    for (const auto& [what, text] : now)
        for (const Box& b : m_boxes) {
            if (b.what != what || b.clean) continue;
            // Unreadable signs left in are never sent, edited or not.
            if (!DecodedCleanly(text)) return UndecodedRefusal(what);
            if (!m_edits->edited.contains(what)) return UndecodedRefusal(what);
        }
    return {};
}
QString ReadBackTexts::UndecodedRefusal(const QString& what) {
    return what + Particle(what, QStringLiteral("이"), QStringLiteral("가")) +
           QStringLiteral(" 서버에서 읽을 수 없는 글자로 왔습니다.\r\n") + what +
           Particle(what, QStringLiteral("을"), QStringLiteral("를")) + QStringLiteral(" 새로 입력한 뒤 저장해주세요.");
}
