/*
 * Shows the members of one stored analysis list in a grid and offers sending, referral and link
 * commands for them. The constructor lays out the panel and prepares the grid; the rows are loaded
 * only at the first activation, from m_RstText, which therefore has to be set before then.
 */
#include "analysis/frm_cycle_result.h"

#include "foundation/app_globals.h"
#include "foundation/lib_error.h"
#include "foundation/lib_log.h"
#include "platform/spread_grid.h"

namespace {
const QString kScreen = QStringLiteral("frm주기분석_결과");

ResultScreenLayout CycleLayout() {
    ResultScreenLayout l;
    l.info = {14, 20, 576, 30};
    l.infoLabel = {10, 4, 481, 26};
    l.infoFont = 12;
    l.grid = {15, 50, 574, 590};
    l.outline = {605, 60, 396, 486};
    l.rowY[0] = 75;
    l.rowY[1] = 120;
    l.rowY[2] = 165;
    l.rowY[3] = 290;
    l.messageScrollBar = false;
    // These three numbers must agree with the cases in RunCommand.
    l.sendCmd = 1;
    l.referralCmd = 2;
    l.linkCmd = 3;
    l.referralButton = {605, 565, 185, 69};
    l.sendButton = {815, 565, 185, 69};
    return l;
}
}  // namespace

frm주기분석_결과::frm주기분석_결과(QWidget* parent)
    : AnalysisResultScreen(kScreen, parent, CycleLayout(), SendSwitches{}) {
    // Form_Load
    m_EventPrevent = true;
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        LogEnter(kScreen, QStringLiteral("Form_Load"));
        resize(gMdiClientWidth / gTwipsPerPixelX, gMdiClientHeight / gTwipsPerPixelY);
        // Runs after the resize because it centres by the width and height the window really has.
        move((gMdiClientWidth / gTwipsPerPixelX - width()) / 2, (gMdiClientHeight / gTwipsPerPixelY - height()) / 2);
        Func_ReadSkin();
        FillCouponList();
        PlaceGridOutline();
        lblInfo->clear();
        ClearPanelCaptions();
    });
    // Stands outside the trapped body, so the flag is cleared even when a step in there ends
    // early.
    m_EventPrevent = false;
}

bool frm주기분석_결과::Func_ReadSkin() {
    return SkinTrap([&] {
        ReadSkinCommon();
        SetUpResultGrid(MemberGridLayout(11));
    });
}

void frm주기분석_결과::OnFirstActivate() { Load_분석결과(); }

bool frm주기분석_결과::Load_분석결과() {
    const bool begun = Trap(kScreen, QStringLiteral("Load_분석결과"), [&] { BeginRows(); });
    if (begun) {
        try {
            const QVector<AnalysisMemberRow> rows = CutAnalysisList(m_RstText);
            if (!rows.isEmpty()) {
                // The grid needs its row count before rows are written into it; with no records it
                // is left as BeginRows set it.
                SPR0->SetMaxRows(int(rows.size()));
                WriteRows(1, rows, false);
                PickAllRows();
            }
        } catch (...) {
        }
    }
    // Closes what BeginRows opened on every path, also when that call or the filling failed.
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
