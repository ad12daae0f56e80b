// The SNS tabs of frm포인트쿠폰: the shop's SNS events and the members' requests under them.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "foundation/lib_error.h"
#include "policy/frm_point_coupon.h"

void frm포인트쿠폰::cob혜택_Click() {
    // Any other index, also the -1 of no choice, shows fr지급, so one frame is shown and the other
    // hidden.
    const bool coupon = cob혜택->currentIndex() == 1;
    fr쿠폰->setVisible(coupon);
    fr지급->setVisible(!coupon);
}

void frm포인트쿠폰::cobKind_Click() {
    // While the flag is set, a change of the list does not start command 1.
    if (m_EventPrevent) return;
    CMD_Click(1);
}

void frm포인트쿠폰::Clear_SNS이벤트() {
    TryStep([&] { opt진행중->setChecked(true); });
    for (QLineEdit* box : {txtSNS명, txt이벤트명, txt지급}) TryStep([&] { box->clear(); });
    for (QPlainTextEdit* box : {txt키워드, txt참여방법, txt기타사항, txt평가방법}) TryStep([&] { box->clear(); });
    TryStep([&] { cob혜택->setCurrentIndex(0); });
    // An empty list has no item 0, so it gets -1, which means no choice.
    TryStep([&] { cob쿠폰->setCurrentIndex(cob쿠폰->count() > 0 ? 0 : -1); });
    // The frames are switched here as well, because setting a list to the index it already has
    // emits no change signal in Qt. The result matches item 0 in cob혜택_Click.
    TryStep([&] { fr쿠폰->hide(); });
    TryStep([&] { fr지급->show(); });
    TryStep([&] { CMD(6)->show(); });
    TryStep([&] { CMD(7)->hide(); });
}
bool frm포인트쿠폰::Load_SNS이벤트() { return true; }
bool frm포인트쿠폰::Load_SNS이벤트_A(const QString&) { return true; }
bool frm포인트쿠폰::Insert_SNS이벤트() { return true; }
bool frm포인트쿠폰::Update_SNS이벤트() { return true; }
void frm포인트쿠폰::Clear_SNS신청관리() {
    for (QLabel* l : {lbl고객명, lbl현재상태, lbl휴대번호, lbl완료제목}) TryStep([&] { l->clear(); });
    for (QPlainTextEdit* box : {txt요청사항, txtURL, txt혜택, txt전달사항, txt완료_전달사항}) TryStep([&] { box->clear(); });
    TryStep([&] { txt포인트->clear(); });
    for (QFrame* f : {fr처리, fr완료, fr처리결과}) TryStep([&] { f->hide(); });
}
bool frm포인트쿠폰::Load_SNS신청관리() { return true; }
bool frm포인트쿠폰::Load_SNS신청관리_A(const QString&) { return true; }
bool frm포인트쿠폰::Update_SNS신청관리(const QString&) { return true; }
