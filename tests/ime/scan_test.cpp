// A barcode scanner, and a person, at the counter on a real X server: the keys come through the
// X server at the pace they are typed, through ibus or fcitx5 in Hangul mode (with-ibus,
// with-fcitx5) or through no input method (with-x). Each pace is measured from the presses' own
// times at the server, never taken from the tool's delay (`xdotool type --delay N` puts about
// N/2 ms between presses, `xdotool key --delay N` about N ms). A run begun in one of the
// counter's waits and going on after it lands in no box, the counter says once what it dropped,
// and the amount the clerk types next is booked; a scan begun after the wait is taken whole.
// Each try prints its figures.
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QProcess>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <xcb/xcb.h>

#include "common/journal_fixture.h"
#include "counter/ui/frm_counter.h"
#include "foundation/key_bursts.h"
#include "foundation/member_record.h"
#include "foundation/ui/service_wait.h"
#include "foundation/wait_scope.h"
#include "ime_fixture.h"

namespace {
using namespace imetest;

const QString kSearch = QStringLiteral("/program/SearchMember1.php");
const QString kCashNo = QStringLiteral("/program/SavingUSECouponCashNo.php");
const QString kLeesCard = QStringLiteral("8800000030020001");  // 이영희's, the next customer's
const QString kKimsCard = QStringLiteral("8800000030010001");

// The X server's key presses to the program as they come: code, time at the server, and whether
// a wait that drops input ran as each came.
class ServerPresses : public QAbstractNativeEventFilter {
public:
    struct Press {
        quint8 code;
        quint32 ms;
        bool inWait;
    };
    ServerPresses() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~ServerPresses() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) == XCB_KEY_PRESS) {
            const auto* press = static_cast<const xcb_key_press_event_t*>(message);
            presses.push_back({press->detail, press->time, InputBlocked()});
        }
        return false;
    }
    std::vector<Press> presses;
};

// The standard keyboard's Shift, Control and Alt: no key of a run's pace.
bool IsModifierCode(quint8 code) { return code == 50 || code == 62 || code == 37 || code == 105 || code == 64 || code == 108; }

// A run's pace at the server: the middle, least and most gap between its keys (modifiers passed
// over), and how many of its keys came during a wait.
struct Pace {
    int keys = 0, inWait = 0;
    qint64 middle = 0, least = 0, most = 0;
};
Pace Measure(const std::vector<ServerPresses::Press>& all, size_t from, size_t to) {
    Pace p;
    std::vector<qint64> gaps;
    qint64 last = -1;
    for (size_t i = from; i < to && i < all.size(); ++i) {
        if (IsModifierCode(all[i].code)) continue;
        ++p.keys;
        if (all[i].inWait) ++p.inWait;
        if (last >= 0) gaps.push_back(qint64(all[i].ms) - last);
        last = all[i].ms;
    }
    if (gaps.empty()) return p;
    std::sort(gaps.begin(), gaps.end());
    p.middle = gaps[gaps.size() / 2];
    p.least = gaps.front();
    p.most = gaps.back();
    return p;
}

// The X server's keyboard focus is on w's window.
bool XFocusIs(const QWidget* w) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* conn = x11 ? x11->connection() : nullptr;
    if (!conn) return false;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr);
    const bool is = reply && reply->focus == xcb_window_t(w->window()->winId());
    std::free(reply);
    return is;
}

// xdotool's key names for a text: "\n" is Return.
QStringList KeyNames(const QString& text) {
    QStringList keys;
    for (const QChar c : text)
        keys << (c == QLatin1Char('\n')   ? QStringLiteral("Return")
                 : c == QLatin1Char('\t') ? QStringLiteral("Tab")
                 : c.isUpper()            ? QStringLiteral("shift+") + c.toLower()
                                          : QString(c));
    return keys;
}
// The text typed key after key with xdotool's delay between them.
QStringList Steady(const QString& text, int delayMs) {
    return QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)} + KeyNames(text);
}
// The text typed key by key, each after a gap of its own around paceMs (a wireless scanner's
// jitter: up to 45 % either way, in a fixed order).
QStringList Jittered(const QString& text, int paceMs) {
    static const int kPercent[] = {0, -45, 40, -20, 45, -35, 10, 30, -10, -40, 25, 5, -25, 35, -5, 15, -30};
    QStringList args;
    const QStringList keys = KeyNames(text);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            const int gap = paceMs + paceMs * kPercent[i % std::size(kPercent)] / 100;
            args << QStringLiteral("sleep") << QString::number(gap / 1000.0, 'f', 3);
        }
        args << QStringLiteral("key") << QStringLiteral("--delay") << QStringLiteral("0") << keys[i];
    }
    return args;
}

