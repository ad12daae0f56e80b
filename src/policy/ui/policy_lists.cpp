#include "policy/ui/policy_lists.h"

#include <QComboBox>
#include <QStandardItemModel>

#include "foundation/typed_input.h"
#include "platform/ui/spread_grid.h"

namespace policy_lists {

namespace {
const char* const kWanted = "wantedCoupon";
}  // namespace

void KeepWantedCoupon(QComboBox& list, const QString& number) {
    if (list.count() == 0) list.setProperty(kWanted, number);
}

void FillCouponPickList(QComboBox& list, const QVector<QStringList>& table) {
    // Read after the table load, so a pick made while it ran is the one kept.
    const QString wanted = list.count() == 0 ? list.property(kWanted).toString() : QString();
    const QString kept = wanted.isEmpty() ? ChosenCouponNumber(list) : wanted;
    list.setProperty(kWanted, QVariant());
    list.clear();
    // A stored coupon the table no longer holds shows none, so a save asks for one.
    int chosen = table.isEmpty() || !wanted.isEmpty() ? -1 : 0;
    // The rows go into the list's model in one insertion: a shop keeps many coupons.
    QList<QStandardItem*> items;
    items.reserve(table.size());
    bool found = false;
    for (int k = 0; k < table.size(); ++k) {
        auto* item = new QStandardItem(table[k].value(0));
        item->setData(table[k].value(2), Qt::UserRole);
        items.append(item);
        if (!found && !kept.isEmpty() && table[k].value(2) == kept) {
            chosen = k;
            found = true;
        }
    }
    if (auto* model = qobject_cast<QStandardItemModel*>(list.model()); model && !items.isEmpty()) {
        model->clear();
        model->appendColumn(items);
    } else {
        for (QStandardItem* item : items) {
            list.addItem(item->text(), item->data(Qt::UserRole));
            delete item;
        }
    }
    list.setCurrentIndex(chosen);
}

QString ChosenCouponNumber(const QComboBox& list) {
    return list.currentIndex() < 0 ? QString() : list.currentData(Qt::UserRole).toString();
}

int CouponItemOf(const QComboBox& list, const QString& number, bool last) {
    int found = -1;
    for (int k = 0; k < list.count(); ++k) {
        if (list.itemData(k, Qt::UserRole).toString() != number) continue;
        found = k;
        if (!last) break;
    }
    return found;
}

void ShowListRows(SpreadGrid& grid, const QVector<QStringList>& rows) {
    grid.SetMaxRows(int(rows.size()));
    QList<int> cols;
    for (int c = 1; c <= grid.MaxCols(); ++c) cols.append(c);
    grid.SetRowTexts(1, cols, rows);
}

void ChooseStoredCoupon(QComboBox& list, const QString& number, bool last) {
    if (number.isEmpty()) {
        list.setCurrentIndex(list.count() > 0 ? 0 : -1);
        return;
    }
    KeepWantedCoupon(list, number);
    const int k = CouponItemOf(list, number, last);
    if (k >= 0) list.setCurrentIndex(k);
}

}  // namespace policy_lists
