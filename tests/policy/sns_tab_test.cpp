// The SNS event and SNS request tabs against the sample shop.
#include <QFrame>
#include <QRadioButton>
#include <QTimer>

#include "policy_fixture.h"

using namespace policytest;

namespace {
// Runs the SNS event and SNS request tabs on the full policy screen against the sample shop,
// checking the grids, the visible frames, the requests sent and the shop's data afterwards. An
// event or request is opened from its list, edited and saved by a button; a success clears the
// pane and reads the list again. Three failures are kept apart: a service never reached or a clear
// refusal keeps the pane, while an answer that leaves the outcome open also makes the list load
// again. Grid cells are addressed by column first, then row, both from 1.
class SnsTabs : public PolicyScreen {};
}  // namespace

// ---- SNS events

TEST_F(SnsTabs, TheFirstActivationListsTheEvents) {
    ASSERT_EQ(s->SPR[0]->MaxRows(), svc.shop().data().snsEvents.size());
    EXPECT_EQ(s->SPR[0]->Text(1, 1), "301");
    EXPECT_EQ(s->SPR[0]->Text(2, 1), "인스타그램");
    EXPECT_EQ(s->SPR[0]->Text(3, 1), "→");
    // The logged address carries the query string, so the password has to appear there as
    // asterisks.
    EXPECT_TRUE(testenv::ReadDayLog("_WinHttp")
                    .contains(QStringLiteral("Load_SNS이벤트() ... ") + svc.baseUrl() + kEvents + "?ID=demo&PassWord=****"));
}

TEST_F(SnsTabs, ACouponEventOpensChangesAndSaves) {
    OpenEvent(QStringLiteral("301"));
    EXPECT_EQ(s->txtSNS명->text(), "인스타그램");
    EXPECT_EQ(s->cob혜택->currentText(), "쿠폰 지급");
    // The benefit decides which frame is shown: the coupon box for a coupon, the free-text box for
    // the others.
    EXPECT_TRUE(s->fr쿠폰->isVisible());
    EXPECT_FALSE(s->fr지급->isVisible());
    EXPECT_EQ(s->cob쿠폰->currentText(), "SNS 후기 쿠폰");
    EXPECT_EQ(s->txt키워드->toPlainText(), "#큐엔타\n#샘플매장");
    EXPECT_TRUE(s->opt사용->isChecked());
    // Buttons 6 and 7 share the saving: 7 is shown while an existing event is open, 6 while a new
    // one is being registered.
    EXPECT_TRUE(s->CMD(7)->isVisible());
    EXPECT_FALSE(s->CMD(6)->isVisible());
    // A third keyword line typed with Enter, the URL switched off.
    s->txt키워드->moveCursor(QTextCursor::End);
    // The text box needs the focus and its caret at the end, or the new keyword would land in the
    // middle of the existing lines.
    s->txt키워드->setFocus();
    QTest::keyClick(s->txt키워드, Qt::Key_Return);
    Keys(s->txt키워드, QStringLiteral("#sns"));
    s->opt미사용->setChecked(true);
    // Clearing the record here makes the counts below cover just the save and the list load that
    // follows it.
    svc.clearRequests();
    Click(7);
    ASSERT_EQ(Requests(kEventEdit), 1);
    const testsvc::Request r = svc.lastRequest(kEventEdit);
    EXPECT_EQ(r.fieldNames(), (QStringList{"ID", "PassWord", "numt", "URLYN", "SNSname", "EventName", "Gift", "GiftText",
                                           "KeyWord", "HowT", "ETCT", "HowT2", "USE"}));
    EXPECT_EQ(r.field("numt"), "301");
    EXPECT_EQ(r.field("URLYN"), "N");
    EXPECT_EQ(r.field("GiftText"), "208");  // the same coupon, untouched
    // Three lines give two breaks, each sent as a CR followed by the marker.
    EXPECT_EQ(r.field("KeyWord"), "#큐엔타\r!줄바꿈!#샘플매장\r!줄바꿈!#sns");
    EXPECT_EQ(boxes.shown, (QStringList{"SNS이벤트를 수정 하시겠습니까?", "수정 완료!"}));
    // Back in registration mode, the list read again.
    EXPECT_TRUE(s->CMD(6)->isVisible());
    EXPECT_FALSE(s->CMD(7)->isVisible());
    EXPECT_TRUE(s->txtSNS명->text().isEmpty());
    EXPECT_EQ(Requests(kEvents), 1);
    EXPECT_TRUE(s->opt미사용->isChecked());  // the clear leaves the URL choice
}

