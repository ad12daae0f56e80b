// The one teller of how a change ended: the screen's text for each outcome, in a box.
#include <gtest/gtest.h>

#include "foundation/notice.h"
#include "foundation/ui/outcome_teller.h"

namespace {

using O = ChangeOutcome;

// Each call must hand back the outcome it was given; the box texts gather in boxes.shown and are
// compared once at the end, so the order of the calls matters.
TEST(ChangeOutcomes, OneTellerSaysEachOutcome) {
    ScopedMsgBoxAnswers boxes(true);
    const ChangeTexts texts{.done = QStringLiteral("구매완료"),
                            .whereToLook = QStringLiteral("회원의 포인트를 확인한 뒤 다시 시도해주세요.")};
    HttpReply timedOut;
    // Both flags together make the Unknown case where no answer came back; the answered reply
    // below gives the same outcome a different text, which quotes the server.
    timedOut.transportFailed = timedOut.reached = true;
    HttpReply answered;
    answered.status = 200;
    // The line break is deliberate: the expected box shows it as a space, so the quoted answer
    // stays on one line.
    answered.text = QStringLiteral("구매 완료 - 영수증\n출력 실패");
    EXPECT_EQ(TellOutcome(nullptr, O::Done, texts, answered), O::Done);
    EXPECT_EQ(TellOutcome(nullptr, O::Refused, texts, answered), O::Refused);
    EXPECT_EQ(TellOutcome(nullptr, O::NotReached, texts, HttpReply()), O::NotReached);
    EXPECT_EQ(TellOutcome(nullptr, O::Unknown, texts, timedOut), O::Unknown);
    EXPECT_EQ(TellOutcome(nullptr, O::Unknown, texts, answered), O::Unknown);
    EXPECT_EQ(TellOutcome(nullptr, O::Done, {.whereToLook = QStringLiteral("x")}, answered), O::Done);  // no done text: nothing
    // Six calls leave five texts, since the last adds none; a stray or missing box fails the
    // whole-list comparison. Refused and NotReached share one wording.
    EXPECT_EQ(boxes.shown,
              (QStringList{QStringLiteral("구매완료"), QStringLiteral("실패! 잠시후 다시 시도해주세요."),
                           QStringLiteral("실패! 잠시후 다시 시도해주세요."),
                           QStringLiteral("서버의 응답을 받지 못했습니다.\r\n회원의 포인트를 확인한 뒤 다시 시도해주세요."),
                           QStringLiteral(
                               "서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: 구매 완료 - 영수증 "
                               "출력 실패\r\n회원의 포인트를 확인한 뒤 다시 시도해주세요.")}));
}

}  // namespace
