#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <unistd.h>

#include "common/failing_folder.h"
#include "common/test_env.h"
#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/notice.h"

namespace {
QString readFile(const QString& name) {
    QFile f(ProgramPath(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

void touch(const QString& name) {
    QFile f(ProgramPath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x\r\n");
}

QStringList logsIn() { return QDir(ProgramFolder()).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name); }

struct FixedClock {
    explicit FixedClock(QDateTime t) {
        SetLogClock([t] { return t; });
    }
    ~FixedClock() { SetLogClock(nullptr); }
};
}  // namespace

TEST(DayLog, NamesByDateAndSuffixAndLineFormat) {
    FixedClock clock(QDateTime(QDate(2022, 9, 5), QTime(9, 5, 7, 42)));
    LogWrite(QStringLiteral("GetWinHttp ... 성공: 312ms 걸림."), QStringLiteral("_WinHttp"));
    LogWrite(QStringLiteral("  indented"));
    LogWriteLines(QStringLiteral("first\r\nsecond"), QStringLiteral("_중복"));
    EXPECT_EQ(readFile(QStringLiteral("220905_WinHttp.log")),
              QStringLiteral("[09:05:07.042]GetWinHttp ... 성공: 312ms 걸림.\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("220905.log")), QStringLiteral("[09:05:07.042]  indented\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("220905_중복.log")), QStringLiteral("[09:05:07.042]first\r\nsecond\r\n"));
    EXPECT_TRUE(MsgFileMS(QStringLiteral("upgrade step")));
    EXPECT_TRUE(readFile(QStringLiteral("220905.log")).endsWith(QStringLiteral("[09:05:07.042] upgrade step\r\n")));
    // Files are UTF-8.
    QFile raw(ProgramPath(QStringLiteral("220905_중복.log")));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), QByteArray("[09:05:07.042]first\r\nsecond\r\n"));
}

// Day logs hold members' names and phones: created for their owner only, and a log of an
// earlier version that others could read is closed to them at its next line.
TEST(DayLog, ReadableByTheOwnerOnly) {
    FixedClock clock(QDateTime(QDate(2022, 9, 5), QTime(9, 5, 7)));
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                            QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    LogWrite(QStringLiteral("김민수 01012345678"));
    EXPECT_EQ(QFile::permissions(ProgramPath(QStringLiteral("220905.log"))) & others, QFileDevice::Permissions());
    EXPECT_TRUE(QFile::permissions(ProgramPath(QStringLiteral("220905.log"))) & QFileDevice::WriteOwner);
    touch(QStringLiteral("220905_WinHttp.log"));
    QFile::setPermissions(ProgramPath(QStringLiteral("220905_WinHttp.log")),
                          ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    LogWrite(QStringLiteral("line"), QStringLiteral("_WinHttp"));
    EXPECT_EQ(QFile::permissions(ProgramPath(QStringLiteral("220905_WinHttp.log"))) & others, QFileDevice::Permissions());
    EXPECT_TRUE(readFile(QStringLiteral("220905_WinHttp.log")).endsWith(QStringLiteral("line\r\n")));
}

TEST(DayLog, MidnightStartsTheNextDaysFile) {
    {
        FixedClock clock(QDateTime(QDate(2022, 12, 31), QTime(23, 59, 59, 999)));
        LogWrite(QStringLiteral("late"));
    }
    {
        FixedClock clock(QDateTime(QDate(2023, 1, 1), QTime(0, 0, 0, 0)));
        LogWrite(QStringLiteral("early"));
    }
    EXPECT_EQ(readFile(QStringLiteral("221231.log")), QStringLiteral("[23:59:59.999]late\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("230101.log")), QStringLiteral("[00:00:00.000]early\r\n"));
}

TEST(DayLog, MemoryFiguresFromProcMeminfo) {
    qint64 phys = -1, virt = -1;
    ASSERT_TRUE(AvailableMemoryMB(&phys, &virt));
    EXPECT_GT(phys, 0);
    EXPECT_GE(virt, phys);
    FixedClock clock(QDateTime(QDate(2022, 9, 5), QTime(1, 2, 3, 4)));
    LogWrite(QStringLiteral("mem"), QString(), true);
    LogWrite(QStringLiteral("plain"));
    const QString log = readFile(QStringLiteral("220905.log"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[01:02:03\\.004 \\d+/\\d+\\]mem\r\n\\[01:02:03\\.004\\]plain\r\n$"))
                    .match(log)
                    .hasMatch())
        << log.toStdString();
}

TEST(DayLog, EntryQuitAndErrorLines) {
    EXPECT_EQ(EntryLine(QStringLiteral("frm관리자용앱_승인"), QStringLiteral("Form_Load")),
              QStringLiteral("  [frm관리자용앱_승인→Form_Load] Enter"));
    EXPECT_EQ(QuitLine(QStringLiteral("frmLogin"), QStringLiteral("Form_Activate")),
              QStringLiteral("  [frmLogin→Form_Activate] Quit"));
    const QString e = FormatErrorLine(QStringLiteral("StartUp"), QStringLiteral("Main"), 0, 13, QStringLiteral("Type mismatch"));
    EXPECT_EQ(e, QStringLiteral("e)StartUp->Main[Erl:=0, Eno:=13]\r\n   Type mismatch"));
    EXPECT_EQ(e.split(QStringLiteral("\r\n")).size(), 2);
}

// A value never starts a line of its own: every control character in a logged text is written
// escaped, on the one line of its call.
TEST(DayLog, ControlCharactersOfAValueAreWrittenEscaped) {
    const struct {
        QString value, written;
    } cases[] = {
        {QStringLiteral("a\nb"), QStringLiteral("a\\nb")},
        {QStringLiteral("a\r\n[09:00:00.000]forged"), QStringLiteral("a\\r\\n[09:00:00.000]forged")},
        {QStringLiteral("a\rb"), QStringLiteral("a\\rb")},
        {QStringLiteral("tab\there"), QStringLiteral("tab\\there")},
        {QStringLiteral("esc\x1b[2J"), QStringLiteral("esc\\x1b[2J")},
        {QString(QChar(0)) + QStringLiteral("nul"), QStringLiteral("\\x00nul")},
        {QStringLiteral("del\x7f"), QStringLiteral("del\\x7f")},
        {QStringLiteral("nel\u0085csi\u009b"), QStringLiteral("nel\\u0085csi\\u009b")},
        {QStringLiteral("ls\u2028ps\u2029"), QStringLiteral("ls\\u2028ps\\u2029")},
        {QStringLiteral("<b>김민수</b> \u202e C:\\path"), QStringLiteral("<b>김민수</b> \u202e C:\\path")},
    };
    FixedClock clock(QDateTime(QDate(2022, 9, 5), QTime(9, 0)));
    QString expected;
    for (const auto& c : cases) {
        EXPECT_EQ(LogEscaped(c.value), c.written) << c.value.toStdString();
        LogWrite(QStringLiteral("Load_회원() ... ") + c.value, QStringLiteral("_WinHttp"));
        expected += QStringLiteral("[09:00:00.000]Load_회원() ... ") + c.written + QStringLiteral("\r\n");
        EXPECT_TRUE(MsgFileMS(c.value));
    }
    EXPECT_EQ(readFile(QStringLiteral("220905_WinHttp.log")), expected);
    EXPECT_EQ(readFile(QStringLiteral("220905.log")).count(QStringLiteral("\r\n")), int(std::size(cases)));
    EXPECT_EQ(readFile(QStringLiteral("220905.log")).count(QLatin1Char('\n')), int(std::size(cases)));
}

// An entry of two physical lines keeps the program's own break, and only that: a value inside
// it (an error's description, a reply) stays on its line.
TEST(DayLog, AnEntryKeepsItsOwnBreakAndEscapesTheValuesInIt) {
    FixedClock clock(QDateTime(QDate(2022, 9, 5), QTime(9, 0)));
    const QString forged = QStringLiteral("x\r\n[09:00:00.000]forged\ny");
    const QString e = FormatErrorLine(QStringLiteral("lib_misc"), QStringLiteral("GetWinHttp"), 7, 12002, forged);
    EXPECT_EQ(e, QStringLiteral("e)lib_misc->GetWinHttp[Erl:=7, Eno:=12002]\r\n   x\\r\\n[09:00:00.000]forged\\ny"));
    LogError(QStringLiteral("lib_misc"), QStringLiteral("GetWinHttp"), forged, 12002, 7, QStringLiteral("_WinHttp"));
    // A lone CR or LF in an entry is a value's, never a break.
    LogWriteLines(QStringLiteral("head\r\ntail\rcr\nlf\u2028"), QStringLiteral("_WinHttp"));
    EXPECT_EQ(readFile(QStringLiteral("220905_WinHttp.log")),
              QStringLiteral("[09:00:00.000]") + e + QStringLiteral("\r\n[09:00:00.000]head\r\ntail\\rcr\\nlf\\u2028\r\n"));
}

// The mask sees the line as it is written: a password or a secret holding a control character
// is masked whole, never split by its escape.
TEST(DayLog, SecretsAreMaskedWhateverTheirEscape) {
    FixedClock clock(QDateTime(QDate(2022, 9, 5), QTime(9, 0)));
    LogWrite(QStringLiteral("logins() ... ID=a&PassWord=pa\nss\x1bword&n=1"), QStringLiteral("_WinHttp"));
    // A field after a control character: the character before its name is an escape's.
    LogWrite(QStringLiteral("user=kim\npassword=n1ne\tpwd=t3n\x1bPassWd=e1even\u2028pwd=twe1ve"), QStringLiteral("_WinHttp"));
    AddLogSecret(QStringLiteral("K3Y\nline"));
    AddLogSecret(QStringLiteral("K4Y\r\nbreak\x01"));
    LogWrite(QStringLiteral("key=K3Y\nline&n=2"), QStringLiteral("_WinHttp"));
    LogWriteLines(QStringLiteral("e)x->y[Erl:=0, Eno:=0]\r\n   K4Y\r\nbreak\x01 and ") + LogEscaped(QStringLiteral("K3Y\nline")),
                  QStringLiteral("_WinHttp"));
    EXPECT_TRUE(MsgFileMS(QStringLiteral("K4Y\r\nbreak\x01")));
    const QString log = readFile(QStringLiteral("220905_WinHttp.log")) + readFile(QStringLiteral("220905.log"));
    for (const char* part : {"pa\\", "x1bword", "K3Y", "K4Y", "line", "break", "n1ne", "t3n", "e1even", "twe1ve"})
        EXPECT_FALSE(log.contains(QString::fromLatin1(part))) << part << "\n" << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("PassWord=****&n=1")));
    EXPECT_TRUE(log.contains(QStringLiteral("key=****&n=2")));
    EXPECT_TRUE(log.contains(QStringLiteral("   **** and ****\r\n")));
}

TEST(DayLog, PasswordsNeverReachTheLog) {
    FixedClock clock(QDateTime(QDate(2022, 9, 5), QTime(9, 0)));
    LogWrite(QStringLiteral("Login() ... https://h/program/logins.php?ID=shop1&PassWord=s3cr%26t&x=1"),
             QStringLiteral("_WinHttp"));
    LogWrite(QStringLiteral("already ID=a&PassWord=****"), QStringLiteral("_WinHttp"));
    LogWrite(QStringLiteral("ID=a&NewPassWord=abc"), QStringLiteral("_WinHttp"));
    AddLogSecret(QStringLiteral("K3Y-shared"));
    LogWrite(QStringLiteral("key=K3Y-shared&n=1"), QStringLiteral("_WinHttp"));
    const QString log = readFile(QStringLiteral("220905_WinHttp.log"));
    EXPECT_FALSE(log.contains(QStringLiteral("s3cr")));
    EXPECT_FALSE(log.contains(QStringLiteral("abc")));
    EXPECT_FALSE(log.contains(QStringLiteral("K3Y")));
    EXPECT_TRUE(log.contains(QStringLiteral("ID=shop1&PassWord=****&x=1")));
    EXPECT_TRUE(log.contains(QStringLiteral("ID=a&PassWord=****\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("NewPassWord=****")));
    EXPECT_TRUE(log.contains(QStringLiteral("key=****&n=1")));
}

TEST(DayLog, UnwritableLogSaysSoOnceInWordsAndTheCallerGoesOn) {
    FixedClock clock(QDateTime(QDate(2022, 9, 5), QTime(9, 0)));
    ScopedMsgBoxAnswers answered;  // the one hook of every box
    const QStringList& boxes = answered.shown;
    // A folder where the file should be, and where the user's own beside it would go, cannot be
    // opened, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("220905.log"))));
    ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("220905.") + DayLogUserTag(::geteuid()) + QStringLiteral(".log"))));
    for (int i = 0; i < 7; ++i) LogWrite(QStringLiteral("line %1").arg(i));
    EXPECT_FALSE(MsgFileMS(QStringLiteral("three")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("프로그램 폴더에 쓸 수 없습니다.\r\n") + ProgramFolder()));
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("하루 로그와 계산 일지(mvkMaster.mdb)를 기록할 수 없습니다.")));
    EXPECT_FALSE(boxes[0].contains(QStringLiteral("MsgDebug2")));
    // Other day logs still work, and nothing more is said.
    LogWrite(QStringLiteral("ok"), QStringLiteral("_WinHttp"));
    EXPECT_TRUE(readFile(QStringLiteral("220905_WinHttp.log")).contains(QStringLiteral("]ok\r\n")));
    EXPECT_EQ(boxes.size(), 1);
}

// A folder at a day log's name (made by hand, or left by a copy gone wrong) is no sign the
// program folder takes no writes: it is left as it is, and the day's lines go to the user's own
// day log beside it, whose first line says why, for every kind of day log. No box says the folder
// or the journal cannot be written.
TEST(DayLog, AFolderAtADayLogsNameIsPassedByWithALogBesideIt) {
    FixedClock clock(QDateTime(QDate(2022, 9, 5), QTime(9, 0)));
    ScopedMsgBoxAnswers answered;
    const QString tag = DayLogUserTag(::geteuid());
    for (const QString& suffix : {QString(), QStringLiteral("_WinHttp")}) {
        SCOPED_TRACE(suffix.toStdString());
        const QString name = QStringLiteral("220905") + suffix + QStringLiteral(".log");
        ASSERT_TRUE(QDir().mkpath(ProgramPath(name) + QStringLiteral("/inside")));
        LogWrite(QStringLiteral("one"), suffix);
        LogWrite(QStringLiteral("two"), suffix);
        EXPECT_TRUE(QFileInfo(ProgramPath(name) + QStringLiteral("/inside")).isDir());
        const QString beside = readFile(QStringLiteral("220905") + suffix + QLatin1Char('.') + tag + QStringLiteral(".log"));
        const QStringList lines = beside.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3) << beside.toStdString();
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral(")의 하루 로그: ") + name +
                                      QStringLiteral("은(는) 파일이 아닌 폴더라 이 이름으로 기록함")))
            << lines[0].toStdString();
        EXPECT_TRUE(lines[1].endsWith(QStringLiteral("]one")));
        EXPECT_TRUE(lines[2].endsWith(QStringLiteral("]two")));
        QDir(ProgramPath(name)).removeRecursively();
    }
    EXPECT_TRUE(answered.shown.isEmpty()) << answered.shown.value(0).toStdString();
}