TEST_F(SnsTabs, RegisterANewEventThatGivesACoupon) {
    Click(5);
    // The button for a new event puts the focus on the name box, so the keys can be typed without
    // clicking into it.
    EXPECT_TRUE(s->txtSNS명->hasFocus());
    Keys(s->txtSNS명, QStringLiteral("틱톡"));
    Type(s->txt이벤트명, QStringLiteral("챌린지"));
    Pick(s->cob혜택, 1);
    EXPECT_TRUE(s->fr쿠폰->isVisible());
    s->cob쿠폰->setCurrentIndex(2);  // 생일적립, 203
    Click(6);
    ASSERT_EQ(Requests(kEventNew), 1);
    const testsvc::Request r = svc.lastRequest(kEventNew);
    // URLYN belongs to changing an event; a registration goes out without it.
    EXPECT_FALSE(r.fieldNames().contains("URLYN"));
    EXPECT_EQ(r.field("Gift"), "쿠폰 지급");
    EXPECT_EQ(r.field("GiftText"), "203");
    EXPECT_EQ(r.field("USE"), "Y");
    EXPECT_EQ(boxes.shown.last(), "등록 완료!");
    // The grid is compared with the shop's own list after the save, which proves that the list was
    // read again. The new event is in the last row.
    EXPECT_EQ(s->SPR[0]->MaxRows(), svc.shop().data().snsEvents.size());
    EXPECT_EQ(s->SPR[0]->Text(2, s->SPR[0]->MaxRows()), "틱톡");
    // That coupon can no longer be stopped on the coupon tab.
    Click(3);
    // Column 1 holds the coupon number and column 8 is the cell that stops a coupon. The event
    // registered above gives coupon 203, so the attempt must end with m_EditCheck at "X".
    for (int row = 1; row <= s->SPR[2]->MaxRows(); ++row)
        if (s->SPR[2]->Text(1, row) == QStringLiteral("203")) ClickCell(2, 8, row);
    EXPECT_EQ(s->m_EditCheck, "X");
}

TEST_F(SnsTabs, EventRefusalsAndNoSendNothing) {
    Click(5);
    Click(6);
    EXPECT_EQ(boxes.shown.last(), "SNS명, 이벤트명은 빈 칸이 될 수 없습니다.");
    Keys(s->txtSNS명, QStringLiteral("x"));
    Keys(s->txt이벤트명, QStringLiteral("y"));
    // Both names are filled now, so the check gets as far as the benefit, whose detail is still
    // empty.
    Click(6);
    EXPECT_EQ(boxes.shown.last(), "증정될 혜택은 빈 칸이 될 수 없습니다!");
    // A coupon event while the shop has no coupons.
    svc.setReply(policytest::kCouponList, QString());
    // Refilling from an empty list leaves no coupon to pick, so benefit 1 has no number and is
    // refused like an empty detail.
    s->쿠폰_채우기();
    Pick(s->cob혜택, 1);
    Click(6);
    EXPECT_EQ(boxes.shown.last(), "증정될 혜택은 빈 칸이 될 수 없습니다!");
    Pick(s->cob혜택, 3);
    Keys(s->txt지급, QStringLiteral("1"));
    // Everything is filled in, so the question appears; answering No must stop the request and
    // keep the entries.
    boxes.answers = {false};
    Click(6);
    EXPECT_EQ(boxes.shown.last(), "SNS이벤트를 등록 하시겠습니까?");
    EXPECT_EQ(Requests(kEventNew), 0);
    EXPECT_EQ(s->txtSNS명->text(), "x");
}

