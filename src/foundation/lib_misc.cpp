#include "foundation/lib_misc.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <ctime>
#include <limits>
#include <unistd.h>

#include "foundation/lib_log.h"
#include "foundation/wait_scope.h"
#include "platform/own_file.h"
#include "platform/utility_library.h"

// ---- Conversions -------------------------------------------------------------------------
namespace {
// The text a value shows; a null gives the empty text.
QString valueText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    // These words are what fixedValue and IsTrueValue look for after lowering the case, so
    // changing them would change how a boolean converts.
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

bool isTruthWord(const QString& lower) {
    // The caller passes lower case; the comparison is exact, so a word with a blank beside it is
    // not recognised.
    return lower == QLatin1String("true") || lower == QLatin1String("yes") || lower == QLatin1String("t") ||
           lower == QLatin1String("y");
}

// Takes off only the space character; unlike QString::trimmed(), it leaves tabs and line breaks in
// place.
QString trimBlanks(const QString& s) {
    int b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

const QRegularExpression& numberPattern() {
    // At least one digit must stand beside the point: "5.", ".5" and "1e3" match, while "." and
    // the empty text do not.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return re;
}

// A whole text as a number (blanks around and thousands commas allowed).
bool wholeNumber(const QString& text, double* out) {
    QString s = text.trimmed();
    // Commas go wherever they stand, so their grouping is not checked: "1,2,3" reads as 123.
    s.remove(QLatin1Char(','));
    if (!numberPattern().match(s).hasMatch()) return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    // A text like "1e999" has the right form but no finite value, and is refused here.
    if (!ok || !std::isfinite(d)) return false;
    if (out) *out = d;
    return true;
}
}  // namespace

// Reads in two passes: first the run of digits, signs and points, then the longest number at its
// front. "12-3" gives 12, "1.5.2" gives 1.5, and "1e3" gives 1 because the letter ends the run.
// Blanks are not skipped, so a text that begins with one gives 0.
double LeadingNumber(const QString& s) {
    QString run;
    for (QChar c : s) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-') ||
            c == QLatin1Char('.'))
            run += c;
        else
            break;
    }
    QString num;
    int i = 0;
    if (i < run.size() && (run[i] == QLatin1Char('+') || run[i] == QLatin1Char('-'))) num += run[i++];
    bool point = false, digit = false;
    for (; i < run.size(); ++i) {
        const QChar c = run[i];
        if (c.isDigit()) {
            num += c;
            digit = true;
        } else if (c == QLatin1Char('.') && !point) {
            num += c;
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point is no number and counts as 0.
    if (!digit) return 0;
    bool ok = false;
    const double d = num.toDouble(&ok);
    if (ok) return d;
    // Too many digits: the conversion gives an infinity (or 0 below the smallest double).
    return std::isinf(d) ? d : 0;
}

double FigureValue(const QString& text) {
    const QString s = text.trimmed();
    bool ok = false;
    const double d = s.toDouble(&ok);
    // The whole text is tried first, so "1e3" is 1000; only when that fails does the front count,
    // as in "12x", which gives 12.
    return ok ? d : LeadingNumber(s);
}

double CountFigure(const QString& text) {
    const double d = FigureValue(text);
    // An infinity and a NaN fail this comparison too, so whatever cannot be counted exactly leaves
    // as NaN, which PlainFigure shows as "?".
    return std::fabs(d) < 9007199254740992.0 ? d : std::numeric_limits<double>::quiet_NaN();
}

std::optional<qint64> ExactWhole(double v) {
    constexpr double kExact = 9007199254740992.0;  // 2^53: every whole number below it is exact
    // Written as a negated "less than" so that a NaN, for which every ordering comparison is
    // false, is refused as well.
    if (!(std::fabs(v) < kExact) || v != std::trunc(v)) return std::nullopt;
    return static_cast<qint64>(v);
}

QString UnreadableFigure() { return QStringLiteral("?"); }

QString PlainFigure(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 1e15) return UnreadableFigure();
    // Whole values are printed as integers, so they never take the exponent form the 'g' format
    // may choose.
    if (const std::optional<qint64> whole = ExactWhole(v)) return QString::number(*whole);
    return QString::number(v, 'g', 15);
}

double FieldNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    // Only leading spaces and tabs were skipped; a line break in front still gives 0.
    return LeadingNumber(text.mid(i));
}

