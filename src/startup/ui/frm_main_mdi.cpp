/*
 * Builds the main window and routes its clicks and timer ticks. Whether a shop is signed in is
 * read from the caption of the login switch, and most commands check it first and fall back to the
 * sign-in dialog. Work screens are made on first use, laid over the client area and remembered in
 * two maps of guarded pointers, by index and by key. Dialogs and balance reads wait in nested
 * event loops, so handlers can run in the middle of one another; disabled buttons, the read and
 * logout counters and clearing the maps before deletion keep that consistent.
 */
#include "startup/ui/frm_main_mdi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "analysis/ui/frm_cycle_analysis.h"
#include "analysis/ui/frm_multi_analysis.h"
#include "analysis/ui/frm_theme_analysis.h"
#include "counter/ui/frm_counter.h"
#include "foundation/app_globals.h"
#include "foundation/ui/balance_labels.h"
#include "foundation/lib_error.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/ui/long_run.h"
#include "foundation/ui/screen_base.h"
#include "foundation/ui/service_wait.h"
#include "foundation/ui/settings_tabs.h"
#include "foundation/sms_balance.h"
#include "foundation/ui/window_effects.h"
#include "grades/ui/frm_grade_settings.h"
#include "grades/ui/frm_notify_settings.h"
#include "members/ui/frm_member_list.h"
#include "menu/ui/frm_menu_settings.h"
#include "messaging/ui/frm_instant_sms.h"
#include "messaging/ui/frm_sms_history.h"
#include "notices/ui/frm_event_notice.h"
#include "notices/ui/frm_feedback.h"
#include "platform/ui/click_label.h"
#include "platform/ui/cmd_panel.h"
#include "platform/image_list.h"
#include "platform/text_fit.h"
#include "platform/utility_library.h"
#include "policy/ui/frm_point_coupon.h"
#include "shopsettings/ui/frm_shop_settings.h"
#include "shopsettings/ui/frm_tablet_settings.h"
#include "startup/ui/frm_login.h"
#include "startup/login_rules.h"
#include "startup/ui/program_end.h"

namespace {
const QString kOwner = QStringLiteral("frmMainMDI");
// The command bar's selection when no button is marked.
constexpr int kNoSelection = -1;

// Filled by MainWindow() after the constructor has returned, so MainWindowIfExists() still gives
// nullptr while the window is being built. Code that runs that early has to use the link set on
// the constructor's first line.
frmMainMDI* gMain = nullptr;

// Layout inside the 1 px border.
constexpr int kTopBarH = 39;
constexpr int kCmdBarH = 32;
constexpr int kBottomH = 40;

// TopCMD_Click reads work for indexes 0 to 8 alone; the four entries above that are nullptr and
// are not converted there.
struct TopCmdDef {
    const char* caption;
    int x, w;
    const char* work;  // current-screen caption; nullptr leaves it unchanged
};
// The index is the command number used by TopCMD_Click, WorkScreen and the colours, not the place
// on the bar: 11 (x 564) lies between 6 and 7, and 12 (x 783) between 8 and 9. Neighbours leave a
// 1 px gap, for example 76 + 72 + 1 = 149. Reordering the rows would change what the buttons do.
const TopCmdDef kTopCmds[13] = {
    {"적립/사용", 1, 74, "[ 적립/사용 ]"},
    {"회원관리", 76, 72, "[ 회원관리 ]"},
    {"테마분석", 149, 72, "[ 테마분석 ]"},
    {"멀티분석", 222, 72, "[ 멀티분석 ]"},
    {"주기분석", 295, 72, "[ 주기분석 ]"},
    {"포인트/쿠폰", 368, 97, "[ 포인트/쿠폰 - SNS 이벤트 ]"},
    {"이벤트/공지", 466, 97, "[ 이벤트 / 공지 ]"},
    {"상품설정", 637, 72, "[ 상품설정 ]"},
    {"설 정", 710, 72, "[ 회원설정 - 기본설정 ]"},
    {"건의제휴", 871, 72, nullptr},
    {"공지사항", 944, 80, nullptr},
    {"즉시문자", 564, 72, nullptr},
    {"고객의소리", 783, 87, nullptr},
};

// Takes the size through setPointSizeF because the bars use fractional sizes such as 7.5 and
// 11.25, which the integer setter would lose.
QFont namedFont(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The colour is written blue, green, red: 0x00EE8D00 means blue 0xEE, green 0x8D, red 0, the same
// blue that BarPicture writes as QColor(0x00, 0x8D, 0xEE).
void setFore(QLabel* l, quint32 bgr) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, VbColor(bgr));
    l->setPalette(p);
}

// The parent owns the label. Geometry is relative to the bar, not to the window, so it has to
// agree with what BarPicture paints at the same place.
QLabel* barLabel(QWidget* parent, int x, int y, int w, int h, const QFont& f) {
    auto* l = new TextLabel(parent);
    l->setGeometry(x, y, w, h);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(f);
    return l;
}

