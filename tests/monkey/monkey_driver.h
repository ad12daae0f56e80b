#pragma once
// The seeded monkey: from a seed, a long run of random actions on what a user sees of the
// program (the main window, the dialog in front, the sign-in window), fed from a timer so that
// it goes on inside every nested loop: inside modal dialogs, where its clicks act, and inside
// waits, where the input filter must drop them. Meanwhile the loopback service treats each
// request at random (chaos mode). What the run holds against the program is checked as it
// goes (monkey_checks.h); each failure keeps the actions that led to it.
//
// The platform delivers a user's input only where events of the window system are read: in the
// main loop, a dialog's loop or a wait; DoEvents leaves it queued. The monkey holds back there
// too, so it never clicks where no user could.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QWindow>
#include <QDir>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>

#include "bulk/ui/frm_batch_register.h"
#include "common/journal_fixture.h"
#include "common/scoped_timeouts.h"
#include "common/test_env.h"
#include "counter/ui/frm_counter.h"
#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/long_run.h"
#include "foundation/ui/screen_base.h"
#include "foundation/ui/service_wait.h"
#include "messaging/sms_sender.h"
#include "monkey/monkey_checks.h"
#include "monkey/monkey_log.h"
#include "platform/ui/click_label.h"
#include "platform/ui/cmd_panel.h"
#include "platform/http_request.h"
#include "platform/mdb_reader.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "service/test_service.h"
#include "startup/ui/frm_login.h"
#include "startup/ui/frm_main_mdi.h"
#include "startup/login_rules.h"
#include "startup/ui/program_end.h"

namespace monkey {

struct Options {
    unsigned seed = 1;
    int seconds = 30;
    int timeoutMs = 1200;     // the client's shortened time-outs for the run
    int spoiledPercent = 30;  // requests the service does not answer at once
    bool trace = false;       // every action and request to stderr as it happens
};

struct Figures {
    int actions = 0;        // every action tried
    int duringWaits = 0;    // tried while a wait dropped input (none may act)
    int insideDialogs = 0;  // tried inside a modal dialog
    int heldBack = 0;       // ticks inside DoEvents, where a user's input stays queued
    int boxes = 0, yes = 0, no = 0, noAnswerSaid = 0;
    int fileAnswers = 0;
    int signIns = 0, restarts = 0, tabletRequests = 0;  // signIns: the sign-in requests
    int requests = 0, dataChanging = 0;
    QMap<QString, int> kinds;
    QMap<QString, int> changesByPath;
};

// A morvek table for the batch registration: new phones, a member's, an empty one, bad points.
class MonkeyAccessFile : public AccessDatabase {
public:
    QStringList tables() const override { return {QStringLiteral("morvek")}; }
    std::optional<AccessTable> readTable(const QString& name) const override {
        if (name.compare(QStringLiteral("morvek"), Qt::CaseInsensitive) != 0) return std::nullopt;
        AccessTable t;
        t.columns = {"id", "phone", "point", "memo"};
        const auto row = [&](const char* phone, const char* points, const char* memo) {
            t.rows.push_back({QStringLiteral("id"), QString::fromUtf8(phone), QString::fromUtf8(points), QString::fromUtf8(memo)});
        };
        row("01090001111", "500", "단골");
        row("01012345678", "0", "");
        row("01090002222", "abc", "메모[1]memo");
        row("", "100", "전화 없음");
        row("01090003333", "-50", "");
        return t;
    }
};

class Monkey {
public:
    Monkey(testsvc::TestService& svc, Options o) : m_svc(svc), m_o(o), m_rng(o.seed) {
        m_log.arm(o.seed);
        m_log.setTrace(o.trace);
        makeFiles();
        m_timeouts.all(o.timeoutMs, o.timeoutMs);
        m_timeouts.sms(o.timeoutMs);
        QGuiApplication::setQuitOnLastWindowClosed(false);
        SetMsgBoxHook([this](const MsgBoxCall& c) { return answerBox(c); });
        SetOpenFileHook([this](const QString& filter) { return answerFile(filter); });
        frm회원_일괄등록::SetFilePicker([this](QWidget*) { return answerFile(QStringLiteral("*.mdb")); });
        SetAccessOpener([](const QString& path, QString* error) -> std::unique_ptr<AccessDatabase> {
            if (path.endsWith(QStringLiteral("morvek.mdb"))) return std::make_unique<MonkeyAccessFile>();
            return OpenAccessReadOnly(path, error, "CP949");
        });
        SetEndProgramHook([this] {
            m_ended = true;
            note(QStringLiteral("the program ends"));
        });
        SetHttpObserver([this](const HttpExchangeNote& n) { observe(n); });
        m_probe = std::make_unique<Probe>(*this);
        qApp->installEventFilter(m_probe.get());
        testsvc::ChaosSettings chaos;
        chaos.seed = o.seed * 7919u + 17u;
        chaos.clientTimeoutMs = o.timeoutMs;
        chaos.spoiledPercent = o.spoiledPercent;
        chaos.tag = [this] { return m_intent.load(); };
        m_svc.setChaos(chaos);
    }

    ~Monkey() {
        m_svc.clearChaos();
        qApp->removeEventFilter(m_probe.get());
        SetHttpObserver(nullptr);
        SetEndProgramHook(nullptr);
        SetAccessOpener(nullptr);
        frm회원_일괄등록::SetFilePicker(nullptr);
        SetOpenFileHook(nullptr);
        SetMsgBoxHook(nullptr);
        QGuiApplication::setQuitOnLastWindowClosed(true);
        m_log.disarm();
    }

