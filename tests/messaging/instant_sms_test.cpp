// The instant SMS, by keys and clicks against the loopback service: the keypad, Enter in each
// kind of box, the stored templates, the order link and the send.
#include <QFile>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "foundation/app_globals.h"
#include "ledgers/ledger_fixture.h"
#include "messaging/ui/frm_instant_sms.h"
#include "messaging/sms_sender.h"
#include "platform/utility_library.h"

namespace {

using ledgertest::LedgerTest;

// The number of requests on this path shows whether a message left the form, whatever its boxes
// say.
const QString kPath = QStringLiteral("/program/sendSMS2.php");
// The form asks this path when it opens; the reply supplies the order link.
const QString kLogin = QStringLiteral("/program/logins.php");

class InstantSms : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // The template file lies in the program folder and would outlast a test, so each test
        // starts without it.
        QFile::remove(PlaxonCfg());
    }
    static QString PlaxonCfg() { return testenv::ProgramFolder() + QStringLiteral("/Plaxon.cfg"); }
    // The index is the key: 0 to 9 are the digits, 10 sets the number back to "010" and 11 deletes
    // the last digit.
    static void Key(frm즉시문자& d, int k) { QTest::mouseClick(d.CMD2[k], Qt::LeftButton); }
    // A double click as the window system delivers it: press, release, double click, release.
    static void DoubleClick(QWidget* w) {
        const QPointF at = QPointF(w->rect().center());
        const QPointF global = QPointF(w->mapToGlobal(w->rect().center()));
        for (QEvent::Type t :
             {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // The buttons argument is the state after the event, so a release reports none held
            // while the presses and the double click report the left one.
            const bool down = t != QEvent::MouseButtonRelease;
            QMouseEvent e(t, at, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &e);
        }
    }
    long Balance() {
        // Read from the service's own shop data, so it shows what was really charged.
        return svc.shop().with([](ShopData& d) { return d.smsBalance; });
    }
};

TEST_F(InstantSms, OpensWithTheOrderLinkAndTheFocusOnTheNumber) {
    frm즉시문자 dlg;
    Open(dlg);
    EXPECT_EQ(dlg.lblTitle->text(), QStringLiteral("즉시 문자 보내기"));
    // The base address is joined with the code from the login reply, here "qrc1001".
    EXPECT_EQ(dlg.txt주문코드->text(), svc.baseUrl() + QStringLiteral("/qrc1001"));
    EXPECT_EQ(dlg.focusWidget(), dlg.txt보낼번호);
    EXPECT_EQ(svc.lastRequest(kLogin).fieldNames(), (QStringList{"ID", "PassWord"}));
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(
        log.contains(QStringLiteral("Load_설정(1) ... ") + svc.baseUrl() + kLogin + QStringLiteral("?ID=demo&PassWord=****")));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_설정(1) ... ResponseStr:\r\n로그인 성공")));
}

