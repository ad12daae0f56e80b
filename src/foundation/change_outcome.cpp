#include "foundation/change_outcome.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/outcome_vocabulary.h"
#include "foundation/outcome_words.h"

namespace {
using namespace words;

// Everything but a 200 answer, judged alike for every endpoint; nullopt for a 200.
std::optional<ChangeOutcome> OutcomeOfExchange(const HttpReply& reply) {
    if (reply.transportFailed) return reply.reachedServer() ? ChangeOutcome::Unknown : ChangeOutcome::NotReached;
    if (reply.status == 200) return std::nullopt;
    // Not taken.
    if (reply.status >= 400 && reply.status < 500) return ChangeOutcome::Refused;
    // A redirect (a page that booked and then sent the browser on: it is never followed), a 5xx,
    // or a status that is no answer: the change may have been made before it.
    return ChangeOutcome::Unknown;
}

// A part of the text, [start, end).
struct Span {
    qsizetype start, end;
};

// The service's tagged values "tag[value]tag" with their tags, the outermost only, in order. A
// value runs to the first "]tag" that closes it; it may hold "[" and "]" of its own and other
// tagged values (a record of a list). One pass: a close looks at the last few open tags only.
std::vector<Span> TaggedValues(const char16_t* p, qsizetype n) {
    struct Open {
        QStringView name;
        qsizetype start;
    };
    constexpr std::size_t kLooked = 8, kKept = 256;
    std::deque<Open> open;
    std::vector<Span> values;
    const auto opens = [&](QStringView name, qsizetype start) {
        open.push_back({name, start});
        if (open.size() > kKept) open.pop_front();
    };
    qsizetype i = 0;
    while (i < n) {
        if (p[i] == u']' && i + 1 < n && IsNameChar(p[i + 1])) {
            const qsizetype j = NameEnd(p, n, i + 1);
            const QStringView name(p + i + 1, j - i - 1);
            // The service writes its values one after the other ("checkcount[2]checkcounttolistcount[1]..."):
            // where no open name is the whole run, one that begins it closes there.
            const auto closes = [&](bool whole) {
                for (std::size_t k = 0; k < kLooked && k < open.size(); ++k) {
                    const QStringView o = open[open.size() - 1 - k].name;
                    if (whole ? o != name : !name.startsWith(o)) continue;
                    const qsizetype start = open[open.size() - 1 - k].start, end = i + 1 + o.size();
                    open.resize(open.size() - 1 - k);
                    while (!values.empty() && values.back().start >= start) values.pop_back();
                    values.push_back({start, end});
                    return end;
                }
                return qsizetype(-1);
            };
            qsizetype end = closes(true);
            if (end < 0) end = closes(false);
            if (end < 0 && j < n && p[j] == u'[') opens(name, i + 1);
            i = end < 0 ? j : end;
        } else if (IsNameChar(p[i])) {
            const qsizetype s = i;
            i = NameEnd(p, n, i);
            if (i < n && p[i] == u'[') opens(QStringView(p + s, i - s), s);
        } else {
            ++i;
        }
    }
    return values;
}

// ---- The verdict -----------------------------------------------------------------------------
// What the text outside the tagged values (and inside the service's message fields) has said so
// far, word by word as outcome_words reads them: whether every word is of the vocabulary of yes,
// of the vocabulary a refusal may hold, or of neither; its signs of yes; and whether a tag tells
// nothing.
// The Hangul word after p[b), past blanks (the text ends in a 0, as a QString's does); no longer
// than any word the vocabularies hold.
std::u16string_view NextWord(const char16_t* p, qsizetype b) {
    qsizetype i = b;
    while (p[i] == u' ') ++i;
    const qsizetype start = i;
    while (IsHangul(p[i]) && i - start <= qsizetype(vocab::kLongestKorean)) ++i;
    return {p + start, std::size_t(i - start)};
}

class Voice {
public:
    // reading: whether the words are read against the refusal's vocabulary too, which only a
    // text beside a no asks.
    Voice(const CallWords& call, Reading reading) : m_call(call), m_reading(reading) {}
    bool other() const { return m_other; }
    void TakeOtherVoice() { m_other = true; }

