#include "foundation/sms_history.h"

#include "foundation/lib_reply.h"

namespace sms {

const QStringList& HistoryTags() {
    static const QStringList tags = {QStringLiteral("num"), QStringLiteral("Phone"), QStringLiteral("regdate"),
                                     QStringLiteral("MSG")};
    return tags;
}

const ReplyMarks& HistoryMarks() {
    static const ReplyMarks marks{HistoryTags(), {kHistoryList, kTotalRowMark}};
    return marks;
}

QString MessageMarkRefusal(const QString& text) {
    // The shop keeps every message in its history, read back by its reader.
    return RecordMarkRefusalOf({{QStringLiteral("보낼 문자"), text}}, HistoryMarks());
}

}  // namespace sms
