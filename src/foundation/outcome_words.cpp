#include "foundation/outcome_words.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "foundation/change_outcome.h"
#include "foundation/outcome_vocabulary.h"

namespace words {

using vocab::BeginsWithOne;
using vocab::Holds;
using vocab::Stem;

// ---- Characters ------------------------------------------------------------------------------
namespace {
constexpr std::array<unsigned char, 128> kClasses = [] {
    std::array<unsigned char, 128> c{};
    for (int k = 'a'; k <= 'z'; ++k) c[k] = kLower;
    for (int k = 'A'; k <= 'Z'; ++k) c[k] = kUpper;
    for (int k = '0'; k <= '9'; ++k) c[k] = kDigit;
    return c;
}();
}  // namespace

unsigned ClassOf(char16_t c) { return c < 128 ? kClasses[c] : unsigned(kOther); }

qsizetype NameEnd(const char16_t* p, qsizetype n, qsizetype i) {
    bool latin = false, hangul = false;
    for (; i < n && IsNameChar(p[i]); ++i) {
        latin = latin || IsLatin(p[i]);
        hangul = hangul || IsHangul(p[i]);
        if (latin && hangul) break;
    }
    return i;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u3000'; }

bool IsPunctuation(char16_t c) {
    if (c == u'\t' || c == u'\r' || c == u'\n') return true;
    if (c >= 0x20 && c < 0x7F) return !IsAsciiAlnum(c);
    switch (c) {
    case u'\u00A0':
    case u'\u00B7':
    case u'\u2022':
    case u'\u2026':
    case u'\u301C':
    case u'\u30FB':
    case u'\uFF01':
    case u'\uFF08':
    case u'\uFF09':
    case u'\uFF0C':
    case u'\uFF0E':
    case u'\uFF1A':
    case u'\uFF1B':
    case u'\uFF1F':
    case u'\uFF5E': return true;
    default: return (c >= 0x2010 && c <= 0x2015) || (c >= 0x3000 && c <= 0x3003) || (c >= 0x3008 && c <= 0x3011);
    }
}

bool SeparatesALabel(char16_t c) { return c == u':' || c == u'|' || c == u'(' || c == u'/' || c == u'\uFF1A'; }

std::string Lowered(const char16_t* p, qsizetype a, qsizetype b) {
    std::string w;
    w.reserve(std::size_t(b - a));
    for (qsizetype k = a; k < b; ++k) w += IsLatin(p[k]) ? char(p[k] | 0x20) : char(p[k]);
    return w;
}

std::optional<std::string_view> LoweredShort(const char16_t* p, qsizetype a, qsizetype b, WordBuffer& buf) {
    if (b - a > qsizetype(buf.size())) return std::nullopt;
    for (qsizetype k = a; k < b; ++k) buf[std::size_t(k - a)] = IsLatin(p[k]) ? char(p[k] | 0x20) : char(p[k]);
    return std::string_view(buf.data(), std::size_t(b - a));
}

// ---- Another voice ---------------------------------------------------------------------------
namespace {
// Whether p[at..] begins with the lower-case ASCII word, in any case.
bool StartsWithWord(const char16_t* p, qsizetype n, qsizetype at, std::string_view word) {
    if (n - at < qsizetype(word.size())) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if ((p[at + qsizetype(k)] | 0x20) != word[k]) return false;
    return true;
}

bool OtherVoiceWord(std::string_view piece) {
    if (Holds(vocab::kOtherVoiceWords, piece)) return true;
    for (std::string_view b : vocab::kOtherVoiceBeginnings)
        if (piece.substr(0, b.size()) == b) return true;
    return false;
}

// A word longer than the tables' words: a word of another voice of three letters or more
// anywhere inside it.
bool OtherVoiceInside(std::string_view w) {
    const auto inside = [&w](std::string_view x) { return x.size() >= 3 && w.find(x) != std::string_view::npos; };
    return std::any_of(std::begin(vocab::kOtherVoiceWords), std::end(vocab::kOtherVoiceWords), inside) ||
           std::any_of(std::begin(vocab::kOtherVoiceBeginnings), std::end(vocab::kOtherVoiceBeginnings), inside);
}

// Calls part(a, b) for each run of letters of p[a, b), split at "_", ".", "-", digits and where
// a word of an identifier begins ("NoMethodError", "SQLError").
template <class Visit>
void ForEachPart(const char16_t* p, qsizetype a, qsizetype b, const Visit& part) {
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
        part(start, i);
    }
}
}  // namespace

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
    return ends && Holds(vocab::kHtmlElements, std::string_view(name.data(), k));
}

