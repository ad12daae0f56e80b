#include "foundation/change_outcome.h"

#include <cstring>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


namespace {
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

// The Latin words of the vocabulary of yes: words of assent (a sign), the shop's nouns (a label
// of the number after them: "SMS 3건") and the units of an amount ("300p", "33,600P").
constexpr std::string_view kYesWords[] = {"complete", "completed", "done",       "ok",   "okay", "saved",
                                          "success",  "succeeded", "successful", "true", "y",    "yes"};
constexpr std::string_view kLatinNouns[] = {"coupon", "lms", "mms", "point", "sms", "sns"};
constexpr std::string_view kLatinUnits[] = {"p", "pt"};

// A Latin word of at most this many letters is looked up whole; a longer one is searched for
// the words of another voice anywhere inside it ("DBconnectionfailed", "timeoutexpired").
constexpr std::size_t kLongestWord = 12;

bool OtherVoiceWord(std::string_view piece) {
    if (Holds(kOtherVoiceWords, piece)) return true;
    for (std::string_view b : kOtherVoiceBeginnings)
        if (piece.substr(0, b.size()) == b) return true;
    return false;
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

// A word longer than the lists' words: a word of another voice of three letters or more
// anywhere inside it.
bool OtherVoiceInside(std::string_view w) {
    const auto inside = [&w](std::string_view x) { return x.size() >= 3 && w.find(x) != std::string_view::npos; };
    return std::any_of(std::begin(kOtherVoiceWords), std::end(kOtherVoiceWords), inside) ||
           std::any_of(std::begin(kOtherVoiceBeginnings), std::end(kOtherVoiceBeginnings), inside);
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

// Whether a part of a Latin token p[a, b) (letters, digits, "_", and ".", "-" or "," inside it)
// is a word of another voice.
bool TokenOfOtherVoice(const char16_t* p, qsizetype a, qsizetype b) {
    bool other = false;
    ForEachPart(p, a, b, [&](qsizetype s, qsizetype e) {
        WordBuffer buf;
        const std::optional<std::string_view> w = LoweredShort(p, s, e, buf);
        other = other || (w ? OtherVoiceWord(*w) : OtherVoiceInside(Lowered(p, s, e)));
    });
    return other;
}

// A picture's file name: "event_notice_17.png", "logo.gif" (the picture uploads answer with
// names). Only a picture's ending makes one, so "sms.fail" is no name.
bool IsFileName(const char16_t* p, qsizetype a, qsizetype b) {
    qsizetype dot = b - 1;
    while (dot > a && p[dot] != u'.') --dot;
    if (dot == a || b - dot - 1 < 3 || b - dot - 1 > 4) return false;
    char ending[5] = {};
    for (qsizetype k = dot + 1; k < b; ++k) {
        if (!IsLatin(p[k])) return false;
        ending[k - dot - 1] = char(p[k] | 0x20);
    }
    for (const char* e : {"png", "jpg", "jpeg", "gif", "bmp", "webp"})
        if (std::strcmp(ending, e) == 0) return true;
    return false;
}

// Each Korean word is looked up in several of these lists: the first unit is compared before
// the whole, since most words begin with no entry's.
template <std::size_t N>
bool Holds(const std::u16string_view (&set)[N], std::u16string_view w) {
    if (w.empty()) return false;
    const char16_t first = w.front();
    for (const std::u16string_view& s : set)
        if (s.front() == first && s == w) return true;
    return false;
}

// ---- The Korean of the vocabulary of yes ----------------------------------------------------
// A Korean word of yes is made of stems (the shop's nouns, the verbs of doing, the words of
// success) and one ending that suits the last stem, or is one of the whole words below. The
// vocabulary holds no word that undoes, holds back or says no (취소, 환불, 삭제, 임시, 보류,
// 예약, 접수, 무효, 실패 ...): a word it lacks makes the answer no yes, so there is no list of noes.
enum class Stem : unsigned char { Noun, Doing, Success };
struct StemEntry {
    std::u16string_view word;
    Stem kind;
};
constexpr StemEntry kStems[] = {
    // Words of success: a sign alone or in a done form ("성공", "처리완료", "정상처리").
    {u"성공", Stem::Success},
    {u"완료", Stem::Success},
    {u"정상", Stem::Success},
    // Verbs of doing: a sign in their done forms ("처리되었습니다", "충전됨", "등록 되었습니다").
    {u"처리", Stem::Doing},
    {u"충전", Stem::Doing},
    {u"등록", Stem::Doing},
    {u"저장", Stem::Doing},
    {u"전송", Stem::Doing},
    {u"발송", Stem::Doing},
    {u"지급", Stem::Doing},
    {u"적립", Stem::Doing},
    {u"구매", Stem::Doing},
    {u"수정", Stem::Doing},
    {u"변경", Stem::Doing},
    {u"적용", Stem::Doing},
    {u"발급", Stem::Doing},
    {u"승인", Stem::Doing},
    {u"반영", Stem::Doing},
    {u"설정", Stem::Doing},
    {u"추가", Stem::Doing},
    {u"생성", Stem::Doing},
    {u"갱신", Stem::Doing},
    {u"결제", Stem::Doing},
    {u"증정", Stem::Doing},
    {u"전달", Stem::Doing},
    {u"입력", Stem::Doing},
    {u"업로드", Stem::Doing},
    {u"업데이트", Stem::Doing},
    {u"선물", Stem::Doing},
    {u"가입", Stem::Doing},
    {u"사용", Stem::Doing},
    {u"지정", Stem::Doing},
    {u"추천", Stem::Doing},
    {u"게시", Stem::Doing},
    {u"판매", Stem::Doing},
    {u"주문", Stem::Doing},
    {u"기록", Stem::Doing},
    {u"계산", Stem::Doing},
    // The shop's nouns ("포인트가", "잔여포인트", "회원번호", "고객님께").
    {u"포인트", Stem::Noun},
    {u"쿠폰", Stem::Noun},
    {u"회원", Stem::Noun},
    {u"고객", Stem::Noun},
    {u"님", Stem::Noun},
    {u"매장", Stem::Noun},
    {u"가맹점", Stem::Noun},
    {u"본사", Stem::Noun},
    {u"관리자", Stem::Noun},
    {u"담당자", Stem::Noun},
    {u"서버", Stem::Noun},
    {u"시스템", Stem::Noun},
    {u"정보", Stem::Noun},
    {u"내역", Stem::Noun},
    {u"내용", Stem::Noun},
    {u"문자", Stem::Noun},
    {u"메시지", Stem::Noun},
    {u"메세지", Stem::Noun},
    {u"알림", Stem::Noun},
    {u"알림톡", Stem::Noun},
    {u"안내", Stem::Noun},
    {u"안내문", Stem::Noun},
    {u"이벤트", Stem::Noun},
    {u"공지", Stem::Noun},
    {u"공지사항", Stem::Noun},
    {u"이미지", Stem::Noun},
    {u"로고", Stem::Noun},
    {u"사진", Stem::Noun},
    {u"파일", Stem::Noun},
    {u"페이지", Stem::Noun},
    {u"게시물", Stem::Noun},
    {u"상품", Stem::Noun},
    {u"메뉴", Stem::Noun},
    {u"금액", Stem::Noun},
    {u"잔액", Stem::Noun},
    {u"잔여", Stem::Noun},
    {u"잔고", Stem::Noun},
    {u"보유", Stem::Noun},
    {u"누적", Stem::Noun},
    {u"총", Stem::Noun},
    {u"합계", Stem::Noun},
    {u"현재", Stem::Noun},
    {u"등급", Stem::Noun},
    {u"번호", Stem::Noun},
    {u"전화", Stem::Noun},
    {u"휴대폰", Stem::Noun},
    {u"인증", Stem::Noun},
    {u"카드", Stem::Noun},
    {u"현금", Stem::Noun},
    {u"건수", Stem::Noun},
    {u"결과", Stem::Noun},
    {u"혜택", Stem::Noun},
    {u"스탬프", Stem::Noun},
    {u"마일리지", Stem::Noun},
    {u"적립금", Stem::Noun},
    {u"충전금", Stem::Noun},
    {u"신규", Stem::Noun},
    {u"전체", Stem::Noun},
    {u"모든", Stem::Noun},
    {u"첫", Stem::Noun},
    {u"재", Stem::Noun},
    {u"추천인", Stem::Noun},
    {u"경품", Stem::Noun},
    {u"리뷰", Stem::Noun},
    {u"답변", Stem::Noun},
};
// The stems by their first syllable, so each position of a word looks only at the few that begin
// there rather than at every stem.
constexpr auto kStemsByFirst = [] {
    std::array<StemEntry, std::size(kStems)> s{};
    std::copy(std::begin(kStems), std::end(kStems), s.begin());
    std::sort(s.begin(), s.end(), [](const StemEntry& a, const StemEntry& b) { return a.word[0] < b.word[0]; });
    return s;
}();
// What a noun may end in: a particle ("포인트가", "쿠폰을", "고객님께").
constexpr std::u16string_view kParticles[] = {u"이", u"가",   u"을", u"를",   u"은", u"는", u"의", u"에",  u"에게",
                                              u"께", u"께서", u"로", u"으로", u"와", u"과", u"도", u"에서"};
// The done forms of a verb of doing or a word of success: a sign ("처리되었습니다", "완료됨",
// "적립해드렸습니다"); "등록 되었습니다" has it as a word of its own.
constexpr std::u16string_view kDoneEndings[] = {u"되었습니다", u"되었어요",     u"되었음",    u"되었다", u"되었네요",
                                                u"되셨습니다", u"됐습니다",     u"됐어요",    u"됐음",   u"됐다",
                                                u"됨",         u"했습니다",     u"했어요",    u"했음",   u"했다",
                                                u"함",         u"하였습니다",   u"하였어요",  u"하였음", u"하였다",
                                                u"하셨습니다", u"해드렸습니다", u"해드렸어요"};
// Other endings of a verb of doing or a word of success: "처리된 포인트", "적립해 드렸습니다",
// "완료입니다" (a sign), "성공적으로", "정상적으로".
constexpr std::u16string_view kDoingEndings[] = {u"된", u"해"};
// Whole words: courtesy, the done forms of the verbs of giving and sending, and the words that
// only join the others.
constexpr std::u16string_view kCourtesy[] = {u"감사합니다", u"고맙습니다", u"감사드립니다", u"감사해요", u"수고하셨습니다",
                                             u"이용해",     u"주셔서",     u"모두",         u"잘",       u"및",
                                             u"줄바꿈"};  // the service's line break in a message ("!줄바꿈!")
constexpr std::u16string_view kDoneVerbs[] = {u"보냈습니다", u"보냈어요",   u"보냈음", u"보냄",       u"드렸습니다", u"드렸어요",
                                              u"드림",       u"마쳤습니다", u"마쳤음", u"쌓였습니다", u"쌓였어요",   u"쌓였음",
                                              u"되었습니다", u"됐습니다",   u"되었음", u"됨"};
// How a done form begins, whatever ending joins it to the next clause ("성공했으나", "발송되었지만",
// "처리됐는데"): a sign that something was done, which keeps a no beside it from being a refusal.
constexpr std::u16string_view kDoneBeginnings[] = {u"되었", u"됐", u"했", u"하였", u"됨", u"함", u"해드렸", u"하셨", u"되셨"};
constexpr std::u16string_view kDoneVerbBeginnings[] = {u"보냈", u"드렸", u"마쳤", u"쌓였"};
// Units after a number ("1건", "5,000점", "10000원이", "3명에게").
constexpr std::u16string_view kUnits[] = {u"건", u"점", u"원",     u"회",   u"명",   u"개", u"장", u"매",
                                          u"일", u"번", u"포인트", u"만원", u"천원", u"만", u"천"};

// The longest word looked at: no word of yes is longer, and a longer run is no yes.
constexpr std::size_t kLongestKorean = 32;

// What one Korean word (a run of Hangul) is to the vocabulary.
struct KoreanWord {
    bool known = false;  // every part of it is the vocabulary's
    bool sign = false;   // a word of success, a done form
    bool label = false;  // a noun or a verb of doing with no ending: a label of the number after it
    bool done = false;   // says something was done, whatever follows ("성공했으나"): sign or not
};

// The verbs a call adds for itself: its button's verb ("삭제", "취소"), a verb of doing there.
using CallVerbs = std::vector<std::u16string>;

// Whether rest is an ending that may follow a stem of kind after it.
struct Ending {
    bool fits = false, sign = false;
};
Ending EndingAfter(Stem last, std::u16string_view rest) {
    if (rest.empty()) return {true, last == Stem::Success};
    if (Holds(kParticles, rest)) return {true, last == Stem::Success};
    if (last == Stem::Noun) return {};
    if (Holds(kDoneEndings, rest)) return {true, true};
    if (Holds(kDoingEndings, rest)) return {true, last == Stem::Success};
    if (last == Stem::Success && rest == u"입니다") return {true, true};
    if (last == Stem::Success && rest == u"적으로") return {true, false};
    return {};
}

template <std::size_t N>
bool BeginsWithOne(std::u16string_view w, const std::u16string_view (&set)[N]) {
    if (w.empty()) return false;
    const char16_t first = w.front();
    for (const std::u16string_view& b : set)
        if (b.front() == first && w.substr(0, b.size()) == b) return true;
    return false;
}

// A person's name before "님" ("김민수님", "김민수님께"): two to four syllables, then "님" and a
// particle.
bool IsNameWithHonorific(std::u16string_view word) {
    const std::size_t at = word.find(u'님');
    if (at == std::u16string_view::npos || at < 2 || at > 4) return false;
    for (std::size_t k = 0; k < at; ++k)
        if (word[k] < 0xAC00 || word[k] > 0xD7A3) return false;
    const std::u16string_view rest = word.substr(at + 1);
    return rest.empty() || Holds(kParticles, rest);
}

KoreanWord ReadKoreanWord(std::u16string_view word, const CallVerbs& verbs) {
    KoreanWord w;
    if (word.empty() || word.size() > kLongestKorean) return w;
    if (Holds(kCourtesy, word)) return {true, false, false, false};
    if (Holds(kDoneVerbs, word)) return {true, true, false, true};
    w.done = BeginsWithOne(word, kDoneVerbBeginnings);
    // Which stems' ends each position is: per kind, with or without a word of success before.
    // A word is at most kLongestKorean long, so this is bounded per word.
    std::array<std::uint8_t, kLongestKorean + 1> at{};  // bit kind*2 + success
    at[0] = 1 << 7;                                     // the start, before any stem
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (at[k] == 0) continue;
        const std::u16string_view here = word.substr(k);
        const bool start = (at[k] & 0x80) != 0;
        const bool success = (at[k] & 0x2A) != 0;  // reached with a word of success before
        const bool plain = start || (at[k] & 0x15) != 0;
        const auto stem = [&](std::u16string_view s, Stem kind) {
            if (here.substr(0, s.size()) != s) return;
            const int bit = int(kind) * 2;
            std::uint8_t& to = at[k + s.size()];
            if (plain && kind != Stem::Success) to |= std::uint8_t(1 << bit);
            if (success || kind == Stem::Success) to |= std::uint8_t(1 << (bit + 1));
        };
        const auto firstAt = [](const StemEntry& s, char16_t c) { return s.word[0] < c; };
        for (auto s = std::lower_bound(kStemsByFirst.begin(), kStemsByFirst.end(), here[0], firstAt);
             s != kStemsByFirst.end() && s->word[0] == here[0]; ++s)
            stem(s->word, s->kind);
        for (const std::u16string& v : verbs) stem(v, Stem::Doing);
    }
    for (std::size_t k = 1; k <= word.size(); ++k) {
        for (int kind = 0; kind < 3; ++kind) {
            for (int success = 0; success < 2; ++success) {
                if ((at[k] >> (kind * 2 + success) & 1) == 0) continue;
                const std::u16string_view rest = word.substr(k);
                if (Stem(kind) != Stem::Noun && BeginsWithOne(rest, kDoneBeginnings)) w.done = true;
                if (Stem(kind) == Stem::Success && (rest.empty() || Holds(kParticles, rest) || rest.substr(0, 2) == u"입니"))
                    w.done = true;
                const Ending e = EndingAfter(Stem(kind), rest);
                if (!e.fits) continue;
                w.known = true;
                w.sign = w.sign || e.sign || (success && rest.empty()) || (success && Holds(kParticles, rest));
                w.label = w.label || (rest.empty() && Stem(kind) != Stem::Success);
            }
        }
    }
    if (!w.known && IsNameWithHonorific(word)) w.known = true;
    w.done = w.done || w.sign;
    return w;
}

// A unit after a number, with its particle ("1건", "5,000점이", "3명에게").
bool IsUnitWord(std::u16string_view word) {
    for (std::u16string_view u : kUnits)
        if (word.substr(0, u.size()) == u && (word.size() == u.size() || Holds(kParticles, word.substr(u.size())))) return true;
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
    const KoreanWord w = ReadKoreanWord(std::u16string_view(q, std::size_t(len)), {});
    return w.known && w.sign;
}
// What a tag's name makes of its value.
struct TagName {
    bool no = false;       // its name says no: "error", "errcode", "failReason", "실패", "잔액부족" ("ErrorCount" counts)
    bool message = false;  // the service speaking ("msg", "message", "errmsg", "msgText"): judged as its words
    bool status = false;   // one bare status ("result", "success", "status")
};

constexpr std::string_view kNoTagBeginnings[] = {"abort", "deni",    "deny",         "err",   "except", "fail",
                                                 "fatal", "invalid", "insufficient", "refus", "reject"};
constexpr std::string_view kCountWords[] = {"cnt", "count", "counts", "sum", "total"};
// The Korean names that say no, anywhere in the name ("실패", "잔액부족", "처리불가"), and the
// words of a count ("취소건수" counts); "취소" and "cancel" say no where the call's verb is not 취소.
constexpr std::u16string_view kKoreanNoNames[] = {u"실패", u"오류", u"에러", u"불가", u"부족"};
constexpr std::u16string_view kKoreanCountNames[] = {u"건수", u"횟수", u"개수", u"수량", u"합계"};
const std::u16string kCancelVerb = u"취소";
constexpr std::string_view kStatusNames[] = {"res",     "result",     "resultcode", "results", "ret",
                                             "retcode", "return",     "returncode", "rslt",    "rst",
                                             "status",  "statuscode", "success",    "ok",      "rescode"};

// A status name written with "_" between its words ("result_code", "status_code", "res_code").
bool UnderscoredStatusName(std::string_view lower) {
    if (lower.find('_') == std::string_view::npos) return false;
    WordBuffer buf;
    std::size_t k = 0;
    for (const char c : lower) {
        if (c == '_') continue;
        if (k == buf.size()) return false;
        buf[k++] = c;
    }
    return Holds(kStatusNames, std::string_view(buf.data(), k));
}

TagName ReadTagName(const char16_t* p, qsizetype a, qsizetype b, const CallVerbs& verbs) {
    TagName t;
    const QStringView name(p + a, b - a);
    if (name == u"결과") t.status = true;
    if (name == u"메시지" || name == u"메세지") t.message = true;
    const bool cancelIsTheCalls = std::find(verbs.begin(), verbs.end(), kCancelVerb) != verbs.end();
    if (std::any_of(p + a, p + b, [](char16_t c) { return c >= 128; })) {
        // Any other Korean name is data, unless it says no.
        const std::u16string_view korean(p + a, std::size_t(b - a));
        const auto inName = [&korean](std::u16string_view w) { return korean.find(w) != std::u16string_view::npos; };
        const bool count = std::any_of(std::begin(kKoreanCountNames), std::end(kKoreanCountNames), inName);
        t.no = !count && (std::any_of(std::begin(kKoreanNoNames), std::end(kKoreanNoNames), inName) ||
                          (!cancelIsTheCalls && inName(kCancelVerb)));
        return t;
    }
    WordBuffer buf;
    const std::optional<std::string_view> shortName = LoweredShort(p, a, b, buf);
    const std::string longName = shortName ? std::string() : Lowered(p, a, b);
    const std::string_view lower = shortName ? *shortName : std::string_view(longName);
    t.message = lower.find("msg") != std::string_view::npos || lower.find("message") != std::string_view::npos;
    t.status = Holds(kStatusNames, lower) || UnderscoredStatusName(lower);
    bool no = false, count = false;
    ForEachPart(p, a, b, [&](qsizetype s, qsizetype e) {
        const std::string_view part = lower.substr(std::size_t(s - a), std::size_t(e - s));
        count = count || Holds(kCountWords, part);
        for (std::string_view n : kNoTagBeginnings) no = no || part.substr(0, n.size()) == n;
        no = no || (!cancelIsTheCalls && part.substr(0, 6) == "cancel");
    });
    t.no = no && !count;
    return t;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u3000'; }
// Marks that may stand between the words of a yes: blanks, line breaks and punctuation. Any
// other character that is no letter (a mark such as ❌, a symbol, U+FFFD, a control character)
// is outside the vocabulary; quote marks, braces and "=" are another voice, told before.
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
// What may stand between a label and its number: "잔여포인트: 33,600P", "OK|33600", "회원번호 3001".
bool SeparatesALabel(char16_t c) { return c == u':' || c == u'|' || c == u'(' || c == u'/' || c == u'\uFF1A'; }

// A label of a figure a message states, which may be 0: a balance or what accrued ("잔여",
// "잔액포인트", "보유", "적립"), not a count of the change ("포인트 0점이 충전되었습니다" is one).
constexpr std::u16string_view kFigureLabelTails[] = {u"포인트", u"금액"};
constexpr std::u16string_view kFigureLabels[] = {u"잔여", u"잔액", u"잔고", u"보유", u"누적", u"현재", u"합계", u"총", u"적립"};
bool IsFigureLabel(std::u16string_view word) {
    for (std::u16string_view tail : kFigureLabelTails)
        if (word.size() > tail.size() && word.substr(word.size() - tail.size()) == tail) word.remove_suffix(tail.size());
    return Holds(kFigureLabels, word);
}

// What the text outside the tagged values (and inside the service's message fields) has said
// so far: whether every word, number and mark is of the vocabulary of yes, and its signs.
class Voice {
public:
    explicit Voice(const CallVerbs& verbs) : m_verbs(verbs) {}
    bool other() const { return m_other; }
    // Whether a word says something was done ("성공했으나", "OK"), whatever else stands there.
    bool saidDone() const { return m_done; }
    void TakeOtherVoice() { m_other = true; }

    // A Latin token p[a, b): a word, a number with or without its unit, a file's name.
    void TakeLatin(const char16_t* p, qsizetype a, qsizetype b) {
        EndNumber();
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
        if (ClassOf(p[a]) == kDigit) {
            TakeNumber(p, a, b);
            return;
        }
        // Two Latin words in a row are an English sentence, which the service never answers.
        if (m_afterLatin) {
            m_other = true;
            return;
        }
        m_afterLatin = true;
        WordBuffer buf;
        const std::optional<std::string_view> w = LoweredShort(p, a, b, buf);
        const bool yes = w && Holds(kYesWords, *w);
        const bool noun = w && Holds(kLatinNouns, *w);
        if (yes) Sign();
        // A word of assent labels a number as a booking line does ("OK|33600"), a noun after a
        // blank too ("SMS 3건").
        Labels(yes || noun, yes);
        if (!yes && !noun) m_outside = true;
    }
    // A Korean word p[a, b); right after a number, its unit.
    void TakeKorean(const char16_t* p, qsizetype a, qsizetype b) {
        const std::u16string_view word(p + a, std::size_t(b - a));
        m_afterLatin = false;
        if (a == m_numberEnd) {
            m_numberEnd = -1;
            m_bare = m_one = m_zero = false;
            if (!IsUnitWord(word)) m_outside = true;
            Labels(false);
            return;
        }
        EndNumber();
        const KoreanWord w = ReadKoreanWord(word, m_verbs);
        if (!w.known) m_outside = true;
        if (w.sign) Sign();
        m_done = m_done || w.done;
        Labels(w.label);
        // Whether it labels a figure is asked only of a 0 after it (TakeNumber).
        if (w.label) m_labelWord = word;
    }
    // Inside one of the service's message fields ("msgText[적립 0p!줄바꿈!잔여 0p]msgText").
    void InMessage(bool in) { m_inMessage = in; }
    // A character between words: a blank keeps a label in view, and so does one mark of a label.
    void TakeMark(char16_t c) {
        m_minus = false;
        EndNumber();
        if (!IsPunctuation(c)) m_outside = true;
        if (IsBlank(c)) return;
        if (SeparatesALabel(c) && !m_separated) {
            m_separated = true;
            return;
        }
        m_label = false;
    }
    // A "-" right before a number: a number below 0, no word of assent ("-1").
    void TakeMinus() {
        m_outside = true;
        m_minus = true;
    }
    // A tagged value of data: the booking's fields.
    void TakeData() {
        EndNumber();
        ++m_signs;
        Labels(false);
    }
    void TakeNo() { m_no = true; }
    bool SaidNo() const { return m_no; }
    void TakeStatus(bool yes) { yes ? Sign() : TakeNo(); }
    void EndText() {
        EndNumber();
        Labels(false);
    }

    // Nothing outside the vocabulary (the call's verbs included), no tag that says no.
    bool Clean() {
        EndText();
        return !m_other && !m_no && !m_outside;
    }
    // A yes: clean, and a sign.
    bool SaysYes() { return Clean() && m_signs > 0; }

private:
    void Sign() {
        ++m_signs;
        m_done = true;
    }
    // Whether the word just read labels a number after it; byMark: only with a mark of a label
    // between them.
    void Labels(bool label, bool byMark = false) {
        m_label = label;
        m_labelByMark = byMark;
        m_separated = false;
        m_labelWord = {};
    }
    // A number: above 0, and with its unit ("300p", "1건"), after a label ("잔액 5000", "OK|33600")
    // or 1 (a word of assent); a bare number other than 1 is a code, no yes.
    void TakeNumber(const char16_t* p, qsizetype a, qsizetype b) {
        qsizetype i = a;
        bool above0 = false, one = true;
        int points = 0;
        for (; i < b && (ClassOf(p[i]) == kDigit || p[i] == u',' || p[i] == u'.'); ++i) {
            if (p[i] == u'.') ++points;
            if (ClassOf(p[i]) == kDigit && p[i] != u'0') above0 = true;
            one = one && (i == a ? p[i] == u'1' : false);
        }
        WordBuffer buf;
        const std::optional<std::string_view> unit = LoweredShort(p, i, b, buf);
        const bool hasUnit = i < b && unit && Holds(kLatinUnits, *unit);
        // A message's figure line may read 0 with its unit ("적립 0p", "잔여 0점"): a balance or
        // what accrued, not a count of the change; it waits for its unit when that is Korean.
        const bool figure = !above0 && points <= 1 && !m_minus && m_inMessage && m_label && IsFigureLabel(m_labelWord);
        if (figure && i == b) {
            m_zero = true;
        } else if ((!above0 && !(figure && hasUnit)) || points > 1 || (i < b && !hasUnit)) {
            m_outside = true;
        }
        if (one && i == b && !m_minus)
            m_one = true;
        else if (!hasUnit && !(m_label && (m_separated || !m_labelByMark)))
            m_bare = true;
        Labels(false);
        m_numberEnd = b;
        m_minus = false;
    }
    // A number without its unit right after it and without a label is bare; 1 alone is a word
    // of assent ("1|성공"), "1건" a count.
    void EndNumber() {
        if (m_bare || m_zero) m_outside = true;
        if (m_one) Sign();
        m_bare = m_one = m_zero = false;
        m_numberEnd = -1;
    }

    bool m_other = false, m_no = false, m_outside = false, m_afterLatin = false;
    bool m_label = false, m_labelByMark = false, m_separated = false, m_bare = false, m_one = false, m_minus = false,
         m_done = false, m_zero = false, m_inMessage = false;
    std::u16string_view m_labelWord;  // the Korean word just read, where it labels a number after it
    qsizetype m_numberEnd = -1;
    int m_signs = 0;
    const CallVerbs& m_verbs;
};

// At p[i] right after a word: ":" and a blank or the end, as a label stands.
bool LabelAt(const char16_t* p, qsizetype n, qsizetype i) {
    return i < n && p[i] == u':' && (i + 1 == n || IsBlank(p[i + 1]) || p[i + 1] == u'\r' || p[i + 1] == u'\n');
}
// The Korean labels of a database's messages, as PostgreSQL writes them ("오류:  ", "상세정보:  ",
// "실패한 자료: "); the service's own "등록 실패: 중복" is none. Any Latin word is a label of
// another voice ("DETAIL:  ", "Warning: ", "Connection failed: "). The labels a shop writes too
// ("알림: 저장되었습니다") are the database's only as it writes them, with two blanks.
constexpr std::u16string_view kKoreanLabels[] = {u"오류",     u"경고", u"치명적오류", u"손상", u"로그", u"디버그",
                                                 u"상세정보", u"힌트", u"쿼리",       u"구문", u"위치", u"자료"};
constexpr std::u16string_view kSharedLabels[] = {u"알림", u"정보", u"내용"};
bool DatabaseLabelAt(const char16_t* p, qsizetype n, qsizetype start, qsizetype i) {
    if (!LabelAt(p, n, i)) return false;
    const std::u16string_view word(p + start, std::size_t(i - start));
    if (Holds(kKoreanLabels, word)) return true;
    return Holds(kSharedLabels, word) && i + 2 < n && p[i + 1] == u' ' && p[i + 2] == u' ';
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
                const bool grouping = p[i] == u',' && between && ClassOf(p[i - 1]) == kDigit && ClassOf(p[i + 1]) == kDigit;
                if (!IsAsciiAlnum(p[i]) && p[i] != u'_' && !inside && !grouping) break;
            }
            voice.TakeLatin(p, start, i);
            if (IsLatin(p[start]) && LabelAt(p, n, i)) voice.TakeOtherVoice();
        } else {
            // Any script but Hangul and Latin is another voice.
            if (c >= 0x80 && QChar::isLetter(c)) voice.TakeOtherVoice();
            const bool minus = (c == u'-' || c == u'\u2212') && i + 1 < b && ClassOf(p[i + 1]) == kDigit &&
                               (i == a || !IsAsciiAlnum(p[i - 1]));
            voice.TakeMark(c);
            if (minus) voice.TakeMinus();
            ++i;
        }
    }
    voice.EndText();
}

