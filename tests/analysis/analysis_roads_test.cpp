// The analysis screens along the two roads: every command that sends (and every opening that
// reads) walked with its answer held back while the user clicks everything else, and every
// targeted send against a late, a refused and an error-page answer.
#include <QDateEdit>

#include "analysis/analysis_fixture.h"
#include "analysis/ui/frm_cycle_analysis.h"
#include "analysis/ui/frm_cycle_result.h"
#include "analysis/ui/frm_multi_analysis.h"
#include "analysis/ui/frm_multi_result.h"
#include "analysis/ui/frm_theme_analysis.h"
#include "analysis/ui/frm_theme_result.h"
#include "bulk/ui/frm_referral_detail.h"
#include "common/roads.h"

using analysistest::AnalysisTest;

namespace {
const QString kCycle = QStringLiteral("/vbPHP/MemberAnalyzeLoading3.php");
const QString kMulti = QStringLiteral("/vbPHP/MemberAnalyzeLoading2.php");
const QString kTheme = QStringLiteral("/vbPHP/MemberAnalyzeLoading1.php");
const QString kSearch = QStringLiteral("/program/SearchMember1.php");
const QString kReferrals = QStringLiteral("/vbPHP/MemberAnalyzeLoadingRecommend.php");
const QString kSend = QStringLiteral("/program/sendCouponSMS.php");
const QString kBalance = QStringLiteral("/program/alramsavingLoading.php");

// n members marked <menubrrs>, numbered from 4001 (the shop's analysis members, 4001 with
// referrals).
QString Marked(int n) {
    QString out = QStringLiteral("있어");
    for (int i = 0; i < n; ++i)
        out += QStringLiteral("<menubrrs>num[%1]num name[회원%1]name level[일반]level phone[010-3000-%1]phone sex[남]sex "
                              "age[40]age birthdays[02.02]birthdays memo[메모]memo</menubrrs>")
                   .arg(4001 + i);
    return out;
}
testsvc::Handler Answer(const QString& body) {
    return [body](const testsvc::Request&) { return testsvc::Reply::text(body); };
}

class AnalysisRoadTest : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        svc.shop().with([](ShopData& d) { d.smsBalance = 1000000; });  // enough for every answer of the road
    }
    // Every case starts from a main window without screens.
    void Fresh() {
        MainWindow().UnloadScreens();
        Settle();
    }
    frm주기분석* Cycle() { return dynamic_cast<frm주기분석*>(MainWindow().LoadedScreen(4)); }
    frm멀티분석* Criteria() { return dynamic_cast<frm멀티분석*>(MainWindow().LoadedScreen(3)); }
    template <class S>
    S* Child() {
        return MainWindow().LoadedChildScreen<S>();
    }

    // The screens a case starts from: a bar screen opened afresh, ...
    template <class S>
    S* FromBar(int i) {
        Fresh();
        ClickBar(i);
        return dynamic_cast<S*>(MainWindow().LoadedScreen(i));
    }
    // ... or a result screen with members, a message typed.
    frm주기분석_결과* CycleMembers() {
        Click(FromBar<frm주기분석>(4)->ListButton(2, 2, 6));  // every woman with an age
        return Ready(Child<frm주기분석_결과>());
    }
    frm멀티분석_결과* MultiMembers() {
        ClickCmd(*FromBar<frm멀티분석>(3), 0);
        return Ready(Child<frm멀티분석_결과>());
    }
    // The whole shop, or the members of `reply`.
    frm테마분석_결과* ThemeMembers(const QString& reply = QString()) {
        if (!reply.isEmpty()) svc.setReply(kTheme, reply);
        ClickCmd(*FromBar<frm테마분석>(2), 0);
        svc.setHandler(kTheme, [this](const testsvc::Request& q) { return svc.shop().handle(q); });
        return Ready(Child<frm테마분석_결과>());
    }
    template <class S>
    S* Ready(S* s) {
        if (s) s->SetMessageText(QStringLiteral("이번 주 할인"));
        return s;
    }
    frm추천인원_상세보기* ReferralsOf4001() {
        ClickCmd(*ThemeMembers(Marked(3)), 3);
        return Child<frm추천인원_상세보기>();
    }

    ScopedMsgBoxAnswers boxes{true};
    QString LastBox() const { return boxes.shown.value(boxes.shown.size() - 1); }
};

}  // namespace

