// The theme result screen as a user meets it: opened from the launcher with a start theme, the
// bar's choices and searches, the two loaders against the loopback service, the send panel
// with its checks, and the corner's export.
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTextCursor>
#include <mutex>

#include "analysis/analysis_fixture.h"
#include "analysis/ui/frm_theme_analysis.h"
#include "analysis/ui/frm_theme_result.h"
#include "analysis/theme_search.h"
#include "bulk/ui/frm_referral_detail.h"
#include "common/workbook_reader.h"
#include "foundation/lib_misc.h"
#include "platform/ui/click_label.h"

using analysistest::AnalysisTest;

namespace {
const char* kTheme = "/vbPHP/MemberAnalyzeLoading1.php";
const char* kSearch = "/program/SearchMember1.php";
const char* kSend = "/program/sendCouponSMS.php";
const char* kBalance = "/program/alramsavingLoading.php";

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// One member record of a theme reply (no closing mark needed).
QString Member(int i, const QString& extra = QString()) {
    return QStringLiteral("<menubrrs>num[%1]num name[회원%1]name level[일반]level phone[010-3000-%2]phone sex[남]sex "
                          "age[40]age birthdays[02.02]birthdays memo[메모%1]memo")
               .arg(i)
               .arg(i, 4, 10, QLatin1Char('0')) +
           extra;
}
QString Members(int n) {
    QString out = QStringLiteral("있어");
    for (int i = 1; i <= n; ++i) out += Member(i);
    return out;
}

class ThemeTest : public AnalysisTest {
protected:
    frm테마분석_결과* Result() { return MainWindow().LoadedChildScreen<frm테마분석_결과>(); }
    // Opens the screen from the launcher's button for theme i.
    frm테마분석_결과* Open(int i) {
        ClickBar(2);
        auto* launcher = dynamic_cast<frm테마분석*>(MainWindow().LoadedScreen(2));
        ClickCmd(*launcher, i);
        return Result();
    }
    // A choice in the theme list, as the user makes it.
    static void Choose(frm테마분석_결과* r, int i) {
        r->cob테마->setCurrentIndex(i);
        emit r->cob테마->activated(i);
    }
    int Searches() { return svc.count(kTheme) + svc.count(kSearch); }
};
}  // namespace

