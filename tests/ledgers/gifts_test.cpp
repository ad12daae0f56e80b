// The point gift and the coupon gift, by keys and clicks against the loopback service.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "foundation/lib_winhttp.h"
#include "ledgers/ui/frm_coupon_gift.h"
#include "ledgers/ui/frm_point_gift.h"
#include "ledgers/ledger_fixture.h"
#include "ledgers/ledger_gifts.h"

namespace {

using ledgertest::Dropped;
using ledgertest::kNoAnswer;
using ledgertest::kNoServer;
using ledgertest::kRetry;
using ledgertest::LedgerTest;
using ledgertest::Records;
using ledgertest::Spoil;

const QString kPointGift = QStringLiteral("/program/PointSendAdmin.php");
const QString kCouponList = QStringLiteral("/vbPHP/couponload2.php");
const QString kCouponGift = QStringLiteral("/program/couponsendAdmin.php");

class Gifts : public LedgerTest {};

TEST_F(Gifts, PointsThatAreNotAboveZeroAreRefused) {
    frmMvk포인트증정 dlg;
    Open(dlg);
    EXPECT_EQ(dlg.focusWidget(), dlg.txt포인트);
    for (const char* text : {"", "0", "000"}) {
        dlg.txt포인트->setText(QString::fromUtf8(text));
        boxes.shown.clear();
        Press(dlg, 0);
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("지급할 포인트를 제대로 입력해주세요!")}) << text;
        EXPECT_TRUE(dlg.isVisible());
    }
    EXPECT_EQ(svc.count(kPointGift), 0);
    // Texts the box cannot take by keys or a paste, should one stand there: no number, no gift.
    for (const char* text : {"-5", "1x", "2147483648"})
        EXPECT_FALSE(ledger_gifts::GiftPointsRefusal(QString::fromUtf8(text)).isEmpty()) << text;
    EXPECT_TRUE(ledger_gifts::GiftPointsRefusal(QStringLiteral("2147483647")).isEmpty());

    dlg.txt포인트->clear();
    QTest::keyClicks(dlg.txt포인트, QStringLiteral("0a0-7. "));
    EXPECT_EQ(dlg.txt포인트->text(), "007");
    boxes.answers = {false};
    boxes.shown.clear();
    Press(dlg, 0);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("포인트를 전송하시겠습니까?")});
    EXPECT_EQ(svc.count(kPointGift), 0);
    EXPECT_TRUE(dlg.CMD(0)->isEnabled());
    EXPECT_EQ(dlg.txt포인트->text(), "007");
}

TEST_F(Gifts, PointGiftSendsTheTextAsTypedAndCloses) {
    svc.setReply(kPointGift, QStringLiteral("OK"));  // the gift's word is not known: any answer but a refusal
    frmMvk포인트증정 dlg;
    Open(dlg, QStringLiteral("45-67"));
    QTest::keyClicks(dlg.txt포인트, QStringLiteral("007"));
    Press(dlg, 0);
    EXPECT_EQ(boxes.shown, (QStringList{QStringLiteral("포인트를 전송하시겠습니까?"), QStringLiteral("전송완료")}));
    EXPECT_EQ(svc.lastRequest(kPointGift).fields,
              (QList<QPair<QString, QString>>{{"ID", "demo"}, {"PassWord", "demo1234"}, {"phone", "4567"}, {"PointText", "007"}}));
    EXPECT_FALSE(dlg.isVisible());
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(log.contains(QStringLiteral("Save_포인트() ... ") + svc.baseUrl() + kPointGift +
                             QStringLiteral("?ID=demo&PassWord=****&phone=4567&PointText=007")));
    EXPECT_TRUE(log.contains(QStringLiteral("Save_포인트() ... ResponseStr:\r\n")));
}

