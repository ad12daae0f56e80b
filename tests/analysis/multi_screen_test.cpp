// The multi analysis as a user meets it: the criteria screen, the hand-off, the result screen's
// own bar and search, and its send with the balance check.
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "analysis/analysis_fixture.h"
#include "analysis/ui/frm_multi_analysis.h"
#include "analysis/ui/frm_multi_result.h"
#include "foundation/lib_misc.h"

using analysistest::AnalysisTest;

namespace {
const char* kQuery = "/vbPHP/MemberAnalyzeLoading2.php";
const char* kSend = "/program/sendCouponSMS.php";
const char* kBalance = "/program/alramsavingLoading.php";

// A reply of n members marked <menubrrs>.
QString Marked(int n) {
    QString out = QStringLiteral("있어");
    for (int i = 1; i <= n; ++i)
        out += QStringLiteral("<menubrrs>num[%1]num name[회원%1]name level[일반]level phone[010-3000-%2]phone sex[남]sex "
                              "age[40]age birthdays[02.02]birthdays</menubrrs>")
                   .arg(i)
                   .arg(i, 4, 10, QLatin1Char('0'));
    return out;
}

class MultiTest : public AnalysisTest {
protected:
    frm멀티분석* Criteria() { return dynamic_cast<frm멀티분석*>(MainWindow().LoadedScreen(3)); }
    frm멀티분석_결과* Result() { return MainWindow().LoadedChildScreen<frm멀티분석_결과>(); }
    // The criteria screen's search, as its button does it.
    frm멀티분석_결과* SearchFromCriteria() {
        ClickCmd(*Criteria(), 0);
        Settle();
        return Result();
    }
    // Opens the result screen on handed criteria, as the criteria screen's search does.
    frm멀티분석_결과* Hand(const multi::MultiHandOff& h) {
        if (!Criteria()) ClickBar(3);
        frm멀티분석_결과::Kept().handOff = h;
        if (Result()) MainWindow().CloseChildScreen(Result());
        Settle();
        frm멀티분석_결과& r = MainWindow().ChildScreen<frm멀티분석_결과>();
        r.m_FirstActivated = true;
        r.ShowScreen();
        return &r;
    }
    // The whole shop's three members on the result screen, a message typed and balance enough.
    frm멀티분석_결과* ReadyToSend() {
        svc.setReply(kQuery, Marked(3));
        frm멀티분석_결과* r = Hand({});
        svc.shop().with([](ShopData& d) { d.smsBalance = 100000; });
        r->SetMessageText(QStringLiteral("안녕하세요"));
        return r;
    }
    // Path answers body only once act has run: act runs as soon as the request is in, in the
    // middle of the client's wait. `acted` tells that it ran.
    void ActWhileAnswering(const char* path, const QString& body, std::function<void()> act) {
        acted = false;
        testsvc::HoldFirstReply(
            svc, QString::fromLatin1(path),
            [this, act] {
                act();
                acted = true;
            },
            [body](const testsvc::Request&) { return testsvc::Reply::text(body); });
    }
    void TearDown() override {
        frm멀티분석_결과::Kept() = {};
        AnalysisTest::TearDown();
    }
    bool acted = false;
};
}  // namespace

