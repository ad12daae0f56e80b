#pragma once
// The main window: a borderless 1024 x 768 frame with the clock and the window spots on the
// top bar, the command bar TopCMD(0..12) that opens the work screens, the client area the
// work screens lie in, and the bottom bar with the shop name, the login switch, the SMS
// history link, the three SMS balance counters and the version.
#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <typeinfo>

#include "foundation/ui/main_window_link.h"

class QLabel;
class QTimer;
class CmdPanel;
class ClickLabel;
class ImageList;

class frmMainMDI : public QWidget, public MainWindowLink {
public:
    explicit frmMainMDI(QWidget* parent = nullptr);
    ~frmMainMDI() override;

    bool m_FirstActivated = false;

    // Controls other screens write.
    QLabel* lbl상호() const { return m_lbl상호; }
    ClickLabel* lbl로그아웃() const { return m_lbl로그아웃; }
    QLabel* lbl버전() const { return m_lbl버전; }
    QLabel* lbl남은문자(int i) const { return m_lbl남은문자[i]; }
    QLabel* lbl현재작업() const { return m_lbl현재작업; }
    QLabel* lblClock() const { return m_lblClock; }
    ClickLabel* lbl문자내역() const { return m_lbl문자내역; }
    ClickLabel* lblTerminate() const { return m_lblTerminate; }
    CmdPanel* TopCMD(int i) const { return m_top[i]; }
    QTimer* TimerClock() const { return m_timerClock; }
    QTimer* Loop_Timer() const { return m_loopTimer; }
    // The area the work screens lie in (1022 x 654).
    QWidget* ClientArea() const { return m_client; }
    // The shared pictures: button faces and grid check boxes.
    ImageList& ImgBtn3() const;
    ImageList& imgGlobal() const;

    // The remembered selection (the tag of lbl현재작업; empty counts as 0).
    QString SelectedTag() const;
    // The caption of the screen in front.
    void SetCurrentWork(const QString& caption) override;
    QWidget* Window() override { return this; }
    QWidget* LogoutControl() override;

    // The login switch: "로그아웃" signed in, "로그인" otherwise, with its colour (&HBBGGRR).
    void SetLoginSwitch(const QString& caption, quint32 bgrColour);
    bool IsSignedIn() const override;
    // Writes the three balance counters and their colour.
    void ShowSmsBalance(qint32 balance) override;
    // Reads the balance and shows it; a failed exchange keeps what the counters show.
    void RefreshSmsBalance();
    // The 30 s refresh's read: it drops no input, and shows nothing a command may have overtaken.
    void RefreshSmsBalanceInBackground();

    // The handlers.
    void TopCMD_Click(int i);
    bool TopCMD_Set(int s);
    void TimerClock_Timer();
    // Writes the clock for a moment in the given language, fitting the text into the label.
    void ShowClock(const QDateTime& now, const QLocale& locale);
    void Loop_Timer_Timer();
    void lbl문자내역_Click();
    void lbl로그아웃_Click();
    void lblTerminate_Click();
    void lblMinimize_Click();
    void lbl다운로드_Click();
    void lblAS_Click();

    // The work screen of a command-bar index (0 to 8), nullptr when not loaded.
    QWidget* LoadedScreen(int i) const;
    // The same, made on first use (nullptr for other indexes).
    QWidget* WorkScreen(int i) override;
    QWidget* ChildScreen(const QString& key, const std::function<QWidget*(QWidget* parent)>& make) override;
    QWidget* LoadedChildScreen(const QString& key) const override;
    template <class S>
    S& ChildScreen() {
        return *ChildScreenOf<S>();
    }
    template <class S>
    S* LoadedChildScreen() const {
        return static_cast<S*>(LoadedChildScreen(ChildScreenKey<S>()));
    }
    // Forgets a work screen at once and deletes it when safe; the next opening makes it afresh.
    void CloseScreen(QWidget* screen) override;
    void CloseChildScreen(QWidget* screen) { CloseScreen(screen); }
    // Every loaded work screen.
    QList<QWidget*> LoadedScreens() const;
    // Closes every work screen (logout, exit).
    void UnloadScreens();

    // The clock's text for a moment: "MM.dd (" weekday without "요일" ") hh:nn".
    static QString ClockText(const QDateTime& now, const QLocale& locale);

    // Modal screens run through the runner of main_window_link.h (tests answer them).
    using ModalRunner = ::ModalRunner;
    static void SetModalRunner(ModalRunner runner) { ::SetModalRunner(std::move(runner)); }
    static void RunModal(QWidget* screen) { RunModalScreen(screen); }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void MDIForm_Load();
    bool Func_ReadSkin() { return true; }
    void openSignIn();
    // Opens an address of a server setting, or says why it cannot.
    void openServerPage(const QString& section, const QString& path, const QString& what);
    QWidget* adopt(QWidget* w);
    void showWorkScreen(QWidget* w);

    QWidget* m_bar[2] = {nullptr, nullptr};
    QWidget* m_client = nullptr;
    QWidget* m_bottom = nullptr;
    QLabel* m_lblClock = nullptr;
    QLabel* m_lbl현재작업 = nullptr;
    ClickLabel* m_lbl다운로드 = nullptr;
    ClickLabel* m_lblAS = nullptr;
    ClickLabel* m_lblMinimize = nullptr;
    ClickLabel* m_lblTerminate = nullptr;
    CmdPanel* m_top[13] = {};
    QLabel* m_lbl상호 = nullptr;
    ClickLabel* m_lbl로그아웃 = nullptr;
    ClickLabel* m_lbl문자내역 = nullptr;
    QLabel* m_lbl남은문자[3] = {nullptr, nullptr, nullptr};
    QLabel* m_lbl버전 = nullptr;
    QTimer* m_timerClock = nullptr;
    QTimer* m_loopTimer = nullptr;
    int m_balanceReads = 0;  // balance reads waiting for their answer
    int m_logouts = 0;       // logouts of this run (an answer read before one is shown no more)
    QMap<int, QPointer<QWidget>> m_screens;
    QMap<QString, QPointer<QWidget>> m_childScreens;
};

// The program's main window, created on first use (not shown).
frmMainMDI& MainWindow();
// The main window when it exists.
frmMainMDI* MainWindowIfExists();
// Deletes the main window (tests; the exit).
void DestroyMainWindow();
