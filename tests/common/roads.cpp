/*
 * Drives screens through scripted service behaviour and checks what they say, send and keep. Each
 * walker sets up the service's answer for one path, opens a screen through the case's callback,
 * presses or saves, then compares the message boxes and the recorded requests with what that
 * answer should lead to. Findings go both to gtest, at the point of failure, and to a figures
 * struct that adds up over the cases; the plural functions loop, print the totals and check them.
 * The service's replies, faults and request log are shared between cases, so the order of setting,
 * opening, counting and clearing matters throughout.
 */
#include "common/roads.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "common/test_env.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_winhttp.h"
#include "foundation/typed_input.h"
#include "platform/ui/click_label.h"
#include "platform/ui/cmd_panel.h"
#include "platform/ui/spread_grid.h"
#include "service/sample_shop.h"
#include "startup/ui/frm_main_mdi.h"
#include "startup/login_rules.h"
#include "startup/ui/program_end.h"

namespace roads {
namespace {

// Everything a user could press while the answer is held back; the count of what was tried.
int Interfere(const QPointer<ScreenBase>& s) {
    // Counts attempts, whether or not they had an effect; the caller uses it to know that the wait
    // was really disturbed.
    int n = 0;
    // Missing or hidden widgets are passed over uncounted, so a screen with nothing to press
    // yields 0 and not a false sign of activity.
    const auto click = [&n](QWidget* w) {
        if (!w || !w->isVisible()) return;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        ++n;
    };
    // The screen may be destroyed by any of these presses, which is why it is asked for again
    // before each later group.
    if (s) {
        // All targets are collected as guarded pointers before the first click. A click may delete
        // widgets, and a list of raw pointers would then dangle.
        QList<QPointer<QWidget>> faces;
        for (CmdPanel* p : s->findChildren<CmdPanel*>()) faces << p;
        QList<QPointer<SpreadGrid>> grids;
        for (SpreadGrid* g : s->findChildren<SpreadGrid*>()) grids << g;
        for (const QPointer<QWidget>& p : faces) click(p);
        for (const QPointer<SpreadGrid>& g : grids) {
            // Without a first row there is no cell (1, 1) to aim at.
            if (!g || !g->isVisible() || g->MaxRows() < 1) continue;
            const QPoint at = g->CellRect(1, 1).center();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
            // The single click may already have taken the grid away, hence the second look at the
            // pointer.
            if (g) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
            n += 2;
        }
        if (s) click(s->lblTerminate());
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_1}) {
            if (!s) break;
            // Focus is looked up for each key, as the key before may have moved it or closed
            // something. With no focus widget the screen itself gets the key.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : s.data(), k);
            ++n;
        }
        if (s) {
            QWidget* focus = QApplication::focusWidget();
            // Alt+S, so that a keyboard shortcut is tried as well as the plain keys.
            QTest::keyClick(focus ? focus : s.data(), Qt::Key_S, Qt::AltModifier);
            ++n;
        }
        QList<QPointer<QLineEdit>> boxes;
        if (s)
            for (QLineEdit* b : s->findChildren<QLineEdit*>()) boxes << b;
        for (const QPointer<QLineEdit>& b : boxes) {
            // Only boxes a user could change are tried; the caller compares the texts of all boxes
            // before and after.
            if (!b || !b->isVisible() || !b->isEnabled() || b->isReadOnly()) continue;
            testenv::DropTextAsTheUserDoes(b, QStringLiteral("9"));
            ++n;
        }
        // Closing comes last among the screen's own trials, since a screen that does close leaves
        // nothing further to try on it.
        if (s && s->isVisible()) {
            testenv::CloseAsTheUserDoes(s);
            ++n;
        }
    }
    // Done even when the screen is gone. A main window that was never shown is skipped, so these
    // clicks need one like SignedInMainWindow puts up.
    if (frmMainMDI* m = MainWindowIfExists(); m && m->isVisible()) {
        for (int i = 0; i < 13; ++i) click(m->TopCMD(i));
        click(m->lbl문자내역());
        click(m->lbl로그아웃());
        click(m->lblTerminate());
    }
    return n;
}

// Joins the boxes into one text, used both for searching and for failure messages; no box shown
// gives an empty text.
QString Shown(const ScopedMsgBoxAnswers& boxes) { return boxes.shown.join(QStringLiteral(" | ")); }
}  // namespace