class ScanAtTheCounter : public Hosted<frm적립사용> {
protected:
    bool TakesPlainKeys() const override { return true; }
    void BeforeOpening() override { ASSERT_TRUE(journaltest::InstallFreshJournal()); }
    void SetUp() override {
        Hosted::SetUp();
        if (HasFatalFailure()) return;
        screen->Loop_Timer->stop();
        QTest::mouseClick(screen->CMD(18), Qt::LeftButton);  // no confirmation
        // Each run dropped at the counter is told: counted (the result line is cleared by a
        // search that comes after).
        TellDroppedKeys(screen, [this](const QString&) { ++told; });
    }
    void TearDown() override {
        if (typing && typing->state() != QProcess::NotRunning) {
            typing->kill();
            typing->waitForFinished();
        }
        Hosted::TearDown();
    }
    // The input method the keys came through (its name kept for the run: printed as is).
    static const char* Desktop() {
        static const QByteArray name = TypesHangul() ? qgetenv("QT_IM_MODULE") : QByteArrayLiteral("plain X");
        return name.constData();
    }
    // Starts xdotool typing `args`, without waiting for it; from which press on its keys count.
    void StartTyping(const QStringList& args) {
        from = presses.presses.size();
        // A process of its own each time: one used again could still tell its last run's end.
        typing = std::make_unique<QProcess>();
        typing->start(QStringLiteral("xdotool"), args);
        ASSERT_TRUE(typing->waitForStarted());
    }
    // Once the keys begun (inside a wait the test's own clicks and keys began) have ended, and
    // all `keys` of them came to the program.
    bool TypingDone(int keys) {
        return testenv::WaitFor([&] { return typing && typing->state() == QProcess::NotRunning && KeysTyped() >= keys; },
                                kPatienceMs) &&
               typing && typing->exitStatus() == QProcess::NormalExit && typing->exitCode() == 0;
    }
    int KeysTyped() const { return Measure(presses.presses, from, presses.presses.size()).keys; }
    // path's answer held while `args` type, and let go once `inWait` of their keys came.
    void TypeIntoTheWait(const QString& path, const QStringList& args, int inWait) {
        // The keys of an earlier try are not these: TypingDone waits for the ones begun in the wait.
        typing.reset();
        testsvc::HoldFirstReply(
            svc, path,
            [this, args, inWait] {
                StartTyping(args);
                testenv::WaitFor([&] { return KeysTyped() >= inWait; }, kPatienceMs);
            },
            [this](const testsvc::Request& r) { return svc.shop().handle(r); });
    }
    // The counter said once what it dropped, with no box.
    void ExpectTold(const char* notice) {
        EXPECT_TRUE(testenv::WaitFor([&] { return screen->lbl메시지->text() == QString::fromUtf8(notice); }, kPatienceMs))
            << screen->lbl메시지->text().toStdString();
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
    }
    // What the counter showed and said, for a try that went wrong.
    void Describe() {
        QStringList input;
        for (QLineEdit* box : screen->txt입력) input << QLatin1Char('"') + box->text() + QLatin1Char('"');
        std::printf("  boxes: %s | result line: %s | search line: \"%s\" | input line: %s\n",
                    boxes.shown.join(QStringLiteral(" / ")).toUtf8().constData(), screen->lbl메시지->text().toUtf8().constData(),
                    screen->txt검색어->text().toUtf8().constData(), input.join(QLatin1Char(' ')).toUtf8().constData());
    }
    bool EveryBoxEmpty() const {
        bool empty = screen->txt검색어->text().isEmpty();
        for (QLineEdit* box : screen->txt입력) empty = empty && box->text().isEmpty();
        return empty;
    }
    // 김민수 searched by his phone and Enter.
    void SearchKim() {
        screen->txt검색어->setFocus();
        screen->txt검색어->setText(QStringLiteral("01012345678"));
        Keys({"Return"});
    }
    bool Searched(const QString& member) {
        return testenv::WaitFor([&] { return screen->m_CheckNum == member && !InputBlocked(); }, kPatienceMs);
    }
    // The clerk types the amount at a person's pace into 구매 금액 and completes: the total booked.
    QString BookTyped(const QString& amount) {
        EXPECT_EQ(QApplication::focusWidget(), screen->txt입력[0]);
        const int bookings = svc.count(kCashNo);
        Xdotool(Steady(amount, 150));
        EXPECT_TRUE(testenv::WaitFor([&] { return screen->txt입력[0]->text().remove(QLatin1Char(',')) == amount; }, kPatienceMs))
            << screen->txt입력[0]->text().toStdString();
        Click(screen->CMD(12));
        if (!testenv::WaitFor([&] { return svc.count(kCashNo) == bookings + 1 && !InputBlocked(); }, kPatienceMs)) return {};
        return svc.lastRequest(kCashNo).field(QStringLiteral("totalPrice"));
    }
    void Report(const char* what, const Pace& p, bool clean, const QString& booked) {
        std::printf("x-scan %s | %s: %d keys at the server, middle gap %lld ms (least %lld, most %lld), %d in the wait, %d "
                    "after | %s | booked %s\n",
                    Desktop(), what, p.keys, static_cast<long long>(p.middle), static_cast<long long>(p.least),
                    static_cast<long long>(p.most), p.inWait, p.keys - p.inWait, clean ? "clean" : "NOT CLEAN",
                    booked.isEmpty() ? "-" : booked.toUtf8().constData());
        if (!clean) Describe();
        std::fflush(stdout);
    }
    // The failures so far, to tell a try's own.
    static int Failures() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }
    // A fresh try: no member, no line said, no request counted.
    void Afresh() {
        svc.clearRequests();
        screen->lbl메시지->clear();
        screen->m_CheckNum.clear();
    }
    // A card begun in the search's wait: nothing of it in any box, no second search, told once;
    // the clerk's 15000 is booked. Whether the try was clean.
    bool ScanOverTheSearchsWait(const char* what, const QStringList& args, int keys = 17, int inWait = 3) {
        const int failures = Failures();
        Afresh();
        TypeIntoTheWait(kSearch, args, inWait);
        SearchKim();
        EXPECT_TRUE(Searched(QStringLiteral("3001")));
        EXPECT_TRUE(TypingDone(keys));
        const Pace pace = Measure(presses.presses, from, presses.presses.size());
        EXPECT_EQ(pace.keys, keys);
        ExpectTold(kScanDroppedNotice);
        EXPECT_TRUE(EveryBoxEmpty());
        EXPECT_EQ(svc.count(kSearch), 1);
        const QString booked = BookTyped(QStringLiteral("15000"));
        EXPECT_EQ(booked, QStringLiteral("15000"));
        const bool clean = Failures() == failures;
        Report(what, pace, clean, booked);
        return clean;
    }
    // A person who begins typing the next amount while 계산 완료 waits: nothing of it lands, it
    // is told as keys typed while the counter was busy, and typed again it is booked.
    bool AmountOverTheCompletionsWait(const char* what, const QStringList& args) {
        const int failures = Failures();
        Afresh();
        SearchKim();
        EXPECT_TRUE(Searched(QStringLiteral("3001")));
        EXPECT_EQ(BookTyped(QStringLiteral("10000")), QStringLiteral("10000"));
        EXPECT_TRUE(testenv::WaitFor([&] { return QApplication::focusWidget() == screen->txt입력[0]; }, kPatienceMs));
        Xdotool(Steady(QStringLiteral("20000"), 150));
        EXPECT_TRUE(testenv::WaitFor([&] { return screen->txt입력[0]->text().remove(QLatin1Char(',')) == QStringLiteral("20000"); },
                                     kPatienceMs));
        TypeIntoTheWait(kCashNo, args, 2);
        Click(screen->CMD(12));
        EXPECT_TRUE(TypingDone(5));
        EXPECT_TRUE(testenv::WaitFor([&] { return svc.count(kCashNo) == 2 && !InputBlocked(); }, kPatienceMs));
        const Pace pace = Measure(presses.presses, from, presses.presses.size());
        EXPECT_EQ(pace.keys, 5);
        EXPECT_EQ(svc.lastRequest(kCashNo).field(QStringLiteral("totalPrice")), QStringLiteral("20000"));
        ExpectTold(kKeysDroppedNotice);
        EXPECT_TRUE(EveryBoxEmpty());
        const QString booked = BookTyped(QStringLiteral("15000"));
        EXPECT_EQ(booked, QStringLiteral("15000"));
        const bool clean = Failures() == failures;
        Report(what, pace, clean, booked);
        return clean;
    }

    // The try's key presses at the server, modifiers passed over.
    std::vector<ServerPresses::Press> TypedKeys() const {
        std::vector<ServerPresses::Press> keys;
        for (size_t i = from; i < presses.presses.size(); ++i)
            if (!IsModifierCode(presses.presses[i].code)) keys.push_back(presses.presses[i]);
        return keys;
    }
    // The gap at the server from the try's key i to the next (-1: not typed).
    qint64 GapAfter(size_t i) const {
        const auto keys = TypedKeys();
        return i + 1 < keys.size() ? qint64(keys[i + 1].ms) - keys[i].ms : -1;
    }
    bool InWait(size_t i) const {
        const auto keys = TypedKeys();
        return i < keys.size() && keys[i].inWait;
    }
    Pace MeasureKeys(size_t first, size_t end) const { return Measure(TypedKeys(), first, end); }
    // A card begun in the wait of a search for nobody (the focus stays in the search line), and a
    // second card right after its Enter: the first lands nowhere and its Enter searches nothing;
    // the second, begun after the wait, finds its member; begun still inside it (a slow wait), it
    // is dropped as a run of its own and told. Whether the try was clean.
    bool TwoCardsOverTheSearchsWait(const char* what, const QStringList& args) {
        const int failures = Failures();
        Afresh();
        told = 0;
        screen->txt검색어->setFocus();
        screen->txt검색어->setText(QStringLiteral("9999"));
        TypeIntoTheWait(kSearch, args, 3);
        Keys({"Return"});
        EXPECT_TRUE(TypingDone(34));
        const bool secondAfter = KeysTyped() == 34 && !InWait(17);
        if (secondAfter) {
            EXPECT_TRUE(Searched(QStringLiteral("3001")));
            EXPECT_EQ(svc.count(kSearch), 2);
            EXPECT_EQ(svc.lastRequest(kSearch).field(QStringLiteral("textz")), kKimsCard);
            EXPECT_EQ(screen->txt입력[5]->text(), kKimsCard);
        } else {
            EXPECT_TRUE(testenv::WaitFor([&] { return told == 2 && !InputBlocked(); }, kPatienceMs));
            EXPECT_EQ(svc.count(kSearch), 1);
            EXPECT_TRUE(EveryBoxEmpty());
        }
        EXPECT_TRUE(testenv::WaitFor([&] { return told == (secondAfter ? 1 : 2); }, kPatienceMs)) << told;
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
        const Pace first = MeasureKeys(0, 17), second = MeasureKeys(17, 34);
        const bool clean = Failures() == failures;
        std::printf("x-scan %s | %s: first card %d keys, middle gap %lld ms, %d in the wait; second card %lld ms after its "
                    "Enter, %d keys, middle gap %lld ms, %d in the wait | %s | %s\n",
                    Desktop(), what, first.keys, static_cast<long long>(first.middle), first.inWait,
                    static_cast<long long>(GapAfter(16)), second.keys, static_cast<long long>(second.middle), second.inWait,
                    secondAfter ? "the second found its member" : "the second began in the wait: dropped and told",
                    clean ? "clean" : "NOT CLEAN");
        if (!clean) Describe();
        std::fflush(stdout);
        return clean;
    }
    // QAZ2024WSX and Enter begun in the wait of a search (Hangul mode: its letters come as
    // jamo), and the clerk's 15000 right after its Enter: nothing of the scan lands anywhere, no
    // jamo in any box, and 15000 lands whole where the search left the focus: 구매 금액 after a
    // search for 김민수 (and is booked), the search line after one for nobody. Whether the try
    // was clean.
    bool LettersThenAnAmountOverTheSearchsWait(const char* what, const QStringList& args, bool found) {
        const int failures = Failures();
        Afresh();
        told = 0;
        TypeIntoTheWait(kSearch, args, 4);
        if (found) {
            SearchKim();
            EXPECT_TRUE(Searched(QStringLiteral("3001")));
        } else {
            screen->txt검색어->setFocus();
            screen->txt검색어->setText(QStringLiteral("9999"));
            Keys({"Return"});
        }
        EXPECT_TRUE(TypingDone(16));
        EXPECT_TRUE(testenv::WaitFor([&] { return !InputBlocked(); }, kPatienceMs));
        const bool amountAfter = KeysTyped() == 16 && !InWait(11);
        QLineEdit* into = found ? screen->txt입력[0] : screen->txt검색어;
        const auto landed = [&] { return into->text().remove(QLatin1Char(',')) == QStringLiteral("15000"); };
        if (amountAfter) EXPECT_TRUE(testenv::WaitFor(landed, kPatienceMs)) << into->text().toStdString();
        EXPECT_TRUE(testenv::WaitFor([&] { return told == (amountAfter ? 1 : 2); }, kPatienceMs)) << told;
        QString booked;
        if (amountAfter) {
            // Anything an input method still held would have come by now: 가 composed and taken back.
            if (TypesHangul()) EXPECT_EQ(TextOnceSettled(screen->txt검색어), found ? QString() : QStringLiteral("15000"));
            QStringList scanned;
            for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
                const QString text = box->text();
                if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x1100 && c.unicode() <= 0xD7FF; }) ||
                    text.contains(QStringLiteral("2024")) || text.contains(QLatin1Char('Q'), Qt::CaseInsensitive))
                    scanned << box->objectName() + QLatin1Char('=') + text;
            }
            EXPECT_EQ(scanned, QStringList());
            EXPECT_TRUE(landed()) << into->text().toStdString();
            if (found) {
                EXPECT_EQ(screen->txt검색어->text(), QString());
                into->setFocus();
                Click(screen->CMD(12));
                EXPECT_TRUE(testenv::WaitFor([&] { return svc.count(kCashNo) == 1 && !InputBlocked(); }, kPatienceMs));
                if (svc.count(kCashNo) == 1) booked = svc.lastRequest(kCashNo).field(QStringLiteral("totalPrice"));
                EXPECT_EQ(booked, QStringLiteral("15000"));
            }
        } else {
            EXPECT_TRUE(EveryBoxEmpty());
        }
        EXPECT_EQ(svc.count(kSearch), 1);
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
        const Pace scan = MeasureKeys(0, 11), next = MeasureKeys(11, 16);
        const bool clean = Failures() == failures;
        std::printf(
            "x-scan %s | %s: the scan %d keys, middle gap %lld ms, %d in the wait; 15000 %lld ms after its Enter, "
            "middle gap %lld ms, %d in the wait | %s | %s\n",
            Desktop(), what, scan.keys, static_cast<long long>(scan.middle), scan.inWait, static_cast<long long>(GapAfter(10)),
            static_cast<long long>(next.middle), next.inWait, clean ? "clean" : "NOT CLEAN",
            amountAfter
                ? (found ? (QStringLiteral("booked ") + (booked.isEmpty() ? QStringLiteral("-") : booked)).toUtf8().constData()
                         : "15000 in the search line")
                : "15000 began in the wait: dropped and told");
        if (!clean) Describe();
        std::fflush(stdout);
        return clean;
    }
    ServerPresses presses;
    std::unique_ptr<QProcess> typing;
    size_t from = 0;
    int told = 0;
};

