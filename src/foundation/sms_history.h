#pragma once
// The shop's SMS history as every screen that sends a message needs it: the tags its records
// are read back by, and the refusal of a message that would come back cut.
#include <QString>
#include <QStringList>

namespace sms {

const QStringList& HistoryTags();
// Why a message may not go out (empty when it may): it holds a mark the shop's SMS history is
// read by, where it would come back cut.
QString MessageMarkRefusal(const QString& text);

}  // namespace sms
