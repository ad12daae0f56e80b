// The SNS tabs of frm포인트쿠폰: the shop's SNS events and the members' requests under them.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "foundation/lib_error.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/typed_boxes.h"
#include "platform/ui/spread_grid.h"
#include "policy/ui/frm_point_coupon.h"
#include "policy/ui/policy_lists.h"

using namespace sns_policy;

namespace {
const QString kScreen = QStringLiteral("frm포인트쿠폰");
}  // namespace

// ---- SNS events ----------------------------------------------------------------------------

void frm포인트쿠폰::cob혜택_Click() {
    const bool coupon = cob혜택->currentIndex() == 1;
    fr쿠폰->setVisible(coupon);
    fr지급->setVisible(!coupon);
}

void frm포인트쿠폰::Clear_SNS이벤트() {
    TryStep([&] { opt진행중->setChecked(true); });
    for (QLineEdit* box : {txtSNS명, txt이벤트명, txt지급}) TryStep([&] { box->clear(); });
    for (QPlainTextEdit* box : {txt키워드, txt참여방법, txt기타사항, txt평가방법}) TryStep([&] { box->clear(); });
    TryStep([&] { cob혜택->setCurrentIndex(0); });
    TryStep([&] { cob쿠폰->setCurrentIndex(cob쿠폰->count() > 0 ? 0 : -1); });
    policy_lists::KeepWantedCoupon(*cob쿠폰, QString());
    TryStep([&] { fr쿠폰->hide(); });
    TryStep([&] { fr지급->show(); });
    TryStep([&] { CMD(6)->show(); });
    TryStep([&] { CMD(7)->hide(); });
    mEventShown.clear();
}

EventPane frm포인트쿠폰::ReadEventPane() const {
    EventPane p;
    p.inUse = opt진행중->isChecked();
    p.urlUsed = opt사용->isChecked();
    p.snsName = txtSNS명->text();
    p.eventName = txt이벤트명->text();
    p.benefit = cob혜택->currentIndex();
    p.couponNumber = policy_lists::ChosenCouponNumber(*cob쿠폰);
    p.detail = txt지급->text();
    p.keyWord = BoxText(txt키워드);
    p.howT = BoxText(txt참여방법);
    p.etcT = BoxText(txt기타사항);
    p.howT2 = BoxText(txt평가방법);
    return p;
}

void frm포인트쿠폰::ShowEventPane(const EventPane& p) {
    TryStep([&] { txtSNS명->setText(p.snsName); });
    TryStep([&] { txt이벤트명->setText(p.eventName); });
    TryStep([&] { Choose(cob혜택, p.benefit); });
    TryStep([&] {
        if (p.benefit == 1) {
            // A coupon the table no longer holds shows none, so a save asks for one.
            policy_lists::KeepWantedCoupon(*cob쿠폰, p.couponNumber);
            cob쿠폰->setCurrentIndex(policy_lists::CouponItemOf(*cob쿠폰, p.couponNumber, false));
        } else
            txt지급->setText(p.detail);
    });
    TryStep([&] { SetBoxText(txt키워드, p.keyWord); });
    TryStep([&] { SetBoxText(txt참여방법, p.howT); });
    TryStep([&] { SetBoxText(txt기타사항, p.etcT); });
    TryStep([&] { SetBoxText(txt평가방법, p.howT2); });
    TryStep([&] { (p.urlUsed ? opt사용 : opt미사용)->setChecked(true); });
    TryStep([&] { (p.inUse ? opt진행중 : opt진행중지)->setChecked(true); });
}

bool frm포인트쿠폰::Load_SNS이벤트() {
    return LoadListInto(0, QStringLiteral("Load_SNS이벤트"), kEventListPath, RequestBody().text(), EventListRows);
}

bool frm포인트쿠폰::Load_SNS이벤트_A(const QString& num) {
    return Trap(kScreen, QStringLiteral("Load_SNS이벤트_A"), [&] {
        Clear_SNS이벤트();
        QString reply;
        // Without an answer the pane stays empty in registration mode.
        if (!Exchange(QStringLiteral("Load_SNS이벤트_A"), kEventOnePath, RequestBody().add(QStringLiteral("numt"), num).text(),
                      reply, policy_lists::kNoConnection))
            return;
        mEventShown = num;
        EventPane pane = ReadEventPane();
        ApplyOneEvent(reply, pane);
        ShowEventPane(pane);
        mEventRead.Clear();
        mEventRead.Read(EventTexts(pane));
        const std::pair<QWidget*, const char*> boxes[] = {{txtSNS명, "SNS명"},       {txt이벤트명, "이벤트명"},
                                                          {txt지급, "지급"},         {txt키워드, "키워드"},
                                                          {txt참여방법, "참여방법"}, {txt기타사항, "기타사항"},
                                                          {txt평가방법, "평가방법"}};
        for (const auto& [box, what] : boxes) WatchBox(mEventRead, box, QString::fromUtf8(what));
        CMD(6)->hide();
        CMD(7)->show();
    });
}

bool frm포인트쿠폰::Insert_SNS이벤트() {
    return Trap(kScreen, QStringLiteral("Insert_SNS이벤트"), [&] {
        const EventPane pane = ReadEventPane();
        if (RefusedUnread(true, pane.benefit == 1)) return;
        const QString refusal = EventSaveRefusal(pane);
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        if (!AskYesNo(QStringLiteral("SNS이벤트를 등록 하시겠습니까?"), this)) return;
        // No word of the service is known for an event: any answer but a refusal is one made.
        const ChangeOutcome sent = SendChange(QStringLiteral("Insert_SNS이벤트"), kEventInsertPath, InsertEventBody(pane),
                                              QString(),
                                              {QStringLiteral("등록 완료!"),
                                               QStringLiteral(
                                                   "SNS 이벤트가 등록되었는지 이벤트 목록을 확인한 뒤 다시 시도해주세요.")});
        // Refused or never sent: the pane stays for another try.
        if (sent == ChangeOutcome::Refused || sent == ChangeOutcome::NotReached) return;
        // An event that may have been registered starts over, so it is never sent twice.
        Clear_SNS이벤트();
        Load_SNS이벤트();
    });
}

