// The coupon tab against the sample shop: open, change, register, refusals, failures, the pick
// lists of the other tabs.
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QRadioButton>
#include <QTimer>

#include "policy_fixture.h"

using policytest::PolicyScreen;
using namespace policytest;

namespace {
// Drives the coupon tab as a user would and checks what comes back: the widgets, the message boxes
// and the requests that reached the loopback shop. SetUp opens the tab, tests open a coupon
// through its arrow cell or start a new one with command 12, and command 13 saves whichever the
// pane holds. ExpectClearedPane describes the new-coupon state a finished save must leave. Request
// counts run from the last clearRequests, so where that call stands decides what a count means.
class CouponTab : public PolicyScreen {
protected:
    void SetUp() override {
        // The base signs in and creates the window behind s, so it has to run before the first
        // Click.
        PolicyScreen::SetUp();
        Click(3);
        // Pressing command 3 reads the coupon list after the base has already cleared its counts;
        // without a second clear, tests that expect no list request would count this one.
        svc.clearRequests();
    }
    void ExpectClearedPane() {
        EXPECT_EQ(s->CMD(13)->Caption(), "등 록");
        EXPECT_TRUE(s->txtA쿠폰명->toPlainText().isEmpty());
        EXPECT_TRUE(s->txtA할인->text().isEmpty());
        EXPECT_TRUE(s->txtA적립->text().isEmpty());
        EXPECT_TRUE(s->optA진행중->isChecked());
        EXPECT_EQ(s->cobA사용기한->currentText(), "당일");
        // Five standing periods. An opened coupon with another period adds an item of its own, so
        // a sixth here means the clear left one behind.
        EXPECT_EQ(s->cobA사용기한->count(), 5);
        EXPECT_FALSE(s->chkA할인적용->isChecked());
        EXPECT_FALSE(s->chkA적립적용->isChecked());
        EXPECT_FALSE(s->chkA상품증정->isChecked());
        EXPECT_EQ(s->기간A1->date(), QDate::currentDate());
        // Opening a coupon with a past start needs an earlier minimum, because a date edit moves a
        // date below its minimum up to it. The clear has to bring today back as the limit.
        EXPECT_EQ(s->기간A1->minimumDate(), QDate::currentDate());
        EXPECT_FALSE(s->기간A1->isEnabled());
    }
};
}  // namespace

TEST_F(CouponTab, ListShowsTheShopsCoupons) {
    const QVector<ShopCoupon>& coupons = svc.shop().data().coupons;
    ASSERT_EQ(s->SPR[2]->MaxRows(), coupons.size());
    // Rows are looked up by coupon number, so the checks don't depend on list order; CouponRow
    // gives 0 when the number isn't there, and grid rows count from 1.
    const int welcome = CouponRow(QStringLiteral("201")), spring = CouponRow(QStringLiteral("207"));
    EXPECT_EQ(s->SPR[2]->Text(2, welcome), "웰컴쿠폰");
    EXPECT_EQ(s->SPR[2]->Text(4, welcome), "1000원");
    EXPECT_EQ(s->SPR[2]->Text(7, welcome), "30일간");
    // Coupon 207 runs between two dates, 2024-03-01 and 2030-05-31, shown with two-digit years on
    // two lines; a coupon valid for a number of days shows that number instead.
    EXPECT_EQ(s->SPR[2]->Text(7, spring), "24.03.01 ~\r\n30.05.31");
    EXPECT_EQ(s->SPR[2]->Text(3, CouponRow(QStringLiteral("204"))), "진행중지");
    EXPECT_EQ(s->SPR[2]->Text(7, CouponRow(QStringLiteral("206"))), "60일간");
    EXPECT_EQ(s->SPR[2]->Text(8, 1), "→");
    EXPECT_EQ(s->SPR[2]->RowHeightPx(1), 40);
    const QString log = testenv::ReadDayLog("_WinHttp");
    // The day log keeps the address of the request but masks the password, which the request
    // itself carries in full.
    EXPECT_TRUE(log.contains(QStringLiteral("Load_쿠폰설정() ... ") + svc.baseUrl() + kCouponList + "?ID=demo&PassWord=****"));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_쿠폰설정() ... ResponseStr:\r\n<menubrrs>")));
}