TEST_F(ThemeTest, ScreenLayoutAndTheLoadState) {
    frm테마분석_결과* r = Open(7);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size(), QSize(1022, 654));
    EXPECT_EQ(r->frLayer[0]->geometry(), QRect(10, 10, 200, 39));
    EXPECT_EQ(r->cob테마->geometry(), QRect(70, 5, 127, 29));
    EXPECT_EQ(r->frLayer[1]->geometry(), QRect(215, 10, 275, 39));
    EXPECT_EQ(r->cob옵션->geometry(), QRect(69, 5, 203, 29));
    EXPECT_EQ(r->frLayer[2]->geometry(), QRect(495, 10, 360, 39));
    EXPECT_EQ(r->기간[0]->geometry(), QRect(140, 5, 100, 29));
    EXPECT_EQ(r->기간[1]->geometry(), QRect(257, 5, 100, 29));
    EXPECT_EQ(r->CMD(1)->geometry(), QRect(860, 10, 95, 39));
    EXPECT_EQ(r->CMD(1)->Caption(), QStringLiteral("검색 하기"));
    EXPECT_EQ(r->CMD(0)->geometry(), QRect(976, 3, 43, 40));
    EXPECT_EQ(r->frInfo->geometry(), QRect(14, 60, 576, 30));
    EXPECT_EQ(r->SPR0->geometry(), QRect(15, 90, 574, 550));
    EXPECT_EQ(r->BD0->geometry(), QRect(14, 89, 576, 552));
    EXPECT_EQ(r->Chk전체선택->geometry(), QRect(57, 93, 18, 18));
    EXPECT_EQ(r->BD1->geometry(), QRect(605, 60, 396, 486));
    EXPECT_EQ(r->CMD(3)->geometry(), QRect(605, 565, 185, 69));
    EXPECT_EQ(r->CMD(2)->geometry(), QRect(815, 565, 185, 69));
    EXPECT_EQ(r->CMD(4)->Caption(), QStringLiteral("매장링크\n복     사"));
    EXPECT_EQ(r->CMD(0)->ReleasedFace(), 1);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(r->CMD(i)->ReleasedFace(), 2) << i;
    EXPECT_EQ(r->txtSMS->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The grid: nine columns, "AN" hidden, 25 px rows.
    SpreadGrid& g = *r->SPR0;
    EXPECT_EQ(g.MaxCols(), 9);
    const QStringList headers = {"NO", "AN", " ", "고객명", "등급", "휴대번호", "성별", "나이", "생일", "메모"};
    const QList<int> widths = {35, 35, 30, 60, 60, 120, 40, 40, 60, 103};
    for (int c = 0; c <= 9; ++c) {
        EXPECT_EQ(g.Text(c, 0), headers[c]) << c;
        if (c != 1) {
            EXPECT_EQ(g.ColWidth(c), widths[c]) << c;  // a hidden column has no width
            EXPECT_TRUE(g.HeaderOwnerDrawn(c)) << c;
        }
    }
    EXPECT_TRUE(g.ColHidden(1));
    EXPECT_EQ(g.RowHeightPx(0), 25);
    EXPECT_EQ(g.ColumnType(2).kind, GridCellKind::CheckBox);
    EXPECT_EQ(g.ColumnType(9).hAlign & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(g.ColumnType(5).hAlign & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The lists; theme 7 leaves the option and period off.
    EXPECT_EQ(r->cob테마->count(), 11);
    EXPECT_EQ(r->cob테마->currentIndex(), 7);
    ASSERT_EQ(r->cob쿠폰->count(), 1 + gCouponTable.size());
    EXPECT_EQ(r->cob쿠폰->currentText(), QStringLiteral("선택안함"));
    EXPECT_FALSE(r->cob옵션->isEnabled());
    EXPECT_FALSE(r->frLayer[1]->isEnabled());
    EXPECT_TRUE(r->chk전체->isChecked());
    EXPECT_FALSE(r->chk전체->isEnabled());
    EXPECT_FALSE(r->기간[0]->isEnabled());
    EXPECT_EQ(r->기간[0]->date(), QDate::currentDate());
    EXPECT_EQ(r->기간[1]->date(), QDate::currentDate());
    EXPECT_EQ(r->palette().color(QPalette::Window), QColor(238, 240, 244));
}

TEST_F(ThemeTest, EveryStartThemeSearchesOnce) {
    struct Case {
        int theme;
        const char* path;
        const char *s1, *s2, *r1, *r2;  // nullptr r1: today
        QString title;
    } cases[] = {
        {0, kTheme, "0", "전체회원 분석", "", "", QStringLiteral("전체회원 분석")},
        {1, kTheme, "1", nullptr, "", "", QStringLiteral("등급별 분석 - ") + gMemberLevelNames.value(0)},
        {2, kTheme, "2", "", nullptr, "", QStringLiteral("신규회원 분석")},
        {3, kTheme, "3", "", nullptr, nullptr, QString()},
        {4, kTheme, "4", "", "all", "all", QStringLiteral("SNS회원 분석 (전체)")},
        {5, kTheme, "5", "", "all", "all", QStringLiteral("미방문회원 분석 (전체)")},
        {6, kTheme, "6", nullptr, "", "", QStringLiteral("이벤트반응회원 분석 - ") + gCouponTable.value(0).value(0)},
        {7, kTheme, "7", "남성", "", "", QStringLiteral("남성회원 분석")},
        {8, kTheme, "7", "여성", "", "", QStringLiteral("여성회원 분석")},
        {9, kTheme, "8", "", "all", "all", QStringLiteral("추천회원 분석 (전체)")},
        {10, kSearch, nullptr, nullptr, nullptr, nullptr, QStringLiteral("준회원 전체")},
    };
    ASSERT_FALSE(gMemberLevelNames.isEmpty());
    ASSERT_FALSE(gCouponTable.isEmpty());
    const QString shortToday = QDate::currentDate().toString(QStringLiteral("yy-MM-dd"));
    cases[3].title = QStringLiteral("생일회원 분석 - ") + shortToday + QStringLiteral(" ~ ") + shortToday;
    for (const Case& k : cases) {
        const int before = Searches();
        frm테마분석_결과* r = Open(k.theme);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->cob테마->currentIndex(), k.theme);
        ASSERT_EQ(Searches() - before, 1) << k.theme;
        const testsvc::Request q = svc.lastRequest(k.path);
        if (k.path == kSearch) {
            EXPECT_EQ(q.fieldNames(), (QStringList{"ID", "PassWord", "textz"}));
            EXPECT_EQ(q.field("textz"), QStringLiteral("임시"));
        } else {
            EXPECT_EQ(q.fieldNames(), (QStringList{"ID", "PassWord", "SettingText1", "SettingText2", "RegT1", "RegT2"})) << k.theme;
            EXPECT_EQ(q.field("SettingText1"), QString::fromUtf8(k.s1)) << k.theme;
            const QString s2 = k.s2 ? QString::fromUtf8(k.s2) : k.theme == 1 ? gMemberLevelNames[0] : gCouponTable[0][1];
            EXPECT_EQ(q.field("SettingText2"), s2) << k.theme;
            EXPECT_EQ(q.field("RegT1"), k.r1 ? QString::fromUtf8(k.r1) : Today()) << k.theme;
            EXPECT_EQ(q.field("RegT2"), k.r2 ? QString::fromUtf8(k.r2) : Today()) << k.theme;
        }
        EXPECT_TRUE(r->lblInfo->text().startsWith(k.title + QStringLiteral(": "))) << k.theme << r->lblInfo->text().toStdString();
        EXPECT_TRUE(r->lblInfo->text().endsWith(QStringLiteral("명")));
        EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(r->SPR0->MaxRows()));
    }
    // An activation without the flag searches nothing.
    const int before = Searches();
    Result()->ShowScreen();
    EXPECT_EQ(Searches(), before);
    const QString http = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(http.contains(QStringLiteral("Load_분석결과() ... ") + svc.baseUrl() + kTheme +
                              QStringLiteral("?ID=demo&PassWord=****&SettingText1=0&")));
    EXPECT_TRUE(http.contains(QStringLiteral("Load_분석결과() ... ResponseStr:\r\n있어<menubrrs>")));
    EXPECT_TRUE(http.contains(QStringLiteral("Load_분석결과2() ... ") + svc.baseUrl() + kTheme));
    EXPECT_TRUE(http.contains(QStringLiteral("Load_분석결과() ... ") + svc.baseUrl() + kSearch +
                              QStringLiteral("?ID=demo&PassWord=****&textz=임시")));
}

