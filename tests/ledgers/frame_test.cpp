// The frame every member-ledger and messaging dialog stands on: placement on the main window,
// skin, close label, Enter, the command dispatcher.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/lib_error.h"
#include "ledgers/ui/frm_coupon_gift.h"
#include "ledgers/ui/frm_held_coupons.h"
#include "ledgers/ui/frm_point_correction.h"
#include "ledgers/ui/frm_point_gift.h"
#include "ledgers/ui/frm_point_ledger.h"
#include "ledgers/ui/frm_point_purchase.h"
#include "ledgers/ui/frm_use_history.h"
#include "foundation/ui/member_dialog_frame.h"
#include "messaging/ui/frm_instant_sms.h"
#include "messaging/ui/frm_member_sms.h"
#include "messaging/ui/frm_sms_history.h"
#include "platform/image_list.h"
#include "startup/ui/frm_main_mdi.h"

namespace {

using Make = std::function<std::unique_ptr<MemberDialogFrame>()>;
// Wraps construction in a function so that dialogs of different types fit in one table and are
// built only when a test calls it, after the main window or skin path is set.
template <class D>
Make Maker() {
    return [] { return std::make_unique<D>(); };
}

// What one dialog must look like: its size, and the position it takes when the main window lies at
// 0,0 with 1024 x 768.
struct Placement {
    const char* name;
    Make make;
    QSize size;
    QPoint at;
};

// Most positions are the centre moved down by 20: for 800 x 600, x is (1024 - 800) / 2 = 112 and y
// is (768 - 600) / 2 + 20 = 104. Two differ: frm즉시문자 is moved by 10, 74 + 10 = 84, and frmMvk문자내역
// not at all, (768 - 750) / 2 = 9.
const QList<Placement>& TenDialogs() {
    static const QList<Placement> all = {
        {"frmMvk보유포인트", Maker<frmMvk보유포인트>(), {800, 600}, {112, 104}},
        {"frmMvk포인트수정", Maker<frmMvk포인트수정>(), {390, 300}, {317, 254}},
        {"frmMvk포인트구매", Maker<frmMvk포인트구매>(), {470, 620}, {277, 94}},
        {"frmMvk포인트증정", Maker<frmMvk포인트증정>(), {390, 280}, {317, 264}},
        {"frmMvk보유쿠폰", Maker<frmMvk보유쿠폰>(), {800, 600}, {112, 104}},
        {"frmMvk쿠폰증정", Maker<frmMvk쿠폰증정>(), {490, 280}, {267, 264}},
        {"frmMvk사용내역", Maker<frmMvk사용내역>(), {800, 640}, {112, 84}},
        {"frmMvk문자전송", Maker<frmMvk문자전송>(), {650, 550}, {187, 129}},
        {"frm즉시문자", Maker<frm즉시문자>(), {920, 620}, {52, 84}},
        {"frmMvk문자내역", Maker<frmMvk문자내역>(), {850, 750}, {87, 9}},
    };
    return all;
}

// A dialog of the frame whose one command answers what the test says.
class ProbeDialog : public MemberDialogFrame {
public:
    // Takes the name of an existing dialog because the frame finds its table row, and with it size
    // and face, by that name.
    ProbeDialog() : MemberDialogFrame("frmMvk포인트증정") {
        first = AddTextBox(20, 80, 100, 30);
        second = AddTextBox(20, 120, 100, 30);
        AddFrameCmd(0, QStringLiteral("보내기"), 40, 160, 310, 68, 20.25);
        // Runs last, once the boxes and the panel exist. Called from this constructor's body,
        // virtual calls already reach the overrides of this class.
        Form_Load();
    }
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    bool answer = false;
    int runs = 0;
    bool enabledWhileRunning = true;

protected:
    void RunCommand(int i) override {
        ++runs;
        // Records the panel's state in the middle of the run, which cannot be seen once the click
        // has returned.
        enabledWhileRunning = CMD(i)->isEnabled();
        // With answer set the command closes the dialog itself; otherwise it returns with the
        // dialog still open.
        if (answer) Unload();
    }
};

class FrameTest : public ::testing::Test {
protected:
    // The main window and the skin path are shared by the whole program, so both are reset or the
    // next test would start with this one's placement and pictures.
    void TearDown() override {
        DestroyMainWindow();
        gSkinPath.clear();
    }
    static int Count(const QString& text, const QString& what) { return text.count(what); }
};

TEST_F(FrameTest, TenDialogsStandCentredOnTheMainWindowAndShiftedDown) {
    frmMainMDI& main = MainWindow();
    // Must come before any dialog is made, since the expected positions hold only for this
    // geometry.
    main.setGeometry(0, 0, 1024, 768);
    // Equal counts make the test fail when a dialog is added to the frame table but not to the
    // list here.
    ASSERT_EQ(DialogFrameTable().size(), TenDialogs().size());
    for (const Placement& p : TenDialogs()) {
        const auto dlg = p.make();
        EXPECT_EQ(dlg->ScreenName(), QString::fromUtf8(p.name));
        EXPECT_EQ(dlg->size(), p.size) << p.name;
        EXPECT_EQ(dlg->pos(), p.at) << p.name;
        EXPECT_TRUE(dlg->windowFlags() & Qt::FramelessWindowHint) << p.name;
        // Qt::Tool is made of several bits that it shares with other window types, so a plain
        // nonzero test would also accept an ordinary dialog.
        EXPECT_TRUE((dlg->windowFlags() & Qt::Tool) == Qt::Tool) << p.name;  // not in the task bar
        EXPECT_FALSE(dlg->mask().isEmpty()) << p.name;                       // rounded corners
        EXPECT_EQ(dlg->font().family(), QStringLiteral("Mapo당인리발전소")) << p.name;
        EXPECT_DOUBLE_EQ(dlg->font().pointSizeF(), 11.25) << p.name;
        ASSERT_NE(dlg->lblTerminate(), nullptr) << p.name;
        // The label is 60 wide and normally ends at the right edge, so an 800 wide dialog has it
        // at 740. frm즉시문자 has it at 855, 5 further left than 920 - 60.
        const int closeX = QString::fromUtf8(p.name) == QStringLiteral("frm즉시문자") ? 855 : p.size.width() - 60;
        EXPECT_EQ(dlg->lblTerminate()->geometry(), QRect(closeX, 0, 60, 55)) << p.name;
        // The wait picture lies centred and hidden.
        EXPECT_EQ(dlg->picWait()->geometry(), QRect((p.size.width() - 100) / 2, (p.size.height() - 100) / 2, 100, 100)) << p.name;
        EXPECT_FALSE(dlg->picWait()->isVisible()) << p.name;
    }
    // The main window's place is read when a dialog loads.
    main.setGeometry(100, 50, 1024, 768);
    // The main window moved by 100 and 50, so the first position of this dialog, 317,264, becomes
    // 417,314.
    frmMvk포인트증정 moved;
    EXPECT_EQ(moved.pos(), QPoint(417, 314));
}

TEST_F(FrameTest, SkinPicturesOnlyWhenTheirFilesExist) {
    gSkinPath = QStringLiteral(QENTA_BINARY_DIR "/skin");
    // Stops the test early if the skin folder was not prepared; otherwise the missing pictures
    // below would look like a fault of the dialogs.
    ASSERT_TRUE(QFile::exists(gSkinPath + QStringLiteral("/F0013.gif")));
    for (const Placement& p : TenDialogs()) {
        const auto dlg = p.make();
        EXPECT_FALSE(dlg->BackgroundPicture().isNull()) << p.name;
        EXPECT_FALSE(dlg->imgWait()->pixmap().isNull()) << p.name;
        for (int i : dlg->CmdIndexes()) {
            CmdPanel* c = dlg->CMD(i);
            // A panel with face 0 has no picture to load, so only the others are checked.
            if (c->ReleasedFace() > 0) {
                EXPECT_TRUE(c->HasPicture()) << p.name << " CMD(" << i << ")";
            }
        }
    }
    // An existing but empty folder stands for a skin without files. The dialogs must keep their
    // table size and simply have no pictures.
    QTemporaryDir empty;
    gSkinPath = empty.path();
    for (const Placement& p : TenDialogs()) {
        const auto dlg = p.make();
        EXPECT_TRUE(dlg->BackgroundPicture().isNull()) << p.name;
        EXPECT_TRUE(dlg->imgWait()->pixmap().isNull()) << p.name;
        EXPECT_EQ(dlg->size(), p.size) << p.name;
    }
    // A missing picture file is an accepted case, so it must not leave an error entry in the log.
    EXPECT_FALSE(testenv::ReadDayLog().contains(QStringLiteral("Func_ReadSkin")));
}

TEST_F(FrameTest, CommandFacesFollowTheTableRow) {
    // face 2 for the ledger and the two shop dialogs, 1 for the rest.
    EXPECT_EQ(DialogFrame(QStringLiteral("frmMvk보유포인트")).face, 2);
    EXPECT_EQ(DialogFrame(QStringLiteral("frm즉시문자")).face, 2);
    EXPECT_EQ(DialogFrame(QStringLiteral("frmMvk문자내역")).face, 2);
    EXPECT_EQ(DialogFrame(QStringLiteral("frmMvk포인트수정")).face, 1);
    EXPECT_EQ(DialogFrame(QStringLiteral("frmMvk보유쿠폰")).face, 0);
    ProbeDialog dlg;
    // The probe never passes a face; the 1 comes from the table row of the name it borrowed.
    EXPECT_EQ(dlg.CMD(0)->ReleasedFace(), 1);
    // An unknown name gives back a row with an empty name, which is how a caller can tell that
    // nothing was found.
    EXPECT_TRUE(DialogFrame(QStringLiteral("nothing")).name.isEmpty());
}

TEST_F(FrameTest, DispatcherRefusesADisabledPanelAndKeepsTheDialogOnFalse) {
    ProbeDialog dlg;
    dlg.m_FirstActivated = true;
    dlg.show();
    // Waits until the first activation is over, so that its log lines and focus changes do not mix
    // with the steps below.
    ASSERT_TRUE(testenv::WaitFor([&] { return !dlg.m_FirstActivated; }));
    dlg.CMD(0)->setEnabled(false);
    // Remembers the log's length so that only text written by the refused click is examined.
    const int before = int(testenv::ReadDayLog().size());
    // Calls the dispatcher directly because Qt delivers no mouse click to a disabled widget, and
    // the refusal inside CMD_Click would go untested.
    dlg.CMD_Click(0);
    EXPECT_EQ(dlg.runs, 0);
    const QString log = testenv::ReadDayLog().mid(before);
    EXPECT_EQ(Count(log, QStringLiteral("CMD_Click Start CMD(0).Enabled := False\r\n")), 1);
    EXPECT_FALSE(log.contains(QStringLiteral("CMD_Click NextStep")));
    EXPECT_FALSE(dlg.CMD(0)->isEnabled());

    dlg.CMD(0)->setEnabled(true);
    QTest::mouseClick(dlg.CMD(0), Qt::LeftButton);  // the command answers False
    EXPECT_EQ(dlg.runs, 1);
    // The panel is disabled while its command runs, so a second click meets the refusal tested
    // above. It is enabled again afterwards because the dialog stays open.
    EXPECT_FALSE(dlg.enabledWhileRunning);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.CMD(0)->isEnabled());
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("CMD_Click Start CMD(0).Enabled := True\r\n") /* then */));
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("CMD_Click NextStep\r\n")));

    dlg.answer = true;  // True: the dialog unloads itself
    QTest::mouseClick(dlg.CMD(0), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(FrameTest, EnterMovesOnAndTheCloseLabelUnloads) {
    ProbeDialog dlg;
    dlg.m_FirstActivated = true;
    dlg.show();
    // Keyboard focus works only in the active window, so the hasFocus check below depends on this
    // call.
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(testenv::WaitFor([&] { return !dlg.m_FirstActivated; }));
    dlg.first->setFocus();
    QTest::keyClicks(dlg.first, QStringLiteral("12"));
    // Return moves the focus to the next box and leaves the typed "12" as it is.
    QTest::keyClick(dlg.first, Qt::Key_Return);
    EXPECT_TRUE(dlg.second->hasFocus());
    EXPECT_EQ(dlg.first->text(), QStringLiteral("12"));
    EXPECT_EQ(dlg.runs, 0);  // Enter never runs a command
    QTest::mouseClick(dlg.lblTerminate(), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("  [frmMvk포인트증정→Form_Activate] Enter")));
}

