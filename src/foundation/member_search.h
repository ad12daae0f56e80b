#pragma once
// The member search: the request of /program/SearchMember1.php and its list of members.
// The member list and the counter both read these rows.
#include <QString>
#include <QStringList>
#include <QVector>

class RequestBody;
struct HttpReply;

// The search reply's record mark.
inline const QString kMemberList = QStringLiteral("menubrrs");

// One member of the search reply; every value is shown as received.
struct MemberListRow {
    QString num;  // the member's key: becomes m_CheckNum, sent as numt / mnum / pht
    QString name;
    QString phone;
    QString birthday;
    QString sex;
    QString memo;  // "!줄바꿈!" markers kept as received
};

inline constexpr const char* kMemberSearchPath = "/program/SearchMember1.php";

// "ID=" .. "&PassWord=" .. "&textz=" text (as typed).
RequestBody MemberSearchBody(const QString& searchText);

// The rows of a search reply, server order. Each record starts at "<menubrrs>" and runs to the
// next one or the end of the reply; text before the first mark is no record. Every record starts
// from empty values, so a tag missing from one record leaves only that cell empty.
QVector<MemberListRow> ReadMemberListRows(const QString& reply);
// The same records as views into the reply (nothing copied), and one of them read into a row,
// for a reader that keeps only some of them.
QVector<QStringView> MemberRecordViews(QStringView reply);
MemberListRow ReadMemberListRow(QStringView record);
// The tags a row is read by.
const QStringList& MemberListRowTags();

// A search that did not reach an answer: no reply, a transport failure, a status other than
// 200, or the service's "실패" without any record (a login it no longer takes). Such a search
// is never "no member": the screens say they cannot reach the server and offer no registration.
bool MemberSearchFailed(const HttpReply& reply);

// Number of records a search reply holds (marks counted).
int CountMemberRecords(const QString& reply);

// The pick cell's text: "→", or the number before it on the development channel.
QString MemberSelectCellText(const QString& num, bool devChannel);
