// The withdrawal from the member list against answers that come late (the shop took it), a
// refusal and an error page holding the success word.
#include "common/roads.h"
#include "members/member_list_fixture.h"
#include "foundation/ui/member_withdrawal.h"

using memberlist::MemberListTest;

namespace {

class MemberOutcomeRoad : public MemberListTest {
protected:
    // The list showing the next member of the long list, picked; with pending orders if asked.
    frm회원관리* NextMemberPicked(bool pending) {
        const QString number = QString::number(3140 + ++picks);
        QString phone;
        svc.shop().with([&](ShopData& d) {
            ShopMember* m = d.memberByNumber(number);
            phone = m->phone;
            if (pending) m->extra[QStringLiteral("pending")] = QStringLiteral("2,1,0,1,0");
            return 0;
        });
        TypeAndEnter(phone);
        ClickCell(7, 1);
        return screen;
    }
    static int Withdrawn(testsvc::TestService& svc) {
        return svc.shop().with([](ShopData& d) {
            int n = 0;
            for (const ShopMember& m : d.members) n += m.extra.value(QStringLiteral("withdrawn")) == QStringLiteral("Y");
            return n;
        });
    }
    int picks = 0;
};

TEST_F(MemberOutcomeRoad, LateRefusedAndErrorPageAnswersToAWithdrawal) {
    const auto press = [this](ScreenBase&) { ClickCmd(frm회원관리::eCmd회원탈퇴); };
    const std::vector<roads::OutcomeCase> cases = {
        {"회원 탈퇴",
         QString::fromLatin1(kWithdrawPath),
         [this] { return NextMemberPicked(false); },
         press,
         Withdrawn,
         {},
         {},
         {},
         QStringLiteral("성공")},
        {"회원 탈퇴 with pending orders",
         QString::fromLatin1(kWithdrawForcedPath),
         [this] { return NextMemberPicked(true); },
         press,
         Withdrawn,
         {},
         {},
         {},
         QStringLiteral("성공")},
    };
    const int before = Withdrawn(svc);
    roads::WalkOutcomeRoads(svc, cases, "withdrawal");
    // Only those the shop took after the client had sent are withdrawn: the late, the "OK", the
    // empty, the warning page, the five redirects, the fatal page and another stack's page after
    // booking, for each of the two.
    EXPECT_EQ(Withdrawn(svc), before + 2 * 11);
}

}  // namespace
