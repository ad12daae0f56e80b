#include "analysis/frm_theme_analysis.h"

#include "bulk/frm_batch_register.h"
#include "startup/frm_main_mdi.h"

// The first activation only logs. Of the board only the batch registration button stands yet.
frm테마분석::frm테마분석(QWidget* parent) : ScreenBase(QStringLiteral("frm테마분석"), parent) {
    resize(1022, 654);
    // Picture1 lies at 241, 99; the button sits in its last row, middle column (205, 320).
    AddCmd(11, QStringLiteral("신규 회원\r\n일괄 등록"), 241 + 205, 99 + 320, 130, 65, 2)->SetFontSize(14.25);
    SkinTrap([&] { ReadSkinCommon(); });
}

void frm테마분석::RunCommand(int i) {
    if (i != 11) return;
    MainWindow().SetCurrentWork(QStringLiteral("[ 테마분석 - 신규회원 일괄등록 ]"));
    frm회원_일괄등록 dlg(this);
    dlg.m_FirstActivated = true;
    dlg.ShowModal();  // no shadow over the launcher
}
