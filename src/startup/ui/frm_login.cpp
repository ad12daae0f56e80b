/*
 * Collects an ID and password, posts them to the login service and either opens the main window or
 * asks again. The first show runs Form_Load, which reads the saved record into m_saved;
 * OnFirstActivate then fills the boxes and either waits for the user or sends by itself. Click,
 * Enter and automatic login meet in lblLogin_Click, which asks for an https address first, judges
 * the reply and hands over to successSteps or failureSteps. The failure count is shared by the
 * login windows of the process, while m_ReLogin keeps the saved record out of play and changes how
 * the main window is updated.
 */
#include "startup/ui/frm_login.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_winhttp.h"
#include "foundation/lookup_tables.h"
#include "foundation/sms_balance.h"
#include "foundation/ui/window_effects.h"
#include "platform/ui/click_label.h"
#include "platform/ui/cmd_panel.h"
#include "startup/ui/frm_main_mdi.h"
#include "startup/ui/program_end.h"
#include "startup/ui/upgrade_check.h"

namespace {
// Kept outside the class so the count outlives a window; within this file only ResetFailedAttempts
// sets it back to zero.
int gFailedAttempts = 0;

const QString kOwner = QStringLiteral("frmLogin");

QLineEdit* loginBox(QWidget* parent, int x, int y) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(x, y, 342, 38);
    e->setFrame(false);
    e->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("여기어때 잘난체"));
    f.setPointSizeF(24);
    f.setBold(true);
    e->setFont(f);
    return e;
}
}  // namespace

int frmLogin::FailedAttempts() { return gFailedAttempts; }
void frmLogin::ResetFailedAttempts() { gFailedAttempts = 0; }

frmLogin::frmLogin(QWidget* parent) : ScreenBase(kOwner, parent) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    setWindowTitle(QStringLiteral("LOGIN"));
    resize(450, 515);
    SetKeyPreview(true);
    SetEnterSendsFirst(true);

    ID = loginBox(this, 51, 243);
    ID->setObjectName(QStringLiteral("ID"));
    PW = loginBox(this, 51, 309);
    PW->setObjectName(QStringLiteral("PW"));
    PW->setEchoMode(QLineEdit::Password);
    PW->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    const int chkX[2] = {42, 230};
    for (int i = 0; i < 2; ++i) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QStringLiteral("chkLoadValue%1").arg(i));
        c->setGeometry(chkX[i], 367, 29, 29);
        c->setFocusPolicy(Qt::NoFocus);
        c->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 25px; height: 25px; }"));
        // Connected to clicked, which setChecked does not emit: Form_Load can restore both boxes
        // without running chkLoadValue_Click.
        QObject::connect(c, &QCheckBox::clicked, this, [this, i] { chkLoadValue_Click(i); });
        m_chk[i] = c;
    }

    lblLogin = new ClickLabel(this);
    lblLogin->setObjectName(QStringLiteral("lblLogin"));
    lblLogin->setGeometry(50, 439, 350, 76);
    lblLogin->onClick = [this] { lblLogin_Click(); };
    SetLoginLabelReady(false);
}

frmLogin::~frmLogin() = default;

void frmLogin::showEvent(QShowEvent* e) {
    // Loaded once per window, before the base class handles the show; a later show keeps what was
    // typed.
    if (!m_loaded) Form_Load();
    ScreenBase::showEvent(e);
}

// Gates sending as well as looks: OnEnterKey tests the label's enabled state, so a label that is
// not ready blocks Enter too.
void frmLogin::SetLoginLabelReady(bool ready) {
    m_labelOpaque = !ready;
    lblLogin->setAutoFillBackground(!ready);
    if (!ready) {
        QPalette p = lblLogin->palette();
        p.setColor(QPalette::Window, VbColor(0x001D242D));
        lblLogin->setPalette(p);
    }
    lblLogin->setCursor(ready ? Qt::PointingHandCursor : Qt::ArrowCursor);
    lblLogin->setEnabled(ready);
}