TEST_F(ThemeTest, ChoicesInTheListAndThePeriod) {
    frm테마분석_결과* r = Open(0);
    const int start = Searches();
    // Birthdays and non-visitors only set the bar; new members search at once.
    Choose(r, 3);
    EXPECT_EQ(Searches(), start);
    EXPECT_FALSE(r->chk전체->isChecked());
    EXPECT_FALSE(r->chk전체->isEnabled());
    EXPECT_TRUE(r->기간[0]->isEnabled());
    EXPECT_TRUE(r->frLayer[2]->isEnabled());
    Choose(r, 5);
    EXPECT_EQ(Searches(), start);
    EXPECT_TRUE(r->chk전체->isChecked());
    EXPECT_TRUE(r->chk전체->isEnabled());
    EXPECT_FALSE(r->기간[0]->isEnabled());
    // Unticking "전체" opens the pickers; the search sends the dates.
    Click(r->chk전체);
    EXPECT_TRUE(r->기간[0]->isEnabled());
    EXPECT_TRUE(r->기간[1]->isEnabled());
    r->기간[0]->setDate(QDate(2026, 1, 2));
    r->기간[1]->setDate(QDate(2026, 2, 3));
    ClickCmd(*r, 1);
    EXPECT_EQ(svc.lastRequest(kTheme).field("RegT1"), QStringLiteral("2026-01-02"));
    EXPECT_EQ(svc.lastRequest(kTheme).field("RegT2"), QStringLiteral("2026-02-03"));
    EXPECT_TRUE(r->lblInfo->text().startsWith(QStringLiteral("미방문회원 분석 - 26-01-02 ~ 26-02-03: ")));
    // The grade theme fills its list and waits; another theme empties it again.
    Choose(r, 1);
    EXPECT_EQ(r->lbl옵션->text(), QStringLiteral("등 급"));
    EXPECT_EQ(r->cob옵션->count(), gMemberLevelNames.size());
    EXPECT_TRUE(r->cob옵션->isEnabled());
    EXPECT_TRUE(r->frLayer[1]->isEnabled());
    EXPECT_FALSE(r->frLayer[2]->isEnabled());
    r->cob옵션->setCurrentIndex(int(gMemberLevelNames.size()) - 1);
    const int beforeGrade = Searches();
    ClickCmd(*r, 1);
    EXPECT_EQ(Searches(), beforeGrade + 1);
    EXPECT_EQ(svc.lastRequest(kTheme).field("SettingText2"), gMemberLevelNames.last());
    Choose(r, 6);
    EXPECT_EQ(r->lbl옵션->text(), QStringLiteral("이벤트"));
    EXPECT_EQ(r->cob옵션->count(), gCouponTable.size());
    Choose(r, 8);
    EXPECT_EQ(svc.lastRequest(kTheme).field("SettingText2"), QStringLiteral("여성"));
    EXPECT_TRUE(r->lbl옵션->text().isEmpty());
    EXPECT_EQ(r->cob옵션->count(), 0);
    EXPECT_FALSE(r->frLayer[1]->isEnabled());
    // New members search day by day at once: three days, three requests.
    r->기간[0]->setDate(QDate::currentDate().addDays(-2));
    r->기간[1]->setDate(QDate::currentDate());
    const int beforeNew = svc.count(kTheme);
    Choose(r, 2);
    EXPECT_EQ(svc.count(kTheme) - beforeNew, 3);
    EXPECT_TRUE(r->lblInfo->text().startsWith(QStringLiteral("신규회원 분석: ")));
}

