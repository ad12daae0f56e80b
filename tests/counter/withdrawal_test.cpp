// Withdrawal of a member against the sample shop: the question, the pending orders and the
// forced request, and what a failure shows.
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "foundation/ui/member_withdrawal.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

namespace {
// The helpers read and write the sample shop's data directly, not through requests, so they do not
// disturb the request counts the tests check.
struct Withdrawal : ::testing::Test {
    testsvc::TestService svc;
    void SetUp() override { testsvc::SignInToShop(svc); }
    // The member must exist, since the pointer is used without a test. A member without the
    // "withdrawn" entry yields an empty value and so counts as not withdrawn.
    bool Withdrawn(const char* number) {
        return svc.shop().with([&](ShopData& d) {
            return d.memberByNumber(QString::fromUtf8(number))->extra.value(QStringLiteral("withdrawn")) == "Y";
        });
    }
    void SetPending(const char* number) {
        svc.shop().with([&](ShopData& d) {
            // The figures come back in the second question in this order: total 3, 포장 1, 예약 0, 웨이팅
            // 2, 배달 0.
            d.memberByNumber(QString::fromUtf8(number))->extra[QStringLiteral("pending")] = QStringLiteral("3,1,0,2,0");
            return 0;
        });
    }
};
}  // namespace

TEST_F(Withdrawal, DecliningSendsNothing) {
    ScopedMsgBoxAnswers boxes(false);
    bool done = false;
    // The return value is true even when the user declines; whether the member was withdrawn is
    // told by done alone.
    EXPECT_TRUE(회원탈퇴_처리(QStringLiteral("frm적립사용"), QStringLiteral("3003"), done));
    EXPECT_FALSE(done);
    EXPECT_EQ(svc.requests().size(), 0);
    // ASSERT, not EXPECT, because the next check indexes the list and must not run on an empty
    // one.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0],
              QStringLiteral("해당회원을 탈퇴처리 하시겠습니까?\r\n탈퇴하면 보유한 쿠폰, 포인트가 모두 소멸됩니다."));
}

TEST_F(Withdrawal, WithoutPendingOrdersOneRequestAndNoMessage) {
    ScopedMsgBoxAnswers boxes(true);
    bool done = false;
    EXPECT_TRUE(회원탈퇴_처리(QStringLiteral("frm적립사용"), QStringLiteral("3003"), done));
    EXPECT_TRUE(done);
    EXPECT_TRUE(Withdrawn("3003"));
    EXPECT_EQ(boxes.shown.size(), 1);  // the question only
    const auto r = svc.lastRequest(QStringLiteral("/program/memberoutShop.php"));
    EXPECT_EQ(r.fieldNames(), QStringList({"ID", "PassWord", "mnum"}));
    EXPECT_EQ(r.field("mnum"), "3003");
    EXPECT_EQ(svc.count(QStringLiteral("/program/memberoutShopAdmin.php")), 0);
}

TEST_F(Withdrawal, PendingOrdersAskAgainBeforeTheForcedRequest) {
    SetPending("3004");
    {
        // The answers are used in order: yes to the first question, no to the one about pending
        // orders.
        ScopedMsgBoxAnswers boxes(true, {true, false});
        bool done = false;
        EXPECT_TRUE(회원탈퇴_처리(QStringLiteral("frm적립사용"), QStringLiteral("3004"), done));
        EXPECT_FALSE(done);
        ASSERT_EQ(boxes.shown.size(), 2);
        EXPECT_EQ(boxes.shown[1],
                  QStringLiteral("대기중인 주문건이 있습니다.\n총 : 3개\n포장 : 1개\n예약 : 0개\n웨이팅 : 2개\n배달 : 0개"
                                 "\r\n탈퇴하면 보유한 쿠폰,포인트,주문건이 모두 소멸됩니다.\r\n\r\n그래도 탈퇴 하시겠습니까?"));
        // The plain request has already gone out by now, yet it leaves a member with pending
        // orders in place; only a second yes leads to the forced path.
        EXPECT_EQ(svc.count(QStringLiteral("/program/memberoutShopAdmin.php")), 0);
        EXPECT_FALSE(Withdrawn("3004"));
    }
    // Nothing was withdrawn in the block above, so the pending orders are still there and the same
    // two questions come up, this time both answered with yes.
    ScopedMsgBoxAnswers boxes(true);
    bool done = false;
    EXPECT_TRUE(회원탈퇴_처리(QStringLiteral("frm적립사용"), QStringLiteral("3004"), done));
    EXPECT_TRUE(done);
    EXPECT_TRUE(Withdrawn("3004"));
    EXPECT_EQ(svc.lastRequest(QStringLiteral("/program/memberoutShopAdmin.php")).field("mnum"), "3004");
}

