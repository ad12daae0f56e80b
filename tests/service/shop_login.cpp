// Sign-in and the coupon look-up loaded right after it (the grade list is shop_grades.cpp's;
// the balance is the counter poll's reply).
#include "service/sample_shop.h"

namespace {
// Prints up to 10 significant digits without trailing zeros, so a rate of 5.0 goes out as "5" and
// 2.5 as "2.5".
QString num(double v) { return QString::number(v, 'g', 10); }
}  // namespace

void RegisterShopLogin(SampleShop& shop) {
    shop.on(
        QStringLiteral("/program/logins.php"),
        [](const testsvc::Request& r, ShopData& d) {
            // The path is registered with false as its last argument, so the handler runs the
            // check itself and a failed sign-in gets this text instead of the shop's data.
            if (!SampleShop::LoggedIn(r, d)) return testsvc::Reply::text(QStringLiteral("로그인 실패"));
            // "card" comes before "cashcard": the reader takes the first "card[".
            const QString reply = QStringLiteral("로그인 성공 ") + SampleShop::Tag(QStringLiteral("번호"), d.storeNumber) +
                                  QLatin1Char(' ') + SampleShop::Tag(QStringLiteral("storename"), d.storeName) +
                                  QLatin1Char(' ') + SampleShop::Tag(QStringLiteral("QRC"), d.qrCode) + QLatin1Char(' ') +
                                  SampleShop::Tag(QStringLiteral("cash"), num(d.rateCash)) + QLatin1Char(' ') +
                                  SampleShop::Tag(QStringLiteral("card"), num(d.rateCard)) + QLatin1Char(' ') +
                                  SampleShop::Tag(QStringLiteral("cashcard"), num(d.rateCashCard));
            return testsvc::Reply::text(reply);
        },
        false);

    // Builds one menubrrs record per coupon, in the order the shop holds them. Nothing in the
    // request is read, and a shop without coupons answers with an empty text.
    shop.on(QStringLiteral("/vbPHP/couponload.php"), [](const testsvc::Request&, ShopData& d) {
        QString reply;
        for (const ShopCoupon& c : d.coupons) {
            QString rec;
            // The pairs sit in a list because a map would sort them by tag name and lose the order
            // written here.
            const QList<QPair<QString, QString>> tags = {{QStringLiteral("num"), c.number},
                                                         {QStringLiteral("couponname"), c.name},
                                                         {QStringLiteral("couponname2"), c.name2},
                                                         {QStringLiteral("USE"), c.use},
                                                         {QStringLiteral("discountYN"), c.discountYN},
                                                         {QStringLiteral("discount"), c.discount},
                                                         {QStringLiteral("savingYN"), c.savingYN},
                                                         {QStringLiteral("saving"), c.saving},
                                                         {QStringLiteral("giftYN"), c.giftYN},
                                                         {QStringLiteral("giftText"), c.giftText},
                                                         {QStringLiteral("timeText"), c.timeText},
                                                         {QStringLiteral("time1"), c.time1},
                                                         {QStringLiteral("time2"), c.time2}};
            // Each tag brings its own leading space, and the closing marker has one too, so a tag
            // never runs into its neighbour. Empty values are passed on as well, which keeps the
            // shape of every record the same.
            for (const auto& [tag, value] : tags) rec += QLatin1Char(' ') + SampleShop::Tag(tag, value);
            reply += QStringLiteral("<menubrrs>") + rec + QStringLiteral(" </menubrrs>");
        }
        return testsvc::Reply::text(reply);
    });
}