TEST_F(ThemeTest, RepliesIntoTheList) {
    svc.setReply(kTheme, Members(3));
    frm테마분석_결과* r = Open(0);
    ASSERT_EQ(r->SPR0->MaxRows(), 3);
    EXPECT_EQ(r->SPR0->Text(1, 2), QStringLiteral("2"));
    EXPECT_EQ(r->SPR0->Text(9, 2), QStringLiteral("메모2"));
    EXPECT_EQ(r->SPR0->Text(5, 2), QStringLiteral("010-3000-0002"));
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("전체회원 분석: 3명"));
    // A member without a phone between two others keeps an empty phone, also in the send.
    QString gap = QStringLiteral("있어") + Member(1) + QStringLiteral("<menubrrs>num[2]num name[무번호]name") + Member(3);
    struct Case {
        QString reply;
        int status;
        int rows;
        const char* box;
    } cases[] = {
        {QString(), 200, 0, nullptr},
        {QStringLiteral("있어"), 200, 0, nullptr},
        {Members(1234), 200, 1234, nullptr},
        {QStringLiteral("없어"), 200, 0, nullptr},
        {gap, 200, 3, nullptr},
        {QStringLiteral("error"), 500, 3, "서버에 연결할 수 없습니다!"},  // the last list stays
    };
    for (const Case& k : cases) {
        svc.setReply(kTheme, k.reply, k.status);
        ScopedMsgBoxAnswers boxes;
        ClickCmd(*r, 1);
        EXPECT_EQ(r->SPR0->MaxRows(), k.rows) << k.reply.left(20).toStdString();
        EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(k.rows));
        EXPECT_EQ(r->lblInfo->text(), QStringLiteral("전체회원 분석: ") + FormatThousands(k.rows) + QStringLiteral("명"));
        EXPECT_EQ(boxes.shown, k.box ? QStringList{QString::fromUtf8(k.box)} : QStringList());
        EXPECT_FALSE(r->picWait()->isVisible());
        EXPECT_TRUE(r->CMD(1)->isEnabled());
    }
    EXPECT_EQ(r->SPR0->Text(3, 2), QStringLiteral("무번호"));
    EXPECT_EQ(r->SPR0->Text(5, 2), QString());
    EXPECT_EQ(r->SPR0->Text(9, 2), QString());
    EXPECT_EQ(r->SPR0->Text(5, 3), QStringLiteral("010-3000-0003"));
    EXPECT_TRUE(r->Chk전체선택->isChecked());
    // A failed search for another theme keeps the list shown under its own title, and a send
    // then names that group (the member without a phone left out).
    svc.setReply(kTheme, QStringLiteral("error"), 500);
    QStringList said;  // each message with the title shown beside it
    SetMsgBoxHook([&](const MsgBoxCall& c) {
        said << c.text + QStringLiteral(" | ") + r->lblInfo->text() + QStringLiteral(" | ") +
                    (r->picWait()->isVisible() ? QStringLiteral("wait") : QString());
        return true;
    });
    Choose(r, 8);
    SetMsgBoxHook(nullptr);
    EXPECT_EQ(said, QStringList{QStringLiteral("서버에 연결할 수 없습니다! | 전체회원 분석: 3명 | ")});
    EXPECT_EQ(r->SPR0->MaxRows(), 3);
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("전체회원 분석: 3명"));
    EXPECT_EQ(r->LastSearch().settingText2, QStringLiteral("전체회원 분석"));
    r->SetMessageText(QStringLiteral("안녕하세요"));
    {
        ScopedMsgBoxAnswers boxes(true);
        ClickCmd(*r, 2);
        EXPECT_EQ(boxes.shown, (QStringList{targeted_send::SendQuestion(1), QStringLiteral("성공!")}));
    }
    EXPECT_EQ(svc.lastRequest(kSend).field("groupText"), QStringLiteral("전체회원 분석: 3명"));
    EXPECT_EQ(svc.lastRequest(kSend).field("sendphonetext").count(QStringLiteral("b[")), 2);
    // Only the member without a phone ticked: nothing to send to.
    Click(r->Chk전체선택);
    ClickCell(*r->SPR0, 2, 2);
    {
        const int sends = svc.count(kSend);
        ScopedMsgBoxAnswers boxes(true);
        ClickCmd(*r, 2);
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("선택된 회원에게 문자를 받을 휴대번호가 없습니다!")});
        EXPECT_EQ(svc.count(kSend), sends);
    }
    // Associates: the member search's records; no grade, age or birthday.
    svc.clearReplies();
    Choose(r, 10);
    ASSERT_GT(r->SPR0->MaxRows(), 0);
    EXPECT_EQ(svc.lastRequest(kSearch).field("textz"), QStringLiteral("임시"));
    EXPECT_EQ(r->SPR0->Text(3, 1), QStringLiteral("준회원"));
    EXPECT_FALSE(r->SPR0->Text(5, 1).isEmpty());
    EXPECT_TRUE(r->SPR0->Text(4, 1).isEmpty());
    EXPECT_TRUE(r->SPR0->Text(7, 1).isEmpty());
    EXPECT_TRUE(r->SPR0->Text(8, 1).isEmpty());
    EXPECT_TRUE(r->lblInfo->text().startsWith(QStringLiteral("준회원 전체: ")));
}

TEST_F(ThemeTest, NewMembersDayByDay) {
    const QDate d1 = QDate::currentDate().addDays(-2), d2 = d1.addDays(1), d3 = d1.addDays(2);
    std::mutex m;
    QStringList days;
    bool dropMiddle = false;
    svc.setHandler(kTheme, [&](const testsvc::Request& q) {
        std::lock_guard<std::mutex> lock(m);
        const QString day = q.field("RegT1");
        days << day;
        if (day == d2.toString("yyyy-MM-dd")) {
            if (!dropMiddle) return testsvc::Reply::text(QStringLiteral("없어"));
            testsvc::Reply r;
            r.drop = true;
            return r;
        }
        const int base = day == d1.toString("yyyy-MM-dd") ? 1 : 10;
        return testsvc::Reply::text(QStringLiteral("있어") + Member(base) +
                                    QStringLiteral("<menubrrs>num[%1]num name[새회원]name memo[]memo").arg(base + 1));
    });
    frm테마분석_결과* r = Open(0);
    r->기간[0]->setDate(d1);
    r->기간[1]->setDate(d3);
    {
        std::lock_guard<std::mutex> lock(m);
        days.clear();
    }
    Choose(r, 2);
    // A day without new members adds no rows and the search goes on.
    EXPECT_EQ(days, (QStringList{d1.toString("yyyy-MM-dd"), d2.toString("yyyy-MM-dd"), d3.toString("yyyy-MM-dd")}));
    const testsvc::Request q = svc.lastRequest(kTheme);
    EXPECT_EQ(q.fieldNames(), (QStringList{"ID", "PassWord", "SettingText1", "SettingText2", "RegT1", "RegT2"}));
    EXPECT_EQ(q.field("SettingText1"), QStringLiteral("2"));
    EXPECT_EQ(q.field("SettingText2"), QString());
    EXPECT_EQ(q.field("RegT2"), QString());
    SpreadGrid& g = *r->SPR0;
    ASSERT_EQ(g.MaxRows(), 4);
    EXPECT_EQ(g.Text(9, 0), QStringLiteral("가입일/메모"));
    EXPECT_EQ(g.Text(9, 1), d1.toString("yy.MM.dd") + QStringLiteral(", 메모1"));
    EXPECT_EQ(g.Text(9, 2), d1.toString("yy.MM.dd"));
    EXPECT_EQ(g.Text(5, 2), QString());  // no phone of the member before
    EXPECT_EQ(g.Text(9, 3), d3.toString("yy.MM.dd") + QStringLiteral(", 메모10"));
    EXPECT_EQ(r->PickedCount(), 4);
    EXPECT_TRUE(r->Chk전체선택->isChecked());
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("신규회원 분석: 4명"));
    EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(4));
    const QString http = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(http.contains(QStringLiteral("Load_분석결과2() ... ResponseStr:\r\n없어")));
    // A dropped day ends the run: the rows so far stay unticked and the user is told.
    {
        std::lock_guard<std::mutex> lock(m);
        days.clear();
        dropMiddle = true;
    }
    ScopedMsgBoxAnswers boxes;
    ClickCmd(*r, 1);
    EXPECT_EQ(days.size(), 2);
    EXPECT_EQ(g.MaxRows(), 2);
    EXPECT_EQ(r->PickedCount(), 0);
    EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(0));
    EXPECT_FALSE(r->Chk전체선택->isChecked());
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("신규회원 분석: 2명 (중지됨)"));
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("서버에 연결할 수 없습니다!")});
    // A start after the end asks nothing: no rows, the box ticked.
    r->기간[0]->setDate(d3);
    r->기간[1]->setDate(d1);
    const int before = svc.count(kTheme);
    r->Chk전체선택->setChecked(false);
    ClickCmd(*r, 1);
    EXPECT_EQ(svc.count(kTheme), before);
    EXPECT_EQ(g.MaxRows(), 0);
    EXPECT_TRUE(r->Chk전체선택->isChecked());
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("신규회원 분석: 0명"));
    // The theme search after it writes its own memo header again.
    svc.setReply(kTheme, Members(2));
    Choose(r, 0);
    EXPECT_EQ(g.Text(9, 0), QStringLiteral("메모"));
}