TEST_F(Withdrawal, FailureOrNoServiceShowsTheFailureText) {
    // The first round gets the shop's answer for number 99999, the second finds no service at all.
    // The unreachable round has to come last, because the address is not put back inside the loop.
    for (bool reachable : {true, false}) {
        if (!reachable) gServerBaseUrl = QStringLiteral("http://127.0.0.1:9");
        ScopedMsgBoxAnswers boxes(true);
        bool done = false;
        EXPECT_TRUE(회원탈퇴_처리(QStringLiteral("frm적립사용"), QStringLiteral("99999"), done));
        EXPECT_FALSE(done);
        ASSERT_EQ(boxes.shown.size(), 2);
        // Both causes show the same text, after the question.
        EXPECT_EQ(boxes.shown[1], QStringLiteral("실패! 다시 시도해주세요."));
    }
}

// What the shared withdrawal makes of each answer: withdrawn only on the service's success
// in a 200 answer, and an error page or a value with "대기있음" asks no second question.
TEST_F(Withdrawal, OnlyAnAnsweredSuccessWithdraws) {
    // A null says means that no message follows the question, which is the case exactly where
    // withdrawn is true.
    const struct {
        const char* body;
        int status;
        bool withdrawn;
        const char* says;
    } cases[] = {
        {"탈퇴 성공", 200, true, nullptr},
        {"실패", 200, false, "실패! 다시 시도해주세요."},
        {"탈퇴 성공", 500, false, "서버의 응답을 받지 못했습니다."},
        {"대기있음 checkcount[1]checkcount", 500, false, "서버의 응답을 받지 못했습니다."},
        // The markers are the service's words: a member's memo holding "대기있음" is data.
        {"탈퇴 성공 memo[대기있음]memo", 200, true, nullptr},
        {"memo[대기있음]memo", 200, false, "서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다."},
        {"탈퇴 성공하지 못했습니다", 200, false, "서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다."},
    };
    for (const auto& c : cases) {
        // The body and status are fixed for each row, so the result depends on them and not on
        // what the shop holds for 3003.
        svc.setReply(QString::fromLatin1(kWithdrawPath), testsvc::Reply::text(QString::fromUtf8(c.body), c.status));
        ScopedMsgBoxAnswers boxes(true);
        bool withdrawn = false;
        EXPECT_TRUE(회원탈퇴_처리(QStringLiteral("frm회원관리"), QStringLiteral("3003"), withdrawn));
        EXPECT_EQ(withdrawn, c.withdrawn) << c.body << " " << c.status;
        ASSERT_EQ(boxes.shown.size(), c.says ? 2 : 1) << c.body << " " << c.status;  // the question, then what it says
        if (c.says) {
            // Only the beginning is compared, since the message may go on, for instance with the
            // answer that came.
            EXPECT_TRUE(boxes.shown[1].startsWith(QString::fromUtf8(c.says))) << boxes.shown[1].toStdString();
        }
    }
    // Every box is answered with yes, so a pending question asked by mistake in any row would have
    // led to a forced request. A count of 0 after the loop rules that out for all rows at once.
    EXPECT_EQ(svc.count(QString::fromLatin1(kWithdrawForcedPath)), 0);
}
