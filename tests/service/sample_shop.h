#pragma once
// The sample shop: a small stateful shop behind the loopback service that answers like the
// real service in its reply grammar. Each area of the program adds its own endpoints in its
// own file (tests/service/shop_<area>.cpp) with a registration function named in the list of
// sample_shop.cpp; the shop's data are plain structs an area may extend.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <mutex>

#include "service/test_service.h"

struct ShopGrade {
    QString number;                                          // the grade's record number ("num")
    QString name;                                            // "levelname"
    long threshold = 0;                                      // points or visits from which a member holds it
    double rateCash = 0, rateCard = 0, rateCashCard = 0;     // in store
    QString levelnum;                                        // "1" for the base grade
    double takeout[3] = {0, 0, 0}, delivery[3] = {0, 0, 0};  // cash, card, cash receipt
    QString yn = QStringLiteral("Y");
};

struct ShopCoupon {
    QString number;                                      // "num"
    QString name;                                        // "couponname"
    QString name2;                                       // "couponname2"
    QString use = QStringLiteral("Y");                   // "USE"
    QString discountYN = QStringLiteral("N"), discount;  // the amount with its unit ("1000원", "10%")
    QString discountText;                                // the discount's guide text
    QString savingYN = QStringLiteral("N"), saving;
    QString giftYN = QStringLiteral("N"), giftText;
    QString timeText = QStringLiteral("0");  // "D" (dates), "0" (same day) or a number of days
    QString time1, time2;
};

// An SNS event of the shop; a coupon event ("쿠폰 지급") names its coupon in giftText.
struct ShopSnsEvent {
    QString number;
    QString urlYN = QStringLiteral("N");
    QString snsName, eventName;
    QString gift = QStringLiteral("포인트 적립");
    QString giftText, keyWord, howT, etcT, howT2;
    QString use = QStringLiteral("Y");
};

// A member's request under an SNS event: state "S" waiting, "Y" in process, "F" completed,
// "N" refused.
struct ShopSnsRequest {
    QString number, eventNumber, memberNumber;
    QString state = QStringLiteral("S");
    QString regdate;          // yyyy-MM-dd HH:mm:ss
    QString etc, url;         // the member's text and link
    QString comment, finish;  // the shop's last message, the completion's result
};

struct ShopMemberCoupon {
    QString number;        // the member's coupon number
    QString couponNumber;  // ShopCoupon::number
    QString until;         // last day of use, yyyy-MM-dd
    bool used = false;
    QString issued;  // when it was given (yyyy-MM-dd HH:mm:ss), when known
    QString usedAt;  // when it was used, when known
};

struct ShopPointEntry {
    QString number;
    QString date;  // yyyy-MM-dd HH:mm:ss
    QString kind;  // "적립", "사용", ...
    long points = 0;
    long amount = 0;
    QString memo;
    QString state;  // the ledger's state text when set (e.g. "취소"); else by the points' sign
};

// A request a member typed on the shop's accumulation tablet, waiting for the counter.
struct ShopTabletRequest {
    QString number;                         // "nums"
    QString type = QStringLiteral("적립");  // "type"
    QString phone;                          // "phone" as typed
};

struct ShopMember {
    QString number;  // member number
    QString name;
    QString phone;     // digits only
    QString grade;     // ShopGrade::name
    QString birthday;  // yyyy-MM-dd
    QString sex;       // "M" / "F"
    QString joined;    // yyyy-MM-dd
    QString memo;
    long points = 0;
    long visits = 0;
    long totalSpent = 0;
    QVector<ShopMemberCoupon> coupons;
    QVector<ShopPointEntry> ledger;
    QMap<QString, QString> extra;  // fields of later areas

    // The app's 16-digit member barcode (extra "barcode" when a test set one); the member
    // search finds it and the counter checks it.
    QString barcode() const;
};

// One targeted send of the analysis screens, as the shop took it.
struct ShopSmsSend {
    QStringList numbers, phones;                    // the recipients in the order sent
    QString group, couponNumber, couponText, text;  // decoded; "!줄!" as CR LF
    long bytes = 0;
    long cost = 0;
};

