/*
 * Keeps the names and makers of the settings tabs and switches between their windows. A maker has
 * to be registered with SetTabMaker before TabWindow can make that tab's window; the first tab
 * comes from the main window's work screens instead. SwitchTab sets the caption, fetches the
 * window, marks it for a fresh activation and shows it.
 */
#include "foundation/ui/settings_tabs.h"

#include <QLabel>

#include "foundation/app_globals.h"
#include "foundation/ui/screen_base.h"
#include "platform/ui/cmd_panel.h"
#include "foundation/ui/main_window_link.h"

namespace settings_tabs {

namespace {
struct TabNames {
    const char* caption;
    const char* window;
};
// Rows are indexed by the Tab values, so their order must match the enum; a further tab also needs
// a caption and an x in AddTabButtons.
const TabNames kTabs[kLastTab + 1] = {{"[ 회원설정 - 기본설정 ]", "frm회원_기본설정"},
                                      {"[ 회원설정 - 등급설정 ]", "frm회원_등급설정"},
                                      {"[ 회원설정 - 알림톡설정 ]", "frm회원_알림톡설정"},
                                      {"[ 회원설정 - 적립태블릿 설정 ]", "frm회원_적립태블릿"}};
TabMaker gMakers[kLastTab + 1] = {};
}  // namespace

void SetTabMaker(int tab, TabMaker make) {
    // Index 0 is refused because TabWindow takes that tab from WorkScreen(8) and looks at no maker
    // for it.
    if (tab > k기본설정 && tab <= kLastTab) gMakers[tab] = make;
}

QString Caption(int tab) { return tab >= 0 && tab <= kLastTab ? QString::fromUtf8(kTabs[tab].caption) : QString(); }

QString WindowName(int tab) { return tab >= 0 && tab <= kLastTab ? QString::fromUtf8(kTabs[tab].window) : QString(); }

void AddTabButtons(ScreenBase& window, int ownTab) {
    const char* captions[4] = {"기본설정", "등급설정", "알림톡 설정", "적립 태블릿"};
    const int xs[4] = {11, 133, 255, 377};
    for (int i = 0; i <= kLastTab; ++i) {
        // Only the last button widens, ending at 377 + 169 = 546, so it covers no neighbour.
        const bool tabletOwn = ownTab == k적립태블릿 && i == k적립태블릿;
        CmdPanel* p = window.AddCmd(i, tabletOwn ? QStringLiteral("적립 태블릿 설정") : QString::fromUtf8(captions[i]), xs[i], 5,
                                    tabletOwn ? 169 : 119, 34, i == ownTab ? 4 : 6);
        p->SetFontSize(14.25);
    }
}

void SetUpTabWindow(ScreenBase& window, int ownTab) {
    // Twips become pixels here: at 15 twips a pixel, 15360 gives 1024.
    window.setGeometry(0, 0, gMdiClientWidth / gTwipsPerPixelX, gMdiClientHeight / gTwipsPerPixelY);
    window.setFont(ScreenFont(11.25));
    window.SetBackColor(QColor(238, 240, 244));
    window.SetKeyPreview(true);
    window.SetActivateErrorsReported(true);
    AddTabButtons(window, ownTab);
}

ScreenBase* TabWindow(int tab) {
    MainWindowLink* main = TheMainWindow();
    if (!main) return nullptr;
    QWidget* w = nullptr;
    if (tab == k기본설정)
        w = main->WorkScreen(8);
    else if (tab > k기본설정 && tab <= kLastTab && gMakers[tab])
        w = main->ChildScreen(WindowName(tab), gMakers[tab]);
    // A null widget, or one that is not a ScreenBase, gives null, and SwitchTab then shows
    // nothing.
    return dynamic_cast<ScreenBase*>(w);
}

void SwitchTab(int from, int to) {
    if (to == from || to < 0 || to > kLastTab) return;
    SetMainCurrentWork(Caption(to));
    ScreenBase* target = TabWindow(to);
    if (!target) return;
    // Set before ShowScreen, so that the activation which showing brings finds it.
    target->m_FirstActivated = true;
    target->ShowScreen();
}
}  // namespace settings_tabs
