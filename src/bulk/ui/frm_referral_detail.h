#pragma once
// frm추천인원_상세보기: the members one member referred, for the whole history or a period, with
// the service's counts and the joined and visited rates. A full-size child of the main window,
// opened (not modal) by the analysis result screens for the member of their active row.
#include <QString>

#include "foundation/ui/screen_base.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class SpreadGrid;

class frm추천인원_상세보기 : public ScreenBase {
public:
    explicit frm추천인원_상세보기(QWidget* parent = nullptr);

    // m_FirstActivated comes from the screen base.
    QString m_추천인;  // the referrer's name
    QString m_NumT;    // the referrer's member number

    // ---- controls
    QLabel* lblInfo = nullptr;
    QCheckBox* chk전체 = nullptr;
    QDateEdit* 기간[2] = {nullptr, nullptr};
    QLabel* lbl추천인원 = nullptr;
    QLabel* lbl가입인원 = nullptr;
    QLabel* lbl방문인원 = nullptr;
    QLabel* lbl가입율 = nullptr;
    QLabel* lbl방문율 = nullptr;
    SpreadGrid* SPR0 = nullptr;  // SPR(0)
    QFrame* BD0 = nullptr;

    bool Load_추천인원();
    void chk전체_Click();

protected:
    void RunCommand(int i) override;
    void OnFirstActivate() override;

private:
    bool Func_ReadSkin();
    QLabel* AddCountPanel(int x, const QString& caption);
    void ShowTitle();
};
