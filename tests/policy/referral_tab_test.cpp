// The referral and first-signup tabs against the sample shop.
#include <QCheckBox>
#include <QRadioButton>

#include "policy/ui/policy_lists.h"
#include "policy_fixture.h"

using policytest::PolicyScreen;
using namespace policytest;

namespace {

// Drives both tabs through the real screen and checks the loaded fields, the exact bodies sent,
// the message boxes and what a later load shows. Click(2) opens the referral tab and Click(11)
// saves it; Click(4) and Click(15) do the same for the first signup. Requests counts the calls to
// a path, and svc.setReply puts a fixed answer in place of the sample shop's until clearReplies.
// The boxes object records the texts shown and supplies the answers to questions.
class ReferralTabs : public PolicyScreen {
protected:
    QString Setting(const char* key) { return svc.shop().data().settings.value(QString::fromUtf8(key)); }
};
}  // namespace

TEST_F(ReferralTabs, TheReferralTabShowsTheShopsRecord) {
    Click(2);
    // Without a load the checks below would compare the form's initial values, so the test stops
    // here if the request was not sent.
    ASSERT_EQ(Requests(kReferralLoad), 1);
    EXPECT_TRUE(s->opt진행->isChecked());
    EXPECT_EQ(s->txt추천이벤트명->text(), "친구 추천 이벤트");
    EXPECT_TRUE(s->chk추천인_적립적용->isChecked());
    EXPECT_EQ(s->cob적립방법1->currentText(), "가격 적립");
    EXPECT_EQ(s->txt추천인_현금->text(), "1000");
    EXPECT_EQ(s->txt추천인_카드->text(), "500");
    EXPECT_EQ(s->lbl단위1->text(), "원");
    EXPECT_FALSE(s->chk추천인_쿠폰증정->isChecked());
    // The number picks the coupon row even while the coupon switch is off, so a switched-off
    // coupon keeps its choice.
    EXPECT_EQ(policy_lists::ChosenCouponNumber(*s->cob추천인_쿠폰), "201");
    EXPECT_EQ(s->cob적립방법2->currentText(), "% 적립");
    EXPECT_EQ(s->txt피추천인_현금->text(), "5");
    EXPECT_EQ(s->txt피추천인_카드->text(), "3");
    EXPECT_EQ(s->lbl단위4->text(), "%");
    EXPECT_TRUE(s->chk피추천인_쿠폰증정->isChecked());
    EXPECT_EQ(policy_lists::ChosenCouponNumber(*s->cob피추천인_쿠폰), "202");
    EXPECT_EQ(s->cob증정기간->currentText(), "한번만");
    // "한번만" hides the days box, but the box still holds the "0" from the record. A later save
    // corrects that text.
    EXPECT_FALSE(s->txt증정일->isVisible());
    EXPECT_EQ(s->txt증정일->text(), "0");
    EXPECT_EQ(s->txt추천인_혜택->toPlainText(), "추천해 주셔서 감사합니다\n1000원 적립");
}

TEST_F(ReferralTabs, SetTheReferralRewardsAndFindThemAgain) {
    Click(2);
    // The referred member's unit: only that member's amounts go back to "0".
    Pick(s->cob적립방법2, 0);
    // Changing the unit resets both amounts of the member, so a 5 entered as a percentage cannot
    // go out as 5 won.
    EXPECT_EQ(s->txt피추천인_현금->text(), "0");
    EXPECT_EQ(s->txt피추천인_카드->text(), "0");
    EXPECT_EQ(s->lbl단위3->text(), "원");
    EXPECT_EQ(s->txt추천인_현금->text(), "1000");
    Retype(s->txt피추천인_현금, QStringLiteral("2.5x00"));
    EXPECT_EQ(s->txt피추천인_현금->text(), "2500");  // the money kind takes no point
    Pick(s->cob적립방법1, 1);
    // The percent kind keeps the first point and drops the second: "3.5.1" becomes "3.51".
    Retype(s->txt추천인_현금, QStringLiteral("3.5.1"));
    EXPECT_EQ(s->txt추천인_현금->text(), "3.51");
    Pick(s->cob증정기간, 1);
    EXPECT_TRUE(s->txt증정일->isVisible());
    Retype(s->txt증정일, QStringLiteral("-7"));
    EXPECT_EQ(s->txt증정일->text(), "7");
    // Rows count from 0, so index 2 is the third coupon. Its number is sent below even though
    // CouponYN1 is N.
    s->cob추천인_쿠폰->setCurrentIndex(2);  // 203
    s->txt피추천인_혜택->setPlainText(QStringLiteral("첫 줄\n둘째 줄"));
    Click(11);
    ASSERT_EQ(Requests(kReferralSave), 1);
    // The card amounts go out as "0%" and "0원" because the unit changes reset them and nothing was
    // typed afterwards. The text boxes hold plain LF, yet the body has a CR before each marker, so
    // the tab makes CRLF of the breaks before the LF is replaced.
    EXPECT_EQ(svc.lastRequest(kReferralSave).rawBody,
              QStringLiteral("ID=demo&PassWord=demo1234&eventName=친구 추천 이벤트&SaveYN1=Y&SaveText1=3.51%25"
                             "&SaveText1s=0%25&CouponYN1=N&CouponNum1=203&SaveYN2=Y&SaveText2=2500원&SaveText2s=0원"
                             "&CouponYN2=Y&benefitText=추천해 주셔서 감사합니다\r!줄바꿈!1000원 적립"
                             "&benefitText2=첫 줄\r!줄바꿈!둘째 줄&CouponNum2=202&time1=7&YNs=Y")
                  .toUtf8());
    EXPECT_EQ(boxes.shown, (QStringList{"추천이벤트를 저장하시겠습니까?", "저장완료!"}));
    // A save reads the record again, as every pane does; reopened it holds what was sent too.
    EXPECT_EQ(Requests(kReferralLoad), 2);
    EXPECT_EQ(s->txt추천인_현금->text(), "3.51");
    // Going to another tab and back loads the record afresh, so the checks below see what the shop
    // stored and not leftovers in the boxes.
    Click(0);
    Click(2);
    EXPECT_EQ(s->cob적립방법1->currentText(), "% 적립");
    EXPECT_EQ(s->txt추천인_현금->text(), "3.51");
    EXPECT_EQ(s->cob증정기간->currentText(), "일자");
    EXPECT_EQ(s->txt증정일->text(), "7");
    EXPECT_EQ(policy_lists::ChosenCouponNumber(*s->cob추천인_쿠폰), "203");
    EXPECT_EQ(s->txt피추천인_혜택->toPlainText(), "첫 줄\n둘째 줄");
}

