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
#include <QPushButton>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <limits>
#include <map>
#include <xcb/xcb.h>

#include "common/test_env.h"
#include "counter/counter_requests.h"
#include "counter/counter_rules.h"
#include "counter/ui/frm_counter.h"
#include "counter_screen_fixture.h"
#include "foundation/key_bursts.h"
#include "foundation/member_record.h"
#include "foundation/notice.h"
#include "foundation/ui/service_wait.h"
#include "ledgers/ledger_gifts.h"
#include "ledgers/ui/frm_coupon_gift.h"
#include "ledgers/ui/frm_point_gift.h"
#include "ledgers/ui/frm_point_purchase.h"

namespace {

const QString kLeesCard = QStringLiteral("8800000030020001");  // 이영희's, the next customer's
const QString kKimsCard = QStringLiteral("8800000030010001");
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
    // Keys as an input method hands them on, after its round trips: each press at the server at
    // its time, its key handed on `late` ms after it and never before the key before (so a
    // run's keys come after the next run's first presses), with its key code (fcitx5) or without
    // (ibus), or with the server's time (no input method: `late` 0). Letters (Hangul mode) come
    // as the engine's text: the jamo drawn, and committed when the next key comes: before a key
    // it hands on, or after it (`commitAfter`). Scheduled, then played up to a press.
    enum class Way { Clock, Plain, Fcitx5, Ibus };
    struct Timeline {
        std::multimap<qint64, std::function<void()>> events;
        std::vector<qint64> presses;
        qint64 handedOnAt = 0;
        QString drawn;
    };
    static const char* Name(Way way) {
        return way == Way::Clock    ? "keys timed as they come"
               : way == Way::Plain  ? "plain X"
               : way == Way::Fcitx5 ? "fcitx5"
                                    : "ibus";
    }
    // Schedules `keys` from `firstAt`, `stepMs` apart; letters compose `jamo` in order.
    void Schedule(Timeline& line, Way way, const QString& keys, qint64 firstAt, int stepMs, const QString& jamo = {},
                  bool commitAfter = false) {
        const int late = way == Way::Fcitx5 || way == Way::Ibus ? 165 : 0;
        int letters = 0;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QChar c = keys[i];
            const qint64 at = firstAt + i * stepMs;
            line.presses.push_back(at);
            if (way == Way::Clock) {
                line.events.emplace(at, [this, c] { testenv::TypeKeysAt(times, QString(c), 0); });
                continue;
            }
            line.events.emplace(at, [this, c] { PressOnX(c); });
            const qint64 handOn = std::max(at + late, line.handedOnAt + 1);
            line.handedOnAt = handOn;
            if (c.isLetter()) {
                const QString j = jamo.mid(letters++, 1);
                line.events.emplace(handOn, [&line, j] {
                    testenv::SendInputMethod(QApplication::focusWidget(), line.drawn, j);
                    line.drawn = j;
                });
                continue;
            }
            const auto commit = [&line] {
                if (line.drawn.isEmpty()) return;
                testenv::SendInputMethod(QApplication::focusWidget(), line.drawn, QString());
                line.drawn.clear();
            };
            if (!commitAfter) line.events.emplace(handOn, commit);
            line.events.emplace(handOn, [this, c, way, at] {
                HandOn(c, way == Way::Ibus ? 0 : StandardCode(c), way == Way::Plain ? quint64(at) : 0);
            });
            if (commitAfter) line.events.emplace(handOn, commit);
        }
    }
    // Plays what is due up to the press `press` (counted from 1; -1: all).
    void Play(Timeline& line, int press = -1) {
        const qint64 until = press < 0 ? std::numeric_limits<qint64>::max() : line.presses.at(size_t(press - 1));
        while (!line.events.empty() && line.events.begin()->first <= until) {
            const auto [at, act] = *line.events.begin();
            line.events.erase(line.events.begin());
            times.at(std::max(times.now(), at));
            act();
        }
    }

    // The server's presses are played with its keyboard's map, as a server has one.
    StandardKeyboard standard;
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
        {"a key 40 ms after a scan without Enter whole in the wait is the scan's", kLeesCard, 40, QStringLiteral("3"), QString(), 1},
        {"a key 40 ms after a scan's Enter in the wait is a run of its own", kLeesCard + QStringLiteral("\n"), 40,
         QStringLiteral("3"), QStringLiteral("3"), 1},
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

