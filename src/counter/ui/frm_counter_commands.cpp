// The counter screen's commands beside the day journal: the member dialogs, withdrawal, the
// confirmation code, completing a purchase, the day list, cancellations, the registration
// hand-off and the tablet poll.
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "counter/counter_cancel.h"
#include "counter/counter_journal.h"
#include "counter/counter_requests.h"
#include "counter/counter_rules.h"
#include "counter/ui/frm_counter.h"
#include "counter/lib_mvk.h"
#include "foundation/app_globals.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/window_effects.h"
#include "ledgers/ui/frm_coupon_gift.h"
#include "ledgers/ui/frm_held_coupons.h"
#include "ledgers/ui/frm_point_gift.h"
#include "ledgers/ui/frm_point_ledger.h"
#include "ledgers/ui/frm_point_purchase.h"
#include "ledgers/ui/frm_use_history.h"
#include "members/ui/frm_member_edit.h"
#include "members/ui/frm_register_method.h"
#include "members/ui/frm_register_shop.h"
#include "members/ui/frm_register_sms.h"
#include "foundation/ui/member_withdrawal.h"
#include "platform/settings_store.h"
#include "messaging/ui/frm_member_sms.h"
#include "platform/ui/spread_grid.h"
#include "foundation/ui/main_window_link.h"
#include "foundation/ui/member_dialogs.h"

namespace {
const QString kScreen = QString::fromUtf8(kJournalOwner);
const QString kSuffixBooking = QStringLiteral("_WinHttp_2");
const QString kSuffixPoll = QStringLiteral("_WinHttp_1");
// A code message that may have gone out: a second one is not sent blindly.
const QString kCodeNoAnswer = QStringLiteral("회원의 휴대폰에 인증번호가 왔는지 확인한 뒤 다시 시도해주세요.");

// A change whose answer never came may have been made: the member's card shows what the service
// holds now and the pick is forgotten, so the same change is not one press away.
void ReadWhatTheServiceHolds(frm적립사용& f, const QString& numt) {
    f.Clear_회원정보();
    f.m_CheckNum = numt;
    f.LoadMemberCard(numt);
}

// The balance counters of the main window, when one is there to show them.
void ShowPollBalance(qint32 balance) { ShowMainSmsBalance(balance); }

// The day grid's rows as texts by column, for the rules that look at other rows.
QVector<QStringList> DayRows(const SpreadGrid& g) {
    QVector<QStringList> rows;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        QStringList cells;
        for (int c = 0; c <= 19; ++c) cells << (c == 0 ? QString() : g.Text(c, r));
        rows << cells;
    }
    return rows;
}

// One cancellation request under the wait picture, logged with the cancellation's lines.
HttpReply CancelPost(ScreenBase& screen, const QString& proc, const char* path, const RequestBody& body) {
    return screen.WithWait([&] { return PostLogged(proc, QString::fromUtf8(path), body, kSuffixBooking); });
}

// The journal row a cancellation works on, as the day grid holds it.
struct PickedEntry {
    int row = 0;
    qint64 id = 0;
    qint32 kind = 0;
    QString numt, phone, points, cashback, copName;
};
// cells by grid column, as the day list or the journal holds the row.
PickedEntry PickedFrom(const QStringList& cells, int row) {
    PickedEntry e;
    e.row = row;
    e.id = cells.value(1).toLongLong();  // a row kept beside the journal has a wide negative key
    e.kind = ToLongValue(cells.value(6));
    e.phone = cells.value(4);
    e.numt = cells.value(7);
    e.points = cells.value(12);
    e.cashback = cells.value(13);
    e.copName = cells.value(15);
    return e;
}
PickedEntry Picked(const SpreadGrid& g, int row) {
    QStringList cells;
    for (int c = 0; c <= 19; ++c) cells << (c == 0 ? QString() : g.Text(c, row));
    return PickedFrom(cells, row);
}
}  // namespace

// ---- member dialogs (0-5, 7, 8) ---------------------------------------------------------------

