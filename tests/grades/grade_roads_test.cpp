// The grade and notification tabs and the grade dialogs on the two roads: every command that
// sends, with its answer held back while everything else is pressed; every change against every
// answer of the outcome road.
#include <QCheckBox>

#include "common/booked_state.h"
#include "common/roads.h"
#include "foundation/change_outcome.h"
#include "foundation/ui/settings_saves.h"
#include "common/when_modal.h"
#include "grades/ui/frm_grade_add.h"
#include "grades/ui/frm_grade_edit.h"
#include "grades/ui/frm_grade_settings.h"
#include "grades/ui/frm_notify_settings.h"
#include "grades_fixture.h"
#include "platform/ui/spread_grid.h"

namespace {
using namespace settings_paths;
using roads::OutcomeCase;
using roads::WaitCase;

// A grade no member holds, so that it can be deleted.
const QString kSpareNumber = QStringLiteral("9001");

// Sends a real mouse press and release, so the panel's own handling of a click is what gets
// tested.
void Press(CmdPanel* p) { QTest::mouseClick(p, Qt::LeftButton); }

// Opens the grade and notification tabs and their dialogs for the roads, which hold back or
// replace the service's answers. The helpers split by what they leave in place: Opened keeps the
// replies a road has set, while Fresh and Behind drop them first. What was stored is read from the
// shop's data, not from the screen, so a screen that merely looks right does not pass.
struct GradeRoadsTest : GradesTest {
    // The window is looked up on each call, so no pointer to a tab outlives its reopening. The
    // cast yields null when the window there is of another type.
    frm회원_등급설정* Grades() { return dynamic_cast<frm회원_등급설정*>(settings_tabs::TabWindow(settings_tabs::k등급설정)); }
    frm회원_알림톡설정* Notify() {
        return dynamic_cast<frm회원_알림톡설정*>(settings_tabs::TabWindow(settings_tabs::k알림톡설정));
    }
    // The tab opened from 기본설정 (the replies as the road set them).
    ScreenBase* Opened(int tab) {
        Open();
        Click(tab);
        return settings_tabs::TabWindow(tab);
    }
    ScreenBase* Fresh(int tab) {
        // Replies go before the tab is opened, since a leftover one would answer the opening
        // reads.
        svc.clearReplies();
        return Opened(tab);
    }
    // Opened once and left for 기본설정 again, so that its button opens it afresh.
    ScreenBase* Behind(int tab) {
        ScreenBase* w = Fresh(tab);
        Press(w->CMD(settings_tabs::k기본설정));
        return w;
    }
    static bool HasSpare(const ShopData& d) {
        for (const ShopGrade& g : d.grades)
            if (g.number == kSpareNumber) return true;
        return false;
    }
    static void AddSpare(ShopData& d) {
        // Adding twice leaves one spare grade. That lets this serve both as preparation before
        // each opening and as the undo of the delete case.
        if (HasSpare(d)) return;
        ShopGrade g;
        g.number = kSpareNumber;
        g.levelnum = QStringLiteral("9");
        g.name = QStringLiteral("VVIP");
        g.threshold = 90000;
        d.grades.push_back(g);
    }
    void SpareGrade() { svc.shop().with(AddSpare); }
    // The grade tab's "→" on `row` (or its "등급 추가" for row 0): `act` runs on the dialog once
    // it has opened, which is then closed if it is still there.
    void OnDialog(int row, const std::function<void(ScreenBase&)>& act) {
        // Registered before the click, because the click opens a modal dialog and does not return
        // until that is closed. The action is copied into the handler, so it does not depend on
        // the caller's reference.
        testenv::WhenModal([act](ScreenBase& d) {
            act(d);
            // A dialog left open would keep the click that opened it from returning. One that its
            // own command has closed is left alone.
            if (d.isVisible()) QTest::mouseClick(d.lblTerminate(), Qt::LeftButton);
        });
        // Column 14 holds the "→"; the click goes to the grid's viewport, in whose coordinates the
        // cell's rectangle is taken.
        SpreadGrid& g = *Grades()->SPR0;
        if (row == 0)
            Press(Grades()->CMD(4));
        else
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(14, row).center());
    }
    // A dialog's button pressed, and pressed again while the dialog invites it: it stayed open
    // after an answer that told nothing (a refusal is corrected first, which the road leaves out).
    static void PressAsInvited(ScreenBase& d, int cmd) {
        QString last;
        // The hook already in place, such as a road's, still gets each message and decides its
        // answer; this one only notes the last text on the way. With no outer hook the question is
        // answered with true.
        const MsgBoxHook outer = CurrentMsgBoxHook();
        SetMsgBoxHook([&](const MsgBoxCall& c) {
            last = c.text;
            return outer ? outer(c) : true;
        });
        Press(d.CMD(cmd));
        // Restored before the second press and before returning, since the temporary hook refers
        // to locals of this function.
        SetMsgBoxHook(outer);
        // At most one repeat: a dialog still open after the no-answer text is pressed again, while
        // one still open after a plain failure text is not.
        if (d.isVisible() && last.contains(roads::kNoAnswer)) Press(d.CMD(cmd));
    }
    // Rows count from 1 and column 1 holds the grade's number; -1 means the grid has no such row.
    // The grid shows what the tab last read, so the grade must be in the shop before the tab is
    // opened.
    int GradeRow(const QString& number) {
        SpreadGrid& g = *Grades()->SPR0;
        for (int r = 1; r <= g.MaxRows(); ++r)
            if (g.Text(1, r) == number) return r;
        return -1;
    }
    void StillThere(ScreenBase* screen) {
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->isVisible());
        // An emptied login would mean that some click made during the wait had logged the shop
        // out.
        EXPECT_FALSE(gLoginID.isEmpty());
    }
    // Counts the stored grades that match, so a command sent twice shows up as 2 even when the
    // screen looks normal.
    int Grades(const std::function<bool(const ShopGrade&)>& which) {
        return svc.shop().with([&](ShopData& d) {
            int n = 0;
            for (const ShopGrade& g : d.grades) n += which(g) ? 1 : 0;
            return n;
        });
    }
};
}  // namespace

