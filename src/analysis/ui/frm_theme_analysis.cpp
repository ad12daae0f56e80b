/*
 * Lays out twelve buttons on one panel and acts on a click by the button's index. Index 11 runs
 * batch registration as a modal dialog; the others pass their index to the theme result screen,
 * which selects its theme list by it, so the two orders must stay in step.
 */
#include "analysis/ui/frm_theme_analysis.h"

#include <QFrame>
#include <memory>

#include "analysis/ui/analysis_controls.h"
#include "analysis/ui/frm_theme_result.h"
#include "bulk/ui/frm_batch_register.h"
#include "foundation/app_globals.h"
#include "foundation/lib_error.h"
#include "foundation/ui/main_window_link.h"

namespace {
const QString kScreen = QStringLiteral("frm테마분석");

struct Button {
    int index;
    const char* caption;
    int column, row;
};
// The board: three columns, four rows; batch registration sits in the middle of the last row.
const Button kButtons[12] = {
    {0, "전체 회원", 0, 0},
    {1, "등급별 회원", 1, 0},
    {2, "신규 회원", 2, 0},
    {3, "생일 회원", 0, 1},
    {4, "sns 회원", 1, 1},
    {5, "미방문 회원", 2, 1},
    {6, "이  벤  트\r\n반응 회원", 0, 2},
    {7, "남성 회원", 1, 2},
    {8, "여성 회원", 2, 2},
    {9, "추천 회원", 0, 3},
    {11, "신규 회원\r\n일괄 등록", 1, 3},
    {10, "준 회 원", 2, 3},
};
// Edges within Picture1: steps of 155 and 85 leave gaps of 25 and 20 between buttons of 130 by 65.
// Index 11, in column 1 and row 3, lands at 205, 320.
const int kColumnX[3] = {50, 205, 360};
const int kRowY[4] = {65, 150, 235, 320};
}  // namespace

frm테마분석::frm테마분석(QWidget* parent) : ScreenBase(kScreen, parent) {
    Picture1 = AddFramePanel(241, 99, 540, 455, palette().color(QPalette::Base), QColor());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    for (const Button& b : kButtons) {
        CmdPanel* p = AddCmd(b.index, QString::fromUtf8(b.caption), 0, 0, 130, 65, 2);
        // Qt hides a widget whose parent changes, so show() must follow; the geometry is set after
        // the move because it counts from the new parent.
        p->setParent(Picture1);
        p->setGeometry(kColumnX[b.column], kRowY[b.row], 130, 65);
        AnalysisButton(p);
        p->show();
    }
    // Form_Load
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        FillClientArea(this);
        Func_ReadSkin();
    });
}

bool frm테마분석::Func_ReadSkin() {
    return SkinTrap([&] { ShowReleasedFaces(); });
}

void frm테마분석::RunCommand(int i) {
    if (i == 11) {
        // Modal without the grey shadow; the caption stays after it closes.
        SetMainCurrentWork(QStringLiteral("[ 테마분석 - 신규회원 일괄등록 ]"));
        frm회원_일괄등록 dlg(MainWindowWidget());
        dlg.m_FirstActivated = true;
        RunModalScreen(&dlg);
        return;
    }
    frm테마분석_결과* result = ChildScreenOf<frm테마분석_결과>();
    if (!result) return;
    // Both values go in before ShowScreen, since the result screen reads m_StartFunc at its first
    // activation.
    result->m_FirstActivated = true;
    result->m_StartFunc = qint16(i);
    result->ShowScreen();
}
