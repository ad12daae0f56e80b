#include "foundation/change_outcome.h"

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/screen_base.h"

namespace {
bool HoldsRefusal(const QString& text, const QStringList& refusals) {
    if (text.contains(kRefusalWord)) return true;
    for (const QString& r : refusals)
        if (!r.isEmpty() && text.contains(r)) return true;
    return false;
}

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

// What each ASCII character is to the scans below.
enum CharClass : unsigned char { kOther, kLower, kUpper, kDigit };
constexpr std::array<unsigned char, 128> kClasses = [] {
    std::array<unsigned char, 128> c{};
    for (int k = 'a'; k <= 'z'; ++k) c[k] = kLower;
    for (int k = 'A'; k <= 'Z'; ++k) c[k] = kUpper;
    for (int k = '0'; k <= '9'; ++k) c[k] = kDigit;
    return c;
}();
unsigned ClassOf(char16_t c) { return c < 128 ? kClasses[c] : unsigned(kOther); }
bool IsLatin(char16_t c) { return ClassOf(c) == kLower || ClassOf(c) == kUpper; }
bool IsAsciiAlnum(char16_t c) { return ClassOf(c) != kOther; }
bool IsHangul(char16_t c) { return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x3131 && c <= 0x318E); }
// A character of a field's name: the service names its fields in ASCII letters, digits and "_",
// or in Hangul ("주소").
bool IsNameChar(char16_t c) { return IsAsciiAlnum(c) || c == u'_' || IsHangul(c); }

// The elements an HTML page is made of; the service's own answers are tagged text ("tag[...]tag").
constexpr std::string_view kHtmlElements[] = {
    "a",   "address", "b",     "body", "br",     "center", "code",  "div",    "em",  "font",  "form", "h1",   "h2", "h3",
    "h4",  "h5",      "h6",    "head", "hr",     "html",   "i",     "iframe", "img", "li",    "link", "meta", "ol", "p",
    "pre", "script",  "small", "span", "strong", "style",  "table", "td",     "th",  "title", "tr",   "u",    "ul",
};

template <std::size_t N>
bool Holds(const std::string_view (&set)[N], std::string_view w) {
    for (std::string_view s : set)
        if (s == w) return true;
    return false;
}

// Whether p[at..] begins with the lower-case ASCII word, in any case.
bool StartsWithWord(const char16_t* p, qsizetype n, qsizetype at, std::string_view word) {
    if (n - at < qsizetype(word.size())) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if ((p[at + qsizetype(k)] | 0x20) != word[k]) return false;
    return true;
}

// At p[at] == '<': the start of an HTML element, a doctype or a script's source. It looks no
// further than a name's length ahead.
bool HtmlAt(const char16_t* p, qsizetype n, qsizetype at) {
    qsizetype i = at + 1;
    if (i < n && (p[i] == u'!' || p[i] == u'?'))
        return StartsWithWord(p, n, i + 1, "doctype") || StartsWithWord(p, n, i + 1, "php");
    if (i < n && p[i] == u'/') ++i;
    std::array<char, 8> name{};
    std::size_t k = 0;
    for (; i < n && k < name.size(); ++i) {
        const unsigned c = ClassOf(p[i]);
        if (c != kLower && c != kUpper && !(c == kDigit && k == 1)) break;
        name[k++] = char(p[i] | 0x20);
    }
    if (k == 0 || k == name.size()) return false;
    const bool ends = i == n || p[i] == u'>' || p[i] == u'/' || p[i] == u' ' || p[i] == u'\t' || p[i] == u'\r' || p[i] == u'\n';
    return ends && Holds(kHtmlElements, std::string_view(name.data(), k));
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
            qsizetype j = i + 1;
            while (j < n && IsNameChar(p[j])) ++j;
            const QStringView name(p + i + 1, j - i - 1);
            bool closed = false;
            for (std::size_t k = 0; k < kLooked && k < open.size() && !closed; ++k) {
                if (open[open.size() - 1 - k].name != name) continue;
                const qsizetype start = open[open.size() - 1 - k].start;
                open.resize(open.size() - 1 - k);
                while (!values.empty() && values.back().start >= start) values.pop_back();
                values.push_back({start, j});
                closed = true;
            }
            if (!closed && j < n && p[j] == u'[') opens(name, i + 1);
            i = j;
        } else if (IsNameChar(p[i])) {
            const qsizetype s = i;
            while (i < n && IsNameChar(p[i])) ++i;
            if (i < n && p[i] == u'[') opens(QStringView(p + s, i - s), s);
        } else {
            ++i;
        }
    }
    return values;
}

