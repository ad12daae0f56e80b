// The coupon tab of frm포인트쿠폰: the coupon list, the editor pane and the coupon pick lists of
// the other tabs.
#include <QComboBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "foundation/app_globals.h"
#include "foundation/ui/lib_controls.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_winhttp.h"
#include "foundation/lookup_tables.h"
#include "foundation/ui/typed_boxes.h"
#include "platform/ui/spread_grid.h"
#include "platform/utility_library.h"
#include "foundation/lib_error.h"
#include "policy/ui/frm_point_coupon.h"
#include "policy/ui/policy_lists.h"

using namespace coupon_policy;

namespace {
// The screen name handed to Trap and FormatErrorLine, so an error raised in this tab is reported
// under the screen it came from.
const QString kScreen = QStringLiteral("frm포인트쿠폰");
}  // namespace

// ---- the pane --------------------------------------------------------------------------------

void frm포인트쿠폰::cobA할인_Click() {
    // Item 1 is the rate and any other item a won amount, the same test ReadCouponPane uses to set
    // discountRate.
    TryStep([&] { lblA할인->setText(cobA할인->currentIndex() == 1 ? QStringLiteral("%") : QStringLiteral("원")); });
    // The number is reset with its unit, so 5000 typed as won can't stay behind as 5000 percent.
    // Code that fills the pane must therefore choose the unit first and write the amount after it.
    TryStep([&] { txtA할인->setText(QStringLiteral("0")); });
}

// The saving counterpart of cobA할인_Click: a change of unit also puts the amount back to 0.
void frm포인트쿠폰::cobA적립_Click() {
    TryStep([&] { lblA적립->setText(cobA적립->currentIndex() == 1 ? QStringLiteral("%") : QStringLiteral("원")); });
    TryStep([&] { txtA적립->setText(QStringLiteral("0")); });
}

void frm포인트쿠폰::cobA사용기한_Click() {
    // The item's data decides, not its caption or position: only the code "D" opens the two date
    // pickers. Under another code they are disabled but keep their dates, and ReadCouponPane still
    // reads them.
    const bool dates = cobA사용기한->currentData().toString() == QStringLiteral("D");
    TryStep([&] { 기간A1->setEnabled(dates); });
    TryStep([&] { 기간A2->setEnabled(dates); });
}

// Puts the pane into new mode: blank fields, the register caption and no shown coupon number. Each
// load of a coupon starts here too, so nothing of the coupon shown before carries over.
void frm포인트쿠폰::Clear_쿠폰설정() {
    TryStep([&] { optA진행중->setChecked(true); });
    TryStep([&] { txtA쿠폰명->clear(); });
    TryStep([&] { chkA할인적용->setChecked(false); });
    TryStep([&] { Choose(cobA할인, 0); });
    // Must follow the Choose above, whose click handler writes "0" into this box; a cleared pane
    // shows it empty.
    TryStep([&] { txtA할인->clear(); });
    TryStep([&] { lblA할인->setText(QStringLiteral("원")); });
    TryStep([&] { txtA할인메모->clear(); });
    TryStep([&] { chkA적립적용->setChecked(false); });
    TryStep([&] { Choose(cobA적립, 0); });
    TryStep([&] { txtA적립->clear(); });
    TryStep([&] { lblA적립->setText(QStringLiteral("원")); });
    TryStep([&] { chkA상품증정->setChecked(false); });
    TryStep([&] { txtA상품메모->clear(); });
    // A stored period the list does not offer stood in it only while its coupon was shown.
    TryStep([&] {
        while (cobA사용기한->count() > int(PeriodItems().size())) cobA사용기한->removeItem(cobA사용기한->count() - 1);
    });
    // Runs after the extra period items are gone, so the choice falls on a list holding just the
    // standard ones.
    TryStep([&] { Choose(cobA사용기한, 0); });
    TryStep([&] {
        // The day is remembered because ShowCouponPane measures stored dates against it. The
        // minimum is set before the date: an earlier coupon may have lowered it into the past, and
        // a picker doesn't take a date below its minimum.
        mClearedOn = QDate::currentDate();
        기간A1->setMinimumDate(mClearedOn);
        기간A2->setMinimumDate(mClearedOn);
        기간A1->setDate(mClearedOn);
        기간A2->setDate(기간A1->date());
        기간A1->setEnabled(false);
        기간A2->setEnabled(false);
    });
    TryStep([&] { CMD(13)->SetCaption(QStringLiteral("등 록")); });
    TryStep([&] { CMD(14)->setEnabled(false); });
    // An empty number goes with new mode; Update_쿠폰설정 sends this number as the coupon to change.
    mCouponShown.clear();
}