TEST_F(InstantSms, OrderLinkFromTheThreeKindsOfReply) {
    struct Case {
        QString reply;
        QString link;  // after the base address
    };
    // The code between "QRC[" and "]QRC" is used only after a successful login, and success
    // without a code gives the bare "/". The last reply begins with the success words but goes on
    // to negate them, so looking for "로그인 성공" alone would wrongly make a link.
    const QList<Case> cases = {
        {QStringLiteral("로그인 성공 QRC[abc9]QRC"), QStringLiteral("/abc9")},
        {QStringLiteral("로그인 성공"), QStringLiteral("/")},
        {QStringLiteral("로그인 실패 QRC[abc9]QRC"), QString()},
        {QStringLiteral("로그인 성공하지 못했습니다 QRC[abc9]QRC"), QString()},
    };
    for (const Case& c : cases) {
        svc.setReply(kLogin, c.reply);
        // The link is fetched on opening, so each reply needs a new form.
        frm즉시문자 dlg;
        Open(dlg);
        EXPECT_EQ(dlg.txt주문코드->text(), c.link.isEmpty() ? QString() : svc.baseUrl() + c.link) << c.reply.toStdString();
        // "▶" on an empty template puts in the link as it stands.
        Press(dlg, 2);
        // The heading is put in even when there is no link; the message then ends after "주문링크" and
        // its line break.
        EXPECT_EQ(dlg.txt문자->toPlainText(), QStringLiteral("\n\n주문링크\n") + dlg.txt주문코드->text());
    }
    // A refused login leaves the link empty without a word, whereas no answer at all is reported,
    // as the next test shows.
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(InstantSms, NoAnswerForTheLinkIsSaidAndMakesNoLink) {
    // An error page that happens to hold the success word is no answer either.
    for (const testsvc::Reply& f : {testsvc::Reply::text(QStringLiteral("로그인 성공 QRC[abc9]QRC"), 500), ledgertest::Dropped()}) {
        svc.setReply(kLogin, f);
        // Counted before opening, so that the check below proves one attempt for each failure and
        // no retry.
        const int asked = svc.count(kLogin);
        boxes.shown.clear();
        frm즉시문자 dlg;
        Open(dlg);
        EXPECT_EQ(boxes.shown, QStringList{ledgertest::kNoServer}) << f.status;
        EXPECT_EQ(svc.count(kLogin), asked + 1);
        EXPECT_EQ(dlg.txt주문코드->text(), QString());
        // The wait picture has to go away on the failure path as well.
        EXPECT_FALSE(dlg.picWait()->isVisible());
        EXPECT_EQ(dlg.focusWidget(), dlg.txt보낼번호);
    }
}

TEST_F(InstantSms, KeypadLaysTheNumberOut) {
    frm즉시문자 dlg;
    Open(dlg);
    // The hyphens fall after the third and the seventh digit, and appear only once a further digit
    // follows: "010" stays as it is until the 1 makes it "010-1".
    const int keys[] = {0, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    const char* shown[] = {"0",        "01",         "010",         "010-1",        "010-12",       "010-123",
                           "010-1234", "010-1234-5", "010-1234-56", "010-1234-567", "010-1234-5678"};
    for (int i = 0; i < 11; ++i) {
        Key(dlg, keys[i]);
        EXPECT_EQ(dlg.txt보낼번호->text(), QString::fromLatin1(shown[i]));
    }
    EXPECT_EQ(dlg.focusWidget(), dlg.txt보낼번호);
    // Eleven digits and two hyphens make 13, so the cursor stands at the end. With the focus back
    // in the box and nothing selected, typing can go on after a keypad click.
    EXPECT_EQ(dlg.txt보낼번호->cursorPosition(), 13);
    EXPECT_FALSE(dlg.txt보낼번호->hasSelectedText());
    Key(dlg, 11);
    EXPECT_EQ(dlg.txt보낼번호->text(), "010-1234-567");
    Key(dlg, 10);
    EXPECT_EQ(dlg.txt보낼번호->text(), "010");
    // A double click is a second press.
    DoubleClick(dlg.CMD2[7]);
    EXPECT_EQ(dlg.txt보낼번호->text(), "010-77");
    // Two deletes: "010-77" becomes "010-7" and then "010", the hyphen going with the last digit
    // behind it.
    DoubleClick(dlg.CMD2[11]);
    EXPECT_EQ(dlg.txt보낼번호->text(), "010");
    // One delete more than there are digits, so the last one meets an empty box and must change
    // nothing.
    for (int i = 0; i < 4; ++i) Key(dlg, 11);
    EXPECT_EQ(dlg.txt보낼번호->text(), QString());
    // The key must be usable again after its click; the log line below records that step.
    EXPECT_TRUE(dlg.CMD2[11]->isEnabled());
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("CMD2_Click Start CMD2(11).Enabled := True")));
}

TEST_F(InstantSms, EnterIsANewLineInMessageBoxesAndMovesOnElsewhere) {
    frm즉시문자 dlg;
    Open(dlg);
    // The casts give both boxes one common type, which the braced list needs.
    for (QWidget* box : {static_cast<QWidget*>(dlg.txt보낼번호), static_cast<QWidget*>(dlg.txt주문코드)}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_NE(dlg.focusWidget(), box) << box->objectName().toStdString();
    }
    EXPECT_EQ(dlg.txt보낼번호->text(), QString());
    // The message box and two of the template boxes take Enter as text, so the focus must not move
    // and the "b" lands on the second line.
    for (QPlainTextEdit* box : {dlg.txt문자, dlg.txt문자n[0], dlg.txt문자n[3]}) {
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("a"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("b"));
        EXPECT_EQ(dlg.focusWidget(), box) << box->objectName().toStdString();
        EXPECT_EQ(box->toPlainText(), QStringLiteral("a\nb")) << box->objectName().toStdString();
    }
}