    // Acts until the time is up, then closes the dialogs, lets the waits end and returns.
    void Run() {
        QEventLoop loop;
        m_loop = &loop;
        m_base = QThread::currentThread()->loopLevel() + 1;
        m_clock.start();
        schedule();
        loop.exec();
        m_loop = nullptr;
        pullExchanges();
    }

    // Each failure once, with the actions before its first time and how often it came.
    QStringList Violations() const {
        QStringList out;
        for (int i = 0; i < m_violations.size(); ++i)
            out << (m_times[i] > 1 ? QStringLiteral("(%1 times) ").arg(m_times[i]) : QString()) + m_violations[i];
        return out;
    }
    const Figures& Counts() const { return m_figures; }
    QStringList Noticed() const {
        QStringList out;
        for (auto it = m_noticed.cbegin(); it != m_noticed.cend(); ++it)
            out << QStringLiteral("%1 (%2 times, first: %3)").arg(it.key()).arg(it.value().first).arg(it.value().second);
        return out;
    }
    // For each "path?body" the client sent, in order: whether it got the whole answer.
    const QHash<QString, QList<bool>>& ClientAnswers() const { return m_clientAnswers; }
    // A failure found by the caller, reported like the run's own.
    void violation(const QString& what) {
        note(QStringLiteral("VIOLATION ") + what);
        if (const auto it = m_violationAt.constFind(what); it != m_violationAt.cend()) {
            ++m_times[*it];
            return;
        }
        m_violationAt.insert(what, int(m_violations.size()));
        m_times << 1;
        m_violations << QStringLiteral("seed %1, action #%2: %3\n%4").arg(m_o.seed).arg(m_figures.actions).arg(what, m_log.snapshot());
    }

private:
    // Sees every input event that got past the wait's filter: during a wait that drops input,
    // one that reaches a widget of a window that was there before the wait is a failure.
    class Probe : public QObject {
    public:
        explicit Probe(Monkey& m) : m_m(m) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            const QEvent::Type t = e->type();
            if (!InputBlocked()) {
                m_shownDuringWait.clear();
                return false;
            }
            if (t == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
                m_shownDuringWait << static_cast<QWidget*>(o);
            if (!m_m.m_injecting || !o->isWidgetType()) return false;
            if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick &&
                t != QEvent::KeyPress && t != QEvent::InputMethod && t != QEvent::Close)
                return false;
            // A press that a marked control (a long run's stop) passes on to its parents is no
            // longer spontaneous; the filter lets it go, and the parents' handlers only move a window.
            if (t != QEvent::InputMethod && !e->spontaneous()) return false;
            auto* w = static_cast<QWidget*>(o);
            if (ActsDuringWaits(w)) return false;
            for (const QPointer<QWidget>& s : m_shownDuringWait)
                if (s == w->window()) return false;
            static const QMap<int, QString> kinds{{QEvent::MouseButtonPress, "a press"},
                                                  {QEvent::MouseButtonRelease, "a release"},
                                                  {QEvent::MouseButtonDblClick, "a double click"},
                                                  {QEvent::KeyPress, "a key"},
                                                  {QEvent::InputMethod, "input-method text"},
                                                  {QEvent::Close, "a close"}};
            m_m.violation(QStringLiteral("input acted during a wait: %1 reached %2").arg(kinds.value(t), m_m.name(w)));
            return false;
        }

    private:
        Monkey& m_m;
        QList<QPointer<QWidget>> m_shownDuringWait;
    };

    // ---- the timer -------------------------------------------------------------------------
    void schedule() {
        // A fresh single-shot each time: Qt never fires one timer inside its own handler, and
        // the next action must be able to come while this one waits.
        const int ms = 2 + int(m_rng() % 35);
        QTimer::singleShot(ms, &m_anchor, [this] { tick(); });
    }

    void tick() {
        schedule();
        if (InsideDoEvents()) {
            ++m_figures.heldBack;
            return;
        }
        pullExchanges();
        if (!m_stopping && m_clock.elapsed() >= qint64(m_o.seconds) * 1000) {
            m_stopping = true;
            m_stopClock.start();
            note(QStringLiteral("time is up: closing down"));
        }
        if (m_stopping) {
            closeDown();
            return;
        }
        // A user's clicks into a wait are fewer than the ticks of its length.
        if (InputBlocked() && m_rng() % 4 != 0) return;
        if (atTopLevel()) {
            if (++m_topTicks % 150 == 0) checkJournal();
            if (m_ended || !programShown()) {
                restart();
                return;
            }
        }
        act();
    }

    bool atTopLevel() const {
        return QThread::currentThread()->loopLevel() == m_base && WaitDepth() == 0 && !QApplication::activeModalWidget() &&
               !QApplication::activePopupWidget();
    }

    bool programShown() const {
        frmMainMDI* m = MainWindowIfExists();
        return (m && m->isVisible()) || (m_startLogin && m_startLogin->isVisible());
    }

    // ---- starting and ending -----------------------------------------------------------------
    // The program as it starts: a fresh sign-in window, no main window.
    void restart() {
        ++m_figures.restarts;
        note(QStringLiteral("the program starts again"));
        m_ended = false;
        m_plan.clear();
        if (m_startLogin) delete m_startLogin.data();
        DestroyMainWindow();
        testenv::DeleteLaterNow();
        gLoginID.clear();
        gLoginPassWord.clear();
        gStoreName.clear();
        frmLogin::ResetFailedAttempts();
        auto* login = new frmLogin;
        login->setAttribute(Qt::WA_DeleteOnClose);
        login->m_FirstActivated = true;
        m_startLogin = login;
        login->show();
    }

