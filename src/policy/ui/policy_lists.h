#pragma once
// What the policy tabs share: the coupon pick lists that stand for the rows of gCouponTable,
// the texts of failed reads and refused saves, and the check of texts stored in tagged records.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class QComboBox;
class SpreadGrid;

namespace policy_lists {

inline constexpr const char* kNoConnection = "서버에 연결할 수 없습니다!";
// The word of a save the service took, where it is known (the first-signup event's).
inline constexpr const char* kSuccessWord = "성공";
// A save refused because what it would send was never read: an empty pick or an empty pane
// would go out over what the service holds.
inline constexpr const char* kPicksUnread =
    "쿠폰 목록을 읽지 못해 저장할 수 없습니다.\r\n탭을 다시 눌러 쿠폰 목록을 읽은 뒤 저장해주세요.";
inline constexpr const char* kPaneUnread = "설정을 읽지 못해 저장할 수 없습니다.\r\n탭을 다시 눌러 설정을 읽은 뒤 저장해주세요.";
// What a pick list that could not be filled shows instead of standing empty.
inline constexpr const char* kPicksUnreadPlaceholder = "쿠폰 목록을 읽지 못했습니다";

// Refills a pick list with the coupon names of the table, item k for row k (no "none" item),
// each item carrying its row's coupon number. The coupon chosen before stays chosen while the
// table still holds its number; otherwise the first item is chosen (none when the table is
// empty). A list that held nothing chooses the coupon kept for it (KeepWantedCoupon), or none
// when the table lacks it.
void FillCouponPickList(QComboBox& list, const QVector<QStringList>& table);
// A list that holds no items yet (its fill failed) keeps the stored coupon a pane asked it to
// show, so its fill chooses that one and not the first.
void KeepWantedCoupon(QComboBox& list, const QString& number);
// The coupon number of the chosen item; empty when nothing is chosen.
QString ChosenCouponNumber(const QComboBox& list);
// The index of the item whose coupon number is `number`: the first or the last such item;
// -1 when none.
int CouponItemOf(const QComboBox& list, const QString& number, bool last);

// Writes the rows into a list grid: the row count first, then row r's cells from column 1.
void ShowListRows(SpreadGrid& grid, const QVector<QStringList>& rows);
// Chooses the item of a coupon number read from the service: the first item for an empty
// number (none in an empty list), the first or last item holding the number, and nothing
// changed for a number the list does not hold (an empty list keeps it for its fill).
void ChooseStoredCoupon(QComboBox& list, const QString& number, bool last);

}  // namespace policy_lists