    // A Latin token p[a, b): a word, a number with or without its unit, a file's name.
    void TakeLatin(const char16_t* p, qsizetype a, qsizetype b) {
        EndNumber();
        m_afterNo = m_afterDeed = false;
        if (TokenOfOtherVoice(p, a, b)) {
            m_other = true;
            return;
        }
        // A file's name is what an upload answers.
        if (IsFileName(p, a, b)) {
            Sign();
            Labels(false);
            return;
        }
        if (IsDigit(p[a])) {
            TakeNumber(p, a, b);
            return;
        }
        // Two Latin words in a row are an English sentence, which the service never answers.
        if (m_afterLatin) {
            m_other = true;
            return;
        }
        m_afterLatin = true;
        const LatinWord w = ReadLatinWord(p, a, b);
        if (w.yes) Sign();
        // A word of assent labels a number as a booking line does ("OK|33600"), a noun after a
        // blank too ("SMS 3건").
        Labels(w.yes || w.noun, w.yes);
        Word(w.yes || w.noun, w.refusal);
    }
    // A Korean word p[a, b); right after a number, its unit.
    void TakeKorean(const char16_t* p, qsizetype a, qsizetype b) {
        const std::u16string_view word(p + a, std::size_t(b - a));
        m_afterLatin = false;
        if (m_number && a == m_number->end) {
            const Unit unit = UnitOf(word);
            EndNumber(unit, true);
            Labels(false);
            m_afterNo = m_afterDeed = false;
            return;
        }
        EndNumber();
        KoreanWord w = ReadKoreanWord(word, m_call, m_reading);
        // A member's name apart from its word of address ("김영희 고객님"), and that word after it
        // ("이재민 님께"): data, neither a sign nor a no.
        const bool address = m_afterName && IsAddress(word);
        m_afterName = !w.yes && !w.refusal && IsNameBeforeAddress(word, NextWord(p, b));
        if (m_afterName || address) {
            w.yes = true;
            w.refusal = m_reading == Reading::Both;
        }
        if (w.sign) Sign();
        // "적립 후 ...": the deed was done, whatever failed after it.
        const bool afterDeed = m_afterDeed && word == vocab::kAfter;
        Word(w.yes, !afterDeed && (w.refusal || (w.occurred && m_afterNo)));
        Labels(w.label, false, w.figureLabel);
        m_afterNo = w.no;
        m_afterDeed = w.deed;
    }
    // Inside one of the service's message fields ("msgText[적립 0p!줄바꿈!잔여 0p]msgText").
    void InMessage(bool in) { m_inMessage = in; }
    // A character between words: a blank keeps a label in view, and so does one mark of a label.
    void TakeMark(char16_t c) {
        m_minus = false;
        EndNumber();
        // "적립, 알림 실패": the deed stated, whatever failed after it.
        if (m_afterDeed && vocab::kClauseMarks.find(c) != std::u16string_view::npos) m_notRefusal = true;
        if (!IsPunctuation(c)) Word(false, false);
        if (IsBlank(c)) return;
        if (SeparatesALabel(c) && !m_separated) {
            m_separated = true;
            return;
        }
        m_label = false;
    }
    // A "-" right before a number: a number below 0.
    void TakeMinus() { m_minus = true; }
    // A smile: of the vocabulary of yes, never of a refusal's.
    void TakeSmile() {
        m_minus = false;
        EndNumber();
        Word(true, false);
        m_label = false;
    }
    // A tagged value whose name is read as kind: data, a status, a count, or a name that tells
    // nothing. A message field is read as the service's words instead.
    void TakeTag(TagKind kind, QStringView value) {
        EndNumber();
        Labels(false);
        switch (kind) {
        case TagKind::Shown:
        case TagKind::Message: break;
        // A bare status under a name that is none: "state[fail]state", "code[-1]code".
        case TagKind::Data: m_unreadable = m_unreadable || IsBareStatus(value); break;
        case TagKind::Status:
            if (BareStatusSaysYes(value))
                Sign();
            else
                m_unreadable = true;
            break;
        case TagKind::Count: {
            const std::optional<double> n = WholeNumber(value.trimmed());
            if (n && *n > 0)
                Sign();
            else
                m_unreadable = true;
            break;
        }
        case TagKind::Unreadable: m_unreadable = true; break;
        }
    }
    void EndText() {
        EndNumber();
        Labels(false);
    }

