/*
 * Drives real ScreenBase widgets and the message-box functions, then checks what shows on screen
 * and what lands in the day log. Small sample screens stand in for the program's own and let a
 * test supply the command to run or count the calls that come back. The program folder, its log,
 * the skin path, the picture lists and the message-box hook are shared by the whole process, so
 * the fixture resets the files before its tests and a test that changes a list puts it back. Modal
 * loops are entered only after a timer has been set to act inside them.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "common/hostile_texts.h"
#include "common/test_env.h"
#include "common/when_modal.h"
#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/ui/screen_base.h"
#include "foundation/skin_art.h"
#include "platform/image_list.h"
#include "startup/ui/upgrade_check.h"

namespace {
// Day-log lines without their time stamps.
QStringList LogLines() {
    QStringList out;
    // The log ends its lines with CR LF; skipping empty parts keeps the last line end from adding
    // an empty entry to the lists compared below.
    for (QString l : testenv::ReadDayLog().split("\r\n", Qt::SkipEmptyParts)) {
        // Only the first closing bracket ends the stamp, so "[stamp]  [frm견본→Form_Activate] Enter"
        // keeps its second pair and its two leading spaces. A line that does not begin with '['
        // passes whole.
        const int close = l.indexOf(']');
        out << (l.startsWith('[') && close > 0 ? l.mid(close + 1) : l);
    }
    return out;
}

// A screen with three command panels whose overrides only count or forward, so each test sees
// exactly when ScreenBase calls them.
class SampleScreen : public ScreenBase {
public:
    SampleScreen() : ScreenBase(QStringLiteral("frm견본")) {
        resize(1022, 654);
        // The number after the size picks a picture from ImgBtn3: 2 here, 5 for the next panel,
        // and 0 for a panel that gets none. The last text is optional and appears in the log after
        // the index, as in "CMD(0 eCmd검색)".
        AddCmd(0, QStringLiteral("조 회"), 10, 10, 80, 30, 2, QStringLiteral("eCmd검색"));
        AddCmd(1, QStringLiteral("실 패"), 100, 10, 80, 30, 5);
        AddCmd(2, QStringLiteral("선택"), 190, 10, 80, 30, 0);
    }
    std::function<void(int)> command;
    int openings = 0;
    int deactivations = 0;
    void RunCommand(int i) override {
        // An empty std::function throws when called, so a test that sets no command gets one that
        // does nothing.
        if (command) command(i);
    }
    void OnFirstActivate() override { ++openings; }
    void Form_Deactivate() override { ++deactivations; }
};

// Press and release are sent apart, unlike a mouseClick, so a test can enable or disable the panel
// between the two.
void Press(CmdPanel* p) { QTest::mousePress(p, Qt::LeftButton, {}, QPoint(5, 5)); }
void Release(CmdPanel* p) { QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(5, 5)); }
}  // namespace

class ScreenBaseTest : public ::testing::Test {
protected:
    // The log tests compare whole lists from the first line, so the log must start empty. Skin
    // files written by one test are removed too, or the tests for missing pictures would find
    // them.
    void SetUp() override {
        testenv::ClearProgramFolder();
        QDir(testenv::ProgramFolder() + "/skin").removeRecursively();
        gSkinPath = testenv::ProgramFolder() + "/skin";
    }
};

TEST_F(ScreenBaseTest, PanelFacesFollowPressAndReleaseOnlyWhileEnabled) {
    SampleScreen s;
    s.ShowReleasedFaces();
    s.show();
    CmdPanel* p = s.CMD(1);
    ASSERT_TRUE(p->HasPicture());
    const QImage face = p->Picture().toImage();
    // A press on a disabled panel must leave the face as it was, compared by content and not just
    // by being there.
    p->setEnabled(false);
    Press(p);
    EXPECT_TRUE(p->HasPicture());
    EXPECT_EQ(p->Picture().toImage(), face);
    p->setEnabled(true);
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(p->HasPicture());  // the bare panel while held
    p->setEnabled(false);           // its command disabled it meanwhile
    Release(p);
    EXPECT_FALSE(p->HasPicture());
    // The face lost in the interrupted press is not restored by enabling the panel again; the next
    // full press and release brings it back.
    p->setEnabled(true);
    Press(p);
    Release(p);
    EXPECT_EQ(p->Picture().toImage(), face);
    // A panel whose face the screen sets itself loses it on press and gets none back.
    CmdPanel* q = s.CMD(2);
    // Panel 2 was added with face 0, so this picture is not one that a release knows how to draw
    // again.
    q->ShowFace(4);
    Press(q);
    Release(q);
    EXPECT_FALSE(q->HasPicture());
}

TEST_F(ScreenBaseTest, ColourFamilyPanelsAndDisabledLook) {
    SampleScreen s;
    s.show();
    CmdPanel* p = s.CMD(0);
    p->SetFamily(CmdPanel::Family::Colour);
    // Each pair is text colour, then background. VbColor takes red from the lowest byte, so
    // 0xEE8D00 is red 0x00, green 0x8D, blue 0xEE, which is the QColor expected below.
    p->SetPressedColours(VbColor(0xEE8D00), VbColor(0xFFFFFF));
    p->SetReleasedColours(VbColor(0xFFFFFF), VbColor(0xEE8D00));
    p->SetForeColor(Qt::white);
    p->SetBackColor(VbColor(0xEE8D00));
    p->setEnabled(false);
    // Taken while disabled. The ignored press changes no colour, so a difference from the later
    // grab comes from the enabled state alone.
    const QImage before = p->grab().toImage();
    Press(p);
    EXPECT_EQ(p->ForeColor(), QColor(Qt::white));
    p->setEnabled(true);
    EXPECT_NE(p->grab().toImage(), before);  // a disabled panel looks disabled
    Press(p);
    EXPECT_EQ(p->ForeColor(), QColor(0x00, 0x8D, 0xEE));
    EXPECT_EQ(p->BackColor(), QColor(Qt::white));
    p->setEnabled(false);  // no click: the command must not run
    Release(p);
    p->setEnabled(true);
    Release(p);
    EXPECT_EQ(p->BackColor(), QColor(0x00, 0x8D, 0xEE));
}

// CMD_Click logs the panel's state first, and goes on to "NextStep" only if it is enabled. It then
// disables the panel, runs the command and enables it again, also when the command throws.
TEST_F(ScreenBaseTest, DispatcherLogsGuardsAndReenablesOnEveryWayOut) {
    SampleScreen s;
    s.show();
    bool enabledInside = true;
    s.command = [&](int i) {
        enabledInside = s.CMD(i)->isEnabled();
        // The panel is already disabled here, so this call logs one "Start" line with False and
        // returns. Without that guard the command would call itself without end.
        s.CMD_Click(i);  // a click that arrives while the command runs
        if (i == 1) throw RaisedError(13, "x", "형식이 일치하지 않습니다.");
    };
    QTest::mouseClick(s.CMD(0), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(enabledInside);
    EXPECT_TRUE(s.CMD(0)->isEnabled());
    // The error raised by command 1 must be caught inside CMD_Click and written to the log with
    // its number, 13; if it escaped, the test would fail here.
    s.CMD_Click(1);
    EXPECT_TRUE(s.CMD(1)->isEnabled());
    s.CMD(2)->setEnabled(false);
    QTest::mouseClick(s.CMD(2), Qt::LeftButton, {}, QPoint(5, 5));  // logged and ignored
    // Panel 0 gives three lines, panel 1 five because of its two error lines, and panel 2 one,
    // since a click on a disabled panel is still logged.
    EXPECT_EQ(LogLines(), QStringList({
                              "CMD_Click Start CMD(0 eCmd검색).Enabled := True",
                              "CMD_Click NextStep",
                              "CMD_Click Start CMD(0 eCmd검색).Enabled := False",
                              "CMD_Click Start CMD(1).Enabled := True",
                              "CMD_Click NextStep",
                              "CMD_Click Start CMD(1).Enabled := False",
                              "e)frm견본->CMD_Click[Erl:=0, Eno:=13]",
                              "   형식이 일치하지 않습니다.",
                              "CMD_Click Start CMD(2).Enabled := False",
                          }));
    testenv::ClearProgramFolder();
    // The text set here fills the place between the panel's name and its state, closing
    // parenthesis included.
    s.SetCmdEnabledText(") Enabled := ");
    s.command = nullptr;
    s.CMD_Click(0);
    EXPECT_EQ(LogLines().value(0), "CMD_Click Start CMD(0 eCmd검색) Enabled := True");
}

TEST_F(ScreenBaseTest, DispatcherHidesTheShadowAndSurvivesACommandThatClosesTheScreen) {
    auto* s = new SampleScreen;
    s->show();
    s->picShadow()->show();
    s->command = [&](int) { EXPECT_TRUE(s->picShadow()->isVisible()); };
    s->CMD_Click(0);
    EXPECT_FALSE(s->picShadow()->isVisible());
    // deleteLater only queues the deletion, so the panel still exists when CMD_Click comes back
    // from the command to finish its work on it.
    s->command = [&](int) { s->CMD(0)->deleteLater(); };
    s->CMD_Click(0);
    delete s;
}

// Each ShowScreen logs one line: "Enter" when m_FirstActivated was set, otherwise "Quit". The
// three calls are a with the flag, b without and a without, which gives Enter, Quit, Quit. Both
// screens share one name, so the lines alone do not tell them apart.
TEST_F(ScreenBaseTest, SecondActivationOnlyLogsQuit) {
    QWidget main;
    main.resize(1024, 768);
    auto* a = new SampleScreen;
    auto* b = new SampleScreen;
    // As children of the same window the two screens can cover each other, and main deletes both
    // when it goes out of scope.
    a->setParent(&main);
    b->setParent(&main);
    main.show();
    a->m_FirstActivated = true;
    a->ShowScreen();
    EXPECT_EQ(a->openings, 1);
    EXPECT_FALSE(a->m_FirstActivated);
    b->ShowScreen();  // a goes to the back
    EXPECT_EQ(a->deactivations, 1);
    a->ShowScreen();  // back to a without the flag
    EXPECT_EQ(a->openings, 1);
    EXPECT_EQ(FrontScreen(), a);
    EXPECT_EQ(LogLines(),
              QStringList({"  [frm견본→Form_Activate] Enter", "  [frm견본→Form_Activate] Quit", "  [frm견본→Form_Activate] Quit"}));
}

TEST_F(ScreenBaseTest, ModalDialogActivatesOnceAndClosesThroughItsLabel) {
    ScopedMsgBoxAnswers boxes;
    SampleScreen dlg;
    dlg.resize(400, 300);
    dlg.AddTerminateLabel(360, 5, 35, 30);
    dlg.m_FirstActivated = true;
    int ran = 0;
    // Set before ShowModal, because that call does not return until the dialog closes; the timer
    // fires in the dialog's own event loop.
    QTimer::singleShot(50, [&] {
        ++ran;
        ShowMessage("저장 되었습니다.", &dlg);  // a message box is no activation
        QTest::mouseClick(dlg.lblTerminate(), Qt::LeftButton);
    });
    // With the dialog as context the timer dies with it, so a test that ends early leaves no call
    // to a destroyed dialog.
    QTimer::singleShot(5000, &dlg, [&] { dlg.Unload(); });  // never hang
    dlg.ShowModal();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(dlg.openings, 1);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(boxes.shown, QStringList({"저장 되었습니다."}));
    EXPECT_EQ(LogLines(), QStringList({"  [frm견본→Form_Activate] Enter"}));
}

namespace {
// Its fields are created in the order Enter is to walk them, first, memo, last, which is also Qt's
// default tab order. The memo is there because a plain text edit would otherwise take Enter as a
// line break.
class FormScreen : public SampleScreen {
public:
    FormScreen() {
        resize(400, 300);
        search = AddTextBox(10, 50, 100, 25);
        first = AddTextBox(10, 80, 100, 25);
        memo = new QPlainTextEdit(this);
        memo->setGeometry(10, 110, 200, 60);
        last = AddTextBox(10, 180, 100, 25);
        SetKeyPreview(true);
    }
    QLineEdit *search, *first, *last;
    QPlainTextEdit* memo;
    int searches = 0;
    // True means the screen has used the key and the focus stays put; false lets the move to the
    // next field go on.
    bool OnEnterKey(QWidget* w) override {
        if (w != search) return false;
        ++searches;
        return true;
    }
};
}  // namespace

TEST_F(ScreenBaseTest, EnterMovesToTheNextFieldWithoutALineBreak) {
    FormScreen f;
    f.show();
    // Qt gives keyboard focus only within the active window; without this the focusWidget checks
    // would have nothing to look at.
    QApplication::setActiveWindow(&f);
    f.first->setFocus();
    QTest::keyClick(f.first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.memo);
    QTest::keyClicks(f.memo, "memo");
    // Key_Enter is the keypad's key and Key_Return the main one; both have to move the focus.
    QTest::keyClick(f.memo, Qt::Key_Enter);
    EXPECT_EQ(f.memo->toPlainText(), QStringLiteral("memo"));
    EXPECT_EQ(QApplication::focusWidget(), f.last);
    f.search->setFocus();
    QTest::keyClick(f.search, Qt::Key_Return);
    EXPECT_EQ(f.searches, 1);
    EXPECT_EQ(QApplication::focusWidget(), f.search);
    // Other keys pass.
    QTest::keyClicks(f.search, "010");
    EXPECT_EQ(f.search->text(), QStringLiteral("010"));
}

// Three rounds: no skin files, a full set without 0106.gif, and the full set. SetUp clears the log
// once, so the last check covers all of them.
TEST_F(ScreenBaseTest, SkinStepsWithAndWithoutFiles) {
    {
        SampleScreen s;
        s.picShadow();
        EXPECT_TRUE(s.SkinTrap([&] { s.ReadSkinCommon("0410.gif"); }));
        EXPECT_TRUE(s.BackgroundPicture().isNull());
        EXPECT_TRUE(s.imgWait()->pixmap().isNull());  // no wait picture: an empty wait box
        // The wait box is centred: (1022 - 100) / 2 = 461 and (654 - 100) / 2 = 277.
        EXPECT_EQ(s.picWait()->geometry(), QRect(461, 277, 100, 100));
        EXPECT_FALSE(s.picWait()->isVisible());
        EXPECT_EQ(s.picShadow()->geometry(), QRect(0, 0, 1022, 654));
        EXPECT_TRUE(s.CMD(0)->HasPicture());
        EXPECT_FALSE(s.CMD(2)->HasPicture());
    }
    ASSERT_TRUE(WriteDefaultSkin(gSkinPath));
    // With only this file gone the background must still load while the wait picture stays empty,
    // so one missing file does not stop the others.
    QFile::remove(gSkinPath + "/0106.gif");
    {
        SampleScreen s;
        s.ReadSkinCommon("0410.gif");
        EXPECT_EQ(s.BackgroundPicture().size(), QSize(630, 400));
        EXPECT_TRUE(s.imgWait()->pixmap().isNull());
    }
    ASSERT_TRUE(WriteDefaultSkin(gSkinPath));
    SampleScreen s;
    s.ReadSkinCommon();
    EXPECT_FALSE(s.imgWait()->pixmap().isNull());
    EXPECT_TRUE(testenv::ReadDayLog().isEmpty());  // nothing is reported for missing pictures
}

TEST_F(ScreenBaseTest, MissingFaceFailsTheSkinRoutineAndLogsIt) {
    SampleScreen s;
    // ImgBtn3 is shared by the whole process, so picture 5 is kept and set back before the checks;
    // later tests need it.
    const QPixmap keep = ImgBtn3().ListImage(5);
    ImgBtn3().Remove(5);
    // Panels get their faces in index order: 0 finds picture 2, 1 fails on picture 5, and 2 is not
    // reached. SkinTrap turns the raised error into false and a log entry.
    EXPECT_FALSE(s.SkinTrap([&] { s.ReadSkinCommon(); }));
    ImgBtn3().Set(5, keep);
    EXPECT_TRUE(s.CMD(0)->HasPicture());   // steps before the failure stay done
    EXPECT_FALSE(s.CMD(1)->HasPicture());  // the failing one and those after it get nothing
    EXPECT_EQ(LogLines().value(0), "e)frm견본->Func_ReadSkin[Erl:=0, Eno:=35600]");
}

TEST_F(ScreenBaseTest, WaitPictureCoversTheRequestAndHidesOnEveryWayOut) {
    SampleScreen s;
    s.show();
    bool shownDuring = false;
    // WithWait hands back the callable's own result, so a request's answer can be returned
    // straight through it.
    const int r = s.WithWait([&] {
        shownDuring = s.picWait()->isVisible();
        return 7;
    });
    EXPECT_EQ(r, 7);
    EXPECT_TRUE(shownDuring);
    EXPECT_FALSE(s.picWait()->isVisible());
    // The exception has to reach the caller after the picture is hidden. The written return type
    // is needed because a body that only throws would be deduced as void.
    EXPECT_THROW(s.WithWait([&]() -> int { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_FALSE(s.picWait()->isVisible());
}

TEST_F(ScreenBaseTest, MessageBoxesUseTheTitleAndTheHookAnswers) {
    // The list holds the answers in order and the first argument serves once they run out: the
    // first question gets true, the second falls back to false.
    ScopedMsgBoxAnswers boxes(false, {true});
    EXPECT_TRUE(AskYesNo("삭제 하시겠습니까?"));
    EXPECT_FALSE(AskYesNo("종료 하시겠습니까?"));
    ShowErrorMessage("이미 실행중이어서 종료합니다!");
    // An assertion, not an expectation, because the lines below index into the list.
    ASSERT_EQ(boxes.calls.size(), 3);
    EXPECT_EQ(boxes.calls[0].kind, MsgBoxKind::YesNo);
    EXPECT_EQ(boxes.calls[2].kind, MsgBoxKind::OkError);
    EXPECT_EQ(boxes.calls[0].title, QStringLiteral("Qenta"));
}

// Every box comes the one road: the screens' boxes, the foundation's critical box and the patch
// boxes reach the one hook, with their kinds and titles.
TEST_F(ScreenBaseTest, EveryBoxTakesTheOneRoadAndItsHook) {
    ScopedMsgBoxAnswers boxes(true, {true, false});
    EXPECT_TRUE(PatchMessageBox(PatchBoxKind::YesNo, QStringLiteral("프로그램을 종료하시겠습니까?"), QStringLiteral("종료")));
    EXPECT_FALSE(AskYesNo(QStringLiteral("삭제 하시겠습니까?")));
    PatchMessageBox(PatchBoxKind::Error, QStringLiteral("서버에 연결할 수 없습니다!"), QStringLiteral("패치 확인"));
    ShowCriticalBox(QStringLiteral("이미 실행중이어서 종료합니다!"));
    ShowCriticalBox(QStringLiteral("x"), QStringLiteral("제목"));
    ASSERT_EQ(boxes.calls.size(), 5);
    // Row i belongs to the i-th box above. The second and fourth boxes are given no title and must
    // show the default one.
    const struct {
        MsgBoxKind kind;
        const char* title;
    } expected[] = {{MsgBoxKind::YesNo, "종료"},
                    {MsgBoxKind::YesNo, "Qenta"},
                    {MsgBoxKind::OkError, "패치 확인"},
                    {MsgBoxKind::OkError, "Qenta"},
                    {MsgBoxKind::OkError, "제목"}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(boxes.calls[i].kind, expected[i].kind) << i;
        EXPECT_EQ(boxes.calls[i].title, QString::fromUtf8(expected[i].title)) << i;
    }
}

// A box is read with nothing turning behind it: the wait pictures up when it comes (of any
// window) go while it stands, and come back after it for the work that goes on.
TEST_F(ScreenBaseTest, ABoxStandsWithoutTheWaitPicturesBehindIt) {
    SampleScreen s, other;
    s.show();
    other.show();
    QStringList seen;
    ScopedMsgBoxAnswers boxes;
    SetMsgBoxHook([&](const MsgBoxCall& c) {
        // Runs while the box stands. The two digits are the visibility of the pictures of s and
        // other, so "00" means both are down.
        seen << c.text + QStringLiteral(":") + QString::number(int(s.picWait()->isVisible())) +
                    QString::number(int(other.picWait()->isVisible()));
        return true;
    });
    s.WithWait([&] {
        other.ShowWait();
        ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), &s);
        EXPECT_TRUE(s.picWait()->isVisible());  // back for the rest of the wait
        EXPECT_TRUE(other.picWait()->isVisible());
        // Without a parent there is no window to start from, yet the pictures of all windows must
        // still go down.
        ShowMessage(QStringLiteral("no parent"));
        other.HideWait();
        return 0;
    });
    // Both waits are over by now, so this box finds nothing to take down and must bring nothing
    // back.
    ShowMessage(QStringLiteral("after"), &s);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("서버에 연결할 수 없습니다!:00"), QStringLiteral("no parent:00"),
                                 QStringLiteral("after:00")}));
    EXPECT_FALSE(s.picWait()->isVisible());  // a picture hidden before the box stays hidden
    EXPECT_FALSE(other.picWait()->isVisible());
    // Work that hides its picture while the box stands (a timer's) is not undone after it.
    other.ShowWait();
    SetMsgBoxHook([&](const MsgBoxCall&) {
        // The picture is already off the screen because of the box, so this call must cancel its
        // return and not merely hide it.
        other.HideWait();
        return true;
    });
    ShowMessage(QStringLiteral("during"), &s);
    EXPECT_FALSE(other.picWait()->isVisible());
}

TEST_F(ScreenBaseTest, ImageListsHoldTheProjectsPictures) {
    for (int n : {1, 2, 4, 5, 6, 10, 11}) EXPECT_TRUE(ImgBtn3().Has(n)) << n;
    for (int n : {1, 2, 3, 4, 14}) EXPECT_TRUE(imgGlobal().Has(n)) << n;
    // Compared as images because QPixmap offers no comparison by content.
    EXPECT_NE(ImgBtn3().ListImage(10).toImage(), ImgBtn3().ListImage(11).toImage());
    EXPECT_NE(imgGlobal().ListImage(1).toImage(), imgGlobal().ListImage(2).toImage());
    // An unknown number raises an error instead of giving an empty picture; the failing skin
    // routine above depends on that.
    EXPECT_THROW(ImgBtn3().ListImage(99), RaisedError);
}

TEST_F(ScreenBaseTest, EventPreventGuardAndFonts) {
    SampleScreen s;
    {
        // The guard sets the flag for its own lifetime, so the inner braces decide when it is
        // cleared.
        ScreenBase::EventPrevent guard(s);
        EXPECT_TRUE(s.m_EventPrevent);
    }
    EXPECT_FALSE(s.m_EventPrevent);
    for (const char* name : {"여기어때 잘난체", "나눔고딕", "Mapo당인리발전소", "굴림"}) {
        QFont f(QString::fromUtf8(name));
        // QFont keeps the family it was asked for, while QFontInfo tells which one is really used.
        // That family may report its English or its Korean name, so either passes.
        EXPECT_TRUE(QFontInfo(f).family().startsWith("Nanum") || QFontInfo(f).family().startsWith("나눔"))
            << name << " -> " << QFontInfo(f).family().toStdString();
    }
}

// A dialog awaited with WhenModal that never comes up fails the test that waited for it.
TEST(WhenModalWait, ADialogThatNeverCameFailsTheTest) {
    bool acted = false;
    testenv::WhenModal([&](ScreenBase&) { acted = true; });
    QCoreApplication::processEvents();
    // The helper reports its complaint as a test failure; this macro catches it and passes only if
    // the failure comes and contains the given words.
    EXPECT_NONFATAL_FAILURE(testenv::ExpectNoModalActPending(), "never came up");
    EXPECT_FALSE(acted);
}

// A real box shows the words it is given (the service's, a name) as their characters: never as
// markup, so it opens no file and keeps memory flat.
TEST_F(ScreenBaseTest, ARealBoxShowsTextsAsTheirCharacters) {
    hostile::ForEachText([](const QString& text) -> QWidget* {
        bool seen = false;
        QTimer closer;
        // ShowErrorMessage blocks in its own event loop, so the checks run from a repeating timer
        // that looks every 10 ms until the box is the active modal window.
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen = true;
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->text(), text);
            // This is the object name Qt itself gives the label that draws the text. The label is
            // checked as well as the box, since a QLabel left on automatic format would render
            // markup.
            const QLabel* shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->textFormat(), Qt::PlainText);
            hostile::Paint(box);
            box->done(QMessageBox::Ok);
        });
        closer.start();
        ShowErrorMessage(text);
        // Without this the test would pass for a text whose box never came up, as the checks above
        // would not have run.
        EXPECT_TRUE(seen);
        return nullptr;
    });
}
