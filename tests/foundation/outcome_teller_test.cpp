// The one teller of how a change ended: the screen's text for each outcome, in a box.
#include <gtest/gtest.h>

#include "foundation/notice.h"
#include "foundation/outcome_teller.h"

namespace {

using O = ChangeOutcome;

TEST(ChangeOutcomes, OneTellerSaysEachOutcome) {
    ScopedMsgBoxAnswers boxes(true);
    const ChangeTexts texts{.done = QStringLiteral("구매완료"),
                            .whereToLook = QStringLiteral("회원의 포인트를 확인한 뒤 다시 시도해주세요.")};
    EXPECT_EQ(TellOutcome(nullptr, O::Done, texts), O::Done);
    EXPECT_EQ(TellOutcome(nullptr, O::Refused, texts), O::Refused);
    EXPECT_EQ(TellOutcome(nullptr, O::NotReached, texts), O::NotReached);
    EXPECT_EQ(TellOutcome(nullptr, O::Unknown, texts), O::Unknown);
    EXPECT_EQ(TellOutcome(nullptr, O::Done, {.whereToLook = QStringLiteral("x")}), O::Done);  // no done text: nothing
    EXPECT_EQ(boxes.shown,
              (QStringList{QStringLiteral("구매완료"), QStringLiteral("실패! 잠시후 다시 시도해주세요."),
                           QStringLiteral("실패! 잠시후 다시 시도해주세요."),
                           QStringLiteral("서버의 응답을 받지 못했습니다.\r\n회원의 포인트를 확인한 뒤 다시 시도해주세요.")}));
}

}  // namespace
