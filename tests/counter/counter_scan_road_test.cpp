// A barcode scanner at the counter types its card and Enter into the box that has the focus, at
// any pace from 1 ms a key (wired) to 60 ms with jitter (wireless); a person types at up to
// 300 ms a key. A run of keys that begins while the counter waits for the service and runs past
// the end of the wait (the search's, 계산 완료's ...) puts nothing into any box, the counter says
// once what it dropped, and the amount the clerk types next is what is booked; a run begun after
// the wait is taken whole. Keys are timed by the test (KeyTimes), never by the machine's speed.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <cstdio>
#include <map>
#include <xcb/xcb.h>

#include "common/test_env.h"
#include "counter/counter_requests.h"
#include "counter/counter_rules.h"
#include "counter/ui/frm_counter.h"
#include "counter_screen_fixture.h"
#include "foundation/key_bursts.h"
#include "foundation/member_record.h"
#include "foundation/ui/service_wait.h"
#include "ledgers/ledger_gifts.h"
#include "ledgers/ui/frm_coupon_gift.h"
#include "ledgers/ui/frm_point_gift.h"
#include "ledgers/ui/frm_point_purchase.h"

namespace {

const QString kLeesCard = QStringLiteral("8800000030020001");  // 이영희's, the next customer's
const QString kScanNotice = QString::fromUtf8(kScanDroppedNotice);
const QString kKeysNotice = QString::fromUtf8(kKeysDroppedNotice);

// A pace of keys: the i-th key's ms after the one before.
struct Pace {
    const char* name;
    std::function<qint64(int)> step;
    QString notice;  // what the counter says of a run at this pace dropped
};
// A wireless scanner's or a person's jitter: each gap moved by up to 45 % either way, in a fixed
// order, never below 1 ms nor past the pause that ends a run.
qint64 Jittered(qint64 pace, int i) {
    static const int kPercent[] = {0, -45, 40, -20, 45, -35, 10, 30, -10, -40, 25, 5, -25, 35, -5, 15, -30};
    return qBound<qint64>(1, pace + pace * kPercent[i % std::size(kPercent)] / 100, KeyRuns::kPauseMs);
}
Pace Steady(const char* name, qint64 ms) {
    return {name, [ms](int) { return ms; }, ms < KeyRuns::kScanPaceMs ? kScanNotice : kKeysNotice};
}
Pace WithJitter(const char* name, qint64 ms) {
    return {name, [ms](int i) { return Jittered(ms, i); }, ms < KeyRuns::kScanPaceMs ? kScanNotice : kKeysNotice};
}
// Every pace a scanner types at; two a person types at.
std::vector<Pace> ScannerPaces() {
    return {Steady("1 ms", 1),
            Steady("10 ms", 10),
            Steady("25 ms", 25),
            Steady("30 ms", 30),
            Steady("40 ms", 40),
            Steady("50 ms", 50),
            Steady("60 ms", 60),
            WithJitter("30 ms jittered", 30),
            WithJitter("60 ms jittered", 60)};
}

class CounterScanRoad : public CounterRoadFixture {
protected:
    // The counter open without confirmation, what it tells of dropped runs counted.
    void OpenCounter() {
        Open();
        Click(18);
        told = 0;
        TellDroppedKeys(s, [this](const QString&) { ++told; });
        instruction = s->lbl인증메시지->text();
    }
    // 김민수 looked up by his phone (typed, then Enter), `during` typed while the search's
    // answer is held.
    void SearchKimWhile(const QString& during, const std::function<qint64(int)>& step) {
        WhileWaitingFor(kSearch, [&] { TypeKeysAt(during, 300, step); });
        times.at(times.now() + 1000);
        Search(QStringLiteral("01012345678"));
        ASSERT_EQ(s->m_CheckNum, QStringLiteral("3001"));
    }
    // Keys into the focus box, the first `gapMs` after the last key typed.
    void TypeKeysAt(const QString& keys, int gapMs, const std::function<qint64(int)>& step) {
        if (keys.isEmpty()) return;
        times.at(times.now() + gapMs);
        testenv::TypeKeysAt(times, keys, step);
    }
    void TypeKeysAt(const QString& keys, int gapMs, int stepMs) {
        TypeKeysAt(keys, gapMs, [stepMs](int) { return qint64(stepMs); });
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
    // Letters in Hangul mode: the server's presses `stepMs` apart, the first `gapMs` after the
    // last key typed; the engine composes them and hands on no key, only its text: the jamo
    // drawn, then committed when the next letter cannot join it.
    void TypeHangulOnX(const QString& letters, const QString& jamo, int gapMs, int stepMs) {
        times.at(times.now() + gapMs);
        for (qsizetype i = 0; i < letters.size(); ++i) {
            if (i > 0) times.at(times.now() + stepMs);
            PressOnX(letters[i]);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            testenv::SendInputMethod(focus, i > 0 ? jamo.mid(i - 1, 1) : QString(), jamo.mid(i, 1));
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
    // The standard keyboard's key codes: 1 to 9 are 10 to 18, 0 is 19, Return 36; the letters
    // of its top rows (q w e: 24 25 26, a s d: 38 39 40, z x c: 52 53 54).
    static quint8 StandardCode(QChar c) {
        static const std::map<QChar, quint8> letters{{QLatin1Char('q'), 24}, {QLatin1Char('w'), 25}, {QLatin1Char('e'), 26},
                                                     {QLatin1Char('a'), 38}, {QLatin1Char('s'), 39}, {QLatin1Char('d'), 40},
                                                     {QLatin1Char('z'), 52}, {QLatin1Char('x'), 53}, {QLatin1Char('c'), 54}};
        if (const auto it = letters.find(c.toLower()); it != letters.end()) return it->second;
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
                  const char* rows = "qweasdzxc";
                  const quint8 codes[] = {24, 25, 26, 38, 39, 40, 52, 53, 54};
                  for (int i = 0; i < 9; ++i)
                      if (codes[i] == code) return KeysOfCode{int(Qt::Key_A + (rows[i] - 'a')), 0};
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
    // The clerk stops a moment; the result line then says once what was dropped, with no box;
    // the confirmation instruction keeps its own text.
    void ExpectToldOnce(const QString& notice) {
        times.at(times.now() + 1000);
        EXPECT_TRUE(testenv::WaitFor([&] { return told == 1 && s->lbl메시지->text() == notice; }))
            << told << " " << s->lbl메시지->text().toStdString();
        QTest::qWait(0);
        EXPECT_EQ(told, 1);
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
    // A scan dropped: no box holds any of it, it is told once, and the clerk's 15000 typed next
    // is booked.
    void ExpectScanDroppedAndTheNextBooked() {
        ExpectEveryBoxEmpty();
        ExpectToldOnce(kScanNotice);
        EXPECT_EQ(BookTyped(QStringLiteral("15000")), QStringLiteral("15000"));
    }

    testenv::KeyTimes times;
    int told = 0;
    QString instruction;
};

TEST_F(CounterScanRoad, AScanOverTheEndOfAWaitLeavesNothingAndTheTypedAmountIsBooked) {
    int tries = 0, clean = 0;
    QStringList booked;
    for (const Pace& pace : ScannerPaces()) {
        // How much of the card the scanner typed before the answer came.
        for (const int inWait : {1, 9}) {
            const QString during = kLeesCard.left(inWait), after = kLeesCard.mid(inWait) + QStringLiteral("\n");
            // The rest of the scan goes on at its pace: its next key one step after the last.
            const auto rest = [&](int i) { return pace.step(i + inWait); };
            SCOPED_TRACE(QStringLiteral("%1 a key, %2 keys in the wait").arg(QLatin1String(pace.name)).arg(inWait).toStdString());
            const int failures = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
            {
                SCOPED_TRACE("the search's wait");
                OpenCounter();
                SearchKimWhile(during, pace.step);
                // The rest of the scan reaches 구매 금액, where the search put the focus.
                TypeKeysAt(after, int(rest(0)), rest);
                ExpectEveryBoxEmpty();
                EXPECT_EQ(svc.count(kSearch), 1);  // the scan's Enter searched nothing
                EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
                ExpectToldOnce(pace.notice);
                booked << BookTyped(QStringLiteral("15000"));
                EXPECT_EQ(booked.last(), QStringLiteral("15000"));
            }
            {
                SCOPED_TRACE("계산 완료's wait");
                OpenCounter();
                SearchKimWhile(QString(), pace.step);
                EXPECT_EQ(BookTyped(QStringLiteral("10000")), QStringLiteral("10000"));
                WhileWaitingFor(kCashNo, [&] { TypeKeysAt(during, 300, pace.step); });
                TypeKeysAt(QStringLiteral("20000"), 1000, 150);
                Click(12);
                // The next customer's boxes, after the booking emptied them.
                TypeKeysAt(after, int(rest(0)), rest);
                ExpectEveryBoxEmpty();
                booked << svc.lastRequest(kCashNo).field(QStringLiteral("totalPrice"));
                EXPECT_EQ(booked.last(), QStringLiteral("20000"));
                ExpectToldOnce(pace.notice);
                booked << BookTyped(QStringLiteral("15000"));
                EXPECT_EQ(booked.last(), QStringLiteral("15000"));
                EXPECT_EQ(svc.count(kCashNo), 3);
            }
            tries += 2;
            if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == failures) clean += 2;
        }
    }
    std::printf("scans over a wait's end (search, 계산 완료), offscreen: %d tries, %d clean, booked %s\n", tries, clean,
                booked.join(QLatin1Char(' ')).toUtf8().constData());
    EXPECT_EQ(tries, 36);
}

// A person's keys whose first fell in the wait are dropped whole, however slowly they come (up
// to 300 ms a key), and told as keys typed while the counter was busy: nothing of 15000 typed
// so is booked as 5000 or 500.
TEST_F(CounterScanRoad, APersonsKeysBegunInTheWaitAreDroppedWholeAndToldAsTyped) {
    for (const Pace& pace :
         {Steady("80 ms", 80), Steady("150 ms", 150), Steady("300 ms", 300), WithJitter("180 ms jittered", 180)}) {
        for (const int inWait : {1, 3}) {
            SCOPED_TRACE(QStringLiteral("%1 a key, %2 keys in the wait").arg(QLatin1String(pace.name)).arg(inWait).toStdString());
            OpenCounter();
            const QString amount = QStringLiteral("15000");
            SearchKimWhile(amount.left(inWait), pace.step);
            const auto rest = [&](int i) { return pace.step(i + inWait); };
            TypeKeysAt(amount.mid(inWait), int(rest(0)), rest);
            ExpectEveryBoxEmpty();
            ExpectToldOnce(kKeysNotice);
            EXPECT_EQ(BookTyped(amount), amount);
        }
    }
}

// An input method (fcitx5 always) hands keys on without the server's time: each takes the
// verdict of the press it came from, never of an earlier press of the same key, one typed just
// before the wait (the phone, its answer quick) or one whose key came on with its own time (into
// the coupon box, which takes no input method).
TEST_F(CounterScanRoad, AKeyHandedOnTakesTheVerdictOfItsOwnPress) {
    for (const int step : {1, 30, 60}) {
        for (const int inWait : {1, 2, 3, 9}) {
            const QString during = kLeesCard.left(inWait), after = kLeesCard.mid(inWait) + QStringLiteral("\n");
            SCOPED_TRACE(QStringLiteral("%1 ms a key, %2 keys in the wait").arg(step).arg(inWait).toStdString());
            {
                SCOPED_TRACE("the search's wait, the phone typed just before it");
                OpenCounter();
                s->txt검색어->setFocus();
                WhileWaitingFor(kSearch, [&] { TypeOnX(during, 100, step); });
                TypeOnX(QStringLiteral("01012345678\n"), 1000, 150);
                ASSERT_EQ(s->m_CheckNum, QStringLiteral("3001"));
                TypeOnX(after, step, step);
                EXPECT_EQ(svc.count(kSearch), 1);
                ExpectScanDroppedAndTheNextBooked();
            }
            {
                SCOPED_TRACE("계산 완료's wait, begun from the coupon box");
                OpenCounter();
                SearchKimWhile(QString(), [](int) { return 20; });
                Click(20);
                s->txt입력[0]->setFocus();
                TypeKeysAt(QStringLiteral("20000"), 1000, 150);
                s->cob쿠폰->setFocus();
                WhileWaitingFor(kCashNo, [&] { TypeOnX(during, 300, step, true); });
                Click(12);
                // The next customer's boxes: 구매 금액 has the focus.
                TypeOnX(after, step, step);
                EXPECT_EQ(svc.lastRequest(kCashNo).field(QStringLiteral("totalPrice")), QStringLiteral("20000"));
                ExpectScanDroppedAndTheNextBooked();
            }
        }
    }
}

// ibus hands a digit on with no time and no key code, and its round trips bunch the keys: the
// scan's keys after the wait come well after their presses. Each finds the press of the key it
// types.
TEST_F(CounterScanRoad, AKeyHandedOnWithoutItsCodeTakesTheVerdictOfThePressOfTheKeyItTypes) {
    const StandardKeyboard standard;
    for (const int step : {1, 20, 60}) {
        for (const int inWait : {1, 3, 9}) {
            const QString during = kLeesCard.left(inWait), after = kLeesCard.mid(inWait) + QStringLiteral("\n");
            SCOPED_TRACE(QStringLiteral("%1 ms a key, %2 keys in the wait").arg(step).arg(inWait).toStdString());
            {
                SCOPED_TRACE("the search's wait, the phone typed just before it");
                OpenCounter();
                s->txt검색어->setFocus();
                WhileWaitingFor(kSearch, [&] { TypeOnIbus(during, 100, step, 5); });
                TypeOnIbus(QStringLiteral("01012345678\n"), 1000, 110, 5);
                ASSERT_EQ(s->m_CheckNum, QStringLiteral("3001"));
                TypeOnIbus(after, step, step, 165);  // the next press a step after the last in the wait
                EXPECT_EQ(svc.count(kSearch), 1);
                ExpectScanDroppedAndTheNextBooked();
            }
            {
                SCOPED_TRACE("계산 완료's wait, begun from 구매 금액");
                OpenCounter();
                SearchKimWhile(QString(), [](int) { return 20; });
                TypeKeysAt(QStringLiteral("20000"), 1000, 150);
                WhileWaitingFor(kCashNo, [&] { TypeOnIbus(during, 300, step, 5); });
                Click(12);
                TypeOnIbus(after, step, step, 165);
                EXPECT_EQ(svc.lastRequest(kCashNo).field(QStringLiteral("totalPrice")), QStringLiteral("20000"));
                ExpectScanDroppedAndTheNextBooked();
            }
        }
    }
}

// In Hangul mode the engine takes a scan's letters and gives only its text (the jamo it drew
// and committed): nothing of it lands in any box after the wait, as nothing of the digits does.
TEST_F(CounterScanRoad, AnInputMethodsTextOfARunBegunInTheWaitLandsNowhere) {
    const StandardKeyboard standard;
    for (const int step : {1, 30, 60}) {
        SCOPED_TRACE(QStringLiteral("%1 ms a key").arg(step).toStdString());
        OpenCounter();
        s->txt검색어->setFocus();
        // QAZ2024WSX: Q A Z and 2 in the search's wait, the rest after it.
        WhileWaitingFor(kSearch, [&] {
            TypeHangulOnX(QStringLiteral("qaz"), QStringLiteral("ㅂㅁㅋ"), 100, step);
            TypeOnX(QStringLiteral("2"), step, step);
        });
        TypeOnX(QStringLiteral("01012345678\n"), 1000, 150);
        ASSERT_EQ(s->m_CheckNum, QStringLiteral("3001"));
        TypeOnX(QStringLiteral("024"), step, step);
        TypeHangulOnX(QStringLiteral("wsx"), QStringLiteral("ㅈㄴㅌ"), step, step);
        ExpectScanDroppedAndTheNextBooked();
    }
}

TEST_F(CounterScanRoad, KeysAfterTheWaitAndAfterAPauseAreTaken) {
    const struct {
        const char* name;
        QString during;  // typed during the search's wait, 20 ms a key
        int gapMs;       // from its last key (or the search's Enter) to the first after the wait
        QString after;   // typed after the wait, 20 ms a key
        QString amount;  // what 구매 금액 then holds
        int told;
    } cases[] = {
        {"a person's key 100 ms after a key in the wait is its run's", QStringLiteral("5"), 100, QStringLiteral("1"), QString(), 1},
        {"a person's key 301 ms after a key in the wait", QStringLiteral("5"), 301, QStringLiteral("1"), QStringLiteral("1"), 1},
        {"a person's key 400 ms after a scan in the wait", kLeesCard.left(6), 400, QStringLiteral("2"), QStringLiteral("2"), 1},
        {"a key 40 ms after a scan whole in the wait is the scan's", kLeesCard + QStringLiteral("\n"), 40, QStringLiteral("3"),
         QString(), 1},
        {"a person's key 350 ms after a scan whole in the wait", kLeesCard + QStringLiteral("\n"), 350, QStringLiteral("3"),
         QStringLiteral("3"), 1},
        {"a scan begun after the wait", QString(), 1000, kLeesCard + QStringLiteral("\n"), kLeesCard, 0},
        {"a scan at 1 ms a key begun 301 ms after a dropped one", kLeesCard.left(4), 301, kLeesCard.left(8), kLeesCard.left(8), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenCounter();
        SearchKimWhile(c.during, [](int) { return 20; });
        TypeKeysAt(c.after, c.gapMs, 20);
        times.at(times.now() + 1000);
        EXPECT_TRUE(testenv::WaitFor([&] { return told == c.told && !s->IsBusy(); }));
        EXPECT_EQ(s->txt입력[0]->text(), c.amount);
        EXPECT_EQ(s->txt검색어->text(), QString());
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(svc.count(kSearch), 1);
    }
}

// A fast person's keys after the wait overlap (the next pressed before the last is released):
// all of them are taken. A Tab inside a dropped run is dropped: the focus stays where the wait
// put it.
TEST_F(CounterScanRoad, RolledOverKeysAfterTheWaitAreTakenAndATabOfADroppedRunMovesNothing) {
    OpenCounter();
    SearchKimWhile(QString(), [](int) { return 20; });
    QLineEdit* amount = s->txt입력[0];
    ASSERT_EQ(QApplication::focusWidget(), amount);
    times.at(times.now() + 1000);
    QTest::keyPress(amount, Qt::Key_1);
    times.at(times.now() + 40);
    QTest::keyPress(amount, Qt::Key_5);
    QTest::keyRelease(amount, Qt::Key_1);
    times.at(times.now() + 30);
    QTest::keyPress(amount, Qt::Key_0);
    QTest::keyRelease(amount, Qt::Key_5);
    QTest::keyRelease(amount, Qt::Key_0);
    EXPECT_EQ(amount->text(), QStringLiteral("150"));
    EXPECT_EQ(told, 0);

    // A scanner set up with a Tab after its code, begun in 계산 완료's wait.
    amount->clear();
    TypeKeysAt(QStringLiteral("10000"), 1000, 150);
    WhileWaitingFor(kCashNo, [&] { TypeKeysAt(kLeesCard.left(5), 300, 10); });
    Click(12);
    ASSERT_EQ(QApplication::focusWidget(), amount);
    TypeKeysAt(kLeesCard.mid(5) + QStringLiteral("\t"), 10, 10);
    EXPECT_EQ(QApplication::focusWidget(), amount);
    ExpectScanDroppedAndTheNextBooked();
}

// Every wait after which the focus goes to a box, at the counter and in its dialogs: a scan
// begun in the wait and going on after it changes no box, list or focus from what the same
// command leaves without it, and is told once; the clerk's key after a pause then lands.
class ScanInEveryWait : public CounterScanRoad {
protected:
    struct Case {
        const char* name;
        QString path;  // the wait
        // Opens the window, ready for the command (called twice: without the scan and with it).
        std::function<QWidget*()> open;
        // The command that waits for path.
        std::function<void()> press;
        // The answer held; the shop's by default.
        testsvc::Handler answer = {};
    };
    // Each box's text, each list's choice, and the focus.
    static QStringList State(const QWidget* window) {
        QStringList out;
        for (const QLineEdit* e : window->findChildren<QLineEdit*>())
            if (!e->objectName().startsWith(QStringLiteral("qt_"))) out << e->objectName() + QLatin1Char('=') + e->text();
        for (const QPlainTextEdit* e : window->findChildren<QPlainTextEdit*>()) out << e->toPlainText();
        for (const QComboBox* c : window->findChildren<QComboBox*>()) out << QString::number(c->currentIndex());
        const QWidget* focus = QApplication::focusWidget();
        out << QStringLiteral("focus ") +
                   (focus ? focus->metaObject()->className() + QLatin1Char(' ') + focus->objectName() : QString());
        return out;
    }
    void Hold(const Case& c, std::function<void()> atGui) {
        testsvc::HoldFirstReply(svc, c.path, std::move(atGui),
                                c.answer ? c.answer
                                         : testsvc::Handler([this](const testsvc::Request& r) { return svc.shop().handle(r); }));
    }
    // A counter with 김민수 on the card, without confirmation.
    QWidget* CounterWithKim() {
        OpenCounter();
        SearchKimWhile(QString(), [](int) { return 20; });
        return s->window();
    }
    template <class D>
    D* Dialog() {
        dialog = std::make_unique<D>();
        auto* d = static_cast<D*>(dialog.get());
        d->pht->setText(QStringLiteral("3001"));
        return d;
    }
    static void Show(ScreenBase& d) {
        d.m_FirstActivated = true;
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(testenv::WaitFor([&] { return !d.m_FirstActivated; }));
    }
    std::unique_ptr<ScreenBase> dialog;
};

TEST_F(ScanInEveryWait, ChangesNothingAndIsToldOnce) {
    frmMvk포인트증정* gift = nullptr;
    const QString kCodeCheck = QStringLiteral("/program/SavingUSECouponCashCheck.php");
    const std::vector<Case> cases = {
        {"the search", kSearch,
         [this] {
             OpenCounter();
             return s->window();
         },
         [this] { Search(QStringLiteral("01012345678")); }},
        {"the member's detail read", QString::fromLatin1(kMemberDetailPath),
         [this] {
             OpenCounter();
             return s->window();
         },
         [this] { Search(QStringLiteral("01012345678")); }},
        {"계산 완료", kCashNo,
         [this] {
             QWidget* w = CounterWithKim();
             TypeKeysAt(QStringLiteral("10000"), 1000, 150);
             return w;
         },
         [this] { Click(12); }},
        {"인증번호 전송", QString::fromLatin1(kConfirmSendPath),
         [this] {
             QWidget* w = CounterWithKim();
             Click(16);
             return w;
         },
         [this] { Click(11); },
         // Sent afresh each time (the shop would ask for a resend the second time).
         [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("성공")); }},
        {"인증확인 of the code typed", kCodeCheck,
         [this] {
             QWidget* w = CounterWithKim();
             Click(16);
             s->txt입력[5]->setFocus();
             return w;
         },
         [this] { TypeKeysAt(QStringLiteral("12345"), 1000, 150); }},
        {"적립 취소", kLedgerState,
         [this] {
             OpenCounter();
             const int row = PurchaseAndPick(QString(), false, 0);
             EXPECT_GT(row, 0);
             s->txt입력[0]->setFocus();
             return s->window();
         },
         [this] { Click(15); }},
        {"쿠폰 증정's coupon list", QString::fromLatin1(ledger_gifts::kCouponListPath),
         [this] { return static_cast<QWidget*>(Dialog<frmMvk쿠폰증정>()); }, [this] { Show(*dialog); }},
        {"포인트 구매's member read", QString::fromLatin1(kMemberDetailPath),
         [this] { return static_cast<QWidget*>(Dialog<frmMvk포인트구매>()); }, [this] { Show(*dialog); }},
        {"포인트 증정 refused", QString::fromLatin1(ledger_gifts::kPointGiftPath),
         [&] {
             gift = Dialog<frmMvk포인트증정>();
             Show(*gift);
             gift->txt포인트->setFocus();
             TypeKeysAt(QStringLiteral("500"), 1000, 150);
             return static_cast<QWidget*>(gift);
         },
         [&] { QTest::mouseClick(gift->CMD(0), Qt::LeftButton); },
         [](const testsvc::Request&) { return testsvc::Reply::text(QStringLiteral("실패")); }},
    };
    int tries = 0, clean = 0;
    for (const Case& c : cases) {
        for (const Pace& pace : {Steady("1 ms", 1), WithJitter("60 ms jittered", 60)}) {
            SCOPED_TRACE(QStringLiteral("%1, %2 a key").arg(QString::fromUtf8(c.name), QLatin1String(pace.name)).toStdString());
            const int failures = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
            // The command alone: what it leaves, and the boxes it shows.
            const int start = boxes.shown.size();
            QWidget* window = c.open();
            ASSERT_NE(window, nullptr);
            bool held = false;
            Hold(c, [&] { held = true; });
            c.press();
            ASSERT_TRUE(held);
            const QStringList left = State(window), said = boxes.shown.mid(start);
            dialog.reset();
            // The same with a scan begun in its wait.
            const int again = boxes.shown.size();
            window = c.open();
            const int inWait = 3;
            Hold(c, [&] { TypeKeysAt(kLeesCard.left(inWait), 300, pace.step); });
            c.press();
            const auto rest = [&](int i) { return pace.step(i + inWait); };
            TypeKeysAt(kLeesCard.mid(inWait) + QStringLiteral("\n"), int(rest(0)), rest);
            EXPECT_EQ(State(window), left);
            EXPECT_EQ(boxes.shown.mid(again), said);
            times.at(times.now() + 1000);
            if (dialog) {
                EXPECT_TRUE(testenv::WaitFor([&] { return DroppedKeysNoticeOn(window) == kScanNotice; }))
                    << DroppedKeysNoticeOn(window).toStdString();
            } else {
                EXPECT_TRUE(testenv::WaitFor([&] { return told == 1 && s->lbl메시지->text() == kScanNotice; }))
                    << told << " " << s->lbl메시지->text().toStdString();
                QTest::qWait(0);
                EXPECT_EQ(told, 1);
            }
            // The clerk's key after the pause.
            if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()); box && !box->isReadOnly()) {
                const QString before = box->text();
                TypeKeysAt(QStringLiteral("7"), 0, 0);
                EXPECT_EQ(box->text(), before + QStringLiteral("7"));
            }
            dialog.reset();
            ++tries;
            if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == failures) ++clean;
        }
    }
    std::printf("scans begun in each wait that leaves the focus in a box, offscreen: %d tries, %d clean\n", tries, clean);
    EXPECT_EQ(tries, 18);
}

}  // namespace
