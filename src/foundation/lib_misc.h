#pragma once
// Small free routines every screen uses: text-to-number and truth conversions, phone-number
// splitting, in-place sorts, file/folder/process helpers, ticks and waits. What works on
// controls (a control's text as a value, drop-down sizing, keystrokes) is in lib_controls.h.
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

// ---- Conversions -------------------------------------------------------------------------
// A value is a text, a number, a truth value or a null QVariant (a database null).

// "true" -> -1, "false" -> 0; otherwise the leading number of the text after removing ","
// (no trimming: " 12" gives 0); 0 for anything else.
double ToDoubleValue(const QVariant& value);
// Like ToDoubleValue, but blanks at both ends are removed, the number is rounded half to even,
// and a result outside 32 bits gives 0. The standard conversion for amounts, points and codes.
qint32 ToLongValue(const QVariant& value);
// ToLongValue for a figure from the service: the whole text read as FigureValue reads it
// ("1e20" is no 1), and nothing (not 0) for a number beyond 32 bits or not finite.
std::optional<qint32> FittingLongValue(const QVariant& value);
// True for true, "true"/"yes"/"t"/"y" (any case) and every text whose leading number is not 0.
bool IsTrueValue(const QVariant& value);
// A null, 0 or a text that is not a number as a whole gives 0; otherwise the whole value as a
// double.
double NullToDouble(const QVariant& value);
// The text's leading number: the leading run of "0-9+-." read as an optional sign, digits and
// at most one point; 0 when it holds no digit. Nothing is skipped or removed first. A run too
// long for a double reads as an infinity, never as 0.
double LeadingNumber(const QString& text);
// A figure the service sent: the whole text (blanks around removed) when it reads as a number
// ("1e300", "inf" and "nan" too), otherwise its leading number.
double FigureValue(const QString& text);
// FigureValue as a count: NaN (no count at all, so every sum and ratio built on it is none
// either) when it is not finite or beyond 2^53.
double CountFigure(const QString& text);
// The whole number v holds exactly (finite, whole, below 2^53 either way), or nothing: a value
// from the service beyond it is shown as sent or as UnreadableFigure(), never as another number.
std::optional<qint64> ExactWhole(double v);
// The text of a figure worked out from values that have no number the program computes with.
QString UnreadableFigure();
// A figure as plain digits: a whole number without a point, another with up to 15 digits, and
// UnreadableFigure() for one at 10^15 or beyond (no longer exact) or not finite.
QString PlainFigure(double v);
// LeadingNumber after the blanks and tabs before it: an amount, a rate or points as the dialogs
// read their boxes (an empty text reads as 0).
double FieldNumber(const QString& text);
// A double in its shortest plain form of at most 15 significant digits, written in digits: no
// exponent, no thousands separators, a point only for a fraction (8500, 5000.5, -2000,
// 1000000000000000 for 1e15, 0.0000001 for 1e-7).
QString PlainNumber(double value);
// True for the empty text or a value that reads as a number as a whole.
bool IsNumericOrEmpty(const QVariant& value);

// ---- Texts -------------------------------------------------------------------------------
// Splits a phone number into prefix ("02", three or four digits, or empty), middle and last
// four digits. Returns 0 when it cannot be split, 2 for 010/011/016-019, 1 for other numbers.
int SplitPhoneNumber(const QString& phone, QString& prefix, QString& middle, QString& last);
// "#,##0": digits grouped by three with ",", a minus sign in front of a negative value (the
// lowest 64-bit value too).
QString FormatThousands(qint64 value);
// The text without the blanks (spaces only) at both ends, as the screens trim typed values.
QString TrimBlanks(const QString& text);
// The longest leading part of text whose CP949 form has at most byteCount bytes (gUtility2).
QString LeftBytes(const QString& text, int byteCount);

