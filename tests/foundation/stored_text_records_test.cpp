// Each stored text in every record it comes back in, read with that record's real reader: a
// text its check refuses is cut or changed by some reader, a text it sends comes back unchanged
// from all of them, and the fields after it keep their values.
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "analysis/analysis_rows.h"
#include "bulk/referral_list.h"
#include "counter/counter_rules.h"
#include "foundation/member_point_entry.h"
#include "foundation/member_record.h"
#include "foundation/member_search.h"
#include "foundation/stored_text_records.h"
#include "grades/grade_rules.h"
#include "ledgers/ledger_gifts.h"
#include "ledgers/member_coupon_row.h"
#include "ledgers/use_history.h"
#include "members/member_edit_rules.h"
#include "notices/feedback_rules.h"
#include "policy/coupon_rules.h"
#include "policy/sns_rules.h"

namespace {
using namespace Qt::StringLiterals;
using Fields = QHash<QString, QString>;

// The space after the closing tag keeps neighbouring fields apart: T("phone", "p1") gives
// "phone[p1]phone " with nothing touching the next tag.
QString T(const QString& tag, const QString& v) { return tag + u'[' + v + u']' + tag + u' '; }

// The value a record's other tags carry: "Y" for the flags the readers test, "D" for a period
// between two dates.
QString ValueOf(const QString& tag, int record) {
    // The test is on the end of the tag, so "YN" and "discountYN" give "Y", while "YNs" falls
    // through to the last line and gives "Y1" or "Y2".
    if (tag.endsWith(u"YN"_s)) return u"Y"_s;
    if (tag == u"timeText"_s) return u"D"_s;
    // The first letter and the record's number: "phone" is "p1" in the first record and "p2" in
    // the second, so a value picked up from the neighbouring record does not match what ReadsBack
    // expects.
    return tag.left(1) + QString::number(record);
}

// The record's tags, the stored one first so every other stands after the text.
QString RecordText(const QStringList& tags, const QString& field, const QString& text, int record) {
    // Only record 1 carries the text under test. In a later record the same tag gets its ordinary
    // value from the loop below.
    QString out = record == 1 ? T(field, text) : QString();
    // The stored tag is skipped in record 1 because it is already written. With the tags num,
    // name, phone and the field name, record 1 is "name[text]name num[n1]num phone[p1]phone ", and
    // record 2 keeps the catalogue's order with n2, n2 and p2.
    for (const QString& tag : tags)
        if (record != 1 || tag != field) out += T(tag, ValueOf(tag, record));
    // A field that is not among the tags is still written in record 1, as the line that starts the
    // record does not look it up.
    return out;
}

// Puts a record between a list's marks, "<menubrrs>...</menubrrs>". A stored text holding one of
// these marks could open or close a record in the wrong place, which ReadsBack sees as a wrong
// count or a wrong field.
QString Listed(const QString& mark, const QString& record) { return u'<' + mark + u'>' + record + u"</"_s + mark + u'>'; }

// Pairs a way to write a reply with the real reader that takes it apart. The two must agree on
// order: ReadsBack compares the n-th Fields with the values ValueOf gives for record n, so a
// reader that returned its records in another order would fail for any text.
struct Reader {
    // Appears only in the failure message, to tell apart the readers of one record.
    const char* name;
    // For the edit view this is 3, the member and the two grade groups written after it, since
    // each of them comes back as its own Fields.
    int records;  // how many records the reply holds
    // The reply of two records (one for a single-record reply) and the fields read back from it.
    std::function<QString(const QStringList& tags, const QString& field, const QString& text)> reply;
    // The keys are the reply's tags, because the expected value is worked out from the key. A tag
    // the reader does not give back is left out and so is not compared.
    std::function<QVector<Fields>(const QString& reply)> read;
};

// The text goes into the first of the two records, so that damage reaching past its own record
// shows in the second.
QString TwoListed(const QString& mark, const QStringList& tags, const QString& field, const QString& text) {
    // Both calls get the text, but RecordText uses it only when the record number is 1.
    return Listed(mark, RecordText(tags, field, text, 1)) + Listed(mark, RecordText(tags, field, text, 2));
}

// Turns tag and value pairs into Fields. A tag listed twice would keep its last value, as
// QHash::insert replaces.
Fields Of(std::initializer_list<std::pair<const char*, QString>> values) {
    Fields f;
    for (const auto& [tag, v] : values) f.insert(QString::fromLatin1(tag), v);
    return f;
}

// One record of the catalogue with the readers that parse it. Two stored texts may stand under the
// same tag: in the SNS requests the coupon name and the event gift are both "gifts".
struct Record {
    // MarksNamed finds the record's tags by this name, so it has to match the catalogue's spelling
    // exactly.
    QString name;  // as the catalogue names it
    // The tag each stored text it carries stands under.
    QMap<StoredText, QString> field;
    // One record may have several readers, as the analysis rows do. A text counts as cut when one
    // of them changes it and as sent when all of them return it.
    QList<Reader> readers;
};

// The table the tests run on: for every record, the tag of each text it carries, how its reply is
// written and how the reader's result is turned back into tags. A new carrying record needs an
// entry here, or TheTestKnowsEveryCarryingRecord fails.
QList<Record> Records() {
    using S = StoredText;
    // Makes the reply writer for a plain list of two records. The inner lambda keeps a copy of the
    // pointer, which stays valid after Records returns because the callers pass string literals.
    const auto list = [](const char* mark) {
        return [mark](const QStringList& tags, const QString& field, const QString& text) {
            return TwoListed(QString::fromLatin1(mark), tags, field, text);
        };
    };
    // A reply of one record without list marks, for the readers that take a single entry.
    const auto single = [](const QStringList& tags, const QString& field, const QString& text) {
        return RecordText(tags, field, text, 1);
    };
    // Adds the grade groups an edit view holds after its member. They are numbered 2 and 3 because
    // the member is record 1, so their values line up with the positions ReadsBack counts.
    const auto editView = [](const QString& member) {
        QString out = member;
        // Gives levelnum and levelname "l2" in the first group and "l3" in the second.
        for (int g = 2; g <= 3; ++g)
            out += Listed(kEditViewGradeList,
                          T(u"levelnum"_s, ValueOf(u"levelnum"_s, g)) + T(u"levelname"_s, ValueOf(u"levelname"_s, g)));
        return out;
    };
    // Flattens an edit view into one list: the member's fields first, then one Fields for each
    // grade. A "<level>" in the member's text that upset the groups would change the number of
    // entries or their values.
    const auto editRead = [](const QString& reply) {
        const member_edit::EditView v = member_edit::ReadEditView(reply);
        QVector<Fields> out{Of({{"level", v.level},
                                {"levelfrozen", v.levelfrozen},
                                {"names", v.names},
                                {"sex", v.sex},
                                {"birthday", v.birthday},
                                {"memo", v.memo},
                                {"noshowcount", v.noshowcount},
                                {"deny", v.deny},
                                {"snsi", v.snsi},
                                {"snsf", v.snsf},
                                {"snsb", v.snsb},
                                {"snse", v.snse},
                                {"pointcheck", v.pointcheck}})};
        // Runs over the numbers and takes names with value(g), so a missing name becomes an empty
        // string that fails the comparison instead of an index out of range.
        for (int g = 0; g < v.gradeNums.size(); ++g)
            out << Of({{"levelnum", v.gradeNums[g]}, {"levelname", v.gradeNames.value(g)}});
        return out;
    };
    // Shared by the three analysis readers. With memo false the memo is left out of the result and
    // not compared, yet a memo that damages the other fields still counts as a cut.
    const auto analysis = [](const QVector<AnalysisMemberRow>& rows, bool memo) {
        QVector<Fields> out;
        for (const AnalysisMemberRow& r : rows) {
            out << Of({{"num", r.num},
                       {"name", r.name},
                       {"level", r.level},
                       {"phone", r.phone},
                       {"sex", r.sex},
                       {"age", r.age},
                       {"birthdays", r.birthdays}});
            if (memo) out.back().insert(u"memo"_s, r.memo);
        }
        return out;
    };
    // The entries may stand in any order, as they are matched with the catalogue by name.
    return {
        {u"the member search's rows"_s,
         {{S::MemberName, u"name"_s}, {S::MemberMemo, u"memo"_s}},
         {{"member search", 2, list("menubrrs"),
           [](const QString& reply) {
               QVector<Fields> out;
               for (const MemberListRow& r : ReadMemberListRows(reply))
                   out << Of({{"num", r.num},
                              {"name", r.name},
                              {"phone", r.phone},
                              {"birthday", r.birthday},
                              {"sex", r.sex},
                              {"memo", r.memo}});
               return out;
           }}}},
        {u"the member detail"_s,
         {{S::MemberName, u"name"_s}, {S::MemberMemo, u"memo"_s}, {S::GradeName, u"level"_s}},
         {{"member detail", 1, single,
           [](const QString& reply) {
               // This record has no list marks, so the text can only disturb the fields of its own
               // record.
               const MemberRecord m = ReadMemberRecord(reply);
               Fields f;
               const QStringList& tags = MemberDetailTags();
               // The values stand in the order of MemberDetailTags, which gives each its key by
               // position. A tag added or moved there needs the same change here, or fields are
               // compared under the wrong tag.
               const std::optional<QString> values[] = {m.name,           m.sex,
                                                        m.birthday,       m.phone,
                                                        m.pointnumbers,   m.snspoint,
                                                        m.recommendpoint, m.finishpointnumber,
                                                        m.buypoint,       m.firstregdate,
                                                        m.lastregdate,    m.visitcount,
                                                        m.couponnumber,   m.finishcouponnumber,
                                                        m.level,          m.memo,
                                                        m.snsi,           m.snsf,
                                                        m.snsb,           m.snse};
               // Stops at the shorter of the two lists. A field the reader did not find becomes
               // "(missing)", which matches no value that ValueOf gives.
               for (qsizetype i = 0; i < tags.size() && i < qsizetype(std::size(values)); ++i)
                   f.insert(tags[i], values[i].value_or(u"(missing)"_s));
               return QVector<Fields>{f};
           }}}},
        {u"the edit view"_s,
         {{S::MemberName, u"names"_s}, {S::MemberMemo, u"memo"_s}, {S::GradeName, u"level"_s}},
         {{"edit view", 3,
           [=](const QStringList& tags, const QString& field, const QString& text) {
               // Only the member part carries the text here. The grade groups get their ordinary
               // values from editView.
               return editView(RecordText(tags, field, text, 1));
           },
           editRead}}},
        {u"the edit view's grades"_s,
         {{S::GradeName, u"levelname"_s}},
         {{"edit view", 2,
           [](const QStringList& tags, const QString& field, const QString& text) {
               // Here the text stands in the first grade group, not in the member. The leading
               // "names" field gives the reader a member ahead of the groups.
               return T(u"names"_s, u"김"_s) + Listed(kEditViewGradeList, RecordText(tags, field, text, 1)) +
                      Listed(kEditViewGradeList, RecordText(tags, field, text, 2));
           },
           [=](const QString& reply) { return editRead(reply).mid(1); }}}},
        {u"the analysis rows"_s,
         {{S::MemberName, u"name"_s}, {S::MemberMemo, u"memo"_s}, {S::GradeName, u"level"_s}},
         {{"multi query", 2, list("menubrrs"), [=](const QString& r) { return analysis(ReadAnalysisRecords(r, true), false); }},
          {"theme query", 2, list("menubrrs"), [=](const QString& r) { return analysis(ReadAnalysisRecords(r, false), true); }},
          {"handed list", 2,
           // The cycle analysis hands its rows on as a run of "num[" records without marks.
           [](const QStringList& tags, const QString& field, const QString& text) {
               // The memo is taken out because this list does not carry it, and birthdays is moved
               // to the end of each record. The text stays at its tag's place in that order,
               // unlike in RecordText.
               QStringList order = tags;
               order.removeAll(u"memo"_s);
               order.removeAll(u"birthdays"_s);
               order.append(u"birthdays"_s);
               // An empty reply tells ReadsBack that this reader never carries the field, so a
               // memo passes here whatever it holds.
               if (field == u"memo"_s) return QString();
               QString out;
               // The records follow each other with nothing between them, so one can only be told
               // from the next by its tags.
               for (int rec = 1; rec <= 2; ++rec)
                   for (const QString& tag : order) out += T(tag, rec == 1 && tag == field ? text : ValueOf(tag, rec));
               return out;
           },
           [=](const QString& r) { return analysis(CutAnalysisList(r), false); }}}},
        {u"the referral rows"_s,
         {{S::MemberName, u"name"_s}, {S::GradeName, u"level"_s}},
         {{"referral list", 2,
           [=](const QStringList& tags, const QString& field, const QString& text) {
               // The referral reply starts with this word ahead of its list, so it is written here
               // to give the reader a whole reply.
               return u"있어 "_s + TwoListed(u"menubrrs"_s, tags, field, text);
           },
           [](const QString& reply) {
               QVector<Fields> out;
               for (const referral::ReferralRow& r : referral::ReadReferralList(reply).rows)
                   out << Of({{"num", r.num},
                              {"name", r.name},
                              {"level", r.level},
                              {"phone", r.phone},
                              {"sex", r.sex},
                              {"age", r.age},
                              {"birthdays", r.birthdays},
                              {"regdates", r.regdates},
                              {"state", r.state},
                              {"count3", r.count3},
                              {"count4", r.count4}});
               return out;
           }}}},
        {u"the SNS requests"_s,
         {{S::MemberName, u"name"_s}, {S::CouponName, u"gifts"_s}, {S::SnsEventName, u"Event"_s}, {S::SnsEventGift, u"gifts"_s}},
         {{"SNS requests", 2, list("menubrr"),
           [](const QString& reply) {
               // The coupon name and the event gift both come back under "gifts", so this one
               // reader tests both texts.
               QVector<Fields> out;
               for (const SNSRequestRecord& r : sns_policy::ReadRequestList(reply))
                   out << Of({{"num", r.num},
                              {"Event", r.Event},
                              {"name", r.name},
                              {"YN", r.YN},
                              {"regdate", r.regdate},
                              {"gifts", r.gifts}});
               return out;
           }}}},
        {u"the held coupons"_s,
         {{S::CouponName, u"couponname"_s}},
         {{"held coupons", 2, list("menubrrs"),
           [](const QString& reply) {
               // Each flag and each value is compared on its own here, unlike in the counter's
               // coupons, whose reader joins them.
               QVector<Fields> out;
               for (const MemberCouponRow& c : ReadMemberCouponRows(reply))
                   out << Of({{"num", c.num},
                              {"couponname", c.couponname},
                              {"YNs", c.YNs},
                              {"discountYN", c.discountYN},
                              {"discount", c.discount},
                              {"savingYN", c.savingYN},
                              {"saving", c.saving},
                              {"giftYN", c.giftYN},
                              {"giftText", c.giftText},
                              {"timeText", c.timeText},
                              {"time1", c.time1},
                              {"time2", c.time2}});
               return out;
           }}}},
        {u"the counter's coupons"_s,
         {{S::CouponName, u"couponname"_s}},
         {{"counter coupons", 2, list("couponbrr"),
           [](const QString& reply) {
               QVector<Fields> out;
               for (const CounterCouponRow& c : ReadCounterCoupons(reply)) {
                   // The flags and the dates come back inside the values they select and join.
                   const QStringList dates = c.period.split(u" ~ "_s);
                   // The flags are filled in as the constants ValueOf gives, since the row has no
                   // field for them; a flag lost in reading can show only in the value it selects.
                   // The dates were written as "t1" and "t2", so the period should be "t1 ~ t2",
                   // and value() gives an empty string when a part is missing.
                   out << Of({{"num", c.num},
                              {"couponname", c.name},
                              {"discountYN", u"Y"_s},
                              {"discount", c.discount},
                              {"savingYN", u"Y"_s},
                              {"saving", c.saving},
                              {"giftYN", u"Y"_s},
                              {"giftText", c.gift},
                              {"timeText", u"D"_s},
                              {"time1", dates.value(0)},
                              {"time2", dates.value(1)}});
               }
               return out;
           }}}},
        {u"the point ledger"_s,
         {{S::CouponName, u"couponname"_s}},
         {{"point ledger", 2, list("menubrrs"),
           [](const QString& reply) {
               QVector<Fields> out;
               for (const MemberPointEntry& e : ReadMemberPointEntries(reply))
                   out << Of({{"num", e.num},
                              {"event2", e.event2},
                              {"couponname", e.couponname},
                              {"YNs", e.YNs},
                              {"point", e.point},
                              {"time1", e.time1},
                              {"time2", e.time2}});
               return out;
           }}}},
        {u"the use history"_s,
         {{S::CouponName, u"Point"_s}},
         {{"use history", 2, list("menubrrs"),
           [](const QString& reply) {
               QVector<Fields> out;
               // The coupon name comes back under "Point" with a capital P. Tags are compared as
               // written, so the lower-case "point" is a different one.
               for (const use_history::MemberUseRow& r : use_history::ReadRows(reply))
                   out << Of({{"Check", r.Check}, {"Point", r.Point}, {"history", r.history}, {"regdate", r.regdate}});
               return out;
           }}}},
        {u"the feedback entry"_s,
         {{S::MemberName, u"name"_s}},
         {{"feedback entry", 1, single,
           [](const QString& reply) {
               // The fields are optional, and one not found becomes an empty string, which differs
               // from each value written, such as "r1" for regdate.
               const feedback::FeedbackRecord r = feedback::ReadFeedbackRecord(reply);
               return QVector<Fields>{Of({{"regdate", r.regdate.value_or(QString())},
                                          {"anony", r.anony.value_or(QString())},
                                          {"name", r.name.value_or(QString())},
                                          {"sex", r.sex.value_or(QString())},
                                          {"phone", r.phone.value_or(QString())},
                                          {"content", r.content.value_or(QString())},
                                          {"comment", r.comment.value_or(QString())}})};
           }}}},
        {u"the coupons to give"_s,
         {{S::CouponName, u"couponname"_s}},
         {{"coupon gift", 2, list("menubrrs"),
           [](const QString& reply) {
               QVector<Fields> out;
               // The reader returns numbers and names as two lists, joined again by position. A
               // name missing at the end reads as empty and fails the comparison.
               const ledger_gifts::CouponList l = ledger_gifts::ReadCouponList(reply);
               for (int i = 0; i < l.numbers.size(); ++i) out << Of({{"num", l.numbers[i]}, {"couponname", l.names.value(i)}});
               return out;
           }}}},
    };
}

// Looks up the marks the program itself holds for a record, so the replies here are written with
// the same tags the checks go by.
const ReplyMarks& MarksNamed(const QString& name) {
    for (const CarryingRecord& r : CarryingRecords())
        if (r.name == name) return r.marks();
    // Marks the test as failed but goes on, as the function has to return something. The static
    // empty marks keep the returned reference valid.
    ADD_FAILURE() << name.toStdString() << " is no carrying record";
    static const ReplyMarks none;
    return none;
}

// Whether `reader` gives `text` back unchanged in the record's `field`, every other field as
// written, and both records.
bool ReadsBack(const Record& record, const Reader& reader, const QString& field, const QString& text) {
    // The tags are looked up anew on each call, so a tag added to the catalogue is in the replies
    // at once.
    const QStringList& tags = MarksNamed(record.name).tags;
    const QString reply = reader.reply(tags, field, text);
    // Only the handed list returns an empty reply, and only for the memo.
    if (reply.isEmpty()) return true;  // the reader never carries this field
    const QVector<Fields> rows = reader.read(reply);
    // A wrong count is already a cut, for example when a "<menubrrs>" in the text opens a third
    // record. Checking it first also keeps rows[rec] within bounds.
    if (rows.size() != reader.records) return false;
    for (int rec = 0; rec < reader.records; ++rec)
        for (auto it = rows[rec].cbegin(); it != rows[rec].cend(); ++it) {
            // Only the stored field of the first record should hold the text; the rest should hold
            // what ValueOf wrote. With the member name "age[99]age", a reader taking the first
            // "age[" would return "99" where "a1" is expected.
            const QString expected = rec == 0 && it.key() == field ? text : ValueOf(it.key(), rec + 1);
            if (it.value() != expected) return false;
        }
    return true;
}

// One stored text with the program's own check for it and sample texts on both sides of that
// check.
struct Check {
    // The key by which Carrying finds the records to try the samples in.
    StoredText text;
    const char* name;
    // Returns the message the user would see, or an empty string when the text goes out.
    std::function<QString(const QString&)> refusal;
    QStringList refused;  // each cut or changed by some reader
    QStringList sent;     // unchanged from every reader
};

// Each refusal calls the check the program uses, with the other inputs chosen so that the answer
// depends on the text alone. The samples include marks of records other than the one the text is
// typed for.
QList<Check> Checks() {
    using S = StoredText;
    return {
        {S::MemberName,
         "member name",
         [](const QString& t) { return MemberTextRefusal(t, QString()); },
         {u"age[99]age"_s, u"김 ]birthdays 박"_s, u"a]name"_s, u"memo[위조]memo"_s, u"<menubrrs>"_s, u"김 level[VIP]level"_s,
          u"<level>"_s, u"<menubrr>"_s, u"홍 comment[감사합니다]comment"_s, u"김 content[x]content"_s},
         {u"김 [BEST]"_s, u"◈ 단골 ◈"_s, u"]"_s, u"a[b]c"_s}},
        {S::MemberMemo,
         "member memo",
         [](const QString& t) { return MemberTextRefusal(QString(), t); },
         {u"a]memo"_s, u"<menubrrs>"_s, u"deny[Y]deny"_s, u"<level>x"_s},
         {u"VIP ◈ 단골"_s, u"[BEST]"_s, u"탭\t있는 메모"_s, u"<menubrr>"_s}},
        {S::GradeName,
         "grade name",
         [](const QString& t) {
             // NameMark gives the mark it found or nothing. The message is built only for a found
             // mark, so an empty string means the name goes out.
             const auto mark = grades::NameMark(t);
             return mark ? RecordMarkRefusal(u"회원등급"_s, *mark) : QString();
         },
         {u"다이아 names[가짜]names memo[위조]memo"_s, u"골드 phone[010]phone"_s, u"a]level"_s, u"sex[F]sex"_s, u"age[1]age"_s,
          u"<level>"_s},
         {u"◈ 골드"_s, u"[BEST]"_s, u"]"_s, u"<menubrr>"_s}},
        {S::CouponName,
         "coupon name",
         [](const QString& t) {
             // SaveRefusal checks a whole pane, of which only the name is filled in, so it may
             // also complain about another box.
             coupon_policy::CouponPane pane;
             pane.name = t;
             const QString r = coupon_policy::SaveRefusal(pane, false, QString());
             // Only a message about the name's box counts. This needs the name's marks to be
             // checked before the other boxes; otherwise another box's message would hide a
             // refused name and the refused samples would fail.
             return r.startsWith(u"쿠폰명에"_s) ? r : QString();
         },
         {u"YNs[사용]YNs"_s, u"a]couponname"_s, u"웰컴 point[9]point"_s, u"history[x]history"_s, u"<couponbrr>"_s, u"Point["_s},
         {u"◈ 웰컴 ◈"_s, u"<level>"_s, u"[BEST]"_s, u"]"_s}},
        {S::SnsEventName,
         "SNS event name",
         [](const QString& t) {
             // The other boxes get plain values, so that a refusal can only be about the event
             // name and needs no filter by caption.
             sns_policy::EventPane p;
             p.snsName = u"인스타"_s;
             p.eventName = t;
             p.benefit = 2;
             p.detail = u"음료"_s;
             return sns_policy::EventSaveRefusal(p);
         },
         {u"a]Event"_s, u"이벤트 name[가짜]name"_s, u"<menubrr>"_s},
         {u"◈ 이벤트 ◈"_s, u"[BEST]"_s, u"<level>"_s}},
        {S::SnsEventGift,
         "SNS event gift",
         [](const QString& t) {
             // The same pane with a plain event name, the text now standing in the detail.
             sns_policy::EventPane p;
             p.snsName = u"인스타"_s;
             p.eventName = u"리뷰"_s;
             p.benefit = 2;
             p.detail = t;
             return sns_policy::EventSaveRefusal(p);
         },
         {u"a]gifts"_s, u"음료 YN[N]YN"_s},
         {u"◈ 음료 ◈"_s, u"[BEST]"_s}},
    };
}

// Every record the text comes back in, with the tag it stands under there.
QList<QPair<Record, QString>> Carrying(StoredText text) {
    // The pairs hold copies, because Records builds its table anew on each call and the table is
    // gone after the loop.
    QList<QPair<Record, QString>> out;
    for (const Record& r : Records())
        if (r.field.contains(text)) out.append({r, r.field.value(text)});
    return out;
}

// Guards the other tests: a record or a text added to the catalogue but not to Records would
// otherwise go untested without notice.
TEST(StoredTexts, TheTestKnowsEveryCarryingRecord) {
    const QList<Record> records = Records();
    // With equal sizes and every catalogue name found below, neither side has a record the other
    // lacks, as long as no name is used twice.
    ASSERT_EQ(records.size(), CarryingRecords().size());
    for (const CarryingRecord& c : CarryingRecords()) {
        const auto r = std::find_if(records.cbegin(), records.cend(), [&](const Record& x) { return x.name == c.name; });
        // Has to be an ASSERT: the lines below read through r, which must not be the end iterator.
        ASSERT_NE(r, records.cend()) << c.name.toStdString();
        // The size and the contains check together make the two sets of texts equal. The size
        // alone would miss one text swapped for another.
        EXPECT_EQ(r->field.size(), c.carries.size()) << c.name.toStdString();
        for (StoredText t : c.carries) EXPECT_TRUE(r->field.contains(t)) << c.name.toStdString();
    }
}

// Holds the checks to the readers in both directions: a refused sample must be cut by at least one
// reader, and a text that goes out must come back whole from all of them.
TEST(StoredTexts, ATextIsRefusedForTheMarksOfEveryRecordItComesBackIn) {
    for (const Check& c : Checks()) {
        SCOPED_TRACE(c.name);
        const QList<QPair<Record, QString>> carrying = Carrying(c.text);
        // Without a carrying record the loops over the readers would run zero times and the sent
        // samples would pass untested.
        ASSERT_FALSE(carrying.isEmpty());
        // One failing reader in one record is enough. A text may come back whole from all the
        // others and still have to be refused.
        const auto cutBySome = [&](const QString& text) {
            for (const auto& [record, field] : carrying)
                for (const Reader& reader : record.readers)
                    if (!ReadsBack(record, reader, field, text)) return true;
            return false;
        };
        for (const QString& text : c.refused) {
            // The two halves of a justified refusal: the check says no, and a reader really
            // changes the text. The second keeps the checks from refusing harmless texts.
            EXPECT_FALSE(c.refusal(text).isEmpty()) << text.toStdString();
            EXPECT_TRUE(cutBySome(text)) << text.toStdString() << ": refused, but no reader cuts it";
        }
        for (const QString& text : c.sent) {
            EXPECT_EQ(c.refusal(text), QString()) << text.toStdString();
            // Stricter than cutBySome: each reader is expected to succeed, and the message names
            // the one that did not.
            for (const auto& [record, field] : carrying)
                for (const Reader& reader : record.readers)
                    EXPECT_TRUE(ReadsBack(record, reader, field, text)) << text.toStdString() << " in " << reader.name;
        }
        // Every mark of every carrying record, in this text: refused, or unchanged everywhere.
        QStringList marks;
        // Takes the marks of all the records, also those that do not carry this text, so a mark
        // that matters only elsewhere is tried too.
        for (const CarryingRecord& r : CarryingRecords()) {
            // Opening and closing tag in one, such as "name[]name", so a reader that cuts by
            // either meets it.
            for (const QString& tag : r.marks().tags) marks << tag + u'[' << u']' + tag;
            for (const QString& list : r.marks().lists) marks << u'<' + list + u'>' << u"</"_s + list + u'>';
        }
        for (const QString& mark : marks) {
            const QString text = u"가 "_s + mark + u" 나"_s;
            // Works in one direction only: a mark that is refused though no reader cuts by it
            // passes, while one that goes out and comes back cut fails.
            if (c.refusal(text).isEmpty()) {
                EXPECT_FALSE(cutBySome(text)) << mark.toStdString() << " goes out and comes back cut";
            }
        }
    }
}

// The message has to help the user, so it starts with the caption of the box and quotes the mark
// found, even when that mark belongs to another record.
TEST(StoredTexts, TheRefusalNamesTheBoxAndTheMarkOfAnotherRecord) {
    // The first text holds marks of two tags and the message quotes "names[", the one that stands
    // first in it. In the last row "]birthdays" is reported as "]birthday", a shorter closing mark
    // it contains. NameMark must find a mark in the first row, since its result is dereferenced
    // directly.
    const struct {
        QString refusal, box, mark;
    } cases[] = {
        {RecordMarkRefusal(u"회원등급"_s, *grades::NameMark(u"다이아 names[가짜]names memo[위조]memo"_s)), u"회원등급"_s,
         u"names["_s},
        {MemberTextRefusal(u"홍 age[99]age"_s, QString()), u"고객명"_s, u"age["_s},
        {MemberTextRefusal(u"홍 ]birthdays "_s, QString()), u"고객명"_s, u"]birthday"_s},
    };
    for (const auto& c : cases) {
        // Compares only the start, for example 고객명에 "age[", and leaves the wording after the mark
        // free.
        EXPECT_TRUE(c.refusal.startsWith(c.box + u"에 \""_s + c.mark + u'"')) << c.refusal.toStdString();
    }
}

}  // namespace