TEST_F(MultiTest, CriteriaScreenDefaultsAndItsRules) {
    ClickBar(3);
    frm멀티분석* c = Criteria();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(MainWindow().lbl현재작업()->text(), QStringLiteral("[ 멀티분석 ]"));
    EXPECT_EQ(c->Picture1->geometry(), QRect(241, 99, 540, 455));
    EXPECT_EQ(c->CMD(0)->Caption(), QStringLiteral("검색하기"));
    EXPECT_EQ(c->CMD(0)->geometry(), QRect(65, 360, 405, 45));
    EXPECT_TRUE(c->opt성별[0]->isChecked());
    ASSERT_EQ(c->cob등급->count(), 1 + gMemberLevelNames.size());
    EXPECT_EQ(c->cob등급->itemText(0), QStringLiteral("전체"));
    EXPECT_TRUE(c->opt연령[0]->isChecked());
    EXPECT_FALSE(c->txt연령1->isEnabled());
    EXPECT_EQ(c->txt연령1->maxLength(), 3);
    EXPECT_EQ(c->cob테마->count(), 6);
    EXPECT_EQ(c->cob이벤트->count(), gCouponTable.size());
    EXPECT_FALSE(c->cob이벤트->isVisibleTo(c));
    EXPECT_TRUE(c->chk전체->isChecked());
    EXPECT_FALSE(c->chk전체->isEnabled());
    for (QDateEdit* d : c->기간) {
        EXPECT_EQ(d->date(), QDate::currentDate());
        EXPECT_FALSE(d->isEnabled());
        EXPECT_EQ(d->displayFormat(), QStringLiteral("yy.MM.dd"));
        EXPECT_EQ(d->minimumDate(), QDate(2001, 1, 1));
        EXPECT_EQ(d->maximumDate(), QDate(2050, 12, 31));
    }
    // The theme rule.
    struct Case {
        int theme;
        bool event, ticked, enabled, pickers;
    } cases[] = {{2, false, false, false, true},
                 {3, false, true, true, false},
                 {5, true, true, false, false},
                 {4, false, true, true, false},
                 {0, false, true, false, false}};
    for (const Case& k : cases) {
        c->cob테마->setCurrentIndex(k.theme);
        EXPECT_EQ(c->cob이벤트->isVisibleTo(c), k.event) << k.theme;
        EXPECT_EQ(c->chk전체->isChecked(), k.ticked) << k.theme;
        EXPECT_EQ(c->chk전체->isEnabled(), k.enabled) << k.theme;
        EXPECT_EQ(c->기간[0]->isEnabled(), k.pickers) << k.theme;
        EXPECT_EQ(c->기간[1]->isEnabled(), k.pickers) << k.theme;
    }
    // SNS: the user may untick the box to give a period.
    c->cob테마->setCurrentIndex(3);
    Click(c->chk전체);
    EXPECT_TRUE(c->기간[0]->isEnabled());
    // "선택" opens the age boxes and keeps their text; another band empties them.
    Click(c->opt연령[7]);
    EXPECT_TRUE(c->txt연령1->isEnabled());
    c->txt연령1->setText(QStringLiteral("abc"));
    Click(c->opt연령[7]);
    EXPECT_EQ(c->txt연령1->text(), QStringLiteral("abc"));
    Click(c->opt연령[3]);
    EXPECT_TRUE(c->txt연령1->text().isEmpty());
    EXPECT_FALSE(c->txt연령2->isEnabled());
    // The screen sends nothing itself; reopening keeps the criteria.
    EXPECT_TRUE(svc.requests().isEmpty());
    ClickBar(1);
    ClickBar(3);
    EXPECT_EQ(Criteria(), c);
    EXPECT_TRUE(c->opt연령[3]->isChecked());
    EXPECT_EQ(c->cob테마->currentIndex(), 3);
    EXPECT_TRUE(svc.requests(kQuery).isEmpty());
}