void frm적립사용::Cmd회원대화상자(int i) {
    const QString num = m_CheckNum;
    switch (i) {
    case 0:
        OpenMemberDialog<frmMvk회원수정>(*this, [&](frmMvk회원수정& d) {
            d.pht->setText(num);
            d.lbl전화->setText(lbl전화->text());
        });
        Load_회원(m_CheckNum);
        break;
    case 1:
        OpenMemberDialog<frmMvk포인트증정>(*this, [&](auto& d) { d.pht->setText(num); });
        Load_회원(m_CheckNum);
        break;
    case 2:
        OpenMemberDialog<frmMvk포인트구매>(*this, [&](auto& d) { d.pht->setText(num); });
        Load_회원(m_CheckNum);
        break;
    case 3:
        OpenMemberDialog<frmMvk쿠폰증정>(*this, [&](auto& d) { d.pht->setText(num); });
        LoadMemberCard(m_CheckNum);
        break;
    case 4: OpenMemberDialog<frmMvk보유쿠폰>(*this, [&](auto& d) { d.pht->setText(num); }); break;
    case 5: OpenMemberDialog<frmMvk보유포인트>(*this, [&](auto& d) { d.pht->setText(num); }); break;
    case 7:
        OpenMemberDialog<frmMvk문자전송>(*this, [&](frmMvk문자전송& d) {
            d.m_CalleeNO = lbl전화->text();
            d.phonet->setText(lbl전화->text());
            d.numt->setText(num);
        });
        break;
    case 8: OpenMemberDialog<frmMvk사용내역>(*this, [&](auto& d) { d.pht->setText(num); }); break;
    default: break;
    }
}

// ---- withdrawal (9) ---------------------------------------------------------------------------

void frm적립사용::Cmd회원탈퇴() {
    m_WithdrawDone = false;
    회원탈퇴_처리(kScreen, m_CheckNum, m_WithdrawDone, this);
    if (!m_WithdrawDone) return;
    // The screen goes; the command bar's next opening loads a fresh one.
    if (CMD(9)) CMD(9)->setEnabled(true);
    if (Loop_Timer) Loop_Timer->stop();
    CloseWorkScreen(this);
}

// ---- confirmation code (11) -------------------------------------------------------------------

void frm적립사용::Cmd인증번호전송() {
    if (!txt입력[4]->text().isEmpty()) 쿠폰_체크해제();
    인증번호_전송();
}

bool frm적립사용::인증번호_전송() {
    Trap(kScreen, QStringLiteral("인증번호_전송"), [&] {
        if (!AskYesNo(QStringLiteral("인증번호를 전송하시겠습니까?"), this)) return;
        const HttpReply first = PostLogged(QStringLiteral("인증번호_전송(1)"), QString::fromUtf8(kConfirmSendPath),
                                           ConfirmSendBody(m_CheckNum));
        HttpReply told = first;
        ChangeOutcome outcome = ReadChange(first, ConfirmSendSigns()).outcome;
        // "있음" is tested before "성공": a code went out already.
        if (CodeSentBefore(first)) {
            if (!AskYesNo(QStringLiteral("이미 전송내역이 있습니다.\r\n재전송하시겠습니까?"), this)) return;
            // The resend's answer names no word: it went out unless it says otherwise.
            told = PostLogged(QStringLiteral("인증번호_전송(2)"), QString::fromUtf8(kConfirmResendPath),
                              ConfirmResendBody(lbl전화->text()));
            outcome = OutcomeWithoutSuccessWord(told);
        }
        const QString failed = QStringLiteral("실패! 다시 시도해주세요.");
        if (TellOutcome(this, outcome, {.whereToLook = kCodeNoAnswer, .refused = failed, .notReached = failed}, told) ==
            ChangeOutcome::Done) {
            DoEvents();
            if (txt입력[5]->isVisible()) txt입력[5]->setFocus();
        }
    });
    return true;
}

// ---- complete the purchase (12) ---------------------------------------------------------------

