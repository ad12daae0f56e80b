// Registration by SMS join code: the points preview, the amount box, the markers of both
// endpoints with their messages, and the request bodies.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "members/ui/frm_register_sms.h"
#include "register_fixture.h"

namespace {
// Drives the join invitation dialog and checks its point captions, its amount box, the message
// shown for each reply and the requests sent. Fill writes what the counter hands over before Open
// shows the dialog, and a click on button 0 asks the question and then sends to kInvite. A reply
// telling of an earlier code leads to a second question and, on yes, to kResend with the code as
// rid. Replies are scripted per path with setReply, and where none is, the sample shop answers and
// remembers the invitation.
const QString kInvite = QStringLiteral("/program/RecommendPhoneShop.php");
const QString kResend = QStringLiteral("/program/RecommendPhoneShopRefresh.php");

struct SmsJoin : RegisterTest {
    // What the counter writes, in its order.
    void Fill(frmMvk회원등록_문자& dlg, const char* phone = "010-2222-3333", const char* cash = "3", const char* card = "5",
              const char* cashCard = "1.5") {
        dlg.m_FirstActivated = true;
        dlg.PhoneT->setText(QString::fromUtf8(phone));
        // Three rates in percent: Option2 uses the 5 and Option3 the 1.5, while the 3 applies
        // until one of them is picked.
        dlg.PerCashT->setText(QString::fromUtf8(cash));
        dlg.percardt->setText(QString::fromUtf8(card));
        dlg.percashcardt->setText(QString::fromUtf8(cashCard));
        // Opening shows the empty value as "0P" in Label2, whereas TotalCaption given an empty
        // text prints a bare "P".
        dlg.pastsavingt->setText(QString());
    }
    void OpenFilled(frmMvk회원등록_문자& dlg) {
        Fill(dlg);
        Open(dlg);
    }
    // The keys go in at the cursor: right after opening they replace the selected "0", later they
    // follow the digits already typed.
    void Type(frmMvk회원등록_문자& dlg, const QString& keys) {
        dlg.Text5->setFocus();
        QTest::keyClicks(dlg.Text5, keys);
    }
};
}  // namespace

TEST(SmsJoinRules, PreviewTable) {
    // Points are amount times rate over 100 with the fraction cut off: 2000 at 2.5 gives 50, and
    // 1000 at 2.9 and 0.7 are held to 28 and 6, so rounding would break these rows. A percent sign
    // after the rate is ignored, an empty amount or rate counts as zero, and the past points are
    // added uncut, 30 and 7.5 making 37.5.
    const struct {
        const char* amount;
        const char* rate;
        const char* past;
        const char* points;
        const char* total;
    } cases[] = {
        {"0", "3", "0", "적립예정 : 0P", "과거 적립예정 : 0P , 도합적립예정 : 0P"},
        {"10000", "3", "0", "적립예정 : 300P", "과거 적립예정 : 0P , 도합적립예정 : 300P"},
        {"10000", "5", "0", "적립예정 : 500P", "과거 적립예정 : 0P , 도합적립예정 : 500P"},
        {"1000", "2.9", "0", "적립예정 : 28P", "과거 적립예정 : 0P , 도합적립예정 : 28P"},
        {"1000", "0.7", "0", "적립예정 : 6P", "과거 적립예정 : 0P , 도합적립예정 : 6P"},
        {"98765", "0", "0", "적립예정 : 0P", "과거 적립예정 : 0P , 도합적립예정 : 0P"},
        {"", "", "", "적립예정 : 0P", "과거 적립예정 : P , 도합적립예정 : 0P"},
        {"2000", "2.5", "120", "적립예정 : 50P", "과거 적립예정 : 120P , 도합적립예정 : 170P"},
        {"1000", "3%", "7.5", "적립예정 : 30P", "과거 적립예정 : 7.5P , 도합적립예정 : 37.5P"},
    };
    for (const auto& c : cases) {
        const double p = sms_join::PreviewPoints(QString::fromUtf8(c.amount), QString::fromUtf8(c.rate));
        EXPECT_EQ(sms_join::PointsCaption(p), QString::fromUtf8(c.points)) << c.amount << " " << c.rate;
        EXPECT_EQ(sms_join::TotalCaption(p, QString::fromUtf8(c.past)), QString::fromUtf8(c.total)) << c.amount;
    }
}