TEST_F(MultiTest, TheSearchHandsTheCriteriaOverAndTheResultSearches) {
    ClickBar(3);
    frm멀티분석* c = Criteria();
    Click(c->opt성별[2]);
    Click(c->opt연령[3]);
    frm멀티분석_결과* r = SearchFromCriteria();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(FrontScreen(), r);
    const multi::MultiHandOff& h = frm멀티분석_결과::Kept().handOff;
    EXPECT_EQ(h.m_성별, 2);
    EXPECT_EQ(h.m_연령대, 3);
    EXPECT_EQ(h.m_이벤트, -1);
    EXPECT_EQ(h.m_전체, 1);
    EXPECT_EQ(h.m_기간1, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    ASSERT_EQ(svc.count(kQuery), 1);
    const QString body = QString::fromUtf8(svc.lastRequest(kQuery).rawBody);
    EXPECT_EQ(body, QStringLiteral("ID=demo&PassWord=demo1234&SettingText1=0&SettingText2=&sext=여성&levelt=all&aget1=30&"
                                   "aget2=39&RegT1=&RegT2="));
    // The rows are the shop's women in their thirties, every one picked.
    const QVector<AnalysisMemberRow> expected = ReadAnalysisRecords(GetWinHttp(svc.baseUrl() + kQuery, body), true);
    ASSERT_GT(expected.size(), 5);
    ASSERT_EQ(r->SPR0->MaxRows(), expected.size());
    for (int i = 1; i <= r->SPR0->MaxRows(); ++i) {
        EXPECT_EQ(r->SPR0->Text(1, i), expected[i - 1].num);
        EXPECT_EQ(r->SPR0->Text(2, i), QStringLiteral("1"));
        EXPECT_EQ(r->SPR0->Text(6, i), QStringLiteral("여"));
        EXPECT_GE(r->SPR0->Text(7, i).toInt(), 30);
        EXPECT_LE(r->SPR0->Text(7, i).toInt(), 39);
    }
    EXPECT_TRUE(r->Chk전체선택->isChecked());
    EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(expected.size()));
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("성별: 여성, 연령대: 30대"));
    EXPECT_EQ(r->lblInfo->y(), 5);
    EXPECT_EQ(r->lblInfo->font().pointSizeF(), 11);
    EXPECT_EQ(frm멀티분석_결과::Kept().query.m_PassText, QStringLiteral("성별:여성 연령대:30대 전체회원 분석"));
    // The bar shows the handed criteria.
    EXPECT_EQ(r->cob성별->currentIndex(), 2);
    EXPECT_EQ(r->cob연령대->currentIndex(), 3);
    EXPECT_TRUE(r->chk전체->isChecked());
    EXPECT_TRUE(r->chk전체->isEnabled());
    const QString http = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(http.contains(QStringLiteral("Load_분석결과() ... ") + svc.baseUrl() + kQuery +
                              QStringLiteral("?ID=demo&PassWord=****&")));
    EXPECT_TRUE(http.contains(QStringLiteral("Load_분석결과() ... ResponseStr:\r\n있어<menubrrs>")));
    // Birthdays with a period, searched from the result screen's own bar.
    r->cob테마->setCurrentIndex(2);
    EXPECT_FALSE(r->chk전체->isChecked());
    EXPECT_TRUE(r->기간[0]->isEnabled());
    r->기간[0]->setDate(QDate(2026, 1, 1));
    r->기간[1]->setDate(QDate(2026, 6, 30));
    EXPECT_EQ(svc.count(kQuery), 2);  // a changed criterion searches nothing by itself
    ClickCmd(*r, 1);
    ASSERT_EQ(svc.count(kQuery), 3);
    const testsvc::Request q = svc.lastRequest(kQuery);
    EXPECT_EQ(q.field("SettingText1"), QStringLiteral("2"));
    EXPECT_EQ(q.field("RegT1"), QStringLiteral("2026-01-01"));
    EXPECT_EQ(q.field("RegT2"), QStringLiteral("2026-06-30"));
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("성별: 여성, 연령대: 30대, 선택조건: 생일회원, 기간: 26.01.01~26.06.30"));
    EXPECT_EQ(frm멀티분석_결과::Kept().query.m_PassText,
              QStringLiteral("성별:여성 연령대:30대 생일회원 분석 2026-01-01 ~ 2026-06-30"));
    // A second search from the criteria screen starts the result screen afresh.
    r->SetMessageText(QStringLiteral("쓰던 글"));
    ClickBar(3);
    Click(c->opt성별[1]);
    r = SearchFromCriteria();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->MessageText().isEmpty());
    EXPECT_EQ(r->cob성별->currentIndex(), 1);
    EXPECT_EQ(svc.lastRequest(kQuery).field("sext"), QStringLiteral("남성"));
    EXPECT_EQ(svc.count(kQuery), 4);
}

