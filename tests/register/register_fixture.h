#pragma once
// Registration and member-edit dialogs against the loopback service: the sample shop answers
// unless a test scripts a path.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "members/ui/frm_member_edit.h"
#include "members/ui/frm_register_shop.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

struct RegisterTest : ::testing::Test {
    testsvc::TestService svc;
    void SetUp() override {
        testsvc::SignInToShop(svc);
        QSettings(QSettings::UserScope, QStringLiteral("Orvane")).remove(QStringLiteral("MVK_Confirm"));
    }
    // Shows the dialog (not modal) and lets its first activation run.
    template <class D>
    void Open(D& dlg) {
        dlg.m_FirstActivated = true;
        dlg.show();
        ASSERT_TRUE(testenv::WaitFor([&] { return !dlg.m_FirstActivated; }));
        QCoreApplication::processEvents();
    }
    static void Click(ScreenBase& dlg, int i) { dlg.CMD(i)->click(); }
    static void CloseLabel(ScreenBase& dlg) { QTest::mouseClick(dlg.lblTerminate(), Qt::LeftButton); }
    // Field names of the last request to path, in order.
    QStringList Fields(const QString& path) const { return svc.lastRequest(path).fieldNames(); }
    QString Field(const QString& path, const QString& name) const { return svc.lastRequest(path).field(name); }
    // A field as it crossed the wire (before percent-decoding).
    QString RawField(const QString& path, const QString& name) const {
        for (const auto& [n, v] : svc.lastRequest(path).rawFields)
            if (n == name) return v;
        return {};
    }
    ShopMember* Member(const QString& phone) { return svc.shop().data().memberByPhone(phone); }

    // Dialogs a test opens, deleted with the test.
    std::vector<std::unique_ptr<ScreenBase>> dialogs;
    template <class D>
    D* Make() {
        dialogs.push_back(std::make_unique<D>());
        return static_cast<D*>(dialogs.back().get());
    }
    // The member edit of the member `number`, read and ready.
    frmMvk회원수정* EditFor(const char* number) {
        auto* d = Make<frmMvk회원수정>();
        d->pht->setText(QString::fromUtf8(number));
        Open(*d);
        return d;
    }
    // The in-store registration for phone, up with its grade list.
    frmMvk회원등록_매장* StoreFor(const QString& phone) {
        auto* d = Make<frmMvk회원등록_매장>();
        d->txt번호->setText(phone);
        Open(*d);
        testenv::WaitFor([d] { return d->L1->topLevelItemCount() > 0; });
        return d;
    }
};
