#include "foundation/lib_log.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "foundation/app_globals.h"

namespace {
std::function<QDateTime()>& clockFn() {
    static std::function<QDateTime()> fn;
    return fn;
}

QString stamp(const QDateTime& now) {
    return now.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('.') +
           QStringLiteral("%1").arg(now.time().msec(), 3, 10, QLatin1Char('0'));
}

bool appendLine(const QString& path, const QString& line) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray bytes = (line + QStringLiteral("\r\n")).toUtf8();
    const bool ok = f.write(bytes) == bytes.size();
    f.close();
    return ok;
}
}  // namespace

void SetLogClock(std::function<QDateTime()> clock) { clockFn() = std::move(clock); }

QDateTime LogNow() { return clockFn() ? clockFn()() : QDateTime::currentDateTime(); }

static QString dayLogPathAt(const QDateTime& now, const QString& suffix) {
    return ProgramPath(now.toString(QStringLiteral("yyMMdd")) + suffix + QStringLiteral(".log"));
}

QString DayLogPath(const QString& suffix) { return dayLogPathAt(LogNow(), suffix); }

void MsgDebug2(const QString& text, const QString& suffix, bool withMemory) {
    const QDateTime now = LogNow();
    QString head = QLatin1Char('[') + stamp(now);
    Q_UNUSED(withMemory);
    head += QLatin1Char(']');
    appendLine(dayLogPathAt(now, suffix), head + text);
}

void LogWrite(const QString& text, const QString& suffix, bool withMemory) {
    MsgDebug2(text, suffix, withMemory);
}

bool MsgFileMS(const QString& text) {
    const QDateTime now = LogNow();
    return appendLine(dayLogPathAt(now, QString()), QLatin1Char('[') + stamp(now) + QStringLiteral("] ") + text);
}

QString FormatErrorLine(const QString& owner, const QString& proc, int line, int number,
                        const QString& description) {
    return QStringLiteral("e)") + owner + QStringLiteral("->") + proc + QStringLiteral("[Erl:=") +
           QString::number(line) + QStringLiteral(", Eno:=") + QString::number(number) +
           QStringLiteral("]\r\n   ") + description;
}

QString EntryLine(const QString& owner, const QString& proc) {
    return QStringLiteral("  [") + owner + QStringLiteral("→") + proc + QStringLiteral("] Enter");
}

QString QuitLine(const QString& owner, const QString& proc) {
    return QStringLiteral("  [") + owner + QStringLiteral("→") + proc + QStringLiteral("] Quit");
}

void LogEnter(const QString& owner, const QString& proc) { LogWrite(EntryLine(owner, proc)); }

void LogError(const QString& owner, const QString& proc, const QString& description, int number, int line,
              const QString& suffix) {
    LogWrite(FormatErrorLine(owner, proc, line, number, description), suffix);
}

bool 로그_파일_삭제(const QString& pattern) {
    QDir dir(ProgramFolder());
    QStringList names = dir.entryList({pattern}, QDir::Files, QDir::Name);
    // QDir's "?" matches one character like the pattern wants; keep only exact-length matches.
    const QRegularExpression re(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(pattern).replace(QStringLiteral("\\?"), QStringLiteral("."))));
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const QString& n) { return !re.match(n).hasMatch(); }),
                names.end());
    if (names.size() <= 21) return true;
    std::sort(names.begin(), names.end());
    bool ok = true;
    for (int i = 0; i < names.size() - 21; ++i) {
        QFile f(dir.filePath(names[i]));
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        if (!f.remove()) ok = false;
    }
    if (!ok) LogError(QStringLiteral("lib_misc"), QStringLiteral("로그_파일_삭제"), QStringLiteral("delete failed"));
    return ok;
}

void PruneDayLogs() {
    for (const char* p : {"??????.log", "??????_XmlHttp.log", "??????_WinHttp.log", "??????_WinHttp_1.log",
                          "??????_WinHttp_2.log", "??????_WinHttp_3.log", "??????_WinHttp_4.log"})
        로그_파일_삭제(QString::fromUtf8(p));
}