TEST_F(Gifts, AFailedExchangeKeepsEitherGiftOpenAndSendsItOnce) {
    const auto heldCoupons = [this] {
        return svc.shop().with([](ShopData& d) { return int(d.memberByNumber(QStringLiteral("3001"))->coupons.size()); });
    };
    for (const Spoil spoil : ledgertest::AllSpoils()) {
        SCOPED_TRACE(ledgertest::SpoilName(spoil));
        // Without an answer the gift may be given: the dialog says where to look and closes, so
        // the same gift is not offered again; the opener reads the member again.
        const bool closes = ledgertest::Unknown(spoil);
        const long points = Points("3001");
        const int coupons = heldCoupons();
        const int pointsSent = svc.count(kPointGift), couponsSent = svc.count(kCouponGift);
        // One gift: pressed while its exchange is spoiled, then the try again that is offered.
        const auto give = [&](ScreenBase& dlg, const QString& path, const QString& question, const QString& where,
                              const std::function<void()>& entryKept) {
            SpoilNext(path, spoil);
            boxes.shown.clear();
            Press(dlg, 0);
            EXPECT_EQ(boxes.shown, (QStringList{question, closes ? kNoAnswer + where : kRetry}));
            EXPECT_EQ(dlg.isVisible(), !closes);
            Restore();
            if (dlg.isVisible()) {
                entryKept();
                Press(dlg, 0);
                EXPECT_FALSE(dlg.isVisible());
            }
        };
        frmMvk포인트증정 gift;
        Open(gift);
        QTest::keyClicks(gift.txt포인트, QStringLiteral("2500"));
        give(gift, kPointGift, QStringLiteral("포인트를 전송하시겠습니까?"),
             QStringLiteral("포인트 증정이 처리되었는지 회원의 포인트를 확인한 뒤 다시 시도해주세요."),
             [&] { EXPECT_EQ(gift.txt포인트->text(), "2500"); });
        frmMvk쿠폰증정 coupon;
        Open(coupon);
        ASSERT_GE(coupon.cob쿠폰->count(), 1);
        give(coupon, kCouponGift, QStringLiteral("쿠폰을 전송하시겠습니까?"),
             QStringLiteral("쿠폰 증정이 처리되었는지 회원의 쿠폰을 확인한 뒤 다시 시도해주세요."),
             [&] { EXPECT_EQ(coupon.cob쿠폰->currentIndex(), 0); });
        // The shop holds the one gift the user meant: given late, or tried again.
        const int given = spoil == Spoil::ErrorPage || spoil == Spoil::Dropped ? 0 : 1;
        EXPECT_EQ(Points("3001") - points, 2500 * given);
        EXPECT_EQ(heldCoupons() - coupons, given);
        const int sent = spoil == Spoil::Refused ? 2 : 1;
        EXPECT_EQ(svc.count(kPointGift) - pointsSent, sent);
        EXPECT_EQ(svc.count(kCouponGift) - couponsSent, sent);
    }
}

