#pragma once
// The rules of a member's use history: point or coupon entries of /vbPHP/MemberUseload.php.
#include <QString>
#include <QVector>
#include <optional>

class RequestBody;

namespace use_history {

inline constexpr const char* kPath = "/vbPHP/MemberUseload.php";

// One entry of the history, shown as received.
struct MemberUseRow {
    QString Check;    // the type
    QString Point;    // points (point history) or the coupon (coupon history)
    QString history;  // what happened
    QString regdate;  // when
};

// ID, PassWord, numt (the member number as written), checkstring ("포인트" or "쿠폰").
RequestBody LoadBody(const QString& member, const QString& kind);
// Every record after a "<menubrrs>"; each starts from empty values.
QVector<MemberUseRow> ReadRows(const QString& reply);

// Column 3 after a reply: "포인트" with whole numbers (code 10) for the point history, "쿠  폰"
// as centred text (code 4) for the coupon history; nothing when the reply lacks "완료".
struct ColumnLook {
    QString header;
    int code = 4;
};
std::optional<ColumnLook> PointColumn(const QString& reply, const QString& kind);

}  // namespace use_history
