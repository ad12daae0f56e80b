#include "foundation/member_record.h"

#include <cmath>

#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/member_search.h"
#include "foundation/typed_input.h"

namespace {
void Read(const QString& reply, const char* tag, std::optional<QString>& target) {
    if (auto v = OptionalTagValue(reply, QString::fromLatin1(tag))) target = std::move(v);
}
}  // namespace

RequestBody MemberDetailBody(const QString& memberNum) {
    RequestBody body;
    body.add(QStringLiteral("numt"), memberNum);
    return body;
}

MemberRecord ReadMemberRecord(const QString& reply) {
    MemberRecord r;
    Read(reply, "name", r.name);
    Read(reply, "sex", r.sex);
    Read(reply, "birthday", r.birthday);
    Read(reply, "phone", r.phone);
    Read(reply, "pointnumbers", r.pointnumbers);
    Read(reply, "snspoint", r.snspoint);
    Read(reply, "recommendpoint", r.recommendpoint);
    Read(reply, "finishpointnumber", r.finishpointnumber);
    Read(reply, "buypoint", r.buypoint);
    Read(reply, "firstregdate", r.firstregdate);
    Read(reply, "lastregdate", r.lastregdate);
    Read(reply, "visitcount", r.visitcount);
    Read(reply, "couponnumber", r.couponnumber);
    Read(reply, "finishcouponnumber", r.finishcouponnumber);
    Read(reply, "level", r.level);
    Read(reply, "memo", r.memo);
    Read(reply, "snsi", r.snsi);
    Read(reply, "snsf", r.snsf);
    Read(reply, "snsb", r.snsb);
    Read(reply, "snse", r.snse);
    return r;
}

QString FormatPointNumber(const QString& value) {
    bool ok = false;
    const double n = value.trimmed().toDouble(&ok);
    if (value.trimmed().isEmpty()) return {};
    // A figure without an exact whole number ("1e20", "inf", "nan") is shown as sent.
    const std::optional<qint64> whole = ok ? ExactWhole(std::round(n)) : std::nullopt;
    if (!whole) return value;
    if (*whole == 0) return {};
    return FormatThousands(*whole);
}

QString FormatVisitDate(const QString& value) {
    if (value.isEmpty()) return value;
    QString s = value;
    s.replace(QLatin1Char('-'), QLatin1Char('.'));
    return s.mid(2);
}

QString MemoForDisplay(const QString& memo) { return FromLineBreakMarker(memo); }

QStringList MemberRecordTags() {
    return {QStringLiteral("num"),
            QStringLiteral("name"),
            QStringLiteral("names"),
            QStringLiteral("sex"),
            QStringLiteral("birthday"),
            QStringLiteral("phone"),
            QStringLiteral("pointnumbers"),
            QStringLiteral("snspoint"),
            QStringLiteral("recommendpoint"),
            QStringLiteral("finishpointnumber"),
            QStringLiteral("buypoint"),
            QStringLiteral("firstregdate"),
            QStringLiteral("lastregdate"),
            QStringLiteral("visitcount"),
            QStringLiteral("couponnumber"),
            QStringLiteral("finishcouponnumber"),
            QStringLiteral("level"),
            QStringLiteral("levelfrozen"),
            QStringLiteral("levelnum"),
            QStringLiteral("levelname"),
            QStringLiteral("memo"),
            QStringLiteral("noshowcount"),
            QStringLiteral("deny"),
            QStringLiteral("pointcheck"),
            QStringLiteral("snsi"),
            QStringLiteral("snsf"),
            QStringLiteral("snsb"),
            QStringLiteral("snse")};
}

QString MemberTextRefusal(const QList<QPair<QString, QString>>& texts) {
    return RecordMarkRefusalOf(texts, ReplyMarks{MemberRecordTags(), {kMemberList, kEditViewGradeList}});
}