TEST_F(MultiTest, TheLoadAppliesTheHandedMembers) {
    multi::MultiHandOff h;
    h.m_연령대 = 7;
    h.m_연령1 = QStringLiteral("20");
    h.m_연령2 = QStringLiteral("29");
    h.m_테마 = 3;
    h.m_전체 = 0;
    h.m_기간1 = QStringLiteral("2024-03-01");
    h.m_기간2 = QStringLiteral("2024-03-31");
    frm멀티분석_결과* r = Hand(h);
    EXPECT_EQ(r->txt연령1->text(), QStringLiteral("20"));
    EXPECT_EQ(r->txt연령2->text(), QStringLiteral("29"));
    EXPECT_FALSE(r->txt연령1->isEnabled());  // the age handler does not run while loading
    EXPECT_FALSE(r->chk전체->isChecked());
    EXPECT_TRUE(r->chk전체->isEnabled());
    EXPECT_TRUE(r->기간[0]->isEnabled());
    EXPECT_EQ(r->기간[0]->date(), QDate(2024, 3, 1));
    EXPECT_EQ(r->기간[1]->date(), QDate(2024, 3, 31));
    EXPECT_FALSE(r->cob이벤트->isVisibleTo(r));
    EXPECT_EQ(r->cob쿠폰->currentIndex(), 0);
    EXPECT_EQ(svc.lastRequest(kQuery).field("aget1"), QStringLiteral("20"));
    EXPECT_EQ(svc.lastRequest(kQuery).field("RegT1"), QStringLiteral("2024-03-01"));
    // An event shown and selected; an empty period is today; the whole period disables the pickers.
    h = {};
    h.m_테마 = 5;
    h.m_이벤트 = 1;
    h.m_전체 = 1;
    h.m_기간1 = QStringLiteral("2023-05-05");
    r = Hand(h);
    EXPECT_TRUE(r->cob이벤트->isVisibleTo(r));
    EXPECT_EQ(r->cob이벤트->currentIndex(), 1);
    EXPECT_EQ(r->기간[0]->date(), QDate(2023, 5, 5));
    EXPECT_EQ(r->기간[1]->date(), QDate::currentDate());
    EXPECT_FALSE(r->기간[0]->isEnabled());
    EXPECT_EQ(svc.lastRequest(kQuery).field("SettingText2"), gCouponTable[1][1]);
    // A handed grade beyond the list is the load's error, not a guess.
    h = {};
    h.m_등급 = 99;
    r = Hand(h);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("e)frm멀티분석_결과->Form_Load[Erl:=0, Eno:=380]")));
    EXPECT_FALSE(r->m_EventPrevent);
}

TEST_F(MultiTest, HandOffDatesAreIsoWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ClickBar(3);
    frm멀티분석* c = Criteria();
    c->cob테마->setCurrentIndex(2);
    c->기간[0]->setDate(QDate(2025, 2, 3));
    c->기간[1]->setDate(QDate(2025, 12, 24));
    SearchFromCriteria();
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    EXPECT_EQ(frm멀티분석_결과::Kept().handOff.m_기간1, QStringLiteral("2025-02-03"));
    EXPECT_EQ(frm멀티분석_결과::Kept().handOff.m_기간2, QStringLiteral("2025-12-24"));
    EXPECT_EQ(frm멀티분석_결과::Kept().handOff.m_전체, 0);
    EXPECT_EQ(svc.lastRequest(kQuery).field("RegT2"), QStringLiteral("2025-12-24"));
}

