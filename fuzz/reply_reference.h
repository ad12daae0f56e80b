#pragma once
// The reply reader as it was before it read each record's tags in one walk: the reference the
// fuzz target holds the program's reader to. Kept as it was (its own calls named in full, since
// the program's functions of the same names are found beside them); not built into the program.
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <algorithm>
#include <optional>

#include "foundation/lib_reply.h"  // RecordEnd

namespace reply_reference {

// First occurrence of tag followed by "[" at or after from; -1 when none. No texts are built, so
// the many reads of a long list stay cheap.
inline qsizetype findOpen(QStringView text, QStringView tag, qsizetype from) {
    const qsizetype n = text.size(), tl = tag.size();
    for (qsizetype at = text.indexOf(tag, from); at >= 0; at = text.indexOf(tag, at + 1))
        if (at + tl < n && text[at + tl] == QLatin1Char('[')) return at;
    return -1;
}

// Position of the "]" of the first "]" + tag in text; -1 when none.
inline qsizetype findClose(QStringView text, QStringView tag) {
    for (qsizetype at = text.indexOf(tag, 1); at >= 0; at = text.indexOf(tag, at + 1))
        if (text[at - 1] == QLatin1Char(']')) return at - 1;
    return -1;
}

// The value after the first tag "[" up to "]" tag; false when the tag is missing or nothing follows it.
inline bool findTagValue(QStringView text, QStringView tag, QStringView& value) {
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

inline bool GetTagValue(const QString& text, const QString& tag, QString& target) {
    QStringView v;
    if (!findTagValue(text, tag, v)) return false;
    target = v.toString();
    return true;
}

inline QStringView GetTagView(QStringView text, const QString& tag) {
    QStringView v;
    return findTagValue(text, tag, v) ? v : QStringView();
}

inline QString GetTagValue(QStringView text, const QString& tag) { return reply_reference::GetTagView(text, tag).toString(); }

// The first and second "tag[" of every tag, found by one walk over the "[" of the text. Only the
// tags whose last character stands before a "[" are compared there, so a long reply with many
// tags and many other "[" is walked in linear time.
inline void FindOpenings(QStringView text, const QStringList& tags, QVector<qsizetype>& first, QVector<qsizetype>& second) {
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
inline bool ValueAt(QStringView text, const QString& tag, qsizetype first, qsizetype second, QStringView& value) {
    if (first < 0) return false;
    const qsizetype start = first + tag.size() + 1;
    const QStringView rest = text.mid(start, (second >= 0 ? second : text.size()) - start);
    if (rest.isEmpty()) return false;
    const qsizetype end = findClose(rest, tag);
    value = end >= 0 ? rest.left(end) : rest;
    return true;
}

inline QVector<QStringView> TagViewList(QStringView text, const QStringList& tags) {
    QVector<qsizetype> first, second;
    FindOpenings(text, tags, first, second);
    QVector<QStringView> out(tags.size());
    for (qsizetype t = 0; t < tags.size(); ++t) ValueAt(text, tags[t], first[t], second[t], out[t]);
    return out;
}

inline QHash<QString, QStringView> GetTagViews(QStringView text, const QStringList& tags) {
    const QVector<QStringView> views = reply_reference::TagViewList(text, tags);
    QHash<QString, QStringView> out;
    for (qsizetype t = 0; t < tags.size(); ++t)
        if (!views[t].isNull()) out.insert(tags[t], views[t]);
    return out;
}

inline QStringList ReadTagValues(QStringView record, const QStringList& tags) {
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

inline std::optional<QString> OptionalTagValue(QStringView text, const QString& tag) {
    QStringView v;
    if (!findTagValue(text, tag, v)) return std::nullopt;
    return v.toString();
}

inline QVector<std::optional<QString>> OptionalTagValues(QStringView text, const QStringList& tags) {
    QVector<std::optional<QString>> out;
    out.reserve(tags.size());
    for (const QStringView v : reply_reference::TagViewList(text, tags))
        out.append(v.isNull() ? std::nullopt : std::optional<QString>(v.toString()));
    return out;
}

inline QVector<QStringView> TaggedRecordViews(QStringView reply, const QString& mark, RecordEnd end) {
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

inline QStringList SplitTaggedRecords(const QString& reply, const QString& mark) {
    QStringList out;
    const QVector<QStringView> views = reply_reference::TaggedRecordViews(reply, mark, RecordEnd::AtClose);
    out.reserve(views.size());
    for (const QStringView v : views) out.append(v.toString());
    return out;
}

inline QVector<QStringList> ReadTaggedRecords(const QString& reply, const QString& mark, const QStringList& tags, RecordEnd end) {
    QVector<QStringList> rows;
    const QVector<QStringView> records = reply_reference::TaggedRecordViews(reply, mark, end);
    rows.reserve(records.size());
    for (const QStringView rec : records) rows.append(reply_reference::ReadTagValues(rec, tags));
    return rows;
}

inline QVector<QStringView> TagRunViews(QStringView reply, const QString& firstTag) {
    QVector<QStringView> out;
    if (firstTag.isEmpty()) return out;
    for (qsizetype at = findOpen(reply, firstTag, 0); at >= 0;) {
        const qsizetype next = findOpen(reply, firstTag, at + firstTag.size() + 1);
        out.append(reply.mid(at, (next >= 0 ? next : reply.size()) - at));
        at = next;
    }
    return out;
}

inline QVector<QStringList> ReadTagRunRecords(const QString& reply, const QString& firstTag, const QStringList& tags) {
    QVector<QStringList> rows;
    const QVector<QStringView> records = reply_reference::TagRunViews(reply, firstTag);
    rows.reserve(records.size());
    for (const QStringView rec : records) rows.append(reply_reference::ReadTagValues(rec, tags));
    return rows;
}

}  // namespace reply_reference