TEST_F(GradeRoadsTest, EveryOpeningReadWaitsWithoutActing) {
    // One set of figures gathers all the walks of a test, and the closing check compares it with
    // the number of walks expected.
    roads::WaitFigures figures;
    const auto gradesShown = [this](ScreenBase* screen) {
        StillThere(screen);
        // Stops here when the list is short, before cells of missing rows are read. Text takes the
        // column first, then the row: (3, 4) is the name in the fourth row.
        ASSERT_EQ(Grades()->SPR0->MaxRows(), 4);
        EXPECT_EQ(Grades()->SPR0->Text(3, 4), QStringLiteral("골드"));
        EXPECT_EQ(Grades()->SPR0->Text(4, 1), QStringLiteral("2"));
    };
    // "등급 추가" and every "→" are among the clicks made while the list is read.
    for (const QString& path : {kAssociate, kList, kCheck})
        roads::WalkWaitRoad(svc,
                            {QStringLiteral("등급설정 opening ") + path, path, [this] { return Behind(settings_tabs::k등급설정); },
                             [this](ScreenBase&) { Click(settings_tabs::k등급설정); }, gradesShown},
                            figures);
    roads::WalkWaitRoad(svc,
                        {QStringLiteral("알림톡 설정 opening"), kNotifyRead, [this] { return Behind(settings_tabs::k알림톡설정); },
                         [this](ScreenBase&) { Click(settings_tabs::k알림톡설정); },
                         [this](ScreenBase* screen) {
                             StillThere(screen);
                             // The save button is off after a failed read, so finding it on shows
                             // that the delayed answer was taken in.
                             EXPECT_TRUE(Notify()->CMD(4)->isEnabled());
                             EXPECT_TRUE(Notify()->opt카카오톡->isChecked());
                         }},
                        figures);
    // Three grade reads and one notification read make the 4.
    roads::ExpectNothingActed(figures, 4, "grade opening reads");
}

