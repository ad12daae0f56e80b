/*
 * Drives the referral list window against the loopback sample shop and checks what it asks for,
 * shows and reports. A test opens the window as another screen would, then compares the posted
 * fields with the grid rows, the five count labels and the message boxes. The window outlives one
 * opening, so its check box, dates and counts carry over between steps, and the order of steps
 * inside a test matters. The last test hands this window and the batch dialog to a shared walk
 * over failing replies.
 */
#include <QDateEdit>
#include <QPointer>

#include "bulk/batch_rules.h"
#include "bulk/bulk_fixture.h"
#include "bulk/ui/frm_referral_detail.h"
#include "common/roads.h"
#include "foundation/change_outcome.h"

using namespace bulktest;

namespace {
const char* kReferrals = "/vbPHP/MemberAnalyzeLoadingRecommend.php";

// Relies on the base SetUp having signed in and shown the main window, since the referral screen
// is obtained from that window as a child.
class ReferralTest : public BatchTest {
protected:
    // As an analysis result screen opens it: the flag, the name, the number, then the show.
    frm추천인원_상세보기& OpenFor(const QString& name, const QString& number) {
        // While the window exists a second call reuses it with its state; once it has been
        // destroyed the pointer is null and the screen is fetched anew.
        if (!screen) {
            screen = &MainWindow().ChildScreen<frm추천인원_상세보기>();
        }
        // The flag, name and number must be in place before the show, because showing sends the
        // request that carries them. The tests read the results straight after this returns,
        // without waiting.
        screen->m_FirstActivated = true;
        screen->m_추천인 = name;
        screen->m_NumT = number;
        screen->ShowScreen();
        return *screen;
    }
    // Row 0 holds the headings, so data starts at row 1. Grid columns count from 1 but the list
    // from 0: at(9) is column 10, and at(0) is the hidden column 1.
    QStringList Row(int r) const {
        QStringList out;
        for (int c = 1; c <= 10; ++c) out << screen->SPR0->Text(c, r);
        return out;
    }
    QStringList Counts() const {
        return {screen->lbl추천인원->text(), screen->lbl가입인원->text(), screen->lbl방문인원->text(), screen->lbl가입율->text(),
                screen->lbl방문율->text()};
    }
    // Becomes null by itself when the window is deleted, which the closing step below checks.
    QPointer<frm추천인원_상세보기> screen;
};
}  // namespace

TEST_F(ReferralTest, TheWholeHistoryOfOneMember) {
    OpenFor(QStringLiteral("김민수"), QStringLiteral("3001"));
    EXPECT_EQ(screen->geometry(), QRect(0, 0, 1022, 654));
    EXPECT_EQ(screen->lblInfo->text(), QStringLiteral("김민수님이 추천한 고객 리스트"));
    EXPECT_TRUE(screen->chk전체->isChecked());
    for (QDateEdit* d : screen->기간) {
        EXPECT_FALSE(d->isEnabled());
        EXPECT_EQ(d->date(), QDate(2020, 4, 23));
        EXPECT_EQ(d->displayFormat(), QStringLiteral("yy.MM.dd"));
        EXPECT_EQ(d->minimumDate(), QDate(2001, 1, 1));
        EXPECT_EQ(d->maximumDate(), QDate(2050, 12, 31));
    }
    EXPECT_EQ(screen->CMD(1)->Caption(), QStringLiteral("검색 하기"));
    EXPECT_EQ(screen->CMD(0)->Caption(), QStringLiteral("X"));
    ASSERT_EQ(svc.count(kReferrals), 1);
    // With the whole-history box ticked both period fields go out as "all", although the date
    // boxes hold a date.
    EXPECT_EQ(svc.lastRequest(kReferrals).rawBody, QByteArray("ID=demo&PassWord=demo1234&mnums=3001&RegT1=all&RegT2=all"));
    // The log shows the posted fields as a query string, with the password masked.
    EXPECT_TRUE(testenv::ReadDayLog("_WinHttp")
                    .contains(QStringLiteral("Load_추천인원() ... ") + svc.baseUrl() + kReferrals +
                              "?ID=demo&PassWord=****&mnums=3001&RegT1=all&RegT2=all"));
    ASSERT_EQ(screen->SPR0->MaxRows(), 10);
    EXPECT_TRUE(screen->SPR0->ColHidden(1));
    EXPECT_EQ(screen->SPR0->Text(2, 0), QStringLiteral("고객명"));
    EXPECT_EQ(Row(1), (QStringList{"3201", "강하늘", "일반", "010-2201-1001", "M", "32", "정상", "2023-06-02", "4회", "52,000원"}));
    EXPECT_EQ(Row(6).at(9), QStringLiteral("1,250,000원"));
    EXPECT_EQ(Row(7).at(6), QString());  // no state: never the row before's
    // The rates are shares of the first count: 8 of 10 is 80%, 7 of 10 is 70%.
    EXPECT_EQ(Counts(), (QStringList{"10명", "8명", "7명", "80%", "70%"}));
}

