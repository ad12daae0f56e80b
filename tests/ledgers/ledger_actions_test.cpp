// The point ledger's commands and the point correction, by clicks against the loopback service.
#include <QLineEdit>

#include "foundation/lib_misc.h"
#include "foundation/lib_winhttp.h"
#include "ledgers/ui/frm_point_correction.h"
#include "ledgers/ui/frm_point_ledger.h"
#include "ledgers/ledger_fixture.h"
#include "ledgers/point_ledger.h"

namespace {

using ledgertest::Dropped;
using ledgertest::kNoAnswer;
using ledgertest::kRetry;
using ledgertest::LedgerTest;
using ledgertest::Records;
using ledgertest::WhenModal;

// The three paths split reading, state change and correction, so a test can script each reply on
// its own and tell a reload from a save by the request count of its path.
const QString kLoad = QStringLiteral("/vbPHP/Memberpointload.php");
const QString kState = QStringLiteral("/Admin/MemberUSEStateYN.php");
const QString kEdit = QStringLiteral("/Admin/MemberUSEStateYNEdit.php");

// Builds a list reply of one record. Only the number, the state and the points vary, because the
// tests here select by number, enable buttons by state and hand the points to the correction.
QString OneEntry(const char* num, const char* state, const char* point = "100") {
    return Records({{{QStringLiteral("num"), QString::fromUtf8(num)},
                     {QStringLiteral("event2"), QStringLiteral("적립")},
                     {QStringLiteral("YNs"), QString::fromUtf8(state)},
                     {QStringLiteral("point"), QString::fromUtf8(point)}}});
}

class LedgerActions : public LedgerTest {
protected:
    // The ledger of member 55 opened on one entry.
    void OpenOn(frmMvk보유포인트& dlg, const char* num, const char* state, const char* point = "100") {
        // The reply has to stand before Open, because the dialog reads its ledger during the first
        // activation.
        svc.setReply(kLoad, OneEntry(num, state, point));
        Open(dlg, QStringLiteral("55"));
        // The opening read and its boxes are wiped, so a later count of 1 on kLoad means exactly
        // one reload.
        svc.clearRequests();
        boxes.shown.clear();
    }
};

TEST_F(LedgerActions, EachStateChangeAsksSendsItsCodeAndReloads) {
    // cmd is the index of the button to press. Index 2 is left out because it opens the correction
    // dialog instead of sending a state code.
    const struct {
        int cmd;
        const char* state;
        const char* code;
        const char* proc;
        const char* question;
    } cases[] = {
        {0, "미사용", "Y", "Save_사용처리", "사용 처리하시겠습니까?\r\n사용 처리 후에는 되돌릴 수 없습니다."},
        {1, "미사용", "X", "Save_적립취소", "적립 취소 하시겠습니까?"},
        {3, "적립취소", "XX", "Save_적립취소_되돌리기", "적립 취소를 되돌리겠습니까?"},
    };
    for (const auto& c : cases) {
        frmMvk보유포인트 dlg;
        OpenOn(dlg, "112", c.state);
        svc.setReply(kState, QStringLiteral("처리 성공입니다"));
        // The reload is given another entry number than the one acted on: 112 goes out in the
        // request, and 120 can only come from a fresh read. Both replies are set before the press,
        // since the save and the reload run within it.
        svc.setReply(kLoad, OneEntry("120", "미사용"));
        Press(dlg, c.cmd);
        // value(0) yields an empty string when no box came up, so a missing question fails the
        // comparison instead of indexing out of range.
        EXPECT_EQ(boxes.shown.value(0), QString::fromUtf8(c.question)) << c.proc;
        const testsvc::Request sent = svc.lastRequest(kState);
        // The fields are compared as an ordered list, so their order counts as well as their
        // values. numt carries the member and numt2 the entry.
        EXPECT_EQ(sent.fields, (QList<QPair<QString, QString>>{{"ID", "demo"},
                                                               {"PassWord", "demo1234"},
                                                               {"numt", "55"},
                                                               {"checks", QStringLiteral("포인트")},
                                                               {"YNt", QString::fromUtf8(c.code)},
                                                               {"numt2", "112"}}))
            << c.proc;
        EXPECT_EQ(svc.count(kLoad), 1) << c.proc;
        EXPECT_EQ(dlg.m_SelPointID, 120) << c.proc;
        EXPECT_EQ(boxes.shown.size(), 1) << c.proc;
        // The buttons follow the reloaded entry, which is unused. In the third case this turns
        // both round, since that ledger was opened on a cancelled entry.
        EXPECT_TRUE(dlg.CMD(0)->isEnabled() && !dlg.CMD(3)->isEnabled()) << c.proc;
        EXPECT_FALSE(dlg.picWait()->isVisible());
        // The request line joins URL and body, in the day log; the reply line goes to _WinHttp.
        const QString proc = QString::fromUtf8(c.proc);
        // The password goes out as demo1234 but must stand masked in the log.
        EXPECT_TRUE(testenv::ReadDayLog().contains(proc + QStringLiteral("() ... ") + svc.baseUrl() + kState +
                                                   QStringLiteral("ID=demo&PassWord=****&numt=55&checks=포인트&YNt=") +
                                                   QString::fromUtf8(c.code) + QStringLiteral("&numt2=112")))
            << c.proc;
        EXPECT_TRUE(
            testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(proc + QStringLiteral("() ... ResponseStr:\r\n처리 성공입니다")))
            << c.proc;
    }
}

TEST_F(LedgerActions, NoSendsNothingAndFailuresReloadNothing) {
    frmMvk보유포인트 dlg;
    OpenOn(dlg, "112", "미사용");
    // One queued answer is used up by one question. The presses in the loop below are answered yes
    // again, which is why they do send.
    boxes.answers = {false};
    Press(dlg, 0);
    EXPECT_EQ(svc.count(kState), 0);
    EXPECT_EQ(svc.count(kLoad), 0);
    EXPECT_TRUE(dlg.CMD(0)->isEnabled());

    // A refusal and an exchange that never got there reload nothing; an exchange that may have
    // been taken says so and reads the ledger again, so the entry shows as the service holds it.
    const struct {
        testsvc::Reply reply;
        bool unknown;
    } failures[] = {{testsvc::Reply::text(QStringLiteral("처리 실패")), false},
                    {testsvc::Reply::text(QString()), true},  // an empty 200 tells nothing
                    {testsvc::Reply::text(QStringLiteral("처리 성공"), 500), true},
                    {Dropped(), true}};
    for (const auto& f : failures) {
        svc.setReply(kState, f.reply);
        boxes.shown.clear();
        // The counters run on from case to case, so each case compares with the figures taken just
        // before its press.
        const int sent = svc.count(kState), loads = svc.count(kLoad);
        Press(dlg, 1);
        EXPECT_EQ(boxes.shown,
                  (QStringList{QStringLiteral("적립 취소 하시겠습니까?"),
                               f.unknown
                                   ? kNoAnswer + QStringLiteral("변경되었는지 목록의 진행여부를 확인한 뒤 다시 시도해주세요.")
                                   : kRetry}));
        EXPECT_EQ(svc.count(kState), sent + 1);  // never sent twice
        EXPECT_EQ(svc.count(kLoad), loads + (f.unknown ? 1 : 0));
        // The scripted ledger still holds entry 112 as unused, so the selection and the button
        // come out the same with or without a reload. Only the count of kLoad tells the two apart.
        EXPECT_EQ(dlg.m_SelPointID, 112);
        EXPECT_TRUE(dlg.CMD(1)->isEnabled());
    }
}

TEST_F(LedgerActions, NoCurrentEntryAsksNothing) {
    svc.setReply(kLoad, QString());
    frmMvk보유포인트 dlg;
    Open(dlg);
    // The saves are called directly, because a ledger without rows leaves its buttons disabled and
    // a click would not reach them. Each must return false before it asks or sends.
    EXPECT_FALSE(dlg.Save_사용처리());
    EXPECT_FALSE(dlg.Save_적립취소());
    EXPECT_FALSE(dlg.Save_적립취소_되돌리기());
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(svc.count(kState), 0);
}

TEST_F(LedgerActions, AfterASuccessTheNewFirstRowDecidesTheCommands) {
    frmMvk보유포인트 dlg;
    OpenOn(dlg, "112", "미사용");
    svc.setReply(kState, QStringLiteral("성공"));
    // The number stays 112 and only the state differs, so the buttons must be set from the state
    // that was read and not from a change of selection.
    svc.setReply(kLoad, OneEntry("112", "사용"));
    Press(dlg, 0);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(dlg.CMD(i)->isEnabled()) << i;
    // A reload that finds nothing leaves nothing to act on.
    dlg.CMD(0)->setEnabled(true);
    // The button was enabled by hand just before, since a disabled widget takes no click and the
    // save would not start.
    svc.setReply(kLoad, QString());
    Press(dlg, 0);
    // The grid held one row before the press, so zero rows shows that the reload ran and cleared
    // it.
    EXPECT_EQ(dlg.SPR0->MaxRows(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(dlg.CMD(i)->isEnabled()) << i;
}

TEST_F(LedgerActions, CorrectionGetsTheEntryAndTheLedgerReloadsWhateverHappened) {
    // The points arrive as plain digits and are handed over grouped: 1500 becomes 1,500, while 0
    // and -200 stay as they are.
    const struct {
        const char* point;
        const char* shown;
    } cases[] = {{"1500", "1,500"}, {"0", "0"}, {"-200", "-200"}};
    for (const auto& c : cases) {
        frmMvk보유포인트 dlg;
        OpenOn(dlg, "112", "미사용", c.point);
        QString member, entry, current;
        // The handler is set before the press, because the press does not return until the modal
        // dialog has closed. What it sees is copied into the strings outside, to be checked once
        // the dialog is gone.
        WhenModal([&](ScreenBase& d) {
            // A cast to a reference throws if some other dialog comes up, so a wrong screen cannot
            // pass unnoticed.
            auto& fix = dynamic_cast<frmMvk포인트수정&>(d);
            member = fix.m_MemberID;
            entry = fix.m_PointID;
            current = fix.lbl현재포인트->text();
            EXPECT_EQ(fix.focusWidget(), fix.txt수정포인트);
            fix.Unload();  // closed without saving
        });
        Press(dlg, 2);
        EXPECT_EQ(member, "55");
        EXPECT_EQ(entry, "112");
        EXPECT_EQ(current, QString::fromUtf8(c.shown));
        EXPECT_EQ(svc.count(kEdit), 0);
        EXPECT_EQ(svc.count(kLoad), 1) << c.point;
        EXPECT_TRUE(dlg.CMD(2)->isEnabled());
    }
}

TEST_F(LedgerActions, CorrectionSendsTheTypedPointsAndClosesOnSuccess) {
    frmMvk포인트수정 fix;
    // No ledger opens the dialog here, so the test makes the hand-over itself, before Open. The
    // default member of Open is 3001, so the 55 in the request below can only come from
    // m_MemberID.
    fix.m_MemberID = QStringLiteral("55");
    fix.m_PointID = QStringLiteral("112");
    fix.m_현재포인트 = QStringLiteral("1,500");
    Open(fix);
    EXPECT_EQ(fix.lbl현재포인트->text(), QStringLiteral("1,500"));
    EXPECT_TRUE(fix.txt수정포인트->text().isEmpty());
    // Only the digits 2, 5 and 0 of these keys get into the box. Letter, comma, minus, space and
    // point are dropped, which leaves 250.
    QTest::keyClicks(fix.txt수정포인트, QStringLiteral("2a,-5 0."));
    EXPECT_EQ(fix.txt수정포인트->text(), QStringLiteral("250"));
    QTest::keyClick(fix.txt수정포인트, Qt::Key_Return);  // Enter moves on and never saves
    EXPECT_EQ(svc.count(kEdit), 0);

    const QString question = QStringLiteral("현재 1,500 포인트를 250 포인트로 수정하시겠습니까?");
    svc.setReply(kEdit, QStringLiteral("실패"));
    Press(fix, 0);
    EXPECT_EQ(boxes.shown, (QStringList{question, kRetry}));
    // After a refusal the dialog stays open with the entry kept, so the user can press again
    // without typing.
    EXPECT_TRUE(fix.isVisible());
    EXPECT_EQ(fix.txt수정포인트->text(), QStringLiteral("250"));
    EXPECT_EQ(svc.lastRequest(kEdit).fields, (QList<QPair<QString, QString>>{{"ID", "demo"},
                                                                             {"PassWord", "demo1234"},
                                                                             {"numt", "55"},
                                                                             {"checks", QStringLiteral("포인트")},
                                                                             {"pointText", "250"},
                                                                             {"numt2", "112"}}));
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("Save_포인트() ... ") + svc.baseUrl() + kEdit +
                                               QStringLiteral("ID=demo&PassWord=****&numt=55")));

    boxes.answers = {false};
    boxes.shown.clear();
    Press(fix, 0);
    // The one request is the refused one from before; answering no adds none.
    EXPECT_EQ(svc.count(kEdit), 1);
    EXPECT_TRUE(fix.CMD(0)->isEnabled());

    // An empty box is no number of points: refused before the question.
    fix.txt수정포인트->clear();
    boxes.shown.clear();
    Press(fix, 0);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("수정 포인트를 입력해주세요.")});
    EXPECT_EQ(svc.count(kEdit), 1);

    svc.setReply(kEdit, QStringLiteral("수정 성공"));
    // Zero is a valid correction, unlike the empty box above, and goes out as the text 0.
    QTest::keyClicks(fix.txt수정포인트, QStringLiteral("0"));
    boxes.shown.clear();
    Press(fix, 0);
    EXPECT_EQ(Field(kEdit, "pointText"), "0");
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("현재 1,500 포인트를 0 포인트로 수정하시겠습니까?")});
    EXPECT_FALSE(fix.isVisible());
}

