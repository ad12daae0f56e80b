/*
 * Gives the screens their shared behaviour: message boxes, skin pictures and fonts, numbered
 * commands, wait and shadow pictures, activation and keys. A click goes through CMD_Click, which
 * disables the button, runs the screen's RunCommand under a busy count and then decides whether
 * the button comes back. Showing a screen leads to Form_Activate, directly for an embedded one and
 * through window events or a queued fallback for a top-level one. Boxes touch both paths: they
 * hide the wait pictures and raise a depth count that makes activation changes be ignored.
 * InstallGuiHooks must have run before the first screen is made.
 */
#include "foundation/ui/screen_base.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QCheckBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <optional>

#include "foundation/app_globals.h"
#include "foundation/ui/composition.h"
#include "foundation/ui/gui_hooks.h"
#include "foundation/lib_log.h"
#include "foundation/lib_picture.h"
#include "foundation/skin_art.h"
#include "platform/image_list.h"
#include "platform/text_fit.h"
#include "platform/utility_library.h"
#include "platform/ui/text_label.h"

// ---- message boxes -----------------------------------------------------------------------
namespace {
// While one of our message boxes is up, the screens' activation changes are not activations.
int gMsgBoxDepth = 0;
// The screen last brought up by ShowScreen. It reads null once that screen is destroyed, and
// hideEvent clears it when the screen is hidden.
QPointer<ScreenBase> gFront;
}  // namespace

bool ShowMsgBox(MsgBoxKind kind, const QString& text, QWidget* parent) { return ShowMsgBox(kind, text, ProgramTitle(), parent); }

namespace {
// Set on a wait picture taken away for a box; a HideWait or ShowWait meanwhile (a timer's work
// during the box) clears it, and the picture is then left as that work left it.
const char* const kAwayForABox = "qentaAwayForABox";

// A box is read with nothing turning behind it: the wait pictures up when it comes go for as
// long as it stands, and come back after it for the work that goes on (a later request).
class WaitPicturesAway {
public:
    WaitPicturesAway() {
        // Widgets live on the program's own thread (a day log line may fail on another).
        if (!qApp || QThread::currentThread() != qApp->thread()) return;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QLabel* w : top->findChildren<QLabel*>(QStringLiteral("picWait")))
                if (w->isVisible()) {
                    // Only pictures visible now are recorded, so one that was already hidden does
                    // not appear when the box closes. HideWait would not do here, because it
                    // clears the mark set on the next line.
                    w->hide();
                    w->setProperty(kAwayForABox, true);
                    m_hidden << w;
                }
    }
    // A picture may be deleted while the box stands, hence the null test. A second box opened over
    // the first finds these pictures hidden and does not record them, so they return only when the
    // first one goes.
    ~WaitPicturesAway() {
        for (const QPointer<QLabel>& w : m_hidden)
            if (w && w->property(kAwayForABox).toBool()) {
                w->setProperty(kAwayForABox, false);
                w->show();
            }
    }
    WaitPicturesAway(const WaitPicturesAway&) = delete;
    WaitPicturesAway& operator=(const WaitPicturesAway&) = delete;

private:
    QList<QPointer<QLabel>> m_hidden;
};
}  // namespace