    // A tag that tells nothing: a status that says no, a name that says no or that the call does
    // not show, a bare status under a name that is none, a count of 0.
    bool Unreadable() const { return m_unreadable; }
    // Every word of the vocabulary of yes (the call's verbs among its verbs of doing).
    bool YesClean() {
        EndText();
        return !m_other && !m_unreadable && !m_notYes;
    }
    bool SaysYes() { return YesClean() && m_signs > 0; }
    // Every word of the vocabulary a refusal may hold, and no sign of yes.
    bool RefusalClean() {
        EndText();
        return !m_other && !m_unreadable && !m_notRefusal;
    }
    // Every word of one vocabulary or the other.
    bool EitherClean() {
        EndText();
        return !m_other && !m_unreadable && !m_neither;
    }

private:
    // A word of the vocabulary of yes or not, of the refusal's or not.
    void Word(bool yes, bool refusal) {
        m_notYes = m_notYes || !yes;
        m_notRefusal = m_notRefusal || !refusal;
        m_neither = m_neither || (!yes && !refusal);
    }
    void Sign() {
        ++m_signs;
        m_notRefusal = true;
    }
    // Whether the word just read labels a number after it; byMark: only with a mark of a label
    // between them; figure: a balance's or what accrued ("잔여", "적립").
    void Labels(bool label, bool byMark = false, bool figure = false) {
        m_label = label;
        m_labelByMark = byMark;
        m_labelFigure = label && figure;
        m_separated = false;
    }
    // A number, judged when what follows it is known: its Korean unit right after it, or
    // anything else.
    struct PendingNumber {
        Number number;
        qsizetype end = 0;
        bool minus = false, labelled = false, figure = false;
    };
    void TakeNumber(const char16_t* p, qsizetype a, qsizetype b) {
        PendingNumber n;
        n.number = ReadNumber(p, a, b);
        n.end = b;
        n.minus = m_minus;
        n.labelled = m_label && (m_separated || !m_labelByMark);
        // A message's figure line may read 0 ("적립 0p", "잔여 0점"): a balance or what accrued.
        n.figure = m_inMessage && m_labelFigure;
        Labels(false);
        m_minus = false;
        m_number = n;
        if (n.number.suffix) EndNumber(n.number.unit, false);
    }
    // A number is of the vocabulary of yes above 0 with its unit ("300p", "1건"), after a label
    // ("잔액 5000", "OK|33600"), or as 1 alone (a word of assent, a sign); 0 only as a message's
    // balance with a unit of points or money. A refusal may hold a figure of points or money.
    // Anything else (a code, a count of 0, "0건", a number below 0, letters after it) is neither.
    void EndNumber(Unit unit = Unit::None, bool unitWord = false) {
        if (!m_number) return;
        const PendingNumber n = *m_number;
        m_number.reset();
        if (n.number.suffix) unit = n.number.unit;
        const bool broken = n.number.points > 1 || n.minus || ((n.number.suffix || unitWord) && unit == Unit::None);
        bool yes = false;
        if (broken) {
        } else if (n.number.above0) {
            const bool one = n.number.one && !n.number.suffix && !unitWord;
            yes = unit != Unit::None || one || n.labelled;
            if (one) Sign();
        } else {
            yes = n.figure && unit == Unit::Figure;
        }
        Word(yes, !broken && n.number.above0 && unit == Unit::Figure);
    }

