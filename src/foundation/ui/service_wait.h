#pragma once
// Waiting without freezing, the screens' part: a request's wait and WaitMs run nested event loops
// (wait_scope.h), in which painting, timers and sockets go on. Three rules hold for every such
// wait, kept here by the guard this file installs at start:
//
// 1. No input acts during a wait. Mouse presses, releases and double clicks, the wheel, keys
//    (those the input method hands on too), input-method text, shortcuts, drags and drops and
//    window-close requests to the program's windows are dropped, never queued (a queued click
//    would act after the wait and book a second time); the program's own key strokes act
//    (OwnKeys). Windows shown during the wait (a message box) take input as usual, their
//    shortcuts too. A control marked with SetActsDuringWaits (a long run's stop) is the
//    exception; its handler only sets a flag. The release of a press made before the wait ends
//    that press without a click, so the control is not left drawn pressed. After a moment the
//    wait cursor shows. The input method's composition is committed before the wait begins, and
//    what it composed of keys typed during the wait is taken back at its end (composition.h).
// 2. A run of keys that began during a wait is dropped whole, at any pace (KeyRuns in
//    key_bursts.h: a wired scanner at 1 ms a key, a wireless one at 60 ms with jitter, a person
//    at up to 300 ms a key), up to its Enter or a pause longer than 300 ms, also after the wait
//    has ended, so no tail of it lands in the box the wait's end put the focus in: its Enter and
//    Tab, the releases of its presses, the repeats of a key of it held down (however long
//    held), and what an input method composed and committed of it (in Hangul mode a scan's
//    letters come as jamo), also what it sends after the run's Enter, until it has handed that
//    Enter on; the engine is made to forget what it composed of it. A click
//    ends such a run; a run begun after the wait (right after a dropped run's Enter too) is
//    taken whole. Presses are judged at the X server's time as they come
//    (typed_keys.h), before an input method takes them, and the keys it hands on later find
//    their presses' verdicts; without the server's presses keys are timed by the platform's
//    stamps, or else by a steady clock as they come. Once the run is over and no wait runs, one
//    notice that takes no key tells what was dropped (a scan, or keys typed while the program
//    was busy), where its keys went (or where the focus is, when that is no longer shown): the
//    screen's own (TellDroppedKeys), else a line of the guard's over the window.
// 3. No widget is deleted under a wait. DeleteWhenSafe hides a screen at once and deletes it
//    once no wait runs and nothing holds it (a DeleteHold: a running command, an activation),
//    and then only after the handler that was running has returned to its event loop.
#include <QPointer>
#include <QtGlobal>
#include <functional>

#include "foundation/wait_scope.h"
#include "platform/typed_keys.h"

class QObject;
class QWidget;

// Held while the program sends key strokes of its own (SendKeysWsh): they act during a wait.
// Any other key the platform hands on unmarked is the user's and is dropped (the input method
// sends the keys its engine does not take to the focus box itself).
class OwnKeys {
public:
    OwnKeys();
    ~OwnKeys();
    OwnKeys(const OwnKeys&) = delete;
    OwnKeys& operator=(const OwnKeys&) = delete;

private:
    int m_outer;
};

// True while the program's own key strokes are being sent (inside an OwnKeys at this depth).
bool SendingOwnKeys();

// The clock (ms, steady) that times a key the platform sends without a time; empty: the
// program's own. Tests time their keys with it. Gives the clock it replaces.
std::function<qint64()> SetKeyClock(std::function<qint64()> clock);
// The clock SetKeyClock gave has moved on by itself (a test's): the end of a run being followed,
// and a dropped run's Enter an input method keeps, are looked for at once, not a moment later.
void KeyClockMoved();
// The keys each X key code types, for keys played to the program without an X server; empty:
// the server's own map. Gives the one it replaces.
std::function<KeysOfCode(quint32)> SetKeyboardKeys(std::function<KeysOfCode(quint32)> keys);
// `tell` runs once for each run of keys dropped whole (rule 2) whose keys went to screen or to a
// widget on it, with what to tell (kScanDroppedNotice or kKeysDroppedNotice), while screen
// lives. A run dropped on a screen that tells nothing of its own gets the guard's notice.
void TellDroppedKeys(QWidget* screen, std::function<void(const QString& notice)> tell);
// The guard's notice shown on window now (empty when none shows): a line that takes neither
// focus nor clicks, near the box the keys went to, for a few seconds.
QString DroppedKeysNoticeOn(const QWidget* window);

// Changes whenever input may have acted or another wait began: a timer whose wait saw it change
// knows that its answer may be stale.
quint64 InputGeneration();

// The control (and what lies on it) keeps taking clicks during waits.
void SetActsDuringWaits(QWidget* w, bool on = true);
bool ActsDuringWaits(const QWidget* w);

// Hides w and deletes it when it is safe (see rule 3). Safe to call twice.
void DeleteWhenSafe(QWidget* w);
// True once DeleteWhenSafe was called for w (it is only waiting to be deleted).
bool IsBeingDeleted(const QObject* o);

// Keeps o from being deleted by DeleteWhenSafe while alive.
class DeleteHold {
public:
    explicit DeleteHold(QObject* o);
    ~DeleteHold();
    DeleteHold(const DeleteHold&) = delete;
    DeleteHold& operator=(const DeleteHold&) = delete;

private:
    QPointer<QObject> m_o;
    const QObject* m_key;
};
