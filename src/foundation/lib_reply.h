#pragma once
// The reply grammar: tag[value]tag values, record lists between <m> and </m>, marker words.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <optional>

// Sets target and returns true, or returns false and leaves target as it was.
bool GetTagValue(const QString& text, const QString& tag, QString& target);
// The tagged value, or an empty text when the tag is missing.
QString GetTagValue(QStringView text, const QString& tag);
// The same as a view into the text (nothing copied; valid as long as the text is), a null view
// when the tag is missing.
QStringView GetTagView(QStringView text, const QString& tag);
// The values of many tags of one text in one pass: each exactly as GetTagValue reads it. As
// views into the text (nothing copied; valid as long as the text is), a missing tag absent ...
QHash<QString, QStringView> GetTagViews(QStringView text, const QStringList& tags);
// ... or as views in the order given, a null view (isNull()) for a missing tag ...
QVector<QStringView> TagViewList(QStringView text, const QStringList& tags);
// ... or as texts in the order given, an empty text for a missing tag. Long texts with many
// tags are read in linear time.
QStringList ReadTagValues(QStringView record, const QStringList& tags);
// The tagged value, or nothing when the tag is missing (a reader that leaves its target as it
// was keeps the difference).
std::optional<QString> OptionalTagValue(QStringView text, const QString& tag);
// The same for many tags in one pass, one value per tag in the order given.
QVector<std::optional<QString>> OptionalTagValues(QStringView text, const QStringList& tags);
// The record texts between "<mark>" and "</mark>", first first. An empty piece gives an empty
// record (never a copy of the one before).
QStringList SplitTaggedRecords(const QString& reply, const QString& mark);
// Where a record of a marked list ends: at its "</mark>" (the rest of its piece when it has
// none), or only at the next "<mark>" or the end of the reply (tags after a close still count).
enum class RecordEnd { AtClose, AtNextMark };
// The records as views into the reply (nothing copied; valid as long as the reply is).
QVector<QStringView> TaggedRecordViews(QStringView reply, const QString& mark, RecordEnd end = RecordEnd::AtClose);
// The record reader: the given tags of every record, one row per record, tags in the order
// given. Each record starts from empty values, so a tag missing from one record is empty
// there and never takes the value of the record before. A record is walked once: its tags,
// and its close where it ends there, are found in the one pass.
QVector<QStringList> ReadTaggedRecords(const QString& reply, const QString& mark, const QStringList& tags,
                                       RecordEnd end = RecordEnd::AtClose);
// A list without record marks, a run of tagged values in which each record starts at an
// occurrence of firstTag "[" and runs to the next one (text before the first is no record):
// the records as views (each beginning with firstTag), and read like ReadTaggedRecords.
QVector<QStringView> TagRunViews(QStringView reply, const QString& firstTag);
QVector<QStringList> ReadTagRunRecords(const QString& reply, const QString& firstTag, const QStringList& tags);
// Number of occurrences of delimiter as decimal text; "-1" for an empty text.
QString SplitUBound(const QString& text, const QString& delimiter);
// The word occurs anywhere in the reply (case-sensitive).
bool HasMarker(const QString& reply, const QString& word);
// The counter's coupon list mark (a coupon's name comes back in it).
inline const QString kCounterCouponList = QStringLiteral("couponbrr");
// The mark of a paged list's row count: "<totalrow>" n "</totalrow>".
inline const QString kTotalRowMark = QStringLiteral("totalrow");
// "<totalrow>" n "</totalrow>" read as a number, 0 when missing.
long TotalRow(const QString& reply);
// The text between "<totalrow>" and "</totalrow>" (trimmed; the rest of the reply when the
// closing mark is missing), nothing when the reply has no "<totalrow>".
std::optional<QString> TotalRowText(const QString& reply);
// "◈" in a received value replaced by "◇" (values kept inside "◈"-joined texts).
QString SafeSep(const QString& value);
