/*
 * Takes a member out of the programme in one request or two. After the user's Yes the first
 * request is posted inside Trap, and its reply is read for signs. Marker 0 leads to a second
 * question and the forced request; otherwise the first reply is final. The flag handed back is
 * true just when the told outcome is Done.
 */
#include "foundation/ui/member_withdrawal.h"

#include "foundation/change_outcome.h"
#include "foundation/lib_error.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/screen_base.h"

namespace {
// Whether the withdrawal went through; one that did not says so.
bool Withdrawn(const HttpReply& reply, ChangeOutcome outcome, QWidget* parent) {
    const QString failed = QStringLiteral("실패! 다시 시도해주세요.");
    return TellOutcome(parent, outcome,
                       {.whereToLook = QStringLiteral("회원을 다시 조회하여 탈퇴되었는지 확인한 뒤 다시 시도해주세요."),
                        .refused = failed,
                        .notReached = failed},
                       reply) == ChangeOutcome::Done;
}
}  // namespace

bool 회원탈퇴_처리(const QString& screenName, const QString& mnum, bool& withdrawn, QWidget* parent) {
    HttpReply first;
    bool declined = false;
    const bool asked = Trap(screenName, QStringLiteral("회원탈퇴_처리"), [&] {
        if (!AskYesNo(QStringLiteral("해당회원을 탈퇴처리 하시겠습니까?\r\n탈퇴하면 보유한 쿠폰, 포인트가 모두 소멸됩니다."),
                      parent)) {
            // A No leaves the lambda as normally as a posted request does, so Trap's result cannot
            // tell them apart; this flag does.
            declined = true;
            return;
        }
        first = PostLogged(QStringLiteral("회원탈퇴_처리(1)"), QString::fromUtf8(kWithdrawPath), WithdrawalBody(mnum));
    });
    if (!asked) return false;
    if (declined) return true;
    // Pending orders only when the service says so, as the first of its markers.
    const ChangeReading reading = ReadChange(first, WithdrawalSigns());
    if (reading.marker != 0) {
        withdrawn = Withdrawn(first, reading.outcome, parent);
        return true;
    }
    if (!AskYesNo(WithdrawalPendingQuestion(first.text), parent)) return true;
    const HttpReply forced = PostLogged(QStringLiteral("회원탈퇴_처리(2)"), QString::fromUtf8(kWithdrawForcedPath),
                                        WithdrawalBody(mnum));
    withdrawn = Withdrawn(forced, OutcomeOf(forced, ForcedWithdrawalSigns()), parent);
    return true;
}

bool WithdrawMember(const QString& owner, const QString& memberNum, QWidget* parent, bool* withdrawn) {
    // A No at either question leaves the flag untouched, so it must start false for the caller to
    // read "not withdrawn".
    bool done = false;
    const bool result = 회원탈퇴_처리(owner, memberNum, done, parent);
    if (withdrawn) *withdrawn = done;
    return result;
}