QString PlainNumber(double value) {
    if (!std::isfinite(value)) return QString::number(value);
    // Zero must leave before the logarithm below, which has no finite value for it.
    if (value == 0) return QStringLiteral("0");
    const int intDigits = int(std::floor(std::log10(std::fabs(value)))) + 1;
    // Keeps about 15 significant digits without an exponent: 1234.5 has 4 integer digits, so 11
    // decimals are printed and the trailing zeros are then cut back to "1234.5".
    const int decimals = std::max(0, 15 - intDigits);
    QString s = QString::number(value, 'f', decimals);
    // Zeros are stripped only behind a point; without this test 1e15, printed with no decimals,
    // would lose its own zeros.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QStringLiteral("-0")) s = QStringLiteral("0");
    return s;
}

namespace {
// The steps both conversions share: a null gives 0, "true" -1 and "false" 0 (set in *fixed);
// otherwise the text without its commas.
bool fixedValue(const QVariant& value, double* fixed, QString* text) {
    // A true result means *fixed is the final answer and *text is not to be parsed; with false,
    // *fixed is untouched and *text is ready for a parser.
    if (!value.isValid() || value.isNull()) {
        *fixed = 0;
        return true;
    }
    *text = valueText(value);
    const QString lower = text->toLower();
    if (lower == QLatin1String("true") || lower == QLatin1String("false")) {
        *fixed = lower == QLatin1String("true") ? -1 : 0;
        return true;
    }
    // LeadingNumber stops at a comma, so without this "1,234" would read as 1.
    text->remove(QLatin1Char(','));
    return false;
}
}  // namespace

double ToDoubleValue(const QVariant& value) {
    double fixed = 0;
    QString s;
    if (fixedValue(value, &fixed, &s)) return fixed;
    // The text is not trimmed here, unlike in ToLongValue: " 12" gives 0.
    return LeadingNumber(s);
}

namespace {
std::optional<qint32> Fitting32(double d) {
    // The range is tested after rounding: 2.5 becomes 2 and 3.5 becomes 4, while 2147483647.5
    // rounds up to 2147483648 and no longer fits.
    d = std::nearbyint(d);  // default mode: half to even
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) return std::nullopt;
    return static_cast<qint32>(d);
}
}  // namespace

qint32 ToLongValue(const QVariant& value) {
    double fixed = 0;
    QString s;
    if (fixedValue(value, &fixed, &s)) return static_cast<qint32>(fixed);
    // A value outside 32 bits becomes 0, which a caller cannot tell from a real zero;
    // FittingLongValue keeps the two apart.
    return Fitting32(LeadingNumber(trimBlanks(s))).value_or(0);
}

std::optional<qint32> FittingLongValue(const QVariant& value) {
    double fixed = 0;
    QString s;
    if (fixedValue(value, &fixed, &s)) return static_cast<qint32>(fixed);
    // FigureValue understands exponents, so "1e3" is 1000 here but 1 in ToLongValue. A text
    // without a number is still 0; only a figure that does not fit gives nullopt.
    return Fitting32(FigureValue(s));
}

bool IsTrueValue(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (isTruthWord(valueText(value).toLower())) return true;
    // Whatever is no truth word counts by its number: "-1" and "2" are true, "no" reads as 0 and
    // is false.
    return ToDoubleValue(value) != 0;
}

namespace {
bool isNumberType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return true;
    default: return false;
    }
}
}  // namespace

double NullToDouble(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return 0;
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? -1 : 0;
    if (isNumberType(value)) return value.toDouble();
    double d = 0;
    return wholeNumber(value.toString(), &d) ? d : 0;
}

bool IsNumericOrEmpty(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return false;
    if (value.typeId() == QMetaType::Bool || isNumberType(value)) return true;
    const QString s = value.toString();
    // An empty text passes but one of blanks alone does not, because it is not empty and holds no
    // digit.
    return s.isEmpty() || wholeNumber(s, nullptr);
}

// ---- Texts -------------------------------------------------------------------------------
QString TrimBlanks(const QString& text) { return trimBlanks(text); }

