#pragma once
// Member edit: changes one member's name, grade, frozen grade, memo, order ban, point-gift
// permission and channel marks; shows sex, birthday, phone and no-show count.
//
// Openers (member list, counter): lay their shadow, set m_FirstActivated, the caption of pht
// (member number) and of lbl전화 (phone shown), show the dialog modally, then reload the member.
#include <QString>
#include <QStringList>

#include "foundation/screen_base.h"
#include "foundation/typed_input.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

// The dialog's rules, free of widgets.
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

class frmMvk회원수정 : public ScreenBase {
public:
    frmMvk회원수정();

    QLabel* pht = nullptr;
    QLabel* lbl전화 = nullptr;

    // Controls (for tests and the layout).
    QLineEdit* txt고객명 = nullptr;
    QLabel* lbl성별 = nullptr;
    QLabel* lbl생년월일 = nullptr;
    QLabel* lbl노쇼 = nullptr;
    QComboBox* Combo1 = nullptr;
    QListWidget* List1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QCheckBox* Check5 = nullptr;  // 등급유지
    QCheckBox* Check6 = nullptr;  // 포인트선물가능
    QPlainTextEdit* Text8 = nullptr;
    QRadioButton* Option1 = nullptr;  // 적용
    QRadioButton* Option2 = nullptr;  // 미적용

protected:
    void RunCommand(int i) override;
    void OnFirstActivate() override;

private:
    bool Func_ReadSkin();
    bool Load_회원();
    // True when the dialog closes: the member was saved, or the answer never came (the opener
    // then reads the member again, so what the service holds is shown before anything is sent
    // again).
    bool 회원_수정();

    // The name, memo and grade names as the service sent them.
    ReadBackTexts m_read;
};
