#pragma once
// The member grades as the service keeps them, and the rules of the grade tab and its two
// dialogs, free of widgets: the list readers, the threshold test, the request bodies and what
// each save or delete reply means.
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

#include "foundation/change_outcome.h"
#include "foundation/lib_winhttp.h"
#include "foundation/typed_input.h"

// The nine accumulation rates in the order the replies and bodies carry them: in store
// (cash, card, cashcard), takeout (cash2, card2, cashcard2), delivery (cash3, card3, cashcard3).
using Rates = std::array<QString, 9>;
const QStringList& RateTags();

// One member grade of /program/MemberLevelLoading.php. "1" as levelnum marks the base grade.
struct GradeRecord {
    QString num, levelnum, levelname;
    Rates rates;
    QString point, YN;
    // The in-store rates by name (what the registration screens read).
    const QString& cash() const { return rates[0]; }
    const QString& card() const { return rates[1]; }
    const QString& cashcard() const { return rates[2]; }
};

// The associate pseudo-grade 준회원: its nine rates only.
struct AssociateRates {
    Rates rates;
};

// The grade list: every record starts from empty values.
QVector<GradeRecord> ReadGradeList(const QString& reply);
// The associate's rates at the top level of /program/MemberNomemberLoading.php, read alone
// (a missing tag gives an empty rate).
AssociateRates ReadAssociateRates(const QString& reply);

namespace grades {
extern const QString kAssociateLoadPath;  // /program/MemberNomemberLoading.php
extern const QString kListPath;           // /program/MemberLevelLoading.php
extern const QString kDetailPath;         // /program/MemberLevelEditLoading.php
extern const QString kEditPath;           // /Admin/memberlevelEdit.php
extern const QString kAssociateEditPath;  // /Admin/memberNomemberEdit.php
extern const QString kDeletePath;         // /Admin/memberlevelDelete.php
extern const QString kAddLoadPath;        // /program/MemberAddLoading.php
extern const QString kAddPath;            // /Admin/memberlevelADD.php
extern const QString kAutoGradePath;      // /Admin/upgradedowngradeCheck.php

extern const QString kExchangeFailed;  // "실패! 잠시후 다시 시도해주세요."
extern const QString kDuplicateName;   // "중복된 이름이 있습니다. 확인해주세요."

// A grade's detail for the edit dialog; a tag the reply lacks stays unset.
struct GradeDetail {
    std::optional<QString> levelname, point, first, last;
    std::array<std::optional<QString>, 9> rates;
};
GradeDetail ReadGradeDetail(const QString& reply);

// The threshold test's numbers: the text's leading decimal number, blanks before it skipped,
// 0 without one ("1500점" reads 1500).
double ThresholdNumber(const QString& text);
// The threshold lies strictly between the two bounds.
bool ThresholdInRange(const QString& typed, const QString& first, const QString& last);
// "등급기준의 범위를 확인해주세요." CR LF "최저 : " first + 1 [CR LF "최고 : " last - 1]; the
// upper line is left off when last - 1 is above 10^13 (no real upper bound).
QString RangeMessage(const QString& first, const QString& last);

// Empty rate boxes count as "0".
void FillEmptyRates(Rates& rates);
// The box of the k-th rate (RateTags() order) as a message names it: "포장 카드결제 적립률".
QString RateBoxName(int k);
// A rate is a percent from 0 to 100 with an optional fraction ("1.5"): the refusal of a rate
// that is anything else (letters, a sign, beyond 100), naming its box, or nothing.
std::optional<QString> RateRefusal(const QString& rate, const QString& box);
// The refusal of the first refused rate of the nine in the order the boxes read (row by row:
// cash in store, takeout, delivery, then card ...), or nothing.
std::optional<QString> RatesRefusal(const Rates& rates);
// A threshold as it goes out: a whole number from 0 to 2,147,483,647 (ReadTypedNumber).
TypedNumber ReadThreshold(const QString& typed);
// The mark that a grade name holds of the lists it is read back in ("]levelname", "<menubrrs>",
// the edit view's "<level>"): it would cut or shift the list. "◈" and other brackets go as typed.
std::optional<QString> NameMark(const QString& name);

// The bodies (login fields first).
RequestBody DetailBody(const QString& levelNum, const QString& num);
RequestBody EditBody(const QString& levelname, const Rates& rates, const QString& point, const QString& levelNum,
                     const QString& num);
RequestBody DeleteBody(const QString& levelNum, const QString& num);
RequestBody AddBody(const QString& levelname, const Rates& rates, const QString& point);
// The associate's rate text "cash[..]cash card[..]card ... cashcard3[..]cashcard3", or nothing
// when a rate holds "[" or "]" (it would rewrite the other rates of the text).
std::optional<QString> AssociateRateText(const Rates& rates);
RequestBody AssociateEditBody(const QString& rateText);
// "upgrade" or "downgrade" with "Y" (ticked) or "N".
RequestBody AutoGradeBody(bool upgrade, bool ticked);

// The markers of each change's reply in the order they are tested, read among the service's
// words only (a grade's name or a member's memo holding one says nothing), by the one rule of
// change_outcome.h: "성공 실패" or "미완료" is none of them.
CallSigns EditSigns();    // "성공", "limit확인", "중복이야"
CallSigns DeleteSigns();  // "완료", "있습니다"; 삭제 is the call's own verb
CallSigns AddSigns();     // "초과초과초과", "있음있음있음", "완료", "중복이야"
// What a 200 reply of /Admin/memberlevelEdit.php says, tested in this order.
enum class EditOutcome { Saved, OutOfRange, Duplicate, Nothing };
EditOutcome ReadEditOutcome(const QString& reply);
// How the associate's save ended: "성공" done; any other text without the word among the
// service's words is its refusal, shown as it wrote it (ShownReplyText), whatever words it
// holds; the word beside a no, an empty answer, an HTML page (IsHtmlPage) and a failed exchange
// tell nothing, or not taken, as OutcomeOf has them.
ChangeOutcome AssociateSaveOutcome(const HttpReply& reply);
// A reply as a box shows it: at most kShownReplyLines lines and kShownReplyChars characters,
// "…" where it was cut, so the box fits any screen.
inline constexpr int kShownReplyLines = 6;
inline constexpr int kShownReplyChars = 300;
QString ShownReplyText(const QString& reply);
// What a 200 reply of /Admin/memberlevelDelete.php says.
enum class DeleteOutcome { Deleted, InUse, Failed };
DeleteOutcome ReadDeleteOutcome(const QString& reply);
QString DeleteMessage(DeleteOutcome o);  // empty for Deleted
// What a 200 reply of /Admin/memberlevelADD.php says, tested in this order.
enum class AddOutcome { TooLow, NameExists, Added, Duplicate, Failed };
AddOutcome ReadAddOutcome(const QString& reply);
QString AddMessage(AddOutcome o);  // empty for Added

// The add dialog's hint: the whole number of the highest threshold + 1, and " 이상" after a
// load ("5001 이상") or "이상" after a refused threshold ("7001이상").
qint64 NextThreshold(const QString& highest);
QString AddHint(const QString& highest, bool afterRefusal);

// The automatic grade change as the grade tab shows it. A missing tag that decides between
// two choices takes the choice of "0" or "Y"; a missing day count leaves the box as it was.
struct AutoGradeView {
    std::optional<QString> days;
    bool byVisits = false;  // "총방문횟수"; else "총매출"
    bool upgrade = true;
    bool downgrade = true;
};
}  // namespace grades

struct ShopFunctionSettings;
namespace grades {
AutoGradeView ReadAutoGrade(const ShopFunctionSettings& s);
}  // namespace grades
