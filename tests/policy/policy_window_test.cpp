// The policy window as staff meet it: tabs, faces, captions, the lists' click, Enter.
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QRadioButton>
#include <QTimer>

#include "foundation/ui/grid_style.h"
#include "platform/image_list.h"
#include "policy_fixture.h"

using policytest::PolicyScreen;
using namespace policytest;

namespace {
// Checks the policy window after opening and after clicks and keys, by comparing widgets, log
// lines and the requests that reached the service. One helper gives the face number a button
// returns to, the other compares the picture it actually shows. Tests that count requests clear
// the record first, so that the reads made while opening or changing tabs do not count. Tabs are
// the commands 0 to 4, and the pane with the same index belongs to each.
int Face(const frm포인트쿠폰& s, int i) { return s.CMD(i)->ReleasedFace(); }
// Compares pixels, so it notices a picture that was never redrawn even when the stored face number
// is right.
bool ShowsFace(const frm포인트쿠폰& s, int i, int face) {
    return s.CMD(i)->Picture().toImage() == ImgBtn3().ListImage(face).toImage();
}
}  // namespace

TEST_F(PolicyScreen, LoadFirstActivationAndLayout) {
    EXPECT_EQ(s->geometry(), QRect(0, 0, 1022, 654));
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("  [frm포인트쿠폰→Form_Load] Enter")));
    EXPECT_TRUE(log.contains(QStringLiteral("  [frm포인트쿠폰→Form_Activate] Enter")));
    EXPECT_TRUE(log.contains(QStringLiteral("CMD_Click Start CMD(0).Enabled := True")));
    EXPECT_EQ(Caption(), "[ 포인트/쿠폰 - SNS 이벤트 ]");
    EXPECT_EQ(s->m_CurrentTab, "0");
    const char* captions[5] = {"SNS 이벤트", "SNS 신청관리", "매장추천 설정", "쿠폰 설정", "첫 가입 이벤트"};
    for (int t = 0; t < 5; ++t) {
        // Tabs stand 200 pixels apart and are 195 wide, leaving a gap of 5; tab 3, for example,
        // starts at x = 610.
        EXPECT_EQ(s->CMD(t)->geometry(), QRect(10 + 200 * t, 5, 195, 34)) << t;
        EXPECT_EQ(s->CMD(t)->Caption(), QString::fromUtf8(captions[t]));
        EXPECT_EQ(s->picFrame[t]->geometry(), QRect(0, 55, 1024, 600));
        EXPECT_EQ(s->picFrame[t]->isVisible(), t == 0) << t;
    }
    // The chosen tab 0 rests on face 4, the other tabs 1 to 4 on face 6, and the commands 5 to 15
    // on face 5.
    for (int i = 0; i <= 15; ++i) EXPECT_EQ(Face(*s, i), i == 0 ? 4 : (i > 4 ? 5 : 6)) << i;
    EXPECT_TRUE(ShowsFace(*s, 0, 4));
    EXPECT_TRUE(ShowsFace(*s, 3, 6));
    EXPECT_TRUE(ShowsFace(*s, 12, 5));
    // The three lists.
    const int cols[3] = {3, 7, 8};
    // Each list has one heading more than its column count, because column 0 holds the row
    // numbers: 3 columns need 4 headings.
    const QStringList heads[3] = {{"NO", "AN", "SNS 이름", "수정"},
                                  {"NO", "AN", "이벤트", "고객명", "상태", "접수일자", "지급", "수정"},
                                  {"NO", "AN", "쿠폰명", "진행", "할인", "적립", "상품", "사용기간", "수정"}};
    const QRect places[3] = {{16, 70, 307, 515}, {16, 70, 532, 515}, {11, 30, 607, 555}};
    for (int g = 0; g < 3; ++g) {
        SpreadGrid& grid = *s->SPR[g];
        EXPECT_EQ(grid.MaxCols(), cols[g]);
        EXPECT_EQ(grid.geometry(), places[g]);
        // The border lies one pixel outside the grid on every side, so a grid at (16, 70) sized
        // 307 by 515 has a border at (15, 69) sized 309 by 517.
        EXPECT_EQ(s->BD[g]->geometry(), places[g].adjusted(-1, -1, 1, 1));
        // Column 1 holds the record's number. It is hidden from staff but must stay filled, since
        // the arrow click takes the number to request from it.
        EXPECT_TRUE(grid.ColHidden(1));
        EXPECT_EQ(grid.RowHeightPx(0), 25);
        for (int c = 0; c <= cols[g]; ++c) {
            EXPECT_EQ(grid.Text(c, 0), heads[g][c]);
            EXPECT_TRUE(grid.HeaderOwnerDrawn(c));
        }
        for (int c = 1; c <= cols[g]; ++c) EXPECT_EQ(grid.ColumnType(c).hAlign, Qt::AlignHCenter) << g << c;
    }
    EXPECT_EQ(s->SPR[2]->ColWidth(2), 140);
    EXPECT_EQ(s->SPR[1]->ColWidth(5), 80);
    // The kind filter's first item is chosen at load and requests nothing; 삭 제 is disabled.
    EXPECT_EQ(s->cobKind->currentText(), "대기+처리중");
    EXPECT_EQ(s->cobKind->count(), 6);
    EXPECT_EQ(s->cob혜택->currentText(), "포인트 적립");
    EXPECT_FALSE(s->CMD(14)->isEnabled());
    EXPECT_EQ(s->CMD(13)->Caption(), "등 록");
    // Commands 6 and 7 occupy the same place, so no more than one of them may be visible; after
    // loading it is the one for a new event.
    EXPECT_EQ(s->CMD(7)->pos(), s->CMD(6)->pos());
    EXPECT_TRUE(s->CMD(6)->isVisibleTo(s));
    EXPECT_FALSE(s->CMD(7)->isVisibleTo(s));
    EXPECT_EQ(s->fr지급->pos(), s->fr쿠폰->pos());
    EXPECT_EQ(s->fr처리결과->pos(), QPoint(570, 270));
    EXPECT_FALSE(s->picWait()->isVisible());
    EXPECT_FALSE(s->m_EventPrevent);
    // The coupon pick lists of the other tabs hold the shop's coupons, the first chosen.
    const int coupons = int(svc.shop().data().coupons.size());
    for (QComboBox* list : {s->cob쿠폰, s->cob추천인_쿠폰, s->cob피추천인_쿠폰, s->cobE쿠폰}) {
        EXPECT_EQ(list->count(), coupons);
        EXPECT_EQ(list->currentIndex(), 0);
        // Comparing the second entry checks the order as well as the count, and needs at least two
        // coupons in the shop.
        EXPECT_EQ(list->itemText(1), svc.shop().data().coupons[1].name);
        EXPECT_EQ(list->maxVisibleItems(), 22);
    }
}