TEST_F(ReferralTest, APeriodThenAnotherMemberWhileOpen) {
    OpenFor(QStringLiteral("김민수"), QStringLiteral("3001"));
    // The click lands near the left edge, on the box itself, as the middle of a wide widget may
    // lie outside the area that toggles.
    QTest::mouseClick(screen->chk전체, Qt::LeftButton, {}, QPoint(5, screen->chk전체->height() / 2));
    EXPECT_FALSE(screen->chk전체->isChecked());
    for (QDateEdit* d : screen->기간) EXPECT_TRUE(d->isEnabled());
    EXPECT_EQ(svc.count(kReferrals), 1);  // the box alone reloads nothing
    screen->기간[0]->setDate(QDate(2024, 1, 1));
    screen->기간[1]->setDate(QDate(2024, 6, 30));
    QTest::mouseClick(screen->CMD(1), Qt::LeftButton);
    EXPECT_EQ(svc.lastRequest(kReferrals).rawBody,
              QByteArray("ID=demo&PassWord=demo1234&mnums=3001&RegT1=2024-01-01&RegT2=2024-06-30"));
    EXPECT_EQ(screen->SPR0->MaxRows(), 6);
    // Rates are rounded to whole percents: 4 of 6 is 66.7, shown as 67%.
    EXPECT_EQ(Counts(), (QStringList{"6명", "4명", "3명", "67%", "50%"}));

    // Opened again for another member: his name and list, the period kept.
    OpenFor(QStringLiteral("이영희"), QStringLiteral("3002"));
    EXPECT_EQ(screen->lblInfo->text(), QStringLiteral("이영희님이 추천한 고객 리스트"));
    EXPECT_EQ(svc.lastRequest(kReferrals).field("mnums"), QStringLiteral("3002"));
    EXPECT_EQ(svc.lastRequest(kReferrals).field("RegT1"), QStringLiteral("2024-01-01"));
    EXPECT_EQ(screen->SPR0->MaxRows(), 0);
    // An empty list gives 0% rates, with no division by its zero count.
    EXPECT_EQ(Counts(), (QStringList{"0명", "0명", "0명", "0%", "0%"}));

    // A reply without its marker empties the list and keeps the counts; no answer keeps both.
    OpenFor(QStringLiteral("김민수"), QStringLiteral("3001"));
    // The reopened window kept the box unticked, so this click ticks it again and the search
    // returns all 10 rows.
    QTest::mouseClick(screen->chk전체, Qt::LeftButton, {}, QPoint(5, screen->chk전체->height() / 2));
    QTest::mouseClick(screen->CMD(1), Qt::LeftButton);
    ASSERT_EQ(screen->SPR0->MaxRows(), 10);
    testsvc::Reply drop;
    drop.drop = true;
    svc.setReply(kReferrals, drop);
    QTest::mouseClick(screen->CMD(1), Qt::LeftButton);
    EXPECT_EQ(screen->SPR0->MaxRows(), 10);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("서버에 연결할 수 없습니다!")});
    svc.setReply(kReferrals, QStringLiteral("없음"));
    QTest::mouseClick(screen->CMD(1), Qt::LeftButton);
    EXPECT_EQ(screen->SPR0->MaxRows(), 0);
    EXPECT_EQ(Counts(), (QStringList{"10명", "8명", "7명", "80%", "70%"}));

    // Closing unloads it: the next opening starts with the whole history again.
    QTest::mouseClick(screen->CMD(0), Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // as the main loop does
    // A window still alive here would be reused by OpenFor, and the check for a fresh start would
    // prove nothing.
    ASSERT_TRUE(screen.isNull());
    // Drops the canned reply set above, so the sample shop answers the next opening itself.
    svc.clearReplies();
    OpenFor(QStringLiteral("김민수"), QStringLiteral("3001"));
    EXPECT_TRUE(screen->chk전체->isChecked());
    EXPECT_EQ(svc.lastRequest(kReferrals).field("RegT1"), QStringLiteral("all"));
}

TEST_F(ReferralTest, ARedirectOrAnErrorStatusIsAFailedReadWhateverItsPageHolds) {
    const std::vector<roads::ReadCase> cases = {
        // Without the members' phones the dialog closes: it stays only on a list it read.
        {QStringLiteral("일괄등록 members' phones"),
         QString::fromLatin1(batch::kMemberPhonesPath),
         roads::kNoMark,
         [this]() -> ScreenBase* {
             // Builds a new dialog on each call, unlike the referral case, where OpenFor reuses a
             // living window.
             Open();
             return dlg.get();
         },
         {RetryLaterText()},
         [](ScreenBase* s) { return s->isVisible(); }},
        {QStringLiteral("추천인원 상세보기"),
         QString::fromLatin1(kReferrals),
         QStringLiteral("강하늘"),
         [this] { return &OpenFor(QStringLiteral("김민수"), QStringLiteral("3001")); },
         {QStringLiteral("서버에 연결할 수 없습니다!")}},
    };
    roads::WalkReadRoads(svc, cases, "bulk");
}
