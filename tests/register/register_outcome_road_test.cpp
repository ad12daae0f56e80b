// The registrations, the join invitation and the member edit's save against answers that come
// late (the shop booked it), a refusal and an error page holding the success word: a late
// answer is said to be unknown and the dialog does not invite the same registration, message
// or save again; a refusal and an error page are never shown as done.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/roads.h"
#include "members/ui/frm_member_edit.h"
#include "members/ui/frm_register_sms.h"
#include "register_fixture.h"

namespace {

struct RegisterOutcomeRoad : RegisterTest {
    QString NextPhone() { return QStringLiteral("0109200%1").arg(++phones, 4, 10, QLatin1Char('0')); }
    // The in-store registration of a new person, filled in; code: sent and typed.
    frmMvk회원등록_매장* Store(bool code, const char* birthday = "19901231") {
        auto* d = StoreFor(NextPhone());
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

    int phones = 0;
};

TEST_F(RegisterOutcomeRoad, LateRefusedAndErrorPageAnswersToEveryRegistrationAndEdit) {
    const auto press = [](int cmd) { return [cmd](ScreenBase& d) { Click(d, cmd); }; };
    const std::vector<roads::OutcomeCase> cases = {
        {"매장 등록 with the code",
         QStringLiteral("/program/MemberAddNoSec.php"),
         [this] { return Store(true); },
         press(2),
         Members,
         {QStringLiteral("등록 완료!")},
         {},
         {},
         QStringLiteral("완료")},
        {"매장 등록 without a code",
         QStringLiteral("/program/MemberAddNoSecNoConfirm.php"),
         [this] { return Store(false); },
         press(2),
         Members,
         {QStringLiteral("등록 완료!")},
         {},
         {},
         QStringLiteral("완료")},
        {"매장 등록: 준회원",
         QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php"),
         [this] { return Store(false, ""); },
         press(2),
         Members,
         {QStringLiteral("등록 완료!")},
         {},
         {},
         QStringLiteral("성공")},
        {"가입 문자: 초청장",
         QStringLiteral("/program/RecommendPhoneShop.php"),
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
         {QStringLiteral("보내기 성공")},
         {},
         {},
         QStringLiteral("성공")},
        {"회원 수정: 저 장",
         QStringLiteral("/program/MemberInfoEdit.php"),
         [this] {
             auto* d = EditFor("3002");
             d->Text8->setPlainText(QStringLiteral("창가석"));
             return d;
         },
         press(0),
         [](testsvc::TestService& svc) {
             return svc.shop().with([](ShopData& d) { return d.memberByNumber("3002")->extra.value("saves").toInt(); });
         },
         {QStringLiteral("수정 완료!")},
         {},
         {},
         QStringLiteral("성공")},
    };
    roads::WalkOutcomeRoads(svc, cases, "registration and edit", [this](const roads::OutcomeCase& c) {
        // After each answer that told nothing the dialog went: nothing waits for a press again.
        // A refusal and a 413 keep it for a correction.
        const std::size_t first = dialogs.size() - roads::kOutcomeAnswers;
        for (int i = 0; i < roads::kOutcomeAnswers; ++i) {
            const auto a = roads::OutcomeAnswer(i);
            const bool kept = a == roads::OutcomeAnswer::Refused || a == roads::OutcomeAnswer::Status413;
            if (!kept) {
                EXPECT_FALSE(dialogs[first + i]->isVisible()) << c.name.toStdString() << ": " << roads::OutcomeAnswerName(a);
            }
        }
    });
}

}  // namespace