QString FormatThousands(qint64 value) {
    // The magnitude in unsigned arithmetic: -INT64_MIN does not fit a qint64.
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    QString digits = QString::number(magnitude);
    // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4 and
    // then 1, giving "1,234,567". Stopping above 0 avoids a leading comma.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Returns 0 when the number cannot be split, with all three parts empty, 2 for a mobile prefix and
// 1 for other numbers.
int SplitPhoneNumber(const QString& phone, QString& prefix, QString& middle, QString& last) {
    prefix.clear();
    middle.clear();
    last.clear();
    QString s = trimBlanks(phone);
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char(')'));
    const int n = s.size();
    if (n < 7) return 0;
    // Seven or eight characters carry no area code: "123-4567" gives middle "123", last "4567" and
    // an empty prefix.
    if (n <= 8) {
        last = s.right(4);
        middle = s.left(n - 4);
        return 1;
    }
    // The two-digit area code is taken before the general rule, which would cut three:
    // "0212345678" becomes 02, 1234, 5678.
    if (s.startsWith(QLatin1String("02")) && n <= 10) {
        prefix = QStringLiteral("02");
        last = s.right(4);
        middle = s.mid(2, n - 6);
        return 1;
    }
    if (n < 10 || n > 12) return 0;
    if (!IsNumericOrEmpty(s)) return 0;
    // Twelve digits mean a four-digit prefix: "050412345678" splits into 0504, 1234, 5678.
    prefix = s.left(n == 12 ? 4 : 3);
    static const QStringList mobile = {QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("016"),
                                       QStringLiteral("017"), QStringLiteral("018"), QStringLiteral("019")};
    const int kind = mobile.contains(prefix) ? 2 : 1;
    last = s.right(4);
    middle = s.mid(prefix.size(), n - prefix.size() - 4);
    return kind;
}

QString LeftBytes(const QString& text, int byteCount) { return gUtility2().LeftBytes(text, byteCount); }

// ---- Files, folders, processes -----------------------------------------------------------
bool FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    // A FIFO, a socket or a device is no file (opening one may wait for good), nor is a link
    // from the program folder down: a read would meet none.
    return RegularFileAt(path);
}

bool FolderExists(const QString& path) {
    if (path.isEmpty()) return false;
    return QFileInfo(path).isDir();
}

qint32 GetFileSizeFSO(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.exists() || fi.isDir()) return 0;
    const qint64 n = fi.size();
    // A size beyond 32 bits gives 0, as a missing file and a folder do, so 0 does not prove an
    // empty file.
    return n > std::numeric_limits<qint32>::max() ? 0 : static_cast<qint32>(n);
}

void MakeDirectory(QString& strPathName) {
    // An absolute path starts its search after the root; a network-style "//host/share/" after
    // the share name.
    int start = 0;
    if (strPathName.startsWith(QLatin1String("//"))) {
        const int a = strPathName.indexOf(QLatin1Char('/'), 2);
        const int b = a < 0 ? -1 : strPathName.indexOf(QLatin1Char('/'), a + 1);
        // For "//host/share/a" the search starts at "a" (index 13), so neither host nor share is
        // ever taken for a folder to create.
        start = b < 0 ? strPathName.size() : b + 1;
    } else if (strPathName.startsWith(QLatin1Char('/'))) {
        start = 1;
    }
    // The slash is added to the caller's own string and stays there after the return.
    if (!strPathName.endsWith(QLatin1Char('/'))) strPathName += QLatin1Char('/');
    const QString whole = strPathName.left(strPathName.size() - 1);
    int created = 0;
    for (;;) {
        // Ends the walk both when the folder was there from the start and once its last level has
        // been made.
        if (FolderExists(whole)) return;
        const int slash = strPathName.indexOf(QLatin1Char('/'), start);
        if (slash < 0) return;
        const QString upTo = strPathName.left(slash + 1);
        if (!FolderExists(upTo)) {
            const QString folder = strPathName.left(slash);
            // mkdir() makes a single level, so parents must come first; a failure is only logged,
            // and the caller has to test the folder itself.
            if (!QDir().mkdir(folder)) {
                LogWrite(QStringLiteral("e)lib_File->MakeDirectory(strPathName:=") + strPathName +
                         QStringLiteral(")[0](75)Path/File access error"));
                return;
            }
            // Bounds one call: the twelfth folder made ends the walk, even if deeper levels
            // remain.
            if (created > 10) return;
            ++created;
            WaitMs(500);
        }
        start = slash + 1;
    }
}

namespace {
QString processFileName(const QString& pidDir) {
    // The exe link may be unreadable for another user's process; the name then comes from the
    // command line, and last from comm, which Linux cuts to 15 characters.
    const QString exe = QFile::symLinkTarget(pidDir + QStringLiteral("/exe"));
    if (!exe.isEmpty()) return QFileInfo(exe).fileName();
    QFile cmd(pidDir + QStringLiteral("/cmdline"));
    if (cmd.open(QIODevice::ReadOnly)) {
        const QByteArray all = cmd.readAll();
        const QString argv0 = UtilityLibrary::TrimAtNull(QString::fromLocal8Bit(all));
        if (!argv0.isEmpty()) return QFileInfo(argv0).fileName();
    }
    QFile comm(pidDir + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly)) return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return QString();
}

