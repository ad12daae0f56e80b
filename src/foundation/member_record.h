#pragma once
// The member detail: the request of /program/SearchMember1Detail.php and its one-member record.
// The member list's detail half and the counter's member card read it.
#include <QString>
#include <QStringList>
#include <optional>

class RequestBody;

// One member as the detail endpoint gives it. A tag missing from the reply stays unset, so a
// reader can leave that control as it was.
struct MemberRecord {
    std::optional<QString> name, sex, birthday, phone;
    std::optional<QString> pointnumbers, snspoint, recommendpoint, finishpointnumber, buypoint;
    std::optional<QString> firstregdate, lastregdate, visitcount;
    std::optional<QString> couponnumber, finishcouponnumber;
    std::optional<QString> level, memo;
    std::optional<QString> snsi, snsf, snsb, snse;
};

inline constexpr const char* kMemberDetailPath = "/program/SearchMember1Detail.php";

// "ID=" .. "&PassWord=" .. "&numt=" member number (also the body of the edit view and of the
// point ledger).
RequestBody MemberDetailBody(const QString& memberNum);

// Reads the record, first occurrence of every tag.
MemberRecord ReadMemberRecord(const QString& reply);

// "#,###": digits grouped by threes; 0 or empty gives an empty text; a value that is not a
// number is shown as received.
QString FormatPointNumber(const QString& value);
// A non-empty date with "-" turned to "." and its first two characters dropped
// (2022-09-05 -> 22.09.05); an empty text stays empty.
QString FormatVisitDate(const QString& value);
// The memo with every "!줄바꿈!" turned into CR LF.
QString MemoForDisplay(const QString& memo);
// A channel mark is ticked only for exactly "Y".
inline bool IsChannelMarkSet(const QString& value) { return value == QStringLiteral("Y"); }

// The tags the detail is read by.
const QStringList& MemberDetailTags();
// The edit view's grade records: "<level>" .. "</level>", after the member's own values.
inline const QString kEditViewGradeList = QStringLiteral("level");
// The refusal for a typed name or memo holding a mark of a record it comes back in (the search
// rows, the detail, the edit view, the analysis and referral rows: "memo[", "]deny", "age[",
// "<menubrrs>", "<level>"): stored, it would cut its record or shift the values after it. Empty
// when the texts are fine ("◈" and other brackets go as typed).
QString MemberTextRefusal(const QString& name, const QString& memo);