TEST_F(ScanAtTheCounter, AWiredScannersCardOverTheSearchsWaitLandsNowhere) {
    ScanOverTheSearchsWait("card at xdotool's key delay 1, the search's wait", Steady(kLeesCard + QStringLiteral("\n"), 1));
}

TEST_F(ScanAtTheCounter, AScannersCardAt30MsOverTheSearchsWaitLandsNowhere) {
    ScanOverTheSearchsWait("card at xdotool's key delay 30, the search's wait", Steady(kLeesCard + QStringLiteral("\n"), 30));
}

TEST_F(ScanAtTheCounter, AWirelessScannersJitteredCardOverTheSearchsWaitLandsNowhere) {
    ScanOverTheSearchsWait("card at 60 ms with jitter, the search's wait", Jittered(kLeesCard + QStringLiteral("\n"), 60));
}

// A scanner's letters in Hangul mode come as the engine's jamo: begun in a search that finds
// nobody (the focus stays in the search line), nothing of "QAZ2024WSX" lands there, its Enter
// searches nothing, and the engine holds no syllable of it: what the clerk types next is all the
// line holds.
TEST_F(ScanAtTheCounter, AScannedCodeOfLettersLandsNowhereAndTheEngineKeepsNothingOfIt) {
    screen->txt검색어->setFocus();
    screen->txt검색어->setText(QStringLiteral("9999"));
    const Composing drawn(screen->txt검색어);
    TypeIntoTheWait(kSearch, Steady(QStringLiteral("QAZ2024WSX\n"), 10), 4);
    Keys({"Return"});
    ASSERT_TRUE(TypingDone(11));
    ASSERT_TRUE(testenv::WaitFor([&] { return !InputBlocked(); }, kPatienceMs));
    const Pace pace = Measure(presses.presses, from, presses.presses.size());
    EXPECT_EQ(pace.keys, 11);
    ExpectTold(kScanDroppedNotice);
    EXPECT_EQ(screen->txt검색어->text(), QString());
    EXPECT_EQ(drawn.text, QString());
    EXPECT_EQ(svc.count(kSearch), 1);
    QString next;
    if (TypesHangul()) {
        next = TextOnceSettled(screen->txt검색어);
        EXPECT_EQ(next, QString());
    } else {
        Keys({"7"});
        EXPECT_TRUE(testenv::WaitFor([&] { return !screen->txt검색어->text().isEmpty(); }, kPatienceMs));
        next = screen->txt검색어->text();
        EXPECT_EQ(next, QStringLiteral("7"));
    }
    Report("QAZ2024WSX at xdotool's key delay 10, a search that finds nobody", pace,
           !HasFailure() && screen->txt검색어->text() == (TypesHangul() ? QString() : QStringLiteral("7")), QString());
}

