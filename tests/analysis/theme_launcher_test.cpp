// The theme launcher: its board, the theme result screen it opens and batch registration.
#include "analysis/analysis_fixture.h"
#include "analysis/ui/frm_theme_analysis.h"
#include "analysis/ui/frm_theme_result.h"
#include "bulk/ui/frm_batch_register.h"

using analysistest::AnalysisTest;

// Each button is found by its index, which is not always its place on the board: 11 stands in the
// middle of the last row and 10 to its right. The columns are 155 apart and the rows 85.
TEST_F(AnalysisTest, TheThemeLauncherBoard) {
    ClickBar(2);
    auto* s = dynamic_cast<frm테마분석*>(MainWindow().LoadedScreen(2));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(MainWindow().lbl현재작업()->text(), QStringLiteral("[ 테마분석 ]"));
    EXPECT_EQ(s->Picture1->geometry(), QRect(241, 99, 540, 455));
    const struct {
        int i;
        const char* caption;
        int x, y;
    } buttons[] = {{0, "전체 회원", 50, 65},
                   {1, "등급별 회원", 205, 65},
                   {2, "신규 회원", 360, 65},
                   {3, "생일 회원", 50, 150},
                   {4, "sns 회원", 205, 150},
                   {5, "미방문 회원", 360, 150},
                   {6, "이  벤  트\n반응 회원", 50, 235},
                   {7, "남성 회원", 205, 235},
                   {8, "여성 회원", 360, 235},
                   {9, "추천 회원", 50, 320},
                   {11, "신규 회원\n일괄 등록", 205, 320},
                   {10, "준 회 원", 360, 320}};
    for (const auto& b : buttons) {
        CmdPanel* p = s->CMD(b.i);
        ASSERT_NE(p, nullptr) << b.i;
        EXPECT_EQ(p->Caption(), QString::fromUtf8(b.caption));
        // The positions in the table are relative to this parent, not to the screen.
        EXPECT_EQ(p->parentWidget(), s->Picture1);
        EXPECT_EQ(p->geometry(), QRect(b.x, b.y, 130, 65)) << b.i;
        EXPECT_EQ(p->ReleasedFace(), 2);
        EXPECT_TRUE(p->HasPicture());
    }
    EXPECT_TRUE(svc.requests().isEmpty());
}

TEST_F(AnalysisTest, ThemeButtonsOpenTheResultScreenAndTheLastRowBatchRegistration) {
    ClickBar(2);
    auto* s = dynamic_cast<frm테마분석*>(MainWindow().LoadedScreen(2));
    ClickCmd(*s, 10);  // the right one of the last row
    frm테마분석_결과* r = MainWindow().LoadedChildScreen<frm테마분석_결과>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_StartFunc, 10);
    EXPECT_FALSE(r->m_FirstActivated);  // its activation ran
    EXPECT_EQ(FrontScreen(), r);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("  [frm테마분석_결과→Form_Activate] Enter")));
    // A second theme while it is open.
    s->ShowScreen();
    ClickCmd(*s, 3);
    // The open result screen is reused, so the pointer stays the same and only its theme changes.
    EXPECT_EQ(MainWindow().LoadedChildScreen<frm테마분석_결과>(), r);
    EXPECT_EQ(r->m_StartFunc, 3);
    EXPECT_EQ(FrontScreen(), r);
    // The middle one of the last row: batch registration, modal, no theme.
    QStringList seen;
    // The runner takes the place of the modal loop, so these checks run while the button's click
    // is still being handled. A failed ASSERT leaves only the lambda; the check of seen after the
    // click then fails too, as nothing was added.
    frmMainMDI::SetModalRunner([&](QWidget* w) {
        auto* dlg = dynamic_cast<frm회원_일괄등록*>(w);
        ASSERT_NE(dlg, nullptr);
        // The dialog has not been activated yet at this point, so its flag is still set.
        EXPECT_TRUE(dlg->m_FirstActivated);
        // The button is disabled while the dialog is open and must be enabled again once the click
        // returns.
        EXPECT_FALSE(s->CMD(11)->isEnabled());
        seen << MainWindow().lbl현재작업()->text();
    });
    s->ShowScreen();
    ClickCmd(*s, 11);
    // Exactly one entry shows that the runner was called once, with the caption already changed by
    // then.
    EXPECT_EQ(seen, QStringList{QStringLiteral("[ 테마분석 - 신규회원 일괄등록 ]")});
    EXPECT_EQ(MainWindow().lbl현재작업()->text(), QStringLiteral("[ 테마분석 - 신규회원 일괄등록 ]"));
    EXPECT_TRUE(s->CMD(11)->isEnabled());
    // Batch registration leaves the result screen on the theme chosen before, button 3.
    EXPECT_EQ(r->m_StartFunc, 3);
    // Opening the launcher again only logs (the requests so far are the result screen's searches).
    const auto sent = svc.requests().size();
    // The day's log already holds the launcher's earlier openings, so the check compares counts
    // instead of looking for the line.
    const int before = testenv::ReadDayLog().count(QStringLiteral("  [frm테마분석→Form_Activate] Enter"));
    ClickBar(2);
    EXPECT_EQ(testenv::ReadDayLog().count(QStringLiteral("  [frm테마분석→Form_Activate] Enter")), before + 1);
    EXPECT_EQ(svc.requests().size(), sent);
}
