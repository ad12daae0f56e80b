#pragma once
// The message-point balance's three counters on the main window's labels (sms_balance.h reads
// the balance and works them out).
#include <QtGlobal>

class QLabel;

// Writes all three labels and their colour in one go (null labels are skipped).
void ShowSmsBalance(QLabel* l0, QLabel* l1, QLabel* l2, qint32 balance);