    const CallWords& m_call;
    const Reading m_reading;
    bool m_other = false, m_unreadable = false, m_notYes = false, m_notRefusal = false, m_neither = false;
    bool m_afterLatin = false, m_afterNo = false, m_afterDeed = false, m_inMessage = false, m_minus = false;
    bool m_label = false, m_labelByMark = false, m_labelFigure = false, m_separated = false;
    bool m_afterName = false;
    std::optional<PendingNumber> m_number;
    int m_signs = 0;
};

// The length of the smile that begins at p[i], or 0.
qsizetype SmileAt(const char16_t* p, qsizetype b, qsizetype i) {
    for (std::u16string_view smile : vocab::kSmiles)
        if (b - i >= qsizetype(smile.size()) && std::u16string_view(p + i, smile.size()) == smile) return qsizetype(smile.size());
    return 0;
}

// Reads the words of p[a, b) into voice, up to the first sign of another voice.
void ReadWords(const char16_t* p, qsizetype n, qsizetype a, qsizetype b, Voice& voice) {
    qsizetype i = a;
    while (i < b && !voice.other()) {
        const char16_t c = p[i];
        if ((c == u'<' && HtmlAt(p, n, i)) || OtherVoiceMark(c)) {
            voice.TakeOtherVoice();
        } else if (IsHangul(c)) {
            const qsizetype start = i;
            while (i < b && IsHangul(p[i])) ++i;
            voice.TakeKorean(p, start, i);
            if (DatabaseLabelAt(p, n, start, i)) voice.TakeOtherVoice();
        } else if (IsAsciiAlnum(c) || c == u'_') {
            const qsizetype start = i;
            for (; i < b; ++i) {
                const bool between = i > start && i + 1 < b && IsAsciiAlnum(p[i - 1]) && IsAsciiAlnum(p[i + 1]);
                const bool inside = (p[i] == u'.' || p[i] == u'-') && between;
                // "33,600": a comma between digits is the number's.
                const bool grouping = p[i] == u',' && between && IsDigit(p[i - 1]) && IsDigit(p[i + 1]);
                if (!IsAsciiAlnum(p[i]) && p[i] != u'_' && !inside && !grouping) break;
            }
            voice.TakeLatin(p, start, i);
            if (IsLatin(p[start]) && LabelAt(p, n, i)) voice.TakeOtherVoice();
        } else if (const qsizetype smile = SmileAt(p, b, i)) {
            voice.TakeSmile();
            i += smile;
        } else {
            // Any script but Hangul and Latin is another voice.
            if (c >= 0x80 && QChar::isLetter(c)) voice.TakeOtherVoice();
            const bool minus = (c == u'-' || c == u'\u2212') && i + 1 < b && IsDigit(p[i + 1]) &&
                               (i == a || !IsAsciiAlnum(p[i - 1]));
            voice.TakeMark(c);
            if (minus) voice.TakeMinus();
            ++i;
        }
    }
    voice.EndText();
}

struct Verdict {
    bool otherVoice = false;    // a page, a database's, a script's or a server's message
    bool unreadable = false;    // a tag that tells nothing
    bool yesClean = false;      // every word of the vocabulary of yes
    bool yes = false;           // that, with a sign of yes: a yes in the service's voice
    bool refusalClean = false;  // every word of the vocabulary a refusal may hold, no sign of yes (Reading::Both)
    bool eitherClean = false;   // every word of one vocabulary or the other (Reading::Both)
    QString words;              // the service's words: outside the values, and its message fields
};

// The one reading of an answer (normalised) all verdicts come from. Two passes over the text,
// each character looked at a bounded number of times, so an answer of any size and shape is
// told in time proportional to its length.
Verdict Judge(const QString& text, const CallWords& call, Reading reading = Reading::Yes) {
    // A bare number: only "1" itself is assent ("001" or "+1" is a code).
    if (WholeNumber(QStringView(text).trimmed())) {
        const bool one = QStringView(text).trimmed() == u"1";
        Verdict v;
        v.yesClean = v.yes = v.eitherClean = one;
        v.words = text;
        return v;
    }
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    const std::vector<Span> values = TaggedValues(p, n);
    Verdict verdict;
    Voice voice(call, reading);
    // The words are kept whole, past another voice too: a "실패" anywhere in them counts.
    const auto read = [&](qsizetype from, qsizetype to, bool message) {
        voice.InMessage(message);
        if (!voice.other()) ReadWords(p, n, from, to, voice);
        verdict.words += QStringView(p + from, to - from);
        verdict.words += u'\n';
        voice.InMessage(false);
    };
    qsizetype i = 0;
    for (std::size_t next = 0; next <= values.size(); ++next) {
        const qsizetype stop = next < values.size() ? values[next].start : n;
        read(i, stop, false);
        if (next == values.size()) break;
        // "name[value]name": the value runs between the name's "[" and "]name".
        const Span v = values[next];
        const qsizetype nameEnd = NameEnd(p, n, v.start);
        const TagKind kind = ReadTagName(p, v.start, nameEnd, call);
        const qsizetype from = nameEnd + 1, to = v.end - (nameEnd - v.start) - 1;
        const QStringView value(p + from, to - from);
        // A message of one bare status other than a yes is a flag that says no ("msg[N]msg").
        if (kind == TagKind::Message && IsBareStatus(value) && !BareStatusSaysYes(value))
            voice.TakeTag(TagKind::Unreadable, value);
        else if (kind == TagKind::Message)
            read(from, to, true);
        else
            voice.TakeTag(kind, value);
        i = v.end;
    }
    verdict.otherVoice = voice.other();
    verdict.unreadable = voice.Unreadable();
    verdict.yesClean = voice.YesClean();
    verdict.yes = voice.SaysYes();
    verdict.refusalClean = reading == Reading::Both && voice.RefusalClean();
    verdict.eitherClean = reading == Reading::Both && voice.EitherClean();
    return verdict;
}

// The text as judged: composed (NFC), without zero-width characters and byte-order marks, so a
// word split or decomposed reads as the word.
QString Normalised(const QString& text) {
    QString t = text.normalized(QString::NormalizationForm_C);
    t.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x200B && u <= 0x200D) || u == 0x2060 || u == 0xFEFF || u == 0x00AD;
    });
    return t;
}