TEST_F(FrameTest, SkinFailureIsReportedAndTheDialogStillOpens) {
    class Failing : public MemberDialogFrame {
    public:
        // Form_Load is called here and not in a base constructor, where the override of SetUpGrids
        // would not be reached yet.
        Failing() : MemberDialogFrame("frmMvk보유포인트") { Form_Load(); }
        bool result = true;

    protected:
        // Raises error 9 while the skin is set up. Func_ReadSkin catches it, logs the number and
        // text, and answers false instead of letting it reach the caller.
        void SetUpGrids() override { Raise(9, QStringLiteral("grid"), QStringLiteral("그리드 없음")); }
    };
    Failing dlg;
    EXPECT_FALSE(dlg.Func_ReadSkin());
    // The size from the table row holds even though the grid step failed.
    EXPECT_EQ(dlg.size(), QSize(800, 600));
    EXPECT_TRUE(
        testenv::ReadDayLog().contains(QStringLiteral("e)frmMvk보유포인트->Func_ReadSkin[Erl:=0, Eno:=9]\r\n   그리드 없음")));
}

TEST_F(FrameTest, DigitBoxesTakeDigitsAndBackspaceOnly) {
    // Every way into the dialogs' number boxes: keys, a key with Hangul, a paste, an input method.
    frmMvk포인트수정 fix;
    frmMvk포인트증정 gift;
    frmMvk포인트구매 sale;
    for (QLineEdit* box : {fix.txt수정포인트, gift.txt포인트, sale.txt충전금액, sale.txt추가충전금액}) {
        box->window()->show();
        box->setFocus();
        // Of these eight keys only 1, 2 and 3 may arrive; letters, signs, the space and the
        // decimal point are dropped one by one.
        QTest::keyClicks(box, QStringLiteral("1a-2 .3+"));
        // The key code is 0 and only the text carries the character, so a filter that looked at
        // key codes alone would miss it.
        QKeyEvent hangul(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("가"));
        QApplication::sendEvent(box, &hangul);
        EXPECT_EQ(box->text(), QStringLiteral("123"));
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), QStringLiteral("12"));
        // A mixed insert is refused as a whole: "x-5" is not cut down to "5", and the box stays at
        // "12".
        box->insert(QStringLiteral("x-5"));  // what a paste puts in
        EXPECT_EQ(box->text(), QStringLiteral("12"));
        // An input method commits its text without key presses, so this path is not covered by
        // filtering keys.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("오백"));
        QApplication::sendEvent(box, &commit);
        EXPECT_EQ(box->text(), QStringLiteral("12"));
        // Shows that inserting is not blocked in general: pure digits are appended, and "12"
        // becomes "1234".
        box->insert(QStringLiteral("34"));
        EXPECT_EQ(box->text(), QStringLiteral("1234"));
    }
}

}  // namespace