qint64 parentOf(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray s = f.readAll();
    // pid (comm) state ppid ...; comm may hold blanks and parentheses.
    const int close = s.lastIndexOf(')');
    if (close < 0) return -1;
    // Skips the parenthesis and the blank after it: from "12 (a b) S 7 ..." the first piece is the
    // state "S" and the second the parent, 7.
    const QList<QByteArray> rest = s.mid(close + 2).split(' ');
    return rest.size() > 1 ? rest[1].toLongLong() : -1;
}
}  // namespace

// Gives the lowest matching process id, 0 when none matches and -1 when /proc is absent, so
// callers should test for a value above 0.
qint32 IsProcessExist(const QString& sExeName) {
    const QDir proc(QStringLiteral("/proc"));
    if (!proc.exists()) {
        LogWrite(QStringLiteral("E)lib_misc->IsProcessExist(sExeName:=") + sExeName +
                 QStringLiteral(")[Erl:=0](Eno:=75)Path/File access error"));
        return -1;
    }
    const QString wanted = sExeName.toLower();
    QList<qint32> pids;
    for (const QString& n : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint32 pid = n.toInt(&ok);
        if (ok && pid > 0) pids << pid;
    }
    // The listing comes in name order, where "10" stands before "9"; sorting the numbers makes the
    // lowest id win.
    std::sort(pids.begin(), pids.end());
    for (qint32 pid : pids) {
        if (processFileName(QStringLiteral("/proc/%1").arg(pid)).toLower() == wanted) return pid;
    }
    return 0;
}

void KillProcessById(qint32 processId) {
    // To kill(), zero and negative ids mean process groups, so they must not get through.
    if (processId <= 0 || processId == static_cast<qint32>(::getpid())) return;
    // Only processes this program started (directly or through a child) are ended.
    const qint64 self = ::getpid();
    qint64 p = processId;
    // Climbs the parents until it meets this program, process 1 or an unreadable entry (-1); the
    // depth limit ends it in any case. With this program at 100 and its child at 200, process 300
    // below that is reached as 300, 200, 100, and only 300 is killed.
    for (int depth = 0; depth < 64 && p > 1; ++depth) {
        p = parentOf(p);
        if (p == self) {
            ::kill(processId, SIGKILL);
            return;
        }
    }
}

// ---- Timing and input --------------------------------------------------------------------
namespace {
std::function<quint64()>& tickSource() {
    // An empty function means the system clock, so setting an empty source restores it.
    static std::function<quint64()> fn;
    return fn;
}
quint64 systemTicks() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // The monotonic clock does not jump when the wall clock is set, so waits keep their length.
    return static_cast<quint64>(ts.tv_sec) * 1000u + static_cast<quint64>(ts.tv_nsec) / 1000000u;
}
}  // namespace

void SetTickSource(std::function<quint64()> source) { tickSource() = std::move(source); }

qint32 GetTickCountSafe() {
    const quint64 t = tickSource() ? tickSource()() : systemTicks();
    // Keeps the low 32 bits as a signed value, which turns negative past 2147483647; compare two
    // readings through TickElapsed, not directly.
    return static_cast<qint32>(static_cast<quint32>(t & 0xFFFFFFFFu));
}

// Unsigned subtraction survives the wrap: from 2147483647 to -2147483648 is 1 ms. Spans of 2^32 ms
// (about 49.7 days) or more fold over.
quint32 TickElapsed(qint32 start, qint32 now) { return static_cast<quint32>(now) - static_cast<quint32>(start); }

void WaitMs(int milliseconds) {
    if (milliseconds <= 0) return;
    const qint32 start = GetTickCountSafe();
    const quint32 want = static_cast<quint32>(milliseconds);
    for (;;) {
        // Time is read again for each slice, so a late slice shortens the rest. A replaced tick
        // source must advance, or this loop does not end.
        const quint32 done = TickElapsed(start, GetTickCountSafe());
        if (done >= want) return;
        const int slice = static_cast<int>(qMin<quint32>(want - done, 10));
        if (QCoreApplication::instance()) {
            // A short nested loop: windows paint and timers run (no input acts), and the thread
            // sleeps meanwhile.
            const WaitScope wait;
            QEventLoop loop;
            QTimer::singleShot(slice, &loop, &QEventLoop::quit);
            // Timers and queued calls run in here, so state a caller holds across WaitMs may have
            // changed when it returns.
            loop.exec();
        } else {
            QThread::msleep(slice);
        }
    }
}

bool IsCompiled() {
#ifdef QENTA_DEVELOPMENT
    // Settled at build time by QENTA_DEVELOPMENT; nothing is checked while running.
    return false;
#else
    return true;
#endif
}