TEST_F(ThemeTest, NoGradesOrCouponsSendNothing) {
    svc.setReply(kTheme, Members(4));
    frm테마분석_결과* r = Open(0);
    ASSERT_EQ(r->SPR0->MaxRows(), 4);
    gMemberLevelNames.clear();
    gCouponTable.clear();
    const int before = Searches();
    Choose(r, 1);
    EXPECT_EQ(r->cob옵션->count(), 0);
    EXPECT_TRUE(r->frLayer[1]->isEnabled());
    ClickCmd(*r, 1);
    Choose(r, 6);
    ClickCmd(*r, 1);
    EXPECT_EQ(Searches(), before);
    EXPECT_EQ(r->SPR0->MaxRows(), 0);
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("이벤트반응회원 분석 - : 0명"));
    EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(0));
}

TEST_F(ThemeTest, TicksCountsAndTheMessage) {
    svc.setReply(kTheme, Members(5));
    frm테마분석_결과* r = Open(0);
    SpreadGrid& g = *r->SPR0;
    ASSERT_EQ(g.MaxRows(), 5);
    // Header, row numbers and past the last row change nothing; column 2 toggles once a click.
    ClickCell(g, 2, 0);
    ClickCell(g, 0, 2);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(100, g.viewport()->height() - 5));
    EXPECT_EQ(r->PickedCount(), 5);
    EXPECT_TRUE(r->Chk전체선택->isChecked());
    ClickCell(g, 2, 3);
    EXPECT_EQ(g.Value(2, 3), QStringLiteral("0"));
    EXPECT_FALSE(r->Chk전체선택->isChecked());
    EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(4));
    ClickCell(g, 4, 2);  // another column only makes the row current
    EXPECT_EQ(r->PickedCount(), 4);
    Click(r->Chk전체선택);
    EXPECT_EQ(r->PickedCount(), 5);
    Click(r->Chk전체선택);
    EXPECT_EQ(r->PickedCount(), 0);
    EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(0));
    // Sizes and kinds.
    r->SetMessageText(QString(90, QLatin1Char('a')));
    EXPECT_EQ(r->lblSMS_LMS->text(), QStringLiteral("SMS"));
    EXPECT_EQ(r->lblSMS_Len->text(), QStringLiteral("90 Byte"));
    Type(r->txtSMS, QStringLiteral("a"));
    EXPECT_EQ(r->lblSMS_LMS->text(), QStringLiteral("LMS"));
    EXPECT_EQ(r->lblSMS_Len->text(), QStringLiteral("455 Byte"));
    r->SetMessageText(QStringLiteral("ab"));
    r->txtSMS->moveCursor(QTextCursor::End);
    QTest::keyClick(r->txtSMS, Qt::Key_Return);
    EXPECT_EQ(r->MessageText(), QStringLiteral("ab\r\n"));
    EXPECT_EQ(r->lblSMS_Len->text(), QStringLiteral("4 Byte"));
    r->cob쿠폰->setCurrentIndex(1);
    EXPECT_EQ(r->lblSMS_LMS->text(), QStringLiteral("LMS"));
    EXPECT_EQ(r->CouponCaption(), gCouponTable[0][3]);
    // Past 3000 while typing, past 2000 when the coupon goes back to none.
    {
        ScopedMsgBoxAnswers boxes;
        const QString long2500 = QString(499, QLatin1Char('x'));  // 499 * 5 = 2495 encoded
        r->SetMessageText(long2500);
        EXPECT_EQ(r->lblSMS_Len->text(), QStringLiteral("2495 Byte"));
        r->cob쿠폰->setCurrentIndex(0);
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("2000 Byte 이상은 작성하실 수 없습니다.")});
        EXPECT_EQ(r->MessageText(), long2500);
        r->SetMessageText(QString(601, QLatin1Char('y')));  // 3005 encoded
        EXPECT_EQ(boxes.shown.last(), QStringLiteral("3000 Byte 이상은 작성하실 수 없습니다."));
        EXPECT_EQ(r->MessageText(), long2500);
    }
}

