#include "foundation/change_outcome.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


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
bool IsHangul(char16_t c) { return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3131 && c <= 0x318E); }
// A character of a field's name: the service names its fields in ASCII letters, digits and "_",
// or in Hangul ("주소").
bool IsNameChar(char16_t c) { return IsAsciiAlnum(c) || c == u'_' || IsHangul(c); }
// The end of the name that begins at p[i]: its letters are of one script, so a Korean word
// right after a close ("]pointnumbers이미가입") is no part of the name.
qsizetype NameEnd(const char16_t* p, qsizetype n, qsizetype i) {
    bool latin = false, hangul = false;
    for (; i < n && IsNameChar(p[i]); ++i) {
        latin = latin || IsLatin(p[i]);
        hangul = hangul || IsHangul(p[i]);
        if (latin && hangul) break;
    }
    return i;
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
            i = NameEnd(p, n, i);
            if (i < n && p[i] == u'[') opens(QStringView(p + s, i - s), s);
        } else {
            ++i;
        }
    }
    return values;
}

// A quote mark (quoted SQL names and values, JSON, a script's message), a code brace or "=" (a
// script's "result=fail", a database's key "(num)=(3001)"): the service's answers hold none
// outside their values.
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

// Latin words of another voice: a database's, a script's or a web server's message (each part
// of an identifier alike: "mysqli_sql_exception", "NoMethodError", "SQLSTATE"), whole and as the
// beginnings of a word ("Deadlock", "Exception", "Warning").
constexpr std::string_view kOtherVoiceWords[] = {
    "column",   "constraint", "deprecated", "detail",  "hint",      "lock",        "mariadb",  "mysql",     "nan",       "nil",
    "null",     "odbc",       "panic",      "pdo",     "pgsql",     "query",       "rollback", "row",       "sql",       "sqlite",
    "sqlstate", "syntax",     "table",      "timeout", "traceback", "transaction", "uncaught", "undefined", "unhandled", "whoops",
};
constexpr std::string_view kOtherVoiceBeginnings[] = {"deadlock", "except", "fatal", "postgre", "warn"};
// Latin words that say no in the service's voice, whole and as beginnings ("failed", "errno",
// "Refused").
constexpr std::string_view kNoWords[] = {"cannot", "false", "ng", "none", "not", "unknown"};
constexpr std::string_view kNoBeginnings[] = {"abort",  "declin", "deni",      "deny",      "duplicat", "err",
                                              "expire", "fail",   "forbid",    "incorrect", "invalid",  "refus",
                                              "reject", "unable", "unauthori", "unavailab"};
// A bare Latin answer says yes only in these words.
constexpr std::string_view kYesWords[] = {"complete", "completed", "done",       "ok",   "okay", "saved",
                                          "success",  "succeeded", "successful", "true", "y",    "yes"};

// A Latin word of at most this many letters is looked up whole; a longer one is searched for
// the words above anywhere inside it ("DBconnectionfailed", "timeoutexpired").
constexpr std::size_t kLongestWord = 12;

// What a word or a part of the text says of the answer.
enum class Said { Nothing, No, OtherVoice };

Said SaidBy(std::string_view piece) {
    if (Holds(kOtherVoiceWords, piece)) return Said::OtherVoice;
    for (std::string_view b : kOtherVoiceBeginnings)
        if (piece.substr(0, b.size()) == b) return Said::OtherVoice;
    if (Holds(kNoWords, piece)) return Said::No;
    for (std::string_view b : kNoBeginnings)
        if (piece.substr(0, b.size()) == b) return Said::No;
    return Said::Nothing;
}

// The lower-case text of the ASCII letters, digits and "_" of p[a, b).
std::string Lowered(const char16_t* p, qsizetype a, qsizetype b) {
    std::string w;
    w.reserve(std::size_t(b - a));
    for (qsizetype k = a; k < b; ++k) w += IsLatin(p[k]) ? char(p[k] | 0x20) : char(p[k]);
    return w;
}
// The same in buf for a word short enough to be one of the lists' words; nullopt for a longer one.
using WordBuffer = std::array<char, kLongestWord>;
std::optional<std::string_view> LoweredShort(const char16_t* p, qsizetype a, qsizetype b, WordBuffer& buf) {
    if (b - a > qsizetype(buf.size())) return std::nullopt;
    for (qsizetype k = a; k < b; ++k) buf[std::size_t(k - a)] = IsLatin(p[k]) ? char(p[k] | 0x20) : char(p[k]);
    return std::string_view(buf.data(), std::size_t(b - a));
}