TEST_F(CouponTab, OpenChangeAndSave) {
    OpenCoupon(QStringLiteral("201"));
    EXPECT_EQ(s->txtA쿠폰명->toPlainText(), "웰컴쿠폰");
    EXPECT_TRUE(s->chkA할인적용->isChecked());
    EXPECT_EQ(s->cobA할인->currentText(), "가격 할인");
    EXPECT_EQ(s->txtA할인->text(), "1000");
    EXPECT_EQ(s->lblA할인->text(), "원");
    EXPECT_EQ(s->cobA사용기한->currentText(), "30일");
    EXPECT_TRUE(s->optA진행중->isChecked());
    // Change: a rate discount, an accumulation, stopped.
    Pick(s->cobA할인, 1);
    // A new kind swaps the unit and resets the amount, so 1000 won cannot turn into 1000 percent.
    EXPECT_EQ(s->lblA할인->text(), "%");
    EXPECT_EQ(s->txtA할인->text(), "0");
    Retype(s->txtA할인, QStringLiteral("7.5"));
    s->chkA적립적용->setChecked(true);
    Type(s->txtA적립, QStringLiteral("300"));
    s->optA진행중지->setChecked(true);
    // Cleared after the coupon was opened, so the counts below belong to the save alone.
    svc.clearRequests();
    Click(13);
    ASSERT_EQ(Requests(kCouponEdit), 1);
    // The whole body is compared, which fixes field order and encoding. The amounts carry their
    // units, and the percent sign of 7.5% travels as %25. The period goes as the bare 30, and both
    // dates stay empty because the coupon runs by days.
    EXPECT_EQ(svc.lastRequest(kCouponEdit).rawBody,
              QStringLiteral("ID=demo&PassWord=demo1234&numt=201&couponname=웰컴쿠폰&discountYN=Y&discount=7.5%25"
                             "&discountText=&savingYN=Y&saving=300원&giftYN=N&giftText=&timeText=30&time1=&time2=&USE=N")
                  .toUtf8());
    EXPECT_EQ(boxes.shown, (QStringList{"쿠폰을 수정하시겠습니까?", "수정완료!"}));
    // Saved: the pane in new mode, the list and the coupon table read again.
    ExpectClearedPane();
    EXPECT_EQ(Requests(kCouponList), 2);
    EXPECT_EQ(s->SPR[2]->Text(3, CouponRow(QStringLiteral("201"))), "진행중지");
    EXPECT_EQ(s->SPR[2]->Text(4, CouponRow(QStringLiteral("201"))), "7.5%");
    // Reads the shop's own record, so a grid that merely repeats the typed values would not be
    // enough.
    EXPECT_EQ(ShopCouponOf(QStringLiteral("201"))->use, "N");
    const QString log = testenv::ReadDayLog("_WinHttp");
    EXPECT_TRUE(
        log.contains(QStringLiteral("Update_쿠폰설정() ... ") + svc.baseUrl() + kCouponEdit + "?ID=demo&PassWord=****&numt=201&"));
    EXPECT_TRUE(log.contains(QStringLiteral("Update_쿠폰설정() ... ResponseStr:\r\nOK")));
}

