#pragma once
// The rules of cancelling a journal entry of the counter: what is sent to undo it on the
// server, how the coupon to issue again and the ledger entry to cancel are found.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "foundation/member_point_entry.h"

class RequestBody;

inline constexpr const char* kCouponReissuePath = "/program/couponsendAdmin.php";
inline constexpr const char* kPointRefundPath = "/program/PointSendAdmin.php";
inline constexpr const char* kLedgerStatePath = "/Admin/MemberUSEStateYN.php";

// The coupon number (column 2) of the first coupon of the table whose name (column 0) is
// exactly name; nothing when there is none.
std::optional<QString> CouponNumberForName(const QVector<QStringList>& couponTable, const QString& name);

// phone is the journal's phone number; every "-" is removed.
RequestBody CouponReissueBody(const QString& phone, const QString& couponNum);
// pointText as the day grid shows it (no reformatting).
RequestBody PointRefundBody(const QString& phone, const QString& pointText);
RequestBody PointLedgerBody(const QString& numt);
RequestBody LedgerCancelBody(const QString& numt, const QString& entryNum);

// The ledger entry an accumulation of amount points is cancelled by: searched from the last
// entry to the first, the first in state "미사용" with exactly those points. Empty when none.
QString LedgerEntryToCancel(const QVector<MemberPointEntry>& entries, qint32 amount);

// A purchase with a coupon is journalled as up to two rows of kind 2 (the same member, moment
// and coupon). The coupon was used once, so it is issued again once: true when another row of
// the same purchase has already been cancelled. rows are the day grid's cells by column.
bool CouponReissuedWithSibling(const QVector<QStringList>& rows, int row);
