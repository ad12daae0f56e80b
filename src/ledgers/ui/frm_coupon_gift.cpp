/*
 * Fills a combo box with the shop's coupon names and a hidden list with their numbers, then sends
 * the number at the chosen place to the member in pht. The lists are read at first activation; the
 * single command checks them, asks and posts the gift. m_listRead ties the two steps together:
 * without a successful read nothing can be sent.
 */
#include "ledgers/ui/frm_coupon_gift.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>

#include "ledgers/ledger_gifts.h"
#include "foundation/ui/service_wait.h"

namespace {
const QString kName = QStringLiteral("frmMvk쿠폰증정");
}

frmMvk쿠폰증정::frmMvk쿠폰증정() : MemberDialogFrame("frmMvk쿠폰증정") {
    AddCaptionRow(40, 90, 410, 47, QStringLiteral("쿠 폰"), 57);
    cob쿠폰 = new QComboBox(this);
    cob쿠폰->setObjectName(QStringLiteral("cob쿠폰"));
    cob쿠폰->setGeometry(105, 97, 341, 35);
    cob쿠폰->setFont(ScreenFont(15.75));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(0, 295, 137, 194);
    List1->hide();
    AddFrameCmd(0, QStringLiteral("쿠폰 증정"), 40, 160, 410, 68, 20.25);
    pht = AddHiddenLabel("pht", 624, 160);
    Form_Load();
}

// False means the shop has no coupons and Unload was already called, so the focus is left alone.
// After a failed read the result is true and the dialog stays open.
void frmMvk쿠폰증정::OnFirstActivate() {
    if (!WithWait([&] { return Load_쿠폰(); })) return;
    DoEvents();
    cob쿠폰->setFocus();
}

bool frmMvk쿠폰증정::Load_쿠폰() {
    bool open = true;
    Trap(kName, QStringLiteral("Load_쿠폰"), [&] {
        List1->clear();
        cob쿠폰->clear();
        // Cleared before the request, so a failure on the way leaves Save_쿠폰 refusing.
        m_listRead = false;
        const HttpReply reply = PostLogged(QStringLiteral("Load_쿠폰"), QString::fromUtf8(ledger_gifts::kCouponListPath),
                                           RequestBody());
        HideWait();
        // A list that could not be read is no sign of a shop without coupons: say so and
        // leave both lists empty.
        if (!reply.ok()) {
            KeepCommandsOff(true, NotReadText(QStringLiteral("쿠폰 목록을")));
            ShowMessage(NoServerText(), this);
            return;
        }
        const ledger_gifts::CouponList list = ledger_gifts::ReadCouponList(reply.text);
        m_listRead = true;
        List1->addItems(list.numbers);
        cob쿠폰->addItems(list.names);
        if (list.marks == 0) {
            ShowMessage(QStringLiteral("생성된 쿠폰이 없습니다!"), this);
            open = false;
            Unload();
            return;
        }
        if (cob쿠폰->count() > 0) cob쿠폰->setCurrentIndex(0);
    });
    return open;
}

void frmMvk쿠폰증정::RunCommand(int i) {
    if (i == 0 && Save_쿠폰()) Unload();
}

bool frmMvk쿠폰증정::Save_쿠폰() {
    bool closes = false;
    Trap(kName, QStringLiteral("Save_쿠폰"), [&] {
        // A list that could not be read is no list to choose from.
        if (!m_listRead) {
            ShowMessage(NotReadText(QStringLiteral("쿠폰 목록을")), this);
            return;
        }
        if (cob쿠폰->currentText().isEmpty()) {
            ShowMessage(QStringLiteral("쿠폰을 선택해주세요!"), this);
            return;
        }
        if (!AskYesNo(QStringLiteral("쿠폰을 전송하시겠습니까?"), this)) return;
        const int k = cob쿠폰->currentIndex();
        // Both lists were filled from one reply, so the index picks the matching number: the third
        // name, index 2, sends item 2 of List1.
        const QString number = k >= 0 && k < List1->count() ? List1->item(k)->text() : QString();
        const RequestBody body = ledger_gifts::CouponGiftBody(pht->text(), number);
        closes = PostNewRecord(QStringLiteral("Save_쿠폰"), QString::fromUtf8(ledger_gifts::kCouponGiftPath), body,
                               {.done = QStringLiteral("전송완료"),
                                .whereToLook = QStringLiteral(
                                    "쿠폰 증정이 처리되었는지 회원의 쿠폰을 확인한 뒤 다시 시도해주세요.")});
    });
    // Outside the Trap block, so the wait picture also goes away after the early returns above.
    HideWait();
    return closes;
}
