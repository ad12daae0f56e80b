/*
 * Opens the member dialogs modally for a screen that shows one member. Each opener builds its
 * dialog on the stack, sets m_FirstActivated and then calls ShowModal. Those that take a shadow
 * run through ShowOverShadow, which keeps the shadow visible for as long as the dialog is open.
 */
#include "members/member_dialogs.h"

#include <QCoreApplication>
#include <QLabel>

#include "foundation/screen_base.h"

namespace {
// Stand-in for a dialog that has not been built yet: names itself and the member, closes on
// its close label.
class PendingMemberDialog : public ScreenBase {
public:
    PendingMemberDialog(const QString& name, const QString& detail) : ScreenBase(name) {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        resize(420, 200);
        SetBackColor(Qt::white);
        AddLabel(name, 10, 40, 400, 40, 14, Qt::black);
        AddLabel(detail, 10, 90, 400, 60, 11.25);
        AddTerminateLabel(380, 5, 35, 30);
        lblTerminate()->setStyleSheet(QStringLiteral("color: #505050; background: transparent;"));
    }
};

// The callback must block until its dialog has closed, because the shadow is hidden as soon as it
// returns. A null shadow is skipped and the dialog still opens.
void ShowOverShadow(QLabel* shadow, const std::function<void()>& show) {
    if (shadow) {
        shadow->show();
        shadow->raise();
        // Lets the shadow be painted before the dialog takes over.
        QCoreApplication::processEvents();
    }
    show();
    if (shadow) shadow->hide();
}

QString LedgerName(LedgerDialog d) {
    switch (d) {
    case LedgerDialog::포인트증정: return QStringLiteral("frmMvk포인트증정");
    case LedgerDialog::포인트구매: return QStringLiteral("frmMvk포인트구매");
    case LedgerDialog::쿠폰증정: return QStringLiteral("frmMvk쿠폰증정");
    case LedgerDialog::보유쿠폰: return QStringLiteral("frmMvk보유쿠폰");
    case LedgerDialog::보유포인트: return QStringLiteral("frmMvk보유포인트");
    case LedgerDialog::사용내역: return QStringLiteral("frmMvk사용내역");
    }
    // Reached only by a value outside the enumerators, which gives an empty name.
    return {};
}
}  // namespace

void OpenLedgerDialog(LedgerDialog which, QLabel* shadow, const QString& memberNum) {
    // Capturing by reference works because the lambda runs before ShowOverShadow returns. The
    // dialog is destroyed at the lambda's end, before the shadow is hidden.
    ShowOverShadow(shadow, [&] {
        PendingMemberDialog dlg(LedgerName(which), QStringLiteral("pht = ") + memberNum);
        dlg.m_FirstActivated = true;
        dlg.ShowModal();
    });
}

void OpenMemberEdit(QLabel* shadow, const QString& memberNum, const QString& phone) {
    ShowOverShadow(shadow, [&] {
        PendingMemberDialog dlg(QStringLiteral("frmMvk회원수정"), memberNum + QStringLiteral(" / ") + phone);
        dlg.m_FirstActivated = true;
        dlg.ShowModal();
    });
}

// Phone comes before member number here, the reverse of OpenMemberEdit; both are strings, so the
// compiler does not notice a swap.
void OpenMemberMessage(QLabel* shadow, const QString& phone, const QString& memberNum) {
    ShowOverShadow(shadow, [&] {
        PendingMemberDialog dlg(QStringLiteral("frmMvk문자전송"), phone + QStringLiteral(" / ") + memberNum);
        dlg.m_FirstActivated = true;
        dlg.ShowModal();
    });
}

void OpenStoreRegistration(const QString& phone) {
    PendingMemberDialog dlg(QStringLiteral("frmMvk회원등록_매장"), phone);
    dlg.m_FirstActivated = true;
    dlg.ShowModal();
}
