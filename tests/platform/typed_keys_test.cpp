// Which X key press a key an input method handed on came from: by its key code, or where it
// came without one, by the key it types.
#include <gtest/gtest.h>

#include <QByteArray>
#include <tuple>
#include <xcb/xcb.h>

#include "platform/typed_keys.h"

namespace {
// The server's time of the press a key handed on came from; 0 when none is known.
quint32 At(const std::optional<TypedPress>& press) { return press ? press->serverMs : 0; }
}  // namespace

TEST(TypedKeys, AKeyHandedOnFindsThePressItCameFrom) {
    struct Press {
        quint32 code, serverMs;
        qint64 clockMs;
        KeysOfCode keys{};
    };
    struct HandedOn {
        quint32 code;
        qint64 clockMs;
        quint32 typedAt;  // 0: not known
        int key = 0;      // the Qt key, for one handed on without a code
    };
    const KeysOfCode one{Qt::Key_1, Qt::Key_Exclam}, zero{Qt::Key_0, Qt::Key_ParenRight}, r{Qt::Key_R, 0},
        enter{Qt::Key_Return, Qt::Key_Return};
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
        // ibus hands digits on with neither the server's time nor the key code.
        {"without a code, by the key it types",
         {{10, 5000, 100, one}, {27, 5015, 115, r}, {19, 5030, 130, zero}, {10, 5045, 145, one}},
         {{0, 300, 5000, Qt::Key_1}, {0, 300, 5030, Qt::Key_0}, {0, 300, 5045, Qt::Key_1}, {0, 300, 0, Qt::Key_1}}},
        {"a keypad's digit at its second level", {{87, 5000, 100, {Qt::Key_End, Qt::Key_1}}}, {{0, 200, 5000, Qt::Key_1}}},
        {"without a code or a key", {{10, 5000, 100, one}}, {{0, 200, 0, 0}, {0, 200, 5000, Qt::Key_1}}},
        {"without a code, a press of a map not known", {{10, 5000, 100}}, {{0, 200, 0, Qt::Key_1}}},
        // The first 1 held back past what an input method takes: it is no key's of the next scan,
        // typed after the Enter not come on yet.
        {"a key before an Enter is no key's after it",
         {{10, 5000, 100, one}, {11, 5200, 300}, {36, 5350, 450, enter}, {10, 5360, 460, one}},
         {{10, 620, 0}, {0, 620, 0, Qt::Key_1}, {36, 620, 5350}, {10, 620, 5360}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TypedKeys keys;
        for (const Press& p : c.typed) keys.typed(p.code, p.serverMs, p.clockMs, p.keys);
        for (const Press& p : c.cameOn) keys.cameOn(p.code, p.serverMs);
        for (const HandedOn& h : c.handedOn)
            EXPECT_EQ(At(keys.handedOn(h.code, h.key, h.clockMs)), h.typedAt) << h.code << " " << h.key;
    }
}

TEST(TypedKeys, TheRecorderTakesTheServersKeyPressesOnly) {
    TypedKeys keys;
    qint64 clock = 100;
    XKeyRecorder recorder(
        keys, [&] { return clock; },
        [](quint32 code) -> std::optional<KeysOfCode> {
            if (code == 10) return KeysOfCode{Qt::Key_1, Qt::Key_Exclam};
            return std::nullopt;  // the server's map: none without an X connection
        });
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
    EXPECT_EQ(At(keys.handedOn(11, 0, clock)), 0u);
    EXPECT_EQ(At(keys.handedOn(0, Qt::Key_1, clock)), 7000u);  // the press knows the key its code types
    EXPECT_EQ(At(keys.handedOn(10, 0, clock)), 0u);            // the other platform's message was not read
}

// Each press is judged as it comes, before an input method takes it; the key handed on later,
// or the key that came on with its time, finds that verdict with its press.
TEST(TypedKeys, APressIsJudgedAsItComesAndItsKeyFindsTheVerdict) {
    TypedKeys keys;
    qint64 clock = 100;
    std::vector<quint32> judged;
    XKeyRecorder recorder(
        keys, [&] { return clock; },
        [](quint32 code) -> std::optional<KeysOfCode> {
            if (code == 50) return KeysOfCode{0, 0, true};  // Shift
            return KeysOfCode{Qt::Key_1, Qt::Key_Exclam};
        },
        [&](const KeysOfCode& k, quint32 serverMs, qint64 clockMs, bool) {
            EXPECT_EQ(clockMs, clock);
            judged.push_back(serverMs);
            return k.modifier || serverMs >= 7020;  // from the second press on: a run begun in a wait
        });
    for (const auto& [code, at] : std::vector<std::pair<quint8, quint32>>{{10, 7000}, {50, 7010}, {10, 7020}, {11, 7040}}) {
        xcb_key_press_event_t press{};
        press.response_type = XCB_KEY_PRESS;
        press.detail = code;
        press.time = at;
        EXPECT_FALSE(recorder.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &press, nullptr));
        clock += 5;
    }
    EXPECT_EQ(judged, (std::vector<quint32>{7000, 7010, 7020, 7040}));
    const std::optional<TypedPress> first = keys.handedOn(10, 0, clock), second = keys.handedOn(0, Qt::Key_1, clock);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->serverMs, 7000u);
    EXPECT_FALSE(first->dropped);
    EXPECT_EQ(second->serverMs, 7020u);  // the Shift between was passed over
    EXPECT_TRUE(second->dropped);
    const std::optional<TypedPress> direct = keys.cameOn(11, 7040);
    ASSERT_TRUE(direct);
    EXPECT_TRUE(direct->dropped);
    EXPECT_FALSE(keys.cameOn(11, 7040));
}