TEST_F(PolicyScreen, TabsShowTheirPaneCaptionAndFacesAndReload) {
    const char* captions[5] = {"[ 포인트/쿠폰 - SNS 이벤트 ]", "[ 포인트/쿠폰 - SNS 신청관리 ]", "[ 포인트/쿠폰 - 매장추천 설정 ]",
                               "[ 포인트/쿠폰 - 쿠폰 설정 ]", "[ 포인트/쿠폰 - 첫 가입 이벤트 ]"};
    // The order starts away from tab 0 and never presses the tab already shown, so every step is a
    // real change of pane.
    for (int t : {3, 1, 4, 2, 0}) {
        Click(t);
        EXPECT_EQ(Caption(), QString::fromUtf8(captions[t]));
        EXPECT_EQ(s->m_CurrentTab, QString::number(t));
        for (int p = 0; p < 5; ++p) {
            EXPECT_EQ(s->picFrame[p]->isVisible(), p == t) << t << p;
            EXPECT_TRUE(ShowsFace(*s, p, p == t ? 4 : 6)) << t << p;
        }
        EXPECT_TRUE(ShowsFace(*s, 13, 5));
        EXPECT_TRUE(s->CMD(t)->isEnabled());
    }
    // Each showing of the coupon tab reloads its list, also when it is shown already.
    svc.clearRequests();
    // The second press hits the tab already on view and must still send a request, which makes
    // two.
    Click(3);
    Click(3);
    EXPECT_EQ(Requests(kCouponList), 2);
    EXPECT_EQ(s->SPR[2]->MaxRows(), svc.shop().data().coupons.size());
}

TEST_F(PolicyScreen, MouseUpGivesEveryPanelItsRestingFace) {
    // The coupon tab makes command 12 visible and leaves tab 3 as the chosen one, hence face 4 for
    // it further down.
    Click(3);
    // A press shows the bare panel; the release puts all sixteen faces back.
    QTest::mousePress(s->CMD(12), Qt::LeftButton);
    EXPECT_FALSE(s->CMD(12)->HasPicture());
    // Two buttons that are not being pressed lose their pictures by hand. Their return shows that
    // the release redraws more than the button under the mouse.
    s->CMD(1)->SetPicture(QPixmap());
    s->CMD(13)->SetPicture(QPixmap());
    QTest::mouseRelease(s->CMD(12), Qt::LeftButton);
    EXPECT_TRUE(ShowsFace(*s, 12, 5));
    EXPECT_TRUE(ShowsFace(*s, 13, 5));
    EXPECT_TRUE(ShowsFace(*s, 1, 6));
    EXPECT_TRUE(ShowsFace(*s, 3, 4));
    // The disabled 삭 제 keeps its look and does nothing but write its line.
    const QImage before = s->CMD(14)->Picture().toImage();
    Click(14);
    EXPECT_EQ(s->CMD(14)->Picture().toImage(), before);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("CMD_Click Start CMD(14).Enabled := False")));
}

