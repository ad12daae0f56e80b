// The counter screen as staff meet it: real widgets, keys and clicks, against the loopback shop.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <memory>

#include "counter_screen_fixture.h"
#include "common/hostile_texts.h"
#include "common/test_env.h"
#include "counter/counter_rules.h"
#include "counter/ui/frm_counter.h"
#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/member_record.h"
#include "foundation/ui/screen_base.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

namespace {

// Drives the counter screen with real key presses, mouse clicks and direct command calls, then
// reads back its widgets, its internal state, the gMvk_ globals, the day log and the requests the
// loopback service received. The usual path is Open(), a Search() that puts a member on the card,
// typed amounts or a chosen mode, and a look at the preview line and the message boxes. Stored
// settings and changes to the shop's data have to be in place before Open(), because the screen
// reads its choices while loading. Expected point figures follow from the sample member's balance
// and percentages, so a change to the sample shop changes them too.
class CounterScreen : public CounterScreenFixture {};

TEST_F(CounterScreen, LoadsWithItsLayoutAndStoredChoices) {
    QSettings z(QSettings::UserScope, QStringLiteral("Zorvel"));
    // Both choices are stored before Open(): the first checks how an unlisted mode is read, the
    // second which default payment box ends up ticked.
    z.setValue(QStringLiteral("MVK_Confirm/Type"), QStringLiteral("7"));
    z.setValue(QStringLiteral("MVK_Input/AutoInputIndex"), QStringLiteral("1"));
    z.sync();
    Open();
    EXPECT_EQ(s->size(), QSize(1022, 654));
    EXPECT_EQ(s->m_ConfirmType, 0);  // "7" is taken as the SMS-code mode
    EXPECT_EQ(s->lbl인증->text(), QStringLiteral("인증번호 입력"));
    EXPECT_FALSE(s->CMD(11)->isHidden());
    EXPECT_FALSE(s->chk기본입력[0]->isChecked());
    EXPECT_TRUE(s->chk기본입력[1]->isChecked());
    EXPECT_EQ(s->fr검색리스트->geometry(), QRect(580, 48, 435, 433));
    EXPECT_TRUE(s->fr검색리스트->isHidden());
    EXPECT_EQ(s->SPR[0]->MaxCols(), 7);
    EXPECT_EQ(s->SPR[1]->MaxCols(), 8);
    EXPECT_EQ(s->SPR[2]->MaxCols(), 19);
    // Spread cells are addressed as column first, then row, both counted from 1, with row 0 as the
    // header. Columns 1, 3 and 7 are filled but hidden, so other tests can still read the coupon
    // number from column 1.
    EXPECT_TRUE(s->SPR[1]->ColHidden(1) && s->SPR[1]->ColHidden(3) && s->SPR[1]->ColHidden(7));
    EXPECT_FALSE(s->SPR[1]->ColHidden(8));
    EXPECT_EQ(s->SPR[1]->Text(8, 0), QStringLiteral("사용"));
    EXPECT_EQ(s->SPR[2]->Text(5, 0), QStringLiteral("선택"));
    EXPECT_FALSE(s->CMD(15)->isEnabled());
    EXPECT_EQ(s->cob쿠폰->count(), 1);
    EXPECT_EQ(s->cob쿠폰->itemText(0), QStringLiteral("사용 않음"));
    EXPECT_EQ(s->m_InputIndex, 0);
    EXPECT_TRUE(s->IsLoopTimerOn());
    EXPECT_EQ(QApplication::focusWidget(), s->txt검색어);
}

TEST_F(CounterScreen, LayoutDetailsOfTheDesign) {
    Open();
    for (QLabel* l : s->lbl입력) EXPECT_EQ(l->text(), QStringLiteral("현    금"));
    ASSERT_TRUE(s->BD[4]);
    EXPECT_EQ(s->BD[4]->geometry(), QRect(734, 262, 273, 94));
    EXPECT_TRUE(s->BD[4]->styleSheet().contains(QStringLiteral("solid black")));
    EXPECT_EQ(s->BD[5]->geometry(), QRect(730, 217, 280, 139));
    EXPECT_EQ(s->lbl전화->parentWidget()->width(), 301);
    EXPECT_EQ(s->lbl전화->width(), 311);
    EXPECT_EQ(s->lbl총포인트->geometry(), QRect(0, 23, 96, 27));
    for (QLabel* l : {s->lblSNS적립, s->lbl최종방문, s->lbl회원등급}) EXPECT_EQ(l->geometry(), QRect(0, 24, 96, 27));
    Search(QStringLiteral("01098765432"));
    EXPECT_EQ(s->cob쿠폰->maxVisibleItems(), 14);  // twelve rows and two
}

TEST_F(CounterScreen, ModesPlaceTheFramesAndAreStoredOnlyByCompletion) {
    Open();
    // Commands 17, 18 and 16 choose barcode, no confirmation and SMS code; 20 swaps the points
    // frame for the coupon frame. The order matters, since each step checks how the frames moved
    // from the place the previous step left them.
    s->CMD_Click(17);
    EXPECT_EQ(s->m_ConfirmType, 1);
    EXPECT_EQ(s->fra인증입력->pos(), QPoint(760, 297));
    EXPECT_TRUE(s->CMD(11)->isHidden());
    EXPECT_EQ(s->lbl인증메시지->text(), QStringLiteral("사용할 포인트/쿠폰 입력 → 휴대폰의 고객바코드 입력"));
    s->CMD_Click(18);
    EXPECT_TRUE(s->fra인증입력->isHidden());
    EXPECT_EQ(s->fra포인트입력->pos(), QPoint(760, 285));
    EXPECT_EQ(s->lbl인증->text(), QStringLiteral("무인증"));
    s->CMD_Click(20);
    EXPECT_TRUE(s->fra포인트입력->isHidden());
    EXPECT_FALSE(s->fra쿠폰입력->isHidden());
    // The coupon frame takes over the exact place of the points frame, (760, 285), as long as no
    // confirmation is chosen. Going back to the SMS mode moves it to (738, 265) without hiding it.
    EXPECT_EQ(s->fra쿠폰입력->pos(), QPoint(760, 285));
    s->CMD_Click(16);
    EXPECT_EQ(s->fra쿠폰입력->pos(), QPoint(738, 265));
    // Four mode changes leave no stored value behind. Storing on the click would turn a mode used
    // for one customer into the default of the next start.
    EXPECT_FALSE(QSettings(QSettings::UserScope, QStringLiteral("Zorvel")).contains(QStringLiteral("MVK_Confirm/Type")));
}

TEST_F(CounterScreen, TheInstructionLineStandsAtItsPlaceAndItsTextKeepsWithinTheFrame) {
    Open();
    // With the frame at x 734 and 273 wide, the inside runs from 735 to 1005. The label runs from
    // 732 to 1008, wider than the frame on both sides, so it is the text and not the label that
    // has to be measured.
    const QRect inside = s->BD[4]->geometry().adjusted(1, 1, -1, -1);  // within its border
    QLabel* l = s->lbl인증메시지;
    // Mode 16 has to come last: the font check after the loop reads the label as the last round
    // left it, and needs the short text there.
    for (int mode : {17, 18, 16}) {
        s->CMD_Click(mode);
        SCOPED_TRACE(l->text().toStdString());
        EXPECT_EQ(l->x(), 732);
        EXPECT_EQ(l->width(), 277);
        // The text is centred on the line; only its font makes a long one fit the frame.
        const int advance = QFontMetrics(l->font()).horizontalAdvance(l->text());
        const QRect text = l->contentsRect().translated(l->pos());
        // Centring splits the spare width evenly. If the contents fill the label, a text 271
        // pixels wide starts at 732 + (277 - 271) / 2 = 735 and ends at 1005, which just fits;
        // anything wider has to get a smaller font.
        const int left = text.left() + (text.width() - advance) / 2;
        EXPECT_GE(left, inside.left());
        // QRect::right() is the last pixel inside the rectangle, so the text's last pixel is its
        // start plus its width minus one.
        EXPECT_LE(left + advance - 1, inside.right());
        EXPECT_GE(l->y(), inside.top());
        EXPECT_LE(l->geometry().bottom(), inside.bottom());
        EXPECT_GE(l->font().pointSizeF(), 8.0) << "no longer legible";
    }
    // A shorter text has the design's size back.
    EXPECT_EQ(l->font().pointSizeF(), 9.75);
}

// The box shows every character of its text: with the caret at either end the other end's
// character is still in view, and the text is no wider than the box's text area.
void ExpectWholeTextShown(QLineEdit* e) {
    SCOPED_TRACE(e->text().toStdString());
    const int y = e->height() / 2;
    // A line edit scrolls to keep its caret visible. With the caret at the end, a text that is too
    // long pushes its first characters out, and the position found near the left edge is then no
    // longer 0.
    e->setCursorPosition(int(e->text().size()));
    (void)e->grab();  // lays the line out as it is painted, scrolled or not
    EXPECT_EQ(e->cursorPositionAt(QPoint(3, y)), 0) << "the first character scrolled out";
    // The same check mirrored: with the caret at the start, an overlong text is cut on the right,
    // and the position near the right edge falls short of the text's length.
    e->setCursorPosition(0);
    (void)e->grab();
    EXPECT_EQ(e->cursorPositionAt(QPoint(e->width() - 4, y)), e->text().size()) << "the last character cut";
    EXPECT_LT(QFontMetrics(e->font()).horizontalAdvance(e->text()), e->width() - 4);
}

TEST_F(CounterScreen, TheConfirmationBoxShowsAWholeMemberBarcode) {
    Open();
    QLineEdit* box = s->txt입력[5];
    Search(QStringLiteral("8800000030020001"));
    // An assertion that stops the test, because the measurements below would pass trivially on an
    // empty box.
    ASSERT_EQ(box->text(), QStringLiteral("8800000030020001"));
    ExpectWholeTextShown(box);
    EXPECT_LT(box->font().pointSizeF(), 14.25);
    EXPECT_GE(box->font().pointSizeF(), 8.0) << "no longer legible";
    // Typed: a barcode longer than 16 characters is shown whole too.
    Type(box, QStringLiteral("0123"));
    ExpectWholeTextShown(box);
    // An SMS code of five characters has the design's size.
    s->CMD_Click(16);
    Retype(box, QStringLiteral("1234"));
    EXPECT_EQ(box->font().pointSizeF(), 14.25);
}

TEST_F(CounterScreen, OneHitFillsTheCardCouponsAndRules) {
    Open();
    Search(QStringLiteral("01098765432"));
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3002"));
    EXPECT_EQ(s->lbl이름->text(), QStringLiteral("이영희"));
    EXPECT_EQ(s->lbl성별->text(), QStringLiteral("F"));
    EXPECT_EQ(s->lbl생일->text(), QStringLiteral("1990-11-02 (음)"));
    EXPECT_EQ(s->lbl전화->text(), QStringLiteral("010-9876-5432"));
    EXPECT_EQ(s->lbl총포인트->text(), QStringLiteral("58,300"));
    EXPECT_EQ(s->lblSNS적립->text(), QStringLiteral("1,500"));
    EXPECT_EQ(s->lbl추천적립->text(), QString());
    EXPECT_EQ(s->lbl최초방문->text(), QStringLiteral("22.01.15"));
    EXPECT_EQ(s->lbl총방문수->text(), QStringLiteral("71"));
    EXPECT_EQ(s->lbl보유쿠폰->text(), QStringLiteral("2"));
    EXPECT_EQ(s->lbl회원등급->text(), QStringLiteral("골드"));
    EXPECT_EQ(s->txt메모->toPlainText(), QStringLiteral("창가 자리 선호\n라떼 두유 변경"));
    EXPECT_TRUE(s->Check1->isChecked());
    EXPECT_FALSE(s->Check2->isChecked());
    EXPECT_TRUE(s->Check3->isChecked());
    // coupons and rules
    ASSERT_EQ(s->SPR[1]->MaxRows(), 2);
    EXPECT_EQ(s->SPR[1]->Text(1, 1), QStringLiteral("9003"));
    EXPECT_EQ(s->SPR[1]->Text(2, 1), QStringLiteral("생일적립"));
    EXPECT_EQ(s->SPR[1]->Text(5, 1), QStringLiteral("500원"));
    EXPECT_EQ(s->SPR[1]->Text(7, 1), QStringLiteral("당일"));
    EXPECT_EQ(s->SPR[1]->Text(4, 2), QStringLiteral("10%"));
    EXPECT_EQ(s->SPR[1]->Text(7, 2), QStringLiteral("2024-01-01 ~ 2030-12-31"));
    // Two coupons plus the leading "사용 않음" make three entries. Entry n of the list therefore
    // belongs to row n of the coupon grid, which is what lets Select쿠폰(2) tick row 2.
    ASSERT_EQ(s->cob쿠폰->count(), 3);
    EXPECT_EQ(s->cob쿠폰->itemText(2), QStringLiteral("10%할인"));
    EXPECT_EQ(s->cob쿠폰->currentIndex(), 0);
    EXPECT_EQ(s->lbl입력[0]->text(), QStringLiteral("8%"));
    EXPECT_EQ(s->lbl입력[1]->text(), QStringLiteral("5%"));
    EXPECT_EQ(s->lbl입력[2]->text(), QStringLiteral("6%"));
    // The shop's minimum is kept as text in a global. The member's 58,300 points are above 1000,
    // so the points box and the send button stay usable.
    EXPECT_EQ(gMvk_NeedPoint, QStringLiteral("1000"));
    EXPECT_FALSE(s->txt입력[4]->isReadOnly());
    EXPECT_TRUE(s->CMD(11)->isEnabled());
    EXPECT_TRUE(s->txt검색어->text().isEmpty());
    // The search line is emptied for the next customer, while the text that was searched for lives
    // on in the tag.
    EXPECT_EQ(s->txt검색어Tag, QStringLiteral("01098765432"));
    EXPECT_EQ(QApplication::focusWidget(), s->txt입력[0]);
    // m_InputIndex counts one higher than the box array: 0 is the search line and n is txt입력[n -
    // 1]. Index 1 is therefore the purchase amount, matching the focus checked above.
    EXPECT_EQ(s->m_InputIndex, 1);
    // one exchange per request
    EXPECT_EQ(svc.count(QStringLiteral("/program/SearchMember1.php")), 1);
    EXPECT_EQ(svc.count(QStringLiteral("/program/SearchMember1Detail.php")), 1);
    EXPECT_EQ(svc.count(QStringLiteral("/program/SearchMember1Detail5.php")), 1);
    const testsvc::Request rules = svc.lastRequest(QStringLiteral("/program/SearchMember1Detail5.php"));
    // The list is compared as a whole, so an added, missing or reordered form field fails as well
    // as a renamed one.
    EXPECT_EQ(rules.fieldNames(), (QStringList{"ID", "PassWord", "textType", "phonet"}));
    EXPECT_EQ(rules.field(QStringLiteral("phonet")), QStringLiteral("3002"));
    EXPECT_EQ(rules.field(QStringLiteral("textType")), QStringLiteral("매장"));
    EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("Load_보유쿠폰() ... ")));
}