TEST_F(ReferralTabs, ReferralSaveChecksAndFailures) {
    Click(2);
    // "한번만" corrects the hidden days box but sends "0"; an empty name stops before sending.
    s->txt추천이벤트명->clear();
    Click(11);
    EXPECT_EQ(boxes.shown.last(), "이벤트명은 빈 칸이 될 수 없습니다.");
    // The days are corrected before the name is checked, so the hidden box goes from "0" to "1"
    // although the save is then stopped.
    EXPECT_EQ(s->txt증정일->text(), "1");
    EXPECT_EQ(Requests(kReferralSave), 0);
    Type(s->txt추천이벤트명, QStringLiteral("x"));
    // The single No is used up by the next click; the saves after it are confirmed.
    boxes.answers = {false};
    Click(11);
    EXPECT_EQ(Requests(kReferralSave), 0);
    svc.setReply(kReferralSave, QStringLiteral("실패"));
    Click(11);
    EXPECT_EQ(boxes.shown.last(), "실패! 잠시후 다시 시도해주세요.");
    EXPECT_EQ(s->txt추천이벤트명->text(), "x");  // a refusal keeps the entries
    const QString look = QStringLiteral("매장추천 설정 탭을 다시 눌러 저장되었는지 확인한 뒤 다시 시도해주세요.");
    // After an error status the save may still have reached the shop, so the message asks the user
    // to look first and the tab is loaded again.
    svc.setReply(kReferralSave, testsvc::Reply::text(QString(), 500));
    int loads = Requests(kReferralLoad);
    Click(11);
    EXPECT_EQ(boxes.shown.last(), "서버의 응답을 받지 못했습니다.\r\n" + look);
    // An answer that says yes and no, or a yes beside a word the vocabulary lacks, is shown; the
    // pane shows what the shop holds, not what was typed.
    for (const char* answer : {"저장 완료 - 알림 실패", "무효 처리되었습니다", "저장완료 ❌"}) {
        // The count is checked before this pass clicks, so it covers the reload caused by the
        // click before it. The first pass thus checks the reload after the error status above.
        EXPECT_EQ(Requests(kReferralLoad), ++loads) << answer;
        Retype(s->txt추천이벤트명, QStringLiteral("x"));
        svc.setReply(kReferralSave, QString::fromUtf8(answer));
        Click(11);
        EXPECT_EQ(boxes.shown.last(), "서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: " +
                                          QString::fromUtf8(answer) + "\r\n" + look);
        // The fixed answer replaced the shop's handling, so the record still has its old name and
        // the reload brings that back over the typed "x".
        EXPECT_EQ(s->txt추천이벤트명->text(), "친구 추천 이벤트") << answer;
    }
    Retype(s->txt추천이벤트명, QStringLiteral("x"));
    svc.clearReplies();
    Click(11);
    // The days box was corrected to "1", but with "한번만" chosen the body still carries "0".
    EXPECT_EQ(svc.lastRequest(kReferralSave).field("time1"), "0");
    EXPECT_EQ(boxes.shown.last(), "저장완료!");
    // A coupon number no row holds leaves the pick; a load without an answer keeps the pane.
    s->cob추천인_쿠폰->setCurrentIndex(3);
    svc.setReply(kReferralLoad, QStringLiteral("CouponNum1[999]CouponNum1 eventName[새 이름]eventName"));
    Click(2);
    // The reply names coupon 999, which is in no row, so the pick stays at 3 while the event name
    // from the same reply is taken over.
    EXPECT_EQ(s->cob추천인_쿠폰->currentIndex(), 3);
    EXPECT_EQ(s->txt추천이벤트명->text(), "새 이름");
    svc.setReply(kReferralLoad, testsvc::Reply::text(QString(), 500));
    Click(2);
    EXPECT_EQ(boxes.shown.last(), "서버에 연결할 수 없습니다!");
    EXPECT_EQ(s->txt추천이벤트명->text(), "새 이름");
    // A shop without coupons sends empty coupon numbers.
    svc.setReply(policytest::kCouponList, QString());
    // The coupon boxes are filled again from the empty list, which leaves them without a row to
    // choose.
    s->쿠폰_채우기();
    Click(11);
    EXPECT_EQ(svc.lastRequest(kReferralSave).field("CouponNum1"), "");
    EXPECT_EQ(svc.lastRequest(kReferralSave).field("CouponNum2"), "");
}