JournalPurchase frm적립사용::PurchaseOnScreen() const {
    JournalPurchase p;
    p.numt = m_CheckNum;
    p.phoneCaption = lbl전화->text();
    p.amount = txt입력[0]->text();
    p.cash = txt입력[1]->text();
    p.card = txt입력[2]->text();
    p.cashReceipt = txt입력[3]->text();
    p.pointsBox = txt입력[4]->text();
    p.savePoint = gMvk_SavePoint;
    p.usePoint = gMvk_UsePoint;
    p.couponNum = gMvk_CouponNum;
    p.couponName = gMvk_CouponName;
    p.couponDiscount = gMvk_CouponDiscount;
    return p;
}

void frm적립사용::Cmd계산완료() {
    SaveSetting(QStringLiteral("Zorvel"), QStringLiteral("MVK_Confirm"), QStringLiteral("Type"), QString::number(m_ConfirmType));
    if (m_CheckNum.isEmpty()) return;
    const QString boxes[5] = {txt입력[0]->text(), txt입력[1]->text(), txt입력[2]->text(), txt입력[3]->text(), txt입력[4]->text()};
    const QString refusal = CompletionRefusal(boxes, gMvk_UsePoint, gMvk_CouponNum);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, this);
        return;
    }
    // A booking whose points could not be worked out would carry an earlier calculation's.
    if (gMvkTx.failed) {
        ShowMessage(QString::fromUtf8(kPointsNotComputed), this);
        return;
    }
    // What is booked and journalled is what the screen holds now: the wait lets events run.
    JournalPurchase p = PurchaseOnScreen();
    const QString confirm = gMvk_ConfirmText;
    const QString payType = CounterPayType(p.cash, p.card, p.cashReceipt);
    const QString pointsText = p.usePoint == 0 ? QString() : QString::number(p.usePoint);
    const qint32 total = ToLongValue(p.cash) + ToLongValue(p.card) + ToLongValue(p.cashReceipt);
    const QString call = MvkSavingUseCallText(p.numt, payType, p.couponNum, pointsText, confirm, total);
    // Noted before it goes out: a program that ends during the wait says so at its next start.
    if (!JournalNoteBooking(p, call))
        LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->계산완료 ") + JournalBookingPath());
    HttpReply exchange;
    MVK_적립_사용(p.numt, payType, p.couponNum, pointsText, confirm, total, &exchange);
    // What the booking says is the marker that decided; one that tells nothing is told as such.
    const ChangeReading reading = ReadChange(exchange, MvkSavingUseSigns());
    const ChangeOutcome outcome = reading.outcome;
    const QString result = MvkSavingUseMarkerText(reading.marker);
    if (outcome == ChangeOutcome::Done) {
        LogWrite(QStringLiteral("계산완료-적립/사용 성공 ... ") + call);
        p.moment = QDateTime::currentDateTime();
        const JournalKeeping kept = MDB_적립_사용(p);
        JournalBookingAnswered();
        Clear_입력();
        Clear_회원정보();
        m_CheckNum = p.numt;
        LoadMemberCard(m_CheckNum);
        lbl메시지->clear();
        CMD_Click(14);
        if (kept != JournalKeeping::Written) ShowMessage(JournalKeepingMessage(kept), this);
        return;
    }
    JournalBookingAnswered();
    LogWriteLines(QStringLiteral("계산완료-적립/사용 실패!!! ... ") + LogEscaped(call) + QStringLiteral("\r\n") +
                  LogEscaped(result));
    if (outcome == ChangeOutcome::Unknown) {
        // The booking may have been taken: the card shows what the service holds now and the
        // boxes are empty, so the same purchase is not one press away. Nothing is journalled.
        Clear_입력();
        ReadWhatTheServiceHolds(*this, p.numt);
    }
    TellOutcome(this, outcome,
                {.whereToLook = WhereToLookAfter(QStringLiteral("적립/사용이"), QStringLiteral("포인트를")), .refused = result},
                exchange);
}

