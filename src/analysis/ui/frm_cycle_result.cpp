/*
 * Shows the members behind one count in a grid with all rows picked, next to a send panel. The
 * opener sets m_RstText and lblInfo before showing the screen; the first activation then cuts that
 * text into member rows and writes them.
 */
#include "analysis/ui/frm_cycle_result.h"

#include "analysis/ui/analysis_controls.h"

#include "foundation/app_globals.h"
#include "foundation/lib_error.h"
#include "foundation/lib_log.h"
#include "platform/ui/spread_grid.h"

namespace {
const QString kScreen = QStringLiteral("frm주기분석_결과");

// sendCmd, referralCmd and linkCmd must agree with the cases in RunCommand, which tells the
// buttons apart by these numbers.
const ResultScreenLayout kLayout{.info = {14, 20, 576, 30},
                                 .infoLabel = {10, 4, 481, 26},
                                 .infoFont = 12,
                                 .grid = {15, 50, 574, 590},
                                 .outline = {605, 60, 396, 486},
                                 .rowY = {75, 120, 165, 290},
                                 .messageScrollBar = false,
                                 .sendCmd = 1,
                                 .referralCmd = 2,
                                 .linkCmd = 3,
                                 .referralButton = {605, 565, 185, 69},
                                 .sendButton = {815, 565, 185, 69}};
}  // namespace

frm주기분석_결과::frm주기분석_결과(QWidget* parent) : AnalysisResultScreen(kScreen, parent, kLayout, SendSwitches{}) {
    // Form_Load
    m_EventPrevent = true;
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        LogEnter(kScreen, QStringLiteral("Form_Load"));
        FillClientArea(this);
        Func_ReadSkin();
        FillCouponList();
        PlaceGridOutline();
        lblInfo->clear();
        ClearPanelCaptions();
    });
    m_EventPrevent = false;
}

bool frm주기분석_결과::Func_ReadSkin() {
    return SkinTrap([&] {
        ReadSkinCommon();
        SetUpResultGrid(MemberGridLayout(11));
    });
}

void frm주기분석_결과::OnFirstActivate() { Load_분석결과(); }

// Returns whether BeginRows succeeded, not whether members were found. An exception while cutting
// or writing rows is swallowed, and EndRows runs after it as well.
bool frm주기분석_결과::Load_분석결과() {
    const bool begun = Trap(kScreen, QStringLiteral("Load_분석결과"), [&] { BeginRows(); });
    if (begun) {
        try {
            const QVector<AnalysisMemberView> rows = CutAnalysisViews(m_RstText);
            if (!rows.isEmpty()) {
                // The grid is sized before WriteRows fills it from row 1; an empty list skips
                // sizing, writing and picking.
                SPR0->SetMaxRows(int(rows.size()));
                WriteRows(1, rows, false);
                PickAllRows();
            }
        } catch (...) {
        }
    }
    EndRows();
    return begun;
}

void frm주기분석_결과::RunCommand(int i) {
    switch (i) {
    case 0: CloseScreen(); break;
    case 1: Send_문자(); break;
    case 2: OpenReferralList(); break;
    case 3: CopyShopLink(); break;
    default: break;
    }
}
