#pragma once
// The member-ledger dialogs against the loopback service: the sample shop answers unless a
// test scripts a path; message boxes are answered and recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/test_env.h"
#include "common/when_modal.h"
#include "foundation/app_globals.h"
#include "foundation/screen_base.h"
#include "platform/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

namespace ledgertest {

using testenv::WhenModal;

// The records of a ledger-like list reply.
inline QString Records(const QList<QList<QPair<QString, QString>>>& records, bool closing = true) {
    QString out;
    for (const auto& rec : records) {
        out += QStringLiteral("<menubrrs>");
        for (const auto& [tag, value] : rec) out += SampleShop::Tag(tag, value);
        if (closing) out += QStringLiteral("</menubrrs>");
    }
    return out;
}

class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override { testsvc::SignInToShop(svc); }
    void TearDown() override { SetMsgBoxHook(nullptr); }

    // What an opener does: member number into pht, the flag, the show; then the first
    // activation runs.
    template <class D>
    void Open(D& dlg, const QString& member = QStringLiteral("3001")) {
        if (dlg.pht) dlg.pht->setText(member);
        dlg.m_FirstActivated = true;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        ASSERT_TRUE(testenv::WaitFor([&] { return !dlg.m_FirstActivated; }));
        QCoreApplication::processEvents();
    }
    static void Press(ScreenBase& dlg, int i) { QTest::mouseClick(dlg.CMD(i), Qt::LeftButton); }
    static void ClickCell(SpreadGrid& g, int col, int row) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(col, row).center());
    }
    QStringList Fields(const QString& path) const { return svc.lastRequest(path).fieldNames(); }
    QString Field(const QString& path, const char* name) const { return svc.lastRequest(path).field(QString::fromLatin1(name)); }
    long Points(const char* member) {
        return svc.shop().with([&](ShopData& d) { return d.memberByNumber(QString::fromUtf8(member))->points; });
    }

    testsvc::TestService svc;
    ScopedMsgBoxAnswers boxes;
};

}  // namespace ledgertest