TEST_F(SmsJoin, OpeningPreviewsZeroAndPaymentChoiceRecomputes) {
    frmMvk회원등록_문자 dlg;
    OpenFilled(dlg);
    EXPECT_EQ(dlg.Label9->text(), QStringLiteral("적립예정 : 0P"));
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("과거 적립예정 : 0P , 도합적립예정 : 0P"));
    EXPECT_TRUE(dlg.Text5->hasFocus());
    EXPECT_EQ(dlg.Text5->selectedText(), QStringLiteral("0"));
    Type(dlg, QStringLiteral("10000"));
    EXPECT_EQ(dlg.Text5->text(), QStringLiteral("10000"));
    EXPECT_EQ(dlg.Label9->text(), QStringLiteral("적립예정 : 300P"));
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("과거 적립예정 : 0P , 도합적립예정 : 300P"));
    dlg.Option2->click();
    EXPECT_EQ(dlg.Combo2->currentIndex(), 1);
    // 10000 at 5 percent; the click alone recomputes, with no further key in the amount box.
    EXPECT_EQ(dlg.Label9->text(), QStringLiteral("적립예정 : 500P"));
    dlg.Option3->click();
    EXPECT_EQ(dlg.Label9->text(), QStringLiteral("적립예정 : 150P"));
    // A rate written later refreshes the points line only.
    dlg.percashcardt->setText(QStringLiteral("2"));
    EXPECT_EQ(dlg.Label9->text(), QStringLiteral("적립예정 : 200P"));
    // Still the sum from Option3, 10000 at 1.5 percent, although the points line already stands at
    // 200.
    EXPECT_EQ(dlg.Label2->text(), QStringLiteral("과거 적립예정 : 0P , 도합적립예정 : 150P"));
}

TEST_F(SmsJoin, AmountBoxTakesDigitsOnly) {
    frmMvk회원등록_문자 dlg;
    OpenFilled(dlg);
    Type(dlg, QStringLiteral("5"));  // into the selected "0"
    EXPECT_EQ(dlg.Text5->text(), QStringLiteral("5"));
    Type(dlg, QStringLiteral("a-.,"));
    QTest::keyClick(dlg.Text5, Qt::Key_Return);
    EXPECT_EQ(dlg.Text5->text(), QStringLiteral("5"));
    EXPECT_TRUE(dlg.Text5->hasFocus());
    Type(dlg, QStringLiteral("07"));
    EXPECT_EQ(dlg.Text5->text(), QStringLiteral("507"));
    // Deleting the last digit brings back "0" rather than an empty box, and the 12 typed next
    // takes its place instead of making 012.
    for (int i = 0; i < 3; ++i) QTest::keyClick(dlg.Text5, Qt::Key_Backspace);
    EXPECT_EQ(dlg.Text5->text(), QStringLiteral("0"));
    Type(dlg, QStringLiteral("12"));
    EXPECT_EQ(dlg.Text5->text(), QStringLiteral("12"));
    EXPECT_EQ(svc.requests().size(), 0);
}

TEST_F(SmsJoin, MarkersOfTheInvitation) {
    // Only the plain failure keeps the dialog open for another try; an empty or unknown reply
    // closes it like a success, with a message saying the outcome is not known.
    const struct {
        const char* reply;
        QStringList shown;  // after the question
        bool closes;
    } cases[] = {
        {"전송 성공", {"보내기 성공"}, true},
        {"실패", {"실패! 다시 시도해주세요."}, false},
        {"이미가입", {"이미 가입된 회원입니다!"}, true},
        // No verdict: the invitation may have gone out, and is not offered again.
        {"", {"서버의 응답을 받지 못했습니다.\r\n문자 내역에서 초청장이 발송되었는지 확인한 뒤 다시 시도해주세요."}, true},
        {"무엇인가",
         {"서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: 무엇인가\r\n문자 내역에서 초청장이 "
          "발송되었는지 확인한 뒤 다시 시도해주세요."},
         true},
    };
    for (const auto& c : cases) {
        svc.setReply(kInvite, QString::fromUtf8(c.reply));
        frmMvk회원등록_문자 dlg;
        OpenFilled(dlg);
        ScopedMsgBoxAnswers boxes(true);
        Click(dlg, 0);
        // The list is indexed below, so an empty one has to stop the test here.
        ASSERT_GE(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0], QStringLiteral("매장 가입 코드를 전송하시겠습니까?"));
        EXPECT_EQ(boxes.shown.mid(1), c.shown) << c.reply;
        EXPECT_EQ(dlg.isVisible(), !c.closes) << c.reply;
        EXPECT_TRUE(dlg.CMD(0)->isEnabled());
    }
}

TEST_F(SmsJoin, InvitationBodyAndLogLines) {
    frmMvk회원등록_문자 dlg;
    OpenFilled(dlg);
    Type(dlg, QStringLiteral("12000"));
    dlg.Option2->click();
    ScopedMsgBoxAnswers boxes(true);
    Click(dlg, 0);
    EXPECT_EQ(Fields(kInvite), QStringList({"ID", "PassWord", "totalPrice", "paytype", "phonet"}));
    EXPECT_EQ(Field(kInvite, "totalPrice"), "12000");
    EXPECT_EQ(Field(kInvite, "paytype"), "카드");
    EXPECT_EQ(Field(kInvite, "phonet"), "01022223333");
    EXPECT_FALSE(dlg.isVisible());
    // The shop keeps the points for the number until it joins: 12000 by card at 3 %.
    EXPECT_EQ(svc.shop().data().earlierSavings.value("01022223333").value(0).points, 360);
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp_4"));
    EXPECT_TRUE(log.contains(QStringLiteral("매장가입코드 전송(1) ... ") + gServerBaseUrl + kInvite +
                             QStringLiteral("?ID=demo&PassWord=****&totalPrice=12000")));
    EXPECT_TRUE(log.contains(QStringLiteral("매장가입코드 전송(1) ... ResponseStr:\r\n전송 성공")));
    // The password is masked in the logged address and must not turn up in the rest of that log
    // either.
    EXPECT_FALSE(log.contains(QStringLiteral("demo1234")));
}

