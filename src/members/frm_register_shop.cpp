/*
 * Builds a frameless dialog of 1024 by 708 whose text box, txt번호, is created in the constructor so
 * that an opener can fill it before showing the dialog.
 */
#include "members/frm_register_shop.h"

#include <QLineEdit>

frmMvk회원등록_매장::frmMvk회원등록_매장() : ScreenBase(QStringLiteral("frmMvk회원등록_매장")) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1024, 708);
    txt번호 = AddTextBox(135, 73, 291, 29, 12);
    txt번호->setObjectName(QStringLiteral("txt번호"));
}

void frmMvk회원등록_매장::RunCommand(int) {}
void frmMvk회원등록_매장::OnFirstActivate() {}
void frmMvk회원등록_매장::showEvent(QShowEvent* e) { ScreenBase::showEvent(e); }
bool frmMvk회원등록_매장::eventFilter(QObject* o, QEvent* e) { return ScreenBase::eventFilter(o, e); }