TEST_F(PolicyScreen, ComingBackWithoutTheCommandBarReloadsNothing) {
    Click(3);
    svc.clearRequests();
    // Called directly, without the command bar, so the window is activated but must stay on tab 3
    // and send nothing.
    s->ShowScreen();  // back from another child window
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("  [frm포인트쿠폰→Form_Activate] Quit")));
    EXPECT_EQ(s->m_CurrentTab, "3");
    EXPECT_TRUE(svc.requests().isEmpty());
    // The command bar's press brings tab 0 back.
    Open();
    EXPECT_EQ(s->m_CurrentTab, "0");
    EXPECT_TRUE(s->picFrame[0]->isVisible());
    EXPECT_EQ(Caption(), "[ 포인트/쿠폰 - SNS 이벤트 ]");
}

TEST_F(PolicyScreen, ListClickOpensOnlyFromTheArrowCell) {
    Click(3);
    // The option and the memo are set as markers: if any click below started to open a coupon,
    // clearing the editor would wipe them.
    s->optA진행중지->setChecked(true);
    Type(s->txtA할인메모, QStringLiteral("그대로"));
    svc.clearRequests();
    ClickHeader(2, 8);                             // the header row
    ClickCell(2, 0, 1);                            // the row-number column
    ClickCell(2, 2, 1);                            // another column
    // The handler is called directly because there is no cell at these positions for a mouse click
    // to hit.
    s->SPR_Click(2, 8, s->SPR[2]->MaxRows() + 1);  // below the last row
    s->SPR_Click(2, 9, 1);                         // beyond the last column
    EXPECT_EQ(Requests(kCouponOne), 0);
    EXPECT_TRUE(s->m_SelectedNum.isEmpty());
    EXPECT_EQ(s->txtA할인메모->text(), "그대로");  // nothing cleared either
    EXPECT_TRUE(s->optA진행중지->isChecked());
    // Column 8 is the arrow column and row 2 holds coupon 202, the number that the logged request
    // ends with.
    ClickCell(2, 8, 2);
    ASSERT_EQ(Requests(kCouponOne), 1);
    EXPECT_EQ(svc.lastRequest(kCouponOne).field("numt"), s->SPR[2]->Text(1, 2));
    EXPECT_EQ(s->m_SelectedNum, s->SPR[2]->Text(1, 2));
    EXPECT_EQ(s->CMD(13)->Caption(), "수 정");
    EXPECT_FALSE(s->CMD(14)->isEnabled());
    // The request log must show the password masked, while the ID and the coupon number stay
    // readable.
    EXPECT_TRUE(
        testenv::ReadDayLog("_WinHttp")
            .contains(QStringLiteral("Load_쿠폰설정_A() ... ") + svc.baseUrl() + kCouponOne + "?ID=demo&PassWord=****&numt=202"));
}

TEST_F(PolicyScreen, EnterBreaksLinesOnlyInTheNineBoxes) {
    Click(0);
    s->txt키워드->setFocus();
    QTest::keyClicks(s->txt키워드, QStringLiteral("a"));
    QTest::keyClick(s->txt키워드, Qt::Key_Return);
    QTest::keyClicks(s->txt키워드, QStringLiteral("b"));
    // The typed a, Enter and b come back with the break as CR LF, and the focus has not left the
    // box.
    EXPECT_EQ(BoxText(s->txt키워드), "a\r\nb");
    EXPECT_TRUE(s->txt키워드->hasFocus());
    // The coupon name is a multi-line box, but Enter moves on there.
    Click(3);
    s->txtA쿠폰명->setFocus();
    Keys(s->txtA쿠폰명, QStringLiteral("쿠폰"));
    QTest::keyClick(s->txtA쿠폰명, Qt::Key_Return);
    // The text must be unchanged: Enter adds no line break here, even though the box could hold
    // one.
    EXPECT_EQ(s->txtA쿠폰명->toPlainText(), "쿠폰");
    EXPECT_FALSE(s->txtA쿠폰명->hasFocus());
    // A single-line box moves on as well.
    s->txtA할인메모->setFocus();
    QTest::keyClick(s->txtA할인메모, Qt::Key_Return);
    EXPECT_FALSE(s->txtA할인메모->hasFocus());
}