TEST_F(SmsJoin, DecliningTheQuestionSendsNothing) {
    frmMvk회원등록_문자 dlg;
    OpenFilled(dlg);
    ScopedMsgBoxAnswers boxes(false);
    Click(dlg, 0);
    EXPECT_EQ(svc.count(kInvite), 0);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(SmsJoin, CodeSentBeforeAsksToResend) {
    // In the fourth case the second question is declined, so no resend is made; the last carries
    // no code[...]code part, and the resend goes out with an empty rid.
    const struct {
        const char* first;
        bool resend;
        const char* second;
        QStringList shownAfter;  // after the first two boxes
        bool closes;
    } cases[] = {
        {"코드있어 code[J77]code", true, "재전송 성공", {"보내기 성공"}, true},
        {"코드있어 code[J77]code", true, "실패", {"실패! 다시 시도해주세요."}, false},
        {"코드있어 code[J77]code", true, "이미가입", {"이미 가입된 회원입니다!"}, true},
        {"코드있어 code[J77]code", false, "", {}, false},
        {"코드있어", true, "실패", {"실패! 다시 시도해주세요."}, false},
    };
    for (const auto& c : cases) {
        // The service outlives the loop, so the counts are reset for the exact 0 or 1 expected of
        // kResend.
        svc.clearRequests();
        svc.setReply(kInvite, QString::fromUtf8(c.first));
        svc.setReply(kResend, QString::fromUtf8(c.second));
        frmMvk회원등록_문자 dlg;
        OpenFilled(dlg);
        Type(dlg, QStringLiteral("3000"));
        // The two listed answers go to the question before sending and to the one before
        // resending.
        ScopedMsgBoxAnswers boxes(true, {true, c.resend});
        Click(dlg, 0);
        ASSERT_GE(boxes.shown.size(), 2);
        const QString code = QString::fromUtf8(c.first).contains("J77") ? QStringLiteral("J77") : QString();
        EXPECT_EQ(boxes.shown[1], gServerBaseUrl + "/" + code + "\r\n매장 가입 코드를 전송한 적 있습니다.\r\n재전송 하시겠습니까?");
        EXPECT_EQ(boxes.shown.mid(2), c.shownAfter) << c.second;
        EXPECT_EQ(dlg.isVisible(), !c.closes);
        EXPECT_EQ(svc.count(kResend), c.resend ? 1 : 0);
        if (c.resend) {
            EXPECT_EQ(Fields(kResend), QStringList({"ID", "PassWord", "rid", "totalPrice", "paytype", "phonet"}));
            EXPECT_EQ(Field(kResend, "rid"), code);
            EXPECT_EQ(Field(kResend, "totalPrice"), "3000");
            // Cash, because no payment option was picked.
            EXPECT_EQ(Field(kResend, "paytype"), "현금");
            EXPECT_EQ(Field(kResend, "phonet"), "01022223333");
        }
    }
}

TEST_F(SmsJoin, SampleShopAsksToResendAndKnowsMembers) {
    {
        // No reply is scripted here: this first invitation stays in the shop, and the second block
        // with the same phone depends on it to be asked about resending.
        frmMvk회원등록_문자 dlg;
        OpenFilled(dlg);
        ScopedMsgBoxAnswers boxes(true);
        Click(dlg, 0);
        EXPECT_EQ(boxes.shown.value(1), QStringLiteral("보내기 성공"));
    }
    {
        frmMvk회원등록_문자 dlg;
        OpenFilled(dlg);
        ScopedMsgBoxAnswers boxes(true);
        Click(dlg, 0);
        EXPECT_TRUE(boxes.shown.value(1).contains(QStringLiteral("매장 가입 코드를 전송한 적 있습니다.")));
        EXPECT_EQ(boxes.shown.value(2), QStringLiteral("보내기 성공"));
        EXPECT_FALSE(dlg.isVisible());
    }
    frmMvk회원등록_문자 member;
    Fill(member, "01012345678");  // 김민수
    Open(member);
    ScopedMsgBoxAnswers boxes(true);
    Click(member, 0);
    EXPECT_EQ(boxes.shown.value(1), QStringLiteral("이미 가입된 회원입니다!"));
}

TEST_F(SmsJoin, DispatcherLinesAndCloseLabel) {
    frmMvk회원등록_문자 dlg;
    OpenFilled(dlg);
    {
        ScopedMsgBoxAnswers boxes(false);
        Click(dlg, 0);
    }
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("CMD_Click Start CMD(0) Enabled := True")));
    CloseLabel(dlg);
    EXPECT_FALSE(dlg.isVisible());
    // Opening, declining and closing all stay off the network.
    EXPECT_EQ(svc.requests().size(), 0);
}
