#pragma once
// Korean is typed through an input method, which holds the syllable being composed (drawn
// underlined in the box) until a key or a change of focus commits it. Command faces, click
// labels, grid cells, tick boxes and tabs take no focus when clicked, so nothing would commit it
// before they act: the command would read the box without its last syllable, and the syllable
// would land later in whatever the box then holds.
//
// One application filter, installed with the first screen, commits the composition of the box
// that has the focus before a mouse press or double click lands anywhere, before a shortcut
// acts and before a window is closed; the command dispatcher (a command a timer runs) and the
// start of every wait that drops input commit too, so a timer that fills a box after its wait (the
// counter's tablet poll) finds nothing composed there. Keys need nothing: the input method sees
// every key first and commits before it passes one on (Enter works).
//
// A commit takes the syllable from the input method and makes its engine let it go, under both
// frameworks a Korean shop uses: Qt's ibus context commits it into the box itself and resets the
// engine; fcitx5's context does nothing on a commit, and on a reset commits what it drew and
// empties the engine. Were the engine left holding it, it would give the syllable again at the
// next key or focus change.
//
// ibus-hangul answers a reset by committing the same syllable once more, a moment later, into
// whatever has the focus then (a box the command has emptied, the box clicked into). Qt commits
// so before it moves the focus from a box that is composing (a click into another box, a combo
// box or a grid's editor, the program's setFocus), and that commit comes before any of ours; a
// key the engine does not take (Tab, Enter) it commits itself first, and nothing answers that.
// So whenever the composition is committed as it stands, by Qt before the focus leaves the box
// or by us, the first input-method event after it that carries anything is that answer when it
// commits exactly the text committed and composes nothing: it is dropped, wherever it lands. A
// key typed since, or kCompositionAnswerMs gone, forget it, so an input method that never
// answers (fcitx5) loses nothing typed later.
//
// A read-only text box takes no input-method text: the filter tells the input method it is off
// there (Qt's boxes say they take it even while read-only), so nothing is composed in it.
//
// A handler's DoEvents leaves the user's input queued, but the keys an input method hands on
// (ibus' digits and Enter) come with its own messages, which DoEvents runs: such a key would act
// in the middle of the handler (a digit of the amount typed while its change handler runs would
// change the box unseen). The filter holds them, in order, and hands them on once no DoEvents
// runs.
#include <QString>

class QInputMethodEvent;

// Installs the filter (once; the screen base does it).
void InstallCompositionCommit();

// Commits the composition of the focus box into it, so what reads the box next reads its whole
// text. Nothing happens when nothing is being composed.
void CommitComposition();

// The text being composed in the box that last received one (empty when none).
QString Composition();

// How long the input method's answer to a commit is awaited.
inline constexpr int kCompositionAnswerMs = 2000;

// For the wait filter, which commits before the outermost wait that drops input begins. An
// input-method event it drops (during a wait, or of a run of keys begun in one and followed past
// its end) is the input method composing keys that are not taken; once the wait or the run is
// over the input method is made to forget it (what it gives back then is dropped), so nothing
// of those keys lands after it, and the engine holds no syllable of them.
void DroppedComposition(const QInputMethodEvent& e);
void ForgetDroppedComposition();