TEST_F(CouponTab, RegisterANewCouponThatThePickListsOffer) {
    Click(12);
    EXPECT_TRUE(s->txtA쿠폰명->hasFocus());
    QApplication::clipboard()->setText(QStringLiteral("여름\n특가"));
    s->txtA쿠폰명->paste();  // a pasted name on two lines
    s->chkA상품증정->setChecked(true);
    Type(s->txtA상품메모, QStringLiteral("빙수"));
    // Item 4 is the choice by dates: it enables the pickers and goes out as D with time1 and time2
    // filled.
    Pick(s->cobA사용기한, 4);
    EXPECT_TRUE(s->기간A1->isEnabled());
    s->기간A1->setDate(QDate::currentDate().addDays(1));
    s->기간A2->setDate(QDate::currentDate().addDays(30));
    Click(13);
    ASSERT_EQ(Requests(kCouponNew), 1);
    const testsvc::Request r = svc.lastRequest(kCouponNew);
    // List equality also checks the order. A new coupon has no numt field, since the shop gives
    // the number.
    EXPECT_EQ(r.fieldNames(), (QStringList{"ID", "PassWord", "couponname", "discountYN", "discount", "discountText", "savingYN",
                                           "saving", "giftYN", "giftText", "timeText", "time1", "time2", "USE"}));
    // The line break of the pasted name leaves as a carriage return and a space, and the pick
    // lists below show the name in that same form.
    EXPECT_EQ(r.field("couponname"), "여름\r 특가");
    // Neither discount nor accumulation was ticked or typed, yet both amounts go out as zero with
    // a unit rather than empty.
    EXPECT_EQ(r.field("discount"), "0원");
    EXPECT_EQ(r.field("saving"), "0원");
    EXPECT_EQ(r.field("timeText"), "D");
    EXPECT_EQ(r.field("time1"), QDate::currentDate().addDays(1).toString("yyyy-MM-dd"));
    EXPECT_EQ(r.field("time2"), QDate::currentDate().addDays(30).toString("yyyy-MM-dd"));
    EXPECT_EQ(boxes.shown, (QStringList{"쿠폰을 등록하시겠습니까?", "등록완료!"}));
    ExpectClearedPane();
    const QString number = svc.shop().data().coupons.last().number;
    EXPECT_GT(CouponRow(number), 0);
    // These lists stand on other tabs and must offer the new coupon without being reopened. It
    // comes last in them, as in gCouponTable, whose third value is the coupon number.
    for (QComboBox* list : {s->cob쿠폰, s->cob추천인_쿠폰, s->cob피추천인_쿠폰, s->cobE쿠폰}) {
        EXPECT_EQ(list->itemText(list->count() - 1), "여름\r 특가");
        EXPECT_EQ(gCouponTable.last().value(2), number);
    }
}

TEST_F(CouponTab, ChoosingAPeriodOtherThanDatesDisablesThePickersAndSendsNoDates) {
    OpenCoupon(QStringLiteral("207"));
    EXPECT_EQ(s->cobA사용기한->currentText(), "날짜선택");
    Pick(s->cobA사용기한, 1);
    EXPECT_FALSE(s->기간A1->isEnabled());
    EXPECT_EQ(s->기간A1->date(), QDate(2024, 3, 1));  // the dates stay
    Click(13);
    // Item 1 is sent as 7. The pickers still hold 2024-03-01 at this point, so the empty time1
    // must follow from the chosen period.
    EXPECT_EQ(svc.lastRequest(kCouponEdit).field("timeText"), "7");
    EXPECT_EQ(svc.lastRequest(kCouponEdit).field("time1"), "");
}

TEST_F(CouponTab, PastStartAndUnlistedPeriodSaveUnchanged) {
    OpenCoupon(QStringLiteral("207"));
    EXPECT_EQ(s->cobA할인->currentText(), "가격 할인");
    EXPECT_EQ(s->txtA할인->text(), "2,000");  // the thousands separator stays
    EXPECT_EQ(s->txtA할인메모->text(), "2만원 이상 구매 시");
    EXPECT_EQ(s->기간A1->date(), QDate(2024, 3, 1));
    EXPECT_EQ(s->기간A2->date(), QDate(2030, 5, 31));
    EXPECT_TRUE(s->기간A1->isEnabled());
    Click(13);
    testsvc::Request r = svc.lastRequest(kCouponEdit);
    EXPECT_EQ(r.field("numt"), "207");
    // The amount goes out as the box shows it, separator included, with the unit appended.
    EXPECT_EQ(r.field("discount"), "2,000원");
    EXPECT_EQ(r.field("discountText"), "2만원 이상 구매 시");
    EXPECT_EQ(r.field("time1"), "2024-03-01");
    EXPECT_EQ(r.field("time2"), "2030-05-31");
    // The 60-day coupon keeps its period; the clear takes the extra item away again.
    OpenCoupon(QStringLiteral("206"));
    // None of the standing periods is 60 days, so opening this coupon adds an item for it;
    // otherwise the save would replace the period with another one.
    EXPECT_EQ(s->cobA사용기한->currentText(), "60일");
    EXPECT_EQ(s->cobA적립->currentText(), "% 적립");
    EXPECT_EQ(s->txtA적립->text(), "5");
    Click(13);
    r = svc.lastRequest(kCouponEdit);
    EXPECT_EQ(r.field("timeText"), "60");
    EXPECT_EQ(r.field("saving"), "5%");
    EXPECT_EQ(s->cobA사용기한->count(), 5);
    EXPECT_EQ(ShopCouponOf(QStringLiteral("206"))->timeText, "60");
}

