// The grade tab, its edit and add dialogs and the hidden automatic grade block, as a user meets
// them against the sample shop.
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "common/scoped_timeouts.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_log.h"
#include "foundation/lib_winhttp.h"
#include "members/member_list_fixture.h"
#include "grades/ui/frm_grade_add.h"
#include "grades/ui/frm_grade_edit.h"
#include "grades/ui/frm_grade_settings.h"
#include "grades_fixture.h"
#include "platform/ui/spread_grid.h"

namespace {
using namespace settings_paths;
const QString kAuto = QStringLiteral("/Admin/upgradedowngradeCheck.php");
const QString kFailed = QStringLiteral("실패! 잠시후 다시 시도해주세요.");
const QString kAsk = QStringLiteral("회원등급을 수정하시겠습니까?");
const QString kLookInDialog = QStringLiteral("창을 닫으면 등급 목록을 다시 불러옵니다. 목록에서 확인한 뒤 다시 시도해주세요.");
const QString kNoAnswerInDialog = QStringLiteral("서버의 응답을 받지 못했습니다.\r\n") + kLookInDialog;
// What the dialog says after an answer that told nothing: the answer, on one line.
QString ToldNothing(const QString& answer) {
    return QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: ") + AnswerOnOneLine(answer) +
           QStringLiteral("\r\n") + kLookInDialog;
}

}  // namespace

TEST_F(GradeTabTest, OpenedFromBasicSettingsListsTheAssociateAndTheGrades) {
    svc.clearRequests();
    Open();
    EXPECT_EQ(MainWindow().lbl현재작업()->text(), QStringLiteral("[ 회원설정 - 등급설정 ]"));
    EXPECT_EQ(FrontScreen(), t);
    EXPECT_EQ(t->geometry(), QRect(0, 0, 1022, 654));
    EXPECT_EQ(Paths().mid(Paths().size() - 3), QStringList({kAssociate, kList, kCheck}));
    EXPECT_EQ(Body(kList), QStringLiteral("ID=demo&PassWord=demo1234"));
    EXPECT_EQ(Body(kAssociate), QStringLiteral("ID=demo&PassWord=demo1234"));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shows(t->CMD(i), i == 1 ? 4 : 6)) << i;
    EXPECT_TRUE(Shows(t->CMD(4), 2));
    EXPECT_EQ(t->CMD(4)->Caption(), QStringLiteral("등급 추가"));
    EXPECT_EQ(t->CMD(4)->geometry(), QRect(884, 40, 120, 39));

    SpreadGrid& g = Grid();
    EXPECT_EQ(g.MaxCols(), 14);
    EXPECT_TRUE(g.ColHidden(1));
    EXPECT_TRUE(g.ColHidden(2));
    EXPECT_EQ(g.geometry(), QRect(16, 85, 987, 355));
    ASSERT_EQ(g.MaxRows(), 4);
    const QStringList associate = {"", "1", "준회원", "2", "1", "1.5", "1", "0.5", "1", "0", "0", "0", "", "→"};
    const QStringList silver = {"22", "2", "실버", "6", "4", "5", "4", "3", "3.5", "3", "2", "2.5", "5000", "→"};
    for (int c = 1; c <= 14; ++c) {
        EXPECT_EQ(g.Text(c, 1), associate[c - 1]) << c;
        EXPECT_EQ(g.Text(c, 3), silver[c - 1]) << c;
    }
    EXPECT_EQ(g.Text(3, 2), QStringLiteral("일반"));
    EXPECT_EQ(g.Text(13, 4), QStringLiteral("20000"));
    EXPECT_EQ(gMemberLevelNames, QStringList({"일반", "실버", "골드"}));
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_등급(1) ... ") + gServerBaseUrl + kAssociate + "?ID=demo&PassWord=****"));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_등급() ... ") + gServerBaseUrl + kList + "?ID=demo&PassWord=****"));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_등급() ... ResponseStr:\r\n<menubrrs>num[21]num")));

    // The hidden block follows the shop's settings.
    EXPECT_FALSE(t->fra자동등급->isVisible());
    EXPECT_EQ(t->txt일간->text(), QStringLiteral("30"));
    EXPECT_EQ(t->cob그레이드->currentText(), QStringLiteral("총매출"));
    EXPECT_TRUE(t->chk자동업그레이드->isChecked());
    EXPECT_TRUE(t->chk자동다운그레이드->isEnabled());
    EXPECT_FALSE(t->chk자동다운그레이드->isChecked());
    EXPECT_FALSE(t->m_EventPrevent);

    // Cells other than "→", the header and the row-number column open nothing; the own tab's button does nothing.
    svc.clearRequests();
    for (auto [c, r] : {std::pair{3, 2}, std::pair{14, 0}, std::pair{0, 2}, std::pair{14, 5}}) t->SPR_Click(c, r);
    Click(*t, 1);
    EXPECT_TRUE(svc.requests().isEmpty());
    EXPECT_TRUE(t->CMD(1)->isEnabled());
    // Leaving and coming back reloads.
    Click(*t, 2);
    QTest::mouseClick(settings_tabs::TabWindow(settings_tabs::k알림톡설정)->CMD(1), Qt::LeftButton);
    EXPECT_EQ(FrontScreen(), t);
    EXPECT_EQ(svc.count(kList), 1);
}