TEST_F(LedgerActions, ACorrectionWithoutAnAnswerClosesAndTheLedgerShowsWhatTheShopHolds) {
    frmMvk보유포인트 dlg;
    Open(dlg, QStringLiteral("3001"));
    SpreadGrid& g = *dlg.SPR0;
    // Grid rows count from 1, so 0 stands for not found and the assertion below stops the test
    // before a click on a missing row.
    int row = 0;
    for (int r = 1; r <= g.MaxRows(); ++r)
        if (g.Text(1, r) == QStringLiteral("7004")) row = r;
    ASSERT_GT(row, 0);
    ClickCell(g, 2, row);
    // The shop books the correction, but its answer comes after 2 s, past the 400 ms allowed for
    // this path. The ledger's own reads keep their time-outs, so the reload after it can still
    // succeed.
    SpoilNext(kEdit, ledgertest::Spoil::BookedLate);
    WhenModal([&](ScreenBase& d) {
        auto& fix = dynamic_cast<frmMvk포인트수정&>(d);
        QTest::keyClicks(fix.txt수정포인트, QStringLiteral("2000"));
        QTest::mouseClick(fix.CMD(0), Qt::LeftButton);
        EXPECT_FALSE(fix.isVisible());  // not left ready to send the same again
    });
    Press(dlg, 2);
    Restore();
    // Index 0 holds the question of the correction, index 1 the notice that no answer came.
    EXPECT_EQ(boxes.shown.value(1), kNoAnswer + QStringLiteral("수정되었는지 목록의 포인트를 확인한 뒤 다시 시도해주세요."));
    EXPECT_EQ(svc.count(kEdit), 1);
    for (int r = 1; r <= g.MaxRows(); ++r)
        if (g.Text(1, r) == QStringLiteral("7004")) {
            // The new figure shows that the shop took the correction although the client never
            // heard so. This is why the dialog must not offer it again.
            EXPECT_EQ(g.Text(4, r), QStringLiteral("2,000"));
        }
}