// A quote mark (quoted SQL names and values, JSON, a script's message) or a code brace: the
// service's answers hold none outside their values.
bool OtherVoiceMark(char16_t c) {
    switch (c) {
    case u'\'':
    case u'"':
    case u'`':
    case u'{':
    case u'}':
    case u'\u00B4':
    case u'\uFF02':
    case u'\uFF07': return true;
    default: return c >= 0x2018 && c <= 0x201F;
    }
}

// Latin words that say no, or speak of a database, a lock or a transaction (each part of an
// identifier alike: "mysqli_sql_exception", "NoMethodError"): whole, and the beginnings of a
// word ("failed", "errno", "Refused").
constexpr std::string_view kNoWords[] = {
    "cannot",  "column",    "constraint",  "deprecated", "false",     "lock",      "mariadb", "mysql",
    "nan",     "ng",        "nil",         "none",       "not",       "null",      "odbc",    "panic",
    "pdo",     "query",     "rollback",    "row",        "sql",       "sqlstate",  "syntax",  "table",
    "timeout", "traceback", "transaction", "uncaught",   "undefined", "unhandled", "unknown", "whoops",
};
constexpr std::string_view kNoBeginnings[] = {
    "abort", "deadlock", "declin",    "deni",    "deny",  "duplicat", "err",    "except",    "expire",    "fail",
    "fatal", "forbid",   "incorrect", "invalid", "refus", "reject",   "unable", "unauthori", "unavailab", "warn",
};
// A bare Latin answer says yes only in these words.
constexpr std::string_view kYesWords[] = {"complete", "completed", "done",       "ok",   "okay", "saved",
                                          "success",  "succeeded", "successful", "true", "y",    "yes"};

// A Latin word of at most this many letters is looked up; a longer one is no word above.
constexpr std::size_t kLongestWord = 12;

bool SaysNo(std::string_view piece) {
    if (Holds(kNoWords, piece)) return true;
    for (std::string_view b : kNoBeginnings)
        if (piece.substr(0, b.size()) == b) return true;
    return false;
}

// The lower-case text of p[a, b) when it is short enough to be a word of the lists.
std::optional<std::string> Lowered(const char16_t* p, qsizetype a, qsizetype b) {
    if (std::size_t(b - a) > kLongestWord) return std::nullopt;
    std::string w;
    for (qsizetype k = a; k < b; ++k) w += char(p[k] | 0x20);
    return w;
}

