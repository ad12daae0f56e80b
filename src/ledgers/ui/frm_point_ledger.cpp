/*
 * Shows a member's point entries and runs four commands on the current one. A load fills and sorts
 * the grid, then selects row 1; SPR_Click copies the number, state and points out of the row into
 * the m_Sel fields, and these drive the buttons and the requests. A command that may have changed
 * something loads the ledger again, so the grid is not patched in place. The opener sets pht
 * first, since the load at first activation sends it.
 */
#include "ledgers/ui/frm_point_ledger.h"

#include <QCoreApplication>

#include "foundation/ui/service_wait.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "ledgers/ui/frm_point_correction.h"
#include "foundation/member_point_entry.h"
#include "ledgers/point_ledger.h"
#include "platform/ui/spread_grid.h"

namespace {
const QString kName = QStringLiteral("frmMvk보유포인트");
}

frmMvk보유포인트::frmMvk보유포인트() : MemberDialogFrame("frmMvk보유포인트") {
    AddFrameCmd(0, QStringLiteral("사용 처리"), 29, 60, 175, 43, 12);
    AddFrameCmd(1, QStringLiteral("적립 취소"), 212, 60, 175, 43, 12);
    AddFrameCmd(2, QStringLiteral("적립 수정"), 394, 60, 175, 43, 12);
    AddFrameCmd(3, QStringLiteral("적립취소 되돌리기"), 577, 60, 195, 43, 12);
    SPR0 = new SpreadGrid(this);
    SPR0->setObjectName(QStringLiteral("SPR(0)"));
    SPR0->setGeometry(30, 114, 740, 455);
    SPR0->Click = [this](int col, int row) { SPR_Click(col, row); };
    pht = AddHiddenLabel("pht");
    SetCommands({false, false, false, false});
    Form_Load();
}

void frmMvk보유포인트::SetUpGrids() {
    GridLayout g = MemberLedgerGrid();
    g.cols = 5;
    g.headers = {QStringLiteral("NO"),       QStringLiteral("AN"),     QStringLiteral("적립명"),
                 QStringLiteral("진행여부"), QStringLiteral("포인트"), QStringLiteral("사용기간")};
    g.widths = {35, 50, 235, 100, 80, 269};
    g.codes = {4, 4, 4, 10, 4};
    SetUpGrid(*SPR0, g);
    FitColumnTo(*SPR0, 4, 2, WidestFigure());
}

void frmMvk보유포인트::OnFirstActivate() {
    WithWait([&] { return Load_보유포인트(); });
}

// A button is enabled only when the state allows it and it is not kept off after a failed read.
// That is why selecting an old row after a failure does not bring the commands back.
void frmMvk보유포인트::SetCommands(const std::array<bool, 4>& on) {
    for (int i = 0; i < 4; ++i)
        if (CMD(i)) CMD(i)->setEnabled(on[size_t(i)] && !CommandKeptOff(CMD(i)));
}

bool frmMvk보유포인트::Load_보유포인트() {
    bool read = false;
    SetCommands({false, false, false, false});
    Trap(kName, QStringLiteral("Load_보유포인트"), [&] {
        const HttpReply reply = PostLogged(QStringLiteral("Load_보유포인트"), QString::fromUtf8(kMemberPointLoadPath),
                                           point_ledger::LoadBody(pht->text()));
        // No answer at all is not an empty ledger: what was shown stays, but it may no longer be
        // the service's, so nothing acts on it until a read succeeds.
        if (!reply.ok()) {
            KeepCommandsOff(true, NotReadText(QStringLiteral("포인트 목록을")));
            ShowMessage(NoServerText(), this);
            return;
        }
        KeepCommandsOff(false);
        SetCommands({false, false, false, false});  // the current row sets them below
        const QVector<MemberPointEntry> entries = ReadMemberPointEntries(reply.text);
        SPR0->SetReDraw(false);
        SPR0->SetMaxRows(int(entries.size()));
        for (int i = 0; i < entries.size(); ++i) {
            const MemberPointEntry& e = entries[i];
            // SPR_Click reads columns 1, 3 and 4 back as number, state and points, so a column
            // moved here must move there too.
            SPR0->SetText(1, i + 1, e.num);
            SPR0->SetText(2, i + 1, e.event2);
            SPR0->SetText(3, i + 1, e.YNs);
            SPR0->SetText(4, i + 1, e.point);
            SPR0->SetText(5, i + 1, point_ledger::Period(e));
        }
        // Sorts by the entry number, so row 1 need not be the reply's first record; the selection
        // below has to come after it.
        SPR0->SortRows(1, false, true);
        SPR0->SetReDraw(true);
        read = true;
    });
    SPR0->SetReDraw(true);
    // The closing step, also after a failure: row 1 is the current entry.
    if (SPR0->MaxRows() >= 1) {
        SPR0->SetActiveCell(2, 1);
        // Called directly so that the m_Sel fields and the buttons follow row 1; column 2 only has
        // to pass the range check.
        SPR_Click(2, 1);
    }
    return read;
}