TEST_F(CounterScreen, SeveralHitsFillTheListToPickFrom) {
    svc.shop().with([](ShopData& d) {
        // The exclamation marks and the word between them must survive into the hit list
        // untouched; only the card's memo box turns a memo into its display form.
        d.memberByNumber(QStringLiteral("3001"))->memo = QStringLiteral("첫 줄!줄바꿈!둘째 줄");
        return 0;
    });
    Open();
    Search(QStringLiteral("김"));
    EXPECT_FALSE(s->fr검색리스트->isHidden());
    SpreadGrid* g = s->SPR[0];
    ASSERT_GE(g->MaxRows(), 2);
    int kim = 0;
    for (int r = 1; r <= g->MaxRows(); ++r) {
        if (r > 1) {
            // The comparison is between the cell texts of neighbouring rows, so it starts at row 2
            // and allows equal birthdays.
            EXPECT_LE(g->Text(4, r - 1), g->Text(4, r));  // sorted by birthday
            EXPECT_EQ(g->Text(7, r), QStringLiteral("←"));
        }
        // The list is sorted by birthday, so the member's row is looked up by number instead of
        // being assumed.
        if (g->Text(1, r) == QStringLiteral("3001")) kim = r;
    }
    ASSERT_GT(kim, 0);
    // Every birthday is shown to its last digit; a short text keeps the grid's size.
    for (int r = 1; r <= g->MaxRows(); ++r) {
        SCOPED_TRACE(g->Text(4, r).toStdString());
        EXPECT_LE(QFontMetrics(g->CellFont(4, r)).horizontalAdvance(g->Text(4, r)), g->CellTextRect(4, r).width());
        EXPECT_EQ(g->CellFont(5, r).pointSizeF(), 9.0);
    }
    EXPECT_EQ(g->Text(6, kim), QStringLiteral("첫 줄!줄바꿈!둘째 줄"));  // the memo as the service sent it
    EXPECT_TRUE(s->m_CheckNum.isEmpty());
    // The spread counts rows from 1 but the model from 0, hence kim - 1, while the column is
    // passed on unchanged. The cell has to be scrolled into view first because the click that
    // follows is a real one at its position.
    g->scrollTo(g->model()->index(kim - 1, 7));
    ClickCell(g, 2, kim);  // not the select cell
    EXPECT_TRUE(s->m_CheckNum.isEmpty());
    ClickCell(g, 7, kim);
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    EXPECT_EQ(s->lbl이름->text(), QStringLiteral("김민수"));
    EXPECT_TRUE(s->fr검색리스트->isHidden());
}

