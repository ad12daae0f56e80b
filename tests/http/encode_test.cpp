// Menu-text escaping and the percent encodings.
#include <gtest/gtest.h>

#include "foundation/lib_encode.h"

namespace {
TEST(Encodings, MvkEncodeAndDecode) {
    const QString typed = QStringLiteral("A+B & C\r\nD");
    // Each special character gets a marker of its own: + , & and CR LF are replaced, while blanks
    // stay.
    EXPECT_EQ(MvkEncodeAA(typed), QStringLiteral("A플랏뚜ㅋB !123! C!줄바꿈!D"));
    // Decoding is not an exact inverse: & comes back as the full-width ＆. That character encodes
    // to the same !123! marker, so saving a decoded text again gives the same stored form.
    EXPECT_EQ(MvkDecodeAA(MvkEncodeAA(typed)), QStringLiteral("A+B ＆ C\r\nD"));
    EXPECT_EQ(MvkEncodeAA(QStringLiteral("a\nb")), QStringLiteral("a!줄!b"));
    // A bare LF has the shorter marker, yet decodes to CR LF like the longer one.
    EXPECT_EQ(MvkDecodeAA(MvkEncodeAA(QStringLiteral("a\nb"))), QStringLiteral("a\r\nb"));
    EXPECT_EQ(MvkEncodeAA(QStringLiteral("x＆y\rz")), QStringLiteral("x!123!y\rz"));  // a lone CR stays
    EXPECT_EQ(MvkDecodeAA(QStringLiteral("1ccdd!!1")), QStringLiteral("1+1"));
    EXPECT_EQ(MvkDecodeAA(QStringLiteral("typed !123!")), QStringLiteral("typed ＆"));
    EXPECT_EQ(MvkEncodeAA(QString()), QString());
}

// ASCII letters are escaped too, so the result has three characters per UTF-8 byte: the four-byte
// emoji gives twelve.
TEST(Encodings, UrlEncodeUtf8) {
    const struct {
        QString in;
        const char* out;
    } cases[] = {
        {QStringLiteral("\r\n"), "%0D%0A"},   {QString(), ""},
        {QStringLiteral("A b"), "%41%20%62"}, {QStringLiteral("가"), "%EA%B0%80"},
        {QStringLiteral("\t"), "%09"},        {QString::fromUcs4(U"\U0001F600"), "%F0%9F%98%80"},
    };
    for (const auto& c : cases) EXPECT_EQ(URLEncodeUTF8(c.in), QString::fromLatin1(c.out)) << c.out;
}

// The bytes are those of UTF-16, low byte first, in hex without a leading zero. "가" is U+AC00,
// bytes 00 and AC, hence "%0%AC".
TEST(Encodings, UrlEncodeBytes) {
    EXPECT_EQ(URLEncodeBytes(QStringLiteral("가")), QStringLiteral("%0%AC"));
    EXPECT_EQ(URLEncodeBytes(QStringLiteral("A")), QStringLiteral("%41%0"));
    // A byte below 0x10 takes two characters and a larger one three, so "A" (41 00) gives 3 + 2 =
    // 5. The length therefore depends on the byte values and not just on the character count.
    EXPECT_EQ(URLEncodeBytes(QStringLiteral("A")).size(), 5);
    EXPECT_EQ(URLEncodeBytes(QStringLiteral("AB")).size(), 10);
    EXPECT_EQ(URLEncodeBytes(QString()), QString());
    // Above U+FFFF: the surrogate pair D83D DE00.
    EXPECT_EQ(URLEncodeBytes(QString::fromUcs4(U"\U0001F600")), QStringLiteral("%3D%D8%0%DE"));
    // Its length, counted without building it.
    for (const QString& t : {QStringLiteral("가"), QStringLiteral("A"), QStringLiteral("AB\r\n가나"), QString(),
                             QString::fromUcs4(U"\U0001F600"), QStringLiteral("\x0f\x10\u0f00\u1000")})
        EXPECT_EQ(URLEncodeBytesLength(t), URLEncodeBytes(t).size()) << t.toStdString();
}
}  // namespace
