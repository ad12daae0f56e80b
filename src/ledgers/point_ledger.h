#pragma once
// The rules of the point ledger and its actions: the request bodies, what a state allows and
// how an entry's period reads.
#include <QString>
#include <array>

#include "foundation/typed_input.h"

class RequestBody;
struct MemberPointEntry;

namespace point_ledger {

inline constexpr const char* kStatePath = "/Admin/MemberUSEStateYN.php";
inline constexpr const char* kCorrectionPath = "/Admin/MemberUSEStateYNEdit.php";

// "ID", "PassWord", numt = the member number as the opener wrote it.
RequestBody LoadBody(const QString& member);
// ... numt, checks "포인트", YNt (Y use, X cancel the accumulation, XX take the cancellation
// back), numt2 the entry.
RequestBody StateBody(const QString& member, const QString& code, qint32 entry);
// ... numt, checks "포인트", pointText the new points, numt2.
RequestBody CorrectionBody(const QString& member, qint64 points, const QString& entry);
// The correction box's points as typed (0 to 2,147,483,647), or why they are refused.
TypedNumber CorrectionPoints(const QString& boxText);
// The question before a correction, naming the points it will set.
QString CorrectionQuestion(const QString& currentShown, qint64 points);

// Which of the four commands (use, cancel, correct, undo the cancellation) a state allows:
// nothing for "사용", only the undo for "적립취소", the first three for any other text.
std::array<bool, 4> CommandsFor(const QString& state);

// "time1 ~ time2".
QString Period(const MemberPointEntry& e);

}  // namespace point_ledger