JournalKeeping frm적립사용::MDB_적립_사용(const JournalPurchase& p) { return JournalBookRows(JournalRowsOf(p)); }

// ---- the day list (14) ------------------------------------------------------------------------

void frm적립사용::Cmd날짜검색() { Load_MDB_적립_사용(); }

void frm적립사용::Load_MDB_적립_사용() {
    // The rows are read afresh: a pick of the old list names no row of the new one.
    ForgetJournalPick();
    SpreadGrid& g = *SPR[2];
    g.SetReDraw(false);
    g.SetMaxRows(0);
    QVector<JournalDayRow> rows;
    QString interrupted;
    // A journal that could not be read lists only the rows kept beside it: the list says so.
    lbl일지알림->setVisible(!JournalLoadDay(검색일->date(), rows, &interrupted));
    for (int n = 1; n <= rows.size(); ++n) {
        const JournalDayRow& r = rows[n - 1];
        g.SetMaxRows(n);
        for (int c = 1; c <= 19; ++c) {
            g.SetText(c, n, r.cells[c]);
            g.SetCellForeColor(c, n, r.colour);
        }
    }
    g.SetReDraw(true);
    TellInterruptedBookings(interrupted);
}

// ---- cancellation (15) ------------------------------------------------------------------------

namespace {

// Marks the entry cancelled and refreshes its member and the day list. A journal that does not
// take the change still shows the entry as cancelled (the server has undone it).
bool RecordCancel(frm적립사용& f, const PickedEntry& e, int kind, const QString& proc) {
    const bool ok = JournalSetKind(e.id, kind, proc);
    f.m_CheckNum = e.numt;
    f.LoadMemberCard(e.numt);
    f.CMD_Click(14);
    if (e.row >= 1 && e.row <= f.SPR[2]->MaxRows()) f.SPR[2]->SetActiveCell(2, e.row);
    return ok;
}

// What a cancellation request that did not go through says; false for one that did.
bool SaidCancelFailed(frm적립사용& f, const PickedEntry& e, const HttpReply& answer, const QString& subject,
                      const QString& object, const QString& refused) {
    const ChangeOutcome o = OutcomeOf(answer, CancelSigns());
    if (o == ChangeOutcome::Done) return false;
    if (o == ChangeOutcome::Unknown) ReadWhatTheServiceHolds(f, e.numt);
    TellOutcome(&f, o, {.whereToLook = WhereToLookAfter(subject, object), .refused = refused}, answer);
    return true;
}

// The accumulation of the entry, cancelled in the member's ledger. fromCouponCancel: asked and
// recorded by the coupon cancellation.
ChangeOutcome Save_적립_취소(frm적립사용& f, const PickedEntry& e, bool fromCouponCancel) {
    const std::optional<qint32> points = CancelAmount(e.points);
    if (!points) {
        ShowMessage(QString::fromUtf8(kCancelAmountRefused).arg(e.points), &f);
        return ChangeOutcome::Refused;
    }
    const qint32 amount = *points;
    const HttpReply ledger = CancelPost(f, QStringLiteral("Save_적립_취소(1)"), kMemberPointLoadPath, PointLedgerBody(e.numt));
    if (!ledger.ok()) {
        // Nothing was changed yet; an unanswered read is not an empty ledger.
        ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), &f);
        return ChangeOutcome::NotReached;
    }
    const QVector<MemberPointEntry> entries = ReadMemberPointEntries(ledger.text);
    if (entries.isEmpty()) {
        ShowMessage(QStringLiteral("적립 항목이 없습니다!(1)"), &f);
        return ChangeOutcome::Refused;
    }
    const QString num = LedgerEntryToCancel(entries, amount);
    if (num.isEmpty()) {
        ShowMessage(QStringLiteral("원래의 적립 항목을 찾을 수 없습니다!(2)"), &f);
        return ChangeOutcome::Refused;
    }
    const HttpReply state = CancelPost(f, QStringLiteral("Save_적립_취소(2)"), kLedgerStatePath, LedgerCancelBody(e.numt, num));
    const ChangeOutcome o = OutcomeOf(state, CancelSigns());
    if (fromCouponCancel) {
        // The coupon cancellation records the entry and says what is left to do by hand.
        if (o == ChangeOutcome::Unknown)
            TellOutcome(&f, o, {.whereToLook = WhereToLookAfter(QStringLiteral("적립 취소가"), QStringLiteral("포인트를"))}, state);
        return o;
    }
    if (SaidCancelFailed(f, e, state, QStringLiteral("적립 취소가"), QStringLiteral("포인트를"), QStringLiteral("적립 취소 실패!")))
        return o;
    RecordCancel(f, e, kJournalSavedCancelled, QStringLiteral("Save_적립_취소"));
    return o;
}