// A key held down repeats: the server sends a release and a press of the same time. A repeat of a
// press that was dropped is dropped, and the judge is told it is one; a press after a release of
// another time, or pressed again with no release between, is a key of its own, judged afresh, and
// so is the repeat of a press that was taken. The last key pressed is held until its release, for
// less than a keyboard's delay after its last press or repeat.
TEST(TypedKeys, ARepeatOfAHeldKeyTakesTheVerdictOfThePressThatBeganIt) {
    TypedKeys keys;
    std::vector<std::pair<quint32, bool>> judged;  // the server's time, told a repeat of a dropped press
    qint64 clock = 100;
    XKeyRecorder recorder(
        keys, [&] { return clock; },
        [](quint32 code) -> std::optional<KeysOfCode> {
            if (code == 50) return KeysOfCode{0, 0, true};  // Shift
            return KeysOfCode{Qt::Key_1, 0};
        },
        [&](const KeysOfCode&, quint32 serverMs, qint64, bool repeatsDropped) {
            judged.emplace_back(serverMs, repeatsDropped);
            return serverMs == 1000 || serverMs == 5000;  // the presses in a wait
        });
    const auto send = [&](bool press, quint8 code, quint32 at) {
        xcb_key_press_event_t e{};
        e.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        e.detail = code;
        e.time = at;
        recorder.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &e, nullptr);
    };
    send(true, 10, 1000);  // pressed in the wait
    EXPECT_TRUE(recorder.droppedKeyHeld(clock + XKeyRecorder::kHeldWithinMs - 1));
    EXPECT_FALSE(recorder.droppedKeyHeld(clock + XKeyRecorder::kHeldWithinMs));  // its release never seen
    clock += 660;
    send(false, 10, 1660);  // held: it repeats
    send(true, 10, 1660);
    clock += 40;
    send(false, 10, 1700);
    send(true, 10, 1700);
    send(true, 50, 1710);  // Shift, meanwhile
    EXPECT_TRUE(recorder.droppedKeyHeld(clock));
    send(false, 10, 1720);  // let go
    EXPECT_FALSE(recorder.droppedKeyHeld(clock));
    send(true, 10, 2500);   // pressed anew
    send(false, 10, 3160);  // held: a repeat of a press taken
    send(true, 10, 3160);
    send(false, 10, 3300);  // let go, and pressed again a moment later
    send(true, 10, 3301);
    send(true, 12, 5000);  // in a wait, let go where this program does not see it
    send(true, 12, 5040);  // pressed again, no release between
    EXPECT_EQ(judged, (std::vector<std::pair<quint32, bool>>{{1000, false},
                                                             {1660, true},
                                                             {1700, true},
                                                             {1710, false},
                                                             {2500, false},
                                                             {3160, false},
                                                             {3301, false},
                                                             {5000, false},
                                                             {5040, false}}));
    for (const auto& [code, at, dropped] : std::vector<std::tuple<quint8, quint32, bool>>{{10, 1000, true},
                                                                                          {10, 1660, true},
                                                                                          {10, 1700, true},
                                                                                          {10, 2500, false},
                                                                                          {10, 3160, false},
                                                                                          {10, 3301, false},
                                                                                          {12, 5000, true},
                                                                                          {12, 5040, false}}) {
        const std::optional<TypedPress> p = keys.cameOn(code, at);
        ASSERT_TRUE(p) << at;
        EXPECT_EQ(p->dropped, dropped) << at;
    }
    EXPECT_FALSE(recorder.droppedKeyHeld(clock));  // held, but taken
}

