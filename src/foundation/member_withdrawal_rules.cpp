/*
 * Builds the withdrawal's request, the signs its two replies are read by and the question about
 * pending orders, with one table of count tags feeding both the first reply's signs and the
 * question.
 */
#include "foundation/member_withdrawal_rules.h"

#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"

RequestBody WithdrawalBody(const QString& mnum) {
    RequestBody b;
    b.add(QStringLiteral("mnum"), mnum);
    return b;
}

namespace {
// The counts of pending orders the question lists, with their lines.
struct PendingLine {
    const char* tag;
    const char* label;
};
// The order here is the order of the question's lines. The labels are Korean and must be read as
// UTF-8, while the tags are plain ASCII.
constexpr PendingLine kPendingLines[] = {{"checkcount", "총 : "},
                                         {"tolistcount", "포장 : "},
                                         {"zzimlistcount", "예약 : "},
                                         {"waitlistcount", "웨이팅 : "},
                                         {"deliverylistcount", "배달 : "}};
}  // namespace

CallSigns WithdrawalSigns() {
    CallSigns s{.word = QStringLiteral("성공"),
                .verbs = {QStringLiteral("탈퇴")},
                .order = {{QStringLiteral("대기있음")}, {QStringLiteral("성공"), ChangeOutcome::Done}}};
    for (const PendingLine& l : kPendingLines) s.data << QString::fromLatin1(l.tag);
    return s;
}

CallSigns ForcedWithdrawalSigns() { return {.word = QStringLiteral("성공"), .verbs = {QStringLiteral("탈퇴")}}; }

QString WithdrawalPendingQuestion(const QString& reply) {
    QString q = QStringLiteral("대기중인 주문건이 있습니다.");
    for (const PendingLine& l : kPendingLines) {
        QString n;
        // Only a tag that is found gives a line, and its value is not compared with zero:
        // checkcount 3 and tolistcount 0 add "총 : 3개" and "포장 : 0개".
        if (GetTagValue(reply, QString::fromUtf8(l.tag), n))
            q += QLatin1Char('\n') + QString::fromUtf8(l.label) + n + QStringLiteral("개");
    }
    q += QStringLiteral("\r\n탈퇴하면 보유한 쿠폰,포인트,주문건이 모두 소멸됩니다.\r\n\r\n그래도 탈퇴 하시겠습니까?");
    return q;
}