struct Verdict {
    bool otherVoice = false;  // a page, a database's, a script's or a server's message
    bool clean = false;       // every word in the vocabulary of yes and the call's own, no tag saying no
    bool yes = false;         // clean, with a sign of yes: a yes in the service's voice
    bool done = false;        // a word saying something was done: beside a no, no refusal
    bool no = false;          // a tag or a status that says no
    QString words;            // the service's words: outside the values, and its message fields
};

// The one reading of an answer (normalised) all verdicts come from. Two passes over the text,
// each character looked at a bounded number of times, so an answer of any size and shape is
// told in time proportional to its length.
Verdict Judge(const QString& text, const CallVerbs& verbs) {
    // A bare number: only "1" itself is assent ("001" or "+1" is a code).
    if (WholeNumber(QStringView(text).trimmed())) {
        const bool one = QStringView(text).trimmed() == u"1";
        return {false, one, one, one, false, text};
    }
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    const std::vector<Span> values = TaggedValues(p, n);
    Verdict verdict;
    Voice voice(verbs);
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
        const TagName tag = ReadTagName(p, v.start, nameEnd, verbs);
        const qsizetype from = nameEnd + 1, to = v.end - (nameEnd - v.start) - 1;
        if (tag.no) voice.TakeNo();
        if (tag.message) {
            read(from, to, true);
        } else if (tag.status) {
            voice.TakeStatus(BareStatusSaysYes(p, from, to));
        } else if (!tag.no) {
            voice.TakeData();
        }
        i = v.end;
    }
    verdict.otherVoice = voice.other();
    verdict.clean = voice.Clean();
    verdict.yes = voice.SaysYes();
    verdict.done = voice.saidDone();
    verdict.no = voice.SaidNo();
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

