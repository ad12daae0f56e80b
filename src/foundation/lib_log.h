#pragma once
// Day logs: one file per day and purpose in the program folder, "yyMMdd" + suffix + ".log".
#include <QDateTime>
#include <QString>
#include <functional>
#include <sys/types.h>

// The line every procedure writes; never disturbs its caller. A line stays one line: every
// control character in the text (CR, LF, the other C0 controls, DEL, the C1 controls, U+2028,
// U+2029) is written escaped (LogEscaped), so a value from elsewhere never starts a line.
void LogWrite(const QString& text, const QString& suffix = QString(), bool withMemory = false);
// An entry of the program's own physical lines (an error line and its description, a reply
// below its prefix): its CR LF pairs stay the breaks, every other control character is escaped.
// The values in it come escaped (LogEscaped), as FormatErrorLine's and the request lines' do.
void LogWriteLines(const QString& text, const QString& suffix = QString(), bool withMemory = false);
// The writer behind LogWrite.
void MsgDebug2(const QString& text, const QString& suffix = QString(), bool withMemory = false);
// "[" stamp "] " text into the file without suffix (upgrade trace), escaped as LogWrite's.
bool MsgFileMS(const QString& text);
// A value as a day log writes it: "\n", "\r", "\t", "\xHH" for the other C0 controls and DEL,
// "\uHHHH" for the C1 controls, U+2028 and U+2029; everything else as it is.
QString LogEscaped(const QString& value);
// Switched-off debug trace of the patch download window: writes nothing.
inline void MsgDebug(const QString&, const QString& = QString(), bool = false) {}

// "e)" + owner + "->" + proc + "[Erl:=" + line + ", Eno:=" + number + "]" CR LF "   " + description,
// the names and the description escaped (LogEscaped); written with LogWriteLines.
QString FormatErrorLine(const QString& owner, const QString& proc, int line, int number, const QString& description);
// "  [" + owner + "→" + proc + "] Enter"
QString EntryLine(const QString& owner, const QString& proc);
// "  [" + owner + "→" + proc + "] Quit"
QString QuitLine(const QString& owner, const QString& proc);
// Writes the entry line to the day log without suffix.
void LogEnter(const QString& owner, const QString& proc);
// Writes FormatErrorLine(...) to the day log of the given suffix.
void LogError(const QString& owner, const QString& proc, const QString& description, int number = 0, int line = 0,
              const QString& suffix = QString());

// Keeps the newest 21 files matching the pattern ("?" = any one character).
bool 로그_파일_삭제(const QString& pattern);
// The pruning done at program start, in its fixed order.
void PruneDayLogs();

// Full path of today's day log for a suffix. Where the file at that name belongs to another user
// of the folder who keeps it to themselves, or a folder stands at it, this user's lines go to a
// day log of their own beside it, the name with "." + DayLogUserTag() before ".log" (its first line says why); pruned at the
// start as the others are.
QString DayLogPath(const QString& suffix = QString());
// The part a user's own day logs carry in their names: the login name where it is letters,
// digits, "_" and "-" alone, else "uid" and the number.
QString DayLogUserTag(uid_t uid);
// A user as the program names one to the clerk: the login name, or "uid" and the number.
QString UserLabel(uid_t uid);

// Tests may fix the clock the writer reads (for the run: a fresh RunMemory has the system's).
void SetLogClock(std::function<QDateTime()> clock);
QDateTime LogNow();

// Available physical memory and available virtual memory (physical + free swap) in MB, from
// /proc/meminfo; false when it cannot be read.
bool AvailableMemoryMB(qint64* physical, qint64* virtualMem);
// The stamp of one line: "[" HH:mm:ss "." zzz [" " phys "/" virt] "]".
QString LogStamp(const QDateTime& now, bool withMemory);
// Password fields of a request body written as "****" (every line passes through it, so a
// caller that forgets to mask never puts a password into a day log). A line is masked as it is
// written, after escaping; a registered secret is found as it came and as escaped.
QString MaskSecrets(const QString& text);
// A secret that must never reach a day log (a key read from Qenta.ini); values shorter than
// four characters are not registered.
void AddLogSecret(const QString& secret);

// The critical message box of the foundation (a log line that cannot be written, the refusal
// of a second copy): an OK notice with the error icon (notice.h), on the road of every box, so
// the tests' one box hook answers it; with QENTA_NO_MODAL set (and no hook) it goes to stderr.
void ShowCriticalBox(const QString& text, const QString& title = QString());
// A day log line that cannot be written is told once a run (RunMemory), in words
// (ProgramFolderWriteMessage), never once per line.
// What the clerk is told when the program folder takes no writes (err: the errno of the failure).
QString ProgramFolderWriteMessage(int err);
// 0 when a file can be written into the program folder, else the errno of the failure.
int ProgramFolderWriteError();
// Says once (the same one message as a failed log line) when the program folder cannot be
// written; true then.
bool TellIfProgramFolderUnwritable();