// A scan's Enter ends its run. A second card scanned right after it (1, 50, 200 ms), or a
// person's amount, once the wait is over, is a run of its own and taken whole: the card finds
// its member, the amount is booked. Still inside the wait, it is dropped whole as a run of its
// own, and told. What an input method hands on of the dropped run after its Enter, behind the
// next run's presses, is still dropped: each key finds its own press.
TEST_F(CounterScanRoad, AScansEnterEndsItsRunAndTheNextIsTakenWholeAfterTheWait) {
    int tries = 0, clean = 0;
    for (const Way way : {Way::Clock, Way::Plain, Way::Fcitx5, Way::Ibus})
        for (const int step : {1, 60})
            for (const bool card : {true, false})
                for (const int gap : {1, 50, 200})
                    for (const bool nextInWait : {false, true}) {
                        SCOPED_TRACE(QStringLiteral("%1, a scan at %2 ms a key, %3 %4 ms after its Enter, %5")
                                         .arg(QLatin1String(Name(way)))
                                         .arg(step)
                                         .arg(card ? QStringLiteral("a second card") : QStringLiteral("a person's 15000"))
                                         .arg(gap)
                                         .arg(nextInWait ? QStringLiteral("begun in the wait") : QStringLiteral("after the wait"))
                                         .toStdString());
                        const int failures = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
                        OpenCounter();
                        Timeline line;
                        const QString scan = kLeesCard + QStringLiteral("\n");
                        const QString next = card ? kKimsCard + QStringLiteral("\n") : QStringLiteral("15000");
                        const qint64 start = times.now() + 1000;
                        Schedule(line, way, scan, start, step);
                        Schedule(line, way, next, start + 16 * step + gap, card ? 1 : 150);
                        // The wait ends after 3 of the scan's presses, or after 2 of the next run's.
                        const int inWait = nextInWait ? 17 + 2 : 3;
                        // A card into the search line, which a search for nobody leaves it in; the
                        // amount into 구매 금액, where a search for 김민수 puts it.
                        const QString searched = card ? QStringLiteral("9999") : QStringLiteral("01012345678");
                        WhileWaitingFor(kSearch, [&] { Play(line, inWait); });
                        times.at(std::max(times.now(), start - 500));
                        Search(searched);
                        Play(line);
                        times.at(times.now() + 1000);
                        const int searches = card && !nextInWait ? 2 : 1;
                        EXPECT_TRUE(testenv::WaitFor([&] { return svc.count(kSearch) == searches && !s->IsBusy(); }));
                        EXPECT_EQ(svc.count(kSearch), searches);
                        EXPECT_TRUE(testenv::WaitFor([&] { return told == (nextInWait ? 2 : 1); })) << told;
                        QTest::qWait(0);
                        EXPECT_EQ(told, nextInWait ? 2 : 1);
                        if (nextInWait) {
                            ExpectEveryBoxEmpty();
                            EXPECT_EQ(s->m_CheckNum, card ? QString() : QStringLiteral("3001"));
                        } else if (card) {
                            EXPECT_EQ(svc.lastRequest(kSearch).field(QStringLiteral("textz")), kKimsCard);
                            EXPECT_EQ(s->m_CheckNum, QStringLiteral("3001"));
                        } else {
                            EXPECT_EQ(s->txt검색어->text(), QString());
                            EXPECT_EQ(s->txt입력[0]->text().remove(QLatin1Char(',')), QStringLiteral("15000"));
                            Click(12);
                            EXPECT_EQ(svc.lastRequest(kCashNo).field(QStringLiteral("totalPrice")), QStringLiteral("15000"));
                        }
                        ++tries;
                        if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == failures)
                            ++clean;
                    }
    std::printf("a second run right after a dropped scan's Enter, offscreen: %d tries, %d clean\n", tries, clean);
    EXPECT_EQ(tries, 4 * 2 * 2 * 3 * 2);
}

