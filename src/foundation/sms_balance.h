#pragma once
// The shop's message-point balance and the three counters the main window shows: how many
// messages at 15, 20 and 45 points the balance still pays for.
#include <QColor>
#include <QString>
#include <optional>

#include "foundation/lib_misc.h"  // FormatThousands

// Posts the balance request and returns the balance (0 when the reply has none). Every call
// is counted for the run; every tenth writes the request and reply in full to "_WinHttp_1".
qint32 MVK_남은문자();
// The same request; no value when the exchange itself failed (no reply, a transport failure,
// a status other than 200), so a caller can keep the counters it shows.
std::optional<qint32> ReadSmsBalance();
// Calls made so far in this run (RunMemory).
qint64 SmsBalanceCallCount();

struct SmsCounters {
    QString text[3];  // balance \ 15, \ 20, \ 45 as "#,##0"
    QColor colour;    // red when balance \ 45 is below 500, black otherwise
};
SmsCounters SmsCountersFor(qint32 balance);
