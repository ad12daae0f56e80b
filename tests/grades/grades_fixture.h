#pragma once
// The grade and notification tabs inside the main window, reached from the 기본설정 tab as a
// user reaches them, signed in to the sample shop of a loopback service, boxes answered.
#include <QTimer>
#include <functional>

#include "grades/ui/frm_grade_add.h"
#include "grades/ui/frm_grade_edit.h"
#include "grades/ui/frm_grade_settings.h"
#include "platform/ui/spread_grid.h"

#include "platform/image_list.h"
#include "foundation/ui/settings_tabs.h"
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
    static bool Shows(const CmdPanel* p, int face) { return p->Picture().toImage() == ImgBtn3().ListImage(face).toImage(); }
};

// The grade tab, opened from 기본설정, and its two dialogs opened as the user opens them.
struct GradeTabTest : GradesTest {
    frm회원_등급설정& Open() {
        t = &OpenTab<frm회원_등급설정>(settings_tabs::k등급설정);
        return *t;
    }
    SpreadGrid& Grid() { return *t->SPR0; }
    // Opens the edit dialog of a row; `work` runs once its opening work is done.
    template <class Dialog>
    void WithDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& work) {
        // Waits outside the dialog's own waits: the work starts once its opening has ended.
        int seen = 0;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dlg = dynamic_cast<Dialog*>(w);
                if (!dlg || !dlg->isVisible() || !dlg->Opened()) continue;
                timer.stop();
                ++seen;
                EXPECT_TRUE(testenv::WaitFor([&] { return dlg->txt회원등급->hasFocus(); }, 2000));
                work(*dlg);
                dlg->Unload();
                return;
            }
        });
        timer.start();
        open();
        EXPECT_EQ(seen, 1);
    }
    void Edit(int row, const std::function<void(frm회원_등급수정&)>& work) {
        WithDialog<frm회원_등급수정>([&] { t->SPR_Click(14, row); }, work);
    }
    void Add(const std::function<void(frm회원_등급추가&)>& work) {
        WithDialog<frm회원_등급추가>([&] { Click(*t, 4); }, work);
    }
    // A grade added above the others with the hint's threshold: the grid's last row then shows it.
    void AddGrade(const QString& name) {
        Add([&](frm회원_등급추가& d) {
            Retype(d.txt회원등급, name);
            Click(d, 0);
            EXPECT_FALSE(d.isVisible());
        });
        ASSERT_GE(Grid().MaxRows(), 1);
        EXPECT_EQ(Grid().Text(3, Grid().MaxRows()), name);
    }
    frm회원_등급설정* t = nullptr;
};