// A person who begins typing the next amount while 계산 완료 waits: the whole of it is dropped
// (not its first key alone, which would book 5000), told as keys typed while the counter was
// busy, and typed again it is booked.
TEST_F(ScanAtTheCounter, APersonsAmountBegunInTheWaitIsDroppedWholeAndTypedAgainIsBooked) {
    AmountOverTheCompletionsWait("15000 typed at xdotool's key delay 150, 계산 완료's wait", Steady(QStringLiteral("15000"), 150));
}

// A card scanned after the wait, at a wired scanner's pace, is taken whole: it finds its member.
TEST_F(ScanAtTheCounter, AScanBegunAfterTheWaitIsTakenWhole) {
    screen->txt검색어->setFocus();
    StartTyping(Steady(kKimsCard + QStringLiteral("\n"), 1));
    ASSERT_TRUE(TypingDone(17));
    ASSERT_TRUE(Searched(QStringLiteral("3001")));
    const Pace pace = Measure(presses.presses, from, presses.presses.size());
    EXPECT_EQ(pace.keys, 17);
    EXPECT_EQ(pace.inWait, 0);
    EXPECT_EQ(svc.lastRequest(kSearch).field(QStringLiteral("textz")), kKimsCard);
    EXPECT_EQ(screen->txt입력[5]->text(), kKimsCard);
    EXPECT_NE(screen->lbl메시지->text(), QString::fromUtf8(kScanDroppedNotice));
    Report("card at xdotool's key delay 1 into the search line, no wait", pace, !HasFailure(), QString());
}

