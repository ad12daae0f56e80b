#pragma once
// Every test process runs in its own temporary world: program folder (QENTA_HOME), settings
// store (XDG_CONFIG_HOME), runtime folder (XDG_RUNTIME_DIR), HOME and TMPDIR. Each test gets an
// empty program folder and temporary folder, and nothing else another test left in the root.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QCoreApplication;
class QWidget;
namespace testing {
class TestEventListener;
}

namespace testenv {
// Root of this process's temporary folders.
QString Root();
// The program folder the code under test sees (also $QENTA_HOME).
QString ProgramFolder();
// Reads a whole day-log file of today (empty when missing), decoded as UTF-8.
QString ReadDayLog(const QString& suffix = QString());
// Removes everything in the program folder, folders too (keeps the folder).
void ClearProgramFolder();
// Waits, letting events run, until pred() holds or ms pass; returns pred().
bool WaitFor(const std::function<bool()>& pred, int ms = 5000);
// Deletes what waits to be deleted (DeleteWhenSafe's deferred deletes) now.
void DeleteLaterNow();

// The program's tests run in their world under the application `makeApp` makes (once the world
// is set), each starting fresh, with `listeners` besides; the program's exit code. Each main
// calls it: test_main.cpp for the programs that link the base alone, gui_test_main.cpp for the
// screens' programs.
using AppMaker = std::function<std::unique_ptr<QCoreApplication>(int& argc, char** argv)>;
int RunTests(int argc, char** argv, const AppMaker& makeApp, const QList<::testing::TestEventListener*>& listeners = {});

// ---- The screens' part (gui_test_env.cpp, in the screens' test support library)
// A close request to w's window as the window manager sends it; true when the window took it.
bool CloseAsTheUserDoes(QWidget* w);
// A text dragged in from another program and dropped at the end of the box, as the platform
// brings it.
void DropTextAsTheUserDoes(QWidget* box, const QString& text);
// The ways a person brings text into a box, into the focused `box` where its cursor is: key by
// key, pasted with Ctrl+V or from the box's context menu, or committed whole by an input method
// (Hangul typed with the system's IME).
enum class TextWay { Keys, Paste, PasteFromMenu, InputMethod };
void PutText(QWidget* box, const QString& text, TextWay way);
// What the input method sends a box: a text committed, the composition drawn, or neither.
void SendInputMethod(QWidget* box, const QString& commit, const QString& composing = QString());
// The user selects all of the box (Ctrl+A) and types `text` over it key by key, each key
// carrying its letter (Hangul too), "\n" as Enter.
void TypeOver(QWidget* box, const QString& text);

// When the keys a test types came: they carry no time of their own, so the guard of the waits
// times them by its clock. Offscreen the screens' main makes that a person's pace, each key a
// second after the one before, whatever the machine's speed; on an X server (the input-method
// tests) keys keep the times they come at.
void TimeKeysAsAPersonTypes();
// Held by a test that times its keys itself: a key comes at the time at() set last.
class KeyTimes {
public:
    KeyTimes();
    ~KeyTimes();  // the clock before it again
    KeyTimes(const KeyTimes&) = delete;
    KeyTimes& operator=(const KeyTimes&) = delete;
    void at(qint64 ms);
    qint64 now() const { return *m_now; }

private:
    std::shared_ptr<qint64> m_now;
    std::function<qint64()> m_before;
};
// Keys from `times`'s time on, `stepMs` apart, each into the widget that has the focus as it
// comes (as a keyboard's do; a scanner is one); "\n" is Enter, "\t" Tab. `times` is left at the
// last key.
void TypeKeysAt(KeyTimes& times, const QString& keys, int stepMs);
// The same with the i-th key stepMs(i) after the one before (a wireless scanner's jitter).
void TypeKeysAt(KeyTimes& times, const QString& keys, const std::function<qint64(int)>& stepMs);
}  // namespace testenv
