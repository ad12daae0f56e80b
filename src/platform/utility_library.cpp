#include "platform/utility_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <fcntl.h>
#include <iconv.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/own_file.h"
#include "platform/program_folder.h"

// ---- INI ---------------------------------------------------------------------------------
namespace {
struct IniText {
    QByteArray bom;     // a leading UTF-8 byte order mark is kept
    QStringList lines;  // each line with its own terminator ("\r\n", "\n" or none)
    QString eol = QStringLiteral("\n");
};

// The lines of an INI file's bytes.
IniText parseIni(QByteArray bytes) {
    IniText ini;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        ini.bom = bytes.left(3);
        bytes.remove(0, 3);
    }
    const QString text = QString::fromUtf8(bytes);
    int crlf = 0, lf = 0;
    int from = 0;
    while (from < text.size()) {
        const int nl = text.indexOf(QLatin1Char('\n'), from);
        if (nl < 0) {
            ini.lines << text.mid(from);
            break;
        }
        if (nl > from && text[nl - 1] == QLatin1Char('\r'))
            ++crlf;
        else
            ++lf;
        ini.lines << text.mid(from, nl + 1 - from);
        from = nl + 1;
    }
    if (crlf > lf) ini.eol = QStringLiteral("\r\n");
    return ini;
}

// A settings file as a read finds it (ReadWholeFile): a FIFO or a device at its name is no file,
// so its keys are the defaults.
IniText loadIni(const QString& path) {
    const FileRead f = ReadWholeFile(path);
    return f.ok() ? parseIni(f.bytes) : IniText{};
}

// The file a key is written into, as it stands: never read through a link (the link's target,
// which may be any file of the user's, would be copied into the program folder), empty where
// the name holds no file of its own (nothing, a link, a FIFO, a socket, a device: the write puts
// a file in its place). Nothing where a file or folder is there but cannot be read whole, or
// does not decode: writing it again would lose or garble the other keys.
std::optional<IniText> loadIniToWrite(const QString& path) {
    const FileRead f = ReadWholeFile(path, -1, LinkElsewhere::Refused);
    if (f.kind == FileKind::Link || IsSpecialFile(f.kind) || (f.kind == FileKind::Missing && f.error == ENOENT)) return IniText{};
    if (!f.ok()) return std::nullopt;
    const QByteArray& bytes = f.bytes;
    QStringDecoder utf8(QStringConverter::Utf8);
    [[maybe_unused]] const QString decoded = utf8(bytes);
    if (utf8.hasError()) return std::nullopt;
    return parseIni(bytes);
}

QString body(const QString& line) {
    QString s = line;
    while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char('\r'))) s.chop(1);
    return s;
}

QString terminator(const QString& line) { return line.mid(body(line).size()); }

// The section name of a "[name]" line, or a null string.
QString sectionOf(const QString& line) {
    const QString s = body(line).trimmed();
    if (s.size() < 2 || !s.startsWith(QLatin1Char('[')) || !s.endsWith(QLatin1Char(']'))) return QString();
    return s.mid(1, s.size() - 2).trimmed();
}

bool isComment(const QString& s) { return s.startsWith(QLatin1Char(';')) || s.startsWith(QLatin1Char('#')); }

