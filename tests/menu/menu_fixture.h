#pragma once
// The menu screen inside a stand-in of the main window's client area, talking to the loopback
// sample shop, with a picture cache of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "menu/ui/frm_menu_settings.h"
#include "menu/ui/lib_menu_add.h"
#include "foundation/menu_pictures.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"

namespace menutest {

inline const char* kMenuList = "/Admin/menuloading1.php";
inline const char* kCategoryList = "/Admin/categoryloading.php";
inline const char* kCategoryPrinters = "/Admin/categoryeditprint.php";
inline const char* kAdd = "/Admin/menuadd.php";
inline const char* kEdit = "/Admin/menuaddedit.php";
inline const char* kDelete = "/Admin/menuadddelete.php";

inline QString U(const char* text) { return QString::fromUtf8(text); }

// A row of gMenuTable with the given columns set (the rest empty).
inline QStringList MenuRow(std::initializer_list<std::pair<int, QString>> cols) {
    QStringList row{QList<QString>(kMenuColumns)};
    for (const auto& [c, v] : cols) row[c] = v;
    return row;
}

class MenuScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsvc::SignInToShop(svc);
        gMenuImagePath = testenv::ProgramFolder() + QStringLiteral("/menu_img");
        QDir(gMenuImagePath).removeRecursively();
        ASSERT_TRUE(WriteNoImage(gMenuImagePath));
        gMenuTable.clear();
        gCategoryTable.clear();
        host = std::make_unique<QWidget>();
        host->resize(1022, 654);
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }
    void TearDown() override {
        host.reset();
        SetMsgBoxHook(nullptr);
    }
    // What the command bar does: created at first use, then opened with the flag set.
    void Create() { screen = new frm메뉴설정(host.get()); }
    void Open() {
        if (!screen) Create();
        screen->m_FirstActivated = true;
        screen->ShowScreen();
        QCoreApplication::processEvents();
    }
    ShopData& shop() { return svc.shop().data(); }
    int Requests(const char* path) const { return svc.count(QString::fromLatin1(path)); }
    QString Caption(CmdPanel* p) const { return p->property("Caption").toString(); }
    QStringList CategoryCaptions() const {
        QStringList out;
        for (CmdPanel* b : screen->ssrMenuTitle) out << Caption(b);
        return out;
    }
    QStringList MenuTags() const {
        QStringList out;
        for (CmdPanel* b : screen->sspMenu) out << PanelTag(b);
        return out;
    }
    QStringList GridLines() const {
        QStringList out;
        for (int r = 1; r <= screen->SPR0->MaxRows(); ++r) out << screen->SPR0->Text(1, r);
        return out;
    }
    void ClickMenu(int k) { QTest::mouseClick(screen->sspMenu[k], Qt::LeftButton); }
    void ClickCategory(int i) { QTest::mouseClick(screen->ssrMenuTitle[i], Qt::LeftButton); }
    void ClickCmd(int i) { QTest::mouseClick(screen->CMD(i), Qt::LeftButton); }
    // The menu button showing the item (-1 when none).
    int ButtonOf(const QString& number) const { return int(MenuTags().indexOf(number)); }
    // The first request to path is held back until atGui has run on the screen's thread (which
    // waits for this very reply meanwhile); then the shop answers it, and later ones at once.
    void WhileWaitingFor(const char* path, std::function<void()> atGui) {
        testsvc::HoldFirstReply(svc, QString::fromLatin1(path), std::move(atGui),
                                [this](const testsvc::Request& r) { return svc.shop().handle(r); });
    }

    testsvc::TestService svc;
    std::unique_ptr<QWidget> host;
    frm메뉴설정* screen = nullptr;
};

}  // namespace menutest
