/*
 * Works out the three texts and their shared colour from the balance once, then changes only the
 * text colour in each label's own palette.
 */
#include "foundation/ui/balance_labels.h"

#include <QLabel>
#include <QPalette>

#include "foundation/sms_balance.h"

void ShowSmsBalance(QLabel* l0, QLabel* l1, QLabel* l2, qint32 balance) {
    const SmsCounters c = SmsCountersFor(balance);
    QLabel* labels[3] = {l0, l1, l2};
    for (int i = 0; i < 3; ++i) {
        if (!labels[i]) continue;
        labels[i]->setText(c.text[i]);
        QPalette p = labels[i]->palette();
        p.setColor(QPalette::WindowText, c.colour);
        labels[i]->setPalette(p);
    }
}
