#pragma once
// When a key was typed, on X. The X server stamps every key press; an input method (ibus, fcitx5)
// takes the keys first, composes the letters itself (they never reach a widget as keys) and
// hands on the ones its engine does not take (digits, Enter) later and without the server's
// time, held up by its own round trips. The presses are recorded, and judged, as the server
// sends them, and a key handed on finds its own by its key code, or where the input method hands
// it on without one (ibus) by the key it types: keys come on in the order typed, the ones before
// it that never came were taken by the engine, and a press recorded longer ago than an input
// method takes has come on already.
#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <optional>

// The Qt keys a key code types on the keyboard's map, at its first two levels ("1" and "!", or
// a keypad's "End" and "1"); 0 where it types none. modifier: the code is a modifier's (Shift,
// Ctrl, Alt, AltGr, the locks).
struct KeysOfCode {
    int plain = 0, shifted = 0;
    bool modifier = false;
    bool types(int key) const { return key != 0 && (key == plain || key == shifted); }
    bool enter() const { return plain == Qt::Key_Return || plain == Qt::Key_Enter; }
};

// The Qt key an X keysym types, for the keys of a scan and of a person's typing (Latin letters,
// digits, marks, the keypad's digits, Enter, Tab); 0 for the rest.
int QtKeyOfKeysym(quint32 keysym);
// Whether an X keysym is a modifier's or a lock's.
bool IsModifierKeysym(quint32 keysym);

// A key press recorded: the server's time, and whether the run of keys it belongs to was dropped
// (judged as it came, before any input method took it).
struct TypedPress {
    quint32 serverMs = 0;
    bool dropped = false;
};

class TypedKeys {
public:
    // Longer than an input method holds a key back.
    static constexpr qint64 kHandedOnWithinMs = 500;

    // A key press as the server sent it: its key code and time (ms), the program's clock (ms) as
    // it came, the keys its code types, and whether its run was dropped.
    void typed(quint32 code, quint32 serverMs, qint64 clockMs, KeysOfCode keys = {}, bool dropped = false);
    // The first key typed and not yet handed on that has this code (or, handed on without a
    // code, types this Qt key), up to the first Enter not yet handed on, the program's clock now
    // at clockMs; none when none is known. It and those typed before it are forgotten. An Enter
    // always comes on (no engine takes it), so those after it are no key's handed on before it,
    // and it is not forgotten for its age (the program may have held the window meanwhile).
    std::optional<TypedPress> handedOn(quint32 code, int key, qint64 clockMs);
    // A key came on with the server's time (to a widget that takes no input method): its press,
    // which is no key's an input method hands on later.
    std::optional<TypedPress> cameOn(quint32 code, quint32 serverMs);
    // Every press recorded has come on (or is dropped as it comes): none is a later key's.
    void forget() { m_typed.clear(); }
    // The first Enter that has not come on yet was dropped: an input method still works through
    // the keys up to it (it commits what it composed of them before it hands the Enter on), so
    // what it sends now is of that Enter's run.
    bool droppedEnterToCome() const;

private:
    struct Typed {
        quint32 code, serverMs;
        qint64 clockMs;
        KeysOfCode keys;
        bool dropped;
    };
    std::deque<Typed> m_typed;
};

// Records the X server's key presses into keys, timed by clock, while installed as a native
// event filter of the application (on the xcb platform; elsewhere it sees nothing). Each press
// is judged as it comes, before an input method takes it: those its engine composes never reach
// a widget as keys. A key held down repeats (the server sends a release and a press of the same
// time): a repeat of a press that was dropped is dropped too.
class XKeyRecorder : public QAbstractNativeEventFilter {
public:
    // The keys a code types where the caller knows them; otherwise the server's keyboard map,
    // read when first needed and again when the server says it changed.
    using KeysOf = std::function<std::optional<KeysOfCode>(quint32 code)>;
    // Whether a press (the keys its code types, the server's time, the clock) is dropped;
    // repeatsDropped: it is a repeat of a key held down whose press was dropped (and is dropped
    // whatever this says).
    using Judge = std::function<bool(const KeysOfCode& keys, quint32 serverMs, qint64 clockMs, bool repeatsDropped)>;
    XKeyRecorder(TypedKeys& keys, std::function<qint64()> clock, KeysOf keysOf = {}, Judge judge = {})
        : m_keys(keys), m_clock(std::move(clock)), m_keysOf(std::move(keysOf)), m_judge(std::move(judge)) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // The last key pressed other than a modifier is held down and its press was dropped, the
    // program's clock now at clockMs: pressed or repeated less than kHeldWithinMs ago (a keyboard
    // repeats a held key after half a second or so; a release this program never saw, the key let
    // go over another program's window, holds nothing for longer).
    bool droppedKeyHeld(qint64 clockMs) const;
    static constexpr qint64 kHeldWithinMs = 1000;
    // The keys pressed so far have come on (TypedKeys::forget): none is held, a repeat of one is a
    // key of its own.
    void forgetHeld() { m_last = {}, m_lastPressed = {}; }

private:
    KeysOfCode keysOf(quint32 code);

    // The last key event, and the last key pressed other than a modifier: whether it is still
    // held, and whether the press that began the hold was dropped.
    struct KeyEvent {
        quint32 code = 0, serverMs = 0;
        bool release = false;
    };
    struct Pressed {
        quint32 code = 0;
        qint64 clockMs = 0;
        bool down = false, dropped = false;
    };
    KeyEvent m_last;
    Pressed m_lastPressed;

    TypedKeys& m_keys;
    std::function<qint64()> m_clock;
    KeysOf m_keysOf;
    Judge m_judge;
    bool m_mapRead = false;
    QHash<quint32, KeysOfCode> m_map;
};
