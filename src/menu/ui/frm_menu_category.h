#pragma once
// frm메뉴설정_대분류: the shop's categories. A grid lists them; a picked row is loaded into the
// name, rate and fold fields; the buttons add, change or delete the loaded category, step through
// the list and open the category order editor. Every change reads the list again.
#include <QString>

#include "foundation/change_outcome.h"
#include "foundation/ui/screen_base.h"
#include "menu/ui/lib_menu_add.h"

class QCheckBox;
class QLineEdit;
class SpreadGrid;

// A rate box's text as the requests send it: NullToDouble, then plain decimal with at most 15
// significant digits ("2.50" -> "2.5", "" and "abc" -> "0", "-3" -> "-3").
QString CategoryRateText(const QString& typed);
// A rate box's text as the requests send it (CategoryRateText of a plain decimal from 0 to 100;
// an empty box is "0"), or the refusal of `what`'s box: letters, a sign, a second point, beyond
// 100.
struct TypedRate {
    QString text;     // set when taken
    QString refusal;  // the Korean message otherwise
    bool ok() const { return refusal.isEmpty(); }
};
TypedRate ReadCategoryRate(const QString& typed, const QString& what);
// foldYN of the requests: "Y" (folded) when 펼쳐보기 is off.
QString CategoryFoldFlag(bool unfold);
// What an add that was not done whole says of the values typed with it (the rates as sent and
// the fold switch), which only its second request stores: after an add without an answer they
// were not sent; after a done add they may not be stored (no answer) or were not (refused, not
// reached). Empty otherwise: a done add with its values, or an add refused or not reached.
QString CategoryAddLeftText(const CategoryAddOutcome& o, const QString& discount, const QString& saving, bool unfold);
// The row a step from row `current` among `rows` lands on (wrapping round); 0 with no rows.
int CategoryStepRow(int current, int rows, bool up);

class frm메뉴설정_대분류 : public ScreenBase {
public:
    explicit frm메뉴설정_대분류(QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    SpreadGrid* SPR0 = nullptr;   // SPR(0)
    QLineEdit* 분류명 = nullptr;  // its "Tag" property holds the loaded category's name
    QLineEdit* 할인율 = nullptr;
    QLineEdit* 적립율 = nullptr;
    QCheckBox* 펼쳐보기 = nullptr;
    QLabel* AN = nullptr;

    bool ReadSkin();
    bool ReadDispData(const QString& target);
    bool LoadTEXT();
    bool ClearTEXT();
    bool 분류등록();
    bool 분류수정();
    bool 분류삭제();
    void SPR_Click(int col, int row);
    // The loaded category's name (the tag of 분류명).
    QString LoadedName() const;

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
    bool EnterGoesTo(QWidget* focus) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Report(const QString& proc, const RaisedError& e) const;
    // After a successful edit: the fields emptied, the focus in 분류명.
    void AfterEdit(bool done);
    // The edits' common end: done reads the list again and selects `select`; an unknown outcome
    // says where to look, reads the list again and empties the fields, so a press again cannot
    // add the category twice; otherwise the failure text and the fields as they were.
    bool Ended(ChangeOutcome outcome, const QString& failure, const QString& select, const QString& whereToLook,
               const HttpReply& answer);
    // False (with the message) while the list could not be read: the duplicate checks and the
    // loaded row would rest on a list the service may not hold.
    bool ListReadOrSay();
    // Both rates as sent, or false with the refusal shown.
    bool TypedRates(QString& discount, QString& saving);

    bool m_listRead = false;  // the latest read of the list succeeded
};