TEST_F(MultiTest, RepliesIntoTheList) {
    svc.setReply(kQuery, Marked(3));
    frm멀티분석_결과* r = Hand({});
    ASSERT_EQ(r->SPR0->MaxRows(), 3);
    struct Case {
        QString reply;
        int status;
        int rows;
        const char* box;  // nullptr: none
    } cases[] = {
        {QStringLiteral("있어"), 200, 0, nullptr},
        {Marked(1234), 200, 1234, nullptr},
        {QStringLiteral("없어"), 200, 0, nullptr},  // a full list before: cleared
        {Marked(2), 200, 2, nullptr},
        {QStringLiteral("error"), 500, 2, "서버에 연결할 수 없습니다!"},  // the last result stays
    };
    for (const Case& k : cases) {
        svc.setReply(kQuery, k.reply, k.status);
        ScopedMsgBoxAnswers boxes;
        ClickCmd(*r, 1);
        EXPECT_EQ(r->SPR0->MaxRows(), k.rows) << k.reply.left(20).toStdString();
        EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(k.rows));
        EXPECT_EQ(boxes.shown, k.box ? QStringList{QString::fromUtf8(k.box)} : QStringList());
        if (k.status == 200 && k.reply.contains(QStringLiteral("있어"))) {
            EXPECT_TRUE(r->Chk전체선택->isChecked());
        }
    }
}

TEST_F(MultiTest, TheEventThemeWithoutCouponsSendsNothing) {
    // A shop without coupons: the event list is empty.
    gCouponTable.clear();
    svc.setReply(kQuery, Marked(4));
    frm멀티분석_결과* r = Hand({});
    ASSERT_EQ(r->SPR0->MaxRows(), 4);
    ASSERT_EQ(r->cob이벤트->count(), 0);
    const int queries = svc.count(kQuery);
    // Choosing the theme: the empty list is shown and the error logged; no search.
    r->cob테마->setCurrentIndex(5);
    EXPECT_TRUE(r->cob이벤트->isVisibleTo(r));
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("e)frm멀티분석_결과->cob테마_Click[Erl:=0, Eno:=380]")));
    // Searching it: the command's error, nothing sent, the last result kept.
    svc.setReply(kQuery, Marked(9));
    ClickCmd(*r, 1);
    EXPECT_EQ(svc.count(kQuery), queries);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("e)frm멀티분석_결과->CMD_Click[Erl:=0, Eno:=9]")));
    EXPECT_EQ(r->SPR0->MaxRows(), 4);
    EXPECT_TRUE(r->CMD(1)->isEnabled());
    EXPECT_FALSE(r->picWait()->isVisible());
    // Handed by the criteria screen, the theme searches nothing either.
    multi::MultiHandOff h;
    h.m_테마 = 5;
    Hand(h);
    EXPECT_EQ(svc.count(kQuery), queries);
}

