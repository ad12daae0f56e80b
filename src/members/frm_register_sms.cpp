/*
 * Builds the SMS registration dialog, whose captions double as the values an opener hands over,
 * and defines the label that reports caption changes.
 */
#include "members/frm_register_sms.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

void CaptionLabel::setText(const QString& text) {
    QLabel::setText(text);
    // Called after the text is stored, so the callback reads the new caption; it also runs when
    // the text is unchanged.
    if (onChange) onChange();
}

frmMvk회원등록_문자::frmMvk회원등록_문자() : ScreenBase(QStringLiteral("frmMvk회원등록_문자")) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(520, 420);
    PhoneT = new CaptionLabel(this);
    PhoneT->setGeometry(30, 5, 331, 35);
    PerCashT = new CaptionLabel(QStringLiteral("0"), this);
    percardt = new CaptionLabel(QStringLiteral("0"), this);
    percashcardt = new CaptionLabel(QStringLiteral("0"), this);
    pastsavingt = new CaptionLabel(QStringLiteral("0"), this);
    // These four only carry values: placed outside the window they stay unseen, yet their text can
    // be set and read.
    for (QLabel* l : {static_cast<QLabel*>(PerCashT), static_cast<QLabel*>(percardt),
                      static_cast<QLabel*>(percashcardt), static_cast<QLabel*>(pastsavingt)})
        l->setGeometry(-200, -200, 10, 10);
}

void frmMvk회원등록_문자::RunCommand(int) {}
void frmMvk회원등록_문자::OnFirstActivate() {}
bool frmMvk회원등록_문자::eventFilter(QObject* o, QEvent* e) { return ScreenBase::eventFilter(o, e); }
