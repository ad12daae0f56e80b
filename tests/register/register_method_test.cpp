// The registration method choice: the title, the kind each way out leaves for the counter.
#include <QKeyEvent>
#include <QTimer>

#include "members/ui/frm_register_method.h"
#include "register_fixture.h"

// Drives the registration method choice through its buttons, the close label, the window's close
// and the modal call, and checks the long that m_RegKindTarget points to. A button writes its
// index plus one there and closes the dialog, while leaving without a choice writes 0 over an
// earlier value. The title formatting is tested on its own and again through the open dialog, and
// the day log shows which steps ran.
TEST(RegisterMethod, TitleNumber) {
    // Hyphens go in after the third and seventh digit: 0311112222 becomes 031-1112-222, and of
    // thirteen digits the last two are dropped. Seven digits, a number already hyphenated and an
    // empty one come back unchanged.
    const struct {
        const char* in;
        const char* shown;
    } cases[] = {{"01055556666", "010-5555-6666"}, {"0311112222", "031-1112-222"},     {"010-5555-6666", "010-5555-6666"},
                 {"7650981", "7650981"},           {"0105555666677", "010-5555-6666"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(frm회원등록_방법선택::TitleNumber(QString::fromUtf8(c.in)), QString::fromUtf8(c.shown)) << c.in;
}

TEST(RegisterMethod, EachButtonHandsBackItsKindAndCloses) {
    for (int i = 0; i < 3; ++i) {
        // None of the buttons writes 9, so a target left alone shows up.
        long kind = 9;
        frm회원등록_방법선택 dlg;
        dlg.m_RegKindTarget = &kind;
        dlg.m_PhoneNum = QStringLiteral("01055556666");
        dlg.m_FirstActivated = true;
        dlg.show();
        EXPECT_EQ(dlg.lblTitle->text(), QStringLiteral("010-5555-6666"));
        dlg.CMD(i)->click();
        EXPECT_EQ(kind, i + 1);
        EXPECT_FALSE(dlg.isVisible());
    }
    // One click, no question and none of the dispatcher's lines.
    EXPECT_FALSE(testenv::ReadDayLog().contains(QStringLiteral("CMD_Click Start")));
}

TEST(RegisterMethod, CloseLabelAndOtherWaysOutLeaveZero) {
    {
        long kind = 2;  // left from an earlier opening
        frm회원등록_방법선택 dlg;
        dlg.m_RegKindTarget = &kind;
        dlg.show();
        QTest::mouseClick(dlg.lblTerminate(), Qt::LeftButton);
        EXPECT_EQ(kind, 0);
        EXPECT_FALSE(dlg.isVisible());
    }
    {
        long kind = 3;
        frm회원등록_방법선택 dlg;
        dlg.m_RegKindTarget = &kind;
        dlg.m_PhoneNum = QStringLiteral("01011112222");
        // Set before ShowModal, which does not return until the dialog closes; the timer fires
        // while it is open.
        QTimer::singleShot(50, [&] { dlg.close(); });  // the window's own close
        dlg.ShowModal();
        EXPECT_EQ(kind, 0);
        EXPECT_EQ(dlg.Choice(), 0);
    }
}

TEST(RegisterMethod, ModalOpeningSeesTheNumberAndReturnsTheChoice) {
    long kind = 0;
    frm회원등록_방법선택 dlg;
    dlg.m_RegKindTarget = &kind;
    dlg.m_FirstActivated = true;
    dlg.m_PhoneNum = QStringLiteral("0105555666677");
    QString title;
    QTimer::singleShot(50, [&] {
        title = dlg.lblTitle->text();
        dlg.CMD(1)->click();
    });
    dlg.ShowModal();
    EXPECT_EQ(title, QStringLiteral("010-5555-6666"));
    EXPECT_EQ(kind, 2);
    EXPECT_FALSE(dlg.m_FirstActivated);
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("[frm회원등록_방법선택→Form_Load] Enter")));
    EXPECT_TRUE(log.contains(QStringLiteral("[frm회원등록_방법선택→Form_Activate] Enter")));
}

TEST(RegisterMethod, DisabledButtonOnlyLogs) {
    long kind = 5;
    frm회원등록_방법선택 dlg;
    dlg.m_RegKindTarget = &kind;
    dlg.show();
    dlg.CMD(0)->setEnabled(false);
    // Called directly to reach the handler's own test for a disabled button.
    dlg.CMD_Click(0);
    EXPECT_EQ(kind, 5);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("frm회원등록_방법선택→CMD_Click Disabled ... Quit")));
    dlg.CMD_Click(7);  // no such way: nothing written, stays open
    EXPECT_EQ(kind, 5);
    EXPECT_TRUE(dlg.isVisible());
}

TEST(RegisterMethod, MissingSkinLeavesWorkingButtons) {
    gSkinPath = testenv::Root() + QStringLiteral("/no-skin");
    long kind = 0;
    frm회원등록_방법선택 dlg;
    dlg.m_RegKindTarget = &kind;
    dlg.show();
    EXPECT_TRUE(dlg.BackgroundPicture().isNull());
    dlg.CMD(2)->click();
    EXPECT_EQ(kind, 3);
    // gSkinPath is global, so a path left here would reach later tests.
    gSkinPath.clear();
}