bool OtherVoiceMark(char16_t c) {
    switch (c) {
    case u'=':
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

bool TokenOfOtherVoice(const char16_t* p, qsizetype a, qsizetype b) {
    bool other = false;
    ForEachPart(p, a, b, [&](qsizetype s, qsizetype e) {
        WordBuffer buf;
        const std::optional<std::string_view> w = LoweredShort(p, s, e, buf);
        other = other || (w ? OtherVoiceWord(*w) : OtherVoiceInside(Lowered(p, s, e)));
    });
    return other;
}

bool LabelAt(const char16_t* p, qsizetype n, qsizetype i) {
    return i < n && p[i] == u':' && (i + 1 == n || IsBlank(p[i + 1]) || p[i + 1] == u'\r' || p[i + 1] == u'\n');
}

bool DatabaseLabelAt(const char16_t* p, qsizetype n, qsizetype start, qsizetype i) {
    if (!LabelAt(p, n, i)) return false;
    const std::u16string_view word(p + start, std::size_t(i - start));
    if (Holds(vocab::kDatabaseLabels, word)) return true;
    return Holds(vocab::kSharedLabels, word) && i + 2 < n && p[i + 1] == u' ' && p[i + 2] == u' ';
}

// ---- The call --------------------------------------------------------------------------------
namespace {
std::vector<std::u16string> Utf16(const QStringList& list) {
    std::vector<std::u16string> v;
    for (const QString& w : list)
        if (!w.isEmpty()) v.emplace_back(reinterpret_cast<const char16_t*>(w.utf16()), std::size_t(w.size()));
    return v;
}
bool Among(const std::vector<std::u16string>& list, std::u16string_view w) {
    return std::any_of(list.begin(), list.end(), [&w](const std::u16string& s) { return s == w; });
}
}  // namespace

CallWords WordsOf(const CallSigns& call) {
    CallWords w;
    w.verbs = Utf16(call.verbs);
    w.data = Utf16(call.data);
    w.messages = Utf16(call.messages);
    w.cancelIsTheCalls = Among(w.verbs, vocab::kCancelVerb);
    return w;
}

// ---- Korean words ----------------------------------------------------------------------------
namespace {
bool IsYesKind(Stem k) { return k == Stem::Noun || k == Stem::Doing || k == Stem::Success; }

// Whether rest is an ending of yes after a stem of kind last, and whether the word is then a sign.
struct Ending {
    bool fits = false, sign = false;
};
Ending YesEndingAfter(Stem last, std::u16string_view rest) {
    if (rest.empty()) return {true, last == Stem::Success};
    if (Holds(vocab::kParticles, rest)) return {true, last == Stem::Success};
    if (last == Stem::Noun) return {};
    if (Holds(vocab::kDoneEndings, rest)) return {true, true};
    if (Holds(vocab::kDoingEndings, rest)) return {true, last == Stem::Success};
    if (last == Stem::Success && rest == vocab::kSuccessCopula) return {true, true};
    if (last == Stem::Success && rest == vocab::kSuccessAdverb) return {true, false};
    return {};
}

bool NounEnding(std::u16string_view rest) {
    return rest.empty() || Holds(vocab::kParticles, rest) || Holds(vocab::kCopulas, rest);
}
// The endings a word of no takes in a refusal.
bool NoEnding(std::u16string_view rest) {
    return NounEnding(rest) || Holds(vocab::kDoneEndings, rest) || Holds(vocab::kNoEndings, rest);
}
// Whether rest is an ending a refusal may hold after a stem of kind last.
bool RefusalEndingAfter(Stem last, std::u16string_view rest) {
    switch (last) {
    case Stem::No:
    case Stem::Occurred: return NoEnding(rest);
    case Stem::Noun:
    case Stem::Matter: return NounEnding(rest);
    case Stem::Doing: return NounEnding(rest) || Holds(vocab::kDeniedEndings, rest) || Holds(vocab::kAdviceEndings, rest);
    case Stem::Advice: return NounEnding(rest) || Holds(vocab::kAdviceEndings, rest) || Holds(vocab::kAdviceJoinings, rest);
    // A word of success in a refusal only denied: "성공하지 못했습니다", "완료되지 않았습니다".
    case Stem::Success: return rest == u"하지" || rest == u"되지";
    }
    return false;
}

// The reading of yes: which stems end at each position, per kind, with or without a word of
// success before (bit kind * 2 + success; bit 7 the start).
void ReadYes(std::u16string_view word, const CallWords& call, KoreanWord& w) {
    std::array<std::uint8_t, vocab::kLongestKorean + 1> at{};
    at[0] = 1 << 7;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (at[k] == 0) continue;
        const std::u16string_view here = word.substr(k);
        const bool success = (at[k] & 0x2A) != 0;
        const bool plain = (at[k] & 0x80) != 0 || (at[k] & 0x15) != 0;
        const auto stem = [&](std::u16string_view s, Stem kind) {
            if (here.substr(0, s.size()) != s) return;
            // "고객님", never "처리님", "완료님" or "님" alone.
            if (s == vocab::kHonorific && (at[k] & 0x03) == 0) return;
            // "적립률", never "완료율", "성공률": a measure of the success, no deed.
            if (success && Holds(vocab::kMeasures, s)) return;
            const int bit = int(kind) * 2;
            std::uint8_t& to = at[k + s.size()];
            if (plain && kind != Stem::Success) to |= std::uint8_t(1 << bit);
            if (success || kind == Stem::Success) to |= std::uint8_t(1 << (bit + 1));
        };
        for (const vocab::StemEntry& s : vocab::StemsBeginningWith(here[0]))
            if (IsYesKind(s.kind)) stem(s.word, s.kind);
        for (const std::u16string& v : call.verbs) stem(v, Stem::Doing);
    }
    for (std::size_t k = 1; k <= word.size(); ++k) {
        for (int kind = 0; kind < 3; ++kind) {
            for (int success = 0; success < 2; ++success) {
                if ((at[k] >> (kind * 2 + success) & 1) == 0) continue;
                const std::u16string_view rest = word.substr(k);
                const Ending e = YesEndingAfter(Stem(kind), rest);
                if (!e.fits) continue;
                w.yes = true;
                w.sign = w.sign || e.sign || (success && rest.empty()) || (success && Holds(vocab::kParticles, rest));
                w.label = w.label || (rest.empty() && Stem(kind) != Stem::Success);
                w.deed = w.deed || (rest.empty() && Stem(kind) == Stem::Doing);
            }
        }
    }
}

// The reading of a refusal: which kind of stem ends at each position (bit per kind; bit 7 the
// start). A word of success ends a word only denied; "발생" follows only a word of no; a syllable
// of no before a verb of doing or a word of success makes a word of no ("미처리", "비정상").
void ReadRefusal(std::u16string_view word, const CallWords& call, KoreanWord& w) {
    constexpr std::uint8_t kStart = 1 << 7;
    const auto bit = [](Stem k) { return std::uint8_t(1 << int(k)); };
    std::array<std::uint8_t, vocab::kLongestKorean + 1> at{};
    at[0] = kStart;
    for (std::size_t k = 0; k < word.size(); ++k) {
        const std::uint8_t from = std::uint8_t(at[k] & ~bit(Stem::Success));
        if (from == 0) continue;
        const std::u16string_view here = word.substr(k);
        const auto stem = [&](std::u16string_view s, Stem kind, std::size_t skip = 0) {
            if (here.substr(skip, s.size()) != s) return;
            if (kind == Stem::Occurred && (from & bit(Stem::No)) == 0) return;
            if (s == vocab::kHonorific && (from & (bit(Stem::Noun) | bit(Stem::Matter))) == 0) return;
            at[k + skip + s.size()] |= bit(kind);
        };
        for (const vocab::StemEntry& s : vocab::StemsBeginningWith(here[0])) stem(s.word, s.kind);
        for (const std::u16string& v : call.verbs) stem(v, Stem::Matter);
        if (here.size() > 1 && vocab::kNoPrefixes.find(here[0]) != std::u16string_view::npos)
            for (const vocab::StemEntry& s : vocab::StemsBeginningWith(here[1]))
                if (s.kind == Stem::Doing || s.kind == Stem::Success) stem(s.word, Stem::No, 1);
    }
    for (std::size_t k = 1; k <= word.size(); ++k) {
        if ((at[k] & ~kStart) == 0) continue;
        const std::u16string_view rest = word.substr(k);
        for (int kind = 0; kind <= int(Stem::Occurred); ++kind) {
            if ((at[k] & bit(Stem(kind))) == 0 || !RefusalEndingAfter(Stem(kind), rest)) continue;
            w.refusal = true;
            w.no = w.no || Stem(kind) == Stem::No || Stem(kind) == Stem::Occurred;
        }
    }
    // "발생" at the start of a word: the word after a word of no ("오류가 발생했습니다").
    constexpr std::u16string_view kOccurred = u"발생";
    if (word.substr(0, kOccurred.size()) == kOccurred && NoEnding(word.substr(kOccurred.size()))) w.occurred = true;
}

bool IsFigureLabel(std::u16string_view word) {
    for (std::u16string_view tail : vocab::kFigureLabelTails)
        if (word.size() > tail.size() && word.substr(word.size() - tail.size()) == tail) word.remove_suffix(tail.size());
    return Holds(vocab::kFigureLabels, word);
}

// Whether a table word of two syllables or more stands inside the name.
template <std::size_t N>
bool HoldsAWordOf(std::u16string_view name, const std::u16string_view (&set)[N]) {
    for (std::u16string_view s : set)
        if (s.size() >= 2 && name.find(s) != std::u16string_view::npos) return true;
    return false;
}
}  // namespace

bool IsNameWithHonorific(std::u16string_view word) {
    const std::size_t at = word.find(vocab::kHonorific);
    if (at == std::u16string_view::npos || at < 2 || at > 4) return false;
    for (std::size_t k = 0; k < at; ++k)
        if (word[k] < 0xAC00 || word[k] > 0xD7A3) return false;
    const std::u16string_view rest = word.substr(at + 1);
    if (!rest.empty() && !Holds(vocab::kParticles, rest)) return false;
    // A name holds no word of either vocabulary ("취소님", "미완료님"); a stem of one syllable
    // is none there, since real names carry them (재, 총, 첫).
    const std::u16string_view name = word.substr(0, at);
    for (std::size_t k = 0; k < name.size(); ++k)
        for (const vocab::StemEntry& s : vocab::StemsBeginningWith(name[k]))
            if (s.word.size() >= 2 && name.substr(k, s.word.size()) == s.word) return false;
    return !HoldsAWordOf(name, vocab::kRefusalWords) && !HoldsAWordOf(name, vocab::kCourtesy) &&
           !HoldsAWordOf(name, vocab::kDoneVerbs) && !HoldsAWordOf(name, vocab::kDoneBeginnings);
}

bool IsAddress(std::u16string_view word) {
    for (std::u16string_view a : vocab::kAddresses)
        if (word.substr(0, a.size()) == a && (word.size() == a.size() || Holds(vocab::kParticles, word.substr(a.size()))))
            return true;
    return false;
}

bool IsNameBeforeAddress(std::u16string_view word, std::u16string_view next) {
    if (word.size() < 2 || word.size() > 4 || !IsAddress(next)) return false;
    std::u16string joined(word);
    joined += vocab::kHonorific;
    return IsNameWithHonorific(joined);
}

KoreanWord ReadKoreanWord(std::u16string_view word, const CallWords& call, Reading reading) {
    KoreanWord w;
    if (word.empty() || word.size() > vocab::kLongestKorean) return w;
    if (Holds(vocab::kCourtesy, word)) w.yes = true;
    if (Holds(vocab::kDoneVerbs, word)) w.yes = w.sign = true;
    ReadYes(word, call, w);
    if (reading == Reading::Both) {
        if (Holds(vocab::kRefusalWords, word)) w.refusal = true;
        ReadRefusal(word, call, w);
    }
    // A member's name is data in the service's words: neither a sign nor a no.
    if (!w.yes && !w.refusal && IsNameWithHonorific(word)) {
        w.yes = true;
        w.refusal = reading == Reading::Both;
    }
    w.figureLabel = w.label && IsFigureLabel(word);
    return w;
}

bool BeginsWithAWordOfNo(std::u16string_view word) {
    if (word.empty()) return false;
    for (const vocab::StemEntry& s : vocab::StemsBeginningWith(word[0]))
        if (s.kind == Stem::No && word.substr(0, s.word.size()) == s.word) return true;
    return false;
}

Unit UnitOf(std::u16string_view word) {
    const auto fits = [&word](std::u16string_view u) {
        return word.substr(0, u.size()) == u && (word.size() == u.size() || Holds(vocab::kParticles, word.substr(u.size())));
    };
    for (std::u16string_view u : vocab::kFigureUnits)
        if (fits(u)) return Unit::Figure;
    for (std::u16string_view u : vocab::kCountUnits)
        if (fits(u)) return Unit::Count;
    return Unit::None;
}

// ---- Latin words and numbers -----------------------------------------------------------------
LatinWord ReadLatinWord(const char16_t* p, qsizetype a, qsizetype b) {
    LatinWord l;
    WordBuffer buf;
    const std::optional<std::string_view> w = LoweredShort(p, a, b, buf);
    if (!w) return l;
    l.yes = Holds(vocab::kYesWords, *w);
    l.noun = Holds(vocab::kLatinNouns, *w);
    l.refusal = l.noun || Holds(vocab::kLatinRefusalNouns, *w) || Holds(vocab::kLatinNoWords, *w);
    return l;
}

bool IsFileName(const char16_t* p, qsizetype a, qsizetype b) {
    qsizetype dot = b - 1;
    while (dot > a && p[dot] != u'.') --dot;
    if (dot == a || b - dot - 1 < 3 || b - dot - 1 > 4) return false;
    for (qsizetype k = dot + 1; k < b; ++k)
        if (!IsLatin(p[k])) return false;
    WordBuffer buf;
    const std::optional<std::string_view> ending = LoweredShort(p, dot + 1, b, buf);
    return ending && Holds(vocab::kPictureEndings, *ending);
}

Number ReadNumber(const char16_t* p, qsizetype a, qsizetype b) {
    Number n;
    n.one = true;
    qsizetype i = a;
    for (; i < b && (IsDigit(p[i]) || p[i] == u',' || p[i] == u'.'); ++i) {
        if (p[i] == u'.') ++n.points;
        if (IsDigit(p[i]) && p[i] != u'0') n.above0 = true;
        n.one = n.one && i == a && p[i] == u'1';
    }
    n.one = n.one && i == a + 1;
    n.digitsEnd = i;
    n.suffix = i < b;
    WordBuffer buf;
    const std::optional<std::string_view> unit = LoweredShort(p, i, b, buf);
    if (n.suffix && unit && Holds(vocab::kLatinUnits, *unit)) n.unit = Unit::Figure;
    return n;
}

std::optional<double> WholeNumber(QStringView t) {
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    if (i == t.size() || !IsDigit(t[i].unicode())) return std::nullopt;
    QString digits = t.left(i).toString();
    bool point = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (IsDigit(c)) {
            digits += QChar(c);
        } else if (c == u',' && !point) {
            continue;
        } else if (c == u'.' && !point && i + 1 < t.size() && IsDigit(t[i + 1].unicode())) {
            point = true;
            digits += QChar(c);
        } else {
            return std::nullopt;
        }
    }
    return digits.toDouble();
}