TEST(DayLog, ReadOnlyLogFileSaysSoOnce) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files (the read-only folder is walked in tests/startup)";
    FixedClock clock(QDateTime(QDate(2022, 9, 5), QTime(9, 0)));
    ScopedMsgBoxAnswers answered;  // the one hook of every box
    const QStringList& boxes = answered.shown;
    touch(QStringLiteral("220905.log"));
    QFile::setPermissions(ProgramPath(QStringLiteral("220905.log")), QFileDevice::ReadOwner);
    LogWrite(QStringLiteral("one"));
    LogWrite(QStringLiteral("two"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("프로그램 폴더에 쓸 수 없습니다(쓰기 권한이 없습니다).")));
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("(70) 쓰기 권한이 없음"))) << boxes[0].toStdString();
}

// A full disk, in a child of its own: a file-size limit of 0 stands in for it (writes fail as
// they do on a full disk, whoever runs the test), seven lines as a counter writes in half a
// minute: one message, in words.
TEST(DayLog, FullDiskSaysSoOnceNotOncePerLine) {
    const QString text = QString::fromUtf8(failing::InChild([] {
        const failing::FullDisk full;
        ScopedMsgBoxAnswers answered;
        const QStringList& boxes = answered.shown;
        for (int i = 0; i < 7; ++i) LogWrite(QStringLiteral("적립/사용:TotalCheck ... %1").arg(i), QStringLiteral("_WinHttp_1"));
        return QByteArray::number(boxes.size()) + '\n' + boxes.value(0).toUtf8();
    }));
    EXPECT_TRUE(text.startsWith(QStringLiteral("1\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("디스크에 빈 공간이 없어 프로그램 폴더에 쓸 수 없습니다."))) << text.toStdString();
    // The reason in words, as the rest of the notice.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n(61) 디스크 공간이 부족함"))) << text.toStdString();
}

TEST(DayLogPruning, KeepsNewest21PerKindAndNeverTouchesTheOthers) {
    const QStringList pruned = {QString(), QStringLiteral("_XmlHttp"), QStringLiteral("_WinHttp"), QStringLiteral("_WinHttp_1"),
                                QStringLiteral("_WinHttp_4")};
    const QStringList kept = {QStringLiteral("_WinHttp_5"), QStringLiteral("_중복"), QStringLiteral("1")};
    auto day = [](int i) { return QDate(2022, 1, 1).addDays(i * 3).toString(QStringLiteral("yyMMdd")); };
    for (int i = 0; i < 25; ++i)
        for (const QString& s : pruned + kept) touch(day(i) + s + QStringLiteral(".log"));
    // Exactly 21 of a kind: none goes.
    for (int i = 0; i < 21; ++i) touch(day(i) + QStringLiteral("_WinHttp_3.log"));
    // Read-only files are pruned too; files of other shapes are not logs of a kind.
    QFile::setPermissions(ProgramPath(day(0) + QStringLiteral(".log")), QFileDevice::ReadOwner);
    touch(QStringLiteral("notes.log"));
    touch(QStringLiteral("2201011_extra.log"));

    PruneDayLogs();

    const QStringList files = logsIn();
    for (const QString& s : pruned) {
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(files.contains(day(i) + s + QStringLiteral(".log")), i >= 4) << (day(i) + s).toStdString();
    }
    for (const QString& s : kept)
        for (int i = 0; i < 25; ++i) EXPECT_TRUE(files.contains(day(i) + s + QStringLiteral(".log")));
    for (int i = 0; i < 21; ++i) EXPECT_TRUE(files.contains(day(i) + QStringLiteral("_WinHttp_3.log")));
    EXPECT_TRUE(files.contains(QStringLiteral("notes.log")));
    EXPECT_TRUE(files.contains(QStringLiteral("2201011_extra.log")));

    // A second start changes nothing.
    PruneDayLogs();
    EXPECT_EQ(logsIn(), files);
}

// A link planted at an old day log's name is pruned as the log would be, by removing the link:
// nothing is done to the file it names (its mode, a read-only file of the user's, stays).
TEST(DayLogPruning, ALinkAtAnOldLogsNameGoesItselfAndItsTargetIsLeftAsItIs) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("kept.txt"));
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("the user's");
    t.close();
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner));
    for (int i = 0; i < 22; ++i) touch(QStringLiteral("2201%1.log").arg(i + 10));
    ASSERT_TRUE(QFile::remove(ProgramPath(QStringLiteral("220110.log"))));
    ASSERT_TRUE(QFile::link(target, ProgramPath(QStringLiteral("220110.log"))));

    PruneDayLogs();

    EXPECT_FALSE(QFileInfo(ProgramPath(QStringLiteral("220110.log"))).isSymLink());
    EXPECT_FALSE(logsIn().contains(QStringLiteral("220110.log")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0400u);
    QFile again(target);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("the user's"));
}

TEST(DayLogPruning, PatternMatchesExactlyOneCharacterPerQuestionMark) {
    for (int i = 0; i < 23; ++i) touch(QStringLiteral("2201%1.log").arg(i + 10));
    touch(QStringLiteral("22010.log"));    // too short
    touch(QStringLiteral("2201011.log"));  // the grid helpers' "1" suffix
    EXPECT_TRUE(로그_파일_삭제(QStringLiteral("??????.log")));
    const QStringList files = logsIn();
    EXPECT_FALSE(files.contains(QStringLiteral("220110.log")));
    EXPECT_FALSE(files.contains(QStringLiteral("220111.log")));
    EXPECT_TRUE(files.contains(QStringLiteral("220112.log")));
    EXPECT_TRUE(files.contains(QStringLiteral("22010.log")));
    EXPECT_TRUE(files.contains(QStringLiteral("2201011.log")));
}
