// The messaging dialogs along the two roads: every command that sends, held while the user
// presses everything else; every send against a late, a refused and an error answer.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/scan_road.h"
#include "ledgers/ledger_fixture.h"
#include "messaging/ui/frm_instant_sms.h"
#include "messaging/ui/frm_member_sms.h"
#include "messaging/ui/frm_sms_history.h"
#include "messaging/sms_sender.h"
#include "platform/utility_library.h"

namespace {

using ledgertest::LedgerRoadTest;

// Each case below names one of these paths as the request it is about. The two send dialogs post
// to different scripts, so their paths can't be swapped.
const QString kMemberSms = QStringLiteral("/program/sendSMS.php");
const QString kInstantSms = QStringLiteral("/program/sendSMS2.php");
// Showing 즉시 문자 reads its order link from the login script, so the case about that link waits on
// this path and not on a send.
const QString kLogin = QStringLiteral("/program/logins.php");
const QString kHistory = QStringLiteral("/vbPHP/smsload.php");

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

class MessagingRoads : public LedgerRoadTest {
protected:
    void SetUp() override {
        LedgerRoadTest::SetUp();
        // The code is set here, before a test makes its dialog, so every case in this fixture runs
        // with the same stored value.
        SetQentaSetting(QStringLiteral("Messaging"), QStringLiteral("SmsCode"), QStringLiteral("7304"));
    }
    // The member SMS as the counter opens it for 김민수.
    frmMvk문자전송* MemberSms() {
        // The callback fills the dialog before Show. The number goes into both the member
        // m_CalleeNO and the box phonet, so that the two agree when the send begins.
        auto* d = Make<frmMvk문자전송>(QString(), [](frmMvk문자전송& dlg) {
            dlg.m_CalleeNO = QStringLiteral("010-1234-5678");
            dlg.phonet->setText(dlg.m_CalleeNO);
            dlg.numt->setText(QStringLiteral("3001"));
        });
        Show(*d);
        return d;
    }
    static void WriteAndSend(frmMvk문자전송& d) {
        d.Text1->setFocus();
        QTest::keyClicks(d.Text1, QStringLiteral("see you"));
        Click(d.CMD(0));
    }
    static void KeyAndSend(frm즉시문자& d) {
        // The index into CMD2 is the digit itself, so these eleven clicks build 010-5555-1234, the
        // number the wait case expects to find again after the send.
        for (int k : {0, 1, 0, 5, 5, 5, 5, 1, 2, 3, 4}) Click(d.CMD2[k]);
        Click(d.CMD(3));  // the second template with the order link
        Click(d.CMD(1));
    }
    // Counts the shop's own history and not what a dialog shows, so a send that was booked without
    // a usable answer still counts.
    int Messages() {
        return svc.shop().with([](ShopData& d) { return int(d.smsHistory.size()); });
    }
};

TEST_F(MessagingRoads, NoClickActsWhileAMessagingDialogWaits) {
    using roads::WaitCase;
    // Used as the action where opening the dialog is itself what sends. Those cases take an
    // unshown dialog from Make, while cases about a later click or key start from Opened.
    const auto shows = [](ScreenBase& s) { LedgerRoadTest::Show(s); };
    const auto history = [](ScreenBase* s) { return dynamic_cast<frmMvk문자내역*>(s); };
    const QList<WaitCase> cases = {
        {QStringLiteral("문자 전송: 보내기"), kMemberSms, [&] { return MemberSms(); },
         [](ScreenBase& s) { WriteAndSend(dynamic_cast<frmMvk문자전송&>(s)); },
         [&](ScreenBase* s) {
             // A member SMS that succeeded hides its dialog, yet the object must still exist here
             // because the check reads it. 즉시 문자 has no such check, only that its number is kept.
             EXPECT_FALSE(s->isVisible());
             EXPECT_EQ(boxes.shown.last(), QStringLiteral("성공!"));
         }},
        {QStringLiteral("즉시 문자: the order link"), kLogin, [&] { return Make<frm즉시문자>(); }, shows,
         [&](ScreenBase* s) {
             auto* d = dynamic_cast<frm즉시문자*>(s);
             EXPECT_EQ(d->txt주문코드->text(), svc.baseUrl() + QStringLiteral("/qrc1001"));
             EXPECT_TRUE(d->txt문자->toPlainText().isEmpty());  // no template put in while it was read
         }},
        {QStringLiteral("즉시 문자: 보내기"), kInstantSms, [&] { return Opened<frm즉시문자>(); },
         [](ScreenBase& s) { KeyAndSend(dynamic_cast<frm즉시문자&>(s)); },
         [&](ScreenBase* s) {
             EXPECT_EQ(boxes.shown.last(), QStringLiteral("성공!"));
             // A keypad click taken during the wait would have changed this number, so finding it
             // whole shows that none got through.
             EXPECT_EQ(dynamic_cast<frm즉시문자*>(s)->txt보낼번호->text(), QStringLiteral("010-5555-1234"));
         }},
        {QStringLiteral("문자내역: opening read"), kHistory, [&] { return Make<frmMvk문자내역>(); }, shows,
         [&](ScreenBase* s) {
             // The sample shop holds 70 messages at 30 a page: two full pages and one of 10 make
             // three entries, and the first page fills 30 rows.
             EXPECT_EQ(history(s)->cob페이지->count(), 3);
             EXPECT_EQ(history(s)->SPR0->MaxRows(), 30);
         }},
        {QStringLiteral("문자내역: 검색"), kHistory, [&] { return Opened<frmMvk문자내역>(); },
         [](ScreenBase& s) { Click(s.CMD(0)); }, [&](ScreenBase* s) { EXPECT_EQ(history(s)->cob페이지->currentIndex(), 0); }},
        {QStringLiteral("문자내역: a page picked"), kHistory, [&] { return Opened<frmMvk문자내역>(); },
         [](ScreenBase& s) {
             // The key moves the list from entry 0 to entry 1, and that change of entry is what
             // requests the second page.
             QComboBox* pages = dynamic_cast<frmMvk문자내역&>(s).cob페이지;
             pages->setFocus();
             QTest::keyClick(pages, Qt::Key_Down);
         },
         [&](ScreenBase* s) {
             // The page list and the grid tell of the same page.
             EXPECT_EQ(history(s)->cob페이지->currentIndex(), 1);
             // Column 0 holds the running number, which goes on across pages: row 1 of page 2 is
             // 30 + 1 = 31.
             EXPECT_EQ(history(s)->SPR0->Text(0, 1), QStringLiteral("31"));
         }},
    };
    WalkWaitRoads("messaging", cases);
}

TEST_F(MessagingRoads, EverySendAgainstALateARefusedAndAnErrorAnswer) {
    using roads::OutcomeCase;
    const auto messages = [this](testsvc::TestService&) { return Messages(); };
    // The second click in each case presses only the send button. Nothing is typed again, so it
    // works with whatever number and text the dialog still holds after the first try.
    const QList<OutcomeCase> cases = {
        {QStringLiteral("문자 전송"),
         kMemberSms,
         [&] { return MemberSms(); },
         [](ScreenBase& s) { WriteAndSend(dynamic_cast<frmMvk문자전송&>(s)); },
         messages,
         {QStringLiteral("성공!")},
         [](ScreenBase& s) { Click(s.CMD(0)); },
         {},
         QStringLiteral("성공")},
        {QStringLiteral("즉시 문자"),
         kInstantSms,
         [&] { return Opened<frm즉시문자>(); },
         [](ScreenBase& s) { KeyAndSend(dynamic_cast<frm즉시문자&>(s)); },
         messages,
         {QStringLiteral("성공!")},
         [](ScreenBase& s) { Click(s.CMD(1)); },
         {},
         QStringLiteral("성공")},
    };
    WalkOutcomeRoads("messaging", cases);
}


// A card scanned while a message is sent, going on after it: nothing of it lands in the number
// box the send puts the focus in (or in the window behind a dialog that closed), and it is told.
TEST_F(MessagingRoads, AScanBegunInASendsWaitLandsNowhere) {
    const std::vector<roads::WaitCase> cases = {
        {QStringLiteral("즉시 문자: 보내기"), kInstantSms, [&] { return Opened<frm즉시문자>(); },
         [](ScreenBase& s) { KeyAndSend(dynamic_cast<frm즉시문자&>(s)); }},
        {QStringLiteral("문자 전송: 보내기"), kMemberSms, [&] { return MemberSms(); },
         [](ScreenBase& s) { WriteAndSend(dynamic_cast<frmMvk문자전송&>(s)); }},
    };
    const scanroad::Figures f = scanroad::WalkScanRoads(svc, cases, "messaging");
    // Two cases give four tries, two for each. The exact figure keeps the test from passing if the
    // walk skipped some of them.
    EXPECT_EQ(f.tries, 4);
}

}  // namespace
