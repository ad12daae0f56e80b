#pragma once
// The accumulation tablet's settings (TabletSettings): the record `savingtabletSetting` of
// /program/checksavingtablet.php with the three app switches beside it, their save to
// /program/savingtablesettingedit.php, and the pop-up flag of ShopFunctionSettings saved to
// /Admin/functioneditSavingPopup.php.
#include <QString>
#include <QStringList>
#include <optional>

#include "foundation/lib_winhttp.h"

struct TabletSettings {
    bool success = false;  // the reply holds "성공": only then is anything read
    // Pieces of the record; a piece the record lacks stays unset.
    std::optional<QString> qrsetting, savingstorename, savingtoption, savingoptiontext, searchtoption, searchtoptiontext;
    // Outside the record.
    std::optional<QString> storename;
    std::optional<QString> SavingHideMain, SavingShowQRimg, SavingNoMasking;

    // The shop name the tablet shows: the record's own, or the registered `storename` when the
    // record's is empty or missing.
    QString ShopName() const;
};
// The two guidance texts come back with "!줄바꿈!" as CR LF.
TabletSettings ReadTabletSettings(const QString& reply);

// What the screen holds, for a save.
struct TabletInput {
    bool qr = false;
    QString shopName;
    bool savingDefault = false;
    QString savingText;
    bool searchDefault = false;
    QString searchText;
    bool hideMain = false;     // optSavingHideMain(0) "사용"
    bool showQrImage = false;  // optSavingShowQRimg(0) "사용"
    bool masking = false;      // optSavingMaskingR(0) "사용": sent as SavingNoMasking "N"
};

namespace tablet_settings {
extern const QString kLoadPath;
extern const QString kSavePath;
extern const QString kPopupSavePath;

// The tags of the record and the record's own: the shop name and the guidance texts may hold
// none of their marks.
const QStringList& RecordTags();
// The six pieces, each with one blank before and after it; only CR LF pairs of the two
// guidance texts become "!줄바꿈!".
QString Record(const TabletInput& in);
// The record percent-encoded from UTF-8, then the three switches.
RequestBody SaveBody(const TabletInput& in);
RequestBody PopupSaveBody(bool popupOn);
}  // namespace tablet_settings