// ---- Tag names -------------------------------------------------------------------------------
namespace {
// A status name's core with its prefix or suffix taken off ("issuccess", "resultcd", "okflag").
bool StatusCore(std::string_view w) {
    if (Holds(vocab::kStatusCores, w)) return true;
    for (std::string_view pre : vocab::kStatusPrefixes)
        if (w.size() > pre.size() && w.substr(0, pre.size()) == pre && Holds(vocab::kStatusCores, w.substr(pre.size())))
            return true;
    for (std::string_view suf : vocab::kStatusSuffixes)
        if (w.size() > suf.size() && w.substr(w.size() - suf.size()) == suf) {
            const std::string_view core = w.substr(0, w.size() - suf.size());
            if (Holds(vocab::kStatusCores, core)) return true;
            for (std::string_view pre : vocab::kStatusPrefixes)
                if (core.size() > pre.size() && core.substr(0, pre.size()) == pre &&
                    Holds(vocab::kStatusCores, core.substr(pre.size())))
                    return true;
        }
    return false;
}
}  // namespace

TagKind ReadTagName(const char16_t* p, qsizetype a, qsizetype b, const CallWords& call) {
    const std::u16string_view name(p + a, std::size_t(b - a));
    if (Among(call.data, name)) return TagKind::Shown;
    if (Among(call.messages, name)) return TagKind::Message;
    if (std::any_of(p + a, p + b, [](char16_t c) { return c >= 128; })) {
        // A Korean name is read only as a status, a message or a count; any other the call
        // does not show tells nothing ("거부[Y]거부", "주소[...]주소").
        if (Holds(vocab::kKoreanStatusNames, name)) return TagKind::Status;
        // A message or a count of what the call does ("결과메시지", "발송건수"); of what failed or
        // undid, none ("오류메시지", "실패건수", "취소건수" where the call's verb is not 취소).
        const auto names = [&](std::u16string_view tail) {
            if (name.size() < tail.size() || name.substr(name.size() - tail.size()) != tail) return false;
            const std::u16string_view before = name.substr(0, name.size() - tail.size());
            const KoreanWord w = ReadKoreanWord(before, call);
            return before.empty() || (w.yes && !w.sign);
        };
        if (std::any_of(std::begin(vocab::kKoreanMessageNames), std::end(vocab::kKoreanMessageNames), names))
            return TagKind::Message;
        if (std::any_of(std::begin(vocab::kKoreanCountNames), std::end(vocab::kKoreanCountNames), names)) return TagKind::Count;
        return TagKind::Unreadable;
    }
    const std::string lower = Lowered(p, a, b);
    bool no = false, count = false, message = false, countsTheChange = true;
    std::string_view last;
    ForEachPart(p, a, b, [&](qsizetype s, qsizetype e) {
        const std::string_view part = std::string_view(lower).substr(std::size_t(s - a), std::size_t(e - s));
        const bool counts = Holds(vocab::kCountParts, part);
        count = count || counts;
        countsTheChange = countsTheChange && (counts || Holds(vocab::kLatinNouns, part) || Holds(vocab::kLatinDoing, part));
        for (std::string_view m : vocab::kMessageParts) message = message || part.find(m) != std::string_view::npos;
        for (std::string_view n : vocab::kNoNameBeginnings) no = no || part.substr(0, n.size()) == n;
        no = no || (!call.cancelIsTheCalls && part.substr(0, vocab::kCancelName.size()) == vocab::kCancelName);
        last = part;
    });
    if (no) return TagKind::Unreadable;
    std::string joined;
    for (const char c : lower)
        if (c != '_') joined += c;
    if (StatusCore(joined) || (!last.empty() && StatusCore(last))) return TagKind::Status;
    for (std::string_view m : vocab::kMessageParts) message = message || joined.find(m) != std::string::npos;
    // A flag of a message ("msg_yn", "msgFlag") is no message: its value is a bare status.
    const auto flag = [&joined](std::string_view suf) {
        return joined.size() > suf.size() && joined.compare(joined.size() - suf.size(), suf.size(), suf) == 0;
    };
    if (message && std::none_of(std::begin(vocab::kStatusSuffixes), std::end(vocab::kStatusSuffixes), flag))
        return TagKind::Message;
    // A count of what the call does ("send_count"); of anything else ("pending_cnt"), none.
    if (count) return countsTheChange ? TagKind::Count : TagKind::Unreadable;
    return TagKind::Data;
}

