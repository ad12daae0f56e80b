/*
 * Reads the feedback replies, prepares what the list and the reply dialog show, and builds their
 * request bodies. A list reply goes through ReadFeedbackList into sorted rows and on to
 * FeedbackListCells. An entry's reply goes through ReadFeedbackRecord into ViewOf for the dialog,
 * or through LoggedRecordReply for the log. FeedbackRecord::anonymous() rules both of these, so
 * the two must keep hiding the same values. Nothing is kept between calls.
 */
#include "notices/feedback_rules.h"

#include <algorithm>
#include <cmath>

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/stored_text_records.h"
#include "foundation/typed_input.h"

namespace feedback {

QStringList AnswerFilters() { return {QStringLiteral("전체"), QStringLiteral("답변"), QStringLiteral("미답변")}; }

QStringList CategoryFilters() {
    return {QStringLiteral("전체"),       QStringLiteral("문의합니다"),   QStringLiteral("건의합니다"),
            QStringLiteral("칭찬합니다"), QStringLiteral("업무제휴해요"), QStringLiteral("기타")};
}

namespace {
const QString kFeedbackList = QStringLiteral("menubrr");
}  // namespace

namespace {
const QString kComment = QStringLiteral("comment");

// "comment" outside the given values of the record (a title may hold the word).
bool HasCommentOutside(QStringView record, const QVector<QStringView>& values) {
    // Each hit is tested by address, so the values must be views into the same buffer as record;
    // copies would never match. A title "my comment" has its hit inside and is passed over, and
    // the search goes on one character further for a hit beyond it.
    for (qsizetype at = record.indexOf(kComment); at >= 0; at = record.indexOf(kComment, at + 1)) {
        const QChar* p = record.data() + at;
        const bool inside = std::any_of(values.cbegin(), values.cend(),
                                        [&](QStringView v) { return !v.isEmpty() && p >= v.data() && p < v.data() + v.size(); });
        if (!inside) return true;
    }
    return false;
}

// A row with its sort key, worked out once rather than in each comparison.
struct Keyed {
    FeedbackListRow row;
    bool isNumber = false;
    double number = 0;
};
}  // namespace

QVector<FeedbackListRow> ReadFeedbackList(const QString& reply) {
    static const QStringList tags = {QStringLiteral("num"), QStringLiteral("type"), QStringLiteral("title"),
                                     QStringLiteral("regdate")};
    const QVector<QStringView> records = TaggedRecordViews(reply, kFeedbackList);
    QVector<Keyed> keyed;
    keyed.reserve(records.size());
    for (const QStringView rec : records) {
        const QVector<QStringView> v = TagViewList(rec, tags);
        Keyed k;
        k.row.num = v[0].toString();
        k.row.type = v[1].toString();
        k.row.title = v[2].toString();
        k.row.regdate = v[3].toString();
        k.row.answered = HasCommentOutside(rec, v);
        k.number = v[0].trimmed().toDouble(&k.isNumber);
        k.isNumber = k.isNumber && !std::isnan(k.number);  // a NaN has no place in the order
        keyed.append(std::move(k));
    }
    // Numbers come first, highest on top; two records without a number compare equal, and the
    // stable sort then keeps their reply order. Records 9, x, 10 come out as 10, 9, x.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.isNumber != b.isNumber) return a.isNumber;
        return a.isNumber && a.number > b.number;
    });
    QVector<FeedbackListRow> rows;
    rows.reserve(keyed.size());
    for (Keyed& k : keyed) rows.append(std::move(k.row));
    return rows;
}

QStringList FeedbackListCells(const FeedbackListRow& row) {
    return {row.num, row.answered ? QStringLiteral("답변") : QStringLiteral("미답변"), row.type, row.title, row.regdate};
}

std::optional<QString> CountCaption(const QString& reply) {
    const QString open = QStringLiteral("<totalrow>");
    const qsizetype at = reply.indexOf(open);
    if (at < 0) return std::nullopt;
    const qsizetype start = at + open.size();
    const qsizetype end = reply.indexOf(QStringLiteral("</totalrow>"), start);
    // Without the closing tag the rest of the reply is taken as the total.
    const QString total = reply.mid(start, (end >= 0 ? end : reply.size()) - start);
    bool ok = false;
    const double n = total.trimmed().toDouble(&ok);
    // A total without an exact whole number ("1e20", "inf", "nan") is shown as sent.
    const std::optional<qint64> whole = ok ? ExactWhole(std::round(n)) : std::nullopt;
    // Rounding came first, so 12.5 is shown as 13 rather than counting as not whole.
    const QString shown = whole ? FormatThousands(*whole) : total;
    return QStringLiteral("총 : ") + shown + QStringLiteral(" 개");
}