void Save_사용_취소(frm적립사용& f, const PickedEntry& e) {
    if (!CancelAmount(e.cashback)) {
        ShowMessage(QString::fromUtf8(kCancelAmountRefused).arg(e.cashback), &f);
        return;
    }
    const HttpReply r = CancelPost(f, QStringLiteral("Save_사용_취소"), kPointRefundPath, PointRefundBody(e.phone, e.cashback));
    if (SaidCancelFailed(f, e, r, QStringLiteral("사용 취소가"), QStringLiteral("포인트를"), RetryLaterText())) return;
    RecordCancel(f, e, kJournalUsedCancelled, QStringLiteral("Save_사용_취소"));
}

// The coupon is issued again and the points the purchase used are given back, each once per
// purchase (a purchase with a coupon may have written two rows); the row's accumulation is
// cancelled. Once the coupon is back the entry is recorded cancelled whatever follows, so
// nothing is ever given back twice; what did not go through is said, to be made up by hand.
void Save_쿠폰_취소(frm적립사용& f, const PickedEntry& e) {
    if (CouponReissuedWithSibling(DayRows(*f.SPR[2]), e.row - 1)) {
        LogWrite(QStringLiteral("Save_쿠폰() ... ") + e.copName + QStringLiteral(": 같은 구매의 쿠폰은 이미 재발급됨"),
                 kSuffixBooking);
    } else {
        const std::optional<QString> couponNum = CouponNumberForName(gCouponTable, e.copName);
        if (!couponNum) {
            ShowMessage(QStringLiteral("재발급할 같은 이름의 쿠폰이 없습니다!"), &f);
            return;
        }
        const HttpReply r = CancelPost(f, QStringLiteral("Save_쿠폰"), kCouponReissuePath, CouponReissueBody(e.phone, *couponNum));
        if (SaidCancelFailed(f, e, r, QStringLiteral("쿠폰 취소가"), QStringLiteral("쿠폰을"), RetryLaterText())) return;
        if (ToLongValue(e.cashback) > 0) {
            const HttpReply refund = CancelPost(f, QStringLiteral("Save_사용_취소"), kPointRefundPath,
                                                PointRefundBody(e.phone, e.cashback));
            const QString byHand = QStringLiteral("사용 포인트 반환 실패!\r\n\r\n포인트 증정으로 처리하세요.");
            TellOutcome(&f, OutcomeOf(refund, CancelSigns()),
                        {.whereToLook = QStringLiteral("사용 포인트 반환이 처리되었는지 회원의 포인트를 확인하고, "
                                                       "처리되지 않았으면 포인트 증정으로 처리하세요."),
                         .refused = byHand,
                         .notReached = byHand},
                        refund);
        }
    }
    // The coupon is back: what the accumulation's cancel could not do is made up by hand.
    if (!e.points.isEmpty() && e.points != QStringLiteral("0")) {
        const ChangeOutcome o = Save_적립_취소(f, e, true);
        if (o == ChangeOutcome::Refused || o == ChangeOutcome::NotReached)
            ShowMessage(QStringLiteral("적립 취소 실패!\r\n\r\n포인트 증정으로 처리하세요."), &f);
    }
    RecordCancel(f, e, kJournalCouponCancelled, QStringLiteral("Save_쿠폰_취소"));
}
}  // namespace