bool frm포인트쿠폰::Update_SNS이벤트() {
    return Trap(kScreen, QStringLiteral("Update_SNS이벤트"), [&] {
        const EventPane pane = ReadEventPane();
        if (RefusedUnread(true, pane.benefit == 1)) return;
        QString refusal = EventSaveRefusal(pane);
        if (refusal.isEmpty()) refusal = mEventRead.Refusal(EventTexts(pane));
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        if (!AskYesNo(QStringLiteral("SNS이벤트를 수정 하시겠습니까?"), this)) return;
        // The event the pane was loaded with, whatever was opened on another tab since.
        const QString body = UpdateEventBody(mEventShown, pane);
        const ChangeOutcome sent = SendChange(QStringLiteral("Update_SNS이벤트"), kEventUpdatePath, body, QString(),
                                              {QStringLiteral("수정 완료!"),
                                               QStringLiteral(
                                                   "SNS 이벤트가 수정되었는지 이벤트 목록을 확인한 뒤 다시 시도해주세요.")});
        if (sent == ChangeOutcome::Done) Clear_SNS이벤트();
        // A change without an answer stays in the pane: sending it again changes nothing.
        if (sent != ChangeOutcome::Refused && sent != ChangeOutcome::NotReached) Load_SNS이벤트();
    });
}

// ---- SNS requests --------------------------------------------------------------------------

void frm포인트쿠폰::cobKind_Click() {
    if (m_EventPrevent) return;
    CMD_Click(1);
}

void frm포인트쿠폰::Clear_SNS신청관리() {
    m_RequestMemberNum.clear();
    mRequestShown.clear();
    for (QLabel* l : {lbl고객명, lbl현재상태, lbl휴대번호, lbl완료제목}) TryStep([&] { l->clear(); });
    for (QPlainTextEdit* box : {txt요청사항, txtURL, txt혜택, txt전달사항, txt완료_전달사항}) TryStep([&] { box->clear(); });
    TryStep([&] { txt포인트->clear(); });
    for (QFrame* f : {fr처리, fr완료, fr처리결과}) TryStep([&] { f->hide(); });
}

bool frm포인트쿠폰::Load_SNS신청관리() {
    const RequestBody body = RequestBody().add(QStringLiteral("checktext"), cobKind->currentText());
    return LoadListInto(1, QStringLiteral("Load_SNS신청관리"), kRequestListPath, body.text(), RequestListRows);
}

bool frm포인트쿠폰::Load_SNS신청관리_A(const QString& num) {
    return Trap(kScreen, QStringLiteral("Load_SNS신청관리_A"), [&] {
        Clear_SNS신청관리();
        QString reply;
        if (!Exchange(QStringLiteral("Load_SNS신청관리_A"), kRequestOnePath,
                      RequestBody().add(QStringLiteral("snsnum"), num).text(), reply, policy_lists::kNoConnection))
            return;
        mRequestShown = num;
        const SNSRequestRecord r = ReadOneRequest(reply);
        const RequestFrames f = FramesFor(r.YN, r.Gift);
        TryStep([&] {
            fr처리->setVisible(f.process);
            CMD(8)->setEnabled(f.processEnabled);
            fr처리결과->setVisible(f.result);
            if (f.result) lbl지급결과->setText(ResultText(r.YN, r.comment, r.Finish));
            if (f.complete) {
                lbl완료제목->setText(f.completeTitle);
                B_fr포인트->setVisible(f.points);
                fr완료->show();
            }
        });
        m_RequestMemberNum = r.numm;
        TryStep([&] { lbl현재상태->setText(f.stateText); });
        TryStep([&] { lbl고객명->setText(r.name); });
        TryStep([&] { lbl휴대번호->setText(r.phone); });
        TryStep([&] { SetBoxText(txt요청사항, FromLineBreakMarker(r.etc)); });
        TryStep([&] { SetBoxText(txtURL, r.url); });
        TryStep([&] { SetBoxText(txt혜택, BenefitText(reply)); });
    });
}

bool frm포인트쿠폰::Update_SNS신청관리(const QString& action) {
    return Trap(kScreen, QStringLiteral("Update_SNS신청관리"), [&] {
        // The shop's message: the processing box, or for a completion the box under its title.
        const bool processing = action == QStringLiteral("처리") || action == QStringLiteral("거절");
        const QString comment = BoxText(processing ? txt전달사항 : txt완료_전달사항);
        const QString refusal = StateChangeRefusal(comment, txt포인트->text(), action);
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        const QString body = StateChangeBody(mRequestShown, m_RequestMemberNum, comment, txt포인트->text(), action);
        // Done says nothing: the list read again shows the new state.
        const ChangeOutcome sent = SendChange(
            QStringLiteral("Update_SNS신청관리"), kStateChangePath, body, StateChangeSigns(action),
            {QString(), QStringLiteral("신청이 처리되었는지 신청 목록에서 상태를 확인한 뒤 다시 시도해주세요.")});
        // Refused or never sent: nothing changed, the pane stays for another try.
        if (sent == ChangeOutcome::Refused || sent == ChangeOutcome::NotReached) return;
        // Done, or perhaps done (a completion sent again would give its benefit twice): the pane
        // offers nothing until the request is opened again in its new state.
        Clear_SNS신청관리();
        Load_SNS신청관리();
    });
}