TEST_F(InstantSms, TemplatesAreKeptInPlaxonCfg) {
    {
        frm즉시문자 dlg;
        Open(dlg);
        for (QPlainTextEdit* t : dlg.txt문자n) EXPECT_EQ(t->toPlainText(), QString());
        dlg.txt문자n[0]->setFocus();
        QTest::keyClicks(dlg.txt문자n[0], QStringLiteral("a"));
        QTest::keyClick(dlg.txt문자n[0], Qt::Key_Return);
        QTest::keyClicks(dlg.txt문자n[0], QStringLiteral("b"));
        dlg.txt문자n[2]->setPlainText(QStringLiteral("이번 주 신메뉴"));
        // Button 0 saves all templates at once and shows no box when it succeeds.
        Press(dlg, 0);
        EXPECT_TRUE(boxes.shown.isEmpty());
        EXPECT_EQ(dlg.txt문자n[0]->toPlainText(), "a\nb");
        // Edited after the save: not kept.
        dlg.txt문자n[1]->setPlainText(QStringLiteral("저장 안 함"));
    }
    UtilityLibrary cfg;
    // Read through a separate object, so the check is on the file and not on what the form
    // remembers.
    cfg.SetFileName(PlaxonCfg());
    // The line break is stored as "!줄바꿈!", which keeps the value on one line of the file. The keys
    // count from 1, so 문자1 belongs to txt문자n[0] and 문자3 to txt문자n[2].
    EXPECT_EQ(cfg.ReadKey(QStringLiteral("즉시문자"), QStringLiteral("문자1")), QStringLiteral("a!줄바꿈!b"));
    EXPECT_EQ(cfg.ReadKey(QStringLiteral("즉시문자"), QStringLiteral("문자3")), QStringLiteral("이번 주 신메뉴"));

    frm즉시문자 again;
    Open(again);
    EXPECT_EQ(again.txt문자n[0]->toPlainText(), "a\nb");
    EXPECT_EQ(again.txt문자n[1]->toPlainText(), QString());
    EXPECT_EQ(again.txt문자n[2]->toPlainText(), QStringLiteral("이번 주 신메뉴"));
    // Button 2 joins the first template, the heading and the link into the message, with the
    // stored marker already turned back into a line break.
    Press(again, 2);
    EXPECT_EQ(again.txt문자->toPlainText(), QStringLiteral("a\nb\n\n주문링크\n") + svc.baseUrl() + QStringLiteral("/qrc1001"));
}

TEST_F(InstantSms, EmptyNumberIsTestedBeforeAnEmptyMessage) {
    frm즉시문자 dlg;
    Open(dlg);
    dlg.txt보낼번호->setText(QStringLiteral("   "));
    dlg.txt문자->setPlainText(QStringLiteral("  "));
    Press(dlg, 1);
    // Both boxes are blank, yet only the number is complained about: the checks stop at the first
    // failure.
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("보낼 번호가 비었습니다!")});
    // The trimmed text is written back into the box, so the blanks are gone even though nothing
    // was sent.
    EXPECT_EQ(dlg.txt보낼번호->text(), QString());
    // A number shorter than a phone number, or with letters, is no number to send to.
    for (const char* number : {" 010-1 ", "010-123-45", "02-12-34", "010-1234-567O"}) {
        boxes.shown.clear();
        dlg.txt보낼번호->setText(QString::fromUtf8(number));
        dlg.txt문자->setPlainText(QStringLiteral("안내"));
        Press(dlg, 1);
        // The first three have too few digits. The last has the full eleven characters besides its
        // hyphens, but ends in the letter O, so a check of the length alone would let it pass.
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("보낼 번호가 올바르지 않습니다!\r\n전화번호를 확인해주세요.")}) << number;
    }
    // The refused number stays in the box to be corrected.
    EXPECT_EQ(dlg.txt보낼번호->text(), "010-1234-567O");
    boxes.shown.clear();
    dlg.txt보낼번호->setText(QStringLiteral(" 010-1234-5678 "));
    dlg.txt문자->setPlainText(QStringLiteral("  "));
    Press(dlg, 1);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("보낼 문자가 비었습니다!")});
    EXPECT_EQ(dlg.txt보낼번호->text(), "010-1234-5678");
    EXPECT_EQ(dlg.txt문자->toPlainText(), QString());
    // Not one of the presses above reached the service.
    EXPECT_EQ(svc.count(kPath), 0);
}

