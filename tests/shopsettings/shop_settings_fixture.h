#pragma once
// The member-settings tabs inside the main window, signed in to the sample shop of a loopback
// service, message boxes answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "common/roads.h"
#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "settings_paths.h"
#include "shopsettings/ui/frm_shop_settings.h"
#include "startup/ui/frm_main_mdi.h"

class ShopSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsvc::SignInToShop(svc);
        gStoreNumber = svc.shop().data().storeNumber;
        MainWindow().SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);  // signed in: the bar opens screens
        MainWindow().show();
        QApplication::setActiveWindow(&MainWindow());
    }
    void TearDown() override { DestroyMainWindow(); }

    // What the command bar's "설 정" does at every press.
    frm회원_기본설정& Open() {
        MainWindow().TopCMD_Click(8);
        s = dynamic_cast<frm회원_기본설정*>(MainWindow().LoadedScreen(8));
        return *s;
    }
    void Click(int i) { QTest::mouseClick(s->CMD(i), Qt::LeftButton); }
    void Retype(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        e->insert(text);  // as typed (QTest cannot type Korean)
    }
    // The paths of the requests since the last clear, in order.
    QStringList Paths() const {
        QStringList out;
        for (const auto& r : svc.requests()) out << r.path;
        return out;
    }
    QString Setting(const QString& key) {
        return svc.shop().with([&](ShopData& d) { return d.settings.value(key); });
    }
    void SetSetting(const QString& key, const QString& value) {
        svc.shop().with([&](ShopData& d) { d.settings[key] = value; });
    }

    testsvc::TestService svc;
    ScopedMsgBoxAnswers boxes;
    frm회원_기본설정* s = nullptr;
};