TEST_F(CounterScreen, MemberBelowTheMinimumCannotUsePoints) {
    Open();
    Search(QStringLiteral("01055551234"));
    EXPECT_EQ(s->lbl이름->text(), QStringLiteral("박지훈"));
    // 800 points against the shop's minimum of 1000: the points box is locked
    EXPECT_TRUE(s->txt입력[4]->isReadOnly());
    EXPECT_FALSE(s->CMD(11)->isEnabled());
}

TEST_F(CounterScreen, NoHitLeavesTheCardEmpty) {
    Open();
    Search(QStringLiteral("없는회원"));
    EXPECT_EQ(s->SPR[0]->MaxRows(), 0);
    EXPECT_TRUE(s->m_CheckNum.isEmpty());
    EXPECT_TRUE(s->fr검색리스트->isHidden());
    EXPECT_EQ(s->txt검색어Tag, QStringLiteral("없는회원"));
    // an empty line sends nothing and keeps the earlier list
    svc.clearRequests();
    Search(QString());
    EXPECT_EQ(svc.count(QStringLiteral("/program/SearchMember1.php")), 0);
    // "*" lists every member with an empty textz
    Search(QStringLiteral("*"));
    EXPECT_EQ(svc.lastRequest(QStringLiteral("/program/SearchMember1.php")).field(QStringLiteral("textz")), QString());
    EXPECT_EQ(s->SPR[0]->MaxRows(), svc.shop().data().members.size());
    EXPECT_TRUE(s->txt검색어Tag.isEmpty());
}

