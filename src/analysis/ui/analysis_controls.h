#pragma once
// Controls the analysis screens build alike: a framed row with its grey caption box, the period
// pickers, the drop-down lists.
#include <QRect>
#include <QString>

class CmdPanel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QWidget;
class ScreenBase;

// A white frame row at `row` (in container, or the screen) with a grey caption box at `strip`
// inside it; the caption is centred 5 px from the box's top in RGB(80, 80, 80).
QFrame* CaptionedRow(ScreenBase& s, const QRect& row, const QRect& strip, const QString& caption, QWidget* container = nullptr,
                     QLabel** captionLabel = nullptr);
// A period picker: "yy.MM.dd", 2001-01-01 to 2050-12-31, today, with a calendar.
QDateEdit* PeriodPicker(QWidget* parent, int x, int y, int w = 100, int h = 29);
// A drop-down list without typing, 12 pt.
QComboBox* DropDownList(QWidget* parent, int x, int y, int w, int h = 29);
// Selects item i of a list; an index beyond it is an error (380, as the list refuses it).
void SelectItem(QComboBox* list, int i);

// The period of a criteria row: the "전체" box at 75, 5, the two pickers at 140 and 257 and the
// "~" between them.
struct PeriodControls {
    QCheckBox* whole = nullptr;
    QDateEdit* from = nullptr;
    QDateEdit* to = nullptr;
};
PeriodControls AddPeriodControls(ScreenBase& s, QWidget* row);
// The analysis buttons' caption look: RGB(22, 55, 114) on RGB(231, 231, 231).
CmdPanel* AnalysisButton(CmdPanel* button, double points = 14.25);
// The load's size and place: the main window's whole client area.
void FillClientArea(QWidget* screen);