TEST_F(SnsTabs, AFailedSaveKeepsTheEventPane) {
    OpenEvent(QStringLiteral("302"));
    EXPECT_EQ(s->txt지급->text(), "1000");
    EXPECT_EQ(s->cob혜택->currentText(), "포인트 적립");
    // Never reached: try again, nothing reloaded.
    {
        // The service is out of reach only while this object lives, so the block ends right after
        // the click.
        Unreachable down;
        Click(7);
    }
    EXPECT_EQ(boxes.shown.last(), "실패! 잠시후 다시 시도해주세요.");
    EXPECT_EQ(s->txtSNS명->text(), "네이버 블로그");
    EXPECT_TRUE(s->CMD(7)->isVisible());
    EXPECT_EQ(Requests(kEvents), 0);
    // An error page: the change may have been made; the list is read again, the pane stays.
    svc.setReply(kEventEdit, testsvc::Reply::text(QString(), 502));
    svc.clearRequests();
    Click(7);
    EXPECT_EQ(boxes.shown.last(),
              "서버의 응답을 받지 못했습니다.\r\nSNS 이벤트가 수정되었는지 이벤트 목록을 확인한 뒤 다시 시도해주세요.");
    EXPECT_EQ(s->txtSNS명->text(), "네이버 블로그");
    EXPECT_TRUE(s->CMD(7)->isVisible());
    EXPECT_EQ(Requests(kEvents), 1);
}

// ---- SNS requests

TEST_F(SnsTabs, KindsReloadUnderTheWaitPicture) {
    Click(1);
    ASSERT_EQ(Requests(kRequests), 1);
    // The "+" of the first kind is escaped like every value's.
    EXPECT_EQ(svc.lastRequest(kRequests).rawBody,
              QByteArray("ID=demo&PassWord=demo1234&checktext=") + QStringLiteral("대기%2B처리중").toUtf8());
    EXPECT_EQ(s->SPR[1]->MaxRows(), 4);  // S and Y
    EXPECT_EQ(s->SPR[1]->Text(4, Row(1, QStringLiteral("401"))), "대기");
    EXPECT_EQ(s->SPR[1]->Text(5, Row(1, QStringLiteral("401"))), "24-05-02\r\n10:15:00");
    EXPECT_EQ(s->SPR[1]->Text(6, Row(1, QStringLiteral("402"))), "SNS 후기 쿠폰");
    testsvc::Reply slow = testsvc::Reply::text(QString());
    // The delay gives the 5 ms timer below time to fire while the request is running.
    slow.delayMs = 200;
    svc.setReply(kRequests, slow);
    bool waitShown = false;
    QTimer watch;
    // The picture is gone again by the time Pick returns, so the timer's handler has to remember
    // that it was seen. It can only run if the screen keeps handling events while it waits.
    QObject::connect(&watch, &QTimer::timeout, [&] { waitShown = waitShown || s->picWait()->isVisible(); });
    watch.start(5);
    Pick(s->cobKind, 5);
    watch.stop();
    EXPECT_TRUE(waitShown);
    EXPECT_FALSE(s->picWait()->isVisible());
    EXPECT_EQ(svc.lastRequest(kRequests).field("checktext"), "전체");
    // An empty answer with a normal status is a valid, empty list and clears the rows. A failed
    // load keeps them.
    EXPECT_EQ(s->SPR[1]->MaxRows(), 0);  // the service answered: no requests of that kind
    svc.clearReplies();
    const char* kinds[] = {"대기", "처리중", "처리완료", "채택불가", "전체"};
    // The four single states add up to the 6 of "전체", and waiting plus in progress gives the 4
    // rows seen at first. Index 0 of the box is that combined kind, hence k + 1 below.
    const int counts[] = {1, 3, 1, 1, 6};
    for (int k = 0; k < 5; ++k) {
        Pick(s->cobKind, k + 1);
        EXPECT_EQ(svc.lastRequest(kRequests).field("checktext"), QString::fromUtf8(kinds[k]));
        EXPECT_EQ(s->SPR[1]->MaxRows(), counts[k]) << kinds[k];
    }
}