// Takes the pane as it stands, without checks: amounts stay text, possibly empty, and the period
// is the item's code rather than its caption. Save procedures read again after altering a box,
// since the returned values don't follow the controls.
CouponPane frm포인트쿠폰::ReadCouponPane() const {
    CouponPane p;
    p.inUse = optA진행중->isChecked();
    p.name = BoxText(txtA쿠폰명);
    p.discountOn = chkA할인적용->isChecked();
    p.discountRate = cobA할인->currentIndex() == 1;
    p.discountAmount = txtA할인->text();
    p.discountMemo = txtA할인메모->text();
    p.savingOn = chkA적립적용->isChecked();
    p.savingRate = cobA적립->currentIndex() == 1;
    p.savingAmount = txtA적립->text();
    p.giftOn = chkA상품증정->isChecked();
    p.giftName = txtA상품메모->text();
    p.period = cobA사용기한->currentData().toString();
    p.from = 기간A1->date();
    p.to = 기간A2->date();
    return p;
}

void frm포인트쿠폰::ShowCouponPane(const CouponPane& p) {
    TryStep([&] { SetBoxText(txtA쿠폰명, p.name); });
    TryStep([&] { chkA할인적용->setChecked(p.discountOn); });
    // The unit comes before the amount because Choose runs the click handler, which zeroes the
    // amount. For a stored 10 percent, the handler sets "%" and "0", then the next step writes
    // "10"; in the other order the box would end at 0.
    TryStep([&] { Choose(cobA할인, p.discountRate ? 1 : 0); });
    TryStep([&] { txtA할인->setText(p.discountAmount); });
    TryStep([&] { txtA할인메모->setText(p.discountMemo); });
    TryStep([&] { chkA적립적용->setChecked(p.savingOn); });
    TryStep([&] { Choose(cobA적립, p.savingRate ? 1 : 0); });
    TryStep([&] { txtA적립->setText(p.savingAmount); });
    TryStep([&] { chkA상품증정->setChecked(p.giftOn); });
    TryStep([&] { txtA상품메모->setText(p.giftName); });
    TryStep([&] {
        // A negative item means the list doesn't offer the stored code. It is then appended with
        // the code as its data: an unlisted "45" shows as "45일" and reads back as "45", so saving
        // keeps the period. Clear_쿠폰설정 removes the item again.
        int item = PeriodItemOfCode(p.period);
        if (item < 0) {
            cobA사용기한->addItem(p.period + QStringLiteral("일"), p.period);
            item = cobA사용기한->count() - 1;
        }
        // Choosing through the handler also enables or disables the date pickers to match the
        // period.
        Choose(cobA사용기한, item);
    });
    TryStep([&] {
        // The pickers offer the stored dates too, so a range that began in the past saves unchanged.
        QDate earliest = mClearedOn.isValid() ? mClearedOn : QDate::currentDate();
        // Invalid dates are skipped. With a pane cleared on the 10th and a stored range from the
        // 1st to the 31st, the minimum becomes the 1st; a range starting on the 12th leaves it at
        // the 10th.
        for (const QDate& d : {p.from, p.to})
            if (d.isValid() && d < earliest) earliest = d;
        기간A1->setMinimumDate(earliest);
        기간A2->setMinimumDate(earliest);
        // Set after the minimum is lowered, or a past date would not be accepted. An invalid date
        // leaves the picker on the day of the last clear.
        if (p.from.isValid()) 기간A1->setDate(p.from);
        if (p.to.isValid()) 기간A2->setDate(p.to);
    });
    TryStep([&] { (p.inUse ? optA진행중 : optA진행중지)->setChecked(true); });
}

