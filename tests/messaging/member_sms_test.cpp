// The SMS to one member, by keys and clicks against the loopback service: the size counter as
// the text is typed and pasted, the send with its body, headers and log lines, and failures.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>

#include "foundation/lib_winhttp.h"
#include "ledgers/ledger_fixture.h"
#include "messaging/ui/frm_member_sms.h"
#include "messaging/sms_sender.h"
#include "platform/utility_library.h"

namespace {

using ledgertest::Dropped;
using ledgertest::kRetry;
using ledgertest::LedgerTest;

const QString kPath = QStringLiteral("/program/sendSMS.php");
const QString kLimit = QStringLiteral("5000 Byte 이상은 작성하실 수 없습니다.");

class MemberSms : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        SetQentaSetting(QStringLiteral("Messaging"), QStringLiteral("SmsCode"), QStringLiteral("7304"));
    }
    // What the counter and the member list hand over for 김민수.
    void OpenFor(frmMvk문자전송& dlg, const QString& phone = QStringLiteral("010-1234-5678")) {
        dlg.m_CalleeNO = phone;
        dlg.phonet->setText(phone);
        dlg.numt->setText(QStringLiteral("3001"));
        Open(dlg);
    }
    QString Kind(const frmMvk문자전송& d) const { return d.lblSMS_Kind->text(); }
    QString Figure(const frmMvk문자전송& d) const { return d.lblByteSize->text(); }
    long Balance() {
        return svc.shop().with([](ShopData& d) { return d.smsBalance; });
    }
};