TEST_F(MultiTest, SendChecksTheTextAndTheBalanceFirst) {
    svc.setReply(kQuery, Marked(11));
    frm멀티분석_결과* r = Hand({});
    ASSERT_EQ(r->SPR0->MaxRows(), 11);
    svc.shop().with([](ShopData& d) { d.smsBalance = 200; });
    const auto send = [&](QStringList expectShown, int balanceAsks, int sends) {
        const int b0 = svc.count(kBalance), s0 = svc.count(kSend);
        ScopedMsgBoxAnswers boxes(true);
        ClickCmd(*r, 2);
        EXPECT_EQ(boxes.shown, expectShown);
        EXPECT_EQ(svc.count(kBalance) - b0, balanceAsks);
        EXPECT_EQ(svc.count(kSend) - s0, sends);
    };
    const QString shortBalance = QStringLiteral("남은 문자가 모자랍니다!\r\n충전해 주세요.");
    // No text, then blanks only: refused before the balance is read.
    send({QStringLiteral("보낼 문자를 작성해 주세요!")}, 0, 0);
    r->SetMessageText(QStringLiteral("   "));
    send({QStringLiteral("보낼 문자를 작성해 주세요!")}, 0, 0);
    // Eleven SMS recipients need 220: refused without the question.
    r->SetMessageText(QStringLiteral("안녕하세요"));
    EXPECT_EQ(r->lblSMS_LMS->text(), QStringLiteral("SMS"));
    send({shortBalance}, 1, 0);
    // Ten pass.
    ClickCell(*r->SPR0, 2, 11);
    send({QStringLiteral("전송하시겠습니까?"), QStringLiteral("성공!")}, 1, 1);
    const testsvc::Request req = svc.lastRequest(kSend);
    EXPECT_EQ(req.field("groupText"), QStringLiteral(" 전체회원 분석"));
    EXPECT_EQ(req.field("couponNum"), QStringLiteral("x"));
    EXPECT_EQ(req.field("sendTEXT"), QStringLiteral("안녕하세요"));
    // A coupon makes it an LMS: 45 a recipient; the shop's balance is now 0.
    svc.shop().with([](ShopData& d) { d.smsBalance = 200; });
    r->cob쿠폰->setCurrentIndex(1);
    EXPECT_EQ(r->lblSMS_LMS->text(), QStringLiteral("LMS"));
    send({shortBalance}, 1, 0);
    Click(r->Chk전체선택);  // every tick, then none
    Click(r->Chk전체선택);
    ASSERT_EQ(r->PickedCount(), 0);
    for (int row = 1; row <= 4; ++row) ClickCell(*r->SPR0, 2, row);
    send({QStringLiteral("전송하시겠습니까?"), QStringLiteral("성공!")}, 1, 1);
    QString description = gCouponTable[0][3];
    EXPECT_EQ(svc.lastRequest(kSend).field("couponText"),
              description.replace(QStringLiteral("\r\n"), QStringLiteral("!줄!")) + QStringLiteral("!줄!"));
    EXPECT_TRUE(svc.lastRequest(kSend).field("couponText").endsWith(QStringLiteral("\n!줄!")));
    ClickCell(*r->SPR0, 2, 5);
    send({shortBalance}, 1, 0);
    // A text of line breaks passes the empty check.
    svc.shop().with([](ShopData& d) { d.smsBalance = 100000; });
    r->SetMessageText(QStringLiteral("\r\n\r\n"));
    send({QStringLiteral("전송하시겠습니까?"), QStringLiteral("성공!")}, 1, 1);
    // The outcome: only the service's "성공" is a send made; "OK", an empty answer, an error
    // page or a lost one is unknown and leaves no member picked; none is sent twice.
    r->SetMessageText(QStringLiteral("다시"));
    testsvc::Reply drop;
    drop.drop = true;
    const struct {
        testsvc::Reply reply;
        QString shown;
        bool unknown;
    } outcomes[] = {{testsvc::Reply::text(QStringLiteral("실패")), QStringLiteral("실패! 잠시후 다시 시도해주세요."), false},
                    {testsvc::Reply::text(QStringLiteral("OK")), targeted_send::UnknownOutcomeText(QStringLiteral("OK")), true},
                    {testsvc::Reply::text(QString()), targeted_send::UnknownOutcomeText(), true},
                    {testsvc::Reply::text(QStringLiteral("성공"), 500), targeted_send::UnknownOutcomeText(), true},
                    {drop, targeted_send::UnknownOutcomeText(), true}};
    for (const auto& o : outcomes) {
        svc.setReply(kSend, o.reply);
        const qint64 picked = r->PickedCount();
        send({QStringLiteral("전송하시겠습니까?"), o.shown}, 1, 1);
        EXPECT_EQ(r->PickedCount(), o.unknown ? 0 : picked);
        if (o.unknown)
            for (int row = 1; row <= picked; ++row) ClickCell(*r->SPR0, 2, row);
    }
    // No: nothing sent after the balance request.
    ScopedMsgBoxAnswers no(false);
    const int s0 = svc.count(kSend);
    ClickCmd(*r, 2);
    EXPECT_EQ(svc.count(kSend), s0);
    const QString balanceLog = testenv::ReadDayLog(QStringLiteral("_WinHttp_1"));
    EXPECT_TRUE(balanceLog.contains(QStringLiteral("MVK_남은문자() ... (")));
}