TEST_F(GradeRoadsTest, EveryCommandThatSendsWaitsWithoutActing) {
    roads::WaitFigures figures;
    const auto grades = [this] { return Fresh(settings_tabs::k등급설정); };
    // Empty on purpose: OnDialog closes the dialog itself once the action returns, and here only
    // the opening read is of interest.
    const auto closeDialog = [](ScreenBase&) {};
    const auto there = [this](ScreenBase* screen) { StillThere(screen); };
    const WaitCase tabCases[] = {
        {QStringLiteral("등급 추가 (the dialog's opening read)"), kAddLoad, grades,
         [&](ScreenBase&) { OnDialog(0, closeDialog); }, there},
        {QStringLiteral("\"→\" (the dialog's opening read)"), kDetail, grades, [&](ScreenBase&) { OnDialog(3, closeDialog); },
         there},
        {QStringLiteral("알림톡 설정 저장"), kNotifySave, [this] { return Fresh(settings_tabs::k알림톡설정); },
         [](ScreenBase& n) { Press(n.CMD(4)); }, there},
    };
    for (const WaitCase& c : tabCases) roads::WalkWaitRoad(svc, c, figures);

    // The dialogs' own commands, walked inside each dialog.
    SpareGrade();
    // The command numbers depend on the dialog: 1 saves in the edit dialog, while 0 deletes there
    // and adds in the add dialog.
    const struct {
        const char* name;
        int row;  // 0: "등급 추가"
        QString path;
        int cmd;
    } dialogCases[] = {{"수 정", 3, kEdit, 1},
                       {"준회원 수 정", 1, kAssociateEdit, 1},
                       {"삭 제", 0, kDelete, 0},
                       {"추 가", 0, kAdd, 0}};
    for (const auto& c : dialogCases) {
        // Each case starts from a newly read list, which the row lookup below needs in order to
        // find the spare grade and which shows what earlier cases changed.
        Fresh(settings_tabs::k등급설정);
        const bool adding = c.path == kAdd;
        // The delete entry's 0 is a placeholder; its row is found by the spare grade's number.
        // Passing the 0 on would open the add dialog instead.
        const int row = c.path == kDelete ? GradeRow(kSpareNumber) : c.row;
        // Set inside the dialog's action. Without it, a dialog that did not open would skip its
        // walk unnoticed.
        bool walked = false;
        OnDialog(row, [&](ScreenBase& d) {
            walked = true;
            if (adding) dynamic_cast<GradeDialogFrame&>(d).txt회원등급->setText(QStringLiteral("VIP"));
            // This walk runs inside the open dialog, so its opening step just hands back that
            // dialog. At the end the dialog must be gone or hidden, as a completed command closes
            // it.
            roads::WalkWaitRoad(svc,
                                {QString::fromUtf8(c.name), c.path, [&d] { return &d; },
                                 [&c](ScreenBase& s) { Press(s.CMD(c.cmd)); },
                                 [](ScreenBase* s) { EXPECT_TRUE(!s || !s->isVisible()); }},
                                figures);
        });
        EXPECT_TRUE(walked) << c.name;
    }
    // Exactly one: the presses made while the add's answer was held back did not add the grade
    // again.
    EXPECT_EQ(Grades([](const ShopGrade& g) { return g.name == QStringLiteral("VIP"); }), 1);
    EXPECT_EQ(Grades([](const ShopGrade& g) { return g.number == kSpareNumber; }), 0);
    // Three tab cases and four dialog cases, so 7 walks; taken from the tables, the number follows
    // when a case is added.
    roads::ExpectNothingActed(figures, int(std::size(tabCases) + std::size(dialogCases)), "grade commands");
}

