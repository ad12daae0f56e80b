// Which keys around a wait belong to a run begun in it, by their times alone, at the paces of
// real scanners and people.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "foundation/key_bursts.h"

namespace {
using Was = KeyRuns::Run;

// A press: ms after the press before, during a wait or not, a modifier or not.
struct Key {
    qint64 gap;
    bool inWait;
    KeyRuns::Press kind = KeyRuns::Press::Key;
};

struct Judged {
    QString verdicts;        // a letter a key: d dropped, t taken
    std::vector<Was> told;   // what each run that ended was, in order
    bool following = false;  // a run still followed after the last key
};

Judged Judge(KeyRuns& runs, const std::vector<Key>& keys, qint64& clock) {
    Judged out;
    for (const Key& k : keys) {
        clock += k.gap;
        const KeyRuns::Verdict v = runs.press({0, clock}, k.inWait, k.kind);
        if (v.ended) out.told.push_back(v.was);
        if (v.closes) out.told.push_back(v.closed);
        out.verdicts += v.drop ? QLatin1Char('d') : QLatin1Char('t');
    }
    out.following = runs.following();
    return out;
}
Judged Judge(const std::vector<Key>& keys) {
    KeyRuns runs;
    qint64 clock = 500000;
    return Judge(runs, keys, clock);
}

// Keys written as "w20" (during a wait, 20 ms after the key before) or "a20" (after it); "m"
// before the number marks a modifier, "e" an Enter, "r" a repeat of a held key whose press was
// dropped.
std::vector<Key> Keys(const QString& text) {
    std::vector<Key> keys;
    for (QString k : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool inWait = k.startsWith(QLatin1Char('w'));
        k.remove(0, 1);
        KeyRuns::Press kind = KeyRuns::Press::Key;
        if (k.startsWith(QLatin1Char('m'))) kind = KeyRuns::Press::Modifier;
        if (k.startsWith(QLatin1Char('e'))) kind = KeyRuns::Press::Enter;
        if (k.startsWith(QLatin1Char('r'))) kind = KeyRuns::Press::RepeatOfDropped;
        if (kind != KeyRuns::Press::Key) k.remove(0, 1);
        keys.push_back({k.toLongLong(), inWait, kind});
    }
    return keys;
}

// A jitter of a wireless scanner's or a person's: each gap moved by up to 45 % either way, in a
// fixed order (no chance), never below 1 ms nor past the pause that ends a run.
qint64 Jittered(qint64 pace, int i) {
    static const int kPercent[] = {0, -45, 40, -20, 45, -35, 10, 30, -10, -40, 25, 5, -25, 35, -5, 15, -30};
    const qint64 g = pace + pace * kPercent[i % std::size(kPercent)] / 100;
    return qBound<qint64>(1, g, KeyRuns::kPauseMs);
}
}  // namespace

// A card of 16 keys and its suffix at every pace a scanner or a person types, steady and with
// jitter; begun before the wait or in it, over in the wait or after it. Keys before the wait are
// taken; from the first key in the wait on, the whole run is dropped, its suffix too; the next
// key after a pause is taken, and the run is told as a scan or as keys typed by its pace.
TEST(KeyRuns, ARunBegunInAWaitIsDroppedWholeAtEveryPace) {
    struct Pace {
        qint64 ms;
        Was is;
    };
    const Pace paces[] = {{1, Was::Scan},  {10, Was::Scan}, {25, Was::Scan},  {30, Was::Scan},  {40, Was::Scan}, {50, Was::Scan},
                          {60, Was::Scan}, {80, Was::Keys}, {150, Was::Keys}, {220, Was::Keys}, {300, Was::Keys}};
    int walked = 0;
    for (const Pace& pace : paces)
        for (const bool jitter : {false, true})
            for (const bool beganBefore : {false, true})
                for (const bool overAfter : {false, true})
                    for (const char* suffix : {"Enter", "Tab", "none"}) {
                        SCOPED_TRACE(QStringLiteral("%1 ms a key%2, begun %3 the wait, over %4 it, suffix %5")
                                         .arg(pace.ms)
                                         .arg(jitter ? QStringLiteral(" with jitter") : QString())
                                         .arg(beganBefore ? QStringLiteral("before") : QStringLiteral("in"))
                                         .arg(overAfter ? QStringLiteral("after") : QStringLiteral("in"))
                                         .arg(QString::fromLatin1(suffix))
                                         .toStdString());
                        const int count = 16 + (QByteArray(suffix) == "none" ? 0 : 1);
                        const int before = beganBefore ? 4 : 0, after = overAfter ? 6 : 0;
                        std::vector<Key> keys;
                        QString expected;
                        for (int i = 0; i < count; ++i) {
                            const bool inWait = i >= before && i < count - after;
                            const bool enter = i == 16 && QByteArray(suffix) == "Enter";
                            keys.push_back({i == 0   ? 1000
                                            : jitter ? Jittered(pace.ms, i)
                                                     : pace.ms,
                                            inWait, enter ? KeyRuns::Press::Enter : KeyRuns::Press::Key});
                            expected += i < before ? QLatin1Char('t') : QLatin1Char('d');
                        }
                        // The clerk's next key, after a pause.
                        keys.push_back({KeyRuns::kPauseMs + 1, false});
                        expected += QLatin1Char('t');
                        const Judged j = Judge(keys);
                        EXPECT_EQ(j.verdicts, expected);
                        EXPECT_EQ(j.told, std::vector<Was>{pace.is});
                        EXPECT_FALSE(j.following);
                        ++walked;
                    }
    EXPECT_EQ(walked, 11 * 2 * 2 * 2 * 3);
}

