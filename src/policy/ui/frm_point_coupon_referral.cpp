// The referral and first-signup tabs of frm포인트쿠폰.
#include <QCheckBox>
#include <array>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "foundation/app_globals.h"
#include "foundation/lib_error.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/typed_boxes.h"
#include "policy/ui/frm_point_coupon.h"
#include "policy/ui/policy_lists.h"

using namespace referral_policy;

namespace {
const QString kScreen = QStringLiteral("frm포인트쿠폰");

// The controls of one member's row: the referring member first.
struct MemberRow {
    QCheckBox* save;
    // Item 1 means a percentage; every other index, including -1 for no choice, means an amount in
    // won. The cash and card texts are both read in this unit.
    QComboBox* unit;
    QLineEdit* cash;
    QLineEdit* card;
    QCheckBox* coupon;
};
// Rows are in the same order as ReferralPane's member array, so one index serves both. The braces
// fill the fields by position: swapping cash and card here would still compile and silently
// exchange the two amounts. The controls stay the form's own; the rows only point at them.
std::array<MemberRow, 2> MemberRows(const frm포인트쿠폰& w) {
    return {MemberRow{w.chk추천인_적립적용, w.cob적립방법1, w.txt추천인_현금, w.txt추천인_카드, w.chk추천인_쿠폰증정},
            MemberRow{w.chk피추천인_적립적용, w.cob적립방법2, w.txt피추천인_현금, w.txt피추천인_카드, w.chk피추천인_쿠폰증정}};
}
}  // namespace

// ---- referral rewards ----------------------------------------------------------------------

void frm포인트쿠폰::cob적립방법_Click(int member) {
    // Member 0 is the referring one; any other value selects the referred one.
    QComboBox* unit = member == 0 ? cob적립방법1 : cob적립방법2;
    const QString text = unit->currentIndex() == 1 ? QStringLiteral("%") : QStringLiteral("원");
    // Arrays, not initializer lists: a list picked by ?: dies before the loop reads it.
    const std::array<QLabel*, 2> labels = member == 0 ? std::array<QLabel*, 2>{lbl단위1, lbl단위2}
                                                      : std::array<QLabel*, 2>{lbl단위3, lbl단위4};
    for (QLabel* l : labels) TryStep([&] { l->setText(text); });
    const std::array<QLineEdit*, 2> boxes = member == 0 ? std::array<QLineEdit*, 2>{txt추천인_현금, txt추천인_카드}
                                                        : std::array<QLineEdit*, 2>{txt피추천인_현금, txt피추천인_카드};
    // Both amounts go back to 0 with the unit, so 500 entered as won is not left standing as 500%.
    for (QLineEdit* box : boxes) TryStep([&] { box->setText(QStringLiteral("0")); });
}

void frm포인트쿠폰::cob증정기간_Click() {
    // The day count matters only for item 1. Hiding the box leaves its text alone, and
    // ReadReferralPane still picks it up.
    const bool days = cob증정기간->currentIndex() == 1;
    TryStep([&] { txt증정일->setVisible(days); });
    TryStep([&] { lbl증정일->setVisible(days); });
}

// Takes the controls as they stand, without checking or converting any text. Loading uses the
// result as the base for the reply, saving as the data to check and send.
ReferralPane frm포인트쿠폰::ReadReferralPane() const {
    ReferralPane p;
    p.running = opt진행->isChecked();
    p.eventName = txt추천이벤트명->text();
    const std::array<MemberRow, 2> rows = MemberRows(*this);
    for (int m = 0; m < 2; ++m) {
        p.member[m].saveOn = rows[m].save->isChecked();
        p.member[m].rate = rows[m].unit->currentIndex() == 1;
        p.member[m].cash = rows[m].cash->text();
        p.member[m].card = rows[m].card->text();
        p.member[m].couponOn = rows[m].coupon->isChecked();
    }
    // Anything but item 1 counts as once, even a list with nothing chosen.
    p.once = cob증정기간->currentIndex() != 1;
    p.days = txt증정일->text();
    p.notice[0] = BoxText(txt추천인_혜택);
    p.notice[1] = BoxText(txt피추천인_혜택);
    return p;
}

