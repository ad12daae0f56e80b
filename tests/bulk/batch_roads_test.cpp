// The batch registration along the two roads: its opening read, its list read and both runs
// with their answer held back while the user clicks everything (the close label is the one
// control that acts: it stops a run after the row in flight), and each run's row against a late,
// a refused and an error-page answer.
#include "bulk/bulk_fixture.h"
#include "common/roads.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_misc.h"

using namespace bulktest;

namespace {
// A 200 answer of text.
HttpReply Answered(const QString& text) {
    HttpReply r;
    r.status = 200;
    r.text = text;
    return r;
}
const QString kFailed = RetryLaterText();

class BatchRoadTest : public BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        MainWindow().SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);
        MainWindow().Loop_Timer()->stop();
    }
    // The dialog with two rows of a file, both ticked.
    ScreenBase* TwoTicked() {
        Open();
        UseFile({Row(Phone(1)), Row(Phone(2))});
        Command(0);
        QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
        return dlg.get();
    }
    // A phone of its own for every dialog, so each books afresh.
    static QString PhoneOf(int dialog, int row) {
        return QStringLiteral("0105%1%2").arg(dialog, 5, 10, QLatin1Char('0')).arg(row, 2, 10, QLatin1Char('0'));
    }
    QString Phone(int row) const { return PhoneOf(opened, row); }
    void Open() {
        ++opened;
        BatchTest::Open();
    }
    int JoinMessages(const QString& phone) {
        return svc.shop().with([&](ShopData& d) { return d.settings.value(QStringLiteral("joinMessage:") + phone).toInt(); });
    }
    int opened = 0;
};
}  // namespace

TEST_F(BatchRoadTest, TheWaitRoad) {
    const auto command = [](int i) { return [i](ScreenBase& s) { QTest::mouseClick(s.CMD(i), Qt::LeftButton); }; };
    const auto alive = [this](ScreenBase* s) {
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(dlg->CurrentWork(), frm회원_일괄등록::Work::None);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(dlg->CMD(i)->isEnabled()) << i;
    };
    // The close label pressed in the wait stopped the run after the row in flight, and the
    // counter says how far it came.
    const auto stoppedAfterOne = [&, alive](const char* path) {
        return [&, alive, path](ScreenBase* s) {
            alive(s);
            EXPECT_EQ(svc.count(QString::fromLatin1(path)), 1);
            EXPECT_EQ(Counter(), batch::RunProgressText(1, 2));
            EXPECT_EQ(Grid().Value(batch::colDone, 1), QStringLiteral("1"));
            EXPECT_TRUE(Grid().Value(batch::colRemark, 2).isEmpty());
        };
    };
    const roads::WaitCase cases[] = {
        {QStringLiteral("일괄등록 opening"), QString::fromLatin1(kPhones),
         [&] {
             ++opened;
             dlg = std::make_unique<frm회원_일괄등록>();
             dlg->m_FirstActivated = true;
             return dlg.get();
         },
         [](ScreenBase& s) {
             s.show();
             testenv::WaitFor([&] { return !s.m_FirstActivated; });
         },
         alive},
        {QStringLiteral("일괄등록 준회원 검색"), QString::fromLatin1(kSearch),
         [&] {
             Open();
             return dlg.get();
         },
         command(1),
         [&, alive](ScreenBase* s) {
             alive(s);
             EXPECT_EQ(Grid().MaxRows(), 60);
         }},
        {QStringLiteral("일괄등록 준회원 등록"), QString::fromLatin1(kRegister), [&] { return TwoTicked(); }, command(2),
         stoppedAfterOne(kRegister)},
        {QStringLiteral("일괄등록 준회원 등록: the balance after it"), QString::fromLatin1(kBalance), [&] { return TwoTicked(); },
         command(2),
         [&, alive](ScreenBase* s) {
             alive(s);
             EXPECT_EQ(svc.count(QString::fromLatin1(kRegister)), 2);
             EXPECT_EQ(MainWindow().lbl남은문자(0)->text(), FormatThousands(svc.shop().data().smsBalance / 15));
         }},
        {QStringLiteral("일괄등록 가입문자 보내기"), QString::fromLatin1(kJoin), [&] { return TwoTicked(); }, command(3),
         stoppedAfterOne(kJoin)},
    };
    roads::WaitFigures figures;
    for (const roads::WaitCase& c : cases) {
        svc.clearReplies();
        svc.clearRequests();
        roads::WalkWaitRoad(svc, c, figures);
    }
    roads::ExpectNothingActed(figures, int(std::size(cases)), "batch");
}

