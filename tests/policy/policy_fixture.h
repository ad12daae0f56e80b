#pragma once
// The policy screen against the loopback sample shop, signed in: inside a stand-in for the
// main window's client area, or opened from the command bar of the main window itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>
#include <stdexcept>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/lookup_tables.h"
#include "foundation/ui/screen_base.h"
#include "platform/ui/spread_grid.h"
#include "policy/ui/frm_point_coupon.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_main_mdi.h"

namespace policytest {

inline const QString kCouponList = QStringLiteral("/vbPHP/couponload.php");
inline const QString kCouponOne = QStringLiteral("/vbPHP/couponload3.php");
inline const QString kCouponNew = QStringLiteral("/program/CouponOrder.php");
inline const QString kCouponEdit = QStringLiteral("/program/CouponOrderEdit.php");
inline const QString kEvents = QStringLiteral("/vbPHP/SNSLoad.php");
inline const QString kEventOne = QStringLiteral("/program/SNSLoading.php");
inline const QString kEventNew = QStringLiteral("/program/SNSOrder.php");
inline const QString kEventEdit = QStringLiteral("/program/SNSOrderEdit.php");
inline const QString kRequests = QStringLiteral("/Admin/snsorderLoad.php");
inline const QString kRequestOne = QStringLiteral("/Admin/snsstateLoad.php");
inline const QString kStateChange = QStringLiteral("/Admin/SNSstatechangeYN.php");
inline const QString kReferralLoad = QStringLiteral("/vbPHP/ShopRecommendLoading.php");
inline const QString kReferralSave = QStringLiteral("/program/ShopRecommendEdit.php");
inline const QString kSignupLoad = QStringLiteral("/program/FirstSignupLoading.php");
inline const QString kSignupSave = QStringLiteral("/program/ShopFirstSignupEdit.php");

// While alive the service cannot be reached at all (nothing listens at its address).
struct Unreachable {
    Unreachable() { gServerBaseUrl = QStringLiteral("http://127.0.0.1:1"); }
    ~Unreachable() { gServerBaseUrl = kept; }
    QString kept = gServerBaseUrl;
};

// What a user does on the policy window, wherever it stands.
class PolicyActions : public ::testing::Test {
protected:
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
    // Opens the SNS event, or the request (under a kind of the filter, "전체" unless said), from
    // its "→" cell.
    void OpenEvent(const QString& number) {
        if (s->m_CurrentTab != QStringLiteral("0")) Click(0);
        const int row = Row(0, number);
        ASSERT_GT(row, 0);
        ClickCell(0, 3, row);
    }
    void OpenRequest(const QString& number, int kind = 5) {
        if (s->m_CurrentTab != QStringLiteral("1")) Click(1);
        if (s->cobKind->currentIndex() != kind) Pick(s->cobKind, kind);
        const int row = Row(1, number);
        ASSERT_GT(row, 0) << number.toStdString();
        ClickCell(1, 7, row);
    }
    ShopSnsRequest& ShopRequest(const char* number) {
        for (ShopSnsRequest& q : svc.shop().data().snsRequests)
            if (q.number == QString::fromUtf8(number)) return q;
        throw std::runtime_error("no such request");
    }
    long Points(const char* member) { return svc.shop().data().memberByNumber(QString::fromUtf8(member))->points; }
    // A request put back into a state (the shop's own record).
    void SetRequestState(const char* number, const char* state) {
        svc.shop().with([&](ShopData&) {
            ShopRequest(number).state = QString::fromUtf8(state);
            return 0;
        });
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
    // Text an input method commits (Hangul typed with the system's IME).
    static void ImeCommit(QWidget* box, const QString& text) {
        box->setFocus();
        testenv::PutText(box, text, testenv::TextWay::InputMethod);
    }
    static void Paste(QLineEdit* box, const QString& text) {
        box->setFocus();
        testenv::PutText(box, text, testenv::TextWay::PasteFromMenu);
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
    QPointer<frm포인트쿠폰> s;
};

// The policy screen inside a stand-in for the main window's client area (the main window
// itself exists for its current-screen label).
class PolicyScreen : public PolicyActions {
protected:
    void SetUp() override {
        testsvc::SignInToShop(svc);
        Load_쿠폰();   // the table the login loads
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
    // The window made afresh, as after a new sign-in (its load reads the coupon list again).
    void Remake() {
        delete s.data();
        s = new frm포인트쿠폰(host.get());
        Open();
    }

    std::unique_ptr<QWidget> host;
};

// The policy screen opened from the command bar of the shown main window.
class PolicyInMainWindow : public PolicyActions {
protected:
    void SetUp() override {
        testsvc::SignInToShop(svc);
        Load_쿠폰();
        frmMainMDI& m = MainWindow();
        m.SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);  // signed in: the bar opens screens
        m.Loop_Timer()->stop();                                    // no balance refresh in the middle of a test
        m.show();
        QApplication::setActiveWindow(&m);
        OpenFromBar();
        ASSERT_TRUE(s);
        svc.clearRequests();
    }
    void TearDown() override { DestroyMainWindow(); }
    void OpenFromBar() {
        QTest::mouseClick(MainWindow().TopCMD(5), Qt::LeftButton);
        s = dynamic_cast<frm포인트쿠폰*>(MainWindow().LoadedScreen(5));
    }
};

}  // namespace policytest
