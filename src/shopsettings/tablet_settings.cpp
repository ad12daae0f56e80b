/*
 * Converts the tablet settings between the service's tagged text and plain structs. Reading goes
 * from the success marker to the nested savingtabletSetting record, then to the tags beside it;
 * writing builds a record of the same six pieces, encodes it and adds three switches. The masking
 * switch is inverted on the way out, because the request carries its negation.
 */
#include "shopsettings/tablet_settings.h"

#include "foundation/lib_encode.h"
#include "foundation/lib_reply.h"

// An unset record name and an empty one both fall through to storename; if that is unset too, the
// result is an empty string.
QString TabletSettings::ShopName() const {
    if (savingstorename && !savingstorename->isEmpty()) return *savingstorename;
    return storename.value_or(QString());
}

TabletSettings ReadTabletSettings(const QString& reply) {
    TabletSettings t;
    t.success = HasMarker(reply, QStringLiteral("성공"));
    // Without the marker each optional stays unset, which a caller can tell apart from a tag that
    // came with an empty value.
    if (!t.success) return t;
    const QString recordTag = QStringLiteral("savingtabletSetting");
    const std::optional<QString> record = OptionalTagValue(reply, recordTag);
    if (record) {
        t.qrsetting = OptionalTagValue(*record, QStringLiteral("qrsetting"));
        t.savingstorename = OptionalTagValue(*record, QStringLiteral("savingstorename"));
        t.savingtoption = OptionalTagValue(*record, QStringLiteral("savingtoption"));
        t.savingoptiontext = OptionalTagValue(*record, QStringLiteral("savingoptiontext"));
        t.searchtoption = OptionalTagValue(*record, QStringLiteral("searchtoption"));
        t.searchtoptiontext = OptionalTagValue(*record, QStringLiteral("searchtoptiontext"));
        // The marker is undone only in a text that came, so a missing piece stays unset instead of
        // turning into an empty text.
        if (t.savingoptiontext) t.savingoptiontext = FromLineBreakMarker(*t.savingoptiontext);
        if (t.searchtoptiontext) t.searchtoptiontext = FromLineBreakMarker(*t.searchtoptiontext);
    }
    // "storename[" also ends "savingstorename[": the registered name is looked for outside
    // the record.
    QString outside = reply;
    // The text to cut is rebuilt from tag, value and closing tag, so the cut depends on
    // OptionalTagValue returning the value exactly as received.
    if (record) outside.replace(recordTag + QLatin1Char('[') + *record + QLatin1Char(']') + recordTag, QString());
    t.storename = OptionalTagValue(outside, QStringLiteral("storename"));
    t.SavingHideMain = OptionalTagValue(outside, QStringLiteral("SavingHideMain"));
    t.SavingShowQRimg = OptionalTagValue(outside, QStringLiteral("SavingShowQRimg"));
    t.SavingNoMasking = OptionalTagValue(outside, QStringLiteral("SavingNoMasking"));
    return t;
}

namespace tablet_settings {
const QString kLoadPath = QStringLiteral("/program/checksavingtablet.php");
const QString kSavePath = QStringLiteral("/program/savingtablesettingedit.php");
const QString kPopupSavePath = QStringLiteral("/Admin/functioneditSavingPopup.php");

const QStringList& RecordTags() {
    static const QStringList tags = {QStringLiteral("savingtabletSetting"), QStringLiteral("qrsetting"),
                                     QStringLiteral("savingstorename"),     QStringLiteral("savingtoption"),
                                     QStringLiteral("savingoptiontext"),    QStringLiteral("searchtoption"),
                                     QStringLiteral("searchtoptiontext")};
    return tags;
}

namespace {
QString YN(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
// Piece("qrsetting", "Y") gives " qrsetting[Y]qrsetting ", with a blank at both ends.
QString Piece(const QString& tag, const QString& value) {
    return QLatin1Char(' ') + tag + QLatin1Char('[') + value + QLatin1Char(']') + tag + QLatin1Char(' ');
}
}  // namespace

QString Record(const TabletInput& in) {
    return Piece(QStringLiteral("qrsetting"), YN(in.qr)) + Piece(QStringLiteral("savingstorename"), in.shopName) +
           Piece(QStringLiteral("savingtoption"), YN(in.savingDefault)) +
           Piece(QStringLiteral("savingoptiontext"), ToLineBreakMarker(in.savingText)) +
           Piece(QStringLiteral("searchtoption"), YN(in.searchDefault)) +
           Piece(QStringLiteral("searchtoptiontext"), ToLineBreakMarker(in.searchText));
}

// The record is already percent-encoded by URLEncodeUTF8, hence addEncoded here where the plain
// flags use add. Masking switched on goes out as SavingNoMasking "N".
RequestBody SaveBody(const TabletInput& in) {
    RequestBody b;
    b.addEncoded(QStringLiteral("savingtabletSetting"), URLEncodeUTF8(Record(in)))
        .add(QStringLiteral("SavingHideMain"), YN(in.hideMain))
        .add(QStringLiteral("SavingShowQRimg"), YN(in.showQrImage))
        .add(QStringLiteral("SavingNoMasking"), YN(!in.masking));
    return b;
}

RequestBody PopupSaveBody(bool popupOn) {
    RequestBody b;
    b.add(QStringLiteral("tabletsavingpopupYN"), YN(popupOn));
    return b;
}
}  // namespace tablet_settings
