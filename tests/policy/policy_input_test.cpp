// What the policy window sends after a read that failed, from a number box, and from a text
// that holds the marks of the record it is stored in.
#include <QCheckBox>
#include <QRadioButton>

#include "foundation/typed_input.h"
#include "policy/ui/policy_lists.h"
#include "policy_fixture.h"

using namespace policytest;

namespace {

class PolicyInput : public PolicyScreen {
protected:
    // Presses whichever of the pane's commands are offered.
    void PressShown(std::initializer_list<int> cmds) {
        for (int cmd : cmds)
            if (s->CMD(cmd)->isVisible() && s->CMD(cmd)->isEnabled()) Click(cmd);
    }
    // The window made afresh while the coupon list cannot be read (its pick lists stay unfilled).
    void RemakeWithoutCoupons() {
        svc.setReply(kCouponList, testsvc::Reply::text(QString(), 500));
        Remake();
        ASSERT_FALSE(s->CouponPicksFilled());
    }
    static QString Between(const QString& text, const QString& tag) {
        const qsizetype from = text.indexOf(tag + QLatin1Char('[')) + tag.size() + 1;
        return text.mid(from, text.indexOf(QLatin1Char(']') + tag, from) - from);
    }
};

const QString kPaneUnread = QString::fromUtf8(policy_lists::kPaneUnread);
const QString kPicksUnread = QString::fromUtf8(policy_lists::kPicksUnread);

// ---- a failed first read, then the save ----------------------------------------------------

TEST_F(PolicyInput, AFailedFirstReadSavesNothing) {
    struct Case {
        const char* pane;
        QString readPath;  // the read that fails
        QString savePath;
        std::function<void()> reach;  // shows the pane after the failed read
        std::function<void()> save;
        QString said;  // why nothing was sent (empty: the pane offers no command)
        // After a read that came, the save sends what the service holds (nullptr: not a pane
        // that keeps a stored record beside its pick).
        std::function<void(const testsvc::Request&)> recovered = nullptr;
    };
    const QList<Case> cases = {
        {"매장추천 설정", kReferralLoad, kReferralSave, [this] { Click(2); }, [this] { Click(11); }, kPaneUnread,
         [](const testsvc::Request& r) {
             EXPECT_EQ(r.field("eventName"), "친구 추천 이벤트");
             EXPECT_EQ(r.field("CouponNum2"), "202");
         }},
        {"첫 가입 이벤트", kSignupLoad, kSignupSave, [this] { Click(4); }, [this] { Click(15); }, kPaneUnread,
         [](const testsvc::Request& r) {
             EXPECT_TRUE(r.field("FirstSignupText").startsWith(" YN[Y]YN "));
             EXPECT_TRUE(r.field("FirstSignupText").contains("YNCOUPONTEXT[201]YNCOUPONTEXT"));
         }},
        {"매장추천 설정, coupon pick lists", kCouponList, kReferralSave,
         [this] {
             RemakeWithoutCoupons();
             Click(2);
         },
         [this] { Click(11); }, kPicksUnread,
         [](const testsvc::Request& r) {
             EXPECT_EQ(r.field("CouponNum1"), "201");
             EXPECT_EQ(r.field("CouponNum2"), "202");
         }},
        {"첫 가입 이벤트, coupon pick list", kCouponList, kSignupSave,
         [this] {
             RemakeWithoutCoupons();
             Click(4);
         },
         [this] { Click(15); }, kPicksUnread,
         [](const testsvc::Request& r) { EXPECT_TRUE(r.field("FirstSignupText").contains("YNCOUPONTEXT[201]YNCOUPONTEXT")); }},
        {"SNS event giving a coupon", kCouponList, kEventEdit,
         [this] {
             RemakeWithoutCoupons();
             OpenEvent("301");
         },
         [this] {
             PressShown({6, 7});
         },
         kPicksUnread, [](const testsvc::Request& r) { EXPECT_EQ(r.field("GiftText"), "208"); }},
        {"coupon", kCouponOne, kCouponEdit, [this] { OpenCoupon("203"); }, [this] { Click(13); }, "쿠폰명은 필수 입력 입니다!"},
        {"SNS event", kEventOne, kEventEdit, [this] { OpenEvent("302"); },
         [this] {
             PressShown({6, 7});
         },
         "SNS명, 이벤트명은 빈 칸이 될 수 없습니다."},
        {"SNS request", kRequestOne, kStateChange, [this] { OpenRequest("401"); },
         [this] {
             PressShown({8, 9, 10});
         },
         ""},
    };
    int saves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        svc.clearReplies();
        svc.setReply(c.readPath, testsvc::Reply::text(QString(), 500));
        c.reach();
        svc.clearRequests();
        boxes.shown.clear();
        c.save();
        saves += Requests(c.savePath) + Requests(kCouponNew) + Requests(kEventNew);
        EXPECT_EQ(Requests(c.savePath), 0);
        if (c.said.isEmpty())
            EXPECT_TRUE(boxes.shown.isEmpty());
        else
            EXPECT_EQ(boxes.shown, QStringList{c.said});
        if (!c.recovered) continue;
        // The read comes at the tab's next showing: the stored record, its coupon and the save
        // are back.
        svc.clearReplies();
        Click(s->m_CurrentTab.toInt());
        EXPECT_TRUE(s->CouponPicksFilled());
        svc.clearRequests();
        c.save();
        ASSERT_EQ(Requests(c.savePath), 1);
        c.recovered(svc.lastRequest(c.savePath));
        // The next case starts with the window as a sign-in leaves it.
        Remake();
    }
    EXPECT_EQ(saves, 0);
}

