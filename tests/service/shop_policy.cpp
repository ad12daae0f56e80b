// The sample shop's policy: coupon definitions (the list itself is the login area's), SNS
// events and the members' requests under them, the referral rewards and the first-signup event.
// The referral record (ShopRecommendSettings) is kept in ShopData::settings under "recommend:" +
// field; its edit stores every field it gets; a field the request leaves out keeps its value.
// The changes whose answer the client reads no word from (coupons, SNS events and requests, the
// referral rewards) answer "OK": no client test passes by a word only this shop would say.
#include <QDate>
#include <QDateTime>

#include "service/sample_shop.h"

namespace {

using testsvc::Reply;
using testsvc::Request;

// Keeps the referral fields apart from other entries in the shared settings map, such as the
// first-signup text.
const QString kRecommend = QStringLiteral("recommend:");

QString T(const QString& tag, const QString& value) { return SampleShop::Tag(tag, value); }
QString F(const Request& r, const char* name) { return r.field(QString::fromLatin1(name)); }

// The reply of one record: its tagged values in the order given.
Reply RecordReply(const QList<QPair<QString, QString>>& tags) {
    // Each value is followed by a space, the last one included.
    QString out;
    for (const auto& [tag, value] : tags) out += T(tag, value) + QLatin1Char(' ');
    return Reply::text(out);
}

// Gives a pointer into d.coupons for reading or changing in place, or null for an unknown number.
// Adding a coupon may invalidate it.
ShopCoupon* CouponOf(ShopData& d, const QString& number) {
    for (ShopCoupon& c : d.coupons)
        if (c.number == number) return &c;
    return nullptr;
}

// An SNS event gives the coupon: it cannot be stopped from the coupon tab.
bool GivenByEvent(const ShopData& d, const QString& couponNumber) {
    // Both parts must match: giftText holds a coupon number only when gift is 쿠폰 지급, while for
    // other gifts it is free text or an amount. The event's own use flag is not looked at, so a
    // stopped event still counts.
    for (const ShopSnsEvent& e : d.snsEvents)
        if (e.gift == QStringLiteral("쿠폰 지급") && e.giftText == couponNumber) return true;
    return false;
}

Reply OneCoupon(const Request& r, ShopData& d) {
    const ShopCoupon* c = CouponOf(d, F(r, "numt"));
    if (!c) return Reply::text(QStringLiteral("실패"));
    // editcheck is worked out on each read and not stored. In the demo data coupon 208 gets "X"
    // because event 301 gives it, and 206 gets "O".
    const QList<QPair<QString, QString>> tags = {{QStringLiteral("couponname"), c->name},
                                                 {QStringLiteral("editcheck"),
                                                  GivenByEvent(d, c->number) ? QStringLiteral("X") : QStringLiteral("O")},
                                                 {QStringLiteral("discountYN"), c->discountYN},
                                                 {QStringLiteral("discount"), c->discount},
                                                 {QStringLiteral("discounText"), c->discountText},
                                                 {QStringLiteral("savingYN"), c->savingYN},
                                                 {QStringLiteral("saving"), c->saving},
                                                 {QStringLiteral("giftYN"), c->giftYN},
                                                 {QStringLiteral("giftText"), c->giftText},
                                                 {QStringLiteral("timeText"), c->timeText},
                                                 {QStringLiteral("time1"), c->time1},
                                                 {QStringLiteral("time2"), c->time2},
                                                 {QStringLiteral("USE"), c->use}};
    return RecordReply(tags);
}

// Overwrites the twelve values without asking which of them the request carries, unlike the
// referral edit below. The number is not touched, so events and members that refer to the coupon
// by number still find it.
void StoreCoupon(const Request& r, ShopCoupon& c) {
    c.name = F(r, "couponname");
    c.discountYN = F(r, "discountYN");
    c.discount = F(r, "discount");
    c.discountText = F(r, "discountText");
    c.savingYN = F(r, "savingYN");
    c.saving = F(r, "saving");
    c.giftYN = F(r, "giftYN");
    c.giftText = F(r, "giftText");
    c.timeText = F(r, "timeText");
    c.time1 = F(r, "time1");
    c.time2 = F(r, "time2");
    c.use = F(r, "USE");
}

Reply NewCoupon(const Request& r, ShopData& d) {
    ShopCoupon c;
    // The number is set before the fields are read from the request; StoreCoupon does not write
    // it, so the order of these two steps is free.
    c.number = d.newNumber();
    StoreCoupon(r, c);
    d.coupons.push_back(c);
    return Reply::text(QStringLiteral("OK"));
}

// Replaces the coupon's values in place, so it keeps its position in the list and its number.
Reply ChangeCoupon(const Request& r, ShopData& d) {
    ShopCoupon* c = CouponOf(d, F(r, "numt"));
    if (!c) return Reply::text(QStringLiteral("실패"));
    StoreCoupon(r, *c);
    return Reply::text(QStringLiteral("OK"));
}

// ---- SNS events

ShopSnsEvent* EventOf(ShopData& d, const QString& number) {
    // Works like CouponOf, for events. RequestList, OneRequest and StateChange also use it to get
    // from a request to its event, and have to expect null there.
    for (ShopSnsEvent& e : d.snsEvents)
        if (e.number == number) return &e;
    return nullptr;
}

// Takes no filter from the request: all events are listed in stored order, each with just its
// number and network name. The details come from OneEvent.
Reply EventList(const Request&, ShopData& d) {
    QString out;
    for (const ShopSnsEvent& e : d.snsEvents)
        out += QStringLiteral("<menubrrs>") + T(QStringLiteral("num"), e.number) + QLatin1Char(' ') +
               T(QStringLiteral("SNSname"), e.snsName) + QStringLiteral("</menubrrs>");
    return Reply::text(out);
}

Reply OneEvent(const Request& r, ShopData& d) {
    const ShopSnsEvent* e = EventOf(d, F(r, "numt"));
    if (!e) return Reply::text(QStringLiteral("실패"));
    // GiftText goes out as stored, so for a coupon gift the client gets the coupon's number here,
    // while the request handlers send its name through GiftsOf.
    const QList<QPair<QString, QString>> tags = {
        {QStringLiteral("URLYN"), e->urlYN},         {QStringLiteral("SNSname"), e->snsName},
        {QStringLiteral("EventName"), e->eventName}, {QStringLiteral("Gift"), e->gift},
        {QStringLiteral("GiftText"), e->giftText},   {QStringLiteral("KeyWord"), e->keyWord},
        {QStringLiteral("HowT"), e->howT},           {QStringLiteral("ETCT"), e->etcT},
        {QStringLiteral("HowT2"), e->howT2},         {QStringLiteral("USE"), e->use}};
    return RecordReply(tags);
}

// Covers the values that a new and a changed event have in common. urlYN is left out on purpose of
// the callers: only ChangeEvent sets it.
void StoreEvent(const Request& r, ShopSnsEvent& e) {
    e.snsName = F(r, "SNSname");
    e.eventName = F(r, "EventName");
    e.gift = F(r, "Gift");
    e.giftText = F(r, "GiftText");
    e.keyWord = F(r, "KeyWord");
    e.howT = F(r, "HowT");
    e.etcT = F(r, "ETCT");
    e.howT2 = F(r, "HowT2");
    e.use = F(r, "USE");
}

Reply NewEvent(const Request& r, ShopData& d) {
    // urlYN keeps the default of ShopSnsEvent, because StoreEvent does not set it and nothing here
    // reads URLYN.
    ShopSnsEvent e;
    e.number = d.newNumber();
    StoreEvent(r, e);
    d.snsEvents.push_back(e);
    return Reply::text(QStringLiteral("OK"));
}

Reply ChangeEvent(const Request& r, ShopData& d) {
    ShopSnsEvent* e = EventOf(d, F(r, "numt"));
    if (!e) return Reply::text(QStringLiteral("실패"));
    // Set here and not in StoreEvent, which NewEvent uses too; moving it there would make new
    // events take URLYN from their request as well.
    e->urlYN = F(r, "URLYN");
    StoreEvent(r, *e);
    return Reply::text(QStringLiteral("OK"));
}

// ---- SNS requests

ShopSnsRequest* RequestOf(ShopData& d, const QString& number) {
    // The pointer leads into d.snsRequests, so StateChange can write state, comment and finish
    // straight into the stored request.
    for (ShopSnsRequest& q : d.snsRequests)
        if (q.number == number) return &q;
    return nullptr;
}

// The states a kind of the request list selects.
QString StatesOfKind(const QString& kind) {
    // Each letter of the result is one state value, and RequestList tests a request's state
    // against the whole string. "SY" selects four of the six demo requests: 401, 402, 403 and 406.
    // An unknown kind gives an empty string, which selects nothing.
    if (kind == QStringLiteral("대기+처리중")) return QStringLiteral("SY");
    if (kind == QStringLiteral("대기")) return QStringLiteral("S");
    if (kind == QStringLiteral("처리중")) return QStringLiteral("Y");
    if (kind == QStringLiteral("처리완료")) return QStringLiteral("F");
    if (kind == QStringLiteral("채택불가")) return QStringLiteral("N");
    if (kind == QStringLiteral("전체")) return QStringLiteral("SYFN");
    return {};
}

// The benefit as the request list names it.
QString GiftsOf(const ShopData& d, const ShopSnsEvent& e) {
    if (e.gift == QStringLiteral("쿠폰 지급")) {
        // For a coupon gift giftText is the coupon's number: 208 becomes "SNS 후기 쿠폰". If no such
        // coupon exists, the number itself is shown.
        const ShopCoupon* c = d.coupon(e.giftText);
        return c ? c->name : e.giftText;
    }
    return e.giftText;
}

Reply RequestList(const Request& r, ShopData& d) {
    const QString states = StatesOfKind(F(r, "checktext"));
    QString out;
    for (const ShopSnsRequest& q : d.snsRequests) {
        // An empty state has to be tested for separately, because contains() is true for an empty
        // string and the request would otherwise show up under every kind.
        if (q.state.isEmpty() || !states.contains(q.state)) continue;
        // The event or the member may not be found. The request is listed all the same, with empty
        // text in the places they would have filled.
        const ShopSnsEvent* e = EventOf(d, q.eventNumber);
        const ShopMember* m = d.memberByNumber(q.memberNumber);
        out += QStringLiteral("<menubrr>") + T(QStringLiteral("num"), q.number) + QLatin1Char(' ') +
               T(QStringLiteral("Event"), e ? e->eventName : QString()) + QLatin1Char(' ') +
               T(QStringLiteral("name"), m ? m->name : QString()) + QLatin1Char(' ') + T(QStringLiteral("YN"), q.state) +
               QLatin1Char(' ') + T(QStringLiteral("regdate"), q.regdate) + QLatin1Char(' ') +
               T(QStringLiteral("gifts"), e ? GiftsOf(d, *e) : QString()) + QStringLiteral("</menubrr>");
    }
    return Reply::text(out);
}

Reply OneRequest(const Request& r, ShopData& d) {
    const ShopSnsRequest* q = RequestOf(d, F(r, "snsnum"));
    if (!q) return Reply::text(QStringLiteral("실패"));
    const ShopSnsEvent* e = EventOf(d, q->eventNumber);
    const ShopMember* m = d.memberByNumber(q->memberNumber);
    // Gift is the kind of benefit and GiftText its readable form, with a coupon's number already
    // turned into its name. Both are empty when the event is not found, as name and phone are
    // without the member.
    const QList<QPair<QString, QString>> tags = {{QStringLiteral("name"), m ? m->name : QString()},
                                                 {QStringLiteral("YN"), q->state},
                                                 {QStringLiteral("Gift"), e ? e->gift : QString()},
                                                 {QStringLiteral("GiftText"), e ? GiftsOf(d, *e) : QString()},
                                                 {QStringLiteral("comment"), q->comment},
                                                 {QStringLiteral("Finish"), q->finish},
                                                 {QStringLiteral("numm"), q->memberNumber},
                                                 {QStringLiteral("phone"), m ? m->phone : QString()},
                                                 {QStringLiteral("etc"), q->etc},
                                                 {QStringLiteral("url"), q->url}};
    return RecordReply(tags);
}

// A state change; a completion carries the benefit out: points credited to the member, the
// event's coupon given.
Reply StateChange(const Request& r, ShopData& d) {
    ShopSnsRequest* q = RequestOf(d, F(r, "snsnum"));
    const QString ynt = F(r, "YNt");
    // "S" is not among the accepted letters, so a request cannot be put back to waiting. The empty
    // check is needed because contains() is true for an empty string. Refusal comes before the
    // first write, so a refused call changes nothing.
    if (!q || !QStringLiteral("YNF").contains(ynt) || ynt.isEmpty()) return Reply::text(QStringLiteral("실패"));
    q->state = ynt;
    // Line breaks are stored as the "!줄바꿈!" mark, which keeps the comment on one line within the
    // tagged reply. Only the CR LF pair is replaced.
    q->comment = QString(F(r, "comment")).replace(QStringLiteral("\r\n"), QStringLiteral("!줄바꿈!"));
    // finish is written only on completion; a change to "Y" or "N" leaves whatever it held before.
    if (ynt == QStringLiteral("F")) {
        // The member comes from mnum and the kind of benefit from CheckPoint, both sent with the
        // request; the event's own gift does not decide the branch.
        ShopMember* m = d.memberByNumber(F(r, "mnum"));
        const QString kind = F(r, "CheckPoint");
        if (kind == QStringLiteral("포인트") && m) {
            // Text that is not a plain number, such as "1,000", gives 0; the ledger entry below is
            // written even then.
            const long points = F(r, "PointText").toLong();
            // One credit is recorded in three places that have to stay in step: the balance, the
            // running SNS total and the ledger.
            m->points += points;
            // The total is kept as text, and a missing entry reads as 0: "500" plus 1000 is stored
            // as "1500", and a first credit of 1000 as "1000".
            m->extra[QStringLiteral("snspoint")] = QString::number(m->extra.value(QStringLiteral("snspoint")).toLong() + points);
            m->ledger.push_back({d.newNumber(),
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                 QStringLiteral("SNS적립"),
                                 points,
                                 0,
                                 {}});
            // For 1000 points this reads "포인트 1000P 적립"; OneRequest sends it back as Finish.
            q->finish = QStringLiteral("포인트 ") + QString::number(points) + QStringLiteral("P 적립");
        } else if (kind == QStringLiteral("쿠폰") && m) {
            // The coupon to give is named by the event, not by the request: the member's entry
            // takes its number from the event's giftText and a date thirty days from today.
            const ShopSnsEvent* e = EventOf(d, q->eventNumber);
            if (e)
                m->coupons.push_back(
                    {d.newNumber(), e->giftText, QDate::currentDate().addDays(30).toString(QStringLiteral("yyyy-MM-dd")), false});
            q->finish = QStringLiteral("쿠폰 지급");
        } else {
            // Other benefits, such as goods or cash, change no member data here. Only the text is
            // kept: 상품 becomes "상품 지급".
            q->finish = kind + QStringLiteral(" 지급");
        }
    }
    return Reply::text(QStringLiteral("OK"));
}

// ---- first-signup event

const QString kFirstSignup = QStringLiteral("firstsignup:FirstSignupText");

// Fills in only what is absent: coupons are checked one by one by number, events and requests by
// whether their list is empty, and the first-signup text by its key. Data put there earlier
// therefore stays.
void AddDemoData(ShopData& d) {
    ShopCoupon twoMonths;
    twoMonths.number = QStringLiteral("206");
    twoMonths.name = QStringLiteral("두달 적립쿠폰");
    twoMonths.savingYN = QStringLiteral("Y");
    twoMonths.saving = QStringLiteral("5%");
    twoMonths.timeText = QStringLiteral("60");  // a period the editor's list does not offer
    ShopCoupon spring;
    spring.number = QStringLiteral("207");
    spring.name = QStringLiteral("봄맞이 할인");
    spring.discountYN = QStringLiteral("Y");
    spring.discount = QStringLiteral("2,000원");
    spring.discountText = QStringLiteral("2만원 이상 구매 시");
    spring.timeText = QStringLiteral("D");
    spring.time1 = QStringLiteral("2024-03-01");  // began in the past
    spring.time2 = QStringLiteral("2030-05-31");
    ShopCoupon review;
    review.number = QStringLiteral("208");
    review.name = QStringLiteral("SNS 후기 쿠폰");
    review.giftYN = QStringLiteral("Y");
    review.giftText = QStringLiteral("쿠키 1개");
    review.timeText = QStringLiteral("15");
    // Tested per coupon and not by an empty list, so these three are added next to coupons that
    // already exist.
    for (const ShopCoupon& c : {twoMonths, spring, review})
        if (!d.coupon(c.number)) d.coupons.push_back(c);

    ShopSnsEvent insta;
    insta.number = QStringLiteral("301");
    insta.urlYN = QStringLiteral("Y");
    insta.snsName = QStringLiteral("인스타그램");
    insta.eventName = QStringLiteral("매장 사진 후기");
    insta.gift = QStringLiteral("쿠폰 지급");
    // The number of the review coupon above. The two must agree, or GiftsOf shows "208" instead of
    // the name and OneCoupon reports "O" for that coupon.
    insta.giftText = QStringLiteral("208");
    insta.keyWord = QStringLiteral("#큐엔타!줄바꿈!#샘플매장");
    insta.howT = QStringLiteral("매장 사진을 올리고 링크를 보내주세요");
    ShopSnsEvent blog;
    blog.number = QStringLiteral("302");
    blog.snsName = QStringLiteral("네이버 블로그");
    blog.eventName = QStringLiteral("방문 후기 포스팅");
    blog.gift = QStringLiteral("포인트 적립");
    // The amount in points for a points gift. GiftsOf passes it on unchanged, so request 401 is
    // listed with "1000" as its benefit.
    blog.giftText = QStringLiteral("1000");
    blog.howT2 = QStringLiteral("사진 3장 이상");
    ShopSnsEvent facebook;
    facebook.number = QStringLiteral("303");
    facebook.snsName = QStringLiteral("페이스북");
    facebook.eventName = QStringLiteral("페이지 공유");
    facebook.gift = QStringLiteral("현금 지급");
    facebook.giftText = QStringLiteral("3000원");
    facebook.use = QStringLiteral("N");
    ShopSnsEvent video;
    video.number = QStringLiteral("304");
    video.snsName = QStringLiteral("유튜브");
    video.eventName = QStringLiteral("메뉴 리뷰 영상");
    video.gift = QStringLiteral("상품 지급");
    video.giftText = QStringLiteral("음료 1잔");
    // The four events cover four kinds of gift: coupon, points, cash and goods. They go in
    // together or not at all.
    if (d.snsEvents.isEmpty()) d.snsEvents = {insta, blog, facebook, video};

    // Requests in every state.
    const struct {
        // event and member refer to other records by number. The events are the ones above; the
        // members 3001 to 3004 are not created here, and their names are looked up when a request
        // is read.
        const char *number, *event, *member, *state, *regdate, *etc, *url, *comment, *finish;
    } requests[] = {
        {"401", "302", "3001", "S", "2024-05-02 10:15:00", "후기 올렸어요!줄바꿈!확인 부탁드려요", "https://blog.example/kim/1",
         "", ""},
        {"402", "301", "3002", "Y", "2024-05-03 14:20:00", "사진 올렸습니다", "https://insta.example/lee", "확인중입니다", ""},
        {"403", "302", "3003", "Y", "2024-05-04 09:05:00", "블로그 후기", "https://blog.example/park", "", ""},
        {"404", "304", "3004", "F", "2024-04-20 18:30:00", "영상 올렸어요", "https://video.example/choi", "감사합니다", "선물 지급"},
        {"405", "303", "3001", "N", "2024-04-21 11:00:00", "공유했어요", "https://fb.example/kim", "공유 기간이 지났습니다", ""},
        {"406", "304", "3002", "Y", "2024-05-05 16:45:00", "리뷰 영상입니다", "https://video.example/lee", "", ""},
    };
    // The braces fill ShopSnsRequest by position, so the columns of the table must keep the order
    // of its members. fromUtf8 is needed for the Korean text.
    if (d.snsRequests.isEmpty())
        for (const auto& q : requests)
            d.snsRequests.push_back({QString::fromUtf8(q.number), QString::fromUtf8(q.event), QString::fromUtf8(q.member),
                                     QString::fromUtf8(q.state), QString::fromUtf8(q.regdate), QString::fromUtf8(q.etc),
                                     QString::fromUtf8(q.url), QString::fromUtf8(q.comment), QString::fromUtf8(q.finish)});
    // The whole event is one setting, a text with its own bracketed marks such as
    // YNPOINTTEXT[1000]YNPOINTTEXT. It is stored and sent as a whole and not taken apart here.
    if (!d.settings.contains(kFirstSignup))
        d.settings.insert(kFirstSignup, QStringLiteral(" YN[Y]YN  YNPOINT[Y]YNPOINT  YNCoupon[Y]YNCoupon  "
                                                       "YNPOINTTEXT[1000]YNPOINTTEXT  YNCOUPONTEXT[201]YNCOUPONTEXT "));
}

}  // namespace