// Every command of the analysis screens that sends, and every opening that reads: nothing the
// user does meanwhile acts, nothing else goes out, nothing crashes, and the answer is shown.
TEST_F(AnalysisRoadTest, TheWaitRoad) {
    const QString found77 = QStringLiteral("있어 visitcycle1countsex1[77]visitcycle1countsex1");
    const auto shows77 = [this](ScreenBase* s) {
        ASSERT_TRUE(s);
        EXPECT_EQ(Cycle()->ListText(1, 2, 0)->text(), QStringLiteral("77"));
    };
    const auto succeeded = [this](ScreenBase* s) {
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(LastBox(), QStringLiteral("성공!"));
    };
    const auto rows = [](int n) {
        return [n](ScreenBase* s) {
            auto* r = dynamic_cast<AnalysisResultScreen*>(s);
            ASSERT_TRUE(r);
            EXPECT_TRUE(r->isVisible());
            EXPECT_EQ(r->SPR0->MaxRows(), n);
            EXPECT_EQ(r->PickedCount(), n);
        };
    };
    const auto multiRows = [this](ScreenBase*) {
        ASSERT_TRUE(Child<frm멀티분석_결과>());
        EXPECT_EQ(Child<frm멀티분석_결과>()->SPR0->MaxRows(), 2);
    };
    const auto themeRows = [this](int n) {
        return [this, n](ScreenBase*) {
            ASSERT_TRUE(Child<frm테마분석_결과>());
            EXPECT_EQ(Child<frm테마분석_결과>()->SPR0->MaxRows(), n);
        };
    };
    const auto referrals = [this](ScreenBase*) {
        frm추천인원_상세보기* list = Child<frm추천인원_상세보기>();
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->SPR0->MaxRows(), 10);
    };
    const auto send = [](int cmd) { return [cmd](ScreenBase& s) { ClickCmd(s, cmd); }; };

    const roads::WaitCase cases[] = {
        {QStringLiteral("주기분석 opening"), kCycle,
         [&] {
             FromBar<frm주기분석>(4);
             ClickBar(2);  // another screen; coming back reads again
             return Cycle();
         },
         [](ScreenBase&) { ClickBar(4); }, shows77, Answer(found77)},
        {QStringLiteral("주기분석 검색 하기"), kCycle, [&] { return FromBar<frm주기분석>(4); }, send(0), shows77, Answer(found77)},
        {QStringLiteral("주기분석_결과 전송 하기"), kSend, [&] { return CycleMembers(); }, send(1), succeeded},
        {QStringLiteral("멀티분석 검색하기"), kMulti, [&] { return FromBar<frm멀티분석>(3); }, send(0), multiRows,
         Answer(Marked(2))},
        {QStringLiteral("멀티분석_결과 검색 하기"), kMulti, [&] { return MultiMembers(); }, send(1), rows(2), Answer(Marked(2))},
        {QStringLiteral("멀티분석_결과 전송 하기: balance"), kBalance, [&] { return MultiMembers(); }, send(2), succeeded},
        {QStringLiteral("멀티분석_결과 전송 하기: send"), kSend, [&] { return MultiMembers(); }, send(2), succeeded},
        {QStringLiteral("테마분석 전체 회원"), kTheme, [&] { return FromBar<frm테마분석>(2); }, send(0), themeRows(3),
         Answer(Marked(3))},
        {QStringLiteral("테마분석 준 회 원"), kSearch, [&] { return FromBar<frm테마분석>(2); }, send(10), themeRows(2),
         Answer(Marked(2))},
        {QStringLiteral("테마분석_결과 검색 하기"), kTheme, [&] { return ThemeMembers(); }, send(1), rows(4), Answer(Marked(4))},
        {QStringLiteral("테마분석_결과 신규회원 (a long run: \"X\" and the logout stop it)"), kTheme,
         [&] {
             frm테마분석_결과* r = ThemeMembers();
             r->기간[0]->setDate(QDate::currentDate().addDays(-30));
             r->기간[1]->setDate(QDate::currentDate());
             return r;
         },
         [](ScreenBase& s) {
             auto& r = dynamic_cast<frm테마분석_결과&>(s);
             r.cob테마->setCurrentIndex(2);
             emit r.cob테마->activated(2);
         },
         [this](ScreenBase* s) {
             ASSERT_TRUE(s);
             EXPECT_TRUE(s->isVisible());
             EXPECT_EQ(LastBox(), QStringLiteral("검색을 중지했습니다."));
             int days = 0;
             for (const testsvc::Request& q : svc.requests(kTheme)) days += q.field("SettingText1") == QStringLiteral("2");
             EXPECT_EQ(days, 1);
             EXPECT_TRUE(MainWindow().IsSignedIn());
         },
         Answer(Marked(1))},
        {QStringLiteral("테마분석_결과 전송 하기: balance"), kBalance, [&] { return ThemeMembers(); }, send(2), succeeded},
        {QStringLiteral("테마분석_결과 전송 하기: send"), kSend, [&] { return ThemeMembers(); }, send(2), succeeded},
        {QStringLiteral("추천인원_상세보기 opening"), kReferrals, [&] { return ThemeMembers(Marked(3)); }, send(3), referrals},
        {QStringLiteral("추천인원_상세보기 opening again"), kReferrals, [&] { return ReferralsOf4001(); },
         [this](ScreenBase&) { ClickCmd(*Child<frm테마분석_결과>(), 3); }, referrals},
        {QStringLiteral("추천인원_상세보기 검색 하기"), kReferrals, [&] { return ReferralsOf4001(); }, send(1), referrals},
    };
    roads::WaitFigures figures;
    for (const roads::WaitCase& c : cases) {
        svc.clearReplies();  // the shop answers, and no hold of the case before is left
        svc.clearRequests();
        roads::WalkWaitRoad(svc, c, figures);
    }
    EXPECT_GE(figures.interferences, 20 * figures.cases);
    roads::ExpectNothingActed(figures, int(std::size(cases)), "analysis");
}