// The interference runs inside the callback given to HoldFirstReply, while the command's answer is
// still held back. Counts and box texts are taken there just before and just after it, so any
// difference comes from the interference and not from the command. A screen that does not open
// ends this case only; the missing count then fails ExpectNothingActed.
void WalkWaitRoad(testsvc::TestService& svc, const WaitCase& c, WaitFigures& figures) {
    SCOPED_TRACE(c.name.toStdString());
    const QPointer<ScreenBase> s = c.open();
    ASSERT_TRUE(s) << "the screen did not open";
    // A case without an answer of its own gets what the sample shop would say.
    const testsvc::Handler answer = c.answer ? c.answer : [&svc](const testsvc::Request& r) { return svc.shop().handle(r); };
    // Written by the callback below through references and read once the press is over. If the
    // callback never runs they stay false and 0, and that is reported as not held.
    bool held = false;
    int before = 0, during = 0, tried = 0;
    // What the boxes hold when the wait begins: nothing typed or dropped during it changes them.
    QStringList boxesBefore, boxesAfter;
    // A screen destroyed during the wait gives an empty list, which differs from the first one if
    // it had any boxes.
    const auto boxTexts = [&s] {
        QStringList texts;
        if (s)
            for (const QLineEdit* b : s->findChildren<QLineEdit*>()) texts << b->text();
        return texts;
    };
    testsvc::HoldFirstReply(
        svc, c.path,
        [&] {
            held = true;
            // Requests sent by the opening or logged before the hold are in both counts and cancel
            // out.
            before = int(svc.requests().size());
            boxesBefore = boxTexts();
            tried = Interfere(s);
            boxesAfter = boxTexts();
            during = int(svc.requests().size());
        },
        answer);
    c.press(*s);
    // Posted events and deferred deletions are worked off first, so the checks and c.after see the
    // settled state.
    QCoreApplication::processEvents();
    testenv::DeleteLaterNow();
    if (!held) ++figures.notHeld;
    EXPECT_TRUE(held) << "the command sent nothing to " << c.path.toStdString();
    figures.interferences += tried;
    // A wait in which nothing could be pressed would pass with 0 extra requests and prove nothing,
    // so it is a failure of its own.
    if (held && tried == 0) ++figures.untouched;
    EXPECT_TRUE(!held || tried > 0) << "nothing was clicked inside the wait";
    figures.extraRequests += during - before;
    EXPECT_EQ(during, before) << "requests went out during the wait";
    EXPECT_EQ(boxesAfter, boxesBefore) << "a box changed during the wait";
    // May be handed null, when the press or the interference closed the screen.
    if (c.after) c.after(s.data());
    ++figures.cases;
}

// The switch has no default, which lets the compiler warn when a new answer has no name; "?" is
// left for values outside the enum.
const char* OutcomeAnswerName(OutcomeAnswer a) {
    switch (a) {
    case OutcomeAnswer::Late: return "late past the time-out";
    case OutcomeAnswer::NoWord: return "200 without a success word";
    case OutcomeAnswer::Refused: return "\"실패\"";
    case OutcomeAnswer::EmptyAfterBooking: return "empty 200 after booking";
    case OutcomeAnswer::WarningPage: return "warning page after booking";
    case OutcomeAnswer::Status413: return "413";
    case OutcomeAnswer::Status500: return "500 holding the success words";
    case OutcomeAnswer::Redirect307: return "307 after booking";
    case OutcomeAnswer::Redirect301: return "301 after booking";
    case OutcomeAnswer::Redirect302: return "302 after booking";
    case OutcomeAnswer::Redirect303: return "303 after booking";
    case OutcomeAnswer::Redirect308: return "308 after booking";
    case OutcomeAnswer::FatalPageAfterBooking: return "fatal error page after booking";
    case OutcomeAnswer::FatalPageUnbooked: return "fatal error page, nothing booked";
    case OutcomeAnswer::StackPage: return "another stack's error page after booking";
    }
    return "?";
}

namespace {
// The one request under test waits this long per phase; every other request keeps its own.
constexpr int kLateTimeoutMs = 700;

// The late answer's short time-out, for the one path, put back when the case ends.
class PathTimeout {
public:
    // The former time-out is read in the initialiser list, before the body sets the new one; the
    // other way round the destructor would put back the short value.
    PathTimeout(const QString& path, int ms) : m_path(path), m_before(WinHttpPathTimeoutMs(path)) {
        SetWinHttpPathTimeout(path, ms);
    }
    ~PathTimeout() { SetWinHttpPathTimeout(m_path, m_before); }
    PathTimeout(const PathTimeout&) = delete;
    PathTimeout& operator=(const PathTimeout&) = delete;

private:
    QString m_path;
    int m_before;
};

// An empty word is skipped because contains() is true of it for any text. An empty word list
// therefore gives false.
bool ShowsAny(const ScopedMsgBoxAnswers& boxes, const QStringList& words) {
    for (const QString& shown : boxes.shown)
        for (const QString& word : words)
            if (!word.isEmpty() && shown.contains(word)) return true;
    return false;
}
}  // namespace

