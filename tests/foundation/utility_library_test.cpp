/*
 * Checks reading and writing of INI settings, text measured and cut in bytes of code page 949,
 * cutting at a null, and the error line in the day log. The INI tests write through one
 * UtilityLibrary and then read back through it, through a second instance or as raw bytes, so both
 * the values and the layout on disk are held. An instance needs its file name set before a key can
 * be written. The shared instances and the log clock outlive a single call, so tests that touch
 * them change state for the whole run.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "platform/utility_library.h"

namespace {
// Reads without text mode, so line ends come back as stored. A file that cannot be opened gives
// the same empty result as an empty one.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// A failed ASSERT leaves only this helper, and the calling test runs on. The file is closed on
// return, so its bytes are on disk before the test reads them.
void writeBytes(const QString& path, const QByteArray& b) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}
}  // namespace

TEST(Ini, RoundTripWithKoreanNamesStaysReadable) {
    UtilityLibrary u;
    const QString path = ProgramPath(QStringLiteral("Plaxon.cfg"));
    u.SetFileName(path);
    EXPECT_EQ(u.FileName(), path);
    // The file does not exist yet, so the default comes back.
    EXPECT_EQ(u.ReadKey(QStringLiteral("즉시문자"), QStringLiteral("문자1"), QStringLiteral("기본")), QStringLiteral("기본"));
    EXPECT_TRUE(u.WriteKey(QStringLiteral("즉시문자"), QStringLiteral("문자1"), QStringLiteral("안녕하세요!줄바꿈!방문 감사")));
    EXPECT_TRUE(u.WriteKey(QStringLiteral("즉시문자"), QStringLiteral("문자2"), QStringLiteral("  둘 ")));
    EXPECT_TRUE(u.WriteKey(QStringLiteral("Upgrade"), QStringLiteral("ForceUpgrade"), true));
    // C++ turns a char pointer into a bool sooner than into a QString, so beside a bool overload
    // this literal could end up stored as True. Reading Error back below guards against that.
    EXPECT_TRUE(u.WriteKey(QStringLiteral("Patch"), QStringLiteral("Result"), "Error"));
    EXPECT_TRUE(u.WriteKey(QStringLiteral("즉시문자"), QStringLiteral("문자3"), QStringLiteral("\"quoted\"")));
    // A line break inside a value would split its entry in two. The pair is stored as a single
    // space, so this value does not come back as given: it reads "a b".
    EXPECT_TRUE(u.WriteKey(QStringLiteral("즉시문자"), QStringLiteral("문자4"), QStringLiteral("a\r\nb")));

    UtilityLibrary again;  // a later run reads the same
    again.SetFileName(path);
    EXPECT_EQ(again.ReadKey(QStringLiteral("즉시문자"), QStringLiteral("문자1")), QStringLiteral("안녕하세요!줄바꿈!방문 감사"));
    EXPECT_EQ(again.ReadKey(QStringLiteral("즉시문자"), QStringLiteral("문자2")), QStringLiteral("  둘 "));
    EXPECT_EQ(again.ReadKey(QStringLiteral("즉시문자"), QStringLiteral("문자3")), QStringLiteral("\"quoted\""));
    EXPECT_EQ(again.ReadKey(QStringLiteral("즉시문자"), QStringLiteral("문자4")), QStringLiteral("a b"));
    // Section and key names match whatever their case, and the bool written above reads back as
    // the word True.
    EXPECT_EQ(again.ReadKey(QStringLiteral("upgrade"), QStringLiteral("forceupgrade")), QStringLiteral("True"));
    EXPECT_EQ(again.ReadKey(QStringLiteral("Patch"), QStringLiteral("Result")), QStringLiteral("Error"));
    EXPECT_EQ(again.ReadKey(QStringLiteral("Patch"), QStringLiteral("Version")), QString());

    const QString text = QString::fromUtf8(readBytes(path));
    // Only the value with outer spaces is put in quotes, since reading trims a bare value. A file
    // made from nothing gets plain \n line ends.
    EXPECT_TRUE(text.startsWith(QStringLiteral("[즉시문자]\n문자1=안녕하세요!줄바꿈!방문 감사\n문자2=\"  둘 \"\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n[Upgrade]\nForceUpgrade=True\n")));

    // Overwriting changes the value only.
    EXPECT_TRUE(again.WriteKey(QStringLiteral("즉시문자"), QStringLiteral("문자1"), QStringLiteral("새 문구")));
    // The older instance sees what the other one wrote, so it must not answer from a stale copy.
    EXPECT_EQ(u.ReadKey(QStringLiteral("즉시문자"), QStringLiteral("문자1")), QStringLiteral("새 문구"));
    EXPECT_EQ(QString::fromUtf8(readBytes(path)).count(QStringLiteral("문자1=")), 1);
}

TEST(Ini, HandEditedFileKeepsItsOtherLines) {
    const QString path = ProgramPath(QStringLiteral("hand.ini"));
    // Gathers what a hand edit may leave: a byte order mark, both comment signs, spaces around the
    // equals sign, a line without one, a section named twice and a last line with no line end.
    const QByteArray original = "\xEF\xBB\xBF; 매장 설정 (손으로 씀)\r\n"
                                "[Service]\r\n"
                                "  Host = 127.0.0.1:8080   \r\n"
                                "# 주석\r\n"
                                "\r\n"
                                "[즉시문자]\r\n"
                                "문자1 = \"  앞뒤 공백 \"\r\n"
                                "odd line without equals\r\n"
                                "\r\n"
                                "[Service]\r\n"
                                "Host=second-section-is-ignored\r\n"
                                "[끝]";
    writeBytes(path, original);
    UtilityLibrary u;
    u.SetFileName(path);
    // The first of the two [Service] sections wins, and the spaces around the bare value are
    // dropped.
    EXPECT_EQ(u.ReadKey(QStringLiteral("service"), QStringLiteral("HOST")), QStringLiteral("127.0.0.1:8080"));
    EXPECT_EQ(u.ReadKey(QStringLiteral("즉시문자"), QStringLiteral("문자1")), QStringLiteral("  앞뒤 공백 "));
    EXPECT_EQ(u.ReadKey(QStringLiteral("즉시문자"), QStringLiteral("odd line without equals"), QStringLiteral("d")),
              QStringLiteral("d"));

    // Four places to write: over an existing key, into a section in the middle, into the last
    // section whose header has no line end, and into a section not there yet.
    ASSERT_TRUE(u.WriteKey(QStringLiteral("Service"), QStringLiteral("HOST"), QStringLiteral("shop.example")));
    ASSERT_TRUE(u.WriteKey(QStringLiteral("즉시문자"), QStringLiteral("문자2"), QStringLiteral("둘")));
    ASSERT_TRUE(u.WriteKey(QStringLiteral("끝"), QStringLiteral("k"), QStringLiteral("v")));
    ASSERT_TRUE(u.WriteKey(QStringLiteral("새"), QStringLiteral("키"), QStringLiteral("값")));
    // The replaced line keeps the file's spelling Host, though HOST was asked for, but loses its
    // indent and spaces. 문자2 goes in before the blank line that closes its section, [끝] gets the
    // line end it lacked, and the new section is set off by a blank line. Added lines take the
    // file's \r\n.
    const QByteArray expected = "\xEF\xBB\xBF; 매장 설정 (손으로 씀)\r\n"
                                "[Service]\r\n"
                                "Host=shop.example\r\n"
                                "# 주석\r\n"
                                "\r\n"
                                "[즉시문자]\r\n"
                                "문자1 = \"  앞뒤 공백 \"\r\n"
                                "odd line without equals\r\n"
                                "문자2=둘\r\n"
                                "\r\n"
                                "[Service]\r\n"
                                "Host=second-section-is-ignored\r\n"
                                "[끝]\r\n"
                                "k=v\r\n"
                                "\r\n"
                                "[새]\r\n"
                                "키=값\r\n";
    EXPECT_EQ(QString::fromUtf8(readBytes(path)).toStdString(), QString::fromUtf8(expected).toStdString());
}

// Found by the INI fuzz target: a last line ending in a lone CR took the new key into itself.
TEST(Ini, KeyAddedAfterALastLineEndingInALoneCarriageReturn) {
    const QString path = ProgramPath(QStringLiteral("cr.ini"));
    writeBytes(path, "[Service]\r\nPort=3306\r\nUser=patch\r");
    UtilityLibrary u;
    u.SetFileName(path);
    // The value is awkward as well: its outer spaces must survive, and its bracket must not be
    // taken for a section header.
    ASSERT_TRUE(u.WriteKey(QStringLiteral("Service"), QStringLiteral("Host"), QStringLiteral(" [PatchServer ")));
    EXPECT_EQ(u.ReadKey(QStringLiteral("Service"), QStringLiteral("Host")), QStringLiteral(" [PatchServer "));
    EXPECT_EQ(u.ReadKey(QStringLiteral("Service"), QStringLiteral("User")), QStringLiteral("patch"));
    EXPECT_EQ(u.ReadKey(QStringLiteral("Service"), QStringLiteral("Port")), QStringLiteral("3306"));
}

TEST(Ini, MissingFileOrNameGivesDefaults) {
    UtilityLibrary u;
    // With no file name set, a read falls back to the default and a write reports failure.
    EXPECT_EQ(u.ReadKey(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_FALSE(u.WriteKey(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
    u.SetFileName(ProgramPath(QStringLiteral("nothing.ini")));
    EXPECT_EQ(u.ReadKey(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")), QStringLiteral("d"));
    // Reading must not create the file.
    EXPECT_FALSE(FileExists(ProgramPath(QStringLiteral("nothing.ini"))));
}

TEST(Ini, QentaSettingsLiveInTheProgramFolder) {
    EXPECT_EQ(QentaSetting(QStringLiteral("Service"), QStringLiteral("Host"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    ASSERT_TRUE(SetQentaSetting(QStringLiteral("Service"), QStringLiteral("Host"), QStringLiteral("127.0.0.1:8080")));
    EXPECT_EQ(QentaSetting(QStringLiteral("Service"), QStringLiteral("Host")), QStringLiteral("127.0.0.1:8080"));
    EXPECT_TRUE(FileExists(ProgramPath(QStringLiteral("Qenta.ini"))));
}

TEST(Ini, InstancesAreKeptForTheRun) {
    // The name is only stored and read back, so the folder /x need not exist. The next call sees
    // it because the accessor hands out the same object again.
    gUtility2().SetFileName(QStringLiteral("/x/Patch.ini"));
    EXPECT_EQ(gUtility2().FileName(), QStringLiteral("/x/Patch.ini"));
    EXPECT_NE(&gUtility(), &gUtility2());
    EXPECT_NE(gUtility().FileName(), QStringLiteral("/x/Patch.ini"));
}

TEST(Cp949, ByteMeasures) {
    // Counts are per character of the code page: 가나다abc is 3 x 2 + 3 = 9, and a😀한 is 1 + 1 + 2 =
    // 4. The emoji takes two QChars but counts once, so counting QChar by QChar would give a wrong
    // sum.
    const struct {
        const char* text;
        int bytes;
    } cases[] = {
        {"", 0},          {"abc 123", 7},  {"한글", 4},
        {"가나다abc", 9}, {"똠방각하", 8},  // UHC extension syllables are still two bytes
        {"★◈", 4},                          // symbols of the code page
        {"😀", 1},                           // outside the code page: one byte
        {"a😀한", 4},      {"Ā", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(UtilityLibrary::LenBytes(QString::fromUtf8(c.text)), c.bytes) << c.text;
}

TEST(Cp949, LeftBytesNeverCutsADoubleByteCharacter) {
    // Cutting stops at the first character that does not fit: 가나다 in 5 bytes ends at 4, since a
    // third syllable would make 6. "a가b" in 2 gives "a" and not "ab", although b alone would fit.
    // Zero and negative limits give an empty text.
    const struct {
        const char* text;
        int max;
        const char* out;
    } cases[] = {
        {"가나다", 4, "가나"}, {"가나다", 5, "가나"}, {"가나다", 1, ""}, {"a가b", 2, "a"}, {"a가b", 3, "a가"}, {"abc", 10, "abc"},
        {"abc", 0, ""},        {"abc", -3, ""},       {"😀가", 1, "😀"},   {"😀가", 2, "😀"},  {"가😀", 3, "가😀"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UtilityLibrary::LeftBytes(QString::fromUtf8(c.text), c.max), QString::fromUtf8(c.out)) << c.text << " " << c.max;
        // The free function must agree with the static one.
        EXPECT_EQ(LeftBytes(QString::fromUtf8(c.text), c.max), QString::fromUtf8(c.out));
    }
    // A 40-byte column of a shop name.
    const QString name = QStringLiteral("가나다라마바사아자차카타파하가나다라마바사아");
    // The name has 22 syllables, 44 bytes, so 20 of them fill the column exactly. With an "a" in
    // front, 1 + 19 x 2 = 39 is the most that fits, as one more syllable would make 41.
    EXPECT_EQ(UtilityLibrary::LenBytes(LeftBytes(name, 40)), 40);
    EXPECT_EQ(UtilityLibrary::LenBytes(LeftBytes(QStringLiteral("a") + name, 40)), 39);
}

TEST(Texts, TrimAtNullAndReportError) {
    // The length is given because fromUtf16 would otherwise stop at the first null itself and
    // leave nothing to trim. 15 covers 8 + 2 + 4 characters and the closing null.
    EXPECT_EQ(UtilityLibrary::TrimAtNull(QString::fromUtf16(u"wget.exe\0\0junk", 15)), QStringLiteral("wget.exe"));
    EXPECT_EQ(UtilityLibrary::TrimAtNull(QStringLiteral("plain")), QStringLiteral("plain"));
    // A fixed clock makes the time stamp in the expected line exact.
    SetLogClock([] { return QDateTime(QDate(2022, 9, 5), QTime(9, 0)); });
    gUtility2().ReportError(FormatErrorLine(QStringLiteral("frmDataLoad"), QStringLiteral("Form_Load"), 0, 53,
                                            QStringLiteral("File not found")),
                            3, 2);
    EXPECT_EQ(testenv::ReadDayLog(),
              QStringLiteral("[09:00:00.000]e)frmDataLoad->Form_Load[Erl:=0, Eno:=53]\r\n   File not found\r\n"));
    // The clock is shared by the run, so the fixed one is taken off again. The check above is an
    // EXPECT, so this line is reached even when it fails.
    SetLogClock(nullptr);
}
