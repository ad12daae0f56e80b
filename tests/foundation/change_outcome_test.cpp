// How a change ended, from its exchange: one table of answers, each judged for an endpoint with
// a word ("성공", with the refusal "이미가입") and for one whose word is not known.
#include <gtest/gtest.h>

#include "foundation/change_outcome.h"
#include "foundation/screen_base.h"

namespace {

using O = ChangeOutcome;

HttpReply Answer(int status, const QString& text) {
    HttpReply r;
    r.status = status;
    r.text = text;
    return r;
}
HttpReply Failed(bool reached) {
    HttpReply r;
    r.transportFailed = true;
    r.reached = reached;
    return r;
}

const QString kWarning = QStringLiteral(
    "<br />\n<b>Warning</b>:  mysqli_query(): MySQL server has gone away in <b>/home/shop/www/program/save.php</b> on "
    "line <b>41</b><br />\n");

TEST(ChangeOutcomes, EveryAnswerForAnEndpointWithAWordAndForOneWithout) {
    const struct {
        const char* name;
        HttpReply reply;
        O withWord, withoutWord;
    } answers[] = {
        {"200 with the word", Answer(200, QStringLiteral("전송 성공")), O::Done, O::Done},
        {"200 with the word and a warning before it", Answer(200, kWarning + QStringLiteral("성공")), O::Done, O::Unknown},
        {"200 \"실패\"", Answer(200, QStringLiteral("실패")), O::Refused, O::Refused},
        {"200 with a named refusal", Answer(200, QStringLiteral("이미가입")), O::Refused, O::Refused},
        {"200 \"OK\"", Answer(200, QStringLiteral("OK")), O::Unknown, O::Done},
        {"200 \"구매완료\"", Answer(200, QStringLiteral("구매완료")), O::Unknown, O::Done},
        {"empty 200", Answer(200, QString()), O::Unknown, O::Unknown},
        {"200 of blanks", Answer(200, QStringLiteral(" \r\n")), O::Unknown, O::Unknown},
        {"200 warning page", Answer(200, kWarning), O::Unknown, O::Unknown},
        {"200 fatal error page", Answer(200, QStringLiteral("PHP Fatal error:  Uncaught Error in /x.php on line 3")), O::Unknown,
         O::Unknown},
        {"204", Answer(204, QString()), O::Unknown, O::Unknown},
        {"301 holding the word", Answer(301, QStringLiteral("성공")), O::Refused, O::Refused},
        {"307", Answer(307, QStringLiteral("Moved")), O::Refused, O::Refused},
        {"400", Answer(400, QString()), O::Refused, O::Refused},
        {"413 holding the word", Answer(413, QStringLiteral("성공")), O::Refused, O::Refused},
        {"500 holding the word", Answer(500, QStringLiteral("성공")), O::Unknown, O::Unknown},
        {"503", Answer(503, QString()), O::Unknown, O::Unknown},
        {"never reached", Failed(false), O::NotReached, O::NotReached},
        {"time-out after sending", Failed(true), O::Unknown, O::Unknown},
    };
    const QStringList refusals{QStringLiteral("이미가입")};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(OutcomeOf(a.reply, QStringLiteral("성공"), refusals), a.withWord);
        EXPECT_EQ(OutcomeWithoutSuccessWord(a.reply, refusals), a.withoutWord);
        // An empty word is an endpoint without one.
        EXPECT_EQ(OutcomeOf(a.reply, QString(), refusals), a.withoutWord);
    }
    // A refusal word counts only where it is named.
    EXPECT_EQ(OutcomeOf(Answer(200, QStringLiteral("이미가입")), QStringLiteral("성공")), O::Unknown);
}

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