void frmLogin::Form_Load() {
    m_loaded = true;
    // Centred on the screen.
    resize(450, 515);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    ReadSkinCommon(QStringLiteral("0001.gif"));
    FormRound(this, 85);
    SetLoginLabelReady(false);
    ID->clear();
    PW->clear();
    m_chk[0]->setChecked(false);
    m_chk[1]->setChecked(false);
    // A re-login parses an empty record instead of the stored one; successSteps likewise leaves
    // the stored record unwritten then.
    m_saved = ParseSavedLogin(m_ReLogin ? QString() : ReadSavedLoginRecord());
    m_chk[0]->setChecked(m_saved.remember);
    m_chk[1]->setChecked(m_saved.autoLogin);
}

// Picks one of three starts. A remembered login whose password has a notice waits for typing, even
// with autoLogin set; otherwise autoLogin sends at once; otherwise the label is made ready and the
// user sends.
void frmLogin::OnFirstActivate() {
    if (m_saved.remember) {
        ID->setText(m_saved.id);
        PW->setText(m_saved.password);
    }
    // A saved password that does not open is asked for: an empty one would be sent, refused and
    // counted as a failed attempt.
    m_passwordToType = m_saved.remember && !SavedPasswordNotice(m_saved, false).isEmpty();
    if (m_passwordToType) {
        SetLoginLabelReady(true);
        ShowMessage(SavedPasswordNotice(m_saved, m_saved.autoLogin), this);
        PW->setFocus();
    } else if (m_saved.autoLogin) {
        // The boxes are locked while the automatic login runs, and the label is still not ready
        // from Form_Load; failureSteps releases all three for another try.
        ID->setEnabled(false);
        PW->setEnabled(false);
        WaitMs(100);
        lblLogin_Click();
    } else {
        SetLoginLabelReady(true);
    }
}

// Enter in PW takes the same path as a click. It returns true there even when the label is
// disabled and nothing is sent, and false for any other focus.
bool frmLogin::OnEnterKey(QWidget* focus) {
    if (focus != PW) return false;
    if (lblLogin->isEnabled()) lblLogin_Click();
    return true;
}

// Runs for a click in either direction, so unticking box 1 also leaves box 0 ticked.
void frmLogin::chkLoadValue_Click(int index) {
    // Signing in by itself needs the saved ID and password.
    if (index == 1) m_chk[0]->setChecked(true);
}

// The caller sets gServerBaseUrl before each call, which lets the same method serve the https try
// and the http one.
HttpReply frmLogin::postLogin() {
    const QString url = ServiceUrl(QStringLiteral("/program/logins.php"));
    const QString body = LoginBody(ID->text(), PW->text());
    // Only the logged copy of the body goes through MaskBody; the request below carries it
    // unmasked.
    LogWrite(QStringLiteral("logins() ... ") + url + QLatin1Char('?') + MaskBody(body), QStringLiteral("_WinHttp"));
    HttpReply r = GetWinHttpEx(url, body, true);
    r.text = CollapseBlankLines(r.text);
    LogRequestAfter(QStringLiteral("logins"), r.text);
    return r;
}

void frmLogin::lblLogin_Click() {
    // Returns before anything is sent, so an empty box does not raise the failure count.
    if (m_passwordToType && PW->text().isEmpty()) {
        ShowMessage(SavedPasswordNotice(m_saved, false), this);
        PW->setFocus();
        return;
    }
    QString reply;
    QString secure;  // why the secure connection failed, told beside the failure
    const bool ran = Trap(kOwner, QStringLiteral("lblLogin_Click"), [&] {
        ShowWait();
        const QString host = ServiceHost();
        gServerBaseUrl = LoginBaseUrl(true, host);
        // Tested on the address that came back, not on the true passed in, so the https
        // bookkeeping below follows the scheme really used.
        const bool overTls = gServerBaseUrl.startsWith(QStringLiteral("https://"));
        const HttpReply first = postLogin();
        // Only a 200 signs in: a redirect's or a 5xx's page is no answer, whatever it holds.
        reply = first.page();
        // A host that has answered over https is never asked in the clear again, nor one that
        // has answered in TLS this run.
        if (overTls && first.status > 0) RememberHttpsHost(host);
        // Recorded before the fallback test below, so the answer just received already counts
        // there: a 503 over https marks the host first.
        if (overTls) NoteTlsAnswer(host, first);
        if (MayFallBackToHttp(first, HostAnsweredHttps(host) || HostAnsweredTls(host))) {
            // The http address stays in gServerBaseUrl after this login; the next click starts
            // again from LoginBaseUrl(true, host).
            gServerBaseUrl = LoginBaseUrl(false, host);
            reply = postLogin().page();
        } else if (first.transportFailed && overTls) {
            secure = SecureConnectionFailure(first);
            // Only a non-empty secure text goes on to failureSteps and the user; the other three
            // reasons are written to the log alone.
            const QString why = !secure.isEmpty()         ? secure
                                : HostAnsweredHttps(host) ? QStringLiteral("https로 응답했던 서버입니다")
                                : HostAnsweredTls(host)   ? QStringLiteral("TLS로 응답했던 서버입니다")
                                                          : QStringLiteral("요청이 서버에 닿았을 수 있습니다");
            LogWrite(QStringLiteral("logins() ... https 실패(") + why + QStringLiteral("): http로 다시 보내지 않습니다."),
                     QStringLiteral("_WinHttp"));
        }
    });
    // Outside the trapped block, so the wait display also goes when Trap returns false. In that
    // case neither outcome runs and no failed attempt is counted.
    HideWait();
    if (!ran) return;
    if (IsLoginSuccess(reply))
        successSteps(reply);
    else
        failureSteps(secure);
}