TEST_F(GradeTabTest, EditRefusesAThresholdOutOfRangeAndSavesATypedOne) {
    Open();
    svc.clearRequests();
    Edit(3, [&](frm회원_등급수정& d) {
        EXPECT_EQ(d.size(), QSize(630, 400));
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("회원 등급 수정"));
        EXPECT_TRUE(t->picShadow()->isVisible());
        EXPECT_EQ(d.m_NumT, QStringLiteral("22"));
        EXPECT_EQ(d.m_LevelNumT, QStringLiteral("2"));
        EXPECT_EQ(d.txt회원등급->text(), QStringLiteral("실버"));
        EXPECT_EQ(d.TypedRates(), (Rates{"6", "4", "5", "4", "3", "3.5", "3", "2", "2.5"}));
        EXPECT_EQ(d.txt등급적용기준->text(), QStringLiteral("5000"));
        EXPECT_FALSE(d.txt등급적용기준->isReadOnly());
        EXPECT_TRUE(d.CMD(0)->isEnabled());
        EXPECT_EQ(d.m_FirstT, QStringLiteral("0"));
        EXPECT_EQ(d.m_LastT, QStringLiteral("20000"));
        // Enter walks the boxes like Tab.
        QTest::keyClick(d.txt회원등급, Qt::Key_Return);
        EXPECT_TRUE(d.txt현금적립[0]->hasFocus());
        QTest::keyClick(d.txt현금적립[0], Qt::Key_Return);
        EXPECT_TRUE(d.txt현금적립[1]->hasFocus());

        Retype(d.txt카드적립[1], QString());
        Retype(d.txt등급적용기준, QStringLiteral("20000"));
        Click(d, 1);
        EXPECT_EQ(boxes.shown,
                  QStringList({kAsk, QStringLiteral("등급기준의 범위를 확인해주세요.\r\n최저 : 1\r\n최고 : 19999")}));
        EXPECT_EQ(d.txt카드적립[1]->text(), QStringLiteral("0"));  // filled before the test
        EXPECT_EQ(svc.count(kEdit), 0);
        EXPECT_TRUE(d.isVisible());

        Retype(d.txt현금적립[0], QStringLiteral("6.5"));
        Retype(d.txt등급적용기준, QStringLiteral("7000"));
        Click(d, 1);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Paths(), QStringList({kDetail, kEdit, kAssociate, kList}));
    EXPECT_EQ(Body(kDetail), QStringLiteral("ID=demo&PassWord=demo1234&levelnumt=2&numt=22"));
    QStringList sent;
    for (const auto& [name, value] : svc.lastRequest(kEdit).fields) sent << name + "=" + value;
    EXPECT_EQ(sent.join("&"), QStringLiteral("ID=demo&PassWord=demo1234&levelname=실버&cash=6.5&card=4&cashcard=5"
                                             "&cash2=4&card2=0&cashcard2=3.5&cash3=3&card3=2&cashcard3=2.5"
                                             "&point=7000&levelnum=2&numt=22"));
    EXPECT_EQ(Grid().Text(4, 3), QStringLiteral("6.5"));
    EXPECT_EQ(Grid().Text(13, 3), QStringLiteral("7000"));
    EXPECT_FALSE(t->picShadow()->isVisible());

    // No to the question: nothing changes, nothing is sent; closing still reloads.
    boxes.fallback = false;
    svc.clearRequests();
    Edit(3, [&](frm회원_등급수정& d) {
        Retype(d.txt현금적립[2], QString());
        Click(d, 1);
        EXPECT_TRUE(d.txt현금적립[2]->text().isEmpty());
        QTest::mouseClick(d.lblTerminate(), Qt::LeftButton);
    });
    EXPECT_EQ(Paths(), QStringList({kDetail, kAssociate, kList}));
}