// One message of the shop's SMS history (the SMS dialogs' sends and the demo's earlier ones).
struct ShopSmsMessage {
    QString number;
    QString phone;    // as the history shows it: "010-1234-5678"
    QString regdate;  // yyyy-MM-dd HH:mm:ss
    QString text;     // decoded; line breaks as CR LF
    long cost = 0;
};

// The menu catalogue (tests/service/shop_menu.cpp), stored as the service keeps it: names in
// their MvkEncodeAA form, option groups in the wire form the saves send.
struct ShopMenuCategory {
    QString number;
    QString name;
    QString discount = QStringLiteral("0"), saving = QStringLiteral("0");
    QString yn = QStringLiteral("Y");      // " YN"
    QString foldYN = QStringLiteral("N");  // "Y" folded
};

struct ShopMenuItem {
    QMap<QString, QString> tags;  // every reply tag by name ("num", "title", "add1", ...)
    QString number() const { return tags.value(QStringLiteral("num")); }
};

// An event or notice of the shop's board (tests/service/shop_notices.cpp). Texts as the client
// sent them: line breaks as "!줄!"; dates yyyy-MM-dd.
struct ShopEvent {
    QString number;
    QString type;  // "이벤트" or "공지"
    QString title, contents;
    QString from, to;
    QString limitYN = QStringLiteral("N");  // "Y": no end date
    QString state = QStringLiteral("Y");    // "Y" 진행, "N" 종료, "H" 숨김
    QString imageYN = QStringLiteral("N");
    QString imageText;      // the picture's name or address
    QString imagePosition;  // "Top" / "Bottom"
};

// A member's feedback from the app; comment is the shop's reply ("!줄바꿈!" for line breaks).
struct ShopFeedback {
    QString number;
    QString type;  // "문의합니다", "건의합니다", ...
    QString title, content;
    QString regdate;  // yyyy-MM-dd HH:mm:ss
    QString anony = QStringLiteral("N");
    QString name, sex, phone;
    QString comment;  // empty: not answered
};

struct ShopData {
    QString loginId = QStringLiteral("demo");
    QString password = QStringLiteral("demo1234");
    QString storeNumber = QStringLiteral("1001");
    QString storeName = QStringLiteral("큐엔타 샘플매장");
    QString qrCode = QStringLiteral("qrc1001");  // the shop's link code
    QString storePhone = QStringLiteral("0212345678");
    double rateCash = 5, rateCard = 3, rateCashCard = 4;  // default point rates in percent
    long smsBalance = 12000;                              // remaining SMS points
    long smsCost = 20, lmsCost = 45, alimCost = 15;
    QString smsCode = QStringLiteral("7304");  // the code every member SMS carries (demo/Qenta.ini agrees)
    QVector<ShopGrade> grades;                 // by threshold, the base grade first
    QStringList associateRates;                // the nine rates of 준회원, in the order of the replies
    QMap<QString, QString> notifySettings;     // "smskakaoSetting" and "smskakaoSettingText"
    QVector<ShopCoupon> coupons;
    QVector<ShopSnsEvent> snsEvents;
    QVector<ShopSnsRequest> snsRequests;
    QVector<ShopMember> members;
    QMap<QString, QString> settings;  // shop settings of later areas, by key
    QVector<ShopTabletRequest> tabletRequests;
    QVector<ShopSmsSend> smsSends;
    QVector<ShopSmsMessage> smsHistory;  // oldest first
    // Registration: people with a service account who are not members of this shop, and the
    // points earlier purchases earned a number that had no member yet (by phone digits).
    QVector<ShopMember> accounts;
    QMap<QString, QVector<ShopPointEntry>> earlierSavings;
    int nextNumber = 5000;  // for new members, coupons, ledger entries
    QVector<ShopMenuCategory> menuCategories;
    QVector<ShopMenuItem> menuItems;
    QMap<QString, QByteArray> menuPictures;  // the server's pictures by file name ("101.png")
    QVector<ShopEvent> events;
    QVector<ShopFeedback> feedback;
    QMap<QString, QByteArray> eventPictures;  // the event pictures by file name ("event101_1.png")

    ShopMember* memberByNumber(const QString& number);
    ShopMember* memberByPhone(const QString& phoneDigits);
    const ShopCoupon* coupon(const QString& number) const;
    const ShopGrade* grade(const QString& name) const;
    QString newNumber() { return QString::number(nextNumber++); }
};