TEST_F(PolicyInput, APickListThatCouldNotBeFilledSaysSo) {
    RemakeWithoutCoupons();
    for (QComboBox* list : {s->cob쿠폰, s->cob추천인_쿠폰, s->cob피추천인_쿠폰, s->cobE쿠폰}) {
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(list->placeholderText(), policy_lists::kPicksUnreadPlaceholder);
    }
    // A shop that has no coupons shows empty lists and saves without a coupon.
    svc.setReply(kCouponList, QString());
    Click(4);
    EXPECT_TRUE(s->CouponPicksFilled());
    EXPECT_TRUE(s->cobE쿠폰->placeholderText().isEmpty());
    Click(15);
    EXPECT_TRUE(svc.lastRequest(kSignupSave).field("FirstSignupText").endsWith(" YNCOUPONTEXT[]YNCOUPONTEXT "));
}

// ---- number boxes --------------------------------------------------------------------------

TEST_F(PolicyInput, NumberBoxesSendTheNumberShownOrNothing) {
    enum class How { Typed, Pasted, Ime };
    struct Entry {
        const char* name;
        How how;
        QString text;
    };
    const QList<Entry> entries = {{"empty", How::Typed, ""},
                                  {"0", How::Typed, "0"},
                                  {"-500 pasted", How::Pasted, "-500"},
                                  {"2147483648", How::Typed, "2147483648"},
                                  {"99999999999", How::Typed, "99999999999"},
                                  {"45OO", How::Typed, "45OO"},
                                  {"Hangul by input method", How::Ime, "천오백"}};
    struct Box {
        const char* name;
        std::function<QLineEdit*()> ready;  // the pane prepared, the box to fill
        int save;
        QString path;
        std::function<QString(const testsvc::Request&)> sent;  // the number as it went out
        QStringList expected;                                  // per entry: the number sent, empty when refused
    };
    const auto field = [](const char* name, const char* unit = "") {
        return [name, unit](const testsvc::Request& r) { return r.field(name).remove(QString::fromUtf8(unit)); };
    };
    // The referring member's cash box with its accumulation on, in a unit.
    const auto referralCash = [this](int unit) {
        return [this, unit] {
            Click(2);
            s->chk추천인_적립적용->setChecked(true);
            Pick(s->cob적립방법1, unit);
            return s->txt추천인_현금;
        };
    };
    // An amount box of a coupon opened for a change, in a unit.
    const auto couponAmount = [this](bool discount, int unit) {
        return [this, discount, unit] {
            OpenCoupon("203");
            Pick(discount ? s->cobA할인 : s->cobA적립, unit);
            return discount ? s->txtA할인 : s->txtA적립;
        };
    };
    const QList<Box> boxesToFill = {
        {"SNS completion points",
         [this] {
             SetRequestState("403", "Y");
             OpenRequest("403");
             return s->txt포인트;
         },
         10,
         kStateChange,
         field("PointText"),
         {"", "", "", "", "", "45", ""}},
        {"first-signup points",
         [this] {
             Click(4);
             s->chkE포인트지급->setChecked(true);
             return s->txtE포인트;
         },
         15,
         kSignupSave,
         [](const testsvc::Request& r) { return Between(r.field("FirstSignupText"), "YNPOINTTEXT"); },
         {"", "0", "", "", "", "45", ""}},
        {"referral days",
         [this] {
             Click(2);
             Pick(s->cob증정기간, 1);
             return s->txt증정일;
         },
         11,
         kReferralSave,
         field("time1"),
         {"1", "1", "1", "", "", "45", "1"}},
        {"referral cash, 가격 적립", referralCash(0), 11, kReferralSave, field("SaveText1", "원"), {"", "0", "", "", "", "45", ""}},
        {"referral cash, % 적립", referralCash(1), 11, kReferralSave, field("SaveText1", "%"), {"", "0", "", "", "", "45", ""}},
        // The amount boxes refuse the input method's Hangul as they refuse letter keys: left empty.
        {"coupon discount, 가격 할인",
         couponAmount(true, 0),
         13,
         kCouponEdit,
         field("discount", "원"),
         {"0", "0", "", "", "", "45", "0"}},
        {"coupon accumulation, % 적립", couponAmount(false, 1), 13, kCouponEdit, field("saving", "%"), {"0", "0", "", "", "", "45", "0"}},
    };
    int cases = 0, refused = 0;
    for (const Box& b : boxesToFill) {
        for (int e = 0; e < entries.size(); ++e) {
            SCOPED_TRACE(std::string(b.name) + ", " + entries[e].name);
            ++cases;
            QLineEdit* box = b.ready();
            box->clear();
            switch (entries[e].how) {
            case How::Typed: Type(box, entries[e].text); break;
            case How::Pasted: Paste(box, entries[e].text); break;
            case How::Ime: ImeCommit(box, entries[e].text); break;
            }
            svc.clearRequests();
            boxes.shown.clear();
            Click(b.save);
            if (b.expected[e].isEmpty()) {
                ++refused;
                EXPECT_EQ(Requests(b.path), 0);
                EXPECT_EQ(boxes.shown.size(), 1) << boxes.shown.join(" | ").toStdString();  // the refusal, nothing asked
            } else {
                ASSERT_EQ(Requests(b.path), 1);
                EXPECT_EQ(b.sent(svc.lastRequest(b.path)), b.expected[e]);
            }
        }
    }
    EXPECT_EQ(cases, 49);
    EXPECT_EQ(refused, 29);
}

