#pragma once
// The shop's SMS history as every screen that sends a message needs it: the tags its records
// are read back by, and the refusal of a message that would come back cut.
#include <QString>
#include <QStringList>

#include "foundation/typed_input.h"

namespace sms {

// The history's record mark, and the tags of its records.
inline const QString kHistoryList = QStringLiteral("menubrrs");
const QStringList& HistoryTags();
// What the history's reader cuts by: its tags, its records and its row count.
const ReplyMarks& HistoryMarks();
// Why a message may not go out (empty when it may): it holds a mark the shop's SMS history is
// read by, where it would come back cut.
QString MessageMarkRefusal(const QString& text);

}  // namespace sms