TEST_F(CounterScreen, TypedAmountsShowTheSplitAndThePreview) {
    Open();
    Search(QStringLiteral("01012345678"));  // 김민수, 실버 6/4/5 %, 12,500 points
    Type(s->txt입력[0], QStringLiteral("15000"));
    // With no default payment field stored, the whole amount goes to the cash box. Stored index 1
    // sends it to the card box instead, as CouponWithEmptyPartsTakesTheAmountAsCash shows.
    EXPECT_EQ(s->txt입력[1]->text(), QStringLiteral("15000"));
    // 6% of 15,000 is 900, and 12,500 + 900 - 0 = 13,400.
    EXPECT_EQ(s->lbl메시지->text(), QStringLiteral("적립: 900p, 사용: 0p, 저장: 13,400p"));
    // Selecting first makes the typed digits replace what is in the box instead of joining it.
    s->txt입력[2]->selectAll();
    Type(s->txt입력[2], QStringLiteral("10000"));
    // The card part is taken out of the cash part: 15,000 - 10,000 = 5,000.
    EXPECT_EQ(s->txt입력[1]->text(), QStringLiteral("5000"));
    EXPECT_EQ(s->txt입력[2]->text(), QStringLiteral("10000"));
    EXPECT_EQ(s->txt입력[3]->text(), QStringLiteral("0"));
    // Once a card part is present the whole purchase earns at the card rate: 4% of 15,000 is 600.
    // Earning on the parts separately would give 300 + 400 = 700.
    EXPECT_EQ(s->lbl메시지->text(), QStringLiteral("적립: 600p, 사용: 0p, 저장: 13,100p"));
    Type(s->txt입력[4], QStringLiteral("2000"));
    // Used points lower the balance but not the earning: 12,500 + 600 - 2,000 = 11,100.
    EXPECT_EQ(s->lbl메시지->text(), QStringLiteral("적립: 600p, 사용: 2,000p, 저장: 11,100p"));
    EXPECT_EQ(gMvk_UsePoint, 2000);
    // lowering the cash part leaves the sum short
    s->txt입력[1]->selectAll();
    Type(s->txt입력[1], QStringLiteral("1"));
    // The parts now add up to 1 + 10,000 + 0 = 10,001 against a purchase of 15,000, so the warning
    // takes the place of the preview.
    EXPECT_EQ(s->lbl메시지->text(), QStringLiteral("[구매금액]이 [현금]+[카드]+[현금영수증]의 합계와 다름!!!"));
    // Enter in an amount box does nothing
    QTest::keyClick(s->txt입력[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->txt입력[1]);
}

TEST_F(CounterScreen, KeypadWritesFormattedAmounts) {
    Open();
    // After opening, the search line is the current input, so the pad writes there and keeps the
    // digits plain, leading zero included. Amounts entered by pad get thousands separators.
    for (int k : {0, 1, 0}) QTest::mouseClick(s->PAD[k], Qt::LeftButton);
    EXPECT_EQ(s->txt검색어->text(), QStringLiteral("010"));
    Search(QStringLiteral("01012345678"));
    for (int k : {2, 4, 6, 8, 1}) QTest::mouseClick(s->PAD[k], Qt::LeftButton);
    EXPECT_EQ(s->txt입력[0]->text(), QStringLiteral("24,681"));
    EXPECT_EQ(s->txt입력[1]->text(), QStringLiteral("24,681"));
    // Pad 13 removes the last digit, and the number is grouped anew: 24,681 becomes 2,468.
    QTest::mouseClick(s->PAD[13], Qt::LeftButton);
    EXPECT_EQ(s->txt입력[0]->text(), QStringLiteral("2,468"));
    // 6% of 2,468 is 148.08, shown as 148, and 12,500 + 148 = 12,648.
    EXPECT_EQ(s->lbl메시지->text(), QStringLiteral("적립: 148p, 사용: 0p, 저장: 12,648p"));
    // next field, then the whole amount into the card part
    QTest::mouseClick(s->PAD[14], Qt::LeftButton);
    // Two steps lead from index 1, the purchase amount, past cash to index 3, the card part.
    QTest::mouseClick(s->PAD[14], Qt::LeftButton);
    EXPECT_EQ(s->m_InputIndex, 3);
    EXPECT_EQ(QApplication::focusWidget(), s->txt입력[2]);
    QTest::mouseClick(s->PAD[15], Qt::LeftButton);
    EXPECT_EQ(s->txt입력[2]->text(), QStringLiteral("2468"));
    // With everything on the card the rate is 4%: 98.72 is shown as 99, so points are rounded to
    // the nearest and not cut off.
    EXPECT_EQ(s->lbl메시지->text(), QStringLiteral("적립: 99p, 사용: 0p, 저장: 12,599p"));
    // 010 from any field turns to the search line
    QTest::mouseClick(s->PAD[12], Qt::LeftButton);
    EXPECT_EQ(s->m_InputIndex, 0);
    EXPECT_EQ(s->txt검색어->text(), QStringLiteral("010"));
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("PAD_Click Start PAD(12).Enabled := True")));
}

