// The sample shop's sign-in, grade list, coupon list and message balance.
#include "service/sample_shop.h"

namespace {
QString recordOf(const QString& fields) { return QStringLiteral("<menubrrs>") + fields + QStringLiteral("</menubrrs>"); }
}  // namespace

void RegisterShopLogin(SampleShop& shop) {
    shop.on(
        QStringLiteral("/program/logins.php"),
        [](const testsvc::Request& rq, ShopData& d) {
            if (rq.field(QStringLiteral("ID")) != d.loginId || rq.field(QStringLiteral("PassWord")) != d.password)
                return testsvc::Reply::text(QStringLiteral("로그인실패"));
            QString body = QStringLiteral("로그인성공\r\n");
            body += SampleShop::Tag(QStringLiteral("번호"), d.storeNumber);
            body += SampleShop::Tag(QStringLiteral("storename"), d.storeName);
            body += SampleShop::Tag(QStringLiteral("QRC"), d.qrCode);
            body += SampleShop::Tag(QStringLiteral("cash"), QString::number(d.rateCash));
            body += SampleShop::Tag(QStringLiteral("card"), QString::number(d.rateCard));
            body += SampleShop::Tag(QStringLiteral("cashcard"), QString::number(d.rateCashCard));
            return testsvc::Reply::text(body);
        },
        false);

    shop.on(QStringLiteral("/program/MemberLevelLoading.php"), [](const testsvc::Request&, ShopData& d) {
        QString body;
        for (const ShopGrade& g : d.grades)
            body += recordOf(SampleShop::Tag(QStringLiteral("num"), g.number) +
                             SampleShop::Tag(QStringLiteral("levelname"), g.name));
        return testsvc::Reply::text(body.isEmpty() ? QStringLiteral("없음") : body);
    });

    shop.on(QStringLiteral("/vbPHP/couponload.php"), [](const testsvc::Request&, ShopData& d) {
        QString body;
        for (const ShopCoupon& c : d.coupons) {
            body += recordOf(SampleShop::Tag(QStringLiteral("num"), c.number) +
                             SampleShop::Tag(QStringLiteral("couponname"), c.name) +
                             SampleShop::Tag(QStringLiteral("couponname2"), c.name2) +
                             SampleShop::Tag(QStringLiteral("USE"), c.use) +
                             SampleShop::Tag(QStringLiteral("discountYN"), c.discountYN) +
                             SampleShop::Tag(QStringLiteral("discount"), c.discount) +
                             SampleShop::Tag(QStringLiteral("savingYN"), c.savingYN) +
                             SampleShop::Tag(QStringLiteral("saving"), c.saving) +
                             SampleShop::Tag(QStringLiteral("giftYN"), c.giftYN) +
                             SampleShop::Tag(QStringLiteral("giftText"), c.giftText) +
                             SampleShop::Tag(QStringLiteral("timeText"), c.timeText) +
                             SampleShop::Tag(QStringLiteral("time1"), c.time1) +
                             SampleShop::Tag(QStringLiteral("time2"), c.time2));
        }
        return testsvc::Reply::text(body.isEmpty() ? QStringLiteral("없음") : body);
    });

    // The balance is asked for also while signed out (the main window's refresh): the
    // service then answers without a balance.
    shop.on(
        QStringLiteral("/program/alramsavingLoading.php"),
        [](const testsvc::Request& rq, ShopData& d) {
            if (!SampleShop::LoggedIn(rq, d)) return SampleShop::LoginFailure();
            return testsvc::Reply::text(SampleShop::Tag(QStringLiteral("smsPoint"), QString::number(d.smsBalance)));
        },
        false);
}
