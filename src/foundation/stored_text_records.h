#pragma once
// The records a stored text comes back in, beside its own list: a grade's name inside every
// member record, a coupon's name in the held coupons and the ledgers, a member's name in the
// analysis rows. Each reader of such a record reads with the tags declared here, so a text
// refuses the marks of every reader it is read back by, and a reader gaining a tag gains the
// refusal in every text it carries.
#include <QList>
#include <QString>
#include <QVector>

#include "foundation/typed_input.h"

enum class StoredText {
    MemberName,
    MemberMemo,
    GradeName,
    CouponName,
    SnsEventName,  // an SNS event's 이벤트명
    SnsEventGift,  // what an SNS event gives when that is no coupon
};

namespace stored_records {
// The member search's rows (the member list, the counter's search): "<menubrrs>" records.
const ReplyMarks& MemberSearchRows();
// The member detail (the member list's detail, the counter's card): tags anywhere in the reply.
const ReplyMarks& MemberDetail();
// The member edit view: the member's tags, then its "<level>" grade records.
const ReplyMarks& EditViewMember();
const ReplyMarks& EditViewGrades();
// A member's held coupons (each record runs to the next "<menubrrs>").
const ReplyMarks& HeldCoupons();
// The counter's coupons of a member: "<couponbrr>" records.
const ReplyMarks& CounterCoupons();
// A member's point ledger.
const ReplyMarks& PointLedger();
// A member's use history (points, or coupons by name).
const ReplyMarks& UseHistory();
// The coupons a member can be given.
const ReplyMarks& GiftCoupons();
// The analysis results' member rows: records start at "num[" (or "<menubrrs>") and a handed
// list cuts each at "]birthdays ".
const ReplyMarks& AnalysisRows();
// The members one member referred.
const ReplyMarks& ReferralRows();
// The members' SNS requests (the event's name, the member's, the coupon given).
const ReplyMarks& SnsRequests();
// One member feedback entry: the member's name ahead of the feedback and the shop's reply.
const ReplyMarks& FeedbackEntry();
}  // namespace stored_records

struct CarryingRecord {
    QString name;  // as the README's table calls it
    const ReplyMarks& (*marks)();
    QList<StoredText> carries;
};

// Every record above with the stored texts it carries.
const QVector<CarryingRecord>& CarryingRecords();
// The marks of every record that carries `text` (its own list is the owner's to add).
ReplyMarks MarksOf(StoredText text);