void frm포인트쿠폰::ShowReferralPane(const ReferralPane& p) {
    // Switches the wanted button on instead of the other one off, because Qt does not let the
    // checked button of an exclusive group be unchecked directly.
    TryStep([&] { (p.running ? opt진행 : opt중지)->setChecked(true); });
    TryStep([&] { txt추천이벤트명->setText(p.eventName); });
    const std::array<MemberRow, 2> rows = MemberRows(*this);
    for (int m = 0; m < 2; ++m) {
        TryStep([&] { rows[m].save->setChecked(p.member[m].saveOn); });
        // The unit first: choosing it resets the amounts.
        TryStep([&] { Choose(rows[m].unit, p.member[m].rate ? 1 : 0); });
        TryStep([&] { rows[m].cash->setText(p.member[m].cash); });
        TryStep([&] { rows[m].card->setText(p.member[m].card); });
        TryStep([&] { rows[m].coupon->setChecked(p.member[m].couponOn); });
    }
    TryStep([&] { Choose(cob증정기간, p.once ? 0 : 1); });
    TryStep([&] { txt증정일->setText(p.days); });
    TryStep([&] { SetBoxText(txt추천인_혜택, p.notice[0]); });
    TryStep([&] { SetBoxText(txt피추천인_혜택, p.notice[1]); });
}

// The early return leaves only the lambda, which hands no value to Trap, so the result of this
// method does not by itself tell a caller that the read went unanswered. mReferralRead records
// that an answer came.
bool frm포인트쿠폰::Load_매장추천설정() {
    return Trap(kScreen, QStringLiteral("Load_매장추천설정"), [&] {
        QString reply;
        // Without an answer the pane keeps what it shows, and saves only once a read came.
        if (!Exchange(QStringLiteral("Load_매장추천설정"), kLoadPath, RequestBody().text(), reply, policy_lists::kNoConnection))
            return;
        mReferralRead = true;
        // The reply is applied over the pane's current values, not over a blank pane.
        ReferralPane pane = ReadReferralPane();
        const ReferralCoupons coupons = ApplyReferralReply(reply, pane);
        ShowReferralPane(pane);
        // The record starts over with each load. Saving later puts the texts then in the pane to
        // it through Refusal.
        mReferralTexts.Clear();
        mReferralTexts.Read(ReferralTexts(pane));
        WatchBox(mReferralTexts, txt추천이벤트명, QStringLiteral("이벤트명"));
        WatchBox(mReferralTexts, txt추천인_혜택, QStringLiteral("추천 한 분 안내문구"));
        WatchBox(mReferralTexts, txt피추천인_혜택, QStringLiteral("추천 받은 분 안내문구"));
        QComboBox* lists[2] = {cob추천인_쿠폰, cob피추천인_쿠폰};
        // A member without a coupon in the reply keeps its current pick. The true argument takes
        // the last match: if items 2 and 5 carry the same number, item 5 is chosen.
        for (int m = 0; m < 2; ++m)
            if (coupons.has[m]) TryStep([&] { policy_lists::ChooseStoredCoupon(*lists[m], coupons.number[m], true); });
    });
}

bool frm포인트쿠폰::Save_매장추천설정() {
    return Trap(kScreen, QStringLiteral("Save_매장추천설정"), [&] {
        // Both coupon numbers go out whatever the boxes say.
        if (RefusedUnread(mReferralRead, true)) return;
        // The corrected day count goes back into the box before the pane is read, so the checks,
        // the request and the screen all hold the same text.
        txt증정일->setText(CorrectedDays(txt증정일->text()));
        if (txt추천이벤트명->text().isEmpty()) {
            ShowMessage(QStringLiteral("이벤트명은 빈 칸이 될 수 없습니다."), this);
            return;
        }
        // One snapshot is both checked and sent. The coupon picks are not part of it and are read
        // from their lists further down.
        const ReferralPane pane = ReadReferralPane();
        QString refusal = ReferralSaveRefusal(pane);
        // Asked only when the first check found nothing, so the user gets one message at a time.
        if (refusal.isEmpty()) refusal = mReferralTexts.Refusal(ReferralTexts(pane));
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        // The question comes after all the checks, so nobody confirms a save that is then refused.
        if (!AskYesNo(QStringLiteral("추천이벤트를 저장하시겠습니까?"), this)) return;
        const QString c1 = gCouponTable.isEmpty() ? QString() : policy_lists::ChosenCouponNumber(*cob추천인_쿠폰);
        const QString c2 = gCouponTable.isEmpty() ? QString() : policy_lists::ChosenCouponNumber(*cob피추천인_쿠폰);
        const ChangeOutcome sent = SendChange(QStringLiteral("Save_매장추천설정"), kSavePath, ReferralSaveBody(pane, c1, c2),
                                              QString(),
                                              {QStringLiteral("저장완료!"),
                                               QStringLiteral(
                                                   "매장추천 설정 탭을 다시 눌러 저장되었는지 확인한 뒤 다시 시도해주세요.")});
        // The pane shows what the service holds after a save that may have been taken; a
        // refused one keeps the entries for a correction.
        if (sent == ChangeOutcome::Done || sent == ChangeOutcome::Unknown) Load_매장추천설정();
    });
}

