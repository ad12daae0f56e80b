#include "foundation/lib_reply.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>

namespace {
// Where one tag's value lies in a text: its first "tag[", the next "tag[" at or after the value's
// start, and the "]" of the first "]tag" after the start (each -1 when there is none).
struct TagSpan {
    qsizetype first = -1, next = -1, close = -1;
};

bool isOpenAt(QStringView text, qsizetype at, qsizetype tagSize) {
    return at + tagSize < text.size() && text[at + tagSize] == QLatin1Char('[');
}

// First occurrence of tag followed by "[" at or after from; -1 when none.
qsizetype findOpen(QStringView text, QStringView tag, qsizetype from) {
    for (qsizetype at = text.indexOf(tag, from); at >= 0; at = text.indexOf(tag, at + 1))
        if (isOpenAt(text, at, tag.size())) return at;
    return -1;
}

// The value runs from after the "[" to the close when its "]tag" ends before the next "tag[",
// else to the next "tag[" (or the end); false when the tag is missing or nothing follows it.
bool valueOf(QStringView text, qsizetype tagSize, const TagSpan& s, QStringView& value) {
    if (s.first < 0) return false;
    const qsizetype start = s.first + tagSize + 1;
    const qsizetype end = s.next >= 0 ? s.next : text.size();
    if (end <= start) return false;
    value = text.mid(start, (s.close >= 0 && s.close + 1 + tagSize <= end ? s.close : end) - start);
    return true;
}

// One tag's span by one forward search of its occurrences, up to where its value ends.
TagSpan findSpan(QStringView text, QStringView tag) {
    TagSpan s;
    const qsizetype tl = tag.size();
    if (tl == 0 || (s.first = findOpen(text, tag, 0)) < 0) return s;
    const qsizetype start = s.first + tl + 1;
    qsizetype at = text.indexOf(tag, start);
    for (; at >= 0; at = text.indexOf(tag, at + 1)) {
        if (isOpenAt(text, at, tl)) {
            s.next = at;
            return s;
        }
        if (at > start && text[at - 1] == QLatin1Char(']')) break;
    }
    if (at < 0) return s;
    s.close = at - 1;
    // Only a "tag[" overlapping the close's own tag (a tag such as "aa") can still end the value first.
    const QStringView near = text.left(at + 2 * tl);
    for (qsizetype o = near.indexOf(tag, at + 1); o >= 0 && o < at + tl; o = near.indexOf(tag, o + 1))
        if (isOpenAt(near, o, tl)) {
            s.next = o;
            break;
        }
    return s;
}

bool findTagValue(QStringView text, QStringView tag, QStringView& value) {
    return valueOf(text, tag.size(), findSpan(text, tag), value);
}

// Many tags of a text found in one walk over its characters: at a "[" only the tags whose last
// character stands before it are compared, at a "]" only those whose first character follows
// it, so a long text with many tags is walked in linear time. Made once for a list, it reads
// each record afresh.
class TagWalk {
public:
    explicit TagWalk(const QStringList& tags) : spans_(tags.size()) {
        for (const QString& tag : tags) tags_.append(tag);
        byLast_.link(tags_, [](QStringView tag) { return tag.back(); });
        byFirst_.link(tags_, [](QStringView tag) { return tag.front(); });
    }

    // Walks the text, or only up to the first occurrence of a stop mark (one that begins with
    // "<"); the length walked over.
    qsizetype walk(QStringView text, QStringView stop = {}) {
        std::fill(spans_.begin(), spans_.end(), TagSpan{});
        const char16_t* c = text.utf16();
        const qsizetype n = text.size();
        for (qsizetype p = 0; p < n; ++p) {
            const char16_t ch = c[p];
            if (ch > u']') continue;  // most characters: letters, Hangul
            if (ch == u'[') {
                if (p > 0)
                    for (int t = byLast_.head(c[p - 1]); t >= 0; t = byLast_.next[t]) opening(text, t, p - tags_[t].size());
            } else if (ch == u']') {
                if (p + 1 < n)
                    for (int t = byFirst_.head(c[p + 1]); t >= 0; t = byFirst_.next[t]) closing(text, t, p);
            } else if (ch == u'<' && !stop.isEmpty() && text.sliced(p).startsWith(stop)) {
                return p;
            }
        }
        return n;
    }

