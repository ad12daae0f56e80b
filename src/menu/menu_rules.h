#pragma once
// The menu's rules, free of widgets: the catalogue's and the categories' tables as their replies
// give them, the option groups' two forms, and the rules the menu screens share.
#include <QString>
#include <QStringList>
#include <QVector>

#include "foundation/change_outcome.h"
#include "foundation/typed_input.h"

// ---- The menu table ------------------------------------------------------------------------
// One row per menu item, 43 texts; see MenuCol for what each column holds.
using MenuTable = QVector<QStringList>;

enum MenuCol {
    mcNum = 0,
    mcTitle,
    mcPrice,
    mcCategory,
    mcType,
    mcMenuMin,
    mcDiscount,
    mcSaving,
    mcRound,
    mcAdd1,
    mcAdd2,
    mcAdd3,
    mcAdd4,
    mcAdd5,  // option groups 1-5, internal form
    mcMaxYN = 14,
    mcMaxCount,
    mcSoldOutCopy,
    mcSoDate1Copy,
    mcSoDate2Copy,
    mcInfoText1,
    mcInfoText2,
    mcSoldOutYN = 21,
    mcSoldOutTO,
    mcSoldOutZZim,
    mcSoldOutWait,
    mcSoldOutDelivery,
    mcSoDate1 = 26,
    mcSoHour1,
    mcSoMinute1,
    mcSoDate2,
    mcSoHour2,
    mcSoMinute2,
    mcPrintText = 32,
    mcHallCheck,
    mcTOMenuYN,
    mcZZimMenuYN,
    mcWaitMenuYN,
    mcDeliveryMenuYN,
    mcTaxCheck,
    mcPosCategory = 39,
    mcPosItem,
    mcQRMenuYN,
    mcSoldOutQR,
    kMenuColumns = 43
};

// The reply tag of every column, in column order.
const QStringList& MenuColumnTags();
// What the menu reader cuts a dish's texts by: the column tags, its "<menubrr>" records, and
// "◈", which it writes "◇" in every value.
const ReplyMarks& MenuListMarks();

// The rows of a menuloading1 reply: one row per "<menubrr>" mark. Records named "분류없음"
// are left out but still counted, so the table ends with that many empty rows. Every record
// starts from empty values.
MenuTable ReadMenuTable(const QString& reply);

// ---- Option groups -------------------------------------------------------------------------
// Wire form (reply fields add1-add5, save bodies):
//   <yn>Y</yn><nooption>mark</nooption><field>title</field><mincount>min</mincount>
//   then per option <subtitle>name</subtitle><subprice>price</subprice>
// Internal form: mark ◈ title ◈ min ◈ name1 ◈ price1 ◈ name2 ◈ price2 ... ("" = no group).
QString OptionGroupToInternal(const QString& wire);
// The wire text the saves send for group 1-5, wrapped in <menuaddN>..</menuaddN>;
// "<menuaddN>없어</menuaddN>" for no group. Raises 9 for a text without its three leading
// parts or with a name lacking its price.
QString OptionGroupToWire(const QString& internal, int group);
// What a title or option name of a group is cut by besides the menu's marks: the wire form's
// marks (any "<menuaddN>" and the marks above; "</subnum>" ends an option's sub-number part)
// and "◈", which splits the internal form.
const ReplyMarks& OptionGroupMarks();

// A printer text with exactly two ";" as received, anything else ";;".
QString NormalisePrintText(const QString& printText);

// ---- The category table --------------------------------------------------------------------
// One row per category: number, name, discount, saving, YN, expand mark ("O" unfolded, "").
using CategoryTable = QVector<QStringList>;
enum CategoryCol { ccNum = 0, ccName, ccDiscount, ccSaving, ccYN, ccFold, kCategoryColumns };

// The rows of a categoryloading reply (records named "분류없음" leave no row).
CategoryTable ReadCategoryTable(const QString& reply);

// Why a category may not be named so (empty when it may): the name holds a mark of the category
// or menu records or the "◈" the menu screens join by, and would come back cut or changed.
QString CategoryNameRefusal(const QString& name);

// ---- Shared rules of the menu screens ------------------------------------------------------
// "#,##0": a number (thousands commas allowed) rounded to whole and grouped; the empty text
// stays empty and any other text is shown unchanged.
QString FormatMenuPrice(const QString& text);
// True for a menu number that may name a cache file (digits only, not empty).
bool IsMenuFileNumber(const QString& number);
// A dish picture's delete: its answer names no word, 삭제 is its own verb ("삭제 완료").
CallSigns MenuPictureDeleteSigns();