// A gift the service says it sent beside a failure of its own ("쿠폰은 발송 되었는데 알림톡 실패")
// is no refusal: the shop gave it, the box shows the answer and where to look, the dialog
// closes, and the clerk's second press sends no second gift.
TEST_F(Gifts, AGiftSentBesideAFailureIsToldAsUnknownAndGivenOnce) {
    const auto given = [this](const QString& path, const char* answer) {
        svc.setHandler(path, [this, answer](const testsvc::Request& r) {
            (void)svc.shop().handle(r);
            return testsvc::Reply::text(QString::fromUtf8(answer));
        });
    };
    const auto heldCoupons = [this] {
        return svc.shop().with([](ShopData& d) { return int(d.memberByNumber(QStringLiteral("3001"))->coupons.size()); });
    };
    const QString told = QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: ");
    for (const char* answer : {"쿠폰은 발송 되었는데 알림톡 실패", "쿠폰 증정 완료 / 문자 발송 실패", "쿠폰 발급됐지만 알림 실패",
                               "쿠폰 발송 후 알림톡 실패"}) {
        SCOPED_TRACE(answer);
        const int coupons = heldCoupons(), sent = svc.count(kCouponGift);
        given(kCouponGift, answer);
        frmMvk쿠폰증정 dlg;
        Open(dlg);
        ASSERT_GE(dlg.cob쿠폰->count(), 1);
        boxes.shown.clear();
        Press(dlg, 0);
        // The clerk presses again where the dialog still offers it.
        if (dlg.isVisible()) Press(dlg, 0);
        svc.clearReplies();
        EXPECT_EQ(svc.count(kCouponGift), sent + 1);
        EXPECT_EQ(heldCoupons(), coupons + 1);
        ASSERT_EQ(boxes.shown.size(), 2);
        EXPECT_EQ(boxes.shown[0], QStringLiteral("쿠폰을 전송하시겠습니까?"));
        EXPECT_TRUE(boxes.shown[1].startsWith(told + QString::fromUtf8(answer) + QStringLiteral("\r\n")))
            << boxes.shown[1].toStdString();
        EXPECT_FALSE(dlg.isVisible());
    }
    // The point gift alike.
    const long points = Points("3001");
    const int sent = svc.count(kPointGift);
    given(kPointGift, "포인트는 선물 되었는데 알림톡 실패");
    frmMvk포인트증정 gift;
    Open(gift);
    QTest::keyClicks(gift.txt포인트, QStringLiteral("700"));
    boxes.shown.clear();
    Press(gift, 0);
    if (gift.isVisible()) Press(gift, 0);
    svc.clearReplies();
    EXPECT_EQ(svc.count(kPointGift), sent + 1);
    EXPECT_EQ(Points("3001"), points + 700);
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(boxes.shown[1].startsWith(told)) << boxes.shown[1].toStdString();
    EXPECT_FALSE(gift.isVisible());
}

TEST_F(Gifts, CouponGiftSendsTheNumberOfTheChosenEntry) {
    svc.setReply(kCouponList, Records({{{"num", "201"}, {"couponname", QStringLiteral("웰컴쿠폰")}},
                                       {{"num", "202"}, {"couponname", QStringLiteral("아메리카노")}},
                                       {{"num", "203"}, {"couponname", QStringLiteral("아메리카노")}}}));
    svc.setReply(kCouponGift, QStringLiteral("쿠폰 발송 실패"));
    frmMvk쿠폰증정 dlg;
    Open(dlg, QStringLiteral("45-67"));
    EXPECT_EQ(Fields(kCouponList), (QStringList{"ID", "PassWord"}));
    ASSERT_EQ(dlg.cob쿠폰->count(), 3);
    EXPECT_EQ(dlg.cob쿠폰->currentIndex(), 0);
    EXPECT_EQ(dlg.List1->count(), 3);
    EXPECT_FALSE(dlg.List1->isVisible());
    EXPECT_EQ(dlg.focusWidget(), dlg.cob쿠폰);
    EXPECT_FALSE(dlg.picWait()->isVisible());
    dlg.cob쿠폰->setCurrentIndex(2);  // the second of two equal names keeps its own number
    Press(dlg, 0);
    EXPECT_EQ(boxes.shown, (QStringList{QStringLiteral("쿠폰을 전송하시겠습니까?"), kRetry}));
    EXPECT_TRUE(dlg.isVisible());
    // The gift's word is not known: an answer without a sign of a yes tells nothing, and the
    // dialog closes so the gift is not offered again.
    svc.setReply(kCouponGift, QStringLiteral("무슨 답이든"));
    boxes.shown.clear();
    Press(dlg, 0);
    EXPECT_EQ(boxes.shown,
              (QStringList{QStringLiteral("쿠폰을 전송하시겠습니까?"),
                           QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: 무슨 답이든\r\n"
                                          "쿠폰 증정이 처리되었는지 회원의 쿠폰을 확인한 뒤 다시 시도해주세요.")}));
    EXPECT_EQ(svc.lastRequest(kCouponGift).fields,
              (QList<QPair<QString, QString>>{{"ID", "demo"}, {"PassWord", "demo1234"}, {"phone", "4567"}, {"couponnum", "203"}}));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("Load_쿠폰() ... ResponseStr:")));
}