bool ShowMsgBox(MsgBoxKind kind, const QString& text, const QString& title, QWidget* parent, bool noByDefault) {
    const MsgBoxCall call{kind, text, title};
    // Made before the hook is asked, so the wait pictures are away while a hook answers too; both
    // ways out of the function bring them back.
    const WaitPicturesAway away;
    if (const MsgBoxHook hook = CurrentMsgBoxHook()) return hook(call);
    QMessageBox box(parent ? parent->window() : nullptr);
    box.setWindowTitle(call.title);
    // Boxes show replies of the service as they came: never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (kind) {
    case MsgBoxKind::YesNo:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgBoxKind::Ok: box.setIcon(QMessageBox::NoIcon); break;
    case MsgBoxKind::OkError: box.setIcon(QMessageBox::Critical); break;
    case MsgBoxKind::OkInfo: box.setIcon(QMessageBox::Information); break;
    case MsgBoxKind::OkWarning: box.setIcon(QMessageBox::Warning); break;
    }
    if (kind != MsgBoxKind::YesNo) box.setStandardButtons(QMessageBox::Ok);
    if (kind == MsgBoxKind::YesNo && noByDefault) box.setDefaultButton(QMessageBox::No);
    // Raised before exec, since the window behind loses its activation as the box opens. It is a
    // count and not a flag because a timer's work may open a box over this one: closing the inner
    // takes it from 2 to 1, and activation changes stay ignored.
    ++gMsgBoxDepth;
    const int r = box.exec();
    // Activation events of the window behind arrive right after the box closes.
    QTimer::singleShot(0, [] { --gMsgBoxDepth; });
    // Closing a question by anything but Yes counts as No, while the plain kinds give true however
    // they were closed.
    return kind == MsgBoxKind::YesNo ? r == QMessageBox::Yes : true;
}

bool AskYesNo(const QString& text, QWidget* parent) { return ShowMsgBox(MsgBoxKind::YesNo, text, parent); }
void ShowMessage(const QString& text, QWidget* parent) { ShowMsgBox(MsgBoxKind::Ok, text, parent); }
void ShowErrorMessage(const QString& text, QWidget* parent) { ShowMsgBox(MsgBoxKind::OkError, text, parent); }

namespace {
// The notices of the floors below the screens are boxes on the road of every box; a program
// without widgets' application has no screen to show one on.
bool ShowNotice(const MsgBoxCall& call) {
    // A hook needs no screen, so it is enough by itself; without one the application must be a
    // QApplication. False tells the caller that nothing was shown.
    if (!CurrentMsgBoxHook() && !qobject_cast<const QApplication*>(QCoreApplication::instance())) return false;
    ShowMsgBox(call.kind, call.text, call.title, nullptr);
    return true;
}
}  // namespace

void InstallNoticeShower() { SetNoticeShower(&ShowNotice); }

// ---- skin and fonts ------------------------------------------------------------------------
QString SkinFile(const QString& name) {
    const QString folder = gSkinPath.isEmpty() ? ProgramPath(QStringLiteral("skin")) : gSkinPath;
    // Leading separators go, so "/a.png" and "a.png" both end as folder, one slash, "a.png".
    QString n = name;
    while (n.startsWith(QLatin1Char('\\')) || n.startsWith(QLatin1Char('/'))) n.remove(0, 1);
    return folder + QLatin1Char('/') + n;
}

QPixmap LoadSkinPicture(const QString& name) {
    const QString path = SkinFile(name);
    // A missing file gives a null pixmap and no error; ReadSkinCommon and SetBackgroundPicture
    // test for it and keep the picture they had.
    if (!QFileInfo::exists(path)) return {};
    return QPixmap::fromImage(ReadPicture(path));
}

void InstallFontSubstitutions() {
    // The substitution table belongs to the whole process, while every ScreenFont call and every
    // new screen comes through here; the flag makes the work happen once.
    static bool done = false;
    if (done) return;
    done = true;
    QFont::insertSubstitutions(QStringLiteral("여기어때 잘난체"), {QStringLiteral("NanumSquare"), QStringLiteral("NanumGothic")});
    QFont::insertSubstitutions(QStringLiteral("나눔고딕"), {QStringLiteral("NanumGothic")});
    QFont::insertSubstitutions(QStringLiteral("Mapo당인리발전소"),
                               {QStringLiteral("NanumBarunGothic"), QStringLiteral("NanumGothic")});
    QFont::insertSubstitutions(QStringLiteral("굴림"), {QStringLiteral("NanumGothic")});
}

