#pragma once
// The referral list of one member (/vbPHP/MemberAnalyzeLoadingRecommend.php): the members he
// referred with the service's counts, and the joined and visited rates.
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

class RequestBody;

namespace referral {

inline constexpr const char* kPath = "/vbPHP/MemberAnalyzeLoadingRecommend.php";

// One referred member, every value as received.
struct ReferralRow {
    QString num, name, level, phone, sex, age, birthdays, regdates, state, count3, count4;
};

// The reply: present when it holds "있어"; a count tag the reply lacks stays unset (its label
// keeps its text); every record starts from empty values.
struct ReferralList {
    bool present = false;
    std::optional<QString> referred, joined, visited;  // count5, count1, count2
    QVector<ReferralRow> rows;
};
ReferralList ReadReferralList(const QString& reply);

// The body: mnums, and RegT1 / RegT2 "all" or the dates as "yyyy-MM-dd".
RequestBody ReferralBody(const QString& memberNum, bool wholeHistory, const QDate& from, const QDate& to);
QString ServiceDate(const QDate& d);

// A count label's number: its text without "명" (0 when it reads as none).
double CountNumber(const QString& label);
// part / referred * 100 (divided first), half to even, "%"; "0%" when referred is 0.
QString RateText(const QString& referredLabel, const QString& partLabel);
// count3 + "회"; count4 as a whole number "#,##0" + "원", empty when it is not a number.
QString VisitsCell(const QString& count3);
QString PurchaseCell(const QString& count4);

}  // namespace referral