TEST_F(ReferralTabs, SetTheFirstSignupEventAndFindItAgain) {
    Click(4);
    ASSERT_EQ(Requests(kSignupLoad), 1);
    EXPECT_TRUE(s->optE진행->isChecked());
    EXPECT_TRUE(s->chkE포인트지급->isChecked());
    EXPECT_TRUE(s->chkE쿠폰지급->isChecked());
    EXPECT_EQ(s->txtE포인트->text(), "1000");
    EXPECT_EQ(policy_lists::ChosenCouponNumber(*s->cobE쿠폰), "201");
    s->optE중지->setChecked(true);
    // Switching the coupon off does not drop its number: the body below has YNCoupon N together
    // with 202.
    s->chkE쿠폰지급->setChecked(false);
    Retype(s->txtE포인트, QStringLiteral("2000"));
    s->cobE쿠폰->setCurrentIndex(1);  // 202
    Click(15);
    EXPECT_EQ(boxes.shown, QStringList{"첫 가입 이벤트를 저장하시겠습니까?"});  // success: reloaded silently
    EXPECT_EQ(svc.lastRequest(kSignupSave).rawBody,
              QStringLiteral("ID=demo&PassWord=demo1234&FirstSignupText= YN[N]YN  YNPOINT[Y]YNPOINT  YNCoupon[N]YNCoupon  "
                             "YNPOINTTEXT[2000]YNPOINTTEXT  YNCOUPONTEXT[202]YNCOUPONTEXT ")
                  .toUtf8());
    // The first load came from opening the tab and the second from the successful save.
    EXPECT_EQ(Requests(kSignupLoad), 2);
    Click(0);
    Click(4);
    EXPECT_TRUE(s->optE중지->isChecked());
    EXPECT_FALSE(s->chkE쿠폰지급->isChecked());
    EXPECT_EQ(s->txtE포인트->text(), "2000");
    EXPECT_EQ(policy_lists::ChosenCouponNumber(*s->cobE쿠폰), "202");
}

TEST_F(ReferralTabs, FirstSignupRefusalsKeepTheEntry) {
    Click(4);
    boxes.answers = {false};
    Click(15);
    EXPECT_EQ(Requests(kSignupSave), 0);
    Retype(s->txtE포인트, QStringLiteral("3000"));
    svc.setReply(kSignupSave, QStringLiteral("실패"));
    Click(15);
    EXPECT_EQ(boxes.shown.last(), "실패! 잠시후 다시 시도해주세요.");
    EXPECT_EQ(s->txtE포인트->text(), "3000");
    // Still the load from opening the tab: a refusal does not read the record again, so the typed
    // 3000 is kept.
    EXPECT_EQ(Requests(kSignupLoad), 1);
    svc.setReply(kSignupSave, testsvc::Reply::text(QString(), 500));
    Click(15);
    EXPECT_EQ(boxes.shown.last(),
              "서버의 응답을 받지 못했습니다.\r\n첫 가입 이벤트 탭을 다시 눌러 저장되었는지 확인한 뒤 다시 시도해주세요.");
    EXPECT_EQ(s->txtE포인트->text(), "3000");
    // Unlike the referral tab, this one does not reload after an error status either. It keeps the
    // entry and leaves the check to the user.
    EXPECT_EQ(Requests(kSignupLoad), 1);
    // Without coupons the coupon number goes out empty instead of nothing being sent.
    svc.clearReplies();
    svc.setReply(policytest::kCouponList, QString());
    s->쿠폰_채우기();
    Click(15);
    EXPECT_TRUE(svc.lastRequest(kSignupSave).field("FirstSignupText").endsWith(" YNCOUPONTEXT[]YNCOUPONTEXT "));
}
