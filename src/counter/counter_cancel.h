#pragma once
// The rules of cancelling a journal entry of the counter: what is sent to undo it on the
// server, how the coupon to issue again and the ledger entry to cancel are found.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "foundation/change_outcome.h"
#include "foundation/member_point_entry.h"

class RequestBody;

inline constexpr const char* kCouponReissuePath = "/program/couponsendAdmin.php";
inline constexpr const char* kPointRefundPath = "/program/PointSendAdmin.php";
inline constexpr const char* kLedgerStatePath = "/Admin/MemberUSEStateYN.php";

// A cancellation's answer: "성공", and 취소 is the call's own verb ("취소 성공", "적립 취소 성공").
CallSigns CancelSigns();

// The coupon number (column 2) of the first coupon of the table whose name (column 0) is
// exactly name; nothing when there is none.
std::optional<QString> CouponNumberForName(const QVector<QStringList>& couponTable, const QString& name);

// phone is the journal's phone number; every "-" is removed.
RequestBody CouponReissueBody(const QString& phone, const QString& couponNum);
// pointText as the day grid shows it (no reformatting).
RequestBody PointRefundBody(const QString& phone, const QString& pointText);
RequestBody PointLedgerBody(const QString& numt);
RequestBody LedgerCancelBody(const QString& numt, const QString& entryNum);

// The points of a journal cell that a cancellation sends or looks for: a positive whole number
// within 32 bits, written as plain digits. Nothing for anything else ("-500", "0", "", a number
// the program does not compute with): such a row is refused, never sent as another amount.
std::optional<qint32> CancelAmount(const QString& cell);
inline constexpr const char* kCancelAmountRefused = "이 거래의 포인트(%1)로는 취소할 수 없습니다!";
// The journal row no longer is what the day list showed (another client cancelled it, or it
// was written meanwhile).
inline constexpr const char* kCancelRowChanged =
    "이 거래가 목록을 읽은 뒤에 바뀌었습니다!\r\n목록을 다시 읽었으니 확인한 뒤 다시 선택해주세요.";

// The journal could not be read just before the cancellation (another program holds it, or it
// will not open): nothing was sent.
inline constexpr const char* kCancelJournalUnread =
    "계산 일지(mvkMaster.mdb)를 다른 프로그램이 사용 중이거나 열 수 없어 이 거래를 확인하지 못했습니다!\r\n"
    "취소하지 않았으니 잠시 후 다시 시도해주세요.";

// The ledger entry an accumulation of amount points is cancelled by: searched from the last
// entry to the first, the first in state "미사용" with exactly those points. Empty when none.
QString LedgerEntryToCancel(const QVector<MemberPointEntry>& entries, qint32 amount);

// A purchase with a coupon is journalled as up to two rows of kind 2 (the same member, moment
// and coupon). The coupon was used once, so it is issued again once: true when another row of
// the same purchase has already been cancelled. rows are the day grid's cells by column.
bool CouponReissuedWithSibling(const QVector<QStringList>& rows, int row);
