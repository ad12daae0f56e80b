#pragma once
// frm멀티분석: the criteria of a multi analysis (sex, grade, age band or range, theme with an
// event, period). Its search hands them to frm멀티분석_결과, which runs the query.
#include <QVector>

#include "foundation/ui/screen_base.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QRadioButton;

class frm멀티분석 : public ScreenBase {
public:
    explicit frm멀티분석(QWidget* parent = nullptr);

    QFrame* Picture1 = nullptr;
    QRadioButton* opt성별[3] = {};
    QComboBox* cob등급 = nullptr;
    QRadioButton* opt연령[8] = {};
    QLineEdit* txt연령1 = nullptr;
    QLineEdit* txt연령2 = nullptr;
    QComboBox* cob테마 = nullptr;
    QComboBox* cob이벤트 = nullptr;
    QCheckBox* chk전체 = nullptr;
    QDateEdit* 기간[2] = {};

    bool Func_ReadSkin();
    void cob테마_Click();
    void chk전체_Click();
    void opt연령_Click(int index);

protected:
    void RunCommand(int i) override;

private:
    void BuildLayout();
};