// ---- loading ---------------------------------------------------------------------------------

bool frm포인트쿠폰::Load_쿠폰설정() {
    return LoadListInto(2, QStringLiteral("Load_쿠폰설정"), kListPath, RequestBody().text(), CouponListRows);
}

// Loads one coupon into the pane and switches it to edit mode. The bare return in the failure
// branch ends only the lambda; the method's own result is whatever Trap gives back.
bool frm포인트쿠폰::Load_쿠폰설정_A(const QString& num) {
    return Trap(kScreen, QStringLiteral("Load_쿠폰설정_A"), [&] {
        Clear_쿠폰설정();
        // Edit mode is set after the clear, which would otherwise restore the register caption and
        // erase the number.
        CMD(13)->SetCaption(QStringLiteral("수 정"));
        CMD(14)->setEnabled(false);
        mCouponShown = num;
        QString reply;
        if (!Exchange(QStringLiteral("Load_쿠폰설정_A"), kOnePath, RequestBody().add(QStringLiteral("numt"), num).text(), reply,
                      policy_lists::kNoConnection)) {
            // An empty pane in edit mode would save blanks over the coupon: back to new mode.
            Clear_쿠폰설정();
            return;
        }
        // Read from the freshly cleared pane, so ApplyOneCoupon works on blank values and not on
        // those of the coupon opened before.
        CouponPane pane = ReadCouponPane();
        ApplyOneCoupon(reply, pane, m_EditCheck);
        ShowCouponPane(pane);
        // The previous coupon's texts are dropped before this one's are taken in. Update_쿠폰설정
        // later asks mCouponRead whether the texts may be saved; Insert_쿠폰설정 doesn't consult it.
        mCouponRead.Clear();
        mCouponRead.Read(CouponTexts(pane));
        WatchBox(mCouponRead, txtA쿠폰명, QStringLiteral("쿠폰명"));
        WatchBox(mCouponRead, txtA할인메모, QStringLiteral("할인 안내문구"));
        WatchBox(mCouponRead, txtA상품메모, QStringLiteral("상품명"));
    });
}

// ---- saving ----------------------------------------------------------------------------------

frm포인트쿠폰::SaveOutcome frm포인트쿠폰::Insert_쿠폰설정() {
    CouponPane pane = ReadCouponPane();
    // Checked before blank amounts become "0", so the rules see what was typed and a refusal
    // leaves the boxes untouched.
    QString refusal = SaveRefusal(pane, false, m_EditCheck);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, this);
        return SaveOutcome::Kept;
    }
    if (txtA할인->text().isEmpty()) txtA할인->setText(QStringLiteral("0"));
    if (txtA적립->text().isEmpty()) txtA적립->setText(QStringLiteral("0"));
    // Read again so the record carries the zeros just written: a blank discount goes out as "0",
    // not as an empty text. The zeros stay in the boxes even if the user then declines.
    pane = ReadCouponPane();
    if (!AskYesNo(QStringLiteral("쿠폰을 등록하시겠습니까?"), this)) return SaveOutcome::Declined;
    // The service's word for a coupon is not known: only a yes and nothing else is a coupon made,
    // and a yes beside a no ("쿠폰 발급 성공 / 알림톡 실패") is unknown.
    return SaveOutcomeOf(SendChange(QStringLiteral("Insert_쿠폰설정"), kInsertPath, InsertBody(SaveRecord(pane)), QString(),
                                    {QStringLiteral("등록완료!"),
                                     QStringLiteral("쿠폰이 등록되었는지 쿠폰 목록을 확인한 뒤 다시 시도해주세요.")}));
}