QFont ScreenFont(double points, bool bold) {
    InstallFontSubstitutions();
    QFont f(QStringLiteral("Mapo당인리발전소"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void MoveToNextField() {
    QWidget* from = QApplication::focusWidget();
    if (!from) return;
    QWidget* win = from->window();
    // Goes round the focus chain once at most. The chain is a ring, so coming back to the start
    // means no other field qualifies, and the focus stays where it is.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() != win) continue;
        // Visibility is asked relative to the window, so a field on a hidden panel is passed over.
        // A widget with a focus proxy is skipped because setFocus on it would land on another
        // widget.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(win) && w->isEnabled() && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

QString BoxText(const QPlainTextEdit* box) {
    QString t = box->toPlainText();
    // The box holds its line ends as a bare \n and callers get \r\n; SetBoxText turns them back on
    // the way in.
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void SetBoxText(QPlainTextEdit* box, const QString& text) {
    QString t = text;
    // The pairs must go first. Were the lone \r replaced before them, "a\r\nb" would become
    // "a\n\nb" and gain an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box->setPlainText(t);
}

namespace {
OpenFileHook& FileHook() {
    static OpenFileHook hook;
    return hook;
}
}  // namespace

void SetOpenFileHook(OpenFileHook hook) { FileHook() = std::move(hook); }

QString AskOpenFileName(const QString& filter, QWidget* parent) {
    // With a hook set no dialog opens and its answer is returned as it is. The dialog itself gives
    // an empty string when the user cancels.
    if (FileHook()) return FileHook()(filter);
    return QFileDialog::getOpenFileName(parent, ProgramTitle(), QString(), filter);
}

ScreenBase* FrontScreen() { return gFront.data(); }

// ---- ScreenBase --------------------------------------------------------------------------
ScreenBase::ScreenBase(const QString& screenName, QWidget* parent) : QWidget(parent), m_name(screenName) {
    // Without them a wait would take the user's clicks and a notice would show no box.
    if (!GuiHooksInstalled()) qFatal("A screen was made before InstallGuiHooks(): the program's main calls it first");
    InstallFontSubstitutions();
    InstallCompositionCommit();
    setObjectName(screenName);
    setWindowTitle(ProgramTitle());
    setFont(ScreenFont(11.25));
    setAutoFillBackground(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(238, 240, 244));
    setPalette(pal);
}

ScreenBase::~ScreenBase() {
    if (m_keyPreview) qApp->removeEventFilter(this);
    // A screen destroyed while ShowModal waits would leave that loop running; quitting it lets the
    // call return.
    if (m_modalLoop) m_modalLoop->quit();
}

CmdPanel* ScreenBase::AddCmd(int i, const QString& caption, int x, int y, int w, int h, int face, const QString& logName) {
    auto* p = new CmdPanel(this);
    p->setObjectName(QStringLiteral("CMD(%1)").arg(i));
    p->SetCaption(caption);
    p->setGeometry(x, y, w, h);
    p->setFont(ScreenFont(11.25));
    p->SetReleasedFace(face);
    m_cmds.insert(i, p);
    if (!logName.isEmpty()) m_cmdNames.insert(i, logName);
    QObject::connect(p, &QAbstractButton::clicked, this, [this, i] { CMD_Click(i); });
    // A disabled button emits no clicked signal, so this second road brings the press to CMD_Click
    // as well, which logs it and can say why the command is kept off.
    p->DisabledClick = [this, i] { CMD_Click(i); };
    return p;
}

void ScreenBase::CMD_Click(int i) {
    // Optional, so that notices are held just for the commands that ask for it. It lives to the
    // end of the function, past AfterCommand and the enabling of the button.
    std::optional<NoticesHeld> notices;
    if (HoldsNotices(i)) notices.emplace();
    // A command reads its boxes whole (a click committed already; a timer's command may not).
    CommitComposition();
    CmdPanel* panel = CMD(i);
    const bool enabled = panel && panel->isEnabled();
    const QString name = m_cmdNames.value(i);
    LogWrite(QStringLiteral("CMD_Click Start CMD(") + QString::number(i) +
             (name.isEmpty() ? QString() : QStringLiteral(" ") + name) + m_enabledText +
             (enabled ? QStringLiteral("True") : QStringLiteral("False")));
    // Must come before the enabled test: a panel kept off is disabled too, and would otherwise
    // return without giving its reason.
    if (SayWhyKeptOff(panel, this)) return;
    if (!enabled) return;
    QPointer<CmdPanel> guard(panel);
    // The command may delete its button or the whole screen. Both pointers then turn null, and
    // they are tested before the way out touches either.
    QPointer<ScreenBase> self(this);
    // A second press while the command processes events finds the panel disabled and ends at the
    // test above, so the command does not start inside itself.
    panel->setEnabled(false);
    LogWrite(QStringLiteral("CMD_Click NextStep"));
    try {
        // The scope ends with the try block, so this command no longer counts as busy when its
        // error is logged or AfterCommand runs.
        const BusyScope busy(*this);
        RunCommand(i);
    } catch (const RaisedError& e) {
        LogError(m_name, QStringLiteral("CMD_Click"), e.description, int(e.number));
    } catch (const std::exception& e) {
        LogError(m_name, QStringLiteral("CMD_Click"), QString::fromUtf8(e.what()));
    }
    // The way out: also after an error, and when the command closed the screen.
    if (!self) return;
    // This step and the next have a catch each, so a failure in one does not keep the button from
    // being given back.
    try {
        if (m_shadow) m_shadow->hide();
        AfterCommand(i);
    } catch (...) {
    }
    // Stays true if EnableAfterCommand throws, so an error there does not leave the command
    // disabled.
    bool enable = true;
    try {
        enable = EnableAfterCommand(i);
    } catch (...) {
    }
    // The command may have called KeepCommandOff on its own panel; that outranks the screen's wish
    // to enable it.
    if (guard) guard->setEnabled(enable && !CommandKeptOff(guard));
}

namespace {
const char* const kKeptOff = "qentaKeptOff";
const char* const kKeptOffWhy = "qentaKeptOffWhy";
}  // namespace

// The state is a property of its own because CMD_Click also disables a panel while it runs, so
// isEnabled alone could not tell the two apart. An empty why leaves an earlier reason in place.
void KeepCommandOff(CmdPanel* p, bool off, const QString& why) {
    if (!p) return;
    p->setProperty(kKeptOff, off);
    if (!why.isEmpty()) p->setProperty(kKeptOffWhy, why);
    p->setEnabled(!off);
}

bool CommandKeptOff(const CmdPanel* p) { return p && p->property(kKeptOff).toBool(); }

// True means the press has been answered with the reason and the caller should stop. A null panel
// counts as not kept off.
bool SayWhyKeptOff(const CmdPanel* p, QWidget* parent) {
    if (!CommandKeptOff(p)) return false;
    ShowMessage(p->property(kKeptOffWhy).toString(), parent);
    return true;
}

// A count lets scopes nest: when Form_Activate runs inside a command, its end takes m_busy from 2
// to 1 and the screen stays busy.
ScreenBase::BusyScope::BusyScope(ScreenBase& s) : m_s(&s), m_hold(&s) { ++s.m_busy; }
ScreenBase::BusyScope::~BusyScope() {
    if (m_s) --m_s->m_busy;
}

// The modal test covers the whole application, so another window's dialog makes this screen busy,
// and so does the screen itself while ShowModal has it up.
bool ScreenBase::IsBusy() const { return m_busy > 0 || WaitDepth() > 0 || QApplication::activeModalWidget() != nullptr; }

void ScreenBase::ReleaseAllFacesOnMouseUp() {
    // Connects only the panels that exist now, so call it after the AddCmd calls. The catch keeps
    // an exception from passing through Qt's signal delivery.
    for (CmdPanel* p : m_cmds)
        QObject::connect(p, &QAbstractButton::released, this, [this] {
            try {
                ShowReleasedFaces();
            } catch (...) {
            }
        });
}

void ScreenBase::ShowReleasedFaces() {
    for (auto it = m_cmds.begin(); it != m_cmds.end(); ++it) {
        CmdPanel* p = it.value();
        // A released face of 0 or less means the panel has none to go back to, and its present
        // face stays.
        if (p->GetFamily() == CmdPanel::Family::Picture && p->ReleasedFace() > 0) p->ShowFace(p->ReleasedFace());
    }
}

void ScreenBase::Form_Activate() {
    const BusyScope busy(*this);
    if (m_FirstActivated) {
        LogWrite(EntryLine(m_name, QStringLiteral("Form_Activate")));
        // Cleared before the opening work, which may process events and bring another activation;
        // that one then takes the else branch. Work that fails is therefore not repeated unless
        // the flag is set again, as OpenMemberDialog sets it on each new dialog.
        m_FirstActivated = false;
        const auto fail = [this](const QString& description, int number) {
            if (m_reportActivateErrors)
                gUtility().ReportError(FormatErrorLine(m_name, QStringLiteral("Form_Activate"), 0, number, description), 3, 2);
            else
                LogError(m_name, QStringLiteral("Form_Activate"), description, number);
        };
        try {
            OnFirstActivate();
        } catch (const RaisedError& e) {
            fail(e.description, int(e.number));
        } catch (const std::exception& e) {
            fail(QString::fromUtf8(e.what()), 0);
        }
    } else {
        LogWrite(QuitLine(m_name, QStringLiteral("Form_Activate")));
    }
}

void ScreenBase::ShowScreen() {
    if (gFront && gFront != this) {
        ScreenBase* old = gFront;
        // Moved before the old screen is told, so FrontScreen already gives the new screen to
        // whatever Form_Deactivate runs.
        gFront = this;
        old->Form_Deactivate();
    }
    gFront = this;
    show();
    raise();
    if (!isWindow()) {
        // event() heeds activation for top-level windows only, so an embedded screen is activated
        // here, on each ShowScreen. A top-level one waits for WindowActivate or for the timer in
        // showEvent.
        Form_Activate();
    } else {
        activateWindow();
    }
}

void ScreenBase::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    m_modalLoop = &loop;
    QPointer<ScreenBase> self(this);
    show();
    raise();
    activateWindow();
    // Work run by the show may already have hidden the screen. A quit sent before exec has no
    // effect, so entering the loop then would wait for a hide that is already past.
    if (isVisible()) loop.exec(QEventLoop::DialogExec);
    // The loop lives on this stack frame, so the member must not keep its address after the
    // return; a screen deleted meanwhile has no member left to clear.
    if (self) m_modalLoop = nullptr;
}

// Hides the screen and does not delete it, so the caller of ShowModal can still read the dialog's
// members once that call returns.
void ScreenBase::Unload() {
    hide();
    if (m_modalLoop) m_modalLoop->quit();
}

void ScreenBase::ReadSkinCommon(const QString& background) {
    if (!background.isEmpty()) SetBackgroundPicture(background);
    const QPixmap wait = LoadSkinPicture(QStringLiteral("0106.gif"));
    if (!wait.isNull()) imgWait()->setPixmap(wait);
    QLabel* w = picWait();
    // Centred for the size the screen has now, so set its geometry before reading the skin: a
    // width of 1024 puts the 100 wide picture at x = 462.
    w->move((width() - w->width()) / 2, (height() - w->height()) / 2);
    w->hide();
    // A shadow not yet made needs nothing here, since picShadow gives it the screen's size when it
    // is first asked for.
    if (m_shadow) {
        m_shadow->setGeometry(0, 0, width(), height());
        m_shadow->hide();
    }
    ShowReleasedFaces();
}

bool ScreenBase::SkinTrap(const std::function<void()>& steps, const QString& proc) { return Trap(m_name, proc, steps); }

bool ScreenBase::SetBackgroundPicture(const QString& skinName) {
    const QPixmap p = LoadSkinPicture(skinName);
    if (p.isNull()) return false;
    SetBackgroundPixmap(p);
    return true;
}

void ScreenBase::SetBackColor(const QColor& c) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
    update();
}

QLabel* ScreenBase::picWait() {
    if (!m_wait) {
        m_wait = new TextLabel(this);
        // WaitPicturesAway finds the pictures by this name; under another name they would stay up
        // behind a box.
        m_wait->setObjectName(QStringLiteral("picWait"));
        m_wait->setGeometry(0, 0, 100, 100);
        m_wait->setAutoFillBackground(true);
        QPalette pal = m_wait->palette();
        pal.setColor(QPalette::Window, Qt::white);
        m_wait->setPalette(pal);
        m_wait->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_waitImg = new TextLabel(m_wait);
        m_waitImg->setObjectName(QStringLiteral("imgWait"));
        m_waitImg->setGeometry(16, 16, 64, 64);
        m_waitImg->setScaledContents(true);
        m_wait->move((width() - 100) / 2, (height() - 100) / 2);
        m_wait->hide();
    }
    return m_wait;
}

QLabel* ScreenBase::imgWait() {
    // Called for its side effect: the first call makes m_waitImg together with the picture that
    // holds it.
    picWait();
    return m_waitImg;
}

QLabel* ScreenBase::picShadow() {
    if (!m_shadow) {
        m_shadow = new TextLabel(this);
        m_shadow->setObjectName(QStringLiteral("picShadow"));
        m_shadow->setGeometry(0, 0, width(), height());
        m_shadow->hide();
    }
    return m_shadow;
}

void ScreenBase::SetWaitCaption(const QString& text) {
    // An empty text takes away the caption alone; the picture itself stays until HideWait.
    if (text.isEmpty()) {
        if (m_waitCaption) m_waitCaption->hide();
        return;
    }
    QLabel* w = picWait();
    if (!m_waitCaption) {
        m_waitCaption = new TextLabel(w);
        m_waitCaption->setObjectName(QStringLiteral("lblWaitCaption"));
        // The image inside ends at 16 + 64 = 80, where the caption starts. 80 + 18 = 98 in height
        // and 1 + 98 = 99 in width keep it clear of the frame line of the 100 by 100 box.
        m_waitCaption->setGeometry(1, 80, 98, 18);
        m_waitCaption->setAlignment(Qt::AlignCenter);
        m_waitCaption->setFont(ScreenFont(8));
    }
    m_waitCaption->setText(text);
    m_waitCaption->show();
    w->setProperty(kAwayForABox, false);
    w->raise();
    w->show();
}

void ScreenBase::ShowWait() {
    QLabel* w = picWait();
    w->setProperty(kAwayForABox, false);
    w->raise();
    w->show();
    // Lets the picture be painted before the caller starts work that blocks. Other waiting events
    // run here too, so the screen's state may have changed on return.
    DoEvents();
}

void ScreenBase::HideWait() {
    if (!m_wait) return;
    m_wait->setProperty(kAwayForABox, false);
    m_wait->hide();
}

QLabel* ScreenBase::AddTerminateLabel(int x, int y, int w, int h, const QString& text) {
    if (!m_terminate) {
        m_terminate = new TextLabel(this);
        m_terminate->setObjectName(QStringLiteral("lblTerminate"));
        m_terminate->setCursor(Qt::PointingHandCursor);
        m_terminate->setAlignment(Qt::AlignCenter);
        // A label has no clicked signal, so eventFilter turns its mouse release into
        // lblTerminate_Click. It is installed once, at creation; later calls only give the same
        // label a new text and place.
        m_terminate->installEventFilter(this);
    }
    m_terminate->setText(text);
    m_terminate->setGeometry(x, y, w, h);
    QFont f = ScreenFont(14, true);
    m_terminate->setFont(f);
    m_terminate->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_terminate->raise();
    return m_terminate;
}

// A key goes to the focused child and not to the screen, so the filter sits on the application,
// and eventFilter narrows it down to this screen's widgets.
void ScreenBase::SetKeyPreview(bool on) {
    if (on == m_keyPreview) return;
    m_keyPreview = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

QLabel* ScreenBase::AddLabel(const QString& text, int x, int y, int w, int h, double fontSize, const QColor& colour,
                             Qt::Alignment align, QWidget* container) {
    auto* l = new TextLabel(text, container ? container : this);
    l->setGeometry(x, y, w, h);
    l->setFont(ScreenFont(fontSize));
    l->setAlignment(align);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    return l;
}

void FitFigure(QLabel* l) {
    if (!l) return;
    const char* const kMadeWith = "qentaFigurePoints";
    // The first call notes the size the label was made with and each fit starts from it. Otherwise
    // a long figure would shrink the font and a short one after it would stay small.
    if (!l->property(kMadeWith).isValid()) l->setProperty(kMadeWith, l->font().pointSizeF());
    QFont f = l->font();
    f.setPointSizeF(l->property(kMadeWith).toDouble());
    QRect shown = l->contentsRect().translated(l->pos());
    // Only the part inside the parent counts: a frameless label at x = 80, 60 wide, in a parent
    // 100 wide has 20 px to show its text in.
    if (const QWidget* p = l->parentWidget()) shown = shown.intersected(p->rect());
    // Qt gives -1 for an indent that was not set; qMax makes it 0, so it does not add a pixel of
    // room.
    const int room = shown.width() - 2 * l->margin() - qMax(0, l->indent());
    l->setFont(FitFont(f, l->text(), room).font);
}

namespace {
// The width a line edit shows its text in: its contents less the text margins, the 2 px it keeps
// either side and a pixel for the caret (wider text scrolls).
int BoxTextRoom(const QLineEdit* e) {
    // QLineEdit's own initStyleOption is protected, so the same option is built here by hand for
    // the style to measure with.
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    // For example, 100 px of contents leave 95 px for the text.
    return r.width() - 2 * 2 - 1;
}
}  // namespace

void KeepBoxTextFitted(QLineEdit* box) {
    // Taken once, so give the box its final font and width before this call. A font size set later
    // is undone at the next change of text, and a resize alone does not fit the text again.
    const double madeWith = box->font().pointSizeF();
    const auto fit = [box, madeWith] {
        QFont f = box->font();
        f.setPointSizeF(madeWith);
        f = FitFont(f, box->text(), BoxTextRoom(box)).font;
        // Setting a font makes the box lay itself out again, so it is left alone while the text
        // still fits at the same size.
        if (f != box->font()) box->setFont(f);
    };
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    fit();
}

QLineEdit* ScreenBase::AddTextBox(int x, int y, int w, int h, double fontSize, Qt::Alignment align, QWidget* container) {
    auto* e = new QLineEdit(container ? container : this);
    e->setGeometry(x, y, w, h);
    e->setFont(ScreenFont(fontSize));
    e->setAlignment(align);
    return e;
}

QCheckBox* ScreenBase::AddCheckBox(const QString& caption, int x, int y, int w, int h, double fontSize, QWidget* container) {
    auto* c = new QCheckBox(caption, container ? container : this);
    c->setGeometry(x, y, w, h);
    c->setFont(ScreenFont(fontSize));
    return c;
}

QRadioButton* ScreenBase::AddOption(const QString& caption, int x, int y, int w, int h, double fontSize, QWidget* container) {
    auto* o = new QRadioButton(caption, container ? container : this);
    o->setGeometry(x, y, w, h);
    o->setFont(ScreenFont(fontSize));
    return o;
}

QFrame* ScreenBase::AddFramePanel(int x, int y, int w, int h, const QColor& back, const QColor& border, QWidget* container) {
    auto* f = new QFrame(container ? container : this);
    f->setGeometry(x, y, w, h);
    static int serial = 0;
    // The number makes the name unique so the style sheet below can address this frame alone.
    // QLabel is a QFrame too, and a plain QFrame rule would put the border on labels inside the
    // panel.
    const QString name = QStringLiteral("frame%1").arg(++serial);
    f->setObjectName(name);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { border: %2; background: %3; }")
                         .arg(name, border.isValid() ? QStringLiteral("1px solid ") + border.name() : QStringLiteral("none"),
                              back.isValid() ? back.name() : QStringLiteral("transparent")));
    return f;
}

void ScreenBase::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Automatic background filling is off for a screen, so the colour is laid here first; it shows
    // where the picture is smaller than the screen or transparent.
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_background.isNull()) p.drawPixmap(0, 0, m_background);
}

bool ScreenBase::event(QEvent* e) {
    if (isWindow()) {
        if (e->type() == QEvent::WindowActivate) {
            // Counts the first activation after a show, and later ones only after a counted loss.
            // While a box is up neither the loss nor the return is taken, so closing it does not
            // run Form_Activate again.
            if (gMsgBoxDepth == 0 && isVisible() && (!m_activatedSinceShow || m_lostActivation)) {
                m_activatedSinceShow = true;
                m_lostActivation = false;
                Form_Activate();
            }
        } else if (e->type() == QEvent::WindowDeactivate) {
            if (gMsgBoxDepth == 0 && m_activatedSinceShow) {
                m_lostActivation = true;
                Form_Deactivate();
            }
        }
    }
    return QWidget::event(e);
}

void ScreenBase::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A spontaneous show comes from the window system, such as a restore from minimised, and does
    // not start a new round of opening work.
    if (isWindow() && !e->spontaneous()) {
        m_activatedSinceShow = false;
        m_lostActivation = false;
        // Platforms that never activate a window (no window manager) still get their opening work.
        QPointer<ScreenBase> self(this);
        // If WindowActivate came first, the flag is set and this does nothing. If it comes after,
        // event() finds the flag set and no loss, so Form_Activate still runs once for the show.
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible() && !self->m_activatedSinceShow) {
                self->m_activatedSinceShow = true;
                self->Form_Activate();
            }
        });
    }
}

