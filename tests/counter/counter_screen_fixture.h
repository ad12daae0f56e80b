#pragma once
// The counter screen inside a stand-in for the main window's client area, signed in to the
// sample shop of a loopback service, with a fresh journal and message boxes answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <memory>

#include "common/journal_fixture.h"
#include "counter/frm_counter.h"
#include "foundation/app_globals.h"
#include "foundation/screen_base.h"
#include "platform/spread_grid.h"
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
        QApplication::setActiveWindow(host.get());  // back from a dialog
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