// The caller still has to set onClick. The x passed in is one pixel right of a divider painted by
// BarPicture: 821 follows the line at 820, and 821 + 50 ends at the next one, 871.
ClickLabel* spot(QWidget* parent, int x, const QString& name, const QString& glyph) {
    auto* l = new ClickLabel(parent);
    l->setObjectName(name);
    l->setGeometry(x, 0, 50, 40);
    l->setCursor(Qt::PointingHandCursor);
    l->setAlignment(Qt::AlignCenter);
    l->setText(glyph);
    l->setFont(namedFont(QStringLiteral("나눔고딕"), 9, true));
    setFore(l, 0x00E0D8D0);
    return l;
}

// The address of a server setting, "http://" put before a bare host.
QString serverAddress(const QString& section) {
    // An empty result means the setting is missing or blank, and openServerPage turns that into a
    // message. A value that already contains "://" keeps its own scheme. Trailing slashes are cut
    // because the paths appended later begin with one.
    QString host = QentaSetting(section, QStringLiteral("Host")).trimmed();
    if (host.isEmpty()) return {};
    if (!host.contains(QStringLiteral("://"))) host = QStringLiteral("http://") + host;
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host;
}

// The top and bottom bars' design pictures, drawn.
class BarPicture : public QWidget {
public:
    enum Kind { Top, Command, Bottom };
    BarPicture(Kind k, QWidget* parent) : QWidget(parent), m_kind(k) {}
    // A plain callback instead of a signal, so the class needs no Q_OBJECT. It may stay empty, as
    // it does for the command and bottom bars.
    std::function<void()> onPress;

protected:
    // The coordinates here are a second copy of the label places set in the frmMainMDI
    // constructor, and the two must change together. The clock's plate spans x 571 to 705 and its
    // label 577 to 699, which leaves 6 px on both sides.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect r = rect();
        if (m_kind == Top) {
            QLinearGradient g(0, 0, 0, r.height());
            g.setColorAt(0, QColor(0x2B, 0x36, 0x4A));
            g.setColorAt(1, QColor(0x1D, 0x24, 0x2D));
            p.fillRect(r, g);
            p.setPen(QColor(0x00, 0x8D, 0xEE));
            p.setFont(namedFont(QStringLiteral("나눔고딕 ExtraBold"), 15, true));
            p.drawText(QRect(14, 0, 140, r.height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Qenta"));
            p.setPen(QColor(0xC8, 0xCE, 0xD8));
            p.setFont(namedFont(QStringLiteral("나눔고딕"), 9, false));
            p.drawText(QRect(84, 0, 80, r.height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("회원관리"));
            // The clock's plate.
            p.setBrush(QColor(0xF4, 0xF0, 0xEE));
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(QRect(571, 7, 134, 24), 12, 12);
            p.setPen(QColor(0x3A, 0x46, 0x5C));
            for (int x : {820, 871, 922, 973}) p.drawLine(x, 8, x, 31);
        } else if (m_kind == Command) {
            p.fillRect(r, QColor(0xF0, 0xF0, 0xF0));
            p.setPen(QColor(0xD8, 0xD8, 0xD8));
            p.drawLine(0, r.height() - 1, r.width(), r.height() - 1);
        } else {
            p.fillRect(r, QColor(0x1D, 0x24, 0x2D));
            p.setPen(QColor(0x3A, 0x46, 0x5C));
            for (int x : {158, 334, 434, 730}) p.drawLine(x, 9, x, 31);
            p.setPen(QColor(0x9A, 0xA4, 0xB4));
            p.setFont(namedFont(QStringLiteral("나눔고딕"), 7.5, false));
            const char* caps[3] = {"알림톡", "SMS", "LMS"};
            // Same x and width values as smsX and smsW in the constructor, so that the captions
            // stand above their counters. The separators fill the gaps between them: 458 + 66 =
            // 524, and 524 + 28 = 552, where the next counter starts.
            const int xs[3] = {458, 552, 644};
            const int ws[3] = {66, 66, 69};
            for (int i = 0; i < 3; ++i) p.drawText(QRect(xs[i], 0, ws[i], 13), Qt::AlignCenter, QString::fromUtf8(caps[i]));
            p.drawText(QRect(524, 12, 28, 24), Qt::AlignCenter, QStringLiteral("|"));
            p.drawText(QRect(618, 12, 26, 24), Qt::AlignCenter, QStringLiteral("|"));
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && onPress) onPress();
        QWidget::mousePressEvent(e);
    }

private:
    Kind m_kind;
};

// The top bar and the caption move the window (the system moves it with the mouse).
void moveWindowByMouse(QWidget* w) {
    // windowHandle() is null until the window has a native handle; a press before that does
    // nothing.
    if (QWindow* h = w->window()->windowHandle()) h->startSystemMove();
}
}  // namespace

// Not safe to call from inside the frmMainMDI constructor: gMain is still null there, and a second
// window would be built.
frmMainMDI& MainWindow() {
    if (!gMain) gMain = new frmMainMDI;
    return *gMain;
}

frmMainMDI* MainWindowIfExists() { return gMain; }

// gMain is cleared before the delete, so code running during the destructor sees no main window
// through MainWindowIfExists() and cannot pick up a half-destroyed one.
void DestroyMainWindow() {
    frmMainMDI* m = gMain;
    gMain = nullptr;
    delete m;
}

frmMainMDI::frmMainMDI(QWidget* parent) : QWidget(parent) {
    // Comes first so that whatever the rest of the constructor calls can already reach the window
    // through the link, while gMain is not yet set.
    SetMainWindowLink(this);
    settings_tabs::SetTabMaker(settings_tabs::k등급설정, [](QWidget* p) -> QWidget* { return new frm회원_등급설정(p); });
    settings_tabs::SetTabMaker(settings_tabs::k알림톡설정, [](QWidget* p) -> QWidget* { return new frm회원_알림톡설정(p); });
    settings_tabs::SetTabMaker(settings_tabs::k적립태블릿, [](QWidget* p) -> QWidget* { return new frm회원_적립태블릿(p); });
    InstallFontSubstitutions();
    QFont::insertSubstitutions(QStringLiteral("나눔고딕 ExtraBold"), {QStringLiteral("NanumGothic")});
    setObjectName(kOwner);
    setWindowTitle(QStringLiteral("모르벡 회원관리"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Closing the last visible window that carries this attribute lets Qt end the event loop.
    setAttribute(Qt::WA_QuitOnClose, true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, VbColor(0x00F4F0EE));
    setPalette(pal);
    setAutoFillBackground(true);
    // setGeometry ignores these margins; the border stays free because MDIForm_Load starts the
    // bars and the client area at x 1 and makes the bars 1022 wide.
    setContentsMargins(1, 1, 1, 1);

    auto* top = new BarPicture(BarPicture::Top, this);
    top->setObjectName(QStringLiteral("BG(0)"));
    top->onPress = [this] { moveWindowByMouse(this); };
    m_bar[0] = top;
    auto* cmdBar = new BarPicture(BarPicture::Command, this);
    cmdBar->setObjectName(QStringLiteral("BG(1)"));
    m_bar[1] = cmdBar;
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("MDIClient"));
    auto* bottom = new BarPicture(BarPicture::Bottom, this);
    bottom->setObjectName(QStringLiteral("botStatus"));
    m_bottom = bottom;

    m_lblClock = barLabel(top, 577, 9, 122, 20, namedFont(QStringLiteral("나눔고딕 ExtraBold"), 11.25, true));
    m_lblClock->setObjectName(QStringLiteral("lblClock"));
    setFore(m_lblClock, 0x00404040);

    auto* current = new ClickLabel(top);
    current->setGeometry(163, 10, 131, 26);
    current->setAlignment(Qt::AlignCenter);
    setFore(current, 0x00FFFFFF);
    current->onPress = [this] { moveWindowByMouse(this); };
    // Hidden, but still needed as a store: its text holds the current-work caption, and its "Tag"
    // property holds the selected command index that SelectedTag reads back.
    current->hide();
    m_lbl현재작업 = current;
    m_lbl현재작업->setObjectName(QStringLiteral("lbl현재작업"));

    m_lbl다운로드 = spot(top, 821, QStringLiteral("lbl다운로드"), QStringLiteral("다운로드"));
    m_lblAS = spot(top, 872, QStringLiteral("lblAS"), QStringLiteral("원격지원"));
    m_lblMinimize = spot(top, 923, QStringLiteral("lblMinimize"), QStringLiteral("—"));
    m_lblTerminate = spot(top, 974, QStringLiteral("lblTerminate"), QStringLiteral("✕"));
    m_lbl다운로드->onClick = [this] { lbl다운로드_Click(); };
    m_lblAS->onClick = [this] { lblAS_Click(); };
    m_lblMinimize->onClick = [this] { lblMinimize_Click(); };
    m_lblTerminate->onClick = [this] { lblTerminate_Click(); };
    m_lblTerminate->setFont(namedFont(QStringLiteral("나눔고딕"), 13, true));

    for (int i = 0; i < 13; ++i) {
        auto* b = new CmdPanel(cmdBar);
        b->setObjectName(QStringLiteral("TopCMD(%1)").arg(i));
        b->SetFamily(CmdPanel::Family::None);
        b->SetCaption(QString::fromUtf8(kTopCmds[i].caption));
        b->setGeometry(kTopCmds[i].x, 0, kTopCmds[i].w, 30);
        b->setFont(namedFont(QStringLiteral("Mapo당인리발전소"), 12.75, false));
        // Lets eventFilter paint the pressed look on mouse down; the click itself still arrives
        // through the clicked signal below.
        b->installEventFilter(this);
        QObject::connect(b, &QAbstractButton::clicked, this, [this, i] { TopCMD_Click(i); });
        m_top[i] = b;
    }

    const QFont bold11 = namedFont(QStringLiteral("나눔고딕 ExtraBold"), 11.25, true);
    m_lbl상호 = barLabel(bottom, 5, 12, 146, 25, bold11);
    m_lbl상호->setObjectName(QStringLiteral("lbl상호"));
    setFore(m_lbl상호, 0x00FFFFFF);
    m_lbl로그아웃 = new ClickLabel(bottom);
    m_lbl로그아웃->setObjectName(QStringLiteral("lbl로그아웃"));
    m_lbl로그아웃->setGeometry(166, 12, 60, 25);
    m_lbl로그아웃->setAlignment(Qt::AlignCenter);
    m_lbl로그아웃->setFont(bold11);
    m_lbl로그아웃->setCursor(Qt::PointingHandCursor);
    m_lbl로그아웃->onClick = [this] { lbl로그아웃_Click(); };
    m_lbl문자내역 = new ClickLabel(bottom);
    m_lbl문자내역->setObjectName(QStringLiteral("lbl문자내역"));
    m_lbl문자내역->setGeometry(341, 6, 86, 29);
    m_lbl문자내역->setAlignment(Qt::AlignCenter);
    m_lbl문자내역->setText(QStringLiteral("문자내역"));
    m_lbl문자내역->setFont(namedFont(QStringLiteral("나눔고딕"), 9.75, true));
    m_lbl문자내역->setCursor(Qt::PointingHandCursor);
    setFore(m_lbl문자내역, 0x00EE8D00);
    m_lbl문자내역->onClick = [this] { lbl문자내역_Click(); };
    const int smsX[3] = {458, 552, 644};
    const int smsW[3] = {66, 66, 69};
    for (int i = 0; i < 3; ++i) {
        m_lbl남은문자[i] = barLabel(bottom, smsX[i], 12, smsW[i], 24, namedFont(QStringLiteral("나눔고딕"), 9.75, true));
        m_lbl남은문자[i]->setObjectName(QStringLiteral("lbl남은문자(%1)").arg(i));
        // Without its own background the label would show the dark bar behind it; the palette
        // colour set below is used for the fill.
        m_lbl남은문자[i]->setAutoFillBackground(true);
        QPalette p = m_lbl남은문자[i]->palette();
        p.setColor(QPalette::Window, QColor(0xF4, 0xF0, 0xEE));
        m_lbl남은문자[i]->setPalette(p);
    }
    m_lbl버전 = barLabel(bottom, 782, 13, 126, 22, namedFont(QStringLiteral("나눔고딕 ExtraBold"), 9.75, true));
    m_lbl버전->setObjectName(QStringLiteral("lbl버전"));
    setFore(m_lbl버전, 0x00C8C0B8);

    // The clock shows minutes, so a tick every 500 ms changes the display at most about half a
    // second late.
    m_timerClock = new QTimer(this);
    m_timerClock->setInterval(500);
    QObject::connect(m_timerClock, &QTimer::timeout, this, [this] { TimerClock_Timer(); });
    m_loopTimer = new QTimer(this);
    m_loopTimer->setInterval(30000);
    QObject::connect(m_loopTimer, &QTimer::timeout, this, [this] { Loop_Timer_Timer(); });

    // Has to follow the creation of all controls, since it places and writes them without null
    // checks.
    MDIForm_Load();
    m_timerClock->start();
    // The balance refresh runs while a shop is signed in (SetLoginSwitch).
}

frmMainMDI::~frmMainMDI() {
    // Runs while the maps and the main-window link are still in place. The two checks below clear
    // the global pointers only if they refer to this object, so destroying another instance leaves
    // them alone.
    UnloadScreens();
    if (gMain == this) gMain = nullptr;
    if (TheMainWindow() == this) SetMainWindowLink(nullptr);
}

// The leading :: is essential in both functions: an unqualified name would find the member itself
// and recurse without end.
ImageList& frmMainMDI::ImgBtn3() const { return ::ImgBtn3(); }
ImageList& frmMainMDI::imgGlobal() const { return ::imgGlobal(); }

void frmMainMDI::MDIForm_Load() {
    Trap(kOwner, QStringLiteral("MDIForm_Load"), [&] {
        resize(1024, 768);
        // The resize above must come first, because rect() supplies the half size. On a free area
        // of 1920 x 1040 at the origin the centres are (959, 519) and (511, 383), so the window
        // goes to (448, 136).
        if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
        const int w = 1022;
        m_bar[0]->setGeometry(1, 1, w, kTopBarH);
        m_bar[1]->setGeometry(1, 1 + kTopBarH, w, kCmdBarH);
        // The client area starts at 1 + 39 + 32 = 72 and the bottom bar at 768 - 1 - 40 = 727. A
        // client height above 655 would run under the bottom bar, which was created later and so
        // lies on top.
        m_client->setGeometry(1, 1 + kTopBarH + kCmdBarH, gMdiClientWidth / gTwipsPerPixelX, gMdiClientHeight / gTwipsPerPixelY);
        m_bottom->setGeometry(1, 768 - 1 - kBottomH, w, kBottomH);
        Func_ReadSkin();
        for (CmdPanel* b : m_top) b->setMask(RoundedWindowRegion(b->width(), b->height(), 5));
        TopCMD_Set(kNoSelection);
        m_lbl현재작업->setText(QString());
        m_lbl버전->setText(QStringLiteral("Qenta v") + gAppVersion);
        // This exact caption makes IsSignedIn() false. It is written directly, without
        // SetLoginSwitch, as the balance timer has not been started yet.
        m_lbl로그아웃->setText(QStringLiteral("로그인"));
        setFore(m_lbl로그아웃, 0x00AAAAAA);
        TimerClock_Timer();
    });
}

bool frmMainMDI::event(QEvent* e) {
    // Activations are ignored while a modal dialog is open. Whoever sets m_FirstActivated gets one
    // entry line in the log; the activations after it are logged as quit lines.
    if (e->type() == QEvent::WindowActivate && !QApplication::activeModalWidget()) {
        if (m_FirstActivated) {
            LogWrite(EntryLine(kOwner, QStringLiteral("MDIForm_Activate")));
            m_FirstActivated = false;
        } else {
            LogWrite(QuitLine(kOwner, QStringLiteral("MDIForm_Activate")));
        }
    }
    return QWidget::event(e);
}

bool frmMainMDI::eventFilter(QObject* o, QEvent* e) {
    // The pressed look of a command button; TopCMD_Set gives the released colours.
    if (e->type() == QEvent::MouseButtonPress) {
        auto* b = dynamic_cast<CmdPanel*>(o);
        if (b && b->isEnabled() && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            b->SetForeColor(VbColor(0xFFFFFF));
            b->SetBackColor(VbColor(0xEE8D00));
            // Paints at once instead of waiting for the event loop, so the press is visible before
            // a slow click handler starts. The event is then passed on, otherwise the button would
            // not click.
            b->repaint();
        }
    }
    return QWidget::eventFilter(o, e);
}

void frmMainMDI::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // A one-pixel outline from drawRect reaches one pixel past the given width and height; without
    // the -1 the right and bottom edges would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmMainMDI::closeEvent(QCloseEvent* e) {
    UnloadScreens();
    QWidget::closeEvent(e);
}

// The tag is written by TopCMD_Click when a work screen (0 to 8) is chosen. Before that the
// property is unset and the result empty, which counts as 0, so restoring the mark then selects
// button 0.
QString frmMainMDI::SelectedTag() const { return m_lbl현재작업->property("Tag").toString(); }

void frmMainMDI::SetCurrentWork(const QString& caption) { m_lbl현재작업->setText(caption); }

void frmMainMDI::SetLoginSwitch(const QString& caption, quint32 bgrColour) {
    // The caption must be written before the check below, because IsSignedIn() compares this very
    // text. An already running timer is not started again, since that would restart its 30
    // seconds.
    m_lbl로그아웃->setText(caption);
    setFore(m_lbl로그아웃, bgrColour);
    // No request goes out for a shop that is not signed in.
    if (!IsSignedIn())
        m_loopTimer->stop();
    else if (!m_loopTimer->isActive())
        m_loopTimer->start();
}

QWidget* frmMainMDI::LogoutControl() { return m_lbl로그아웃; }

// The caption is the state itself, not a display of it. Changing the wording here, in
// SetLoginSwitch's callers or in lbl로그아웃_Click alone would break every signed-in check.
bool frmMainMDI::IsSignedIn() const { return m_lbl로그아웃->text() == QStringLiteral("로그아웃"); }

void frmMainMDI::ShowSmsBalance(qint32 balance) {
    ::ShowSmsBalance(m_lbl남은문자[0], m_lbl남은문자[1], m_lbl남은문자[2], balance);
}

void frmMainMDI::RefreshSmsBalance() {
    // The read waits in a nested loop: a logout (and maybe another sign-in) can happen meanwhile,
    // and then its answer belongs to no one shown.
    const int logoutsBefore = m_logouts;
    // A counter rather than a flag, because reads can overlap through the nested loop;
    // Loop_Timer_Timer skips its tick while it is above 0.
    ++m_balanceReads;
    const std::optional<qint32> balance = ReadSmsBalance();
    --m_balanceReads;
    if (balance && IsSignedIn() && logoutsBefore == m_logouts) ShowSmsBalance(*balance);
}

void frmMainMDI::RefreshSmsBalanceInBackground() {
    // A slow service never freezes the window: clicks act during this read, and an answer that
    // a command may have overtaken (it sent messages, say) is not shown.
    const quint64 before = InputGeneration();
    // Covers a logout followed by a new sign-in during the wait: IsSignedIn() is true again, but
    // m_logouts has gone from, say, 0 to 1, so the former shop's balance is dropped.
    const int logoutsBefore = m_logouts;
    std::optional<qint32> balance;
    ++m_balanceReads;
    {
        // The block ends the background mode as soon as the read returns, before the answer is
        // judged and shown.
        const BackgroundRequests background;
        balance = ReadSmsBalance();
    }
    --m_balanceReads;
    if (balance && IsSignedIn() && logoutsBefore == m_logouts && before == InputGeneration()) ShowSmsBalance(*balance);
}

// Repaints all 13 buttons, so the former mark needs no separate reset. An index outside 0 to 12,
// such as kNoSelection, leaves every button unmarked. The result is true in every case.
bool frmMainMDI::TopCMD_Set(int s) {
    Trap(kOwner, QStringLiteral("TopCMD_Set"), [&] {
        for (int i = 0; i < 13; ++i) {
            CmdPanel* b = m_top[i];
            if (i == s) {
                b->SetForeColor(VbColor(0xFFFFFF));
                b->SetBackColor(VbColor(0xEE8D00));
            } else {
                // Blue, green, red order again: 0x9B4317 is a dark blue for indexes 0 to 6 and 11,
                // 0x80 a dark red for 10, and 0x404040 grey for 7, 8, 9 and 12.
                const quint32 fore = (i <= 6 || i == 11) ? 0x9B4317 : (i == 10 ? 0x80 : 0x404040);
                b->SetForeColor(VbColor(fore));
                b->SetBackColor(VbColor(0xFFFFFF));
            }
        }
    });
    return true;
}

QWidget* frmMainMDI::WorkScreen(int i) {
    // A loaded screen is returned as it is, with its contents kept; a closed one or one waiting
    // for deletion counts as not loaded and is made again.
    if (QWidget* loaded = LoadedScreen(i)) return loaded;
    QWidget* w = nullptr;
    switch (i) {
    case 0: w = new frm적립사용(m_client); break;
    case 1: w = new frm회원관리(m_client); break;
    case 2: w = new frm테마분석(m_client); break;
    case 3: w = new frm멀티분석(m_client); break;
    case 4: w = new frm주기분석(m_client); break;
    case 5: w = new frm포인트쿠폰(m_client); break;
    case 6: w = new frm이벤트공지(m_client); break;
    case 7: w = new frm메뉴설정(m_client); break;
    case 8: w = new frm회원_기본설정(m_client); break;
    default: return nullptr;
    }
    // Set after the screen is made: making it may wait for the service.
    m_screens[i] = adopt(w);
    return w;
}

// The key identifies the screen, so make runs only when nothing is loaded under it. It must return
// a widget, since adopt uses the result without a null check.
QWidget* frmMainMDI::ChildScreen(const QString& key, const std::function<QWidget*(QWidget* parent)>& make) {
    if (QWidget* loaded = LoadedChildScreen(key)) return loaded;
    QWidget* w = adopt(make(m_client));
    m_childScreens[key] = w;
    return w;
}

QWidget* frmMainMDI::LoadedChildScreen(const QString& key) const {
    // An unknown key gives an empty QPointer, and a QPointer turns null by itself when its widget
    // is destroyed, so both cases read as not loaded.
    QWidget* w = m_childScreens.value(key).data();
    return IsBeingDeleted(w) ? nullptr : w;
}

void frmMainMDI::CloseScreen(QWidget* screen) {
    if (!screen) return;
    // Generic because the two maps have different key types. It returns right after erase, which
    // has invalidated the iterator.
    const auto forget = [screen](auto& map) {
        for (auto it = map.begin(); it != map.end(); ++it)
            if (it.value() == screen) {
                map.erase(it);
                return;
            }
    };
    // Forgetting comes before deletion, which may be delayed: an opening in between makes a new
    // screen instead of finding the dying one. A widget in neither map is deleted all the same.
    forget(m_screens);
    forget(m_childScreens);
    DeleteWhenSafe(screen);
}

QWidget* frmMainMDI::adopt(QWidget* w) {
    // Drops any top-level window flags, so the screen lies inside the client area instead of
    // floating as its own window. Showing it is left to the caller.
    w->setWindowFlags(Qt::Widget);
    w->setParent(m_client);
    w->setGeometry(0, 0, m_client->width(), m_client->height());
    return w;
}

// All work screens share the same rectangle and the earlier ones are not hidden here, so a plain
// widget must also be raised to come to the front.
void frmMainMDI::showWorkScreen(QWidget* w) {
    if (auto* s = dynamic_cast<ScreenBase*>(w)) {
        s->ShowScreen();
        return;
    }
    w->show();
    w->raise();
}

QWidget* frmMainMDI::LoadedScreen(int i) const {
    QWidget* w = m_screens.value(i).data();
    return IsBeingDeleted(w) ? nullptr : w;
}

QList<QWidget*> frmMainMDI::LoadedScreens() const {
    QList<QWidget*> out;
    for (const auto& p : m_screens)
        if (p) out << p.data();
    for (const auto& p : m_childScreens)
        if (p) out << p.data();
    return out;
}

void frmMainMDI::UnloadScreens() {
    // The list is taken first, then the maps are emptied, then the widgets are deleted: code
    // triggered by a deletion finds no screens left. A repeated call finds nothing to do, so
    // closing, exit and the destructor can each call this.
    const QList<QWidget*> screens = LoadedScreens();
    m_screens.clear();
    m_childScreens.clear();
    for (QWidget* w : screens) DeleteWhenSafe(w);
}

void frmMainMDI::TopCMD_Click(int i) {
    CmdPanel* b = m_top[i];
    LogWrite(QStringLiteral("TopCMD_Click Start TopCMD(") + QString::number(i) + QStringLiteral(").Enabled := ") +
             (b->isEnabled() ? QStringLiteral("True") : QStringLiteral("False")));
    if (!b->isEnabled()) return;
    // The button stays disabled while the handler runs. The work below can wait in nested event
    // loops, and a second click there would otherwise start the same command again.
    b->setEnabled(false);
    LogWrite(QStringLiteral("TopCMD_Click NextStep"));
    // The window, and the button with it, may be destroyed during those waits; the guard then
    // turns null and the last line leaves the button alone.
    QPointer<CmdPanel> guard(b);
    Trap(kOwner, QStringLiteral("TopCMD_Click"), [&] {
        if (!IsSignedIn()) {
            // Signed out the bar opens nothing but the sign-in.
            TopCMD_Set(ToLongValue(SelectedTag()));
            // The command pressed is not carried out after the sign-in; it has to be pressed
            // again.
            openSignIn();
        } else if (i <= 8) {
            // Caption, tag and mark change before the screen is made, since making it may wait for
            // the service and the bar should already show the choice.
            m_lbl현재작업->setText(QString::fromUtf8(kTopCmds[i].work));
            m_lbl현재작업->setProperty("Tag", QString::number(i));
            TopCMD_Set(i);
            QWidget* w = WorkScreen(i);
            // Set on every opening, also for a screen that was already loaded, and before it is
            // shown. The casts give null for other types, so each screen receives just the fields
            // it has.
            if (auto* s = dynamic_cast<ScreenBase*>(w)) s->m_FirstActivated = true;
            if (auto* c = dynamic_cast<frm적립사용*>(w)) c->m_FirstActivated = true;
            if (auto* m = dynamic_cast<frm회원관리*>(w)) {
                m->m_FirstActivated = true;
                // These two values are reset with each press of the button, so whatever an earlier
                // visit left in them does not survive.
                m->m_CheckNum = QStringLiteral("6");
                m->m_Price = 50000;
            }
            showWorkScreen(w);
        } else if (i == 9 || i == 10) {
            // The press has already painted this button as selected through eventFilter; this
            // moves the mark back to the screen still in front.
            TopCMD_Set(ToLongValue(SelectedTag()));
            ShowMessage(QString::fromUtf8(kTopCmds[i].caption) + QStringLiteral(" 메뉴는 아직 준비 중입니다."), this);
        } else {
            SetWindowTransparency(this, 50);
            TopCMD_Set(i);
            std::unique_ptr<ScreenBase> dlg;
            if (i == 11)
                dlg = std::make_unique<frm즉시문자>(this);
            else
                dlg = std::make_unique<frm고객의소리>(this);
            dlg->m_FirstActivated = true;
            RunModal(dlg.get());
            // The dialog is destroyed before the mark and the window's opacity are restored. The
            // pointer owns it despite its parent; a deleted child removes itself from the parent,
            // so it is not deleted twice.
            dlg.reset();
            TopCMD_Set(ToLongValue(SelectedTag()));
            SetWindowTransparency(this, 0);
        }
    });
    if (guard) guard->setEnabled(true);
}

// The UI is Korean: so is the clock's weekday, whatever the system's language.
void frmMainMDI::TimerClock_Timer() { ShowClock(QDateTime::currentDateTime(), QLocale(QLocale::Korean, QLocale::SouthKorea)); }

void frmMainMDI::ShowClock(const QDateTime& now, const QLocale& locale) {
    const QString text = ClockText(now, locale);
    // Long weekday names (other system languages) would be cut off: the font shrinks until
    // the text fits the label, which keeps its place on the bar.
    const QFont f = FitFont(namedFont(QStringLiteral("나눔고딕 ExtraBold"), 11.25, true), text, m_lblClock->width() - 2).font;
    // Runs twice a second, so the font is set only when it differs, which avoids needless relayout
    // and repainting.
    if (m_lblClock->font() != f) m_lblClock->setFont(f);
    m_lblClock->setText(text);
}

QString frmMainMDI::ClockText(const QDateTime& now, const QLocale& locale) {
    // In Korean a Monday gives 월요일, which becomes 월, so 14:05 on the 3rd of March reads "03.03 (월)
    // 14:05". Day names without 요일 stay whole.
    QString day = locale.dayName(now.date().dayOfWeek(), QLocale::LongFormat);
    day.remove(QStringLiteral("요일"));
    return now.toString(QStringLiteral("MM.dd")) + QStringLiteral(" (") + day + QStringLiteral(") ") +
           now.toString(QStringLiteral("HH:mm"));
}

void frmMainMDI::Loop_Timer_Timer() {
    // The returns leave only the lambda. A skipped tick is not made up for; the next one comes 30
    // seconds later.
    Trap(kOwner, QStringLiteral("Loop_Timer_Timer"), [&] {
        // The counter screen's own poll reads the balance while it runs.
        if (auto* c = dynamic_cast<frm적립사용*>(LoadedScreen(0)); c && c->IsLoopTimerOn()) return;
        // A read still waiting for its answer, or any other wait: this tick asks nothing.
        if (!IsSignedIn() || m_balanceReads > 0 || WaitDepth() > 0) return;
        RefreshSmsBalanceInBackground();
    });
}

void frmMainMDI::lbl문자내역_Click() {
    if (!IsSignedIn()) {
        openSignIn();
        return;
    }
    SetWindowTransparency(this, 50);
    // Only the caption is swapped and put back. The tag stays untouched, so the command bar keeps
    // its mark while the history is open.
    const QString kept = m_lbl현재작업->text();
    m_lbl현재작업->setText(QStringLiteral("[ 문자내역 ]"));
    {
        frmMvk문자내역 dlg(this);
        dlg.m_FirstActivated = true;
        RunModal(&dlg);
    }
    m_lbl현재작업->setText(kept);
    SetWindowTransparency(this, 0);
}

void frmMainMDI::lbl로그아웃_Click() {
    // During a long run the switch only stops it; the next press logs out.
    if (LongRun::StopRunning()) return;
    if (m_lbl로그아웃->text() == QStringLiteral("로그아웃")) {
        if (!AskYesNo(QStringLiteral("로그아웃 하시겠습니까?"), this)) return;
        // The steps below have no early exit, so screens, login globals, shop name and switch
        // change together. SetLoginSwitch also stops the balance timer, and the raised m_logouts
        // makes a read still waiting discard its answer.
        UnloadScreens();
        gLoginID.clear();
        gLoginPassWord.clear();
        gStoreName.clear();
        m_lbl상호->setText(gStoreName);
        SetLoginSwitch(QStringLiteral("로그인"), 0x00AAAAAA);
        ++m_logouts;
        return;
    }
    openSignIn();
}

// The dialog lives on the stack and is gone when ShowModal returns. No result is passed on;
// callers simply end afterwards. The flags and fields must be set before it is shown.
void frmMainMDI::openSignIn() {
    frmLogin login(this);
    login.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    login.m_ReLogin = true;
    login.m_FirstActivated = true;
    login.ShowModal();
}

void frmMainMDI::lblTerminate_Click() {
    if (!AskYesNo(QStringLiteral("종료 하시겠습니까?"), this)) return;
    // After a logout these globals are empty, so leaving then does not touch the saved login. With
    // a shop signed in, the record is written only if SavedLoginForExit returns true, and it is
    // that call which fills it.
    if (!gLoginID.isEmpty() && !gLoginPassWord.isEmpty() && !gStoreName.isEmpty()) {
        QString record;
        if (SavedLoginForExit(ReadSavedLoginRecord(), gLoginID, gLoginPassWord, record)) WriteSavedLoginRecord(record);
    }
    UnloadScreens();
    // Hidden before the program end, so the window is off the screen while the remaining shutdown
    // work runs.
    hide();
    EndProgram();
}

void frmMainMDI::lblMinimize_Click() { showMinimized(); }

// path has to begin with a slash, because serverAddress strips the trailing ones from the host. A
// missing setting and an address the system cannot open give different messages, both starting
// with what.
void frmMainMDI::openServerPage(const QString& section, const QString& path, const QString& what) {
    const QString base = serverAddress(section);
    if (base.isEmpty()) {
        ShowMessage(what + QStringLiteral(" 주소가 설정되어 있지 않습니다.\r\n(Qenta.ini [") + section + QStringLiteral("] Host)"),
                    this);
        return;
    }
    const QUrl url(base + path);
    if (!QDesktopServices::openUrl(url)) ShowMessage(what + QStringLiteral(" 주소를 열 수 없습니다.\r\n") + url.toString(), this);
}

void frmMainMDI::lbl다운로드_Click() {
    openServerPage(QStringLiteral("PatchDownload"), QStringLiteral("/cc/MorvekPelgrin_Last.EXE"), QStringLiteral("다운로드"));
}

void frmMainMDI::lblAS_Click() { openServerPage(QStringLiteral("Support"), QStringLiteral("/aa"), QStringLiteral("원격지원")); }