// A word longer than the lists' words: the words of three letters or more anywhere inside it.
Said SaidInside(std::string_view w) {
    Said said = Said::Nothing;
    const auto look = [&](std::string_view word, Said s) {
        if (word.size() >= 3 && w.find(word) != std::string_view::npos && s > said) said = s;
    };
    for (std::string_view x : kOtherVoiceWords) look(x, Said::OtherVoice);
    for (std::string_view x : kOtherVoiceBeginnings) look(x, Said::OtherVoice);
    for (std::string_view x : kNoWords) look(x, Said::No);
    for (std::string_view x : kNoBeginnings) look(x, Said::No);
    return said;
}

// Calls part(a, b) for each run of letters of p[a, b), split at "_", ".", "-", digits and where
// a word of an identifier begins ("NoMethodError", "SQLError").
template <class Part>
void ForEachPart(const char16_t* p, qsizetype a, qsizetype b, const Part& part) {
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

// What a Latin token p[a, b) (letters, digits, "_", and "." or "-" inside it) says: the most
// any of its parts says.
Said TokenSays(const char16_t* p, qsizetype a, qsizetype b) {
    Said said = Said::Nothing;
    ForEachPart(p, a, b, [&](qsizetype s, qsizetype e) {
        WordBuffer buf;
        const std::optional<std::string_view> w = LoweredShort(p, s, e, buf);
        const Said part = w ? SaidBy(*w) : SaidInside(Lowered(p, s, e));
        if (part > said) said = part;
    });
    return said;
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

// Korean that takes a yes away wherever it stands in a word ("오류처리", "연결오류", "한도초과",
// "문의하세요"): negation, trouble, "실패", a change undone, a retry or a wait, a login or a
// session, a wrong or missing input, access, load, a state, a limit, a request to the user, a
// need. Besides these: "못" opening a word or in "잘못", "안" alone or before "되", "이미" but not
// in "이미지", and "미" before a word of success or doing ("미처리", "미완료").
constexpr std::u16string_view kNoKorean[] = {
    u"않",     u"없",       u"불가",   u"아니", u"아닙", u"아님",   u"아닌", u"문제",   u"장애", u"점검", u"거부",   u"오류",
    u"에러",   u"예외",     u"경고",   u"치명", u"중복", u"초과",   u"부족", u"위반",   u"충돌", u"손상", u"결함",   u"비정상",
    u"불일치", u"불량",     u"유실",   u"누락", u"이상", u"실패",   u"반려", u"환불",   u"반품", u"회수", u"폐기",   u"재시도",
    u"잠시",   u"나중",     u"대기",   u"보류", u"지연", u"로그인", u"세션", u"만료",   u"필수", u"틀리", u"틀렸",   u"틀린",
    u"틀림",   u"권한",     u"접근",   u"금지", u"차단", u"불법",   u"부정", u"과부하", u"혼잡", u"폭주", u"접속자", u"종료",
    u"중지",   u"중단",     u"정지",   u"마감", u"취소", u"거절",   u"탈퇴", u"해지",   u"휴면", u"잠금", u"잠김",   u"잠겨",
    u"소진",   u"품절",     u"비활성", u"한도", u"제한", u"넘었",   u"넘어", u"넘는",   u"넘을", u"넘음", u"최대",   u"최소",
    u"미만",   u"벗어",     u"모자",   u"모잘", u"가능", u"문의",   u"세요", u"십시오", u"바랍", u"바람", u"요망",   u"부탁",
    u"연락",   u"고객센터", u"상담",   u"필요",
};
// Words of success: a sign as a word of their own ("성공", "처리완료", "정상처리"), alone or in
// a done form, not as "성공적" or "정상적" nor after "비" or "미".
constexpr std::u16string_view kSuccessWords[] = {u"성공", u"완료", u"정상"};
// Verbs of doing: a sign in their done form ("처리되었습니다", "충전되었습니다", "등록됨").
constexpr std::u16string_view kDoingVerbs[] = {
    u"처리", u"충전", u"등록", u"저장", u"전송", u"발송", u"지급", u"적립",   u"구매",
    u"수정", u"변경", u"삭제", u"적용", u"발급", u"승인", u"접수", u"반영",   u"설정",
    u"추가", u"생성", u"갱신", u"결제", u"증정", u"전달", u"입력", u"업로드", u"업데이트",
};
// The done forms: what may follow a verb of doing to the end of the word, or stand as the next
// word ("등록 되었습니다").
constexpr std::u16string_view kDoneEndings[] = {u"되었습니다", u"되었음",     u"되었어요", u"되었다",   u"됐습니다", u"됐음",
                                                u"됐어요",     u"됐다",       u"됨",       u"했습니다", u"했음",     u"했어요",
                                                u"했다",       u"하였습니다", u"하였음",   u"하였다",   u"함"};
// A word that makes the success before it a condition ("완료 후 이용 가능합니다").
constexpr std::u16string_view kConditions[] = {u"후",   u"후에", u"뒤",   u"뒤에",   u"전",   u"전에",  u"시",
                                               u"시에", u"때",   u"이후", u"이후에", u"이전", u"이전에"};

template <std::size_t N>
bool Holds(const std::u16string_view (&set)[N], std::u16string_view w) {
    for (std::u16string_view s : set)
        if (s == w) return true;
    return false;
}

// The words above in one table by their first syllable, and a mark of each first syllable, so
// most syllables are passed over on one look and the others compared with their own words only.
enum class KoreanKind : unsigned char { No, Success, Doing };
struct KoreanEntry {
    std::u16string_view word;
    KoreanKind kind;
};
constexpr auto kKoreanWords = [] {
    std::array<KoreanEntry, std::size(kNoKorean) + std::size(kSuccessWords) + std::size(kDoingVerbs)> all{};
    std::size_t k = 0;
    for (std::u16string_view w : kNoKorean) all[k++] = {w, KoreanKind::No};
    for (std::u16string_view w : kSuccessWords) all[k++] = {w, KoreanKind::Success};
    for (std::u16string_view w : kDoingVerbs) all[k++] = {w, KoreanKind::Doing};
    std::sort(all.begin(), all.end(), [](const KoreanEntry& a, const KoreanEntry& b) { return a.word[0] < b.word[0]; });
    return all;
}();
constexpr auto kWordStarts = [] {
    std::array<std::uint64_t, (0xD7A4 - 0xAC00 + 63) / 64> bits{};
    for (const KoreanEntry& e : kKoreanWords)
        if (e.word[0] >= 0xAC00 && e.word[0] <= 0xD7A3)
            bits[(e.word[0] - 0xAC00) / 64] |= std::uint64_t(1) << ((e.word[0] - 0xAC00) % 64);
    return bits;
}();
bool StartsAWord(char16_t c) {
    return c >= 0xAC00 && c <= 0xD7A3 && (kWordStarts[(c - 0xAC00) / 64] >> ((c - 0xAC00) % 64) & 1) != 0;
}

// What one Korean word (a run of Hangul) says.
struct KoreanWord {
    bool no = false;           // it takes a yes away
    bool sign = false;         // a word of success, or a verb of doing in its done form
    bool endsInDoing = false;  // it ends in a verb of doing, whose done form may be the next word
};

// What may follow a word of success to the end of the word: nothing, a done form, "입니다", or
// "처리" with or without a done form ("정상처리되었습니다").
bool SuccessRest(std::u16string_view rest) {
    if (rest.empty() || rest == u"입니다" || Holds(kDoneEndings, rest)) return true;
    return rest.substr(0, 2) == u"처리" && (rest.size() == 2 || Holds(kDoneEndings, rest.substr(2)));
}

KoreanWord ReadKoreanWord(const char16_t* p, qsizetype a, qsizetype b) {
    KoreanWord w;
    const std::u16string_view word(p + a, std::size_t(b - a));
    for (std::size_t k = 0; k < word.size(); ++k) {
        const char16_t c = word[k], next = k + 1 < word.size() ? word[k + 1] : u'\0';
        if ((c == u'못' && (k == 0 || word[k - 1] == u'잘')) ||
            (c == u'안' && k == 0 &&
             (next == u'\0' || std::u16string_view(u"되돼됨됐된됩").find(next) != std::u16string_view::npos)) ||
            (c == u'이' && next == u'미' && (k + 2 == word.size() || word[k + 2] != u'지'))) {
            w.no = true;
            return w;
        }
        if (!StartsAWord(c)) continue;
        const std::u16string_view here = word.substr(k);
        const bool afterNot = k > 0 && word[k - 1] == u'미';
        const auto first = std::lower_bound(kKoreanWords.begin(), kKoreanWords.end(), c,
                                            [](const KoreanEntry& e, char16_t x) { return e.word[0] < x; });
        for (auto e = first; e != kKoreanWords.end() && e->word[0] == c; ++e) {
            if (here.substr(0, e->word.size()) != e->word) continue;
            if (e->kind == KoreanKind::No || afterNot) {
                w.no = true;
                return w;
            }
            const std::u16string_view rest = here.substr(e->word.size());
            if (e->kind == KoreanKind::Success) {
                w.sign = w.sign || SuccessRest(rest);
            } else {
                w.endsInDoing = w.endsInDoing || rest.empty();
                w.sign = w.sign || Holds(kDoneEndings, rest);
            }
        }
    }
    return w;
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

// A value that is one bare status ("1", "OK", "true", "성공"): whether it says yes. Anything else
// in a status field ("0", "-1", "N", "fail", "false", "", a sentence) says no.
bool BareStatusSaysYes(const char16_t* p, qsizetype a, qsizetype b) {
    const QStringView v = QStringView(p + a, b - a).trimmed();
    if (v.isEmpty()) return false;
    if (const std::optional<double> n = WholeNumber(v)) return *n > 0;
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
        return w && Holds(kYesWords, *w);
    }
    if (!hangul) return false;
    const KoreanWord w = ReadKoreanWord(q, 0, len);
    return w.sign && !w.no;
}

// What a tag's name makes of its value.
struct TagName {
    bool no = false;       // its name says no: "error", "errcode", "failReason" ("ErrorCount" counts)
    bool message = false;  // the service speaking ("msg", "message", "errmsg", "msgText"): judged as its words
    bool status = false;   // one bare status ("result", "success", "status")
};

constexpr std::string_view kNoTagBeginnings[] = {"abort", "deni",  "deny",    "err",   "except",
                                                 "fail",  "fatal", "invalid", "refus", "reject"};
constexpr std::string_view kCountWords[] = {"cnt", "count", "counts", "sum", "total"};
constexpr std::string_view kStatusNames[] = {"res",     "result",     "resultcode", "results", "ret",
                                             "retcode", "return",     "returncode", "rslt",    "rst",
                                             "status",  "statuscode", "success",    "ok",      "rescode"};

TagName ReadTagName(const char16_t* p, qsizetype a, qsizetype b) {
    TagName t;
    const QStringView name(p + a, b - a);
    if (name == u"결과") t.status = true;
    if (name == u"메시지" || name == u"메세지") t.message = true;
    for (qsizetype k = a; k < b; ++k)
        if (p[k] >= 128) return t;  // any other Korean name is data
    WordBuffer buf;
    const std::optional<std::string_view> shortName = LoweredShort(p, a, b, buf);
    const std::string longName = shortName ? std::string() : Lowered(p, a, b);
    const std::string_view lower = shortName ? *shortName : std::string_view(longName);
    t.message = lower.find("msg") != std::string_view::npos || lower.find("message") != std::string_view::npos;
    t.status = Holds(kStatusNames, lower);
    bool no = false, count = false;
    ForEachPart(p, a, b, [&](qsizetype s, qsizetype e) {
        const std::string_view part = lower.substr(std::size_t(s - a), std::size_t(e - s));
        count = count || Holds(kCountWords, part);
        for (std::string_view n : kNoTagBeginnings) no = no || part.substr(0, n.size()) == n;
    });
    t.no = no && !count;
    return t;
}

// Which characters end a sentence: every Korean sentence of a yes carries a sign of its own.
bool EndsSentence(char16_t c) {
    switch (c) {
    case u'.':
    case u'!':
    case u'?':
    case u';':
    case u'|':
    case u'\n':
    case u'\r':
    case u'\u3002':
    case u'\uFF01':
    case u'\uFF0E':
    case u'\uFF1F': return true;
    default: return false;
    }
}
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u3000'; }

// What the text outside the tagged values (and inside the service's message fields) has said
// so far.
class Voice {
public:
    bool other() const { return m_other; }
    void TakeOtherVoice() { m_other = true; }

    // A Latin token p[a, b).
    void TakeLatin(const char16_t* p, qsizetype a, qsizetype b) {
        m_lastWord = Last::Other;
        const Said said = TokenSays(p, a, b);
        if (said == Said::OtherVoice) {
            m_other = true;
            return;
        }
        // A number (also with its unit: "300p") is data; a file's name is what an upload answers.
        if (ClassOf(p[a]) == kDigit || IsFileName(p, a, b)) {
            if (said == Said::No) m_no = true;
            if (ClassOf(p[a]) != kDigit && said == Said::Nothing) ++m_signs;
            return;
        }
        // Two Latin words in a row are an English sentence, which the service never answers.
        if (m_afterLatin) {
            m_other = true;
            return;
        }
        m_afterLatin = true;
        if (said == Said::No) {
            m_no = true;
            return;
        }
        WordBuffer buf;
        const std::optional<std::string_view> w = LoweredShort(p, a, b, buf);
        if (w && Holds(kYesWords, *w))
            ++m_signs;
        else
            ++m_otherWords;
    }
    // A Korean word p[a, b).
    void TakeKorean(const char16_t* p, qsizetype a, qsizetype b) {
        m_korean = m_sentenceKorean = true;
        m_afterLatin = false;
        const KoreanWord w = ReadKoreanWord(p, a, b);
        const std::u16string_view word(p + a, std::size_t(b - a));
        if (w.no || (m_lastWord == Last::Signed && Holds(kConditions, word))) m_no = true;
        const bool sign = w.sign || (m_lastWord == Last::Doing && Holds(kDoneEndings, word));
        if (sign) {
            ++m_signs;
            m_sentenceSigned = true;
        }
        m_lastWord = sign ? Last::Signed : w.endsInDoing ? Last::Doing : Last::Other;
    }
    // A character between words: a blank keeps the word before in view.
    void TakeMark(char16_t c) {
        if (EndsSentence(c)) EndSentence();
        if (!IsBlank(c)) m_lastWord = Last::Other;
    }
    void EndSentence() {
        if (m_sentenceKorean && !m_sentenceSigned) m_unsigned = true;
        m_sentenceKorean = m_sentenceSigned = false;
        m_lastWord = Last::Other;
    }
    // A tagged value of data: the booking's fields.
    void TakeData() {
        ++m_signs;
        m_lastWord = Last::Other;
    }
    void TakeNo() { m_no = true; }
    void TakeStatus(bool yes) { yes ? void(++m_signs) : TakeNo(); }

    // A yes: a sign, nothing that says no, every Korean sentence signed, and a bare Latin answer
    // only in a word of assent ("NG", "ERR" and "N" are none).
    bool SaysYes() {
        EndSentence();
        if (m_other || m_no || m_unsigned || m_signs == 0) return false;
        return m_otherWords == 0 || m_korean;
    }

private:
    enum class Last { Other, Signed, Doing };
    bool m_other = false, m_no = false, m_unsigned = false, m_korean = false, m_afterLatin = false;
    bool m_sentenceKorean = false, m_sentenceSigned = false;
    Last m_lastWord = Last::Other;
    int m_signs = 0, m_otherWords = 0;
};

// At p[i] right after a word: ":" and a blank or the end, as a label stands.
bool LabelAt(const char16_t* p, qsizetype n, qsizetype i) {
    return i < n && p[i] == u':' && (i + 1 == n || IsBlank(p[i + 1]) || p[i + 1] == u'\r' || p[i + 1] == u'\n');
}
// The Korean labels of a database's messages, as PostgreSQL writes them ("오류:  ", "상세정보:  ",
// "실패한 자료: "); the service's own "등록 실패: 중복" is none. Any Latin word is a label of
// another voice ("DETAIL:  ", "Warning: ", "Connection failed: ").
constexpr std::u16string_view kKoreanLabels[] = {u"오류", u"경고", u"알림",   u"치명적오류", u"손상",
                                                 u"로그", u"정보", u"디버그", u"상세정보",   u"힌트",
                                                 u"쿼리", u"내용", u"구문",   u"위치",       u"자료"};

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
            if (LabelAt(p, n, i) && Holds(kKoreanLabels, std::u16string_view(p + start, std::size_t(i - start))))
                voice.TakeOtherVoice();
        } else if (IsAsciiAlnum(c) || c == u'_') {
            const qsizetype start = i;
            for (; i < b; ++i) {
                const bool inside = (p[i] == u'.' || p[i] == u'-') && IsAsciiAlnum(p[i - 1]) && i + 1 < b && IsAsciiAlnum(p[i + 1]);
                if (!IsAsciiAlnum(p[i]) && p[i] != u'_' && !inside) break;
            }
            voice.TakeLatin(p, start, i);
            if (IsLatin(p[start]) && LabelAt(p, n, i)) voice.TakeOtherVoice();
        } else {
            // Any script but Hangul and Latin is another voice.
            if (c >= 0x80 && QChar::isLetter(c)) voice.TakeOtherVoice();
            voice.TakeMark(c);
            ++i;
        }
    }
}

