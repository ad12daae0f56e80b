#pragma once
// What the screens need of the main window, without knowing it: the window to place dialogs on
// (and its icon), the SMS balance counters, the current-work caption, and the work screens kept
// in its client area. The main window registers itself while it exists.
#include <QString>
#include <functional>
#include <typeinfo>

class QIcon;
class QWidget;

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    // The main window itself (dialogs centre on it and take its icon).
    virtual QWidget* Window() = 0;
    virtual bool IsSignedIn() const = 0;
    // The logout switch (a long run lets it stop the run).
    virtual QWidget* LogoutControl() = 0;
    // Writes the three balance counters.
    virtual void ShowSmsBalance(qint32 balance) = 0;
    // The caption of the screen in front.
    virtual void SetCurrentWork(const QString& caption) = 0;
    // The command bar's work screen i (0 to 8), made on first use.
    virtual QWidget* WorkScreen(int i) = 0;
    // A work screen no bar button opens, kept under `key` in the client area: made by
    // `make(clientArea)` on first use, closed with the bar's screens at logout.
    virtual QWidget* ChildScreen(const QString& key, const std::function<QWidget*(QWidget* parent)>& make) = 0;
    virtual QWidget* LoadedChildScreen(const QString& key) const = 0;
    // Takes a work screen (a child screen or a bar screen) off the client area at once; it is
    // deleted when no wait runs and its handlers have returned. The next opening makes it anew.
    virtual void CloseScreen(QWidget* screen) = 0;
};

// The main window while it exists, else nullptr.
MainWindowLink* TheMainWindow();
void SetMainWindowLink(MainWindowLink* link);

// The main window's widget, or nullptr.
QWidget* MainWindowWidget();
// Gives w the main window's icon (nothing without a main window).
void TakeMainWindowIcon(QWidget* w);
// Shows the balance on the main window's counters (nothing without a main window).
void ShowMainSmsBalance(qint32 balance);
// The caption of the screen in front (nothing without a main window).
void SetMainCurrentWork(const QString& caption);
// Closes a work screen: through the main window when it holds it, else hidden and deleted when
// safe.
void CloseWorkScreen(QWidget* screen);

// Child screens kept one per class (the analysis result screens, the referral list); nullptr
// without a main window.
template <class S>
QString ChildScreenKey() {
    return QStringLiteral("class:") + QString::fromLatin1(typeid(S).name());
}
template <class S>
S* ChildScreenOf() {
    MainWindowLink* m = TheMainWindow();
    if (!m) return nullptr;
    return static_cast<S*>(m->ChildScreen(ChildScreenKey<S>(), [](QWidget* parent) { return new S(parent); }));
}
template <class S>
S* LoadedChildScreenOf() {
    MainWindowLink* m = TheMainWindow();
    return m ? static_cast<S*>(m->LoadedChildScreen(ChildScreenKey<S>())) : nullptr;
}

// Modal screens opened from the bar, the SMS history link and other screens run through this
// (tests answer them); the default shows the screen modal.
using ModalRunner = std::function<void(QWidget* screen)>;
void SetModalRunner(ModalRunner runner);
void RunModalScreen(QWidget* screen);
