#pragma once
// Member edit: changes one member's name, grade, frozen grade, memo, order ban, point-gift
// permission and channel marks; shows sex, birthday, phone and no-show count.
//
// Openers (member list, counter): lay their shadow, set m_FirstActivated, the caption of pht
// (member number) and of lbl전화 (phone shown), show the dialog modally, then reload the member.
#include <QString>
#include <QStringList>

#include "foundation/ui/screen_base.h"
#include "foundation/typed_input.h"
#include "members/member_edit_rules.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;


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