TEST_F(ThemeTest, SendChecksAndTheBody) {
    // Ten members, one phone with dashes.
    svc.setReply(kTheme, Members(10));
    frm테마분석_결과* r = Open(0);
    ASSERT_EQ(r->SPR0->MaxRows(), 10);
    const auto send = [&](QStringList expectShown, int balanceAsks, int sends, QList<bool> answers = {}) {
        const int b0 = svc.count(kBalance), s0 = svc.count(kSend);
        ScopedMsgBoxAnswers boxes(true, answers);
        ClickCmd(*r, 2);
        EXPECT_EQ(boxes.shown, expectShown);
        EXPECT_EQ(svc.count(kBalance) - b0, balanceAsks);
        EXPECT_EQ(svc.count(kSend) - s0, sends);
    };
    const QString question = QStringLiteral("전송하시겠습니까?");
    const QString shortBalance = QStringLiteral("남은 문자가 모자랍니다!\r\n충전해 주세요.");
    const auto balance = [&](long b) { svc.shop().with([b](ShopData& d) { d.smsBalance = b; }); };
    // No one ticked; then no text.
    Click(r->Chk전체선택);
    send({QStringLiteral("선택된 회원이 없습니다!")}, 0, 0);
    Click(r->Chk전체선택);
    r->SetMessageText(QStringLiteral("  "));
    send({QStringLiteral("보낼 문자를 작성해 주세요!")}, 0, 0);
    // A text the shop's SMS history would read back cut.
    r->SetMessageText(QStringLiteral("할인 ]MSG 안내"));
    send({QStringLiteral("보낼 문자에 \"]MSG\"는 쓸 수 없습니다.\r\n[ ] 기호를 빼고 입력해주세요.")}, 0, 0);
    // SMS: 199 refused without the question, 200 asks; No sends nothing.
    r->SetMessageText(QStringLiteral("안녕하세요\r\n주말 할인"));
    balance(199);
    send({shortBalance}, 1, 0);
    balance(200);
    send({question}, 1, 0, {false});
    send({question, QStringLiteral("성공!")}, 1, 1);
    const testsvc::Request req = svc.lastRequest(kSend);
    EXPECT_EQ(req.fieldNames(),
              (QStringList{"ID", "PassWord", "bytec", "sendphonetext", "groupText", "couponNum", "couponText", "sendTEXT"}));
    QString phones;
    for (int i = 1; i <= 10; ++i) phones += QStringLiteral("b[%1]ba[0103000%2]a").arg(i).arg(i, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(req.field("sendphonetext"), phones);
    EXPECT_EQ(req.field("bytec"), QString::number(LenMbcs(QStringLiteral("안녕하세요\r\n주말 할인"))));
    EXPECT_EQ(req.field("groupText"), QStringLiteral("전체회원 분석: 10명"));
    EXPECT_EQ(req.field("couponNum"), QStringLiteral("x"));
    const QString raw = QString::fromUtf8(req.rawBody);
    EXPECT_TRUE(raw.contains(QStringLiteral("&couponText=%21%EC%A4%84%21&sendTEXT=")));
    EXPECT_EQ(req.field("sendTEXT"), QStringLiteral("안녕하세요!줄!주말 할인"));
    // LMS with a two-line coupon description: 449 refused, 450 passes.
    gCouponTable[0][3] = QStringLiteral("쿠폰: 웰컴\r\n기간: 30일");
    ClickCmd(*r, 0);
    Settle();
    r = Open(0);
    r->SetMessageText(QStringLiteral("쿠폰 드려요"));
    r->cob쿠폰->setCurrentIndex(1);
    balance(449);
    send({shortBalance}, 1, 0);
    balance(450);
    send({question, QStringLiteral("성공!")}, 1, 1);
    EXPECT_EQ(svc.lastRequest(kSend).field("couponNum"), gCouponTable[0][2]);
    EXPECT_EQ(svc.lastRequest(kSend).field("couponText"), QStringLiteral("쿠폰: 웰컴\r!줄!기간: 30일!줄!"));
    // No balance reply is no empty balance: it says so, asks for no recharge and sends nothing.
    balance(100000);
    svc.setReply(kBalance, QStringLiteral("error"), 500);
    send({QStringLiteral("서버에 연결할 수 없습니다!")}, 1, 0);
    svc.clearReplies();
    // A refusal, a 500 and a dropped send: none is a success, none is sent twice; after the
    // last two the outcome is unknown and no member stays picked.
    testsvc::Reply drop;
    drop.drop = true;
    svc.setReply(kSend, testsvc::Reply::text(QStringLiteral("실패")));
    send({question, QStringLiteral("실패! 잠시후 다시 시도해주세요.")}, 1, 1);
    EXPECT_EQ(r->PickedCount(), 10);
    for (const testsvc::Reply& lost : {testsvc::Reply::text(QStringLiteral("성공"), 500), drop}) {
        svc.setReply(kSend, lost);
        send({question, targeted_send::UnknownOutcomeText()}, 1, 1);
        EXPECT_EQ(r->PickedCount(), 0);
        EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(0));
        EXPECT_FALSE(r->Chk전체선택->isChecked());
        send({QStringLiteral("선택된 회원이 없습니다!")}, 0, 0);
        Click(r->Chk전체선택);
    }
    const QString http = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(http.contains(QStringLiteral("Send_문자() ... ") + svc.baseUrl() + kSend +
                              QStringLiteral("?ID=demo&PassWord=****&bytec=")));
}

