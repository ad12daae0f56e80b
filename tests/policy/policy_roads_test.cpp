// The policy window on the two roads: every command that sends, with the user clicking all
// else while its answer is held back; every command that changes the shop's data, against every
// answer of the outcome road.
#include <QCheckBox>
#include <QRadioButton>
#include <cstdio>

#include "common/booked_state.h"
#include "common/roads.h"
#include "foundation/change_outcome.h"
#include "common/scoped_timeouts.h"
#include "policy/ui/policy_lists.h"
#include "policy_fixture.h"

using namespace policytest;

namespace {

// Drives the policy window through tables of cases and hands each one to a walker from the roads
// helpers, which holds back, breaks or delays the service's answers. A case names the request
// path, a step that brings the window to a known state, the action to perform and a way to judge
// the result, either on the window or in the shop's data. The fixture's counters read that data
// from the service, so a check does not depend on what the screen claims. Cases of one test share
// the same service and run in table order, so what one leaves behind is still there for the next
// unless its ready step or undo resets it.
class PolicyRoads : public PolicyInMainWindow {
protected:
    // Reads s at each call, because a case may unload the window and open another, and a pointer
    // taken earlier would then refer to the old one.
    ScreenBase* Shown() { return s.data(); }
    // The member must exist in the shop, since the lookup's result is dereferenced directly. Each
    // comparison adds 0 or 1, so a reward booked twice gives 2 and not merely "present".
    int EntriesOf(const char* member, const QString& kind) {
        return svc.shop().with([&](ShopData& d) {
            int n = 0;
            for (const ShopPointEntry& e : d.memberByNumber(QString::fromUtf8(member))->ledger) n += e.kind == kind;
            return n;
        });
    }
    // Counts instead of searching: a coupon sent again after an unanswered registration would give
    // 2, which a yes-or-no search would not show.
    int CouponsNamed(const QString& name) {
        return svc.shop().with([&](ShopData& d) {
            int n = 0;
            for (const ShopCoupon& c : d.coupons) n += c.name == name;
            return n;
        });
    }
    // Compares snsName, the text NewEvent types first, and not the event name, which NewEvent sets
    // to "road" for every event it fills in.
    int EventsNamed(const QString& name) {
        return svc.shop().with([&](ShopData& d) {
            int n = 0;
            for (const ShopSnsEvent& e : d.snsEvents) n += e.snsName == name;
            return n;
        });
    }
    // Used to remember a setting before a case changes it, so that the undo can put the same text
    // back.
    QString Setting(const QString& key) {
        return svc.shop().with([&](ShopData& d) { return d.settings.value(key); });
    }
    // The tab shown afresh, as the user presses it.
    void Tab(int t) { Click(t); }
    // isVisible() is also false when the button's pane is hidden, so the action can be repeated
    // after the screen has moved on and then simply sends nothing.
    void PressIfShown(int cmd) {
        if (s->CMD(cmd)->isVisible()) Click(cmd);
    }
    // The editors of a new SNS event (a points event) and of a new coupon, filled in.
    void NewEvent(const QString& snsName) {
        // The tab is shown and command 5 pressed before any typing, so the texts land in the
        // editor of a new event and not in one opened earlier.
        Tab(0);
        Click(5);
        Type(s->txtSNS명, snsName);
        Type(s->txt이벤트명, "road");
        Type(s->txt지급, "100");
    }
    // Only the name is typed; the other boxes go out as command 12 leaves them.
    void NewCoupon(const QString& name) {
        Tab(3);
        Click(12);
        Type(s->txtA쿠폰명, name);
    }
};

// ---- the wait road -------------------------------------------------------------------------

TEST_F(PolicyRoads, NothingActsWhileACommandWaits) {
    using roads::WaitCase;
    // The request record is cleared before ready(), so a check may count requests for its own case
    // alone. Without this, the completion case would also count the state changes sent by the two
    // cases before it. Shown() is called after ready(), so the walker gets the window that ready()
    // left.
    const auto open = [this](std::function<void()> ready) {
        return [this, ready] {
            svc.clearReplies();
            svc.clearRequests();
            ready();
            return Shown();
        };
    };
    // The screen argument is ignored, as Click works on the fixture's window. The press is
    // unconditional here: a hidden button would mean the ready step failed.
    const auto press = [this](int cmd) { return [this, cmd](ScreenBase&) { Click(cmd); }; };
    const auto nothing = [] {};
    // Each row gives a name, the path whose answer is held, the ready step, the action and, where
    // there is something to look at, a check for afterwards. Two rows may share an action and
    // differ only in the path: command 15 is held once at the save and once at the read that
    // follows it.
    const QList<WaitCase> cases = {
        // The window's opening reads: the coupon pick lists at its load, the event list at its
        // first activation. A new sign-in makes the window afresh.
        {"opening: the coupon pick lists", kCouponList, open(nothing),
         [this](ScreenBase&) {
             // The pick lists are read when the window loads, so an existing window would not ask
             // for them again. DeleteLaterNow carries out the pending deletions, so the old window
             // is gone before the new one opens.
             MainWindow().UnloadScreens();
             testenv::DeleteLaterNow();
             OpenFromBar();
         },
         [this](ScreenBase*) {
             // The check goes through s and not through its argument, because this case replaced
             // the window. The assertion ends the check before a null pointer would be used.
             ASSERT_TRUE(s);
             EXPECT_TRUE(s->CouponPicksFilled());
             EXPECT_EQ(s->cobE쿠폰->count(), svc.shop().data().coupons.size());
         }},
        {"opening: the event list", kEvents, open([this] { Tab(3); }), [this](ScreenBase&) { OpenFromBar(); },
         [this](ScreenBase*) { EXPECT_EQ(s->SPR[0]->MaxRows(), svc.shop().data().snsEvents.size()); }},
        // SNS events.
        {"SNS 이벤트 tab", kEvents, open([this] { Tab(3); }), press(0)},
        {"SNS event →", kEventOne, open([this] { Tab(0); }), [this](ScreenBase&) { ClickCell(0, 3, Row(0, "302")); },
         [this](ScreenBase*) { EXPECT_EQ(s->EventShownNum(), "302"); }},
        {"SNS event 등 록", kEventNew, open([this] { NewEvent("road"); }), press(6),
         [this](ScreenBase*) { EXPECT_EQ(EventsNamed("road"), 1); }},
        {"SNS event 수 정", kEventEdit, open([this] { OpenEvent("304"); }), press(7),
         [this](ScreenBase*) { EXPECT_TRUE(s->CMD(6)->isVisible()); }},
        // SNS requests.
        {"SNS 신청관리 tab", kRequests, open([this] { Tab(0); }), press(1)},
        {"SNS request kind", kRequests, open([this] { Tab(1); }), [this](ScreenBase&) { Pick(s->cobKind, 5); },
         [this](ScreenBase*) { EXPECT_EQ(s->SPR[1]->MaxRows(), svc.shop().data().snsRequests.size()); }},
        {"SNS request →", kRequestOne, open([this] { Tab(1); }), [this](ScreenBase&) { ClickCell(1, 7, Row(1, "401")); },
         [this](ScreenBase*) { EXPECT_EQ(s->RequestShownNum(), "401"); }},
        {"SNS request 처리중 처리", kStateChange, open([this] {
             // The state is set in the shop before the request is opened, so the pane opens on it
             // whatever earlier cases left there. From "S", command 8 must end at "Y".
             SetRequestState("401", "S");
             OpenRequest("401");
         }),
         press(8), [this](ScreenBase*) { EXPECT_EQ(ShopRequest("401").state, "Y"); }},
        {"SNS request 채택 거절", kStateChange, open([this] {
             // Starts from "Y" so that command 9 has something to turn down; the shop must then
             // hold "N".
             SetRequestState("402", "Y");
             OpenRequest("402");
         }),
         press(9), [this](ScreenBase*) { EXPECT_EQ(ShopRequest("402").state, "N"); }},
        // "채택 거절" stands beside "완료 처리" and is pressed while the completion waits.
        {"SNS request 완료 처리", kStateChange, open([this] {
             // "Y" is the state from which the completion pane with its points box is offered, so
             // it has to be set before the points can be typed.
             SetRequestState("403", "Y");
             OpenRequest("403");
             Type(s->txt포인트, "1500");
         }),
         press(10),
         [this](ScreenBase*) {
             // State "F" alone would not show that nothing else was sent. One request in total,
             // with "F" as its field, rules out a rejection that went out while the completion
             // waited.
             EXPECT_EQ(ShopRequest("403").state, "F");
             EXPECT_EQ(svc.count(kStateChange), 1);
             EXPECT_EQ(svc.lastRequest(kStateChange).field("YNt"), "F");
         }},
        // Referral rewards and the first-signup event.
        {"매장추천 설정 tab", kReferralLoad, open([this] { Tab(0); }), press(2),
         [this](ScreenBase*) { EXPECT_EQ(s->txt추천이벤트명->text(), "친구 추천 이벤트"); }},
        {"매장추천 적 용", kReferralSave, open([this] { Tab(2); }), press(11),
         [this](ScreenBase*) { EXPECT_EQ(boxes.shown.last(), "저장완료!"); }},
        {"첫 가입 이벤트 tab", kSignupLoad, open([this] { Tab(0); }), press(4),
         [this](ScreenBase*) { EXPECT_EQ(s->txtE포인트->text(), "1000"); }},
        {"첫 가입 이벤트 적 용", kSignupSave, open([this] { Tab(4); }), press(15)},
        {"첫 가입 이벤트 적 용: the read after it", kSignupLoad, open([this] { Tab(4); }), press(15)},
        // Coupons.
        {"쿠폰 설정 tab", kCouponList, open([this] { Tab(0); }), press(3)},
        {"coupon →", kCouponOne, open([this] { Tab(3); }), [this](ScreenBase&) { ClickCell(2, 8, CouponRow("203")); },
         [this](ScreenBase*) { EXPECT_EQ(s->CouponShownNum(), "203"); }},
        {"coupon 등 록", kCouponNew, open([this] { NewCoupon("road"); }), press(13),
         [this](ScreenBase*) { EXPECT_EQ(CouponsNamed("road"), 1); }},
        {"coupon 수 정", kCouponEdit, open([this] { OpenCoupon("203"); }), press(13),
         [this](ScreenBase*) { EXPECT_EQ(s->CMD(13)->Caption(), "등 록"); }},
        {"coupon 진행중지", kCouponEdit, open([this] {
             // The same command 13 saves this change; only the option differs from an ordinary
             // edit. It is set after opening, so it applies to the loaded coupon, and the shop
             // must then hold "N" for use.
             OpenCoupon("202");
             s->optA진행중지->setChecked(true);
         }),
         press(13), [this](ScreenBase*) { EXPECT_EQ(ShopCouponOf("202")->use, "N"); }},
        {"coupon 수 정: the list read after it", kCouponList, open([this] { OpenCoupon("203"); }), press(13)},
    };
    // One set of figures gathers the results of all cases, so the checks after the loop judge
    // totals.
    roads::WaitFigures figures;
    for (const WaitCase& c : cases) {
        roads::WalkWaitRoad(svc, c, figures);
        // Stops at the case that lost the window and names it, as the next case's steps would
        // otherwise work on a null pointer.
        ASSERT_TRUE(s) << c.name.toStdString();
    }
    // A floor for the total, not for each case: if figures.cases is 23, one per row above, at
    // least 368 interferences are needed. It keeps the test from passing merely because hardly
    // anything was pressed during the waits.
    EXPECT_GE(figures.interferences, 16 * figures.cases);
    roads::ExpectNothingActed(figures, int(std::size(cases)), "policy");
}

// ---- the outcome road ----------------------------------------------------------------------

TEST_F(PolicyRoads, AChangeWithoutAnAnswerIsNeverOfferedAgain) {
    using roads::OutcomeCase;
    // Uses PressIfShown, unlike the wait road, because the action may meet a pane that no longer
    // offers the command after an earlier answer.
    const auto press = [this](int cmd) { return [this, cmd](ScreenBase&) { PressIfShown(cmd); }; };
    // Does not clear the requests, unlike its counterpart on the wait road; the loop below does
    // that once per case.
    const auto opened = [this](std::function<void()> ready) {
        return [this, ready] {
            ready();
            return Shown();
        };
    };
    // A request opened from its row and one of its commands pressed, when offered.
    const auto openAndPress = [this](const char* number, int cmd) {
        // Opening belongs to the action and not to the ready step, so each repeat starts from the
        // state the shop holds by then. If that state no longer offers the command, nothing is
        // sent.
        return [this, number, cmd](ScreenBase&) {
            OpenRequest(number);
            PressIfShown(cmd);
        };
    };
    // Command 13 both adds and changes coupons, so both texts are listed for either case. They are
    // written without the space that the event texts have, and the two lists cannot be merged into
    // one spelling.
    const QStringList couponDone = {"등록완료!", "수정완료!"};
    const QStringList eventDone = {"등록 완료!", "수정 완료!"};
    // Given to the cases that list no success text of their own: the three state changes and the
    // first-signup event.
    const QStringList silent = {RetryLaterText(), roads::kNoAnswer};
    // A change of what is there, counted per answer and taken back for the next one.
    const auto coupon = [this](const char* number, QString ShopCoupon::*field, const char* value) {
        // Read while the table is being built, before any case has run, so it is the untouched
        // value. The member pointer lets one helper watch saving for coupon 203 and use for coupon
        // 202.
        const QString before = ShopCouponOf(number)->*field;
        // Two functions make up the check: the first tells whether the change is in the shop, the
        // second takes it back. Both capture by copy, since they run long after this helper has
        // returned.
        return booked::State(
            [=](ShopData& d) {
                for (const ShopCoupon& c : d.coupons)
                    if (c.number == QLatin1String(number)) return c.*field == QString::fromUtf8(value);
                // A coupon that is not in the shop counts as not changed.
                return false;
            },
            [=](ShopData& d) {
                // Writes back only the watched field, so other edits to the coupon stay.
                for (ShopCoupon& c : d.coupons)
                    if (c.number == QLatin1String(number)) c.*field = before;
            });
    };
    // The undo returns the request to "S" and not to a remembered state. That fits its two users,
    // 401 and 405, whose ready steps both start from "S"; a case starting elsewhere would need
    // another undo.
    const auto requestIn = [](const char* number, const char* state) {
        return booked::State(
            [=](ShopData& d) {
                for (const ShopSnsRequest& q : d.snsRequests)
                    if (q.number == QLatin1String(number)) return q.state == QLatin1String(state);
                return false;
            },
            [=](ShopData& d) {
                for (ShopSnsRequest& q : d.snsRequests)
                    if (q.number == QLatin1String(number)) q.state = QStringLiteral("S");
            });
    };
    // Takes a predicate and not a value, because one setting may hold several fields in a single
    // text. The referral name is compared whole, while the signup points are looked for inside a
    // longer string.
    const auto setting = [this](const QString& key, std::function<bool(const QString&)> saved) {
        const QString before = Setting(key);
        return booked::State([=](ShopData& d) { return saved(d.settings.value(key)); },
                             [=](ShopData& d) { d.settings[key] = before; });
    };
    // The lambda is called on the spot, so the name of event 303 is fixed before the table is
    // walked. If the event were absent, the result would be an empty string.
    const QString eventBefore = [this] {
        for (const ShopSnsEvent& e : svc.shop().data().snsEvents)
            if (e.number == "303") return e.eventName;
        return QString();
    }();
    // The service's word is known only for the first-signup event; every other change of the
    // screen is done unless "실패".
    const QList<OutcomeCase> cases = {
        {"new coupon",
         kCouponNew,
         opened([this] { NewCoupon("late"); }),
         press(13),
         [this](testsvc::TestService&) { return CouponsNamed("late"); },
         couponDone,
         {},
         {},
         roads::kNoWord},
        {"coupon change",
         kCouponEdit,
         opened([this] {
             // 800 is typed without a unit, yet the check looks for "800원": the stored text
             // carries the unit, so comparing with the typed text would never match.
             OpenCoupon("203");
             Retype(s->txtA적립, "800");
         }),
         press(13),
         coupon("203", &ShopCoupon::saving, "800원"),
         couponDone,
         {},
         {},
         roads::kNoWord},
        {"coupon stopped",
         kCouponEdit,
         opened([this] {
             OpenCoupon("202");
             s->optA진행중지->setChecked(true);
         }),
         press(13),
         coupon("202", &ShopCoupon::use, "N"),
         couponDone,
         {},
         {},
         roads::kNoWord},
        {"new SNS event",
         kEventNew,
         opened([this] { NewEvent("late"); }),
         press(6),
         [this](testsvc::TestService&) { return EventsNamed("late"); },
         eventDone,
         {},
         {},
         roads::kNoWord},
        {"SNS event change",
         kEventEdit,
         opened([this] {
             // Retype is used because the box already holds the event's name; the check below
             // wants exactly "late road", with nothing of the old text left.
             OpenEvent("303");
             Retype(s->txt이벤트명, "late road");
         }),
         press(7),
         booked::State(
             [](ShopData& d) {
                 for (const ShopSnsEvent& e : d.snsEvents)
                     if (e.number == "303") return e.eventName == "late road";
                 return false;
             },
             [eventBefore](ShopData& d) {
                 for (ShopSnsEvent& e : d.snsEvents)
                     if (e.number == "303") e.eventName = eventBefore;
             }),
         eventDone,
         {},
         {},
         roads::kNoWord},
        // The state changes: the request is opened again as the pane then invites.
        {"SNS 처리중 처리",
         kStateChange,
         opened([this] { SetRequestState("401", "S"); }),
         openAndPress("401", 8),
         requestIn("401", "Y"),
         {},
         {},
         silent,
         roads::kNoWord},
        {"SNS 채택 거절",
         kStateChange,
         opened([this] { SetRequestState("405", "S"); }),
         openAndPress("405", 9),
         requestIn("405", "N"),
         {},
         {},
         silent,
         roads::kNoWord},
        {"SNS 완료 처리 with points",
         kStateChange,
         opened([this] { SetRequestState("403", "Y"); }),
         [this](ScreenBase&) {
             // Once the completion has gone through, reopening 403 no longer shows the points box,
             // and the step ends there. The check counts ledger entries of member 3003, so a
             // second credit would show as one entry more.
             OpenRequest("403");
             if (!s->txt포인트->isVisible()) return;
             Type(s->txt포인트, "1500");
             Click(10);
         },
         [this](testsvc::TestService&) { return EntriesOf("3003", "SNS적립"); },
         {},
         {},
         silent,
         roads::kNoWord},
        {"매장추천 적 용",
         kReferralSave,
         opened([this] {
             Tab(2);
             Retype(s->txt추천이벤트명, "late road");
         }),
         press(11),
         setting("recommend:eventName", [](const QString& v) { return v == "late road"; }),
         {"저장완료!"},
         {},
         {},
         roads::kNoWord},
        {"첫 가입 이벤트 적 용",
         kSignupSave,
         opened([this] {
             // With 777 typed, the saved setting must contain YNPOINTTEXT[777]YNPOINTTEXT. The
             // markers around the number keep the match from hitting the same digits in another
             // field.
             Tab(4);
             Retype(s->txtE포인트, "777");
         }),
         press(15),
         setting("firstsignup:FirstSignupText", [](const QString& v) { return v.contains("YNPOINTTEXT[777]YNPOINTTEXT"); }),
         {},
         {},
         silent,
         QString::fromUtf8(policy_lists::kSuccessWord)},
    };
    roads::OutcomeFigures figures;
    for (const OutcomeCase& c : cases) {
        // Leaves each walk with a record of its own requests only.
        svc.clearRequests();
        roads::WalkOutcomeRoad(svc, c, figures);
        ASSERT_TRUE(s) << c.name.toStdString();
    }
    roads::ExpectOutcomesSaid(figures, int(std::size(cases)), "policy");
}

// What the late answers leave: the completion credited once, the new records started over.
TEST_F(PolicyRoads, ALateCompletionCreditsOnceAndTheNewRecordEditorsStartOver) {
    testenv::ScopedTimeouts timeouts;
    // The answer takes 2000 ms while the three paths below give up after 500 ms, so the screen
    // stops waiting first although the service still carries out the change.
    svc.setFaultDelayMs(2000);
    for (const QString& path : {kStateChange, kCouponNew, kEventNew}) {
        timeouts.path(path, 500);
        svc.setFault(path, testsvc::Fault::DelayPastTimeout, -1);
    }
    // Taken before the completion, so the later comparison measures only what this test credited.
    const long before = Points("3003");
    // No state is set here: the fixture's request 403 must already be one that offers completion.
    OpenRequest("403");
    Type(s->txt포인트, "1500");
    Click(10);
    EXPECT_EQ(boxes.shown.last(),
              "서버의 응답을 받지 못했습니다.\r\n신청이 처리되었는지 신청 목록에서 상태를 확인한 뒤 다시 시도해주세요.");
    EXPECT_FALSE(s->fr완료->isVisible());
    EXPECT_EQ(s->SPR[1]->Text(4, Row(1, "403")), "처리완료");  // the list read again shows it done
    // Opening the same request again must not bring the completion pane back, as that pane is the
    // way to a second credit.
    OpenRequest("403");
    EXPECT_FALSE(s->fr완료->isVisible());
    // Exactly 1500 more: a total of 3000 more would mean the points were given twice, and no
    // change would mean the late request was lost.
    EXPECT_EQ(Points("3003"), before + 1500);

    NewCoupon("늦은 쿠폰");
    Click(13);
    EXPECT_EQ(boxes.shown.last(),
              "서버의 응답을 받지 못했습니다.\r\n쿠폰이 등록되었는지 쿠폰 목록을 확인한 뒤 다시 시도해주세요.");
    // An emptied editor means that another press cannot send the same coupon again; the caption
    // shows it is ready for a new record.
    EXPECT_TRUE(s->txtA쿠폰명->toPlainText().isEmpty());
    EXPECT_EQ(s->CMD(13)->Caption(), "등 록");
    // Row 0 is the header, so a result above 0 means the new coupon stands in the list. Its number
    // is taken from the shop, where it was added last.
    EXPECT_GT(CouponRow(svc.shop().data().coupons.last().number), 0);
    // The pick list on the first-signup tab must have been refilled too, not just the coupon list.
    EXPECT_EQ(s->cobE쿠폰->itemText(s->cobE쿠폰->count() - 1), "늦은 쿠폰");

    NewEvent("late");
    Click(6);
    EXPECT_EQ(boxes.shown.last(),
              "서버의 응답을 받지 못했습니다.\r\nSNS 이벤트가 등록되었는지 이벤트 목록을 확인한 뒤 다시 시도해주세요.");
    EXPECT_TRUE(s->txtSNS명->text().isEmpty());
    // Rows count from 1, so MaxRows() is also the number of the last row, where the new event is
    // expected.
    EXPECT_EQ(s->SPR[0]->Text(2, s->SPR[0]->MaxRows()), "late");
    // Looks through all boxes shown during the test, so a success text that came up before the
    // last message would also be caught.
    EXPECT_FALSE(boxes.shown.contains("등록 완료!"));
}

}  // namespace

