#pragma once
// The analysis screens inside the real main window, signed in to the loopback sample shop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "analysis/ui/analysis_result.h"
#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/lib_winhttp.h"
#include "foundation/lookup_tables.h"
#include "foundation/ui/screen_base.h"
#include "platform/ui/cmd_panel.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_main_mdi.h"

namespace analysistest {

class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsvc::SignInToShop(svc);
        gStoreQrUrl = svc.baseUrl() + QStringLiteral("/") + svc.shop().data().qrCode;
        Load_회원등급();
        Load_쿠폰();
        frmMainMDI& m = MainWindow();
        m.SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);  // signed in: the bar opens screens
        m.Loop_Timer()->stop();                                    // no balance refresh in the middle of a test
        m.show();
        m.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
        svc.clearRequests();
    }
    void TearDown() override {
        frmMainMDI::SetModalRunner(nullptr);
        DestroyMainWindow();
        SetMsgBoxHook(nullptr);
    }

    static void ClickBar(int i) { QTest::mouseClick(MainWindow().TopCMD(i), Qt::LeftButton); }
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void ClickCmd(ScreenBase& s, int i) { QTest::mouseClick(s.CMD(i), Qt::LeftButton); }
    // A click on a grid cell (header row: row 0).
    static void ClickCell(SpreadGrid& g, int col, int row) {
        if (row == 0) {
            const int x = g.horizontalHeader()->sectionViewportPosition(col) + g.ColWidth(col) / 2;
            QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
            return;
        }
        g.scrollTo(g.model()->index(row - 1, col));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(col, row).center());
    }
    // Typing: key by key for plain letters; other text arrives as a typed-in run (an input
    // method's commit).
    static void Type(QPlainTextEdit* e, const QString& text) {
        e->setFocus();
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(e, text);
        else
            e->insertPlainText(text);
    }
    // Lets the deferred deletions of closed screens happen.
    static void Settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    testsvc::TestService svc;
};

// What the unknown box shows of a reply of the test service: a 200's text; nothing of an
// error status or a dropped connection.
inline QString AnswerOf(const testsvc::Reply& r) { return r.status == 200 && !r.drop ? QString::fromUtf8(r.body) : QString(); }

}  // namespace analysistest
