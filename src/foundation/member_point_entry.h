#pragma once
// One entry of a member's point ledger as /vbPHP/Memberpointload.php lists it. The point
// ledger dialog shows every field but couponname; the counter's cancellation reads num, YNs
// and point, and the member list's duplicate check counts the records.
#include <QString>
#include <QVector>

struct MemberPointEntry {
    QString num;         // the entry's number (sent back as numt2 to change its state)
    QString event2;      // what the points were accumulated for
    QString couponname;  // a coupon name the entry carries (shown nowhere)
    QString YNs;         // the state text: "미사용", "사용" or "적립취소"
    QString point;       // the entry's points, a whole number as text
    QString time1;       // first day of the period of use
    QString time2;       // last day of the period of use
};

inline constexpr const char* kMemberPointLoadPath = "/vbPHP/Memberpointload.php";

// The records after each "<menubrrs>" (up to "</menubrrs>"), in reply order; a tag missing
// from a record leaves that field empty for that record.
QVector<MemberPointEntry> ReadMemberPointEntries(const QString& reply);
