#include "foundation/sms_history.h"

#include "foundation/typed_input.h"

namespace sms {

const QStringList& HistoryTags() {
    static const QStringList tags = {QStringLiteral("num"), QStringLiteral("Phone"), QStringLiteral("regdate"),
                                     QStringLiteral("MSG")};
    return tags;
}

QString MessageMarkRefusal(const QString& text) {
    // The shop keeps every message in its history, read back by these tags.
    return RecordMarkRefusalOf({{QStringLiteral("보낼 문자"), text}}, HistoryTags());
}

}  // namespace sms