TEST_F(MemberSms, CounterFollowsTheTextAsItIsTyped) {
    frmMvk문자전송 dlg;
    OpenFor(dlg);
    EXPECT_EQ(dlg.lbl받는번호->text(), "010-1234-5678");
    EXPECT_EQ(dlg.focusWidget(), dlg.Text1);
    EXPECT_EQ(Kind(dlg), QString());
    EXPECT_EQ(Figure(dlg), "0 Byte");

    QTest::keyClicks(dlg.Text1, QString(90, QLatin1Char('a')));
    EXPECT_EQ(Kind(dlg), "SMS");
    EXPECT_EQ(Figure(dlg), "90 Byte");
    QTest::keyClick(dlg.Text1, Qt::Key_A);
    EXPECT_EQ(Kind(dlg), "LMS");
    EXPECT_EQ(Figure(dlg), "455 Byte");
    QTest::keyClick(dlg.Text1, Qt::Key_Backspace);
    EXPECT_EQ(Kind(dlg), "SMS");
    EXPECT_EQ(Figure(dlg), "90 Byte");

    // Enter is a new line here: 2 bytes, and the focus stays.
    dlg.Text1->clear();
    QTest::keyClicks(dlg.Text1, QStringLiteral("ab"));
    QTest::keyClick(dlg.Text1, Qt::Key_Return);
    QTest::keyClicks(dlg.Text1, QStringLiteral("cd"));
    EXPECT_EQ(dlg.Text1->toPlainText(), "ab\ncd");
    EXPECT_EQ(dlg.focusWidget(), dlg.Text1);
    EXPECT_EQ(Figure(dlg), "6 Byte");

    dlg.Text1->clear();
    dlg.Text1->insertPlainText(QString(45, QChar(0xAC00)));
    EXPECT_EQ(Figure(dlg), "90 Byte");
    dlg.Text1->insertPlainText(QString(QChar(0xAC00)));
    EXPECT_EQ(Kind(dlg), "LMS");
    EXPECT_EQ(Figure(dlg), "230 Byte");
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(MemberSms, TextAboveTheLimitIsRefusedAndTheLastAcceptedComesBack) {
    frmMvk문자전송 dlg;
    OpenFor(dlg);
    dlg.Text1->insertPlainText(QString(999, QLatin1Char('a')));
    QTest::keyClick(dlg.Text1, Qt::Key_B);
    EXPECT_EQ(Figure(dlg), "5000 Byte");
    EXPECT_TRUE(boxes.shown.isEmpty());
    QTest::keyClick(dlg.Text1, Qt::Key_C);
    EXPECT_EQ(boxes.shown, QStringList{kLimit});  // once: the restored text is accepted
    EXPECT_EQ(dlg.Text1->toPlainText(), QString(999, QLatin1Char('a')) + QLatin1Char('b'));
    EXPECT_EQ(Kind(dlg), "LMS");
    EXPECT_EQ(Figure(dlg), "5000 Byte");
    // Typing goes on at the end of the restored text.
    QTest::keyClick(dlg.Text1, Qt::Key_Backspace);
    EXPECT_EQ(dlg.Text1->toPlainText(), QString(999, QLatin1Char('a')));

    // A paste above the limit into the empty box leaves it empty.
    boxes.shown.clear();
    dlg.Text1->clear();
    EXPECT_EQ(Figure(dlg), "0 Byte");
    dlg.Text1->insertPlainText(QString(1200, QChar(0xD55C)));
    EXPECT_EQ(boxes.shown, QStringList{kLimit});
    EXPECT_EQ(dlg.Text1->toPlainText(), QString());
    EXPECT_EQ(Kind(dlg), "SMS");
    EXPECT_EQ(Figure(dlg), "0 Byte");
}

// A syllable committed over the limit while the next is composed: the input method's next
// events come while the box stands (the next syllable drawn, then committed as the focus goes
// to the box). One box, and the text is the last accepted.
TEST_F(MemberSms, ASyllableOverTheLimitIsRefusedWithOneBox) {
    frmMvk문자전송 dlg;
    OpenFor(dlg);
    const QString nearly(999, QLatin1Char('a'));
    dlg.Text1->setPlainText(nearly);
    dlg.Text1->moveCursor(QTextCursor::End);
    const auto send = [&](const QString& commit, const QString& composing) {
        testenv::SendInputMethod(dlg.Text1, commit, composing);
    };
    QStringList shown, textBehind;
    const MsgBoxHook kept = CurrentMsgBoxHook();
    SetMsgBoxHook([&](const MsgBoxCall& c) {
        shown << c.text;
        textBehind << dlg.Text1->toPlainText().right(2);
        if (shown.size() == 1) {
            send(QString(), QStringLiteral("ㅁ"));
            send(QStringLiteral("ㅁ"), QString());
        }
        return true;
    });
    send(QStringLiteral("김"), QString());
    SetMsgBoxHook(kept);
    EXPECT_EQ(shown, QStringList{kLimit});
    EXPECT_EQ(textBehind, QStringList{"a김"});  // the box first, over the text it refuses
    EXPECT_EQ(dlg.Text1->toPlainText(), nearly);
    EXPECT_EQ(Figure(dlg), "4995 Byte");
}

TEST_F(MemberSms, APasteIsMeasuredWithTheTextItJoins) {
    frmMvk문자전송 dlg;
    OpenFor(dlg);
    QTest::keyClicks(dlg.Text1, QStringLiteral("abcd"));
    QGuiApplication::clipboard()->setText(QString(996, QLatin1Char('x')));
    dlg.Text1->paste();  // 1000 characters: LMS size 5000
    EXPECT_EQ(dlg.Text1->toPlainText().size(), 1000);
    EXPECT_EQ(Figure(dlg), "5000 Byte");
    EXPECT_TRUE(boxes.shown.isEmpty());

    // Over the limit with the text around it, also in place of a selection that is too short.
    dlg.Text1->moveCursor(QTextCursor::Start);
    dlg.Text1->moveCursor(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    QGuiApplication::clipboard()->setText(QStringLiteral("yz"));
    QTest::keyClick(dlg.Text1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(boxes.shown, QStringList{kLimit});
    EXPECT_EQ(dlg.Text1->toPlainText(), QStringLiteral("abcd") + QString(996, QLatin1Char('x')));
    EXPECT_EQ(Kind(dlg), "LMS");
    EXPECT_EQ(Figure(dlg), "5000 Byte");
    QGuiApplication::clipboard()->setText(QStringLiteral("y"));
    dlg.Text1->paste();  // in place of the selected "a": the same size
    EXPECT_EQ(dlg.Text1->toPlainText().left(5), "ybcdx");
    EXPECT_EQ(boxes.shown.size(), 1);

    // A huge paste into the empty box leaves it empty, as the counter found it.
    boxes.shown.clear();
    dlg.Text1->clear();
    QGuiApplication::clipboard()->setText(QString(100000, QChar(0xD55C)));
    dlg.Text1->paste();
    EXPECT_EQ(boxes.shown, QStringList{kLimit});
    EXPECT_EQ(dlg.Text1->toPlainText(), QString());
    EXPECT_EQ(Kind(dlg), "SMS");
    EXPECT_EQ(Figure(dlg), "0 Byte");
}

TEST_F(MemberSms, SendsTheTextAsTypedAndCloses) {
    const long before = Balance();
    frmMvk문자전송 dlg;
    OpenFor(dlg);
    QTest::keyClicks(dlg.Text1, QStringLiteral("ab"));
    QTest::keyClick(dlg.Text1, Qt::Key_Return);
    QTest::keyClicks(dlg.Text1, QStringLiteral("cd"));
    Press(dlg, 0);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("성공!")});
    EXPECT_FALSE(dlg.isVisible());
    ASSERT_EQ(svc.count(kPath), 1);
    const testsvc::Request r = svc.lastRequest(kPath);
    EXPECT_EQ(r.fieldNames(), (QStringList{"ID", "PassWord", "mnum", "bytec", "sendphonetext", "sendTEXT", "sendTEXT2"}));
    EXPECT_EQ(r.field("mnum"), "3001");
    EXPECT_EQ(r.field("bytec"), "6");
    EXPECT_EQ(r.field("sendphonetext"), "01012345678");
    EXPECT_EQ(r.rawFields[5].second, "%61%62%21%EC%A4%84%21%63%64");
    EXPECT_EQ(r.field("sendTEXT2"), "7304");
    EXPECT_EQ(Balance(), before - 20);
    EXPECT_EQ(svc.shop().with([](ShopData& d) { return d.smsHistory.last().text; }), "ab\r\ncd");

    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(log.contains(
        QStringLiteral("Send_문자() ... ") + svc.baseUrl() +
        kPath + QStringLiteral("?ID=demo&PassWord=****&mnum=3001&bytec=6&sendphonetext=01012345678&sendTEXT=%61%62%21%EC%A4%84%21%63%64&sendTEXT2=****")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Send_문자() ... ResponseStr:\r\n전송 성공")));
    EXPECT_FALSE(log.contains(QStringLiteral("7304")));
}

TEST_F(MemberSms, AnLmsCarriesItsByteLengthAndAnEmptyTextIsRefused) {
    const long before = Balance();
    {
        frmMvk문자전송 dlg;
        OpenFor(dlg, QStringLiteral("010-12-345-678"));
        dlg.Text1->insertPlainText(QString(75, QChar(0xAC00)));
        EXPECT_EQ(Figure(dlg), "375 Byte");
        Press(dlg, 0);
        EXPECT_EQ(svc.lastRequest(kPath).field("bytec"), "150");
        EXPECT_EQ(svc.lastRequest(kPath).field("sendphonetext"), "01012345678");
        EXPECT_EQ(dlg.lbl받는번호->text(), "010-12-345-678");
        EXPECT_FALSE(dlg.isVisible());
    }
    EXPECT_EQ(Balance(), before - 45);
    // Nothing to say, or nobody to say it to: nothing is sent or charged.
    const struct {
        const char *phone, *text, *shown;
    } refused[] = {
        {"010-1234-5678", "", "보낼 문자가 비었습니다!"},
        {"010-1234-5678", " \n ", "보낼 문자가 비었습니다!"},
        // Kept in the shop's history, it would come back cut there.
        {"010-1234-5678", "안녕 ]MSG 하세요", "보낼 문자에 \"]MSG\"는 쓸 수 없습니다.\r\n[ ] 기호를 빼고 입력해주세요."},
        {"010-1234-5678", "a</menubrrs>b", "보낼 문자에 \"</menubrrs>\"는 쓸 수 없습니다.\r\n< > 기호를 빼고 입력해주세요."},
        {"", "안녕하세요", "받는 번호가 비었습니다!"},
        {"010-1234", "안녕하세요", "받는 번호가 올바르지 않습니다!\r\n전화번호를 확인해주세요."},
        {"010-1234-567O", "안녕하세요", "받는 번호가 올바르지 않습니다!\r\n전화번호를 확인해주세요."},
    };
    for (const auto& c : refused) {
        frmMvk문자전송 dlg;
        OpenFor(dlg, QString::fromUtf8(c.phone));
        dlg.Text1->insertPlainText(QString::fromUtf8(c.text));
        boxes.shown.clear();
        Press(dlg, 0);
        EXPECT_EQ(boxes.shown, QStringList{QString::fromUtf8(c.shown)}) << c.phone << c.text;
        EXPECT_TRUE(dlg.isVisible());
    }
    EXPECT_EQ(svc.count(kPath), 1);
    EXPECT_EQ(Balance(), before - 45);
}

TEST_F(MemberSms, SuccessAnywhereInTheReplyCloses) {
    svc.setReply(kPath, QStringLiteral("처리 결과: 발송성공 (1건)"));
    frmMvk문자전송 dlg;
    OpenFor(dlg);
    dlg.Text1->insertPlainText(QStringLiteral("안녕하세요"));
    Press(dlg, 0);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("성공!")});
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(MemberSms, AFailedSendKeepsTheTextAndIsNeverRepeated) {
    timeouts.sms(400);
    const QString look = QStringLiteral("문자가 전송되었는지 \"문자내역\"을 확인한 뒤 다시 시도해주세요.");
    const QString repeat = QStringLiteral("같은 문자를 같은 번호로 이미 보냈습니다.\r\n"
                                          "전송되었을 수 있어 다시 보내지 않았습니다. \"문자내역\"을 확인해주세요.");
    const struct {
        testsvc::Reply reply;  // a drop past the time-out stands for the shop's late answer
        bool unknown;
    } failures[] = {{testsvc::Reply::text(QStringLiteral("전송 실패")), false},
                    // No verdict: an empty answer, and one with neither "성공" nor "실패".
                    {testsvc::Reply::text(QString()), true},
                    {testsvc::Reply::text(QStringLiteral("잔액부족")), true},
                    {testsvc::Reply::text(QStringLiteral("성공"), 500), true},
                    {Dropped(), true}};
    for (const auto& f : failures) {
        svc.setReply(kPath, f.reply);
        frmMvk문자전송 dlg;
        OpenFor(dlg);
        dlg.Text1->insertPlainText(QStringLiteral("안녕하세요"));
        const int sent = svc.count(kPath);
        boxes.shown.clear();
        Press(dlg, 0);
        EXPECT_EQ(boxes.shown, QStringList{f.unknown ? roads::UnknownAfter(f.reply, look) : kRetry}) << f.reply.status;
        EXPECT_EQ(svc.count(kPath), sent + 1);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.Text1->toPlainText(), "안녕하세요");
        EXPECT_TRUE(dlg.CMD(0)->isEnabled());
        // Pressed again: a refusal may be tried again; a send that may have gone out is not
        // made blindly once more, while another text is another send.
        boxes.shown.clear();
        Press(dlg, 0);
        EXPECT_EQ(boxes.shown, QStringList{f.unknown ? repeat : kRetry});
        EXPECT_EQ(svc.count(kPath), sent + (f.unknown ? 1 : 2));
        if (f.unknown) {
            dlg.Text1->insertPlainText(QStringLiteral("!"));
            Press(dlg, 0);
            EXPECT_EQ(svc.count(kPath), sent + 2);
        }
    }

    // Booked by the shop, answered after the time-out: one message charged, said as unknown.
    svc.clearReplies();
    const long balance = Balance();
    const int history = svc.shop().with([](ShopData& d) { return int(d.smsHistory.size()); });
    SpoilNext(kPath, ledgertest::Spoil::BookedLate);
    {
        frmMvk문자전송 dlg;
        OpenFor(dlg);
        dlg.Text1->insertPlainText(QStringLiteral("늦은 답"));
        boxes.shown.clear();
        Press(dlg, 0);
        Press(dlg, 0);
        EXPECT_EQ(boxes.shown, (QStringList{ledgertest::kNoAnswer + look, repeat}));
        EXPECT_TRUE(dlg.isVisible());
    }
    Restore();
    EXPECT_EQ(Balance(), balance - 20);
    EXPECT_EQ(svc.shop().with([](ShopData& d) { return int(d.smsHistory.size()); }), history + 1);

    // A refused port: the failure text after one attempt, and no retry line.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    gServerBaseUrl = QStringLiteral("http://127.0.0.1:") + QString::number(port);
    frmMvk문자전송 dlg;
    OpenFor(dlg);
    dlg.Text1->insertPlainText(QStringLiteral("안녕하세요"));
    boxes.shown.clear();
    Press(dlg, 0);
    EXPECT_EQ(boxes.shown, QStringList{kRetry});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Text1->toPlainText(), "안녕하세요");
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_EQ(log.count(QStringLiteral("Send_문자() ... http://127.0.0.1:") + QString::number(port)), 1);
    EXPECT_FALSE(log.contains(QStringLiteral("재시도")));
}