class SampleShop {
public:
    using Endpoint = std::function<testsvc::Reply(const testsvc::Request&, ShopData&)>;

    SampleShop();  // the demo data and every area's endpoints

    // Runs f on the shop's data under its lock (the service answers on its own thread).
    template <typename F>
    auto with(F&& f) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return f(m_data);
    }
    // Direct access for tests that set data before any request is made.
    ShopData& data() { return m_data; }

    // An endpoint of the shop; `needsLogin` answers a wrong ID or password with the failure reply.
    void on(const QString& path, Endpoint endpoint, bool needsLogin = true);
    // An endpoint for every path beginning with prefix that has none of its own (GETs of files
    // whose names carry a number).
    void onPrefix(const QString& prefix, Endpoint endpoint, bool needsLogin = true);
    bool handles(const QString& path) const { return m_endpoints.contains(path); }
    // The endpoint registered for path so far (empty when none), for an area that answers
    // part of another area's endpoint and hands the rest on. Only while registering.
    Endpoint endpoint(const QString& path) const { return m_endpoints.value(path).endpoint; }
    QStringList paths() const { return m_endpoints.keys(); }

    // The answer for one request (404 for a path the shop does not know).
    testsvc::Reply handle(const testsvc::Request& request);

    // True when the request's ID and PassWord are the shop's.
    static bool LoggedIn(const testsvc::Request& request, const ShopData& data);
    // The reply the service gives a request whose login does not match.
    static testsvc::Reply LoginFailure();
    // Builds a reply text from tagged values and records.
    static QString Tag(const QString& tag, const QString& value);
    // A mobile number of digits as the service writes it: "010-1234-5678".
    static QString WithDashes(const QString& digits);
    // Values an area keeps in ShopData::settings under prefix + tag: put in place, and written
    // out as "tag[value]tag" joined by blanks (tags without a value left out), in the order given.
    static void SeedSettings(ShopData& d, const QString& prefix, const QList<QPair<QString, QString>>& values);
    static QString SettingTags(const ShopData& d, const QString& prefix, const QStringList& tags);

private:
    struct Entry {
        Endpoint endpoint;
        bool needsLogin = true;
    };
    std::mutex m_mutex;
    ShopData m_data;
    QMap<QString, Entry> m_endpoints;
    QMap<QString, Entry> m_prefixes;
};

// The demo shop's data.
ShopData DemoShopData();

// Registration functions of the areas (one per file tests/service/shop_<area>.cpp).
void RegisterShopLogin(SampleShop& shop);      // login, coupons
void RegisterShopMembers(SampleShop& shop);    // member search, detail, edit view, ledger count, withdrawal
void RegisterShopCounter(SampleShop& shop);    // coupons and point rules, code checks, accumulation/use
void RegisterShopCounter2(SampleShop& shop);   // cancellations, code sending, balance poll with tablet requests
void RegisterShopRegister(SampleShop& shop);   // phone check, join codes, member creation, associates
void RegisterShopMenu(SampleShop& shop);       // menu catalogue and categories
void RegisterShopMenuOrder(SampleShop& shop);  // the order of a category's dishes and of the categories
// The demo catalogue (also for tests that start from it again).
void FillDemoMenu(ShopData& data);
void RegisterShopSettings(SampleShop& shop);   // shop function record and its savers, point policy
void RegisterShopSettings2(SampleShop& shop);  // app buttons, admin-app users, logo, tablet
void RegisterShopPolicy(SampleShop& shop);     // coupon definitions, SNS events and requests, referral, first signup
void RegisterShopBulk(SampleShop& shop);       // member phones, associates, batch registration and join messages, referrals
void RegisterShopLedgers(SampleShop& shop);    // point ledger and its states, purchases, gifts, held coupons, histories
void RegisterShopAnalysis(SampleShop& shop);   // analysis members, the analysis queries, targeted send, balance
void RegisterShopNotices(SampleShop& shop);    // event board with its pictures, member feedback and replies
void RegisterShopGrades(SampleShop& shop);     // grades, the associate's rates, automatic grade change, notifications
void RegisterShopMessaging(SampleShop& shop);  // the two SMS senders and the SMS history
