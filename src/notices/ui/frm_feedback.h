#pragma once
// frm고객의소리: the list of member feedback, opened modally from the command bar. Two filters
// (answer state, category), the server's total, and the reply dialog for one entry (a double
// click on its row or "답 변"); the list is read again when the dialog closes. The rules are
// plain functions in feedback_rules.*.
#include "foundation/ui/screen_base.h"
#include "notices/feedback_rules.h"

class QComboBox;
class QFrame;
class QLabel;
class SpreadGrid;

// The list rows into the grid, in the order given (the row count set once, first).
void ShowFeedbackRows(SpreadGrid& grid, const QVector<feedback::FeedbackListRow>& rows);

class frm고객의소리 : public ScreenBase {
public:
    explicit frm고객의소리(QWidget* opener = nullptr);

    QLabel* lblTitle = nullptr;
    QComboBox* cob분류1 = nullptr;
    QComboBox* cob분류2 = nullptr;
    QLabel* lblCount = nullptr;
    SpreadGrid* SPR0 = nullptr;
    QFrame* BD0 = nullptr;

    // Reads the list with the filters as they stand; true when it ran through.
    bool Load_고객의소리();
    // Opens the reply dialog for the current row of a data cell, then reads the list again.
    void SPR_DblClick(int col, int row);

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;

private:
    bool Func_ReadSkin();
};
