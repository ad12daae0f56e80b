/*
 * Turns a button load reply into records, and nine typed order texts back into the tagged list
 * that a save posts. A caller runs OrdersComplete first, then SaveOrder, which gives row indexes
 * in sending order; it builds its records in that order and SaveBody wraps them. The order number
 * itself is not written, because the position in the list carries it.
 */
#include "shopsettings/app_buttons.h"

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"

namespace app_buttons {
const QString kLoadPath = QStringLiteral("/Admin/buttonloading.php");
const QString kSavePath = QStringLiteral("/Admin/buttonedit.php");

namespace {
// A key's index is the screen row it belongs to, and the same text is compared with the reply's
// funtion value. Moving or respelling an entry moves or loses that row's button.
const char* const kKeys[kRows] = {"포인트 만들기", "포장",     "예약",       "웨이팅",         "배달",
                                  "고객의소리",    "매장추천", "이벤트공지", "영업코드 만들기"};
}

const QStringList& RecordTags() {
    static const QStringList tags = {QStringLiteral("buttonlist"), QStringLiteral("funtion"), QStringLiteral("name"),
                                     QStringLiteral("color1"), QStringLiteral("color2")};
    return tags;
}

QString RowKey(int row) { return row >= 0 && row < kRows ? QString::fromUtf8(kKeys[row]) : QString(); }

QString NameBoxName(int row) { return QStringLiteral("앱 표시 이름(") + RowKey(row) + QLatin1Char(')'); }

int RowOfKey(const QString& key) {
    for (int r = 0; r < kRows; ++r)
        if (key == QString::fromUtf8(kKeys[r])) return r;
    return -1;
}

QVector<AppButtonRecord> ReadAppButtons(const QString& reply) {
    QVector<AppButtonRecord> out;
    const QVector<QStringList> rows = ReadTagRunRecords(reply, QStringLiteral("funtion"),
                                                        {QStringLiteral("funtion"), QStringLiteral("name"),
                                                         QStringLiteral("color1"), QStringLiteral("color2")});
    // Nine buttons: a tenth record is no button of the app and never overwrites a row.
    for (int n = 0; n < qMin(int(rows.size()), 9); ++n)
        out.append({rows[n][0], rows[n][1], rows[n][2], rows[n][3], QString::number(n)});
    return out;
}

// The test looks for digits, not whole texts, so "10" would count for both 1 and 0. With nine
// texts of one digit, finding all nine digits also proves that none repeats.
bool OrdersComplete(const QStringList& orderTexts) {
    QString check;
    for (const QString& t : orderTexts) check += QLatin1Char(' ') + t;
    for (char d = '0'; d <= '8'; ++d)
        if (!check.contains(QLatin1Char(d))) return false;
    return true;
}

// Each pair holds an order text and its row. Orders 2, 0, 1 for rows 0, 1, 2 give (2,0), (0,1),
// (1,2), and after sorting the rows come out as 1, 2, 0.
QVector<int> SaveOrder(const QStringList& orderTexts) {
    QVector<QStringList> pairs;
    for (int k = 0; k < orderTexts.size(); ++k)
        pairs.append({QString::number(ToLongValue(QVariant(orderTexts[k]))), QString::number(k)});
    QuickSort2D(pairs);
    QVector<int> rows;
    for (const QStringList& p : pairs) rows.append(p[1].toInt());
    return rows;
}

QString ButtonList(const QVector<AppButtonRecord>& buttons) {
    QString list;
    for (const AppButtonRecord& b : buttons)
        list += QStringLiteral(" buttonlist[funtion[") + b.funtion + QStringLiteral("]funtion name[") + b.name +
                QStringLiteral("]name color1[") + b.color1 + QStringLiteral("]color1 color2[") + b.color2 +
                QStringLiteral("]color2 ]buttonlist ");
    return list;
}

RequestBody SaveBody(const QVector<AppButtonRecord>& buttons) {
    RequestBody b;
    b.add(QStringLiteral("buttonlist"), ButtonList(buttons));
    return b;
}
}  // namespace app_buttons
