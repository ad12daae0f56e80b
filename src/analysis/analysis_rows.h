#pragma once
// The member rows of the analysis result lists: the record, the ways the replies carry it, and
// the ANSI byte measure the send panels count with.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

template <class Text>
struct AnalysisMember {
    Text num;  // the member's record number on the server
    Text name;
    Text level;  // grade as the server writes it
    Text phone;  // as the server writes it (the send removes "-")
    Text sex;
    Text age;
    Text birthdays;
    Text memo;  // theme replies only: a view holds the reply's "!줄바꿈!" markers, a copied row CR LF
};
using AnalysisMemberRow = AnalysisMember<QString>;
// A record as views into the text it was read from (nothing copied; valid as long as that text
// is), for lists that go straight into a grid.
using AnalysisMemberView = AnalysisMember<QStringView>;

// A member list as the cycle analysis stores it: a record starts at each "num[" (the text
// before the first belongs to none) and ends at the next one, cut before its first
// "]birthdays " when it holds one; num is the record's text up to "]num", the other fields
// are read by their tags. A field whose tags a record lacks is empty in that record.
QVector<AnalysisMemberView> CutAnalysisViews(QStringView text);
QVector<AnalysisMemberRow> CutAnalysisList(const QString& text);

// The records of a reply marked "<menubrrs>": with cutAtClose a record ends at its
// "</menubrrs>" (the multi query); without it, it runs to the next mark or the end of the reply
// (the theme queries, which also carry memo). Each record starts from empty values.
QVector<AnalysisMemberView> AnalysisRecordViews(QStringView reply, bool cutAtClose);
QVector<AnalysisMemberRow> ReadAnalysisRecords(const QString& reply, bool cutAtClose);
// The memos that carry line-break markers, with line breaks: their views point into `store`
// afterwards (which must outlive them).
void MemoLineBreaks(QVector<AnalysisMemberView>& rows, QStringList& store);

// Bytes of the text in code page 949 (a character it cannot hold counts 1).
qint32 LenMbcs(const QString& text);

// "선택된 회원: " n "명" with n as "#,##0".
QString PickedMembersText(qint64 n);