TEST(TypedKeys, AKeysymNamesTheQtKeyItTypes) {
    const struct {
        quint32 keysym;
        int key;
    } cases[] = {
        {'1', Qt::Key_1},    {'0', Qt::Key_0},         {'a', Qt::Key_A},        {'Z', Qt::Key_Z},      {'!', Qt::Key_Exclam},
        {0xffb7, Qt::Key_7}, {0xff0d, Qt::Key_Return}, {0xff8d, Qt::Key_Enter}, {0xff09, Qt::Key_Tab}, {0xff9c, 0},
        {0xffe1, 0},  // Shift: a modifier (below)
        {0x0e31, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(QtKeyOfKeysym(c.keysym), c.key) << std::hex << c.keysym;
    for (const quint32 modifier : {0xffe1u, 0xffe2u, 0xffe3u, 0xffe9u, 0xffeau, 0xffebu, 0xffe5u, 0xff7fu, 0xfe03u})
        EXPECT_TRUE(IsModifierKeysym(modifier)) << std::hex << modifier;
    for (const quint32 key : {quint32('a'), quint32('1'), 0xff0du, 0xff09u, 0xffb7u, 0x0e31u, 0xff9cu})
        EXPECT_FALSE(IsModifierKeysym(key)) << std::hex << key;
}

// An input method works through the keys in the order typed: up to the first Enter it has not
// handed on, what it sends is of that Enter's run. An Enter is kept however long it takes (the
// program may have held the window), and so is what was typed after it.
TEST(TypedKeys, TheFirstEnterNotComeOnTellsWhoseKeysAreHandedOnNow) {
    const KeysOfCode one{Qt::Key_1, Qt::Key_Exclam}, enter{Qt::Key_Return, Qt::Key_Return};
    TypedKeys keys;
    EXPECT_FALSE(keys.droppedEnterToCome());
    keys.typed(10, 5000, 100, one, true);
    EXPECT_FALSE(keys.droppedEnterToCome());  // a dropped key, no Enter
    keys.typed(36, 5010, 110, enter, true);
    keys.typed(10, 5020, 120, one, false);
    keys.typed(36, 5030, 130, enter, false);
    EXPECT_TRUE(keys.droppedEnterToCome());
    // Handed on long after: the 1 before the Enter has gone for its age, the Enter has not.
    EXPECT_FALSE(keys.handedOn(0, Qt::Key_1, 5000));
    EXPECT_TRUE(keys.droppedEnterToCome());
    const std::optional<TypedPress> dropped = keys.handedOn(36, 0, 5000);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->serverMs, 5010u);
    EXPECT_FALSE(keys.droppedEnterToCome());  // the next Enter not come on is taken
    EXPECT_EQ(At(keys.handedOn(0, Qt::Key_1, 5000)), 0u);
    EXPECT_EQ(At(keys.handedOn(36, 0, 5000)), 5030u);
    keys.typed(36, 6000, 1100, enter, true);
    EXPECT_TRUE(keys.droppedEnterToCome());
    keys.forget();
    EXPECT_FALSE(keys.droppedEnterToCome());
}
