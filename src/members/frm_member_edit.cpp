/*
 * Builds a frameless dialog of 485 by 710 with two labels, created in the constructor so that an
 * opener can set their captions before showing it.
 */
#include "members/frm_member_edit.h"

#include <QLabel>

frmMvk회원수정::frmMvk회원수정() : ScreenBase(QStringLiteral("frmMvk회원수정")) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(485, 710);
    pht = new QLabel(this);
    pht->setObjectName(QStringLiteral("pht"));
    pht->hide();
    lbl전화 = new QLabel(this);
    lbl전화->setObjectName(QStringLiteral("lbl전화"));
    lbl전화->setGeometry(150, 240, 240, 24);
}

void frmMvk회원수정::RunCommand(int) {}
void frmMvk회원수정::OnFirstActivate() {}
void frmMvk회원수정::AfterCommand(int) {}