RequestBody ListBody(const QString& type1, const QString& type2) {
    RequestBody b;
    b.add(QStringLiteral("type1"), type1).add(QStringLiteral("type2"), type2).add(QStringLiteral("pagetext"), QString());
    return b;
}

RequestBody LoadBody(const QString& num) {
    RequestBody b;
    b.add(QStringLiteral("num"), num);
    return b;
}

RequestBody ReplyBody(const QString& num, const QString& replyText) {
    RequestBody b;
    b.add(QStringLiteral("num"), num).add(QStringLiteral("comment"), ToLineBreakMarker(replyText));
    return b;
}

namespace {
// regdate, anony, name, sex, phone, content, comment: the member's name comes back there too.
const QStringList& RecordTags() { return stored_records::FeedbackEntry().tags; }
}  // namespace

// The marks of both replies are joined here: the tags of the entry, the list's num, type and
// title, and the two marks of the list reply. A tag newly read from either belongs here too.
QString ReplyRefusal(const QString& replyText) {
    const ReplyMarks marks{QStringList(RecordTags()) << QStringLiteral("num") << QStringLiteral("type") << QStringLiteral("title"),
                           {kFeedbackList, kTotalRowMark}};
    return RecordMarkRefusalOf({{QStringLiteral("답변"), replyText}}, marks);
}

FeedbackRecord ReadFeedbackRecord(const QString& reply) {
    const QVector<std::optional<QString>> v = OptionalTagValues(reply, RecordTags());
    FeedbackRecord r;
    r.regdate = v[0];
    r.anony = v[1];
    r.name = v[2];
    r.sex = v[3];
    r.phone = v[4];
    r.content = v[5];
    r.comment = v[6];
    return r;
}

FeedbackView ViewOf(const FeedbackRecord& r) {
    FeedbackView v;
    v.received = r.regdate;
    // The dashes are set whatever the record holds, so an anonymous member's name, sex and phone
    // do not reach the view. A record without anony takes this branch too.
    if (r.anonymous()) {
        v.member = QStringLiteral(" - ");
        v.phone = QStringLiteral(" - ");
        v.anonymous = QStringLiteral("Y");
    } else {
        // Name and sex are shown together or not at all: with one missing, member stays empty and
        // the control keeps its text.
        if (r.name && r.sex) v.member = *r.name + QStringLiteral(" (") + *r.sex + QStringLiteral(")");
        v.phone = r.phone;
        v.anonymous = QStringLiteral("N");
    }
    if (r.content) v.content = FromLineBreakMarker(*r.content);
    if (r.comment) v.comment = FromLineBreakMarker(*r.comment);
    return v;
}

QString LoggedRecordReply(const QString& reply) {
    const FeedbackRecord r = ReadFeedbackRecord(reply);
    if (!r.anonymous()) return reply;
    const QVector<QStringView> v = TagViewList(reply, {QStringLiteral("name"), QStringLiteral("sex"), QStringLiteral("phone")});
    // The hidden values as [begin, end), overlaps (an unclosed value) joined, then replaced from
    // the last to the first so earlier positions stay valid.
    QVector<QPair<qsizetype, qsizetype>> spans;
    // Only null views are skipped: an empty value that is not null gives a zero-length span and
    // gets its "****" as well. Positions count from the start of reply, which the views must point
    // into.
    for (const QStringView s : v)
        if (!s.isNull()) spans.append({s.data() - reply.data(), s.data() - reply.data() + s.size()});
    std::sort(spans.begin(), spans.end());
    QVector<QPair<qsizetype, qsizetype>> joined;
    for (const auto& s : spans) {
        // Spans 5 to 20 and 12 to 18 become one from 5 to 20; the larger end is kept, since the
        // second may end inside the first.
        if (!joined.isEmpty() && s.first < joined.last().second)
            joined.last().second = std::max(joined.last().second, s.second);
        else
            joined.append(s);
    }
    QString out = reply;
    for (auto it = joined.crbegin(); it != joined.crend(); ++it)
        out.replace(it->first, it->second - it->first, QStringLiteral("****"));
    return out;
}

}  // namespace feedback