    bool value(QStringView text, qsizetype t, QStringView& v) const { return valueOf(text, tags_[t].size(), spans_[t], v); }

private:
    // The tags by one of their characters: chains of tag numbers, one chain per slot of the
    // character's low bits (a tag sharing a slot by chance is compared and passed over).
    struct Chains {
        static constexpr int kSlots = 64;
        std::array<int, kSlots> heads;
        QVarLengthArray<int, 16> next;
        template <typename Key>
        void link(const QVarLengthArray<QStringView, 16>& tags, Key key) {
            heads.fill(-1);
            next.resize(tags.size());
            for (int t = int(tags.size()) - 1; t >= 0; --t) {
                if (tags[t].isEmpty()) continue;
                int& head = heads[slot(key(tags[t]).unicode())];
                next[t] = head;
                head = t;
            }
        }
        int head(char16_t c) const { return heads[slot(c)]; }
        static int slot(char16_t c) { return c % kSlots; }
    };

    bool isTagAt(QStringView text, int t, qsizetype at) const {
        const QStringView tag = tags_[t];
        return at >= 0 && at + tag.size() <= text.size() && std::equal(tag.begin(), tag.end(), text.begin() + at);
    }

    // A "tag[" at at: the first one, or the next one at or after the first's value.
    void opening(QStringView text, int t, qsizetype at) {
        TagSpan& s = spans_[t];
        if (s.next >= 0 || !isTagAt(text, t, at)) return;
        if (s.first < 0)
            s.first = at;
        else if (at > s.first + tags_[t].size())
            s.next = at;
    }

    // A "]tag" whose "]" is at p: the first one after the first "tag[" (whose "[" the walk has
    // passed, so the "]" stands inside its value) and before the next.
    void closing(QStringView text, int t, qsizetype p) {
        TagSpan& s = spans_[t];
        if (s.first >= 0 && s.close < 0 && s.next < 0 && isTagAt(text, t, p + 1)) s.close = p;
    }

    QVarLengthArray<QStringView, 16> tags_;
    Chains byLast_, byFirst_;
    QVarLengthArray<TagSpan, 16> spans_;
};

QStringList valuesOf(const TagWalk& walk, QStringView text, qsizetype nTags) {
    QStringList out(nTags);
    QString* values = out.data();
    for (qsizetype t = 0; t < nTags; ++t) {
        QStringView v;
        if (walk.value(text, t, v)) values[t] = v.toString();
    }
    return out;
}

// The tags of every record, one row each, through one walk made for the list; with a stop mark
// a record ends where the walk meets it.
QVector<QStringList> readRecords(const QVector<QStringView>& pieces, const QStringList& tags, const QString& stop = {}) {
    TagWalk walk(tags);
    QVector<QStringList> rows;
    rows.reserve(pieces.size());
    for (const QStringView piece : pieces) {
        const QStringView rec = piece.left(walk.walk(piece, stop));
        rows.append(valuesOf(walk, rec, tags.size()));
    }
    return rows;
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

QVector<QStringView> TagViewList(QStringView text, const QStringList& tags) {
    TagWalk walk(tags);
    walk.walk(text);
    QVector<QStringView> out(tags.size());
    for (qsizetype t = 0; t < tags.size(); ++t) walk.value(text, t, out[t]);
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
    TagWalk walk(tags);
    walk.walk(record);
    return valuesOf(walk, record, tags.size());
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
    // Each piece up to the next mark is walked once; its "</mark>", where the record ends there,
    // is found by the same walk.
    const QString close = end == RecordEnd::AtClose ? QStringLiteral("</") + mark + QLatin1Char('>') : QString();
    return readRecords(TaggedRecordViews(reply, mark, RecordEnd::AtNextMark), tags, close);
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
    return readRecords(TagRunViews(reply, firstTag), tags);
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
