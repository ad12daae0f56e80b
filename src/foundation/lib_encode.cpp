/*
 * Escapes text by successive whole-string replacements and writes percent forms code by code,
 * keeping no state between calls. Decoding does not exactly undo encoding: a "&" comes back as "＆"
 * and a lone LF as CR LF.
 */
#include "foundation/lib_encode.h"

namespace {
const QString kPlus = QStringLiteral("플랏뚜ㅋ");
const QString kAmp = QStringLiteral("!123!");
const QString kCrLfMark = QStringLiteral("!줄바꿈!");
const QString kLfMark = QStringLiteral("!줄!");
const QString kFullAmp = QStringLiteral("＆");
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

QString MvkEncodeAA(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('+'), kPlus);
    s.replace(QLatin1Char('&'), kAmp);
    s.replace(kFullAmp, kAmp);
    // Must run before the lone LF step: the other way round, the LF of a CR LF would turn into
    // "!줄!" and leave a stray CR.
    s.replace(kCrLf, kCrLfMark);
    s.replace(QLatin1Char('\n'), kLfMark);
    return s;
}

QString MvkDecodeAA(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("ccdd!!"), QStringLiteral("+"));
    s.replace(kPlus, QStringLiteral("+"));
    s.replace(kAmp, kFullAmp);
    s.replace(kCrLfMark, kCrLf);
    s.replace(kLfMark, kCrLf);
    return s;
}

QString URLEncodeUTF8(const QString& text) {
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        // A plain char may be signed, and a byte from 0x80 up would then index hex below zero.
        const auto b = static_cast<unsigned char>(c);
        out += QLatin1Char('%');
        out += QLatin1Char(hex[b >> 4]);
        out += QLatin1Char(hex[b & 0xF]);
    }
    return out;
}

QString URLEncodeBytes(const QString& text) {
    QString out;
    out.reserve(text.size() * 6);
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        for (const unsigned b : {unsigned(u & 0xFF), unsigned(u >> 8)}) {
            out += QLatin1Char('%');
            out += QString::number(b, 16).toUpper();
        }
    }
    return out;
}

int URLEncodeBytesLength(const QString& text) {
    int n = 0;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // U+AC00 is "%0%AC" there: 2 for the low byte, 3 for the high one, 5 in all.
        n += (u & 0xFF) < 16 ? 2 : 3;
        n += (u >> 8) < 16 ? 2 : 3;
    }
    return n;
}