bool IsBareStatus(QStringView value) {
    const QStringView v = value.trimmed();
    if (v.isEmpty() || v.size() > qsizetype(vocab::kLongestLatin)) return false;
    const auto* q = reinterpret_cast<const char16_t*>(v.utf16());
    WordBuffer buf;
    const std::optional<std::string_view> w = LoweredShort(q, 0, v.size(), buf);
    if (!w || std::any_of(q, q + v.size(), [](char16_t c) { return c >= 128; })) return false;
    return Holds(vocab::kBareStatuses, *w);
}

bool BareStatusSaysYes(QStringView value) {
    const QStringView v = value.trimmed();
    if (v.isEmpty()) return false;
    // A number is a code: only 1 says yes ("result[99]result" tells nothing).
    if (WholeNumber(v)) return v == u"1";
    const auto* q = reinterpret_cast<const char16_t*>(v.utf16());
    const qsizetype len = v.size();
    bool latin = true, hangul = true;
    for (qsizetype k = 0; k < len; ++k) {
        latin = latin && IsLatin(q[k]);
        hangul = hangul && IsHangul(q[k]);
    }
    WordBuffer buf;
    if (latin) {
        const std::optional<std::string_view> w = LoweredShort(q, 0, len, buf);
        return w && Holds(vocab::kYesWords, *w);
    }
    if (!hangul) return false;
    const KoreanWord w = ReadKoreanWord(std::u16string_view(q, std::size_t(len)), {});
    return w.yes && w.sign;
}

}  // namespace words