void ScreenBase::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Any hide by the program, closing the window included, ends ShowModal. Minimising is
    // spontaneous and leaves the dialog waiting.
    if (m_modalLoop && !e->spontaneous()) m_modalLoop->quit();
    if (gFront == this && !isVisible()) gFront = nullptr;
}

bool ScreenBase::eventFilter(QObject* o, QEvent* e) {
    if (o == m_terminate && e->type() == QEvent::MouseButtonRelease) {
        try {
            lblTerminate_Click();
        } catch (...) {
        }
        return true;
    }
    if (m_keyPreview && e->type() == QEvent::KeyPress && o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        // The filter sees the keys of the whole application; those for other windows, or for
        // widgets outside this screen in the same window, go on untouched.
        if (w->window() != window() || !(w == this || isAncestorOf(w))) return false;
        // Shortcut overrides and the like reach the focus widget only once.
        if (w != QApplication::focusWidget() && w != this) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (OnKeyPreview(k)) return true;
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        // Alt and Ctrl with Enter are left to the focused widget; Shift with Enter still moves on.
        if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
        // A key the grid passed on reaches the window too: it still belongs to the grid.
        if (EnterGoesTo(w) || (w == this && QApplication::focusWidget() && EnterGoesTo(QApplication::focusWidget())))
            return false;
        // The screen has two chances to take the key: OnKeyPreview for any key, and this one for
        // an Enter that the grid does not claim.
        if (OnEnterKey(w)) return true;
        // The order decides which field has the focus while waiting events run: the next one when
        // m_enterSendsFirst is set, otherwise the one being left.
        if (m_enterSendsFirst) {
            MoveToNextField();
            DoEvents();
        } else {
            DoEvents();
            MoveToNextField();
        }
        // The Enter is used up here, so the field it was typed in does not get it and a QLineEdit
        // emits no returnPressed.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Every window's faces and check pictures are the skin's own drawings.
void InstallListPictures() { SetListPictures({&ButtonFaceNumbers, &DrawButtonFace}, {&CheckPictureNumbers, &DrawCheckPicture}); }
