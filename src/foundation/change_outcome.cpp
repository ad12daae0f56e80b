#include "foundation/change_outcome.h"

#include <array>
#include <optional>
#include <string_view>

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

// What each ASCII character is to the scan below.
enum CharClass : unsigned char { kOther, kLower, kUpper, kDigit, kOpen };
constexpr std::array<unsigned char, 128> kClasses = [] {
    std::array<unsigned char, 128> c{};
    for (int k = 'a'; k <= 'z'; ++k) c[k] = kLower;
    for (int k = 'A'; k <= 'Z'; ++k) c[k] = kUpper;
    for (int k = '0'; k <= '9'; ++k) c[k] = kDigit;
    c['<'] = kOpen;
    return c;
}();
unsigned ClassOf(char16_t c) { return c < 128 ? kClasses[c] : unsigned(kOther); }

// A word of the text, lower case; a number is "#"; a word no rule below holds is empty.
struct Word {
    std::array<char, 12> c{};
    std::size_t n = 0;
    std::string_view view() const { return {c.data(), n}; }
};

// Words that speak of an error wherever they stand, and phrases of a web server, a script or
// its database driver (their words in a row, a number as "#").
constexpr std::string_view kErrorWords[] = {
    "deprecated", "error", "errors",   "exception", "exceptions", "fatal",     "mysql",   "mysqli",   "notice",
    "notices",    "panic", "sqlstate", "traceback", "uncaught",   "unhandled", "warning", "warnings", "whoops",
};
struct Phrase {
    std::array<std::string_view, 4> words;
    std::size_t n;
};
constexpr Phrase kPhrases[] = {
    {{"on", "line", "#"}, 3},
    {{"access", "denied", "for", "user"}, 4},
    {{"connection", "refused"}, 2},
    {{"connection", "reset"}, 2},
    {{"connection", "timed", "out"}, 3},
    {{"too", "many", "connections"}, 3},
    {{"lost", "connection"}, 2},
    {{"gone", "away"}, 2},
    {{"can", "t", "connect"}, 3},
    {{"could", "not", "connect"}, 3},
    {{"duplicate", "entry"}, 2},
    {{"unknown", "column"}, 2},
    {{"doesn", "t", "exist"}, 3},
    {{"sql", "syntax"}, 2},
    {{"stack", "trace"}, 2},
    {{"most", "recent", "call"}, 3},
    {{"undefined", "index"}, 2},
    {{"undefined", "variable"}, 2},
    {{"undefined", "offset"}, 2},
    {{"undefined", "array", "key"}, 3},
    {{"undefined", "function"}, 2},
    {{"undefined", "method"}, 2},
    {{"failed", "to", "open"}, 3},
    {{"permission", "denied"}, 2},
    {{"no", "such", "file"}, 3},
    {{"allowed", "memory", "size"}, 3},
    {{"maximum", "execution", "time"}, 3},
    {{"something", "went", "wrong"}, 3},
    {{"internal", "server"}, 2},
    {{"bad", "gateway"}, 2},
    {{"service", "unavailable"}, 2},
    {{"gateway", "timeout"}, 2},
    {{"gateway", "time", "out"}, 3},
    {{"not", "found"}, 2},
};

// For each first letter, the lengths (bits) of the words above that begin with it: most words
// of a text are passed over on one look.
const std::array<unsigned, 26>& WordLengths() {
    static const std::array<unsigned, 26> lengths = [] {
        std::array<unsigned, 26> l{};
        const auto add = [&l](std::string_view w) {
            if (w.front() >= 'a' && w.front() <= 'z') l[std::size_t(w.front() - 'a')] |= 1u << w.size();
        };
        for (std::string_view w : kErrorWords) add(w);
        for (const Phrase& p : kPhrases)
            for (std::size_t k = 0; k < p.n; ++k) add(p.words[k]);
        return l;
    }();
    return lengths;
}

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

// Korean words of an error: "오류", "에러", "예외", "경고", "치명적" (a noun takes its particle
// without a blank: "오류가", "연결오류").
bool KoreanErrorAt(const char16_t* p, qsizetype n, qsizetype at) {
    const char16_t next = at + 1 < n ? p[at + 1] : 0;
    switch (p[at]) {
    case u'오': return next == u'류';
    case u'에': return next == u'러';
    case u'예': return next == u'외';
    case u'경': return next == u'고';
    case u'치': return next == u'명' && at + 2 < n && p[at + 2] == u'적';
    default: return false;
    }
}

