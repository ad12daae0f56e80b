#pragma once
// When a key was typed, on X. The X server stamps every key press; an input method (ibus, fcitx5)
// takes the keys first and hands on the ones its engine does not take (digits, Enter) later and
// without the server's time, held up by its own round trips. The presses are recorded as the
// server sends them, and a key handed on finds its own by its key code, or where the input
// method hands it on without one (ibus) by the key it types: keys come on in the order typed,
// the ones before it that never came were taken by the engine, and a press recorded longer ago
// than an input method takes has come on already.
#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <optional>

// The Qt keys a key code types on the keyboard's map, at its first two levels ("1" and "!", or
// a keypad's "End" and "1"); 0 where it types none.
struct KeysOfCode {
    int plain = 0, shifted = 0;
    bool types(int key) const { return key != 0 && (key == plain || key == shifted); }
};

// The Qt key an X keysym types, for the keys of a scan and of a person's typing (Latin letters,
// digits, marks, the keypad's digits, Enter, Tab); 0 for the rest.
int QtKeyOfKeysym(quint32 keysym);

class TypedKeys {
public:
    // Longer than an input method holds a key back.
    static constexpr qint64 kHandedOnWithinMs = 500;

    // A key press as the server sent it: its key code and time (ms), the program's clock (ms) as
    // it came, and the keys its code types.
    void typed(quint32 code, quint32 serverMs, qint64 clockMs, KeysOfCode keys = {});
    // The server's time of the first key typed and not yet handed on that has this code (or,
    // handed on without a code, types this Qt key), the program's clock now at clockMs; 0 when
    // none is known. It and those typed before it are forgotten.
    quint32 handedOn(quint32 code, int key, qint64 clockMs);
    // A key came on with the server's time (to a widget that takes no input method): its press
    // is no key's an input method hands on later.
    void cameOn(quint32 code, quint32 serverMs);
    // Every press recorded has come on (or is dropped as it comes): none is a later key's.
    void forget() { m_typed.clear(); }

private:
    struct Typed {
        quint32 code, serverMs;
        qint64 clockMs;
        KeysOfCode keys;
    };
    std::deque<Typed> m_typed;
};

// Records the X server's key presses into keys, timed by clock, while installed as a native
// event filter of the application (on the xcb platform; elsewhere it sees nothing).
class XKeyRecorder : public QAbstractNativeEventFilter {
public:
    // The keys a code types where the caller knows them; otherwise the server's keyboard map,
    // read when first needed and again when the server says it changed.
    using KeysOf = std::function<std::optional<KeysOfCode>(quint32 code)>;
    XKeyRecorder(TypedKeys& keys, std::function<qint64()> clock, KeysOf keysOf = {})
        : m_keys(keys), m_clock(std::move(clock)), m_keysOf(std::move(keysOf)) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    KeysOfCode keysOf(quint32 code);

    TypedKeys& m_keys;
    std::function<qint64()> m_clock;
    KeysOf m_keysOf;
    bool m_mapRead = false;
    QHash<quint32, KeysOfCode> m_map;
};
