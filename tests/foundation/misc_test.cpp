/*
 * Checks the conversion, phone, sort, file, process and timing helpers, largely through tables
 * whose rows name their input when they fail. The conversion tables belong side by side:
 * near-identical helpers differ on blanks, commas and trailing text, and those differences are
 * fixed here. File and process tests work on real files and a real child process. Timing tests
 * swap the shared tick source for a lambda over their own locals, so they must hand back nullptr
 * before those locals go.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <vector>

#include "common/test_env.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"

namespace {
// Wraps UTF-8 text as a string QVariant, so a row such as 7개 reaches the converter as text and not
// as a number.
QVariant T(const char* s) { return QVariant(QString::fromUtf8(s)); }
}  // namespace

TEST(Conversions, ToLongValueTable) {
    // Text is read as a leading number with commas dropped, so 1,234원 gives 1234, and an exponent
    // is not read: 1e5 gives 1. Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5
    // gives -2. A value outside 32 bits gives 0 and is not clamped, and True counts as -1. The
    // lowest value is spelled -2147483647 - 1 because 2147483648 does not fit an int before the
    // minus applies.
    const struct {
        QVariant in;
        qint32 out;
    } cases[] = {
        {T("23,456"), 23456},
        {T(" 7 "), 7},
        {T("7개"), 7},
        {T("-3.5"), -4},
        {T("2147483648"), 0},
        {T("True"), -1},
        {T("false"), 0},
        {T("1,234원"), 1234},
        {T("abc"), 0},
        {T(""), 0},
        {T("50000"), 50000},
        {T("2.5"), 2},
        {T("3.5"), 4},
        {T("-2.5"), -2},
        {T("2147483647"), 2147483647},
        {T("-2147483648"), -2147483647 - 1},
        {T("-2147483649"), 0},
        {T("1-2"), 1},
        {T("12.5.3"), 12},
        {T("+-3"), 0},
        {T("."), 0},
        {T("+5"), 5},
        {QVariant(), 0},
        {QVariant(42), 42},
        {QVariant(2.5), 2},
        {QVariant(true), -1},
        {T("1e5"), 1},
        {T("99999999999999999999"), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ToLongValue(c.in), c.out) << c.in.toString().toStdString();
}

TEST(Conversions, ToDoubleValueTable) {
    // Unlike ToLongValue, a leading blank ends the reading at once, so " 7" gives 0 here and 7
    // there. A second sign or a second point also stops it: 12.5.3 keeps 12.5.
    const struct {
        QVariant in;
        double out;
    } cases[] = {
        {T(" 7"), 0},
        {T("1,234.56"), 1234.56},
        {T("."), 0},
        {T("TRUE"), -1},
        {T("False"), 0},
        {T("1-2"), 1},
        {T("12.5.3"), 12.5},
        {T("+-3"), 0},
        {T("-.5"), -0.5},
        {T("7개"), 7},
        {T(""), 0},
        {QVariant(), 0},
        {QVariant(3.25), 3.25},
        {T("5."), 5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ToDoubleValue(c.in), c.out) << c.in.toString().toStdString();
}

TEST(Conversions, IsTrueValueTable) {
    // Yes, Y, t and TRUE count whatever their case; other text counts by its leading number, so
    // 12abc is true through 12 while abc has none and is false.
    const QVariant truthy[] = {T("Yes"),     T("Y"),      T("t"),         T("TRUE"),  QVariant(1),
                               QVariant(-1), QVariant(7), QVariant(true), T("12abc"), T("3")};
    const QVariant falsy[] = {T("False"), T("no"), T(""), QVariant(0), QVariant(), QVariant(false), T("0"), T("N"), T("abc")};
    for (const auto& v : truthy) EXPECT_TRUE(IsTrueValue(v)) << v.toString().toStdString();
    for (const auto& v : falsy) EXPECT_FALSE(IsTrueValue(v)) << v.toString().toStdString();
}

TEST(Conversions, NullToDoubleAndIsNumericOrEmpty) {
    EXPECT_EQ(NullToDouble(QVariant()), 0);
    EXPECT_EQ(NullToDouble(T("abc")), 0);
    EXPECT_EQ(NullToDouble(T("")), 0);
    EXPECT_EQ(NullToDouble(QVariant(0)), 0);
    EXPECT_DOUBLE_EQ(NullToDouble(T(" 12.5 ")), 12.5);
    EXPECT_DOUBLE_EQ(NullToDouble(T("12abc")), 0);  // a whole-value conversion, unlike ToDoubleValue
    EXPECT_DOUBLE_EQ(NullToDouble(QVariant(7)), 7);
    EXPECT_TRUE(IsNumericOrEmpty(T("")));
    EXPECT_TRUE(IsNumericOrEmpty(T("01012345678")));
    EXPECT_TRUE(IsNumericOrEmpty(T("-1.5")));
    EXPECT_FALSE(IsNumericOrEmpty(T("01012a45678")));
    EXPECT_FALSE(IsNumericOrEmpty(T("nan")));
    EXPECT_FALSE(IsNumericOrEmpty(QVariant()));
}

// Every size comes out in digits: amounts and points at the edges of 15 digits go into captions
// and bodies, where an exponent would be read as another number.
TEST(Conversions, PlainNumberWritesDigitsAtEverySize) {
    // Digits are rounded before they are written: 0.1 + 0.2 is stored as 0.30000000000000004 and
    // must still read 0.3. Negative zero loses its sign, and a whole value gets no decimal point.
    const struct {
        double v;
        const char* text;
    } cases[] = {{1e15, "1000000000000000"},
                 {-1e15, "-1000000000000000"},
                 {999999999999999, "999999999999999"},
                 {1.5e15, "1500000000000000"},
                 {1e20, "100000000000000000000"},
                 {1e-7, "0.0000001"},
                 {-0.25, "-0.25"},
                 {-0.0, "0"},
                 {2000.0, "2000"},
                 {0.1 + 0.2, "0.3"}};
    for (const auto& c : cases) EXPECT_EQ(PlainNumber(c.v).toStdString(), c.text) << c.v;
}

TEST(Conversions, FieldNumberSkipsBlanksAndStopsAtTheFirstOtherSign) {
    // A comma is one of the stopping signs, so 1,000 gives 1, where ToLongValue would drop the
    // comma and go on. Text with no leading number gives 0.
    const struct {
        const char* text;
        double v;
    } cases[] = {{"", 0}, {"  12.5", 12.5}, {"\t7", 7}, {"1,000", 1}, {"3점", 3}, {"-4", -4}, {"x5", 0}};
    for (const auto& c : cases) EXPECT_EQ(FieldNumber(QString::fromUtf8(c.text)), c.v) << c.text;
}

TEST(Phone, SplitPhoneNumberTable) {
    // Kind 2 goes with the prefixes 010, 011, 016 and 019 here, kind 1 with other numbers that
    // split, and 0 with refused ones, whose parts come back empty. Eleven bare digits are cut
    // 3-4-4 whatever the area code, so 02123456789 gives 021, 2345 and 6789. Letters in the middle
    // part are refused after 010 but kept after 02.
    const struct {
        const char* in;
        const char* prefix;
        const char* middle;
        const char* last;
        int kind;
    } cases[] = {
        {"010-1234-5678", "010", "1234", "5678", 2},
        {"011-123-4567", "011", "123", "4567", 2},
        {"02-123-4567", "02", "123", "4567", 1},
        {"02-1234-5678", "02", "1234", "5678", 1},
        {"031-123-4567", "031", "123", "4567", 1},
        {"0505-1234-5678", "0505", "1234", "5678", 1},
        {"1588-1234", "", "1588", "1234", 1},
        {"987654", "", "", "", 0},
        {"010-12a4-5678", "", "", "", 0},
        {"02123456789", "021", "2345", "6789", 1},
        {" 01912345678 ", "019", "1234", "5678", 2},
        {"(02)123-4567", "", "", "", 0},
        {"123-4567", "", "123", "4567", 1},
        {"016)123-4567", "016", "123", "4567", 2},
        {"031123456", "", "", "", 0},
        {"0101234567890", "", "", "", 0},
        {"02-12ab-5678", "02", "12ab", "5678", 1},
    };
    for (const auto& c : cases) {
        // The parts start as x so that a refused number must clear them; left untouched, they
        // would fail the comparison with empty text.
        QString p = QStringLiteral("x"), m = QStringLiteral("x"), l = QStringLiteral("x");
        const int kind = SplitPhoneNumber(QString::fromUtf8(c.in), p, m, l);
        EXPECT_EQ(kind, c.kind) << c.in;
        EXPECT_EQ(p, QString::fromUtf8(c.prefix)) << c.in;
        EXPECT_EQ(m, QString::fromUtf8(c.middle)) << c.in;
        EXPECT_EQ(l, QString::fromUtf8(c.last)) << c.in;
    }
}

TEST(Sorts, QuickSort1DSortsTextsByCodeAndWritesBoundsBack) {
    QStringList a = {QStringLiteral("b"),          QStringLiteral("B"),          QStringLiteral("a"), QStringLiteral("c"),
                     QStringLiteral("220905.log"), QStringLiteral("220101.log"), QStringLiteral("b")};
    // A bound of -2 asks for the list's own end, and the call stores the bound it used back in the
    // variable: seven entries give 0 and 6.
    int low = -2, high = -2;
    QuickSort1D(a, low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 6);
    EXPECT_EQ(a, (QStringList{QStringLiteral("220101.log"), QStringLiteral("220905.log"), QStringLiteral("B"),
                              QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("c")}));

    // An empty list has no first element to pick as a pivot, so the sort must return without
    // touching one.
    QStringList empty;
    QuickSort1D(empty);
    EXPECT_TRUE(empty.isEmpty());
    QStringList one = {QStringLiteral("x")};
    QuickSort1D(one);
    EXPECT_EQ(one, QStringList{QStringLiteral("x")});

    // Only the given range moves.
    std::vector<int> n = {9, 5, 3, 1, 0};
    // Both bounds are inclusive: indexes 1 to 3 hold 5, 3, 1 and become 1, 3, 5, while 9 and 0
    // stay at the ends.
    int lo = 1, hi = 3;
    QuickSort1D(n, lo, hi);
    EXPECT_EQ(n, (std::vector<int>{9, 1, 3, 5, 0}));

    // Many values, with duplicates, numerically.
    std::vector<int> big;
    // The remainder runs from 0 to 100, so values span -50 to 50, negatives included. 7919 leaves
    // 41 modulo 101, so the sequence starts -50, -9, 32, -28, well out of order, and repeats after
    // 101 entries.
    for (int i = 0; i < 500; ++i) big.push_back((i * 7919) % 101 - 50);
    QuickSort1D(big);
    EXPECT_TRUE(std::is_sorted(big.begin(), big.end()));
}

TEST(Sorts, QuickSort2DMovesOnlyColumnsZeroAndOne) {
    QVector<QStringList> t = {{QStringLiteral("c"), QStringLiteral("3"), QStringLiteral("x")},
                              {QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("y")},
                              {QStringLiteral("b"), QStringLiteral("2"), QStringLiteral("z")}};
    // Column 0 is the key and column 1 travels with it; column 2 stays in its row. The row c, 3
    // moves from first to last, yet x remains in row 0.
    QuickSort2D(t);
    EXPECT_EQ(t[0], (QStringList{QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("x")}));
    EXPECT_EQ(t[1], (QStringList{QStringLiteral("b"), QStringLiteral("2"), QStringLiteral("y")}));
    EXPECT_EQ(t[2], (QStringList{QStringLiteral("c"), QStringLiteral("3"), QStringLiteral("z")}));
}

TEST(Files, ExistsAndSize) {
    const QString dir = testenv::ProgramFolder();
    const QString file = dir + QStringLiteral("/f.bin");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1234, 'x'));
    // QFile buffers its writes, so the file must be closed before its size is read from disk.
    f.close();
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir));
    EXPECT_TRUE(FolderExists(dir));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_FALSE(FileExists(dir + QStringLiteral("/none")));
    EXPECT_EQ(GetFileSizeFSO(file), 1234);
    EXPECT_EQ(GetFileSizeFSO(dir + QStringLiteral("/none")), 0);
}

TEST(Files, MakeDirectoryCreatesMissingLevelsFromTheTopAndWaits) {
    // Not const, because MakeDirectory changes its argument: the path comes back with a slash at
    // its end, and the second call below passes it in that form.
    QString path = testenv::ProgramFolder() + QStringLiteral("/a/b/c");
    QElapsedTimer t;
    t.start();
    MakeDirectory(path);
    const qint64 took = t.elapsed();
    EXPECT_TRUE(FolderExists(testenv::ProgramFolder() + QStringLiteral("/a/b/c")));
    EXPECT_TRUE(path.endsWith(QLatin1Char('/')));
    EXPECT_GE(took, 1497);   // three 500-tick waits; whole-millisecond ticks may each end up to 1 ms early
    EXPECT_LT(took, 15000);  // generous: machines under load

    // Everything there: nothing created, no wait.
    t.restart();
    MakeDirectory(path);
    EXPECT_LT(t.elapsed(), 490);  // below one 500 ms wait, with room for a loaded machine
}

TEST(Files, MakeDirectoryFailureIsLogged) {
    // A plain file stands where the parent folder is needed, which makes the creation fail even
    // for root, unlike a folder with its write permission removed.
    const QString blocker = testenv::ProgramFolder() + QStringLiteral("/plain");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QString path = blocker + QStringLiteral("/sub");
    MakeDirectory(path);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("e)lib_File->MakeDirectory(strPathName:=") + blocker +
                                               QStringLiteral("/sub/)[0](75)")));
}

TEST(Processes, FindsByFileNameIgnoringCaseAndEndsOnlyOwnChildren) {
    // A copy of sleep under the name the download code looks for.
    const QString exe = testenv::Root() + QStringLiteral("/wget.exe");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), exe));
    QProcess p;
    // Thirty seconds outlasts the checks below, so the child is still running when it is looked up
    // and ended.
    p.start(exe, {QStringLiteral("30")});
    ASSERT_TRUE(p.waitForStarted());
    EXPECT_EQ(IsProcessExist(QStringLiteral("WGET.EXE")), static_cast<qint32>(p.processId()));
    EXPECT_EQ(IsProcessExist(QStringLiteral("no-such-program.exe")), 0);
    KillProcessById(static_cast<qint32>(p.processId()));
    // This wait also collects the ended child. Until then it would stay in the process table as a
    // zombie, and the next lookup could still meet its entry.
    EXPECT_TRUE(p.waitForFinished(3000));
    EXPECT_EQ(IsProcessExist(QStringLiteral("wget.exe")), 0);

    // Our parent is not ours to end: nothing happens.
    KillProcessById(static_cast<qint32>(::getppid()));
    // To kill(), -1 means every process the user may signal and 0 means the caller's own group, so
    // neither may get that far. Surviving these calls is the check.
    KillProcessById(-1);
    KillProcessById(0);
}

TEST(Timing, TicksWrapWithoutNegativeTimes) {
    // The difference is taken modulo 2^32: 0x100 ticks up to the wrap and 0x100 after it make
    // 0x200.
    EXPECT_EQ(TickElapsed(static_cast<qint32>(0xFFFFFF00u), 0x100), 0x200u);
    quint64 now = 0xFFFFFFFFull - 200;  // wraps after 200 ms
    QElapsedTimer real;
    real.start();
    // The faked start plus real elapsed time lets WaitMs see time pass, so its wait can end just
    // after the wrap.
    SetTickSource([&] { return now + static_cast<quint64>(real.elapsed()); });
    const qint32 before = GetTickCountSafe();
    EXPECT_LT(before, 0);  // the low 32 bits read as a signed number
    WaitMs(500);
    EXPECT_GE(real.elapsed(), 500);
    EXPECT_LT(real.elapsed(), 10000);  // ends at all, across the wrap; room for a loaded machine
    EXPECT_GE(TickElapsed(before, GetTickCountSafe()), 500u);
    SetTickSource(nullptr);
}

TEST(Timing, WaitMsKeepsEventsRunning) {
    // No wait at all reads no clock: a busy machine's pause cannot make it look like one.
    int reads = 0;
    SetTickSource([&] {
        ++reads;
        return quint64(0);
    });
    WaitMs(0);
    WaitMs(-5);
    // The counting source stands still at 0, so the normal clock must be back before WaitMs(200),
    // which could not see its time run out otherwise.
    SetTickSource(nullptr);
    EXPECT_EQ(reads, 0);
    bool fired = false;
    // A single-shot timer fires only when events are processed, so the flag can turn true only if
    // WaitMs runs them while it waits.
    QTimer::singleShot(50, [&] { fired = true; });
    WaitMs(200);
    EXPECT_TRUE(fired);
}

// The expected answer is picked at build time, so this test must be compiled with the same
// QENTA_DEVELOPMENT setting as the code behind IsCompiled.
TEST(Build, DevelopmentBuildIsNotCompiled) {
#ifdef QENTA_DEVELOPMENT
    EXPECT_FALSE(IsCompiled());
#else
    EXPECT_TRUE(IsCompiled());
#endif
}
