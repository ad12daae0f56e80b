#pragma once
// 포인트 구매: prepaid points sold to one member for card or cash, with a price reduction (할인)
// or extra points (덤) in won or percent. The counter and the member list open it modally after
// setting m_FirstActivated and pht (the member number), and reload the member afterwards.
#include "foundation/ui/member_dialog_frame.h"
#include "ledgers/point_purchase.h"

class QComboBox;
class QLineEdit;

class frmMvk포인트구매 : public MemberDialogFrame {
public:
    frmMvk포인트구매();

    QLabel* lbl폰 = nullptr;
    QLabel* lbl이름 = nullptr;
    QLabel* lbl성별 = nullptr;
    QLineEdit* txt충전금액 = nullptr;
    QComboBox* Combo1 = nullptr;  // 할인 / 덤
    QLineEdit* txt추가충전금액 = nullptr;
    QComboBox* Combo2 = nullptr;  // "원 " / "% "
    QLabel* lbl결제금액 = nullptr;
    QLabel* lbl보너스 = nullptr;
    QLabel* lbl보유포인트 = nullptr;
    QLabel* lbl충전후포인트 = nullptr;

    // The member's points, phone, name and sex (each only when the reply has it).
    bool Load_포인트();
    // The three captions from the entries as they stand.
    void Calc_결제금액();
    // Each checks the entries, asks, then sells for card or cash; true when the dialog closes:
    // the sale is done, or its answer never came.
    bool Save_카드결제();
    bool Save_현금결제();

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;

private:
    point_purchase::Entries EntriesShown() const;
    bool Save(const QString& proc, const QString& type, const QString& question);
};
