// The counter's data-changing commands against answers that come late (the shop booked it),
// a refusal and an error page holding the success word: a late answer is said to be unknown,
// the press again the screen then invites books nothing more, and nothing of the three is
// recorded as done.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "common/roads.h"
#include "counter/counter_requests.h"
#include "counter/ui/frm_counter.h"
#include "counter_screen_fixture.h"
#include "platform/ui/spread_grid.h"

namespace {

class CounterOutcomeRoad : public CounterRoadFixture {
protected:
    // The counter without a member, the tablet poll off.
    frm적립사용* Counter() {
        if (!s) Open();
        s->Loop_Timer->stop();
        s->Clear_입력();
        s->Clear_회원정보();
        Click(18);
        return s;
    }
    // The day list after a purchase of 김민수, its last row of `kind` picked.
    frm적립사용* Picked(const QString& points, bool coupon, int kind) {
        Counter();
        return PurchaseAndPick(points, coupon, kind) > 0 ? s.data() : nullptr;
    }
    // What the shop holds of 김민수 by the measure of one command.
    int Kim(const std::function<int(const ShopMember&)>& measure) {
        return svc.shop().with([&](ShopData& d) { return measure(*d.memberByNumber(QStringLiteral("3001"))); });
    }
    static int LedgerEntries(const ShopMember& m, const char* kindOrState) {
        int n = 0;
        for (const ShopPointEntry& e : m.ledger)
            n += e.kind == QString::fromUtf8(kindOrState) || e.state == QString::fromUtf8(kindOrState) ? 1 : 0;
        return n;
    }
    // Every day list row still of its kind as booked: no cancellation recorded.
    bool JournalUnchanged() {
        for (const auto& row : journaltest::FileRows())
            if (row["종류"].toInt() > 2) return false;
        return true;
    }