TEST_F(SnsTabs, AWaitingRequestGoesIntoProcess) {
    OpenRequest(QStringLiteral("401"));
    EXPECT_EQ(s->lbl현재상태->text(), "대기");
    EXPECT_EQ(s->lbl고객명->text(), "김민수");
    EXPECT_EQ(s->lbl휴대번호->text(), "01012345678");
    EXPECT_EQ(s->txt요청사항->toPlainText(), "후기 올렸어요\n확인 부탁드려요");
    EXPECT_EQ(s->txt혜택->toPlainText(), "포인트 적립\n1000");
    EXPECT_TRUE(s->fr처리->isVisible());
    // Button 8 takes a request into process and button 9 refuses it; only a waiting request offers
    // the first.
    EXPECT_TRUE(s->CMD(8)->isEnabled());
    EXPECT_FALSE(s->fr완료->isVisible());
    EXPECT_FALSE(s->fr처리결과->isVisible());
    Type(s->txt전달사항, QStringLiteral("확인중"));
    QTest::keyClick(s->txt전달사항, Qt::Key_Return);
    Keys(s->txt전달사항, QStringLiteral("곧 지급"));
    svc.clearRequests();
    Click(8);
    ASSERT_EQ(Requests(kStateChange), 1);
    // The comment is sent with a real CRLF; the stored copy checked at the end has the marker
    // instead, so the conversion happens on the service's side. PointText and CheckPoint are empty
    // because no benefit is being given yet.
    EXPECT_EQ(svc.lastRequest(kStateChange).rawBody,
              QStringLiteral(
                  "ID=demo&PassWord=demo1234&snsnum=401&mnum=3001&comment=확인중\r\n곧 지급&PointText=&CheckPoint=&YNt=Y")
                  .toUtf8());
    // A state change that succeeds shows no box. The emptied pane and the reloaded list are the
    // only sign of it.
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_FALSE(s->fr처리->isVisible());
    EXPECT_TRUE(s->lbl고객명->text().isEmpty());
    EXPECT_EQ(svc.lastRequest(kRequests).field("checktext"), "전체");  // the same kind reloaded
    EXPECT_EQ(s->SPR[1]->Text(4, Row(1, QStringLiteral("401"))), "진행중");
    EXPECT_EQ(ShopRequest("401").comment, "확인중!줄바꿈!곧 지급");
}