TEST_F(CouponTab, RefusalsKeepThePaneForAnotherTry) {
    // Empty name: nothing asked or sent, the typed values stay.
    Type(s->txtA할인메모, QStringLiteral("메모"));
    Click(13);
    // The list holds exactly one box, so the refusal came before the question whether to register.
    EXPECT_EQ(boxes.shown, QStringList{"쿠폰명은 필수 입력 입니다!"});
    EXPECT_EQ(Requests(kCouponNew), 0);
    EXPECT_EQ(Requests(kCouponList), 0);
    EXPECT_EQ(s->txtA할인메모->text(), "메모");
    // A coupon an SNS event gives may change but not stop.
    OpenCoupon(QStringLiteral("208"));
    EXPECT_EQ(s->m_EditCheck, "X");
    s->optA진행중지->setChecked(true);
    boxes.shown.clear();
    svc.clearRequests();
    Click(13);
    EXPECT_EQ(boxes.shown,
              QStringList{"해당 쿠폰을 지급하는 SNS 이벤트가 있습니다.\n수정하시려면 해당 이벤트에서 쿠폰을 제거하세요."});
    EXPECT_EQ(Requests(kCouponEdit), 0);
    EXPECT_EQ(s->CMD(13)->Caption(), "수 정");
    EXPECT_EQ(s->txtA쿠폰명->toPlainText(), "SNS 후기 쿠폰");
    EXPECT_EQ(s->txtA할인->text(), "0");  // the empty amounts were made "0" before the rule
    // Going back to the running state is enough to lift the refusal; the coupon need not be opened
    // again.
    s->optA진행중->setChecked(true);
    Click(13);
    EXPECT_EQ(svc.lastRequest(kCouponEdit).field("numt"), "208");
    EXPECT_EQ(boxes.shown.last(), "수정완료!");
}

TEST_F(CouponTab, NoSendsNothingAndStillClearsAndReloads) {
    OpenCoupon(QStringLiteral("203"));
    // Queues a No for the next question.
    boxes.answers = {false};
    Click(13);
    EXPECT_EQ(Requests(kCouponEdit), 0);
    // Tab 3 is already current, so OpenCoupon doesn't reload the list; both reads come from the
    // press answered with No.
    EXPECT_EQ(Requests(kCouponList), 2);
    EXPECT_EQ(s->CMD(13)->Caption(), "등 록");
    EXPECT_TRUE(s->txtA쿠폰명->toPlainText().isEmpty());
}

// The shop makes the coupon and says a side step failed: the box shows the answer, and the same
// coupon is not one press away, so it is made once.
TEST_F(CouponTab, ACouponMadeBesideAFailedNoticeIsUnknownAndMadeOnce) {
    const qsizetype coupons = svc.shop().data().coupons.size();
    Click(12);
    Type(s->txtA쿠폰명, QStringLiteral("가을"));
    svc.setFaultPage(QStringLiteral("쿠폰 발급 성공 / 알림톡 실패").toUtf8());
    svc.setFault(kCouponNew, testsvc::Fault::Page);
    Click(13);
    // The answer names a success and a failure at once, so the box quotes it and sends the user to
    // the list instead of reporting either.
    EXPECT_EQ(boxes.shown, (QStringList{"쿠폰을 등록하시겠습니까?",
                                        "서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: 쿠폰 발급 성공 / "
                                        "알림톡 실패\r\n쿠폰이 등록되었는지 쿠폰 목록을 확인한 뒤 다시 시도해주세요."}));
    svc.clearFaults();
    Click(13);
    // The fault is lifted, so a pane still holding the coupon could send it again; the count
    // staying at one shows that it doesn't.
    EXPECT_EQ(Requests(kCouponNew), 1);
    EXPECT_EQ(svc.shop().data().coupons.size(), coupons + 1);
}