TEST_F(GradeTabTest, EditRepliesOfTheService) {
    Open();
    // A name another grade holds.
    Edit(3, [&](frm회원_등급수정& d) {
        Retype(d.txt회원등급, QStringLiteral("골드"));
        Click(d, 1);
        EXPECT_EQ(boxes.shown.last(), QStringLiteral("중복된 이름이 있습니다. 확인해주세요."));
        EXPECT_TRUE(d.isVisible());
        // New bounds from the service are used by the next try before any request.
        svc.setReply(kEdit, QStringLiteral("limit확인 first[100]first last[200]last"));
        Retype(d.txt회원등급, QStringLiteral("실버"));
        Click(d, 1);
        EXPECT_EQ(boxes.shown.last(), QStringLiteral("등급기준의 범위를 확인해주세요.\r\n최저 : 101\r\n최고 : 199"));
        EXPECT_EQ(d.m_FirstT, QStringLiteral("100"));
        svc.clearRequests();
        Click(d, 1);
        EXPECT_EQ(boxes.shown.last(), QStringLiteral("등급기준의 범위를 확인해주세요.\r\n최저 : 101\r\n최고 : 199"));
        EXPECT_EQ(svc.count(kEdit), 0);
        // A limit reply without last: the error line, no message, first already taken.
        Retype(d.txt등급적용기준, QStringLiteral("150"));
        svc.setReply(kEdit, QStringLiteral("limit확인 first[120]first"));
        const qsizetype shown = boxes.shown.size();
        Click(d, 1);
        EXPECT_EQ(boxes.shown.size(), shown + 1);  // the question only
        EXPECT_EQ(d.m_FirstT, QStringLiteral("120"));
        EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("frm회원_등급수정->Save_회원등급")));
        // No marker: "실패" is a refusal, said as a failure; any other text and a 500 page tell
        // nothing (the change may have been made), and the dialog stays for another try.
        svc.setReply(kEdit, QStringLiteral("실패"));
        Click(d, 1);
        EXPECT_EQ(boxes.shown.size(), shown + 3);
        EXPECT_EQ(boxes.shown.last(), kFailed);
        svc.setReply(kEdit, QStringLiteral("??"));
        Click(d, 1);
        EXPECT_EQ(boxes.shown.last(), ToldNothing(QStringLiteral("??")));
        svc.setReply(kEdit, QStringLiteral("성공"), 500);
        Click(d, 1);
        EXPECT_EQ(boxes.shown.last(), kNoAnswerInDialog);
        EXPECT_TRUE(d.isVisible());
    });
    // The base grade: bound -1, threshold read only, no delete.
    svc.clearReplies();
    Edit(2, [&](frm회원_등급수정& d) {
        EXPECT_EQ(d.m_LevelNumT, QStringLiteral("1"));
        EXPECT_TRUE(d.txt등급적용기준->isReadOnly());
        EXPECT_EQ(d.txt등급적용기준->text(), QStringLiteral("0"));
        EXPECT_FALSE(d.CMD(0)->isEnabled());
        EXPECT_EQ(d.m_FirstT, QStringLiteral("-1"));
        svc.clearRequests();
        Click(d, 0);
        EXPECT_TRUE(svc.requests().isEmpty());
        EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("frm회원_등급수정→CMD_Click Disabled ... Quit")));
    });
    // A detail that cannot be read: nothing can be saved over the grade.
    svc.setReply(kDetail, QString(), 503);
    Edit(3, [&](frm회원_등급수정& d) {
        EXPECT_EQ(boxes.shown.last(), kFailed);
        EXPECT_FALSE(d.CMD(1)->isEnabled());
        svc.clearRequests();
        Click(d, 1);
        EXPECT_EQ(svc.count(kEdit), 0);
    });
}

