// The SNS tabs' rules without widgets: event bodies and fill, request lists, states and frames.
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "policy/sns_rules.h"

using namespace sns_policy;

namespace {
// Checks the functions that turn SNS replies into panes, list records and frame states, and panes
// or actions into request bodies. Events are tested first, from body to refusal to fill, then the
// two lists, the date cell, the frames for a request's state and the bodies that change it. The
// fixture sets the global login that opens each body. The benefit index ties the event functions
// together, since it decides whether GiftText means a coupon number or free text.
class SnsRules : public ::testing::Test {
protected:
    void SetUp() override {
        gLoginID = QStringLiteral("demo");
        gLoginPassWord = QStringLiteral("pw");
    }
    // The sample mixes CRLF, bare LF, a percent sign, an ampersand and a null string, so that one
    // body shows how each is written.
    static EventPane Filled() {
        EventPane p;
        p.snsName = QStringLiteral("인스타\r\n그램");
        p.eventName = QStringLiteral("후기");
        p.benefit = 0;
        p.detail = QStringLiteral("1000\n점");
        p.keyWord = QStringLiteral("a\r\nb");
        p.howT = QStringLiteral("c\nd");
        p.etcT = QStringLiteral("50% & 더");
        p.howT2 = QString();
        return p;
    }
};
}  // namespace

TEST_F(SnsRules, EventBodies) {
    EventPane p = Filled();
    p.urlUsed = true;
    // Names and the detail: LF as a blank; the four texts: LF as the marker, CR left in place.
    EXPECT_EQ(InsertEventBody(p),
              QStringLiteral("ID=demo&PassWord=pw&SNSname=인스타\r 그램&EventName=후기&Gift=포인트 적립&GiftText=1000 점"
                             "&KeyWord=a\r!줄바꿈!b&HowT=c!줄바꿈!d&ETCT=50%25 %26 더&HowT2=&USE=Y"));
    // With benefit 1 GiftText takes the coupon number 208, and the detail still in the pane is
    // left out.
    p.benefit = 1;
    p.couponNumber = QStringLiteral("208");
    p.inUse = false;
    p.urlUsed = false;
    EXPECT_EQ(UpdateEventBody(QStringLiteral("301"), p),
              QStringLiteral("ID=demo&PassWord=pw&numt=301&URLYN=N&SNSname=인스타\r 그램&EventName=후기&Gift=쿠폰 지급"
                             "&GiftText=208&KeyWord=a\r!줄바꿈!b&HowT=c!줄바꿈!d&ETCT=50%25 %26 더&HowT2=&USE=N"));
}

TEST_F(SnsRules, EventRefusals) {
    // An empty refusal means the event may be saved. Benefit 1 needs a coupon and the other tested
    // benefits need a detail: coupon 208 does not help benefit 0 with an empty detail, and the
    // detail 1000 does not help benefit 1 without a coupon.
    const struct {
        const char* sns;
        const char* event;
        int benefit;
        const char* coupon;
        const char* detail;
        const char* refusal;
    } cases[] = {
        {"", "후기", 0, "", "1000", "SNS명, 이벤트명은 빈 칸이 될 수 없습니다."},
        {"인스타", "", 0, "", "1000", "SNS명, 이벤트명은 빈 칸이 될 수 없습니다."},
        {"인스타", "후기", 0, "208", "", "증정될 혜택은 빈 칸이 될 수 없습니다!"},
        {"인스타", "후기", 1, "", "1000", "증정될 혜택은 빈 칸이 될 수 없습니다!"},  // no coupon chosen
        {"인스타", "후기", 1, "208", "", ""},
        {"인스타", "후기", 3, "", "음료", ""},
    };
    for (const auto& c : cases) {
        EventPane p;
        p.snsName = QString::fromUtf8(c.sns);
        p.eventName = QString::fromUtf8(c.event);
        p.benefit = c.benefit;
        p.couponNumber = QString::fromUtf8(c.coupon);
        p.detail = QString::fromUtf8(c.detail);
        EXPECT_EQ(EventSaveRefusal(p), QString::fromUtf8(c.refusal)) << c.sns << "/" << c.event << "/" << c.benefit;
    }
}