// The headers as they go over the wire, read by a listener that keeps the raw request.
TEST_F(MemberSms, HeadersInOrderAndTheBodyAsCodePageBytes) {
    QTcpServer raw;
    ASSERT_TRUE(raw.listen(QHostAddress::LocalHost));
    QByteArray received;
    QObject::connect(&raw, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = raw.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, [&, s] {
            received += s->readAll();
            const qsizetype end = received.indexOf("\r\n\r\n");
            if (end < 0) return;
            const QByteArray head = received.left(end);
            const qsizetype at = head.indexOf("Content-Length: ");
            const int length = at < 0 ? 0 : head.mid(at + 16, head.indexOf("\r\n", at) - at - 16).toInt();
            if (received.size() < end + 4 + length) return;
            const QByteArray body = QStringLiteral("전송 성공").toUtf8();
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            s->disconnectFromHost();
        });
    });
    gServerBaseUrl = QStringLiteral("http://127.0.0.1:") + QString::number(raw.serverPort());
    frmMvk문자전송 dlg;
    OpenFor(dlg);
    dlg.Text1->insertPlainText(QStringLiteral("가"));
    Press(dlg, 0);
    EXPECT_FALSE(dlg.isVisible());

    const qsizetype end = received.indexOf("\r\n\r\n");
    ASSERT_GT(end, 0);
    const QList<QByteArray> lines = received.left(end).split('\n');
    QList<QByteArray> names;
    for (const QByteArray& l : lines.mid(1)) names << l.left(l.indexOf(':'));
    EXPECT_EQ(lines[0].trimmed(), "POST /program/sendSMS.php HTTP/1.1");
    const qsizetype ct = names.indexOf("Content-Type"), ua = names.indexOf("User-Agent"), cl = names.indexOf("Content-Length");
    EXPECT_TRUE(ct >= 0 && ct < ua && ua < cl) << received.left(end).toStdString();
    EXPECT_EQ(names.count("Content-Length"), 1);
    EXPECT_TRUE(received.contains("User-Agent: Firefox 3.6.4\r\n"));
    EXPECT_TRUE(received.contains("Content-Type: application/x-www-form-urlencoded\r\n"));
    const QByteArray body = received.mid(end + 4);
    EXPECT_TRUE(received.contains("Content-Length: " + QByteArray::number(body.size()) + "\r\n"));
    EXPECT_EQ(body, "ID=demo&PassWord=demo1234&mnum=3001&bytec=2&sendphonetext=01012345678&sendTEXT=%EA%B0%80&sendTEXT2=7304");
}

}  // namespace
