// Which X key press a key an input method handed on came from, by its key code alone.
#include <gtest/gtest.h>

#include <QByteArray>
#include <xcb/xcb.h>

#include "platform/typed_keys.h"

TEST(TypedKeys, AKeyHandedOnFindsThePressItCameFrom) {
    struct Press {
        quint32 code, serverMs;
        qint64 clockMs;
    };
    struct HandedOn {
        quint32 code;
        qint64 clockMs;
        quint32 typedAt;  // 0: not known
    };
    const struct {
        const char* name;
        std::vector<Press> typed;
        std::vector<HandedOn> handedOn;
        std::vector<Press> cameOn;  // keys that came on with the server's time (clockMs unused)
    } cases[] = {
        {"in the order typed, a code twice",
         {{10, 5000, 100}, {11, 5020, 120}, {10, 5040, 140}},
         {{10, 300, 5000}, {11, 300, 5020}, {10, 300, 5040}, {10, 300, 0}}},
        // r and k composed 가: never handed on.
        {"the engine's keys are passed over", {{27, 5000, 100}, {45, 5015, 115}, {10, 5030, 130}}, {{10, 200, 5030}, {27, 200, 0}}},
        {"a code never typed", {{10, 5000, 100}}, {{36, 200, 0}, {10, 200, 5000}}},
        {"a press long come on is no key's", {{10, 5000, 100}, {11, 9000, 700}}, {{10, 700, 0}, {11, 700, 9000}}},
        {"held back within what an input method takes", {{10, 5000, 100}}, {{10, 100 + TypedKeys::kHandedOnWithinMs, 5000}}},
        // Two into a box without an input method, the third handed on after a focus move.
        {"keys that came on with their time are no other key's",
         {{10, 5000, 100}, {11, 5020, 120}, {10, 5040, 140}},
         {{10, 300, 5040}},
         {{10, 5000, 0}, {11, 5020, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TypedKeys keys;
        for (const Press& p : c.typed) keys.typed(p.code, p.serverMs, p.clockMs);
        for (const Press& p : c.cameOn) keys.cameOn(p.code, p.serverMs);
        for (const HandedOn& h : c.handedOn) EXPECT_EQ(keys.handedOn(h.code, h.clockMs), h.typedAt) << h.code;
    }
}

TEST(TypedKeys, TheRecorderTakesTheServersKeyPressesOnly) {
    TypedKeys keys;
    qint64 clock = 100;
    XKeyRecorder recorder(keys, [&] { return clock; });
    xcb_key_press_event_t press{};
    press.response_type = XCB_KEY_PRESS | 0x80;  // sent by another client: still a key typed
    press.detail = 10;
    press.time = 7000;
    xcb_key_release_event_t release{};
    release.response_type = XCB_KEY_RELEASE;
    release.detail = 11;
    release.time = 7010;
    EXPECT_FALSE(recorder.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &press, nullptr));
    EXPECT_FALSE(recorder.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &release, nullptr));
    EXPECT_FALSE(recorder.nativeEventFilter(QByteArrayLiteral("windows_generic_MSG"), &press, nullptr));
    EXPECT_EQ(keys.handedOn(11, clock), 0u);
    EXPECT_EQ(keys.handedOn(10, clock), 7000u);
    EXPECT_EQ(keys.handedOn(10, clock), 0u);  // the other platform's message was not read
}