// The dialogs read their markers among the service's words only, by the one rule: the word
// beside "실패", negated or inside a value is no save; the edit and the delete stay open and say
// what came, the add (a second press could make the grade twice) closes saying it.
TEST_F(GradeTabTest, TheDialogsReadTheirMarkersOutsideTheValues) {
    Open();
    Edit(3, [&](frm회원_등급수정& d) {
        for (const char* answer : {"성공 실패", "memo[성공]memo", "성공하지 못했습니다", "result[0]result 성공"}) {
            SCOPED_TRACE(answer);
            svc.setReply(kEdit, QString::fromUtf8(answer));
            Click(d, 1);
            EXPECT_EQ(boxes.shown.last(), ToldNothing(QString::fromUtf8(answer)));
            EXPECT_TRUE(d.isVisible());
        }
        for (const char* answer : {"미완료", "완료 실패", "name[완료]name"}) {
            SCOPED_TRACE(answer);
            svc.setReply(kDelete, QString::fromUtf8(answer));
            Click(d, 0);
            EXPECT_EQ(boxes.shown.last(), ToldNothing(QString::fromUtf8(answer)));
            EXPECT_TRUE(d.isVisible());
        }
        svc.clearReplies();
    });
    svc.setReply(kAdd, QStringLiteral("미완료"));
    Add([&](frm회원_등급추가& d) {
        Retype(d.txt회원등급, QStringLiteral("VIP"));
        Click(d, 0);
        EXPECT_TRUE(boxes.shown.last().startsWith(
            QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: 미완료\r\n")));
        EXPECT_FALSE(d.isVisible());
    });
    svc.clearReplies();
    EXPECT_EQ(Grid().MaxRows(), 4);
}

TEST_F(GradeTabTest, AssociateRatesFromTheGridAndBackAsOneText) {
    Open();
    svc.clearRequests();
    Edit(1, [&](frm회원_등급수정& d) {
        EXPECT_TRUE(d.m_NumT.isEmpty());
        EXPECT_EQ(d.txt회원등급->text(), QStringLiteral("준회원"));
        EXPECT_EQ(d.TypedRates(), (Rates{"2", "1", "1.5", "1", "0.5", "1", "0", "0", "0"}));
        EXPECT_TRUE(d.txt등급적용기준->text().isEmpty());
        EXPECT_TRUE(d.txt등급적용기준->isReadOnly());
        EXPECT_FALSE(d.CMD(0)->isEnabled());
        Retype(d.txt회원등급, QStringLiteral("바뀐이름"));
        // A rate box takes no text that would rewrite the other rates.
        Retype(d.txt현금적립[2], QStringLiteral("1]cash3 card3[50"));
        EXPECT_EQ(d.txt현금적립[2]->text(), QStringLiteral("0"));
        // A page tells nothing, also one holding "실패".
        Retype(d.txt현금적립[2], QStringLiteral("1"));
        svc.setReply(kAssociateEdit, QStringLiteral("<b>권한 없음</b> 저장 실패"));
        Click(d, 1);
        EXPECT_EQ(boxes.shown.last(), ToldNothing(QStringLiteral("<b>권한 없음</b> 저장 실패")));
        svc.clearReplies();
    });
    // Any text without "성공" is the service's own, whatever words it holds (a database's
    // message too); one that tells nothing (empty, an HTML page, a 3xx or 5xx) says so. The save
    // sets all nine rates, so it is offered again after each and posts again.
    const QString page = QString::fromUtf8(testsvc::kStackPages[0].body);
    const QString deadlock = QStringLiteral("Deadlock found when trying to get lock; try restarting transaction");
    const struct {
        const char* name;
        testsvc::Reply reply;
        QString shown;
    } answers[] = {
        {"a text without \"실패\"", testsvc::Reply::text(QStringLiteral("적립률 범위 초과")), QStringLiteral("적립률 범위 초과")},
        {"a text of an error", testsvc::Reply::text(QStringLiteral("적립률 저장 오류")), QStringLiteral("적립률 저장 오류")},
        {"a database's message", testsvc::Reply::text(deadlock), deadlock},
        {"500", testsvc::Reply::text(QString(), 500), kNoAnswerInDialog},
        {"empty 200", testsvc::Reply::text(QStringLiteral(" \n")), kNoAnswerInDialog},
        {"fatal error page", testsvc::Reply::text(QString::fromLatin1(testsvc::kFatalPage)),
         ToldNothing(QString::fromLatin1(testsvc::kFatalPage))},
        {"Laravel's page", testsvc::Reply::text(page), ToldNothing(page)},
        {"303", testsvc::Reply::text(QStringLiteral("Moved"), 303), kNoAnswerInDialog},
    };
    for (const auto& a : answers) {
        Edit(1, [&](frm회원_등급수정& d) {
            svc.setReply(kAssociateEdit, a.reply);
            svc.clearRequests();
            for (int press = 1; press <= 2; ++press) {
                Click(d, 1);
                EXPECT_EQ(boxes.shown.last(), a.shown) << a.name;
                EXPECT_TRUE(d.isVisible()) << a.name;
                EXPECT_TRUE(d.CMD(1)->isEnabled()) << a.name;
                EXPECT_EQ(svc.count(kAssociateEdit), press) << a.name;
            }
        });
    }
    svc.clearReplies();
    Edit(1, [&](frm회원_등급수정& d) {
        Retype(d.txt현금적립[2], QStringLiteral("1"));
        Retype(d.txt카드적립[0], QString());
        Click(d, 1);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(svc.lastRequest(kAssociateEdit).field(QStringLiteral("Nomembert")),
              QStringLiteral("cash[2]cash card[0]card cashcard[1.5]cashcard cash2[1]cash2 card2[0.5]card2 "
                             "cashcard2[1]cashcard2 cash3[1]cash3 card3[0]card3 cashcard3[0]cashcard3"));
    EXPECT_EQ(svc.lastRequest(kAssociateEdit).fieldNames(), QStringList({"ID", "PassWord", "Nomembert"}));
    EXPECT_EQ(Grid().Text(5, 1), QStringLiteral("0"));
    EXPECT_EQ(Grid().Text(10, 1), QStringLiteral("1"));
    EXPECT_EQ(Grid().Text(3, 1), QStringLiteral("준회원"));
}

// A refusal as long as a whole page is shown cut, in a real box that fits the screen with its
// 확인 on it.
TEST_F(GradeTabTest, AssociateRefusalOfAWholePageFitsTheScreen) {
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("적립률 범위 초과 안내 %1번째 줄: 매장 포장 배달 적립률을 다시 정해 주십시오").arg(i);
    const QString page = lines.join(QStringLiteral("\r\n"));
    Open();
    Edit(1, [&](frm회원_등급수정& d) {
        svc.setReply(kAssociateEdit, page);
        // Real boxes: the question answered Yes, the refusal measured and closed.
        const MsgBoxHook hook = CurrentMsgBoxHook();
        SetMsgBoxHook(nullptr);
        QString shown;
        QRect box, ok, screen;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!m || !m->isVisible()) return;
            if (m->button(QMessageBox::Yes)) {
                QTest::mouseClick(m->button(QMessageBox::Yes), Qt::LeftButton);
                return;
            }
            timer.stop();
            shown = m->text();
            box = m->frameGeometry();
            QAbstractButton* b = m->button(QMessageBox::Ok);
            ok = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
            screen = m->screen()->availableGeometry();
            QTest::mouseClick(b, Qt::LeftButton);
        });
        timer.start();
        Click(d, 1);
        SetMsgBoxHook(hook);
        EXPECT_TRUE(page.startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("…")));
        EXPECT_LE(shown.count(QLatin1Char('\n')), grades::kShownReplyLines - 1);
        EXPECT_LE(box.height(), screen.height()) << "box " << box.height() << " px on a screen of " << screen.height();
        EXPECT_TRUE(screen.contains(ok)) << "확인 at " << ok.y() << " on a screen of " << screen.height();
        EXPECT_TRUE(d.isVisible());
    });
}

