#pragma once
// The frame the grade edit and grade add dialogs share: a borderless 630 x 400 dialog centred
// on the main window over the skin picture 0410.gif, its title, the close area, the name row,
// the three channel columns of rate boxes and the threshold row. Enter moves to the next box.
// Each dialog adds its buttons and its own procedures.
#include <QString>

#include "foundation/ui/screen_base.h"
#include "grades/grade_rules.h"

class QFrame;
class QLineEdit;

class GradeDialogFrame : public ScreenBase {
public:
    GradeDialogFrame(const QString& name, const QString& title);

    QLabel* lblTitle = nullptr;
    QLineEdit* txt회원등급 = nullptr;
    // Index 0 in store, 1 takeout, 2 delivery.
    QLineEdit* txt현금적립[3] = {};
    QLineEdit* txt카드적립[3] = {};
    QLineEdit* txt현금영수증적립[3] = {};
    QLineEdit* txt등급적용기준 = nullptr;
    QFrame* frThreshold = nullptr;  // the threshold row

    // The rate box of a rate in the order of RateTags().
    QLineEdit* RateBox(int k) const;
    Rates TypedRates() const;
    void ShowRates(const Rates& rates);
    // The nine rates as they go out: the empty ones "0" (the boxes show it), or nothing when
    // one is refused (the refusal said).
    std::optional<Rates> CheckedRates();
    // Name, rates and threshold emptied.
    void ClearBoxes();
    // The first activation's work (reading the grade) has ended.
    bool Opened() const { return mOpened; }

protected:
    // The opening work of the first activation.
    virtual void OpeningWork() = 0;
    void OnFirstActivate() final;
    // The dialog's own dispatcher: its buttons stay enabled while an action runs; a click on a
    // disabled one is logged and ignored (and says why while its save is kept off).
    void WireButton(int i);
    virtual void Action(int i) = 0;
    // Set by an action whose result closes the dialog.
    bool mClose = false;
    bool Func_ReadSkin();
    // Form_Load, once the dialog's controls are in place: the main window's icon, the place
    // centred on it, the skin.
    void Form_Load();

private:
    void CMD_ClickOwn(int i);
    bool mOpened = false;
};
