#pragma once
// frm회원_일괄등록: batch registration of new members, a modal dialog opened from the theme
// launcher. Candidates come from an Access file (table morvek) or from the shop's associates;
// the ticked rows are registered as associates or sent a join message, one request a row.
//
// While a list source or a run works, the four commands, the ticks and the select-all box
// take no input (a list reloaded under a running pass would send other rows). The close
// label is refused while a list loads; during a run it stops the run after the request in
// flight, and the next click closes.
#include <QString>
#include <functional>

#include "bulk/batch_rules.h"
#include "foundation/ui/screen_base.h"

class QCheckBox;
class QFrame;
class SpreadGrid;

// The rows of a source written into the grid (row count first, then the cells).
void ShowImportRows(SpreadGrid& grid, const QVector<batch::ImportRow>& rows);
void ShowAssociateRows(SpreadGrid& grid, const QVector<MemberListRow>& rows);

class frm회원_일괄등록 : public ScreenBase {
public:
    explicit frm회원_일괄등록(QWidget* opener = nullptr);

    // m_FirstActivated comes from the screen base.

    // The file picker of MDB_불러오기 (tests answer it): the chosen path, empty when cancelled.
    using FilePicker = std::function<QString(QWidget* parent)>;
    static void SetFilePicker(FilePicker picker);

    // ---- controls
    QLabel* lblTitle = nullptr;
    SpreadGrid* SPR0 = nullptr;  // SPR(0)
    QFrame* BD0 = nullptr;
    QCheckBox* Chk전체선택 = nullptr;
    QLabel* lbl전송대상 = nullptr;

    // ---- procedures
    bool Load_회원();
    bool MDB_불러오기();
    bool 준회원_검색();
    void 준회원_등록() { RunBatch(batch::Action::Register); }
    void 가입문자_보내기() { RunBatch(batch::Action::JoinMessage); }
    void SPR_Click(int col, int row);
    void Chk전체선택_Click();

    // What runs now (the close label and the inputs follow it).
    enum class Work { None, Loading, Source, Run };
    Work CurrentWork() const { return m_work; }

protected:
    void RunCommand(int i) override;
    void OnFirstActivate() override;
    void lblTerminate_Click() override;
    void closeEvent(QCloseEvent* e) override;

private:
    class WorkScope;
    bool Func_ReadSkin();
    void SetUpGrid0();
    void RunBatch(batch::Action action);
    void RunClosingSteps();
    int CountTicked() const;
    void WriteTickCounter();
    void SetInputsEnabled(bool on);

    QString m_회원목록;
    batch::MemberPhones m_phones;
    Work m_work = Work::None;
    bool m_stopAsked = false;
};
