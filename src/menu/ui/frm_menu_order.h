#pragma once
// The two order editors, one design: frm메뉴설정_순서변경 lists the dishes of category m_분류,
// frm메뉴설정_대분류_순서변경 every category. The user types order numbers into the last column;
// "순 서   변 경" sorts the rows by them, sends the list with the positions 1, 2, 3 ... and closes
// when the service took it.
#include <QString>
#include <QStringList>

#include "foundation/ui/screen_base.h"

class SpreadGrid;

// The request value "tests": "<change1>" key "</change1><change2>" position "</change2>" per
// row, positions from 1, nothing between the groups.
QString SortTestsValue(const QStringList& keys);

class MenuOrderDialog : public ScreenBase {
public:
    enum class Kind { Menus, Categories };
    MenuOrderDialog(Kind kind, const QString& name, QWidget* parent);

    QString m_분류;  // the menu editor's category
    QLabel* lblTitle = nullptr;
    SpreadGrid* SPR0 = nullptr;

    bool Load_메뉴();
    bool Load_대분류();
    // True when the dialog is done with the order: stored, or its outcome unknown (said so).
    bool Save_순서();
    bool Func_ReadSkin();
    // The title for the kind ("[ " m_분류 " ] 순서변경" / "대분류 순서변경").
    QString TitleText() const;

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
    bool OnEnterKey(QWidget* focus) override;

private:
    Kind m_kind;
};

class frm메뉴설정_순서변경 : public MenuOrderDialog {
public:
    explicit frm메뉴설정_순서변경(QWidget* parent = nullptr)
        : MenuOrderDialog(Kind::Menus, QStringLiteral("frm메뉴설정_순서변경"), parent) {}
};

class frm메뉴설정_대분류_순서변경 : public MenuOrderDialog {
public:
    explicit frm메뉴설정_대분류_순서변경(QWidget* parent = nullptr)
        : MenuOrderDialog(Kind::Categories, QStringLiteral("frm메뉴설정_대분류_순서변경"), parent) {}
};

// When the shown columns are wider than the grid (with room for its scroll bar), column `col`
// gives way, so no other column is cut off or scrolled out of sight.
void FitColumnToGrid(SpreadGrid& grid, int col);

// The look of the menu dialogs' blue buttons: white on RGB(0,141,238), pressed blue on white,
// rounded 3 x 3, an outline of `outline` pixels.
void StyleBlueButton(CmdPanel* button, int outline);