TEST_F(CouponTab, AnUnreachableServiceShowsTheFailureAndKeepsThePane) {
    OpenCoupon(QStringLiteral("203"));
    Retype(s->txtA적립, QStringLiteral("800"));
    svc.clearRequests();
    {
        // Sends requests to an address where nothing listens, and its destructor restores the real
        // one; the braces end the outage before the next step.
        Unreachable down;
        Click(13);
    }
    EXPECT_EQ(boxes.shown.last(), "실패! 잠시후 다시 시도해주세요.");
    EXPECT_EQ(s->CMD(13)->Caption(), "수 정");
    EXPECT_EQ(s->txtA적립->text(), "800");
    // Nothing reached the shop, so there is no change to read back. The error page below differs:
    // the shop may have acted, so both lists are read.
    EXPECT_EQ(Requests(kCouponList), 0);
    // An error page: the change may have been made. The pane stays for another try (sending
    // it again changes nothing); the list and the pick lists are read again.
    svc.setReply(kCouponEdit, testsvc::Reply::text(QString(), 500));
    Click(13);
    EXPECT_EQ(boxes.shown.last(),
              "서버의 응답을 받지 못했습니다.\r\n쿠폰이 수정되었는지 쿠폰 목록을 확인한 뒤 다시 시도해주세요.");
    EXPECT_EQ(s->CMD(13)->Caption(), "수 정");
    EXPECT_EQ(s->txtA적립->text(), "800");
    EXPECT_EQ(Requests(kCouponList), 2);
    // The answer arrives on the next try, for the same coupon.
    svc.clearReplies();
    Click(13);
    EXPECT_EQ(svc.lastRequest(kCouponEdit).field("numt"), "203");
    EXPECT_EQ(ShopCouponOf(QStringLiteral("203"))->saving, "800원");
    EXPECT_EQ(boxes.shown.last(), "수정완료!");
    // A list that cannot be loaded keeps its rows.
    const int rows = s->SPR[2]->MaxRows();
    svc.setReply(kCouponList, testsvc::Reply::text(QString(), 503));
    Click(3);
    EXPECT_EQ(boxes.shown.last(), "서버에 연결할 수 없습니다!");
    EXPECT_EQ(s->SPR[2]->MaxRows(), rows);
    // A coupon that cannot be loaded leaves no edit mode behind that would save blanks over it.
    svc.setReply(kCouponOne, testsvc::Reply::text(QString(), 500));
    ClickCell(2, 8, 1);
    EXPECT_EQ(boxes.shown.last(), "서버에 연결할 수 없습니다!");
    // Back in new mode with an empty name, a press on save is refused instead of overwriting the
    // coupon.
    EXPECT_EQ(s->CMD(13)->Caption(), "등 록");
}

TEST_F(CouponTab, TheSavedCouponIsTheOneThePaneShows) {
    OpenCoupon(QStringLiteral("202"));
    // m_SelectedNum is shared by the tabs. Were the save to take its number from there, it would
    // send 301 instead of 202.
    s->m_SelectedNum = QStringLiteral("301");  // a record opened on another tab since
    Click(0);
    Click(3);
    EXPECT_EQ(s->txtA쿠폰명->toPlainText(), "아메리카노");  // the pane kept what it shows
    Click(13);
    EXPECT_EQ(svc.lastRequest(kCouponEdit).field("numt"), "202");
}

TEST_F(CouponTab, ARefillKeepsEveryListsChosenCoupon) {
    s->cob추천인_쿠폰->setCurrentIndex(2);  // 생일적립, 203
    s->cobE쿠폰->setCurrentIndex(3);        // 지난행사, 204
    // The next table lists 203 first and no longer holds 204.
    svc.setReply(kCouponList, QStringLiteral("<menubrrs>num[203]num couponname[생일적립]couponname</menubrrs>"
                                             "<menubrrs>num[201]num couponname[웰컴쿠폰]couponname</menubrrs>"));
    EXPECT_TRUE(s->쿠폰_채우기());
    // The choice follows the coupon, not the position: 203 moves from index 2 to 0. Keeping the
    // index would point past the end of a two-item list.
    EXPECT_EQ(s->cob추천인_쿠폰->currentText(), "생일적립");
    EXPECT_EQ(s->cob추천인_쿠폰->currentIndex(), 0);
    EXPECT_EQ(s->cobE쿠폰->currentIndex(), 0);  // gone: the first
    EXPECT_EQ(s->cob쿠폰->currentIndex(), 1);   // 201 stays chosen at its new place
    EXPECT_EQ(s->cob쿠폰->count(), 2);
    // A shop without coupons: empty lists, nothing chosen.
    svc.setReply(kCouponList, QString());
    s->쿠폰_채우기();
    for (QComboBox* list : {s->cob쿠폰, s->cob추천인_쿠폰, s->cob피추천인_쿠폰, s->cobE쿠폰}) {
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(list->currentIndex(), -1);
    }
    EXPECT_FALSE(s->picWait()->isVisible());
}