TEST_F(CounterScreen, KeypadHonoursThePointsLock) {
    Open();
    Search(QStringLiteral("01055551234"));  // 800 points, minimum 1000
    s->txt입력[4]->setFocus();
    // Giving the box the focus is enough to make it the pad's target; index 5 stands for txt입력[4].
    EXPECT_EQ(s->m_InputIndex, 5);
    QTest::mouseClick(s->PAD[5], Qt::LeftButton);
    EXPECT_TRUE(s->txt입력[4]->text().isEmpty());
    EXPECT_FALSE(s->m_NewInput);
    // The key that fills in a whole amount is tried as well as a digit, since it writes to the box
    // in a different way and has to respect the lock too.
    QTest::mouseClick(s->PAD[15], Qt::LeftButton);
    EXPECT_TRUE(s->txt입력[4]->text().isEmpty());
}

TEST_F(CounterScreen, CouponChoiceTicksItsRowAndNoneForgetsIt) {
    Open();
    Search(QStringLiteral("01098765432"));  // 골드 8/5/6 %, 58,300 points
    Type(s->txt입력[0], QStringLiteral("10000"));
    // These 300 points are typed only so that choosing a coupon has something to clear: points and
    // the coupon are not used together here.
    Type(s->txt입력[4], QStringLiteral("300"));
    s->CMD_Click(20);
    EXPECT_EQ(QApplication::focusWidget(), s->cob쿠폰);
    s->Select쿠폰(2);
    EXPECT_FALSE(s->SPR[1]->Checked(8, 1));
    EXPECT_TRUE(s->SPR[1]->Checked(8, 2));
    EXPECT_TRUE(s->txt입력[4]->text().isEmpty());
    EXPECT_EQ(gMvk_CouponNum, QStringLiteral("9004"));
    // The discount is already worked out as an amount: 10% of 10,000 is 1,000.
    EXPECT_EQ(gMvk_CouponDiscount, QStringLiteral("1000"));
    // The discount coupon leaves the earning alone: 8% of 10,000 is 800, and 58,300 + 800 =
    // 59,100.
    EXPECT_EQ(s->lbl메시지->text(), QStringLiteral("쿠폰사용, 적립: 800p, 사용: 0p, 저장: 59,100p"));
    s->Select쿠폰(1);
    // The 500원 coupon adds points on top of the purchase's own: 58,300 + 800 + 500 = 59,600.
    EXPECT_EQ(s->lbl메시지->text(), QStringLiteral("쿠폰적립: 500p, 적립: 800p, 사용: 0p, 저장: 59,600p"));
    // "사용 않음" unticks and no coupon number stays for the booking
    s->Select쿠폰(0);
    EXPECT_FALSE(s->SPR[1]->Checked(8, 1));
    EXPECT_TRUE(gMvk_CouponNum.isEmpty());
    EXPECT_EQ(s->lbl메시지->text(), QStringLiteral("적립: 800p, 사용: 0p, 저장: 59,100p"));
}