// Plays each outcome answer to the same change and checks three things: what the user was told,
// whether the form stayed where it had to, and how many bookings the shop holds afterwards. What
// is told and what is booked are tracked apart, since a change may be booked though its answer
// does not say so.
void WalkOutcomeRoad(testsvc::TestService& svc, const OutcomeCase& c, OutcomeFigures& figures) {
    // The case must decide this openly, because the expectation for an answer without a word
    // depends on it. Returning here also leaves the case count short, which ExpectOutcomesSaid
    // notices.
    if (c.word == kWordUnstated) {
        ADD_FAILURE() << c.name.toStdString() << ": the case names neither the endpoint's word nor kNoWord";
        return;
    }
    const bool named = c.word != kNoWord;
    const auto again = c.pressAgain ? c.pressAgain : c.press;
    // Unless the case has its own measure, a form is kept when its screen still exists and is
    // visible.
    const auto kept = c.kept ? c.kept : [](ScreenBase* s) { return s && s->isVisible(); };
    // The two unknown texts are in this list too, so a success reported as unknown also counts as
    // told as failed.
    const QStringList failed = QStringList(c.failureTexts)
                               << kNoAnswer << kAnswerTellsNothing << RetryLaterText() << QStringLiteral("실패");
    // Where no word is named, or the screen shows a text without it as written, every stack's
    // page is walked; elsewhere the first stands for them (the word decides there).
    const int stackPages = !named || c.showsReplyText ? int(std::size(testsvc::kStackPages)) : 1;
    // The cast relies on the enum running from 0 without gaps up to kOutcomeAnswers - 1.
    for (int i = 0; i < kOutcomeAnswers; ++i) {
        const auto answer = OutcomeAnswer(i);
        // Counted once per answer, outside the page loop, so the total does not depend on how many
        // stack pages are walked.
        ++figures.cases;
        for (int page = 0; page < (answer == OutcomeAnswer::StackPage ? stackPages : 1); ++page) {
            const QString pageName = answer == OutcomeAnswer::StackPage
                                         ? QStringLiteral(" (") + QString::fromUtf8(testsvc::kStackPages[page].name) + ')'
                                         : QString();
            SCOPED_TRACE((c.name + QStringLiteral(": ") + QString::fromUtf8(OutcomeAnswerName(answer)) + pageName).toStdString());
            // Cleared at the start as well as at the end: a screen that does not open leaves this
            // function early, with its script still set.
            svc.clearReplies();
            svc.clearFaults();
            // Filled only for the late answer. It ends with this pass of the loop, so the path has
            // its former time-out back before the next answer.
            std::optional<PathTimeout> late;
            // What the answer should tell: done, refused (the form kept) or unknown (said, and the
            // press again books nothing more).
            enum class Told { Done, Refused, Unknown } told = Told::Unknown;
            // The starting point is an unknown outcome of a change that was booked; the branches
            // below change only what differs from that.
            bool books = true;
            switch (answer) {
            case OutcomeAnswer::Late:
                late.emplace(c.path, kLateTimeoutMs);
                // 700 + 900 = 1600 ms, so the reply comes 900 ms after a 700 ms wait has run out.
                svc.setFaultDelayMs(kLateTimeoutMs + 900);
                svc.setFault(c.path, testsvc::Fault::DelayPastTimeout, -1);
                break;
            case OutcomeAnswer::NoWord:
                svc.setFault(c.path, testsvc::Fault::NoWord);
                // With no word named, an answer without one is a success. With a word named, a
                // screen that shows the reply's text treats it as a refusal, and others cannot
                // tell. books stays true in all three, so one booking is expected even where the
                // user is told of a refusal.
                told = !named ? Told::Done : c.showsReplyText ? Told::Refused : Told::Unknown;
                break;
            case OutcomeAnswer::Refused:
                svc.setReply(c.path, testsvc::Reply::text(QStringLiteral("실패")));
                told = Told::Refused;
                books = false;
                break;
            case OutcomeAnswer::EmptyAfterBooking: svc.setFault(c.path, testsvc::Fault::EmptyBody); break;
            case OutcomeAnswer::WarningPage: svc.setFault(c.path, testsvc::Fault::WarningPage); break;
            case OutcomeAnswer::Status413:
                svc.setFault(c.path, testsvc::Fault::Status413);
                told = Told::Refused;
                books = false;
                break;
            case OutcomeAnswer::Status500:
                // The body is full of success words and only the status speaks against them, so a
                // screen that searches the text before looking at the status is caught.
                svc.setReply(c.path, testsvc::Reply::text(QStringLiteral("성공 완료 전송완료 구매완료 등록완료!"), 500));
                books = false;
                break;
            // A page may book and then redirect: unknown, and the redirect is never followed.
            case OutcomeAnswer::Redirect307: svc.setFault(c.path, testsvc::Fault::Redirect307); break;
            case OutcomeAnswer::Redirect301: svc.setFault(c.path, testsvc::Fault::Redirect301); break;
            case OutcomeAnswer::Redirect302: svc.setFault(c.path, testsvc::Fault::Redirect302); break;
            case OutcomeAnswer::Redirect303: svc.setFault(c.path, testsvc::Fault::Redirect303); break;
            case OutcomeAnswer::Redirect308: svc.setFault(c.path, testsvc::Fault::Redirect308); break;
            case OutcomeAnswer::FatalPageAfterBooking: svc.setFault(c.path, testsvc::Fault::FatalPage); break;
            // Nothing was booked, yet nothing tells the client so: never done.
            case OutcomeAnswer::FatalPageUnbooked:
                svc.setFault(c.path, testsvc::Fault::FatalPageUnbooked);
                books = false;
                break;
            case OutcomeAnswer::StackPage:
                svc.setFaultPage(QByteArray(testsvc::kStackPages[page].body));
                svc.setFault(c.path, testsvc::Fault::Page);
                // A screen that shows a text as the service wrote it shows a plain message so too.
                if (c.showsReplyText && !testsvc::kStackPages[page].html) told = Told::Refused;
                ++figures.stackPages;
                break;
            }
            // Taken before the opening, so any request to the redirect's target in this whole pass
            // counts.
            const int rePostsBefore = svc.count(testsvc::RedirectTarget(c.path));
            // Set up before the screen opens, so that boxes raised by the opening are recorded
            // too.
            ScopedMsgBoxAnswers boxes(true);
            const QPointer<ScreenBase> s = c.open();
            ASSERT_TRUE(s);
            // After the opening: a case's measure may look at the record the opening made ready.
            const int before = c.bookings(svc);
            // Counted after the opening, whose own read of the list must not pass for the read
            // after the change.
            const int reads = c.listRead.isEmpty() ? 0 : svc.count(c.listRead);
            c.press(*s);
            // These three are settled before the second press further down, whose boxes would
            // otherwise mix with the first answer's.
            const bool saidUnknown = Shown(boxes).contains(kNoAnswer) || Shown(boxes).contains(kAnswerTellsNothing);
            const bool saidDone = ShowsAny(boxes, c.successTexts);
            const bool saidFailed = ShowsAny(boxes, failed);
            switch (told) {
            case Told::Done: {
                // A screen without a done text of its own says nothing of a failure.
                const bool done = (c.successTexts.isEmpty() || saidDone) && !saidFailed;
                if (!done) ++figures.doneToldAsFailed;
                EXPECT_TRUE(done) << "shown: " << Shown(boxes).toStdString();
                break;
            }
            case Told::Refused: {
                // A text shown as the service wrote it is no failure text of the screen's own.
                const bool shownAsWritten = c.showsReplyText &&
                                            (answer == OutcomeAnswer::NoWord || answer == OutcomeAnswer::StackPage);
                // Taken as success in two ways: a success text was shown, or the case lists
                // failure texts of its own and no failure text appeared. For a case that lists
                // none, silence alone is not held against the screen.
                const bool asDone = saidDone || (!c.failureTexts.isEmpty() && !saidFailed && !shownAsWritten);
                if (asDone) ++figures.refusalsShownAsSuccess;
                EXPECT_FALSE(asDone) << "shown: " << Shown(boxes).toStdString();
                EXPECT_FALSE(saidUnknown) << "a refusal told as unknown: " << Shown(boxes).toStdString();
                if (shownAsWritten) {
                    // For a page, the first 20 characters are enough to recognise it; the cut is
                    // made after decoding, so it never splits a character.
                    const QString written = answer == OutcomeAnswer::NoWord
                                                ? QString::fromLatin1(testsvc::kNoWordBody)
                                                : QString::fromUtf8(testsvc::kStackPages[page].body).left(20);
                    EXPECT_TRUE(Shown(boxes).contains(written))
                        << "not shown as the service wrote it: " << Shown(boxes).toStdString();
                }
                // The screen may be gone by now, so a case's own measure has to cope with null.
                const bool isKept = kept(s.data());
                if (!isKept) ++figures.formsNotKept;
                EXPECT_TRUE(isKept) << "the form went after a refusal";
                break;
            }
            case Told::Unknown: {
                // Both halves are needed: a box that says unknown beside another that says done
                // still misleads the user.
                if (!saidUnknown || saidDone) ++figures.unknownNotSaid;
                EXPECT_TRUE(saidUnknown && !saidDone) << "shown: " << Shown(boxes).toStdString();
                // It says where to look; nothing in it invites the same change again.
                for (const QString& said : boxes.shown) {
                    if (said.contains(kNoAnswer) || said.contains(kAnswerTellsNothing)) {
                        // The stem without its ending, so that it matches various forms of asking
                        // to save again.
                        EXPECT_FALSE(said.contains(QStringLiteral("다시 저장하"))) << "said: " << said.toStdString();
                    }
                }
                // The list shows what the shop holds now.
                if (!c.listRead.isEmpty()) {
                    // Needs a read beyond those made by the opening.
                    const bool read = svc.count(c.listRead) > reads;
                    if (!read) ++figures.listsNotReadAgain;
                    EXPECT_TRUE(read) << "the list " << c.listRead.toStdString() << " was not read again";
                }
                // Nothing the screen then invites books the same change again.
                if (books && s && s->isVisible()) again(*s);
                break;
            }
            }
            testenv::DeleteLaterNow();
            // An answer after booking leaves exactly one booking; one the shop never ran leaves none
            // (or one request, where a case counts requests).
            const int booked = c.bookings(svc) - before;
            if (booked > 1) ++figures.doubleBookings;
            if (books)
                EXPECT_EQ(booked, 1) << "booked " << booked << " times; shown: " << Shown(boxes).toStdString();
            else
                EXPECT_LE(booked, 1) << "booked " << booked << " times; shown: " << Shown(boxes).toStdString();
            // The change must not arrive a second time at the address a redirect names.
            const int rePosts = svc.count(testsvc::RedirectTarget(c.path)) - rePostsBefore;
            figures.rePosts += rePosts;
            EXPECT_EQ(rePosts, 0) << "posted again where the redirect pointed";
            svc.clearFaults();
            svc.clearReplies();
        }
    }
}