// Whether a Latin token p[a, b) (letters, digits, "_", and "." or "-" inside it) holds a word
// that says no: each part split at "_", ".", "-", digits and where a word of an identifier
// begins ("NoMethodError", "SQLError").
bool TokenSaysNo(const char16_t* p, qsizetype a, qsizetype b) {
    qsizetype i = a;
    while (i < b) {
        if (!IsLatin(p[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i++;
        for (; i < b; ++i) {
            const unsigned k = ClassOf(p[i]);
            if (k == kUpper && ClassOf(p[i - 1]) != kUpper) break;
            if (k == kLower && ClassOf(p[i - 1]) == kUpper && i - 1 > start) {
                --i;
                break;
            }
            if (k != kUpper && k != kLower) break;
        }
        if (const auto w = Lowered(p, start, i); w && SaysNo(*w)) return true;
    }
    return false;
}

// A file's name: "event_notice_17.png", "logo.gif" (the picture uploads answer with names).
bool IsFileName(const char16_t* p, qsizetype a, qsizetype b) {
    qsizetype dot = b - 1;
    while (dot > a && p[dot] != u'.') --dot;
    if (dot == a || b - dot - 1 < 1 || b - dot - 1 > 5 || !IsLatin(p[dot + 1])) return false;
    for (qsizetype k = dot + 1; k < b; ++k)
        if (!IsAsciiAlnum(p[k])) return false;
    return true;
}

// Korean nouns of trouble, and the syllables of a particle or an ending that follow one as a
// word ("오류가", "점검중", "거부되었습니다"; "오류동" and "경고문" are other words).
constexpr std::u16string_view kTroubleNouns[] = {u"문제", u"장애", u"점검",   u"거부", u"오류", u"에러",
                                                 u"예외", u"경고", u"치명적", u"중복", u"초과", u"부족"};
// Their first syllables, so most syllables are passed over on one look.
constexpr std::u16string_view kNounStarts = u"문장점거오에예경치중초부";
constexpr std::u16string_view kAfterNoun = u"이가은는을를의에로으와과도만입임인하함합했해되됨된됐됩돼중발나났난코메내번";

// Whether a Korean word p[a, b) says no or speaks of trouble: "않" or "없" anywhere ("않습니다",
// "권한없음"), "못" opening a word or in "잘못", "불가", "안" before "되" ("안됩니다"), or one
// of the nouns above as a word of its own or inside a longer one ("연결오류").
bool KoreanSaysNo(const char16_t* p, qsizetype a, qsizetype b) {
    for (qsizetype k = a; k < b; ++k) {
        const char16_t c = p[k], next = k + 1 < b ? p[k + 1] : u'\0';
        if (c == u'않' || c == u'없') return true;
        if (c == u'못' && (k == a || p[k - 1] == u'잘')) return true;
        if (c == u'불' && next == u'가') return true;
        if (c == u'안' && k == a && (next == u'\0' || std::u16string_view(u"되돼됨됐된됩").find(next) != std::u16string_view::npos))
            return true;
        if (kNounStarts.find(c) == std::u16string_view::npos) continue;
        for (std::u16string_view noun : kTroubleNouns) {
            if (qsizetype(noun.size()) > b - k || std::u16string_view(p + k, noun.size()) != noun) continue;
            const qsizetype after = k + qsizetype(noun.size());
            if (after == b || kAfterNoun.find(p[after]) != std::u16string_view::npos) return true;
        }
    }
    return false;
}

// A whole answer that is one number ("1", "0", "-1", "1,200"); nullopt for any other.
std::optional<double> WholeNumber(QStringView t) {
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    if (i == t.size() || ClassOf(t[i].unicode()) != kDigit) return std::nullopt;
    QString digits = t.left(i).toString();
    bool point = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (ClassOf(c) == kDigit) {
            digits += QChar(c);
        } else if (c == u',' && !point) {
            continue;
        } else if (c == u'.' && !point && i + 1 < t.size() && ClassOf(t[i + 1].unicode()) == kDigit) {
            point = true;
            digits += QChar(c);
        } else {
            return std::nullopt;
        }
    }
    return digits.toDouble();
}

// What the text outside the tagged values has said so far.
class Voice {
public:
    // A Latin token p[a, b); false once the text can no longer read as a yes.
    bool TakeLatin(const char16_t* p, qsizetype a, qsizetype b) {
        // A number (also with its unit: "300p") or a file's name is data.
        if (ClassOf(p[a]) == kDigit || IsFileName(p, a, b)) {
            m_data = true;
            return true;
        }
        // Two Latin words in a row are an English sentence, which the service never answers.
        if (TokenSaysNo(p, a, b) || m_afterLatin) return false;
        m_afterLatin = true;
        const auto w = Lowered(p, a, b);
        (w && Holds(kYesWords, *w) ? m_yesWords : m_otherWords) += 1;
        return true;
    }
    // A word of Hangul or another script: the Latin words before it are no longer in a row.
    void TakeOtherScript() {
        m_korean = true;
        m_afterLatin = false;
    }
    void TakeTaggedValue() { m_tagged = true; }
    // A bare Latin answer says yes only in a word of assent ("NG", "ERR" and "N" do not).
    bool SaysYes() const {
        if (m_otherWords > 0 && !m_korean) return false;
        return m_tagged || m_korean || m_yesWords > 0 || m_data;
    }

private:
    bool m_tagged = false, m_korean = false, m_data = false, m_afterLatin = false;
    int m_yesWords = 0, m_otherWords = 0;
};
}  // namespace

QString RetryLaterText() { return QStringLiteral("실패! 잠시후 다시 시도해주세요."); }

bool IsHtmlPage(const QString& text) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (p[i] == u'<' && HtmlAt(p, text.size(), i)) return true;
    return false;
}

