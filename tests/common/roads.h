#pragma once
// Two roads every screen that sends is walked along, each a table of cases:
//
// The wait road: a command's reply is held back, and inside the wait the user clicks every other
// command face of the screen, a cell of each of its grids, its close label, every button of the
// command bar, the history link, the logout and the exit, presses Enter, Escape and a digit,
// and asks the window manager to close the window. Nothing of it may act: no other request goes
// out during the wait, nothing crashes, and after the answer the screen is there (or closed
// cleanly).
//
// The outcome road: a command that changes the shop's data, against every answer a service may
// give (OutcomeAnswer): a late one (the shop booked it, the answer comes after the client's
// time-out for that one request), a 200 without any endpoint's word ("OK", after booking), a
// refusal ("실패"), an empty 200 and a warning page after booking, a 413 (not taken), a 500
// whose body holds every success word, a 301, 302, 303, 307 and 308 after booking, PHP's
// uncaught-error page over several lines after booking and from a script that booked nothing,
// and the error pages of other stacks and the database's own messages after booking
// (testsvc::kStackPages: every one where no word is named or the screen shows a text without
// it, the first elsewhere).
// Where the endpoint names no word, "OK" is done: the screen's done text, one booking. A
// refusal and a 413 keep the form and never say done. Every answer that tells nothing (late,
// empty, an error page or a database's message, a 500, a redirect, "OK" where a word is named)
// says so ("서버의 응답을 받지 못했습니다"), and the press again the screen then invites books
// nothing more. A screen that shows a text without its word as the service wrote it shows "OK"
// and a plain message so, and keeps the form; an HTML page tells it nothing. A redirect is never
// followed: nothing is posted where it points.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "foundation/change_outcome.h"
#include "foundation/ui/screen_base.h"
#include "service/test_service.h"