// The text with each of the call's markers put as a word of the vocabulary that is no sign, also
// inside a word ("처리완료실패", "성공이미가입"), so what stands beside them is judged alone and
// the words on their two sides stay apart as they were ("SMS 실패, LMS 성공" reads no two Latin
// words in a row).
QString WithoutMarkers(QString text, const QStringList& markers) {
    for (const QString& m : markers)
        if (!m.isEmpty()) text.replace(m, QStringLiteral(" 및 "));
    return text;
}

// A blank, a control or a format character (in any plane): nothing a person would see.
bool Unseen(char32_t u) {
    return QChar::isSpace(u) || QChar::category(u) == QChar::Other_Control || QChar::category(u) == QChar::Other_Format;
}
// The character that begins at text[i]: a pair of surrogates is one.
char32_t CharAt(const QString& text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) return QChar::surrogateToUcs4(c, text[i + 1]);
    return c.unicode();
}

}  // namespace

QString RetryLaterText() { return QStringLiteral("실패! 잠시후 다시 시도해주세요."); }

const QStringList& ServiceRefusalMarkers() {
    static const QStringList markers{QStringLiteral("이미가입"),       QStringLiteral("문자열틀림"),
                                     QStringLiteral("최소포인트부족"), QStringLiteral("쿠폰모잘람"),
                                     QStringLiteral("포인트모잘람"),   QStringLiteral("limit확인"),
                                     QStringLiteral("중복이야"),       QStringLiteral("초과초과초과"),
                                     QStringLiteral("있음있음있음")};
    return markers;
}

bool IsHtmlPage(const QString& text) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (p[i] == u'<' && HtmlAt(p, text.size(), i)) return true;
    return false;
}

bool ReadsAsYes(const QString& text) { return Judge(Normalised(text), {}).yes; }

bool InAnotherVoice(const QString& text) { return Judge(Normalised(text), {}).otherVoice; }

bool ServiceSays(const QString& text, const QString& word) {
    return !word.isEmpty() && Judge(Normalised(text), {}).words.contains(word);
}

