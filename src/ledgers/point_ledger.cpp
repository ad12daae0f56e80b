/*
 * Builds the request bodies of the point ledger's actions and holds the rules around them, without
 * any window code or state of its own: which number a correction accepts, how its question reads
 * and which commands a state leaves open. Callers check a typed correction with CorrectionPoints
 * before they pass its value on.
 */
#include "ledgers/point_ledger.h"

#include "foundation/lib_misc.h"
#include "foundation/lib_winhttp.h"
#include "foundation/member_point_entry.h"

namespace point_ledger {

RequestBody LoadBody(const QString& member) { return RequestBody().add(QStringLiteral("numt"), member); }

RequestBody StateBody(const QString& member, const QString& code, qint32 entry) {
    return RequestBody()
        .add(QStringLiteral("numt"), member)
        .add(QStringLiteral("checks"), QStringLiteral("포인트"))
        .add(QStringLiteral("YNt"), code)
        .add(QStringLiteral("numt2"), qint64(entry));
}

RequestBody CorrectionBody(const QString& member, qint64 points, const QString& entry) {
    return RequestBody()
        .add(QStringLiteral("numt"), member)
        .add(QStringLiteral("checks"), QStringLiteral("포인트"))
        .add(QStringLiteral("pointText"), points)
        .add(QStringLiteral("numt2"), entry);
}

TypedNumber CorrectionPoints(const QString& boxText) {
    return ReadTypedNumber(boxText, NumberRule{QStringLiteral("수정 포인트")});
}

QString CorrectionQuestion(const QString& currentShown, qint64 points) {
    return QStringLiteral("현재 ") + currentShown + QStringLiteral(" 포인트를 ") + FormatThousands(points) +
           QStringLiteral(" 포인트로 수정하시겠습니까?");
}

// The flags stand in the order of the ledger dialog's command buttons 0 to 3, which index this
// array directly. The comparison is exact, so "미사용" does not match "사용" and yields true, true,
// true, false.
std::array<bool, 4> CommandsFor(const QString& state) {
    if (state == QStringLiteral("사용")) return {false, false, false, false};
    if (state == QStringLiteral("적립취소")) return {false, false, false, true};
    return {true, true, true, false};
}

QString Period(const MemberPointEntry& e) { return e.time1 + QStringLiteral(" ~ ") + e.time2; }

}  // namespace point_ledger
