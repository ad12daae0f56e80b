#pragma once
// The counter screen inside a stand-in for the main window's client area, signed in to the
// sample shop of a loopback service, with a fresh journal and message boxes answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

#include "common/journal_fixture.h"
#include "common/when_modal.h"
#include "counter/ui/frm_counter.h"
#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

class CounterScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsvc::SignInToShop(svc);
        QSettings(QSettings::UserScope, QStringLiteral("Zorvel")).clear();
        ASSERT_TRUE(journaltest::InstallFreshJournal());
    }
    void TearDown() override { host.reset(); }
    void Open() {
        host = std::make_unique<QWidget>();
        host->resize(1022, 654);
        host->show();
        QApplication::setActiveWindow(host.get());
        s = new frm적립사용(host.get());
        s->m_FirstActivated = true;
        s->ShowScreen();
        svc.clearRequests();
    }
    void Search(const QString& text) {
        QApplication::setActiveWindow(host ? host.get() : s->window());  // back from a dialog
        s->txt검색어->setFocus();
        s->txt검색어->setText(text);
        QTest::keyClick(s->txt검색어, Qt::Key_Return);
    }
    void ClickCell(SpreadGrid* g, int col, int row) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(col, row).center());
    }
    void Type(QLineEdit* e, const QString& text) {
        e->setFocus();
        QTest::keyClicks(e, text);
    }
    // Replaces what the box holds, as a user who selects it first.
    void Retype(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    testsvc::TestService svc;
    ScopedMsgBoxAnswers boxes;
    std::unique_ptr<QWidget> host;  // the main window's client area
    QPointer<frm적립사용> s;
};

const QString kCashNo = QStringLiteral("/program/SavingUSECouponCashNo.php");
const QString kLedger = QStringLiteral("/vbPHP/Memberpointload.php");
const QString kLedgerState = QStringLiteral("/Admin/MemberUSEStateYN.php");
const QString kRefund = QStringLiteral("/program/PointSendAdmin.php");
const QString kReissue = QStringLiteral("/program/couponsendAdmin.php");
const QString kPoll = QStringLiteral("/program/alramsavingLoading.php");
const QString kPollAck = QStringLiteral("/program/alramsavingState.php");
const QString kSearch = QStringLiteral("/program/SearchMember1.php");

// The counter's roads: commands clicked, the coupon table of the sign-in, the shop's books.
class CounterRoadFixture : public CounterScreenFixture {
protected:
    void SetUp() override {
        CounterScreenFixture::SetUp();
        // The coupon table the login loads: name, second name, number, description.
        gCouponTable.clear();
        svc.shop().with([&](ShopData& d) {
            for (const ShopCoupon& c : d.coupons) gCouponTable.push_back({c.name, c.name2, c.number, QString()});
            return 0;
        });
    }
    void Click(int cmd) { QTest::mouseClick(s->CMD(cmd), Qt::LeftButton); }
    // Acts on the next modal dialog as soon as it is up, before its opening work is done (the
    // dialog then has to close itself or be closed).
    static void WhenModal(std::function<void(ScreenBase&)> act) { testenv::WhenModal(std::move(act), false); }
    long ShopPoints(const char* number) {
        return svc.shop().with([&](ShopData& d) { return d.memberByNumber(QString::fromUtf8(number))->points; });
    }
    // A purchase of amount in cash with points used, without confirmation.
    void CashPurchase(const QString& phone, const QString& amount, const QString& points) {
        Search(phone);
        Click(18);
        Type(s->txt입력[0], amount);
        if (!points.isEmpty()) Type(s->txt입력[4], points);
        Click(12);
    }
    // The first request to path is held back until atGui has run on the screen's thread (which
    // waits for this very reply meanwhile); then the shop answers it. Later requests are answered
    // at once. drop: the shop books it, then the connection closes without an answer.
    void WhileWaitingFor(const QString& path, std::function<void()> atGui, bool drop = false) {
        testsvc::HoldFirstReply(svc, path, std::move(atGui), [this, drop](const testsvc::Request& r) {
            testsvc::Reply reply = svc.shop().handle(r);
            reply.drop = drop;
            return reply;
        });
    }
    // The shop books the request to path, then the connection drops unanswered.
    void DropAfterBooking(const QString& path) { WhileWaitingFor(path, nullptr, true); }
    // A purchase of 김민수 booked without confirmation (10,000 won, `points` used through the
    // keypad, his coupon if asked), then the last day list row of `kind` picked; that row, or 0.
    int PurchaseAndPick(const QString& points, bool coupon, int kind) {
        Search(QStringLiteral("01012345678"));
        Click(18);
        Type(s->txt입력[0], QStringLiteral("10000"));
        if (coupon) {
            Click(20);
            s->Select쿠폰(1);
        }
        if (!points.isEmpty()) {
            s->txt입력[4]->setFocus();
            for (QChar c : points) QTest::mouseClick(s->PAD[c.digitValue()], Qt::LeftButton);
        }
        Click(12);
        int row = 0;
        for (int r = 1; r <= s->SPR[2]->MaxRows(); ++r)
            if (s->SPR[2]->Text(6, r) == QString::number(kind)) row = r;
        if (row > 0) ClickCell(s->SPR[2], 5, row);
        return row;
    }
    // Puts a request the member typed on the shop's tablet.
    void TabletRequest(const char* number, const char* phone) {
        svc.shop().with([&](ShopData& d) {
            d.tabletRequests.push_back({QString::fromUtf8(number), QStringLiteral("적립"), QString::fromUtf8(phone)});
            return 0;
        });
    }
};