// Besides the zeros, the number of cases is checked: a case cut short by an ASSERT never reaches
// its count, and would otherwise pass unseen. The interferences are printed only.
void ExpectNothingActed(const WaitFigures& f, int cases, const char* what) {
    std::printf("%s wait road: %d cases, %d interferences, %d extra requests\n", what, f.cases, f.interferences, f.extraRequests);
    EXPECT_EQ(f.cases, cases) << "cases walked to the end";
    EXPECT_EQ(f.extraRequests, 0);
    EXPECT_EQ(f.notHeld, 0);
    EXPECT_EQ(f.untouched, 0) << "waits inside which nothing was clicked";
}

// Each case must have met every answer, so 2 cases need 2 * kOutcomeAnswers counts. The stack
// pages are printed without a check, as their number varies with the cases.
void ExpectOutcomesSaid(const OutcomeFigures& f, int cases, const char* what) {
    std::printf("%s outcome road: %d cases (%d stack pages), %d double bookings, %d done told as failed, %d refusals shown "
                "as success, %d unknown not said, %d lists not read again, %d forms not kept, %d re-posts\n",
                what, f.cases, f.stackPages, f.doubleBookings, f.doneToldAsFailed, f.refusalsShownAsSuccess, f.unknownNotSaid,
                f.listsNotReadAgain, f.formsNotKept, f.rePosts);
    EXPECT_EQ(f.cases, kOutcomeAnswers * cases);
    EXPECT_EQ(f.doubleBookings, 0);
    EXPECT_EQ(f.doneToldAsFailed, 0);
    EXPECT_EQ(f.formsNotKept, 0);
    EXPECT_EQ(f.rePosts, 0);
    EXPECT_EQ(f.refusalsShownAsSuccess, 0);
    EXPECT_EQ(f.unknownNotSaid, 0);
    EXPECT_EQ(f.listsNotReadAgain, 0);
}

