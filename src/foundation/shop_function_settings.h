#pragma once
// The shop's function settings (ShopFunctionSettings) as /Admin/functioncheck.php returns them:
// point gift, minimum points, the ordering switches, the map link, the shop link button, the
// automatic-grade settings and the tablet's pop-up flag. The 기본설정 tab, the accumulation-
// tablet tab and the grade tab read the same record; each writes only its own fields.
#include <QString>
#include <QStringList>
#include <optional>

#include "foundation/lib_winhttp.h"

struct ShopFunctionSettings {
    // The reply counts as a record only when it holds "zzimYN"; nothing is read otherwise.
    bool present = false;
    // A tag the reply lacks stays empty here, so its control keeps what it showed.
    std::optional<QString> PointGiftYN, PointGiftType, PresentMinpoint;
    std::optional<QString> takeoutYN, zzimYN, WaitYN, DeliveryYN;
    std::optional<QString> mapLink, maplinkb;
    std::optional<QString> tabletsavingpopupYN;
    std::optional<QString> AutoLevelDay, AutoLevelSetting, AutoUpgrade, AutoDowngrade;
};

ShopFunctionSettings ReadShopFunctionSettings(const QString& reply);
// A flag is on only for exactly "Y" ("y" is off, and so is a missing tag).
bool IsYes(const std::optional<QString>& flag);

// The shop link button, the nested value of `maplinkb`.
struct MapLinkButton {
    std::optional<QString> name, link, shown;  // buttonnamed, buttonlinked, buttonlinkedYN
};
MapLinkButton ReadMapLinkButton(const QString& maplinkb);
// " buttonnamed[name]buttonnamed buttonlinked[link]buttonlinked buttonlinkedYN[Y|N]buttonlinkedYN"
QString MapLinkButtonValue(const QString& name, const QString& link, bool shown);

namespace shop_functions {
extern const QString kLoadPath;  // /Admin/functioncheck.php

// The tags of the record: a text stored in it (the map link) may hold none of their marks.
const QStringList& RecordTags();
// The same with the link button's own tags (its name and link are stored inside `maplinkb`).
const QStringList& LinkButtonTags();

// The service rows of the list "사용 중인 서비스" whose switches the record carries (1 to 4):
// their key of /Admin/functionedit.php ("TO", "zzim", "Wait", "delivery"), empty otherwise.
QString OnOffKey(int row);
// The switch state of row 1 to 4 in the record.
bool RowState(const ShopFunctionSettings& s, int row);

// The savers' requests: path and body (login fields first).
struct Save {
    QString proc, path;
    RequestBody body;
};
// Gift flag and type: "0" for all members, "1" otherwise (also when no option is chosen).
Save GiftSave(bool giftOn, bool allMembersChosen);
// Minimum points, as the box was read (ReadTypedNumber).
Save MinPointSave(qint64 points);
Save MapLinkSave(const QString& link);
Save MapLinkButtonSave(const QString& name, const QString& link, bool shown);
Save OnOffSave(int row, bool on);
}  // namespace shop_functions
