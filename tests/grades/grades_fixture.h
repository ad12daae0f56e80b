#pragma once
// The grade and notification tabs inside the main window, reached from the 기본설정 tab as a
// user reaches them, signed in to the sample shop of a loopback service, boxes answered.
#include <QTimer>

#include "platform/image_list.h"
#include "shopsettings/settings_tabs.h"
#include "shopsettings/shop_settings_fixture.h"

class GradesTest : public ShopSettingsTest {
protected:
    // "설 정" on the command bar, then the tab's button on 기본설정.
    template <class Tab>
    Tab& OpenTab(int tab) {
        Open();
        Click(tab);
        return *dynamic_cast<Tab*>(settings_tabs::TabWindow(tab));
    }
    using ShopSettingsTest::Click;
    static void Click(ScreenBase& screen, int i) { QTest::mouseClick(screen.CMD(i), Qt::LeftButton); }
    QString Body(const QString& path) const { return QString::fromUtf8(svc.lastRequest(path).rawBody); }
    static bool Shows(const CmdPanel* p, int face) {
        return p->Picture().toImage() == ImgBtn3().ListImage(face).toImage();
    }
};