WaitFigures WalkWaitRoads(testsvc::TestService& svc, const std::vector<WaitCase>& cases, const char* road) {
    WaitFigures figures;
    for (const WaitCase& c : cases) WalkWaitRoad(svc, c, figures);
    ExpectNothingActed(figures, int(cases.size()), road);
    return figures;
}

// afterEach is optional and runs after each case, also one that was cut short, and before the
// totals are checked.
OutcomeFigures WalkOutcomeRoads(testsvc::TestService& svc, const std::vector<OutcomeCase>& cases, const char* road,
                                const std::function<void(const OutcomeCase&)>& afterEach) {
    OutcomeFigures figures;
    for (const OutcomeCase& c : cases) {
        WalkOutcomeRoad(svc, c, figures);
        if (afterEach) afterEach(c);
    }
    ExpectOutcomesSaid(figures, int(cases.size()), road);
    return figures;
}

SignedInMainWindow::SignedInMainWindow() {
    // Set before the window exists, so that a press which leads to ending the program becomes a
    // test failure.
    SetEndProgramHook([] { ADD_FAILURE() << "the program was ended"; });
    frmMainMDI& m = MainWindow();
    // Interfere clicks the main window only when it is visible.
    m.show();
    m.SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);
}

SignedInMainWindow::~SignedInMainWindow() {
    // The hook goes first, so that nothing done while the window is destroyed can be reported as
    // the program ending.
    SetEndProgramHook(nullptr);
    DestroyMainWindow();
}