// Only the empty name is refused up front, before any box is altered. The full check runs after
// blank amounts are zeroed, so unlike in Insert_쿠폰설정 the rules meet "0" where a box was empty.
frm포인트쿠폰::SaveOutcome frm포인트쿠폰::Update_쿠폰설정() {
    CouponPane pane = ReadCouponPane();
    if (pane.name.isEmpty()) {
        ShowMessage(SaveRefusal(pane, true, m_EditCheck), this);
        return SaveOutcome::Kept;
    }
    if (txtA할인->text().isEmpty()) txtA할인->setText(QStringLiteral("0"));
    if (txtA적립->text().isEmpty()) txtA적립->setText(QStringLiteral("0"));
    pane = ReadCouponPane();
    QString refusal = SaveRefusal(pane, true, m_EditCheck);
    // The comparison with the texts as read comes second, so a refusal by the coupon rules is the
    // one shown when both apply.
    if (refusal.isEmpty()) refusal = mCouponRead.Refusal(CouponTexts(pane));
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, this);
        return SaveOutcome::Kept;
    }
    if (!AskYesNo(QStringLiteral("쿠폰을 수정하시겠습니까?"), this)) return SaveOutcome::Declined;
    // The coupon the pane was loaded with, whatever was opened on another tab since.
    return SaveOutcomeOf(SendChange(QStringLiteral("Update_쿠폰설정"), kUpdatePath, UpdateBody(mCouponShown, SaveRecord(pane)),
                                    QString(),
                                    {QStringLiteral("수정완료!"),
                                     QStringLiteral("쿠폰이 수정되었는지 쿠폰 목록을 확인한 뒤 다시 시도해주세요.")}));
}

// Declined can't come from here, as the callers return it before sending. Every outcome other than
// Done and Unknown counts as Kept, leaving the pane for another try.
frm포인트쿠폰::SaveOutcome frm포인트쿠폰::SaveOutcomeOf(ChangeOutcome sent) {
    switch (sent) {
    case ChangeOutcome::Done: return SaveOutcome::Sent;
    case ChangeOutcome::Unknown: return SaveOutcome::Unknown;
    default: return SaveOutcome::Kept;
    }
}

// ---- the pick lists --------------------------------------------------------------------------

bool frm포인트쿠폰::쿠폰_채우기() {
    bool ok = true;
    try {
        ShowWait();
        // Load_쿠폰 is called once and the four lists are then filled from the shared gCouponTable,
        // so they offer the same coupons.
        const bool loaded = Load_쿠폰();
        HideWait();
        // Empty after a successful read, which also wipes the unread notice an earlier failed try
        // left in the lists.
        const QString placeholder = loaded ? QString() : QString::fromUtf8(policy_lists::kPicksUnreadPlaceholder);
        for (QComboBox* list : {cob쿠폰, cob추천인_쿠폰, cob피추천인_쿠폰, cobE쿠폰}) {
            // Without an answer the lists keep what they offer; one never filled says why it is empty.
            if (!mCouponPicksFilled) list->setPlaceholderText(placeholder);
            if (!loaded) continue;
            policy_lists::FillCouponPickList(*list, gCouponTable);
            ComboDisplayNo2(this, list, 20);
        }
        if (!loaded) return false;
        // Reached only when all four lists were filled; an exception midway leaves the flag as it
        // was. Once true it stays true through later failed reads, as the lists keep their items.
        mCouponPicksFilled = true;
    } catch (const RaisedError& e) {
        gUtility().ReportError(FormatErrorLine(kScreen, QStringLiteral("쿠폰_채우기"), 0, int(e.number), e.description), 3, 2);
        ok = false;
    } catch (const std::exception& e) {
        gUtility().ReportError(FormatErrorLine(kScreen, QStringLiteral("쿠폰_채우기"), 0, 0, QString::fromUtf8(e.what())), 3, 2);
        ok = false;
    }
    // Needed for the exception paths, where the HideWait after the load may have been skipped.
    HideWait();
    return ok;
}
