/*
 * Works as a matching queue between X key events and the Qt keys that arrive later.
 * nativeEventFilter sees each press first, looks up what its code types, has it judged and appends
 * it to TypedKeys; handedOn or cameOn later takes it out again with its server time and verdict.
 * Order matters throughout: the deque stays in arrival order, an Enter in it bars matches beyond
 * it, and a repeat is recognised from the event just before it.
 */
#include "platform/typed_keys.h"

#include <QByteArray>
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace {
// More than a scan and what a person types meanwhile.
constexpr size_t kKept = 256;

// The server's keyboard map, each code's first two levels; empty without an X connection.
QHash<quint32, KeysOfCode> ServerKeyboardMap() {
    // Stays empty on each early return, so a lookup in it then gives a KeysOfCode that types
    // nothing.
    QHash<quint32, KeysOfCode> map;
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* conn = x11 ? x11->connection() : nullptr;
    if (!conn) return map;
    const xcb_setup_t* setup = xcb_get_setup(conn);
    // The range is inclusive at both ends: codes 8 to 255 make 248, which still fits the request's
    // quint8.
    const quint32 first = setup->min_keycode, count = quint32(setup->max_keycode) - first + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        conn, xcb_get_keyboard_mapping(conn, xcb_keycode_t(first), quint8(count)), nullptr);
    if (!reply) return map;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int per = reply->keysyms_per_keycode, length = xcb_get_keyboard_mapping_keysyms_length(reply);
    // A code is read only if its whole row of keysyms lies within the reply, so a short reply ends
    // the loop early; per > 0 keeps out a reply without any levels.
    for (quint32 i = 0; per > 0 && i < count && int(i + 1) * per <= length; ++i) {
        // The reply is one flat array, per keysyms to a code: with per 7, code first + 2 has its
        // plain key at 14 and its shifted one at 15.
        const KeysOfCode keys{QtKeyOfKeysym(syms[i * per]), per > 1 ? QtKeyOfKeysym(syms[i * per + 1]) : 0,
                              IsModifierKeysym(syms[i * per])};
        if (keys.plain || keys.shifted || keys.modifier) map.insert(first + i, keys);
    }
    // xcb allocates the reply with malloc and leaves it to the caller, hence free and not delete.
    std::free(reply);
#endif
    return map;
}
}  // namespace

int QtKeyOfKeysym(quint32 keysym) {
    // Folds small letters onto the capitals: 'a' and 'A' both give Key_A, so a letter matches with
    // or without Shift. It has to come before the wider range below, which includes the small
    // letters.
    if (keysym >= 'a' && keysym <= 'z') return int(keysym - 'a' + Qt::Key_A);
    if (keysym >= 0x20 && keysym <= 0x7e) return int(keysym);  // Qt names the Latin keys by their capitals
    if (keysym >= 0xffb0 && keysym <= 0xffb9) return int(Qt::Key_0 + (keysym - 0xffb0));  // the keypad's digits
    switch (keysym) {
    case 0xff0d: return Qt::Key_Return;
    case 0xff8d: return Qt::Key_Enter;
    case 0xff09: return Qt::Key_Tab;
    default: return 0;
    }
}

bool IsModifierKeysym(quint32 keysym) {
    // Shift, Control, the locks, Meta, Alt, Super, Hyper; AltGr and the other level shifts.
    return (keysym >= 0xffe1 && keysym <= 0xffee) || keysym == 0xff7e || keysym == 0xff7f || (keysym >= 0xfe01 && keysym <= 0xfe13);
}

void TypedKeys::typed(quint32 code, quint32 serverMs, qint64 clockMs, KeysOfCode keys, bool dropped) {
    m_typed.push_back({code, serverMs, clockMs, keys, dropped});
    // The oldest press goes first, so the queue stays bounded even where nothing ever takes
    // presses out.
    if (m_typed.size() > kKept) m_typed.pop_front();
}