// xdotool's keys of text but its last, at delayMs, then its last (Enter) and a pause of gapMs.
QStringList EndingAfter(const QString& text, int delayMs, int gapMs) {
    return Steady(text.chopped(1), delayMs) + Steady(text.right(1), gapMs);
}

// A scan's Enter ends its run: a second card right after it (about 1, 50 and 200 ms at the
// server), once the wait is over, is taken whole and finds its member.
TEST_F(ScanAtTheCounter, ASecondCardRightAfterADroppedCardsEnterIsFound) {
    const QString first = kLeesCard + QStringLiteral("\n"), second = kKimsCard + QStringLiteral("\n");
    TwoCardsOverTheSearchsWait("two cards at xdotool's key delay 30, the search's wait", Steady(first + second, 30));
    for (const int gap : {1, 50, 200}) {
        const QByteArray what = QStringLiteral("a card at xdotool's key delay 30, a second at 1, %1 after its Enter").arg(gap).toUtf8();
        TwoCardsOverTheSearchsWait(what.constData(), EndingAfter(first, 30, gap) + Steady(second, 1));
    }
}

// In Hangul mode: QAZ2024WSX and Enter begun in the search's wait, and 15000 right after its
// Enter: 15000 lands whole where the wait left the focus (구매 금액, and is booked; the search
// line after a search for nobody, where the engine still composed the scan's last letter); no
// jamo anywhere.
TEST_F(ScanAtTheCounter, AnAmountRightAfterADroppedCodeOfLettersLandsWhole) {
    const QString code = QStringLiteral("QAZ2024WSX\n");
    for (const bool found : {true, false}) {
        for (const int gap : {1, 50, 200}) {
            const QByteArray what = QStringLiteral("QAZ2024WSX at xdotool's key delay 30, 15000 at 150, %1 after its Enter, %2")
                                        .arg(gap)
                                        .arg(found ? QStringLiteral("a search for 김민수") : QStringLiteral("a search for nobody"))
                                        .toUtf8();
            LettersThenAnAmountOverTheSearchsWait(what.constData(),
                                                  EndingAfter(code, 30, gap) + Steady(QStringLiteral("15000"), 150), found);
        }
        LettersThenAnAmountOverTheSearchsWait(
            found ? "QAZ2024WSX at xdotool's key delay 20, 15000 at 1, 1 after its Enter, a search for 김민수"
                  : "QAZ2024WSX at xdotool's key delay 20, 15000 at 1, 1 after its Enter, a search for nobody",
            EndingAfter(code, 20, 1) + Steady(QStringLiteral("15000"), 1), found);
    }
}

