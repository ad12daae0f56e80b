#pragma once
// The base every screen builds on (work screens inside the main window, the login window and
// the modal dialogs). A screen's own class holds only its values and its own procedures:
//
//   class frm회원_등급추가 : public ScreenBase {
//   public:
//       frm회원_등급추가() : ScreenBase(QStringLiteral("frm회원_등급추가")) {
//           resize(450, 515);
//           AddCmd(0, QStringLiteral("저 장"), 150, 440, 150, 40, 2);
//           AddTerminateLabel(410, 5, 35, 30);
//           Func_ReadSkin();
//       }
//   protected:
//       bool Func_ReadSkin() { return SkinTrap([&] { ReadSkinCommon(QStringLiteral("0410.gif")); }); }
//       void RunCommand(int i) override { if (i == 0) Save(); }   // CMD_Click's step 5
//       void OnFirstActivate() override { ... }                    // opening work, once
//   };
//
// Openers: `dlg.m_FirstActivated = true; dlg.ShowModal();` for dialogs,
// `scr->m_FirstActivated = true; scr->ShowScreen();` for work screens.
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "foundation/lib_error.h"
#include "foundation/notice.h"
#include "foundation/ui/service_wait.h"
#include "platform/ui/cmd_panel.h"

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QCheckBox;
class QRadioButton;

// ---- Message boxes ------------------------------------------------------------------------
// The kinds, the box hook and ProgramTitle() are in notice.h.
// Question: Yes/No, no icon; true only for Yes.
bool AskYesNo(const QString& text, QWidget* parent = nullptr);
// Result or failure: OK box without icon.
void ShowMessage(const QString& text, QWidget* parent = nullptr);
// Fatal message: OK box with the error icon.
void ShowErrorMessage(const QString& text, QWidget* parent = nullptr);
// Any of the kinds; returns true for Yes / OK.
bool ShowMsgBox(MsgBoxKind kind, const QString& text, QWidget* parent = nullptr);
// The same with a title of its own in place of ProgramTitle(); a question may have No as its
// default button. Every box of the program comes this one road (the foundation's critical box,
// the patch boxes too), so the one hook answers them all.
bool ShowMsgBox(MsgBoxKind kind, const QString& text, const QString& title, QWidget* parent, bool noByDefault = false);

// ---- Skin ----------------------------------------------------------------------------------
// gSkinPath + "/" + name (the program folder's skin/ when gSkinPath is empty).
QString SkinFile(const QString& name);
// The picture, or a null pixmap when the file is missing or unreadable (never an error).
QPixmap LoadSkinPicture(const QString& name);
// Maps the font names the screens use to installed fonts (done once; ScreenBase does it).
void InstallFontSubstitutions();
// The screens' font "Mapo당인리발전소" at the size in points.
QFont ScreenFont(double points, bool bold = false);

// The widest figure a points field shows: the largest number the program accepts.
inline QString WidestFigure() { return QStringLiteral("2,147,483,647"); }
// A label that shows a figure: its font shrinks below the size it was made with, as far as
// needed, so the whole text fits the part of the label its parent shows (no digit is cut); a
// shorter text gets the size back.
void FitFigure(QLabel* l);
// A box meant to hold a text of a known form (a member barcode): from now on, as its text
// changes, its font shrinks below the size it was made with as far as needed to show the whole
// text, and a shorter text gets the size back.
void KeepBoxTextFitted(QLineEdit* box);

// Moves the keyboard focus to the next field in tab order of the focused widget's window.
void MoveToNextField();

// A multi-line box's text as the platform's text box holds it (line breaks CR LF), and a text
// into the box (CR LF, a lone CR or a lone LF each make one line break).
QString BoxText(const QPlainTextEdit* box);
void SetBoxText(QPlainTextEdit* box, const QString& text);

// ---- Open-file dialog ------------------------------------------------------------------------
// The full path the user chose, or an empty text when the dialog was cancelled. The filter is
// Qt's ("이미지파일 (*.png *.jpg)"). Tests set a hook that answers in place of the dialog.
using OpenFileHook = std::function<QString(const QString& filter)>;
void SetOpenFileHook(OpenFileHook hook);
QString AskOpenFileName(const QString& filter, QWidget* parent = nullptr);

// ---- A command kept off -------------------------------------------------------------------
// A command that would change a record or list its screen could not read (a save, a delete, a
// sale, a gift, a state change) is shown disabled until a read succeeds: the dispatcher runs it
// from no path, and each press says `why` (an empty `why` leaves the panel's reason as it was).
void KeepCommandOff(CmdPanel* p, bool off, const QString& why = QString());
bool CommandKeptOff(const CmdPanel* p);
// Says why `p` is kept off and gives true; false (nothing said) when it is not.
bool SayWhyKeptOff(const CmdPanel* p, QWidget* parent);