namespace {
// What denies a check's word: the syllable before it ("비성공", "불성공", "미성공"), what follows
// it in its word ("성공하지 못했습니다", "성공못함"), the word, number or mark after it ("성공 X",
// "성공 ❌", "성공: N", "성공 안 됨", "성공이 아닙니다", "성공 0건", "성공 -1"), the word after
// the noun it qualifies ("성공한 건 없음"), and a count of 0 before it ("0건 성공").
using vocab::BeginsWithOne;
using vocab::Holds;

// Whether the number that begins at p[i] is 0 ("0", "0건", "0,000") or below ("-1": its minus
// right before its digits).
bool ZeroOrBelowAt(const char16_t* p, qsizetype n, qsizetype i) {
    if (i > 0 && (p[i - 1] == u'-' || p[i - 1] == u'\u2212')) return true;
    for (; i < n && (IsDigit(p[i]) || p[i] == u','); ++i)
        if (p[i] != u'0' && p[i] != u',') return false;
    return true;
}

// The end of the Hangul run that begins at p[i], looked at no further than limit units.
qsizetype HangulEnd(const char16_t* p, qsizetype n, qsizetype i, qsizetype limit = -1) {
    const qsizetype stop = limit < 0 ? n : std::min(n, i + limit);
    while (i < stop && IsHangul(p[i])) ++i;
    return i;
}
// No denying word or ending is longer than this: a word is looked at this far, so the words
// around each place of the word cost the same however long they are.
constexpr qsizetype kDenyingLength = 4;

// Whether the word, number or mark after p[i], past blanks and punctuation, denies the word before;
// past a noun the word qualifies, its value after it ("성공 여부: N", "인증 성공 건수: 0").
bool DeniesFrom(const char16_t* p, qsizetype n, qsizetype i, bool pastQualifier = true) {
    for (; i < n && (IsBlank(p[i]) || (IsPunctuation(p[i]) && !IsAsciiAlnum(p[i]))); ++i) {
    }
    if (i == n) return false;
    if (IsHangul(p[i])) {
        const qsizetype end = HangulEnd(p, n, i, kDenyingLength);
        const std::u16string_view next(p + i, std::size_t(end - i));
        if (next == u"안" || BeginsWithOne(next, vocab::kDenyingWords) || BeginsWithAWordOfNo(next)) return true;
        if (!pastQualifier || (end < n && IsHangul(p[end]))) return false;
        // The noun alone or with its particle ("여부", "여부는").
        const bool qualifier = Holds(vocab::kQualifierNouns, next) ||
                               (next.size() > 1 && Holds(vocab::kParticles, next.substr(next.size() - 1)) &&
                                Holds(vocab::kQualifierNouns, next.substr(0, next.size() - 1)));
        return qualifier && DeniesFrom(p, n, end, false);
    }
    if (IsDigit(p[i])) return ZeroOrBelowAt(p, n, i);
    if (IsLatin(p[i])) {
        qsizetype e = i;
        while (e < n && IsLatin(p[e]) && e - i <= qsizetype(vocab::kLongestLatin)) ++e;
        WordBuffer buf;
        const std::optional<std::string_view> w = LoweredShort(p, i, e, buf);
        return w && (Holds(vocab::kDenyingLatin, *w) || Holds(vocab::kLatinNoWords, *w));
    }
    // A mark that is no letter, digit or punctuation: "❌", "✗".
    return !QChar::isLetterOrNumber(p[i]);
}

// Whether a count of 0 stands right before p[at] ("0건 성공", "0 성공"). No unit with its particle
// is longer than five ("포인트에게"), so no more of a word before is looked at.
bool ZeroCountBefore(const char16_t* p, qsizetype n, qsizetype at) {
    qsizetype unit = at;
    while (unit > 0 && IsBlank(p[unit - 1])) --unit;
    qsizetype digits = unit;
    while (digits > 0 && unit - digits <= 5 && IsHangul(p[digits - 1])) --digits;
    if (digits < unit && UnitOf(std::u16string_view(p + digits, std::size_t(unit - digits))) == Unit::None) return false;
    const qsizetype end = digits;
    while (digits > 0 && (IsDigit(p[digits - 1]) || p[digits - 1] == u',')) --digits;
    return digits < end && IsDigit(p[digits]) && ZeroOrBelowAt(p, n, digits);
}

// Where the Hangul run through p[i] ends, and whether what follows it denies the word, for places
// that only grow: a run and what follows it are read once however many times the word stands in
// it ("성공성공성공…").
struct RunEnds {
    qsizetype from = 0, end = -1;
    bool deniedAfter = false;
    void At(const char16_t* p, qsizetype n, qsizetype i) {
        if (i >= from && i <= end) return;
        from = i;
        end = HangulEnd(p, n, i);
        deniedAfter = DeniesFrom(p, n, end);
    }
};

bool DeniedAt(const char16_t* p, qsizetype n, qsizetype at, qsizetype len, RunEnds& run) {
    if (at > 0 && vocab::kDenyingSyllables.find(p[at - 1]) != std::u16string_view::npos) return true;
    if (ZeroCountBefore(p, n, at)) return true;
    const qsizetype i = at + len;
    run.At(p, n, i);
    const std::u16string_view rest(p + i, std::size_t(std::min(run.end - i, kDenyingLength)));
    if (BeginsWithOne(rest, vocab::kDenyingEndings) || BeginsWithAWordOfNo(rest) || run.deniedAfter) return true;
    if (!Holds(vocab::kQualifyingEndings, rest)) return false;
    // "성공한 건 없음": the word after the noun the word qualifies.
    qsizetype noun = run.end;
    while (noun < n && IsBlank(p[noun])) ++noun;
    return noun < n && IsHangul(p[noun]) && DeniesFrom(p, n, HangulEnd(p, n, noun));
}

// Whether a word of no stands in the words undenied: "인증 오류", "만료된 코드", "실패", but not
// "오류 없음", "문제없이", "실패하지 않았습니다", "오류 0건". Each word of no is looked for once
// over the words, so the cost grows with their length alone.
bool SaysNoUndenied(const QString& words) {
    const char16_t* p = reinterpret_cast<const char16_t*>(words.utf16());
    const qsizetype n = words.size();
    for (const vocab::StemEntry& s : vocab::kStems) {
        if (s.kind != vocab::Stem::No) continue;
        const QStringView stem(s.word.data(), qsizetype(s.word.size()));
        for (qsizetype at = words.indexOf(stem); at >= 0; at = words.indexOf(stem, at + stem.size())) {
            const qsizetype e = at + stem.size();
            const qsizetype end = HangulEnd(p, n, e);
            const std::u16string_view rest(p + e, std::size_t(std::min(end - e, kDenyingLength)));
            if (BeginsWithOne(rest, vocab::kDenyingEndings)) continue;
            const bool wordEnds = rest.empty() || (end - e <= kDenyingLength && Holds(vocab::kParticles, rest));
            if (wordEnds && DeniesFrom(p, n, end, false)) continue;
            return true;
        }
    }
    return false;
}
// Whether a word that says no by itself stands anywhere in the words: a denying word ("없음",
// "안됨", "못", "not"), a Latin word of no ("fail", "error", "NG"), one of the service's markers
// of refusal ("쿠폰모잘람", "이미가입"); a denying word right after a word of no denies that one
// ("오류 없음") and says nothing itself.
bool SaysNoBeside(const QString& words, const QStringList& refusals) {
    for (const QString& m : ServiceRefusalMarkers() + refusals)
        if (!m.isEmpty() && words.contains(m)) return true;
    const char16_t* p = reinterpret_cast<const char16_t*>(words.utf16());
    const qsizetype n = words.size();
    bool afterNo = false;
    for (qsizetype i = 0; i < n;) {
        if (IsHangul(p[i])) {
            const qsizetype start = i;
            i = HangulEnd(p, n, i);
            const std::u16string_view w(p + start, std::size_t(i - start));
            const bool denies = w == u"안" || BeginsWithOne(w, vocab::kDenyingWords) || BeginsWithOne(w, vocab::kNoBeginnings);
            if (denies && !afterNo) return true;
            afterNo = BeginsWithAWordOfNo(w) || BeginsWithOne(w, vocab::kClearedByDenial);
        } else if (IsLatin(p[i])) {
            const qsizetype start = i;
            while (i < n && IsLatin(p[i])) ++i;
            WordBuffer buf;
            const std::optional<std::string_view> w = LoweredShort(p, start, i, buf);
            if (w && (Holds(vocab::kLatinNoWords, *w) || Holds(vocab::kDenyingLatin, *w))) return true;
            afterNo = false;
        } else {
            afterNo = afterNo && (IsBlank(p[i]) || IsPunctuation(p[i]));
            ++i;
        }
    }
    return false;
}
}  // namespace