    void closeDown() {
        if (m_stopClock.elapsed() > 180000 && !m_gaveUp) {
            m_gaveUp = true;
            violation(QStringLiteral("the program did not come to rest within three minutes of the end of the run"));
        }
        if (WaitDepth() > 0) {
            // A long run is stopped the user's way: its close control or the logout act now.
            if (LongRun::IsRunning() && MainWindowIfExists() && m_rng() % 8 == 0)
                click(MainWindow().lbl로그아웃(), QStringLiteral("stop the long run"));
            return;
        }
        if (QWidget* p = QApplication::activePopupWidget()) {
            key(p, Qt::Key_Escape, QStringLiteral("close the list"));
            return;
        }
        if (QWidget* m = QApplication::activeModalWidget()) {
            if (m_closing != m) {
                m_closing = m;
                m_closeClock.start();
                m_closeTries = 0;
            }
            ++m_closeTries;
            auto* s = dynamic_cast<ScreenBase*>(m);
            if (m_closeClock.elapsed() > 30000 || m_gaveUp) {
                violation(QStringLiteral("a dialog that its user could not close in 30 s: ") + name(m));
                m->hide();
            } else if (s && s->lblTerminate() && s->lblTerminate()->isVisible() && m_closeTries % 3 != 2) {
                click(s->lblTerminate(), QStringLiteral("close the dialog"));
            } else if (m_closeTries % 3 == 2) {
                closeWindow(m);
            } else {
                key(m, Qt::Key_Escape, QStringLiteral("close the dialog"));
            }
            return;
        }
        if (QThread::currentThread()->loopLevel() != m_base) return;  // a handler still runs below
        m_loop->quit();
    }

    // ---- choosing an action ---------------------------------------------------------------
    QWidget* frontWindow() const {
        if (QWidget* p = QApplication::activePopupWidget()) return p;
        if (QWidget* m = QApplication::activeModalWidget()) return m;
        if (frmMainMDI* main = MainWindowIfExists(); main && main->isVisible()) return main;
        if (m_startLogin && m_startLogin->isVisible()) return m_startLogin;
        return nullptr;
    }

    void act() {
        QWidget* win = frontWindow();
        if (!win) return;
        if (win == QApplication::activePopupWidget()) {
            actOnList(win);
            return;
        }
        if (!m_plan.empty() && m_planWindow == win) {
            auto step = std::move(m_plan.front());
            m_plan.pop_front();
            if (!step()) m_plan.clear();
            return;
        }
        m_plan.clear();
        // The program has ended inside a dialog: its user closes what is left.
        if (m_ended && QApplication::activeModalWidget() == win && m_rng() % 2) {
            closeWindow(win);
            return;
        }
        if (QApplication::activeModalWidget() == win) ++m_figures.insideDialogs;
        const bool login = dynamic_cast<frmLogin*>(win) != nullptr;
        const bool main = win == MainWindowIfExists();
        // A user leaves a dialog sooner or later: its close label and the window's close.
        const bool dialog = !main && !login;
        struct Choice {
            double weight;
            std::function<void()> run;
        };
        const std::vector<Choice> choices{
            {login ? 6.0 : 28.0, [&] { clickFace(win); }},
            {login ? 10.0 : 6.0, [&] { clickLabel(win); }},
            {dialog ? 9.0 : 4.0, [&] { clickCloseLabel(win); }},
            {8.0, [&] { clickButton(win); }},
            {login ? 0.0 : 14.0, [&] { clickGrid(win); }},
            {login ? 0.0 : 6.0, [&] { pickFromList(win); }},
            {16.0, [&] { typeInto(win); }},
            {7.0, [&] { pressKey(win); }},
            {dialog ? 2.0 : 0.1, [&] { closeWindow(win); }},
            {main ? 7.0 : 0.0, [&] { clickBar(); }},
            // The logout most of all while a wait runs (where it must do nothing).
            {main ? (InputBlocked() ? 3.0 : 1.2) : 0.0, [&] { click(MainWindow().lbl로그아웃(), QStringLiteral("logout switch")); }},
            {main ? 0.7 : 0.0, [&] { click(MainWindow().lbl문자내역(), QStringLiteral("SMS history link")); }},
            {main ? 0.1 : 0.0, [&] { click(MainWindow().lblTerminate(), QStringLiteral("exit")); }},
            {main ? 5.0 : 0.0, [&] { planPurchase(win); }},
            {main ? 0.5 : 0.0, [&] { tabletRequest(); }},
            {login ? 45.0 : 0.0, [&] { planSignIn(win); }},
        };
        double total = 0;
        for (const Choice& c : choices) total += c.weight;
        double at = std::uniform_real_distribution<double>(0, total)(m_rng);
        for (const Choice& c : choices) {
            if ((at -= c.weight) < 0 && c.weight > 0) {
                c.run();
                return;
            }
        }
    }