// ---- The screen base -----------------------------------------------------------------------
class ScreenBase : public QWidget {
public:
    explicit ScreenBase(const QString& screenName, QWidget* parent = nullptr);
    ~ScreenBase() override;

    const QString& ScreenName() const { return m_name; }

    bool m_FirstActivated = false;
    bool m_EventPrevent = false;

    // Sets m_EventPrevent for the life of the guard (restores the previous value).
    class EventPrevent {
    public:
        explicit EventPrevent(ScreenBase& s) : m_s(s), m_old(s.m_EventPrevent) { s.m_EventPrevent = true; }
        ~EventPrevent() { m_s.m_EventPrevent = m_old; }

    private:
        ScreenBase& m_s;
        bool m_old;
    };

    // ---- Command panels CMD(i) and the dispatcher
    // Creates CMD(i) at x, y with w x h pixels, released face `face` of ImgBtn3 (0 = none),
    // `logName` the command's enum name written by the dispatcher (e.g. "eCmd정보수정").
    // Its click runs CMD_Click(i).
    CmdPanel* AddCmd(int i, const QString& caption, int x, int y, int w, int h, int face = 2, const QString& logName = QString());
    CmdPanel* CMD(int i) const { return m_cmds.value(i, nullptr); }
    QList<int> CmdIndexes() const { return m_cmds.keys(); }
    // ").Enabled := " normally; two screens write ") Enabled := ".
    void SetCmdEnabledText(const QString& t) { m_enabledText = t; }

    // The guarded dispatcher: commits the input method's composition (composition.h), logs
    // "CMD_Click Start CMD(i[ name]).Enabled := True|False",
    // stops when the panel is kept off (saying why) or disabled, disables it, logs "CMD_Click NextStep", runs
    // RunCommand(i); on every way out (a raised error is logged as this screen's
    // "CMD_Click" error line) hides picShadow, calls AfterCommand(i) and enables the panel.
    void CMD_Click(int i);
    // Puts every panel's released face on (skin step 5); raises when an ImgBtn3 entry is missing.
    void ShowReleasedFaces();
    // From now on a mouse-up on any enabled panel puts every panel's released face back (a
    // missing picture is passed over).
    void ReleaseAllFacesOnMouseUp();

    // ---- Busy: waits run nested event loops, so a timer can tick in the middle of a command.
    // CMD_Click and Form_Activate hold a BusyScope while they run; other handlers that wait may
    // hold one too. A timer that changes the screen's state leaves its work to a later tick
    // while IsBusy(). A screen is never deleted while a scope of it is held.
    class BusyScope {
    public:
        explicit BusyScope(ScreenBase& s);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        QPointer<ScreenBase> m_s;
        DeleteHold m_hold;
    };
    // True while a command or a BusyScope of this screen runs, any wait runs (a request, a
    // pause) or any modal window is open.
    bool IsBusy() const;

    // ---- Activation
    // The first-activation convention: logs "  [screen→Form_Activate] Enter" and runs
    // OnFirstActivate() when m_FirstActivated is set (clearing it first), else logs "] Quit".
    // Called by ShowScreen() for work screens and, for top-level windows, once per show and
    // when the user comes back to the window (message boxes do not count).
    void Form_Activate();
    // The error line of a failing activation goes to UtilityLibrary::ReportError (3, 2) of
    // gUtility instead of the day log (the analysis screens).
    void SetActivateErrorsReported(bool on) { m_reportActivateErrors = on; }
    // Work screen: show, bring to the front, deactivate the screen that was in front, activate.
    void ShowScreen();
    // Dialog: shown modal over the application; returns when the dialog is closed or hidden.
    void ShowModal();
    // Closes a modal dialog / hides a screen (VB's Unload for dialogs).
    void Unload();

    // ---- Skin helpers for each screen's Func_ReadSkin
    // Steps 1-5: background picture `background` (empty = none, a missing file = plain
    // colour), wait picture "0106.gif" into imgWait, picWait centred and hidden, picShadow over
    // the whole screen and hidden, released faces of every CMD panel.
    void ReadSkinCommon(const QString& background = QString());
    // Runs the steps under the skin routine's trap: an error writes the error line naming the
    // screen and `proc` and gives false.
    bool SkinTrap(const std::function<void()>& steps, const QString& proc = QStringLiteral("Func_ReadSkin"));
    bool SetBackgroundPicture(const QString& skinName);  // false when the file is missing
    void SetBackgroundPixmap(const QPixmap& p) {
        m_background = p;
        update();
    }
    QPixmap BackgroundPicture() const { return m_background; }
    void SetBackColor(const QColor& c);

