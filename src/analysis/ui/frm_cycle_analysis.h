#pragma once
// frm주기분석: the visit-cycle analysis. Four tables of member counts (visit cycle, revisit,
// sex and age band, spending band) for the last six, three or one month; each row's "SMS"
// button opens the members behind it in frm주기분석_결과.
#include <QHash>
#include <QString>
#include <QVector>

#include "analysis/cycle_figures.h"
#include "foundation/ui/screen_base.h"

class QRadioButton;
class CmdPanel;

class frm주기분석 : public ScreenBase {
public:
    explicit frm주기분석(QWidget* parent = nullptr);

    QRadioButton* Option1 = nullptr;  // "최근 6개월"
    QRadioButton* Option2 = nullptr;  // "최근 3개월"
    QRadioButton* Option3 = nullptr;  // "최근 1개월"

    // The control arrays of the tables: cells by table (1 to 4), column (1 the caption, 2 to 5
    // the values) and row; buttons by table, which (1, or 2 for the women of List2) and row.
    QLabel* ListText(int table, int col, int row) const;
    CmdPanel* ListButton(int table, int which, int row) const;
    QWidget* ListHolder(int table, int row) const;  // Picture1 .. Picture4
    QWidget* ListFrame(int table, int row) const;   // List1Frame1 .. List4Frame1
    // Rows built of a table.
    int ListRows(int table) const;
    // The x of the vertical lines of a row frame, and whether it has the top line.
    QVector<int> RowLines(int table, int row) const;
    bool RowHasTopLine(int table, int row) const;

    // The stored member list of a reply tag.
    QString StoredList(const QString& tag) const { return m_cells.list(tag); }

    // The procedures.
    bool Func_ReadSkin();
    void Load_분석결과();
    void ListButton_Click(int table, int which, int row);
    // The selected option (1 to 3, 0 when none).
    int SelectedOption() const;

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;

private:
    struct Row {
        QWidget* holder = nullptr;
        QWidget* frame = nullptr;
        QLabel* text[6] = {};
        CmdPanel* button[3] = {};
    };
    void BuildLayout();
    void BuildRow(int table, int row);
    void ShowCells();

    QWidget* m_panel[5] = {};
    QVector<Row> m_rows[5];
    cycle::CycleCells m_cells;
    int m_figuresOption = 0;  // the option of the last load that carried figures
};