void frmMvk보유포인트::SPR_Click(int col, int row) {
    // Data rows and columns count from 1; a click on a header or outside the data keeps the
    // current entry.
    if (row < 1 || row > SPR0->MaxRows() || col < 1 || col > SPR0->MaxCols()) return;
    try {
        DoEvents();
        m_SelPointID = ToLongValue(SPR0->Text(1, row));
        m_SelYNs = SPR0->Text(3, row);
        m_SelPoint = ToLongValue(SPR0->Text(4, row));
        SetCommands(point_ledger::CommandsFor(m_SelYNs));
    } catch (const RaisedError& e) {
        LogWrite(QStringLiteral("E)") + kName + QStringLiteral("->SPR_Click[Erl:=0](Eno:=") + QString::number(e.number) +
                 QStringLiteral(")") + e.description);
    }
}

bool frmMvk보유포인트::SaveState(const QString& proc, const QString& code, const QString& question) {
    // m_SelPointID is 0 until a row is selected, so without an entry neither question nor request
    // appears.
    if (m_SelPointID <= 0) return false;
    bool changed = false;
    Trap(kName, proc, [&] {
        if (!AskYesNo(question, this)) return;
        // The member and the entry as they stand before the request.
        const QString member = pht->text();
        const qint32 entry = m_SelPointID;
        const ChangeOutcome outcome = PostChange(
            proc, QString::fromUtf8(point_ledger::kStatePath), point_ledger::StateBody(member, code, entry), ChangeLog::Joined,
            QStringLiteral("성공"), {.whereToLook = QStringLiteral("변경되었는지 목록의 진행여부를 확인한 뒤 다시 시도해주세요.")});
        // Unknown counts as changed: if an "X" went out and no answer came, only a new read shows
        // whether the entry now says "적립취소".
        changed = outcome == ChangeOutcome::Done || outcome == ChangeOutcome::Unknown;
    });
    HideWait();
    return changed;
}

bool frmMvk보유포인트::Save_사용처리() {
    return SaveState(QStringLiteral("Save_사용처리"), QStringLiteral("Y"),
                     QStringLiteral("사용 처리하시겠습니까?\r\n사용 처리 후에는 되돌릴 수 없습니다."));
}

bool frmMvk보유포인트::Save_적립취소() {
    return SaveState(QStringLiteral("Save_적립취소"), QStringLiteral("X"), QStringLiteral("적립 취소 하시겠습니까?"));
}

bool frmMvk보유포인트::Save_적립취소_되돌리기() {
    return SaveState(QStringLiteral("Save_적립취소_되돌리기"), QStringLiteral("XX"), QStringLiteral("적립 취소를 되돌리겠습니까?"));
}

// The fields are set before ShowModal because the dialog shows m_현재포인트 at its first activation.
// The points go as text formatted for display, the entry number as bare digits for the request.
void frmMvk보유포인트::OpenCorrection() {
    frmMvk포인트수정 dlg;
    dlg.m_FirstActivated = true;
    dlg.m_MemberID = pht->text();
    dlg.m_PointID = QString::number(m_SelPointID);
    dlg.m_현재포인트 = FormatThousands(m_SelPoint);
    dlg.ShowModal();
}

void frmMvk보유포인트::RunCommand(int i) {
    switch (i) {
    case 0:
        if (Save_사용처리()) Load_보유포인트();
        break;
    case 1:
        if (Save_적립취소()) Load_보유포인트();
        break;
    case 2:
        OpenCorrection();
        Load_보유포인트();  // whatever happened in the correction
        break;
    case 3:
        if (Save_적립취소_되돌리기()) Load_보유포인트();
        break;
    default: break;
    }
}

// Works the buttons out from the current entry again after a command. The row count is checked
// because a load that finds no row leaves m_SelYNs from the previous entry. With "적립취소" current,
// commands 0 to 2 give false and 3 gives true; an index outside 0 to 3 gives false.
bool frmMvk보유포인트::EnableAfterCommand(int i) {
    std::array<bool, 4> on{false, false, false, false};
    if (SPR0->MaxRows() >= 1) on = point_ledger::CommandsFor(m_SelYNs);
    SetCommands(on);
    return i >= 0 && i < 4 && on[size_t(i)];
}
