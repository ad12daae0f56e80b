#pragma once
// frm회원_등급설정: the member grades tab of the member settings. Its grid lists the associate
// pseudo-grade 준회원 (row 1) and the shop's grades with their nine rates and thresholds; "→"
// opens the grade edit dialog, "등급 추가" the grade add dialog, and the grid is read again
// whenever one of them closes. Every read of the list rewrites gMemberLevelNames. Below the
// grid lies the automatic grade change block, loaded and wired but never shown.
#include <QVector>

#include "foundation/ui/screen_base.h"
#include "grades/grade_rules.h"

class QComboBox;
class QFrame;
class QLineEdit;
class SpreadGrid;

class frm회원_등급설정 : public ScreenBase {
public:
    explicit frm회원_등급설정(QWidget* parent = nullptr);

    SpreadGrid* SPR0 = nullptr;
    QFrame* BD0 = nullptr;
    // The automatic grade change block (hidden).
    QWidget* fra자동등급 = nullptr;
    QCheckBox* chk자동업그레이드 = nullptr;
    QCheckBox* chk자동다운그레이드 = nullptr;
    QLineEdit* txt일간 = nullptr;
    QComboBox* cob그레이드 = nullptr;

    // Reads the associate's rates and the grade list into the grid; refills gMemberLevelNames.
    // An exchange that failed keeps what its part showed and the names, and says so. True when
    // both were read.
    bool Load_등급();
    bool Load_그레이드설정();
    bool Save_자동_업그레이드();
    bool Save_자동_다운그레이드();
    void SPR_Click(int col, int row);

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;

private:
    bool Func_ReadSkin();
    void BuildAutoGradeBlock();
    void ShowRows();
    void AutoGradeClicked(bool upgrade);

    AssociateRates mAssociate;
    // The associate's rates were read at least once (the ones shown are the shop's).
    bool mAssociateRead = false;
    QVector<GradeRecord> mGrades;
    bool mListFailed = false;
};
