#pragma once
// What the policy tabs share: the coupon pick lists that stand for the rows of gCouponTable,
// and the text shown when the service gave no answer to a load.
#include <QString>
#include <QStringList>
#include <QVector>

class QComboBox;
class SpreadGrid;

namespace policy_lists {

inline constexpr const char* kNoConnection = "서버에 연결할 수 없습니다!";
inline constexpr const char* kRetryLater = "실패! 잠시후 다시 시도해주세요.";

// Refills a pick list with the coupon names of the table, item k for row k (no "none" item),
// each item carrying its row's coupon number. The coupon chosen before stays chosen while the
// table still holds its number; otherwise the first item is chosen (none when the table is
// empty).
void FillCouponPickList(QComboBox& list, const QVector<QStringList>& table);
// The coupon number of the chosen item; empty when nothing is chosen.
QString ChosenCouponNumber(const QComboBox& list);
// The index of the item whose coupon number is `number`: the first or the last such item;
// -1 when none.
int CouponItemOf(const QComboBox& list, const QString& number, bool last);

// Writes the rows into a list grid: the row count first, then row r's cells from column 1.
void ShowListRows(SpreadGrid& grid, const QVector<QStringList>& rows);
// Chooses the item of a coupon number read from the service: the first item for an empty
// number (none in an empty list), the first or last item holding the number, and nothing
// changed for a number the list does not hold.
void ChooseStoredCoupon(QComboBox& list, const QString& number, bool last);

}  // namespace policy_lists