// The last words seen, for the phrases.
class RecentWords {
public:
    // A word no rule holds: it parts the words before it from those after.
    void Skip() { Push(Word{}); }
    // Takes the next word; true when it ends a phrase or speaks of an error itself.
    bool Take(const Word& w) {
        Push(w);
        const std::string_view v = w.view();
        if (v == "#") return Back(1) == "line" && Back(2) == "on";
        if (Holds(kErrorWords, v)) return true;
        for (const Phrase& phrase : kPhrases) {
            if (phrase.words[phrase.n - 1] != v) continue;
            bool all = true;
            for (std::size_t k = 0; k + 1 < phrase.n && all; ++k) all = Back(phrase.n - 1 - k) == phrase.words[k];
            if (all) return true;
        }
        return false;
    }

private:
    void Push(const Word& w) {
        m_words[m_next] = w;
        m_next = (m_next + 1) % m_words.size();
    }
    // The word `back` places before the last one.
    std::string_view Back(std::size_t back) const {
        return m_words[(m_next + m_words.size() - 1 - back) % m_words.size()].view();
    }
    std::array<Word, 4> m_words{};
    std::size_t m_next = 0;
};
}  // namespace

QString RetryLaterText() { return QStringLiteral("실패! 잠시후 다시 시도해주세요."); }

bool IsErrorPage(const QString& text) {
    // One pass over the text, each character looked at a bounded number of times, so a page of
    // any size and shape is told in time proportional to its length.
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    const std::array<unsigned, 26>& lengths = WordLengths();
    RecentWords recent;
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = p[i];
        const unsigned cls = ClassOf(c);
        if (cls == kOpen) {
            if (HtmlAt(p, n, i)) return true;
            ++i;
        } else if (cls == kDigit) {
            while (i < n && ClassOf(p[i]) == kDigit) ++i;
            Word w;
            w.c[0] = '#';
            w.n = 1;
            if (recent.Take(w)) return true;
        } else if (cls == kLower || cls == kUpper) {
            // A run of letters is split where a word of an identifier begins: "NoMethodError",
            // "SQLError", "mysqli_sql_exception" (the "_" parts them anyway).
            const qsizetype start = i++;
            for (; i < n; ++i) {
                const unsigned k = ClassOf(p[i]);
                if (k == kUpper && ClassOf(p[i - 1]) != kUpper) break;
                if (k == kLower && ClassOf(p[i - 1]) == kUpper && i - 1 > start) {
                    --i;
                    break;
                }
                if (k != kUpper && k != kLower) break;
            }
            const qsizetype len = i - start;
            Word w;
            if (len < 13 && (lengths[std::size_t((p[start] | 0x20) - 'a')] >> len & 1u)) {
                for (qsizetype k = start; k < i; ++k) w.c[w.n++] = char(p[k] | 0x20);
                if (recent.Take(w)) return true;
            } else {
                recent.Skip();
            }
        } else if (c >= 0xAC00 && c <= 0xD7A3) {
            if (KoreanErrorAt(p, n, i)) return true;
            ++i;
        } else {
            ++i;
        }
    }
    return false;
}

ChangeOutcome OutcomeOf(const HttpReply& reply, const QString& successWord, const QStringList& refusals) {
    if (successWord.isEmpty()) return OutcomeWithoutSuccessWord(reply, refusals);
    if (const auto o = OutcomeOfExchange(reply)) return *o;
    if (reply.text.contains(successWord)) return ChangeOutcome::Done;
    if (HoldsRefusal(reply.text, refusals)) return ChangeOutcome::Refused;
    // An empty answer, an error page, a text without the word or a refusal: no verdict.
    return ChangeOutcome::Unknown;
}

ChangeOutcome OutcomeWithoutSuccessWord(const HttpReply& reply, const QStringList& refusals) {
    if (const auto o = OutcomeOfExchange(reply)) return *o;
    if (HoldsRefusal(reply.text, refusals)) return ChangeOutcome::Refused;
    if (reply.text.trimmed().isEmpty() || IsErrorPage(reply.text)) return ChangeOutcome::Unknown;
    return ChangeOutcome::Done;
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
