#pragma once
// The four member-settings tabs: 기본설정 (frm회원_기본설정), 등급설정 (frm회원_등급설정),
// 알림톡 설정 (frm회원_알림톡설정) and 적립 태블릿 (frm회원_적립태블릿). Each is a full-size work
// screen in the main window's client area, made on first use and unloaded at logout with the
// command bar's screens (기본설정 is the bar's own screen 8). Each carries the same row of tab
// buttons CMD(0..3); its dispatcher hands indexes 0 to 3 to SwitchTab:
//
//   void RunCommand(int i) override {
//       if (i <= settings_tabs::kLastTab) return settings_tabs::SwitchTab(settings_tabs::k등급설정, i);
//       ...
//   }
//
// A switch writes the target's caption into lbl현재작업, sets its m_FirstActivated, shows it and
// brings it to the front, so its next activation reads everything again; the tab left behind
// stays loaded beneath it. The own tab's button does nothing. A failure of a tab's opening work
// goes to the helper object's error report (SetActivateErrorsReported).
#include <QString>

class QWidget;
class ScreenBase;

namespace settings_tabs {
enum Tab { k기본설정 = 0, k등급설정 = 1, k알림톡설정 = 2, k적립태블릿 = 3, kLastTab = 3 };

// "[ 회원설정 - 기본설정 ]", "[ 회원설정 - 등급설정 ]", "[ 회원설정 - 알림톡설정 ]",
// "[ 회원설정 - 적립태블릿 설정 ]".
QString Caption(int tab);
// The screen name of a tab's window.
QString WindowName(int tab);

// Puts CMD(0..3) on a tab window: 119 x 34 at y 5 and x 11, 133, 255, 377, captions "기본설정",
// "등급설정", "알림톡 설정", "적립 태블릿"; the tablet tab's own button reads "적립 태블릿 설정"
// and is 169 wide. Face 4 for the own tab, 6 for the others.
void AddTabButtons(ScreenBase& window, int ownTab);

// A tab window's frame: the client area's size at (0, 0), the font "Mapo당인리발전소" 11.25 pt on
// RGB(238, 240, 244), Enter as Tab, activation errors to the error report, and the tab row.
void SetUpTabWindow(ScreenBase& window, int ownTab);

// Makes the window of a tab other than 기본설정 (the bar's own screen 8) in `parent`. The main
// window sets the three makers at its start, so the tabs' folders need not know one another.
using TabMaker = QWidget* (*)(QWidget* parent);
void SetTabMaker(int tab, TabMaker make);

// The window of a tab, made in the main window's client area on first use.
ScreenBase* TabWindow(int tab);
// A tab button pressed on the window of tab `from`.
void SwitchTab(int from, int to);
}  // namespace settings_tabs