bool AffirmsWord(const QString& text, const CallSigns& check) {
    const QString& word = check.word;
    if (word.isEmpty()) return false;
    const QString t = Normalised(text);
    const char16_t* p = reinterpret_cast<const char16_t*>(t.utf16());
    bool found = false;
    RunEnds run;
    for (qsizetype at = t.indexOf(word); at >= 0; at = t.indexOf(word, at + word.size())) {
        if (DeniedAt(p, t.size(), at, word.size(), run)) return false;
        found = true;
    }
    if (!found) return false;
    // A check's pass beside a word of no anywhere ("성공 여부: 실패", "인증 오류 성공", "만료") or
    // beside a tag that tells nothing (a status or a name that says no, "result[0]result 성공")
    // says both: none.
    const Verdict v = Judge(t, WordsOf(check));
    return !v.unreadable && !SaysNoUndenied(v.words) && !SaysNoBeside(v.words, check.refusals);
}

bool AffirmsWord(const QString& text, const QString& word) { return AffirmsWord(text, CallSigns{.word = word}); }

ChangeReading ReadChange(const HttpReply& reply, const CallSigns& call) {
    if (const auto o = OutcomeOfExchange(reply)) return {*o};
    const QString text = Normalised(reply.text);
    if (text.trimmed().isEmpty()) return {ChangeOutcome::Unknown};
    const CallWords words = WordsOf(call);
    const Verdict v = Judge(text, words);
    // A page, a database's or a script's message, or a tag that tells nothing: whatever else
    // the answer holds, it tells nothing.
    if (v.otherVoice || v.unreadable) return {ChangeOutcome::Unknown};
    const auto says = [&v](const QString& w) { return !w.isEmpty() && v.words.contains(w); };
    // The call's markers in its order; the named word alone is one.
    QList<CallMarker> order = call.order;
    if (order.isEmpty() && !call.word.isEmpty()) order.push_back({call.word, ChangeOutcome::Done});
    QStringList marks;
    for (const CallMarker& m : order) marks << m.word;
    // The noes no order places: "실패", the call's refusals and, where it names nothing, the
    // service's markers.
    QStringList noes{kRefusalWord};
    noes << call.refusals;
    if (order.isEmpty()) noes << ServiceRefusalMarkers();
    noes.removeIf([&marks](const QString& w) { return w.isEmpty() || marks.contains(w); });
    const bool no = std::any_of(noes.cbegin(), noes.cend(), says);
    qsizetype first = -1, yesAt = order.size();
    for (qsizetype k = 0; k < order.size(); ++k) {
        if (first < 0 && says(order[k].word)) first = k;
        if (yesAt == order.size() && order[k].outcome == ChangeOutcome::Done) yesAt = k;
    }
    if (first >= 0 && order[first].outcome == ChangeOutcome::Done) {
        // A yes beside a no that no order places says both.
        if (no) return {ChangeOutcome::Unknown};
        // The call's other markers after it are its own words; every other word is of the
        // vocabulary of yes, or it is no yes ("완료되지 않았습니다", "0건 완료").
        QStringList others = marks;
        others.removeAll(order[first].word);
        const bool clean = !std::any_of(others.cbegin(), others.cend(), says)
                               ? v.yesClean
                               : Judge(WithoutMarkers(text, others), words).yesClean;
        return clean ? ChangeReading{ChangeOutcome::Done, first} : ChangeReading{ChangeOutcome::Unknown};
    }
    if (first >= 0 || no) {
        // What stands beside the call's markers and refusals, each put as a word that says
        // nothing; "실패" stays, read in its forms ("실패했습니다").
        QStringList put = marks + noes;
        put.removeAll(kRefusalWord);
        const Verdict beside = Judge(WithoutMarkers(text, put), words, Reading::Both);
        if (beside.otherVoice || beside.unreadable) return {ChangeOutcome::Unknown};
        // A marker its screen tests before its yes keeps its outcome beside a sign of yes ("있음
        // 성공" asks for a resend), never beside a word of neither vocabulary.
        if (first >= 0 && first < yesAt)
            return beside.eitherClean ? ChangeReading{order[first].outcome, first} : ChangeReading{ChangeOutcome::Unknown};
        // A no and nothing else: every other word is of the vocabulary a refusal may hold, and
        // none says yes (a refusal invites a second press).
        if (!beside.refusalClean) return {ChangeOutcome::Unknown};
        return {first >= 0 ? order[first].outcome : ChangeOutcome::Refused, first};
    }
    // Where the call names its word, a text with neither it nor a no tells nothing.
    if (!order.isEmpty()) return {ChangeOutcome::Unknown};
    return {v.yes ? ChangeOutcome::Done : ChangeOutcome::Unknown};
}

