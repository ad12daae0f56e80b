#pragma once
// The member edit's rules, free of widgets: the edit view it reads and the save it sends.
#include <QString>
#include <QStringList>

namespace member_edit {
// The edit view of /program/SearchMember1Detail2.php; a missing tag leaves has* false.
struct EditView {
    QStringList gradeNames, gradeNums;
    QString level;
    bool hasLevel = false;
    QString levelfrozen;
    bool hasLevelfrozen = false;
    QString names;
    bool hasNames = false;
    QString sex;
    bool hasSex = false;
    QString birthday;
    bool hasBirthday = false;
    QString memo;
    bool hasMemo = false;  // with CR LF for "!줄바꿈!"
    QString noshowcount;
    bool hasNoshow = false;
    QString deny;
    bool hasDeny = false;
    QString snsi, snsf, snsb, snse;
    bool hasSnsi = false, hasSnsf = false, hasSnsb = false, hasSnse = false;
    QString pointcheck;
    bool hasPointcheck = false;
};
EditView ReadEditView(const QString& reply);
// The grade entry chosen for level: the last equal name, -1 when none.
int GradeIndex(const QStringList& names, const QString& level);

struct EditInput {
    QString memberNum, name, levelname, levelnum;
    // No grade chosen (the member's stored grade is none of the list): levelname and levelnum
    // are left out, so the save keeps the member's grade instead of blanking it.
    bool gradeChosen = true;
    bool levelFrozen = false;
    QString memo;
    bool deny = false, pointGift = false;
    bool insta = false, facebook = false, blog = false, other = false;
};
QString SaveBody(const EditInput& in);
}  // namespace member_edit