TEST(LedgerBodies, PastedPointsAreReadAsAWholeNumber) {
    // What stands in the box is sent as it stands, or refused: never 0 for what is no number.
    const struct {
        // The limit is the largest signed 32-bit number: 2147483647 passes and 2147483648 is
        // refused. Spaces around the number are ignored and leading zeros are lost, so 007 is read
        // as 7, whereas the point gift sends 007 as typed.
        const char* box;
        std::optional<qint64> sent;
    } cases[] = {{"1,500", std::nullopt},
                 {"-50", std::nullopt},
                 {"12abc", std::nullopt},
                 {"abc", std::nullopt},
                 {"", std::nullopt},
                 {"99999999999", std::nullopt},
                 {"30000000000", std::nullopt},
                 {"2147483648", std::nullopt},
                 {"2147483647", 2147483647},
                 {"0", 0},
                 {"007", 7},
                 {" 1500 ", 1500}};
    for (const auto& c : cases) {
        const TypedNumber n = point_ledger::CorrectionPoints(QString::fromUtf8(c.box));
        EXPECT_EQ(n.value, c.sent) << c.box;
        // A value and a refusal text exclude each other: exactly one of them is set.
        EXPECT_EQ(n.refusal.isEmpty(), c.sent.has_value()) << c.box;
    }
    const QString body = point_ledger::CorrectionBody(QStringLiteral("7"), 2147483647, QStringLiteral("9")).text();
    EXPECT_TRUE(body.endsWith(QStringLiteral("&pointText=2147483647&numt2=9"))) << body.toStdString();
    // The current points are a text shown as handed over; the new points are a number and are
    // grouped here, 30000 to 30,000.
    EXPECT_EQ(point_ledger::CorrectionQuestion(QStringLiteral("-200"), 30000),
              QStringLiteral("현재 -200 포인트를 30,000 포인트로 수정하시겠습니까?"));
}

