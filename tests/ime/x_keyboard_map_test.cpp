// On an X server, a key an input method hands on without its code (ibus) finds its press by the
// keys that press's code types on the server's own keyboard map.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <xcb/xcb.h>

#include "platform/typed_keys.h"

TEST(XKeyboardMap, APressIsFoundByTheKeyItsCodeTypesOnTheServersMap) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TypedKeys keys;
    XKeyRecorder recorder(keys, [] { return qint64(100); });
    // The standard keyboard's codes: 10 types "1" and "!", 27 "r", 19 "0" and ")", 36 Return.
    quint32 at = 7000;
    for (const quint8 code : {10, 27, 19, 36, 10}) {
        xcb_key_press_event_t press{};
        press.response_type = XCB_KEY_PRESS;
        press.detail = code;
        press.time = at += 20;
        EXPECT_FALSE(recorder.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &press, nullptr));
    }
    const auto typedAt = [&](int key) {
        const std::optional<TypedPress> press = keys.handedOn(0, key, 100);
        return press ? press->serverMs : 0;
    };
    EXPECT_EQ(typedAt(Qt::Key_1), 7020u);
    EXPECT_EQ(typedAt(Qt::Key_ParenRight), 7060u);  // r was the engine's
    EXPECT_EQ(typedAt(Qt::Key_Return), 7080u);
    EXPECT_EQ(typedAt(Qt::Key_Exclam), 7100u);
    EXPECT_EQ(typedAt(Qt::Key_1), 0u);
}
