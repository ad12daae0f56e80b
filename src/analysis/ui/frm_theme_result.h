#pragma once
// frm테마분석_결과: the members of one of eleven themes (a grade, an event coupon or a period
// where the theme has one), every one ticked for the targeted send panel once the search ended
// whole (a new-member search stopped or broken off keeps its rows unticked and its title says
// so). Opened by the theme launcher with the start theme, which is applied and searched once at
// the first activation; the bar's own search button searches again. A double click on the
// grid's corner exports the list to "테마분석_결과.xls" in the program folder.
#include <QVector>

#include "analysis/ui/analysis_result.h"
#include "analysis/theme_search.h"

class QComboBox;
class QDateEdit;

class frm테마분석_결과 : public AnalysisResultScreen {
public:
    explicit frm테마분석_결과(QWidget* parent = nullptr);

    qint16 m_StartFunc = -1;  // the theme to apply at the next first activation, -1 none

    QFrame* frLayer[3] = {};
    QComboBox* cob테마 = nullptr;
    QLabel* lbl옵션 = nullptr;
    QComboBox* cob옵션 = nullptr;
    QCheckBox* chk전체 = nullptr;
    QDateEdit* 기간[2] = {};

    bool Func_ReadSkin();
    void cob테마_Click();
    void chk전체_Click();
    // The bar as the search reads it.
    theme::ThemeBar Bar() const;
    // The request values of the last search.
    const theme::ThemeSearch& LastSearch() const { return m_search; }
    // The list of an answered theme query (no request): the members of a reply with "있어",
    // every one ticked, the title counted.
    void ShowReply(const QString& reply);
    bool Load_분석결과();
    bool Load_분석결과2();
    // The export of the corner's double click; a list without rows or a file that cannot be
    // written is told in a box (the workbook there stays as it was).
    bool ExportList();

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;

private:
    void BuildBar();
    void Search();
    void ResetBar();
    void SetFrameActive(int i, bool on);
    void FinishRows(bool pickedAll);
    // The search values and title of the list on the screen, put back when a search gets none.
    void KeepShownList();
    void RestoreShownList();

    theme::ThemeSearch m_search;  // m_SettingText1, m_SettingText2, m_RegT1, m_RegT2
    QString m_infoTag;            // lblInfo's tag: the title of the running search
    struct {
        theme::ThemeSearch search;
        QString tag, title;
    } m_shown;                             // the list on the screen
    QVector<QStringList> m_optionCoupons;  // the coupons the option list was filled from
};