// ---- the unreadable road -------------------------------------------------------------------

TEST_F(PolicyRoads, AnUnreadableTextIsNeverSentBack) {
    // Coupon 207 has to hold the name and the memo named in the table below; changing it in the
    // shop's data means changing those rows too.
    const auto coupon = [this] {
        return [this] {
            OpenCoupon("207");
            return Shown();
        };
    };
    const auto event = [this] {
        return [this] {
            OpenEvent("302");
            return Shown();
        };
    };
    const auto press = [this](int cmd) { return [this, cmd](ScreenBase&) { PressIfShown(cmd); }; };
    const auto referral = [this] {
        return [this] {
            Tab(2);
            return Shown();
        };
    };
    // Each box, as the pane holds it: what the user types the text anew into.
    const auto box = [this](auto member) { return [this, member](ScreenBase&) -> QWidget* { return s->*member; }; };
    // Each row ties a text read through one path to the box that shows it and to the command and
    // path that would send it back. Coupons, events and referral settings are all covered, as each
    // has its own read and its own save.
    const std::vector<roads::UnreadableCase> cases = {
        {"coupon name", kCouponOne, "봄맞이 할인", "쿠폰명", coupon(), press(13), kCouponEdit, false,
         box(&frm포인트쿠폰::txtA쿠폰명)},
        {"coupon memo", kCouponOne, "2만원 이상 구매 시", "할인 안내문구", coupon(), press(13), kCouponEdit, false,
         box(&frm포인트쿠폰::txtA할인메모)},
        {"SNS name", kEventOne, "네이버 블로그", "SNS명", event(), press(7), kEventEdit, false, box(&frm포인트쿠폰::txtSNS명)},
        {"SNS event name", kEventOne, "방문 후기 포스팅", "이벤트명", event(), press(7), kEventEdit, false,
         box(&frm포인트쿠폰::txt이벤트명)},
        {"SNS evaluation", kEventOne, "사진 3장 이상", "평가방법", event(), press(7), kEventEdit, false,
         box(&frm포인트쿠폰::txt평가방법)},
        {"referral event name", kReferralLoad, "친구 추천 이벤트", "이벤트명", referral(), press(11), kReferralSave, false,
         box(&frm포인트쿠폰::txt추천이벤트명)},
        {"referral notice", kReferralLoad, "추천해 주셔서 감사합니다", "추천 한 분 안내문구", referral(), press(11),
         kReferralSave, false, box(&frm포인트쿠폰::txt추천인_혜택)},
    };
    const roads::UnreadableFigures f = roads::WalkUnreadableRoads(svc, cases, "policy");
    EXPECT_EQ(f.sentUnreadable, 0);
    EXPECT_EQ(f.notSaid, 0);
    // The counterpart of the first check: once the text is typed anew, the save must go out. A
    // screen that refused every save would pass the first check but not this one.
    EXPECT_EQ(f.retypedNotSent, 0);
}

TEST_F(PolicyRoads, ARedirectOrAnErrorStatusIsAFailedReadWhateverItsPageHolds) {
    // The window made afresh, as after a new sign-in; its first activation reads the event list.
    const auto fresh = [this](std::function<void()> act) {
        // The action runs after OpenFromBar, so the list it clicks in has been requested by then.
        // The first case passes an empty action because opening the window is itself the read
        // under test.
        return roads::Afresh([this, act] {
            OpenFromBar();
            act();
            return Shown();
        });
    };
    const QStringList noServer = {QString::fromUtf8(policy_lists::kNoConnection)};
    const std::vector<roads::ReadCase> cases = {
        {QStringLiteral("SNS event list"), kEvents, QStringLiteral("유튜브"), fresh([] {}), noServer},
        {QStringLiteral("SNS event →"), kEventOne, QStringLiteral("사진 3장 이상"),
         fresh([this] { ClickCell(0, 3, Row(0, "302")); }), noServer},
    };
    roads::WalkReadRoads(svc, cases, "policy");
}