TEST_F(GradeRoadsTest, EveryChangeAgainstEveryAnswer) {
    roads::OutcomeFigures figures;
    // The spare grade is put back before each opening, because an earlier walk may have deleted
    // it. Opened rather than Fresh is used, or the reply the road has just set would be dropped.
    const auto grades = [this] {
        SpareGrade();
        return Opened(settings_tabs::k등급설정);
    };
    const QStringList failures = {QStringLiteral("실패"), QStringLiteral("에러"), roads::kNoAnswer};
    const QStringList retry = {RetryLaterText(), roads::kNoAnswer};
    // A dialog is pressed again inside its press, for as long as it stays open and invites it.
    const auto within = [](ScreenBase&) {};
    // Values copied before any walk; the undo steps write them back, so one answer's change does
    // not leak into the next.
    const QMap<QString, QString> settings = svc.shop().with([](ShopData& d) { return d.settings; });
    const QString associateCash = svc.shop().with([](ShopData& d) { return d.associateRates.value(0); });
    const QString notifyBefore = svc.shop().with(
        [](ShopData& d) { return d.notifySettings.value(QStringLiteral("smskakaoSetting")); });
    // Takes a pointer to the member instead of the checkbox itself, because the tab is opened anew
    // for each walk and the box has to be looked up in the window of that moment.
    const auto autoSwitch = [&](const char* key, QCheckBox* frm회원_등급설정::*box) {
        // Both are copied into the booked-state functions, which outlive this call. A click may
        // turn the switch either way, so "differs from before" counts as booked.
        const QString k = QString::fromLatin1(key), before = settings.value(k);
        return OutcomeCase{QString::fromLatin1(key),
                           QStringLiteral("/Admin/upgradedowngradeCheck.php"),
                           grades,
                           [this, box](ScreenBase&) { QTest::mouseClick(Grades()->*box, Qt::LeftButton); },
                           booked::State([=](ShopData& d) { return d.settings.value(k) != before; },
                                         [=](ShopData& d) { d.settings[k] = before; }),
                           {},
                           within,
                           retry,
                           roads::kNoWord};
    };
    const OutcomeCase cases[] = {
        {QStringLiteral("등급 수 정"),
         kEdit,
         grades,
         [this](ScreenBase&) {
             OnDialog(3, [](ScreenBase& d) {
                 dynamic_cast<GradeDialogFrame&>(d).txt회원등급->setText(QStringLiteral("실버2"));
                 PressAsInvited(d, 1);
             });
         },
         booked::Counted(
             [](ShopData& d) {
                 // The new name exists only through this edit, so its count is 0 until the edit is
                 // stored; the undo gives the grade its old name back.
                 int n = 0;
                 for (const ShopGrade& g : d.grades) n += g.name == QStringLiteral("실버2");
                 return n;
             },
             [](ShopData& d) {
                 for (ShopGrade& g : d.grades)
                     if (g.name == QStringLiteral("실버2")) g.name = QStringLiteral("실버");
             }),
         {},
         within,
         failures,
         QStringLiteral("성공")},
        {QStringLiteral("준회원 수 정"),
         kAssociateEdit,
         grades,
         [this](ScreenBase&) {
             OnDialog(1, [](ScreenBase& d) {
                 // The shop's starting rate must differ from 3, or the change would look booked
                 // before any press.
                 dynamic_cast<GradeDialogFrame&>(d).txt현금적립[0]->setText(QStringLiteral("3"));
                 PressAsInvited(d, 1);
             });
         },
         booked::State([](ShopData& d) { return d.associateRates.value(0) == QStringLiteral("3"); },
                       [associateCash](ShopData& d) { d.associateRates[0] = associateCash; }),
         {},
         within,
         failures,
         QStringLiteral("성공"),
         {},
         {},
         // Any other text is the service's answer, shown as it wrote it.
         true},
        {QStringLiteral("등급 삭 제"),
         kDelete,
         grades,
         [this](ScreenBase&) { OnDialog(GradeRow(kSpareNumber), [](ScreenBase& d) { PressAsInvited(d, 0); }); },
         booked::State([](ShopData& d) { return !HasSpare(d); }, AddSpare),
         {},
         within,
         failures,
         QStringLiteral("완료")},
        // A new grade: after an unknown outcome the dialog is gone, and nothing offers it again.
        {QStringLiteral("등급 추가"),
         kAdd,
         grades,
         [this](ScreenBase&) {
             OnDialog(0, [](ScreenBase& d) {
                 dynamic_cast<GradeDialogFrame&>(d).txt회원등급->setText(QStringLiteral("VIP"));
                 PressAsInvited(d, 0);
             });
         },
         booked::Counted(
             [](ShopData& d) {
                 // A count rather than a yes or no: an add sent twice would leave two grades named
                 // VIP, which a plain check for the name would miss.
                 int n = 0;
                 for (const ShopGrade& g : d.grades) n += g.name == QStringLiteral("VIP");
                 return n;
             },
             [](ShopData& d) { d.grades.removeIf([](const ShopGrade& g) { return g.name == QStringLiteral("VIP"); }); }),
         {},
         within,
         failures,
         QStringLiteral("완료")},
        // The automatic grade switches name no word; the tab reads them again after each.
        autoSwitch("fn:AutoUpgrade", &frm회원_등급설정::chk자동업그레이드),
        autoSwitch("fn:AutoDowngrade", &frm회원_등급설정::chk자동다운그레이드),
        {QStringLiteral("알림톡 설정 저장"),
         kNotifySave,
         [this] { return Opened(settings_tabs::k알림톡설정); },
         [this](ScreenBase& n) {
             // Unticking the box is what the save has to carry; the stored text then holds PC_2
             // with N.
             Notify()->chk[QStringLiteral("PC_2")]->setChecked(false);
             Press(n.CMD(4));
         },
         booked::State(
             [](ShopData& d) {
                 // The spaces on both sides keep a longer key that merely ends or begins with PC_2
                 // from matching.
                 return d.notifySettings.value(QStringLiteral("smskakaoSetting")).contains(QStringLiteral(" PC_2[N]PC_2 "));
             },
             [notifyBefore](ShopData& d) { d.notifySettings[QStringLiteral("smskakaoSetting")] = notifyBefore; }),
         {},
         {},
         {QStringLiteral("저장 실패"), roads::kNoAnswer},
         QStringLiteral("성공")},
    };
    // The delete case takes a missing spare grade for a delete already booked, so the grade is in
    // place before the first walk.
    SpareGrade();
    for (const OutcomeCase& c : cases) roads::WalkOutcomeRoad(svc, c, figures);
    roads::ExpectOutcomesSaid(figures, int(std::size(cases)), "grade changes");
}

