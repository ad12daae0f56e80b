#pragma once
// frm메뉴설정_옵션메뉴: the five option groups of the dish open on the menu screen. Each group:
// required or optional, a title, a minimum and its options (name, price). "적 용 하 기" writes the
// five group texts and the result 1 into the opener; the close label writes 0 and nothing else.
#include <QPair>
#include <QString>
#include <QVector>

#include "foundation/ui/screen_base.h"

class QLineEdit;
class QRadioButton;
class SpreadGrid;

// One group as the dialog shows it.
struct OptionGroupForm {
    bool required = true;
    QString title;
    QString minimum = QStringLiteral("0");
    QVector<QPair<QString, QString>> options;  // name (without its sub-number part), price as stored
    // By option: the point-of-sale sub-number part its name came with ("7</subnum>"), written
    // back before the name; empty for an option without one.
    QStringList subNumbers;
};

// The form of a group text ("" = the empty group). Every piece is read on its own: a missing
// piece (fewer than three, a name without its price) reads empty and sets *incomplete.
OptionGroupForm ReadOptionGroupForm(const QString& text, bool* incomplete = nullptr);
// The group text the save writes: "" without a title; "Y"/"N", the title, "1" for a required
// group or the minimum as typed, then each named option (after its sub-number part) with
// ToLongValue of its price. A typed "◈" is refused first (OptionGroupRefusal); one left in a
// title, minimum or name is written "◇", so the text never splits wrongly.
QString WriteOptionGroupForm(const OptionGroupForm& form);
// Why group `slot` (0-4) may not be written (empty when it may): a title or option name
// holding a mark the groups are cut by (OptionGroupMarks, "◈" among them), the minimum of an optional
// group or the price of a named option that is no whole number as typed (beyond 32 bits,
// letters; a minimum below 0). An empty minimum and an empty price stay allowed.
QString OptionGroupRefusal(const OptionGroupForm& form, int slot);

class frm메뉴설정_옵션메뉴 : public ScreenBase {
public:
    explicit frm메뉴설정_옵션메뉴(QWidget* parent = nullptr);

    // In: the five group texts. Out: where the save and the close write (set by the opener);
    // the save sets *m_EditedTarget when the user edited a group here.
    QString m_OptionMenu0, m_OptionMenu1, m_OptionMenu2, m_OptionMenu3, m_OptionMenu4;
    QString* m_OptionTargets[5] = {};
    int* m_RetTarget = nullptr;
    bool* m_EditedTarget = nullptr;

    QLabel* lblTitle = nullptr;
    QRadioButton* 선택_필수사용[5] = {};
    QRadioButton* 선택_사용[5] = {};
    QLineEdit* 선택_타이틀[5] = {};
    QLineEdit* 선택_최소갯수[5] = {};
    SpreadGrid* MenuL[5] = {};

    bool Func_ReadSkin();
    void ClearOptionGroups();
    // Loads the five texts the opener handed in into the panels.
    void LoadGroups();
    // The form group i shows now.
    OptionGroupForm GroupForm(int i) const;
    // "적 용 하 기".
    void Save();
    // The close label.
    void lblTerminate_Click() override;

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
    bool EnterGoesTo(QWidget* focus) override;

private:
    void ShowGroup(int i, const OptionGroupForm& form);
    void WatchUserEdits();

    // The groups as loaded: an option whose name is unchanged keeps its sub-number.
    OptionGroupForm m_loaded[5];
    bool m_userEdited = false;  // a title, minimum, kind or cell changed by the user
};