TEST_F(Gifts, CouponListWithoutMarksEmptyOrFailed) {
    {  // the service answers, with no coupon: the dialog says so and closes
        svc.setReply(kCouponList, QStringLiteral("쿠폰없음"));
        frmMvk쿠폰증정 dlg;
        Open(dlg);
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("생성된 쿠폰이 없습니다!")});
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(svc.count(kCouponGift), 0);
    }
    // An empty answer leaves the lists empty without a word; no answer at all says so, and
    // says again that the list was not read when a gift is asked for.
    const QString notRead = QStringLiteral("쿠폰 목록을 읽지 못했습니다!\r\n창을 닫고 다시 열어주세요.");
    const struct {
        testsvc::Reply reply;
        QStringList shown, pressed;
    } cases[] = {{testsvc::Reply::text(QString()), {}, {QStringLiteral("쿠폰을 선택해주세요!")}},
                 {testsvc::Reply::text(QStringLiteral("쿠폰없음"), 500), {kNoServer}, {notRead}},
                 {Dropped(), {kNoServer}, {notRead}}};
    for (const auto& c : cases) {
        svc.setReply(kCouponList, c.reply);
        boxes.shown.clear();
        frmMvk쿠폰증정 dlg;
        Open(dlg);
        EXPECT_EQ(boxes.shown, c.shown) << c.reply.status;
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.cob쿠폰->count(), 0);
        boxes.shown.clear();
        Press(dlg, 0);
        EXPECT_EQ(boxes.shown, c.pressed);
        EXPECT_EQ(svc.count(kCouponGift), 0);
    }
}

TEST_F(Gifts, ANamelessCouponIsAnEmptyEntry) {
    svc.setReply(kCouponList,
                 Records({{{"num", "301"}}, {{"num", "302"}, {"couponname", QStringLiteral("둘째")}}, {{"num", "303"}}}));
    frmMvk쿠폰증정 dlg;
    Open(dlg);
    ASSERT_EQ(dlg.cob쿠폰->count(), 3);
    EXPECT_EQ(dlg.cob쿠폰->itemText(0), QString());
    EXPECT_EQ(dlg.cob쿠폰->itemText(2), QString());  // never the name of the record before
    EXPECT_EQ(dlg.List1->item(2)->text(), "303");
    Press(dlg, 0);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("쿠폰을 선택해주세요!")});
    dlg.cob쿠폰->setCurrentIndex(1);
    Press(dlg, 0);
    EXPECT_EQ(Field(kCouponGift, "couponnum"), "302");
}

TEST_F(Gifts, SampleShopCreditsThePointsAndIssuesTheCoupon) {
    const long start = Points("3001");
    const int held = svc.shop().with([](ShopData& d) { return int(d.memberByNumber(QStringLiteral("3001"))->coupons.size()); });
    {
        frmMvk포인트증정 dlg;
        Open(dlg);
        QTest::keyClicks(dlg.txt포인트, QStringLiteral("2500"));
        Press(dlg, 0);
    }
    EXPECT_EQ(Points("3001"), start + 2500);
    {
        frmMvk쿠폰증정 dlg;
        Open(dlg);
        ASSERT_GE(dlg.cob쿠폰->count(), 2);
        dlg.cob쿠폰->setCurrentIndex(1);
        Press(dlg, 0);
        EXPECT_FALSE(dlg.isVisible());
    }
    svc.shop().with([&](ShopData& d) {
        const ShopMember* m = d.memberByNumber(QStringLiteral("3001"));
        EXPECT_EQ(int(m->coupons.size()), held + 1);
        EXPECT_EQ(m->ledger.last().points, 2500);
        return 0;
    });
    EXPECT_EQ(boxes.shown.count(QStringLiteral("전송완료")), 2);
}

}  // namespace