struct Verdict {
    bool otherVoice = false;  // a page, a database's, a script's or a server's message
    bool yes = false;         // a yes in the service's voice
};

// The one reading of an answer both verdicts come from. Two passes over the text, each
// character looked at a bounded number of times, so an answer of any size and shape is told in
// time proportional to its length.
Verdict Judge(const QString& text) {
    if (const std::optional<double> v = WholeNumber(QStringView(text).trimmed())) return {false, *v > 0};
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    const std::vector<Span> values = TaggedValues(p, n);
    Voice voice;
    qsizetype i = 0;
    for (std::size_t next = 0; next <= values.size() && !voice.other(); ++next) {
        const qsizetype stop = next < values.size() ? values[next].start : n;
        ReadWords(p, n, i, stop, voice);
        if (next == values.size()) break;
        // "name[value]name": the value runs between the name's "[" and "]name".
        const Span v = values[next];
        const qsizetype nameEnd = NameEnd(p, n, v.start);
        const TagName tag = ReadTagName(p, v.start, nameEnd);
        const qsizetype from = nameEnd + 1, to = v.end - (nameEnd - v.start) - 1;
        if (tag.no) voice.TakeNo();
        if (tag.message) {
            voice.EndSentence();
            ReadWords(p, n, from, to, voice);
            voice.EndSentence();
        } else if (tag.status) {
            voice.TakeStatus(BareStatusSaysYes(p, from, to));
        } else if (!tag.no) {
            voice.TakeData();
        }
        i = v.end;
    }
    const bool other = voice.other();
    return {other, !other && voice.SaysYes()};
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

bool ReadsAsYes(const QString& text) { return Judge(text).yes; }

bool InAnotherVoice(const QString& text) { return Judge(text).otherVoice; }

ChangeOutcome OutcomeOf(const HttpReply& reply, const QString& successWord, const QStringList& refusals) {
    if (successWord.isEmpty()) return OutcomeWithoutSuccessWord(reply, refusals);
    if (const auto o = OutcomeOfExchange(reply)) return *o;
    if (reply.text.contains(successWord)) return ChangeOutcome::Done;
    // A refusal inside a page or a database's message is no refusal of the service's.
    if (HoldsRefusal(reply.text, refusals)) return InAnotherVoice(reply.text) ? ChangeOutcome::Unknown : ChangeOutcome::Refused;
    // An empty answer, a page, a text without the word or a refusal: no verdict.
    return ChangeOutcome::Unknown;
}

ChangeOutcome OutcomeWithoutSuccessWord(const HttpReply& reply, const QStringList& refusals) {
    if (const auto o = OutcomeOfExchange(reply)) return *o;
    if (reply.text.trimmed().isEmpty()) return ChangeOutcome::Unknown;
    const Verdict v = Judge(reply.text);
    if (v.otherVoice) return ChangeOutcome::Unknown;
    if (HoldsRefusal(reply.text, refusals) || HoldsRefusal(reply.text, ServiceRefusalMarkers())) return ChangeOutcome::Refused;
    return v.yes ? ChangeOutcome::Done : ChangeOutcome::Unknown;
}

QString NoAnswerText(const QString& whereToLook) { return QStringLiteral("서버의 응답을 받지 못했습니다.\r\n") + whereToLook; }
