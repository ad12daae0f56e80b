/*
 * Builds the member detail request, reads its reply into a MemberRecord and prepares single values
 * for display. One table pairs each tag with the field it fills; the tag list for the reply reader
 * is derived from it, so both always run in the same order. A separate check refuses typed names
 * and memos that would damage the records they are later stored in.
 */
#include "foundation/member_record.h"

#include <cmath>

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/member_search.h"
#include "foundation/stored_text_records.h"
#include "foundation/typed_input.h"

namespace {
// The detail's tags and where each goes, in the order the screens write them.
const struct {
    const char* tag;
    // A pointer to member, which lets one loop fill every field; a new tag needs only a field and
    // a row here.
    std::optional<QString> MemberRecord::*field;
} kDetailTags[] = {
    {"name", &MemberRecord::name},
    {"sex", &MemberRecord::sex},
    {"birthday", &MemberRecord::birthday},
    {"phone", &MemberRecord::phone},
    {"pointnumbers", &MemberRecord::pointnumbers},
    {"snspoint", &MemberRecord::snspoint},
    {"recommendpoint", &MemberRecord::recommendpoint},
    {"finishpointnumber", &MemberRecord::finishpointnumber},
    {"buypoint", &MemberRecord::buypoint},
    {"firstregdate", &MemberRecord::firstregdate},
    {"lastregdate", &MemberRecord::lastregdate},
    {"visitcount", &MemberRecord::visitcount},
    {"couponnumber", &MemberRecord::couponnumber},
    {"finishcouponnumber", &MemberRecord::finishcouponnumber},
    {"level", &MemberRecord::level},
    {"memo", &MemberRecord::memo},
    {"snsi", &MemberRecord::snsi},
    {"snsf", &MemberRecord::snsf},
    {"snsb", &MemberRecord::snsb},
    {"snse", &MemberRecord::snse},
};
}  // namespace

RequestBody MemberDetailBody(const QString& memberNum) {
    RequestBody body;
    body.add(QStringLiteral("numt"), memberNum);
    return body;
}

const QStringList& MemberDetailTags() {
    static const QStringList tags = [] {
        QStringList t;
        for (const auto& k : kDetailTags) t << QString::fromLatin1(k.tag);
        return t;
    }();
    return tags;
}

MemberRecord ReadMemberRecord(const QString& reply) {
    MemberRecord r;
    const QVector<std::optional<QString>> values = OptionalTagValues(reply, MemberDetailTags());
    // Values are matched to fields by index, which holds because the tags asked for come from the
    // same table.
    for (qsizetype i = 0; i < values.size(); ++i) r.*kDetailTags[i].field = values[i];
    return r;
}

QString FormatPointNumber(const QString& value) {
    bool ok = false;
    // Decimals are rounded to the nearest whole number, so "1234.6" shows as "1,235". Text that
    // does not parse is returned untrimmed, as received.
    const double n = value.trimmed().toDouble(&ok);
    if (value.trimmed().isEmpty()) return {};
    // A figure without an exact whole number ("1e20", "inf", "nan") is shown as sent.
    const std::optional<qint64> whole = ok ? ExactWhole(std::round(n)) : std::nullopt;
    if (!whole) return value;
    if (*whole == 0) return {};
    return FormatThousands(*whole);
}

QString FormatVisitDate(const QString& value) {
    if (value.isEmpty()) return value;
    QString s = value;
    s.replace(QLatin1Char('-'), QLatin1Char('.'));
    // Drops the century digits; a text of two characters or fewer becomes empty.
    return s.mid(2);
}

QString MemoForDisplay(const QString& memo) { return FromLineBreakMarker(memo); }

QString MemberTextRefusal(const QString& name, const QString& memo) {
    // The name is checked first, so when both texts hold a mark only the name's refusal is
    // returned.
    if (QString r = RecordMarkRefusalOf({{QStringLiteral("고객명"), name}}, MarksOf(StoredText::MemberName)); !r.isEmpty())
        return r;
    return RecordMarkRefusalOf({{QStringLiteral("메모"), memo}}, MarksOf(StoredText::MemberMemo));
}
