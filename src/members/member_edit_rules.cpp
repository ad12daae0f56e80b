/*
 * Translates between the service's tagged text and the values of the member edit. ReadEditView
 * gathers the grade list and the member's own values, GradeIndex finds the member's grade in that
 * list, and SaveBody writes the edited values back. Memo line breaks are converted on both ways.
 */
#include "members/member_edit_rules.h"

#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/member_record.h"
#include "foundation/stored_text_records.h"
#include "members/member_form_rules.h"

using namespace member_forms;

namespace member_edit {

namespace {
// The member's values in the order of the edit view's tags.
const struct {
    // Each row pairs a text with its flag, so one loop can fill them all. Row n receives value n
    // of the stored tag list, so both must change together.
    QString EditView::*value;
    bool EditView::*has;
} kViewFields[] = {
    {&EditView::level, &EditView::hasLevel},
    {&EditView::levelfrozen, &EditView::hasLevelfrozen},
    {&EditView::names, &EditView::hasNames},
    {&EditView::sex, &EditView::hasSex},
    {&EditView::birthday, &EditView::hasBirthday},
    {&EditView::memo, &EditView::hasMemo},
    {&EditView::noshowcount, &EditView::hasNoshow},
    {&EditView::deny, &EditView::hasDeny},
    {&EditView::snsi, &EditView::hasSnsi},
    {&EditView::snsf, &EditView::hasSnsf},
    {&EditView::snsb, &EditView::hasSnsb},
    {&EditView::snse, &EditView::hasSnse},
    {&EditView::pointcheck, &EditView::hasPointcheck},
};
}  // namespace

EditView ReadEditView(const QString& reply) {
    EditView v;
    for (const QStringList& g : ReadTaggedRecords(reply, kEditViewGradeList, stored_records::EditViewGrades().tags)) {
        // Number and name are appended together, so one index, such as the result of GradeIndex,
        // fits both lists.
        v.gradeNums << g[0];
        v.gradeNames << g[1];
    }
    // The member's own values stand before the grade records; "level[" is not found inside
    // "<level>" (no bracket follows the mark).
    const QVector<std::optional<QString>> values = OptionalTagValues(reply, stored_records::EditViewMember().tags);
    for (qsizetype i = 0; i < values.size() && i < qsizetype(std::size(kViewFields)); ++i) {
        // A value that is present but empty still sets its flag, which keeps an empty memo apart
        // from an absent one.
        v.*kViewFields[i].has = values[i].has_value();
        if (values[i]) v.*kViewFields[i].value = *values[i];
    }
    if (v.hasMemo) v.memo = MemoFromServer(v.memo);
    return v;
}

int GradeIndex(const QStringList& names, const QString& level) {
    // The comparison is exact, case included: in "A", "B", "B" the level "B" gives 2 and "b" gives
    // -1.
    int found = -1;
    for (int i = 0; i < names.size(); ++i)
        if (names[i] == level) found = i;  // of two equal names the later one
    return found;
}

QString SaveBody(const EditInput& in) {
    RequestBody body;
    body.add(QStringLiteral("numt"), in.memberNum).add(QStringLiteral("name"), in.name);
    if (in.gradeChosen) body.add(QStringLiteral("levelname"), in.levelname);
    // The frozen mark is sent whether or not a grade is chosen; only the grade's name and number
    // depend on that.
    body.add(QStringLiteral("levelfrozen"), YN(in.levelFrozen));
    if (in.gradeChosen) body.add(QStringLiteral("levelnum"), in.levelnum);
    return body.add(QStringLiteral("memot"), MemoToServer(in.memo))
        .add(QStringLiteral("denyt"), YN(in.deny))
        .add(QStringLiteral("pointcheck"), YN(in.pointGift))
        .add(QStringLiteral("snst"), SnsText(in.insta, in.facebook, in.blog, in.other))
        .text();
}

}  // namespace member_edit
