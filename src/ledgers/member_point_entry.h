#pragma once
// One entry of a member's point ledger as /vbPHP/Memberpointload.php lists it.
#include <QString>
#include <QVector>

struct MemberPointEntry {
    QString num;    // the entry's number (sent back as numt2 to change its state)
    QString point;  // the entry's points, a whole number as text
    QString YNs;    // the state text; "미사용" = points not used yet
};

inline constexpr const char* kMemberPointLoadPath = "/vbPHP/Memberpointload.php";

// The records between "<menubrrs>" and "</menubrrs>", in reply order; a tag missing from a
// record leaves that field empty for that record.
QVector<MemberPointEntry> ReadMemberPointEntries(const QString& reply);