TEST_F(MultiTest, AFailedBalanceRequestIsNoShortBalance) {
    frm멀티분석_결과* r = ReadyToSend();
    ASSERT_EQ(r->SPR0->MaxRows(), 3);
    testsvc::Reply drop;
    drop.drop = true;
    for (const testsvc::Reply& failed : {testsvc::Reply::text(QStringLiteral("error"), 500), drop}) {
        svc.setReply(kBalance, failed);
        const int b0 = svc.count(kBalance);
        ScopedMsgBoxAnswers boxes(true);
        ClickCmd(*r, 2);
        // No recharge asked for, no question, nothing sent; the panel stays as it was.
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("서버에 연결할 수 없습니다!")});
        EXPECT_EQ(svc.count(kBalance) - b0, 1);
        EXPECT_EQ(svc.count(kSend), 0);
        EXPECT_EQ(r->MessageText(), QStringLiteral("안녕하세요"));
        EXPECT_EQ(r->SPR0->MaxRows(), 3);
        EXPECT_EQ(r->PickedCount(), 3);
    }
    // Answered again, the balance decides.
    svc.clearReplies();
    ScopedMsgBoxAnswers boxes(true);
    ClickCmd(*r, 2);
    EXPECT_EQ(boxes.shown, (QStringList{QStringLiteral("전송하시겠습니까?"), QStringLiteral("성공!")}));
    EXPECT_EQ(svc.count(kSend), 1);
}

TEST_F(MultiTest, ClicksWhileTheBalanceIsAskedAreDropped) {
    frm멀티분석_결과* r = ReadyToSend();
    ASSERT_EQ(r->SPR0->MaxRows(), 3);
    ASSERT_EQ(r->lblSMS_LMS->text(), QStringLiteral("SMS"));
    // Once the balance request is out, the user clicks the coupon list and unticks a member:
    // nothing of it acts, and nothing waits to act afterwards.
    ActWhileAnswering(kBalance, QStringLiteral("smsPoint[60]smsPoint"), [r] {
        QTest::mouseClick(r->cob쿠폰, Qt::LeftButton);
        ClickCell(*r->SPR0, 2, 1);
    });
    ScopedMsgBoxAnswers boxes(true);
    ClickCmd(*r, 2);
    ASSERT_TRUE(acted);
    QCoreApplication::processEvents();
    // Sent as checked: three SMS recipients within a balance of 60, without the coupon.
    EXPECT_EQ(boxes.shown, (QStringList{QStringLiteral("전송하시겠습니까?"), QStringLiteral("성공!")}));
    ASSERT_EQ(svc.count(kSend), 1);
    const testsvc::Request req = svc.lastRequest(kSend);
    EXPECT_EQ(req.field("couponNum"), QStringLiteral("x"));
    EXPECT_EQ(req.field("couponText"), QStringLiteral("!줄!"));
    EXPECT_EQ(req.field("sendphonetext").count(QStringLiteral("b[")), 3);
    EXPECT_EQ(req.field("sendTEXT"), QStringLiteral("안녕하세요"));
    EXPECT_EQ(r->cob쿠폰->currentIndex(), 0);
    EXPECT_EQ(r->PickedCount(), 3);
    // After the wait the same click acts.
    ClickCell(*r->SPR0, 2, 1);
    EXPECT_EQ(r->PickedCount(), 2);
}

TEST_F(MultiTest, ASendClickedWhileASearchWaitsSendsNothing) {
    frm멀티분석_결과* r = ReadyToSend();
    ASSERT_EQ(r->SPR0->MaxRows(), 3);
    ASSERT_EQ(frm멀티분석_결과::Kept().query.m_PassText, QStringLiteral(" 전체회원 분석"));
    // A search for men, slow to answer; the send is clicked while it waits.
    r->cob성별->setCurrentIndex(1);
    ActWhileAnswering(kQuery, Marked(2), [r] { ClickCmd(*r, 2); });
    ScopedMsgBoxAnswers boxes(true);
    ClickCmd(*r, 1);
    ASSERT_TRUE(acted);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(svc.count(kSend), 0);
    // The search's own rows and group text.
    EXPECT_EQ(r->SPR0->MaxRows(), 2);
    EXPECT_EQ(frm멀티분석_결과::Kept().query.m_PassText, QStringLiteral("성별:남성 전체회원 분석"));
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("성별: 남성"));
}