    int phones = 0;
    QString phone;
};

TEST_F(CounterOutcomeRoad, LateRefusedAndErrorPageAnswersToEveryCounterChange) {
    const auto press = [this](int cmd) { return [this, cmd](ScreenBase&) { Click(cmd); }; };
    const auto cancel = [this](const QString& points, bool coupon, int kind) {
        return [this, points, coupon, kind]() -> ScreenBase* { return Picked(points, coupon, kind); };
    };
    const std::vector<roads::OutcomeCase> cases = {
        {"계산 완료",
         kCashNo,
         [this]() -> ScreenBase* {
             Counter();
             Search(QStringLiteral("01012345678"));
             Type(s->txt입력[0], QStringLiteral("10000"));
             return s.data();
         },
         press(12),
         [this](testsvc::TestService&) { return Kim([](const ShopMember& m) { return int(m.visits); }); },
         {},
         {},
         {},
         QStringLiteral("완료")},
        {"적립 취소",
         kLedgerState,
         cancel(QString(), false, 0),
         press(15),
         [this](testsvc::TestService&) {
             return Kim([](const ShopMember& m) { return LedgerEntries(m, "취소") + LedgerEntries(m, "적립취소"); });
         },
         {},
         {},
         {},
         QStringLiteral("성공")},
        {"사용 취소",
         kRefund,
         cancel(QStringLiteral("500"), false, 1),
         press(15),
         [this](testsvc::TestService&) { return Kim([](const ShopMember& m) { return LedgerEntries(m, "사용취소"); }); },
         {},
         {},
         {},
         QStringLiteral("성공")},
        {"쿠폰 취소",
         kReissue,
         cancel(QString(), true, 2),
         press(15),
         [this](testsvc::TestService&) { return Kim([](const ShopMember& m) { return int(m.coupons.size()); }); },
         {},
         {},
         {},
         QStringLiteral("성공")},
        {"등록: number only",
         QString::fromLatin1(kPhoneOnlyRegisterPath),
         [this]() -> ScreenBase* {
             phone = QStringLiteral("0109100%1").arg(++phones, 4, 10, QLatin1Char('0'));
             return Counter();
         },
         [this](ScreenBase&) {
             WhenModal([](ScreenBase& d) { QTest::mouseClick(d.CMD(2), Qt::LeftButton); });  // 휴대폰 번호만
             Search(phone);
         },
         [](testsvc::TestService& svc) { return svc.shop().with([](ShopData& d) { return int(d.members.size()); }); },
         {},
         // As the message says: the number is looked up again. The member is there, so no
         // registration is offered again.
         [this](ScreenBase&) {
             bool offered = false;
             QTimer watch;
             watch.setInterval(10);
             QObject::connect(&watch, &QTimer::timeout, [&] {
                 if (auto* d = dynamic_cast<ScreenBase*>(QApplication::activeModalWidget())) {
                     offered = true;
                     d->Unload();
                 }
             });
             watch.start();
             Search(phone);
             EXPECT_FALSE(offered);
             EXPECT_EQ(s->lbl전화->text().remove('-'), phone);
         },
         {},
         QStringLiteral("성공")},
    };
    roads::WalkOutcomeRoads(svc, cases, "counter", [this](const roads::OutcomeCase& c) {
        // None of the three answers was a confirmation: nothing is recorded as done.
        EXPECT_TRUE(JournalUnchanged()) << c.name.toStdString();
        if (c.path == kCashNo) {
            EXPECT_TRUE(journaltest::FileRows().isEmpty());
        }
    });
}

// A booking the service says it made beside a failure of its own is no refusal: the shop booked
// it, the box says the answer told nothing and shows it, nothing is journalled, the boxes are
// empty and a second press books nothing more.
TEST_F(CounterOutcomeRoad, AYesBesideANoIsToldAsUnknownAndTheSecondPressBooksNothing) {
    for (const char* answer : {"포인트 적립은 됐는데 알림톡 발송은 실패했어요", "적립은 완료됐지만 영수증 출력은 실패했습니다",
                               "적립 O / 문자 발송 실패", "완료msgText[적립 500p]msgText 알림톡 실패", "적립 후 알림톡 발송 실패",
                               "적립해서 문자 실패", "포인트 500P 적립 / 문자 실패", "500P 적립, 알림 실패"}) {
        SCOPED_TRACE(answer);
        Counter();
        Search(QStringLiteral("01012345678"));
        Type(s->txt입력[0], QStringLiteral("10000"));
        // The shop books the purchase, then answers in words of its own.
        svc.setHandler(kCashNo, [this, answer](const testsvc::Request& r) {
            (void)svc.shop().handle(r);
            return testsvc::Reply::text(QString::fromUtf8(answer));
        });
        const int visits = Kim([](const ShopMember& m) { return int(m.visits); });
        const int sent = svc.count(kCashNo);
        boxes.shown.clear();
        Click(12);
        Click(12);
        svc.clearReplies();
        EXPECT_EQ(svc.count(kCashNo), sent + 1);
        EXPECT_EQ(Kim([](const ShopMember& m) { return int(m.visits); }), visits + 1);
        ASSERT_EQ(boxes.shown.size(), 2);
        EXPECT_TRUE(boxes.shown[0].startsWith(roads::kAnswerTellsNothing + QStringLiteral(".\r\n응답: ") +
                                              QString::fromUtf8(answer) + QStringLiteral("\r\n")))
            << boxes.shown[0].toStdString();
        EXPECT_FALSE(boxes.shown.contains(QStringLiteral("알 수 없는 오류!")));
        EXPECT_EQ(boxes.shown[1], QStringLiteral("[구매금액]을 입력해주세요!"));
        EXPECT_TRUE(journaltest::FileRows().isEmpty());
        EXPECT_EQ(s->SPR[2]->MaxRows(), 0);
        EXPECT_TRUE(s->txt입력[0]->text().isEmpty());
    }
}

}  // namespace