    // ---- the user's input ----------------------------------------------------------------
    // Counts and logs one action; a user's intent begins with it unless a wait drops it.
    void begin(const QString& kind, const QString& what, QWidget* target) {
        ++m_figures.actions;
        ++m_figures.kinds[kind];
        const bool blocked = InputBlocked();
        if (blocked) ++m_figures.duringWaits;
        if (!blocked || (target && ActsDuringWaits(target))) ++m_intent;
        QString state;
        if (WaitDepth() > 0)
            state += QStringLiteral(" wait%1%2").arg(WaitDepth()).arg(blocked ? QString() : QStringLiteral("(bg)"));
        if (QWidget* m = QApplication::activeModalWidget()) state += QStringLiteral(" in ") + name(m);
        m_log.action(QStringLiteral("#%1 %2s intent %3%4: %5")
                         .arg(m_figures.actions)
                         .arg(m_clock.elapsed() / 1000.0, 0, 'f', 1)
                         .arg(m_intent.load())
                         .arg(state, what));
    }
    void note(const QString& what) { m_log.action(QStringLiteral("   · ") + what); }


    template <class F>
    void inject(F&& f) {
        const bool old = m_injecting;
        m_injecting = true;
        f();
        m_injecting = old;
    }

    // The widget a user would hit at local point p of w (nothing when another widget lies over it).
    static QWidget* hitAt(QWidget* w, QPoint p, QPoint* hitLocal) {
        QWidget* win = w->window();
        const QPoint at = w->mapTo(win, p);
        QWidget* top = win->childAt(at);
        if (!top) top = win;
        if (top != w && !w->isAncestorOf(top)) return nullptr;
        *hitLocal = top->mapFrom(win, at);
        return top;
    }

    template <class T>
    QList<T*> reachable(QWidget* win, const std::function<bool(T*)>& keep = {}) {
        QList<T*> out;
        // By dynamic_cast: the program's own widget classes carry no meta-object of their own.
        for (QWidget* child : win->findChildren<QWidget*>()) {
            T* w = dynamic_cast<T*>(child);
            if (!w || !w->isVisible() || w->width() < 3 || w->height() < 3) continue;
            if (keep && !keep(w)) continue;
            QPoint local;
            if (hitAt(w, w->rect().center(), &local)) out << w;
        }
        return out;
    }

    template <class T>
    T* pickOne(const QList<T*>& list) {
        return list.isEmpty() ? nullptr : list[int(m_rng() % unsigned(list.size()))];
    }

    // A click (or double click) as the user makes it at local point p of w.
    void click(QWidget* w, const QString& what, QPoint p = QPoint(-1, -1), bool twice = false) {
        if (!w || !w->isVisible()) return;
        if (p.x() < 0) p = w->rect().center();
        QPoint local;
        QWidget* hit = hitAt(w, p, &local);
        if (!hit) return;
        begin(QStringLiteral("click"),
              (twice ? QStringLiteral("double click ") : QStringLiteral("click ")) + what + QStringLiteral(" [") + name(w) +
                  QLatin1Char(']'),
              hit);
        QPointer<QWidget> guard(hit);
        activate(hit);
        inject([&] {
            QTest::mouseClick(hit, Qt::LeftButton, {}, local);
            if (twice && guard) QTest::mouseDClick(hit, Qt::LeftButton, {}, local);
        });
    }

    void key(QWidget* w, int k, const QString& what, Qt::KeyboardModifiers mods = {}) {
        if (!w) return;
        begin(QStringLiteral("key"), what + QStringLiteral(" → ") + name(w), w);
        activate(w);
        inject([&] { QTest::keyClick(w, Qt::Key(k), mods); });
    }

    // A click makes its window the active one, as the window manager does (no wait stops it).
    static void activate(QWidget* w) {
        if (w && QApplication::activeWindow() != w->window()) QApplication::setActiveWindow(w->window());
    }

    void clickFace(QWidget* win) {
        QList<CmdPanel*> faces = reachable<CmdPanel>(win);
        // Mostly the enabled ones, as a user does; now and then a disabled one.
        QList<CmdPanel*> enabled;
        for (CmdPanel* p : faces)
            if (p->isEnabled()) enabled << p;
        CmdPanel* p = pickOne(!enabled.isEmpty() && m_rng() % 6 != 0 ? enabled : faces);
        if (p) click(p, QStringLiteral("face '%1'").arg(Shorten(p->Caption(), 20)), randomPoint(p));
    }

    // The main window's spots that leave the program (the exit, the minimize) have their own
    // weights, far lower.
    static bool LeavesTheProgram(QLabel* l) {
        frmMainMDI* m = MainWindowIfExists();
        return m && l->window() == m && (l == m->lblTerminate() || l->objectName() == QStringLiteral("lblMinimize"));
    }

    void clickLabel(QWidget* win) {
        // The click labels, and now and then any label with a text (a user tries them too).
        QLabel* l = pickOne(reachable<QLabel>(win, [](QLabel* l) {
            return (dynamic_cast<ClickLabel*>(l) || !l->text().isEmpty()) && !LeavesTheProgram(l);
        }));
        if (l) click(l, QStringLiteral("label '%1'").arg(Shorten(l->text(), 20)));
    }

    void clickCloseLabel(QWidget* win) {
        QLabel* l = pickOne(reachable<QLabel>(win, [](QLabel* l) {
            return l->objectName() == QStringLiteral("lblTerminate") && !LeavesTheProgram(l);
        }));
        if (l) click(l, QStringLiteral("close label"));
    }

    void clickButton(QWidget* win) {
        QAbstractButton* b = pickOne(
            reachable<QAbstractButton>(win, [](QAbstractButton* b) { return !dynamic_cast<CmdPanel*>(b); }));
        if (b) click(b, QStringLiteral("button '%1'").arg(Shorten(b->text(), 20)), randomPoint(b));
    }

