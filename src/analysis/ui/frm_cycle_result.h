#pragma once
// frm주기분석_결과: the members behind one figure of the visit-cycle analysis, with the
// targeted send panel. Opened by the cycle screen's "SMS" buttons, which hand it the figure's
// member list in m_RstText and its caption in lblInfo.
#include <QString>

#include "analysis/ui/analysis_result.h"

class frm주기분석_결과 : public AnalysisResultScreen {
public:
    explicit frm주기분석_결과(QWidget* parent = nullptr);

    QString m_RstText;  // the handed member list

    bool Func_ReadSkin();
    bool Load_분석결과();

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
};