// Key and value of a "key=value" line; false for other lines.
bool keyValueOf(const QString& line, QString* key, QString* value) {
    const QString s = body(line);
    const QString t = s.trimmed();
    if (t.isEmpty() || isComment(t) || t.startsWith(QLatin1Char('['))) return false;
    const int eq = s.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    if (key) *key = s.left(eq).trimmed();
    if (value) {
        QString v = s.mid(eq + 1).trimmed();
        if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Values that would not survive the trimming of a read are quoted.
QString storedForm(QString value) {
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const bool quote = value != value.trimmed() ||
                       (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')));
    return quote ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}
}  // namespace

QString UtilityLibrary::ReadKey(const QString& section, const QString& key, const QString& defaultValue) const {
    if (m_fileName.isEmpty()) return defaultValue;
    const IniText ini = loadIni(m_fileName);
    bool inSection = false, seenSection = false;
    for (const QString& line : ini.lines) {
        const QString sec = sectionOf(line);
        if (!sec.isNull()) {
            // The first section of a name is the one that counts.
            if (inSection) break;
            inSection = !seenSection && sameName(sec, section);
            seenSection = seenSection || inSection;
            continue;
        }
        QString k, v;
        if (inSection && keyValueOf(line, &k, &v) && sameName(k, key)) return v;
    }
    return defaultValue;
}

bool UtilityLibrary::WriteKey(const QString& section, const QString& key, const QString& value) {
    if (m_fileName.isEmpty()) return false;
    const std::optional<IniText> stands = loadIniToWrite(m_fileName);
    if (!stands) return false;
    IniText ini = *stands;
    const QString entry = key + QLatin1Char('=') + storedForm(value);
    int sectionLine = -1, lastInSection = -1;
    int i = 0;
    for (; i < ini.lines.size(); ++i) {
        const QString sec = sectionOf(ini.lines[i]);
        if (!sec.isNull()) {
            if (sectionLine >= 0) break;
            if (sameName(sec, section)) sectionLine = lastInSection = i;
            continue;
        }
        if (sectionLine < 0) continue;
        QString k;
        if (keyValueOf(ini.lines[i], &k, nullptr) && sameName(k, key)) {
            // Keep the key's own spelling and the line's terminator.
            ini.lines[i] = k + QLatin1Char('=') + storedForm(value) + terminator(ini.lines[i]);
            sectionLine = -2;
            break;
        }
        if (!body(ini.lines[i]).trimmed().isEmpty()) lastInSection = i;
    }
    auto ensureEnded = [&](int at) {
        // Only "\n" ends a line: a last line that ends in a lone "\r" is not ended yet.
        if (at >= 0 && at < ini.lines.size() && !ini.lines[at].endsWith(QLatin1Char('\n'))) ini.lines[at] += ini.eol;
    };
    if (sectionLine >= 0) {
        ensureEnded(lastInSection);
        ini.lines.insert(lastInSection + 1, entry + ini.eol);
    } else if (sectionLine == -1) {
        ensureEnded(ini.lines.size() - 1);
        if (!ini.lines.isEmpty() && !body(ini.lines.last()).trimmed().isEmpty()) ini.lines << ini.eol;
        ini.lines << QLatin1Char('[') + section + QLatin1Char(']') + ini.eol << entry + ini.eol;
    }
    const QFileInfo fi(m_fileName);
    QDir().mkpath(fi.absolutePath());
    // Replaced whole as a file of our own: a link planted at the name is replaced, not followed.
    return WriteOwnFile(m_fileName, ini.bom + ini.lines.join(QString()).toUtf8());
}

namespace {
ErrorReportWriter gErrorReportWriter = nullptr;
}  // namespace

void SetErrorReportWriter(ErrorReportWriter write) { gErrorReportWriter = write; }

void UtilityLibrary::ReportError(const QString& errorLine, int number1, int number2) const {
    Q_UNUSED(number1);
    Q_UNUSED(number2);
    if (gErrorReportWriter) gErrorReportWriter(errorLine);
}

// ---- Texts -------------------------------------------------------------------------------
QString UtilityLibrary::TrimAtNull(const QString& text) {
    const int nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

namespace {
// Bytes of one code point in CP949: 1 for ASCII and for what CP949 cannot hold, else 2.
int cp949Bytes(char32_t cp) {
    if (cp < 0x80) return 1;
    // One converter per thread (iconv handles are not shared), closed when the thread ends:
    // the service's worker threads come and go.
    struct Converter {
        iconv_t cd = iconv_open("CP949", "UTF-32LE");
        ~Converter() {
            if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
        }
    };
    thread_local Converter converter;
    const iconv_t cd = converter.cd;
    if (cd == reinterpret_cast<iconv_t>(-1)) return 2;
    char in[4] = {char(cp & 0xFF), char((cp >> 8) & 0xFF), char((cp >> 16) & 0xFF), char((cp >> 24) & 0xFF)};
    char out[8];
    char* ip = in;
    char* op = out;
    size_t il = sizeof in, ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) return 1;
    return static_cast<int>(sizeof out - ol);
}

template <typename F>
void walkCodePoints(const QString& text, F f) {
    for (int i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        int units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        if (!f(i, units, cp)) return;
        i += units - 1;
    }
}
}  // namespace

int UtilityLibrary::LenBytes(const QString& text) {
    int n = 0;
    walkCodePoints(text, [&](int, int, char32_t cp) {
        n += cp949Bytes(cp);
        return true;
    });
    return n;
}

QString UtilityLibrary::LeftBytes(const QString& text, int maxBytes) {
    int used = 0, end = 0;
    walkCodePoints(text, [&](int at, int units, char32_t cp) {
        const int b = cp949Bytes(cp);
        if (used + b > maxBytes) return false;
        used += b;
        end = at + units;
        return true;
    });
    return text.left(end);
}

// ---- Instances and the program's settings --------------------------------------------------
UtilityLibrary& gUtility() {
    static UtilityLibrary instance;
    return instance;
}

UtilityLibrary& gUtility2() {
    static UtilityLibrary instance;
    return instance;
}

namespace {
UtilityLibrary qentaIni() {
    UtilityLibrary u;
    u.SetFileName(ProgramPath(QStringLiteral("Qenta.ini")));
    return u;
}
}  // namespace

QString QentaSetting(const QString& section, const QString& key, const QString& defaultValue) {
    return qentaIni().ReadKey(section, key, defaultValue);
}

bool SetQentaSetting(const QString& section, const QString& key, const QString& value) {
    return qentaIni().WriteKey(section, key, value);
}
