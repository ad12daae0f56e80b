#include "foundation/lib_reply.h"

#include <algorithm>

namespace {
// First occurrence of tag followed by "[" at or after from; -1 when none. No texts are built, so
// the many reads of a long list stay cheap.
qsizetype findOpen(QStringView text, QStringView tag, qsizetype from) {
    const qsizetype n = text.size(), tl = tag.size();
    for (qsizetype at = text.indexOf(tag, from); at >= 0; at = text.indexOf(tag, at + 1))
        if (at + tl < n && text[at + tl] == QLatin1Char('[')) return at;
    return -1;
}

// Position of the "]" of the first "]" + tag in text; -1 when none.
qsizetype findClose(QStringView text, QStringView tag) {
    for (qsizetype at = text.indexOf(tag, 1); at >= 0; at = text.indexOf(tag, at + 1))
        if (text[at - 1] == QLatin1Char(']')) return at - 1;
    return -1;
}

// The value after the first tag "[" up to "]" tag; false when the tag is missing or nothing follows it.
bool findTagValue(QStringView text, QStringView tag, QStringView& value) {
    if (tag.isEmpty()) return false;
    const qsizetype at = findOpen(text, tag, 0);
    if (at < 0) return false;
    const qsizetype start = at + tag.size() + 1;
    const qsizetype next = findOpen(text, tag, start);
    QStringView rest = text.mid(start, (next >= 0 ? next : text.size()) - start);
    if (rest.isEmpty()) return false;
    const qsizetype end = findClose(rest, tag);
    value = end >= 0 ? rest.left(end) : rest;
    return true;
}
}  // namespace

bool GetTagValue(const QString& text, const QString& tag, QString& target) {
    QStringView v;
    if (!findTagValue(text, tag, v)) return false;
    target = v.toString();
    return true;
}

QString GetTagValue(QStringView text, const QString& tag) { return GetTagView(text, tag).toString(); }

QStringView GetTagView(QStringView text, const QString& tag) {
    QStringView v;
    return findTagValue(text, tag, v) ? v : QStringView();
}

namespace {
// The first and second "tag[" of every tag, found by one walk over the "[" of the text. Only the
// tags whose last character stands before a "[" are compared there, so a long reply with many
// tags and many other "[" is walked in linear time.
void FindOpenings(QStringView text, const QStringList& tags, QVector<qsizetype>& first, QVector<qsizetype>& second) {
    const qsizetype nTags = tags.size();
    first.fill(-1, nTags);
    second.fill(-1, nTags);
    QVector<QPair<QChar, QVector<qsizetype>>> byLast;  // the tags by their last character
    for (qsizetype t = 0; t < nTags; ++t) {
        if (tags[t].isEmpty()) continue;
        const QChar last = tags[t].back();
        auto it = std::find_if(byLast.begin(), byLast.end(), [&](const auto& b) { return b.first == last; });
        if (it == byLast.end()) it = byLast.insert(byLast.end(), {last, {}});
        it->second.append(t);
    }
    for (qsizetype p = text.indexOf(QLatin1Char('[')); p >= 0; p = text.indexOf(QLatin1Char('['), p + 1)) {
        if (p == 0) continue;
        const QChar before = text[p - 1];
        const auto bucket = std::find_if(byLast.cbegin(), byLast.cend(), [&](const auto& b) { return b.first == before; });
        if (bucket == byLast.cend()) continue;
        for (const qsizetype t : bucket->second) {
            if (second[t] >= 0) continue;
            const QString& tag = tags[t];
            const qsizetype at = p - tag.size();
            if (at < 0 || text.mid(at, tag.size()) != tag) continue;
            (first[t] < 0 ? first[t] : second[t]) = at;
        }
    }
}

// The value of tag t from its openings, as GetTagValue reads it; false when it has none.
bool ValueAt(QStringView text, const QString& tag, qsizetype first, qsizetype second, QStringView& value) {
    if (first < 0) return false;
    const qsizetype start = first + tag.size() + 1;
    const QStringView rest = text.mid(start, (second >= 0 ? second : text.size()) - start);
    if (rest.isEmpty()) return false;
    const qsizetype end = findClose(rest, tag);
    value = end >= 0 ? rest.left(end) : rest;
    return true;
}
}  // namespace

QVector<QStringView> TagViewList(QStringView text, const QStringList& tags) {
    QVector<qsizetype> first, second;
    FindOpenings(text, tags, first, second);
    QVector<QStringView> out(tags.size());
    for (qsizetype t = 0; t < tags.size(); ++t) ValueAt(text, tags[t], first[t], second[t], out[t]);
    return out;
}

QHash<QString, QStringView> GetTagViews(QStringView text, const QStringList& tags) {
    const QVector<QStringView> views = TagViewList(text, tags);
    QHash<QString, QStringView> out;
    for (qsizetype t = 0; t < tags.size(); ++t)
        if (!views[t].isNull()) out.insert(tags[t], views[t]);
    return out;
}

