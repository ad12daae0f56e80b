#pragma once
// 문자 내역: the shop's sent messages, 30 to a page, over the whole history or a period. The
// main window opens it (lbl문자내역) after setting m_FirstActivated.
#include "foundation/ui/member_dialog_frame.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class SpreadGrid;

class frmMvk문자내역 : public MemberDialogFrame {
public:
    explicit frmMvk문자내역(QWidget* opener = nullptr);

    QLabel* lblTitle = nullptr;
    QComboBox* cob페이지 = nullptr;
    QCheckBox* chk전체 = nullptr;
    QDateEdit* 기간[2] = {nullptr, nullptr};
    SpreadGrid* SPR0 = nullptr;

    // Page 0 is a new search: page 1 of the filter as shown, and the page list built anew from
    // the total; page k shows that page and leaves the list alone.
    bool Load_문자내역(int page);
    void chk전체_Click();
    void cob페이지_Click();

protected:
    void SetUpGrids() override;
    void OnFirstActivate() override;
    void RunCommand(int i) override;

private:
    int m_ShownPage = 0;  // the page the grid holds (0 before the first load)
};
