#include "analysis/analysis_rows.h"

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "platform/utility_library.h"

namespace {
AnalysisMemberRow ReadFields(QStringView rec, bool withMemo) {
    AnalysisMemberRow m;
    m.name = GetTagValue(rec, QStringLiteral("name"));
    m.level = GetTagValue(rec, QStringLiteral("level"));
    m.phone = GetTagValue(rec, QStringLiteral("phone"));
    m.sex = GetTagValue(rec, QStringLiteral("sex"));
    m.age = GetTagValue(rec, QStringLiteral("age"));
    m.birthdays = GetTagValue(rec, QStringLiteral("birthdays"));
    if (withMemo) m.memo = FromLineBreakMarker(GetTagValue(rec, QStringLiteral("memo")));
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
        pieces.append(all.mid(start, (next >= 0 ? next : all.size()) - start));
        at = next;
    }
    return pieces;
}
}  // namespace

QVector<AnalysisMemberRow> CutAnalysisList(const QString& text) {
    static const QString kNumEnd = QStringLiteral("]num");
    static const QString kBirthdaysEnd = QStringLiteral("]birthdays ");
    QVector<AnalysisMemberRow> rows;
    const QVector<QStringView> records = PiecesAfter(text, QStringLiteral("num["));
    rows.reserve(records.size());
    for (QStringView rec : records) {
        const qsizetype cut = rec.indexOf(kBirthdaysEnd);
        if (cut >= 0) rec = rec.left(cut);
        AnalysisMemberRow m = ReadFields(rec, false);
        const qsizetype numEnd = rec.indexOf(kNumEnd);
        m.num = (numEnd >= 0 ? rec.left(numEnd) : rec).toString();
        rows.append(std::move(m));
    }
    return rows;
}

QVector<AnalysisMemberRow> ReadAnalysisRecords(const QString& reply, bool cutAtClose) {
    const QVector<QStringView> records = cutAtClose ? TaggedRecordViews(reply, QStringLiteral("menubrrs"))
                                                    : PiecesAfter(reply, QStringLiteral("<menubrrs>"));
    QVector<AnalysisMemberRow> rows;
    rows.reserve(records.size());
    for (const QStringView rec : records) {
        AnalysisMemberRow m = ReadFields(rec, !cutAtClose);
        m.num = GetTagValue(rec, QStringLiteral("num"));
        rows.append(std::move(m));
    }
    return rows;
}

qint32 LenMbcs(const QString& text) { return UtilityLibrary::LenBytes(text); }

QString PickedMembersText(qint64 n) { return QStringLiteral("선택된 회원: ") + FormatThousands(n) + QStringLiteral("명"); }
