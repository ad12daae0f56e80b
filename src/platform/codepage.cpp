#include "platform/codepage.h"

#include <QList>

#include <iconv.h>

#include <cerrno>

namespace {
// Converts with iconv; on an invalid sequence writes `bad` and skips `skip` input bytes.
QByteArray convert(const char* to, const char* from, const QByteArray& in, const QByteArray& bad, size_t skip) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    QByteArray out;
    out.reserve(in.size() * 2 + 16);
    char* inp = const_cast<char*>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    char buf[4096];
    while (inLeft > 0) {
        char* outp = buf;
        size_t outLeft = sizeof buf;
        const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
        out.append(buf, static_cast<qsizetype>(outp - buf));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (cut sequence at the end): replace and go on.
            out.append(bad);
            const size_t n = qMin(skip, inLeft);
            inp += n;
            inLeft -= n;
        }
    }
    char* outp = buf;
    size_t outLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &outp, &outLeft);
    out.append(buf, static_cast<qsizetype>(outp - buf));
    iconv_close(cd);
    return out;
}
}  // namespace

QByteArray ToCodePage949(const QString& text) {
    // UTF-32 in, so an unmappable character is skipped as one whole character.
    QByteArray u32;
    const QList<uint> ucs = text.toUcs4();
    u32.resize(ucs.size() * 4);
    for (qsizetype i = 0; i < ucs.size(); ++i) {
        const uint c = ucs[i];
        u32[i * 4] = char(c & 0xFF);
        u32[i * 4 + 1] = char((c >> 8) & 0xFF);
        u32[i * 4 + 2] = char((c >> 16) & 0xFF);
        u32[i * 4 + 3] = char((c >> 24) & 0xFF);
    }
    return convert("CP949", "UTF-32LE", u32, QByteArrayLiteral("?"), 4);
}

QString FromCodePage949(const QByteArray& bytes) {
    return QString::fromUtf8(convert("UTF-8", "CP949", bytes, QByteArrayLiteral("\xEF\xBF\xBD"), 1));
}