    // The wait box (100 x 100 with imgWait 64 x 64 at 16, 16), created on first use.
    QLabel* picWait();
    QLabel* imgWait();
    // The shadow box of the dimmed modal, created on first use, hidden.
    QLabel* picShadow();
    bool HasShadow() const { return m_shadow != nullptr; }
    // A line under the wait picture (a long run's "n / N"); an empty text removes it. A text
    // brings the wait picture up.
    void SetWaitCaption(const QString& text);
    // Bring picWait to the front, show it, let events run ...
    void ShowWait();
    // ... and hide it after the request.
    void HideWait();
    template <class F>
    auto WithWait(F&& f) -> decltype(f()) {
        struct Hider {
            ScreenBase* s;
            ~Hider() { s->HideWait(); }
        } hider{this};
        ShowWait();
        return f();
    }

    // ---- Close label of a dialog
    QLabel* AddTerminateLabel(int x, int y, int w, int h, const QString& text = QStringLiteral("✕"));
    QLabel* lblTerminate() const { return m_terminate; }

    // ---- Enter moves to the next field (key preview)
    void SetKeyPreview(bool on);
    // Login window order: send the Tab first, then let events run (default: events first).
    void SetEnterSendsFirst(bool on) { m_enterSendsFirst = on; }

    // ---- Small builders that keep screen files short (pixel places)
    QLabel* AddLabel(const QString& text, int x, int y, int w, int h, double fontSize = 11.25,
                     const QColor& colour = QColor(0x50, 0x50, 0x50), Qt::Alignment align = Qt::AlignCenter,
                     QWidget* container = nullptr);
    QLineEdit* AddTextBox(int x, int y, int w, int h, double fontSize = 11.25,
                          Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, QWidget* container = nullptr);
    QCheckBox* AddCheckBox(const QString& caption, int x, int y, int w, int h, double fontSize = 11.25,
                           QWidget* container = nullptr);
    QRadioButton* AddOption(const QString& caption, int x, int y, int w, int h, double fontSize = 11.25,
                            QWidget* container = nullptr);
    // A plain frame panel (frLayer/frLabel style): 1 px border, filled; invalid colours = none.
    QFrame* AddFramePanel(int x, int y, int w, int h, const QColor& back = QColor(0xFB, 0xFB, 0xFD),
                          const QColor& border = QColor(0xD7, 0xDB, 0xE3), QWidget* container = nullptr);

protected:
    // CMD_Click step 5: the command chosen by i.
    virtual void RunCommand(int) {}
    // On every way out of a command, before the panel is enabled again.
    virtual void AfterCommand(int) {}
    // Whether the way out enables the command's panel again (a command may have taken away
    // what its button acts on).
    virtual bool EnableAfterCommand(int) { return true; }
    // Whether the notices raised while command i runs (a day log that cannot be written) wait
    // until it has ended: a booking is not held up by a box between its note and its request.
    virtual bool HoldsNotices(int) const { return false; }
    // The screen's opening work, run once per first activation.
    virtual void OnFirstActivate() {}
    // The screen goes to the back (another work screen came to the front, or the window lost
    // the focus to another window of the program).
    virtual void Form_Deactivate() {}
    // Enter in a special field: return true when handled (the key is consumed either way).
    virtual bool OnEnterKey(QWidget* /*focus*/) { return false; }
    // Enter in this field reaches it unchanged (a grid that takes Enter itself).
    virtual bool EnterGoesTo(QWidget* /*focus*/) { return false; }
    // Key preview for other keys: return true to consume the key.
    virtual bool OnKeyPreview(QKeyEvent*) { return false; }
    // The close label: dialogs that return a result set it first, then call the base.
    virtual void lblTerminate_Click() { Unload(); }

    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString m_name;
    QMap<int, CmdPanel*> m_cmds;
    QMap<int, QString> m_cmdNames;
    QString m_enabledText = QStringLiteral(").Enabled := ");
    QPixmap m_background;
    QLabel* m_wait = nullptr;
    QLabel* m_waitImg = nullptr;
    QLabel* m_waitCaption = nullptr;
    QLabel* m_shadow = nullptr;
    QLabel* m_terminate = nullptr;
    bool m_keyPreview = false;
    bool m_enterSendsFirst = false;
    bool m_activatedSinceShow = false;
    bool m_lostActivation = false;
    bool m_reportActivateErrors = false;
    class QEventLoop* m_modalLoop = nullptr;
    int m_busy = 0;
};

// The work screen now in front of the main window (nullptr when none).
ScreenBase* FrontScreen();