TEST_F(BatchRoadTest, TheOutcomeRoad) {
    const auto command = [](int i) { return [i](ScreenBase& s) { QTest::mouseClick(s.CMD(i), Qt::LeftButton); }; };
    const auto one = [this] {
        Open();
        UseFile({Row(Phone(1), QStringLiteral("500"))});
        Command(0);
        ClickCell(batch::colTick, 1);
        return dlg.get();
    };
    // What the shop holds of the rows of the dialogs opened so far.
    const auto registered = [this](testsvc::TestService&) {
        int n = 0;
        for (int i = 1; i <= opened; ++i) n += Members(PhoneOf(i, 1));
        return n;
    };
    const auto charged = [this](testsvc::TestService&) {
        int n = 0;
        for (int i = 1; i <= opened; ++i) n += JoinMessages(PhoneOf(i, 1));
        return n;
    };
    const roads::OutcomeCase cases[] = {
        {QStringLiteral("일괄등록 준회원 등록"),
         QString::fromLatin1(kRegister),
         one,
         command(2),
         registered,
         {QStringLiteral("성공")},
         {},
         {},
         QStringLiteral("성공")},
        {QStringLiteral("일괄등록 가입문자 보내기"),
         QString::fromLatin1(kJoin),
         one,
         command(3),
         charged,
         {QStringLiteral("성공")},
         {},
         {},
         QStringLiteral("성공")},
    };
    roads::WalkOutcomeRoads(svc, std::vector(std::cbegin(cases), std::cend(cases)), "batch");
}

// How each answer to a join message leaves its row: a row that may have been charged is marked
// and unticked, one that never reached the service stays ticked for a rerun.
TEST_F(BatchRoadTest, AJoinMessagesRowAfterEachAnswer) {
    testsvc::Reply drop;
    drop.drop = true;
    const struct {
        const char* name;
        std::function<void()> spoil;
        QString remark;
        bool ticked;
        int charged;
    } cases[] = {
        {"answered", [] {}, QStringLiteral("전송 성공"), true, 1},
        {"refused", [&] { svc.setReply(kJoin, QStringLiteral("전송 실패")); }, QStringLiteral("전송 실패"), true, 0},
        {"already joined", [&] { svc.setReply(kJoin, QStringLiteral("이미가입")); }, QStringLiteral("전송않음 - 이미가입"), true, 0},
        // No verdict: neither "성공" nor a refusal, after charging or not.
        {"an answer without a verdict", [&] { svc.setReply(kJoin, QStringLiteral("잔액 부족")); },
         batch::UnknownRemark(Answered(QStringLiteral("잔액 부족"))), false, 0},
        {"charged, then \"OK\"", [&] { svc.setFault(kJoin, testsvc::Fault::NoWord); },
         batch::UnknownRemark(Answered(QString::fromLatin1(testsvc::kNoWordBody))), false, 1},
        {"charged, then a warning page", [&] { svc.setFault(kJoin, testsvc::Fault::WarningPage); },
         batch::UnknownRemark(Answered(QString::fromLatin1(testsvc::kWarningPage))), false, 1},
        {"charged, then an error page", [&] { svc.setFault(kJoin, testsvc::Fault::Status500); }, batch::UnknownRemark(), false, 1},
        {"charged, then dropped", [&] { svc.setFault(kJoin, testsvc::Fault::DropBeforeReply); }, batch::UnknownRemark(), false, 1},
        {"never reached", [&] { gServerBaseUrl = QStringLiteral("http://127.0.0.1:9"); }, kFailed, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        UseFile({Row(Phone(1))});
        Command(0);
        ClickCell(batch::colTick, 1);
        c.spoil();
        boxes.shown.clear();
        Command(3);
        gServerBaseUrl = svc.baseUrl();
        svc.clearReplies();
        svc.clearFaults();
        EXPECT_EQ(Grid().Value(batch::colRemark, 1), c.remark);
        EXPECT_EQ(Grid().Value(batch::colTick, 1), c.ticked ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(JoinMessages(Phone(1)), c.charged);
        // The box says what came: no answer, or one that did not say whether the message went.
        const bool answered = c.remark != batch::UnknownRemark();
        EXPECT_EQ(boxes.shown,
                  c.ticked ? QStringList()
                           : QStringList{batch::UnknownRunText(batch::Action::JoinMessage, answered ? 0 : 1, answered ? 1 : 0)});
    }
}