TEST_F(LedgerActions, SampleShopLedgerOfKimMinsuThroughEveryAction) {
    frmMvk보유포인트 dlg;
    Open(dlg, QStringLiteral("3001"));
    SpreadGrid& g = *dlg.SPR0;
    QStringList states;
    for (int r = 1; r <= g.MaxRows(); ++r) states << g.Text(3, r);
    EXPECT_TRUE(states.contains(QStringLiteral("미사용")));
    EXPECT_TRUE(states.contains(QStringLiteral("사용")));
    EXPECT_TRUE(states.contains(QStringLiteral("적립취소")));
    // Rows are looked up by entry number each time, because every action reloads the grid and a
    // row index kept from before may point elsewhere.
    auto rowOf = [&](const char* num) {
        for (int r = 1; r <= g.MaxRows(); ++r)
            if (g.Text(1, r) == QString::fromUtf8(num)) return r;
        return 0;
    };
    const long start = Points("3001");

    // The open 1,500 points: cancelled (they leave the balance), then taken back.
    ClickCell(g, 2, rowOf("7004"));
    EXPECT_EQ(dlg.m_SelPoint, 1500);
    Press(dlg, 1);
    EXPECT_EQ(Points("3001"), start - 1500);
    // The entry is clicked again after each action, since a reload selects the first row, which
    // need not be this entry.
    ClickCell(g, 2, rowOf("7004"));
    EXPECT_EQ(g.Text(3, rowOf("7004")), QStringLiteral("적립취소"));
    EXPECT_TRUE(dlg.CMD(3)->isEnabled());
    Press(dlg, 3);
    EXPECT_EQ(Points("3001"), start);
    EXPECT_EQ(g.Text(3, rowOf("7004")), QStringLiteral("미사용"));

    // Corrected to 2,000: the balance follows.
    ClickCell(g, 2, rowOf("7004"));
    WhenModal([&](ScreenBase& d) {
        auto& fix = dynamic_cast<frmMvk포인트수정&>(d);
        QTest::keyClicks(fix.txt수정포인트, QStringLiteral("2000"));
        QTest::mouseClick(fix.CMD(0), Qt::LeftButton);
    });
    Press(dlg, 2);
    // The balance moves by the difference only: 2,000 less the former 1,500 gives 500 more than at
    // the start.
    EXPECT_EQ(Points("3001"), start + 500);
    EXPECT_EQ(g.Text(4, rowOf("7004")), QStringLiteral("2,000"));

    // Used: final.
    ClickCell(g, 2, rowOf("7004"));
    Press(dlg, 0);
    EXPECT_EQ(g.Text(3, rowOf("7004")), QStringLiteral("사용"));
    ClickCell(g, 2, rowOf("7004"));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(dlg.CMD(i)->isEnabled()) << i;
    // No box with the failure text may have come up in the whole walk, so each change was accepted
    // at its first press.
    EXPECT_EQ(boxes.shown.filter(kRetry).size(), 0);
}

}  // namespace
