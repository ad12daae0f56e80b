// The reply reader against the reader it replaced (reply_reference.h): the same values, as the
// same views into the reply, on every input. The input is "mark TAB tag TAB tag ... NUL reply"
// (or a reply alone, read with the member list's mark); a few tags that stand inside one another
// are read beside the given ones.
#include <algorithm>

#include "foundation/lib_reply.h"
#include "fuzz_input.h"
#include "reply_reference.h"

namespace {
namespace ref = reply_reference;

const char* const kMoreTags[] = {"num", "levelnum", "card", "cashcard", "a", "aa", "]a", "성공"};

// The same view: both null, or the same characters at the same place.
bool sameView(QStringView a, QStringView b) { return a.data() == b.data() && a.size() == b.size() && a.isNull() == b.isNull(); }

bool sameViews(const QVector<QStringView>& a, const QVector<QStringView>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameView(a[i], b[i])) return false;
    return true;
}

// One tag read alone, by every reader of one tag.
void OneTag(const QString& reply, const QString& tag) {
    const QStringView view = GetTagView(reply, tag);
    fuzz::Check(sameView(view, ref::GetTagView(reply, tag)));
    fuzz::Check(GetTagValue(QStringView(reply), tag) == ref::GetTagValue(QStringView(reply), tag));
    QString target = QStringLiteral("\x01untouched"), refTarget = target;
    fuzz::Check(GetTagValue(reply, tag, target) == ref::GetTagValue(reply, tag, refTarget) && target == refTarget);
    fuzz::Check(OptionalTagValue(reply, tag) == ref::OptionalTagValue(reply, tag));
}

// The readers of many tags of one text: each tag as the old reader read it alone and, where no
// tag holds a "[" (the old walk took a second "tag[" inside the first for such a tag, unlike its
// reading of one tag), as the old reader of many tags read it.
void ManyTags(QStringView text, const QStringList& tags, bool noBracket) {
    const QVector<QStringView> views = TagViewList(text, tags);
    const QStringList values = ReadTagValues(text, tags);
    const QVector<std::optional<QString>> optionals = OptionalTagValues(text, tags);
    const QHash<QString, QStringView> byTag = GetTagViews(text, tags);
    fuzz::Check(views.size() == tags.size() && values.size() == tags.size() && optionals.size() == tags.size());
    for (qsizetype t = 0; t < tags.size(); ++t) {
        const QStringView alone = ref::GetTagView(text, tags[t]);
        fuzz::Check(sameView(views[t], alone) && values[t] == alone.toString());
        fuzz::Check(optionals[t].has_value() == !alone.isNull() && (!optionals[t] || *optionals[t] == alone));
    }
    QHash<QString, QStringView> expected;
    for (const QString& tag : tags)
        if (const QStringView v = ref::GetTagView(text, tag); !v.isNull()) expected.insert(tag, v);
    fuzz::Check(byTag.size() == expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) fuzz::Check(sameView(byTag.value(it.key()), it.value()));
    if (!noBracket) return;
    fuzz::Check(sameViews(views, ref::TagViewList(text, tags)));
    fuzz::Check(values == ref::ReadTagValues(text, tags));
    fuzz::Check(optionals == ref::OptionalTagValues(text, tags));
}

// Rows of the records as the old reader read each tag of each record alone.
QVector<QStringList> RowsAlone(const QVector<QStringView>& records, const QStringList& tags) {
    QVector<QStringList> rows;
    for (const QStringView rec : records) {
        QStringList row;
        for (const QString& tag : tags) row.append(ref::GetTagValue(rec, tag));
        rows.append(row);
    }
    return rows;
}

// The list readers: the records cut as before, and each record's tags read as before.
void Lists(const QString& reply, const QString& mark, const QStringList& tags, bool noBracket) {
    fuzz::Check(SplitTaggedRecords(reply, mark) == ref::SplitTaggedRecords(reply, mark));
    for (const RecordEnd end : {RecordEnd::AtClose, RecordEnd::AtNextMark}) {
        const QVector<QStringView> records = TaggedRecordViews(reply, mark, end);
        fuzz::Check(sameViews(records, ref::TaggedRecordViews(reply, mark, end)));
        const QVector<QStringList> rows = ReadTaggedRecords(reply, mark, tags, end);
        fuzz::Check(rows == RowsAlone(records, tags));
        if (noBracket) fuzz::Check(rows == ref::ReadTaggedRecords(reply, mark, tags, end));
        if (end == RecordEnd::AtClose)
            for (const QStringView rec : records.mid(0, 4)) ManyTags(rec, tags, noBracket);
    }
    const QVector<QStringView> runs = TagRunViews(reply, mark);
    fuzz::Check(sameViews(runs, ref::TagRunViews(reply, mark)));
    const QVector<QStringList> runRows = ReadTagRunRecords(reply, mark, tags);
    fuzz::Check(runRows == RowsAlone(runs, tags));
    if (noBracket) fuzz::Check(runRows == ref::ReadTagRunRecords(reply, mark, tags));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [head, replyBytes] = fuzz::CutAtNul(fuzz::Bytes(data, size));
    const QString reply = fuzz::Text(replyBytes);
    QStringList given = QString::fromUtf8(head).split(QLatin1Char('\t'));
    const QString mark = head.isEmpty() ? QStringLiteral("menubrrs") : given.takeFirst();
    QStringList tags = given.mid(0, 8);
    for (const char* t : kMoreTags) tags.append(QString::fromUtf8(t));
    const bool noBracket = std::none_of(tags.cbegin(), tags.cend(), [](const QString& t) { return t.contains(u'['); });

    for (const QString& tag : tags) OneTag(reply, tag);
    OneTag(reply, mark);
    ManyTags(reply, tags, noBracket);
    Lists(reply, mark, tags, noBracket);
    return 0;
}
