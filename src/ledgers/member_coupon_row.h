#pragma once
// One coupon a member holds, as /vbPHP/Membercouponload.php lists it (the counter's member
// detail carries the same record without its state, as CounterCouponRow).
#include <QString>
#include <QVector>

struct MemberCouponRow {
    QString num;  // the held coupon's number at the service
    QString couponname;
    QString YNs;                   // the state, worded by the service
    QString discountYN, discount;  // discount only when its flag is exactly "Y" ("1000원", "10%")
    QString savingYN, saving;      // saving likewise
    QString giftYN, giftText;      // giftText likewise
    QString timeText;              // the kind of period (not shown by the held-coupon list)
    QString time1, time2;
};

inline constexpr const char* kMemberCouponLoadPath = "/vbPHP/Membercouponload.php";

// Every record from its "<menubrrs>" to the next mark or the end, in reply order; each starts
// from empty values.
QVector<MemberCouponRow> ReadMemberCouponRows(const QString& reply);
// "time1 ~ time2", whatever the kind of period.
QString CouponPeriod(const MemberCouponRow& c);
