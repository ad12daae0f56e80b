#pragma once
// Small rules the registration and member-edit dialogs share, free of widgets.
#include <QString>

#include "foundation/lib_misc.h"

namespace member_forms {
using ::FieldNumber;
using ::PlainNumber;
// The channel marks as the service takes them: " snsi[Y]snsi snsf[N]snsf snsb[N]snsb snse[Y]snse".
QString SnsText(bool insta, bool facebook, bool blog, bool other);
// The memo as sent: every line break (CR LF, or a lone LF) as "!줄바꿈!".
QString MemoToServer(const QString& memo);
// A memo as received: "!줄바꿈!" as a line break of the text box.
QString MemoFromServer(const QString& memo);
// "Y" / "N".
inline QString YN(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
}  // namespace member_forms