TEST_F(GradeRoadsTest, ARedirectOrAnErrorStatusIsAFailedReadWhateverItsPageHolds) {
    // Makes an opening step for a tab; the number is captured by value because the step runs after
    // this call has ended.
    const auto tab = [this](int t) { return [this, t] { return Opened(t); }; };
    // The list read can be recognised by a grade name in the grid. The other two have no such mark
    // and bring a check of their own: a day count of 30 filled in, or a save button that is not
    // kept off.
    const std::vector<roads::ReadCase> cases = {
        {QStringLiteral("등급설정 list"), kList, QStringLiteral("골드"), tab(settings_tabs::k등급설정), {RetryLaterText()}},
        // The automatic grade change says nothing of its own; the 기본설정 tab opened first reads
        // the same record and says its word.
        {QStringLiteral("등급설정 automatic change"),
         kCheck,
         roads::kNoMark,
         tab(settings_tabs::k등급설정),
         {kReadFailed},
         [this](ScreenBase*) { return Grades()->txt일간->text() == QStringLiteral("30"); }},
        {QStringLiteral("알림톡 설정"),
         kNotifyRead,
         roads::kNoMark,
         tab(settings_tabs::k알림톡설정),
         {kReadFailed},
         [this](ScreenBase*) { return !settings_saves::SaveKeptOff(Notify()->CMD(4)); }},
    };
    roads::WalkReadRoads(svc, cases, "grades");
}
