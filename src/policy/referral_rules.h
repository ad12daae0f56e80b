#pragma once
// The referral rewards (ShopRecommendSettings) and the first-signup event (FirstSignupText):
// how the two tabs read their record and what they send.
#include <QList>
#include <QPair>
#include <QString>

namespace referral_policy {

inline constexpr const char* kLoadPath = "/vbPHP/ShopRecommendLoading.php";
inline constexpr const char* kSavePath = "/program/ShopRecommendEdit.php";

// The referral pane as values; member 0 is the referring member (추천인), 1 the referred one.
struct ReferralPane {
    bool running = false;  // "진행중"
    QString eventName;
    struct Member {
        bool saveOn = false;
        bool rate = false;  // "% 적립" (else "가격 적립")
        QString cash, card;
        bool couponOn = false;
    } member[2];
    bool once = true;   // "한번만" (else "일자")
    QString days;       // the days box
    QString notice[2];  // as the boxes hold them
};

// The settings reply onto the pane, field by field; a missing tag leaves its value. The unit
// of each member comes from a "%" in the cash amount; both amounts lose "원" and "%". The
// coupon numbers are handed back for the pick lists (unset when the tag is missing).
struct ReferralCoupons {
    bool has[2] = {false, false};
    QString number[2];
};
ReferralCoupons ApplyReferralReply(const QString& reply, ReferralPane& pane);
// The days box as the save corrects it: empty, "0" or a negative number become "1".
QString CorrectedDays(const QString& days);
// The save body; the notices with each line feed as "!줄바꿈!" (a CR before it stays).
QString ReferralSaveBody(const ReferralPane& pane, const QString& couponNum1, const QString& couponNum2);
// The refusal of a save (after the days box was corrected), or an empty text: the name or a
// notice holding a mark of the record; an amount that is no number of its member's unit (empty
// only while that member's accumulation is off); with "일자", days that are no whole number.
QString ReferralSaveRefusal(const ReferralPane& pane);
// The pane's stored texts (what the box is called, its text).
QList<QPair<QString, QString>> ReferralTexts(const ReferralPane& pane);

// ---- first-signup event
inline constexpr const char* kFirstSignupLoadPath = "/program/FirstSignupLoading.php";
inline constexpr const char* kFirstSignupSavePath = "/program/ShopFirstSignupEdit.php";

struct FirstSignupPane {
    bool running = false;
    bool pointOn = false;
    bool couponOn = false;
    QString points;
};
// The pieces of FirstSignupText onto the pane (a missing piece leaves its value); the coupon
// number is handed back (unset when the piece is missing).
bool ApplyFirstSignupReply(const QString& reply, FirstSignupPane& pane, QString& couponNumber);
// The written form: the five pieces, each with a blank on both sides.
QString FirstSignupText(const FirstSignupPane& pane, const QString& couponNumber);
QString FirstSignupSaveBody(const FirstSignupPane& pane, const QString& couponNumber);
// The refusal of a save, or an empty text: points that are no whole number up to 2,147,483,647
// (empty only while no points are given). Digits cannot cut the record.
QString FirstSignupRefusal(const FirstSignupPane& pane);

}  // namespace referral_policy