TEST_F(SnsTabs, ARequestCompletedForPointsCreditsTheMember) {
    // The balance is read first so that the check below measures the credit and does not depend on
    // the sample data.
    const long before = Points("3003");
    OpenRequest(QStringLiteral("403"));
    EXPECT_EQ(s->lbl현재상태->text(), "진행중");
    EXPECT_TRUE(s->fr처리->isVisible());
    // A request in progress cannot be taken into process again, but it can still be refused.
    EXPECT_FALSE(s->CMD(8)->isEnabled());
    EXPECT_TRUE(s->CMD(9)->isEnabled());
    EXPECT_TRUE(s->fr완료->isVisible());
    EXPECT_EQ(s->lbl완료제목->text(), "[포인트 적립] 전달사항");
    EXPECT_TRUE(s->B_fr포인트->isVisible());
    // The box keeps digits only: the letter and the minus sign of "1a5-00" are dropped, leaving
    // 1500.
    Type(s->txt포인트, QStringLiteral("1a5-00"));
    EXPECT_EQ(s->txt포인트->text(), "1500");
    Type(s->txt완료_전달사항, QStringLiteral("적립 완료"));
    // This box belongs to processing and refusing. Its text must not end up in the completion's
    // comment.
    Type(s->txt전달사항, QStringLiteral("무시"));
    Click(10);
    const testsvc::Request r = svc.lastRequest(kStateChange);
    EXPECT_EQ(r.fieldNames(), (QStringList{"ID", "PassWord", "snsnum", "mnum", "comment", "PointText", "CheckPoint", "YNt"}));
    EXPECT_EQ(r.field("snsnum"), "403");
    EXPECT_EQ(r.field("mnum"), "3003");
    EXPECT_EQ(r.field("comment"), "적립 완료");  // the completion's own box
    EXPECT_EQ(r.field("PointText"), "1500");
    EXPECT_EQ(r.field("CheckPoint"), "포인트");
    EXPECT_EQ(r.field("YNt"), "F");
    // The shop must have added exactly the typed points to the member sent as mnum, not merely
    // accepted the request.
    EXPECT_EQ(Points("3003"), before + 1500);
    EXPECT_FALSE(s->fr완료->isVisible());
    // Completed: only the result frame, the message and the result on their own lines.
    OpenRequest(QStringLiteral("403"));
    EXPECT_EQ(s->lbl현재상태->text(), "처리완료");
    EXPECT_TRUE(s->fr처리결과->isVisible());
    EXPECT_FALSE(s->fr처리->isVisible());
    EXPECT_EQ(s->lbl지급결과->text(), "적립 완료\n포인트 1500P 적립");
}

TEST_F(SnsTabs, AProductCompletionSendsAPresent) {
    OpenRequest(QStringLiteral("406"));
    EXPECT_EQ(s->lbl완료제목->text(), "[상품 지급] 전달사항");
    EXPECT_FALSE(s->B_fr포인트->isVisible());
    Click(10);
    // The CheckPoint word differs from the benefit's name: "상품" is sent as "선물". The completion
    // needs no message and no points here.
    EXPECT_EQ(svc.lastRequest(kStateChange).field("CheckPoint"), "선물");
    EXPECT_EQ(svc.lastRequest(kStateChange).field("YNt"), "F");
    // A refused request shows the shop's message alone.
    OpenRequest(QStringLiteral("405"));
    EXPECT_EQ(s->lbl현재상태->text(), "채택거부");
    EXPECT_EQ(s->lbl지급결과->text(), "공유 기간이 지났습니다");
    EXPECT_FALSE(s->fr완료->isVisible());
}

TEST_F(SnsTabs, EachPaneSavesItsOwnRecord) {
    OpenRequest(QStringLiteral("402"));
    OpenEvent(QStringLiteral("304"));
    // Opening the event overwrites m_SelectedNum, which held the request's number before. The
    // refusal below must still send 402, so the request pane has to keep a number of its own.
    EXPECT_EQ(s->m_SelectedNum, "304");
    Click(1);
    EXPECT_EQ(s->lbl고객명->text(), "이영희");  // the pane kept its request
    Click(9);
    EXPECT_EQ(svc.lastRequest(kStateChange).field("snsnum"), "402");
    EXPECT_EQ(svc.lastRequest(kStateChange).field("YNt"), "N");
    Click(0);
    EXPECT_EQ(s->txtSNS명->text(), "유튜브");
    // The other way round: a request's number is forced into the shared field, and the event save
    // must still send 304.
    s->m_SelectedNum = QStringLiteral("402");
    Click(7);
    EXPECT_EQ(svc.lastRequest(kEventEdit).field("numt"), "304");
}