// The program held the window a while (a long piece of work) just after a scan begun in the wait:
// what the input method handed on meanwhile comes long after the presses, after the scan's
// Enter, and still finds its run, while the clerk's 15000 typed after it lands whole.
TEST_F(CounterScanRoad, AScansKeysHandedOnAfterTheWindowWasHeldStillFindTheirRun) {
    for (const Way way : {Way::Fcitx5, Way::Ibus})
        for (const int heldMs : {400, 800, 3000}) {
            SCOPED_TRACE(QStringLiteral("%1, the window held %2 ms").arg(QLatin1String(Name(way))).arg(heldMs).toStdString());
            OpenCounter();
            Timeline line;
            const qint64 start = times.now() + 1000;
            Schedule(line, way, kLeesCard + QStringLiteral("\n"), start, 1);
            WhileWaitingFor(kSearch, [&] { Play(line, 3); });
            times.at(std::max(times.now(), start - 500));
            Search(QStringLiteral("01012345678"));
            ASSERT_EQ(s->m_CheckNum, QStringLiteral("3001"));
            // Every press has come, none of the keys after the wait: the window is held.
            Play(line, 17);
            times.at(times.now() + heldMs);
            Play(line);
            ExpectEveryBoxEmpty();
            Timeline amount;
            Schedule(amount, way, QStringLiteral("15000"), times.now() + 1, 150);
            Play(amount);
            EXPECT_EQ(s->txt입력[0]->text().remove(QLatin1Char(',')), QStringLiteral("15000"));
            EXPECT_EQ(s->txt검색어->text(), QString());
            EXPECT_EQ(svc.count(kSearch), 1);
        }
}

// An input method that takes a dropped scan's Enter and never hands it on: once the program has
// run a while (half a second), what it hands on is the clerk's again.
TEST_F(CounterScanRoad, AnEnterAnInputMethodKeepsHoldsNothingBackForLong) {
    for (const Way way : {Way::Fcitx5, Way::Ibus}) {
        SCOPED_TRACE(Name(way));
        OpenCounter();
        Timeline line;
        const qint64 start = times.now() + 1000;
        Schedule(line, way, kLeesCard, start, 1);
        WhileWaitingFor(kSearch, [&] { Play(line, 3); });
        times.at(std::max(times.now(), start - 500));
        Search(QStringLiteral("01012345678"));
        Play(line);
        times.at(times.now() + 1);
        PressOnX(QLatin1Char('\n'));
        for (int i = 0; i < 6; ++i) times.at(times.now() + 100);
        ExpectEveryBoxEmpty();
        Timeline amount;
        Schedule(amount, way, QStringLiteral("15000"), times.now() + 1, 150);
        Play(amount);
        EXPECT_EQ(s->txt입력[0]->text().remove(QLatin1Char(',')), QStringLiteral("15000"));
        ExpectToldOnce(kScanNotice);
    }
}

