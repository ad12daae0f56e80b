#pragma once
// The reading of a change's answer word by word: each word, number, mark and tag name gets its
// kind from the tables of outcome_vocabulary.h, and nothing here decides an outcome (that is
// change_outcome.cpp's Voice). Every reading looks at its word alone, or at most a name's or a
// word's length around it, so an answer is read in time proportional to its length.
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CallSigns;

namespace words {

// ---- Characters ------------------------------------------------------------------------------
enum CharClass : unsigned char { kOther, kLower, kUpper, kDigit };
unsigned ClassOf(char16_t c);
inline bool IsLatin(char16_t c) { return ClassOf(c) == kLower || ClassOf(c) == kUpper; }
inline bool IsDigit(char16_t c) { return ClassOf(c) == kDigit; }
inline bool IsAsciiAlnum(char16_t c) { return ClassOf(c) != kOther; }
inline bool IsHangul(char16_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3131 && c <= 0x318E);
}
// A character of a field's name: ASCII letters, digits and "_", or Hangul ("주소").
inline bool IsNameChar(char16_t c) { return IsAsciiAlnum(c) || c == u'_' || IsHangul(c); }
// The end of the name that begins at p[i]: its letters are of one script, so a Korean word right
// after a close ("]pointnumbers이미가입") is no part of the name.
qsizetype NameEnd(const char16_t* p, qsizetype n, qsizetype i);
bool IsBlank(char16_t c);
// Marks that may stand between words: blanks, line breaks and punctuation. Any other character
// that is no letter (❌, a symbol, U+FFFD, a control character) is of neither vocabulary.
bool IsPunctuation(char16_t c);
// What may stand between a label and its number: "잔여포인트: 33,600P", "OK|33600".
bool SeparatesALabel(char16_t c);

// The lower-case text of the ASCII letters, digits and "_" of p[a, b); in buf, for a word short
// enough to be one of the tables' words (nullopt for a longer one).
std::string Lowered(const char16_t* p, qsizetype a, qsizetype b);
using WordBuffer = std::array<char, 12>;
std::optional<std::string_view> LoweredShort(const char16_t* p, qsizetype a, qsizetype b, WordBuffer& buf);

// ---- Another voice ---------------------------------------------------------------------------
// At p[at] == '<': the start of an HTML element, a doctype or a script's source.
bool HtmlAt(const char16_t* p, qsizetype n, qsizetype at);
// A quote mark, a code brace or "=": the service's answers hold none outside their values.
bool OtherVoiceMark(char16_t c);
// Whether a part of a Latin token p[a, b) is a word of another voice ("SQLSTATE", "Deadlock",
// "mysqli_sql_exception", "DBconnectionfailed").
bool TokenOfOtherVoice(const char16_t* p, qsizetype a, qsizetype b);
// At p[i] right after a word: ":" and a blank or the end, as a label stands.
bool LabelAt(const char16_t* p, qsizetype n, qsizetype i);
// A database's Korean label ("오류:  ", "상세정보:  "), the word p[start, i) before it.
bool DatabaseLabelAt(const char16_t* p, qsizetype n, qsizetype start, qsizetype i);

// ---- What a call adds to the words -----------------------------------------------------------
// The call's own verbs (a verb of doing for that call alone) and the tags it shows.
struct CallWords {
    std::vector<std::u16string> verbs;
    std::vector<std::u16string> data;      // tags read as data, whatever their value
    std::vector<std::u16string> messages;  // tags read as the service's words
    bool cancelIsTheCalls = false;         // its verb is 취소: "cancel" names no refusal there
};
CallWords WordsOf(const CallSigns& call);

// ---- Korean words ----------------------------------------------------------------------------
struct KoreanWord {
    bool yes = false;          // of the vocabulary of yes
    bool sign = false;         // a sign of yes: a word of success, a done form
    bool label = false;        // a noun or a verb of doing with no ending: labels the number after it
    bool refusal = false;      // of the vocabulary a refusal may hold
    bool no = false;           // ends in a word of no ("오류가"): a "발생" after it is a refusal's
    bool occurred = false;     // "발생" in a form of its own: a refusal's word only after a word of no
    bool figureLabel = false;  // labels a balance or what accrued ("잔여", "잔액포인트", "적립")
    bool deed = false;         // a verb of doing alone ("적립"): a "후" after it tells the deed done
};
// The reading of a refusal (refusal, no, occurred) is made only where asked for.
enum class Reading { Yes, Both };
KoreanWord ReadKoreanWord(std::u16string_view word, const CallWords& call, Reading reading = Reading::Both);
// A person's name before "님" ("김민수님께"): two to four syllables holding no word of either
// vocabulary (a one-syllable stem such as 재, 총, 첫 is no word there), then "님" and a particle.
bool IsNameWithHonorific(std::u16string_view word);
// A word of address after a name, with its particle ("님께", "고객님", "회원님의").
bool IsAddress(std::u16string_view word);
// A member's name standing apart from the word of address after it ("김영희 고객님"): the word
// holds no word of either vocabulary, as a name joined to 님 does.
bool IsNameBeforeAddress(std::u16string_view word, std::u16string_view next);

// Whether a word begins with one of the service's words of no ("오류", "실패했습니다", "불가").
bool BeginsWithAWordOfNo(std::u16string_view word);

// A unit after a number, with its particle.
enum class Unit { None, Figure, Count };
Unit UnitOf(std::u16string_view word);

// ---- Latin words and numbers -----------------------------------------------------------------
struct LatinWord {
    bool yes = false;      // a word of assent: a sign
    bool noun = false;     // the shop's noun: labels a number after it ("SMS 3건")
    bool refusal = false;  // a refusal may hold it ("SMS", "DB", "fail")
};
LatinWord ReadLatinWord(const char16_t* p, qsizetype a, qsizetype b);
// A picture's file name ("event_notice_17.png"): what a picture upload answers.
bool IsFileName(const char16_t* p, qsizetype a, qsizetype b);

// A number p[a, b) as it stands: its digits, then any Latin letters joined to it ("300p").
struct Number {
    bool above0 = false;
    bool one = false;         // exactly "1"
    int points = 0;           // decimal points: more than one is no number
    qsizetype digitsEnd = 0;  // where its digits end
    bool suffix = false;      // letters after its digits
    Unit unit = Unit::None;   // the unit of those letters ("p", "pt": points)
};
Number ReadNumber(const char16_t* p, qsizetype a, qsizetype b);
// A whole text that is one number ("1", "0", "-1", "1,200"); nullopt for any other.
std::optional<double> WholeNumber(QStringView t);

// ---- Tag names -------------------------------------------------------------------------------
enum class TagKind {
    Shown,       // one the call shows as data: no sign either way, whatever it holds
    Data,        // a field of data: no sign either way, unless a bare status stands in it
    Message,     // the service speaking: its value is read as the service's words
    Status,      // says yes with one bare yes, and no with anything else
    Count,       // a positive count is a sign of yes; 0, below or no number tells nothing
    Unreadable,  // says no, or a Korean name the call does not show: the answer tells nothing
};
TagKind ReadTagName(const char16_t* p, qsizetype a, qsizetype b, const CallWords& call);
// Whether a value is one bare status ("Y", "N", "0", "1", "-1", "true", "fail" ... in any case).
bool IsBareStatus(QStringView value);
// Whether a status field's value is one bare yes ("1", "OK", "true", "Y", "성공").
bool BareStatusSaysYes(QStringView value);

}  // namespace words
