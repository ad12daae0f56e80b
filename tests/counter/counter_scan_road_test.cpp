// A barcode scanner at the counter types its card and Enter a few milliseconds a key into the
// box that has the focus. A scan that begins while the counter waits for the service and runs
// past the end of the wait (the search's, 계산 완료's) puts nothing into any box, and the
// amount the clerk types next is what is booked; a person's keys and a scan after the wait are
// taken. Keys are timed by the test (KeyTimes), never by the machine's speed.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <xcb/xcb.h>

#include "common/test_env.h"
#include "counter/counter_rules.h"
#include "counter/ui/frm_counter.h"
#include "counter_screen_fixture.h"
#include "foundation/ui/service_wait.h"

namespace {

const QString kLeesCard = QStringLiteral("8800000030020001");  // 이영희's, the next customer's

class CounterScanRoad : public CounterRoadFixture {
protected:
    // The counter open without confirmation, its dropped scans counted as the guard tells them.
    void OpenCounter() {
        Open();
        Click(18);
        told = 0;
        TellDroppedScans(s, [this] { ++told; });
        instruction = s->lbl인증메시지->text();
    }
    // 김민수 looked up by his phone (typed, then Enter), `during` typed while the search's
    // answer is held.
    void SearchKimWhile(const QString& during, int stepMs) {
        WhileWaitingFor(kSearch, [&] { TypeKeysAt(during, 300, stepMs); });
        times.at(times.now() + 1000);
        Search(QStringLiteral("01012345678"));
        ASSERT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    }
    // Keys into the focus box, the first `gapMs` after the last key typed.
    void TypeKeysAt(const QString& keys, int gapMs, int stepMs) {
        if (keys.isEmpty()) return;
        times.at(times.now() + gapMs);
        testenv::TypeKeysAt(times, keys, stepMs);
    }
    // Keys as they come on X: the server's press of each (its key code and time) to the
    // program's native event filters, then the key to the focus widget, handed on by an input
    // method without the server's time, or with it (`direct`: a widget that takes no input
    // method). The first comes `gapMs` after the last key typed.
    void TypeOnX(const QString& keys, int gapMs, int stepMs, bool direct = false) {
        times.at(times.now() + gapMs);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (i > 0) times.at(times.now() + stepMs);
            const quint8 code = PressOnX(keys[i]);
            HandOn(keys[i], code, direct ? quint64(times.now()) : 0);
        }
    }
    // Keys as ibus hands them on: the server's presses `stepMs` apart, the first `gapMs` after
    // the last key typed, each key then handed on `lateMs` after its press with neither the
    // server's time nor the key code; held back longer than a step (its round trips), they come
    // in a bunch after the last press.
    void TypeOnIbus(const QString& keys, int gapMs, int stepMs, int lateMs) {
        const StandardKeyboard standard;
        const bool bunched = lateMs >= stepMs;
        times.at(times.now() + gapMs);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (i > 0) times.at(times.now() + (bunched ? stepMs : stepMs - lateMs));
            PressOnX(keys[i]);
            if (!bunched) {
                times.at(times.now() + lateMs);
                HandOn(keys[i]);
            }
        }
        if (!bunched) return;
        times.at(times.now() + lateMs);
        for (const QChar c : keys) {
            times.at(times.now() + 1);
            HandOn(c);
        }
    }
    // The X server's press of the key that types c, now, to the program's native event filters;
    // its key code.
    quint8 PressOnX(QChar c) {
        xcb_key_press_event_t press{};
        press.response_type = XCB_KEY_PRESS;
        press.detail = StandardCode(c);
        press.time = xcb_timestamp_t(times.now());
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"), &press, &result);
        return press.detail;
    }
    // The key that types c, pressed and released, to the focus widget as the platform hands it
    // on: with its key code and the server's time where it has them, 0 where it has none.
    void HandOn(QChar c, quint32 code = 0, quint64 serverMs = 0) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        const bool enter = c == QLatin1Char('\n');
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, enter ? int(Qt::Key_Return) : Qt::Key_0 + c.digitValue(), Qt::NoModifier, code, 0, 0,
                          enter ? QStringLiteral("\r") : QString(c));
            if (serverMs != 0) key.setTimestamp(serverMs);
            QSpontaneKeyEvent::setSpontaneous(&key);
            QApplication::instance()->notify(focus, &key);
        }
    }
    // The standard keyboard's key codes: 1 to 9 are 10 to 18, 0 is 19, Return 36.
    static quint8 StandardCode(QChar c) {
        const int digit = c.digitValue();
        return c == QLatin1Char('\n') ? 36 : digit == 0 ? 19 : quint8(9 + digit);
    }
    // The keys those codes type, as an X server's map tells them.
    struct StandardKeyboard {
        StandardKeyboard()
            : before(SetKeyboardKeys([](quint32 code) {
                  if (code == 36) return KeysOfCode{Qt::Key_Return, Qt::Key_Return};
                  if (code == 19) return KeysOfCode{Qt::Key_0, Qt::Key_ParenRight};
                  if (code >= 10 && code <= 18) return KeysOfCode{int(Qt::Key_1 + (code - 10)), 0};
                  return KeysOfCode{};
              })) {}
        ~StandardKeyboard() { SetKeyboardKeys(std::move(before)); }
        std::function<KeysOfCode(quint32)> before;
    };
    // Nothing of a scan in any box of the input line.
    void ExpectEveryBoxEmpty() {
        EXPECT_EQ(s->txt검색어->text(), QString());
        for (QLineEdit* box : s->txt입력) EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
    }
    // The result line says the scan was not taken, once, with no box; the confirmation
    // instruction keeps its own text.
    void ExpectTheScanToldOnce() {
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(testenv::WaitFor([&] { return s->lbl메시지->text() == QString::fromUtf8(kScanDroppedInWait); }))
            << s->lbl메시지->text().toStdString();
        EXPECT_EQ(s->lbl인증메시지->text(), instruction);
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
    }
    // The clerk types the amount at a person's pace and completes: the booking's total.
    QString BookTyped(const QString& amount) {
        EXPECT_EQ(QApplication::focusWidget(), s->txt입력[0]);
        TypeKeysAt(amount, 1000, 150);
        const int bookings = svc.count(kCashNo);
        Click(12);
        return svc.count(kCashNo) == bookings + 1 ? svc.lastRequest(kCashNo).field(QStringLiteral("totalPrice")) : QString();
    }

    testenv::KeyTimes times;
    int told = 0;
    QString instruction;
};