// A run begun after the wait is taken whole at any pace, also right after a dropped run is
// over, and a fast person's keys that overlap.
TEST(KeyRuns, ARunBegunAfterTheWaitIsTakenWhole) {
    for (const qint64 pace : {1, 10, 25, 60, 80, 300}) {
        SCOPED_TRACE(pace);
        std::vector<Key> keys = Keys(QStringLiteral("w0 w20 w20"));
        keys.push_back({KeyRuns::kPauseMs + 1, false});
        for (int i = 0; i < 16; ++i) keys.push_back({pace, false});
        const Judged j = Judge(keys);
        EXPECT_EQ(j.verdicts, QStringLiteral("ddd") + QString(17, QLatin1Char('t')));
        EXPECT_FALSE(j.following);
    }
    // Never followed: keys alone are taken, however close.
    EXPECT_EQ(Judge(Keys(QStringLiteral("a0 a0 a1 a5 a0"))).verdicts, QStringLiteral("ttttt"));
}

TEST(KeyRuns, ARunGoesOnUntilAPauseLongerThanItsBound) {
    const struct {
        const char* name;
        QString keys;
        QString verdicts;
        std::vector<Was> told;
        bool following;
    } cases[] = {
        {"a person's key 300 ms after a key in the wait belongs to its run",
         QStringLiteral("w0 a300 a300 a301"),
         QStringLiteral("dddt"),
         {Was::Keys},
         false},
        {"a lone key in the wait, the next 301 ms after", QStringLiteral("w0 a301"), QStringLiteral("dt"), {Was::Keys}, false},
        // A Tab does not end a run: the keys after it are its.
        {"keys right after a dropped Tab", QStringLiteral("w0 w5 w5 w5 w5 a5 a40 a250"), QStringLiteral("dddddddd"), {}, true},
        {"keys right after a dropped Enter",
         QStringLiteral("w0 w5 w5 w5 we5 a5 a40 a250"),
         QStringLiteral("dddddttt"),
         {Was::Scan},
         false},
        {"a lone Enter in the wait", QStringLiteral("we0 a1 a1"), QStringLiteral("dtt"), {Was::Keys}, false},
        {"a person's Enter after the wait ends the run", QStringLiteral("w0 a150 ae150 a150"), QStringLiteral("dddt"), {Was::Keys}, false},
        {"an Enter taken after a pause ends nothing",
         QStringLiteral("w0 w20 a400 ae1 a1"),
         QStringLiteral("dd"
                        "ttt"),
         {Was::Keys},
         false},
        {"a person typing through the wait",
         QStringLiteral("w0 w150 w150 a150 a150 a400"),
         QStringLiteral("ddddd"
                        "t"),
         {Was::Keys},
         false},
        {"a new run in the wait after a pause is told apart",
         QStringLiteral("w0 w20 w20 w20 w400 w20 a20 a20 a500"),
         QStringLiteral("ddddddddt"),
         {Was::Scan, Was::Scan},
         false},
        // A scanner's hiccup (a busy host) leaves it a scan; a person's rolled-over keys leave
        // them a person's.
        {"a scan with one slow gap",
         QStringLiteral("w0 w10 w10 w250 w10 w10 a10 a10 a400"),
         QStringLiteral("ddddddddt"),
         {Was::Scan},
         false},
        {"a person's keys, two of them rolled over",
         QStringLiteral("w0 w20 w180 w150 w15 a200 a400"),
         QStringLiteral("dddddd"
                        "t"),
         {Was::Keys},
         false},
        {"three quick keys are keys typed", QStringLiteral("w0 w5 a5 a400"), QStringLiteral("dddt"), {Was::Keys}, false},
        {"modifiers alone tell nothing", QStringLiteral("wm0 wm30 am30 a400"), QStringLiteral("dddt"), {Was::None}, false},
        // A scanner's Shift comes with its letter: it counts for neither the pace nor the keys.
        {"a scan's shifted letters", QStringLiteral("wm0 w1 w20 wm20 w1 w20 a20 a400"), QStringLiteral("dddddddt"), {Was::Scan}, false},
        {"a key before the wait, close to the first in it", QStringLiteral("a0 w20 a20 a400"), QStringLiteral("tddt"), {Was::Keys}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Judged j = Judge(Keys(c.keys));
        EXPECT_EQ(j.verdicts, c.verdicts) << c.keys.toStdString();
        EXPECT_EQ(j.told, c.told);
        EXPECT_EQ(j.following, c.following);
    }
}

TEST(KeyRuns, APauseOnTheClockOrAClickEndsTheRunBeingFollowed) {
    KeyRuns runs;
    qint64 clock = 1000;
    EXPECT_FALSE(runs.following());
    EXPECT_EQ(Judge(runs, Keys(QStringLiteral("w0 w20 w20 a20")), clock).verdicts, QStringLiteral("dddd"));
    EXPECT_TRUE(runs.following());
    EXPECT_FALSE(runs.pausedBy(clock + KeyRuns::kPauseMs));
    EXPECT_TRUE(runs.pausedBy(clock + KeyRuns::kPauseMs + 1));
    EXPECT_EQ(runs.end(), Was::Scan);
    EXPECT_FALSE(runs.following());
    EXPECT_FALSE(runs.pausedBy(clock + 5000));
    EXPECT_EQ(runs.end(), Was::None);
    // Ended, the next key after the wait is taken however close it comes.
    EXPECT_EQ(Judge(runs, Keys(QStringLiteral("a20 a20")), clock).verdicts, QStringLiteral("tt"));
    EXPECT_EQ(Judge(runs, Keys(QStringLiteral("w500 a150")), clock).verdicts, QStringLiteral("dd"));
    EXPECT_EQ(runs.end(), Was::Keys);
}

TEST(KeyRuns, ThePlatformsTimesWinWhereBothKeysHaveThem) {
    const struct {
        const char* name;
        KeyTime first, second;
        bool dropped;
    } cases[] = {
        // Delivered late together (the clock says 0 ms), typed 400 ms apart.
        {"stamps apart, clock close", {10000, 50}, {10400, 50}, false},
        {"stamps close, clock apart", {10000, 50}, {10020, 900}, true},
        {"stamps 300 ms apart", {10000, 50}, {10300, 50}, true},
        {"one without a stamp: the clock", {10000, 50}, {0, 60}, true},
        {"the clock back (another source): not the same run", {0, 5000}, {0, 4990}, false},
        {"the stamp back (a wrap): not the same run", {10000, 50}, {9000, 60}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyRuns runs;
        EXPECT_TRUE(runs.press(c.first, true).drop);
        EXPECT_EQ(runs.press(c.second, false).drop, c.dropped);
    }
}

// A scan's Enter ends its run: a second scan or a person's key right after it, once the wait is
// over, begins a run of its own, taken whole; in a wait (the same one, or the next) it is dropped
// whole as a run of its own, also when it goes on past the wait's end. Each run dropped is told
// once.
TEST(KeyRuns, ARunEndsAtItsEnterAndTheNextIsJudgedAfresh) {
    struct Next {
        const char* name;
        int keys;
        qint64 pace;
        Was is;
    };
    const Next nexts[] = {{"a second scan", 17, 1, Was::Scan},
                          {"a second scan at 60 ms", 17, 60, Was::Scan},
                          {"a person's key", 1, 0, Was::Keys},
                          {"a person's amount", 5, 150, Was::Keys}};
    int walked = 0;
    for (const qint64 pace : {1, 25, 60})
        for (const bool enterInWait : {true, false})
            for (const Next& next : nexts)
                for (const qint64 gap : {1, 50, 200})
                    for (const bool nextInWait : {false, true}) {
                        SCOPED_TRACE(QStringLiteral("a scan at %1 ms with jitter, its Enter %2 the wait; %3 %4 ms after it, %5")
                                         .arg(pace)
                                         .arg(enterInWait ? QStringLiteral("in") : QStringLiteral("after"))
                                         .arg(QString::fromUtf8(next.name))
                                         .arg(gap)
                                         .arg(nextInWait ? QStringLiteral("begun in a wait") : QStringLiteral("after the wait"))
                                         .toStdString());
                        // 16 keys and Enter, the first 3 (or all) in the wait.
                        std::vector<Key> keys;
                        for (int i = 0; i < 17; ++i)
                            keys.push_back({i == 0 ? 1000 : Jittered(pace, i), enterInWait || i < 3,
                                            i == 16 ? KeyRuns::Press::Enter : KeyRuns::Press::Key});
                        // The next run: its first two keys in the wait, when it begins in one.
                        for (int i = 0; i < next.keys; ++i)
                            keys.push_back({i == 0 ? gap : next.pace, nextInWait && i < 2,
                                            i == 16 ? KeyRuns::Press::Enter : KeyRuns::Press::Key});
                        // The clerk's key after a pause.
                        keys.push_back({KeyRuns::kPauseMs + 1, false});
                        const Judged j = Judge(keys);
                        EXPECT_EQ(j.verdicts, QString(17, QLatin1Char('d')) +
                                                  QString(next.keys, nextInWait ? QLatin1Char('d') : QLatin1Char('t')) +
                                                  QLatin1Char('t'));
                        const Was first = pace < KeyRuns::kScanPaceMs ? Was::Scan : Was::Keys;
                        const std::vector<Was> told = nextInWait ? std::vector<Was>{first, next.is} : std::vector<Was>{first};
                        EXPECT_EQ(j.told, told);
                        EXPECT_FALSE(j.following);
                        ++walked;
                    }
    EXPECT_EQ(walked, 3 * 2 * 4 * 3 * 2);
}

// A key held down from a wait repeats after the keyboard's delay (half a second and more, longer
// than the pause that ends a run), then fast: each repeat is dropped, goes on with the run (also
// one whose pause was seen on the clock meanwhile, as one of its own), and counts for neither its
// pace nor its notice: one key held is keys typed, never a scan. The next key after a pause is
// taken.
TEST(KeyRuns, ARepeatOfAHeldKeyWhosePressWasDroppedIsDropped) {
    const struct {
        const char* name;
        const char* keys;
        const char* verdicts;
        std::vector<Was> told;
    } cases[] = {
        {"held alone", "w0 ar660 ar40 ar40 ar40 ar40 a301", "ddddddt", {Was::Keys}},
        {"after the keys of a scan", "w0 w10 w10 w10 ar660 ar40 ar40 a400", "dddddddt", {Was::Scan}},
        {"held a long while, then keys right after", "w0 ar1500 ar40 a30 a30 a400", "dddddt", {Was::Keys}},
        {"repeated in the wait", "w0 wr660 wr40 ar40 ar40 a301", "dddddt", {Was::Keys}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Judged j = Judge(Keys(QString::fromLatin1(c.keys)));
        EXPECT_EQ(j.verdicts, QString::fromLatin1(c.verdicts));
        EXPECT_EQ(j.told, c.told);
        EXPECT_FALSE(j.following);
    }
    // Its pause seen on the clock before the first repeat: the run is over and told; the repeats
    // are a run of their own, which tells nothing.
    KeyRuns runs;
    qint64 clock = 500000;
    EXPECT_EQ(Judge(runs, Keys(QStringLiteral("w0")), clock).verdicts, QStringLiteral("d"));
    EXPECT_TRUE(runs.pausedBy(clock + KeyRuns::kPauseMs + 1));
    EXPECT_EQ(runs.end(), Was::Keys);
    const Judged repeats = Judge(runs, Keys(QStringLiteral("ar660 ar40 ar40 a301")), clock);
    EXPECT_EQ(repeats.verdicts, QStringLiteral("dddt"));
    EXPECT_EQ(repeats.told, std::vector<Was>{Was::None});
}
