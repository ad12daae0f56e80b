// The member-ledger dialogs along the two roads: every command that sends, held while the user
// presses everything else; every change against a late, a refused and an error answer. Then a
// failed first read followed by the save it would feed, and the number boxes against what a
// user may put in them.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTimer>
#include <tuple>

#include "ledgers/ui/frm_coupon_gift.h"
#include "ledgers/ui/frm_held_coupons.h"
#include "ledgers/ui/frm_point_correction.h"
#include "ledgers/ui/frm_point_gift.h"
#include "ledgers/ui/frm_point_ledger.h"
#include "ledgers/ui/frm_point_purchase.h"
#include "ledgers/ui/frm_use_history.h"
#include "ledgers/ledger_fixture.h"

namespace {

using ledgertest::LedgerRoadTest;
using ledgertest::WhenModal;

// Replies are planted and requests counted under these exact strings. A path that no longer
// matches the one a dialog sends to would let the "nothing was sent" checks pass without testing
// anything, so change both together.
const QString kLoad = QStringLiteral("/vbPHP/Memberpointload.php");
const QString kState = QStringLiteral("/Admin/MemberUSEStateYN.php");
const QString kEdit = QStringLiteral("/Admin/MemberUSEStateYNEdit.php");
const QString kDetail = QStringLiteral("/program/SearchMember1Detail.php");
const QString kBuy = QStringLiteral("/program/PointBuyAdmin.php");
const QString kPointGift = QStringLiteral("/program/PointSendAdmin.php");
const QString kCouponList = QStringLiteral("/vbPHP/couponload2.php");
const QString kCouponGift = QStringLiteral("/program/couponsendAdmin.php");
const QString kHeld = QStringLiteral("/vbPHP/Membercouponload.php");
const QString kUse = QStringLiteral("/vbPHP/MemberUseload.php");

// Clicks the middle of the widget. The tests also use it on commands that are off, where they
// expect a message box rather than silence.
void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
// Sends the text key by key after giving the box the focus, so the box can judge each character as
// it comes. Nothing is cleared here: a caller that must start from an empty box clears it first.
void Type(QLineEdit* box, const QString& keys) {
    box->setFocus();
    QTest::keyClicks(box, keys);
}

// Adds look-ups that read the test shop's own data, so a result can be judged by what the service
// holds and not just by what a dialog shows.
class LedgerRoads : public LedgerRoadTest {
protected:
    // The ledger of a member with one entry in `state`, opened.
    frmMvk보유포인트* LedgerOn(const QString& state) { return Opened<frmMvk보유포인트>(MemberWithOneEntry(state)); }
    // Opens the correction without a ledger behind it, so the member, the entry and the points are
    // filled in by hand. The 1,500 agrees with the balance of 1500 that the shop still reports
    // when a correction did not go through.
    frmMvk포인트수정* CorrectionOf(const QString& member) {
        const QString entry = EntryOf(member);
        return Opened<frmMvk포인트수정>(member, [&](frmMvk포인트수정& d) {
            d.m_MemberID = member;
            d.m_PointID = entry;
            d.m_현재포인트 = QStringLiteral("1,500");
        });
    }
    // Like the two helpers below, this dereferences the look-up directly: the number must belong
    // to a member the shop holds.
    long Points(const QString& member) {
        return svc.shop().with([&](ShopData& d) { return d.memberByNumber(member)->points; });
    }
    // The yardstick for a coupon gift: one gift carried out raises it by one, a gift sent twice by
    // two.
    int Held(const QString& member) {
        return svc.shop().with([&](ShopData& d) { return int(d.memberByNumber(member)->coupons.size()); });
    }
    // Counts by kind because the members used here already have an entry in their ledger; the
    // plain length would mix that one with the sale or gift being tested.
    int Booked(const QString& member, const QString& kind) {
        return svc.shop().with([&](ShopData& d) {
            int n = 0;
            for (const ShopPointEntry& e : d.memberByNumber(member)->ledger) n += e.kind == kind ? 1 : 0;
            return n;
        });
    }
    // Compares whole messages: a text that is just a part of a longer message is not found. For a
    // part, use filter() on the list instead.
    bool Said(const QString& text) const { return boxes.shown.contains(text); }
};

// Each case gives a label, the path whose answer is held back, how to get the dialog, the action
// that sends, and what must be true once the answer has arrived.
TEST_F(LedgerRoads, NoClickActsWhileALedgerDialogWaits) {
    using roads::WaitCase;
    // The number is copied into the returned lambda, which runs long after this call has ended.
    const auto pressCmd = [](int i) { return [i](ScreenBase& s) { Click(s.CMD(i)); }; };
    // For the opening reads. Those cases only make the dialog, so that showing it is the very
    // action that sends the held request; a dialog that was already opened would have finished its
    // read too early.
    const auto shows = [](ScreenBase& s) { LedgerRoadTest::Show(s); };
    const auto ledger = [](ScreenBase* s) { return dynamic_cast<frmMvk보유포인트*>(s); };
    QString member;  // of the case being walked
    // Two of the ledger cases hold kLoad on a dialog that is already open. There the first read is
    // over, and what waits is the second one, which the ledger makes after a command has done its
    // work.
    const QList<WaitCase> cases = {
        {QStringLiteral("보유포인트: opening read"), kLoad,
         [&] { return Make<frmMvk보유포인트>(member = MemberWithOneEntry(QStringLiteral("미사용"))); }, shows,
         [&](ScreenBase* s) { EXPECT_EQ(ledger(s)->SPR0->MaxRows(), 1); }},
        {QStringLiteral("보유포인트: 사용 처리"), kState, [&] { return LedgerOn(QStringLiteral("미사용")); }, pressCmd(0),
         [&](ScreenBase* s) { EXPECT_EQ(ledger(s)->SPR0->Text(3, 1), QStringLiteral("사용")); }},
        {QStringLiteral("보유포인트: 적립 취소"), kState, [&] { return LedgerOn(QStringLiteral("미사용")); }, pressCmd(1),
         [&](ScreenBase* s) { EXPECT_EQ(ledger(s)->SPR0->Text(3, 1), QStringLiteral("적립취소")); }},
        {QStringLiteral("보유포인트: 적립취소 되돌리기"), kState, [&] { return LedgerOn(QStringLiteral("적립취소")); },
         pressCmd(3), [&](ScreenBase* s) { EXPECT_EQ(ledger(s)->SPR0->Text(3, 1), QStringLiteral("미사용")); }},
        {QStringLiteral("보유포인트: the read after 적립 취소"), kLoad, [&] { return LedgerOn(QStringLiteral("미사용")); },
         pressCmd(1), [&](ScreenBase* s) { EXPECT_EQ(ledger(s)->SPR0->Text(3, 1), QStringLiteral("적립취소")); }},
        {QStringLiteral("보유포인트: the read after 적립 수정"), kLoad, [&] { return LedgerOn(QStringLiteral("미사용")); },
         [](ScreenBase& s) {
             // The correction opens inside the click on CMD(2), so what is to happen in it must be
             // arranged before that click. It is closed here with nothing sent, and the ledger
             // still has to make the read this case holds.
             WhenModal([](ScreenBase& fix) { fix.Unload(); });
             Click(s.CMD(2));
         },
         [&](ScreenBase* s) { EXPECT_TRUE(ledger(s)->CMD(2)->isEnabled()); }},
        {QStringLiteral("포인트 수정: 포인트 수정"), kEdit,
         [&] { return CorrectionOf(member = MemberWithOneEntry(QStringLiteral("미사용"))); },
         [](ScreenBase& s) {
             Type(dynamic_cast<frmMvk포인트수정&>(s).txt수정포인트, QStringLiteral("2000"));
             Click(s.CMD(0));
         },
         [&](ScreenBase* s) {
             // Success closes the dialog, and the typed figure replaces the balance: 1500 becomes
             // 2000. It is not added, which would give 3500.
             EXPECT_FALSE(s->isVisible());
             EXPECT_EQ(Points(member), 2000);
         }},
        {QStringLiteral("포인트 구매: opening read"), kDetail, [&] { return Make<frmMvk포인트구매>(); }, shows,
         [](ScreenBase* s) { EXPECT_EQ(dynamic_cast<frmMvk포인트구매*>(s)->lbl이름->text(), QStringLiteral("김민수")); }},
        {QStringLiteral("포인트 구매: 카드결제"), kBuy, [&] { return Opened<frmMvk포인트구매>(); },
         [](ScreenBase& s) {
             Type(dynamic_cast<frmMvk포인트구매&>(s).txt충전금액, QStringLiteral("5000"));
             Click(s.CMD(0));
         },
         [&](ScreenBase* s) {
             EXPECT_FALSE(s->isVisible());
             EXPECT_TRUE(Said(QStringLiteral("구매완료")));
         }},
        {QStringLiteral("포인트 구매: 현금결제"), kBuy, [&] { return Opened<frmMvk포인트구매>(); },
         [](ScreenBase& s) {
             // Card and cash go to the same path, so the command pressed is what sets this case
             // apart from the one above.
             Type(dynamic_cast<frmMvk포인트구매&>(s).txt충전금액, QStringLiteral("5000"));
             Click(s.CMD(1));
         },
         [&](ScreenBase* s) { EXPECT_FALSE(s->isVisible()); }},
        {QStringLiteral("포인트 증정: 포인트 증정"), kPointGift, [&] { return Opened<frmMvk포인트증정>(); },
         [](ScreenBase& s) {
             Type(dynamic_cast<frmMvk포인트증정&>(s).txt포인트, QStringLiteral("2500"));
             Click(s.CMD(0));
         },
         [&](ScreenBase* s) {
             EXPECT_FALSE(s->isVisible());
             EXPECT_TRUE(Said(QStringLiteral("전송완료")));
         }},
        {QStringLiteral("쿠폰 증정: the shop's list"), kCouponList, [&] { return Make<frmMvk쿠폰증정>(); }, shows,
         [](ScreenBase* s) { EXPECT_GE(dynamic_cast<frmMvk쿠폰증정*>(s)->cob쿠폰->count(), 2); }},
        {QStringLiteral("쿠폰 증정: 쿠폰 증정"), kCouponGift, [&] { return Opened<frmMvk쿠폰증정>(); }, pressCmd(0),
         [&](ScreenBase* s) { EXPECT_FALSE(s->isVisible()); }},
        {QStringLiteral("보유쿠폰: opening read"), kHeld, [&] { return Make<frmMvk보유쿠폰>(); }, shows,
         [](ScreenBase* s) { EXPECT_GE(dynamic_cast<frmMvk보유쿠폰*>(s)->SPR0->MaxRows(), 2); }},
        {QStringLiteral("사용내역: opening read"), kUse, [&] { return Make<frmMvk사용내역>(); }, shows,
         [](ScreenBase* s) { EXPECT_EQ(dynamic_cast<frmMvk사용내역*>(s)->SPR0->Text(3, 0), QStringLiteral("포인트")); }},
        {QStringLiteral("사용내역: 쿠폰 내역"), kUse, [&] { return Opened<frmMvk사용내역>(); }, pressCmd(1),
         [](ScreenBase* s) {
             auto* d = dynamic_cast<frmMvk사용내역*>(s);
             // The mode is 쿠폰 but the header cell (row 0) has two blanks inside the word, so the
             // two literals cannot stand in for each other.
             EXPECT_EQ(d->m_CheckString, QStringLiteral("쿠폰"));
             EXPECT_EQ(d->SPR0->Text(3, 0), QStringLiteral("쿠  폰"));  // the grid and its caption agree
         }},
        {QStringLiteral("사용내역: 포인트 내역"), kUse,
         [&] {
             // The dialog opens on the points, so it is first switched to the coupons. Without
             // that, the check for 포인트 would hold even if CMD(0) did nothing.
             auto* d = Opened<frmMvk사용내역>();
             Click(d->CMD(1));
             return d;
         },
         pressCmd(0),
         [](ScreenBase* s) { EXPECT_EQ(dynamic_cast<frmMvk사용내역*>(s)->SPR0->Text(3, 0), QStringLiteral("포인트")); }},
    };
    WalkWaitRoads("ledgers", cases);
}

// Whether a change happened is measured in two ways. State changes and the correction count the
// requests that reached their path; sales and gifts count what the shop booked for the member, so
// a sale carried out twice shows as two entries.
TEST_F(LedgerRoads, EveryLedgerChangeAgainstEveryAnswer) {
    using roads::OutcomeCase;
    // The lambdas hold this by reference: opening a case stores the member, and the counter reads
    // it afterwards. A case whose counter needs the member must therefore set it while opening, or
    // it would count for the member of the case before.
    QString member;  // of the walk in progress
    // Builds a counter for one path. The path is copied, as the counter is called after this
    // lambda has returned.
    const auto requestsTo = [](const QString& path) { return [path](testsvc::TestService& s) { return s.count(path); }; };
    // Shared by the three commands that change an entry's state. The texts are kept as plain
    // pointers, which is fine for string literals since they last for the whole run; do not pass a
    // temporary.
    const auto stateChange = [&](const char* name, const char* state, int cmd) {
        return OutcomeCase{QString::fromUtf8(name),
                           kState,
                           [this, state, &member] {
                               auto* d = LedgerOn(QString::fromUtf8(state));
                               // LedgerOn returns the dialog and not the member it was opened for,
                               // so the number is taken from the dialog.
                               member = d->pht->text();
                               return d;
                           },
                           [cmd](ScreenBase& s) { Click(s.CMD(cmd)); },
                           requestsTo(kState),
                           {},
                           {},
                           {ledgertest::kRetry},
                           QStringLiteral("성공"),
                           {},
                           kLoad};
    };
    // The inner lambdas that capture by reference may use the fixture and member, but not name or
    // cmd: those parameters are gone when the walk calls them. That is why the press copies cmd.
    const auto sale = [&](const char* name, int cmd) {
        return OutcomeCase{QString::fromUtf8(name),
                           kBuy,
                           [&] {
                               // Asks for a member at each opening, so that the counter below
                               // looks at the member this dialog was opened for.
                               member = MemberWithOneEntry(QStringLiteral("미사용"));
                               return Opened<frmMvk포인트구매>(member);
                           },
                           [cmd](ScreenBase& s) {
                               Type(dynamic_cast<frmMvk포인트구매&>(s).txt충전금액, QStringLiteral("5000"));
                               Click(s.CMD(cmd));
                           },
                           [&](testsvc::TestService&) { return Booked(member, QStringLiteral("구매")); },
                           {QStringLiteral("구매완료")},
                           {},
                           {},
                           roads::kNoWord};
    };
    const QList<OutcomeCase> cases = {
        stateChange("사용 처리", "미사용", 0),
        stateChange("적립 취소", "미사용", 1),
        stateChange("적립취소 되돌리기", "적립취소", 3),
        {QStringLiteral("포인트 수정"),
         kEdit,
         [&] { return CorrectionOf(member = MemberWithOneEntry(QStringLiteral("미사용"))); },
         [](ScreenBase& s) {
             auto& fix = dynamic_cast<frmMvk포인트수정&>(s);
             // Type adds to what is there, and a refusal leaves this dialog open with its number.
             // Pressed a second time without the clear, the box would hold 20002000.
             fix.txt수정포인트->clear();
             Type(fix.txt수정포인트, QStringLiteral("2000"));
             Click(s.CMD(0));
         },
         requestsTo(kEdit),
         {},
         {},
         {ledgertest::kRetry},
         QStringLiteral("성공")},
        sale("카드결제", 0),
        sale("현금결제", 1),
        {QStringLiteral("포인트 증정"),
         kPointGift,
         [&] { return Opened<frmMvk포인트증정>(member = MemberWithOneEntry(QStringLiteral("미사용"))); },
         [](ScreenBase& s) {
             auto& gift = dynamic_cast<frmMvk포인트증정&>(s);
             // Emptied for the same reason as in the correction: a repeated press must send 2500
             // again, not a longer number.
             gift.txt포인트->clear();
             Type(gift.txt포인트, QStringLiteral("2500"));
             Click(s.CMD(0));
         },
         [&](testsvc::TestService&) { return Booked(member, QStringLiteral("증정")); },
         {QStringLiteral("전송완료")},
         {},
         {},
         roads::kNoWord},
        {QStringLiteral("쿠폰 증정"),
         kCouponGift,
         [&] { return Opened<frmMvk쿠폰증정>(member = MemberWithOneEntry(QStringLiteral("미사용"))); },
         [](ScreenBase& s) { Click(s.CMD(0)); },
         [&](testsvc::TestService&) { return Held(member); },
         {QStringLiteral("전송완료")},
         {},
         {},
         roads::kNoWord},
    };
    WalkOutcomeRoads("ledgers", cases);
}

// The changes that show no word of their own on success: a refusal says the failure text and
// reads nothing again; an error page holding the success word is an unknown outcome.
TEST_F(LedgerRoads, ARefusalOrAnErrorPageIsNoLedgerChange) {
    // A dialog that looked for the success word before it looked at the status would take the
    // second answer for a change that went through. The first one comes with a normal status, so
    // there the text alone decides.
    const struct {
        testsvc::Reply reply;
        QString said;
        bool readAgain;
    } answers[] = {{testsvc::Reply::text(QStringLiteral("실패")), ledgertest::kRetry, false},
                   {testsvc::Reply::text(QStringLiteral("변경 성공"), 500),
                    ledgertest::kNoAnswer + QStringLiteral("변경되었는지 목록의 진행여부를 확인한 뒤 다시 시도해주세요."), true}};
    for (const auto& a : answers) {
        // Each command is paired with a state in which it is enabled: 0 and 1 need 미사용, 3 needs
        // 적립취소. Command 2 is left out because it sends nothing itself but opens the correction,
        // which has its own loop below.
        for (const auto& [state, cmd] : {std::pair{"미사용", 0}, std::pair{"미사용", 1}, std::pair{"적립취소", 3}}) {
            frmMvk보유포인트* d = LedgerOn(QString::fromUtf8(state));
            svc.setReply(kState, a.reply);
            // Taken after the ledger has opened, because opening it has already made one read.
            const int reads = svc.count(kLoad);
            boxes.shown.clear();
            Click(d->CMD(cmd));
            // The outcome is the second box after the press. value() returns an empty text when
            // fewer boxes came up, so a missing message fails the check instead of reading past
            // the end of the list.
            EXPECT_EQ(boxes.shown.value(1), a.said) << cmd;
            // After a refusal the rows are still right and no read is due. After an unknown
            // outcome only a fresh read can tell whether the state changed.
            EXPECT_EQ(svc.count(kLoad) - reads, a.readAgain ? 1 : 0) << cmd;
            EXPECT_EQ(d->SPR0->Text(3, 1), QString::fromUtf8(state)) << cmd;  // the shop changed nothing
        }
    }
    // One member serves both answers, so the single balance check at the end covers them together.
    const QString member = MemberWithOneEntry(QStringLiteral("미사용"));
    for (const auto& [reply, said, closes] :
         {std::tuple{testsvc::Reply::text(QStringLiteral("실패")), ledgertest::kRetry, false},
          std::tuple{testsvc::Reply::text(QStringLiteral("수정 성공"), 500),
                     ledgertest::kNoAnswer + QStringLiteral("수정되었는지 목록의 포인트를 확인한 뒤 다시 시도해주세요."), true}}) {
        svc.setReply(kEdit, reply);
        // Opened anew for each answer, since the unknown outcome closes the dialog.
        frmMvk포인트수정* fix = CorrectionOf(member);
        Type(fix->txt수정포인트, QStringLiteral("2000"));
        boxes.shown.clear();
        Click(fix->CMD(0));
        EXPECT_EQ(boxes.shown.value(1), said);
        // A refusal leaves the dialog open for another try. With an unknown outcome it must be
        // gone: the message sends the user to the list first, and a second press might repeat a
        // correction that did go through.
        EXPECT_EQ(fix->isVisible(), !closes);
    }
    EXPECT_EQ(Points(member), 1500);
}

// A dialog that acts on what it read, after that read failed: every command that changes data is
// off, a press says why, nothing is sent (also once the service answers again), and the dialog
// can only be closed. (포인트 구매 acts on nothing it read: its sale still goes, see its test.)
TEST_F(LedgerRoads, AFailedFirstReadFeedsNoChange) {
    // The argument brings its own object particle, as in 포인트 목록을, because the sentence runs
    // straight on from it. The result is a list of one, so comparing it with the boxes shown also
    // proves that no second box appeared.
    const auto notRead = [](const char* what) {
        return QStringList{QString::fromUtf8(what) + QStringLiteral(" 읽지 못했습니다!\r\n창을 닫고 다시 열어주세요.")};
    };
    // For each dialog: the read that is made to fail, the path that must then receive nothing, and
    // the commands that must be off.
    const struct {
        QString pane, read, change;
        std::function<ScreenBase*()> open;
        QList<int> commands;
        QStringList said;  // when a command is pressed
    } panes[] = {
        {QStringLiteral("보유포인트"), kLoad, kState, [&] { return Opened<frmMvk보유포인트>(); }, {0, 1, 2, 3}, notRead("포인트 목록을")},
        {QStringLiteral("쿠폰 증정"), kCouponList, kCouponGift, [&] { return Opened<frmMvk쿠폰증정>(); }, {0}, notRead("쿠폰 목록을")},
    };
    // A dialog none of them should open is closed at once, and counted.
    int dialogs = 0;
    // A dialog opened by mistake would hold up the click that opened it. The timer goes on firing
    // while that dialog waits, closes it and counts it, so the test ends with a failed check and
    // does not hang. Message boxes are passed over because they are no ScreenBase.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* d = dynamic_cast<ScreenBase*>(QApplication::activeModalWidget())) {
            ++dialogs;
            d->Unload();
        }
    });
    closer.start(5);
    for (const auto& p : panes) {
        SCOPED_TRACE(p.pane.toStdString());
        // An error status and a broken connection are different failures on the way in, yet the
        // user must see the same message and the same disabled commands for both.
        for (const testsvc::Reply& failure : {testsvc::Reply::text(QString(), 500), ledgertest::Dropped()}) {
            svc.setReply(p.read, failure);
            boxes.shown.clear();
            ScreenBase* s = p.open();
            EXPECT_EQ(boxes.shown, QStringList{ledgertest::kNoServer});
            // The planted failure is lifted before the presses. From here the service would take a
            // change, so the zero counts below are the dialog's own doing.
            svc.clearReplies();
            for (int i : p.commands) {
                EXPECT_FALSE(s->CMD(i)->isEnabled()) << i;
                boxes.shown.clear();
                Click(s->CMD(i));
                EXPECT_EQ(boxes.shown, p.said) << i;
            }
            // These are totals, not differences: no round of this test may send a change. kEdit is
            // checked as well because command 2 leads to the correction, which sends there and not
            // to the path of the pane.
            EXPECT_EQ(svc.count(p.change), 0);
            EXPECT_EQ(svc.count(kEdit), 0);
            // Closing must still work, as it is what the message tells the user to do.
            Click(s->lblTerminate());
            EXPECT_FALSE(s->isVisible());
        }
    }
    EXPECT_EQ(dialogs, 0);
}

