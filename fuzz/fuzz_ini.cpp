// The INI reader and writer (Qenta.ini, Plaxon.cfg, Patch.ini) on a file the fuzzer writes:
// every key the program reads, then a write of one key, which must read back as written and
// leave every other key as it was.
#include <QFile>
#include <QStringDecoder>

#include "fuzz_input.h"
#include "platform/utility_library.h"

namespace {
struct Key {
    const char* section;
    const char* key;
};
// What the program reads from its three files, and a few names around them.
const Key kKeys[] = {
    {"Service", "Host"},
    {"PatchServer", "Server"},
    {"PatchServer", "Password"},
    {"PatchDownload", "Host"},
    {"Support", "Host"},
    {"즉시문자", "문자1"},
    {"즉시문자", "문자4"},
    {"Patch", "Version"},
    {"Patch", "Result"},
    {"service", "host"},
    {"", ""},
    {"a", "b"},
};

// A section or key name the program could use: no line breaks, brackets, "=" or comment
// marks, no outer blanks, not empty.
QString NameFrom(const QByteArray& bytes, const char* fallback) {
    QString s;
    for (const QChar c : QString::fromUtf8(bytes))
        if (c.isLetterOrNumber()) s += c;
    return s.isEmpty() ? QString::fromUtf8(fallback) : s.left(20);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // file NUL section NUL key NUL value
    const QByteArray all = fuzz::Bytes(data, size);
    const auto [file, rest1] = fuzz::CutAtNul(all);
    const auto [section, rest2] = fuzz::CutAtNul(rest1);
    const auto [key, value] = fuzz::CutAtNul(rest2);
    const QByteArray content = file.isEmpty() ? all : file;

    const QString path = fuzz::ScratchFile(QStringLiteral("Qenta.ini"));
    if (!fuzz::WriteFile(path, content)) return 0;
    UtilityLibrary ini;
    ini.SetFileName(path);
    QStringList before;
    for (const Key& k : kKeys)
        before << ini.ReadKey(QString::fromUtf8(k.section), QString::fromUtf8(k.key), QStringLiteral("\x01none"));

    const QString sec = NameFrom(section, "Service");
    const QString name = NameFrom(key, "Host");
    QString written = QString::fromUtf8(value);
    // A file whose text is not UTF-8 is never written again (its other keys would come back
    // garbled): the write is refused and the file left as it was.
    QStringDecoder utf8(QStringConverter::Utf8);
    [[maybe_unused]] const QString decoded = utf8(content);
    if (utf8.hasError()) {
        fuzz::Check(!ini.WriteKey(sec, name, written));
        QFile f(path);
        fuzz::Check(f.open(QIODevice::ReadOnly) && f.readAll() == content);
        return 0;
    }
    fuzz::Check(ini.WriteKey(sec, name, written));
    written.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\r'), QLatin1Char(' '));
    written.replace(QLatin1Char('\n'), QLatin1Char(' '));
    fuzz::Check(ini.ReadKey(sec, name, QStringLiteral("\x01none")) == written);

    int i = 0;
    for (const Key& k : kKeys) {
        const QString s = QString::fromUtf8(k.section), n = QString::fromUtf8(k.key);
        const bool same = s.compare(sec, Qt::CaseInsensitive) == 0 && n.compare(name, Qt::CaseInsensitive) == 0;
        if (!same) fuzz::Check(ini.ReadKey(s, n, QStringLiteral("\x01none")) == before[i]);
        ++i;
    }
    return 0;
}
