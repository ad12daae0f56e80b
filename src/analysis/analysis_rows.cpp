/*
 * Cuts member records out of reply text, either as views into that text or as rows that own their
 * strings. Two cutters, one for "num[" lists and one for "<menubrrs>" records, split the text into
 * pieces, read the tagged fields through ReadFields and then set num themselves. The copying
 * functions run the view functions first and convert the result, so both forms follow the same
 * cutting rules.
 */
#include "analysis/analysis_rows.h"

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/stored_text_records.h"
#include "foundation/lib_winhttp.h"
#include "platform/utility_library.h"

namespace {
// The row's values in the order of the rows' tags.
QStringView AnalysisMemberView::*const kRowFields[] = {&AnalysisMemberView::num,       &AnalysisMemberView::name,
                                                       &AnalysisMemberView::level,     &AnalysisMemberView::phone,
                                                       &AnalysisMemberView::sex,       &AnalysisMemberView::age,
                                                       &AnalysisMemberView::birthdays, &AnalysisMemberView::memo};

AnalysisMemberView ReadFields(QStringView rec, bool withMemo) {
    AnalysisMemberView m;
    const QVector<QStringView> v = TagViewList(rec, stored_records::AnalysisRows().tags);
    // Index 0 is num, which both callers set after this call. The double bound lets the tag list
    // and the field table differ in length; a field without a counterpart stays empty.
    for (qsizetype i = 1; i < v.size() && i < qsizetype(std::size(kRowFields)); ++i) m.*kRowFields[i] = v[i];
    if (!withMemo) m.memo = QStringView();
    return m;
}

// The pieces that follow each occurrence of open, each up to the next one; each open is found
// once, walking forward from the one before.
QVector<QStringView> PiecesAfter(QStringView all, const QString& open) {
    QVector<QStringView> pieces;
    pieces.reserve(all.count(open));
    for (qsizetype at = all.indexOf(open); at >= 0;) {
        const qsizetype start = at + open.size();
        const qsizetype next = all.indexOf(open, start);
        // For "num[7num[8" the first pass has start 4 and next 5 and yields "7"; the second finds
        // no further mark, takes the rest, "8", and its -1 ends the loop.
        pieces.append(all.mid(start, (next >= 0 ? next : all.size()) - start));
        at = next;
    }
    return pieces;
}

QVector<AnalysisMemberRow> Copied(const QVector<AnalysisMemberView>& views) {
    QVector<AnalysisMemberRow> rows;
    rows.reserve(views.size());
    for (const AnalysisMemberView& v : views)
        rows.append({v.num.toString(), v.name.toString(), v.level.toString(), v.phone.toString(), v.sex.toString(),
                     v.age.toString(), v.birthdays.toString(), FromLineBreakMarker(v.memo.toString())});
    return rows;
}
}  // namespace

QVector<AnalysisMemberView> CutAnalysisViews(QStringView text) {
    static const QString kNumEnd = QStringLiteral("]num");
    static const QString kBirthdaysEnd = QStringLiteral("]birthdays ");
    QVector<AnalysisMemberView> rows;
    const QVector<QStringView> records = PiecesAfter(text, QStringLiteral("num["));
    rows.reserve(records.size());
    for (QStringView rec : records) {
        const qsizetype cut = rec.indexOf(kBirthdaysEnd);
        // Cut before the fields are read, so text behind the mark cannot supply a value.
        if (cut >= 0) rec = rec.left(cut);
        AnalysisMemberView m = ReadFields(rec, false);
        const qsizetype numEnd = rec.indexOf(kNumEnd);
        // The piece begins just after "num[", so "17]num..." gives 17; without the end mark the
        // whole piece becomes num.
        m.num = numEnd >= 0 ? rec.left(numEnd) : rec;
        rows.append(m);
    }
    return rows;
}

QVector<AnalysisMemberRow> CutAnalysisList(const QString& text) { return Copied(CutAnalysisViews(text)); }

QVector<AnalysisMemberView> AnalysisRecordViews(QStringView reply, bool cutAtClose) {
    const QVector<QStringView> records = cutAtClose ? TaggedRecordViews(reply, QStringLiteral("menubrrs"))
                                                    : PiecesAfter(reply, QStringLiteral("<menubrrs>"));
    QVector<AnalysisMemberView> rows;
    rows.reserve(records.size());
    for (const QStringView rec : records) {
        AnalysisMemberView m = ReadFields(rec, !cutAtClose);
        // These pieces start after the record mark, not inside num, so num has to be read by its
        // tag.
        m.num = GetTagView(rec, QStringLiteral("num"));
        rows.append(m);
    }
    return rows;
}

QVector<AnalysisMemberRow> ReadAnalysisRecords(const QString& reply, bool cutAtClose) {
    return Copied(AnalysisRecordViews(reply, cutAtClose));
}

void MemoLineBreaks(QVector<AnalysisMemberView>& rows, QStringList& store) {
    static const QString marker = QStringLiteral("!줄바꿈!");
    // A view points at the stored string's characters, not at the QString object, so it stays
    // valid when the list grows and moves its strings. Changing or removing a stored string would
    // break it.
    for (AnalysisMemberView& m : rows)
        if (m.memo.contains(marker)) m.memo = store.emplace_back(FromLineBreakMarker(m.memo.toString()));
}

qint32 LenMbcs(const QString& text) { return UtilityLibrary::LenBytes(text); }

QString PickedMembersText(qint64 n) { return QStringLiteral("선택된 회원: ") + FormatThousands(n) + QStringLiteral("명"); }
