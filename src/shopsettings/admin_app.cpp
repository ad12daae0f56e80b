/*
 * Builds the requests that load the admin app's users and approve or reject one of them, and turns
 * the load reply into rows.
 */
#include "shopsettings/admin_app.h"

#include "foundation/lib_reply.h"

namespace admin_app {
const QString kLoadPath = QStringLiteral("/program/TokenAdminLoading.php");
const QString kSavePath = QStringLiteral("/program/TokenAdminStateEdit.php");

CallSigns ApprovalSigns() { return {.word = QStringLiteral("성공"), .verbs = {QStringLiteral("승인")}}; }

RequestBody LoadBody() {
    RequestBody b;
    b.add(QStringLiteral("types"), QString());
    return b;
}

const QStringList& EntryTags() {
    // The order counts: ReadAdminAppUsers takes the values by position, r[0] for num through r[3]
    // for YN.
    static const QStringList tags = {QStringLiteral("num"), QStringLiteral("ph"), QStringLiteral("memo"), QStringLiteral("YN")};
    return tags;
}

QVector<AdminAppUserRow> ReadAdminAppUsers(const QString& reply) {
    QVector<AdminAppUserRow> out;
    for (const QStringList& r : ReadTagRunRecords(reply, QStringLiteral("num"), EntryTags()))
        out.append({r[0], r[1], r[2], r[3]});
    return out;
}

// Only an exact "Y" gives 승인; "y" or an empty value gives 거부.
QString ApprovalText(const QString& yn) { return yn == QStringLiteral("Y") ? QStringLiteral("승인") : QStringLiteral("거부"); }

RequestBody ApprovalBody(const QString& name, bool approve, const QString& num) {
    RequestBody b;
    b.addEncoded(QStringLiteral("memot"), ToMessageText(name))
        .add(QStringLiteral("YNt"), approve ? QStringLiteral("Y") : QStringLiteral("N"))
        .add(QStringLiteral("numt"), num);
    return b;
}
}  // namespace admin_app