namespace roads {

struct WaitCase {
    QString name;  // "counter 계산 완료"
    QString path;  // the endpoint whose answer is held back
    // Opens the screen, ready for the command (the main window exists when the screen is a
    // work screen).
    std::function<ScreenBase*()> open;
    // Presses the command as the user does.
    std::function<void(ScreenBase&)> press;
    // Optional: what the screen must show once the answer came (nullptr when it closed).
    std::function<void(ScreenBase*)> after = {};
    // The answer; the sample shop's by default.
    testsvc::Handler answer = {};
};

struct WaitFigures {
    int cases = 0;          // cases walked to the end (the screen opened, the command pressed)
    int interferences = 0;  // clicks, keys, shortcuts, drops and close requests made inside the waits
    int extraRequests = 0;  // requests that went out during a wait besides the held one
    int notHeld = 0;        // cases whose command never sent to its path
    int untouched = 0;      // cases whose wait came and nothing was clicked inside it
};

// Walks one case; adds to `figures` and reports failures through GoogleTest. A case counts once
// it has been walked to the end, so a table whose cases break off falls short of its count.
void WalkWaitRoad(testsvc::TestService& svc, const WaitCase& c, WaitFigures& figures);

// The outcome road. A case's `word`: kNoWord where the endpoint names none.
inline const QString kNoWord;
inline const QString kWordUnstated = QStringLiteral("<the endpoint's word>");

struct OutcomeCase {
    QString name;
    QString path;  // the endpoint of the data-changing request
    std::function<ScreenBase*()> open;
    std::function<void(ScreenBase&)> press;
    // How many times the shop holds what the command books (its bookings, the records it made,
    // the messages it charged); called before and after.
    std::function<int(testsvc::TestService&)> bookings;
    // The words that show a success on this screen ("성공!", "전송완료", ...): never shown after
    // a refusal or a 500.
    QStringList successTexts;
    // The press again "as the screen then invites"; `press` when empty.
    std::function<void(ScreenBase&)> pressAgain = {};
    // For a screen that says nothing on success (it reads its list again): what it says after a
    // refusal. A refusal or a 500 must then show one of these, or the unknown-outcome text.
    QStringList failureTexts = {};
    // The endpoint's success word ("성공", "완료"), or kNoWord where none is known: the screen
    // then says done after any answer that is not a refusal. Every case names it.
    QString word = kWordUnstated;
    // Optional: whether the form is kept for a correction after a refusal (default: the screen
    // is still there and shown).
    std::function<bool(ScreenBase*)> kept = {};
    // The endpoint of the list the screen shows: read again after each unknown outcome (a late
    // answer, an empty or error page, a 500, a redirect), so the screen shows what the shop
    // holds; empty where it shows none.
    QString listRead = {};
    // The screen shows a 200 text without its word as the service wrote it (a named word
    // only): "OK" and a plain message of a stack are then shown as such, neither as done nor as
    // unknown, and the form stays.
    bool showsReplyText = false;
};

// The answers of the outcome road, in the order it walks them.
enum class OutcomeAnswer {
    Late,
    NoWord,
    Refused,
    EmptyAfterBooking,
    WarningPage,
    Status413,
    Status500,
    Redirect307,
    Redirect301,
    Redirect302,
    Redirect303,
    Redirect308,
    FatalPageAfterBooking,
    FatalPageUnbooked,
    StackPage,
};
inline constexpr int kOutcomeAnswers = 15;
const char* OutcomeAnswerName(OutcomeAnswer a);

struct OutcomeFigures {
    int cases = 0;
    int doubleBookings = 0;
    int doneToldAsFailed = 0;
    int refusalsShownAsSuccess = 0;
    int unknownNotSaid = 0;
    int listsNotReadAgain = 0;  // unknown outcomes after which the screen's list was not read
    int formsNotKept = 0;       // a refusal that threw the form away
    int rePosts = 0;            // requests sent where a redirect pointed
    int stackPages = 0;         // stack pages walked (StackPage: one walk each)
};

// Every answer of OutcomeAnswer for one command.
void WalkOutcomeRoad(testsvc::TestService& svc, const OutcomeCase& c, OutcomeFigures& figures);

// The figures of a screen's table printed under `what`, and expected clean: `cases` walked, no
// request during a wait and none not held; no double booking, no done change told as failed, no
// refusal shown as success, no unknown outcome left unsaid, no form lost, nothing re-posted.
void ExpectNothingActed(const WaitFigures& figures, int cases, const char* what);
void ExpectOutcomesSaid(const OutcomeFigures& figures, int cases, const char* what);

// Walks every case of a table and expects what the road asks of all of them: nothing else sent
// during a wait, every command sent to its path. Prints the figures under `road`.
WaitFigures WalkWaitRoads(testsvc::TestService& svc, const std::vector<WaitCase>& cases, const char* road);
// The same for the outcome road (the figures above clean); `afterEach` looks at the screen's
// books after each case.
OutcomeFigures WalkOutcomeRoads(testsvc::TestService& svc, const std::vector<OutcomeCase>& cases, const char* road,
                                const std::function<void(const OutcomeCase&)>& afterEach = {});

// The unreadable road: a screen that reads a record and writes it back, fed a read whose one
// text did not decode (U+FFFD as sent, cp949 bytes sent as UTF-8, a NUL). However the user then
// saves (another box changed, every question answered yes), nothing that did not decode goes
// out, and the screen says which box came unreadable.
struct UnreadableCase {
    QString name;
    QString readPath;                       // the endpoint whose answer carries the text
    QString text;                           // the text as the shop sends it, replaced there by the broken bytes
    QString box;                            // the name of the box it shows in
    std::function<ScreenBase*()> open;      // opens the screen, the record read
    std::function<void(ScreenBase&)> save;  // changes another box and presses the save
    QString savePath;
    bool close = true;  // a dialog is closed after each walk; a work screen stays
    // The box itself: after the refusal the user types `text` over it, and the save sends it.
    std::function<QWidget*(ScreenBase&)> typeInto = {};
};

struct UnreadableFigures {
    int cases = 0;           // case and broken text walked to the end
    int sentUnreadable = 0;  // saves that sent a field that did not decode
    int notSaid = 0;         // saves that did not name the box
    int retypedNotSent = 0;  // boxes typed anew by the user whose text did not go
};

// The three broken forms of a text, as bytes on the wire.
QList<QByteArray> BrokenTexts();
// From now on the shop's answers to path carry `bytes` wherever `text` stood.
void SpoilText(testsvc::TestService& svc, const QString& path, const QString& text, const QByteArray& bytes);
// A text that did not decode at all: a box shows nothing of it.
QByteArray WhollyUnreadable();
// What a person can read of such bytes (the signs that decoded); `orElse` when nothing.
QString ReadableRestOf(const QByteArray& bytes, const QString& orElse);
// Walks every case with every broken form and the wholly unreadable one; expects nothing
// unreadable sent, every box named (also one that shows nothing), and every box the user typed
// anew sent as typed.
UnreadableFigures WalkUnreadableRoads(testsvc::TestService& svc, const std::vector<UnreadableCase>& cases, const char* road);

// The read road: a read answered by a redirect (302) or an error status (500) whose page is
// the very answer the read wants (the sample shop's record or list) is a failed read, exactly as
// a connection closed before the answer: the screen says what it says then (its own failure
// text) and shows nothing of that page. The same page with a 200 is walked first, so the page
// is seen to be one the screen reads.
// The mark of a read whose page shows no text of its own: `took` tells whether it was read.
inline const QString kNoMark = QStringLiteral("<no text>");

struct ReadCase {
    QString name;
    QString path;  // the read's endpoint
    QString mark;  // a text of the page the screen shows once it read it (a name, a link), or kNoMark
    // Opens the screen, the read made as the user makes it (the main window exists for a work screen).
    std::function<ScreenBase*()> open;
    QStringList failureTexts;  // what the screen says after a failed read (empty: nothing)
    // Optional: whether the screen took something of the page that no box shows (a request it
    // went on to send, a list it keeps).
    std::function<bool(ScreenBase*)> took = {};
    // Closes the screen after each walk, so the next one reads afresh; by default a dialog is
    // closed as the user closes it, a work screen unloaded with the main window's others.
    std::function<void(ScreenBase*)> close = {};
};

struct ReadFigures {
    int cases = 0;          // failed answers walked (302 and 500 of each read)
    int shownFromPage = 0;  // failed answers whose page the screen showed or took
    int saidOtherwise = 0;  // failed answers after which the screen said other than after a dropped connection
};

// A work screen opened afresh: the main window's screens unloaded (and deleted), then `open`
// (the bar's press and what the user does after it).
std::function<ScreenBase*()> Afresh(std::function<ScreenBase*()> open);
// Whether any box, list, grid or label of w (or a child) holds text.
bool ScreenShows(const QWidget* w, const QString& text);
// Walks every case with a 200, a dropped connection, a 302 and a 500; expects nothing of a
// failed answer's page shown and the drop's words said. Prints the figures under `road`.
ReadFigures WalkReadRoads(testsvc::TestService& svc, const std::vector<ReadCase>& cases, const char* road);

// The main window signed in and on the screen for as long as it lives (the wait road clicks its
// command bar, logout and exit); the program's end counts as a failure instead of ending the
// test program.
class SignedInMainWindow {
public:
    SignedInMainWindow();
    ~SignedInMainWindow();
    SignedInMainWindow(const SignedInMainWindow&) = delete;
    SignedInMainWindow& operator=(const SignedInMainWindow&) = delete;
};

// The text every unknown outcome says.
inline const QString kNoAnswer = QStringLiteral("서버의 응답을 받지 못했습니다");
// What an unknown outcome says when an answer came that told nothing (it shows the answer).
inline const QString kAnswerTellsNothing = QStringLiteral("서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다");
// The whole text of an unknown outcome after the test service's reply r: no answer for a
// dropped connection, an error status or an empty 200, the answer shown for a 200 with a text.
inline QString UnknownAfter(const testsvc::Reply& r, const QString& whereToLook) {
    HttpReply a;
    a.status = r.drop ? 0 : r.status;
    a.transportFailed = r.drop;
    a.text = QString::fromUtf8(r.body);
    return UnknownText(a, whereToLook);
}

}  // namespace roads