TEST_F(SnsRules, OneEventFill) {
    EventPane p;
    p.urlUsed = true;
    ApplyOneEvent(QStringLiteral("URLYN[Y]URLYN SNSname[인스타]SNSname EventName[후기]EventName Gift[쿠폰 지급]Gift "
                                 "GiftText[208]GiftText KeyWord[a\r!줄바꿈!b]KeyWord HowT[c!줄바꿈!d]HowT USE[Y]USE"),
                  p);
    // "쿠폰 지급" is index 1, so the 208 in GiftText goes to couponNumber and the detail stays empty.
    EXPECT_EQ(p.benefit, 1);
    EXPECT_EQ(p.couponNumber, "208");
    EXPECT_TRUE(p.detail.isEmpty());
    EXPECT_EQ(p.keyWord, "a\r\nb");  // the stored CR and the marker make one line break
    EXPECT_EQ(p.howT, "c\nd");
    EXPECT_TRUE(p.urlUsed);
    EXPECT_TRUE(p.inUse);
    // An unknown benefit stays at the first with an empty detail; no USE reads as stopped.
    EventPane q;
    q.urlUsed = true;
    ApplyOneEvent(QStringLiteral("Gift[마일리지]Gift GiftText[500]GiftText URLYN[N]URLYN"), q);
    EXPECT_EQ(q.benefit, 0);
    // Dropping the 500 matters: a pane with benefit 0 and an empty detail is refused on saving, so
    // the amount of an unknown benefit cannot be saved as points by accident.
    EXPECT_TRUE(q.detail.isEmpty());
    EXPECT_FALSE(q.inUse);
    EXPECT_FALSE(q.urlUsed);
    EventPane r;
    ApplyOneEvent(QStringLiteral("Gift[상품 지급]Gift GiftText[음료 1잔]GiftText"), r);
    EXPECT_EQ(r.benefit, 3);
    EXPECT_EQ(r.detail, "음료 1잔");
}

TEST_F(SnsRules, ListsReadEveryRecordFromEmpty) {
    const QVector<SNSEventRecord> events = ReadEventList(
        QStringLiteral("<menubrrs>num[1]num SNSname[블로그]SNSname</menubrrs><menubrrs>num[2]num</menubrrs>"));
    ASSERT_EQ(events.size(), 2);
    // The second record has no SNSname and reads as empty; it does not inherit "블로그" from the
    // record before it.
    EXPECT_EQ(events[1].SNSname, "");
    const QVector<SNSRequestRecord> requests = ReadRequestList(QStringLiteral(
        "<menubrr>num[7]num Event[후기]Event name[김]name YN[Y]YN regdate[2024-05-01 12:30:00]regdate gifts[1000]gifts</menubrr>"
        "<menubrr>num[8]num YN[Q]YN</menubrr>"));
    ASSERT_EQ(requests.size(), 2);
    // The cells are number, event, name, state, date, benefit and an arrow. The state letter is
    // shown as a word, and an unknown letter such as Q gives an empty cell.
    EXPECT_EQ(RequestListCells(requests[0]), (QStringList{"7", "후기", "김", "진행중", "24-05-01\r\n12:30:00", "1000", "→"}));
    EXPECT_EQ(RequestListCells(requests[1]), (QStringList{"8", "", "", "", "", "", "→"}));
    // The two lists use tags that differ by one letter, menubrr and menubrrs, so the request
    // reader must not accept event records.
    EXPECT_TRUE(ReadRequestList(QStringLiteral("<menubrrs>num[1]num</menubrrs>")).isEmpty());
}