TEST_F(InstantSms, SendsTheTemplateWithTheLinkAndKeepsEverything) {
    const long before = Balance();
    frm즉시문자 dlg;
    Open(dlg);
    for (int k : {0, 1, 0, 9, 8, 7, 6, 5, 4, 3, 2}) Key(dlg, k);
    dlg.txt문자n[1]->setPlainText(QStringLiteral("오늘의 메뉴"));
    // Button 3 takes the second template, as button 2 takes the first.
    Press(dlg, 3);
    Press(dlg, 1);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("성공!")});
    // The form stays open after a success, with number and message in place, so the same text can
    // go to the next number.
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.txt보낼번호->text(), "010-9876-5432");
    const QString message = QStringLiteral("오늘의 메뉴\n\n주문링크\n") + svc.baseUrl() + QStringLiteral("/qrc1001");
    EXPECT_EQ(dlg.txt문자->toPlainText(), message);
    const testsvc::Request r = svc.lastRequest(kPath);
    EXPECT_EQ(r.fieldNames(), (QStringList{"ID", "PassWord", "sendphonetext", "sendTEXT"}));
    // The hyphens are for display only and are removed for the request.
    EXPECT_EQ(r.field("sendphonetext"), "01098765432");
    // On the wire a line break is "!줄!", not the "!줄바꿈!" of the template file.
    EXPECT_EQ(r.field("sendTEXT"), QString(message).replace(QStringLiteral("\n"), QStringLiteral("!줄!")));
    EXPECT_EQ(r.headers.value(QStringLiteral("User-Agent")), "Firefox 3.6.4");
    EXPECT_EQ(Balance(), before - 20);  // below 91 bytes by the service's measure: an SMS
    EXPECT_TRUE(
        testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("Send_문자() ... ResponseStr:\r\n전송 성공")));

    // The same message again, now to another number.
    dlg.txt보낼번호->setText(QStringLiteral("02-555-0000"));
    Press(dlg, 1);
    // Sending the same text again is allowed because the number differs.
    EXPECT_EQ(svc.count(kPath), 2);
    EXPECT_EQ(svc.lastRequest(kPath).field("sendphonetext"), "025550000");
}

TEST_F(InstantSms, AFailedSendIsReportedOnceAndTheTextsStay) {
    // Shortens the wait for an answer, which the dropped connection below would otherwise use in
    // full.
    timeouts.sms(400);
    const QString look = QStringLiteral("문자가 전송되었는지 \"문자내역\"을 확인한 뒤 다시 시도해주세요.");
    // A running total over all cases, since the service's count is not reset between them.
    int sent = 0;
    const struct {
        testsvc::Reply reply;
        // True when the message may have gone out although no success was reported. This decides
        // both the box shown and whether a repeat is allowed.
        bool unknown;
    } failures[] = {{testsvc::Reply::text(QStringLiteral("전송 실패")), false},
                    // No verdict: an empty answer, and one with neither "성공" nor "실패".
                    {testsvc::Reply::text(QString()), true},
                    {testsvc::Reply::text(QStringLiteral("잔액부족")), true},
                    {testsvc::Reply::text(QStringLiteral("오류"), 500), true},
                    {ledgertest::Dropped(), true}};
    for (const auto& f : failures) {
        svc.setReply(kPath, f.reply);
        // A new form may send the same text to the same number again, even though the case before
        // it ended without a verdict.
        frm즉시문자 dlg;
        Open(dlg);
        dlg.txt보낼번호->setText(QStringLiteral("010-1111-2222"));
        dlg.txt문자->setPlainText(QStringLiteral("안내"));
        // Cleared after opening, so that only boxes from the send are compared.
        boxes.shown.clear();
        Press(dlg, 1);
        EXPECT_EQ(boxes.shown, QStringList{f.unknown ? roads::UnknownAfter(f.reply, look) : ledgertest::kRetry});
        EXPECT_EQ(svc.count(kPath), ++sent);
        EXPECT_EQ(dlg.txt문자->toPlainText(), QStringLiteral("안내"));
        EXPECT_EQ(dlg.txt보낼번호->text(), QStringLiteral("010-1111-2222"));
        EXPECT_TRUE(dlg.CMD(1)->isEnabled());
        // The same send again goes out only after a refusal; the message may still go to
        // another number.
        Press(dlg, 1);
        // After the refusal the three presses make three requests. In an unknown case they make
        // two, because the second press is held back: it could deliver and charge the message
        // twice.
        if (!f.unknown) ++sent;
        EXPECT_EQ(svc.count(kPath), sent);
        dlg.txt보낼번호->setText(QStringLiteral("010-1111-3333"));
        Press(dlg, 1);
        // Only the number has changed, which is enough to make it a different send.
        EXPECT_EQ(svc.count(kPath), ++sent);
    }
}

}  // namespace