// The lengths are given by hand because of the last text: without its 7 the array would end at the
// NUL in the middle.
QList<QByteArray> BrokenTexts() {
    return {QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD(\xEA\xB9\x80", 13),  // "���(김"
            QByteArray("\xB1\xE8\xB9\xCE\xBC\xF6"),                               // 김민수 in cp949
            QByteArray("\xEA\xB9\x80\x00\xEB\xAF\xBC", 7)};                       // 김 NUL 민
}

// The length is needed here as well; without it the array would be empty.
QByteArray WhollyUnreadable() { return QByteArray("\x00\x00", 2); }

QString ReadableRestOf(const QByteArray& bytes, const QString& orElse) {
    QString rest;
    for (const QChar c : QString::fromUtf8(bytes))
        if (DecodedCleanly(QString(c))) rest += c;
    return rest.isEmpty() ? orElse : rest;
}

// The replacement is made in the bytes of the finished reply, since the new bytes need not be
// valid UTF-8. The shop's own record stays as it was. Every occurrence of the text is replaced,
// and a reply without it goes out unchanged. The handler keeps a reference to svc, which must
// outlive it.
void SpoilText(testsvc::TestService& svc, const QString& path, const QString& text, const QByteArray& bytes) {
    svc.setHandler(path, [&svc, from = text.toUtf8(), bytes](const testsvc::Request& r) {
        testsvc::Reply reply = svc.shop().handle(r);
        reply.body.replace(from, bytes);
        return reply;
    });
}

namespace {
// Two saves are walked. The first, with the spoilt text untouched, must send nothing unreadable
// and must name the box; the second, after the user has retyped it, must go out with the typed
// text.
void WalkUnreadableRoad(testsvc::TestService& svc, const UnreadableCase& c, const QByteArray& bytes, UnreadableFigures& f) {
    SCOPED_TRACE((c.name + QStringLiteral(": ") + QString::fromLatin1(bytes.toHex())).toStdString());
    // A full copy of the shop's data, because the second save really changes the record.
    const ShopData kept = svc.shop().with([](const ShopData& d) { return d; });
    SpoilText(svc, c.readPath, c.text, bytes);
    // Emptied before the opening, so the check below proves that this screen read the spoilt
    // record.
    svc.clearRequests();
    ScopedMsgBoxAnswers boxes(true);
    const QPointer<ScreenBase> s = c.open();
    ASSERT_TRUE(s);
    ASSERT_GT(svc.count(c.readPath), 0) << "the record was not read";
    c.save(*s);
    bool unreadable = false;
    // Every field of every save is looked at. No save at all also passes this check; the refusal
    // text is asked for separately.
    for (const testsvc::Request& r : svc.requests(c.savePath))
        for (const auto& [field, value] : r.fields)
            if (!DecodedCleanly(value)) unreadable = true;
    if (unreadable) ++f.sentUnreadable;
    EXPECT_FALSE(unreadable) << "sent: " << svc.lastRequest(c.savePath).rawBody.toStdString();
    // Compares whole boxes, not parts of them, so the refusal must name the right box word for
    // word.
    const bool said = boxes.shown.contains(ReadBackTexts::UndecodedRefusal(c.box));
    if (!said) ++f.notSaid;
    EXPECT_TRUE(said) << "shown: " << Shown(boxes).toStdString();
    if (c.typeInto && s) {
        // Typed anew by the user as exactly the readable rest of what came (the whole text when
        // nothing of it was readable): the user's text goes.
        const QString typed = ReadableRestOf(bytes, c.text);
        testenv::TypeOver(c.typeInto(*s), typed);
        // Drops the first save's requests, so that only the second can count as sent.
        svc.clearRequests();
        c.save(*s);
        bool sent = false;
        for (const testsvc::Request& r : svc.requests(c.savePath))
            for (const auto& [field, value] : r.fields) {
                EXPECT_TRUE(DecodedCleanly(value)) << field.toStdString();
                // contains() and not equality, as a field may carry other text around what was
                // typed.
                if (value.contains(typed)) sent = true;
            }
        if (!sent) ++f.retypedNotSent;
        EXPECT_TRUE(sent) << "retyped, shown: " << Shown(boxes).toStdString();
        // The record as it was, for the next form to spoil.
        svc.shop().with([&kept](ShopData& d) { d = kept; });
    }
    if (c.close && s && s->isVisible()) testenv::CloseAsTheUserDoes(s);
    testenv::DeleteLaterNow();
    svc.clearReplies();
    ++f.cases;
}
}  // namespace

UnreadableFigures WalkUnreadableRoads(testsvc::TestService& svc, const std::vector<UnreadableCase>& cases, const char* road) {
    UnreadableFigures f;
    // Three broken texts and the unreadable one make 4 forms, so 2 cases are walked 8 times.
    const QList<QByteArray> forms = BrokenTexts() << WhollyUnreadable();
    for (const UnreadableCase& c : cases)
        for (const QByteArray& bytes : forms) WalkUnreadableRoad(svc, c, bytes, f);
    std::printf("%s unreadable road: %d cases, %d saves sent an unreadable text, %d boxes not named, %d retyped boxes not "
                "sent\n",
                road, f.cases, f.sentUnreadable, f.notSaid, f.retypedNotSent);
    EXPECT_EQ(f.cases, int(cases.size()) * int(forms.size()));
    return f;
}

// Open screens are unloaded and their deferred deletions carried out before the opener runs, so it
// cannot come upon a screen left from an earlier case. The opener is copied into the result and
// may outlive the caller's.
std::function<ScreenBase*()> Afresh(std::function<ScreenBase*()> open) {
    return [open] {
        MainWindow().UnloadScreens();
        testenv::DeleteLaterNow();
        return open();
    };
}

// Searches the children of w, not w itself, for a case-sensitive part of their text. Visibility is
// not asked, so text in a hidden child counts as shown: for a failed read, that is the stricter
// test.
bool ScreenShows(const QWidget* w, const QString& text) {
    if (!w) return false;
    const auto has = [&text](const QString& t) { return t.contains(text); };
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (has(l->text())) return true;
    for (const QLineEdit* e : w->findChildren<QLineEdit*>())
        if (has(e->text())) return true;
    for (const QTextEdit* e : w->findChildren<QTextEdit*>())
        if (has(e->toPlainText())) return true;
    for (const QPlainTextEdit* e : w->findChildren<QPlainTextEdit*>())
        if (has(e->toPlainText())) return true;
    for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (has(b->text())) return true;
    // All entries count, not just the one selected.
    for (const QComboBox* c : w->findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i)
            if (has(c->itemText(i))) return true;
    for (const QListWidget* l : w->findChildren<QListWidget*>())
        for (int i = 0; i < l->count(); ++i)
            if (has(l->item(i)->text())) return true;
    // The iterator wants a non-const tree, hence the cast; nothing is changed. It visits nested
    // items as well as the top level.
    for (const QTreeWidget* t : w->findChildren<QTreeWidget*>())
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(t)); *it; ++it)
            for (int c = 0; c < (*it)->columnCount(); ++c)
                if (has((*it)->text(c))) return true;
    // Rows and columns are counted from 1, and Text takes the column first.
    for (const SpreadGrid* g : w->findChildren<SpreadGrid*>())
        for (int r = 1; r <= g->MaxRows(); ++r)
            for (int c = 1; c <= g->MaxCols(); ++c)
                if (has(g->Text(c, r))) return true;
    return false;
}

