// The sample shop's order editors: the order of one category's dishes and of the categories,
// sent as "<change1>" key "</change1><change2>" position "</change2>" groups.
#include <QRegularExpression>

#include "foundation/lib_encode.h"
#include "service/sample_shop.h"

namespace {

using testsvc::Reply;
using testsvc::Request;

QList<QPair<QString, int>> Changes(const QString& tests) {
    static const QRegularExpression group(QStringLiteral("<change1>(.*?)</change1><change2>(\\d+)</change2>"));
    QList<QPair<QString, int>> out;
    for (auto it = group.globalMatch(tests); it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(1), m.captured(2).toInt()});
    }
    return out;
}

// The listed entries take the places the list's entries held, in the order of their positions;
// every other entry stays where it is.
template <class T, class Key>
void Reorder(QVector<T>& entries, const QList<QPair<QString, int>>& changes, Key key) {
    QList<qsizetype> places;
    QList<QPair<int, T>> moved;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        for (const auto& c : changes) {
            if (key(entries[i]) == c.first) {
                places << i;
                moved.append({c.second, entries[i]});
                break;
            }
        }
    }
    std::stable_sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype k = 0; k < places.size(); ++k) entries[places[k]] = moved[k].second;
}

Reply MenuOrder(const Request& r, ShopData& d) {
    Reorder(d.menuItems, Changes(r.field(QStringLiteral("tests"))), [](const ShopMenuItem& it) { return it.number(); });
    return Reply::text(QStringLiteral("성공"));
}

Reply CategoryOrder(const Request& r, ShopData& d) {
    // The names come as the client shows them (decoded).
    Reorder(d.menuCategories, Changes(r.field(QStringLiteral("tests"))),
            [](const ShopMenuCategory& c) { return MvkDecodeAA(c.name); });
    return Reply::text(QStringLiteral("성공"));
}

}  // namespace

void RegisterShopMenuOrder(SampleShop& shop) {
    shop.on(QStringLiteral("/Admin/menusortedit.php"), MenuOrder);
    shop.on(QStringLiteral("/Admin/categorysortedit.php"), CategoryOrder);
}