void frm적립사용::Cmd사용취소() {
    SpreadGrid& g = *SPR[2];
    if (m_PickedJournalRow < 1 || m_PickedJournalRow > g.MaxRows()) {
        ShowMessage(QStringLiteral("취소할 것을 선택하지 않았습니다!"), this);
        return;
    }
    // Everything the cancellation sends is read from the picked row now, before any wait.
    PickedEntry e = Picked(g, m_PickedJournalRow);
    g.SetActiveCell(qMax(1, g.ActiveCol()), e.row);
    if (e.kind > 2) {
        ShowMessage(QStringLiteral("이미 취소된 것입니다!"), this);
        return;
    }
    static const char* const kQuestions[3] = {"포인트 적립을 취소하시겠습니까?", "포인트 사용을 취소하시겠습니까?",
                                              "쿠폰 사용을 취소하시겠습니까?"};
    if (e.kind < 0 || !AskYesNo(QString::fromUtf8(kQuestions[e.kind]), this)) return;
    // The list may be stale (another client on this folder cancelled the row meanwhile): what
    // goes out is the row as the journal holds it now.
    bool unread = false;
    const std::optional<JournalDayRow> now = JournalRowNow(e.id, &unread);
    if (unread) {
        ShowMessage(QString::fromUtf8(kCancelJournalUnread), this);
        return;
    }
    if (!now || now->kind != e.kind || now->cells.value(7) != e.numt) {
        ShowMessage(now && now->kind > 2 ? QStringLiteral("이미 취소된 것입니다!") : QString::fromUtf8(kCancelRowChanged), this);
        CMD_Click(14);
        return;
    }
    e = PickedFrom(now->cells, e.row);
    if (e.kind == 0)
        Save_적립_취소(*this, e, false);
    else if (e.kind == 1)
        Save_사용_취소(*this, e);
    else
        Save_쿠폰_취소(*this, e);
}

// ---- registration of a number without a member ------------------------------------------------

namespace {
// Runs the search for text from inside the search command (whose button the dispatcher holds
// disabled).
void SearchAgain(frm적립사용& f, const QString& text) {
    f.txt검색어->setText(text);
    f.CMD(10)->setEnabled(true);
    f.CMD_Click(10);
}
}  // namespace

void frm적립사용::회원등록_연결(const QString& searched) {
    OpenMemberDialog<frm회원등록_방법선택>(*this, [&](frm회원등록_방법선택& d) {
        d.m_PhoneNum = searched;
        d.m_RegKindTarget = &m_Cust_Reg_Kind;
    });
    switch (m_Cust_Reg_Kind) {
    case 1: {
        frmMvk회원등록_문자 dlg;
        dlg.m_FirstActivated = true;
        dlg.PhoneT->setText(searched);
        dlg.PerCashT->setText(QString::number(gMvkPointRateCash));
        dlg.percardt->setText(QString::number(gMvkPointRateCard));
        dlg.percashcardt->setText(QString::number(gMvkPointRateCashCard));
        dlg.pastsavingt->setText(QString());
        dlg.ShowModal();
        break;
    }
    case 2: {
        frmMvk회원등록_매장 dlg;
        dlg.m_FirstActivated = true;
        dlg.txt번호->setText(searched);
        dlg.ShowModal();
        // The new member comes up as after a number-only registration.
        if (dlg.Registered()) SearchAgain(*this, PhoneDigits(dlg.txt번호->text()));
        break;
    }
    case 3: {
        const HttpReply r = WithWait([&] {
            return PostLogged(QStringLiteral("휴대폰_가입"), QString::fromUtf8(kPhoneOnlyRegisterPath),
                              PhoneOnlyRegisterBody(searched), QStringLiteral("_WinHttp_4"));
        });
        // Without an answer the number may be registered now: it is not offered again blindly.
        const QString failed = QStringLiteral("등록 실패!\r\n잠시 후 다시 이용해주세요.");
        if (TellOutcome(this, OutcomeOf(r, QStringLiteral("성공")),
                        {.whereToLook = QStringLiteral("번호를 다시 조회하여 등록되었는지 확인해주세요."),
                         .refused = failed,
                         .notReached = failed},
                        r) == ChangeOutcome::Done)
            SearchAgain(*this, searched);
        break;
    }
    default: break;
    }
}