namespace {
enum class ReadAnswer { Good, Dropped, Redirect302, Status500 };
const char* ReadAnswerName(ReadAnswer a) {
    switch (a) {
    case ReadAnswer::Good: return "200";
    case ReadAnswer::Dropped: return "dropped";
    case ReadAnswer::Redirect302: return "302 with the page";
    case ReadAnswer::Status500: return "500 with the page";
    }
    return "?";
}

// The shop's own answer to path, sent with the answer's status (or not at all).
void AnswerRead(testsvc::TestService& svc, const QString& path, ReadAnswer a) {
    // The shop's real page stays in the 302 and 500 replies. A screen that reads the body without
    // heeding the status would show the mark and be caught.
    svc.setHandler(path, [&svc, a, path](const testsvc::Request& r) {
        testsvc::Reply reply = svc.shop().handle(r);
        if (a == ReadAnswer::Dropped) reply.drop = true;
        if (a == ReadAnswer::Status500) reply.status = 500;
        if (a == ReadAnswer::Redirect302) {
            reply.status = 302;
            reply.headers.append({QByteArrayLiteral("Location"), testsvc::RedirectTarget(path).toUtf8()});
        }
        return reply;
    });
}

// dropped carries the boxes of the dropped read from one call to the next. It must be filled by
// that pass before the 302 and 500 passes compare with it.
void WalkReadRoad(testsvc::TestService& svc, const ReadCase& c, ReadAnswer a, QStringList& dropped, ReadFigures& f) {
    SCOPED_TRACE((c.name + QStringLiteral(": ") + QString::fromLatin1(ReadAnswerName(a))).toStdString());
    AnswerRead(svc, c.path, a);
    svc.clearRequests();
    ScopedMsgBoxAnswers boxes(true);
    // No screen is an allowed result here, as a failed read may keep one from opening; the steps
    // below allow for null.
    const QPointer<ScreenBase> s = c.open();
    EXPECT_GT(svc.count(c.path), 0) << "the read was not made";
    const bool shown = (s && ScreenShows(s, c.mark)) || Shown(boxes).contains(c.mark);
    const bool took = c.took && c.took(s);
    // The control: if the mark cannot be found after a good read, its absence after a failed one
    // would mean nothing.
    if (a == ReadAnswer::Good) {
        EXPECT_TRUE(shown || took) << "the page is none the screen reads: " << c.mark.toStdString();
    } else {
        EXPECT_FALSE(shown) << "shown from a failed read: " << c.mark.toStdString();
        EXPECT_FALSE(took) << "taken from a failed read";
        if (a == ReadAnswer::Dropped) {
            dropped = boxes.shown;
        } else {
            // Only the 302 and 500 passes are counted, 2 for each case.
            ++f.cases;
            if (shown || took) ++f.shownFromPage;
            if (boxes.shown != dropped) ++f.saidOtherwise;
            EXPECT_EQ(boxes.shown, dropped) << "shown: " << Shown(boxes).toStdString();
        }
        // The same boxes in the same order and number; an extra box fails as much as a missing
        // one.
        EXPECT_EQ(boxes.shown, c.failureTexts) << "shown: " << Shown(boxes).toStdString();
    }
    // The case's own way of closing comes first. Otherwise a window of its own is closed as a user
    // would, and an embedded screen goes through the main window.
    if (c.close)
        c.close(s);
    else if (s && s->isWindow())
        testenv::CloseAsTheUserDoes(s);
    else if (s)
        MainWindow().UnloadScreens();
    testenv::DeleteLaterNow();
    svc.clearReplies();
}
}  // namespace

ReadFigures WalkReadRoads(testsvc::TestService& svc, const std::vector<ReadCase>& cases, const char* road) {
    ReadFigures f;
    for (const ReadCase& c : cases) {
        // New for each case and shared by its four passes, whose order matters: the good read
        // first as the control, then the dropped one that sets the measure for the last two.
        QStringList dropped;
        for (ReadAnswer a : {ReadAnswer::Good, ReadAnswer::Dropped, ReadAnswer::Redirect302, ReadAnswer::Status500})
            WalkReadRoad(svc, c, a, dropped, f);
    }
    std::printf("%s read road: %d cases, %d pages of a failed read shown, %d said otherwise than a dropped read\n", road, f.cases,
                f.shownFromPage, f.saidOtherwise);
    EXPECT_EQ(f.cases, 2 * int(cases.size()));
    EXPECT_EQ(f.shownFromPage, 0);
    EXPECT_EQ(f.saidOtherwise, 0);
    return f;
}

}  // namespace roads