CallVerbs VerbsOf(const QStringList& verbs) {
    CallVerbs v;
    for (const QString& w : verbs)
        if (!w.isEmpty()) v.emplace_back(reinterpret_cast<const char16_t*>(w.utf16()), std::size_t(w.size()));
    return v;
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
constexpr std::u16string_view kDenyingSyllables = u"비불미무";
constexpr std::u16string_view kDenyingEndings[] = {u"하지", u"되지", u"못",   u"안",   u"않", u"불가",
                                                   u"실패", u"아님", u"아니", u"아닙", u"없"};
constexpr std::u16string_view kDenyingWords[] = {u"않",   u"못",   u"아니", u"아님", u"아닙", u"불가",   u"실패",  u"없",
                                                 u"안됨", u"안됐", u"안되", u"안함", u"안했", u"미완료", u"미처리"};
constexpr std::string_view kDenyingLatin[] = {"x", "n", "no", "ng", "fail", "failed", "false"};
// The endings by which the word qualifies the noun after it ("성공한 건", "성공된 내역").
constexpr std::u16string_view kQualifyingEndings[] = {u"한", u"된"};

// Whether the number that begins at p[i] is 0 ("0", "0건", "0,000") or below ("-1": its minus
// right before its digits).
bool ZeroOrBelowAt(const char16_t* p, qsizetype n, qsizetype i) {
    if (i > 0 && (p[i - 1] == u'-' || p[i - 1] == u'\u2212')) return true;
    for (; i < n && (ClassOf(p[i]) == kDigit || p[i] == u','); ++i)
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

// Whether the word, number or mark after p[i], past blanks and punctuation, denies the word before.
bool DeniesFrom(const char16_t* p, qsizetype n, qsizetype i) {
    for (; i < n && (IsBlank(p[i]) || (IsPunctuation(p[i]) && !IsAsciiAlnum(p[i]))); ++i) {
    }
    if (i == n) return false;
    if (IsHangul(p[i])) {
        const std::u16string_view next(p + i, std::size_t(HangulEnd(p, n, i, kDenyingLength) - i));
        return next == u"안" || BeginsWithOne(next, kDenyingWords);
    }
    if (ClassOf(p[i]) == kDigit) return ZeroOrBelowAt(p, n, i);
    if (IsLatin(p[i])) {
        qsizetype e = i;
        while (e < n && IsLatin(p[e]) && e - i <= qsizetype(kLongestWord)) ++e;
        WordBuffer buf;
        const std::optional<std::string_view> w = LoweredShort(p, i, e, buf);
        return w && Holds(kDenyingLatin, *w);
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
    if (digits < unit && !IsUnitWord(std::u16string_view(p + digits, std::size_t(unit - digits)))) return false;
    const qsizetype end = digits;
    while (digits > 0 && (ClassOf(p[digits - 1]) == kDigit || p[digits - 1] == u',')) --digits;
    return digits < end && ClassOf(p[digits]) == kDigit && ZeroOrBelowAt(p, n, digits);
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
    if (at > 0 && kDenyingSyllables.find(p[at - 1]) != std::u16string_view::npos) return true;
    if (ZeroCountBefore(p, n, at)) return true;
    const qsizetype i = at + len;
    run.At(p, n, i);
    const std::u16string_view rest(p + i, std::size_t(std::min(run.end - i, kDenyingLength)));
    if (BeginsWithOne(rest, kDenyingEndings) || run.deniedAfter) return true;
    if (!Holds(kQualifyingEndings, rest)) return false;
    // "성공한 건 없음": the word after the noun the word qualifies.
    qsizetype noun = run.end;
    while (noun < n && IsBlank(p[noun])) ++noun;
    return noun < n && IsHangul(p[noun]) && DeniesFrom(p, n, HangulEnd(p, n, noun));
}
}  // namespace

bool AffirmsWord(const QString& text, const QString& word) {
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
    // A check's pass beside its failure ("성공 여부: 실패", "result[0]result 성공") says both: none.
    const Verdict v = Judge(t, {});
    return !v.no && !v.words.contains(kRefusalWord);
}

ChangeReading ReadChange(const HttpReply& reply, const CallSigns& call) {
    if (const auto o = OutcomeOfExchange(reply)) return {*o};
    const QString text = Normalised(reply.text);
    if (text.trimmed().isEmpty()) return {ChangeOutcome::Unknown};
    const CallVerbs verbs = VerbsOf(call.verbs);
    const Verdict v = Judge(text, verbs);
    // A page, a database's or a script's message: whatever it holds, it tells nothing.
    if (v.otherVoice) return {ChangeOutcome::Unknown};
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
    qsizetype first = -1;
    for (qsizetype k = 0; k < order.size() && first < 0; ++k)
        if (says(order[k].word)) first = k;
    if (first >= 0 && order[first].outcome == ChangeOutcome::Done) {
        // A yes beside a no that no order places says both.
        if (no) return {ChangeOutcome::Unknown};
        // The call's other markers after it are its own words; every other word is of the
        // vocabulary, or it is no yes ("완료되지 않았습니다", "0건 완료", "result[0]result 성공").
        QStringList others = marks;
        others.removeAll(order[first].word);
        const bool clean = others.isEmpty() || !std::any_of(others.cbegin(), others.cend(), says)
                               ? v.clean
                               : Judge(WithoutMarkers(text, others), verbs).clean;
        return clean ? ChangeReading{ChangeOutcome::Done, first} : ChangeReading{ChangeOutcome::Unknown};
    }
    if (first >= 0 || no) {
        // A no, and nothing beside it that says something was done (a refusal invites a second
        // press); the call's markers after the first are its own words.
        if (Judge(WithoutMarkers(text, marks + noes), verbs).done) return {ChangeOutcome::Unknown};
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