    QPoint randomPoint(QWidget* w) {
        const int mx = qMax(1, w->width() / 4), my = qMax(1, w->height() / 4);
        return w->rect().center() + QPoint(int(m_rng() % unsigned(2 * mx)) - mx, int(m_rng() % unsigned(2 * my)) - my);
    }

    void clickGrid(QWidget* win) {
        SpreadGrid* g = pickOne(reachable<SpreadGrid>(win));
        if (!g) return;
        const bool blocked = InputBlocked();
        if (g->MaxRows() == 0 || m_rng() % 10 == 0) {
            // The header row.
            const int col = 1 + int(m_rng() % unsigned(qMax(1, g->MaxCols())));
            if (g->ColHidden(col) || g->ColWidth(col) <= 0) return;
            const int x = g->horizontalHeader()->sectionViewportPosition(col) + g->ColWidth(col) / 2;
            click(g->horizontalHeader()->viewport(), QStringLiteral("grid header col %1").arg(col), QPoint(x, 5));
            return;
        }
        // The "→" and check cells draw a user's eye.
        QList<QPair<int, int>> special, all;
        for (int col = 1; col <= g->MaxCols(); ++col) {
            if (g->ColHidden(col) || g->ColWidth(col) <= 0) continue;
            const bool check = g->ColumnType(col).kind == GridCellKind::CheckBox;
            for (int row = 1; row <= g->MaxRows() && row <= 200; ++row) {
                all << qMakePair(col, row);
                if (check || g->Text(col, row) == QStringLiteral("→")) special << qMakePair(col, row);
            }
        }
        if (all.isEmpty()) return;
        const auto [col, row] = (!special.isEmpty() && m_rng() % 2) ? special[int(m_rng() % unsigned(special.size()))]
                                                                    : all[int(m_rng() % unsigned(all.size()))];
        // Scrolling to a row is the wheel's work: during a wait only the rows in view are there.
        if (!blocked) g->scrollTo(g->model()->index(row - 1, col));
        const QRect cell = g->CellRect(col, row);
        if (!g->viewport()->rect().contains(cell.center())) return;
        click(g->viewport(), QStringLiteral("grid cell (%1, %2) '%3'").arg(col).arg(row).arg(Shorten(g->Text(col, row), 16)),
              cell.center(), m_rng() % 5 == 0);
    }