TEST_F(CounterScanRoad, AScanOverTheEndOfAWaitLeavesNothingAndTheTypedAmountIsBooked) {
    for (const int step : {20, 15}) {
        // How much of the card the scanner typed before the answer came.
        for (const int inWait : {3, 9}) {
            const QString during = kLeesCard.left(inWait), after = kLeesCard.mid(inWait) + QStringLiteral("\n");
            SCOPED_TRACE(QStringLiteral("%1 ms a key, %2 keys in the wait").arg(step).arg(inWait).toStdString());
            {
                SCOPED_TRACE("the search's wait");
                OpenCounter();
                SearchKimWhile(during, step);
                // The rest of the scan reaches 구매 금액, where the search put the focus.
                TypeKeysAt(after, step, step);
                ExpectEveryBoxEmpty();
                EXPECT_EQ(svc.count(kSearch), 1);  // the scan's Enter searched nothing
                EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
                ExpectTheScanToldOnce();
                EXPECT_EQ(BookTyped(QStringLiteral("15000")), QStringLiteral("15000"));
            }
            {
                SCOPED_TRACE("계산 완료's wait");
                OpenCounter();
                SearchKimWhile(QString(), step);
                EXPECT_EQ(BookTyped(QStringLiteral("10000")), QStringLiteral("10000"));
                WhileWaitingFor(kCashNo, [&] { TypeKeysAt(during, 300, step); });
                TypeKeysAt(QStringLiteral("20000"), 1000, 150);
                Click(12);
                // The next customer's boxes, after the booking emptied them.
                TypeKeysAt(after, step, step);
                ExpectEveryBoxEmpty();
                EXPECT_EQ(svc.lastRequest(kCashNo).field(QStringLiteral("totalPrice")), QStringLiteral("20000"));
                ExpectTheScanToldOnce();
                EXPECT_EQ(BookTyped(QStringLiteral("15000")), QStringLiteral("15000"));
                EXPECT_EQ(svc.count(kCashNo), 3);
            }
        }
    }
}

