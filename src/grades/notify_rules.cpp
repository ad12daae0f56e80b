/*
 * Converts notification settings between the service's tagged text and plain values, in both
 * directions. Reading picks the switch record and the wording record out of the reply and looks up
 * their pieces; writing builds the same two records and puts them into a request body. Both
 * directions walk the same key list and tag arrays, so a tag changed there changes reading,
 * writing and the refusal check together.
 */
#include "grades/notify_rules.h"

#include "foundation/lib_encode.h"
#include "foundation/lib_reply.h"
#include "foundation/typed_input.h"

namespace notify {
const QString kLoadPath = QStringLiteral("/program/checkkakaosms.php");
const QString kSavePath = QStringLiteral("/program/smskakaosettingedit.php");
const QString kTok = QStringLiteral("TOK");

namespace {
// The index is the wording's number and matches texts[i] and top[i]. The first tag carries no
// digit, so wording 1 is text2 with position2.
const char* kTextTags[3] = {"text", "text2", "text3"};
const char* kPositionTags[3] = {"position", "position2", "position3"};

// A missing record gives no value for any tag, so its pieces get the same defaults as single
// missing ones.
std::optional<QString> Piece(const std::optional<QString>& record, const QString& tag) {
    return record ? OptionalTagValue(*record, tag) : std::nullopt;
}
QString Tagged(const QString& tag, const QString& value) {
    return QLatin1Char(' ') + tag + QLatin1Char('[') + value + QLatin1Char(']') + tag + QLatin1Char(' ');
}
}  // namespace

const QStringList& RecordKeys() {
    static const QStringList keys = {"PC_1", "PC_2", "PC_3", "PC_4", "PC_5", "PC_6", "PC_7", "ZC_1", "ZC_2", "ZC_3",
                                     "ZC_4", "TC_1", "TC_2", "TC_3", "TC_4", "TC_5", "TC_6", "TC_7", "TOK",  "WC_1",
                                     "WC_2", "WC_3", "WC_4", "DC_1", "DC_2", "DC_3", "DC_4", "DC_5"};
    return keys;
}

bool ReadSucceeded(const QString& reply) { return HasMarker(reply, QStringLiteral("성공")); }

NotificationSettings ReadNotificationSettings(const QString& reply) {
    NotificationSettings n;
    const std::optional<QString> s = OptionalTagValue(reply, QStringLiteral("smskakaoSetting"));
    const std::optional<QString> w = OptionalTagValue(reply, QStringLiteral("smskakaoSettingText"));
    for (const QString& key : RecordKeys()) {
        const std::optional<QString> v = Piece(s, key);
        n.on[key] = !v || *v == QStringLiteral("Y");
    }
    for (int i = 0; i < 3; ++i) {
        if (std::optional<QString> t = Piece(w, QString::fromLatin1(kTextTags[i]))) n.texts[i] = FromLineBreakMarker(*t);
        const std::optional<QString> p = Piece(w, QString::fromLatin1(kPositionTags[i]));
        n.top[i] = !p || *p == QStringLiteral("T");
    }
    return n;
}

QString SwitchRecord(const QMap<QString, bool>& on) {
    QString out;
    // value() gives false for a key the map lacks, so it goes out as N, while the reader takes a
    // missing piece as ticked. A caller must pass the full map, or it switches off what it left
    // out.
    for (const QString& key : RecordKeys()) out += Tagged(key, on.value(key) ? QStringLiteral("Y") : QStringLiteral("N"));
    return out;
}

QString WordingRecord(const std::array<QString, 3>& texts, const std::array<bool, 3>& top) {
    QString out;
    for (int i = 0; i < 3; ++i) {
        out += Tagged(QString::fromLatin1(kTextTags[i]), ToLineBreakMarker(texts[i]));
        out += Tagged(QString::fromLatin1(kPositionTags[i]), top[i] ? QStringLiteral("T") : QStringLiteral("B"));
    }
    return out;
}

QList<QPair<QString, QString>> WordingTexts(const std::array<QString, 3>& texts) {
    return {{QStringLiteral("예약 문구"), texts[0]},
            {QStringLiteral("포장 문구"), texts[1]},
            {QStringLiteral("배달 문구"), texts[2]}};
}

QString WordingRefusal(const std::array<QString, 3>& texts) {
    ReplyMarks marks{{QStringLiteral("smskakaoSetting"), QStringLiteral("smskakaoSettingText")}};
    // With the two record names above this makes eight tags, and the wordings are checked against
    // all of them.
    for (int i = 0; i < 3; ++i) marks.tags << QString::fromLatin1(kTextTags[i]) << QString::fromLatin1(kPositionTags[i]);
    return RecordMarkRefusalOf(WordingTexts(texts), marks);
}

RequestBody SaveBody(const QString& switchRecord, const QString& wordingRecord) {
    RequestBody b;
    b.addEncoded(QStringLiteral("smskakaoSetting"), URLEncodeUTF8(switchRecord))
        .addEncoded(QStringLiteral("smskakaoSettingText"), URLEncodeUTF8(wordingRecord));
    return b;
}
}  // namespace notify