// ---- first-signup event --------------------------------------------------------------------

FirstSignupPane frm포인트쿠폰::ReadFirstSignupPane() const {
    // The coupon number is not part of this pane: loading receives it separately and saving reads
    // it from the list.
    FirstSignupPane p;
    p.running = optE진행->isChecked();
    p.pointOn = chkE포인트지급->isChecked();
    p.couponOn = chkE쿠폰지급->isChecked();
    p.points = txtE포인트->text();
    return p;
}

bool frm포인트쿠폰::Load_첫가입이벤트설정() {
    return Trap(kScreen, QStringLiteral("Load_첫가입이벤트설정"), [&] {
        QString reply;
        if (!Exchange(QStringLiteral("Load_첫가입이벤트설정"), kFirstSignupLoadPath, RequestBody().text(), reply,
                      policy_lists::kNoConnection))
            return;
        mFirstSignupRead = true;
        FirstSignupPane p = ReadFirstSignupPane();
        QString coupon;
        const bool hasCoupon = ApplyFirstSignupReply(reply, p, coupon);
        TryStep([&] { (p.running ? optE진행 : optE중지)->setChecked(true); });
        TryStep([&] { chkE포인트지급->setChecked(p.pointOn); });
        TryStep([&] { chkE쿠폰지급->setChecked(p.couponOn); });
        TryStep([&] { txtE포인트->setText(p.points); });
        // Unlike the referral lists, the first item with the number is chosen here. An empty
        // number selects the first item, and one the filled list lacks leaves the pick unchanged.
        if (hasCoupon) TryStep([&] { policy_lists::ChooseStoredCoupon(*cobE쿠폰, coupon, false); });
    });
}

// Passes the read check, the pane's own check and the question in that order; each can end the
// save before anything is sent.
bool frm포인트쿠폰::Update_첫가입이벤트설정() {
    return Trap(kScreen, QStringLiteral("Update_첫가입이벤트설정"), [&] {
        // The record holds the coupon number whether or not a coupon is given.
        if (RefusedUnread(mFirstSignupRead, true)) return;
        const FirstSignupPane pane = ReadFirstSignupPane();
        const QString refusal = FirstSignupRefusal(pane);
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        if (!AskYesNo(QStringLiteral("첫 가입 이벤트를 저장하시겠습니까?"), this)) return;
        // A shop without coupons sends an empty coupon number, as the referral tab does.
        const QString body = FirstSignupSaveBody(pane, policy_lists::ChosenCouponNumber(*cobE쿠폰));
        // Reads the settings back only after a confirmed save. Any other outcome, an unknown one
        // included, leaves the entries on screen, whereas the referral save also reloads on an
        // unknown one.
        if (SendChange(QStringLiteral("Update_첫가입이벤트설정"), kFirstSignupSavePath, body,
                       QString::fromUtf8(policy_lists::kSuccessWord),
                       {QString(), QStringLiteral("첫 가입 이벤트 탭을 다시 눌러 저장되었는지 확인한 뒤 다시 시도해주세요.")}) ==
            ChangeOutcome::Done)
            Load_첫가입이벤트설정();
    });
}