// ---- tablet poll ------------------------------------------------------------------------------

void frm적립사용::Loop_Timer_Timer() {
    // Nobody signed in: nothing is asked, and the poll stays off until a sign-in opens a screen.
    if (gLoginID.isEmpty()) {
        if (Loop_Timer) Loop_Timer->stop();
        return;
    }
    if (LoopTimerDoing) {
        LogWrite(QStringLiteral("Loop_Timer_Timer() ... LoopTimerDoing ... Exit"));
        return;
    }
    // A command, key, wait or dialog is running (the tick runs in its wait): a tablet request
    // would replace the member it works on. The request waits for a later tick.
    if (IsBusy()) return;
    LoopTimerDoing = true;
    ++mPollCount;
    HttpReply exchange;
    // A logout while the poll waits closes the screen: the poll then does nothing more.
    const QPointer<frm적립사용> self(this);
    const auto signedOut = [&] {
        if (self && !gLoginID.isEmpty()) return false;
        if (self) LoopTimerDoing = false;
        return true;
    };
    // The poll's own wait drops no input: with a slow service the clerk's clicks would be
    // lost most of the time. A command that ran meanwhile makes its answer stale: it is
    // dropped, and the next tick asks again (nothing was acknowledged).
    const quint64 inputBefore = InputGeneration();
    Trap(kScreen, QStringLiteral("Loop_Timer_Timer"), [&] {
        const QString url = ServiceUrl(QString::fromUtf8(kPollPath));
        const RequestBody body;
        {
            const BackgroundRequests background;
            exchange = GetWinHttpEx(url, body.text());
        }
        if (signedOut()) return;
        const QString pacing = PollPacingLine(mPollCount, url, body.masked(), exchange.text);
        if (!pacing.isEmpty()) LogWrite(pacing, kSuffixPoll);
    });
    if (signedOut()) return;
    if (inputBefore != InputGeneration() || IsBeingDeleted(this)) {
        LoopTimerDoing = false;
        return;
    }
    // Neither a balance nor a tablet's request is taken from a redirect's or an error status's
    // page. An unanswered poll is no zero balance: the counters keep what they showed.
    const QString reply = exchange.page();
    if (const std::optional<qint32> balance = PollBalance(reply); exchange.ok() && balance) ShowPollBalance(*balance);
    for (const QString& record : SplitTaggedRecords(reply, QStringLiteral("menubrrs"))) {
        LogWrite(QStringLiteral("적립/사용:TotalCheck ... ") + record, kSuffixPoll);
        const SavingAlarmRow row = ReadSavingAlarmRow(record);
        if (row.type != QStringLiteral("적립")) continue;
        Loop_Timer->stop();
        const QString ackUrl = ServiceUrl(QString::fromUtf8(kPollAckPath));
        const RequestBody ack = PollAckBody(row.nums);
        const QString ackReply = GetWinHttpEx(ackUrl, ack.text()).text;
        if (signedOut()) return;
        LogWrite(QStringLiteral("적립/사용:Loop_Timer(2) ... ") + ackUrl + QLatin1Char('?') + ack.masked() +
                     QStringLiteral(" → ") + ackReply,
                 kSuffixPoll);
        txt검색어->setText(row.phone);
        CMD_Click(10);
        break;
    }
    LoopTimerDoing = false;
    // The screen may have gone while the search ran (a withdrawal closes it).
    if (Loop_Timer && !Loop_Timer->isActive()) Loop_Timer->start();
}