    void pickFromList(QWidget* win) {
        QComboBox* c = pickOne(reachable<QComboBox>(win));
        if (!c) return;
        if (m_rng() % 2) {
            click(c, QStringLiteral("open the list"));
            return;
        }
        const int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End};
        key(c, keys[m_rng() % 4], QStringLiteral("list key"));
    }

    // An open list: an entry picked with the mouse, or the list closed.
    void actOnList(QWidget* popup) {
        auto* view = popup->findChild<QAbstractItemView*>();
        if (!view || !view->model() || view->model()->rowCount() == 0 || m_rng() % 6 == 0) {
            key(popup, Qt::Key_Escape, QStringLiteral("close the list"));
            return;
        }
        const QModelIndex i = view->model()->index(int(m_rng() % unsigned(view->model()->rowCount())), 0);
        view->scrollTo(i);
        const QRect r = view->visualRect(i);
        if (!view->viewport()->rect().contains(r.center())) return;
        click(view->viewport(), QStringLiteral("list entry '%1'").arg(Shorten(i.data().toString(), 20)), r.center());
    }

    // ---- typing ------------------------------------------------------------------------
    QString hardText() {
        static const QStringList plain{
            "0",           "7",           "500",         "1500",  "10000",    "2147483647",  "2147483648",  "99999999999",
            "-500",        "-1",          "000123",      "abc",   "45OO",     "1e5",         " 12 ",        "&=+%[]",
            "num[1]num",   "]couponname", "%25",         "a&b=c", "phone[",   "01012345678", "01098765432", "01055551234",
            "01077778888", "0101234",     "01090009999", "demo",  "demo1234", "12345",       "2024-01-01",  "x",
        };
        static const QStringList hangul{"김민수", "가", "한글 문자", "ㄱㄴ", "이벤트[공지]", "첫줄\n둘째줄", "쿠폰&적립=100%"};
        switch (m_rng() % 10) {
        case 0: return hangul[int(m_rng() % unsigned(hangul.size()))];
        case 1: {
            QString n;
            for (int i = 0; i < 12; ++i) n += QChar('0' + int(m_rng() % 10));
            return n;
        }
        case 2:
            if (m_rng() % 3 == 0) return QString(6000, QChar(m_rng() % 2 ? 0xAC00 + int(m_rng() % 100) : 'x'));
            [[fallthrough]];
        default: return plain[int(m_rng() % unsigned(plain.size()))];
        }
    }

    void typeInto(QWidget* win) {
        QWidget* box = pickOne(reachable<QWidget>(win, [](QWidget* w) {
            return (dynamic_cast<QLineEdit*>(w) && !dynamic_cast<QAbstractSpinBox*>(w->parentWidget())) ||
                   dynamic_cast<QPlainTextEdit*>(w) || dynamic_cast<QTextEdit*>(w) || dynamic_cast<QAbstractSpinBox*>(w);
        }));
        if (!box) return;
        QWidget* target = box;
        if (auto* e = dynamic_cast<QPlainTextEdit*>(box)) target = e->viewport();
        if (auto* e = dynamic_cast<QTextEdit*>(box)) target = e->viewport();
        click(target, QStringLiteral("box"), randomPoint(target));
        QPointer<QWidget> guard(box);
        if (!guard || !box->isVisible()) return;
        if (m_rng() % 2) key(box, Qt::Key_A, QStringLiteral("select all"), Qt::ControlModifier);
        if (!guard) return;
        typeText(box, hardText());
        if (guard && m_rng() % 4 == 0) key(box, Qt::Key_Return, QStringLiteral("Enter"));
    }

    // Plain ASCII key by key; anything else as an input method's commit or a paste.
    void typeText(QWidget* box, const QString& text) {
        bool ascii = text.size() < 40;
        for (QChar c : text) ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
        const unsigned how = ascii ? m_rng() % 4 : 1 + m_rng() % 3;
        if (how == 0 || (how == 3 && ascii)) {
            begin(QStringLiteral("type"), QStringLiteral("type '%1' → %2").arg(Shorten(text, 40), name(box)), box);
            inject([&] { QTest::keyClicks(box, text); });
        } else if (how == 1) {
            begin(QStringLiteral("type"), QStringLiteral("input method '%1' → %2").arg(Shorten(text, 40), name(box)), box);
            inject([&] {
                QInputMethodEvent e;
                e.setCommitString(text);
                QCoreApplication::sendEvent(box, &e);
            });
        } else {
            QGuiApplication::clipboard()->setText(text);
            key(box, Qt::Key_V, QStringLiteral("paste '%1'").arg(Shorten(text, 40)), Qt::ControlModifier);
        }
    }

    void pressKey(QWidget* win) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != win) focus = win;
        static const int keys[] = {Qt::Key_Return, Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Escape,    Qt::Key_Tab, Qt::Key_Space,
                                   Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_1};
        key(focus, keys[m_rng() % (sizeof keys / sizeof *keys)], QStringLiteral("key"));
    }

    void closeWindow(QWidget* win) {
        begin(QStringLiteral("close"), QStringLiteral("window close ") + name(win), win);
        inject([&] { CloseAsTheWindowManagerDoes(win); });
    }

    // The window manager's close: to the platform window, which hands it on to the widget as
    // the user's (spontaneous) close and hides the window when the widget takes it.
    static void CloseAsTheWindowManagerDoes(QWidget* win) {
        QWindow* handle = win->window()->windowHandle();
        if (!handle) return;
        QCloseEvent e;
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(handle, &e);
    }

    void clickBar() {
        const int i = int(m_rng() % 13);
        click(MainWindow().TopCMD(i), QStringLiteral("command bar %1 '%2'").arg(i).arg(MainWindow().TopCMD(i)->Caption()));
    }

    // A member types a phone on the shop's tablet (the counter's poll brings it up).
    void tabletRequest() {
        static const char* phones[] = {"01012345678", "01055551234", "01090007777"};
        const QString phone = QString::fromLatin1(phones[m_rng() % 3]);
        m_svc.shop().with([&](ShopData& d) {
            d.tabletRequests.push_back({d.newNumber(), QStringLiteral("적립"), phone});
            return 0;
        });
        ++m_figures.tabletRequests;
        note(QStringLiteral("a member asks on the tablet: ") + phone);
    }

    // ---- plans: a user's road, one step a tick (a dialog or another screen ends it) ----------
    void planSignIn(QWidget* win) {
        auto* login = dynamic_cast<frmLogin*>(win);
        if (!login) return;
        QPointer<frmLogin> l(login);
        const bool right = m_rng() % 5 != 0;
        const QString id = right ? QStringLiteral("demo") : hardText(), pw = right ? QStringLiteral("demo1234") : hardText();
        m_planWindow = win;
        m_plan.push_back([=, this] { return l && (click(l->ID, QStringLiteral("sign-in ID")), true); });
        m_plan.push_back(
            [=, this] { return l && (key(l->ID, Qt::Key_A, QStringLiteral("select all"), Qt::ControlModifier), true); });
        m_plan.push_back([=, this] { return l && (typeText(l->ID, id), true); });
        m_plan.push_back([=, this] { return l && (click(l->PW, QStringLiteral("sign-in password")), true); });
        m_plan.push_back(
            [=, this] { return l && (key(l->PW, Qt::Key_A, QStringLiteral("select all"), Qt::ControlModifier), true); });
        m_plan.push_back([=, this] { return l && (typeText(l->PW, pw), true); });
        m_plan.push_back([=, this] {
            if (!l) return false;
            if (m_rng() % 2)
                click(l->lblLogin, QStringLiteral("sign in"));
            else
                key(l->PW, Qt::Key_Return, QStringLiteral("Enter"));
            return true;
        });
    }

    void planPurchase(QWidget* win) {
        auto* c = dynamic_cast<frm적립사용*>(FrontScreen());
        if (!c || c->window() != win) {
            click(MainWindow().TopCMD(0), QStringLiteral("command bar 0 (for a purchase)"));
            return;
        }
        QPointer<frm적립사용> s(c);
        static const char* phones[] = {"01012345678", "01098765432", "01055551234", "01077778888"};
        static const char* amounts[] = {"5000", "10000", "12000", "3000", "0", "99999999999"};
        const QString phone = QString::fromLatin1(phones[m_rng() % 4]);
        const QString amount = QString::fromLatin1(amounts[m_rng() % 6]);
        const bool usePoints = m_rng() % 3 == 0;
        const int confirm = m_rng() % 5 == 0 ? 16 + int(m_rng() % 2) : 18;
        m_planWindow = win;
        const auto typeIn = [this, s](QLineEdit* box, const QString& text) {
            click(box, QStringLiteral("box"));
            if (s && box->isVisible()) key(box, Qt::Key_A, QStringLiteral("select all"), Qt::ControlModifier);
            if (s && box->isVisible()) typeText(box, text);
        };
        m_plan.push_back([=] { return s && (typeIn(s->txt검색어, phone), true); });
        m_plan.push_back([=, this] { return s && (key(s->txt검색어, Qt::Key_Return, QStringLiteral("Enter (search)")), true); });
        // No member on the card (the search failed or found none): the clerk starts over.
        m_plan.push_back([=, this] {
            return s && !s->m_CheckNum.isEmpty() && (click(s->CMD(confirm), QStringLiteral("confirmation mode")), true);
        });
        m_plan.push_back([=] { return s && (typeIn(s->txt입력[0], amount), true); });
        if (usePoints) m_plan.push_back([=] { return s && (typeIn(s->txt입력[4], QStringLiteral("500")), true); });
        m_plan.push_back([=, this] { return s && (click(s->CMD(12), QStringLiteral("complete the purchase")), true); });
    }

    // ---- answers to the program's questions (each a user's intent) -------------------------
    bool answerBox(const MsgBoxCall& c) {
        // The foundation's critical box comes this road too: a day log that cannot be written.
        if (c.kind == MsgBoxKind::OkError && (c.text.contains(QStringLiteral("하루 로그와 계산 일지")) ||
                                              c.text.contains(QStringLiteral("파일을 열기 위한 번호를 취득할 수 없슴니다")))) {
            violation(QStringLiteral("the day log cannot be written: ") + Shorten(c.text));
            return true;
        }
        ++m_figures.boxes;
        ++m_intent;
        if (c.text.contains(roadsNoAnswer())) ++m_figures.noAnswerSaid;
        static const QStringList successes{"성공", "완료"};
        bool success = c.kind != MsgBoxKind::YesNo && !c.text.contains(QStringLiteral("실패")) &&
                       !c.text.contains(QStringLiteral("못했"));
        success = success && std::any_of(successes.begin(), successes.end(), [&](const QString& w) { return c.text.contains(w); });
        if (success && m_lastChangeRefused)
            notice(QStringLiteral("\"%1\" shown after %2").arg(Shorten(c.text, 40), m_lastChange));
        m_lastChangeRefused = false;
        bool answer = true;
        if (c.kind == MsgBoxKind::YesNo) answer = m_rng() % 2;
        if (c.kind == MsgBoxKind::YesNo) ++(answer ? m_figures.yes : m_figures.no);
        m_log.action(QStringLiteral("   box \"%1\" → %2")
                         .arg(Shorten(c.text, 90), c.kind == MsgBoxKind::YesNo ? (answer ? "Yes" : "No") : "OK"));
        return answer;
    }
    static QString roadsNoAnswer() { return QStringLiteral("서버의 응답을 받지 못했습니다"); }

    QString answerFile(const QString& filter) {
        ++m_figures.fileAnswers;
        ++m_intent;
        QString path;
        const bool mdb = filter.contains(QStringLiteral("mdb"));
        switch (m_rng() % 4) {
        case 0: break;  // cancelled
        case 1: path = mdb ? m_dir + QStringLiteral("/morvek.mdb") : m_png; break;
        case 2: path = m_fakePng; break;
        default: path = mdb ? QStringLiteral(QENTA_FIXTURES_DIR "/access/nwind.mdb") : m_png; break;
        }
        m_log.action(QStringLiteral("   file dialog %1 → %2").arg(filter, path.isEmpty() ? QStringLiteral("cancel") : path));
        return path;
    }

    void makeFiles() {
        m_dir = testenv::ProgramFolder() + QStringLiteral("/monkey-files");
        QDir().mkpath(m_dir);
        m_png = m_dir + QStringLiteral("/picture.png");
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor(0x33, 0x99, 0xCC));
        img.save(m_png, "PNG");
        m_fakePng = m_dir + QStringLiteral("/notes.png");
        QFile f(m_fakePng);
        if (f.open(QIODevice::WriteOnly)) f.write("this is a text file, not a picture\n");
        QFile mdb(m_dir + QStringLiteral("/morvek.mdb"));  // exists; the monkey's reader answers
        if (mdb.open(QIODevice::WriteOnly)) mdb.write("x");
    }

    // ---- what the program sends and what the service got ------------------------------
    void observe(const HttpExchangeNote& n) {
        const QString path = PathOf(n.url);
        const QString key = path + QLatin1Char('?') + QString::fromUtf8(n.body);
        if (!n.ended) {
            ++m_figures.requests;
            if (path == QStringLiteral("/program/logins.php")) ++m_figures.signIns;
            const bool changes = IsDataChanging(path);
            if (changes) {
                ++m_figures.dataChanging;
                ++m_figures.changesByPath[path];
            }
            m_log.request(QStringLiteral("#%1 intent %2 %3%4")
                              .arg(n.serial)
                              .arg(m_intent.load())
                              .arg(path, InputBlocked() ? " (inside a wait)" : ""));
            if (changes && InputBlocked())
                violation(QStringLiteral("a data-changing request started while another request waited: ") + path);
            m_pendingAnswers[n.serial] = {key, int(m_clientAnswers[key].size())};
            m_clientAnswers[key] << false;
            return;
        }
        const auto it = m_pendingAnswers.find(n.serial);
        if (it == m_pendingAnswers.end()) return;
        const bool whole = n.failure == HttpRequest::Failure::None && n.status == 200;
        m_clientAnswers[it->second.first][it->second.second] = whole;
        m_pendingAnswers.erase(it);
        if (IsDataChanging(path)) {
            const QString reply = QString::fromUtf8(n.reply).trimmed();
            m_lastChangeRefused = !whole || reply == QStringLiteral("실패");
            m_lastChange = QStringLiteral("%1 (%2)").arg(path, !whole ? QStringLiteral("no whole answer, status %1").arg(n.status)
                                                                      : QStringLiteral("\"%1\"").arg(Shorten(reply, 30)));
        }
    }

    // What the run saw that the screens' own issues cover (no invariant of the run): a success
    // shown after a refusal or no answer, a new record sent again after it was booked unanswered.
    void notice(const QString& what) {
        note(QStringLiteral("NOTICED ") + what);
        if (m_noticed.contains(what)) {
            ++m_noticed[what].first;
            return;
        }
        m_noticed.insert(what, {1, QStringLiteral("seed %1, action #%2").arg(m_o.seed).arg(m_figures.actions)});
    }

    void pullExchanges() {
        const QList<testsvc::Exchange> fresh = m_svc.exchanges(m_seenExchanges);
        m_seenExchanges += fresh.size();
        for (const testsvc::Exchange& x : fresh) {
            m_log.request(QStringLiteral("service got %1 (%2, tag %3)").arg(x.request.path, TreatmentName(x.treatment)).arg(x.tag));
            for (const QString& v : m_checks.take(x)) violation(v);
            if (!MakesSomethingNew(x.request.path)) continue;
            const QString key = x.request.path + QLatin1Char('?') + QString::fromUtf8(x.request.rawBody);
            if (const auto booked = m_bookedUnanswered.constFind(key); booked != m_bookedUnanswered.cend() && *booked != x.tag)
                notice(QStringLiteral("%1 sent again after the shop had booked it without an answer").arg(x.request.path));
            if (x.handled &&
                (x.treatment == testsvc::Treatment::LatePastTimeout || x.treatment == testsvc::Treatment::DropAfterBooking ||
                 x.treatment == testsvc::Treatment::Status500 || x.treatment == testsvc::Treatment::EmptyAfterBooking ||
                 x.treatment == testsvc::Treatment::WarningPage || x.treatment == testsvc::Treatment::FatalPage ||
                 x.treatment == testsvc::Treatment::Redirect))
                m_bookedUnanswered.insert(key, x.tag);
        }
    }

    void checkJournal() {
        pullExchanges();
        const QStringList found = JournalMismatches(ShopBookings(m_svc.exchanges(), m_clientAnswers),
                                                    JournalPurchases(journaltest::FileRows()));
        for (const QString& v : found)
            if (!m_journalSeen.contains(v)) {
                m_journalSeen << v;
                violation(v);
            }
    }