// ---- Arrays ------------------------------------------------------------------------------
// Works on any random-access container with operator[] and size() (QStringList, QVector,
// std::vector). Bounds are 0 and size() - 1.
template <typename C>
void Swap1D(C& array, int a, int b) {
    using std::swap;
    swap(array[a], array[b]);
}

namespace detail {
// The sort both array routines share: rows low..high compared by key(row), exchanged by swap.
template <typename C, typename Key, typename SwapFn>
void QuickSortBy(C& c, int& low, int& high, Key key, SwapFn swapRows) {
    if (low == -2) low = 0;
    if (high == -2) high = static_cast<int>(c.size()) - 1;
    if (low >= high) return;
    const auto pivot = key(c, (low + high) / 2);
    int i = low, j = high;
    do {
        while (key(c, i) < pivot) ++i;
        while (pivot < key(c, j)) --j;
        if (j < i) break;
        swapRows(c, i, j);
        ++i;
        --j;
    } while (j >= i);
    int lo = low, hi = j;
    int lo2 = i, hi2 = high;
    QuickSortBy(c, lo, hi, key, swapRows);
    QuickSortBy(c, lo2, hi2, key, swapRows);
}
}  // namespace detail

// Sorts array[low..high] ascending in place (not stable). A bound of -2 stands for the array's
// own bound and is written back to the caller's variable.
template <typename C>
void QuickSort1D(C& array, int& low, int& high) {
    detail::QuickSortBy(
        array, low, high, [](C & c, int i) -> const auto& { return c[i]; }, [](C& c, int a, int b) { Swap1D(c, a, b); });
}
// The whole array.
template <typename C>
void QuickSort1D(C& array) {
    int low = -2, high = -2;
    QuickSort1D(array, low, high);
}

// Rows a and b exchange their columns 0 and 1 only; later columns stay where they are.
template <typename T>
void Swap2D(T& table, int a, int b) {
    using std::swap;
    swap(table[a][0], table[b][0]);
    swap(table[a][1], table[b][1]);
}

// Sorts rows low..high of a table (rows of at least two columns) by column 0.
template <typename T>
void QuickSort2D(T& table, int& low, int& high) {
    detail::QuickSortBy(
        table, low, high, [](T & t, int i) -> const auto& { return t[i][0]; }, [](T& t, int a, int b) { Swap2D(t, a, b); });
}
template <typename T>
void QuickSort2D(T& table) {
    int low = -2, high = -2;
    QuickSort2D(table, low, high);
}

// ---- Files, folders, processes -----------------------------------------------------------
// A regular file is at path as a read meets it (FileKindAt: no link followed from the program
// folder down); a FIFO, a socket, a device or such a link there is told in the day log.
bool FileExists(const QString& path);
bool FolderExists(const QString& path);
// Size in bytes; 0 when missing or not representable in 32 bits.
qint32 GetFileSizeFSO(const QString& path);
// Creates every missing level of the path from the top, waiting 500 ms after each of the
// first 11 it creates (at most 12 per call). The path gets a final "/" when it has none.
void MakeDirectory(QString& strPathName);
// The id of the first running process whose executable file name equals sExeName ignoring
// case; 0 when none, -1 when the process list cannot be read.
qint32 IsProcessExist(const QString& sExeName);
// Ends a process this program started (a descendant of this process); anything else, and
// every failure, is ignored.
void KillProcessById(qint32 processId);

// ---- Timing and input --------------------------------------------------------------------
// Milliseconds since the system started, low 32 bits.
qint32 GetTickCountSafe();
// Elapsed milliseconds between two readings, modulo 2^32 (a wrap never gives a negative time).
quint32 TickElapsed(qint32 start, qint32 now);
// Tests may replace the tick source (milliseconds, only the low 32 bits are used).
void SetTickSource(std::function<quint64()> source);
// Waits the given milliseconds while window events (timers, clicks, painting) keep running.
void WaitMs(int milliseconds);
// True in the built program; false in a development build (Debug, QENTA_DEVELOPMENT).
bool IsCompiled();