// Each state change reads its own button's verb as a yes, and no other's.
TEST_F(SnsTabs, EachStateChangeReadsItsOwnVerb) {
    const QString unknown = QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: ");
    const QString look = QStringLiteral("\r\n신청이 처리되었는지 신청 목록에서 상태를 확인한 뒤 다시 시도해주세요.");
    // Buttons 8 and 9 accept different verbs. "거절되었습니다" is a yes for button 9 but unclear for
    // button 8, and the negated "거절되지 않았습니다" must not pass as a yes although it contains the verb.
    const struct {
        const char* request;
        int button;
        const char* answer;
        QString said;  // empty: no box
    } cases[] = {
        {"402", 9, "거절되었습니다", {}},
        {"402", 9, "거절 완료", {}},
        {"401", 8, "처리되었습니다", {}},
        {"401", 8, "거절되었습니다", unknown + QStringLiteral("거절되었습니다") + look},
        {"402", 9, "거절되지 않았습니다", unknown + QStringLiteral("거절되지 않았습니다") + look},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        OpenRequest(QString::fromUtf8(c.request));
        // The fixed answer replaces the shop's own handling, so the requests keep their state and
        // 401 and 402 can be opened again in later passes.
        svc.setReply(kStateChange, QString::fromUtf8(c.answer));
        boxes.shown.clear();
        Click(c.button);
        // Without this check a click that sent nothing could pass for a silent success in the rows
        // that expect no box.
        EXPECT_EQ(svc.lastRequest(kStateChange).field("snsnum"), QString::fromUtf8(c.request));
        EXPECT_EQ(boxes.shown, c.said.isEmpty() ? QStringList{} : QStringList{c.said});
        // Done or perhaps done: the pane is read again.
        EXPECT_TRUE(s->lbl고객명->text().isEmpty());
    }
}

TEST_F(SnsTabs, AnUnreachableServiceKeepsTheRequestPane) {
    OpenRequest(QStringLiteral("401"));
    // The list counts further down start from here, so they cover only the loads caused by the
    // failing clicks.
    svc.clearRequests();
    {
        Unreachable down;
        Click(9);
    }
    EXPECT_EQ(boxes.shown.last(), "실패! 잠시후 다시 시도해주세요.");
    EXPECT_TRUE(s->fr처리->isVisible());
    EXPECT_EQ(s->lbl고객명->text(), "김민수");
    EXPECT_EQ(Requests(kRequests), 0);
    // The shop's own record confirms that the request never arrived.
    EXPECT_EQ(ShopRequest("401").state, "S");
    // The refusal of the service keeps the pane as well.
    svc.setReply(kStateChange, QStringLiteral("실패"));
    Click(9);
    EXPECT_EQ(boxes.shown.last(), "실패! 잠시후 다시 시도해주세요.");
    EXPECT_TRUE(s->fr처리->isVisible());
    // An error page: the state may have changed; the pane offers nothing, the list is read again.
    svc.setReply(kStateChange, testsvc::Reply::text(QString(), 500));
    // The outcome is unknown, so the pane is emptied to prevent a second decision on a request
    // that may be settled already. The event pane keeps its text in the same situation.
    Click(9);
    EXPECT_EQ(boxes.shown.last(),
              "서버의 응답을 받지 못했습니다.\r\n신청이 처리되었는지 신청 목록에서 상태를 확인한 뒤 다시 시도해주세요.");
    EXPECT_FALSE(s->fr처리->isVisible());
    EXPECT_TRUE(s->lbl고객명->text().isEmpty());
    EXPECT_EQ(Requests(kRequests), 1);
    svc.clearReplies();
    // The error answer did not change the shop's record, so 401 can be opened again and the list
    // has rows to compare.
    OpenRequest(QStringLiteral("401"));
    // A list that cannot be read keeps its rows.
    const int rows = s->SPR[1]->MaxRows();
    svc.setReply(kRequests, testsvc::Reply::text(QString(), 500));
    Click(1);
    EXPECT_EQ(boxes.shown.last(), "서버에 연결할 수 없습니다!");
    // The rows must survive the failed load; an emptied grid would look as if there were no
    // requests.
    EXPECT_EQ(s->SPR[1]->MaxRows(), rows);
}