public:
    // A short name of a widget for the logs: its screen, its command number or caption.
    QString name(QWidget* w) const {
        if (!w) return QStringLiteral("-");
        QString screen;
        for (QWidget* p = w; p; p = p->parentWidget())
            if (auto* s = dynamic_cast<ScreenBase*>(p)) {
                screen = s->ScreenName();
                if (auto* c = dynamic_cast<CmdPanel*>(w))
                    for (int i : s->CmdIndexes())
                        if (s->CMD(i) == c) return screen + QStringLiteral(" CMD(%1)").arg(i);
                break;
            }
        QString own = w->objectName();
        if (own.isEmpty()) own = QString::fromLatin1(w->metaObject()->className());
        return screen.isEmpty() ? own : screen + QStringLiteral(" › ") + own;
    }

private:
    testsvc::TestService& m_svc;
    Options m_o;
    testenv::ScopedTimeouts m_timeouts;
    std::mt19937 m_rng;
    ActionLog m_log;
    Figures m_figures;
    QStringList m_violations;
    QMap<QString, QPair<int, QString>> m_noticed;  // what → times, where first
    QHash<QString, qint64> m_bookedUnanswered;     // new records booked without an answer → their tag
    QString m_lastChange;
    bool m_lastChangeRefused = false;
    QList<int> m_times;
    QHash<QString, int> m_violationAt;
    QSet<QString> m_journalSeen;
    RequestChecks m_checks;
    qsizetype m_seenExchanges = 0;
    std::atomic<qint64> m_intent{0};
    QHash<QString, QList<bool>> m_clientAnswers;
    std::map<quint64, std::pair<QString, int>> m_pendingAnswers;
    std::unique_ptr<Probe> m_probe;
    bool m_injecting = false;
    QObject m_anchor;
    QEventLoop* m_loop = nullptr;
    int m_base = 0;
    QElapsedTimer m_clock, m_stopClock, m_closeClock;
    QPointer<QWidget> m_closing;
    bool m_stopping = false, m_gaveUp = false, m_ended = false;
    int m_closeTries = 0;
    int m_topTicks = 0;
    QPointer<frmLogin> m_startLogin;
    std::deque<std::function<bool()>> m_plan;
    QPointer<QWidget> m_planWindow;
    QString m_dir, m_png, m_fakePng;
};

}  // namespace monkey