// A key held down from the search's wait for 1.5 s: the server repeats it after its delay (660 ms
// on Xvfb, longer than the pause that ends a run), then every 40 ms, long after the wait. Its
// repeats are of the press the wait dropped: none lands in 구매 금액 (a digit) nor in the search
// line (a letter, which in Hangul mode the engine composes as ㅁ, over a search for nobody); it is
// told once as a key typed while the counter was busy, and the clerk's next keys are taken.
TEST_F(ScanAtTheCounter, AKeyHeldDownFromTheWaitRepeatsIntoNoBox) {
    for (const bool letter : {false, true}) {
        const int failures = Failures();
        Afresh();
        const QString key = letter ? QStringLiteral("a") : QStringLiteral("1");
        if (letter) {
            screen->txt검색어->setFocus();
            screen->txt검색어->setText(QStringLiteral("9999"));
        }
        TypeIntoTheWait(kSearch, QStringList{"keydown", key, "sleep", "1.5", "keyup", key}, 1);
        if (letter)
            Keys({"Return"});
        else
            SearchKim();
        EXPECT_TRUE(testenv::WaitFor([&] { return svc.count(kSearch) == 1 && !InputBlocked(); }, kPatienceMs));
        EXPECT_TRUE(TypingDone(3));
        ExpectTold(kKeysDroppedNotice);
        EXPECT_TRUE(EveryBoxEmpty());
        const Pace pace = Measure(presses.presses, from, presses.presses.size());
        EXPECT_GT(pace.keys, 2);
        QString booked;
        if (letter) {
            // Nothing of it stays with the engine: what the clerk types next is all the line holds.
            if (TypesHangul()) {
                EXPECT_EQ(TextOnceSettled(screen->txt검색어), QString());
            } else {
                Keys({"7"});
                EXPECT_TRUE(testenv::WaitFor([&] { return !screen->txt검색어->text().isEmpty(); }, kPatienceMs));
                EXPECT_EQ(screen->txt검색어->text(), QStringLiteral("7"));
            }
        } else {
            booked = BookTyped(QStringLiteral("15000"));
            EXPECT_EQ(booked, QStringLiteral("15000"));
        }
        const bool clean = Failures() == failures;
        std::printf("x-scan %s | %s held 1.5 s from the search's wait: %d presses at the server, the first repeat %lld ms after "
                    "the press, then every %lld ms, %d in the wait | %s | %s\n",
                    Desktop(), letter ? "a letter" : "a digit", pace.keys, static_cast<long long>(pace.most),
                    static_cast<long long>(pace.middle), pace.inWait, clean ? "clean" : "NOT CLEAN",
                    letter ? "the search line holds nothing of it" : ("booked " + booked.toStdString()).c_str());
        if (!clean) Describe();
        std::fflush(stdout);
    }
}