QStringList ReadTagValues(QStringView record, const QStringList& tags) {
    QVector<qsizetype> first, second;
    FindOpenings(record, tags, first, second);
    QStringList out;
    out.reserve(tags.size());
    for (qsizetype t = 0; t < tags.size(); ++t) {
        QStringView v;
        out.append(ValueAt(record, tags[t], first[t], second[t], v) ? v.toString() : QString());
    }
    return out;
}

std::optional<QString> OptionalTagValue(QStringView text, const QString& tag) {
    QStringView v;
    if (!findTagValue(text, tag, v)) return std::nullopt;
    return v.toString();
}

QVector<std::optional<QString>> OptionalTagValues(QStringView text, const QStringList& tags) {
    QVector<std::optional<QString>> out;
    out.reserve(tags.size());
    for (const QStringView v : TagViewList(text, tags))
        out.append(v.isNull() ? std::nullopt : std::optional<QString>(v.toString()));
    return out;
}

QVector<QStringView> TaggedRecordViews(QStringView reply, const QString& mark, RecordEnd end) {
    QVector<QStringView> out;
    if (mark.isEmpty()) return out;
    const QString open = QLatin1Char('<') + mark + QLatin1Char('>');
    const QString close = QStringLiteral("</") + mark + QLatin1Char('>');
    qsizetype at = reply.indexOf(open);
    while (at >= 0) {
        const qsizetype start = at + open.size();
        const qsizetype next = reply.indexOf(open, start);
        const QStringView piece = reply.mid(start, (next >= 0 ? next : reply.size()) - start);
        const qsizetype closeAt = end == RecordEnd::AtClose ? piece.indexOf(close) : -1;
        out.append(closeAt >= 0 ? piece.left(closeAt) : piece);
        at = next;
    }
    return out;
}

QStringList SplitTaggedRecords(const QString& reply, const QString& mark) {
    QStringList out;
    const QVector<QStringView> views = TaggedRecordViews(reply, mark);
    out.reserve(views.size());
    for (const QStringView v : views) out.append(v.toString());
    return out;
}

QVector<QStringList> ReadTaggedRecords(const QString& reply, const QString& mark, const QStringList& tags, RecordEnd end) {
    QVector<QStringList> rows;
    const QVector<QStringView> records = TaggedRecordViews(reply, mark, end);
    rows.reserve(records.size());
    for (const QStringView rec : records) rows.append(ReadTagValues(rec, tags));
    return rows;
}

QVector<QStringView> TagRunViews(QStringView reply, const QString& firstTag) {
    QVector<QStringView> out;
    if (firstTag.isEmpty()) return out;
    for (qsizetype at = findOpen(reply, firstTag, 0); at >= 0;) {
        const qsizetype next = findOpen(reply, firstTag, at + firstTag.size() + 1);
        out.append(reply.mid(at, (next >= 0 ? next : reply.size()) - at));
        at = next;
    }
    return out;
}

QVector<QStringList> ReadTagRunRecords(const QString& reply, const QString& firstTag, const QStringList& tags) {
    QVector<QStringList> rows;
    const QVector<QStringView> records = TagRunViews(reply, firstTag);
    rows.reserve(records.size());
    for (const QStringView rec : records) rows.append(ReadTagValues(rec, tags));
    return rows;
}

QString SplitUBound(const QString& text, const QString& delimiter) {
    if (text.isEmpty()) return QStringLiteral("-1");
    if (delimiter.isEmpty()) return QStringLiteral("0");
    // Occurrences as a cut counts them: never overlapping.
    qsizetype n = 0;
    for (qsizetype at = text.indexOf(delimiter); at >= 0; at = text.indexOf(delimiter, at + delimiter.size())) ++n;
    return QString::number(n);
}

bool HasMarker(const QString& reply, const QString& word) { return !word.isEmpty() && reply.contains(word); }

std::optional<QString> TotalRowText(const QString& reply) {
    const QString open = QLatin1Char('<') + kTotalRowMark + QLatin1Char('>');
    const qsizetype at = reply.indexOf(open);
    if (at < 0) return std::nullopt;
    const qsizetype start = at + open.size();
    const qsizetype end = reply.indexOf(QStringLiteral("</") + kTotalRowMark + QLatin1Char('>'), start);
    return (end >= 0 ? reply.mid(start, end - start) : reply.mid(start)).trimmed();
}

long TotalRow(const QString& reply) {
    bool ok = false;
    const long v = TotalRowText(reply).value_or(QString()).toLong(&ok);
    return ok ? v : 0;
}

QString SafeSep(const QString& value) {
    QString s = value;
    s.replace(QStringLiteral("◈"), QStringLiteral("◇"));
    return s;
}
