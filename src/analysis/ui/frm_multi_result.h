#pragma once
// frm멀티분석_결과: the members matching a multi analysis, with a criteria bar of its own to
// search again, and the targeted send panel. Only the criteria screen opens it; the criteria it
// hands over and the last search's query are kept for the screen beyond its window, since a
// hand-off closes the window and loads it again.
#include "analysis/ui/analysis_result.h"
#include "analysis/multi_query.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

class frm멀티분석_결과 : public AnalysisResultScreen {
public:
    explicit frm멀티분석_결과(QWidget* parent = nullptr);

    // What outlives the window: the hand-off members and the query members.
    struct KeptState {
        multi::MultiHandOff handOff;
        multi::MultiQuery query;
    };
    static KeptState& Kept();

    QComboBox* cob성별 = nullptr;
    QComboBox* cob등급 = nullptr;
    QComboBox* cob연령대 = nullptr;
    QLineEdit* txt연령1 = nullptr;
    QLineEdit* txt연령2 = nullptr;
    QComboBox* cob테마 = nullptr;
    QComboBox* cob이벤트 = nullptr;
    QCheckBox* chk전체 = nullptr;
    QDateEdit* 기간[2] = {};

    bool Func_ReadSkin();
    // Posts the query of a search read from the bar; an answered one is kept with its list.
    bool Load_분석결과(const multi::MultiBar& bar, const multi::MultiQuery& q);
    // The list of an answered query: the members of a reply with "있어", every one picked.
    void ShowReply(const QString& reply);
    void cob테마_Click();
    void cob연령대_Click();
    void chk전체_Click();
    // The criteria bar as the search reads it.
    multi::MultiBar CriteriaBar() const;

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
    QString GroupText() const override { return Kept().query.m_PassText; }

private:
    void BuildCriteriaBar();
    void Search();

    QVector<QStringList> m_eventRows;  // the coupons the event list was filled from
};
