/*
 * Declares, for each kind of server record, the tags and list marks it is cut by, and maps stored
 * texts to the records that carry them. MarksOf walks the CarryingRecords table and joins the
 * marks of the matching rows; RecordMarkIn can then search a typed text for them. The mark sets
 * are built on first use and kept for the run, so the references handed out stay valid. A tag
 * added to a set therefore widens the refusal for every text its row lists.
 */
#include "foundation/stored_text_records.h"

#include "foundation/lib_reply.h"
#include "foundation/member_record.h"
#include "foundation/member_search.h"

namespace stored_records {

namespace {
// Names are read as Latin-1, so a tag in Korean would come out garbled here.
QStringList Tags(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names) out << QString::fromLatin1(n);
    return out;
}
}  // namespace

const ReplyMarks& MemberSearchRows() {
    static const ReplyMarks marks{MemberListRowTags(), {kMemberList}};
    return marks;
}

const ReplyMarks& MemberDetail() {
    // No list mark is given, so these marks refuse a text for its tags alone: for a tag "memo"
    // that means "memo[" or "]memo".
    static const ReplyMarks marks{MemberDetailTags()};
    return marks;
}

// Shares the grade list's mark with EditViewGrades, so a member's text holding that mark is
// refused too, not just one holding the member's own tags.
const ReplyMarks& EditViewMember() {
    static const ReplyMarks marks{Tags({"level", "levelfrozen", "names", "sex", "birthday", "memo", "noshowcount", "deny", "snsi",
                                        "snsf", "snsb", "snse", "pointcheck"}),
                                  {kEditViewGradeList}};
    return marks;
}

const ReplyMarks& EditViewGrades() {
    static const ReplyMarks marks{Tags({"levelnum", "levelname"}), {kEditViewGradeList}};
    return marks;
}

const ReplyMarks& HeldCoupons() {
    static const ReplyMarks marks{Tags({"num", "couponname", "YNs", "discountYN", "discount", "savingYN", "saving", "giftYN",
                                        "giftText", "timeText", "time1", "time2"}),
                                  {QStringLiteral("menubrrs")}};
    return marks;
}

const ReplyMarks& CounterCoupons() {
    static const ReplyMarks marks{Tags({"num", "couponname", "discountYN", "discount", "savingYN", "saving", "giftYN", "giftText",
                                        "timeText", "time1", "time2"}),
                                  {kCounterCouponList}};
    return marks;
}

const ReplyMarks& PointLedger() {
    static const ReplyMarks marks{Tags({"num", "event2", "couponname", "YNs", "point", "time1", "time2"}),
                                  {QStringLiteral("menubrrs")}};
    return marks;
}

const ReplyMarks& UseHistory() {
    static const ReplyMarks marks{Tags({"Check", "Point", "history", "regdate"}), {QStringLiteral("menubrrs")}};
    return marks;
}

const ReplyMarks& GiftCoupons() {
    static const ReplyMarks marks{Tags({"num", "couponname"}), {QStringLiteral("menubrrs")}};
    return marks;
}

const ReplyMarks& AnalysisRows() {
    static const ReplyMarks marks{Tags({"num", "name", "level", "phone", "sex", "age", "birthdays", "memo"}),
                                  {QStringLiteral("menubrrs")}};
    return marks;
}

const ReplyMarks& ReferralRows() {
    static const ReplyMarks marks{Tags({"num", "name", "level", "phone", "sex", "age", "birthdays", "regdates", "state", "count3",
                                        "count4"}),
                                  {QStringLiteral("menubrrs")}};
    return marks;
}

const ReplyMarks& SnsRequests() {
    // The mark here is "menubrr" without the s of its neighbours. ListMarkIn looks for the whole
    // "<menubrr>", so it does not match "<menubrrs>" and the two can't stand in for each other.
    static const ReplyMarks marks{Tags({"num", "Event", "name", "YN", "regdate", "gifts"}), {QStringLiteral("menubrr")}};
    return marks;
}

const ReplyMarks& FeedbackEntry() {
    static const ReplyMarks marks{Tags({"regdate", "anony", "name", "sex", "phone", "content", "comment"})};
    return marks;
}

}  // namespace stored_records

const QVector<CarryingRecord>& CarryingRecords() {
    using T = StoredText;
    using namespace stored_records;
    // Rows hold the functions, not their results, so a set is built when it is first asked for.
    // Row order carries through MarksOf into the order of the tags, which decides the mark
    // reported when two start at the same place.
    static const QVector<CarryingRecord> records = {
        {QStringLiteral("the member search's rows"), MemberSearchRows, {T::MemberName, T::MemberMemo}},
        {QStringLiteral("the member detail"), MemberDetail, {T::MemberName, T::MemberMemo, T::GradeName}},
        {QStringLiteral("the edit view"), EditViewMember, {T::MemberName, T::MemberMemo, T::GradeName}},
        {QStringLiteral("the edit view's grades"), EditViewGrades, {T::GradeName}},
        {QStringLiteral("the analysis rows"), AnalysisRows, {T::MemberName, T::MemberMemo, T::GradeName}},
        {QStringLiteral("the referral rows"), ReferralRows, {T::MemberName, T::GradeName}},
        {QStringLiteral("the SNS requests"), SnsRequests, {T::MemberName, T::CouponName, T::SnsEventName, T::SnsEventGift}},
        {QStringLiteral("the feedback entry"), FeedbackEntry, {T::MemberName}},
        {QStringLiteral("the held coupons"), HeldCoupons, {T::CouponName}},
        {QStringLiteral("the counter's coupons"), CounterCoupons, {T::CouponName}},
        {QStringLiteral("the point ledger"), PointLedger, {T::CouponName}},
        {QStringLiteral("the use history"), UseHistory, {T::CouponName}},
        {QStringLiteral("the coupons to give"), GiftCoupons, {T::CouponName}},
    };
    return records;
}

// SnsEventName is listed by the SNS requests alone and gets just their six tags and "menubrr".
// CouponName collects from six rows, and repeated tags such as "num" stay in the list, which costs
// a second search but changes no answer.
ReplyMarks MarksOf(StoredText text) {
    ReplyMarks marks;
    for (const CarryingRecord& r : CarryingRecords())
        if (r.carries.contains(text)) marks = marks + r.marks();
    return marks;
}