TEST_F(PolicyInput, AmountRefusalsNameTheBoxAndTheRange) {
    Click(2);
    s->chk피추천인_적립적용->setChecked(true);
    Retype(s->txt피추천인_카드, "2147483648");
    Click(11);
    EXPECT_EQ(boxes.shown.last(), "피추천인 카드가 너무 큽니다!\r\n2,147,483,647 이하로 입력해주세요.");
    s->txt피추천인_카드->clear();
    Paste(s->txt피추천인_카드, "-500");
    Click(11);
    EXPECT_EQ(boxes.shown.last(), "피추천인 카드에는 0 이상의 숫자만 입력해주세요.");
    EXPECT_EQ(Requests(kReferralSave), 0);
}

// ---- texts stored in tagged records --------------------------------------------------------

TEST_F(PolicyInput, ATextCannotCutItsRecord) {
    struct Case {
        const char* name;
        std::function<QWidget*()> ready;  // the pane prepared, the box to type into
        QString text;
        int save;
        QString path;
        QString what, mark;  // the refusal's box and mark; empty when the text goes out as typed
        const char* field = nullptr;
    };
    const QList<Case> cases = {
        {"referral name",
         [this] {
             Click(2);
             s->txt추천이벤트명->clear();
             return s->txt추천이벤트명;
         },
         "친구]eventName 추천", 11, kReferralSave, "이벤트명", "]eventName"},
        {"referral notice",
         [this] {
             Click(2);
             s->txt추천인_혜택->clear();
             return s->txt추천인_혜택;
         },
         "감사 time1[7", 11, kReferralSave, "추천 한 분 안내문구", "time1["},
        {"referral name with brackets of its own",
         [this] {
             Click(2);
             s->txt추천이벤트명->clear();
             return s->txt추천이벤트명;
         },
         "[이벤트] 친구 추천", 11, kReferralSave, "", "", "eventName"},
        {"coupon name",
         [this] {
             Click(3);
             Click(12);
             return s->txtA쿠폰명;
         },
         "웰컴]couponname", 13, kCouponNew, "쿠폰명", "]couponname"},
        // The name comes back ahead of the state in a member's held coupons: "사용" there would
        // show an unused coupon as used.
        {"coupon name holding a held coupon's tag",
         [this] {
             Click(3);
             Click(12);
             return s->txtA쿠폰명;
         },
         "웰컴 YNs[사용]YNs", 13, kCouponNew, "쿠폰명", "YNs["},
        {"coupon name holding a ledger's tag",
         [this] {
             Click(3);
             Click(12);
             return s->txtA쿠폰명;
         },
         "웰컴 ]point", 13, kCouponNew, "쿠폰명", "]point"},
        {"SNS event name holding a member's tag in the requests",
         [this] {
             OpenEvent("302");
             s->txt이벤트명->clear();
             return s->txt이벤트명;
         },
         "리뷰 name[가짜]name", 7, kEventEdit, "이벤트명", "name["},
        {"coupon product",
         [this] {
             Click(3);
             Click(12);
             Type(s->txtA쿠폰명, "x");
             return s->txtA상품메모;
         },
         "giftText[빙수", 13, kCouponNew, "상품명", "giftText["},
        {"SNS keyword",
         [this] {
             OpenEvent("302");
             return s->txt키워드;
         },
         "#a ]KeyWord", 7, kEventEdit, "키워드", "]KeyWord"},
        // The list's record marks would split one event into two rows, the second without a number.
        {"new SNS name with the list's record marks",
         [this] {
             Click(5);
             Type(s->txt이벤트명, "챌린지");
             Pick(s->cob혜택, 3);
             Type(s->txt지급, "1");
             return s->txtSNS명;
         },
         "X</menubrrs><menubrrs>Y", 6, kEventNew, "SNS명", "<menubrrs>"},
        {"SNS name changed to a list mark",
         [this] {
             OpenEvent("302");
             return s->txtSNS명;
         },
         "X</menubrrs>", 7, kEventEdit, "SNS명", "</menubrrs>"},
        // "◈" splits no list this name is read in.
        {"SNS event name with the separator",
         [this] {
             OpenEvent("302");
             s->txt이벤트명->clear();
             return s->txt이벤트명;
         },
         "가◈나", 7, kEventEdit, "", "", "EventName"},
        {"SNS name with a mark of another list",
         [this] {
             OpenEvent("302");
             s->txtSNS명->clear();
             return s->txtSNS명;
         },
         "◈ <level> [BEST] ]", 7, kEventEdit, "", "", "SNSname"},
        {"SNS message",
         [this] {
             SetRequestState("401", "S");
             OpenRequest("401");
             return s->txt전달사항;
         },
         "확인 comment[", 8, kStateChange, "전달사항", "comment["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type(c.ready(), c.text);
        svc.clearRequests();
        boxes.shown.clear();
        Click(c.save);
        if (c.what.isEmpty()) {
            ASSERT_EQ(Requests(c.path), 1);
            EXPECT_EQ(svc.lastRequest(c.path).field(c.field), c.text);
            continue;
        }
        EXPECT_EQ(Requests(c.path), 0);
        EXPECT_EQ(boxes.shown, QStringList{RecordMarkRefusal(c.what, c.mark)});
    }
}

// Brackets typed into the welcome points once moved the stored coupon; the box takes digits only.
TEST_F(PolicyInput, BracketsInTheFirstSignupPointsCannotChangeTheWelcomeCoupon) {
    Click(4);
    Paste(s->txtE포인트, "1000]YNPOINTTEXT  YNCOUPONTEXT[203]YNCOUPONTEXT");
    EXPECT_EQ(s->txtE포인트->text(), "1000");
    Retype(s->txtE포인트, "1000]YNPOINTTEXT YNCOUPONTEXT[203");
    EXPECT_EQ(s->txtE포인트->text(), "1000203");
    Click(15);
    const QString stored = svc.shop().data().settings.value("firstsignup:FirstSignupText");
    EXPECT_EQ(Between(stored, "YNCOUPONTEXT"), "201");
    EXPECT_EQ(Between(stored, "YNPOINTTEXT"), "1000203");
    EXPECT_EQ(s->txtE포인트->text(), "1000203");  // read back as it was shown
    EXPECT_EQ(policy_lists::ChosenCouponNumber(*s->cobE쿠폰), "201");
}

}  // namespace
