#pragma once
// The admin app's access list of the shop (/program/TokenAdminLoading.php) and the approval
// of one entry (/program/TokenAdminStateEdit.php).
#include <QString>
#include <QStringList>
#include <QVector>

#include "foundation/change_outcome.h"
#include "foundation/lib_winhttp.h"

struct AdminAppUserRow {
    QString num;   // the entry's record number
    QString ph;    // phone of the admin-app user
    QString memo;  // the name recorded for the user
    QString YN;    // "Y" approved; anything else refused
};

namespace admin_app {
extern const QString kLoadPath;
extern const QString kSavePath;

RequestBody LoadBody();  // "&types=" empty
// The entries in reply order, each from its "num[" to the next one (a tag missing from one
// entry is empty there, never another entry's).
QVector<AdminAppUserRow> ReadAdminAppUsers(const QString& reply);
// The tags of an entry: the name the approval stores may hold none of their marks.
const QStringList& EntryTags();
// "승인" for exactly "Y", else "거부".
QString ApprovalText(const QString& yn);
// memot: the name with CR LF as "!줄!", percent-encoded from UTF-8; YNt; numt.
RequestBody ApprovalBody(const QString& name, bool approve, const QString& num);
// The approval's answer: "성공", 승인 its own verb ("승인 성공").
CallSigns ApprovalSigns();
}  // namespace admin_app