TEST_F(SnsRules, RegdateCells) {
    // The first two characters, the century, are cut off and each blank becomes a CRLF, so a date
    // with "오후" takes three lines. Text too short to cut gives an empty cell.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"2024-05-01 12:30:00", "24-05-01\r\n12:30:00"},
                 {"2024-05-01 오후 12:30", "24-05-01\r\n오후\r\n12:30"},
                 {"2024-05-01", "24-05-01"},
                 {"2", ""},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(RegdateCell(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(SnsRules, StateToFrames) {
    // A waiting request (S) shows the process frame enabled. In progress (Y) it stays visible but
    // disabled, and the completion frame appears if the benefit is one of the four known ones; the
    // points box belongs to points alone. Finished (F) and refused (N) show the result frame, and
    // an unknown letter shows no frame.
    const struct {
        const char* yn;
        const char* gift;
        const char* state;
        bool process, processEnabled, result, complete;
        const char* title;
        bool points;
    } cases[] = {
        {"S", "포인트 적립", "대기", true, true, false, false, "", false},
        {"Y", "포인트 적립", "진행중", true, false, false, true, "[포인트 적립] 전달사항", true},
        {"Y", "쿠폰 지급", "진행중", true, false, false, true, "[쿠폰 지급] 전달사항", false},
        {"Y", "현금 지급", "진행중", true, false, false, true, "[현금 지급] 전달사항", false},
        {"Y", "상품 지급", "진행중", true, false, false, true, "[상품 지급] 전달사항", false},
        {"Y", "마일리지", "진행중", true, false, false, false, "", false},
        {"F", "포인트 적립", "처리완료", false, false, true, false, "", false},
        {"N", "쿠폰 지급", "채택거부", false, false, true, false, "", false},
        {"Q", "포인트 적립", "", false, false, false, false, "", false},
    };
    for (const auto& c : cases) {
        const RequestFrames f = FramesFor(QString::fromUtf8(c.yn), QString::fromUtf8(c.gift));
        const std::string at = std::string(c.yn) + " " + c.gift;
        EXPECT_EQ(f.stateText, QString::fromUtf8(c.state)) << at;
        EXPECT_EQ(f.process, c.process) << at;
        EXPECT_EQ(f.processEnabled, c.processEnabled) << at;
        EXPECT_EQ(f.result, c.result) << at;
        EXPECT_EQ(f.complete, c.complete) << at;
        EXPECT_EQ(f.completeTitle, QString::fromUtf8(c.title)) << at;
        EXPECT_EQ(f.points, c.points) << at;
    }
    // "완료 처리" hands on the title's second and third characters: the benefit's CheckPoint.
    const struct {
        const char* gift;
        const char* checkPoint;
    } words[] = {{"포인트 적립", "포인트"}, {"쿠폰 지급", "쿠폰"}, {"현금 지급", "현금"}, {"상품 지급", "선물"}};
    // The title starts with a bracket, so mid(1, 2) of "[포인트 적립] 전달사항" is "포인". StateChangeOf
    // therefore has to know the two-character form, and changing the title's layout would break
    // the completion.
    for (const auto& w : words)
        EXPECT_EQ(StateChangeOf(FramesFor("Y", QString::fromUtf8(w.gift)).completeTitle.mid(1, 2)).checkPoint,
                  QString::fromUtf8(w.checkPoint));
    // A finished request joins the message and the result with a line break. For a refused one the
    // result text is dropped.
    EXPECT_EQ(ResultText("F", QStringLiteral("감사!줄바꿈!합니다"), QStringLiteral("지급!줄바꿈!완료")),
              "감사\n합니다\n지급\n완료");
    EXPECT_EQ(ResultText("N", QStringLiteral("기간 종료"), QStringLiteral("무시")), "기간 종료");
    // The marker becomes CRLF here, while ResultText above makes it LF. Without GiftText the whole
    // text is empty, even though Gift is there.
    EXPECT_EQ(BenefitText(QStringLiteral("Gift[상품 지급]Gift GiftText[음료!줄바꿈!1잔]GiftText")), "상품 지급\r\n음료\r\n1잔");
    EXPECT_EQ(BenefitText(QStringLiteral("Gift[상품 지급]Gift")), "");
}

TEST_F(SnsRules, StateChanges) {
    // Any action other than "처리" and "거절" ends as F, even an empty or unknown one, which merely
    // leaves checkPoint empty. A caller with a misspelt action would thus complete the request.
    const struct {
        const char* action;
        const char* checkPoint;
        const char* ynt;
    } cases[] = {{"처리", "", "Y"},     {"거절", "", "N"},     {"포인", "포인트", "F"}, {"쿠폰", "쿠폰", "F"},
                 {"현금", "현금", "F"}, {"상품", "선물", "F"}, {"", "", "F"},           {"기타", "", "F"}};
    for (const auto& c : cases) {
        const StateChange s = StateChangeOf(QString::fromUtf8(c.action));
        EXPECT_EQ(s.checkPoint, QString::fromUtf8(c.checkPoint)) << c.action;
        EXPECT_EQ(s.ynt, QString::fromUtf8(c.ynt)) << c.action;
    }
    // The last argument is the action, which the body splits into CheckPoint and YNt. The comment
    // keeps its CRLF as typed, unlike the event texts, where LF becomes the marker.
    EXPECT_EQ(StateChangeBody(QStringLiteral("403"), QStringLiteral("3003"), QStringLiteral("축하\r\n드려요"),
                              QStringLiteral("500"), QStringLiteral("포인")),
              QStringLiteral("ID=demo&PassWord=pw&snsnum=403&mnum=3003&comment=축하\r\n드려요&PointText=500"
                             "&CheckPoint=포인트&YNt=F"));
}