TEST_F(ThemeTest, ReferralListShopLinkCloseAndExport) {
    svc.setReply(kTheme,
                 QStringLiteral("있어") + Member(1) +
                     QStringLiteral("<menubrrs>num[2]num name[김영희]name phone[01033334444]phone memo[창가!줄바꿈!2층]memo") +
                     Member(3));
    frm테마분석_결과* r = Open(0);
    ASSERT_EQ(r->SPR0->MaxRows(), 3);
    // A memo's line break shows on the row's one line as a blank.
    EXPECT_EQ(r->SPR0->Text(9, 2), QStringLiteral("창가 2층"));
    // The referral list of the active row (row 1 before any click).
    ClickCmd(*r, 3);
    frm추천인원_상세보기* list = MainWindow().LoadedChildScreen<frm추천인원_상세보기>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_추천인, QStringLiteral("회원1"));
    EXPECT_EQ(list->m_NumT, QStringLiteral("1"));
    r->ShowScreen();
    ClickCell(*r->SPR0, 5, 2);
    ClickCmd(*r, 3);
    EXPECT_EQ(list->m_추천인, QStringLiteral("김영희"));
    EXPECT_EQ(list->m_NumT, QStringLiteral("2"));
    r->ShowScreen();
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    ClickCmd(*r, 4);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), gStoreQrUrl);
    // The corner's double click writes the workbook; other cells write nothing.
    const QString path = ProgramPath(QStringLiteral("테마분석_결과.xls"));
    QFile::remove(path);
    SpreadGrid& g = *r->SPR0;
    const auto dbl = [&](int col, int row) {
        if (row == 0) {
            const int x = g.horizontalHeader()->sectionViewportPosition(col) + g.ColWidth(col) / 2;
            QTest::mouseDClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        } else {
            QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(col, row).center());
        }
    };
    ScopedMsgBoxAnswers boxes;
    dbl(3, 0);
    dbl(0, 2);
    dbl(4, 1);
    EXPECT_FALSE(QFile::exists(path));
    ClickCell(g, 2, 3);  // one unticked
    dbl(0, 0);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(boxes.shown.isEmpty());
    testenv::Workbook w = testenv::ReadWorkbook(path);
    ASSERT_TRUE(w.opened);
    EXPECT_EQ(w.biff, 8u);
    EXPECT_EQ(w.sheets, QStringList{QStringLiteral("Sheet1")});
    ASSERT_EQ(w.cells.size(), 4);
    EXPECT_EQ(w.cells[0], (QStringList{"NO", " ", "고객명", "등급", "휴대번호", "성별", "나이", "생일", "메모"}));
    // The memo keeps its line break; the file is the owner's only, like the day logs.
    EXPECT_EQ(w.cells[2], (QStringList{"2", "1", "김영희", "", "01033334444", "", "", "", "창가\n2층"}));
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    for (int row = 1; row <= 3; ++row) {  // the "NO" column as the grid shows it, as numbers
        EXPECT_EQ(w.at(row, 0), g.Text(0, row)) << row;
        EXPECT_TRUE(w.isNumber(row, 0)) << row;
    }
    EXPECT_FALSE(w.isNumber(2, 4));
    EXPECT_EQ(w.at(3, 1), QStringLiteral("0"));
    EXPECT_EQ(w.at(1, 4), QStringLiteral("010-3000-0001"));
    QFile log(ProgramPath(QStringLiteral("테마분석_결과.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("테마분석_결과.xls  3 rows  OK")));
    // A second export replaces it.
    svc.setReply(kTheme, Members(1));
    ClickCmd(*r, 1);
    dbl(0, 0);
    w = testenv::ReadWorkbook(path);
    EXPECT_EQ(w.cells.size(), 2);
    // "X" closes it; the next opening shows today and "선택안함".
    r->기간[0]->setDate(QDate(2024, 1, 1));
    r->cob쿠폰->setCurrentIndex(1);
    ClickCmd(*r, 0);
    Settle();
    EXPECT_EQ(Result(), nullptr);
    r = Open(3);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->기간[0]->date(), QDate::currentDate());
    EXPECT_EQ(r->cob쿠폰->currentText(), QStringLiteral("선택안함"));
}

// An export that cannot be written, or of a list without rows, says so; the workbook already
// there stays as it was.
TEST_F(ThemeTest, AnExportThatCannotBeWrittenOrHasNoRowsSaysSo) {
    svc.setReply(kTheme, Members(2));
    frm테마분석_결과* r = Open(0);
    ASSERT_EQ(r->SPR0->MaxRows(), 2);
    SpreadGrid& g = *r->SPR0;
    const auto exportFromTheCorner = [&] {
        QTest::mouseDClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(g.ColWidth(0) / 2, 5));
    };
    const QString path = ProgramPath(QStringLiteral("테마분석_결과.xls"));
    ScopedMsgBoxAnswers boxes;
    // A folder in the way.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    exportFromTheCorner();
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("엑셀 파일을 저장하지 못했습니다.\r\n") + path});
    ASSERT_TRUE(QDir(path).removeRecursively());
    // A list without rows leaves the last workbook.
    boxes.shown.clear();
    exportFromTheCorner();
    ASSERT_TRUE(boxes.shown.isEmpty());
    const QByteArray kept = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(kept.isEmpty());
    svc.setReply(kTheme, QStringLiteral("없어"));
    ClickCmd(*r, 1);
    ASSERT_EQ(g.MaxRows(), 0);
    exportFromTheCorner();
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("내보낼 회원이 없습니다.")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kept);
}

