#pragma once
// When a key was typed, on X. The X server stamps every key press; an input method (ibus, fcitx5)
// takes the keys first and hands on the ones its engine does not take (digits, Enter) later and
// without the server's time, held up by its own round trips. The presses are recorded as the
// server sends them, and a key handed on finds its own by its key code: keys come on in the
// order typed, the ones before it that never came were taken by the engine, and a press
// recorded longer ago than an input method takes has come on already.
#include <QAbstractNativeEventFilter>
#include <QtGlobal>
#include <deque>
#include <functional>

class TypedKeys {
public:
    // Longer than an input method holds a key back.
    static constexpr qint64 kHandedOnWithinMs = 500;

    // A key press as the server sent it: its key code and time (ms), and the program's clock
    // (ms) as it came.
    void typed(quint32 code, quint32 serverMs, qint64 clockMs);
    // The server's time of the first key of this code typed and not yet handed on, the program's
    // clock now at clockMs; 0 when none is known. It and those typed before it are forgotten.
    quint32 handedOn(quint32 code, qint64 clockMs);
    // A key came on with the server's time (to a widget that takes no input method): its press
    // is no key's an input method hands on later.
    void cameOn(quint32 code, quint32 serverMs);
    // Every press recorded has come on (or is dropped as it comes): none is a later key's.
    void forget() { m_typed.clear(); }

private:
    struct Typed {
        quint32 code, serverMs;
        qint64 clockMs;
    };
    std::deque<Typed> m_typed;
};

// Records the X server's key presses into keys, timed by clock, while installed as a native
// event filter of the application (on the xcb platform; elsewhere it sees nothing).
class XKeyRecorder : public QAbstractNativeEventFilter {
public:
    XKeyRecorder(TypedKeys& keys, std::function<qint64()> clock) : m_keys(keys), m_clock(std::move(clock)) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    TypedKeys& m_keys;
    std::function<qint64()> m_clock;
};
