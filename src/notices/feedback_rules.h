#pragma once
// The rules of the feedback list and its reply dialog: the list reply and its order, the
// total's caption, the one-entry reply with its anonymity rule, and the bodies.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "foundation/lib_winhttp.h"

namespace feedback {

inline constexpr const char* kListPath = "/vbPHP/qnaloading.php";
inline constexpr const char* kOnePath = "/Admin/qnaloading2.php";
inline constexpr const char* kReplyPath = "/Admin/qnaeditcomment.php";

// The filters' entries in their order.
QStringList AnswerFilters();    // 전체, 답변, 미답변
QStringList CategoryFilters();  // 전체, 문의합니다, 건의합니다, 칭찬합니다, 업무제휴해요, 기타

struct FeedbackListRow {
    QString num, type, title, regdate;
    bool answered = false;  // "comment" stands in the record outside these four values
};

// The "<menubrr>" records, each from empty values, highest record number first (numbers
// compared as numbers; records without a number after them in reply order). An empty reply
// gives no rows.
QVector<FeedbackListRow> ReadFeedbackList(const QString& reply);
// The cells of columns 1 to 5: num, 답변/미답변, type, title, regdate.
QStringList FeedbackListCells(const FeedbackListRow& row);
// "총 : " total " 개" with the total as "#,##0" (a total that is no number as received);
// nothing when the reply has no "<totalrow>".
std::optional<QString> CountCaption(const QString& reply);

RequestBody ListBody(const QString& type1, const QString& type2);
RequestBody LoadBody(const QString& num);
// The reply's CR LF pairs travel as "!줄바꿈!".
RequestBody ReplyBody(const QString& num, const QString& replyText);
// Why a reply may not be stored (empty when it may): it holds a mark of the entry's or the
// list's records and would be read back cut.
QString ReplyRefusal(const QString& replyText);

// One feedback entry as /Admin/qnaloading2.php gives it; a missing tag stays empty.
struct FeedbackRecord {
    std::optional<QString> regdate, anony, name, sex, phone, content, comment;
    // Anonymous unless the record says "N" or another value than exactly "Y"; a record
    // without "anony" counts as anonymous.
    bool anonymous() const { return !anony || *anony == QLatin1String("Y"); }
};
FeedbackRecord ReadFeedbackRecord(const QString& reply);

// What the dialog shows of a record; nothing where the control keeps its text.
struct FeedbackView {
    std::optional<QString> received, anonymous, member, phone, content, comment;
};
FeedbackView ViewOf(const FeedbackRecord& r);

// The reply as the day log takes it: for an anonymous record the name, sex and phone that the
// dialog hides are written as "****".
QString LoggedRecordReply(const QString& reply);

}  // namespace feedback