TEST_F(CouponTab, ARefillWithoutAnAnswerKeepsTheListsAndTheTable) {
    s->cob추천인_쿠폰->setCurrentIndex(2);
    const int count = s->cob쿠폰->count();
    const QVector<QStringList> table = gCouponTable;
    // With empty lists the comparisons below would pass without proving anything.
    ASSERT_GT(count, 0);
    svc.setReply(kCouponList, testsvc::Reply::text(QString(), 500));
    EXPECT_FALSE(s->쿠폰_채우기());
    EXPECT_EQ(gCouponTable, table);
    for (QComboBox* list : {s->cob쿠폰, s->cob추천인_쿠폰, s->cob피추천인_쿠폰, s->cobE쿠폰}) EXPECT_EQ(list->count(), count);
    EXPECT_EQ(s->cob추천인_쿠폰->currentIndex(), 2);
    EXPECT_FALSE(s->picWait()->isVisible());
}

TEST_F(CouponTab, AmountBoxesFilterTypedKeysByKind) {
    // A won amount takes digits only, so the letter, the point and the minus drop out and 15
    // remains.
    Type(s->txtA할인, QStringLiteral("1a.5-"));
    EXPECT_EQ(s->txtA할인->text(), "15");
    Pick(s->cobA할인, 1);
    s->txtA할인->clear();
    // A rate takes one decimal point: the second is dropped and the digit after it joins on,
    // giving 1.52.
    Type(s->txtA할인, QStringLiteral("1.5.2"));
    EXPECT_EQ(s->txtA할인->text(), "1.52");
    Pick(s->cobA적립, 1);
    Retype(s->txtA적립, QStringLiteral("2.5"));
    Pick(s->cobA적립, 0);
    EXPECT_EQ(s->txtA적립->text(), "0");
    EXPECT_EQ(s->lblA적립->text(), "원");
    // Pasting is not filtered.
    s->txtA적립->clear();
    QApplication::clipboard()->setText(QStringLiteral("1.2.3"));
    s->txtA적립->paste();
    // Pasted text stays as it is in the box, so a bad amount has to be caught at the save.
    EXPECT_EQ(s->txtA적립->text(), "1.2.3");
}

TEST_F(CouponTab, ASecondPressWhileSavingIsDropped) {
    OpenCoupon(QStringLiteral("203"));
    // Marks where the log ends now, so the counts below see only lines written by this save.
    const int logged = int(testenv::ReadDayLog().size());
    bool pressed = false;
    // Runs the first callback while the reply to the first save is held back, then answers OK
    // through the second. The inner press thus lands in the middle of the outer one.
    testsvc::HoldFirstReply(
        svc, kCouponEdit,
        [&] {
            Click(13);
            pressed = true;
        },
        [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("OK")); });
    Click(13);
    // Proves the inner press took place; without it, a single request would say nothing about
    // dropping.
    EXPECT_TRUE(pressed);
    // Lets a press that was merely queued run now, so that it would show in the counts.
    QCoreApplication::processEvents();
    EXPECT_EQ(Requests(kCouponEdit), 1);
    const QString log = testenv::ReadDayLog().mid(logged);
    // The handler logs the button's state as it starts. A second run during the save would log
    // False; one True line means it ran once.
    EXPECT_EQ(log.count(QStringLiteral("CMD_Click Start CMD(13).Enabled := False")), 0);
    EXPECT_EQ(log.count(QStringLiteral("CMD_Click Start CMD(13).Enabled := True")), 1);
    EXPECT_TRUE(s->CMD(13)->isEnabled());
}
