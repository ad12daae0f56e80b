// The registrations, the join invitation and the member edit's save against answers that come
// late (the shop booked it), a refusal and an error page holding the success word: a late
// answer is said to be unknown and the dialog does not invite the same registration, message
// or save again; a refusal and an error page are never shown as done.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/roads.h"
#include "members/frm_member_edit.h"
#include "members/frm_register_shop.h"
#include "members/frm_register_sms.h"
#include "register_fixture.h"

namespace {

struct RegisterOutcomeRoad : RegisterTest {
    void TearDown() override { dialogs.clear(); }
    template <class D>
    D* Make() {
        dialogs.push_back(std::make_unique<D>());
        return static_cast<D*>(dialogs.back().get());
    }
    QString NextPhone() { return QStringLiteral("0109200%1").arg(++phones, 4, 10, QLatin1Char('0')); }
    // The in-store registration of a new person, filled in; code: sent and typed.
    frmMvk회원등록_매장* Store(bool code, const char* birthday = "19901231") {
        auto* d = Make<frmMvk회원등록_매장>();
        d->txt번호->setText(NextPhone());
        Open(*d);
        testenv::WaitFor([d] { return d->L1->topLevelItemCount() > 0; });
        d->txt고객명->setText(QStringLiteral("홍길동"));
        d->txt생년월일->setText(QString::fromUtf8(birthday));
        d->txt비밀번호->setText(QStringLiteral("7777"));
        d->Text5->setText(QStringLiteral("10000"));
        if (code) {
            Click(*d, 1);
            d->txt인증번호->setText(QStringLiteral("1234"));
        } else {
            Click(*d, 4);
        }
        return d;
    }
    static int Members(testsvc::TestService& svc) {
        return svc.shop().with([](ShopData& d) { return int(d.members.size()); });
    }

    std::vector<std::unique_ptr<ScreenBase>> dialogs;
    int phones = 0;
};

TEST_F(RegisterOutcomeRoad, LateRefusedAndErrorPageAnswersToEveryRegistrationAndEdit) {
    const auto press = [](int cmd) { return [cmd](ScreenBase& d) { Click(d, cmd); }; };
    const std::vector<roads::OutcomeCase> cases = {
        {"매장 등록 with the code", QStringLiteral("/program/MemberAddNoSec.php"), [this] { return Store(true); }, press(2),
         Members, {QStringLiteral("등록 완료!")}},
        {"매장 등록 without a code", QStringLiteral("/program/MemberAddNoSecNoConfirm.php"), [this] { return Store(false); },
         press(2), Members, {QStringLiteral("등록 완료!")}},
        {"매장 등록: 준회원", QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php"), [this] { return Store(false, ""); },
         press(2), Members, {QStringLiteral("등록 완료!")}},
        {"가입 문자: 초청장", QStringLiteral("/program/RecommendPhoneShop.php"),
         [this] {
             auto* d = Make<frmMvk회원등록_문자>();
             d->PhoneT->setText(NextPhone());
             d->Text5->setText(QStringLiteral("10000"));
             Open(*d);
             return d;
         },
         press(0),
         [](testsvc::TestService& svc) {
             return svc.shop().with([](ShopData& d) { return d.settings.value(QStringLiteral("invitationsSent")).toInt(); });
         },
         {QStringLiteral("보내기 성공")}},
        {"회원 수정: 저 장", QStringLiteral("/program/MemberInfoEdit.php"),
         [this] {
             auto* d = Make<frmMvk회원수정>();
             d->pht->setText(QStringLiteral("3002"));
             Open(*d);
             d->Text8->setPlainText(QStringLiteral("창가석"));
             return d;
         },
         press(0),
         [](testsvc::TestService& svc) {
             return svc.shop().with([](ShopData& d) { return d.memberByNumber("3002")->extra.value("saves").toInt(); });
         },
         {QStringLiteral("수정 완료!")}},
    };
    roads::OutcomeFigures figures;
    for (const roads::OutcomeCase& c : cases) {
        roads::WalkOutcomeRoad(svc, c, figures);
        // After the late answer the dialog went: nothing waits for a press again.
        EXPECT_FALSE(dialogs[dialogs.size() - 3]->isVisible()) << c.name.toStdString();
    }
    EXPECT_EQ(figures.cases, 3 * int(cases.size()));
    EXPECT_EQ(figures.doubleBookings, 0);
    EXPECT_EQ(figures.refusalsShownAsSuccess, 0);
    EXPECT_EQ(figures.unknownNotSaid, 0);
    std::printf("registration and edit outcome road: cases %d, double bookings %d, refusals shown as success %d, unknown "
                "not said %d\n",
                figures.cases, figures.doubleBookings, figures.refusalsShownAsSuccess, figures.unknownNotSaid);
}

}  // namespace