TEST_F(CounterScreen, CouponWithEmptyPartsTakesTheAmountAsCash) {
    QSettings(QSettings::UserScope, QStringLiteral("Zorvel")).setValue(QStringLiteral("MVK_Input/AutoInputIndex"), QStringLiteral("1"));
    Open();
    Search(QStringLiteral("01098765432"));
    Type(s->txt입력[0], QStringLiteral("10000"));
    EXPECT_EQ(s->txt입력[2]->text(), QStringLiteral("10000"));
    // Both parts are emptied by hand, a zero in one and no text in the other, so that both forms
    // of "nothing" are covered.
    s->txt입력[2]->setText(QStringLiteral("0"));
    s->txt입력[1]->setText(QString());
    s->Select쿠폰(1);
    // The amount goes to cash even though the stored default is the card box, which received it
    // above.
    EXPECT_EQ(s->txt입력[1]->text(), QStringLiteral("10000"));
}

TEST_F(CounterScreen, SmsCodeIsCheckedAtFiveCharacters) {
    Open();
    Search(QStringLiteral("01012345678"));
    Type(s->txt입력[5], QStringLiteral("1234"));
    // Four characters send nothing; the fifth alone triggers the check, without Enter.
    EXPECT_EQ(svc.count(QStringLiteral("/program/SavingUSECouponCashCheck.php")), 0);
    Type(s->txt입력[5], QStringLiteral("5"));
    EXPECT_EQ(svc.count(QStringLiteral("/program/SavingUSECouponCashCheck.php")), 1);
    EXPECT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증 되었습니다."));
    EXPECT_EQ(boxes.shown.value(0), QStringLiteral("인증 되었습니다."));
    s->txt입력[5]->clear();
    Type(s->txt입력[5], QStringLiteral("11111"));
    EXPECT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증에 실패했습니다. (11111)"));
    // A failed code is cleared so the next one can be typed at once; the message keeps the
    // rejected code in view.
    EXPECT_TRUE(s->txt입력[5]->text().isEmpty());
    // The list of boxes keeps growing through the test, so the second message is at index 1.
    // value() gives an empty text when it is missing, which fails the check without a crash.
    EXPECT_EQ(boxes.shown.value(1), QStringLiteral("인증에 실패했습니다!"));
    const testsvc::Request check = svc.lastRequest(QStringLiteral("/program/SavingUSECouponCashCheck.php"));
    EXPECT_EQ(check.fieldNames(), (QStringList{"ID", "PassWord", "numt", "confirm"}));
    EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp_2")).contains(QStringLiteral("MVK_인증확인() ... ")));
}

