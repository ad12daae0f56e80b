/*
 * Builds the requests that undo a counter journal entry and finds the values they need. The
 * functions work on their arguments alone and send nothing themselves. For an accumulation,
 * CancelAmount checks the journal cell, LedgerEntryToCancel looks for that amount in the member's
 * ledger, and the number found goes into LedgerCancelBody.
 */
#include "counter/counter_cancel.h"

#include "counter/counter_journal.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_winhttp.h"

CallSigns CancelSigns() { return {.word = QStringLiteral("성공"), .verbs = {QStringLiteral("취소")}}; }

std::optional<QString> CouponNumberForName(const QVector<QStringList>& couponTable, const QString& name) {
    for (const QStringList& row : couponTable) {
        // A matching row with fewer than three columns yields an empty string, not nullopt, so the
        // two results differ.
        if (row.value(0) == name) return row.value(2);
    }
    return std::nullopt;
}

RequestBody CouponReissueBody(const QString& phone, const QString& couponNum) {
    RequestBody b;
    b.add(QStringLiteral("phone"), PhoneDigits(phone)).add(QStringLiteral("couponnum"), couponNum);
    return b;
}

RequestBody PointRefundBody(const QString& phone, const QString& pointText) {
    RequestBody b;
    b.add(QStringLiteral("phone"), PhoneDigits(phone)).add(QStringLiteral("PointText"), pointText);
    return b;
}

RequestBody PointLedgerBody(const QString& numt) {
    RequestBody b;
    b.add(QStringLiteral("numt"), numt).add(QStringLiteral("checkstring"), QStringLiteral("포인트"));
    return b;
}

RequestBody LedgerCancelBody(const QString& numt, const QString& entryNum) {
    RequestBody b;
    b.add(QStringLiteral("numt"), numt)
        .add(QStringLiteral("checks"), QStringLiteral("포인트"))
        .add(QStringLiteral("YNt"), QStringLiteral("X"))
        .add(QStringLiteral("numt2"), entryNum);
    return b;
}

std::optional<qint32> CancelAmount(const QString& cell) {
    // Ten characters are enough for 2147483647 and keep toLongLong from overflowing; "9999999999"
    // passes here and is refused by the range check below.
    if (cell.isEmpty() || cell.size() > 10) return std::nullopt;
    for (const QChar c : cell)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const qint64 v = cell.toLongLong();
    if (v <= 0 || v > 2147483647) return std::nullopt;
    return qint32(v);
}

QString LedgerEntryToCancel(const QVector<MemberPointEntry>& entries, qint32 amount) {
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        // With two unused entries of 500 points, the one later in the list is taken.
        if (it->YNs == QStringLiteral("미사용") && ToLongValue(it->point) == amount) return it->num;
    }
    return QString();
}

bool CouponReissuedWithSibling(const QVector<QStringList>& rows, int row) {
    if (row < 0 || row >= rows.size()) return false;
    const QStringList& me = rows[row];
    for (int i = 0; i < rows.size(); ++i) {
        // The row's own state must not count, only that of another row.
        if (i == row) continue;
        const QStringList& o = rows[i];
        // Columns 6, 7 and 18 hold kind, member and moment, 14 and 15 the coupon's number and
        // name.
        if (o.value(6) == QString::number(kJournalCouponCancelled) && o.value(7) == me.value(7) && o.value(18) == me.value(18) &&
            o.value(14) == me.value(14) && o.value(15) == me.value(15))
            return true;
    }
    return false;
}
