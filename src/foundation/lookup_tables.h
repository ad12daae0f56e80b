#pragma once
// The shared look-up tables loaded after every sign-in: the grade names (gMemberLevelNames)
// and the coupon table with display descriptions (gCouponTable), both in app_globals.h.
#include <QString>
#include <QStringList>
#include <QVector>

// The reply of the grade list: one "levelname" per "<menubrrs>" record, in reply order.
// No records: an empty list.
QStringList ParseMemberLevelNames(const QString& reply);
// The reply of the coupon list: one row of {couponname, couponname2, num, description} per
// record; the description is empty for a coupon not in use.
QVector<QStringList> ParseCouponTable(const QString& reply);
// The description of one coupon record (the record's own text between the marks).
QString CouponDescription(const QString& record);

// Reload the tables from the service. A failed exchange keeps the table as it was and
// returns false.
bool Load_회원등급();
bool Load_쿠폰();