// The check passes on "성공" anywhere, never on the word denied.
TEST_F(CounterScreen, ACodeCheckWithItsWordDeniedFails) {
    Open();
    Search(QStringLiteral("01012345678"));
    for (const char* answer : {"성공하지 못했습니다", "인증 성공 X", "불성공", "비성공", "인증 성공 ❌"}) {
        SCOPED_TRACE(answer);
        // The set answer replaces the shop's own, so the typed code does not matter here, only how
        // the answer's wording is read. Each of these contains "성공" and must still count as a
        // refusal.
        svc.setReply(QStringLiteral("/program/SavingUSECouponCashCheck.php"), QString::fromUtf8(answer));
        boxes.shown.clear();
        s->txt입력[5]->clear();
        Type(s->txt입력[5], QStringLiteral("12345"));
        EXPECT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증에 실패했습니다. (12345)"));
        // Comparing the whole list also rules out a success box shown beside the failure.
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("인증에 실패했습니다!")});
    }
    // With the shop answering for itself again the same code passes, which shows that the failures
    // above came from the wording.
    svc.clearReplies();
    s->txt입력[5]->clear();
    Type(s->txt입력[5], QStringLiteral("12345"));
    EXPECT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증 되었습니다."));
}

TEST_F(CounterScreen, BarcodeSearchSwitchesModeAndChecks) {
    Open();
    Search(QStringLiteral("8800000030020001"));
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3002"));
    EXPECT_EQ(s->m_ConfirmType, 1);
    EXPECT_EQ(s->txt입력[5]->text(), QStringLiteral("8800000030020001"));
    EXPECT_EQ(svc.count(QStringLiteral("/program/SavingUSECouponBarcodeCheck.php")), 1);
    EXPECT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증 되었습니다."));
    EXPECT_EQ(QApplication::focusWidget(), s->txt입력[0]);
    // Enter in the box: 15 characters do nothing, 16 check
    s->txt입력[5]->setText(QStringLiteral("880000003002000"));
    s->txt입력[5]->setFocus();
    QTest::keyClick(s->txt입력[5], Qt::Key_Return);
    EXPECT_EQ(svc.count(QStringLiteral("/program/SavingUSECouponBarcodeCheck.php")), 1);
    // setText() leaves the caret at the end, so the typed digit becomes the sixteenth character,
    // and the barcode differs from the member's only in that last place.
    QTest::keyClicks(s->txt입력[5], QStringLiteral("9"));
    QTest::keyClick(s->txt입력[5], Qt::Key_Return);
    EXPECT_EQ(svc.count(QStringLiteral("/program/SavingUSECouponBarcodeCheck.php")), 2);
    EXPECT_EQ(s->lbl인증메시지->text(), QStringLiteral("인증에 실패했습니다."));
    // Unlike a failed SMS code, a failed barcode stays in the box.
    EXPECT_EQ(s->txt입력[5]->text(), QStringLiteral("8800000030020009"));
    EXPECT_TRUE(boxes.shown.contains(QStringLiteral("인증에 실패했습니다!")));
}

TEST_F(CounterScreen, EnterInTheCouponListMovesOn) {
    Open();
    s->CMD_Click(20);
    ASSERT_EQ(QApplication::focusWidget(), s->cob쿠폰);
    QTest::keyClick(s->cob쿠폰, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), s->cob쿠폰);
    // Enter in the search line searches even when it is empty
    s->txt검색어->setFocus();
    QTest::keyClick(s->txt검색어, Qt::Key_Return);
    // An empty search sends no request, so the day log is the only trace that Enter reached
    // command 10.
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("CMD_Click Start CMD(10 eCmd검색).Enabled := True")));
}

TEST_F(CounterScreen, DefaultPaymentFieldIsStoredAtOnce) {
    Open();
    QTest::mouseClick(s->chk기본입력[1], Qt::LeftButton);
    EXPECT_EQ(s->m_AutoInputIndex, 1);
    EXPECT_FALSE(s->chk기본입력[0]->isChecked());
    EXPECT_TRUE(s->chk기본입력[1]->isChecked());
    // A second click on the ticked box must not untick it: the two boxes work as a choice of one,
    // and one of them always has to be the default.
    QTest::mouseClick(s->chk기본입력[1], Qt::LeftButton);
    EXPECT_TRUE(s->chk기본입력[1]->isChecked());
    EXPECT_EQ(QSettings(QSettings::UserScope, QStringLiteral("Zorvel")).value(QStringLiteral("MVK_Input/AutoInputIndex")).toString(),
              QStringLiteral("1"));
}