ChangeReading ReadAnswer(const QString& answer, const CallSigns& call) {
    HttpReply reply;
    reply.status = 200;
    reply.text = answer;
    return ReadChange(reply, call);
}

ChangeOutcome OutcomeOf(const HttpReply& reply, const CallSigns& call) { return ReadChange(reply, call).outcome; }

ChangeOutcome OutcomeOf(const HttpReply& reply, const QString& successWord, const QStringList& refusals) {
    return ReadChange(reply, {.word = successWord, .refusals = refusals}).outcome;
}

ChangeOutcome OutcomeWithoutSuccessWord(const HttpReply& reply, const QStringList& refusals) {
    return ReadChange(reply, {.refusals = refusals}).outcome;
}

QString NoAnswerText(const QString& whereToLook) { return QStringLiteral("서버의 응답을 받지 못했습니다.\r\n") + whereToLook; }

bool AnswerCame(const HttpReply& reply) {
    // An answer of blanks, control and format characters alone shows nothing: none came.
    const QString page = reply.page();
    for (qsizetype i = 0; i < page.size(); ++i) {
        const char32_t c = CharAt(page, i);
        if (!Unseen(c)) return true;
        if (QChar::requiresSurrogates(c)) ++i;
    }
    return false;
}

QString AnswerOnOneLine(const QString& text) {
    QString line;
    line.reserve(std::min<qsizetype>(text.size(), kAnswerShown));
    bool blank = false;
    for (qsizetype i = 0; i < text.size() && line.size() < kAnswerShown; ++i) {
        const char32_t c = CharAt(text, i);
        // A character outside the first plane is never cut in half.
        const bool pair = QChar::requiresSurrogates(c);
        // Line breaks, tabs and other control characters are a blank; a run of blanks is one.
        if (Unseen(c)) {
            blank = !line.isEmpty();
            if (pair) ++i;
            continue;
        }
        if (line.size() + (blank ? 1 : 0) + (pair ? 2 : 1) > kAnswerShown) break;
        if (blank) line += u' ';
        blank = false;
        line += text[i];
        if (pair) line += text[++i];
    }
    return line;
}

QString UnknownText(const HttpReply& reply, const QString& whereToLook) {
    if (!AnswerCame(reply)) return NoAnswerText(whereToLook);
    const QString answer = AnswerOnOneLine(reply.text);
    return QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: ") + answer +
           QStringLiteral("\r\n") + whereToLook;
}
