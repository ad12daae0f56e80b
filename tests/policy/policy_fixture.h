#pragma once
// The policy screen inside a stand-in for the main window's client area (the main window
// itself exists for its current-screen label), signed in to the loopback sample shop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/lookup_tables.h"
#include "foundation/screen_base.h"
#include "platform/spread_grid.h"
#include "policy/frm_point_coupon.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/frm_main_mdi.h"

namespace policytest {

inline const QString kCouponList = QStringLiteral("/vbPHP/couponload.php");
inline const QString kCouponOne = QStringLiteral("/vbPHP/couponload3.php");
inline const QString kCouponNew = QStringLiteral("/program/CouponOrder.php");
inline const QString kCouponEdit = QStringLiteral("/program/CouponOrderEdit.php");

class PolicyScreen : public ::testing::Test {
protected:
    void SetUp() override {
        testsvc::SignInToShop(svc);
        Load_쿠폰();  // the table the login loads
        MainWindow();  // its current-screen label
        host = std::make_unique<QWidget>();
        host->resize(1022, 654);
        host->show();
        QApplication::setActiveWindow(host.get());
        s = new frm포인트쿠폰(host.get());
        Open();
        svc.clearRequests();
    }
    void TearDown() override {
        host.reset();
        DestroyMainWindow();
    }

    // What the command bar does at every press.
    void Open() {
        s->m_FirstActivated = true;
        s->ShowScreen();
        QCoreApplication::processEvents();
    }
    QString Caption() const { return MainWindow().lbl현재작업()->text(); }
    void Click(int cmd) { QTest::mouseClick(s->CMD(cmd), Qt::LeftButton); }
    void ClickCell(int grid, int col, int row) {
        SpreadGrid* g = s->SPR[grid];
        g->scrollTo(g->model()->index(row - 1, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(col, row).center());
    }
    void ClickHeader(int grid, int col) {
        QHeaderView* h = s->SPR[grid]->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2));
    }
    // The row of grid g that shows the record number (0 when none).
    int Row(int grid, const QString& number) const {
        for (int r = 1; r <= s->SPR[grid]->MaxRows(); ++r)
            if (s->SPR[grid]->Text(1, r) == number) return r;
        return 0;
    }
    int CouponRow(const QString& number) const { return Row(2, number); }
    // Opens the coupon tab and the coupon with that number from its "→" cell.
    void OpenCoupon(const QString& number) {
        if (s->m_CurrentTab != QStringLiteral("3")) Click(3);
        const int row = CouponRow(number);
        ASSERT_GT(row, 0) << number.toStdString();
        ClickCell(2, 8, row);
    }
    // Types the text key by key (Korean letters as keys that carry their text).
    static void Keys(QWidget* box, const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(box, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    void Type(QWidget* box, const QString& text) {
        box->setFocus();
        Keys(box, text);
    }
    void Retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        Keys(box, text);
    }
    // Picks item i of a list as a user does (the list's own handler runs).
    void Pick(QComboBox* box, int i) {
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    const ShopCoupon* ShopCouponOf(const QString& number) { return svc.shop().data().coupon(number); }
    int Requests(const QString& path) const { return svc.count(path); }

    testsvc::TestService svc;
    ScopedMsgBoxAnswers boxes;
    std::unique_ptr<QWidget> host;
    QPointer<frm포인트쿠폰> s;
};

}  // namespace policytest
