#pragma once
// 보유 포인트: a member's point ledger, one row per entry, highest entry number first, with the
// four commands on the current entry (use, cancel the accumulation, correct, take the
// cancellation back). The counter and the member list open it modally after setting
// m_FirstActivated and pht (the member number).
#include <QString>
#include <array>

#include "foundation/ui/member_dialog_frame.h"

class SpreadGrid;

class frmMvk보유포인트 : public MemberDialogFrame {
public:
    frmMvk보유포인트();

    SpreadGrid* SPR0 = nullptr;
    // The current entry: set by a row selection, kept by a load that finds no row.
    qint32 m_SelPointID = 0;
    QString m_SelYNs;
    qint32 m_SelPoint = 0;

    // Loads the ledger of the member in pht; the first row becomes the current entry.
    bool Load_보유포인트();
    // Makes the clicked data row the current entry and sets the commands by its state.
    void SPR_Click(int col, int row);
    // Each asks and sends its state change for the current entry; true when the entry may have
    // changed (done, or sent without an answer): the ledger is then read again, so it shows the
    // state the service holds.
    bool Save_사용처리();
    bool Save_적립취소();
    bool Save_적립취소_되돌리기();

protected:
    void SetUpGrids() override;
    void OnFirstActivate() override;
    void RunCommand(int i) override;
    // After every command the four show what the current entry allows.
    bool EnableAfterCommand(int i) override;

private:
    bool SaveState(const QString& proc, const QString& code, const QString& question);
    void SetCommands(const std::array<bool, 4>& on);
    void OpenCorrection();
};