TEST_F(GradeTabTest, AddThenDeleteTheUnusedGradeButNotTheUsedOne) {
    Open();
    svc.clearRequests();
    Add([&](frm회원_등급추가& d) {
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("회원 등급 추가"));
        EXPECT_EQ(d.lbl등급적용기준->text(), QStringLiteral("20001 이상"));
        EXPECT_TRUE(d.CMD(0)->isEnabled());
        // A blank name: nothing filled, nothing sent.
        Retype(d.txt회원등급, QStringLiteral("   "));
        Click(d, 0);
        EXPECT_EQ(boxes.shown.last(), QStringLiteral("회원등급명은 빈칸이 될수없습니다."));
        EXPECT_TRUE(d.txt현금적립[0]->text().isEmpty());
        // A threshold below the highest.
        Retype(d.txt회원등급, QStringLiteral(" VIP "));
        Retype(d.txt등급적용기준, QStringLiteral("100"));
        Click(d, 0);
        EXPECT_EQ(boxes.shown.last(), QStringLiteral("등급적용기준을 확인해주세요."));
        EXPECT_EQ(d.lbl등급적용기준->text(), QStringLiteral("20001이상"));
        EXPECT_EQ(d.txt등급적용기준->text(), QStringLiteral("100"));
        EXPECT_EQ(d.TypedRates(), Rates({"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
        // A taken name.
        Retype(d.txt회원등급, QStringLiteral("골드"));
        Retype(d.txt등급적용기준, QString());
        Click(d, 0);
        EXPECT_EQ(boxes.shown.last(), QStringLiteral("존재하는 회원등급명입니다. 다른 이름을 이용해주세요."));
        EXPECT_EQ(d.txt등급적용기준->text(), QStringLiteral("20001"));
        Retype(d.txt회원등급, QStringLiteral(" VIP "));
        Retype(d.txt현금적립[0], QStringLiteral("10"));
        Click(d, 0);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Paths(), QStringList({kAddLoad, kAdd, kAdd, kAdd, kList, kAssociate, kList}));
    EXPECT_EQ(svc.lastRequest(kAdd).field(QStringLiteral("levelname")), QStringLiteral(" VIP "));
    EXPECT_EQ(svc.lastRequest(kAdd).field(QStringLiteral("point")), QStringLiteral("20001"));
    ASSERT_EQ(Grid().MaxRows(), 5);
    EXPECT_EQ(Grid().Text(3, 5), QStringLiteral(" VIP "));
    EXPECT_EQ(Grid().Text(4, 5), QStringLiteral("10"));
    EXPECT_EQ(gMemberLevelNames.size(), 4);

    // 실버 is held by a member.
    Edit(3, [&](frm회원_등급수정& d) {
        Click(d, 0);
        EXPECT_EQ(boxes.shown.last(), QStringLiteral("해당등급을 사용하고있는 멤버가 있습니다. 삭제불가!"));
        EXPECT_TRUE(d.isVisible());
        svc.setReply(kDelete, QStringLiteral("삭제 완료"), 500);
        Click(d, 0);
        EXPECT_EQ(boxes.shown.last(), kNoAnswerInDialog);
        EXPECT_TRUE(d.isVisible());
        svc.setReply(kDelete, QStringLiteral("실패"));
        Click(d, 0);
        EXPECT_EQ(boxes.shown.last(), QStringLiteral("에러! 다시 시도해주세요!"));
        // An answer with no word of the dialog's tells nothing: the grade may be gone.
        svc.setReply(kDelete, QStringLiteral("에러"));
        Click(d, 0);
        EXPECT_EQ(boxes.shown.last(), ToldNothing(QStringLiteral("에러")));
        svc.clearReplies();
    });
    const qsizetype shown = boxes.shown.size();
    Edit(5, [&](frm회원_등급수정& d) {
        Click(d, 0);  // at once, no question
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(boxes.shown.size(), shown);
    EXPECT_EQ(Body(kDelete), QStringLiteral("ID=demo&PassWord=demo1234&levelnumt=4&numt=5000"));
    EXPECT_EQ(Grid().MaxRows(), 4);
    EXPECT_EQ(gMemberLevelNames, QStringList({"일반", "실버", "골드"}));
}

TEST_F(GradeTabTest, AClickWhileASaveWaitsSendsNothingMore) {
    const auto shop = [this](const testsvc::Request& r) { return svc.shop().handle(r); };
    Open();
    svc.clearRequests();
    int held = 0;
    Edit(3, [&](frm회원_등급수정& d) {
        boxes.shown.clear();
        // "삭 제", "수 정" again and the close label while the change waits for its answer.
        testsvc::HoldFirstReply(
            svc, kEdit,
            [&] {
                ++held;
                Click(d, 0);
                Click(d, 1);
                QTest::mouseClick(d.lblTerminate(), Qt::LeftButton);
                EXPECT_TRUE(d.isVisible());
            },
            shop);
        Click(d, 1);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(boxes.shown, QStringList({kAsk}));
    });
    EXPECT_EQ(held, 1);
    EXPECT_EQ(svc.count(kEdit), 1);
    EXPECT_EQ(svc.count(kDelete), 0);

    svc.clearRequests();
    Add([&](frm회원_등급추가& d) {
        boxes.shown.clear();
        Retype(d.txt회원등급, QStringLiteral("VIP"));
        testsvc::HoldFirstReply(
            svc, kAdd,
            [&] {
                ++held;
                Click(d, 0);
                QTest::keyClick(d.txt회원등급, Qt::Key_Return);
            },
            shop);
        Click(d, 0);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(boxes.shown, QStringList({QStringLiteral("회원등급을 생성 하시겠습니까?")}));
    });
    EXPECT_EQ(held, 2);
    EXPECT_EQ(svc.count(kAdd), 1);
}

TEST_F(GradeTabTest, AddPressedWhileTheTabLoadsDoesNothingAndTheNewGradeStaysListed) {
    Open();
    Click(*t, settings_tabs::k기본설정);
    // The tab opened again: "등급 추가" pressed while its list is being read opens nothing, so no
    // grade is added under a read that would then show the list without it.
    int dialogs = -1;
    testsvc::HoldFirstReply(
        svc, kList,
        [&] {
            memberlist::DialogWatcher during;
            Click(*t, 4);
            dialogs = during.nothingOpened() ? 0 : 1;
        },
        [this](const testsvc::Request& r) { return svc.shop().handle(r); });
    svc.clearRequests();
    Click(settings_tabs::k등급설정);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(svc.count(kAddLoad), 0);
    ASSERT_EQ(Grid().MaxRows(), 4);
    // Added once the tab has loaded, the grade is in the list that follows.
    AddGrade(QStringLiteral("VIP"));
    EXPECT_EQ(Grid().MaxRows(), 5);
    EXPECT_EQ(gMemberLevelNames.size(), 4);
}

TEST_F(GradeTabTest, ANewGradeWithoutAnAnswerIsNotOfferedAgain) {
    testenv::ScopedTimeouts timeouts;
    timeouts.path(kAdd, 500);
    svc.setFaultDelayMs(2000);
    Open();
    svc.setFault(kAdd, testsvc::Fault::DelayPastTimeout, -1);
    svc.clearRequests();
    Add([&](frm회원_등급추가& d) {
        Retype(d.txt회원등급, QStringLiteral("VIP"));
        Click(d, 0);
        // The grade may have been made: the dialog is gone with the word that no answer came.
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(
            boxes.shown.last(),
            QStringLiteral(
                "서버의 응답을 받지 못했습니다.\r\n등급 목록을 다시 불러옵니다. 새 등급이 추가되었는지 목록에서 확인해주세요."));
    });
    EXPECT_EQ(svc.count(kAdd), 1);
    // The list read again shows it: it was made.
    EXPECT_EQ(Paths().mid(Paths().size() - 2), QStringList({kAssociate, kList}));
    ASSERT_EQ(Grid().MaxRows(), 5);
    EXPECT_EQ(Grid().Text(3, 5), QStringLiteral("VIP"));
}

TEST_F(GradeTabTest, AFailedListKeepsTheNamesAndRows) {
    Open();
    svc.setReply(kList, QString(), 500);
    Add([&](frm회원_등급추가& d) { QTest::mouseClick(d.lblTerminate(), Qt::LeftButton); });
    EXPECT_EQ(boxes.shown.last(), kFailed);
    EXPECT_EQ(gMemberLevelNames, QStringList({"일반", "실버", "골드"}));
    EXPECT_EQ(Grid().MaxRows(), 4);
    EXPECT_EQ(Grid().Text(3, 4), QStringLiteral("골드"));
    // A list that came without records empties them.
    svc.setReply(kList, QStringLiteral("없음"));
    t->Load_등급();
    EXPECT_TRUE(gMemberLevelNames.isEmpty());
    EXPECT_EQ(Grid().MaxRows(), 1);
    // Both replies empty: the associate row alone, its rates empty.
    svc.setReply(kAssociate, QString());
    t->Load_등급();
    ASSERT_EQ(Grid().MaxRows(), 1);
    EXPECT_EQ(Grid().Text(3, 1), QStringLiteral("준회원"));
    EXPECT_TRUE(Grid().Text(4, 1).isEmpty());
    EXPECT_EQ(Grid().Text(14, 1), QStringLiteral("→"));
}

TEST_F(GradeTabTest, AutomaticGradeClicksPostOnceAndReload) {
    Open();
    svc.clearRequests();
    t->chk자동업그레이드->click();  // cleared by the user
    EXPECT_EQ(Paths(), QStringList({kAuto, kCheck}));
    EXPECT_EQ(Body(kAuto), QStringLiteral("ID=demo&PassWord=demo1234&CheckT1=upgrade&CheckT2=N"));
    EXPECT_FALSE(t->chk자동업그레이드->isChecked());
    EXPECT_FALSE(t->chk자동다운그레이드->isEnabled());
    EXPECT_FALSE(t->m_EventPrevent);

    // The service changed its values: the reload sets the boxes and posts nothing.
    svc.shop().with([](ShopData& d) {
        d.settings["fn:AutoUpgrade"] = "Y";
        d.settings["fn:AutoDowngrade"] = "Y";
        d.settings["fn:AutoLevelSetting"] = "1";
        d.settings.remove("fn:AutoLevelDay");
    });
    svc.clearRequests();
    t->Load_그레이드설정();
    EXPECT_EQ(Paths(), QStringList({kCheck}));
    EXPECT_TRUE(t->chk자동업그레이드->isChecked());
    EXPECT_TRUE(t->chk자동다운그레이드->isChecked());
    EXPECT_EQ(t->cob그레이드->currentText(), QStringLiteral("총방문횟수"));
    EXPECT_EQ(t->txt일간->text(), QStringLiteral("30"));

    t->chk자동다운그레이드->click();
    EXPECT_EQ(Body(kAuto), QStringLiteral("ID=demo&PassWord=demo1234&CheckT1=downgrade&CheckT2=N"));
    EXPECT_EQ(svc.shop().with([](ShopData& d) { return d.settings["fn:AutoDowngrade"]; }), QStringLiteral("N"));
    // Up off and down on: down shows ticked but disabled; a reply without zzimYN changes nothing.
    svc.setReply(kCheck, QStringLiteral("zzimYN[N]zzimYN AutoUpgrade[N]AutoUpgrade AutoDowngrade[Y]AutoDowngrade"));
    t->Load_그레이드설정();
    EXPECT_FALSE(t->chk자동업그레이드->isChecked());
    EXPECT_TRUE(t->chk자동다운그레이드->isChecked());
    EXPECT_FALSE(t->chk자동다운그레이드->isEnabled());
    svc.setReply(kCheck, QString());
    t->Load_그레이드설정();
    EXPECT_TRUE(t->chk자동다운그레이드->isChecked());

    svc.clearRequests();
    t->CMD_Click(5);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("준비 중 ..."));
    EXPECT_TRUE(svc.requests().isEmpty());
}