// In Hangul mode a scan's letters come as the engine's text, which an input method sends after
// the presses, also after the scan's Enter (around the Enter it hands on: before it, or after
// it): nothing of QAZ2024WSX lands, and the 15000 typed right after its Enter lands whole in the
// box the wait's end left the focus in: 구매 금액 after a search that found 김민수, the search line
// (which takes Hangul) after one that found nobody.
TEST_F(CounterScanRoad, AnInputMethodsTextOfADroppedScanAfterItsEnterLandsNowhere) {
    for (const bool found : {true, false})
        for (const Way way : {Way::Fcitx5, Way::Ibus})
            for (const bool commitAfter : {false, true})
                for (const int step : {1, 10, 60})
                    for (const int gap : {1, 50, 200}) {
                        SCOPED_TRACE(
                            QStringLiteral("%1, %2, %3 ms a key, the last jamo committed %4 the Enter, 15000 %5 ms after it")
                                .arg(found ? QStringLiteral("a search that finds 김민수")
                                           : QStringLiteral("a search that finds nobody"))
                                .arg(QLatin1String(Name(way)))
                                .arg(step)
                                .arg(commitAfter ? QStringLiteral("after") : QStringLiteral("before"))
                                .arg(gap)
                                .toStdString());
                        OpenCounter();
                        Timeline line;
                        const qint64 start = times.now() + 1000;
                        Schedule(line, way, QStringLiteral("QAZ2024WSX\n"), start, step, QStringLiteral("ㅃㅁㅋㅉㄴㅌ"),
                                 commitAfter);
                        Schedule(line, way, QStringLiteral("15000"), start + 10 * step + gap, 150);
                        WhileWaitingFor(kSearch, [&] { Play(line, 4); });
                        times.at(std::max(times.now(), start - 500));
                        Search(found ? QStringLiteral("01012345678") : QStringLiteral("9999"));
                        ASSERT_EQ(s->m_CheckNum, found ? QStringLiteral("3001") : QString());
                        Play(line);
                        QLineEdit* into = found ? s->txt입력[0] : s->txt검색어;
                        EXPECT_EQ(QApplication::focusWidget(), into);
                        EXPECT_EQ(into->text().remove(QLatin1Char(',')), QStringLiteral("15000"));
                        // Elsewhere the amount's own copies (현금) and nothing of the scan: no jamo,
                        // no digit of it.
                        for (QLineEdit* box : s->findChildren<QLineEdit*>()) {
                            if (box->objectName().startsWith(QStringLiteral("qt_"))) continue;  // a spin box's own
                            const QString text = box->text().remove(QLatin1Char(','));
                            EXPECT_TRUE(text.isEmpty() || text == QStringLiteral("15000")) << box->objectName().toStdString();
                        }
                        ExpectToldOnce(kScanNotice);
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

// A key held down, pressed in the search's wait and let go long after it: the keyboard repeats it
// after 660 ms, then every 40 ms (the X server's own figures). Its repeats are of the press the
// wait dropped, however long after it they come: none lands in 구매 금액, where the search put
// the focus, nor (in Hangul mode) as the engine's jamo; it is told once, as a key typed while the
// counter was busy, and the clerk's 15000 after it is booked. The ways the repeats come: without
// the server's presses (each key marked a repeat), and on X (each a release and a press of the
// same time at the server) with its key handed on with its time, by ibus (neither time nor code),
// or composed.
TEST_F(CounterScanRoad, AKeyHeldDownFromTheWaitRepeatsIntoNoBox) {
    enum class Held { Marked, PlainX, Ibus, Hangul };
    const struct {
        const char* name;
        Held way;
    } ways[] = {{"keys marked as repeats", Held::Marked},
                {"plain X", Held::PlainX},
                {"ibus", Held::Ibus},
                {"Hangul mode", Held::Hangul}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        OpenCounter();
        const bool onX = w.way != Held::Marked;
        const QChar c = w.way == Held::Hangul ? QLatin1Char('a') : QLatin1Char('1');
        const quint8 code = StandardCode(c);
        const auto server = [&](bool press) {
            xcb_key_press_event_t e{};
            e.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
            e.detail = code;
            e.time = xcb_timestamp_t(times.now());
            qintptr result = 0;
            QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"), &e, &result);
        };
        QString drawn;
        // The key comes to the focus widget as the platform hands it on.
        const auto handOn = [&](QEvent::Type type, bool repeat) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            if (w.way == Held::Hangul) {
                if (type == QEvent::KeyPress) testenv::SendInputMethod(focus, drawn, QStringLiteral("ㅁ"));
                drawn = QStringLiteral("ㅁ");
                return;
            }
            const bool plain = w.way == Held::PlainX;
            QKeyEvent key(type, Qt::Key_1, Qt::NoModifier, w.way == Held::Ibus ? 0 : code, 0, 0, QStringLiteral("1"), repeat);
            if (plain) key.setTimestamp(quint64(times.now()));
            QSpontaneKeyEvent::setSpontaneous(&key);
            QApplication::instance()->notify(focus, &key);
        };
        WhileWaitingFor(kSearch, [&] {
            times.at(times.now() + 300);
            if (onX) server(true);
            handOn(QEvent::KeyPress, false);
        });
        times.at(times.now() + 1000);
        Search(QStringLiteral("01012345678"));
        ASSERT_EQ(s->m_CheckNum, QStringLiteral("3001"));
        ASSERT_EQ(QApplication::focusWidget(), s->txt입력[0]);
        // Held 1.5 s from its press: its repeats after the wait.
        times.at(times.now() + 660);
        for (int i = 0; i < 22; ++i) {
            if (i > 0) times.at(times.now() + 40);
            if (onX) server(false);
            handOn(QEvent::KeyRelease, true);
            if (onX) server(true);
            handOn(QEvent::KeyPress, true);
        }
        times.at(times.now() + 10);
        if (onX) server(false);
        handOn(QEvent::KeyRelease, false);
        EXPECT_EQ(s->txt입력[0]->text(), QString());
        ExpectEveryBoxEmpty();
        ExpectToldOnce(kKeysNotice);
        EXPECT_EQ(BookTyped(QStringLiteral("15000")), QStringLiteral("15000"));
    }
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


// A dialog that closes at its wait's end (포인트 증정 done): a scan begun in the wait, over in it
// or going on after it, is told where the clerk looks next, not on the dialog that went.
TEST_F(ScanInEveryWait, ARunDroppedOnADialogThatClosesIsToldOnTheWindowBehind) {
    for (const bool overAfter : {false, true}) {
        SCOPED_TRACE(overAfter ? "the scan goes on after the wait" : "the scan over in the wait");
        CounterWithKim();
        QWidget* counter = s->window();
        auto* gift = Dialog<frmMvk포인트증정>();
        Show(*gift);
        gift->txt포인트->setFocus();
        TypeKeysAt(QStringLiteral("500"), 1000, 150);
        const QString card = kLeesCard + QStringLiteral("\n");
        Hold({"포인트 증정", QString::fromLatin1(ledger_gifts::kPointGiftPath), nullptr, nullptr},
             [&] { TypeKeysAt(overAfter ? card.left(3) : card, 300, 1); });
        QTest::mouseClick(gift->CMD(0), Qt::LeftButton);
        ASSERT_FALSE(gift->isVisible());
        QApplication::setActiveWindow(counter);
        s->txt입력[0]->setFocus();
        if (overAfter) TypeKeysAt(card.mid(3), 1, 1);
        times.at(times.now() + 1000);
        // The counter tells it in its result line.
        EXPECT_TRUE(testenv::WaitFor([&] { return told == 1 && s->lbl메시지->text() == kScanNotice; }))
            << "told " << told << ", on the dialog: " << DroppedKeysNoticeOn(gift).toStdString();
        QTest::qWait(0);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(DroppedKeysNoticeOn(counter), QString());
        EXPECT_EQ(s->txt입력[0]->text(), QString());
        dialog.reset();
    }
}


// A message box the wait's end brings up (the member's read failed: "서버에 연결할 수 없습니다!")
// while a scan begun in the wait goes on: the scan's keys and its Enter land nowhere and leave
// the box standing; the scan is told once, on the box the clerk is reading (its keys went
// there), and the clerk's Enter after it closes it.
TEST_F(CounterScanRoad, AScanOverAWaitThatEndsInAMessageBoxLeavesTheBoxStanding) {
    for (const Way way : {Way::Clock, Way::Plain, Way::Ibus}) {
        SCOPED_TRACE(Name(way));
        OpenCounter();
        Timeline line;
        const qint64 start = times.now() + 1000;
        Schedule(line, way, kLeesCard + QStringLiteral("\n"), start, 1);
        QStringList shown;
        bool stoodThroughTheScan = false;
        QString toldOnTheBox;
        const MsgBoxHook answers = CurrentMsgBoxHook();
        SetMsgBoxHook([&](const MsgBoxCall& call) {
            shown << call.text;
            QMessageBox box(s->window());
            box.setText(call.text);
            box.setStandardButtons(QMessageBox::Ok);
            QTimer::singleShot(0, &box, [&] {
                QApplication::setActiveWindow(&box);
                Play(line);
                times.at(times.now() + 1000);
                testenv::WaitFor([&] { return !DroppedKeysNoticeOn(&box).isEmpty(); }, 1000);
                toldOnTheBox = DroppedKeysNoticeOn(&box);
                stoodThroughTheScan = box.isVisible();
                // The clerk reads it and presses Enter.
                TypeKeysAt(QStringLiteral("\n"), 1000, 0);
            });
            box.exec();
            return true;
        });
        WhileWaitingFor(
            QString::fromLatin1(kMemberDetailPath), [&] { Play(line, 3); }, true);
        times.at(std::max(times.now(), start - 500));
        Search(QStringLiteral("01012345678"));
        SetMsgBoxHook(answers);
        EXPECT_EQ(shown, QStringList{QStringLiteral("서버에 연결할 수 없습니다!")});
        EXPECT_TRUE(stoodThroughTheScan);
        EXPECT_EQ(toldOnTheBox, kScanNotice);
        ExpectEveryBoxEmpty();
        QTest::qWait(0);
        EXPECT_EQ(told, 0);
        EXPECT_EQ(svc.count(kSearch), 1);
    }
}


// A window shown during a wait takes keys: the Enter that closes it is its. A scan begun in the
// wait after it is dropped whole all the same, also what an input method hands on of it late.
TEST_F(CounterScanRoad, AWindowShownDuringAWaitTakesItsKeysAndAScanAfterIsStillDroppedWhole) {
    for (const Way way : {Way::Plain, Way::Fcitx5, Way::Ibus}) {
        SCOPED_TRACE(Name(way));
        OpenCounter();
        bool closed = false;
        Timeline scan;
        WhileWaitingFor(kSearch, [&] {
            {
                QDialog shown(s->window());
                QObject::connect(&shown, &QDialog::accepted, [&] { closed = true; });
                auto* ok = new QPushButton(QStringLiteral("확인"), &shown);
                ok->setDefault(true);
                QObject::connect(ok, &QPushButton::clicked, &shown, &QDialog::accept);
                shown.show();
                QApplication::setActiveWindow(&shown);
                ok->setFocus();
                Timeline enter;
                Schedule(enter, way, QStringLiteral("\n"), times.now() + 300, 1);
                Play(enter);
                EXPECT_TRUE(closed);
            }
            QApplication::setActiveWindow(s->window());
            s->txt검색어->setFocus();
            Schedule(scan, way, kLeesCard + QStringLiteral("\n"), times.now() + 1000, 1);
            Play(scan, 3);
        });
        Search(QStringLiteral("01012345678"));
        ASSERT_EQ(s->m_CheckNum, QStringLiteral("3001"));
        // The window behind has the keyboard again (the window system gives it back once the
        // dialog has gone), and the search left the focus in 구매 금액.
        QApplication::setActiveWindow(s->window());
        s->txt입력[0]->setFocus();
        // The rest once the search is over.
        Play(scan);
        times.at(times.now() + 1000);
        EXPECT_TRUE(testenv::WaitFor([&] { return told == 1; })) << told;
        ExpectEveryBoxEmpty();
        EXPECT_EQ(svc.count(kSearch), 1);
    }
}

}  // namespace
