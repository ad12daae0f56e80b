#pragma once
// The nine buttons the members' app shows for the shop (/Admin/buttonloading.php) and their
// save in the order the user typed (/Admin/buttonedit.php).
#include <QString>
#include <QStringList>
#include <QVector>

#include "foundation/lib_winhttp.h"

// One app button. `order` is its place in the app (0 to 8) as decimal text; on the wire it is
// the button's position in the list.
struct AppButtonRecord {
    QString funtion, name, color1, color2, order;
};

namespace app_buttons {
extern const QString kLoadPath;
extern const QString kSavePath;
constexpr int kRows = 9;

// The function key of each service row: "포인트 만들기", "포장", "예약", "웨이팅", "배달",
// "고객의소리", "매장추천", "이벤트공지", "영업코드 만들기".
QString RowKey(int row);
// What the display name box of a row is called in a message: "앱 표시 이름(포장)".
QString NameBoxName(int row);
// The row of a function key; -1 for a key not in the table.
int RowOfKey(const QString& key);
// The tags of the saved button list: a name may hold none of their marks.
const QStringList& RecordTags();
// The buttons of a load reply in reply order, each from its "funtion[" to the next one (a tag
// missing from one button is empty there), with order = position - 1.
QVector<AppButtonRecord> ReadAppButtons(const QString& reply);

// The check before a save: every digit 0 to 8 occurs somewhere in the nine order texts.
bool OrdersComplete(const QStringList& orderTexts);
// The rows in the order the save sends them: each row's order read as a whole number, the
// decimal texts sorted as texts ("10" before "2", "05" as "5").
QVector<int> SaveOrder(const QStringList& orderTexts);
// " buttonlist[funtion[key]funtion name[name]name color1[c1]color1 color2[c2]color2 ]buttonlist "
// for each button in the order given.
QString ButtonList(const QVector<AppButtonRecord>& buttons);
RequestBody SaveBody(const QVector<AppButtonRecord>& buttons);
}  // namespace app_buttons