// Ties the client's paths to the handlers and fills the data they work on. The demo data is added
// to shop.data(), the same ShopData the handlers are meant to read and change.
void RegisterShopPolicy(SampleShop& shop) {
    shop.on(QStringLiteral("/vbPHP/couponload3.php"), OneCoupon);
    shop.on(QStringLiteral("/program/CouponOrder.php"), NewCoupon);
    shop.on(QStringLiteral("/program/CouponOrderEdit.php"), ChangeCoupon);
    shop.on(QStringLiteral("/vbPHP/SNSLoad.php"), EventList);
    shop.on(QStringLiteral("/program/SNSLoading.php"), OneEvent);
    shop.on(QStringLiteral("/program/SNSOrder.php"), NewEvent);
    shop.on(QStringLiteral("/program/SNSOrderEdit.php"), ChangeEvent);
    shop.on(QStringLiteral("/Admin/snsorderLoad.php"), RequestList);
    shop.on(QStringLiteral("/Admin/snsstateLoad.php"), OneRequest);
    shop.on(QStringLiteral("/Admin/SNSstatechangeYN.php"), StateChange);
    shop.on(QStringLiteral("/program/FirstSignupLoading.php"), [](const Request&, ShopData& d) {
        return Reply::text(T(QStringLiteral("FirstSignupText"), d.settings.value(kFirstSignup)));
    });
    // Replaces the complete text without checking its marks, so the client has to send all parts,
    // including those it did not change.
    shop.on(QStringLiteral("/program/ShopFirstSignupEdit.php"), [](const Request& r, ShopData& d) {
        d.settings[kFirstSignup] = F(r, "FirstSignupText");
        return Reply::text(QStringLiteral("성공"));
    });
    AddDemoData(shop.data());

    // These fifteen names are also the fields the edit accepts, because it stores only under keys
    // that already exist. A new referral field therefore has to be added here and in the list of
    // the loading reply below.
    SampleShop::SeedSettings(shop.data(), kRecommend,
                             {{"YNS", "Y"},
                              {"eventName", "친구 추천 이벤트"},
                              {"SaveYN1", "Y"},
                              {"SaveText1", "1000원"},
                              {"SaveText1s", "500원"},
                              {"CouponYN1", "N"},
                              {"CouponNum1", "201"},
                              {"SaveYN2", "Y"},
                              {"SaveText2", "5%"},
                              {"SaveText2s", "3%"},
                              {"CouponYN2", "Y"},
                              {"CouponNum2", "202"},
                              {"time1", "0"},
                              {"benefitText", "추천해 주셔서 감사합니다!줄바꿈!1000원 적립"},
                              {"benefitText2", "첫 방문을 환영합니다!줄바꿈!5% 적립"}});

    shop.on(QStringLiteral("/vbPHP/ShopRecommendLoading.php"), [](const Request&, ShopData& d) {
        // Names the same fifteen fields as the seed above; a field missing from this list could be
        // stored but would not reach the client.
        return Reply::text(SampleShop::SettingTags(d, kRecommend,
                                                   {"YNS", "eventName", "SaveYN1", "SaveText1", "SaveText1s", "CouponYN1",
                                                    "CouponNum1", "SaveYN2", "SaveText2", "SaveText2s", "CouponYN2", "CouponNum2",
                                                    "time1", "benefitText", "benefitText2"}));
    });
    shop.on(QStringLiteral("/program/ShopRecommendEdit.php"), [](const Request& r, ShopData& d) {
        for (const auto& [name, value] : r.fields) {
            // The edit sends this flag as YNs, while the record holds it as YNS. Keys are
            // case-sensitive, so without the mapping the flag would be ignored: YNs=N ends up in
            // "recommend:YNS".
            const QString field = name == QStringLiteral("YNs") ? QStringLiteral("YNS") : name;
            // Walks over the fields the request brings, so absent ones keep their value. Names
            // without a stored key are skipped, which keeps unrelated request fields out of the
            // settings.
            if (d.settings.contains(kRecommend + field)) d.settings[kRecommend + field] = value;
        }
        return Reply::text(QStringLiteral("OK"));
    });
}
