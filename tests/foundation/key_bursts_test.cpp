// Which keys around a wait belong to a scan begun in it, by their times alone.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "foundation/key_bursts.h"

namespace {
// Keys as "w20" (pressed during a wait, 20 ms after the key before) or "a20" (after the wait);
// a trailing "E" is Enter. Gives a letter a key: d dropped, t taken, and S where a dropped run
// showed itself a scan.
QString Judge(ScanBursts& bursts, const QString& keys, qint64& clock) {
    QString out;
    for (const QString& k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool enter = k.endsWith(QLatin1Char('E'));
        clock += k.mid(1, k.size() - 1 - (enter ? 1 : 0)).toLongLong();
        const ScanBursts::Verdict v = bursts.press({0, clock}, k.startsWith(QLatin1Char('w')), enter);
        out += v.scan ? QLatin1Char('S') : v.drop ? QLatin1Char('d') : QLatin1Char('t');
    }
    return out;
}
QString Judge(const QString& keys) {
    ScanBursts bursts;
    qint64 clock = 500000;
    return Judge(bursts, keys, clock);
}
// A card of 16 digits and Enter, `step` ms a key, the first `inWait` of them during the wait.
QString Card(int step, int inWait) {
    QStringList keys;
    for (int i = 0; i < 17; ++i)
        keys << (i < inWait ? QStringLiteral("w") : QStringLiteral("a")) + QString::number(i == 0 ? 0 : step) +
                    (i == 16 ? QStringLiteral("E") : QString());
    return keys.join(QLatin1Char(' '));
}
}  // namespace

TEST(ScanBursts, AScanBegunInAWaitIsDroppedWholeAndPeopleAreNot) {
    const QString wholeCard = QStringLiteral("dSddddddddddddddd");
    const struct {
        const char* name;
        QString keys;
        QString verdicts;
    } cases[] = {
        {"20 ms a key, over the wait's end", Card(20, 5), wholeCard},
        {"15 ms a key, two keys in the wait", Card(15, 2), wholeCard},
        {"one key in the wait, 25 ms to the next", Card(25, 1), wholeCard},
        {"the whole scan in the wait", Card(20, 17), wholeCard},
        {"a scan begun after the wait", Card(20, 0), QStringLiteral("ttttttttttttttttt")},
        {"the scan's Enter ends it: a scan right after is taken", Card(20, 3) + QStringLiteral(" a20 a20 a20E"),
         wholeCard + QStringLiteral("ttt")},
        {"a late key of a scan still belongs to it", QStringLiteral("w0 w20 a60 a99 a30E"), QStringLiteral("dSddd")},
        {"a pause of 100 ms ends a scan without Enter", QStringLiteral("w0 w20 w20 a100 a20"), QStringLiteral("dSdtt")},
        {"a person's key 100 ms after", QStringLiteral("w0 a100 a150"), QStringLiteral("dtt")},
        {"a person's key 26 ms after a lone key", QStringLiteral("w0 a26"), QStringLiteral("dt")},
        {"a person typing through the wait", QStringLiteral("w0 w150 w150 a150 a150"), QStringLiteral("dddtt")},
        {"a new run in the wait after a pause", QStringLiteral("w0 w20 w200 w20 a20E"), QStringLiteral("dSdSd")},
        {"after the wait, keys alone are taken", QStringLiteral("a0 a5 a5E"), QStringLiteral("ttt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Judge(c.keys), c.verdicts) << c.keys.toStdString();
    }
}

TEST(ScanBursts, FollowsARunOnlyUntilItEnds) {
    ScanBursts bursts;
    qint64 clock = 1000;
    EXPECT_FALSE(bursts.following());
    EXPECT_EQ(Judge(bursts, QStringLiteral("w0 w20"), clock), QStringLiteral("dS"));
    EXPECT_TRUE(bursts.following());
    EXPECT_EQ(Judge(bursts, QStringLiteral("a20E"), clock), QStringLiteral("d"));
    EXPECT_FALSE(bursts.following());
    EXPECT_EQ(Judge(bursts, QStringLiteral("w500 a150"), clock), QStringLiteral("dt"));
    EXPECT_FALSE(bursts.following());
}

TEST(ScanBursts, ThePlatformsTimesWinWhereBothKeysHaveThem) {
    const struct {
        const char* name;
        KeyTime first, second;
        bool dropped;
    } cases[] = {
        // Delivered late together (the clock says 0 ms), typed 300 ms apart.
        {"stamps apart, clock close", {10000, 50}, {10300, 50}, false},
        {"stamps close, clock apart", {10000, 50}, {10020, 900}, true},
        {"one without a stamp: the clock", {10000, 50}, {0, 60}, true},
        {"the clock back (another source): not the same run", {0, 5000}, {0, 4990}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScanBursts bursts;
        EXPECT_TRUE(bursts.press(c.first, true, false).drop);
        EXPECT_EQ(bursts.press(c.second, false, false).drop, c.dropped);
    }
}