std::optional<TypedPress> TypedKeys::handedOn(quint32 code, int key, qint64 clockMs) {
    // Expiry stops at an Enter in front, so presses behind it stay too, however old, until that
    // Enter is taken.
    while (!m_typed.empty() && clockMs - m_typed.front().clockMs > kHandedOnWithinMs && !m_typed.front().keys.enter())
        m_typed.pop_front();
    auto end = std::find_if(m_typed.begin(), m_typed.end(), [](const Typed& t) { return t.keys.enter(); });
    // One past the Enter, so the search can still find the Enter itself but nothing after it.
    if (end != m_typed.end()) ++end;
    const auto it = std::find_if(m_typed.begin(), end,
                                 [&](const Typed& t) { return code != 0 ? t.code == code : t.keys.types(key); });
    if (it == end) return std::nullopt;
    // Copied out before the erase, which destroys the element and invalidates the iterator.
    const TypedPress press{it->serverMs, it->dropped};
    m_typed.erase(m_typed.begin(), it + 1);
    return press;
}

std::optional<TypedPress> TypedKeys::cameOn(quint32 code, quint32 serverMs) {
    const auto it = std::find_if(m_typed.begin(), m_typed.end(),
                                 [&](const Typed& t) { return t.code == code && t.serverMs == serverMs; });
    if (it == m_typed.end()) return std::nullopt;
    const TypedPress press{it->serverMs, it->dropped};
    // Takes out this press alone, unlike handedOn: earlier ones may still be on their way through
    // the input method.
    m_typed.erase(it);
    return press;
}

bool TypedKeys::droppedEnterToCome() const {
    const auto enter = std::find_if(m_typed.begin(), m_typed.end(), [](const Typed& t) { return t.keys.enter(); });
    return enter != m_typed.end() && enter->dropped;
}

bool XKeyRecorder::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !message) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client; without it the type compares equal
    // to the XCB constants.
    const int type = event->response_type & ~0x80;
    if (type == XCB_KEY_PRESS) {
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        const KeysOfCode keys = keysOf(press->detail);
        const qint64 clock = m_clock();
        // A key held down repeats as a release and a press of the same time, one right after the
        // other (this program never asks the server to leave the release out).
        const bool repeat = m_last.release && m_last.code == press->detail && m_last.serverMs == press->time &&
                            m_lastPressed.code == press->detail;
        const bool repeatsDropped = repeat && m_lastPressed.dropped;
        // The judge is asked first, even for a repeat that is dropped anyway, so it is told of
        // every press.
        const bool dropped = (m_judge && m_judge(keys, press->time, clock, repeatsDropped)) || repeatsDropped;
        // Overwritten only now, because the repeat test above needs the event before this one.
        m_last = {press->detail, press->time, false};
        if (!keys.modifier) {
            // A keyboard repeats the last key pressed alone.
            const bool holdDropped = repeat ? m_lastPressed.dropped : dropped;
            // A repeat renews the clock, which keeps droppedKeyHeld true during a long hold, but
            // keeps the verdict of the press that began it.
            m_lastPressed = {press->detail, clock, true, holdDropped};
        }
        m_keys.typed(press->detail, press->time, clock, keys, dropped);
    } else if (type == XCB_KEY_RELEASE) {
        const auto* release = static_cast<const xcb_key_release_event_t*>(message);
        m_last = {release->detail, release->time, true};
        // Only down is cleared: code and dropped must outlast the release, as a repeat's press
        // comes right after it and is compared with them.
        if (release->detail == m_lastPressed.code) m_lastPressed.down = false;
    } else if (type == XCB_MAPPING_NOTIFY) {
        m_mapRead = false;
    }
    // The event is only watched; false lets Qt go on handling it.
    return false;
}

bool XKeyRecorder::droppedKeyHeld(qint64 clockMs) const {
    return m_lastPressed.down && m_lastPressed.dropped && clockMs - m_lastPressed.clockMs < kHeldWithinMs;
}

KeysOfCode XKeyRecorder::keysOf(quint32 code) {
    if (m_keysOf)
        if (const std::optional<KeysOfCode> known = m_keysOf(code)) return *known;
    if (!m_mapRead) {
        m_map = ServerKeyboardMap();
        m_mapRead = true;
    }
    return m_map.value(code);
}