// An input method (fcitx5 always) hands keys on without the server's time: each is timed by the
// press it came from, never by an earlier press of the same key, one typed just before the wait
// (the phone, its answer quick) or one whose key came on with its own time (into the coupon box,
// which takes no input method).
TEST_F(CounterScanRoad, AKeyHandedOnIsTimedByItsOwnPress) {
    for (const int inWait : {1, 2, 3, 9}) {
        const QString during = kLeesCard.left(inWait), after = kLeesCard.mid(inWait) + QStringLiteral("\n");
        SCOPED_TRACE(QStringLiteral("%1 keys in the wait").arg(inWait).toStdString());
        {
            SCOPED_TRACE("the search's wait, the phone typed just before it");
            OpenCounter();
            s->txt검색어->setFocus();
            WhileWaitingFor(kSearch, [&] { TypeOnX(during, 100, 20); });
            TypeOnX(QStringLiteral("01012345678\n"), 1000, 150);
            ASSERT_EQ(s->m_CheckNum, QStringLiteral("3001"));
            TypeOnX(after, 20, 20);
            ExpectEveryBoxEmpty();
            EXPECT_EQ(svc.count(kSearch), 1);
            ExpectTheScanToldOnce();
            EXPECT_EQ(BookTyped(QStringLiteral("15000")), QStringLiteral("15000"));
        }
        {
            SCOPED_TRACE("계산 완료's wait, begun from the coupon box");
            OpenCounter();
            SearchKimWhile(QString(), 20);
            Click(20);
            s->txt입력[0]->setFocus();
            TypeKeysAt(QStringLiteral("20000"), 1000, 150);
            s->cob쿠폰->setFocus();
            WhileWaitingFor(kCashNo, [&] { TypeOnX(during, 300, 20, true); });
            Click(12);
            // The next customer's boxes: 구매 금액 has the focus.
            TypeOnX(after, 20, 20);
            ExpectEveryBoxEmpty();
            EXPECT_EQ(svc.lastRequest(kCashNo).field(QStringLiteral("totalPrice")), QStringLiteral("20000"));
            ExpectTheScanToldOnce();
            EXPECT_EQ(BookTyped(QStringLiteral("15000")), QStringLiteral("15000"));
        }
    }
}

// ibus hands a digit on with no time and no key code, and its round trips bunch the keys: the
// scan's keys after the wait come well after their presses. Each is timed by the press of the key
// it types.
TEST_F(CounterScanRoad, AKeyHandedOnWithoutItsCodeIsTimedByThePressOfTheKeyItTypes) {
    for (const int inWait : {1, 3, 9}) {
        const QString during = kLeesCard.left(inWait), after = kLeesCard.mid(inWait) + QStringLiteral("\n");
        SCOPED_TRACE(QStringLiteral("%1 keys in the wait").arg(inWait).toStdString());
        {
            SCOPED_TRACE("the search's wait, the phone typed just before it");
            OpenCounter();
            s->txt검색어->setFocus();
            WhileWaitingFor(kSearch, [&] { TypeOnIbus(during, 100, 20, 5); });
            TypeOnIbus(QStringLiteral("01012345678\n"), 1000, 110, 5);
            ASSERT_EQ(s->m_CheckNum, QStringLiteral("3001"));
            TypeOnIbus(after, 15, 20, 165);  // the next press 20 ms after the last in the wait
            ExpectEveryBoxEmpty();
            EXPECT_EQ(svc.count(kSearch), 1);
            ExpectTheScanToldOnce();
            EXPECT_EQ(BookTyped(QStringLiteral("15000")), QStringLiteral("15000"));
        }
        {
            SCOPED_TRACE("계산 완료's wait, begun from 구매 금액");
            OpenCounter();
            SearchKimWhile(QString(), 20);
            TypeKeysAt(QStringLiteral("20000"), 1000, 150);
            WhileWaitingFor(kCashNo, [&] { TypeOnIbus(during, 300, 20, 5); });
            Click(12);
            TypeOnIbus(after, 15, 20, 165);
            ExpectEveryBoxEmpty();
            EXPECT_EQ(svc.lastRequest(kCashNo).field(QStringLiteral("totalPrice")), QStringLiteral("20000"));
            ExpectTheScanToldOnce();
            EXPECT_EQ(BookTyped(QStringLiteral("15000")), QStringLiteral("15000"));
        }
    }
}

TEST_F(CounterScanRoad, APersonsKeysAfterTheWaitAndAScanBegunAfterItAreTaken) {
    const struct {
        const char* name;
        QString during;  // typed during the search's wait, 20 ms a key
        int gapMs;       // from its last key (or the search's Enter) to the first after the wait
        QString after;   // typed after the wait, 20 ms a key
        QString amount;  // what 구매 금액 then holds
        int told;
    } cases[] = {
        {"a person's key 100 ms after a key in the wait", QStringLiteral("5"), 100, QStringLiteral("1"), QStringLiteral("1"), 0},
        {"a person's key 100 ms after a scan in the wait", kLeesCard.left(6), 100, QStringLiteral("2"), QStringLiteral("2"), 1},
        {"a scan whole in the wait, a person's key after", kLeesCard + QStringLiteral("\n"), 40, QStringLiteral("3"),
         QStringLiteral("3"), 1},
        {"a scan begun after the wait", QString(), 1000, kLeesCard + QStringLiteral("\n"), kLeesCard, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenCounter();
        SearchKimWhile(c.during, 20);
        TypeKeysAt(c.after, c.gapMs, 20);
        EXPECT_EQ(s->txt입력[0]->text(), c.amount);
        EXPECT_EQ(s->txt검색어->text(), QString());
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(svc.count(kSearch), 1);
    }
}

}  // namespace