// "검색하기" of the criteria screen pressed while the result screen's send waits: neither the
// bar nor the button acts, the result screen is the one that sent, and it shows the outcome.
TEST_F(AnalysisRoadTest, TheCriteriaSearchWhileTheResultSendsDoesNothing) {
    frm멀티분석_결과* r = MultiMembers();
    ASSERT_NE(r, nullptr);
    const QPointer<frm멀티분석_결과> sending = r;
    const int queries = svc.count(kMulti);
    testsvc::HoldFirstReply(
        svc, kSend,
        [&] {
            ClickBar(3);
            QTest::mouseClick(Criteria()->CMD(0), Qt::LeftButton);
        },
        [this](const testsvc::Request& q) { return svc.shop().handle(q); });
    ClickCmd(*r, 2);
    Settle();
    ASSERT_TRUE(sending);
    EXPECT_EQ(Child<frm멀티분석_결과>(), sending.data());
    EXPECT_EQ(svc.count(kMulti), queries);
    EXPECT_EQ(LastBox(), QStringLiteral("성공!"));
    EXPECT_EQ(svc.shop().data().smsSends.size(), 1);
}

// The three targeted sends against every answer of the outcome road: each takes only the
// service's "성공"; an answer that tells nothing is said to be unknown and a press again books
// nothing.
TEST_F(AnalysisRoadTest, TheOutcomeRoad) {
    const auto sends = [](testsvc::TestService& s) { return int(s.shop().data().smsSends.size()); };
    const auto send = [](int cmd) { return [cmd](ScreenBase& s) { ClickCmd(s, cmd); }; };
    const QStringList sent = {QStringLiteral("성공!")};
    const auto sendCase = [&](const QString& name, std::function<ScreenBase*()> open, int cmd) {
        return roads::OutcomeCase{name, kSend, std::move(open), send(cmd), sends, sent, {}, {}, QStringLiteral("성공")};
    };
    const roads::OutcomeCase cases[] = {
        sendCase(
            QStringLiteral("주기분석_결과 전송 하기"), [&] { return CycleMembers(); }, 1),
        sendCase(
            QStringLiteral("멀티분석_결과 전송 하기"), [&] { return MultiMembers(); }, 2),
        sendCase(
            QStringLiteral("테마분석_결과 전송 하기"), [&] { return ThemeMembers(); }, 2),
    };
    roads::WalkOutcomeRoads(svc, std::vector(std::cbegin(cases), std::cend(cases)), "analysis");
}