void frmLogin::successSteps(const QString& reply) {
    // From here on a failing step is skipped and the next one runs.
    const auto step = [](const std::function<void()>& f) {
        // Swallows whatever the step throws, without logging it, so each step must cope with an
        // earlier one having been cut short.
        try {
            f();
        } catch (...) {
        }
    };
    frmMainMDI& main = MainWindow();
    if (!m_ReLogin)
        step([&] { WriteSavedLoginRecord(BuildSavedLogin(m_chk[0]->isChecked(), m_chk[1]->isChecked(), ID->text(), PW->text())); });
    step([&] { ApplyLoginStore(reply); });
    step([&] { main.lbl상호()->setText(gStoreName); });
    step([&] { ApplyLoginQrUrl(reply); });
    step([&] { main.SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E); });
    // Copied while the boxes still exist, and before the upgrade step, which may not return.
    gLoginID = ID->text();
    gLoginPassWord = PW->text();
    m_succeeded = true;
    // When it starts an installer the program ends inside it.
    step([&] { MVK_자동_업그레이드(this); });
    step([&] { ApplyLoginRates(reply); });
    step([] { Load_회원등급(); });
    step([] { Load_쿠폰(); });
    step([&] { main.SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E); });
    if (m_ReLogin) {
        step([&] { main.lbl현재작업()->setText(QString()); });
        step([&] { main.lbl상호()->setText(gStoreName); });
        step([&] { main.lbl버전()->setText(QStringLiteral("Qenta v") + gAppVersion); });
        // The shop signed in now may be another: its balance is read at once.
        step([&] { main.RefreshSmsBalance(); });
    } else {
        // One step for all three lines: if show() throws, the balance refresh is skipped too. The
        // flag is set before showing, as StartUp::Main does for the login window.
        step([&] {
            main.m_FirstActivated = true;
            main.show();
            main.RefreshSmsBalance();
        });
    }
    // Reached even when steps above threw, because each exception ends inside its own step.
    close();
}

void frmLogin::failureSteps(const QString& secure) {
    ++gFailedAttempts;
    // A secure connection that failed is said beside it: nothing was sent, and trying again
    // will not help until the service's TLS is mended.
    const QString why = secure.isEmpty() ? QString() : QStringLiteral("\r\n보안 연결에 실패했습니다: ") + secure + QLatin1Char('.');
    // Failures one and two fall through to the retry message; the third ends the program, even
    // when the three were spread over several login windows. The return keeps the boxes from being
    // released again.
    if (gFailedAttempts >= 3) {
        ShowErrorMessage(QStringLiteral("로그인에 3번 실패하여 종료합니다.") + why, this);
        EndProgram();
        return;
    }
    ShowMessage(QStringLiteral("로그인에 실패했습니다.") + why, this);
    // A failed re-login also empties the shop name that the earlier login had set.
    gStoreName.clear();
    if (m_ReLogin)
        if (frmMainMDI* main = MainWindowIfExists()) main->SetLoginSwitch(QStringLiteral("로그인"), 0x00999999);
    // Undoes the lock of the automatic login. The typed text is left in place, so the user can
    // correct it and send again.
    ID->setEnabled(true);
    PW->setEnabled(true);
    SetLoginLabelReady(true);
}