bool ReadsAsYes(const QString& text) {
    if (const std::optional<double> v = WholeNumber(QStringView(text).trimmed())) return *v > 0;
    // Two passes over the text, each character looked at a bounded number of times, so an
    // answer of any size and shape is told in time proportional to its length.
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    const std::vector<Span> values = TaggedValues(p, n);
    std::size_t next = 0;
    Voice voice;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype stop = next < values.size() ? values[next].start : n;
        if (i == stop) {
            voice.TakeTaggedValue();
            i = values[next++].end;
            continue;
        }
        const char16_t c = p[i];
        if ((c == u'<' && HtmlAt(p, n, i)) || OtherVoiceMark(c)) return false;
        if (IsHangul(c)) {
            const qsizetype start = i;
            while (i < stop && IsHangul(p[i])) ++i;
            if (KoreanSaysNo(p, start, i)) return false;
            voice.TakeOtherScript();
        } else if (IsAsciiAlnum(c) || c == u'_') {
            const qsizetype start = i;
            for (; i < stop; ++i) {
                const bool inside = (p[i] == u'.' || p[i] == u'-') && IsAsciiAlnum(p[i - 1]) && i + 1 < stop &&
                                    IsAsciiAlnum(p[i + 1]);
                if (!IsAsciiAlnum(p[i]) && p[i] != u'_' && !inside) break;
            }
            if (!voice.TakeLatin(p, start, i)) return false;
        } else {
            if (c >= 0x80 && QChar::isLetter(c)) voice.TakeOtherScript();
            ++i;
        }
    }
    return voice.SaysYes();
}

ChangeOutcome OutcomeOf(const HttpReply& reply, const QString& successWord, const QStringList& refusals) {
    if (successWord.isEmpty()) return OutcomeWithoutSuccessWord(reply, refusals);
    if (const auto o = OutcomeOfExchange(reply)) return *o;
    if (reply.text.contains(successWord)) return ChangeOutcome::Done;
    if (HoldsRefusal(reply.text, refusals)) return ChangeOutcome::Refused;
    // An empty answer, a page, a text without the word or a refusal: no verdict.
    return ChangeOutcome::Unknown;
}

ChangeOutcome OutcomeWithoutSuccessWord(const HttpReply& reply, const QStringList& refusals) {
    if (const auto o = OutcomeOfExchange(reply)) return *o;
    if (HoldsRefusal(reply.text, refusals)) return ChangeOutcome::Refused;
    if (reply.text.trimmed().isEmpty()) return ChangeOutcome::Unknown;
    return ReadsAsYes(reply.text) ? ChangeOutcome::Done : ChangeOutcome::Unknown;
}

QString NoAnswerText(const QString& whereToLook) { return QStringLiteral("서버의 응답을 받지 못했습니다.\r\n") + whereToLook; }

ChangeOutcome TellOutcome(QWidget* parent, ChangeOutcome outcome, const ChangeTexts& texts) {
    // Each box below of the kind the screen's texts ask for.
    const auto ShowMessage = [&texts](const QString& text, QWidget* p) {
        ShowMsgBox(texts.errorIcon ? MsgBoxKind::OkError : MsgBoxKind::Ok, text, p);
    };
    switch (outcome) {
    case ChangeOutcome::Done:
        if (!texts.done.isEmpty()) ShowMessage(texts.done, parent);
        break;
    case ChangeOutcome::Refused: ShowMessage(texts.refused, parent); break;
    case ChangeOutcome::NotReached: ShowMessage(texts.notReached, parent); break;
    case ChangeOutcome::Unknown: ShowMessage(NoAnswerText(texts.whereToLook), parent); break;
    }
    return outcome;
}