// The three sends take only the service's "성공" as a send made. Any other 200 text (a word of
// another service, a framework's error page) tells nothing: each screen says so in the same
// words and unticks every member, and the press again sends nothing. A refusal keeps the picks.
TEST_F(AnalysisRoadTest, EverySendIsMadeOnlyWithTheServicesWord) {
    const QString djangoPage = QStringLiteral(
        "<!DOCTYPE html><html lang=\"en\"><head><meta name=\"robots\" content=\"NONE,NOARCHIVE\">"
        "<title>OperationalError at /program/sendCouponSMS.php</title></head><body><div id=\"summary\">"
        "<h1>OperationalError at /program/sendCouponSMS.php</h1><pre class=\"exception_value\">"
        "(2006, 'MySQL server has gone away')</pre><table class=\"meta\"><tr><th>Django Version:</th>"
        "<td>4.2.7</td></tr></table></div></body></html>");
    const struct {
        QString name;
        std::function<AnalysisResultScreen*()> open;  // with members, a message typed
        int sendCmd;
    } screens[] = {
        {QStringLiteral("주기분석_결과"), [&] { return CycleMembers(); }, 1},
        {QStringLiteral("멀티분석_결과"), [&] { return MultiMembers(); }, 2},
        {QStringLiteral("테마분석_결과"), [&] { return ThemeMembers(); }, 2},
    };
    const struct {
        testsvc::Reply reply;
        QString shown;  // empty: the outcome is unknown
    } answers[] = {
        {testsvc::Reply::text(QStringLiteral("성공")), QStringLiteral("성공!")},
        {testsvc::Reply::text(QStringLiteral("전송 성공 3건")), QStringLiteral("성공!")},
        {testsvc::Reply::text(QStringLiteral("실패")), QStringLiteral("실패! 잠시후 다시 시도해주세요.")},
        {testsvc::Reply::text(QStringLiteral("OK")), QString()},
        {testsvc::Reply::text(QStringLiteral("전송되었습니다")), QString()},
        {testsvc::Reply::text(djangoPage), QString()},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name.toStdString());
        AnalysisResultScreen* r = screen.open();
        const int sendCmd = screen.sendCmd;
        ASSERT_NE(r, nullptr);
        const qint64 members = r->PickedCount();
        ASSERT_GT(members, 0);
        for (const auto& a : answers) {
            SCOPED_TRACE(QString::fromUtf8(a.reply.body.left(40)).toStdString());
            svc.setReply(kSend, a.reply);
            const int sent = svc.count(kSend);
            boxes.shown.clear();
            ClickCmd(*r, sendCmd);
            EXPECT_EQ(svc.count(kSend), sent + 1);
            ASSERT_EQ(boxes.shown.size(), 2);
            EXPECT_EQ(boxes.shown[1],
                      a.shown.isEmpty() ? targeted_send::UnknownOutcomeText(analysistest::AnswerOf(a.reply)) : a.shown);
            const bool unknown = a.shown.isEmpty();
            EXPECT_EQ(r->PickedCount(), unknown ? 0 : members);
            EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(unknown ? 0 : members));
            EXPECT_EQ(r->Chk전체선택->isChecked(), !unknown);
            if (!unknown) continue;
            // Pressed again as the user may: nothing goes out until members are ticked anew.
            boxes.shown.clear();
            ClickCmd(*r, sendCmd);
            EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("선택된 회원이 없습니다!")});
            EXPECT_EQ(svc.count(kSend), sent + 1);
            Click(r->Chk전체선택);
            ASSERT_EQ(r->PickedCount(), members);
        }
        svc.clearReplies();
    }
}