// The member's read fails at the end of its wait ("서버에 연결할 수 없습니다!", a real box) while a
// card begun in the wait goes on: the card's keys and its Enter land nowhere and leave the box
// standing; the card is told once, where its keys went: on the box the clerk is reading (or, a
// card over before the box showed, on the counter's result line behind it), and the clerk's Enter
// then closes the box. A card at xdotool's key delay 1, 30 and 60.
TEST_F(ScanAtTheCounter, AScanOverAWaitThatEndsInAMessageBoxLeavesTheBoxStanding) {
    for (const int delay : {1, 30, 60}) {
        const int failures = Failures();
        Afresh();
        // The counter has the keyboard again once the last try's box has gone.
        screen->window()->activateWindow();
        ASSERT_TRUE(testenv::WaitFor([&] { return XFocusIs(screen->window()); }, kPatienceMs));
        told = 0;
        QStringList shown;
        bool stood = false;
        QString toldOnBox;
        Pace pace;
        const MsgBoxHook answers = CurrentMsgBoxHook();
        SetMsgBoxHook([&](const MsgBoxCall& call) {
            shown << call.text;
            QMessageBox box(screen->window());
            box.setText(call.text);
            box.setStandardButtons(QMessageBox::Ok);
            QTimer::singleShot(0, &box, [&] {
                box.activateWindow();
                EXPECT_TRUE(TypingDone(17));
                pace = Measure(presses.presses, from, presses.presses.size());
                EXPECT_TRUE(testenv::WaitFor([&] { return !DroppedKeysNoticeOn(&box).isEmpty() || told > 0; }, kPatienceMs));
                toldOnBox = DroppedKeysNoticeOn(&box);
                stood = box.isVisible();
                // The clerk reads it and presses Enter, the box having the keyboard.
                EXPECT_TRUE(testenv::WaitFor([&] { return XFocusIs(&box); }, kPatienceMs));
                Keys({"Return"});
                if (!testenv::WaitFor([&] { return !box.isVisible(); }, kPatienceMs)) {
                    ADD_FAILURE() << "the clerk's Enter did not close the box";
                    box.reject();
                }
            });
            box.exec();
            return true;
        });
        typing.reset();
        testsvc::HoldFirstReply(
            svc, QString::fromLatin1(kMemberDetailPath),
            [this, delay] {
                StartTyping(Steady(kLeesCard + QStringLiteral("\n"), delay));
                testenv::WaitFor([&] { return KeysTyped() >= 3; }, kPatienceMs);
            },
            [this](const testsvc::Request& r) {
                testsvc::Reply reply = svc.shop().handle(r);
                reply.drop = true;
                return reply;
            });
        SearchKim();
        EXPECT_TRUE(testenv::WaitFor([&] { return !shown.isEmpty() && !InputBlocked() && !QApplication::activeModalWidget(); },
                                     kPatienceMs));
        SetMsgBoxHook(answers);
        EXPECT_EQ(shown, QStringList{QStringLiteral("서버에 연결할 수 없습니다!")});
        EXPECT_TRUE(stood);
        if (told == 0) {
            EXPECT_EQ(toldOnBox, QString::fromUtf8(kScanDroppedNotice));
        } else {
            EXPECT_EQ(told, 1);
            EXPECT_EQ(toldOnBox, QString());
            ExpectTold(kScanDroppedNotice);
        }
        EXPECT_EQ(svc.count(kSearch), 1);
        EXPECT_TRUE(EveryBoxEmpty());
        EXPECT_EQ(pace.keys, 17);
        const bool clean = Failures() == failures;
        std::printf("x-scan %s | card at xdotool's key delay %d, the member's read failing into a box: %d keys at the server, "
                    "middle gap %lld ms (least %lld, most %lld), %d in the wait | %s | %s\n",
                    Desktop(), delay, pace.keys, static_cast<long long>(pace.middle), static_cast<long long>(pace.least),
                    static_cast<long long>(pace.most), pace.inWait, clean ? "clean" : "NOT CLEAN",
                    !stood      ? "the box went"
                    : told == 0 ? "the box stood through it, told on it"
                                : "the box stood through it, told behind it");
        if (!clean) Describe();
        std::fflush(stdout);
    }
}