// A ledger that could not be read again (after a correction whose answer did not come) keeps
// its old rows, but none of its commands acts on them: each is off and says why.
TEST_F(LedgerRoads, ALedgerNotReadAgainActsOnNothing) {
    const QString member = MemberWithOneEntry(QStringLiteral("미사용"));
    frmMvk보유포인트* d = Opened<frmMvk보유포인트>(member);
    // The rest of the test goes through this command, so it stops here if the ledger did not open
    // properly.
    ASSERT_TRUE(d->CMD(2)->isEnabled());
    // Both answers are planted after the ledger has opened, or its first read would fail too. The
    // correction gets an unknown outcome, which makes the ledger read again, and that read then
    // fails.
    svc.setReply(kEdit, testsvc::Reply::text(QStringLiteral("수정 성공"), 500));
    svc.setReply(kLoad, testsvc::Reply::text(QString(), 500));
    // Must be set up before the click on CMD(2), which does not return until the correction has
    // closed.
    WhenModal([](ScreenBase& fix) {
        Type(dynamic_cast<frmMvk포인트수정&>(fix).txt수정포인트, QStringLiteral("2000"));
        Click(fix.CMD(0));
    });
    boxes.shown.clear();
    Click(d->CMD(2));
    // kNoAnswer is only the beginning of the message, so the list is searched for a part of the
    // text; it must come up exactly once. kNoServer is a whole message and is compared as such.
    EXPECT_TRUE(boxes.shown.filter(ledgertest::kNoAnswer).size() == 1) << boxes.shown.join(" | ").toStdString();
    EXPECT_TRUE(boxes.shown.contains(ledgertest::kNoServer)) << boxes.shown.join(" | ").toStdString();
    EXPECT_EQ(d->SPR0->MaxRows(), 1);  // the rows last shown
    svc.clearReplies();
    // The correction above has already sent its request, so the total at this point is the
    // baseline and not zero.
    const int sent = svc.count(kState) + svc.count(kEdit);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(d->CMD(i)->isEnabled()) << i;
        boxes.shown.clear();
        Click(d->CMD(i));
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("포인트 목록을 읽지 못했습니다!\r\n창을 닫고 다시 열어주세요.")}) << i;
    }
    // A row picked does not bring them back either.
    d->SPR_Click(2, 1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(d->CMD(i)->isEnabled()) << i;
    EXPECT_EQ(svc.count(kState) + svc.count(kEdit), sent);
    // A read that succeeds puts them on by the current row again.
    ASSERT_TRUE(d->Load_보유포인트());
    EXPECT_TRUE(d->CMD(2)->isEnabled());
}