// A list one longer than the workbook holds: the export writes its first 65,535 members (what the
// workbook then holds is the grid's export's own test) and says on screen that one was left out.
TEST_F(ThemeTest, AnExportThatLeavesRowsOutSaysHowMany) {
    const QString path = ProgramPath(QStringLiteral("테마분석_결과.xls"));
    EXPECT_EQ(theme::ExportCutText(65535, 1234, path),
              QStringLiteral("엑셀 파일에는 65,535명까지만 저장했습니다.\r\n목록의 나머지 1,234명은 빠졌습니다.\r\n") + path);
    QString list = QStringLiteral("있어");  // members of a name and a number alone: the list is long enough
    for (int i = 1; i <= 65536; ++i) list += QStringLiteral("<menubrrs>num[%1]num name[회원%1]name").arg(i);
    svc.setReply(kTheme, list);
    frm테마분석_결과* r = Open(0);
    ASSERT_EQ(r->SPR0->MaxRows(), 65536);
    QFile::remove(path);
    ScopedMsgBoxAnswers boxes;
    SpreadGrid& g = *r->SPR0;
    QTest::mouseDClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(g.ColWidth(0) / 2, 5));
    EXPECT_EQ(boxes.shown, QStringList{theme::ExportCutText(65535, 1, path)});
    EXPECT_TRUE(QFile::exists(path));
    QFile log(ProgramPath(QStringLiteral("테마분석_결과.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("65535 rows (1 rows past row 65535 left out)  OK")));
}

// A new-member search over years asks once a day: it shows how far it is, and "X" or the logout
// stops it between two days (a press on either does nothing else); the screen stays usable.
TEST_F(ThemeTest, ANewMemberSearchOverYearsShowsProgressAndStops) {
    frm테마분석_결과* r = Open(0);
    const QDate from(2020, 1, 1), to = QDate::currentDate();
    const int days = int(from.daysTo(to)) + 1;
    r->기간[0]->setDate(from);
    r->기간[1]->setDate(to);
    const auto answer = [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("있어") + Member(1)); };
    QString caption;
    bool captionShown = false;
    testsvc::HoldNthReply(
        svc, QString::fromLatin1(kTheme), 3,
        [&] {
            auto* l = r->picWait()->findChild<QLabel*>(QStringLiteral("lblWaitCaption"));
            captionShown = l && l->isVisible() && r->picWait()->isVisible();
            caption = l ? l->text() : QString();
            ClickCmd(*r, 2);  // the send panel's button: dropped
            ClickCmd(*r, 0);  // "X": asks the run to stop
        },
        answer);
    svc.clearRequests();
    ScopedMsgBoxAnswers boxes;
    Choose(r, 2);
    EXPECT_TRUE(captionShown);
    EXPECT_EQ(caption, QStringLiteral("3 / ") + QLocale(QLocale::English).toString(days));
    EXPECT_EQ(svc.count(kTheme), 3);
    EXPECT_EQ(svc.count(kSend), 0);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("검색을 중지했습니다.")});
    ASSERT_EQ(Result(), r);
    EXPECT_TRUE(r->isVisible());
    EXPECT_FALSE(r->picWait()->isVisible());
    EXPECT_EQ(r->SPR0->MaxRows(), 3);
    // A stopped list says it is partial as long as it is shown, and nothing in it is picked for
    // a send: a send asks for a pick, and the box agrees with the rows.
    const QString stopped = QStringLiteral("신규회원 분석: 3명 (중지됨)");
    EXPECT_EQ(r->lblInfo->text(), stopped);
    EXPECT_EQ(r->PickedCount(), 0);
    EXPECT_FALSE(r->Chk전체선택->isChecked());
    EXPECT_EQ(r->lbl전송대상->text(), PickedMembersText(0));
    boxes.shown.clear();
    r->SetMessageText(QStringLiteral("안녕하세요"));
    ClickCmd(*r, 2);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("선택된 회원이 없습니다!")});
    EXPECT_EQ(svc.count(kSend), 0);
    Click(r->Chk전체선택);
    EXPECT_EQ(r->PickedCount(), 3);
    EXPECT_EQ(r->lblInfo->text(), stopped);

    // The logout stops it the same way; the shop stays signed in and nothing goes out without
    // its ID.
    testsvc::HoldNthReply(
        svc, QString::fromLatin1(kTheme), 2, [&] { QTest::mouseClick(MainWindow().lbl로그아웃(), Qt::LeftButton); }, answer);
    svc.clearRequests();
    boxes.shown.clear();
    ClickCmd(*r, 1);
    EXPECT_EQ(svc.count(kTheme), 2);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("검색을 중지했습니다.")});
    EXPECT_EQ(r->lblInfo->text(), QStringLiteral("신규회원 분석: 2명 (중지됨)"));
    EXPECT_EQ(r->PickedCount(), 0);
    EXPECT_FALSE(r->Chk전체선택->isChecked());
    EXPECT_TRUE(MainWindow().IsSignedIn());
    for (const testsvc::Request& q : svc.requests()) EXPECT_EQ(q.field("ID"), QStringLiteral("demo"));

    // With no run going on "X" closes the screen.
    ClickCmd(*r, 0);
    Settle();
    EXPECT_EQ(Result(), nullptr);
}