// The figures: every pace a scanner types at, steady and with jitter, and a person up to 290 ms a
// key, each tried QENTA_SCAN_TRIES times (3 by default). By hand, under each wrapper:
//   tests/ime/with-ibus build/tests/test_ime --gtest_also_run_disabled_tests \
//     --gtest_filter='ScanAtTheCounter.DISABLED_*'
TEST_F(ScanAtTheCounter, DISABLED_EveryPaceTriedAgainAndAgain) {
    const int tries = qEnvironmentVariableIsSet("QENTA_SCAN_TRIES") ? qEnvironmentVariableIntValue("QENTA_SCAN_TRIES") : 3;
    const QString card = kLeesCard + QStringLiteral("\n");
    struct Way {
        QString name;
        QStringList args;
        bool scan;
    };
    std::vector<Way> ways;
    for (const int delay : {1, 10, 25, 30, 40, 50, 60})
        ways.push_back({QStringLiteral("card at xdotool's key delay %1").arg(delay), Steady(card, delay), true});
    for (const int pace : {30, 60})
        ways.push_back({QStringLiteral("card at %1 ms with jitter").arg(pace), Jittered(card, pace), true});
    // A scanner set up with a Tab after the code (the focus stays), or with nothing after it.
    struct Suffixed {
        QString name;
        QStringList args;
        int keys;
    };
    std::vector<Suffixed> suffixed;
    for (const int delay : {1, 30}) {
        suffixed.push_back({QStringLiteral("card and Tab at xdotool's key delay %1").arg(delay),
                            Steady(kLeesCard + QStringLiteral("\t"), delay), 17});
        suffixed.push_back({QStringLiteral("card alone at xdotool's key delay %1").arg(delay), Steady(kLeesCard, delay), 16});
    }
    suffixed.push_back({QStringLiteral("card and Tab at 60 ms with jitter"), Jittered(kLeesCard + QStringLiteral("\t"), 60), 17});
    suffixed.push_back({QStringLiteral("card alone at 60 ms with jitter"), Jittered(kLeesCard, 60), 16});
    for (const int delay : {80, 150, 290})
        ways.push_back(
            {QStringLiteral("15000 at xdotool's key delay %1").arg(delay), Steady(QStringLiteral("15000"), delay), false});
    ways.push_back({QStringLiteral("15000 at 200 ms with jitter"), Jittered(QStringLiteral("15000"), 200), false});
    int all = 0, clean = 0;
    for (const Way& way : ways)
        for (int i = 0; i < tries; ++i) {
            const QByteArray what = way.name.toUtf8();
            ++all;
            if (way.scan ? ScanOverTheSearchsWait(what.constData(), way.args)
                         : AmountOverTheCompletionsWait(what.constData(), way.args))
                ++clean;
        }
    for (const Suffixed& way : suffixed)
        for (int i = 0; i < tries; ++i) {
            const QByteArray what = way.name.toUtf8();
            ++all;
            if (ScanOverTheSearchsWait(what.constData(), way.args, way.keys)) ++clean;
        }
    std::printf("x-scan %s | all paces: %d tries, %d clean\n", Desktop(), all, clean);
}

}  // namespace
