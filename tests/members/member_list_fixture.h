#pragma once
// The member list screen inside a stand-in of the main window's client area, talking to the
// loopback sample shop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "members/ui/frm_member_list.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

namespace memberlist {

// A reply of the member search listing n members 1..n (num = 10000 + i).
inline QString ListReply(int n, const std::function<QString(int)>& phone = {}, const std::function<QString(int)>& memo = {}) {
    QString out;
    out.reserve(n * 120);
    for (int i = 1; i <= n; ++i) {
        out += QStringLiteral("<menubrrs>num[") + QString::number(10000 + i) + QStringLiteral("]num name[회원") +
               QString::number(i) + QStringLiteral("]name phone[") +
               (phone ? phone(i) : QStringLiteral("010") + QString::number(20000000 + i)) +
               QStringLiteral("]phone birthday[1990-01-01]birthday sex[M]sex memo[") + (memo ? memo(i) : QString()) +
               QStringLiteral("]memo</menubrrs>");
    }
    return out;
}

// Closes the next modal dialog as soon as it is up, after `inspect` has looked at it.
class DialogWatcher {
public:
    explicit DialogWatcher(std::function<void(ScreenBase&)> inspect = {}) : m_inspect(std::move(inspect)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* s = dynamic_cast<ScreenBase*>(w);
                if (!s || !s->isVisible() || s->windowModality() != Qt::ApplicationModal) continue;
                m_timer.stop();
                names << s->ScreenName();
                if (m_inspect) m_inspect(*s);
                s->Unload();
                return;
            }
        });
        m_timer.start();
    }
    QStringList names;
    // Nothing came up, nor is up now: what a click posted has run, and no modal screen shows.
    bool nothingOpened() {
        QCoreApplication::processEvents();
        return names.isEmpty() && !modalShown();
    }

private:
    static bool modalShown() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* s = dynamic_cast<ScreenBase*>(w);
            if (s && s->isVisible() && s->windowModality() == Qt::ApplicationModal) return true;
        }
        return false;
    }
    std::function<void(ScreenBase&)> m_inspect;
    QTimer m_timer;
};

class MemberListTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsvc::SignInToShop(svc);
        gPatchDevChannel = false;
        host = std::make_unique<QWidget>();
        host->resize(1022, 654);
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        screen = new frm회원관리(host.get());
        Open();
    }
    void TearDown() override {
        host.reset();
        SetMsgBoxHook(nullptr);
    }

    // What the command bar does at every click.
    void Open() {
        screen->m_FirstActivated = true;
        screen->ShowScreen();
        QCoreApplication::processEvents();
    }
    SpreadGrid& grid() { return *screen->SPR0; }
    void TypeAndEnter(const QString& text) {
        screen->txt검색어->setFocus();
        QCoreApplication::processEvents();
        screen->txt검색어->setText(text);
        QTest::keyClick(screen->txt검색어, Qt::Key_Return);
    }
    void ClickCell(int col, int row) {
        grid().scrollTo(grid().model()->index(row - 1, col));
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().CellRect(col, row).center());
    }
    void ClickCmd(int i) { QTest::mouseClick(screen->CMD(i), Qt::LeftButton); }
    int Requests(const char* path) const { return svc.count(QString::fromLatin1(path)); }

    testsvc::TestService svc;
    std::unique_ptr<QWidget> host;
    frm회원관리* screen = nullptr;
};

}  // namespace memberlist