TEST_F(CounterScreen, JournalPickKeepsItsRowCurrent) {
    Open();
    SpreadGrid* g = s->SPR[2];
    // The rows are written by hand, without a booking. Column 5 is the cell to click, column 6 the
    // entry's kind and column 7 its member, as the picks below rely on.
    g->SetMaxRows(2);
    const char* kinds[2] = {"1", "4"};
    const char* members[2] = {"3001", "3002"};
    for (int r = 1; r <= 2; ++r) {
        g->SetText(5, r, QStringLiteral("→"));
        g->SetText(6, r, QString::fromLatin1(kinds[r - 1]));
        g->SetText(7, r, QString::fromLatin1(members[r - 1]));
    }
    ClickCell(g, 5, 2);
    EXPECT_EQ(s->CMD(15)->Caption(), QStringLiteral("취 소"));
    // Kind 4 is what cancelling a kind 1 entry leaves behind, so there is nothing further to
    // cancel and the button stays off.
    EXPECT_FALSE(s->CMD(15)->isEnabled());
    ClickCell(g, 5, 1);
    EXPECT_EQ(s->CMD(15)->Caption(), QStringLiteral("사용 취소"));
    EXPECT_TRUE(s->CMD(15)->isEnabled());
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    EXPECT_EQ(s->lbl이름->text(), QStringLiteral("김민수"));
    ClickCell(g, 3, 2);  // another cell of another row
    EXPECT_EQ(s->m_PickedJournalRow, 1);
    // The clicked row must not become the current one: the cancel button acts on the picked entry,
    // and the highlighted row would otherwise point to a different booking.
    EXPECT_EQ(g->ActiveRow(), 1);
    EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
}

TEST_F(CounterScreen, ReopeningKeepsMemberAndInputs) {
    Open();
    Search(QStringLiteral("01012345678"));
    Type(s->txt입력[0], QStringLiteral("5000"));
    // Open() has already started the timer, so it is stopped here; otherwise the last check would
    // pass without ShowScreen() doing anything.
    s->Loop_Timer->stop();
    s->m_FirstActivated = true;
    s->ShowScreen();
    EXPECT_EQ(s->lbl이름->text(), QStringLiteral("김민수"));
    EXPECT_EQ(s->txt입력[0]->text(), QStringLiteral("5000"));
    EXPECT_TRUE(s->IsLoopTimerOn());
}

}  // namespace

// A member's self-typed name, a grade's and a memo that read as markup: the card shows their
// characters, opens no file and keeps memory flat; the day log keeps one line per call.
TEST_F(CounterScreen, AMembersTextsAreShownAsTheirCharacters) {
    // Holds the grade's present name in the shop. Every round renames it, so the next round has to
    // search for the text of the one before.
    QString grade = QStringLiteral("골드");
    hostile::ForEachText(
        [&](const QString& text) -> QWidget* {
            svc.shop().with([&](ShopData& d) {
                for (ShopGrade& g : d.grades)
                    if (g.name == grade) g.name = text;
                // The members carry the grade by name, so they are renamed together with it;
                // otherwise the member would point to a grade that no longer exists.
                for (ShopMember& m : d.members)
                    if (m.grade == grade) m.grade = text;
                ShopMember* lee = d.memberByNumber(QStringLiteral("3002"));
                lee->name = text;
                lee->memo = text;
            });
            grade = text;
            Open();
            Search(QStringLiteral("01098765432"));
            EXPECT_EQ(s->m_CheckNum, QStringLiteral("3002"));
            for (QLabel* l : {s->lbl이름, s->lbl회원등급}) {
                EXPECT_EQ(l->text(), text);
                // text() returns the raw string even when a label draws it as rich text, so the
                // comparison above cannot tell the difference. The plain format is what makes
                // markup appear as characters.
                EXPECT_EQ(l->textFormat(), Qt::PlainText);
            }
            EXPECT_EQ(s->txt메모->toPlainText(), MemoForDisplay(text));
            // Only a plain pointer is handed out; the fixture keeps ownership until the closing
            // callback resets it, before the next text opens a new screen.
            return host.get();
        },
        [&] { host.reset(); });
    hostile::ExpectOneLinePerCall(DayLogPath(QStringLiteral("_WinHttp")));
    // The literal stands for four characters, with a backslash and an n in the middle. A line
    // break inside a text has to be logged in this escaped form, or one call would spread over two
    // lines.
    EXPECT_TRUE(testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("a\\nb")));
}
