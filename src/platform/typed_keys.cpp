#include "platform/typed_keys.h"

#include <QByteArray>
#include <xcb/xcb.h>

#include <algorithm>

namespace {
// More than a scan and what a person types meanwhile.
constexpr size_t kKept = 256;
}  // namespace

void TypedKeys::typed(quint32 code, quint32 serverMs, qint64 clockMs) {
    m_typed.push_back({code, serverMs, clockMs});
    if (m_typed.size() > kKept) m_typed.pop_front();
}

quint32 TypedKeys::handedOn(quint32 code, qint64 clockMs) {
    while (!m_typed.empty() && clockMs - m_typed.front().clockMs > kHandedOnWithinMs) m_typed.pop_front();
    const auto it = std::find_if(m_typed.begin(), m_typed.end(), [code](const Typed& t) { return t.code == code; });
    if (it == m_typed.end()) return 0;
    const quint32 at = it->serverMs;
    m_typed.erase(m_typed.begin(), it + 1);
    return at;
}

void TypedKeys::cameOn(quint32 code, quint32 serverMs) {
    const auto it = std::find_if(m_typed.begin(), m_typed.end(),
                                 [&](const Typed& t) { return t.code == code && t.serverMs == serverMs; });
    if (it != m_typed.end()) m_typed.erase(it);
}

bool XKeyRecorder::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !message) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) == XCB_KEY_PRESS) {
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        m_keys.typed(press->detail, press->time, m_clock());
    }
    return false;
}