// The ledger's point column shows the largest number the program accepts whole; the grid keeps
// its width (the name column gives the pixels).
TEST_F(LedgerRoads, TheLedgerShowsTheLargestPointsWhole) {
    frmMvk보유포인트* d = LedgerOn(QStringLiteral("미사용"));
    // The largest 32-bit signed number. It goes in as ten plain digits, and the column adds the
    // separators, which makes 13 characters to fit.
    d->SPR0->SetText(4, 1, QStringLiteral("2147483647"));
    EXPECT_EQ(d->SPR0->Text(4, 1), "2,147,483,647");
    // Measured with the grid's own font, with 6 pixels to spare, so a change of font or of column
    // width shows up here.
    EXPECT_LE(QFontMetrics(d->SPR0->font()).horizontalAdvance(d->SPR0->Text(4, 1)) + 6, d->SPR0->ColWidth(4));
    int total = 0;
    // Six columns are added but five widths are expected: the hidden column must count as 0. The
    // sum is 719, so a column made wider has to take its pixels from another.
    for (int c = 0; c <= 5; ++c) total += d->SPR0->ColWidth(c);
    EXPECT_EQ(total, 35 + 235 + 100 + 80 + 269);  // column 1 hidden
}

// The number boxes against what may come into them: what is sent is the number the box shows,
// within its range, or nothing.
TEST_F(LedgerRoads, NumberBoxesSendWhatTheyShowOrNothing) {
    // Pasted text and text from an input method do not arrive as key presses. A box that filtered
    // keys alone would let them through, so each way in is tried.
    enum class How { Keys, Paste, InputMethod };
    struct Input {
        const char* name;
        How how;
        QString text;
    };
    // The order matters: the expected results below are matched by position. 2147483648 is one
    // more than the largest number accepted, and 45OO ends in two letters O, not zeros. Typed, the
    // letters are dropped one by one and 45 remains; pasted, the whole text is turned away.
    const QList<Input> inputs = {
        {"empty", How::Keys, QString()},
        {"0", How::Keys, QStringLiteral("0")},
        {"-500 pasted", How::Paste, QStringLiteral("-500")},
        {"2147483648", How::Keys, QStringLiteral("2147483648")},
        {"99999999999", How::Keys, QStringLiteral("99999999999")},
        {"45OO typed", How::Keys, QStringLiteral("45OO")},
        {"45OO pasted", How::Paste, QStringLiteral("45OO")},
        {"Hangul by input method", How::InputMethod, QStringLiteral("사오공공")},
    };
    // The box is cleared first since some dialogs may open with text in it. For the empty input no
    // key follows, so the box stays cleared.
    const auto put = [](QLineEdit* box, const Input& in) {
        box->setFocus();
        box->clear();
        testenv::PutText(box, in.text,
                         in.how == How::Keys    ? testenv::TextWay::Keys
                         : in.how == How::Paste ? testenv::TextWay::PasteFromMenu
                                                : testenv::TextWay::InputMethod);
    };
    // Per box: the field that carries it, and what goes out for each input ("" = nothing sent).
    struct Box {
        // One row of the table: the dialog's box, the request and field its number travels in, and
        // the expected value for each input.
        const char* name;
        QString path, field;
        std::function<QLineEdit*(const QString& member)> open;  // ready for the input
        QStringList sent;                                       // per input, in the order above
    };
    // Zero is treated differently: a correction to 0 and a charge of 0 are sent, a gift of 0 is
    // refused.
    const QList<Box> boxesUnderTest = {
        {"포인트 수정",
         kEdit,
         QStringLiteral("pointText"),
         [&](const QString& member) { return CorrectionOf(member)->txt수정포인트; },
         {"", "0", "", "", "", "45", "", ""}},
        {"포인트 증정",
         kPointGift,
         QStringLiteral("PointText"),
         [&](const QString& member) { return Opened<frmMvk포인트증정>(member)->txt포인트; },
         {"", "", "", "", "", "45", "", ""}},
        {"충전금액",
         kBuy,
         QStringLiteral("money"),
         [&](const QString& member) { return Opened<frmMvk포인트구매>(member)->txt충전금액; },
         {"", "0", "", "", "", "45", "", ""}},
        {"덤 (원)",
         kBuy,
         QStringLiteral("money"),
         [&](const QString& member) {
             // The bonus is added to a charge of 10000 already in place, so a bonus of 45 sends
             // 10045 and an empty one sends 10000. A bonus beyond the range stops the whole sale,
             // although the charge itself is fine.
             auto* d = Opened<frmMvk포인트구매>(member);
             Type(d->txt충전금액, QStringLiteral("10000"));
             d->Combo1->setCurrentIndex(1);
             return d->txt추가충전금액;
         },
         {"10000", "10000", "10000", "", "", "10045", "10000", "10000"}},
    };
    int cases = 0;
    for (const Box& b : boxesUnderTest) {
        for (int i = 0; i < inputs.size(); ++i) {
            SCOPED_TRACE(std::string(b.name) + ": " + inputs[i].name);
            ++cases;
            const QString member = MemberWithOneEntry(QStringLiteral("미사용"));
            QLineEdit* box = b.open(member);
            put(box, inputs[i]);
            // Counted just before the press, because two rows of the table share kBuy and earlier
            // rounds have already sent there.
            const int before = svc.count(b.path);
            boxes.shown.clear();
            // The open functions return just the box; its window is the dialog. In all three
            // dialogs CMD(0) is a command that sends.
            Click(dynamic_cast<ScreenBase*>(box->window())->CMD(0));
            // A position missing from a row also reads as empty, meaning "nothing sent". Each row
            // therefore needs an entry for each input.
            const QString want = b.sent.value(i);
            EXPECT_EQ(svc.count(b.path) - before, want.isEmpty() ? 0 : 1) << boxes.shown.join(" | ").toStdString();
            // Looked at only when something should have gone out; otherwise the last request would
            // be one from an earlier round.
            if (!want.isEmpty()) {
                EXPECT_EQ(svc.lastRequest(b.path).field(b.field), want);
            }
            // Exactly one box: the reason. A question before it would mean the number was checked
            // too late.
            if (want.isEmpty()) {
                EXPECT_EQ(boxes.shown.size(), 1) << "a refusal says why";
            }
        }
    }
    // Four boxes times eight inputs. An entry lost from either list would otherwise go unnoticed,
    // as the loops would simply run less often.
    EXPECT_EQ(cases, 32);
}

TEST_F(LedgerRoads, ARedirectOrAnErrorStatusIsAFailedReadWhateverItsPageHolds) {
    const QStringList noServer = {ledgertest::kNoServer};
    // The first two cases name a text of the page to look for. The ledger has none and brings a
    // check of its own: a row in its grid means the page was taken for data.
    const std::vector<roads::ReadCase> cases = {
        {QStringLiteral("보유쿠폰"), kHeld, QStringLiteral("아메리카노 1잔"), [this] { return Opened<frmMvk보유쿠폰>(); }, noServer},
        {QStringLiteral("포인트 구매 member"), kDetail, QStringLiteral("12500"), [this] { return Opened<frmMvk포인트구매>(); },
         noServer},
        {QStringLiteral("보유포인트"), kLoad, roads::kNoMark, [this] { return Opened<frmMvk보유포인트>(); }, noServer,
         [](ScreenBase* s) { return dynamic_cast<frmMvk보유포인트*>(s)->SPR0->MaxRows() > 0; }},
    };
    roads::WalkReadRoads(svc, cases, "ledgers");
}

}  // namespace
