#pragma once
// lib_MenuAdd: the shop's menu catalogue and its categories as the service keeps them. The two
// tables are replaced whole by their loads; the screens and dialogs only read them. The tables'
// readers and the menu's other rules are menu_rules.h.
#include <QString>
#include <optional>

#include "foundation/change_outcome.h"
#include "menu/menu_rules.h"

extern MenuTable gMenuTable;
extern CategoryTable gCategoryTable;

// Loads the whole catalogue ("전체") into gMenuTable. A failed exchange keeps the table as it was
// and says "서버에 연결할 수 없습니다!"; false then, and after a failure before the records.
bool Read_메뉴(const QString& category);

// Loads every category into gCategoryTable (a failed exchange keeps the table, as Read_메뉴).
bool Read_대분류_전체();
// The changes and how each ended ("성공" is done). The add stores the new category's rates and
// fold flag with a modify under the same name, sent only once the add itself is done. answer:
// where the last exchange's answer goes (what an unknown outcome shows).
struct CategoryAddOutcome {
    ChangeOutcome added = ChangeOutcome::Unknown;
    std::optional<ChangeOutcome> rates;  // the modify's; none when it was not sent
    bool operator==(const CategoryAddOutcome&) const = default;
};
CategoryAddOutcome Add_대분류(const QString& name, const QString& discount, const QString& saving, const QString& foldYN,
                              HttpReply* answer = nullptr);
ChangeOutcome Modify_대분류(const QString& oldName, const QString& newName, const QString& discount, const QString& saving,
                            const QString& foldYN, HttpReply* answer = nullptr);
ChangeOutcome Delete_대분류(const QString& name, HttpReply* answer = nullptr);
