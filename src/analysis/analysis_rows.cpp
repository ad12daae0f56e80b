#include "analysis/analysis_rows.h"

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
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
    if (withMemo) m.memo = GetTagValue(rec, QStringLiteral("memo"));
    return m;
}
}  // namespace

QVector<AnalysisMemberRow> CutAnalysisList(const QString& text) {
    static const QString kOpen = QStringLiteral("num[");
    static const QString kNumEnd = QStringLiteral("]num");
    static const QString kBirthdaysEnd = QStringLiteral("]birthdays ");
    QVector<AnalysisMemberRow> rows;
    const QStringView all(text);
    rows.reserve(all.count(kOpen));
    // Each mark is found once, walking forward from the one before.
    qsizetype at = all.indexOf(kOpen);
    while (at >= 0) {
        const qsizetype start = at + kOpen.size();
        const qsizetype next = all.indexOf(kOpen, start);
        QStringView rec = all.mid(start, (next >= 0 ? next : all.size()) - start);
        const qsizetype cut = rec.indexOf(kBirthdaysEnd);
        if (cut >= 0) rec = rec.left(cut);
        AnalysisMemberRow m = ReadFields(rec, false);
        const qsizetype numEnd = rec.indexOf(kNumEnd);
        m.num = (numEnd >= 0 ? rec.left(numEnd) : rec).toString();
        rows.append(std::move(m));
        at = next;
    }
    return rows;
}

QVector<AnalysisMemberRow> ReadAnalysisRecords(const QString& reply, bool cutAtClose) {
    static const QString kMark = QStringLiteral("<menubrrs>");
    static const QString kClose = QStringLiteral("</menubrrs>");
    QVector<AnalysisMemberRow> rows;
    const QStringView all(reply);
    rows.reserve(all.count(kMark));
    qsizetype at = all.indexOf(kMark);
    while (at >= 0) {
        const qsizetype start = at + kMark.size();
        const qsizetype next = all.indexOf(kMark, start);
        QStringView rec = all.mid(start, (next >= 0 ? next : all.size()) - start);
        if (cutAtClose) {
            const qsizetype end = rec.indexOf(kClose);
            if (end >= 0) rec = rec.left(end);
        }
        AnalysisMemberRow m = ReadFields(rec, !cutAtClose);
        m.num = GetTagValue(rec, QStringLiteral("num"));
        rows.append(std::move(m));
        at = next;
    }
    return rows;
}

qint32 LenMbcs(const QString& text) { return UtilityLibrary::LenBytes(text); }

QString PickedMembersText(qint64 n) { return QStringLiteral("선택된 회원: ") + FormatThousands(n) + QStringLiteral("명"); }
